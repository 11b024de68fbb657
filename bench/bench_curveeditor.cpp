// The curve editor on the largest rig. Budget: one preview tick with four checked rows over 5,440
// RGB fixtures (32 universes of 170) under 1 ms.
#include "bench/benchmain.h"
#include "effects/curveeffectwnd.h"
#include "effects/engine/effectgenerator.h"
#include "tests/effects/effectrig.h"
#include "widgets/sliderctrl.h"

#include <QCheckBox>
#include <QSpinBox>

#include <benchmark/benchmark.h>

namespace
{
void BM_CurvePreviewTick(benchmark::State& state)
{
    CTestShow t(32);
    // Red, green, blue and one channel of the common profile give the four rows; the fixtures
    // keep the three-channel spacing of the RGB rig (the fourth channel lies on the next one's red).
    const QList<CFixture*> rig = PatchRig(t, t.Own(MakeTestProfile("R G B X")), 32, 170, 3);
    t.show.selFixtArray = rig;
    t.show.UpdateSelection();
    CEffectGenerator g;
    SetEntries(g, rig);
    CCurveEffectWnd wnd(&g, nullptr);
    if (wnd.nNbChannels != 4)
        state.SkipWithError("not four rows");
    for (int row = 0; row < wnd.nNbChannels; ++row)
    {
        wnd.CheckBox(row)->setChecked(true);
        wnd.pPhiSlider->pSpinBox->setValue(10 * (row + 1));
    }
    for (auto _ : state)
    {
        wnd.OnTimer(25);
        benchmark::DoNotOptimize(t.show.workDmxArray[0][0]);
    }
    state.counters["entries"] = double(g.nEntries);
    state.counters["rows"] = double(wnd.nNbChannels);
}
BENCHMARK(BM_CurvePreviewTick)->Unit(benchmark::kMicrosecond);
} // namespace

GT_BENCHMARK_MAIN();
