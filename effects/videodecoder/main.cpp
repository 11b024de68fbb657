// The media editor's video decoder: GTVideoDecoder WIDTH HEIGHT FILE. FFmpeg's libraries open and
// decode the file here, in a process of its own, so that a damaged file that crashes or hangs the
// decoder takes down only this process; the editor then shows the video as unplayable. It answers
// the editor's requests on its standard input and sends the file's pictures, scaled down to fit in
// WIDTH x HEIGHT, on its standard output (effects/videoprotocol/videoprotocol.h).
//
// At load it sends the duration and the first picture, then Loaded; a file without a picture gets
// Failed. Playing is paced by the pictures' timestamps against a monotonic clock, each picture held
// for its own duration, and the decoder judges the end: after the last picture, or where the stream
// stops giving pictures of its own. While it works or waits for a picture due later, it tells the
// editor it is alive, so the editor's bounds judge only a decoder gone silent. While the editor has
// not taken the previous picture, only the newest waits, so the decoder's memory stays flat
// whatever the editor's pace.
#include "effects/videoprotocol/videoprotocol.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>

namespace
{
using Clock = std::chrono::steady_clock;

// Decoding errors in a row, with no picture between them, after which the stream counts as ended.
constexpr int MaxErrorsInARow = 500;
// The latest time a file may give (a year): a damaged timestamp stays within what the clock counts.
constexpr int64_t MaxMs = int64_t(1000) * 3600 * 24 * 365;
// A picture later than the file's duration by more than this is not one of its pictures: the stream
// has ended there.
constexpr int64_t EndMarginMs = 1000;
// The longest a picture is held; in a file that gives no duration, also the longest wait for the
// next picture.
constexpr int64_t MaxHoldMs = 60000;
// While the slider is dragged over a long stretch without key frames, a picture met on the way is
// shown at most this often.
constexpr int WayPictureMs = 250;
// How often the decoder's work looks at the editor's requests and tells it that it is alive.
constexpr int TickMs = 10;
// The pipe to the editor holds a whole picture of the editor's usual box and the answers behind it,
// so an answer does not wait on the editor reading a picture.
constexpr int PipeBytes = 1 << 20;
// Only these containers are opened: a playlist, a concatenation list or a manifest (HLS, DASH,
// ffconcat and the like) would make the decoder open other files than the one chosen.
constexpr char AllowedFormats[] = "avi,mov,matroska,asf,flv,mpeg,mpegts,ogg,dv";

// The requests of the editor that break off the decoder's work when they wait.
enum : unsigned
{
    WaitingSeek = 1,
    WaitingStop = 2,
    WaitingPause = 4,
};

[[noreturn]] void Quit(int code)
{
    ::_exit(code);
}

int64_t ElapsedMs(Clock::time_point since)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

// The decoder's long work (reading and decoding the file, converting a large picture) reports here as
// it goes: the editor is kept told that the decoder is alive, and its requests are read.
class CProgress
{
public:
    virtual ~CProgress() = default;
    // The requests waiting (the Waiting bits).
    virtual unsigned Tick() = 0;
};

// The pictures of the file's video stream, in order, from where it was last moved to, with their
// times counted from the stream's first picture.
class CInput
{
public:
    enum Result
    {
        Picture,
        End,    // no picture comes any more until the input is moved
        Broken, // broken off for a request waiting
    };

    explicit CInput(CProgress* progress) : m_pProgress(progress) {}
    ~CInput()
    {
        av_packet_free(&m_pPacket);
        avcodec_free_context(&m_pCodec);
        avformat_close_input(&m_pFormat);
    }

    // The path exactly as given, as a file: no byte of it is re-encoded, and no part of it is read
    // as a protocol or an option.
    bool Open(const char* path)
    {
        m_pFormat = avformat_alloc_context();
        if (!m_pFormat)
            return false;
        // Long reads and scans of the file keep the editor told, and give way to a seek or a stop.
        m_pFormat->interrupt_callback.callback = &CInput::Interrupted;
        m_pFormat->interrupt_callback.opaque = this;
        const std::string url = std::string("file:") + path;
        AVDictionary* options = nullptr;
        // Whatever the file holds, nothing is read but files, and nothing is opened but the file.
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        av_dict_set(&options, "format_whitelist", AllowedFormats, 0);
        const int opened = avformat_open_input(&m_pFormat, url.c_str(), nullptr, &options);
        av_dict_free(&options);
        if (opened < 0)
            return false;
        // A container that names its video's codec and size (an AVI, say) is not probed further:
        // probing reads the start of the file ahead (and decodes pictures for codecs that need it),
        // which the first picture then waits for. What it would add, the rate and the pictures'
        // durations, comes from the container's header and its packets instead.
        const AVCodec* codec = nullptr;
        m_nStream = av_find_best_stream(m_pFormat, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        const bool described = m_nStream >= 0 && codec &&
                               m_pFormat->streams[m_nStream]->codecpar->width > 0 &&
                               m_pFormat->streams[m_nStream]->codecpar->height > 0 &&
                               !(m_pFormat->ctx_flags & AVFMTCTX_NOHEADER);
        if (!described)
        {
            if (avformat_find_stream_info(m_pFormat, nullptr) < 0)
                return false;
            m_nStream = av_find_best_stream(m_pFormat, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
            if (m_nStream < 0 || !codec)
                return false;
        }
        // The other streams (sound, subtitles) are skipped by the demuxer, not read and dropped.
        for (unsigned i = 0; i < m_pFormat->nb_streams; ++i)
            if (int(i) != m_nStream)
                m_pFormat->streams[i]->discard = AVDISCARD_ALL;
        AVStream* stream = m_pFormat->streams[m_nStream];
        m_pCodec = avcodec_alloc_context3(codec);
        if (!m_pCodec || avcodec_parameters_to_context(m_pCodec, stream->codecpar) < 0)
            return false;
        // Two threads: each decoding thread holds a picture back before the first comes out, so more
        // of them make the first picture of a large clip later for little gain in pace.
        m_pCodec->thread_count = int(std::clamp(std::thread::hardware_concurrency(), 1u, 2u));
        if (avcodec_open2(m_pCodec, codec, nullptr) < 0)
            return false;
        m_pPacket = av_packet_alloc();
        if (!m_pPacket)
            return false;

        m_timeBase = stream->time_base;
        m_bTimed = m_timeBase.num > 0 && m_timeBase.den > 0;
        m_nSeekBase = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
        m_sampleAspect = stream->sample_aspect_ratio.num > 0 ? stream->sample_aspect_ratio
                                                             : stream->codecpar->sample_aspect_ratio;
        AVRational rate = av_guess_frame_rate(m_pFormat, stream, nullptr);
        if (rate.num <= 0 || rate.den <= 0)
            rate = stream->avg_frame_rate;
        if (rate.num > 0 && rate.den > 0)
            m_nFrameMs = std::clamp<int64_t>(av_rescale(1000, rate.den, rate.num), 1, MaxHoldMs);
        // The video's own duration; the file's (which counts its sound too) when it has none.
        if (m_bTimed && stream->duration > 0)
            m_nDuration = av_rescale_q(stream->duration, m_timeBase, AVRational{1, 1000});
        else if (m_pFormat->duration > 0)
            m_nDuration = av_rescale(m_pFormat->duration, 1000, AV_TIME_BASE);
        m_nDuration = std::clamp<int64_t>(m_nDuration, 0, MaxMs);
        return true;
    }

    int64_t DurationMs() const { return m_nDuration; }
    int64_t FrameMs() const { return m_nFrameMs; }
    AVRational SampleAspect() const { return m_sampleAspect; }

    // When the video ends after its last picture, shown at `lastMs` for `holdMs`: a picture holds
    // no longer than the file lasts.
    int64_t EndMs(int64_t lastMs, int64_t holdMs) const
    {
        const int64_t end = lastMs + holdMs;
        return m_nDuration > lastMs ? std::min(end, m_nDuration) : end;
    }

    // The next picture into `frame`, its time and how long it holds in ms. Broken off, between two
    // packets, when one of the requests `breakOn` waits; inside a read of the file only for a seek
    // or a stop, which move the input (a read broken off leaves it at the end until then).
    Result Next(AVFrame* frame, int64_t* ms, int64_t* holdMs, unsigned breakOn)
    {
        int errors = 0;
        m_nInterruptOn = breakOn & (WaitingSeek | WaitingStop);
        for (;;)
        {
            if (m_bFinished)
                return End;
            const int received = avcodec_receive_frame(m_pCodec, frame);
            if (received == 0)
            {
                const int64_t time = TimeOf(frame);
                // A picture far past the file's duration (or, without one, far after the last): the
                // stream gives no more pictures of its own.
                if (time > LimitMs())
                {
                    av_frame_unref(frame);
                    m_bFinished = true;
                    return End;
                }
                m_nLastMs = *ms = time;
                *holdMs = HoldOf(frame);
                return Picture;
            }
            if (received == AVERROR_EOF || (received == AVERROR(EAGAIN) && m_bDraining))
            {
                m_bFinished = true;
                return End;
            }
            if (received != AVERROR(EAGAIN))
            {
                // A damaged picture: the decoder goes on with the next.
                if (++errors > MaxErrorsInARow)
                    m_bFinished = true;
                continue;
            }
            if (m_pProgress->Tick() & breakOn)
                return Broken;
            m_bInterrupted = false;
            const int read = av_read_frame(m_pFormat, m_pPacket);
            // Whatever error the demuxer makes of it.
            if (read < 0 && m_bInterrupted)
            {
                m_bReadBroken = true;
                return Broken;
            }
            if (read < 0)
            {
                // The end of the file, or what cannot be read past: the pictures held come out.
                m_bDraining = true;
                avcodec_send_packet(m_pCodec, nullptr);
                continue;
            }
            if (m_pPacket->stream_index == m_nStream)
            {
                m_nLastPacketTs = m_pPacket->dts != AV_NOPTS_VALUE ? m_pPacket->dts : m_pPacket->pts;
                if (avcodec_send_packet(m_pCodec, m_pPacket) < 0 && ++errors > MaxErrorsInARow)
                    m_bFinished = true;
            }
            av_packet_unref(m_pPacket);
        }
    }

    // To the key frame at or before `ms`, to decode forward from there.
    void MoveTo(int64_t ms)
    {
        ms = std::clamp<int64_t>(ms, 0, MaxMs);
        // Moving is not broken off: it is what the requests that break off reads ask for.
        m_nInterruptOn = 0;
        // A file without an index goes back to its start, and is decoded forward from there.
        if (av_seek_frame(m_pFormat, m_nStream, TimestampOf(ms), AVSEEK_FLAG_BACKWARD) < 0 &&
            av_seek_frame(m_pFormat, m_nStream, m_nSeekBase, AVSEEK_FLAG_BACKWARD) < 0)
            av_seek_frame(m_pFormat, -1, 0, AVSEEK_FLAG_BYTE);
        avcodec_flush_buffers(m_pCodec);
        m_bDraining = false;
        m_bFinished = false;
        m_bReadBroken = false;
        m_nLastMs = ms;
        m_nLastPacketTs = AV_NOPTS_VALUE;
    }

    // Whether decoding on from here reaches `ms` without going back to a key frame: it lies ahead of
    // the last picture, and no key frame lies between.
    bool Reaches(int64_t ms) const
    {
        if (m_bFinished || m_bReadBroken || ms < m_nLastMs || m_nLastPacketTs == AV_NOPTS_VALUE)
            return false;
        AVStream* stream = m_pFormat->streams[m_nStream];
        const int index = av_index_search_timestamp(stream, TimestampOf(ms), AVSEEK_FLAG_BACKWARD);
        // Without an index, a seek would go back to the start.
        if (index < 0)
            return true;
        const AVIndexEntry* entry = avformat_index_get_entry(stream, index);
        return entry && entry->timestamp <= m_nLastPacketTs;
    }

private:
    static int Interrupted(void* opaque)
    {
        CInput* input = static_cast<CInput*>(opaque);
        if (!(input->m_pProgress->Tick() & input->m_nInterruptOn))
            return 0;
        input->m_bInterrupted = true;
        return 1;
    }

    // A picture's time from the stream's first picture in ms, whatever delay the codec or the
    // container puts before it. Pictures without a usable timestamp follow the one before at the
    // stream's rate.
    int64_t TimeOf(const AVFrame* frame)
    {
        int64_t ts = frame->best_effort_timestamp;
        if (ts == AV_NOPTS_VALUE)
            ts = frame->pts;
        if (ts == AV_NOPTS_VALUE || !m_bTimed)
            return std::min(m_nLastMs + m_nFrameMs, MaxMs);
        if (!m_bStarted)
        {
            m_nFirst = ts;
            m_nSeekBase = std::min(m_nSeekBase, ts);
            m_bStarted = true;
        }
        if (ts < m_nFirst)
            return 0;
        int64_t sinceStart = 0;
        if (__builtin_sub_overflow(ts, m_nFirst, &sinceStart))
            return MaxMs;
        return std::clamp<int64_t>(av_rescale_q(sinceStart, m_timeBase, AVRational{1, 1000}), 0, MaxMs);
    }

    // How long a picture is shown: its own duration, else the stream's picture period.
    int64_t HoldOf(const AVFrame* frame) const
    {
        int64_t ms = 0;
        if (m_bTimed && frame->pkt_duration > 0)
            ms = av_rescale_q(frame->pkt_duration, m_timeBase, AVRational{1, 1000});
        return std::clamp<int64_t>(ms > 0 ? ms : m_nFrameMs, 1, MaxHoldMs);
    }

    int64_t LimitMs() const { return m_nDuration > 0 ? m_nDuration + EndMarginMs : m_nLastMs + MaxHoldMs; }

    // Where to seek for the picture at `ms`: counted from the stream's start, before its first
    // picture's delay, so a seek never lands after the key frame it needs (in a file without an
    // index, every picture counts as one).
    int64_t TimestampOf(int64_t ms) const
    {
        int64_t ts = m_nSeekBase;
        if (m_bTimed &&
            __builtin_add_overflow(m_nSeekBase,
                                   av_rescale_q_rnd(std::clamp<int64_t>(ms, 0, MaxMs), AVRational{1, 1000},
                                                    m_timeBase, AV_ROUND_DOWN),
                                   &ts))
            ts = m_nSeekBase;
        return ts;
    }

    CProgress* m_pProgress;
    AVFormatContext* m_pFormat = nullptr;
    AVCodecContext* m_pCodec = nullptr;
    AVPacket* m_pPacket = nullptr;
    int m_nStream = -1;
    AVRational m_timeBase{0, 1};
    bool m_bTimed = false;   // the stream's time base can turn timestamps into ms
    int64_t m_nSeekBase = 0; // the stream's start
    int64_t m_nFirst = 0;    // the first picture's timestamp
    bool m_bStarted = false;
    AVRational m_sampleAspect{0, 1};
    int64_t m_nFrameMs = 40;
    int64_t m_nDuration = 0;
    int64_t m_nLastMs = 0;
    int64_t m_nLastPacketTs = AV_NOPTS_VALUE;
    unsigned m_nInterruptOn = 0; // the requests that break off a read
    bool m_bDraining = false;
    bool m_bFinished = false;
    bool m_bInterrupted = false; // the read under way was broken off
    bool m_bReadBroken = false;  // and the input stays at its end until moved
};

// Turns decoded pictures into the editor's RGB32 pictures in their display shape (the stream's
// sample aspect ratio), scaled down to fit in the box with that shape kept, in the colours their
// stream says it holds (the range and the matrix).
class CConverter
{
public:
    CConverter(int boxWidth, int boxHeight, CProgress* progress)
        : m_nBoxWidth(boxWidth), m_nBoxHeight(boxHeight), m_pProgress(progress)
    {
    }
    ~CConverter()
    {
        sws_freeContext(m_pScaler);
        av_free(m_pPixels);
    }

    // The Frame message of this picture, followed by its Position; empty when it cannot be
    // converted. `sampleAspect` is the container's, for a picture that gives none.
    QByteArray Message(const AVFrame* frame, int64_t ms, AVRational sampleAspect)
    {
        if (frame->width < 1 || frame->height < 1 || !Prepare(frame, sampleAspect))
            return QByteArray();
        // In slices, so that a large picture on a busy machine keeps the editor told; each slice
        // starts at its own first row of every plane (a chroma plane's rows are fewer). A picture
        // whose planes are not rows (a palette, say) goes whole.
        const AVPixFmtDescriptor* description = av_pix_fmt_desc_get(m_sourceFormat);
        const bool sliced =
            description && !(description->flags &
                             (AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_BITSTREAM));
        const int slice = sliced ? std::max(SliceRows, 1 << description->log2_chroma_h) : frame->height;
        int shifts[4] = {0, 0, 0, 0};
        if (sliced && !(description->flags & AV_PIX_FMT_FLAG_RGB))
            for (int c = 1; c < 3 && c < description->nb_components; ++c)
                if (description->comp[c].plane > 0)
                    shifts[description->comp[c].plane] = description->log2_chroma_h;
        uint8_t* planes[4] = {m_pPixels, nullptr, nullptr, nullptr};
        int strides[4] = {m_nStride, 0, 0, 0};
        int rows = 0;
        for (int y = 0; y < frame->height; y += slice)
        {
            const uint8_t* source[4] = {nullptr, nullptr, nullptr, nullptr};
            for (int i = 0; i < 4; ++i)
                if (frame->data[i])
                    source[i] = frame->data[i] + qsizetype(y >> shifts[i]) * frame->linesize[i];
            const int scaled = sws_scale(m_pScaler, source, frame->linesize, y,
                                         std::min(slice, frame->height - y), planes, strides);
            if (scaled < 0)
                return QByteArray();
            rows += scaled;
            m_pProgress->Tick();
        }
        if (rows != m_nHeight)
            return QByteArray();
        // The two messages in one block, written in place: a large picture is not copied again.
        const qsizetype rowBytes = qsizetype(m_nWidth) * 4;
        const qsizetype payload = VideoProtocol::FrameHeaderBytes + rowBytes * m_nHeight;
        QByteArray message(VideoProtocol::HeaderBytes + payload + VideoProtocol::HeaderBytes + 8,
                           Qt::Uninitialized);
        char* out = message.data();
        out[0] = VideoProtocol::Frame;
        qToLittleEndian<quint32>(quint32(payload), out + 1);
        qToLittleEndian<quint32>(quint32(m_nWidth), out + VideoProtocol::HeaderBytes);
        qToLittleEndian<quint32>(quint32(m_nHeight), out + VideoProtocol::HeaderBytes + 4);
        out += VideoProtocol::HeaderBytes + VideoProtocol::FrameHeaderBytes;
        for (int y = 0; y < m_nHeight; ++y)
            std::memcpy(out + y * rowBytes, m_pPixels + qsizetype(y) * m_nStride, size_t(rowBytes));
        out += rowBytes * m_nHeight;
        out[0] = VideoProtocol::Position;
        qToLittleEndian<quint32>(8u, out + 1);
        qToLittleEndian<qint64>(ms, out + VideoProtocol::HeaderBytes);
        return message;
    }

private:
    static constexpr int SliceRows = 128;

    // The old full-range formats stand for their plain twin with the full range.
    static AVPixelFormat PlainFormat(AVPixelFormat format, bool* fullRange)
    {
        switch (format)
        {
        case AV_PIX_FMT_YUVJ420P:
            *fullRange = true;
            return AV_PIX_FMT_YUV420P;
        case AV_PIX_FMT_YUVJ422P:
            *fullRange = true;
            return AV_PIX_FMT_YUV422P;
        case AV_PIX_FMT_YUVJ444P:
            *fullRange = true;
            return AV_PIX_FMT_YUV444P;
        case AV_PIX_FMT_YUVJ440P:
            *fullRange = true;
            return AV_PIX_FMT_YUV440P;
        case AV_PIX_FMT_YUVJ411P:
            *fullRange = true;
            return AV_PIX_FMT_YUV411P;
        default:
            return format;
        }
    }

    // The matrix of a stream; one that says none is taken as BT.601, libswscale's default, which
    // the ffmpeg command applies to such a stream too (an HD clip that says none may have been made
    // in BT.709, whose mid tones then come out a few levels off).
    static int Matrix(AVColorSpace space)
    {
        switch (space)
        {
        case AVCOL_SPC_BT709:
            return SWS_CS_ITU709;
        case AVCOL_SPC_FCC:
            return SWS_CS_FCC;
        case AVCOL_SPC_SMPTE240M:
            return SWS_CS_SMPTE240M;
        case AVCOL_SPC_BT2020_NCL:
        case AVCOL_SPC_BT2020_CL:
            return SWS_CS_BT2020;
        default:
            return SWS_CS_ITU601;
        }
    }

    // The picture's size in its display shape: the side its pixels stretch is not grown, the other
    // is shrunk. A ratio beyond 1:8 or 8:1 is taken as damaged and left out.
    static void DisplaySize(const AVFrame* frame, AVRational sampleAspect, int* width, int* height)
    {
        *width = frame->width;
        *height = frame->height;
        AVRational aspect = frame->sample_aspect_ratio;
        if (aspect.num <= 0 || aspect.den <= 0)
            aspect = sampleAspect;
        if (aspect.num <= 0 || aspect.den <= 0 || aspect.num > 8 * int64_t(aspect.den) ||
            aspect.den > 8 * int64_t(aspect.num))
            return;
        if (aspect.num > aspect.den)
            *height = int(std::max<int64_t>(1, av_rescale(frame->height, aspect.den, aspect.num)));
        else
            *width = int(std::max<int64_t>(1, av_rescale(frame->width, aspect.num, aspect.den)));
    }

    bool Prepare(const AVFrame* frame, AVRational sampleAspect)
    {
        bool fullRange = frame->color_range == AVCOL_RANGE_JPEG;
        const AVPixelFormat format = PlainFormat(AVPixelFormat(frame->format), &fullRange);
        const int matrix = Matrix(frame->colorspace);
        int width = 0, height = 0;
        DisplaySize(frame, sampleAspect, &width, &height);
        if (m_pScaler && frame->width == m_nSourceWidth && frame->height == m_nSourceHeight &&
            format == m_sourceFormat && fullRange == m_bFullRange && matrix == m_nMatrix &&
            width == m_nDisplayWidth && height == m_nDisplayHeight)
            return true;
        sws_freeContext(m_pScaler);
        m_pScaler = nullptr;
        m_nSourceWidth = frame->width;
        m_nSourceHeight = frame->height;
        m_sourceFormat = format;
        m_bFullRange = fullRange;
        m_nMatrix = matrix;
        m_nDisplayWidth = width;
        m_nDisplayHeight = height;

        // Scaled down only, to fit in the box.
        m_nWidth = width;
        m_nHeight = height;
        if (m_nWidth > m_nBoxWidth || m_nHeight > m_nBoxHeight)
        {
            if (int64_t(m_nWidth) * m_nBoxHeight > int64_t(m_nHeight) * m_nBoxWidth)
            {
                m_nHeight = int(std::max<int64_t>(1, int64_t(m_nHeight) * m_nBoxWidth / m_nWidth));
                m_nWidth = m_nBoxWidth;
            }
            else
            {
                m_nWidth = int(std::max<int64_t>(1, int64_t(m_nWidth) * m_nBoxHeight / m_nHeight));
                m_nHeight = m_nBoxHeight;
            }
        }
        m_pScaler =
            sws_getContext(frame->width, frame->height, format, m_nWidth, m_nHeight, AV_PIX_FMT_BGRA,
                           SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
        if (!m_pScaler)
            return false;
        const AVPixFmtDescriptor* description = av_pix_fmt_desc_get(format);
        if (description && !(description->flags & AV_PIX_FMT_FLAG_RGB))
            sws_setColorspaceDetails(m_pScaler, sws_getCoefficients(matrix), fullRange ? 1 : 0,
                                     sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
        // Rows aligned for the scaler's vector code; the message takes them unpadded.
        m_nStride = FFALIGN(m_nWidth * 4, 64);
        av_free(m_pPixels);
        m_pPixels = static_cast<uint8_t*>(av_malloc(size_t(m_nStride) * size_t(m_nHeight)));
        if (!m_pPixels)
        {
            sws_freeContext(m_pScaler);
            m_pScaler = nullptr;
            return false;
        }
        return true;
    }

    int m_nBoxWidth;
    int m_nBoxHeight;
    CProgress* m_pProgress;
    SwsContext* m_pScaler = nullptr;
    int m_nSourceWidth = 0;
    int m_nSourceHeight = 0;
    AVPixelFormat m_sourceFormat = AV_PIX_FMT_NONE;
    bool m_bFullRange = false;
    int m_nMatrix = -1;
    int m_nDisplayWidth = 0;
    int m_nDisplayHeight = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nStride = 0;
    uint8_t* m_pPixels = nullptr;
};

// What goes to the editor: messages and pictures in the order given, with at most one picture
// waiting; a newer picture replaces the one waiting, which leaves its place in the order. So the
// decoder's memory stays flat whatever the editor's pace.
class COutput
{
public:
    COutput()
    {
        // Nothing waits on the editor: a busy editor costs dropped pictures, never a blocked decoder
        // that could not answer its requests.
        ::fcntl(STDOUT_FILENO, F_SETFL, ::fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
        // Where the system allows it (the editor's box fits then).
        ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, PipeBytes);
        m_lastWrite = Clock::now();
    }

    void Picture(const QByteArray& message)
    {
        if (message.isEmpty())
            return;
        for (auto it = m_queue.begin(); it != m_queue.end(); ++it)
            if (it->bPicture)
            {
                m_queue.erase(it);
                break;
            }
        m_queue.push_back({message, true});
    }
    void Send(char kind, const QByteArray& payload = QByteArray())
    {
        m_queue.push_back({VideoProtocol::Message(kind, payload), false});
    }
    bool Waiting() const { return m_nWritten < m_writing.size() || !m_queue.empty(); }

    // Tells the editor that the decoder is alive when nothing else went out for a while; while
    // something waits, the editor has it to read.
    void KeepAlive()
    {
        if (!Waiting() && ElapsedMs(m_lastWrite) >= VideoProtocol::AliveMs)
        {
            Send(VideoProtocol::Alive);
            Flush();
        }
    }

    // Writes what the pipe takes now.
    void Flush()
    {
        for (;;)
        {
            if (m_nWritten == m_writing.size())
            {
                m_writing.clear();
                m_nWritten = 0;
                if (m_queue.empty())
                    return;
                // A picture alone, or the messages up to the next picture together.
                const bool picture = m_queue.front().bPicture;
                m_writing = std::move(m_queue.front().bytes);
                m_queue.pop_front();
                while (!picture && !m_queue.empty() && !m_queue.front().bPicture)
                {
                    m_writing += m_queue.front().bytes;
                    m_queue.pop_front();
                }
            }
            const ssize_t n = ::write(STDOUT_FILENO, m_writing.constData() + m_nWritten,
                                      size_t(m_writing.size() - m_nWritten));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (n < 0)
                Quit(0); // the editor is gone
            m_nWritten += qsizetype(n);
            m_lastWrite = Clock::now();
        }
    }

    // Waits until everything is written (the last words before leaving).
    void Drain()
    {
        while (Waiting())
        {
            Flush();
            pollfd out{STDOUT_FILENO, POLLOUT, 0};
            if (Waiting())
                ::poll(&out, 1, 1000);
        }
    }

private:
    struct CItem
    {
        QByteArray bytes;
        bool bPicture;
    };
    std::deque<CItem> m_queue;
    QByteArray m_writing;
    qsizetype m_nWritten = 0;
    Clock::time_point m_lastWrite;
};

class CDecoder : public CProgress
{
public:
    CDecoder(int boxWidth, int boxHeight) : m_input(this), m_converter(boxWidth, boxHeight, this)
    {
        m_pShown = av_frame_alloc();
        m_pNext = av_frame_alloc();
        if (!m_pShown || !m_pNext)
            Quit(1);
        ::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
        m_lastTick = m_lastShown = Clock::now();
    }
    ~CDecoder() override
    {
        av_frame_free(&m_pShown);
        av_frame_free(&m_pNext);
    }

    // The file's duration and first picture, then Loaded; Failed when it has no picture to show.
    void Load(const char* path)
    {
        int64_t ms = 0;
        if (!m_input.Open(path) || m_input.Next(m_pShown, &ms, &m_nShownHoldMs, 0) != CInput::Picture ||
            !Show(m_pShown, ms))
        {
            std::fprintf(stderr, "GTVideoDecoder: the file cannot be played\n");
            m_output.Send(VideoProtocol::Failed);
            m_output.Drain();
            Quit(1);
        }
        m_output.Send(VideoProtocol::Duration, VideoProtocol::Int64(m_input.DurationMs()));
        m_output.Send(VideoProtocol::Loaded);
    }

    [[noreturn]] void Run()
    {
        for (;;)
        {
            m_output.Flush();
            // While playing, the picture after the one on view is decoded ahead.
            if (m_bPlaying && !m_bHasNext && !m_bAtEnd)
                DecodeAhead();
            // Requests read during the work above are carried out without waiting.
            char kind = 0;
            qsizetype size = 0;
            pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {STDOUT_FILENO, POLLOUT, 0}};
            if (::poll(fds, m_output.Waiting() ? 2 : 1, RequestAt(0, &kind, &size) ? 0 : WaitMs()) < 0 &&
                errno != EINTR)
                Quit(0);
            ReadInput();
            CarryRequests();
            if (m_bPlaying)
            {
                Advance();
                // Waiting for a picture due later, the decoder says it is there.
                m_output.KeepAlive();
            }
        }
    }

    unsigned Tick() override
    {
        if (ElapsedMs(m_lastTick) >= TickMs)
        {
            m_lastTick = Clock::now();
            m_output.Flush();
            m_output.KeepAlive();
            ReadInput();
        }
        return Waiting();
    }

private:
    // When the next picture is due on the video's time; with none to come, the end, once the last
    // picture has had its time.
    int64_t DueMs() const { return m_bHasNext ? m_nNextMs : m_input.EndMs(m_nShownMs, m_nShownHoldMs); }

    int64_t ClockMs() const { return ElapsedMs(m_base); }

    // How long the loop may sleep: until the next picture or the end is due, or a request comes, and
    // no longer than the editor may go without word while playing.
    int WaitMs() const
    {
        if (!m_bPlaying)
            return -1;
        return int(std::clamp<int64_t>(DueMs() - ClockMs(), 0, VideoProtocol::AliveMs));
    }

    void DecodeAhead()
    {
        m_bMidway = false;
        int64_t ms = 0, holdMs = 0;
        switch (m_input.Next(m_pNext, &ms, &holdMs, WaitingSeek | WaitingStop | WaitingPause))
        {
        case CInput::Picture:
            m_bHasNext = true;
            m_nNextMs = ms;
            m_nNextHoldMs = holdMs;
            break;
        case CInput::End:
            m_bAtEnd = true;
            break;
        case CInput::Broken:
            // The requests waiting come first.
            break;
        }
    }

    // Shows the next picture when its time has come; after the last one has had its time, the end.
    void Advance()
    {
        const int64_t now = ClockMs();
        const int64_t due = DueMs();
        if (now < due)
            return;
        if (!m_bHasNext)
        {
            if (m_bAtEnd)
            {
                m_bPlaying = false;
                m_bEnded = true;
                // The clock shows the end.
                m_output.Send(VideoProtocol::Position, VideoProtocol::Int64(due));
                m_output.Send(VideoProtocol::Ended);
            }
            return;
        }
        std::swap(m_pShown, m_pNext);
        m_bHasNext = false;
        m_nShownHoldMs = m_nNextHoldMs;
        // Running late (a decoder slower than the video), pictures are dropped unconverted, but
        // the view still changes four times a second.
        const bool late = now > due + 2 * m_input.FrameMs();
        if (!late || ElapsedMs(m_lastShown) > WayPictureMs)
            Show(m_pShown, due);
        else
            m_nShownMs = due;
    }

    bool Show(const AVFrame* frame, int64_t ms)
    {
        m_nShownMs = ms;
        m_bShownSent = false;
        const QByteArray message = m_converter.Message(frame, ms, m_input.SampleAspect());
        if (message.isEmpty())
            return false;
        m_output.Picture(message);
        m_lastShown = Clock::now();
        m_bShownSent = true;
        return true;
    }

    // Reads whatever the editor has sent, without waiting.
    void ReadInput()
    {
        char buffer[4096];
        for (;;)
        {
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n > 0)
            {
                m_in.append(buffer, qsizetype(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            Quit(0); // the editor closed the pipe or is gone
        }
    }

    // The kind of the complete request at `at` of what was read and its size; false when it is not
    // all there yet.
    bool RequestAt(qsizetype at, char* kind, qsizetype* size) const
    {
        if (m_in.size() - at < VideoProtocol::HeaderBytes)
            return false;
        const quint32 length = qFromLittleEndian<quint32>(m_in.constData() + at + 1);
        if (length > 8)
            Quit(2);
        *size = VideoProtocol::HeaderBytes + qsizetype(length);
        if (m_in.size() - at < *size)
            return false;
        *kind = m_in[at];
        return true;
    }

    // The requests waiting to be carried out.
    unsigned Waiting() const
    {
        unsigned waiting = 0;
        char kind = 0;
        qsizetype size = 0;
        for (qsizetype at = 0; RequestAt(at, &kind, &size); at += size)
            waiting |= kind == VideoProtocol::Seek    ? WaitingSeek
                       : kind == VideoProtocol::Stop  ? WaitingStop
                       : kind == VideoProtocol::Pause ? WaitingPause
                                                      : 0u;
        return waiting;
    }

    void CarryRequests()
    {
        char kind = 0;
        qsizetype size = 0;
        while (RequestAt(0, &kind, &size))
        {
            if (kind != VideoProtocol::Seek)
            {
                const QByteArray payload =
                    m_in.mid(VideoProtocol::HeaderBytes, size - VideoProtocol::HeaderBytes);
                m_in.remove(0, size);
                Carry(kind, payload);
                m_output.Send(VideoProtocol::Done);
                continue;
            }
            // Seeks in a row (the slider being dragged) are carried out once, to the newest time,
            // and answered together.
            int seeks = 0;
            int64_t seekMs = 0;
            while (RequestAt(0, &kind, &size) && kind == VideoProtocol::Seek)
            {
                if (size != VideoProtocol::HeaderBytes + 8)
                    Quit(2);
                seekMs = qFromLittleEndian<qint64>(m_in.constData() + VideoProtocol::HeaderBytes);
                m_in.remove(0, size);
                ++seeks;
            }
            Land(seekMs);
            // Playing goes on from the new picture.
            m_base = Clock::now() - std::chrono::milliseconds(m_nShownMs);
            for (int i = 0; i < seeks; ++i)
                m_output.Send(VideoProtocol::Done);
        }
    }

    void Carry(char kind, const QByteArray& payload)
    {
        if (!payload.isEmpty())
            Quit(2);
        switch (kind)
        {
        case VideoProtocol::Play:
            if (m_bPlaying)
                break;
            // Played again after its end, the video starts over.
            if (m_bEnded)
                Land(0);
            m_bPlaying = true;
            m_bMidway = false;
            m_base = Clock::now() - std::chrono::milliseconds(m_nShownMs);
            break;
        case VideoProtocol::Pause:
            m_bPlaying = false;
            break;
        case VideoProtocol::Stop:
            m_bPlaying = false;
            Land(0);
            break;
        default:
            Quit(2);
        }
    }

    // Shows the picture at or just before `ms` (the first one after it when there is none before)
    // and keeps the one after it for playing on: from the key frame before the time, decoded
    // forward, or on from where a seek broken off stopped when that is on the way. A newer seek, a
    // pause or a stop breaks the decoding off; while the slider is dragged, the picture reached so
    // far shows now and then.
    void Land(int64_t ms)
    {
        ms = std::clamp<int64_t>(ms, 0, MaxMs);
        bool have = m_bMidway && m_input.Reaches(ms);
        if (!have)
            m_input.MoveTo(ms);
        m_bMidway = false;
        m_bEnded = false;
        m_bHasNext = false;
        m_bAtEnd = false;
        for (;;)
        {
            // A pause breaks off only once a picture was reached, to stay on.
            int64_t time = 0, holdMs = 0;
            const CInput::Result result =
                m_input.Next(m_pNext, &time, &holdMs, WaitingSeek | WaitingStop | (have ? WaitingPause : 0u));
            if (result == CInput::Broken)
            {
                m_bMidway = have;
                const unsigned waiting = Waiting();
                if (have && !m_bShownSent && !(waiting & WaitingStop) &&
                    (!(waiting & WaitingSeek) || ElapsedMs(m_lastShown) >= WayPictureMs))
                    Show(m_pShown, m_nShownMs);
                return;
            }
            if (result == CInput::End)
            {
                m_bAtEnd = true;
                break;
            }
            if (!have || time <= ms)
            {
                std::swap(m_pShown, m_pNext);
                m_nShownMs = time;
                m_nShownHoldMs = holdMs;
                m_bShownSent = false;
                have = true;
                if (time > ms)
                    break;
                continue;
            }
            m_bHasNext = true;
            m_nNextMs = time;
            m_nNextHoldMs = holdMs;
            break;
        }
        if (have && !m_bShownSent)
            Show(m_pShown, m_nShownMs);
    }

    CInput m_input;
    CConverter m_converter;
    COutput m_output;
    QByteArray m_in;             // what the editor sent and is not carried out yet
    AVFrame* m_pShown = nullptr; // the picture on view
    AVFrame* m_pNext = nullptr;  // the picture after it, decoded ahead while playing
    int64_t m_nShownMs = 0;
    int64_t m_nShownHoldMs = 0;
    int64_t m_nNextMs = 0;
    int64_t m_nNextHoldMs = 0;
    bool m_bShownSent = false; // the picture on view went to the editor
    bool m_bHasNext = false;
    bool m_bAtEnd = false;  // nothing comes after the picture on view
    bool m_bEnded = false;  // played to the end, and not moved since
    bool m_bMidway = false; // a seek was broken off after the picture on view
    bool m_bPlaying = false;
    Clock::time_point m_base; // when the video's time 0 was, while playing
    Clock::time_point m_lastShown;
    Clock::time_point m_lastTick;
};

bool ParseSide(const char* text, int* side)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 1 || value > VideoProtocol::MaxSide)
        return false;
    *side = int(value);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    int width = 0, height = 0;
    if (argc != 4 || !ParseSide(argv[1], &width) || !ParseSide(argv[2], &height))
    {
        std::fprintf(stderr, "usage: GTVideoDecoder WIDTH HEIGHT FILE (sides 1 to %d)\n",
                     VideoProtocol::MaxSide);
        return 2;
    }
    // A write to a closed pipe fails with EPIPE instead of killing the process unannounced.
    ::signal(SIGPIPE, SIG_IGN);
    // A damaged file would fill the program's console with the libraries' complaints.
    av_log_set_level(AV_LOG_FATAL);
    CDecoder decoder(width, height);
    decoder.Load(argv[3]);
    decoder.Run();
}
