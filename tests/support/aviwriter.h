#pragma once

#include <QByteArray>
#include <QList>
#include <QtEndian>

// Writes AVI files whose headers say what a test wants them to, true or not (the hostile-media
// tests): one stream of uncompressed 32-bit pictures, 25 a second. Real clips come from ffmpeg
// (tests/effects/data/make-clips.sh).
class CAviWriter
{
public:
    // A stream whose header promises pictures of w x h, holding these chunks as its pictures
    // whatever their size; riffSize, when not 0, is what the RIFF header gives as the file's size.
    static QByteArray Write(quint32 w, quint32 h, const QList<QByteArray>& chunks, quint32 riffSize = 0)
    {
        const quint32 frameBytes = quint32(quint64(w) * h * 4);
        const quint32 count = quint32(chunks.size());
        QByteArray avih;
        for (quint32 v : {40000u, 0u, 0u, 0x10u, count, 0u, 1u, frameBytes, w, h, 0u, 0u, 0u, 0u})
            avih += U32(v);
        QByteArray strh = "vidsDIB ";
        for (quint32 v : {0u, 0u, 0u, 1u, 25u, 0u, count, frameBytes, 0xffffffffu, 0u})
            strh += U32(v);
        strh += U16(0) + U16(0) + U16(quint16(w)) + U16(quint16(h));
        QByteArray strf = U32(40) + U32(w) + U32(h) + U16(1) + U16(32) + U32(0) + U32(frameBytes);
        strf += QByteArray(16, '\0');
        QByteArray movi;
        for (const QByteArray& chunk : chunks)
            movi += Chunk("00db", chunk);
        const QByteArray body =
            "AVI " +
            List("hdrl", Chunk("avih", avih) + List("strl", Chunk("strh", strh) + Chunk("strf", strf))) +
            List("movi", movi);
        return "RIFF" + U32(riffSize ? riffSize : quint32(body.size())) + body;
    }

private:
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
