// The media editor's video: the time from opening a clip to its first picture in the editor, through
// the decoder process as the editor starts it (its start, the file opened, the first picture decoded,
// scaled into the editor's 398 x 398 box and sent). Clips made by ffmpeg
// (tests/effects/data/make-clips.sh): H.264 at 1920 x 1080 and 3840 x 2160. Budget: 1 s for either,
// a third of the bound after which a file counts as unplayable (CDecoderVideoSource::AnswerBoundMs).
#include "bench/benchmain.h"
#include "effects/videosource.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <memory>

#include <benchmark/benchmark.h>

namespace
{
void BM_VideoFirstPicture(benchmark::State& state)
{
    const QString clip = QStringLiteral(GT_BENCH_DATA "/h264-%1p.avi").arg(state.range(0));
    for (auto _ : state)
    {
        const std::unique_ptr<CVideoSource> source = CVideoSource::Create();
        source->SetFrameSize(QSize(398, 398));
        QEventLoop loop;
        QObject::connect(source.get(), &CVideoSource::frameChanged, &loop, &QEventLoop::quit);
        QObject::connect(source.get(), &CVideoSource::availabilityChanged, &loop, &QEventLoop::quit);
        QTimer::singleShot(CDecoderVideoSource::AnswerBoundMs * 2, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        clock.start();
        source->Load(clip);
        loop.exec();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (source->CurrentFrame().isNull())
        {
            state.SkipWithError("no first picture");
            break;
        }
        // Outside the time: the decoder is killed and reaped with the source.
    }
}
BENCHMARK(BM_VideoFirstPicture)
    ->ArgName("height")
    ->Arg(1080)
    ->Arg(2160)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
} // namespace

GT_BENCHMARK_MAIN();
