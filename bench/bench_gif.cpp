// GIF and media effects. Budgets: loading a 64 x 64 GIF of 200 frames under 30 ms; one tick of the
// GIF library with 200 files (40 on the shown tab) under 2 ms; one recorded video picture, 1920 x
// 1080 scaled to an 80 x 68 matrix, under 5 ms.
#include "bench/benchmain.h"
#include "effects/engine/gifloader.h"
#include "effects/gifeffectstab.h"
#include "effects/gifeffectswnd.h"
#include "effects/videosource.h"
#include "tests/support/gifwriter.h"

#include <QBuffer>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{
// frames x 64 x 64: moving diagonal colour bands, 64 colours.
QByteArray BandsGif(int frames, int size = 64)
{
    QList<QImage> images;
    for (int f = 0; f < frames; ++f)
    {
        QImage image(size, size, QImage::Format_RGB32);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                const int band = ((x + y + f) / 4) % 64;
                image.setPixel(x, y, qRgb(band * 4, 255 - band * 4, (band * 37) % 256));
            }
        images << image;
    }
    return CGifWriter::Write(images, 40);
}

void BM_GifLoad(benchmark::State& state)
{
    const QByteArray bytes = BandsGif(200);
    const QSize grid = state.range(0) ? QSize(80, 68) : QSize();
    for (auto _ : state)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        const CGifFrames gif = CGifLoader::Load(&buffer, grid);
        if (gif.frameArray.size() != 200)
            state.SkipWithError("frames lost");
        benchmark::DoNotOptimize(gif.frameArray.constData());
    }
}
BENCHMARK(BM_GifLoad)->Arg(0)->Arg(1)->ArgName("scaled")->Unit(benchmark::kMillisecond);

// Five tabs of 40 files each; the shown tab's thumbnails move on and the tabs repaint at once, as
// the editor's tick does.
void BM_GifLibraryTick(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray bytes = BandsGif(20, 48);
    QTabWidget tabs;
    tabs.setFixedSize(398, 500);
    for (int t = 0; t < 5; ++t)
    {
        const QString folder = dir.filePath(QString::number(t));
        QDir().mkpath(folder);
        for (int i = 0; i < 40; ++i)
        {
            QFile file(QStringLiteral("%1/%2.gif").arg(folder).arg(i));
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
        }
        tabs.addTab(new CGifEffectsTab(folder), QString::number(t));
    }
    tabs.show();
    auto* shown = static_cast<CGifEffectsTab*>(tabs.currentWidget());
    for (auto _ : state)
    {
        shown->pGifEffectsWnd->Advance(25);
        tabs.repaint();
    }
}
BENCHMARK(BM_GifLibraryTick)->Unit(benchmark::kMillisecond);

void BM_RecordPicture(benchmark::State& state)
{
    QImage picture(1920, 1080, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    for (auto _ : state)
        benchmark::DoNotOptimize(ScaleVideoPicture(picture, 80, 68).constBits());
}
BENCHMARK(BM_RecordPicture)->Unit(benchmark::kMillisecond);
} // namespace

GT_BENCHMARK_MAIN();
