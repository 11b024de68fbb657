// Saving and opening a show file: N scenes of 16 steps over 8 universes fully patched with
// 16-channel fixtures, each step holding the levels of 32 fixtures. Both should grow linearly with
// the show; the run fits them at two sizes (the "BigO" lines).
#include "bench/benchmain.h"
#include "files/glowtamerfile.h"
#include "files/gtfile.h"
#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "model/fixtureprofile.h"
#include "model/scene.h"
#include "model/show.h"
#include "model/step.h"
#include "tests/support/fakeclock.h"
#include "tests/support/testshow.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{
constexpr int Universes = 8;
constexpr int StepsPerScene = 16;
constexpr int FixturesPerStep = 32;

void BuildShow(CTestShow& t, int scenes)
{
    CShow& show = t.show;
    CFixtureProfile* profile = t.Own(MakeTestProfile(QStringLiteral("P~ T~ R G B W D S X X X X X X")));
    profile->strPath = QStringLiteral("Moving/Bench.vkp");
    int id = 0;
    for (int u = 0; u < Universes; ++u)
        for (int a = 0; a + 16 <= 512; a += 16)
        {
            ++id;
            show.AddFixture(a, u, id, -1, QStringLiteral("Fixture %1").arg(id), profile, false, false,
                            nullptr);
        }
    show.UpdateShow(true);
    const QList<CFixture*>& fixtures = show.patchFixtArray;
    for (int s = 0; s < scenes; ++s)
    {
        auto* scene = new CScene(QStringLiteral("Scene %1").arg(s), false);
        show.sceneArray.append(scene);
        for (int k = 0; k < StepsPerScene; ++k)
        {
            auto* step = new CStep(scene, false);
            step->nFade = 40 * k;
            step->nWait = 1000;
            // Half the steps keep the fixtures of the step before, half move on.
            const int first = ((s * StepsPerScene + k) / 2 * FixturesPerStep) % int(fixtures.size());
            for (int f = 0; f < FixturesPerStep; ++f)
            {
                auto* levels = new CFixtureLevels(fixtures[(first + f) % fixtures.size()], scene, false);
                for (int c = 0; c < levels->levelArray.size(); ++c)
                    levels->levelArray[c] = char((s + k * 7 + f * 13 + c * 31) & 0xFF);
                step->fixtLevelsArray.append(levels);
            }
            scene->stepArray.append(step);
        }
        scene->UpdateLen();
    }
}

void BM_SaveShow(benchmark::State& state)
{
    CFakeClock clock;
    CTestShow t(Universes);
    BuildShow(t, int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!t.show.Save(&buffer))
            state.SkipWithError("save failed");
        bytes = buffer.size();
    }
    state.counters["file_kB"] = double(bytes) / 1024.0;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveShow)->Arg(250)->Arg(1000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// The same save with every compression on the calling thread, as files were always written: what
// the writer's threads gain on this machine at the time of the run.
void BM_SaveShowOneThread(benchmark::State& state)
{
    CGTFile::SetWriterThreads(1);
    BM_SaveShow(state);
    CGTFile::SetWriterThreads(0);
}
BENCHMARK(BM_SaveShowOneThread)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_OpenShow(benchmark::State& state)
{
    CFakeClock clock;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.vk2"));
    {
        CTestShow t(Universes);
        BuildShow(t, int(state.range(0)));
        if (!t.show.Save(path))
            state.SkipWithError("save failed");
    }
    CTestShow t(Universes);
    for (auto _ : state)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QString current = path;
        if (!t.show.Open(&file, current))
            state.SkipWithError("open failed");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenShow)->Arg(250)->Arg(1000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// A file past the scene cap (500,000 empty scenes as the writer writes them, about 95 MB) is refused
// before anything is built: the time is that of reading and counting the document alone.
void BM_RefuseTooManyScenes(benchmark::State& state)
{
    CFakeClock clock;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("many.vk2"));
    {
        CTestShow t(4);
        t.show.AddScene(0, QStringLiteral("Scene 1"));
        CGlowTamerFile doc;
        doc.Init();
        t.show.WriteShow(doc);
        const QString text = doc.domDocument.toString(1);
        const qsizetype from = text.indexOf(QLatin1String("<GTScene "));
        const qsizetype to = text.indexOf(QLatin1String("</GTScenes>"));
        const QString scene = text.mid(from, to - from);
        const QString body = QStringLiteral("<GTFile Version=\"1.0\"><GTScenes>") +
                             scene.repeated(state.range(0)) + QStringLiteral("</GTScenes></GTFile>");
        CGTFile big(QStringLiteral("1.0"));
        big.domDocument.setContent(body);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(big.Encode(gtFileZipUtf16));
        state.counters["unpacked_MB"] = double(body.size()) * 2 / (1 << 20);
    }
    CTestShow t(4);
    for (auto _ : state)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QString current = path;
        if (t.show.Open(&file, current) || !t.show.strOpenError.contains(QLatin1String("65,536 scenes")))
            state.SkipWithError("not refused");
    }
}
BENCHMARK(BM_RefuseTooManyScenes)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

GT_BENCHMARK_MAIN()
