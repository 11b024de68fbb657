#include "effects/videodecoder/liveness.h"

#include "effects/videodecoder/videotime.h"
#include "effects/videoprotocol/taskcounts.h"

#include <algorithm>
#include <ctime>

namespace
{
// The bounds of the table in liveness.h.
constexpr int64_t ReadBlockedMs = 30000; // a read blocked this long ends the stream, or the load
constexpr int64_t EndBlockedMs = 2000;   // past the end, a read blocked this long ends the stream
constexpr int64_t SeekScanCpuMs = 300;   // a load's or a seek's read scanning this long ends it
constexpr int64_t EndScanCpuMs = 100;    // past the end, a read scanning this long ends the stream
constexpr int64_t LoadCpuMs = 10000;     // a load without a picture in this much processor time fails
constexpr int64_t CodecBlockedMs = 2000; // a codec call blocked this long is stuck
constexpr int64_t SpinCpuMs = 5000;      // a call spinning this long without a sign of life is stuck
constexpr int64_t NsPerMs = 1000000;

// How often the threads are looked at: often enough for the scanning bounds while a read is
// awaited, else a few times within the shortest wall bound.
constexpr int ScanLookMs = 20;
constexpr int LookMs = 100;
constexpr int64_t LookGrainMs = 10;

} // namespace

CLiveness::CLiveness() : m_nStartCpuMs(ProcessCpuMs()), m_nCpuMs(m_nStartCpuMs) {}

void CLiveness::CodecOpening()
{
    m_beforeCodec = Tasks();
    m_bCodecOpening = true;
}

void CLiveness::Moved(int serial)
{
    m_nMovedSerial = serial;
    m_nMovedAt = VideoTime::NowMs();
}

void CLiveness::Look()
{
    const int64_t now = VideoTime::NowMs();
    if (m_nLookAt != 0 && now - m_nLookAt < LookGrainMs)
        return;
    m_nLookAt = now;
    m_nCpuMs = ProcessCpuMs();
    Update(m_reading, now);
    Update(m_decoding, now);
}

void CLiveness::Update(CTrack& track, int64_t now)
{
    // The threads are listed and counted only while a call is under way.
    const CCallWatch::CMarks marks = track.watch.Marks();
    const std::set<pid_t> tasks = marks.bCall ? TasksOf(track) : std::set<pid_t>();
    if (tasks.empty())
    {
        track.bCall = false;
        return;
    }
    const CCounts counts = Counts(tasks);
    const bool sameCall = track.bCall && marks.nCall == track.nCall;
    if (!sameCall)
    {
        // A call first seen: it moved as far as anyone knows.
        track.nCpuNs = 0;
        track.nLifeCpuNs = 0;
        track.nLife = marks.nLife;
        track.nMovedMs = now;
    }
    else if (tasks != track.tasks || !counts.bRead || !track.last.bRead)
        // Threads came or went (their counts with them), or a count could not be read: what moved
        // is not known, so it counts as moved.
        track.nMovedMs = now;
    else
    {
        const int64_t ran = std::max<int64_t>(0, counts.nRunNs - track.last.nRunNs);
        const int64_t waited = std::max<int64_t>(0, counts.nWaitNs - track.last.nWaitNs);
        track.nCpuNs += ran;
        track.nLifeCpuNs += ran;
        if (ran > 0 || waited > 0 || counts.bRunnable)
            track.nMovedMs = now;
        if (marks.nLife != track.nLife)
        {
            track.nLife = marks.nLife;
            track.nLifeCpuNs = 0;
            track.nMovedMs = now;
        }
    }
    track.bCall = true;
    track.nCall = marks.nCall;
    track.nSerial = marks.nSerial;
    track.last = counts;
    track.tasks = tasks;
    track.nBlockedMs = now - track.nMovedMs;
}

CLiveness::eVerdict CLiveness::Judge(ePhase phase, int serial) const
{
    const CTrack& read = m_reading;
    if (phase == ePhase::Open &&
        (m_nCpuMs - m_nStartCpuMs >= LoadCpuMs || (read.bCall && read.nBlockedMs >= ReadBlockedMs)))
        return eVerdict::LoadFails;
    // The read under way counts for the serial awaited. One of an older serial counts only while
    // it keeps that serial's move waiting, and only by its blocked time since then: scanning, it
    // is broken off at once.
    if (!read.bCall || read.nSerial > serial)
        return eVerdict::Waits;
    const bool own = read.nSerial == serial;
    const int64_t cpuMs = own ? read.nCpuNs / NsPerMs : 0;
    const int64_t blockedMs =
        own || serial != m_nMovedSerial ? read.nBlockedMs : std::min(read.nBlockedMs, m_nLookAt - m_nMovedAt);
    bool ends = false;
    switch (phase)
    {
    case ePhase::Idle:
        break;
    case ePhase::Open:
        ends = cpuMs >= SeekScanCpuMs;
        break;
    case ePhase::Seek:
        ends = cpuMs >= SeekScanCpuMs || blockedMs >= ReadBlockedMs;
        break;
    case ePhase::Playing:
        ends = blockedMs >= ReadBlockedMs;
        break;
    case ePhase::PastTheEnd:
        ends = cpuMs >= EndScanCpuMs || blockedMs >= EndBlockedMs;
        break;
    }
    return ends ? eVerdict::StreamEnds : eVerdict::Waits;
}

bool CLiveness::Stuck(ePhase phase) const
{
    if (m_reading.bCall && m_reading.nLifeCpuNs >= SpinCpuMs * NsPerMs)
        return true;
    if (!m_decoding.bCall)
        return false;
    if (m_decoding.nBlockedMs >= CodecBlockedMs)
        return true;
    // While loading, a codec that spins meets the load's own bound instead.
    return phase != ePhase::Open && m_decoding.nLifeCpuNs >= SpinCpuMs * NsPerMs;
}

int CLiveness::NextLookMs(ePhase phase) const
{
    if (m_reading.bCall && (phase == ePhase::Open || phase == ePhase::Seek || phase == ePhase::PastTheEnd))
        return ScanLookMs;
    return m_reading.bCall || m_decoding.bCall ? LookMs : -1;
}

std::set<pid_t> CLiveness::TasksOf(const CTrack& track) const
{
    std::set<pid_t> tasks;
    if (&track == &m_reading)
    {
        if (const pid_t task = m_reading.watch.Task())
            tasks.insert(task);
        return tasks;
    }
    if (!m_bCodecOpening)
        return tasks;
    for (pid_t task : Tasks())
        if (!m_beforeCodec.count(task))
            tasks.insert(task);
    return tasks;
}

CLiveness::CCounts CLiveness::Counts(const std::set<pid_t>& tasks)
{
    CCounts counts;
    counts.bRead = true;
    for (pid_t task : tasks)
    {
        TaskCounts::CCounts one;
        if (!TaskCounts::Read(0, task, &one))
        {
            counts.bRead = false;
            continue;
        }
        counts.nRunNs += one.nRunNs;
        counts.nWaitNs += one.nWaitNs;
        counts.bRunnable = counts.bRunnable || one.bRunnable;
    }
    return counts;
}

std::set<pid_t> CLiveness::Tasks()
{
    std::set<pid_t> tasks;
    for (int64_t task : TaskCounts::Tasks(0))
        tasks.insert(pid_t(task));
    return tasks;
}

int64_t CLiveness::ProcessCpuMs()
{
    timespec time{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time) != 0)
        return 0;
    return int64_t(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
}
