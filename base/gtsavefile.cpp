#include "base/gtsavefile.h"

#include <QFile>
#include <QSaveFile>

bool GTSaveFile(const QString& path, const std::function<bool(QIODevice*)>& writer,
                QFileDevice::Permissions permissions)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write is seen by the writer: a buffered one would only be written
    // out by commit, which does not notice a partial write and would put a cut file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (permissions && !file.setPermissions(permissions))
    {
        file.cancelWriting();
        return false;
    }
    if (!writer(&file))
    {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool GTSaveBytes(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions)
{
    return GTSaveFile(
        path, [&bytes](QIODevice* device) { return device->write(bytes) == bytes.size(); }, permissions);
}

bool GTCopyFile(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    return GTSaveFile(target,
                      [&in](QIODevice* device)
                      {
                          // In blocks, so that a large file chosen by mistake is not read whole.
                          QByteArray block(64 * 1024, Qt::Uninitialized);
                          for (;;)
                          {
                              const qint64 read = in.read(block.data(), block.size());
                              if (read < 0)
                                  return false;
                              if (read == 0)
                                  return in.atEnd();
                              if (device->write(block.constData(), read) != read)
                                  return false;
                          }
                      });
}
