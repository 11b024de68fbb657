/*
 * Makes a FIFO and a thread that waits limitMs for Fired or destruction. If the time runs out, the
 * thread marks itself fired and keeps opening and closing the writing end, which releases any
 * reader blocked on the FIFO, until it is stopped.
 */
#include "tests/support/fifowatchdog.h"

#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFifoWatchdog::CFifoWatchdog(const QString& path, int limitMs) : m_path(path)
{
    QFile::remove(path);
    m_valid = mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (m_valid)
        m_thread = std::thread(&CFifoWatchdog::Watch, this, limitMs);
}

CFifoWatchdog::~CFifoWatchdog()
{
    // Joins the thread before the FIFO is removed, so the loop ends before its path goes away.
    Fired();
    QFile::remove(m_path);
}

bool CFifoWatchdog::Fired()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    return m_fired;
}

void CFifoWatchdog::Watch(int limitMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_wake.wait_for(lock, std::chrono::milliseconds(limitMs), [this] { return m_done; }))
        return;
    m_fired = true;
    // Keep opening the writing end until whoever blocks on the reading end is released; each
    // open and close hands it an end of file.
    const QByteArray name = QFile::encodeName(m_path);
    while (!m_done)
    {
        // Unlocked so Fired can take the mutex and set m_done while the open runs.
        lock.unlock();
        // With O_NONBLOCK, the open fails at once instead of hanging when no reader is waiting; it
        // is retried every 50 ms.
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        lock.lock();
        m_wake.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_done; });
    }
}
