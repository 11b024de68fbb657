// The Presets tab: building the preset panel of a large profile (budget 50 ms), a selection change
// within one profile and mode, which only refreshes levels and toggles (budget 1 ms), and one colour
// of the picker written into 5,440 selected RGB fixtures over 32 universes and 16 selected steps
// (budget 10 ms, so that a wheel drag keeps up).
#include "bench/benchmain.h"
#include "model/fixture.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/gtpreset.h"
#include "model/scene.h"
#include "model/show.h"
#include "profiles/dmxpresetswnd.h"
#include "profiles/presetswnd.h"
#include "profiles/selpresetswnd.h"
#include "tests/support/testshow.h"

#include <benchmark/benchmark.h>

namespace
{
// 64 gobo-wheel channels of 16 presets each (16 DMX values per preset).
CFixtureProfile* MakeLargeProfile()
{
    QStringList codes;
    for (int c = 0; c < 64; ++c)
        codes << QStringLiteral("X");
    CFixtureProfile* profile = MakeTestProfile(codes.join(' '), 0, false);
    for (int c = 0; c < 64; ++c)
    {
        CGTChannel* channel = profile->GetChannel(c);
        for (int p = 0; p < 16; ++p)
        {
            auto* preset = new CGTPreset;
            preset->nType = gtPresetGobo;
            preset->strName = QStringLiteral("Gobo %1").arg(p + 1);
            preset->ucDmxStart = uchar(p * 16);
            preset->ucDmxEnd = uchar(p * 16 + 15);
            preset->ucDmxDefault = uchar(p * 16 + 8);
            channel->presetArray.append(preset);
        }
    }
    profile->strPath = QStringLiteral("Large.vkp");
    profile->InitChannels();
    return profile;
}

void BM_BuildPresetPanel(benchmark::State& state)
{
    CTestShow t(4);
    CFixture* fixture = t.Patch(t.Own(MakeLargeProfile()), 0);
    for (auto _ : state)
    {
        CSelPresetsWnd panel(fixture);
        benchmark::DoNotOptimize(panel.presetWndArray.size());
    }
}
BENCHMARK(BM_BuildPresetPanel)->Unit(benchmark::kMillisecond)->Iterations(10);

// Two fixtures of the large profile selected in turn: the row stays, levels and toggles follow.
void BM_SelectionWithinProfile(benchmark::State& state)
{
    CTestShow t(4);
    CFixtureProfile* profile = t.Own(MakeLargeProfile());
    CFixture* a = t.Patch(profile, 0);
    CFixture* b = t.Patch(profile, 100);
    for (int c = 0; c < 64; ++c)
    {
        t.show.workDmxArray[0][a->nAddress + c] = uchar(c * 4);
        t.show.workDmxArray[0][b->nAddress + c] = uchar(255 - c * 4);
    }
    CPresetsWnd tab;
    t.show.selFixtArray = {a};
    t.show.UpdateSelection();
    tab.UpdateSelection();
    bool first = false;
    for (auto _ : state)
    {
        t.show.selFixtArray = {first ? a : b};
        first = !first;
        t.show.UpdateSelection();
        tab.UpdateSelection();
    }
    if (tab.pDmxPresetsWnd->presetsWndArray.size() != 1)
        state.SkipWithError("the panel was rebuilt");
}
BENCHMARK(BM_SelectionWithinProfile)->Unit(benchmark::kMicrosecond);

// 32 universes of 170 RGB fixtures, all selected, in a scene of 16 steps, all selected.
void BM_ColorToLargeSelection(benchmark::State& state)
{
    constexpr int universes = 32;
    CTestShow t(universes);
    CFixtureProfile* rgb = t.Own(MakeTestProfile("R G B"));
    QList<CFixture*> fixtures;
    for (int u = 0; u < universes; ++u)
        for (int f = 0; f < DMX_UNIVERSE_SIZE / 3; ++f)
            fixtures << t.show.AddFixture(f * 3, u, fixtures.size() + 1, -1, QString(), rgb, false, false,
                                          nullptr);
    t.show.UpdateShow(true);
    CScene* scene = t.show.AddScene(0, "Scene");
    scene->ResetSelectedSteps();
    for (int s = 0; s < 16; ++s)
    {
        scene->AddStep(s, nullptr);
        scene->AddSelectedStep(s);
    }
    t.show.pCurScene = scene;
    t.show.selFixtArray = fixtures;
    t.show.UpdateSelection();
    CDmxPresetsWnd content;
    // The first write gives every step its entries; a drag then rewrites them.
    content.OnColorChanged(0, 0, 0, 0);
    int hue = 0;
    for (auto _ : state)
    {
        hue = (hue + 7) % 256;
        content.OnColorChanged(uchar(hue), uchar(255 - hue), uchar(hue / 2), 0);
    }
    state.counters["fixtures"] = double(fixtures.size());
}
BENCHMARK(BM_ColorToLargeSelection)->Unit(benchmark::kMillisecond);
} // namespace

GT_BENCHMARK_MAIN()
