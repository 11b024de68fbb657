#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

class QIODevice;

// The frames of an animated GIF, each with its own delay.
struct CGifFrames
{
    QList<QImage> frameArray; // ARGB32, not premultiplied
    QList<int> delayArray;    // ms per frame, as the file gives it
    QSize screenSize;         // the file's logical screen
    QString strError;         // empty when the file was read

    bool IsOk() const { return strError.isEmpty(); }
};

// Reads animated GIF files through Qt's own GIF reader, decoding each file once and in order. Only
// a regular file is opened (a FIFO would block for ever). A hostile file is refused with an error
// (screen or frame too large, too many frames, too much decoded) rather than trusted; a file cut
// short gives the frames the reader got out of it.
class CGifLoader
{
public:
    static constexpr int MaxSide = 4096;
    static constexpr int MaxFrames = 2000;
    static constexpr qint64 MaxDecodedBytes = qint64(256) << 20;

    // Frames scaled to `size` when it is valid (aspect ratio ignored, smooth), else as decoded.
    static CGifFrames Load(const QString& path, const QSize& size = QSize());
    static CGifFrames Load(QIODevice* device, const QSize& size = QSize());
};

// Reads one picture through Qt's image reader with an allocation limit: a null image when the file
// is not a regular one, cannot be read or is too large, never what the reader made of it half-way.
QImage LoadEffectPicture(const QString& path);
