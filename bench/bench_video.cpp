// The media editor's video, through the decoder process as the editor starts it. Clips made by
// ffmpeg (tests/effects/data/make-clips.sh).
// - BM_VideoFirstPicture: from opening a clip to its first picture in the editor (the decoder
//   started, the file opened, the first picture decoded, scaled into the editor's 398 x 398 box and
//   sent), H.264 at 1920 x 1080 and 3840 x 2160. Budget: 1 s for either.
// - BM_VideoDeepSeek: a seek of the paused editor to 85 % of 10 s of 3840 x 2160 H.264 with a
//   single key frame, from the request to the picture at that time: the decoder goes back to the
//   key frame at the start and decodes 212 pictures forward. Budget: 3 s; the editor is told the
//   decoder is alive meanwhile, so no bound limits it.
#include "bench/benchmain.h"
#include "effects/videosource.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <memory>

#include <benchmark/benchmark.h>

namespace
{
// Loads the clip into the editor's box and waits for its first picture, or for the verdict that it
// has none.
void LoadClip(CVideoSource* source, const QString& clip)
{
    source->SetFrameSize(QSize(398, 398));
    QEventLoop loop;
    QObject::connect(source, &CVideoSource::frameChanged, &loop, &QEventLoop::quit);
    QObject::connect(source, &CVideoSource::availabilityChanged, &loop, &QEventLoop::quit);
    QTimer::singleShot(CDecoderVideoSource::AnswerBoundMs * 2, &loop, &QEventLoop::quit);
    source->Load(clip);
    loop.exec();
}

void BM_VideoFirstPicture(benchmark::State& state)
{
    const QString clip = QStringLiteral(GT_BENCH_DATA "/h264-%1p.avi").arg(state.range(0));
    for (auto _ : state)
    {
        const std::unique_ptr<CVideoSource> source = CVideoSource::Create();
        QElapsedTimer clock;
        clock.start();
        LoadClip(source.get(), clip);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (source->CurrentFrame().isNull())
        {
            state.SkipWithError("no first picture");
            break;
        }
        // Outside the time: the decoder is killed and reaped with the source.
    }
}
// Seeks and waits for the picture at or just before the time; false when it does not come.
bool Lands(CVideoSource* source, qint64 ms)
{
    QEventLoop loop;
    bool landed = false;
    QObject::connect(source, &CVideoSource::positionChanged, &loop,
                     [&](qint64 position)
                     {
                         landed = position > ms - 40 && position <= ms;
                         if (landed)
                             loop.quit();
                     });
    QObject::connect(source, &CVideoSource::availabilityChanged, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    source->SetPosition(ms);
    loop.exec();
    return landed && source->IsAvailable();
}

void BM_VideoDeepSeek(benchmark::State& state)
{
    const std::unique_ptr<CVideoSource> source = CVideoSource::Create();
    LoadClip(source.get(), QStringLiteral(GT_BENCH_DATA "/h264-2160p-longgop.avi"));
    if (source->CurrentFrame().isNull())
    {
        state.SkipWithError("no first picture");
        return;
    }
    for (auto _ : state)
    {
        // Outside the time: back to the start, so that the seek decodes from the key frame.
        if (!Lands(source.get(), 0))
        {
            state.SkipWithError("no picture at the start");
            break;
        }
        QElapsedTimer clock;
        clock.start();
        const bool landed = Lands(source.get(), 8500);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!landed)
        {
            state.SkipWithError("the seek did not land");
            break;
        }
    }
}
BENCHMARK(BM_VideoDeepSeek)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_VideoFirstPicture)
    ->ArgName("height")
    ->Arg(1080)
    ->Arg(2160)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
} // namespace

GT_BENCHMARK_MAIN();
