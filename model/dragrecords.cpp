/*
 * Writes and reads the preset and channel drag records with QDataStream pinned to the Qt 4.8
 * format, so writer and reader use the same encoding whatever Qt version runs. Each record starts
 * with a picture: ReadPicture peeks at its first 28 bytes without consuming them and decodes the
 * image only when they describe a PNG within the size cap. The readers then take the remaining
 * fields in the order the writers put them and check ranges and the icon path. They fill a local
 * record that is copied to the caller only on success, so a refused record leaves the caller's
 * copy unchanged.
 */
#include "model/dragrecords.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace
{
QDataStream::Version StreamVersion()
{
    return QDataStream::Qt_4_8;
}

// A picture as QDataStream writes one (a non-null mark, then a PNG), checked before it is decoded:
// the PNG header's width and height must be within the cap.
bool ReadPicture(QDataStream& in, QImage& picture)
{
    QIODevice* device = in.device();
    // Mark (4), PNG signature (8), IHDR length and name (8), width (4), height (4).
    const QByteArray head = device->peek(28);
    if (head.size() < 4)
        return false;
    // A zero mark is how a null image is streamed; it is decoded without any PNG check.
    if (qFromBigEndian<qint32>(head.constData()) == 0)
    {
        in >> picture; // a null picture
        return in.status() == QDataStream::Ok;
    }
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (head.size() < 28 || head.mid(4, 8) != QByteArray(signature, 8) || head.mid(16, 4) != "IHDR")
        return false;
    const quint32 width = qFromBigEndian<quint32>(head.constData() + 20);
    const quint32 height = qFromBigEndian<quint32>(head.constData() + 24);
    // A zero side is refused as well as one above the cap, before any pixel data is decoded.
    if (width == 0 || height == 0 || width > quint32(GTDragRecords::MaxPictureSide) ||
        height > quint32(GTDragRecords::MaxPictureSide))
        return false;
    in >> picture;
    return in.status() == QDataStream::Ok && !picture.isNull();
}
} // namespace

namespace GTDragRecords
{
bool IsSafeIconPath(const QString& path)
{
    if (path.isEmpty())
        return true;
    // Besides the required "System/" prefix, a backslash, a colon or a NUL anywhere refuses the
    // path; a colon would allow drive letters or resource paths.
    if (!path.startsWith(QLatin1String("System/")) || path.contains(QLatin1Char('\\')) ||
        path.contains(QLatin1Char(':')) || path.contains(QChar(0)))
        return false;
    // Splitting on '/' checks whole components: "System/../Presets" is refused, "System/a..b.png"
    // is not.
    const QStringList parts = path.split(QLatin1Char('/'));
    return !parts.contains(QLatin1String("..")) && !parts.contains(QLatin1String("."));
}

QByteArray WritePreset(const Preset& record)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(StreamVersion());
    // ReadPreset reads these fields in exactly this order, so the writer and the reader must
    // change together.
    out << record.picture << qint32(record.kind) << record.name << record.icon << qint32(record.variant)
        << qint32(record.rgb1) << qint32(record.rgb2);
    return data;
}

bool ReadPreset(const QByteArray& data, Preset& record)
{
    QDataStream in(data);
    in.setVersion(StreamVersion());
    Preset read;
    qint32 kind = 0, variant = 0, rgb1 = 0, rgb2 = 0;
    if (!ReadPicture(in, read.picture))
        return false;
    in >> kind >> read.name >> read.icon >> variant >> rgb1 >> rgb2;
    // kind must index the preset-type enumeration; a stream error, a kind out of range or an
    // unsafe icon path refuses the whole record.
    if (in.status() != QDataStream::Ok || kind < 0 || kind >= gtPresetTypeCount || !IsSafeIconPath(read.icon))
        return false;
    read.kind = gtPresetType(kind);
    read.variant = variant;
    read.rgb1 = rgb1;
    read.rgb2 = rgb2;
    record = read;
    return true;
}

QByteArray WriteChannel(const Channel& record)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(StreamVersion());
    out << record.icon << qint32(record.type);
    return data;
}

bool ReadChannel(const QByteArray& data, Channel& record)
{
    QDataStream in(data);
    in.setVersion(StreamVersion());
    Channel read;
    qint32 type = 0;
    if (!ReadPicture(in, read.icon))
        return false;
    in >> type;
    // The type is checked against the channel-type enumeration before it is cast.
    if (in.status() != QDataStream::Ok || type < 0 || type >= gtChannelTypeCount)
        return false;
    read.type = gtChannelType(type);
    record = read;
    return true;
}
} // namespace GTDragRecords
