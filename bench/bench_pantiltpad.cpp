// The pan/tilt pad's live preview on the largest rig of moving heads: 1,024 16-bit heads over 32
// universes. Budget: one preview tick (frames blended, work levels written, marker moved) under
// 0.3 ms. One point dragged on the pan/tilt editor's pad while it plays, with 100 path points:
// under 5 ms for the path, every head's frames and the next tick's levels.
#include "bench/benchmain.h"
#include "effects/engine/effectgenerator.h"
#include "model/fixtureprofile.h"
#include "effects/pantilteffectwnd.h"
#include "profiles/pantiltgrid.h"
#include "profiles/pantiltwnd.h"
#include "widgets/sliderctrl.h"
#include "tests/effects/effectrig.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSpinBox>

#include <benchmark/benchmark.h>

namespace
{
void BM_PanTiltPreviewTick(benchmark::State& state)
{
    CTestShow t(32);
    const QList<CFixture*> heads = PatchRig(t, t.Own(MakeTestProfile("P~ T~")), 32, 32, 4);
    CEffectGenerator g;
    SetEntries(g, heads);
    auto* effect = new CPanTiltEffect;
    effect->nNbEntries = g.nEntries;
    effect->b16Bits = true;
    effect->nPhasing = 30;
    effect->nPrecision = 25;
    g.SetEffect(effect, eEffectTypePanTilt, eWChanLinear);
    g.ComputeEffect();
    CPanTiltWnd pad(true, &g);
    pad.pShow = &t.show;
    pad.nStepTime = effect->nStepTime;
    pad.StartPlaying(true);
    for (auto _ : state)
    {
        pad.OnTimer(25);
        benchmark::DoNotOptimize(t.show.workDmxArray[31][0]);
    }
    state.counters["heads"] = double(heads.size());
    state.counters["frames"] = g.nSteps;
}
BENCHMARK(BM_PanTiltPreviewTick)->Unit(benchmark::kMicrosecond);

void BM_PanTiltDragMove(benchmark::State& state)
{
    CTestShow t(32);
    const QList<CFixture*> heads = PatchRig(t, t.Own(MakeTestProfile("P~ T~")), 32, 32, 4);
    t.show.selFixtArray = QVector<CFixture*>(heads.begin(), heads.end());
    t.show.UpdateSelection();
    CEffectGenerator g;
    SetEntries(g, heads);
    CPanTiltEffectWnd editor(&g);
    editor.pEffect->nNbCtrlPoints = 10;
    editor.pPanTiltWnd->InitShape();
    editor.pPrecSlider->pSpinBox->setValue(10);
    editor.pPhiSlider->pSpinBox->setValue(30);
    editor.Play();
    CPanTiltGrid* grid = editor.pPanTiltWnd->pGrid;
    const QPoint point = grid->ctrlPtArray[0];
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), grid->mapToGlobal(QPointF(point)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &press);
    int step = 0;
    for (auto _ : state)
    {
        // Back and forth over a few pixels, so every move changes the point.
        const QPoint to = point + QPoint(step % 8 - 4, 0);
        ++step;
        QMouseEvent move(QEvent::MouseMove, QPointF(to), grid->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &move);
        editor.OnTimer(25);
        benchmark::DoNotOptimize(t.show.workDmxArray[31][0]);
    }
    state.counters["heads"] = double(heads.size());
    state.counters["frames"] = g.nSteps;
    state.counters["computed"] = editor.nComputed;
}
BENCHMARK(BM_PanTiltDragMove)->Unit(benchmark::kMillisecond);
} // namespace

GT_BENCHMARK_MAIN()
