/*
 * Installs itself as the program clock for its lifetime. Sleep only advances elapsed time, and
 * SetDateTime restarts the date from the current elapsed count.
 */
#include "tests/support/fakeclock.h"

CFakeClock::CFakeClock(const QDateTime& now) : m_start(now)
{
    CGTClock::Install(this);
}

CFakeClock::~CFakeClock()
{
    CGTClock::Install(nullptr);
}

void CFakeClock::Sleep(int ms)
{
    if (ms > 0)
    {
        m_elapsed += ms;
        m_slept += ms;
    }
}

QDateTime CFakeClock::CurrentDateTime() const
{
    return m_start.addMSecs(m_elapsed.load() - m_startElapsed);
}

void CFakeClock::SetDateTime(const QDateTime& now)
{
    m_start = now;
    m_startElapsed = m_elapsed.load();
}
