#include "effects/videodecoder/callwatch.h"

#include "effects/videodecoder/videotime.h"

#include <pthread.h>

namespace
{
// A call that has burnt this much processor time without a sign of life is caught in a loop.
constexpr int64_t StuckCpuMs = 5000;
// A call that has had less than BlockedCpuMs of processor time in this long waits on something
// that does not come.
constexpr int64_t StuckWallMs = 2000;
constexpr int64_t BlockedCpuMs = 1;
} // namespace

void CCallWatch::Attach(bool process)
{
    if (process)
    {
        m_clock = CLOCK_PROCESS_CPUTIME_ID;
        m_bAttached = true;
    }
    else if (pthread_getcpuclockid(pthread_self(), &m_clock) == 0)
        m_bAttached = true;
}

void CCallWatch::Begin()
{
    const int64_t cpu = CpuUs();
    m_nBeginCpuUs = cpu;
    m_nAliveCpuUs = cpu;
    const int64_t now = VideoTime::NowMs();
    m_nAliveMs = now;
    m_nBeginMs = now;
}

void CCallWatch::Alive()
{
    if (m_nBeginMs.load() == 0)
        return;
    m_nAliveCpuUs = CpuUs();
    m_nAliveMs = VideoTime::NowMs();
}

void CCallWatch::End()
{
    m_nBeginMs = 0;
}

CCallWatch::CSpan CCallWatch::SinceBegin() const
{
    return Since(m_nBeginMs, m_nBeginCpuUs);
}

CCallWatch::CSpan CCallWatch::SinceAlive() const
{
    return Since(m_nAliveMs, m_nAliveCpuUs);
}

bool CCallWatch::Stuck() const
{
    const CSpan span = SinceAlive();
    return span.bCall &&
           (span.nCpuMs >= StuckCpuMs || (span.nWallMs >= StuckWallMs && span.nCpuMs < BlockedCpuMs));
}

int64_t CCallWatch::CpuUs() const
{
    timespec time{};
    if (!m_bAttached || clock_gettime(m_clock, &time) != 0)
        return 0;
    return int64_t(time.tv_sec) * 1000000 + time.tv_nsec / 1000;
}

CCallWatch::CSpan CCallWatch::Since(const std::atomic<int64_t>& wallMs,
                                    const std::atomic<int64_t>& cpuUs) const
{
    CSpan span;
    if (m_nBeginMs.load() == 0)
        return span;
    const int64_t wall = wallMs.load();
    const int64_t cpu = cpuUs.load();
    // The call may have ended meanwhile: then it is none.
    if (m_nBeginMs.load() == 0)
        return span;
    span.bCall = true;
    span.nWallMs = VideoTime::NowMs() - wall;
    span.nCpuMs = (CpuUs() - cpu) / 1000;
    return span;
}
