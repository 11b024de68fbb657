// The media editor's video, through the decoder process as the editor starts it. Clips made by
// ffmpeg (tests/effects/data/make-clips.sh).
// - BM_VideoFirstPicture: from opening a clip to its first picture in the editor (the decoder
//   started, the file opened, the first picture decoded, scaled into the editor's 398 x 398 box and
//   sent), H.264 at 1920 x 1080 and 3840 x 2160. Budget: 1 s for either.
// - BM_VideoDeepSeek: a seek of the paused editor to 85 % of 10 s of 3840 x 2160 H.264 with a
//   single key frame, from the request to the picture at that time: the decoder goes back to the
//   key frame at the start and decodes 212 pictures forward. Budget: 3 s; the editor is told the
//   decoder is alive meanwhile, so no bound limits it.
// - BM_VideoDrag: the slider of the paused editor dragged over the same clip from its start to
//   85 % in 3 s, a seek every 16 ms; from the last seek to its picture. The decoding goes on from
//   where it got to at each seek, so the drag lands far sooner than one deep seek to the same time
//   (its budget: a tenth of BM_VideoDeepSeek's figure; a decoding that started again from the key
//   frame at each seek would take a whole deep seek).
// - BM_VideoLargePicture: 3840 x 2160 pictures played into a box of 4096 (a matrix that large):
//   the longest the editor's thread is kept from its events while they come, each picture 33 MB
//   read from the pipe into its image. Budget: 50 ms.
#include "bench/benchmain.h"
#include "effects/videosource.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <memory>

#include <benchmark/benchmark.h>

namespace
{
// Loads the clip into a box (the editor's by default) and waits for its first picture, or for the
// verdict that it has none.
void LoadClip(CVideoSource* source, const QString& clip, int box = 398)
{
    source->SetFrameSize(QSize(box, box));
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

// From the start of the 3840 x 2160 one-key-frame clip to 8.5 s, after `drag` seeks on the way
// sent every 16 ms as a dragged slider sends them: the time from the last seek to its picture.
void SeekFromTheStart(benchmark::State& state, int drag)
{
    const std::unique_ptr<CVideoSource> source = CVideoSource::Create();
    LoadClip(source.get(), QStringLiteral(GT_BENCH_DATA "/h264-2160p-longgop.avi"));
    if (source->CurrentFrame().isNull())
    {
        state.SkipWithError("no first picture");
        return;
    }
    constexpr qint64 EndMs = 8500;
    for (auto _ : state)
    {
        // Outside the time: back to the start, so that the seek decodes from the key frame.
        if (!Lands(source.get(), 0))
        {
            state.SkipWithError("no picture at the start");
            break;
        }
        QEventLoop dragging;
        QTimer pace;
        int seek = 0;
        QObject::connect(&pace, &QTimer::timeout, &dragging,
                         [&]
                         {
                             if (++seek > drag)
                                 dragging.quit();
                             else
                                 source->SetPosition(EndMs * seek / (drag + 1));
                         });
        if (drag > 0)
        {
            pace.start(16);
            dragging.exec();
            pace.stop();
        }
        QElapsedTimer clock;
        clock.start();
        const bool landed = Lands(source.get(), EndMs);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!landed)
        {
            state.SkipWithError("the seek did not land");
            break;
        }
    }
}

void BM_VideoDeepSeek(benchmark::State& state)
{
    SeekFromTheStart(state, 0);
}
BENCHMARK(BM_VideoDeepSeek)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_VideoDrag(benchmark::State& state)
{
    SeekFromTheStart(state, 3000 / 16);
}
BENCHMARK(BM_VideoDrag)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_VideoLargePicture(benchmark::State& state)
{
    for (auto _ : state)
    {
        const std::unique_ptr<CVideoSource> source = CVideoSource::Create();
        LoadClip(source.get(), QStringLiteral(GT_BENCH_DATA "/h264-2160p.avi"), 4096);
        if (source->CurrentFrame().width() != 3840)
        {
            state.SkipWithError("no 3840 x 2160 picture");
            break;
        }
        // The longest gap between two turns of the event loop while the clip plays.
        QEventLoop loop;
        QObject::connect(source.get(), &CVideoSource::availabilityChanged, &loop, &QEventLoop::quit);
        QElapsedTimer gap;
        qint64 longest = 0;
        QTimer turns;
        QObject::connect(&turns, &QTimer::timeout, &loop,
                         [&]
                         {
                             longest = qMax(longest, gap.nsecsElapsed());
                             gap.restart();
                         });
        QObject::connect(source.get(), &CVideoSource::finished, &loop, &QEventLoop::quit);
        gap.start();
        turns.start(1);
        source->Play();
        loop.exec();
        turns.stop();
        state.SetIterationTime(double(longest) / 1e9);
    }
}
BENCHMARK(BM_VideoLargePicture)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_VideoFirstPicture)
    ->ArgName("height")
    ->Arg(1080)
    ->Arg(2160)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
} // namespace

GT_BENCHMARK_MAIN();
