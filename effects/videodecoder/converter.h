#pragma once

extern "C"
{
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <QByteArray>

#include <cstdint>
#include <functional>

// Turns decoded pictures into the editor's RGB32 pictures in their display shape, scaled down to
// fit in the box with that shape kept, in the colours their stream says it holds (the range and the
// matrix).
class CConverter
{
public:
    // `tick` is called between the slices of a large picture, to keep the editor told.
    CConverter(int boxWidth, int boxHeight, std::function<void()> tick);
    ~CConverter();
    CConverter(const CConverter&) = delete;
    CConverter& operator=(const CConverter&) = delete;

    // The Frame message of this picture, followed by its Position; empty when it cannot be
    // converted. `sampleAspect` is the shape of its pixels.
    QByteArray Message(const AVFrame* frame, int64_t ms, AVRational sampleAspect);

    // The shape of a picture's pixels as FFmpeg guesses it (av_guess_sample_aspect_ratio): the
    // container's, where it names one, before the picture's own.
    static AVRational SampleAspect(AVRational container, const AVFrame* frame);

private:
    bool Prepare(const AVFrame* frame, AVRational sampleAspect);

    int m_nBoxWidth;
    int m_nBoxHeight;
    std::function<void()> m_tick;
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
