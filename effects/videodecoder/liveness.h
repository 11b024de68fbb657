#pragma once

#include "effects/videodecoder/callwatch.h"

#include <cstdint>
#include <set>
#include <sys/types.h>

// The bounds of the table below, in one place. The decoder runs with these; a test may run it with
// others (testsettings.h) to try each rule a little under and a little over its bound.
struct CLivenessBounds
{
    int64_t nReadBlockedMs = 30000; // a read blocked this long ends the stream, or fails the load
    int64_t nEndBlockedMs = 2000;   // past the end, a read blocked this long ends the stream
    int64_t nScanCpuMs = 300;       // a load's or a seek's read scanning this long ends the stream
    int64_t nEndScanCpuMs = 100;    // past the end, a read scanning this long ends the stream
    int64_t nLoadCpuMs = 10000;     // a load without a picture in this much processor time fails
    int64_t nCodecBlockedMs = 2000; // a codec call blocked this long is stuck
    int64_t nSpinCpuMs = 5000;      // a call spinning this long without progress is stuck
};

// Every rule that tells a working decoder from a slow, stalled or stuck one lives here. The reading
// and the decoding threads mark their library calls (CCallWatch), the reading also the bytes and the
// packets it has delivered; the pacing thread looks at them (Look) and asks what each wait comes to
// (Judge, Stuck). Nothing else measures a call.
//
// Between two looks, a thread inside a library call is in one of these states, told apart by what
// it delivered and by its scheduler counts (/proc/self/task/TID/schedstat: its time on a processor
// and its time waiting on a run queue, in nanoseconds; and its state in /proc/self/task/TID/stat):
// - making progress: the reading delivered bytes (the file's bytes, and the packets they make); the
//   decoding ran (its processor time grew);
// - starved: it made none, and it mostly waited for a processor that busier work has (its run-queue
//   time grew by half the time between the looks or more, or it is runnable and did not run). A
//   starved thread is never stalled nor stuck, however long the call takes on the wall;
// - blocked: neither. A reading that runs without delivering anything (a read that keeps failing
//   with EINTR or EAGAIN, or comes back empty before the file's end, however often it is retried
//   and calls back) is blocked too: only what it delivers is progress. The file's end is where a
//   read comes back empty at the file's size; before it, the reader tries again (reader.h).
// Only blocked time counts for the rules on the wall clock below. The reading's blocked time is the
// reading's, not one call's: it grows across its calls (a read broken off for a move, the move, the
// next read) until it delivers again. Once a stream was ended on it (BlockEnds, in any phase: 2 s
// past the end as 30 s elsewhere), it has stalled (Stalled): until it delivers again, every later
// wait for that stream's pictures meets the same verdict at once, whatever its bound, and a wait
// for a move asked since (a Stop, a seek, Play) meets it once the reading has gone a grace of
// 500 ms of blocked time without delivering since the move: a reading that was only retrying (reads
// that fail, or come back empty) leaves for the move at once and reads the file's start if that
// reads well, and one caught in its read for good is answered all the same. The decoding's counts
// within one call. The decoding is the decoding thread together with the codec's own threads
// (every thread the process starts from the codec's opening on), since the codec decodes on those
// while the decoding thread waits in its call.
//
// What the pacing loop waits for (the phase), what each sign comes to, and what the outcome does:
//
// |              | read blocked | read scanning | barren    | codec blocked | codec spinning      | starved |
// |--------------|--------------|---------------|-----------|---------------|---------------------|---------|
// | open         | 30 s: fails  | 300 ms: ends  | waits     | 2 s: stuck    | 10 s process: fails | waits   |
// | seek         | 30 s: ends   | 300 ms: ends  | waits     | 2 s: stuck    | 5 s: stuck          | waits   |
// | playing      | 30 s: ends   | waits         | waits     | 2 s: stuck    | 5 s: stuck          | waits   |
// | past the end | 2 s: ends    | 100 ms: ends  | 2 s: ends | 2 s: stuck    | 5 s: stuck          | waits   |
//
// "ends": the stream ends; "fails": the load fails. A scanning read delivers bytes that make no
// packet, with the processor (a long run of zeros): its processor time counts while it delivers,
// from the call's start. A barren read is the reading's wall time without a packet, starved time
// aside, whatever bytes it delivers meanwhile (a slow share reading what follows the clip): past the
// end, the end's bound of the wall (2 s) holds however the reading goes (BarrenEnds). A spinning
// codec call runs without returning: its processor time counts from the call's start. A load also
// fails after 10 s of the whole process's processor time without a first picture, whatever it does.
// Before the file is open (the container's header and, for a container that does not describe its
// video, the probe that decodes a picture or two on the reading thread) a scan cannot be told from
// the probe's decoding: there a scanning read meets the load's bound of the process's processor time
// instead, and its 300 ms rule applies once the file is open. A read that runs 5 s of its processor
// time without delivering a byte (a demuxer caught in a loop, whether or not it calls back) is stuck
// in every phase.
//
// "Past the end" is playing once the clip's pictures are read: once the pictures the decoding has
// (the one on view and those the codec holds) reach the length the file declares (its header's or
// its index's), less what the container's demuxer still holds back until the next packet begins
// (MPEG-TS and MPEG-PS: up to two pictures), or once the reading has read all the file holds. The
// clock running ahead of the pictures never starts it, nor does a length that only the pictures
// shown have grown: a clip that declares none, or too short a one (a picture came at or past it), is
// playing until its reading has read the whole file. Its bounds count only what comes after it
// began (Waiting): a stall that began before is judged by the playing row, so a stall among a
// clip's last pictures holds the view, and every picture plays once the reading goes on.
// - Stream ends: the pictures the codec holds come out and are the stream's last (a seek lands on
//   what it reached, or on the picture on view; playing ends after them; a load without any fails).
//   After a scan, a seek's move that reached no picture first goes again from the file's first
//   byte; after a blocked read it never does, nor waits on it any more (Stalled, above).
// - Stuck: the decoder says nothing more, neither Alive nor answers, so the host's bound gives its
//   verdict; should the call return, it goes on.
// - Load fails: the editor hears "cannot be played" (Failed).
// So a slow or blocked read never ends a stream before 30 s of blocking (past the clip's end aside),
// nor refuses a clip; a codec that blocks is found out in 2 s.
class CLiveness
{
public:
    enum class ePhase
    {
        Idle,       // nothing awaited (paused, or a picture ready)
        Open,       // the first picture
        Seek,       // a seek's picture
        Playing,    // the next picture, before its time or the file's end
        PastTheEnd, // a picture, with the clip's pictures read (above)
    };
    enum class eVerdict
    {
        Waits,
        ScanEnds,   // the stream ends: its reading scanned too long what makes no picture
        BarrenEnds, // the stream ends: past the end, its reading went too long without a packet
        BlockEnds,  // the stream ends: the reading is blocked too long
        LoadFails,
    };

    explicit CLiveness(const CLivenessBounds& bounds = CLivenessBounds());

    CCallWatch& Reading() { return m_reading.watch; }
    CCallWatch& Decoding() { return m_decoding.watch; }

    // The pacing thread's, around the codec's opening: the threads started from then on decode.
    void CodecOpening();

    // Reads the threads' counts: at most every LookGrainMs, unless `now` (a request came, and what
    // it meets is judged by what the threads do since it came).
    void Look(bool now = false);
    // What the pacing loop waits for until the next look: the phase's own counts begin with it.
    void Waiting(ePhase phase);
    // What a wait of `phase` for the pictures of `serial` comes to, by the last look.
    eVerdict Judge(ePhase phase, int serial) const;
    // The stream of `serial` was ended on a BlockEnds: every wait on the reading meets it from now
    // on (a move's after the grace), until the reading delivers again.
    void Stalled(int serial);
    // The reading is asked to move: the grace of a stalled reading counts from now.
    void Moved();
    // Whether a thread is caught in one library call, by the last look.
    bool Stuck(ePhase phase) const;
    // How soon the next look is wanted, -1 when no call is under way.
    int NextLookMs(ePhase phase) const;

private:
    // The scheduler counts of a group of threads, in ns.
    struct CCounts
    {
        int64_t nRunNs = 0;
        int64_t nWaitNs = 0;
        bool bRunnable = false; // one is running or on a run queue now
        bool bRead = false;
    };
    // What the looks have seen of one thread's call under way.
    struct CTrack
    {
        CCallWatch watch;
        bool bCall = false;
        uint64_t nCall = 0;
        int nSerial = -1;
        CCounts last;
        std::set<pid_t> tasks;  // the threads counted at the last look
        int64_t nCpuNs = 0;     // the call's processor time (the reading's: while it delivered)
        int64_t nLifeCpuNs = 0; // its processor time since it last made progress
        int64_t nBlockedMs = 0; // how long it has been blocked since it last made progress
        // The reading's counts of the phase past the end, from its beginning: its scan's processor
        // time in the call, its blocked time, and its barren time (not starved, since its last
        // packet).
        int64_t nPastEndCpuNs = 0;
        int64_t nPastEndBlockedMs = 0;
        int64_t nBarrenMs = 0;
        int64_t nMovedBlockedMs = 0; // the reading: its blocked time since the last move was asked
        bool bStalled = false;       // the reading: a stream was ended on it since it last delivered
        int nStalledSerial = -1;     // and the serial of that stream
    };

    // One look at a track's call, `wallMs` after the one before; `delivered`, `packeted`: the
    // reading delivered bytes, packets meanwhile.
    void Update(CTrack& track, int64_t wallMs, bool delivered, bool packeted);
    // The threads a track's calls run on: the reading thread; the decoding thread with the codec's.
    std::set<pid_t> TasksOf(const CTrack& track) const;
    static CCounts Counts(const std::set<pid_t>& tasks);
    static std::set<pid_t> Tasks();
    // The whole process's processor time (its clock, ended threads included), in ms.
    static int64_t ProcessCpuMs();

    CLivenessBounds m_bounds;
    CTrack m_reading;
    CTrack m_decoding;
    std::set<pid_t> m_beforeCodec; // the threads there before the codec opened
    bool m_bCodecOpening = false;
    int64_t m_nStartCpuMs = 0; // the process's processor time at the start
    int64_t m_nCpuMs = 0;      // and at the last look
    int64_t m_nLookAt = 0;
    int64_t m_nDelivered = 0;      // the bytes the reading had delivered at the last look
    int64_t m_nPackets = 0;        // and the packets
    ePhase m_phase = ePhase::Idle; // what the pacing loop waits for since the last look
};
