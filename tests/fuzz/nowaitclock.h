#pragma once

#include "base/gtclock.h"

// A clock that never waits, for the fuzz targets: sleeps move time on at once, and the date stays
// put so that every run reads its input the same way.
class CNoWaitClock : public CGTClock
{
public:
    qint64 Elapsed() const override { return m_now; }
    void Sleep(int ms) override { m_now += ms > 0 ? ms : 0; }
    QDateTime CurrentDateTime() const override { return QDateTime(QDate(2026, 1, 15), QTime(12, 0)); }

private:
    qint64 m_now = 0;
};
