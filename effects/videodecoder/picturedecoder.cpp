#include "effects/videodecoder/picturedecoder.h"

#include "effects/videodecoder/videotime.h"

#include <algorithm>

namespace
{
// Decoding errors in a row, with no picture between them, after which the stream counts as ended.
constexpr int MaxErrorsInARow = 500;
// The decoder works this many pictures ahead of the one shown.
constexpr int QueuedPictures = 3;

// A picture's own duration in its stream's time base, 0 when it gives none. FFmpeg 6 names it
// `duration`; `pkt_duration`, the name before, is gone in FFmpeg 7.
int64_t FrameDuration(const AVFrame* frame)
{
#if LIBAVUTIL_VERSION_INT >= AV_VERSION_INT(58, 0, 0)
    return frame->duration;
#else
    return frame->pkt_duration;
#endif
}
} // namespace

CPictureDecoder::CPictureDecoder(CReader* reader, CCallWatch& watch, std::function<void()> wake)
    : m_pReader(reader), m_pictures(QueuedPictures, std::move(wake)), m_watch(watch)
{
}

CPictureDecoder::~CPictureDecoder()
{
    m_bClosing = true;
    m_pictures.Close();
    m_pReader->WakeTaker();
    if (m_thread.joinable())
        m_thread.join();
    av_frame_free(&m_pFrame);
    avcodec_free_context(&m_pCodec);
}

bool CPictureDecoder::Start()
{
    const CStreamInfo& info = m_pReader->Info();
    const AVCodec* codec = avcodec_find_decoder(info.pParameters->codec_id);
    if (!codec)
        return false;
    m_pCodec = avcodec_alloc_context3(codec);
    if (!m_pCodec || avcodec_parameters_to_context(m_pCodec, info.pParameters) < 0)
        return false;
    // Two threads: each decoding thread holds a picture back before the first comes out, so more
    // of them make the first picture of a large clip later for little gain in pace.
    m_pCodec->thread_count = int(std::clamp(std::thread::hardware_concurrency(), 1u, 2u));
    if (avcodec_open2(m_pCodec, codec, nullptr) < 0)
        return false;
    m_pFrame = av_frame_alloc();
    if (!m_pFrame)
        return false;
    m_timeBase = info.timeBase;
    m_bTimed = info.bTimed;
    m_nFrameMs = info.nFrameMs;
    m_thread = std::thread(&CPictureDecoder::Run, this);
    return true;
}

void CPictureDecoder::Drain(int serial)
{
    if (m_nDrain.exchange(serial) != serial)
        m_pReader->WakeTaker();
}

void CPictureDecoder::Run()
{
    m_watch.Attach();
    int codecSerial = -1;
    // The stream of codecSerial is over: its packets are dropped until the next move.
    bool ended = false;
    // The codec starts afresh for the pictures of a new serial.
    auto follow = [&](int serial)
    {
        if (serial == codecSerial)
            return;
        avcodec_flush_buffers(m_pCodec);
        m_nHeld = 0;
        codecSerial = serial;
        ended = false;
        m_nErrors = 0;
        m_nLastMs = -m_nFrameMs;
    };
    // The serial to drain, -1 for none: the wanted one, unless its stream is over already. One
    // atomic holds it, so the verdict and the serial it is for are read together.
    auto draining = [&]
    {
        const int serial = m_nDrain;
        return serial == m_pReader->WantedSerial() && !(ended && serial == codecSerial) ? serial : -1;
    };
    for (;;)
    {
        AVPacket* packet = nullptr;
        int serial = 0;
        const CReader::eTake taken = m_pReader->Take(
            &packet, &serial, [&] { return m_bClosing || draining() >= 0; }, 0);
        if (taken == CReader::eTake::Closing || m_bClosing)
        {
            av_packet_free(&packet);
            return;
        }
        if (taken == CReader::eTake::GaveUp)
        {
            const int drained = draining();
            if (drained >= 0)
            {
                // Nothing more comes in time: what the codec holds is the stream's last pictures.
                follow(drained);
                EndStream(codecSerial, true);
                ended = true;
                m_pReader->Park(codecSerial);
            }
            continue;
        }
        if (serial != m_pReader->WantedSerial())
        {
            av_packet_free(&packet);
            continue;
        }
        follow(serial);
        if (ended)
        {
            av_packet_free(&packet);
            continue;
        }
        if (!packet)
        {
            // The end of what can be read: the pictures the codec holds come out.
            EndStream(serial, false);
            ended = true;
            continue;
        }
        Decode(packet, serial, false);
        av_packet_free(&packet);
        if (m_nErrors > MaxErrorsInARow)
        {
            PutEnd(serial);
            ended = true;
        }
    }
}

bool CPictureDecoder::Decode(const AVPacket* packet, int serial, bool drained)
{
    for (;;)
    {
        int sent = 0;
        {
            CCallWatch::CCall call(m_watch, serial);
            sent = avcodec_send_packet(m_pCodec, packet);
        }
        if (sent == 0)
            m_nHeld = packet ? m_nHeld + 1 : 0;
        // The pictures ready come out; a packet the codec refused (EAGAIN) goes in once they have.
        bool received = false;
        for (;;)
        {
            int result = 0;
            {
                CCallWatch::CCall call(m_watch, serial);
                result = avcodec_receive_frame(m_pCodec, m_pFrame);
            }
            if (result == 0)
            {
                received = true;
                m_nHeld = std::max(0, m_nHeld - 1);
                if (!Emit(m_pFrame, serial, drained))
                    return false;
                continue;
            }
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            {
                // A packet may give no picture at all (a VP8 alternate reference, a field of a
                // pair, an error the codec reports only when asked for the picture): what it holds
                // is counted no higher than it can hold.
                m_nHeld = std::min(m_nHeld.load(), MostHeld());
                break;
            }
            // A damaged picture: the codec goes on with the next.
            if (++m_nErrors > MaxErrorsInARow)
                return true;
        }
        if (sent != AVERROR(EAGAIN) || !received)
        {
            if (sent < 0 && sent != AVERROR_EOF && sent != AVERROR(EAGAIN))
                ++m_nErrors;
            return true;
        }
    }
}

int CPictureDecoder::MostHeld() const
{
    // The pictures held for reordering, and one for each frame thread but the one that gives.
    const int threads = (m_pCodec->active_thread_type & FF_THREAD_FRAME) ? m_pCodec->thread_count - 1 : 0;
    return std::max(0, m_pCodec->has_b_frames) + std::max(0, threads);
}

bool CPictureDecoder::Emit(AVFrame* frame, int serial, bool drained)
{
    m_nErrors = 0;
    CPicture picture;
    picture.nSerial = serial;
    picture.nTs = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
    picture.nMs = TimeOf(picture.nTs);
    picture.nHoldMs = HoldOf(frame);
    picture.bDrained = drained;
    m_nLastMs = picture.nMs;
    return m_pictures.Put(picture, frame, [&] { return Stale(serial); });
}

void CPictureDecoder::EndStream(int serial, bool drained)
{
    if (Decode(nullptr, serial, drained))
        PutEnd(serial);
}

void CPictureDecoder::PutEnd(int serial)
{
    m_pictures.Put(CPicture{nullptr, serial, 0, 0, AV_NOPTS_VALUE, true, false}, nullptr,
                   [&] { return Stale(serial); });
}

bool CPictureDecoder::Stale(int serial) const
{
    return m_bClosing || serial != m_pReader->WantedSerial();
}

// A picture's time from the stream's first picture in ms, whatever delay the codec or the container
// puts before it. Pictures without a usable timestamp follow the one before at the stream's rate.
int64_t CPictureDecoder::TimeOf(int64_t ts)
{
    if (ts == AV_NOPTS_VALUE || !m_bTimed)
        return std::clamp<int64_t>(m_nLastMs + m_nFrameMs, 0, VideoTime::MaxMs);
    if (!m_bStarted)
    {
        m_nFirst = ts;
        m_bStarted = true;
    }
    return VideoTime::SpanMs(ts, m_nFirst, m_timeBase);
}

// How long a picture is shown: its own duration, else the stream's picture period.
int64_t CPictureDecoder::HoldOf(const AVFrame* frame) const
{
    int64_t ms = 0;
    if (m_bTimed && FrameDuration(frame) > 0)
        ms = VideoTime::ToMs(FrameDuration(frame), m_timeBase);
    return std::clamp<int64_t>(ms > 0 ? ms : m_nFrameMs, 1, VideoTime::MaxHoldMs);
}
