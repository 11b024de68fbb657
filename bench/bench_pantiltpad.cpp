// The pan/tilt pad's live preview on the largest rig of moving heads: 1,024 16-bit heads over 32
// universes. Budget: one preview tick (frames blended, work levels written, marker moved) under
// 0.3 ms.
#include "bench/benchmain.h"
#include "effects/engine/effectgenerator.h"
#include "model/fixtureprofile.h"
#include "profiles/pantiltwnd.h"
#include "tests/effects/effectrig.h"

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
} // namespace

GT_BENCHMARK_MAIN()
