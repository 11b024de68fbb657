#pragma once

#include <QColor>
#include <QImage>
#include <QTest>

// The video clips of data/, made with ffmpeg by data/make-clips.sh. h264.avi, mpeg4.avi,
// mjpeg444.avi and mjpeg422.avi are 64 x 48 at 25 pictures a second: eight solid colours of 13
// pictures each (520 ms), 4.16 s in all; the MJPEG ones in full range, the H.264 one in BT.709 with
// B-frames (its first picture is stamped two pictures in). shortheader.avi is h264.avi whose headers
// say a quarter of its pictures (1.04 s); colours.ts and colours.mkv hold the same colours in H.264
// with B-frames, in MPEG-TS (no index, a key frame every 25 pictures) and in Matroska. wide.avi is
// 20 s of 1280 x 720 with a box standing still. frozen.mp4 holds the same colours, but its
// time-to-sample table puts each picture an hour after the one before, while its duration stays
// 4.16 s. damaged.avi is h264.avi with every picture's bytes garbled. slides.avi is a slide show of
// red, green and blue, one picture every 4 s (12 s); twopersecond.avi white, yellow, cyan and red at
// 2 pictures a second (2 s); fivepersecond.avi white, yellow, cyan, red and blue at 5 pictures a
// second (1 s) in H.264 with B-frames; anamorphic.avi 720 x 576 MPEG-4 whose pixels are 64:45 wide,
// 16:9 on screen, with a light disc round in that shape; container169.avi the same disc in H.264
// whose stream says square pixels, in an AVI that says 16:9; longgop.avi 60 s of 1280 x 720 with a
// box moving right and a single key frame (its first picture), so a seek decodes forward from its
// start. vp8altref.webm is 20 s of a 128 x 96 test pattern in VP8 with alternate reference frames:
// 594 packets for its 500 pictures. colours.mpg holds the eight colours in MPEG-2 with B-frames in
// MPEG-PS, whose length is read from its timestamps. noise.avi is 2 s of 192 x 144 noise in H.264 at
// 2 pictures a second, its key frames at 0 and 1 s, each picture some 20 kB. numbered.avi is 2 s of
// 64 x 48 MJPEG at 25 pictures a second whose picture n is red 10 x (n mod 25), green 30 x (n / 25),
// blue 128. last6-*.avi and
// last10-*.avi (MPEG-4 part 2, MPEG-2 and H.264 with B-frames, a key frame every 15 pictures, and
// MJPEG), last6-mpeg2.mpg and last10-mpeg2.mpg (MPEG-2 in MPEG-PS), last6-h264.ts and
// last10-h264.ts (H.264 with B-frames in MPEG-TS, key frames at 0 and 5 s alone) are 6 s and 10 s
// of a 32 x 32 test pattern at 25 pictures a second. noise.mp4 (its index after the pictures) and
// noise.mkv are 4 s of 128 x 96 noise in H.264 with B-frames at 25 pictures a second, each picture
// some 3 kB.
namespace VideoClips
{
constexpr int SegmentMs = 520;
constexpr qint64 DurationMs = 4160;
constexpr qint64 LongGopMs = 60000;

inline QRgb SegmentColour(int segment)
{
    // Full and mid tones: a full-range picture read as limited range, or one matrix for another,
    // moves the mid tones by more than a few levels.
    static const QRgb colours[] = {qRgb(255, 255, 255), qRgb(255, 255, 0),  qRgb(0, 255, 255),
                                   qRgb(40, 40, 40),    qRgb(200, 120, 60), qRgb(255, 0, 0),
                                   qRgb(60, 100, 180),  qRgb(128, 128, 128)};
    return colours[segment];
}

// The middle of a segment, where every clip shows its colour.
inline qint64 SegmentMiddleMs(int segment)
{
    return qint64(segment) * SegmentMs + SegmentMs / 2;
}

inline QString Path(const char* name)
{
    return QFINDTESTDATA(QStringLiteral("data/") + QLatin1String(name));
}

inline QRgb Centre(const QImage& picture)
{
    return picture.isNull() ? 0 : picture.pixel(picture.width() / 2, picture.height() / 2);
}

// Within a few levels of each other on every primary.
inline bool Near(QRgb a, QRgb b, int levels = 8)
{
    return qAbs(qRed(a) - qRed(b)) <= levels && qAbs(qGreen(a) - qGreen(b)) <= levels &&
           qAbs(qBlue(a) - qBlue(b)) <= levels;
}

inline QString Describe(QRgb colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
}
} // namespace VideoClips
