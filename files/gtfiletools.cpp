// File tools of the profile library: each turns one file into a new one beside it.
#include "files/gtfile.h"

#include "base/gtkeys.h"
#include "files/aracrypt.h"

#include <QFile>
#include <QFileInfo>
#include "base/gtsavefile.h"
#include <QTextStream>

namespace
{
// "folder/base_tag.suffix": the base name runs up to the first dot, the suffix from the last.
QString OutputPath(const QString& path, const char* tag)
{
    const QFileInfo info(path);
    return QStringLiteral("%1/%2_%3.%4").arg(info.path(), info.baseName(), QLatin1String(tag), info.suffix());
}

bool ReadBytes(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

// The file as text: a byte-order mark selects its Unicode encoding, else the system's 8-bit one.
bool ReadText(const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::System);
    stream.setAutoDetectUnicode(true);
    text = stream.readAll();
    return stream.status() == QTextStream::Ok;
}

// Every byte, zero bytes included; the old output survives a failed write.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    return GTSaveBytes(path, bytes);
}

QByteArray Shifted(QByteArray bytes, int offset)
{
    for (char& c : bytes)
        c = char(uchar(int(uchar(c)) + offset));
    return bytes;
}
} // namespace

bool CGTFile::EncodeFile(const QString& path)
{
    QString text;
    if (!ReadText(path, text))
        return false;
    return WriteBytes(OutputPath(path, "enc"), Shifted(text.toLocal8Bit(), GTKeys::ShiftOffset()));
}

bool CGTFile::DecodeFile(const QString& path)
{
    QByteArray bytes;
    if (!ReadBytes(path, bytes))
        return false;
    return WriteBytes(OutputPath(path, "dec"), Shifted(bytes, -int(GTKeys::ShiftOffset())));
}

bool CGTFile::Copy(const QString& path)
{
    QString text;
    if (!ReadText(path, text))
        return false;
    // UTF-16 with the byte-order mark FF FE, low byte first, unit for unit.
    QByteArray bytes("\xff\xfe", 2);
    bytes.reserve(2 + 2 * text.size());
    for (QChar c : std::as_const(text))
    {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return WriteBytes(OutputPath(path, "copy"), bytes);
}

bool CGTFile::AraCrypt(const QString& path)
{
    QString text;
    if (!ReadText(path, text))
        return false;
    CARACrypt cipher;
    QByteArray bytes;
    cipher.TransformString(QString::fromLatin1(GTKeys::AraToolKey()), text, bytes);
    return WriteBytes(OutputPath(path, "ara"), bytes);
}
