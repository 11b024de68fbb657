/*
 * Decodes a GIF file into pixmaps shrunk to fit and keeps each frame's delay. Advance adds the
 * caller's elapsed milliseconds and steps through the frames by those delays, looping.
 */
#include "effects/gifanimation.h"

#include "effects/engine/gifloader.h"

namespace
{
// Files that ask for (almost) no delay play at the pace viewers usually give them.
constexpr int MinDelay = 20;
constexpr int DefaultDelay = 100;
} // namespace

void CGifAnimation::Load(const QString& path, const QSize& fit)
{
    frameArray.clear();
    delayArray.clear();
    nFrame = 0;
    nFrameTime = 0;
    const CGifFrames gif = CGifLoader::Load(path);
    for (int i = 0; i < gif.frameArray.size(); ++i)
    {
        const QImage& frame = gif.frameArray[i];
        frameArray << QPixmap::fromImage(
            frame.width() > fit.width() || frame.height() > fit.height()
                ? frame.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                : frame);
        delayArray << (gif.delayArray[i] < MinDelay ? DefaultDelay : gif.delayArray[i]);
    }
}

bool CGifAnimation::Advance(int ms)
{
    if (frameArray.size() < 2 || ms <= 0)
        return false;
    const int first = nFrame;
    nFrameTime += ms;
    // Every delay from Load is at least MinDelay, so this loop ends; a long tick can pass several
    // frames, and a full lap back to the same frame returns false.
    while (nFrameTime >= delayArray[nFrame])
    {
        nFrameTime -= delayArray[nFrame];
        nFrame = (nFrame + 1) % int(frameArray.size());
    }
    return nFrame != first;
}
