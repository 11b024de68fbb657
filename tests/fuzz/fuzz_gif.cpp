// Arbitrary bytes as an animated GIF: the loader must not crash or hang, must keep to its caps, and
// must give frames of the asked size with one delay each, or an error and no frames.
#include "effects/engine/gifloader.h"

#include <QBuffer>
#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Qt finds its image format plugins through the application.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data), int(size));
    buffer.open(QIODevice::ReadOnly);
    // The effect generator asks for the matrix's grid; the thumbnails take the frames as they are.
    const QSize grid = size % 2 ? QSize(8, 6) : QSize();
    const CGifFrames gif = CGifLoader::Load(&buffer, grid);
    if (!gif.IsOk() && !gif.frameArray.isEmpty())
        abort();
    if (gif.frameArray.size() > CGifLoader::MaxFrames || gif.frameArray.size() != gif.delayArray.size())
        abort();
    for (const QImage& frame : gif.frameArray)
    {
        if (frame.width() > CGifLoader::MaxSide || frame.height() > CGifLoader::MaxSide)
            abort();
        if (grid.isValid() && frame.size() != grid)
            abort();
    }
    return 0;
}
