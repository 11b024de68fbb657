// The media editor's video decoder: GTVideoDecoder WIDTH HEIGHT FILE. FFmpeg's libraries open and
// decode the file here, in a process of its own, so that a damaged file that crashes or hangs the
// decoder takes down only this process; the editor then shows the video as unplayable. It answers
// the editor's requests on its standard input and sends the file's pictures, scaled down to fit in
// WIDTH x HEIGHT, on its standard output (effects/videoprotocol/videoprotocol.h).
//
// At load it sends the duration and the first picture, then Loaded; a file without a picture gets
// Failed. Playing is paced by the pictures' timestamps against a monotonic clock; while the editor
// has not taken the previous picture, only the newest waits, so the decoder's memory stays flat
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
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// Decoding errors in a row, with no picture between them, after which the stream counts as ended.
constexpr int MaxErrorsInARow = 500;
// The latest time a file may give (a year): a damaged timestamp stays within what the clock counts.
constexpr int64_t MaxMs = int64_t(1000) * 3600 * 24 * 365;

[[noreturn]] void Quit(int code)
{
    ::_exit(code);
}

// The pictures of the file's video stream, in order, from where it was last moved to.
class CInput
{
public:
    ~CInput()
    {
        av_frame_free(&m_pReceived);
        av_packet_free(&m_pPacket);
        avcodec_free_context(&m_pCodec);
        avformat_close_input(&m_pFormat);
    }

    // The path exactly as given, as a file: no byte of it is re-encoded, and no part of it is read
    // as a protocol or an option.
    bool Open(const char* path)
    {
        const std::string url = std::string("file:") + path;
        AVDictionary* options = nullptr;
        // Whatever the file holds (a playlist, say), nothing is read but files.
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        const int opened = avformat_open_input(&m_pFormat, url.c_str(), nullptr, &options);
        av_dict_free(&options);
        if (opened < 0)
            return false;
        // A container that names its video's codec and size is not probed further: probing decodes
        // the first pictures, and they are decoded for the view at once anyway.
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
        AVStream* stream = m_pFormat->streams[m_nStream];
        m_pCodec = avcodec_alloc_context3(codec);
        if (!m_pCodec || avcodec_parameters_to_context(m_pCodec, stream->codecpar) < 0)
            return false;
        // Two threads: each decoding thread holds a picture back before the first comes out, so more
        // of them make the first picture of a large clip late (on a busy machine, past the bound)
        // for little gain in pace.
        m_pCodec->thread_count = int(std::clamp(std::thread::hardware_concurrency(), 1u, 2u));
        if (avcodec_open2(m_pCodec, codec, nullptr) < 0)
            return false;
        m_pPacket = av_packet_alloc();
        m_pReceived = av_frame_alloc();
        if (!m_pPacket || !m_pReceived)
            return false;

        m_timeBase = stream->time_base;
        m_bTimed = m_timeBase.num > 0 && m_timeBase.den > 0;
        m_nStart = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
        const AVRational rate = av_guess_frame_rate(m_pFormat, stream, nullptr);
        if (rate.num > 0 && rate.den > 0)
            m_nFrameMs = std::clamp<int64_t>(av_rescale(1000, rate.den, rate.num), 1, 1000);
        if (m_pFormat->duration > 0)
            m_nDuration = av_rescale(m_pFormat->duration, 1000, AV_TIME_BASE);
        else if (m_bTimed && stream->duration > 0)
            m_nDuration = av_rescale_q(stream->duration, m_timeBase, AVRational{1, 1000});
        m_nDuration = std::clamp<int64_t>(m_nDuration, 0, MaxMs);
        return true;
    }

    int64_t DurationMs() const { return m_nDuration; }
    int64_t FrameMs() const { return m_nFrameMs; }

    // The next picture into `frame` and its time in ms; false at the end of the stream (or of what
    // can be decoded).
    bool Next(AVFrame* frame, int64_t* ms)
    {
        int errors = 0;
        for (;;)
        {
            const int received = avcodec_receive_frame(m_pCodec, frame);
            if (received == 0)
            {
                m_nLastMs = *ms = TimeOf(frame);
                return true;
            }
            if (received == AVERROR_EOF)
                return false;
            if (received != AVERROR(EAGAIN))
            {
                // A damaged picture: the decoder goes on with the next.
                if (++errors > MaxErrorsInARow)
                    return false;
                continue;
            }
            if (m_bDraining)
                return false;
            if (av_read_frame(m_pFormat, m_pPacket) < 0)
            {
                // The end of the file, or what cannot be read past: the pictures held come out.
                m_bDraining = true;
                avcodec_send_packet(m_pCodec, nullptr);
                continue;
            }
            if (m_pPacket->stream_index == m_nStream && avcodec_send_packet(m_pCodec, m_pPacket) < 0 &&
                ++errors > MaxErrorsInARow)
            {
                av_packet_unref(m_pPacket);
                return false;
            }
            av_packet_unref(m_pPacket);
        }
    }

    // Where a seek landed.
    struct CLanding
    {
        bool bShown = false; // a picture came
        int64_t nShownMs = 0;
        bool bNext = false; // the picture after it was decoded too
        int64_t nNextMs = 0;
        bool bEnd = false; // the stream ended after the picture shown
    };

    // The picture at or just before `ms` into `shown` (the first picture after it when there is none
    // before), and the one after it into `next` when it was decoded on the way: from the key frame
    // before the time, decoded forward.
    CLanding Seek(int64_t ms, AVFrame* shown, AVFrame* next)
    {
        MoveTo(ms);
        CLanding landing;
        AVFrame* picture = m_pReceived;
        int64_t time = 0;
        for (;;)
        {
            if (!Next(picture, &time))
            {
                landing.bEnd = true;
                break;
            }
            if (!landing.bShown || time <= ms)
            {
                av_frame_unref(shown);
                av_frame_move_ref(shown, picture);
                landing.bShown = true;
                landing.nShownMs = time;
                if (time > ms)
                    break;
                continue;
            }
            av_frame_unref(next);
            av_frame_move_ref(next, picture);
            landing.bNext = true;
            landing.nNextMs = time;
            break;
        }
        return landing;
    }

private:
    // A picture's time from the start of the stream in ms. Pictures without a usable timestamp
    // follow the one before at the stream's rate.
    int64_t TimeOf(const AVFrame* frame) const
    {
        int64_t ts = frame->best_effort_timestamp;
        if (ts == AV_NOPTS_VALUE)
            ts = frame->pts;
        if (ts == AV_NOPTS_VALUE || !m_bTimed)
            return std::min(m_nLastMs + m_nFrameMs, MaxMs);
        if (ts < m_nStart)
            return 0;
        int64_t sinceStart = 0;
        if (__builtin_sub_overflow(ts, m_nStart, &sinceStart))
            return MaxMs;
        return std::clamp<int64_t>(av_rescale_q(sinceStart, m_timeBase, AVRational{1, 1000}), 0, MaxMs);
    }

    void MoveTo(int64_t ms)
    {
        int64_t ts = m_nStart;
        if (m_bTimed &&
            __builtin_add_overflow(m_nStart,
                                   av_rescale_q_rnd(std::clamp<int64_t>(ms, 0, MaxMs), AVRational{1, 1000},
                                                    m_timeBase, AV_ROUND_DOWN),
                                   &ts))
            ts = m_nStart;
        // A file without an index goes back to its start, and is decoded forward from there.
        if (av_seek_frame(m_pFormat, m_nStream, ts, AVSEEK_FLAG_BACKWARD) < 0 &&
            av_seek_frame(m_pFormat, m_nStream, m_nStart, AVSEEK_FLAG_BACKWARD) < 0)
            av_seek_frame(m_pFormat, -1, 0, AVSEEK_FLAG_BYTE);
        avcodec_flush_buffers(m_pCodec);
        m_bDraining = false;
        m_nLastMs = 0;
    }

    AVFormatContext* m_pFormat = nullptr;
    AVCodecContext* m_pCodec = nullptr;
    AVPacket* m_pPacket = nullptr;
    AVFrame* m_pReceived = nullptr; // a picture being decoded during a seek
    int m_nStream = -1;
    AVRational m_timeBase{0, 1};
    bool m_bTimed = false; // the stream's time base can turn timestamps into ms
    int64_t m_nStart = 0;
    int64_t m_nFrameMs = 40;
    int64_t m_nDuration = 0;
    int64_t m_nLastMs = 0;
    bool m_bDraining = false;
};

// Turns decoded pictures into the editor's RGB32 pictures, scaled down to fit in the box with their
// aspect ratio kept, in the colours their stream says it holds (the range and the matrix).
class CConverter
{
public:
    explicit CConverter(int boxWidth, int boxHeight) : m_nBoxWidth(boxWidth), m_nBoxHeight(boxHeight) {}
    ~CConverter()
    {
        sws_freeContext(m_pScaler);
        av_free(m_pPixels);
    }

    // The Frame message of this picture, followed by its Position; empty when it cannot be
    // converted.
    QByteArray Message(const AVFrame* frame, int64_t ms)
    {
        if (frame->width < 1 || frame->height < 1 || !Prepare(frame))
            return QByteArray();
        uint8_t* planes[4] = {m_pPixels, nullptr, nullptr, nullptr};
        int strides[4] = {m_nStride, 0, 0, 0};
        if (sws_scale(m_pScaler, frame->data, frame->linesize, 0, frame->height, planes, strides) !=
            m_nHeight)
            return QByteArray();
        const qsizetype rowBytes = qsizetype(m_nWidth) * 4;
        QByteArray payload(VideoProtocol::FrameHeaderBytes + rowBytes * m_nHeight, Qt::Uninitialized);
        qToLittleEndian<quint32>(quint32(m_nWidth), payload.data());
        qToLittleEndian<quint32>(quint32(m_nHeight), payload.data() + 4);
        char* out = payload.data() + VideoProtocol::FrameHeaderBytes;
        for (int y = 0; y < m_nHeight; ++y)
            std::memcpy(out + y * rowBytes, m_pPixels + qsizetype(y) * m_nStride, size_t(rowBytes));
        return VideoProtocol::Message(VideoProtocol::Frame, payload) +
               VideoProtocol::Message(VideoProtocol::Position, VideoProtocol::Int64(ms));
    }

private:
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

    // The matrix of a stream; one that says none is taken as BT.601, as FFmpeg's own tools do.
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

    bool Prepare(const AVFrame* frame)
    {
        bool fullRange = frame->color_range == AVCOL_RANGE_JPEG;
        const AVPixelFormat format = PlainFormat(AVPixelFormat(frame->format), &fullRange);
        const int matrix = Matrix(frame->colorspace);
        if (m_pScaler && frame->width == m_nSourceWidth && frame->height == m_nSourceHeight &&
            format == m_sourceFormat && fullRange == m_bFullRange && matrix == m_nMatrix)
            return true;
        sws_freeContext(m_pScaler);
        m_pScaler = nullptr;
        m_nSourceWidth = frame->width;
        m_nSourceHeight = frame->height;
        m_sourceFormat = format;
        m_bFullRange = fullRange;
        m_nMatrix = matrix;

        // Scaled down only, to fit in the box.
        m_nWidth = frame->width;
        m_nHeight = frame->height;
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
    SwsContext* m_pScaler = nullptr;
    int m_nSourceWidth = 0;
    int m_nSourceHeight = 0;
    AVPixelFormat m_sourceFormat = AV_PIX_FMT_NONE;
    bool m_bFullRange = false;
    int m_nMatrix = -1;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nStride = 0;
    uint8_t* m_pPixels = nullptr;
};

// What goes to the editor: messages in the order given, and at most one picture waiting behind the
// one being written. A newer picture replaces the one waiting; a picture waiting goes before the
// messages given after it.
class COutput
{
public:
    COutput()
    {
        // Nothing waits on the editor: a busy editor costs dropped pictures, never a blocked decoder
        // that could not answer its requests.
        ::fcntl(STDOUT_FILENO, F_SETFL, ::fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
    }

    void Picture(const QByteArray& message)
    {
        if (!message.isEmpty())
            m_picture = message;
    }
    void Send(char kind, const QByteArray& payload = QByteArray())
    {
        m_messages += VideoProtocol::Message(kind, payload);
    }
    bool Waiting() const
    {
        return m_nWritten < m_writing.size() || !m_picture.isEmpty() || !m_messages.isEmpty();
    }

    // Writes what the pipe takes now.
    void Flush()
    {
        for (;;)
        {
            if (m_nWritten == m_writing.size())
            {
                m_writing = std::move(m_picture);
                m_writing += m_messages;
                m_nWritten = 0;
                m_picture = QByteArray();
                m_messages.clear();
                if (m_writing.isEmpty())
                    return;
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
    QByteArray m_writing;
    qsizetype m_nWritten = 0;
    QByteArray m_picture;
    QByteArray m_messages;
};

class CDecoder
{
public:
    CDecoder(int boxWidth, int boxHeight) : m_converter(boxWidth, boxHeight)
    {
        m_pShown = av_frame_alloc();
        m_pNext = av_frame_alloc();
        if (!m_pShown || !m_pNext)
            Quit(1);
    }
    ~CDecoder()
    {
        av_frame_free(&m_pShown);
        av_frame_free(&m_pNext);
    }

    // The file's duration and first picture, then Loaded; Failed when it has no picture to show.
    void Load(const char* path)
    {
        int64_t ms = 0;
        if (!m_input.Open(path) || !m_input.Next(m_pShown, &ms) || !Show(m_pShown, ms))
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
            {
                m_bHasNext = m_input.Next(m_pNext, &m_nNextMs);
                m_bAtEnd = !m_bHasNext;
            }
            pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {STDOUT_FILENO, POLLOUT, 0}};
            if (::poll(fds, m_output.Waiting() ? 2 : 1, WaitMs()) < 0 && errno != EINTR)
                Quit(0);
            if (fds[0].revents & (POLLIN | POLLHUP | POLLERR))
                ReadRequests();
            if (m_bPlaying)
                Advance();
        }
    }

private:
    // When the next picture is due on the video's time: the end after the last picture has had its
    // time.
    int64_t DueMs() const { return m_bHasNext ? m_nNextMs : m_nShownMs + m_input.FrameMs(); }

    int64_t ClockMs() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_base).count();
    }

    // How long the loop may sleep: until the next picture or the end is due, or until a request
    // comes; never long, so that a file's absurd timestamps cannot put the decoder to sleep.
    int WaitMs() const
    {
        if (!m_bPlaying)
            return -1;
        return int(std::clamp<int64_t>(DueMs() - ClockMs(), 0, 1000));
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
                m_output.Send(VideoProtocol::Ended);
            }
            return;
        }
        std::swap(m_pShown, m_pNext);
        m_bHasNext = false;
        // Running late (a decoder slower than the video), pictures are dropped unconverted, but
        // the view still changes four times a second.
        const bool late = now > due + 2 * m_input.FrameMs();
        if (!late || Clock::now() - m_lastShown > std::chrono::milliseconds(250))
            Show(m_pShown, due);
        else
            m_nShownMs = due;
    }

    bool Show(const AVFrame* frame, int64_t ms)
    {
        m_nShownMs = ms;
        const QByteArray message = m_converter.Message(frame, ms);
        if (message.isEmpty())
            return false;
        m_output.Picture(message);
        m_lastShown = Clock::now();
        return true;
    }

    void ReadRequests()
    {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        if (n <= 0)
            Quit(0); // the editor closed the pipe or is gone
        m_in.append(buffer, qsizetype(n));
        // Seeks in a row (the slider being dragged) are carried out once, to the newest time, and
        // answered together.
        int seeks = 0;
        int64_t seekMs = 0;
        while (m_in.size() >= VideoProtocol::HeaderBytes)
        {
            const quint32 length = qFromLittleEndian<quint32>(m_in.constData() + 1);
            if (length > 8)
                Quit(2);
            if (m_in.size() < VideoProtocol::HeaderBytes + qsizetype(length))
                break;
            const char kind = m_in[0];
            const QByteArray payload = m_in.mid(VideoProtocol::HeaderBytes, qsizetype(length));
            m_in.remove(0, VideoProtocol::HeaderBytes + qsizetype(length));
            if (kind == VideoProtocol::Seek)
            {
                if (payload.size() != 8)
                    Quit(2);
                seekMs = qFromLittleEndian<qint64>(payload.constData());
                ++seeks;
                continue;
            }
            if (seeks > 0)
                SeekTo(seekMs, seeks);
            seeks = 0;
            Carry(kind, payload);
            m_output.Send(VideoProtocol::Done);
        }
        if (seeks > 0)
            SeekTo(seekMs, seeks);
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
                MoveTo(0);
            m_bPlaying = true;
            m_base = Clock::now() - std::chrono::milliseconds(m_nShownMs);
            break;
        case VideoProtocol::Pause:
            m_bPlaying = false;
            break;
        case VideoProtocol::Stop:
            m_bPlaying = false;
            MoveTo(0);
            break;
        default:
            Quit(2);
        }
    }

    void SeekTo(int64_t ms, int answers)
    {
        MoveTo(std::max<int64_t>(ms, 0));
        // Playing goes on from the new picture.
        m_base = Clock::now() - std::chrono::milliseconds(m_nShownMs);
        for (int i = 0; i < answers; ++i)
            m_output.Send(VideoProtocol::Done);
    }

    // Shows the picture at or just before `ms`, and keeps the one after it for playing on.
    void MoveTo(int64_t ms)
    {
        const CInput::CLanding landing = m_input.Seek(ms, m_pShown, m_pNext);
        m_bEnded = false;
        m_bHasNext = landing.bNext;
        m_nNextMs = landing.nNextMs;
        m_bAtEnd = landing.bEnd;
        if (landing.bShown)
            Show(m_pShown, landing.nShownMs);
    }

    CInput m_input;
    CConverter m_converter;
    COutput m_output;
    QByteArray m_in;
    AVFrame* m_pShown = nullptr; // the picture on view
    AVFrame* m_pNext = nullptr;  // the picture after it, decoded ahead while playing
    int64_t m_nShownMs = 0;
    int64_t m_nNextMs = 0;
    bool m_bHasNext = false;
    bool m_bAtEnd = false; // nothing comes after the picture on view
    bool m_bEnded = false; // played to the end, and not moved since
    bool m_bPlaying = false;
    Clock::time_point m_base; // when the video's time 0 was, while playing
    Clock::time_point m_lastShown;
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
