/*
 * Converts colours between RGB and HSV, with every part in 0..255 and hue in whole degrees, and
 * derives a white level from a colour's HSV. It also maps between wheel points and angle/radius
 * pairs. The functions share no state; GetWValue is built on toHSV, and the point helpers turn
 * screen y (growing downward) into angles that grow counter-clockwise.
 */
#include "widgets/colormath.h"

#include <algorithm>
#include <cmath>

HSVColor RGBColor::toHSV() const
{
    const int max = std::max({r, g, b});
    const int min = std::min({r, g, b});
    // Held as double so that the hue and saturation divisions below are not integer divisions.
    const double delta = max - min;
    HSVColor hsv;
    hsv.v = max;
    // A grey has no hue: h and s stay 0, and nothing divides by zero. (128,128,128) gives h 0, s
    // 0, v 128.
    if (delta == 0)
        return hsv;
    double h;
    // Red wins ties, then green.
    if (r == max)
        h = (g - b) / delta * 60;
    else if (g == max)
        h = ((b - r) / delta + 2) * 60;
    else
        h = ((r - g) / delta + 4) * 60;
    // Red as maximum with blue above green comes out negative: (255,0,51) gives (0-51)/255*60 =
    // -12, stored as 348.
    if (h < 0)
        h += 360;
    hsv.h = int(h);
    if (hsv.h == 360)
        hsv.h = 0;
    // Truncated: (255,0,0) gives 255/255*255 = 255; (255,128,128) gives 127/255*255 = 127.
    hsv.s = int(delta / max * 255);
    return hsv;
}

RGBColor HSVColor::toRGB() const
{
    // k is the chroma and m the lowest part; h 0, s 255, v 255 gives k 255, m 0 and so red 255,
    // green 0, blue 0.
    const double k = double(s) * v / 255;
    const double m = v - k;
    const double x = h / 60.0;
    double red, green, blue;
    // Six sectors of 60 degrees; at 60 and 300 both neighbouring formulas give the same colour.
    if (h <= 60)
        red = v, green = m + k * x, blue = m;
    else if (h < 120)
        red = m + k * (2 - x), green = v, blue = m;
    else if (h < 180)
        red = m, green = v, blue = m + k * (x - 2);
    else if (h < 240)
        red = m, green = m + k * (4 - x), blue = v;
    else if (h <= 300)
        red = m + k * (x - 4), green = m, blue = v;
    else
        red = v, green = m, blue = m + k * (360 - h) / 60;
    return RGBColor{int(red), int(green), int(blue)};
}

uchar GetWValue(uchar r, uchar g, uchar b, eWChanMode mode)
{
    if (mode != eWChanLinear)
        return 0;
    const HSVColor hsv = RGBColor{r, g, b}.toHSV();
    // (255 - s) * v / 65025 lies in 0..1: white (s 0, v 255) gives 1 and so 255, any s of 255
    // gives 0, and grey 128 gives 0.502 and so 128.
    const float x = float((255 - hsv.s) * hsv.v) / 65025.0f;
    const int w = int(x * 255);
    return uchar(std::clamp(w, 0, 255));
}

QPoint PtFromAngle(double angle, double value, int radius, const QPoint& centre)
{
    // Degrees to radians; y is subtracted because screen y grows downward.
    const double a = angle * M_PI / 180;
    const double d = radius * value / 255;
    return QPoint(centre.x() + int(std::cos(a) * d), centre.y() - int(std::sin(a) * d));
}

int Distance(const QPoint& a, const QPoint& b)
{
    return int(std::hypot(double(a.x() - b.x()), double(a.y() - b.y())));
}

double AngleFromPoint(const QPoint& point, const QPoint& centre)
{
    const int dy = centre.y() - point.y();
    const int dx = point.x() - centre.x();
    if (dx == 0 && dy == 0)
        return 0;
    return std::atan2(double(dy), double(dx));
}
