#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

// Writes small GIF files for the tests, the benchmarks and the fuzz seeds. The pixel codes go out
// as 9-bit codes with a clear code every 128, so the encoder needs no string table and any decoder
// reads them.
struct GifFrame
{
    QByteArray indices; // one palette index per pixel, row after row
    int nWidth = 0;
    int nHeight = 0;
    int nLeft = 0;
    int nTop = 0;
    int nDelayMs = 100;
    int nTransparent = -1; // palette index shown as transparent, or -1
};

class CGifWriter
{
public:
    // A file of screen w x h with a 256-colour global palette (missing colours black).
    static QByteArray Write(int w, int h, const QList<QRgb>& palette, const QList<GifFrame>& frames)
    {
        QByteArray out("GIF89a");
        Word(out, w);
        Word(out, h);
        out.append(char(0xF7)); // global table of 256 colours, 8 bits each
        out.append(char(0));    // background
        out.append(char(0));
        for (int i = 0; i < 256; ++i)
        {
            const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
            out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
        }
        // Loop forever.
        out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
        for (const GifFrame& f : frames)
        {
            out.append("\x21\xF9\x04", 3);
            out.append(char((f.nTransparent >= 0 ? 1 : 0) | (1 << 2))); // keep the picture below
            Word(out, f.nDelayMs / 10);
            out.append(char(f.nTransparent >= 0 ? f.nTransparent : 0));
            out.append(char(0));
            out.append(',');
            Word(out, f.nLeft);
            Word(out, f.nTop);
            Word(out, f.nWidth);
            Word(out, f.nHeight);
            out.append(char(0));
            out.append(char(8)); // minimum code size
            Blocks(out, Codes(f.indices));
        }
        out.append(';');
        return out;
    }

    // Frames from pictures of one size; the colours of all of them make the palette (at most 256).
    static QByteArray Write(const QList<QImage>& images, int delayMs)
    {
        QList<QRgb> palette;
        QList<GifFrame> frames;
        for (const QImage& source : images)
        {
            const QImage image = source.convertToFormat(QImage::Format_RGB32);
            GifFrame f;
            f.nWidth = image.width();
            f.nHeight = image.height();
            f.nDelayMs = delayMs;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                {
                    const QRgb c = image.pixel(x, y) | 0xFF000000u;
                    int index = int(palette.indexOf(c));
                    if (index < 0 && palette.size() < 256)
                    {
                        palette.append(c);
                        index = int(palette.size()) - 1;
                    }
                    f.indices.append(char(qMax(index, 0)));
                }
            frames.append(f);
        }
        const QSize size = images.isEmpty() ? QSize(1, 1) : images.first().size();
        return Write(size.width(), size.height(), palette, frames);
    }

private:
    static void Word(QByteArray& out, int v) { out.append(char(v & 255)).append(char((v >> 8) & 255)); }

    static QByteArray Codes(const QByteArray& indices)
    {
        QByteArray bytes;
        quint32 acc = 0;
        int bits = 0;
        auto put = [&](int code)
        {
            acc |= quint32(code) << bits;
            bits += 9;
            while (bits >= 8)
            {
                bytes.append(char(acc & 255));
                acc >>= 8;
                bits -= 8;
            }
        };
        for (int i = 0; i < indices.size(); ++i)
        {
            if (i % 128 == 0)
                put(256);
            put(uchar(indices[i]));
        }
        put(257);
        if (bits > 0)
            bytes.append(char(acc & 255));
        return bytes;
    }

    static void Blocks(QByteArray& out, const QByteArray& data)
    {
        for (int i = 0; i < data.size(); i += 255)
        {
            const int n = int(qMin<qsizetype>(255, data.size() - i));
            out.append(char(n));
            out.append(data.mid(i, n));
        }
        out.append(char(0));
    }
};
