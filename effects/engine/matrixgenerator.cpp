/*
 * Builds the frames of the matrix patterns and of scrolling text into frameArray. Each pattern
 * works out its step count from size, count and increment. Build then checks that count with
 * Accept, sizes the frames through Start, calls the pattern's AddNew step once per step t and,
 * with come back, appends the same frames in reverse. Most patterns colour a pixel by a band value
 * v, which is a distance or position plus t × inc, divided by size; BandColor turns v into one of
 * count colours. The rain pattern instead shifts each frame from the one before it. Text is drawn
 * once with QPainter into a picture, and each frame copies a window of that picture through
 * CopyRow.
 */
#include "effects/engine/matrixgenerator.h"

#include "effects/engine/effectmath.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double PI = 3.14159265358979323846;
// Left and vertically centred. GetTextBoundingRect and DrawTextInImage use the same flags, so the
// measured box matches what is drawn.
const Qt::Alignment TEXT_ALIGN = Qt::AlignLeft | Qt::AlignVCenter;
} // namespace

// Refuses a grid, size, count or increment below 1, fewer than colorsRead colours, or no frames.
// The byte total is computed in 64 bits because frames is qint64, so 100000 frames of a 100 × 100
// grid are compared without overflowing int.
bool CMatrixGenerator::Accept(int rows, int cols, int size, int count, int inc, int colorsRead,
                              const QList<CGTColor>& colors, qint64 frames) const
{
    if (rows < 1 || cols < 1 || size < 1 || count < 1 || inc < 1 || colors.size() < colorsRead || frames < 1)
        return false;
    return frames * rows * cols * qint64(sizeof(CGTColor)) <= EFFECT_MAX_FRAME_BYTES;
}

// Called only after Accept has passed, so a refusal leaves the previous frames and fields in
// place. It then sizes every frame and clears it.
void CMatrixGenerator::Start(int rows, int cols, int size, int count, int inc, const QList<CGTColor>& colors,
                             int frames)
{
    nRows = rows;
    nCols = cols;
    nPixels = rows * cols;
    nSize = size;
    nCount = count;
    nInc = inc;
    colorArray.clear();
    colorArray = colors;
    nFrames = frames;
    AllocateMemory();
}

void CMatrixGenerator::ReleaseMemory()
{
    frameArray.clear();
}

// As for the sequencer: frames already there are cleared and reused.
void CMatrixGenerator::AllocateMemory()
{
    // resize keeps the frame vectors already present, and the assign below gives each one nPixels
    // default colours, whatever size it had before.
    frameArray.resize(size_t(nFrames));
    for (std::vector<CGTColor>& frame : frameArray)
        frame.assign(size_t(nPixels), CGTColor());
    nCurFrame = 0;
}

void CMatrixGenerator::FillBackground(std::vector<CGTColor>& frame, const CGTColor& color)
{
    std::fill(frame.begin(), frame.end(), color);
}

void CMatrixGenerator::FillComeBack()
{
    // With nCurFrame = n and nFrames = 2n, frame n + j copies frame n - 1 - j. For n = 3, frames
    // 3, 4 and 5 repeat frames 2, 1 and 0, so the animation plays back to its start.
    for (int j = nCurFrame; j < nFrames; ++j)
        frameArray[size_t(j)] = frameArray[size_t(nFrames - 1 - j)];
    nCurFrame = nFrames;
}

int CMatrixGenerator::GetVerticalPos(int n) const
{
    // Maps an index counted down the columns to the row-major one. With 3 rows and 4 columns, n =
    // 4 is row 1, column 1, which is element 5.
    return (n % nRows) * nCols + n / nRows;
}

// For a draw d below 2^31 the result is floor(n × d / 2^31), which lies in 0 .. n - 1.
int CMatrixGenerator::GetRandomValue(int n)
{
    // In 64 bits: in single precision a draw near 2^31 would round up to n itself.
    return int((qint64(n) * random.Next()) >> 31);
}

// The centre lies on a half pixel: 2.5 for 5 columns, 1.5 for 4.
float CMatrixGenerator::CenterX() const
{
    return nCols % 2 ? float(nCols) / 2.0f : float(nCols / 2) - 0.5f;
}

float CMatrixGenerator::CenterY() const
{
    return nRows % 2 ? float(nRows) / 2.0f : float(nRows / 2) - 0.5f;
}

// v counts bands: its whole part picks colour k mod count, and its fraction says how far the next
// colour has come in. For v = 2.25 and three colours, fade gives 0.75 of colour 2 and 0.25 of
// colour 0; without fade the result is colour 2.
CGTColor CMatrixGenerator::BandColor(float v, bool fade) const
{
    const int k = int(v);
    const int b = k % nCount;
    if (!fade)
        return colorArray[b];
    const float w = 1.0f - (v - float(k));
    return EffectBlend(colorArray[b], w, colorArray[(b + 1) % nCount], 1.0f - w);
}

// The course every pattern but the fountain follows: refuse, or allocate N frames (2N with come
// back), build steps t = 0 .. N - 1 in order, each stored at frame t or N - 1 - t, then the
// come-back copies.
template <class Step>
int CMatrixGenerator::Build(int rows, int cols, int size, int count, int inc, int colorsRead,
                            const QList<CGTColor>& colors, qint64 n, bool atStep, bool comeBack, Step step)
{
    // Come back doubles the frames before Accept checks their size. With n = 0, which the patterns
    // pass when inc is below 1, Accept refuses.
    const qint64 frames = comeBack ? 2 * n : n;
    if (!Accept(rows, cols, size, count, inc, colorsRead, colors, frames))
        return 0;
    Start(rows, cols, size, count, inc, colors, int(frames));
    // When atStep is false, step t is stored at frame n - 1 - t, so the same steps play in the
    // opposite order.
    for (int t = 0; t < n; ++t)
        step(atStep ? t : int(n) - 1 - t, t);
    // FillComeBack starts copying at nCurFrame, so nCurFrame has to point just past the built
    // steps.
    nCurFrame = int(n);
    if (comeBack)
        FillComeBack();
    return nFrames;
}

// Circles: rings around the centre.
int CMatrixGenerator::Circle(int rows, int cols, int size, int count, int inc, bool reverse, bool fade,
                             bool comeBack, bool, const QList<CGTColor>& colors)
{
    // n × inc covers size × count pixels, one full pass through the count bands, so the last step
    // leads back into the first. Size 10, count 3 and inc 2 give 15 steps. Passing count as
    // colorsRead makes Accept demand every colour that BandColor reads.
    const qint64 n = inc < 1 ? 0 : qint64(size) * count / inc;
    return Build(rows, cols, size, count, inc, count, colors, n, reverse, comeBack,
                 [&](int frame, int t) { AddNewCircle(frame, t, fade); });
}

void CMatrixGenerator::AddNewCircle(int frame, int t, bool fade)
{
    std::vector<CGTColor>& pixels = frameArray[size_t(frame)];
    const float cx = CenterX();
    const float cy = CenterY();
    // Because t × inc is added to the distance, a given band sits inc pixels nearer the centre at
    // each step, so the rings close in as t rises.
    const float d = float(qint64(t) * nInc);
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < nCols; ++c)
        {
            const float dx = float(c) - cx;
            const float dy = float(r) - cy;
            const float v = (std::sqrt(dx * dx + dy * dy) + d) / float(nSize);
            pixels[size_t(r * nCols + c)] = BandColor(v, fade);
        }
}

// Rhombus: diamond bands between the corners and the centre, one quarter mirrored. On a single row
// or column the quarter is empty; the mirror index then stays at 0 so nothing outside is read.
int CMatrixGenerator::Square(int rows, int cols, int size, int count, int inc, bool reverse, bool fade,
                             bool comeBack, bool, const QList<CGTColor>& colors)
{
    const qint64 n = inc < 1 ? 0 : qint64(size) * count / inc;
    // For the same reverse flag, Square stores its steps in the opposite order to Circle.
    return Build(rows, cols, size, count, inc, count, colors, n, !reverse, comeBack,
                 [&](int frame, int t) { AddNewSquare(frame, t, fade); });
}

void CMatrixGenerator::AddNewSquare(int frame, int t, bool fade)
{
    std::vector<CGTColor>& pixels = frameArray[size_t(frame)];
    for (int r = 0; r < nRows; ++r)
    {
        // rq is the distance to the nearer top or bottom edge, capped at the last row of the upper
        // half. For 6 rows, r = 0 .. 5 gives 0, 1, 2, 2, 1, 0. For one row the cap is -1, and qMax
        // lifts it to 0.
        const int rq = qMax(0, std::min({r, nRows - 1 - r, nRows / 2 - 1}));
        for (int c = 0; c < nCols; ++c)
        {
            const int cq = qMax(0, std::min({c, nCols - 1 - c, nCols / 2 - 1}));
            // Pixels with equal rq + cq share a band, and t × inc moves the bands as it does for
            // the circles.
            const float v = float(qint64(t) * nInc + rq + cq) / float(nSize);
            pixels[size_t(r * nCols + c)] = BandColor(v, fade);
        }
    }
}

// Fountain: drops enter at one edge and travel across, each with a fading trail.
int CMatrixGenerator::Rain(int rows, int cols, int size, int drops, int inc, bool, bool, bool, bool vertical,
                           const QList<CGTColor>& colors)
{
    // Checked here because the frame count divides by inc before Accept sees it.
    if (inc < 1)
        return 0;
    // Drops move one pixel per frame, and the frames cover six lengths of the matrix plus the
    // size. Horizontally, 10 columns with size 4 and inc 1 give 64 frames.
    const qint64 n = ((qint64(vertical ? rows : cols)) * 6 + size) / inc;
    // Count 1 is passed because drops is not a band count. Accept checks the two colours read: 0
    // for the background and 1 for the drop heads.
    if (!Accept(rows, cols, size, 1, inc, 2, colors, n))
        return 0;
    // Here nCount holds the drop count, not a number of bands.
    Start(rows, cols, size, drops, inc, colors, int(n));
    InitRandom();
    std::vector<CGTColor> trail(static_cast<size_t>(nSize));
    float d = 1.0f;
    // The trail runs from colour 1 toward colour 0 in steps of 1/size. Size 4 gives weights of 1,
    // 0.75, 0.5 and 0.25 for colour 1.
    for (int j = 0; j < nSize; ++j)
    {
        trail[size_t(j)] = EffectBlend(colorArray[1], d, colorArray[0], 1.0f - d);
        d -= 1.0f / float(nSize);
    }
    AddFirstRain(drops, vertical);
    // Each frame is built from the one before it, so the order must stay ascending. No new heads
    // appear in the last rows + size frames, which lets the drops run out before the end.
    for (int t = 1; t < nFrames; ++t)
        AddNewRain(t, drops, vertical, qint64(t) < qint64(nFrames) - nRows - nSize, trail);
    nCurFrame = nFrames;
    return nFrames;
}

void CMatrixGenerator::AddRainHeads(std::vector<CGTColor>& frame, int drops, bool vertical)
{
    for (int i = 0; i < drops; ++i)
    {
        // The draw spans 0 .. nCols, and the cap puts nCols on the last column. Vertical heads sit
        // in row 0 and horizontal ones in column 0.
        if (vertical)
            frame[size_t(qMin(GetRandomValue(nCols + 1), nCols - 1))] = colorArray[1];
        else
            frame[size_t(qMin(GetRandomValue(nRows + 1), nRows - 1) * nCols)] = colorArray[1];
    }
}

void CMatrixGenerator::AddFirstRain(int drops, bool vertical)
{
    std::vector<CGTColor>& frame = frameArray[0];
    AddRainHeads(frame, drops, vertical);
    // Everything except the heads just placed on the entry edge becomes background, so frame 0
    // holds only those heads.
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < nCols; ++c)
        {
            CGTColor& pixel = frame[size_t(r * nCols + c)];
            const bool edge = vertical ? r == 0 : c == 0;
            if (!edge || pixel != colorArray[1])
                pixel = colorArray[0];
        }
}

void CMatrixGenerator::AddNewRain(int t, int drops, bool vertical, bool heads,
                                  const std::vector<CGTColor>& trail)
{
    std::vector<CGTColor>& frame = frameArray[size_t(t)];
    const std::vector<CGTColor>& last = frameArray[size_t(t - 1)];
    // Heads go in before the pass below, so that pass can tell a fresh head, already colour 1,
    // from an edge pixel it still has to work out.
    if (heads)
        AddRainHeads(frame, drops, vertical);
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < nCols; ++c)
        {
            const size_t p = size_t(r * nCols + c);
            const bool edge = vertical ? r == 0 : c == 0;
            if (!edge)
            {
                // Inside the matrix each pixel takes its upstream neighbour from the previous
                // frame, so everything moves one pixel per frame away from the entry edge.
                frame[p] = vertical ? last[size_t((r - 1) * nCols + c)] : last[p - 1];
                continue;
            }
            if (frame[p] == colorArray[1])
                continue;
            CGTColor next = colorArray[0];
            // An edge pixel steps one place down the trail: if the previous frame held trail[j],
            // it now holds trail[j + 1]. The last trail entry, or any colour not in the trail,
            // turns to background. The copies moving inward then show a fading tail behind each
            // head.
            for (int j = 0; j + 1 < nSize; ++j)
                if (last[p] == trail[size_t(j)])
                {
                    next = trail[size_t(j + 1)];
                    break;
                }
            frame[p] = next;
        }
}

// Headlight: two opposite wings turning half a revolution.
int CMatrixGenerator::Butterfly(int rows, int cols, float halfAngle, bool reverse, bool fade, bool comeBack,
                                bool, const QList<CGTColor>& colors)
{
    // There are always 20 steps of π/20 each, so the wings turn half a revolution. Because the
    // wings are opposite, the next step would match the first. Size, count and inc of 1 only
    // satisfy Accept; colours 0 and 1 are read.
    return Build(rows, cols, 1, 1, 1, 2, colors, 20, !reverse, comeBack,
                 [&](int frame, int t) { AddNewButterfly(frame, t, halfAngle, fade); });
}

void CMatrixGenerator::AddNewButterfly(int frame, int t, float halfAngle, bool fade)
{
    std::vector<CGTColor>& pixels = frameArray[size_t(frame)];
    const float theta = float(double(t) * PI / 20.0);
    const float ux = std::sin(theta);
    const float uy = std::cos(theta);
    const float cx = CenterX();
    const float cy = CenterY();
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < nCols; ++c)
        {
            const float h = float(c) - cx;
            // m is measured upward from the centre, so at t = 0, with u = (0, 1), the wings stand
            // vertically.
            const float m = float(nRows - r) - cy - 1.0f;
            const float o = std::sqrt(h * h + m * m);
            // p is the cosine of the angle between the pixel's direction from the centre and the
            // wing axis u.
            float p = (h * ux + m * uy) / o;
            // Rounding can carry the cosine just past 1 (and 0 / 0 gives NaN): acos needs -1..1.
            if (!(p > -1.0f))
                p = -1.0f;
            else if (p > 1.0f)
                p = 1.0f;
            const float alpha = std::acos(p);
            const float beta = std::acos(-p);
            CGTColor color = colorArray[0];
            // alpha is the angle to one wing axis and beta the angle to the opposite one. A pixel
            // within halfAngle of either, in radians as acos gives them, belongs to a wing.
            const float a = alpha <= halfAngle ? alpha : beta;
            if (alpha <= halfAngle || beta <= halfAngle)
            {
                if (fade)
                {
                    // With fade, a wing is colour 1 on its axis and blends toward colour 0 at its
                    // edge; a = halfAngle / 2 gives half of each.
                    const float q = a / halfAngle;
                    color = EffectBlend(colorArray[0], q, colorArray[1], 1.0f - q);
                }
                else
                    color = colorArray[1];
            }
            pixels[size_t(r * nCols + c)] = color;
        }
}

// Border Lines: lines from the border toward the centre, size steps apart.
int CMatrixGenerator::Lines(int rows, int cols, int size, int count, bool reverse, bool, bool comeBack, bool,
                            const QList<CGTColor>& colors)
{
    const int most = qMax(rows, cols);
    const qint64 n = most / 2 + qint64(size) * count + most % 2;
    // inc 1 only satisfies Accept. Three colours are read: background, vertical lines and
    // horizontal lines.
    return Build(rows, cols, size, count, 1, 3, colors, n, reverse, comeBack,
                 [&](int frame, int t) { AddNewLines(frame, t); });
}

void CMatrixGenerator::AddNewLines(int frame, int t)
{
    std::vector<CGTColor>& pixels = frameArray[size_t(frame)];
    FillBackground(pixels, colorArray[0]);
    const float cx = CenterX();
    const float cy = CenterY();
    for (int i = 0; i < nCount; ++i)
    {
        // Line i enters size × (count - i) steps in. Line count - 1 comes first, and each earlier
        // line follows size steps behind; f is the line's distance from the border.
        const qint64 f = t - qint64(nSize) * (nCount - i);
        if (f < 0)
            continue;
        // Comparing f with the centre keeps f and its mirror inside the grid. With 5 columns the
        // centre is 2.5, so f stops at 2.
        if (float(f) <= cx)
            for (int r = 0; r < nRows; ++r)
            {
                pixels[size_t(r * nCols + f)] = colorArray[1];
                pixels[size_t(r * nCols + nCols - 1 - f)] = colorArray[1];
            }
        if (float(f) <= cy)
            for (int c = 0; c < nCols; ++c)
            {
                pixels[size_t(f * nCols + c)] = colorArray[2];
                pixels[size_t((nRows - 1 - f) * nCols + c)] = colorArray[2];
            }
    }
}

// Rainbow: the colours flow through the matrix as one long line, row after row (or column after
// column).
int CMatrixGenerator::Rainbow(int rows, int cols, int size, int count, int inc, bool reverse, bool fade,
                              bool comeBack, bool vertical, const QList<CGTColor>& colors)
{
    // There are at least two steps, even when size × count is below inc.
    const qint64 n = inc < 1 ? 0 : qMax<qint64>(2, qint64(size) * count / inc);
    return Build(rows, cols, size, count, inc, count, colors, n, reverse, comeBack,
                 [&](int frame, int t) { AddNewRainbow(frame, t, fade, vertical); });
}

void CMatrixGenerator::AddNewRainbow(int frame, int t, bool fade, bool vertical)
{
    std::vector<CGTColor>& pixels = frameArray[size_t(frame)];
    for (int i = 0; i < nPixels; ++i)
    {
        const float v = float(qint64(t) * nInc + i) / float(nSize);
        // Pixel i lies i pixels along one long line. With vertical, GetVerticalPos runs that line
        // down the columns, so a band fills a column before it moves on to the next.
        pixels[size_t(vertical ? GetVerticalPos(i) : i)] = BandColor(v, fade);
    }
}

// A whole row (vertical) or column in one colour.
void CMatrixGenerator::PaintLine(std::vector<CGTColor>& pixels, int pos, bool vertical, const CGTColor& color)
{
    // With vertical, row pos is painted across all columns; otherwise column pos is painted down
    // all rows.
    if (vertical)
        std::fill_n(pixels.begin() + qsizetype(pos) * nCols, nCols, color);
    else
        for (int r = 0; r < nRows; ++r)
            pixels[size_t(r * nCols + pos)] = color;
}

// Wave: bands across the whole height (or width), moving along the columns (or rows).
int CMatrixGenerator::Wave(int rows, int cols, int size, int count, int inc, bool reverse, bool fade,
                           bool comeBack, bool vertical, const QList<CGTColor>& colors)
{
    const qint64 n = inc < 1 ? 0 : qint64(size) * count / inc;
    return Build(rows, cols, size, count, inc, count, colors, n, reverse, comeBack,
                 [&](int frame, int t) { AddNewWave(frame, t, fade, vertical); });
}

void CMatrixGenerator::AddNewWave(int frame, int t, bool fade, bool vertical)
{
    std::vector<CGTColor>& pixels = frameArray[size_t(frame)];
    // With vertical each row takes one colour and the bands move from row to row; otherwise each
    // column takes one colour.
    const int positions = vertical ? nRows : nCols;
    for (int pos = 0; pos < positions; ++pos)
    {
        PaintLine(pixels, pos, vertical, BandColor(float(qint64(t) * nInc + pos) / float(nSize), fade));
    }
}

// Wave 2: as Wave, with colour 0 between every two colours.
int CMatrixGenerator::Wave2(int rows, int cols, int size, int count, int inc, bool reverse, bool fade,
                            bool comeBack, bool vertical, const QList<CGTColor>& colors)
{
    // There are twice as many bands as in Wave because a colour 0 band sits between each two
    // colours, so the steps again cover one full pass.
    const qint64 n = inc < 1 ? 0 : 2 * qint64(count) * size / inc;
    return Build(rows, cols, size, count, inc, count, colors, n, reverse, comeBack,
                 [&](int frame, int t) { AddNewWave2(frame, t, fade, vertical); });
}

void CMatrixGenerator::AddNewWave2(int frame, int t, bool fade, bool vertical)
{
    std::vector<CGTColor>& pixels = frameArray[size_t(frame)];
    const int positions = vertical ? nRows : nCols;
    for (int pos = 0; pos < positions; ++pos)
    {
        const float v = float(qint64(t) * nInc + pos) / float(nSize);
        // Band k runs over 2 × count slots. For three colours, k = 0 .. 5 gives colours 0, 0, 1,
        // 0, 2, 0. An even slot fades into colour 0, and an odd one fades into the next colour.
        const int k = int(v) % (2 * nCount);
        const CGTColor& base = k % 2 == 0 ? colorArray[k / 2] : colorArray[0];
        const CGTColor& partner = k % 2 == 0 ? colorArray[0] : colorArray[(k / 2 + 1) % nCount];
        CGTColor color = base;
        if (fade)
        {
            const float w = 1.0f - (v - float(int(v)));
            color = EffectBlend(base, w, partner, 1.0f - w);
        }
        PaintLine(pixels, pos, vertical, color);
    }
}

// Text.

int CMatrixGenerator::Text(int rows, int cols, const QString& text, const QFont& font, int horzOffset,
                           int vertOffset, eDirection dir, const CGTColor& textColor,
                           const CGTColor& backColor)
{
    // Only the grid is checked and stored here. Each direction sizes its own frames through
    // AllocateText and reads none of the pattern fields.
    if (rows < 1 || cols < 1)
        return 0;
    nRows = rows;
    nCols = cols;
    nPixels = rows * cols;
    switch (dir)
    {
    case eDirLeft:
    case eDirRight:
        return HorzText(text, font, vertOffset, dir, textColor, backColor);
    case eDirUp:
    case eDirDown:
        return VertText(text, font, horzOffset, dir, textColor, backColor);
    // Any other direction gives one still frame.
    default:
        return StaticText(text, font, horzOffset, vertOffset, textColor, backColor);
    }
}

QRect CMatrixGenerator::GetTextBoundingRect(const QString& text, const QFont& font) const
{
    // The scratch picture only gives QPainter a device for font metrics. The box it returns may be
    // wider or taller than the matrix.
    QImage image(nCols, nRows, QImage::Format_RGB16);
    QPainter painter(&image);
    painter.setFont(font);
    return painter.boundingRect(QRect(0, 0, nCols, nRows), TEXT_ALIGN, text);
}

// The text drawn over the background into a 16-bit picture at least as large as the matrix (or,
// with ownHeight, exactly as high as the text), read back as 32-bit pixels. False when the picture
// would be too large.
bool CMatrixGenerator::DrawTextInImage(const QString& text, const QFont& font, const CGTColor& textColor,
                                       const CGTColor& backColor, QImage& image, bool ownHeight) const
{
    const QRect bounds = GetTextBoundingRect(text, font);
    // The picture is at least as large as the matrix, so even a short text covers every matrix
    // pixel when shown without offsets.
    const int width = qMax(nCols, bounds.width());
    const int height = ownHeight ? qMax(0, bounds.height()) : qMax(nRows, bounds.height());
    // The size is checked before the picture is allocated. The 4 bytes per pixel match the 32-bit
    // picture produced at the end.
    if (qint64(width) * height * 4 > EFFECT_MAX_FRAME_BYTES)
        return false;
    image = QImage();
    // Having nothing to draw is not a failure: callers get a null picture and show the background.
    if (width < 1 || height < 1)
        return true;
    // The text is drawn in 16-bit RGB, so text and background come back with only the 5-6-5 colour
    // depth that format holds.
    QImage drawn(width, height, QImage::Format_RGB16);
    if (drawn.isNull())
        return false;
    drawn.fill(QColor(backColor.ucR, backColor.ucG, backColor.ucB));
    {
        // The painter's scope closes before the conversion reads the pixels.
        QPainter painter(&drawn);
        painter.setPen(QColor(textColor.ucR, textColor.ucG, textColor.ucB));
        painter.setFont(font);
        painter.drawText(drawn.rect(), TEXT_ALIGN, text);
    }
    image = drawn.convertToFormat(QImage::Format_RGB32);
    return !image.isNull();
}

// Pixels c0 .. c0 + count - 1 of one matrix row from row y of the picture shifted left by x0 (the
// picture's column c - x0 shows at column c); outside the picture the colour shows.
void CMatrixGenerator::CopyRow(CGTColor* dest, int count, int x0, int y, const QImage& image,
                               const CGTColor& color) const
{
    // A row outside the picture, which a vertical offset or a scrolling word can ask for, is
    // filled with background.
    if (y < 0 || y >= image.height())
    {
        std::fill(dest, dest + count, color);
        return;
    }
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const int width = image.width();
    for (int c = 0; c < count; ++c)
    {
        // Matrix column c takes picture column c + x0. StaticText passes -horzOffset, so a
        // positive offset moves the text right.
        const int x = c + x0;
        if (x >= 0 && x < width)
            dest[c] = CGTColor(uchar(qRed(line[x])), uchar(qGreen(line[x])), uchar(qBlue(line[x])), 0);
        else
            dest[c] = color;
    }
}

// Every text operation writes every pixel of every frame: the frames are sized, not cleared.
bool CMatrixGenerator::AllocateText(qint64 frames)
{
    // frames is 64-bit, so the product is checked without int overflow before anything is resized.
    if (frames < 1 || frames * nPixels * qint64(sizeof(CGTColor)) > EFFECT_MAX_FRAME_BYTES)
        return false;
    nFrames = int(frames);
    frameArray.resize(size_t(nFrames));
    for (std::vector<CGTColor>& frame : frameArray)
        frame.resize(size_t(nPixels));
    nCurFrame = 0;
    return true;
}

int CMatrixGenerator::StaticText(const QString& text, const QFont& font, int horzOffset, int vertOffset,
                                 const CGTColor& textColor, const CGTColor& backColor)
{
    QImage image;
    if (!DrawTextInImage(text, font, textColor, backColor, image, false) || !AllocateText(1))
        return 0;
    std::vector<CGTColor>& frame = frameArray[0];
    for (int r = 0; r < nRows; ++r)
        CopyRow(frame.data() + size_t(r) * size_t(nCols), nCols, -horzOffset, r + vertOffset, image,
                backColor);
    nCurFrame = nFrames;
    return nFrames;
}

int CMatrixGenerator::HorzText(const QString& text, const QFont& font, int vertOffset, eDirection dir,
                               const CGTColor& textColor, const CGTColor& backColor)
{
    QImage image;
    if (!DrawTextInImage(text, font, textColor, backColor, image, false))
        return 0;
    // There are enough frames for the text to enter at one edge and leave at the other: a
    // 20-column picture on 8 columns gives 28 frames. An empty text gives 2 × columns frames of
    // background.
    const qint64 n = qint64(image.isNull() ? nCols : image.width()) + nCols;
    if (!AllocateText(n))
        return 0;
    for (int t = 0; t < n; ++t)
        AddNewHorzText(dir == eDirLeft ? t : int(n) - 1 - t, t, vertOffset, image, backColor);
    nCurFrame = nFrames;
    return nFrames;
}

void CMatrixGenerator::AddNewHorzText(int frame, int t, int vertOffset, const QImage& image,
                                      const CGTColor& backColor)
{
    std::vector<CGTColor>& pixels = frameArray[size_t(frame)];
    for (int r = 0; r < nRows; ++r)
        CopyRow(pixels.data() + size_t(r) * size_t(nCols), nCols, t - nCols, r + vertOffset, image,
                backColor);
}

int CMatrixGenerator::VertText(const QString& text, const QFont& font, int horzOffset, eDirection dir,
                               const CGTColor& textColor, const CGTColor& backColor)
{
    // One picture per word, words cut at every space (two spaces make an empty word).
    const QStringList words = text.split(QLatin1Char(' '));
    QList<QImage> images;
    qint64 total = 0;
    for (const QString& word : words)
    {
        QImage image;
        if (!DrawTextInImage(word, font, textColor, backColor, image, true))
            return 0;
        total += image.height();
        // At each word, the heights summed so far are checked against the limit before any frames
        // are allocated.
        if (total * nCols * 4 > EFFECT_MAX_FRAME_BYTES)
            return 0;
        images.append(image);
    }
    // Scrolling down shows the words in reverse order, from the bottom, so the word list is
    // reversed as well as the frames.
    if (dir == eDirDown && images.size() > 1)
        std::reverse(images.begin(), images.end());
    // Words are placed on a grid of the first picture's height. Rows that a word's picture lacks
    // show background, and rows beyond the grid are cut.
    const int wordHeight = images.isEmpty() ? 0 : images.first().height();
    // The frames let the whole stack pass from below the matrix until its last row reaches the top
    // row.
    const qint64 n = nRows + total;
    if (!AllocateText(n))
        return 0;
    for (int t = 0; t < n; ++t)
        AddNewVertText(dir == eDirUp ? t : int(n) - 1 - t, t, horzOffset, images, wordHeight, backColor);
    nCurFrame = nFrames;
    return nFrames;
}

void CMatrixGenerator::AddNewVertText(int frame, int t, int horzOffset, const QList<QImage>& images,
                                      int wordHeight, const CGTColor& backColor)
{
    std::vector<CGTColor>& pixels = frameArray[size_t(frame)];
    for (int r = 0; r < nRows; ++r)
    {
        // s is the stack row shown on matrix row r. At t = 0 every s is negative, so the matrix is
        // all background.
        const int s = t + r - nRows;
        // Division truncates toward zero, so s from -wordHeight + 1 to -1 still gives k = 0.
        // CopyRow then gets a negative row and fills it with background.
        const int k = wordHeight ? s / wordHeight : 0;
        CGTColor* row = pixels.data() + size_t(r) * size_t(nCols);
        if (k >= 0 && k < images.size())
            CopyRow(row, nCols, -horzOffset, s - k * wordHeight, images[k], backColor);
        else
            std::fill(row, row + nCols, backColor);
    }
}
