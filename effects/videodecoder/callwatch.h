#pragma once

#include <atomic>
#include <cstdint>
#include <sys/types.h>

// What a worker thread (the reading, the decoding) shows of the library call it is in: that a call is
// under way and for which serial; the reading also shows what it has delivered so far: the bytes of
// the file, from inside its calls too (its read callback), and the video packets they made. The
// thread only marks; the liveness unit (liveness.h) looks from the pacing thread and judges.
class CCallWatch
{
public:
    // A consistent view of the marks.
    struct CMarks
    {
        bool bCall = false; // a call is under way
        uint64_t nCall = 0; // which one: changes with every call
        int nSerial = -1;   // the serial it works for
    };

    // On the thread itself, once, before its first call.
    void Attach();
    pid_t Task() const { return m_nTask.load(); }

    // On the thread: a call begins (for `serial`), ends.
    void Begin(int serial = -1);
    void End();
    // On the thread, in a call or not: all the bytes it has delivered so far; a packet delivered.
    void Delivered(int64_t bytes) { m_nDelivered = bytes; }
    void DeliveredPacket() { m_nPackets.fetch_add(1); }

    // From any thread.
    CMarks Marks() const;
    int64_t Delivered() const { return m_nDelivered.load(); }
    int64_t Packets() const { return m_nPackets.load(); }

    // A call under way for its whole lifetime on the thread.
    class CCall
    {
    public:
        explicit CCall(CCallWatch& watch, int serial = -1) : m_watch(watch) { m_watch.Begin(serial); }
        ~CCall() { m_watch.End(); }
        CCall(const CCall&) = delete;
        CCall& operator=(const CCall&) = delete;

    private:
        CCallWatch& m_watch;
    };

private:
    std::atomic<pid_t> m_nTask{0};
    // Odd while a call is under way; the serial is written just before it turns odd, so a reader
    // that sees the same odd count before and after it has the serial of that call.
    std::atomic<uint64_t> m_nCount{0};
    std::atomic<int> m_nSerial{-1};
    std::atomic<int64_t> m_nDelivered{0};
    std::atomic<int64_t> m_nPackets{0};
};
