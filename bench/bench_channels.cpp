// The Channels tab: making its 512 faders (once, when the main window starts; budget 300 ms),
// relinking them from a full patch, and a level refresh of the whole row.
#include "bench/benchmain.h"
#include "model/fixtureprofile.h"
#include "profiles/channelswnd.h"
#include "profiles/dmxchannelswnd.h"
#include "tests/support/testshow.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace
{
void BM_CreateChannelsTab(benchmark::State& state)
{
    CTestShow t(4);
    for (auto _ : state)
    {
        CChannelsWnd tab;
        benchmark::DoNotOptimize(tab.pChannelsWnd);
    }
}
BENCHMARK(BM_CreateChannelsTab)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same, laid out and painted once as the main window shows it.
void BM_CreateAndShowChannelsTab(benchmark::State& state)
{
    CTestShow t(4);
    for (auto _ : state)
    {
        CChannelsWnd tab;
        tab.resize(1400, 600);
        tab.show();
        benchmark::DoNotOptimize(tab.grab());
    }
}
BENCHMARK(BM_CreateAndShowChannelsTab)->Unit(benchmark::kMillisecond)->Iterations(5);

// 128 RGBW fixtures fill the universe.
void BM_UpdateShowFullPatch(benchmark::State& state)
{
    CTestShow t(4);
    CFixtureProfile* rgbw = t.Own(MakeTestProfile("R G B W"));
    for (int a = 0; a < DMX_UNIVERSE_SIZE; a += 4)
        t.Patch(rgbw, a, 0);
    CDmxChannelsWnd row(0);
    for (auto _ : state)
        row.UpdateShow();
}
BENCHMARK(BM_UpdateShowFullPatch)->Unit(benchmark::kMicrosecond);

// Every level changes on every refresh.
void BM_UpdateDmxLevelsAllChanged(benchmark::State& state)
{
    CTestShow t(4);
    CDmxChannelsWnd row(0);
    int level = 0;
    for (auto _ : state)
    {
        level = (level + 1) % 256;
        std::fill_n(t.show.workDmxArray[0], DMX_UNIVERSE_SIZE, uchar(level));
        row.UpdateDmxLevels();
    }
}
BENCHMARK(BM_UpdateDmxLevelsAllChanged)->Unit(benchmark::kMicrosecond);
} // namespace

GT_BENCHMARK_MAIN()
