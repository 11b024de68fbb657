// The effects panel on the largest rig: 5,440 RGB fixtures on 32 universes. Budgets: one preview
// tick (blend, work levels and back-buffer paint) under 1.5 ms on the 80 x 68 grid and on the
// strip of 5,440; rendering a 100-frame sequencer into a scene under 500 ms.
#include "bench/benchmain.h"
#include "effects/trichropreviewwnd.h"
#include "tests/effects/effectrig.h"
#include "tests/effects/effectswndrig.h"

#include <QApplication>
#include <QResizeEvent>

#include <benchmark/benchmark.h>

namespace
{
// One preview tick on the default Rainbow, the preview sized as the editor shows it.
void PreviewTick(benchmark::State& state, bool grid)
{
    CTestShow t(36);
    const QList<CFixture*> rig = PatchRig(t, t.Own(MakeTestProfile("R G B")), 32);
    CEffectGenerator g;
    SetEntries(g, rig);
    auto* effect = SetEffect<CTrichroEffect>(g, eEffectTypeColor);
    g.ComputeEffect();
    if (grid)
    {
        g.nRows = 68;
        g.nCols = 80;
    }
    CTrichroPreviewWnd preview(&g, grid, false);
    const QSize size = grid ? QSize(400, 340) : QSize(5440 * 4, 20);
    preview.resize(size);
    QResizeEvent resize(size, QSize());
    QApplication::sendEvent(&preview, &resize);
    preview.nStepTime = effect->nStepTime;
    preview.StartPlaying(true);
    for (auto _ : state)
    {
        preview.OnTimer(25);
        benchmark::DoNotOptimize(preview.backBuffer.constBits());
    }
    state.counters["frames"] = g.nSteps;
    state.counters["cell"] = preview.nCellSize;
}

void BM_PreviewTickGrid(benchmark::State& state)
{
    PreviewTick(state, true);
}
BENCHMARK(BM_PreviewTickGrid)->Unit(benchmark::kMicrosecond);

void BM_PreviewTickStrip(benchmark::State& state)
{
    PreviewTick(state, false);
}
BENCHMARK(BM_PreviewTickStrip)->Unit(benchmark::kMicrosecond);

// Ok on a 100-frame sequencer over the whole rig: 100 steps of 5,440 fixtures.
void BM_RenderSequencer(benchmark::State& state)
{
    CEffectsRig rig;
    const QList<CFixture*> fixtures = PatchRig(rig.t, rig.t.Own(MakeTestProfile("R G B")), 32);
    CScene* scene = rig.SceneWithSteps(0, -1);
    rig.t.show.selFixtArray = fixtures;
    rig.t.show.UpdateSelection();
    rig.wnd->UpdateSelection();
    rig.wnd->UpdateSelectedFixtures(true);
    SetEffect<CTrichroEffect>(rig.wnd->generator, eEffectTypeColor);
    FillFrames(rig.wnd->generator, 100);
    for (auto _ : state)
    {
        rig.wnd->AddEffect();
        state.PauseTiming();
        if (scene->stepArray.size() != 100)
            state.SkipWithError("not 100 steps");
        qDeleteAll(scene->stepArray);
        scene->stepArray.clear();
        scene->pCurStep = nullptr;
        state.ResumeTiming();
    }
}
// The first render of a process also pays for fresh memory; the figure is the steady one.
BENCHMARK(BM_RenderSequencer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace

GT_BENCHMARK_MAIN();
