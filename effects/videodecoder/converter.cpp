#include "effects/videodecoder/converter.h"

#include "effects/videoprotocol/videoprotocol.h"

extern "C"
{
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cstring>

namespace
{
constexpr int SliceRows = 128;
// libswscale crashes on a picture given in slices where one of its filters
// spans more than about 170 source pixels: a side shrunk more than about 84 times (320 x 32768 into
// a box of 398, a wide picture into a box a few pixels wide), whatever the format, the slice's
// height or the other side. Given whole, the same picture converts. Such a picture goes whole, with
// a margin below that.
constexpr int64_t MaxSlicedShrink = 64;

// The old full-range formats stand for their plain twin with the full range.
AVPixelFormat PlainFormat(AVPixelFormat format, bool* fullRange)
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
int Matrix(AVColorSpace space)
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

// The picture's size in its display shape: the side its pixels stretch is not grown, the other is
// shrunk. A ratio beyond 1:8 or 8:1 is taken as damaged and left out.
void DisplaySize(const AVFrame* frame, AVRational aspect, int* width, int* height)
{
    *width = frame->width;
    *height = frame->height;
    if (aspect.num <= 0 || aspect.den <= 0 || aspect.num > 8 * int64_t(aspect.den) ||
        aspect.den > 8 * int64_t(aspect.num))
        return;
    if (aspect.num > aspect.den)
        *height = int(std::max<int64_t>(1, av_rescale(frame->height, aspect.den, aspect.num)));
    else
        *width = int(std::max<int64_t>(1, av_rescale(frame->width, aspect.num, aspect.den)));
}
} // namespace

CConverter::CConverter(int boxWidth, int boxHeight, std::function<void()> tick)
    : m_nBoxWidth(boxWidth), m_nBoxHeight(boxHeight), m_tick(std::move(tick))
{
}

CConverter::~CConverter()
{
    sws_freeContext(m_pScaler);
    av_free(m_pPixels);
}

AVRational CConverter::SampleAspect(AVRational container, const AVFrame* frame)
{
    if (container.num > 0 && container.den > 0)
        return container;
    return frame->sample_aspect_ratio;
}

QByteArray CConverter::Message(const AVFrame* frame, int64_t ms, AVRational sampleAspect)
{
    if (frame->width < 1 || frame->height < 1 || !Prepare(frame, sampleAspect))
        return QByteArray();
    // In slices, so that a large picture on a busy machine keeps the editor told; each slice
    // starts at its own first row of every plane (a chroma plane's rows are fewer). A picture
    // whose planes are not rows (a palette, say), or that is shrunk too far for slices, goes whole.
    const AVPixFmtDescriptor* description = av_pix_fmt_desc_get(m_sourceFormat);
    const bool sliced =
        description &&
        !(description->flags & (AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_BITSTREAM)) &&
        frame->width <= MaxSlicedShrink * m_nWidth && frame->height <= MaxSlicedShrink * m_nHeight;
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
        m_tick();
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

bool CConverter::Prepare(const AVFrame* frame, AVRational sampleAspect)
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
