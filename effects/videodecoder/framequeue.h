#pragma once

extern "C"
{
#include <libavutil/frame.h>
}

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

// A decoded picture with its times, or the mark that its stream gives no more pictures.
struct CPicture
{
    AVFrame* pFrame = nullptr; // owned by the queue's place
    int nSerial = 0;           // the reader's move it follows
    int64_t nMs = 0;           // from the stream's first picture
    int64_t nHoldMs = 0;       // how long it is shown
    int64_t nTs = 0;           // its timestamp in the stream, AV_NOPTS_VALUE when it has none
    bool bEnd = false;         // no picture: the stream gives none after the one before
    bool bDrained = false;     // held by the codec until the read stalled at the end: late, never dropped
};

// The pictures between the decoding thread and the pacing loop, oldest first, in a few places that
// are filled and emptied in turn: the decoder works a little ahead, and its memory stays flat.
class CFrameQueue
{
public:
    // `wake` tells the pacing loop that a picture came.
    CFrameQueue(int places, std::function<void()> wake);
    ~CFrameQueue();
    CFrameQueue(const CFrameQueue&) = delete;
    CFrameQueue& operator=(const CFrameQueue&) = delete;

    // The decoding thread's side: adds the picture (its frame taken over), waiting for a free
    // place; false, the picture dropped, when `stale` says it is not wanted any more or the queue
    // is closing.
    bool Put(const CPicture& picture, AVFrame* frame, const std::function<bool()>& stale);

    // The pacing loop's side: the oldest picture, nullptr when there is none. It stays valid until
    // Pop.
    CPicture* Peek();
    // Frees the oldest picture's place; its frame goes into `into` when given.
    void Pop(AVFrame* into = nullptr);
    // Makes a Put waiting look at its `stale` again (the wanted serial changed).
    void Wake();
    void Close();

private:
    std::function<void()> m_wake;
    std::mutex m_mutex;
    std::condition_variable m_room;
    std::vector<CPicture> m_places;
    // Under m_mutex.
    size_t m_nFirst = 0;
    size_t m_nCount = 0;
    bool m_bClosed = false;
};
