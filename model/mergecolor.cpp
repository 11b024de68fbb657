/*
 * Mixes two colours component by component, subtractively as two filters or additively as two
 * lights, giving an opaque result.
 */
#include "model/mergecolor.h"

#include <algorithm>

QColor MergeColor(const QColor& a, const QColor& b, bool additive)
{
    const int ca[3] = {a.red(), a.green(), a.blue()};
    const int cb[3] = {b.red(), b.green(), b.blue()};
    unsigned v[3];
    if (!additive)
    {
        for (int i = 0; i < 3; ++i)
            v[i] = unsigned(255 - std::min(255, 510 - ca[i] - cb[i]));
        return QColor(int(v[0]), int(v[1]), int(v[2]));
    }
    for (int i = 0; i < 3; ++i)
        v[i] = unsigned(double(std::max(ca[i], cb[i]) + (ca[i] + cb[i]) / 2) * 0.75);
    const unsigned m = std::max({v[0], v[1], v[2]});
    if (m > 255)
    {
        for (unsigned& c : v)
            c = c * 255u / m;
    }
    return QColor(int(v[0]), int(v[1]), int(v[2]));
}
