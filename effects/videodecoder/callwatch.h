#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>

// What a worker thread (the reading, the decoding) shows of the library call it is in, for the
// pacing thread to judge from outside: the time on the wall clock and the processor time at the
// call's start and at its last sign of life: the thread's own, or the whole process's for a call
// whose work runs on threads of the library's (a codec's decoding threads). A thread that busier work starves
// gets little processor time and is neither stalled nor stuck, however long the call takes on the wall clock;
// one that burns processor time in one call (a scan of a long run of zeros, a codec caught in a loop), or
// gets none at all while it waits on the system, is.
class CCallWatch
{
public:
    // Where a call under way stands: the wall time and the thread's processor time since its start
    // (or its last sign of life), both in ms.
    struct CSpan
    {
        bool bCall = false;
        int64_t nWallMs = 0;
        int64_t nCpuMs = 0;
    };

    // On the thread itself, once, before its first call; `process`: its calls are judged by the
    // process's processor time.
    void Attach(bool process = false);
    // On the thread: a call begins, shows life (a callback from inside it), ends.
    void Begin();
    void Alive();
    void End();

    // From any thread.
    CSpan SinceBegin() const;
    CSpan SinceAlive() const;
    // A call that burnt StuckCpuMs since its last sign of life, or got next to no processor time
    // for StuckWallMs (it waits on the system, or on a lock that is never given back).
    bool Stuck() const;

    // A call under way for its whole lifetime on the thread.
    class CCall
    {
    public:
        explicit CCall(CCallWatch& watch) : m_watch(watch) { m_watch.Begin(); }
        ~CCall() { m_watch.End(); }
        CCall(const CCall&) = delete;
        CCall& operator=(const CCall&) = delete;

    private:
        CCallWatch& m_watch;
    };

private:
    int64_t CpuUs() const;
    CSpan Since(const std::atomic<int64_t>& wallMs, const std::atomic<int64_t>& cpuUs) const;

    clockid_t m_clock{}; // the processor clock its calls are judged by, set by Attach
    std::atomic<bool> m_bAttached{false};
    std::atomic<int64_t> m_nBeginMs{0}; // 0: no call under way
    std::atomic<int64_t> m_nBeginCpuUs{0};
    std::atomic<int64_t> m_nAliveMs{0};
    std::atomic<int64_t> m_nAliveCpuUs{0};
};
