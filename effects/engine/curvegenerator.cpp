/*
 * Fills one pass of 200 curve samples at pSamples. Update routes each type to one shape: 0 sine, 1
 * square, 2 triangle, 3 pulse; any other type zeroes the samples. Every value goes through
 * SetSample, which clips it into nMinValue..nMaxValue and skips the write while pSamples is null,
 * so pSamples must be set before Update. nCurveType and fLastRatio persist between calls and
 * decide whether the ratio is adjusted again. The adjusted ratio is written back through the
 * reference.
 */
#include "effects/engine/curvegenerator.h"

#include "effects/engine/effect.h"
#include "effects/engine/effectmath.h"

#include <cmath>

namespace
{
constexpr double PI = 3.14159265358979323846;

// The angular step of one sample: ratio 5 makes one period over the 200 samples.
float SineStep(float factor, float ratio)
{
    // Sinus uses factor 0.2 and Pulse 0.4. With ratio 5, Pulse runs two periods over the 200
    // samples.
    return float(double(factor * ratio) * 2.0 * PI / 200.0);
}

// Half a period in samples, at least one.
int HalfPeriod(float ratio)
{
    // This is 800 / ratio samples. Ratio 5 gives 160 and ratio 8 gives 100; any ratio above 800 is
    // floored at 1.
    return qMax(1, EffectTruncInt(double(200.0f / (ratio * 0.25f))));
}
} // namespace

void CCurveGenerator::Update(int type, int amplitude, int phase, int offset, float& ratio)
{
    // A new curve type clears fLastRatio, so its first pass is always adjusted.
    if (type != nCurveType)
    {
        nCurveType = type;
        fLastRatio = 0.0f;
    }
    // The negated test also catches NaN, which becomes 1.
    if (!(ratio >= 1.0f))
        ratio = 1.0f;
    // Adjustment runs only when the ratio differs from the one the last pass ended with. Feeding
    // the adjusted ratio back therefore leaves it alone.
    const bool adjust = ratio != fLastRatio;
    switch (type)
    {
    case 0:
        Sinus(amplitude, phase, offset, ratio, adjust);
        break;
    case 1:
        Square(amplitude, phase, offset, ratio, adjust);
        break;
    case 2:
        Triangle(amplitude, phase, offset, ratio, adjust);
        break;
    case 3:
        // The pulse gets half the amplitude and blocks of 100 samples for its envelope.
        Pulse(amplitude / 2, phase, offset, 100, ratio, adjust);
        break;
    default:
        Reset();
        break;
    }
    // This stores the ratio as adjusted, not as it arrived.
    fLastRatio = ratio;
}

void CCurveGenerator::Reset()
{
    if (!pSamples)
        return;
    for (int i = 0; i < CURVE_SAMPLES; ++i)
        pSamples[i] = 0;
}

void CCurveGenerator::ParamToPercent(int& amplitude, int& offset) const
{
    // Amplitude 255 gives int(50.0) = 50. Offset 0 gives -50 and offset 255 gives 50.
    amplitude = int(float(amplitude) * fAmpliFactor);
    offset = int(float(offset) * fOffsetFactor) - 50;
}

unsigned int CCurveGenerator::Clip(int v) const
{
    // Out-of-range values land on the bounds. Values inside are mapped by fScale from nMinValue
    // upward.
    if (v <= 0)
        return unsigned(nMinValue);
    if (v >= 65535)
        return unsigned(nMaxValue);
    return unsigned(nMinValue + int(float(v) * fScale));
}

void CCurveGenerator::SetSample(int i, int v)
{
    if (pSamples && i >= 0 && i < CURVE_SAMPLES)
        pSamples[i] = Clip(v);
}

void CCurveGenerator::Sinus(int amplitude, int phase, int offset, float& ratio, bool adjust)
{
    ParamToPercent(amplitude, offset);
    // Percent 50 gives a height of 1.0 × fMiddle, which is the full swing around the centre.
    const float height = float(amplitude) * 0.02f * fMiddle;
    // Offset 0 centres on fMiddle. Each offset percent moves the centre by 655.35.
    const int centre = EffectTruncInt(double(fMiddle + float(offset) * ((fMiddle + fMiddle) / 100.0f)));
    const float ph = 0.2f * float(phase);
    float w = SineStep(0.2f, ratio);
    // The ratio is nudged by 0.00001 until sample 199 equals sample 0, giving up after
    // MAX_SINUS_STEPS tries.
    if (adjust)
    {
        const int first = EffectTruncInt(double(std::sin(ph) * height + float(centre)));
        for (int step = 0;
             step < MAX_SINUS_STEPS &&
             EffectTruncInt(double(std::sin(199.0f * w + ph) * height + float(centre))) != first;
             ++step)
        {
            ratio += 0.00001f;
            w = SineStep(0.2f, ratio);
        }
    }
    for (int i = 0; i < CURVE_SAMPLES; ++i)
        SetSample(i, EffectTruncInt(double(std::sin(float(i) * w + ph) * height + float(centre))));
}

CCurveGenerator::SquareShape CCurveGenerator::SquareParams(int amplitude, int phase, int offset, float& ratio,
                                                           bool adjust) const
{
    ParamToPercent(amplitude, offset);
    SquareShape shape;
    // Percent 50 gives 65535, which is the whole 16-bit range.
    shape.height = EffectTruncInt(double(float(amplitude) / 100.0f * 131070.0f));
    // Unlike the sine, the base is measured from 0 and not from fMiddle. Offset 0 gives base 0.
    shape.base = EffectTruncInt(double(float(offset) * ((fMiddle + fMiddle) / 100.0f)));
    shape.shift = 2 * phase;
    shape.half = HalfPeriod(ratio);
    // The ratio grows by whole steps until two half periods divide 200. From ratio 5, half periods
    // 160, 133 and 114 fail, and ratio 8 with half 100 ends the loop.
    if (adjust)
    {
        // Ends at the latest with a half period of one sample.
        while (CURVE_SAMPLES % (2 * shape.half) != 0)
        {
            ratio += 1.0f;
            shape.half = HalfPeriod(ratio);
        }
    }
    return shape;
}

void CCurveGenerator::Square(int amplitude, int phase, int offset, float& ratio, bool adjust)
{
    const SquareShape shape = SquareParams(amplitude, phase, offset, ratio, adjust);
    int level = 0;
    qint64 toggle = shape.half;
    // The shape is run shift samples early and written from j = shift onward. A phase therefore
    // starts the pass partway into the wave.
    for (qint64 j = 0; j <= qint64(shape.shift) + 199; ++j)
    {
        // The first half period is low, at base. With half 100 and no shift, samples 0 to 99 hold
        // base and 100 to 199 hold base plus height.
        if (j == toggle)
        {
            level = level == 0 ? shape.height : 0;
            toggle = j + shape.half;
        }
        if (j >= shape.shift)
            SetSample(int(j - shape.shift), level + shape.base);
    }
}

void CCurveGenerator::Triangle(int amplitude, int phase, int offset, float& ratio, bool adjust)
{
    const SquareShape shape = SquareParams(amplitude, phase, offset, ratio, adjust);
    float slope = float(shape.height) / float(shape.half);
    int segmentBase = shape.base;
    qint64 start = 0;
    qint64 turn = shape.half;
    int v = shape.base;
    for (qint64 j = 0; j <= qint64(shape.shift) + 199; ++j)
    {
        // At a turn the new segment starts from the previous sample's value. The peak or trough
        // sample therefore repeats once before the slope reverses.
        if (j == turn)
        {
            slope = -slope;
            segmentBase = v;
            start = j;
            turn = j + shape.half;
        }
        v = EffectTruncInt(double(float(j - start) * slope + float(segmentBase)));
        if (j >= shape.shift)
            SetSample(int(j - shape.shift), v);
    }
}

// The amplitude arrives halved from Update; it is not halved again here.
void CCurveGenerator::Pulse(int amplitude, int phase, int offset, int count, float& ratio, bool)
{
    ParamToPercent(amplitude, offset);
    // The amplitude arrives halved. 255 becomes 127, then percent 24, then k of about 786.
    const float k = float(amplitude) * 0.001f * fMiddle;
    const int centre = EffectTruncInt(double(fMiddle + float(offset) * ((fMiddle + fMiddle) / 100.0f)));
    const float ph = 0.2f * float(phase);
    const float w = SineStep(0.4f, ratio);
    // A count below 1 would divide by zero in the envelope step.
    if (count < 1)
        count = 1;
    float envelope = 0.0f;
    for (int i = 0; i < CURVE_SAMPLES; ++i)
    {
        SetSample(i, EffectTruncInt(double(float(centre) + std::sin(float(i) * w + ph) * (envelope * k))));
        // The envelope rises by 0.5 per sample in even blocks of count and falls in odd ones. With
        // count 100 it peaks at 50 at sample 100 and returns to 0.
        envelope += (i / count) % 2 == 0 ? 0.5f : -0.5f;
    }
}
