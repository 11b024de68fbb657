#pragma once

#include <QColor>

// The colour-mixing rule shared by the fixture symbols and the colour controls. Additive: per
// component (max(a, b) + (a + b) / 2) x 0.75, then the three scaled down together when the
// largest passes 255, so that the hue survives. Subtractive: max(0, a + b - 255), as two filters
// in a row. Only red, green and blue are mixed; the result is opaque.
QColor MergeColor(const QColor& a, const QColor& b, bool additive);
