#pragma once

#include "effects/videodecoder/callwatch.h"

#include <cstdint>
#include <set>
#include <sys/types.h>

// Every rule that tells a working decoder from a slow, stalled or stuck one lives here. The reading
// and the decoding threads mark their library calls (CCallWatch); the pacing thread looks at them
// (Look) and asks what each wait comes to (Judge, Stuck). Nothing else measures a call.
//
// A thread inside a library call is in one of three states, told apart by its scheduler counts
// (/proc/self/task/TID/schedstat: its time on a processor and its time waiting on a run queue, in
// nanoseconds) and its state (/proc/self/task/TID/stat):
// - working: its processor time grows;
// - starved: it is runnable and waits for a processor (busier work has them): its state is R, or
//   its run-queue time grows (counted once it runs again). A starved thread is never stalled nor
//   stuck, however long the call takes on the wall;
// - blocked: neither grows (it waits on a disk, a share, a lock). Only blocked wall time counts for
//   the rules on the wall clock below.
// The decoding is the decoding thread together with the codec's own threads (every thread the
// process starts from the codec's opening on), since the codec decodes on those while the decoding
// thread waits in its call.
//
// What the pacing loop waits for (the phase), what each sign comes to, and what the outcome does:
//
// |              | read blocked | read scanning | codec blocked | codec spinning       | starved |
// |--------------|--------------|---------------|---------------|----------------------|---------|
// | open         | 30 s: fails  | 300 ms: ends  | 2 s: stuck    | 10 s process: fails  | waits   |
// | seek         | 30 s: ends   | 300 ms: ends  | 2 s: stuck    | 5 s: stuck           | waits   |
// | playing      | 30 s: ends   | waits         | 2 s: stuck    | 5 s: stuck           | waits   |
// | past the end | 2 s: ends    | 100 ms: ends  | 2 s: stuck    | 5 s: stuck           | waits   |
//
// "ends": the stream ends; "fails": the load fails. A scanning read reads with the processor (a long
// run of zeros). A load also fails after 10 s of the whole process's processor time without a first
// picture, whatever it does.
//
// The times count within one call: blocked wall time for a blocked read or codec, processor time of
// the reading thread for a scanning read (from the call's start) and of the decoding for a spinning
// codec (since its last sign of life). "Past the end" is playing once the pictures the decoding has
// (shown, and held back by the codec) reach the file's duration and the clock has passed them. A
// read caught in a loop that never calls back (5 s of processor time without a sign of life) is
// stuck in every phase.
// - Stream ends: the pictures the codec holds come out and are the stream's last (a seek lands on
//   what it reached, playing ends after them; a load without any fails).
// - Stuck: the decoder says nothing more, neither Alive nor answers, so the host's bound gives its
//   verdict; should the call return, it goes on.
// - Load fails: the editor hears "cannot be played" (Failed).
// So a slow or blocked read never ends a stream before 30 s of blocking (past the last picture and
// the duration aside), nor refuses a clip; a codec that blocks is found out in 2 s.
class CLiveness
{
public:
    enum class ePhase
    {
        Idle,       // nothing awaited (paused, or a picture ready)
        Open,       // the first picture
        Seek,       // a seek's picture
        Playing,    // the next picture, before its time or the file's end
        PastTheEnd, // a picture, with the clock past the last one and the duration
    };
    enum class eVerdict
    {
        Waits,
        StreamEnds,
        LoadFails,
    };

    CLiveness();

    CCallWatch& Reading() { return m_reading.watch; }
    CCallWatch& Decoding() { return m_decoding.watch; }

    // The pacing thread's, around the codec's opening: the threads started from then on decode.
    void CodecOpening();

    // The pacing thread moved the reading for `serial`: a read of an older serial that it waits
    // behind counts for it only from now.
    void Moved(int serial);

    // Reads the threads' counts (at most every LookGrainMs).
    void Look();
    // What a wait of `phase` for the pictures of `serial` comes to, by the last look.
    eVerdict Judge(ePhase phase, int serial) const;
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
        uint64_t nLife = 0;
        int nSerial = -1;
        CCounts last;
        std::set<pid_t> tasks;  // the threads counted at the last look
        int64_t nCpuNs = 0;     // processor time since the call began (since the first look at it)
        int64_t nLifeCpuNs = 0; // since its last sign of life
        int64_t nMovedMs = 0;   // when it last ran, waited for a processor or showed life
        int64_t nBlockedMs = 0; // how long it has done none of these
    };

    void Update(CTrack& track, int64_t now);
    // The threads a track's calls run on: the reading thread; the decoding thread with the codec's.
    std::set<pid_t> TasksOf(const CTrack& track) const;
    static CCounts Counts(const std::set<pid_t>& tasks);
    static std::set<pid_t> Tasks();
    static int64_t ProcessCpuMs();

    CTrack m_reading;
    CTrack m_decoding;
    std::set<pid_t> m_beforeCodec; // the threads there before the codec opened
    bool m_bCodecOpening = false;
    int64_t m_nStartCpuMs = 0; // the process's processor time at the start
    int64_t m_nCpuMs = 0;      // and at the last look
    int64_t m_nLookAt = 0;
    int m_nMovedSerial = 0;
    int64_t m_nMovedAt = 0;
};
