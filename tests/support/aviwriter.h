#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QtEndian>

#include <functional>

// Writes AVI files of uncompressed 32-bit pictures: files whose headers say what a test wants them
// to, true or not (the hostile-media tests), and whole clips as a recorder writes them, with an
// index. Compressed clips come from ffmpeg (tests/effects/data/make-clips.sh).
class CAviWriter
{
public:
    // A stream at 25 pictures a second whose header promises pictures of w x h, holding these
    // chunks as its pictures whatever their size, without an index; riffSize, when not 0, is what
    // the RIFF header gives as the file's size.
    static QByteArray Write(quint32 w, quint32 h, const QList<QByteArray>& chunks, quint32 riffSize = 0)
    {
        QByteArray movi;
        for (const QByteArray& chunk : chunks)
            movi += Chunk("00db", chunk);
        const QByteArray body = "AVI " + Headers(w, h, quint32(chunks.size()), 25) + List("movi", movi);
        return "RIFF" + U32(riffSize ? riffSize : quint32(body.size())) + body;
    }

    // A clip of `count` pictures of w x h at `rate` a second, each `picture(i)` (any format, w x h)
    // in a chunk of its own and named as a key frame by the index (idx1) that follows them, written
    // to `path` a picture at a time; false when it cannot be written. With `holeBytes`, a run of
    // that many zero bytes (a hole of a sparse file) follows picture `holeAfter`, inside the list
    // of pictures and counted by its sizes and its index, as where a recorder lost pictures.
    static bool WriteClip(const QString& path, quint32 w, quint32 h, int count, quint32 rate,
                          const std::function<QImage(int)>& picture, int holeAfter = -1,
                          quint32 holeBytes = 0)
    {
        const quint32 frameBytes = quint32(quint64(w) * h * 4);
        const QByteArray headers = Headers(w, h, quint32(count), rate);
        const quint64 moviBytes = 4 + quint64(count) * (8 + frameBytes) + holeBytes;
        const quint64 riffBytes = 4 + headers.size() + 8 + moviBytes + 8 + 16 * quint64(count);
        QFile file(path);
        if (riffBytes > 0xffffffffu || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        bool written = file.write("RIFF" + U32(quint32(riffBytes)) + "AVI " + headers + "LIST" +
                                  U32(quint32(moviBytes)) + "movi") > 0;
        QByteArray index;
        // Each picture's offset counts from the list's "movi".
        quint64 offset = 4;
        for (int i = 0; i < count && written; ++i)
        {
            const QImage image = picture(i).convertToFormat(QImage::Format_RGB32);
            if (image.size() != QSize(int(w), int(h)))
                return false;
            index += "00db" + U32(0x10) + U32(quint32(offset)) + U32(frameBytes);
            QByteArray chunk = "00db" + U32(frameBytes);
            // A DIB's rows go from the bottom up.
            for (int y = int(h) - 1; y >= 0; --y)
                chunk.append(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(w) * 4);
            written = file.write(chunk) == chunk.size();
            offset += 8 + frameBytes;
            if (i == holeAfter && holeBytes > 0)
            {
                written = written && file.resize(file.pos() + holeBytes) && file.seek(file.size());
                offset += holeBytes;
            }
        }
        return written && file.write("idx1" + U32(quint32(index.size())) + index) == 8 + index.size();
    }

private:
    // The hdrl list of one stream of 32-bit pictures.
    static QByteArray Headers(quint32 w, quint32 h, quint32 count, quint32 rate)
    {
        const quint32 frameBytes = quint32(quint64(w) * h * 4);
        QByteArray avih;
        for (quint32 v : {1000000u / rate, 0u, 0u, 0x10u, count, 0u, 1u, frameBytes, w, h, 0u, 0u, 0u, 0u})
            avih += U32(v);
        QByteArray strh = "vidsDIB ";
        for (quint32 v : {0u, 0u, 0u, 1u, rate, 0u, count, frameBytes, 0xffffffffu, 0u})
            strh += U32(v);
        strh += U16(0) + U16(0) + U16(quint16(w)) + U16(quint16(h));
        QByteArray strf = U32(40) + U32(w) + U32(h) + U16(1) + U16(32) + U32(0) + U32(frameBytes);
        strf += QByteArray(16, '\0');
        return List("hdrl", Chunk("avih", avih) + List("strl", Chunk("strh", strh) + Chunk("strf", strf)));
    }

    static QByteArray U32(quint32 v)
    {
        QByteArray bytes(4, Qt::Uninitialized);
        qToLittleEndian(v, bytes.data());
        return bytes;
    }
    static QByteArray U16(quint16 v)
    {
        QByteArray bytes(2, Qt::Uninitialized);
        qToLittleEndian(v, bytes.data());
        return bytes;
    }
    static QByteArray Chunk(const QByteArray& id, const QByteArray& data)
    {
        return id + U32(quint32(data.size())) + data + (data.size() % 2 ? QByteArray(1, '\0') : QByteArray());
    }
    static QByteArray List(const QByteArray& type, const QByteArray& data)
    {
        return "LIST" + U32(quint32(data.size() + 4)) + type + data;
    }
};
