#pragma once

#include "model/gtcolor.h"

#include <QPoint>
#include <QtGlobal>

struct RGBColor;

// A colour as hue (degrees, 0..359), saturation and value (0..255 each).
struct HSVColor
{
    int h = 0;
    int s = 0;
    int v = 0;

    RGBColor toRGB() const;
};

// A colour as red, green and blue, 0..255 each.
struct RGBColor
{
    int r = 0;
    int g = 0;
    int b = 0;

    HSVColor toHSV() const;
};

inline bool operator==(const RGBColor& a, const RGBColor& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
inline bool operator==(const HSVColor& a, const HSVColor& b)
{
    return a.h == b.h && a.s == b.s && a.v == b.v;
}

// The white level that takes over the grey part of a colour (full for white, 0 for a saturated
// colour); 0 when the mode is off.
uchar GetWValue(uchar r, uchar g, uchar b, eWChanMode mode);

// The point at radius * value / 255 pixels from the centre, in the direction of angle degrees
// (0 to the right, growing counter-clockwise).
QPoint PtFromAngle(double angle, double value, int radius, const QPoint& centre);
// The distance between two points, truncated.
int Distance(const QPoint& a, const QPoint& b);
// The direction of point seen from centre, in radians (counter-clockwise, 0 to the right); 0 for
// the centre itself.
double AngleFromPoint(const QPoint& point, const QPoint& centre);
