/*
 * Declares the generator, whose frames, counts and grid fields are public, so callers read
 * frameArray, nFrames and nCurFrame directly once an operation returns. Patterns go through the
 * private Accept, Start and Build with one AddNew step each; text goes through DrawTextInImage,
 * AllocateText and CopyRow.
 */
#pragma once

#include "effects/engine/effect.h"
#include "effects/engine/effectrandom.h"
#include "model/gtcolor.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QString>

#include <vector>

// The frames of the matrix animation patterns and of the matrix text: one colour per pixel of a
// rows x columns grid, row-major. Every operation replaces the previous frames and returns their
// count.
//
// An operation refuses (returns 0 and keeps the previous frames) on a grid without pixels, a size,
// count or increment below 1, a colour list shorter than what the pattern reads, or frames (and,
// for text, pictures) that would take more than EFFECT_MAX_FRAME_BYTES.
class CMatrixGenerator
{
public:
    // Circle and Square take vertical but ignore it; both read count colours.
    int Circle(int rows, int cols, int size, int count, int inc, bool reverse, bool fade, bool comeBack,
               bool vertical, const QList<CGTColor>& colors);
    int Square(int rows, int cols, int size, int count, int inc, bool reverse, bool fade, bool comeBack,
               bool vertical, const QList<CGTColor>& colors);
    // Rain ignores reverse, fade and comeBack. drops takes the place of count, and two colours are
    // read.
    int Rain(int rows, int cols, int size, int drops, int inc, bool reverse, bool fade, bool comeBack,
             bool vertical, const QList<CGTColor>& colors);
    // halfAngle is compared with angles from acos, so it is in radians; vertical is ignored.
    int Butterfly(int rows, int cols, float halfAngle, bool reverse, bool fade, bool comeBack, bool vertical,
                  const QList<CGTColor>& colors);
    // Lines ignores fade and vertical and reads three colours.
    int Lines(int rows, int cols, int size, int count, bool reverse, bool fade, bool comeBack, bool vertical,
              const QList<CGTColor>& colors);
    int Rainbow(int rows, int cols, int size, int count, int inc, bool reverse, bool fade, bool comeBack,
                bool vertical, const QList<CGTColor>& colors);
    int Wave(int rows, int cols, int size, int count, int inc, bool reverse, bool fade, bool comeBack,
             bool vertical, const QList<CGTColor>& colors);
    int Wave2(int rows, int cols, int size, int count, int inc, bool reverse, bool fade, bool comeBack,
              bool vertical, const QList<CGTColor>& colors);
    // horzOffset is used by still and vertical text, and vertOffset by still and horizontal text.
    int Text(int rows, int cols, const QString& text, const QFont& font, int horzOffset, int vertOffset,
             eDirection dir, const CGTColor& textColor, const CGTColor& backColor);

    void ReleaseMemory();

    // One array of nPixels colours per frame; pixel (r, c) is element r x nCols + c.
    std::vector<std::vector<CGTColor>> frameArray;
    // Equals nFrames after a successful operation. During Build it holds the number of steps made,
    // which is where FillComeBack starts.
    int nCurFrame = 0;
    int nFrames = 0;
    int nRows = 0;
    int nCols = 0;
    int nPixels = 0;
    // nSize, nCount and nInc are set by Start for the patterns. Rain puts its drop count in
    // nCount, and text leaves all three as they were.
    int nSize = 0;
    int nCount = 0;
    int nInc = 0;
    // A copy of the caller's colours; how many of them are read depends on the pattern.
    QList<CGTColor> colorArray;
    // Seeded from the clock only by Rain, through InitRandom.
    CEffectRandom random;

private:
    bool Accept(int rows, int cols, int size, int count, int inc, int colorsRead,
                const QList<CGTColor>& colors, qint64 frames) const;
    void Start(int rows, int cols, int size, int count, int inc, const QList<CGTColor>& colors, int frames);
    // Runs the step for every t, then adds the come-back copies; returns 0 when Accept refuses.
    template <class Step>
    int Build(int rows, int cols, int size, int count, int inc, int colorsRead, const QList<CGTColor>& colors,
              qint64 n, bool atStep, bool comeBack, Step step);
    void PaintLine(std::vector<CGTColor>& pixels, int pos, bool vertical, const CGTColor& color);
    void AllocateMemory();
    void FillBackground(std::vector<CGTColor>& frame, const CGTColor& color);
    void FillComeBack();
    int GetVerticalPos(int n) const;
    void InitRandom() { random.SeedFromClock(); }
    int GetRandomValue(int n);
    float CenterX() const;
    float CenterY() const;
    CGTColor BandColor(float v, bool fade) const;

    void AddNewCircle(int frame, int t, bool fade);
    void AddNewSquare(int frame, int t, bool fade);
    void AddFirstRain(int drops, bool vertical);
    void AddNewRain(int t, int drops, bool vertical, bool heads, const std::vector<CGTColor>& trail);
    void AddRainHeads(std::vector<CGTColor>& frame, int drops, bool vertical);
    void AddNewButterfly(int frame, int t, float halfAngle, bool fade);
    void AddNewLines(int frame, int t);
    void AddNewRainbow(int frame, int t, bool fade, bool vertical);
    void AddNewWave(int frame, int t, bool fade, bool vertical);
    void AddNewWave2(int frame, int t, bool fade, bool vertical);

    // Text.
    QRect GetTextBoundingRect(const QString& text, const QFont& font) const;
    bool DrawTextInImage(const QString& text, const QFont& font, const CGTColor& textColor,
                         const CGTColor& backColor, QImage& image, bool ownHeight) const;
    void CopyRow(CGTColor* dest, int count, int x0, int y, const QImage& image, const CGTColor& color) const;
    // Sizes the frames without clearing them, so each text writer must cover every pixel.
    bool AllocateText(qint64 frames);
    int StaticText(const QString& text, const QFont& font, int horzOffset, int vertOffset,
                   const CGTColor& textColor, const CGTColor& backColor);
    int HorzText(const QString& text, const QFont& font, int vertOffset, eDirection dir,
                 const CGTColor& textColor, const CGTColor& backColor);
    int VertText(const QString& text, const QFont& font, int horzOffset, eDirection dir,
                 const CGTColor& textColor, const CGTColor& backColor);
    void AddNewHorzText(int frame, int t, int vertOffset, const QImage& image, const CGTColor& backColor);
    void AddNewVertText(int frame, int t, int horzOffset, const QList<QImage>& images, int wordHeight,
                        const CGTColor& backColor);
};
