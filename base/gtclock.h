#pragma once

#include <QDateTime>
#include <QtGlobal>

// Every sleep and every elapsed-time reading of the program goes through the installed clock, so
// tests can run the 25 ms tick, the reply waits of the interfaces and the start-up pauses without
// waiting for real.
class CGTClock
{
public:
    virtual ~CGTClock() = default;

    // Milliseconds on a monotonic scale whose origin is the clock's own.
    virtual qint64 Elapsed() const = 0;
    // Blocks the calling thread (a fake clock just moves on).
    virtual void Sleep(int ms) = 0;
    // Wall-clock date and time, local.
    virtual QDateTime CurrentDateTime() const = 0;

    // The clock in use; the real one unless a test installed another.
    static CGTClock* Current();
    // Installs a clock (not owned); nullptr goes back to the real one.
    static void Install(CGTClock* clock);
};

// Blocks the calling thread for ms milliseconds through the current clock.
void GTSleep(int ms);

// A QElapsedTimer that reads the current clock.
class CGTElapsed
{
public:
    void start() { m_start = CGTClock::Current()->Elapsed(); }
    qint64 restart()
    {
        const qint64 now = CGTClock::Current()->Elapsed();
        const qint64 e = m_start < 0 ? 0 : now - m_start;
        m_start = now;
        return e;
    }
    qint64 elapsed() const { return m_start < 0 ? 0 : CGTClock::Current()->Elapsed() - m_start; }
    bool isValid() const { return m_start >= 0; }
    void invalidate() { m_start = -1; }

private:
    qint64 m_start = -1;
};
