// One 25 ms tick of the show (playback, then the output buffers) on a fully patched rig: every
// universe holds 170 RGB fixtures, a 16-step scene fades on every channel all the time, and a
// program drives a quarter of the fixtures on top of it, on the live board so that both play.
// Budget: under 0.5 ms for 32 universes (2% of the tick), growing with the channel count.
#include "bench/benchmain.h"
#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "model/scene.h"
#include "model/show.h"
#include "model/step.h"
#include "tests/support/testshow.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace
{
constexpr int STEPS = 16;
constexpr int RGB_PER_UNIVERSE = DMX_UNIVERSE_SIZE / 3;

// Levels that differ from step to step on every channel, so that every channel fades.
QByteArray StepLevels(int step, int fixture)
{
    QByteArray levels(3, '\0');
    for (int c = 0; c < 3; ++c)
        levels[c] = char((step * 37 + fixture * 11 + c * 71) % 256);
    return levels;
}

CScene* AddScene(CTestShow& t, bool program, const QList<CFixture*>& fixtures)
{
    CScene* scene = program ? t.show.AddProgram(0, "Program") : t.show.AddScene(0, "Scene");
    for (int s = 0; s < STEPS; ++s)
    {
        CStep* step = new CStep(scene, false);
        step->nFade = 2000;
        step->nWait = 0;
        for (int f = 0; f < fixtures.size(); ++f)
        {
            CFixtureLevels* levels = new CFixtureLevels(fixtures[f], scene, false);
            levels->levelArray = StepLevels(s + (program ? 5 : 0), f);
            levels->UpdateActivChannels();
            step->fixtLevelsArray.append(levels);
        }
        scene->stepArray.append(step);
    }
    scene->UpdateLen();
    return scene;
}

void BM_Tick(benchmark::State& state)
{
    const int universes = int(state.range(0));
    CTestShow t(universes);
    CFixtureProfile* rgb = t.Own(MakeTestProfile("R G B"));
    QList<CFixture*> fixtures;
    for (int u = 0; u < universes; ++u)
        for (int f = 0; f < RGB_PER_UNIVERSE; ++f)
            fixtures << t.show.AddFixture(f * 3, u, fixtures.size() + 1, -1, QString(), rgb, false, false,
                                          nullptr);
    t.show.UpdateShow(true);
    QList<CFixture*> quarter;
    for (int f = 0; f < fixtures.size(); f += 4)
        quarter << fixtures[f];

    t.show.liveOpt.bLiveMode = true;
    CScene* program = AddScene(t, true, quarter);
    CScene* scene = AddScene(t, false, fixtures);
    t.show.pCurScene = scene;
    t.show.StartPlaying(false, true);
    t.show.pCurScene = program;
    t.show.StartPlaying(true, true);
    // Past the first step's instant start, into the fades.
    for (int i = 0; i < 4; ++i)
        t.show.OnTimer(25);

    for (auto _ : state)
    {
        t.show.OnTimer(25);
        t.show.WriteDmxLevels();
        benchmark::DoNotOptimize(t.show.outDmxArray[universes - 1][0]);
    }
    state.counters["channels"] = double(fixtures.size() * 3);
    state.counters["ns/channel"] =
        benchmark::Counter(double(fixtures.size() * 3),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Tick)->Arg(4)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
} // namespace

// Profiles draw their pictures, which needs the application object.
GT_BENCHMARK_MAIN()
