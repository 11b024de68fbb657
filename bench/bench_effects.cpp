// The effect engine on the largest rig: 5,440 entries (32 universes of 170 RGB fixtures) or an
// 80 x 68 matrix. Budgets: the colour writer under 0.25 ms a tick, the pan/tilt writer on 1,024
// 16-bit heads under 0.05 ms; computing the default Rainbow under 10 ms, matrix Wave 2 (count 10,
// size 68, 453 frames) under 100 ms and its intensity under 30 ms, one phased curve channel under
// 5 ms.
#include "bench/benchmain.h"
#include "effects/engine/effectgenerator.h"
#include "effects/engine/effectwriters.h"
#include "model/fixtureprofile.h"
#include "tests/effects/effectrig.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int RIG_ENTRIES = 32 * 170;

// A generator with one entry per fixture and a new effect of the given kind for them.
template <class Effect> Effect* Take(CEffectGenerator& g, const QList<CFixture*>& fixtures, eEffectType type)
{
    SetEntries(g, fixtures);
    Effect* effect = new Effect;
    effect->nNbEntries = g.nEntries;
    g.SetEffect(effect, type, eWChanLinear);
    return effect;
}

// 5,440 fixtures, RGB, CMY and RGBW in turn, packed universe after universe.
QList<CFixture*> PatchMixedRig(CTestShow& t)
{
    CFixtureProfile* profiles[3] = {t.Own(MakeTestProfile("R G B")), t.Own(MakeTestProfile("C M Y")),
                                    t.Own(MakeTestProfile("R G B W"))};
    QList<CFixture*> fixtures;
    int universe = 0;
    int address = 0;
    for (int f = 0; f < RIG_ENTRIES; ++f)
    {
        CFixtureProfile* profile = profiles[f % 3];
        const int channels = profile->nNbChannels;
        if (address + channels > DMX_UNIVERSE_SIZE)
        {
            ++universe;
            address = 0;
        }
        CFixture* fixture =
            t.show.AddFixture(address, universe, f + 1, -1, QString(), profile, false, false, nullptr);
        fixture->selBeamArray.fill(true);
        fixtures << fixture;
        address += channels;
    }
    t.show.UpdateShow(true);
    return fixtures;
}

void BM_ColorWriter(benchmark::State& state)
{
    CTestShow t(36);
    const QList<CFixture*> rig = PatchMixedRig(t);
    CEffectGenerator g;
    auto* effect = Take<CTrichroEffect>(g, rig, eEffectTypeColor);
    effect->bHasWhite = true;
    g.ComputeEffect();
    int cur = 0, next = 1, elapsed = 0;
    for (auto _ : state)
    {
        AdvanceEffectFrame(cur, next, elapsed, 25, g.nSteps, effect->nStepTime);
        WriteEffectBeamColors(t.show, g.colorFixtArray, CEffectBlend{cur, next, EffectBlendPos(elapsed, 120)},
                              false);
        benchmark::DoNotOptimize(t.show.workDmxArray[0][0]);
    }
    state.counters["entries"] = double(rig.size());
}
BENCHMARK(BM_ColorWriter)->Unit(benchmark::kMicrosecond);

void BM_PanTiltWriter(benchmark::State& state)
{
    CTestShow t(8);
    const QList<CFixture*> heads = PatchRig(t, t.Own(MakeTestProfile("P~ T~")), 8, 128, 4);
    CEffectGenerator g;
    auto* effect = Take<CPanTiltEffect>(g, heads, eEffectTypePanTilt);
    effect->b16Bits = true;
    effect->nPhasing = 30;
    g.ComputeEffect();
    int cur = 0, next = 1, elapsed = 0;
    uchar first[4];
    for (auto _ : state)
    {
        AdvanceEffectFrame(cur, next, elapsed, 25, g.nSteps, effect->nStepTime);
        WriteEffectPanTilt(t.show, g.panTiltFixtArray, CEffectBlend{cur, next, EffectBlendPos(elapsed, 1000)},
                           first);
        benchmark::DoNotOptimize(first[0]);
    }
    state.counters["heads"] = double(heads.size());
}
BENCHMARK(BM_PanTiltWriter)->Unit(benchmark::kMicrosecond);

void BM_ComputeRainbow(benchmark::State& state)
{
    CTestShow t(32);
    const QList<CFixture*> rig = PatchRig(t, t.Own(MakeTestProfile("R G B")), 32);
    CEffectGenerator g;
    Take<CTrichroEffect>(g, rig, eEffectTypeColor);
    for (auto _ : state)
        g.ComputeEffect();
    state.counters["frames"] = g.nSteps;
}
BENCHMARK(BM_ComputeRainbow)->Unit(benchmark::kMillisecond);

// Matrix Wave 2 on 80 x 68 pixels, count 10, size 68: 453 frames.
CMatrixAnimEffect* Wave2(CEffectGenerator& g, const QList<CFixture*>& rig)
{
    SetEntries(g, rig);
    auto* effect = new CMatrixAnimEffect;
    effect->nNbEntries = g.nEntries;
    effect->nRows = 68;
    effect->nCols = 80;
    effect->nKind = 7;
    effect->nCount = 10;
    effect->nSize = 68;
    g.SetEffect(effect, eEffectTypeColor, eWChanLinear);
    return effect;
}

void BM_ComputeMatrixWave2(benchmark::State& state)
{
    CTestShow t(32);
    const QList<CFixture*> rig = PatchRig(t, t.Own(MakeTestProfile("R G B")), 32);
    CEffectGenerator g;
    Wave2(g, rig);
    for (auto _ : state)
        g.ComputeEffect();
    state.counters["frames"] = g.nSteps;
}
BENCHMARK(BM_ComputeMatrixWave2)->Unit(benchmark::kMillisecond);

void BM_IntensityMatrixWave2(benchmark::State& state)
{
    CTestShow t(32);
    const QList<CFixture*> rig = PatchRig(t, t.Own(MakeTestProfile("R G B")), 32);
    CEffectGenerator g;
    CMatrixAnimEffect* effect = Wave2(g, rig);
    g.ComputeEffect();
    int i = 0;
    for (auto _ : state)
    {
        effect->nIntensity = 50 + (i++ % 50);
        g.UpdateEffectIntensity();
    }
    state.counters["frames"] = g.nSteps;
}
BENCHMARK(BM_IntensityMatrixWave2)->Unit(benchmark::kMillisecond);

void BM_ComputeCurveChannel(benchmark::State& state)
{
    CTestShow t(32);
    const QList<CFixture*> rig = PatchRig(t, t.Own(MakeTestProfile("R G B")), 32);
    CEffectGenerator g;
    SetEntries(g, rig);
    auto* effect = new CCurveEffect;
    effect->nNbEntries = g.nEntries;
    effect->AddChannel(rig.first()->pProfile->redArray[0], g.fixtArray, g.beamArray);
    effect->paramArray[0].nPhasing = 10;
    g.SetEffect(effect, eEffectTypeChannel, eWChanLinear);
    for (auto _ : state)
        g.ComputeEffect();
}
BENCHMARK(BM_ComputeCurveChannel)->Unit(benchmark::kMillisecond);
} // namespace

// Profiles draw their pictures and the text pattern lays out fonts: an application object.
GT_BENCHMARK_MAIN()
