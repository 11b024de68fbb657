#include "effects/videodecoder/liveness.h"

#include "effects/videodecoder/videotime.h"
#include "effects/videoprotocol/taskcounts.h"

#include <algorithm>
#include <ctime>

namespace
{
constexpr int64_t NsPerMs = 1000000;

// How often the threads are looked at: often enough for the scanning bounds while a read is
// awaited, else a few times within the shortest wall bound.
constexpr int ScanLookMs = 20;
constexpr int LookMs = 100;
constexpr int64_t LookGrainMs = 10;
// After a stall, how long the reading may go without delivering since a move was asked before the
// move's wait meets the stall too: time for a reading that was retrying to leave for the move and
// read the file's start.
constexpr int64_t StallGraceMs = 500;

} // namespace

CLiveness::CLiveness(const CLivenessBounds& bounds)
    : m_bounds(bounds), m_nStartCpuMs(ProcessCpuMs()), m_nCpuMs(m_nStartCpuMs)
{
}

void CLiveness::CodecOpening()
{
    m_beforeCodec = Tasks();
    m_bCodecOpening = true;
}

void CLiveness::Look(bool now)
{
    const int64_t at = VideoTime::NowMs();
    if (!now && m_nLookAt != 0 && at - m_nLookAt < LookGrainMs)
        return;
    const int64_t wall = m_nLookAt != 0 ? at - m_nLookAt : 0;
    m_nLookAt = at;
    m_nCpuMs = ProcessCpuMs();
    // The reading's progress is what it delivers, in a call or between two: bytes, and packets.
    const int64_t delivered = m_reading.watch.Delivered();
    const bool moved = delivered != m_nDelivered;
    m_nDelivered = delivered;
    if (moved)
    {
        m_reading.nBlockedMs = 0;
        m_reading.nPastEndBlockedMs = 0;
        m_reading.nMovedBlockedMs = 0;
        m_reading.nLifeCpuNs = 0;
        m_reading.bStalled = false;
    }
    const int64_t packets = m_reading.watch.Packets();
    const bool packeted = packets != m_nPackets;
    m_nPackets = packets;
    if (packeted)
        m_reading.nBarrenMs = 0;
    Update(m_reading, wall, moved, packeted);
    Update(m_decoding, wall, false, false);
}

void CLiveness::Waiting(ePhase phase)
{
    m_phase = phase;
    if (phase == ePhase::PastTheEnd)
        return;
    m_reading.nPastEndCpuNs = 0;
    m_reading.nPastEndBlockedMs = 0;
    m_reading.nBarrenMs = 0;
}

void CLiveness::Stalled(int serial)
{
    m_reading.bStalled = true;
    m_reading.nStalledSerial = serial;
}

void CLiveness::Moved()
{
    m_reading.nMovedBlockedMs = 0;
}

void CLiveness::Update(CTrack& track, int64_t wallMs, bool delivered, bool packeted)
{
    const bool reading = &track == &m_reading;
    // The threads are listed and counted only while a call is under way.
    const CCallWatch::CMarks marks = track.watch.Marks();
    const std::set<pid_t> tasks = marks.bCall ? TasksOf(track) : std::set<pid_t>();
    if (tasks.empty())
    {
        track.bCall = false;
        return;
    }
    const CCounts counts = Counts(tasks);
    if (!track.bCall || marks.nCall != track.nCall)
    {
        // A call first seen: nothing is known of it yet. The reading's blocked time goes on from
        // its calls before, unless it delivered.
        track.nCpuNs = 0;
        track.nPastEndCpuNs = 0;
        if (!reading)
        {
            track.nLifeCpuNs = 0;
            track.nBlockedMs = 0;
        }
    }
    // Threads that came or went take their counts with them, and a count that could not be read
    // says nothing: then what the call did meanwhile is not known, and no time counts either way.
    else if (tasks == track.tasks && counts.bRead && track.last.bRead)
    {
        const int64_t ran = std::max<int64_t>(0, counts.nRunNs - track.last.nRunNs);
        const int64_t waited = std::max<int64_t>(0, counts.nWaitNs - track.last.nWaitNs);
        const bool starved = 2 * waited >= wallMs * NsPerMs || (counts.bRunnable && ran == 0);
        if (reading)
        {
            // What the phase past the end counts, from its beginning: the time since the look
            // before was waited in it.
            const bool pastEnd = m_phase == ePhase::PastTheEnd;
            // A barren read: bytes that make no packet, or none at all.
            if (!packeted && !starved && pastEnd)
                track.nBarrenMs += wallMs;
            // Processor time while it delivers is a scan's; without, a read that spins or retries
            // (its blocked time was reset in Look when it delivered).
            if (delivered)
            {
                track.nCpuNs += ran;
                if (pastEnd)
                    track.nPastEndCpuNs += ran;
            }
            else
            {
                track.nLifeCpuNs += ran;
                if (!starved)
                {
                    track.nBlockedMs += wallMs;
                    track.nMovedBlockedMs += wallMs;
                    if (pastEnd)
                        track.nPastEndBlockedMs += wallMs;
                }
            }
        }
        else
        {
            // A codec call gives no sign from inside: its spin counts from the call's start.
            track.nCpuNs += ran;
            track.nLifeCpuNs += ran;
            if (ran > 0)
                track.nBlockedMs = 0;
            else if (!starved)
                track.nBlockedMs += wallMs;
        }
    }
    track.bCall = true;
    track.nCall = marks.nCall;
    track.nSerial = marks.nSerial;
    track.last = counts;
    track.tasks = tasks;
}

CLiveness::eVerdict CLiveness::Judge(ePhase phase, int serial) const
{
    const CTrack& read = m_reading;
    const bool pastEnd = phase == ePhase::PastTheEnd;
    int64_t blockedMs = read.bCall ? read.nBlockedMs : 0;
    if (phase == ePhase::Open &&
        (m_nCpuMs - m_nStartCpuMs >= m_bounds.nLoadCpuMs || blockedMs >= m_bounds.nReadBlockedMs))
        return eVerdict::LoadFails;
    if (!read.bCall || read.nSerial > serial)
        return eVerdict::Waits;
    // Past the end, only what came after it began.
    if (pastEnd)
        blockedMs = read.nPastEndBlockedMs;
    // A read's scan counts for the serial it reads for: one of an older serial is broken off at once
    // for the move. A blocked one is not, and its blocked time counts for every serial behind it.
    const int64_t cpuMs = read.nSerial == serial ? (pastEnd ? read.nPastEndCpuNs : read.nCpuNs) / NsPerMs : 0;
    int64_t blockedBound = -1;
    int64_t scanBound = -1;
    switch (phase)
    {
    case ePhase::Idle:
        break;
    case ePhase::Open:
        scanBound = m_bounds.nScanCpuMs;
        break;
    case ePhase::Seek:
        scanBound = m_bounds.nScanCpuMs;
        blockedBound = m_bounds.nReadBlockedMs;
        break;
    case ePhase::Playing:
        blockedBound = m_bounds.nReadBlockedMs;
        break;
    case ePhase::PastTheEnd:
        scanBound = m_bounds.nEndScanCpuMs;
        blockedBound = m_bounds.nEndBlockedMs;
        break;
    }
    // Once it has stalled, until it delivers again, whatever the bound of the wait: at once for the
    // stream it stalled, after the grace for a move asked since.
    const bool stalled =
        read.bStalled && (serial <= read.nStalledSerial || read.nMovedBlockedMs >= StallGraceMs);
    if (blockedBound >= 0 && (stalled || blockedMs >= blockedBound))
        return eVerdict::BlockEnds;
    if (scanBound >= 0 && cpuMs >= scanBound)
        return eVerdict::ScanEnds;
    // Past the end, a barren read (a slow share reading what follows the clip, bytes that make no
    // packet) ends it as soon as nothing would.
    if (pastEnd && read.nBarrenMs >= m_bounds.nEndBlockedMs)
        return eVerdict::BarrenEnds;
    return eVerdict::Waits;
}

bool CLiveness::Stuck(ePhase phase) const
{
    if (m_reading.bCall && m_reading.nLifeCpuNs >= m_bounds.nSpinCpuMs * NsPerMs)
        return true;
    if (!m_decoding.bCall)
        return false;
    if (m_decoding.nBlockedMs >= m_bounds.nCodecBlockedMs)
        return true;
    // While loading, a codec that spins meets the load's own bound instead.
    return phase != ePhase::Open && m_decoding.nLifeCpuNs >= m_bounds.nSpinCpuMs * NsPerMs;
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
