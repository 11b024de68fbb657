#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/resource.h>

#include <csignal>

// Whole files for the tests: the bytes of a file (empty when it cannot be read), and a file written
// with exactly these bytes, its folder made first (false when that fails).
inline QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// While it lives, the process may write no file past `bytes`, and the signal that limit raises is
// ignored: a write that crosses it fails half-way, as on a full disk. `bSet` is false when the limit
// could not be set.
class CFileSizeLimit
{
public:
    explicit CFileSizeLimit(rlim_t bytes)
    {
        bSet = getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        if (!bSet)
            return;
        struct rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        bSet = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~CFileSizeLimit()
    {
        if (m_oldHandler == SIG_ERR)
            return;
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

    bool bSet = false;

private:
    struct rlimit m_saved = {};
    void (*m_oldHandler)(int) = SIG_ERR;
};

// Bytes that are not all alike, so that a block copied twice or out of place shows.
inline QByteArray PatternBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}
