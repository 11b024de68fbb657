/*
 * Builds an RGB sequence over a row of pixels as a list of frames. Each public pattern checks its
 * parameters with Accept, stores them with Start, sizes stepArray with AllocateMemory, draws
 * frames with its AddNew* method and, when it plays back and forth, mirrors them with
 * FillComeBack. The AddNew* methods read the fields that Start sets, so Start and AllocateMemory
 * must run first. Next moves a colour cursor over colours 1 and up, which leaves colour 0 as the
 * background.
 */
#include "effects/engine/trichrogenerator.h"

#include "effects/engine/effectmath.h"

#include <algorithm>
#include <cstdlib>

bool CTrichroGenerator::Accept(int pixels, int size, int count, int inc, int colorsRead,
                               const QList<CGTColor>& colors, qint64 frames) const
{
    if (pixels < 0 || size < 1 || count < 1 || inc < 1 || colors.size() < colorsRead || frames < 1)
        return false;
    // Zero pixels count as one here; frames times pixels times colour size is computed in 64 bits
    // against the byte limit.
    return frames * qMax(pixels, 1) * qint64(sizeof(CGTColor)) <= EFFECT_MAX_FRAME_BYTES;
}

void CTrichroGenerator::Start(int pixels, int size, int count, int inc, const QList<CGTColor>& colors)
{
    nNbPixels = pixels;
    nSize = size;
    nNbColors = count;
    nInc = inc;
    colorArray.clear();
    colorArray = colors;
}

void CTrichroGenerator::ReleaseMemory()
{
    stepArray.clear();
}

// Frames already there are cleared and reused: a recomputation after each parameter change then
// rarely allocates.
void CTrichroGenerator::AllocateMemory()
{
    stepArray.resize(size_t(nNbSteps));
    for (std::vector<CGTColor>& frame : stepArray)
        frame.assign(size_t(nNbPixels), CGTColor());
    nCurStep = 0;
}

void CTrichroGenerator::FillComeBack()
{
    // Each frame j from nCurStep on copies frame nNbSteps-1-j, so the sequence plays back: with
    // nNbSteps 6 and nCurStep 3, frames 3, 4 and 5 copy 2, 1 and 0.
    for (int j = nCurStep; j < nNbSteps; ++j)
        stepArray[size_t(j)] = stepArray[size_t(nNbSteps - 1 - j)];
    nCurStep = nNbSteps;
}

unsigned CTrichroGenerator::GetRandomValue(unsigned max)
{
    // In 64 bits: max x r does not fit in 32.
    return unsigned((quint64(max) * random.Next()) >> 31);
}

int CTrichroGenerator::Next(int cursor) const
{
    // Cycles over 1..nNbColors-1 and skips the background: with 4 colours it goes 1, 2, 3, 1; with
    // 1 or 2 colours it always returns 1.
    const int next = (cursor + 1) % nNbColors;
    return next < 2 ? 1 : next;
}

void CTrichroGenerator::Fill(std::vector<CGTColor>& frame, const CGTColor& color)
{
    std::fill(frame.begin(), frame.end(), color);
}

void CTrichroGenerator::SetPixel(std::vector<CGTColor>& frame, int pixel, const CGTColor& color)
{
    // Pixels outside the row are ignored, so bands may overrun either end.
    if (pixel >= 0 && pixel < int(frame.size()))
        frame[size_t(pixel)] = color;
}

// Rainbow: every colour in turn, cyclic.
int CTrichroGenerator::Rainbow(int pixels, int size, int count, int inc, bool reverse, bool fade,
                               bool comeBack, bool, const QList<CGTColor>& colors)
{
    if (size < 1 || inc < 1)
        return 0;
    // The a frames, each shifted by inc, span one period of size times count pixels: size 4, count
    // 3 and inc 2 give 6 frames, and there are never fewer than 2.
    int a = int(qint64(size) * count / inc);
    if (a <= 1)
        a = 2;
    const qint64 frames = comeBack ? 2 * qint64(a) : a;
    if (!Accept(pixels, size, count, inc, count, colors, frames))
        return 0;
    Start(pixels, size, count, inc, colors);
    nNbSteps = int(frames);
    AllocateMemory();
    for (int k = 0; k < a; ++k)
        AddNewRainbow(reverse ? k : a - 1 - k, k, fade);
    nCurStep = a;
    if (comeBack)
        FillComeBack();
    return nNbSteps;
}

void CTrichroGenerator::AddNewRainbow(int frame, int k, bool fade)
{
    std::vector<CGTColor>& step = stepArray[size_t(frame)];
    const CGTColor* colors = colorArray.constData();
    for (int i = 0; i < nNbPixels; ++i)
    {
        // x counts colour bands from the row start: size 4, inc 2, k 1 and pixel 3 give x 1.25,
        // which fades to 75% colour 1 and 25% colour 2.
        const float x = float(qint64(k) * nInc + i) / float(nSize);
        const int m = int(x);
        const int c0 = m % nNbColors;
        if (!fade)
        {
            step[size_t(i)] = colors[c0];
            continue;
        }
        const float f = x - float(m);
        const int c1 = (c0 + 1) % nNbColors;
        step[size_t(i)] = EffectBlend(colors[c0], 1.0f - f, colors[c1], f);
    }
}

// Wave: a band of colour 1 crossing a row of colour 0.
int CTrichroGenerator::Wave(int pixels, int size, int inc, bool reverse, bool fade, bool comeBack, bool cont,
                            const QList<CGTColor>& colors)
{
    if (size < 1 || inc < 1)
        return 0;
    // The fade divides by size/2, which is zero for size 1.
    if (fade && size < 3)
        size = 2;
    // Without cont the band has to leave the row as well, hence size extra pixels; with cont it
    // wraps, so one row length closes the loop.
    const qint64 n = cont ? pixels : qint64(pixels) + size;
    int w = int(n / inc);
    if (w <= 1)
        w = 2;
    const qint64 frames = comeBack ? 2 * qint64(w) : w;
    if (!Accept(pixels, size, 1, inc, 2, colors, frames))
        return 0;
    Start(pixels, size, nNbColors, inc, colors);
    nNbSteps = int(frames);
    AllocateMemory();
    for (int k = 0; k < w; ++k)
    {
        const int frame = reverse ? w - 1 - k : k;
        if (cont)
            AddNewWave2(frame, k, fade);
        else
            AddNewWave(frame, k, fade);
    }
    nCurStep = w;
    if (comeBack)
        FillComeBack();
    return nNbSteps;
}

void CTrichroGenerator::AddNewWave(int frame, int k, bool fade)
{
    std::vector<CGTColor>& step = stepArray[size_t(frame)];
    Fill(step, colorArray[0]);
    // The band covers [h-size, h), clipped to the row, and m is its middle: size 4 and h 10 give
    // pixels 6 to 9 the t values 1, 0.5, 0 and 0.5.
    const qint64 h = qint64(k) * nInc;
    const qint64 first = qMax<qint64>(0, h - nSize);
    const qint64 end = qMin<qint64>(nNbPixels, h);
    const qint64 m = (2 * h - nSize) / 2;
    const int half = nSize / 2;
    for (qint64 p = first; p < end; ++p)
    {
        if (!fade)
        {
            SetPixel(step, int(p), colorArray[1]);
            continue;
        }
        const float t = float(std::llabs(p - m)) / float(half);
        SetPixel(step, int(p), EffectBlend(colorArray[0], t, colorArray[1], 1.0f - t));
    }
}

void CTrichroGenerator::AddNewWave2(int frame, int k, bool fade)
{
    std::vector<CGTColor>& step = stepArray[size_t(frame)];
    Fill(step, colorArray[0]);
    // Returns before the modulo below, which would divide by zero.
    if (nNbPixels < 1)
        return;
    const qint64 h = qint64(k) * nInc;
    // The band covers [h, h+size) and wraps from the row end back to its start.
    const qint64 m = (2 * h + nSize) / 2;
    const int half = nSize / 2;
    for (qint64 q = h; q < h + nSize; ++q)
    {
        const int p = int(q % nNbPixels);
        if (!fade)
        {
            SetPixel(step, p, colorArray[1]);
            continue;
        }
        const float t = float(std::llabs(q - m)) / float(half);
        SetPixel(step, p, EffectBlend(colorArray[0], t, colorArray[1], 1.0f - t));
    }
}

// Half wave: bands growing from the middle of the row, symmetric, then shrinking back.
int CTrichroGenerator::HalfWave(int pixels, int size, int count, int inc, bool, bool, bool, bool,
                                const QList<CGTColor>& colors)
{
    if (inc < 1)
        return 0;
    int span = pixels - 1;
    if (span < 2)
        span = 1;
    int frames = span / inc;
    if (frames <= 1)
        frames = 2;
    if (!Accept(pixels, size, count, inc, qMax(2, count), colors, frames))
        return 0;
    Start(pixels, size, count, inc, colors);
    nNbSteps = frames;
    AllocateMemory();
    const int half = pixels / 2 + (pixels % 2);
    int k = 0;
    // With 10 pixels and inc 2 there are 4 frames and half is 5; frames 0 to 2 are drawn, because
    // 3 times 2 is not below 5, and FillComeBack then copies frame 0 into frame 3.
    do
    {
        AddNewHalfWave(k);
        ++k;
    } while (k < nNbSteps && qint64(k) * inc < half);
    nCurStep = k;
    FillComeBack();
    return nNbSteps;
}

void CTrichroGenerator::AddNewHalfWave(int k)
{
    std::vector<CGTColor>& step = stepArray[size_t(k)];
    Fill(step, colorArray[0]);
    const int half = nNbPixels / 2 + (nNbPixels % 2);
    // With 10 pixels and inc 2, k 0 lights pixels 4 and 5, k 1 lights pixels 2 to 7, and k 2
    // lights the whole row.
    const qint64 reach = (qint64(k) + 1) * nInc < half ? qint64(k) * nInc : half - 1;
    const int centre = nNbPixels / 2;
    int cA = 1;
    int cB = nNbColors >= 3 ? 2 : 1;
    int j = 0;
    // Each pixel right of the centre is mirrored on the left; the colour blends from cA to cB over
    // size pixels, and then Next moves the pair on.
    for (qint64 p = centre; p <= centre + reach; ++p)
    {
        const float f = float(j) / float(nSize);
        const CGTColor color = EffectBlend(colorArray[cA], 1.0f - f, colorArray[cB], f);
        SetPixel(step, int(p), color);
        SetPixel(step, int(nNbPixels - 1 - p), color);
        if (++j == nSize)
        {
            j = 0;
            cA = Next(cA);
            cB = Next(cA);
        }
    }
}

// Random: size pixels lit at random in every frame, the colour cursor going on from frame to frame.
int CTrichroGenerator::Random(int pixels, int size, int count, bool, bool, bool, bool,
                              const QList<CGTColor>& colors)
{
    constexpr int frames = 40;
    // An empty row is refused because AddNewRandom divides by the pixel count.
    if (pixels < 1 || !Accept(pixels, size, count, 1, qMax(2, count), colors, frames))
        return 0;
    Start(pixels, size, count, nInc, colors);
    nNbSteps = frames;
    AllocateMemory();
    InitRandom();
    int cursor = 1;
    for (int k = 0; k < nNbSteps; ++k)
        AddNewRandom(k, cursor);
    nCurStep = nNbSteps;
    return nNbSteps;
}

void CTrichroGenerator::AddNewRandom(int k, int& cursor)
{
    std::vector<CGTColor>& step = stepArray[size_t(k)];
    Fill(step, colorArray[0]);
    std::vector<bool> taken(size_t(nNbPixels), false);
    for (int d = 0; d < nSize; ++d)
    {
        // A taken pixel is skipped by probing forward with wrap; after nNbPixels tries the last
        // pixel probed is overwritten.
        int p = int(GetRandomValue(unsigned(nNbPixels)));
        for (int tries = 0; taken[size_t(p)] && tries < nNbPixels; ++tries)
            p = (p + 1) % nNbPixels;
        step[size_t(p)] = colorArray[cursor];
        taken[size_t(p)] = true;
        cursor = Next(cursor);
    }
}

// Wagons: in every pair of blocks a wagon runs towards the pair's middle, its mirror image towards
// it from the other side, and back.
int CTrichroGenerator::Wagons(int pixels, int size, int blockLength, int count, int inc, bool, bool, bool,
                              bool, const QList<CGTColor>& colors)
{
    if (blockLength < 1 || inc < 1)
        return 0;
    // Block 6 and inc 2 give w 3, and after FillComeBack the frames run 0, 1, 2, 2, 1, 0; a w of 1
    // or less becomes 2, with 4 frames.
    int w = blockLength / inc;
    int frames = 0;
    if (w <= 1)
    {
        frames = 4;
        w = 2;
    }
    else
        frames = 2 * w;
    if (!Accept(pixels, size, count, inc, qMax(2, count), colors, frames))
        return 0;
    Start(pixels, size, blockLength, inc, colors);
    nNbSteps = frames;
    AllocateMemory();
    for (int k = 0; k < w; ++k)
        AddNewWagons(k, count);
    nCurStep = w;
    FillComeBack();
    return nNbSteps;
}

void CTrichroGenerator::AddNewWagons(int k, int count)
{
    std::vector<CGTColor>& step = stepArray[size_t(k)];
    Fill(step, colorArray[0]);
    const qint64 block = nNbColors; // the block length is kept in nNbColors
    // o is the wagon's offset within its block, and the wagon is cut at the block end: block 6,
    // size 3 and offset 4 draw pixels 4 and 5 only.
    const qint64 o = (qint64(k) * nInc) % block;
    const qint64 length = qMin<qint64>(nSize, block);
    // The cursor restarts in every frame, so each pair keeps its colour from frame to frame.
    int cursor = 1;
    for (qint64 s = 0; s + o < nNbPixels; s += 2 * block)
    {
        for (qint64 j = 0; j < length; ++j)
        {
            const qint64 q = s + o + j;
            if (q >= s + block || q >= nNbPixels)
                break;
            step[size_t(q)] = colorArray[cursor];
        }
        // The second block is the first one reflected about their shared edge, so the two wagons
        // meet there.
        for (qint64 j = 0; j < block && s + block + j < nNbPixels; ++j)
            step[size_t(s + block + j)] = step[size_t(s + block - 1 - j)];
        // The cursor runs over the colour count, not the block length.
        const int next = (cursor + 1) % count;
        cursor = next < 2 ? 1 : next;
    }
}
