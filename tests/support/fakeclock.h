#pragma once

#include "base/gtclock.h"

#include <atomic>

// A clock that never waits: Sleep moves time on at once. Installed for the life of the object.
class CFakeClock : public CGTClock
{
public:
    explicit CFakeClock(const QDateTime& now = QDateTime(QDate(2026, 1, 15), QTime(12, 0)));
    ~CFakeClock() override;

    qint64 Elapsed() const override { return m_elapsed.load(); }
    void Sleep(int ms) override;
    QDateTime CurrentDateTime() const override;

    void Advance(qint64 ms) { m_elapsed += ms; }
    // Total of the Sleep calls, to check that a wait was asked for.
    qint64 Slept() const { return m_slept.load(); }
    void SetDateTime(const QDateTime& now);

private:
    std::atomic<qint64> m_elapsed{0};
    std::atomic<qint64> m_slept{0};
    QDateTime m_start;
    qint64 m_startElapsed = 0;
};
