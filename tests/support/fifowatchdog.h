#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

// A FIFO for tests of code that must never open one. Opening a FIFO for reading blocks until a writer
// comes; should the code under test do so, the watchdog opens the writing end after a time limit so
// that the test ends (and fails on Fired()) instead of hanging.
class CFifoWatchdog
{
public:
    // Makes the FIFO at path; Valid() tells whether that worked.
    explicit CFifoWatchdog(const QString& path, int limitMs = 5000);
    ~CFifoWatchdog();
    CFifoWatchdog(const CFifoWatchdog&) = delete;
    CFifoWatchdog& operator=(const CFifoWatchdog&) = delete;

    bool Valid() const { return m_valid; }
    // Stops the watch; true when the time ran out and the watchdog had to unblock a reader.
    bool Fired();

private:
    void Watch(int limitMs);

    QString m_path;
    bool m_valid = false;
    bool m_done = false;
    bool m_fired = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
};
