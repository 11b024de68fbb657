#pragma once

// The program's RGBW colour: four bytes, red, green, blue and white, in that order. Kept by value in
// lists by the colour controls and the effects.
struct CGTColor
{
    unsigned char ucR = 0;
    unsigned char ucG = 0;
    unsigned char ucB = 0;
    unsigned char ucW = 0;

    constexpr CGTColor() = default;
    constexpr CGTColor(unsigned char r, unsigned char g, unsigned char b, unsigned char w = 0)
        : ucR(r), ucG(g), ucB(b), ucW(w)
    {
    }

    friend constexpr bool operator==(const CGTColor& a, const CGTColor& b)
    {
        return a.ucR == b.ucR && a.ucG == b.ucG && a.ucB == b.ucB && a.ucW == b.ucW;
    }
    friend constexpr bool operator!=(const CGTColor& a, const CGTColor& b) { return !(a == b); }
};

// The formula of the automatic white channel: off, or the linear one (the only one in use).
enum eWChanMode
{
    eWChanOff = 0,
    eWChanLinear = 1,
};
