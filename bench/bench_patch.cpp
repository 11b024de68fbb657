// The patch tab on a big rig: 32 universes holding 16,384 one-channel fixtures, four more left
// free. Refilling the first-channel and number combos (after the patch changed), one move step of
// a 512-fixture selection (a step per mouse move), and patching 125 sixteen-channel fixtures.
// Budgets: 10 ms, 2 ms and 20 ms.
#include "bench/benchmain.h"
#include "fixtures/addfixturesdlg.h"
#include "fixtures/drawfixture.h"
#include "fixtures/patchtab.h"
#include "model/fixtureprofile.h"
#include "tests/support/fakepanelhost.h"
#include "tests/support/testshow.h"

#include <QComboBox>

namespace
{
constexpr int kFull = 32;
constexpr int kUniverses = kFull + 4;

// The rig and its tab, with the given profile as the one to patch.
struct CRig
{
    explicit CRig(int channels)
    {
        one = test.Own(MakeTestProfile(QStringLiteral("X")));
        profile = test.Own(MakeTestProfile(QStringLiteral("X ").repeated(channels).trimmed()));
        tab = std::make_unique<CPatchTab>();
        for (int u = 0; u < kFull; ++u)
        {
            for (int a = 0; a < 512; ++a)
            {
                auto* fixture = new CDrawFixture(one, u, a, -1);
                fixture->nId = u * 512 + a + 1;
                tab->AppendFixture(fixture);
            }
        }
        pEditProfile = profile;
        tab->UpdateProfile(QStringLiteral("Base"));
    }
    ~CRig()
    {
        tab.reset();
        pEditProfile = nullptr;
    }
    CFakePanelHost host;
    CTestShow test{kUniverses};
    CFixtureProfile* one = nullptr;
    CFixtureProfile* profile = nullptr;
    std::unique_ptr<CPatchTab> tab;
};

void BM_PatchCombos(benchmark::State& state)
{
    CRig rig(1);
    rig.tab->pUniverseCombo->setCurrentIndex(kFull);
    for (auto _ : state)
    {
        rig.tab->PatchChanged();
        rig.tab->UpdateCombo1stChan();
        rig.tab->UpdateComboNbFixt();
    }
    state.counters["first"] = rig.tab->pFirstChanCombo->count();
    state.counters["number"] = rig.tab->pNbFixtCombo->count();
}
BENCHMARK(BM_PatchCombos)->Unit(benchmark::kMillisecond);

void BM_PatchMoveStep(benchmark::State& state)
{
    CRig rig(1);
    // Every other fixture of the first two universes: 512 selected among fixed ones.
    for (int i = 0; i < 1024; i += 2)
        rig.tab->Select(rig.tab->drawFixtArray[i], true, false, false);
    int step = 0;
    for (auto _ : state)
    {
        rig.tab->MoveSelectedFixtures(0, (step++ % 3) - 1);
        benchmark::DoNotOptimize(rig.tab->selFixtArray.first()->bConflict);
    }
}
BENCHMARK(BM_PatchMoveStep)->Unit(benchmark::kMicrosecond);

void BM_PatchRows(benchmark::State& state)
{
    CRig rig(16);
    for (auto _ : state)
    {
        state.PauseTiming();
        rig.tab->pUniverseCombo->setCurrentIndex(kFull);
        rig.tab->pFirstChanCombo->setCurrentIndex(0);
        rig.tab->pNbFixtCombo->setCurrentIndex(124);
        state.ResumeTiming();
        rig.tab->OnPatch();
        state.PauseTiming();
        if (rig.tab->drawFixtArray.size() != kFull * 512 + 125)
            state.SkipWithError("125 fixtures were not patched");
        for (qsizetype i = kFull * 512; i < rig.tab->drawFixtArray.size(); ++i)
            rig.tab->Select(rig.tab->drawFixtArray[i], true, false, false);
        rig.tab->Remove();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PatchRows)->Unit(benchmark::kMillisecond);
} // namespace

GT_BENCHMARK_MAIN();
