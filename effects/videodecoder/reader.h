#pragma once

#include "effects/videodecoder/callwatch.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// What the file says of its video stream, fixed once the file is open.
struct CStreamInfo
{
    CStreamInfo() = default;
    CStreamInfo(const CStreamInfo&) = delete;
    CStreamInfo& operator=(const CStreamInfo&) = delete;
    ~CStreamInfo() { avcodec_parameters_free(&pParameters); }

    // The key frame the file's index names at or before `ts`; nullopt when its index names none.
    std::optional<int64_t> KeyFrameAtOrBefore(int64_t ts) const;

    AVCodecParameters* pParameters = nullptr; // the codec's, copied at open
    AVRational timeBase{0, 1};
    bool bTimed = false;              // the time base turns the stream's timestamps into ms
    int64_t nStartTs = 0;             // the stream's start
    AVRational containerAspect{0, 1}; // the pixel shape the container names, 0:1 when none
    int64_t nFrameMs = 40;            // a picture's time, for pictures that give none of their own
    int64_t nDurationMs = 0;          // the video's length, 0 when the file gives none
    int64_t nIndexMs = 0;             // the length its index spans, 0 when it has none
    bool bDurationFromZero = false;   // it counts from the timeline's zero, not from the start
    std::vector<int64_t> keyFrames;   // the timestamps of the key frames of the file's index, in order
    bool bByteSeek = false;           // the container can be read from a byte position
    // Its packets carry their own timestamps (MPEG-TS, MPEG-PS, Ogg: containers whose timestamps
    // may jump), so its start is read from its first byte; a search by time there reads the end of
    // the file first. The others count their timestamps on from where their own seek put them, and
    // from a byte position give the wrong ones (AVI, ASF, DV) or go on where they were (Matroska);
    // MP4 refuses it.
    bool bStartsAtFirstByte = false;
    int nHeldBack = 0; // pictures its demuxer keeps until the next packet begins (MPEG-TS, MPEG-PS: 2)
};

// Reads the file's video packets on a thread of its own into a queue, so that no read or scan of
// the file ever holds the pictures' pacing, and moves the reading where the pacing loop asks: a
// read or a move under way is broken off at once for a newer request. Each move starts a new
// serial; packets carry the serial of the move they follow, and the decoding side drops those of
// older serials.
class CReader
{
public:
    enum class eOpen
    {
        Opening,
        Open,
        Failed,
    };

    // `wake` tells the pacing loop that something changed (the file opened, or not); `watch` is
    // where the reading marks its library calls.
    CReader(CCallWatch& watch, std::function<void()> wake);
    ~CReader();
    CReader(const CReader&) = delete;
    CReader& operator=(const CReader&) = delete;

    // Opens the file on the reading thread, then reads it from its start for serial 0. The path as
    // given, as a regular file that this reader opens and reads itself: no byte of it is re-encoded,
    // and no part of it is read as a protocol or an option.
    void Start(const std::string& path);
    eOpen State() const { return m_state.load(); }
    // The reading stands at the end of the file's bytes: no packet comes any more but those the
    // demuxer still holds.
    bool AtFileEnd() const { return m_bAtFileEnd.load(); }
    // What the file says of its video, once Open.
    const CStreamInfo& Info() const { return *m_pInfo; }

    // Where a move goes.
    enum class eMove
    {
        KeyFrame,  // the key frame at or before a timestamp of the video stream
        Start,     // the stream's start (whose timestamp is given): its first byte where that reads
                   // right, else by the container's own index, never a search by time
        FirstByte, // the file's first byte, after a search by time scanned a long run of what is no video
    };
    // The pacing loop's requests. Reading goes on from where `to` and `ts` say for `serial`,
    // dropping what was read before.
    void Seek(int serial, int64_t ts, eMove to);
    // Reading for `serial` stops until the next seek (its pictures are over); a move to it not taken
    // yet is made first.
    void Park(int serial);
    int WantedSerial() const { return m_nWanted.load(); }

    // The decoding thread's side.
    enum class eTake
    {
        Packet,  // a packet, or nullptr for the end of what can be read
        GaveUp,  // none came, and `giveUp` said to stop waiting
        Closing, // the reader is going
    };
    // The next packet with its serial; waits for one, looking at `giveUp` every `pollMs` (only when
    // woken with 0).
    eTake Take(AVPacket** packet, int* serial, const std::function<bool()>& giveUp, int pollMs);
    // Makes Take look at its `giveUp` again.
    void WakeTaker();

private:
    struct CRequest
    {
        int nSerial = 0;
        int64_t nTs = 0;
        eMove to = eMove::KeyFrame;
        bool bPark = false;
        bool bParkAfter = false; // nothing is read after the move
    };
    struct CQueued
    {
        AVPacket* pPacket; // nullptr: the end of what can be read
        int nSerial;
    };

    void Run(std::string path);
    bool Open(const std::string& path);
    void Move(const CRequest& request);
    // Adds a packet read for `serial` (taken over), unless a move waits that makes it stale.
    void Push(AVPacket* packet, int serial);
    bool Full() const;
    void DropQueued();
    // The demuxer's reads and moves of the file's bytes. A read delivers what the file gives; one
    // that gives nothing before the file's end (a share that answers empty, or keeps failing with
    // EINTR or EAGAIN) is tried again a moment later, delivering nothing meanwhile, until it
    // delivers or a newer request breaks it off.
    int ReadBytes(uint8_t* buffer, int size);
    int64_t SeekBytes(int64_t offset, int whence);
    // Reads the file's size as it is now into m_nSize; false when it cannot be read.
    bool SeeSize();
    static int ReadBytesOf(void* opaque, uint8_t* buffer, int size);
    static int64_t SeekBytesOf(void* opaque, int64_t offset, int whence);
    static int Interrupted(void* opaque);

    CCallWatch& m_watch;
    std::function<void()> m_wake;
    std::thread m_thread;
    // The reading thread's alone once it runs.
    int m_nFd = -1;
    AVIOContext* m_pIo = nullptr;
    int64_t m_nPos = 0;   // where the next read of the file starts
    int64_t m_nSize = 0;  // the file's size, as last seen
    int64_t m_nBytes = 0; // the bytes read from the file so far
    AVFormatContext* m_pFormat = nullptr;
    int m_nStream = -1;
    std::unique_ptr<CStreamInfo> m_pInfo;

    std::atomic<eOpen> m_state{eOpen::Opening};
    std::atomic<bool> m_bAbort{false};
    std::atomic<bool> m_bRequest{false}; // a request waits: a read or a move under way breaks off
    std::atomic<int> m_nWanted{0};
    std::atomic<bool> m_bAtFileEnd{false};

    std::mutex m_mutex;
    std::condition_variable m_readerWake;
    std::condition_variable m_takerWake;
    // Under m_mutex.
    std::optional<CRequest> m_request;
    std::deque<CQueued> m_packets;
    int64_t m_nQueuedBytes = 0;
};
