/*
 * Returns the installed clock, or else a real clock whose elapsed time counts from its first use.
 */
#include "base/gtclock.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>

namespace
{
class CRealClock : public CGTClock
{
public:
    CRealClock() { m_timer.start(); }
    qint64 Elapsed() const override { return m_timer.elapsed(); }
    void Sleep(int ms) override
    {
        // A delay of zero or less returns at once.
        if (ms > 0)
            QThread::msleep(static_cast<unsigned long>(ms));
    }
    QDateTime CurrentDateTime() const override { return QDateTime::currentDateTime(); }

private:
    QElapsedTimer m_timer;
};

CRealClock& RealClock()
{
    static CRealClock clock;
    return clock;
}

// Atomic, so Install and Current may run on different threads.
std::atomic<CGTClock*> g_pClock{nullptr};
} // namespace

CGTClock* CGTClock::Current()
{
    CGTClock* clock = g_pClock.load();
    return clock ? clock : &RealClock();
}

void CGTClock::Install(CGTClock* clock)
{
    g_pClock.store(clock);
}

void GTSleep(int ms)
{
    CGTClock::Current()->Sleep(ms);
}
