/*
 * Builds the pan/tilt path of a CPanTiltEffect reached through pEffect. The effect holds control
 * points in ctrlPanArray and ctrlTiltArray and a path of nPrecision points per control point in
 * pathPanArray and pathTiltArray. InitShape places fresh control points on a circle or at random,
 * and UpdateShape resizes the path and fills it: with straight segments, or for shape 2 with
 * circular arcs fitted through neighbouring points. Path values are clamped to 0 .. nMaxValue, and
 * path indices wrap around. AddCtrlPoint and RemoveCtrlPoint resize the path to zeros without
 * filling it, so UpdateShape has to follow them.
 */
#include "effects/engine/pantiltgenerator.h"

#include "effects/engine/effect.h"
#include "effects/engine/effectmath.h"

#include <cmath>
#include <cstdlib>

namespace
{
constexpr double PI = 3.14159265358979323846;
}

void CPanTiltGenerator::SetEffect(CPanTiltEffect* effect)
{
    pEffect = effect;
    if (!pEffect)
        return;
    // Existing control points are kept and only the path is recomputed; an effect without them
    // gets a fresh shape.
    if (!pEffect->ctrlPanArray.isEmpty())
        UpdateShape();
    else
        InitShape();
}

void CPanTiltGenerator::InitShape()
{
    if (!pEffect)
        return;
    // Shape 1 gives lines and 2 gives curves; any other value falls through to random, which then
    // stores 0.
    if (pEffect->nShape == 1)
        InitLines();
    else if (pEffect->nShape == 2)
        InitCurves();
    else
        InitRandom();
}

void CPanTiltGenerator::InitLines()
{
    InitCircle(1);
}

void CPanTiltGenerator::InitCurves()
{
    InitCircle(2);
}

// The lines and curves shapes start from the same points, evenly on a circle about the centre.
void CPanTiltGenerator::InitCircle(int shape)
{
    const int n = pEffect->nNbCtrlPoints;
    // With one point or fewer nothing changes: neither the shape nor the control points.
    if (n <= 1)
        return;
    pEffect->nShape = shape;
    ReleaseCtrls();
    for (int i = 0; i < n; ++i)
    {
        // Point i sits at angle 2πi/n, at radius nRadius about (nMaxValue / 2, nMaxValue / 2).
        // Four points lie at 0°, 90°, 180° and 270°.
        const double a = 2.0 * PI * i / n;
        pEffect->ctrlPanArray.append(int(nRadius * std::cos(a) + nMaxValue * 0.5));
        pEffect->ctrlTiltArray.append(int(nRadius * std::sin(a) + nMaxValue * 0.5));
    }
    UpdateShape();
}

void CPanTiltGenerator::InitRandom()
{
    const int n = pEffect->nNbCtrlPoints;
    if (n <= 1)
        return;
    pEffect->nShape = 0;
    ReleaseCtrls();
    InitRand();
    for (int i = 0; i < n; ++i)
    {
        pEffect->ctrlPanArray.append(GetRandValue(nRadius));
        pEffect->ctrlTiltArray.append(GetRandValue(nRadius));
    }
    UpdateShape();
}

int CPanTiltGenerator::GetRandValue(int r)
{
    // For a draw below 2^31 the fraction lies in 0 .. 1, so each value falls within r of nMaxValue
    // / 2, in a square of side 2r around the centre.
    const float draw = float(random.Next()) * (1.0f / 2147483648.0f);
    return nMaxValue / 2 - r + int(float(2 * r) * draw);
}

void CPanTiltGenerator::ReleaseCtrls()
{
    pEffect->ctrlPanArray.clear();
    pEffect->ctrlTiltArray.clear();
}

void CPanTiltGenerator::ReleasePts()
{
    pEffect->pathPanArray.clear();
    pEffect->pathTiltArray.clear();
}

void CPanTiltGenerator::AllocateShapeMemory()
{
    ReleasePts();
    // The product is computed in 64 bits and held to 0 .. 2^24, so it neither overflows int nor
    // exceeds 2^24 points. Every point starts at (0, 0).
    const qint64 n = qint64(pEffect->nPrecision) * pEffect->nNbCtrlPoints;
    pEffect->nNbPathPoints = int(qBound<qint64>(0, n, qint64(1) << 24));
    pEffect->pathPanArray.fill(0, pEffect->nNbPathPoints);
    pEffect->pathTiltArray.fill(0, pEffect->nNbPathPoints);
}

void CPanTiltGenerator::UpdateShape()
{
    if (!pEffect)
        return;
    AllocateShapeMemory();
    if (pEffect->nShape == 2)
        ComputeCurves();
    else
        ComputeLines();
}

// The path is computed only from as many control points as both lists hold.
bool CPanTiltGenerator::HasCtrlPoints() const
{
    const int n = pEffect->nNbCtrlPoints;
    return n > 0 && pEffect->nPrecision > 0 && pEffect->ctrlPanArray.size() >= n &&
           pEffect->ctrlTiltArray.size() >= n;
}

GTPoint CPanTiltGenerator::CtrlPoint(int i) const
{
    return GTPoint{pEffect->ctrlPanArray[i], pEffect->ctrlTiltArray[i]};
}

int CPanTiltGenerator::Clamp(qint64 v) const
{
    return v < 0 ? 0 : v > nMaxValue ? nMaxValue : int(v);
}

void CPanTiltGenerator::SetPathPoint(int i, qint64 x, qint64 y)
{
    // Indices outside the path are dropped rather than written.
    if (i < 0 || i >= pEffect->nNbPathPoints)
        return;
    pEffect->pathPanArray[i] = Clamp(x);
    pEffect->pathTiltArray[i] = Clamp(y);
}

int CPanTiltGenerator::GetIndex(int i) const
{
    // Taken modulo the path, so that a walk from any start never leaves it.
    if (!pEffect || pEffect->nNbPathPoints <= 0)
        return i;
    return int(EffectMod(i, pEffect->nNbPathPoints));
}

// Segment s, straight from a to b, each step truncated towards zero on its own.
void CPanTiltGenerator::ComputeSegment(int s, const GTPoint& a, const GTPoint& b)
{
    // Step k goes k/p of the way, truncated: from x 0 to 10 with p = 4 this gives 0, 2, 5, 7. b
    // itself is not written, because it is the first point of the next segment.
    const int p = pEffect->nPrecision;
    for (int k = 0; k < p; ++k)
        SetPathPoint(GetIndex(s * p + k), a.x + (k * (b.x - a.x)) / p, a.y + (k * (b.y - a.y)) / p);
}

void CPanTiltGenerator::ComputeLines()
{
    if (!HasCtrlPoints())
        return;
    const int n = pEffect->nNbCtrlPoints;
    // The last segment closes the loop from point n - 1 back to point 0.
    for (int i = 0; i < n; ++i)
        ComputeSegment(i, CtrlPoint(i), CtrlPoint((i + 1) % n));
}

GTPoint CPanTiltGenerator::ComputeMiddle(const GTPoint& a, const GTPoint& b)
{
    // The midpoint, computed as b plus half of a - b and truncated by EffectTruncInt64.
    return GTPoint{EffectTruncInt64(double(b.x) + double(a.x - b.x) * 0.5),
                   EffectTruncInt64(double(b.y) + double(a.y - b.y) * 0.5)};
}

bool CPanTiltGenerator::ComputeYaxb(const GTPoint& a, const GTPoint& b, double& slope, double& intercept)
{
    // Gives the line through a and b as y = slope × x + intercept. For a vertical line it returns
    // false and leaves the outputs untouched.
    if (a.x == b.x)
        return false;
    slope = double(b.y - a.y) / double(b.x - a.x);
    intercept = double(a.y) - slope * double(a.x);
    return true;
}

bool CPanTiltGenerator::ComputePerpendiculaire(const GTPoint& a, const GTPoint& b, double& slope,
                                               double& intercept)
{
    // Gives the perpendicular bisector of a–b, through their midpoint. It returns false when a and
    // b share a y, since the bisector is then vertical.
    if (a.y == b.y)
        return false;
    slope = double(b.x - a.x) / double(a.y - b.y);
    const GTPoint m = ComputeMiddle(a, b);
    intercept = double(m.y) - double(m.x) * slope;
    return true;
}

double CPanTiltGenerator::GetDistPts(const GTPoint& a, const GTPoint& b)
{
    const double dx = double(b.x - a.x);
    const double dy = double(b.y - a.y);
    return std::sqrt(dx * dx + dy * dy);
}

double CPanTiltGenerator::ComputeAngle(const GTPoint& centre, const GTPoint& p, double radius)
{
    if (radius == 0.0)
        return 0.0;
    // Clamped because a truncated integer centre can leave |p.x - centre.x| slightly above the
    // radius.
    double v = double(p.x - centre.x) / radius;
    if (v < -1.0)
        v = -1.0;
    else if (v > 1.0)
        v = 1.0;
    const double angle = std::acos(v);
    // acos gives 0 .. π. Points with a smaller y than the centre take 2π minus that angle, so the
    // result covers a full turn.
    return p.y < centre.y ? 2.0 * PI - angle : angle;
}

double CPanTiltGenerator::AnalyseTrigoPoints(const GTPoint& p1, const GTPoint& p2, const GTPoint& p3,
                                             GTPoint& centre)
{
    // Returns the signed radius of the circle through the three points and stores its centre. It
    // returns 0, with the centre untouched, for p1 = p2 or for three points on one line.
    if (p1 == p2)
        return 0.0;
    double a = 0.0;
    double b = 0.0;
    double s = 1.0;
    if (p1.x == p2.x)
    {
        if (p3.x == p1.x)
            return 0.0;
        if ((p1.y < p2.y && p1.x < p3.x) || (p1.y > p2.y && p1.x > p3.x))
            s = -1.0;
    }
    else
    {
        ComputeYaxb(p1, p2, a, b);
        const double onLine = a * double(p3.x) + b;
        if (double(p3.y) == onLine)
            return 0.0;
        // s gives the side of p3. For p1 (0, 0), p2 (10, 0) and p3 (5, 5), p3.y is above the line
        // value 0 with p1.x < p2.x, so s = 1; p3 at (5, -5) gives -1.
        if (p1.x < p2.x)
            s = double(p3.y) < onLine ? -1.0 : 1.0;
        else
            s = double(p3.y) > onLine ? -1.0 : 1.0;
    }

    struct Line
    {
        bool ok = false;
        double a = 0.0;
        double b = 0.0;
    };
    Line l12;
    Line l23;
    Line l13;
    l12.ok = ComputePerpendiculaire(p1, p2, l12.a, l12.b);
    l23.ok = ComputePerpendiculaire(p2, p3, l23.a, l23.b);
    l13.ok = ComputePerpendiculaire(p1, p3, l13.a, l13.b);
    const Line* pairs[3][2] = {{&l12, &l23}, {&l12, &l13}, {&l23, &l13}};
    double radius = 0.0;
    // The centre is where two bisectors cross. Pairs with a missing or parallel bisector are
    // skipped, and the last usable pair wins; with none, the radius stays 0.
    for (const auto& pair : pairs)
    {
        const Line& li = *pair[0];
        const Line& lj = *pair[1];
        if (!li.ok || !lj.ok || li.a == lj.a)
            continue;
        centre.x = EffectTruncInt64((lj.b - li.b) / (li.a - lj.a));
        centre.y = EffectTruncInt64(double(centre.x) * li.a + li.b);
        radius = GetDistPts(centre, p1);
    }
    return radius * s;
}

bool CPanTiltGenerator::AnalyseTrigoRay(const GTPoint& a, const GTPoint& b, double radius, GTPoint& centre)
{
    // Finds the centre of the circle of the given signed radius through a and b. It returns false
    // for radius 0 or for a chord longer than the diameter.
    if (radius == 0.0)
        return false;
    const GTPoint m = ComputeMiddle(a, b);
    const double d = GetDistPts(a, b);
    const double q = radius * radius - d * d / 4.0;
    if (q <= 0.0)
        return false;
    // h is the centre's distance from the midpoint along the bisector. For a (0, 0), b (6, 0) and
    // radius 5, h = 4, and the horizontal branch gives the centre (3, 4).
    const double h = std::sqrt(q);
    if (a.y != b.y)
    {
        double slope = 0.0;
        double intercept = 0.0;
        ComputePerpendiculaire(a, b, slope, intercept);
        // h × cos(atan(slope)) is the x part of a step of length h along the bisector. Its sign
        // puts the centre on the side set by where a lies and by the sign of the radius.
        double off = h * std::cos(std::atan(slope));
        if (double(a.y) < slope * double(a.x) + intercept)
            off = -off;
        if (radius < 0.0)
            off = -off;
        centre.x = EffectTruncInt64(double(m.x) + off);
        centre.y = EffectTruncInt64(double(centre.x) * slope + intercept);
    }
    else
    {
        centre.x = m.x;
        if ((radius > 0.0 && a.x > b.x) || (radius < 0.0 && a.x < b.x))
            centre.y = EffectTruncInt64(double(m.y) - h);
        else
            centre.y = EffectTruncInt64(double(m.y) + h);
    }
    return true;
}

void CPanTiltGenerator::ComputeCurves()
{
    if (!HasCtrlPoints())
        return;
    const int n = pEffect->nNbCtrlPoints;
    const int p = pEffect->nPrecision;
    const int total = pEffect->nNbPathPoints;
    pEffect->pathPanArray.fill(0, total);
    pEffect->pathTiltArray.fill(0, total);

    if (n == 2)
    {
        // Two points: the circle whose diameter joins them.
        const GTPoint p0 = CtrlPoint(0);
        const GTPoint m = ComputeMiddle(p0, CtrlPoint(1));
        const double r = GetDistPts(m, p0);
        const double a0 = ComputeAngle(m, p0, r);
        // Here the path holds exactly 2p points, and the circle fills all of them, starting at
        // p0's angle.
        for (int i = 0; i < 2 * p; ++i)
        {
            const double angle = a0 + 2.0 * PI * i / (2 * p);
            SetPathPoint(i, EffectTruncInt64(double(m.x) + r * std::cos(angle)),
                         EffectTruncInt64(double(m.y) + r * std::sin(angle)));
        }
    }
    else
    {
        // The closing segment first, then 0, 1, ..., n - 2: segment s runs from point s to point k.
        for (int k = 0; k < n; ++k)
        {
            const int s = int(EffectMod(k - 1, n));
            const GTPoint a = CtrlPoint(s);
            const GTPoint b = CtrlPoint(k);
            const GTPoint q0 = CtrlPoint(int(EffectMod(k - 2, n)));
            const GTPoint q3 = CtrlPoint((k + 1) % n);
            GTPoint z;
            // Each neighbouring triple gives a signed radius, and a straight triple (0) borrows
            // the other's. The arc takes the mean of the two truncated sizes, with the sign of r1.
            double r1 = AnalyseTrigoPoints(q0, a, b, z);
            double r2 = AnalyseTrigoPoints(a, b, q3, z);
            if (r2 == 0.0)
                r2 = r1;
            if (r1 == 0.0)
                r1 = r2;
            double radius = (std::abs(EffectTruncInt(r1)) + double(std::abs(EffectTruncInt(r2)))) * 0.5;
            if (r1 < 0.0)
                radius = -radius;
            // Opposite signs mean the curve changes its bend in this segment. The arc then runs
            // only to the midpoint, with half the radius and half the points. Its reflection
            // through the midpoint, written backwards from the segment's end, completes an S.
            const bool inflexion = (r1 > 0.0 && r2 < 0.0) || (r1 < 0.0 && r2 > 0.0);
            GTPoint end = b;
            double m = p;
            const GTPoint mab = ComputeMiddle(a, b);
            if (inflexion)
            {
                radius *= 0.5;
                end = mab;
                m = p * 0.5;
            }
            GTPoint centre;
            // Without a centre, as when both triples are straight or the chord is longer than the
            // diameter, the segment is drawn straight.
            if (!AnalyseTrigoRay(a, end, radius, centre))
            {
                ComputeSegment(s, a, b);
                continue;
            }
            const int r = std::abs(EffectTruncInt(radius));
            const double a0 = ComputeAngle(centre, a, r);
            const double a1 = ComputeAngle(centre, end, r);
            double sweep = a1 - a0;
            // The sweep is made to turn the way the radius sign says: positive radii sweep through
            // increasing angles, negative ones through decreasing angles.
            if (radius > 0.0 && sweep < 0.0)
                sweep += 2.0 * PI;
            if (radius < 0.0 && sweep > 0.0)
                sweep -= 2.0 * PI;
            // m may be fractional: p = 5 with an inflexion gives j = 0, 1, 2.
            for (int j = 0; j < m; ++j)
            {
                const double angle = a0 + sweep * j / m;
                const qint64 x = EffectTruncInt64(double(centre.x) + r * std::cos(angle));
                const qint64 y = EffectTruncInt64(double(centre.y) + r * std::sin(angle));
                SetPathPoint(GetIndex(s * p + j), x, y);
                // For j = 0 the mirror lands on the next segment's first slot. The closing segment
                // goes first and every segment writes its own first slot, so that write is always
                // replaced. For s = n - 1 the index n × p wraps to 0.
                if (inflexion)
                    SetPathPoint(GetIndex((s + 1) * p - j), 2 * mab.x - x, 2 * mab.y - y);
            }
        }
    }

    // Points still at (0, 0) are holes: each takes the mean of its neighbours.
    for (int i = 0; i < total; ++i)
    {
        // Holes are filled in index order, so a filled hole feeds the next one; neighbours (100,
        // 200) and (300, 400) give (200, 300). A path point clamped to (0, 0) is averaged as well.
        if (pEffect->pathPanArray[i] != 0 || pEffect->pathTiltArray[i] != 0)
            continue;
        const int before = i == 0 ? total - 1 : i - 1;
        const int after = i == total - 1 ? 0 : i + 1;
        pEffect->pathPanArray[i] = (pEffect->pathPanArray[before] + pEffect->pathPanArray[after]) / 2;
        pEffect->pathTiltArray[i] = (pEffect->pathTiltArray[before] + pEffect->pathTiltArray[after]) / 2;
    }
}

int CPanTiltGenerator::AddCtrlPoint(int pan, int tilt)
{
    if (!pEffect)
        return -1;
    const int n = qMin(pEffect->ctrlPanArray.size(), pEffect->ctrlTiltArray.size());
    int best = -1;
    // Distances are in units of 512 per axis, squared: 1024 apart in pan and level in tilt gives
    // 4. Only a point nearer than nMaxValue counts, and ties keep the first; with no match the new
    // point goes in front, at index 0.
    qint64 bestDist = nMaxValue;
    for (int i = 0; i < n; ++i)
    {
        const qint64 dp = std::llabs(qint64(pan) - pEffect->ctrlPanArray[i]) / 512;
        const qint64 dt = std::llabs(qint64(tilt) - pEffect->ctrlTiltArray[i]) / 512;
        const qint64 d = dp * dp + dt * dt;
        if (d < bestDist)
        {
            bestDist = d;
            best = i;
        }
    }
    // The new point goes right after its nearest one. The path is resized to zeros but not
    // recomputed.
    const int index = best + 1;
    ++pEffect->nNbCtrlPoints;
    pEffect->ctrlPanArray.insert(qMin(index, pEffect->ctrlPanArray.size()), pan);
    pEffect->ctrlTiltArray.insert(qMin(index, pEffect->ctrlTiltArray.size()), tilt);
    AllocateShapeMemory();
    return index;
}

int CPanTiltGenerator::RemoveCtrlPoint(int index)
{
    if (!pEffect)
        return 0;
    // At least three points must be present for one to be removed; the result is 0 either way.
    if (index < 0 || index >= pEffect->ctrlPanArray.size() || index >= pEffect->ctrlTiltArray.size() ||
        pEffect->nNbCtrlPoints <= 2)
        return 0;
    --pEffect->nNbCtrlPoints;
    pEffect->ctrlPanArray.remove(index);
    pEffect->ctrlTiltArray.remove(index);
    AllocateShapeMemory();
    return 0;
}
