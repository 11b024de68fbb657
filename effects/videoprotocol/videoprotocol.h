#pragma once

#include <QByteArray>
#include <QtEndian>

// The media editor and its video decoder process (GTVideoDecoder WIDTH HEIGHT FILE) talk over the
// decoder's standard input and output in messages of one kind byte, a 32-bit little-endian payload
// length and the payload. The decoder reads files from anywhere and may be led astray by them, so
// the editor believes nothing it sends unchecked: known kinds, exact lengths, frames no larger than
// asked.
namespace VideoProtocol
{
// Decoder to editor.
constexpr char Loaded = 'L';   // the file is open and its first picture was sent
constexpr char Duration = 'D'; // qint64 ms
constexpr char Position = 'P'; // qint64 ms from the first picture: of the picture sent just before,
                               // or of the end when Ended follows
constexpr char Frame = 'F';    // quint32 width, quint32 height, then width x height RGB32 pixels
constexpr char Ended = 'E';    // the end of the file was reached
constexpr char Failed = 'X';   // the file cannot be played
constexpr char Done = 'K';     // a request of the editor was carried out, in the order asked
// The decoder is at work (a long seek, a scan of the file, a picture due later, a slow conversion)
// and has sent nothing else for AliveMs; a decoder whose threads are stuck in a library call falls
// silent, answers included, until the call returns.
constexpr char Alive = 'A';
// Editor to decoder, each answered by Done.
constexpr char Play = 'p';
constexpr char Pause = 'a';
constexpr char Stop = 's';
// qint64 ms: the picture at or just before that time; in a file whose reading stalls before it
// (a long run of what is no video), the last picture the decoder got to.
constexpr char Seek = 'k';

// How often the decoder says it is alive while it works or waits with nothing else to send: far
// within the editor's bound, so that only a decoder gone silent or stuck is taken as one.
constexpr int AliveMs = 100;

// The sides of the picture box the editor may ask for: a side of a pixel or three is of no use, and
// the scaler fails on it.
constexpr int MinSide = 4;
constexpr int MaxSide = 4096;

constexpr int HeaderBytes = 5;
constexpr int FrameHeaderBytes = 8;

inline QByteArray Message(char kind, const QByteArray& payload = QByteArray())
{
    QByteArray message(HeaderBytes, Qt::Uninitialized);
    message[0] = kind;
    qToLittleEndian<quint32>(quint32(payload.size()), message.data() + 1);
    return message + payload;
}

inline QByteArray Int64(qint64 value)
{
    QByteArray bytes(8, Qt::Uninitialized);
    qToLittleEndian<qint64>(value, bytes.data());
    return bytes;
}
} // namespace VideoProtocol
