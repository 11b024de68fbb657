#include "effects/engine/gifloader.h"

#include "base/gtregularfile.h"

#include <QFile>
#include <QImageReader>

namespace
{
// Qt's allocation limit in MiB: one 4096 x 4096 frame in 32 bits.
constexpr int FrameAllocationMiB = int((qint64(CGifLoader::MaxSide) * CGifLoader::MaxSide * 4) >> 20);

bool TooLarge(const QSize& size)
{
    return size.width() > CGifLoader::MaxSide || size.height() > CGifLoader::MaxSide;
}

CGifFrames Failed(const QString& error)
{
    CGifFrames result;
    result.strError = error;
    return result;
}
} // namespace

CGifFrames CGifLoader::Load(const QString& path, const QSize& size)
{
    if (!GTIsRegularFile(path))
        return Failed(QStringLiteral("cannot open %1: not a regular file").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failed(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    return Load(&file, size);
}

CGifFrames CGifLoader::Load(QIODevice* device, const QSize& size)
{
    const QByteArray magic = device->peek(6);
    if (magic != "GIF87a" && magic != "GIF89a")
        return Failed(QStringLiteral("not a GIF file"));
    QImageReader reader(device, "gif");
    reader.setAllocationLimit(FrameAllocationMiB);
    CGifFrames result;
    result.screenSize = reader.size();
    if (TooLarge(result.screenSize))
        return Failed(QStringLiteral("the picture is larger than %1 x %1").arg(MaxSide));
    const qint64 screenBytes =
        qint64(qMax(result.screenSize.width(), 1)) * qMax(result.screenSize.height(), 1) * 4;
    qint64 decoded = 0;
    for (;;)
    {
        // Each frame is decoded onto a screen-sized picture: stop before passing the budget.
        if (decoded + screenBytes > MaxDecodedBytes)
            return Failed(
                QStringLiteral("the animation decodes to more than %1 MiB").arg(MaxDecodedBytes >> 20));
        QImage frame = reader.read();
        if (frame.isNull())
            break;
        if (TooLarge(frame.size()))
            return Failed(QStringLiteral("a frame is larger than %1 x %1").arg(MaxSide));
        if (result.frameArray.size() == MaxFrames)
            return Failed(QStringLiteral("the animation has more than %1 frames").arg(MaxFrames));
        decoded += frame.sizeInBytes();
        // Scaled first, so a large screen is converted at the small size; both make new pictures
        // and leave the reader's own to it. Not premultiplied: a half-transparent pixel keeps its
        // colour, which the effect reads.
        if (size.isValid() && frame.size() != size)
            frame = frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        frame = frame.convertToFormat(QImage::Format_ARGB32);
        result.frameArray.append(frame);
        result.delayArray.append(qMax(0, reader.nextImageDelay()));
    }
    return result;
}

QImage LoadEffectPicture(const QString& path)
{
    if (!GTIsRegularFile(path))
        return QImage();
    QImageReader reader(path);
    reader.setAllocationLimit(256);
    QImage image;
    if (!reader.read(&image))
        return QImage();
    return image;
}
