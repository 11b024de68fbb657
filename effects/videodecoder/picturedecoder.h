#pragma once

#include "effects/videodecoder/callwatch.h"
#include "effects/videodecoder/framequeue.h"
#include "effects/videodecoder/reader.h"

extern "C"
{
#include <libavcodec/avcodec.h>
}

#include <atomic>
#include <functional>
#include <thread>

// Decodes the reader's packets into timed pictures on a thread of its own, ahead of the pacing loop
// by the few places of its queue. A change of the reader's serial starts the codec afresh; the end
// of what can be read lets the pictures the codec holds come out, then marks the stream's end.
class CPictureDecoder
{
public:
    // `watch` is where the decoding marks its codec calls.
    CPictureDecoder(CReader* reader, CCallWatch& watch, std::function<void()> wake);
    ~CPictureDecoder();
    CPictureDecoder(const CPictureDecoder&) = delete;
    CPictureDecoder& operator=(const CPictureDecoder&) = delete;

    // Opens the codec of the reader's open file and starts decoding; false when it cannot.
    bool Start();
    CFrameQueue& Pictures() { return m_pictures; }
    // The reading of `serial` has stalled (the pacing loop's verdict): once nothing read is left to
    // decode, the pictures the codec holds come out and the stream ends after them.
    void Drain(int serial);
    // How many pictures the codec may still give for the packets it was given (a picture is put out
    // only once the pictures it is reordered with have come in, and a frame thread's only once the
    // next is under way): no more than it can hold, whatever packets gave no picture.
    int Held() const { return m_nHeld.load(); }

private:
    void Run();
    // Sends a packet (nullptr: the end) and hands on the pictures that come; false when a picture
    // was not wanted any more.
    bool Decode(const AVPacket* packet, int serial, bool drained);
    bool Emit(AVFrame* frame, int serial, bool drained);
    // The most pictures the codec can hold back.
    int MostHeld() const;
    void EndStream(int serial, bool drained);
    // The end of `serial`'s stream, after its pictures.
    void PutEnd(int serial);
    // Whether a picture of `serial` is not wanted any more.
    bool Stale(int serial) const;
    // The time of a picture of timestamp `ts`.
    int64_t TimeOf(int64_t ts);
    int64_t HoldOf(const AVFrame* frame) const;

    CReader* m_pReader;
    CFrameQueue m_pictures;
    std::thread m_thread;
    AVCodecContext* m_pCodec = nullptr;
    AVFrame* m_pFrame = nullptr;
    CCallWatch& m_watch;
    std::atomic<bool> m_bClosing{false};
    std::atomic<int> m_nDrain{-1}; // the serial to drain, -1 for none
    std::atomic<int> m_nHeld{0};

    // The decoding thread's.
    AVRational m_timeBase{0, 1};
    bool m_bTimed = false;
    int64_t m_nFrameMs = 40;
    bool m_bStarted = false; // the stream's first picture came
    int64_t m_nFirst = 0;    // its timestamp
    int64_t m_nLastMs = 0;   // the last picture's time
    int m_nErrors = 0;       // decoding errors in a row, with no picture between them
};
