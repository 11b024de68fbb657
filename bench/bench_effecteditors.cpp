// The effect editors on the largest rig. Budgets: the dynamic gradient editor's tick over 5,440
// entries (32 universes of 170 RGB fixtures) under 0.5 ms; recomputing a 100-character scrolling
// text on an 80 x 68 matrix after one keystroke under 50 ms.
#include "bench/benchmain.h"
#include "effects/engine/effectgenerator.h"
#include "effects/gradientctrl.h"
#include "effects/gradienteffectwnd.h"
#include "effects/texteffectwnd.h"
#include "model/matrix.h"
#include "tests/effects/effectrig.h"

#include <QRadioButton>

#include <benchmark/benchmark.h>

namespace
{
void BM_GradientEditorTick(benchmark::State& state)
{
    CTestShow t(32);
    const QList<CFixture*> rig = PatchRig(t, t.Own(MakeTestProfile("R G B")), 32);
    CEffectGenerator g;
    SetEntries(g, rig);
    CGradientEffectWnd wnd(&g, nullptr, false);
    wnd.pGradientCtrl->AddPeg(0.5, CGTColor(255, 0, 0, 0));
    wnd.OnClickedDynamic(true);
    for (auto _ : state)
    {
        wnd.OnTimer(25);
        benchmark::DoNotOptimize(t.show.workDmxArray[0][0]);
    }
    state.counters["entries"] = double(g.nEntries);
}
BENCHMARK(BM_GradientEditorTick)->Unit(benchmark::kMicrosecond);

void BM_TextKeystroke(benchmark::State& state)
{
    CTestShow t(1);
    CMatrix matrix(nullptr, 1, 1, 1, nullptr);
    matrix.nPixelsX = 80;
    matrix.nPixelsY = 68;
    CEffectGenerator g;
    g.fixtArray = QVector<CFixture*>(80 * 68, nullptr);
    g.beamArray = QVector<int>(80 * 68, -1);
    g.nEntries = 80 * 68;
    CTextEffectWnd wnd(&g, &matrix, nullptr, false);
    wnd.OnDirectionChanged(eDirLeft);
    const QString text = QStringLiteral("Glowing lights over the stage tonight, ").repeated(3).left(99);
    // The 99 characters are there already: the keystroke adds the 100th.
    wnd.OnTextEdited(text);
    int i = 0;
    for (auto _ : state)
    {
        // One more character each time, as typed.
        wnd.OnTextEdited(text + QChar(u'a' + (i++ % 26)));
        benchmark::DoNotOptimize(g.nSteps);
    }
    state.counters["frames"] = g.nSteps;
}
BENCHMARK(BM_TextKeystroke)->Unit(benchmark::kMillisecond);
} // namespace

GT_BENCHMARK_MAIN()
