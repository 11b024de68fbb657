#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <functional>

class QIODevice;

// Every file of the program is saved through here: written beside the old file and put in its place
// only when complete, so a failed save (disk full, no right, size limit) reports false and leaves the
// old file as it was. The writer returns false on any error of its own.
// With permissions, the new file gets exactly those (they are set before it takes the old one's place).
bool GTSaveFile(const QString& path, const std::function<bool(QIODevice*)>& writer,
                QFileDevice::Permissions permissions = {});
bool GTSaveBytes(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions = {});
// A copy of the bytes of `source` saved to `target` the same way, so that the target, new or old, is
// never left holding part of the copy. False when the source cannot be read to its end.
bool GTCopyFile(const QString& source, const QString& target);
