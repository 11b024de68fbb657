#pragma once

#include <QtGlobal>

#include <climits>
#include <cmath>

// Small arithmetic rules shared by the effect generators.

// Frame buffers of one computation never grow past this: a long text or a huge font makes no
// frames instead of taking the machine's memory.
constexpr qint64 EFFECT_MAX_FRAME_BYTES = qint64(256) << 20;

// A computed level as a byte: limited to 0..255 first (NaN gives 0), then truncated.
inline uchar EffectByte(float v)
{
    if (!(v > 0.0f))
        return 0;
    if (v >= 255.0f)
        return 255;
    return uchar(v);
}

// The remainder of a by b in 0..b-1, also for a negative a (b > 0).
inline qint64 EffectMod(qint64 a, qint64 b)
{
    const qint64 r = a % b;
    return r < 0 ? r + b : r;
}

// Truncation towards zero of a value that might not fit: limited to the integer's range first
// (NaN gives 0), so that a far-away centre or radius never makes the conversion undefined.
inline int EffectTruncInt(double v)
{
    if (!(v == v))
        return 0;
    if (v >= double(INT_MAX))
        return INT_MAX;
    if (v <= -double(INT_MAX))
        return -INT_MAX;
    return int(v);
}

inline qint64 EffectTruncInt64(double v)
{
    constexpr double limit = 4611686018427387904.0; // 2^62
    if (!(v == v))
        return 0;
    if (v >= limit)
        return qint64(limit);
    if (v <= -limit)
        return -qint64(limit);
    return qint64(v);
}

#include "model/gtcolor.h"

// Colour a x wa + colour b x wb, per byte in single precision, truncated.
inline CGTColor EffectBlend(const CGTColor& a, float wa, const CGTColor& b, float wb)
{
    return CGTColor(
        EffectByte(float(a.ucR) * wa + float(b.ucR) * wb), EffectByte(float(a.ucG) * wa + float(b.ucG) * wb),
        EffectByte(float(a.ucB) * wa + float(b.ucB) * wb), EffectByte(float(a.ucW) * wa + float(b.ucW) * wb));
}
