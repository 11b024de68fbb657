#pragma once

#include "effects/engine/effectrandom.h"
#include "model/gtcolor.h"

#include <QList>

#include <vector>

// The frames of an RGB sequence over a row of pixels (the effect's entries in entry order): five
// patterns, each replacing the previous frames and returning their count. Colour 0 is the
// background of the patterns that have one; their colour cursor runs over colours 1 and up.
//
// A pattern refuses (returns 0 and keeps the previous frames) when its size or increment is below
// 1, its colour count below 1, the colour list shorter than what it reads, or the frames would
// take more than EFFECT_MAX_FRAME_BYTES.
class CTrichroGenerator
{
public:
    int Rainbow(int pixels, int size, int count, int inc, bool reverse, bool fade, bool comeBack, bool cont,
                const QList<CGTColor>& colors);
    int Wave(int pixels, int size, int inc, bool reverse, bool fade, bool comeBack, bool cont,
             const QList<CGTColor>& colors);
    int HalfWave(int pixels, int size, int count, int inc, bool reverse, bool fade, bool comeBack, bool cont,
                 const QList<CGTColor>& colors);
    int Random(int pixels, int size, int count, bool reverse, bool fade, bool comeBack, bool cont,
               const QList<CGTColor>& colors);
    int Wagons(int pixels, int size, int blockLength, int count, int inc, bool reverse, bool fade,
               bool comeBack, bool cont, const QList<CGTColor>& colors);

    void ReleaseMemory();

    // The frames: nNbSteps arrays of nNbPixels colours.
    std::vector<std::vector<CGTColor>> stepArray;
    int nCurStep = 0;
    int nNbSteps = 0;
    int nNbPixels = 0;
    int nSize = 0;
    int nNbColors = 0;
    int nInc = 0;
    QList<CGTColor> colorArray;
    CEffectRandom random;

private:
    bool Accept(int pixels, int size, int count, int inc, int colorsRead, const QList<CGTColor>& colors,
                qint64 frames) const;
    void Start(int pixels, int size, int count, int inc, const QList<CGTColor>& colors);
    void AllocateMemory();
    void FillComeBack();
    void InitRandom() { random.SeedFromClock(); }
    unsigned GetRandomValue(unsigned max);
    int Next(int cursor) const;
    void Fill(std::vector<CGTColor>& frame, const CGTColor& color);
    void SetPixel(std::vector<CGTColor>& frame, int pixel, const CGTColor& color);

    void AddNewRainbow(int frame, int k, bool fade);
    void AddNewWave(int frame, int k, bool fade);
    void AddNewWave2(int frame, int k, bool fade);
    void AddNewHalfWave(int k);
    void AddNewRandom(int k, int& cursor);
    void AddNewWagons(int k, int count);
};
