#pragma once

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <climits>

// The longest fade or hold time the time editors can enter: 23h 59m 59s 960. Times read from a file
// are brought into 0..GTMaxTimeMs where they are read.
constexpr int GTMaxTimeMs = ((23 * 60 + 59) * 60 + 59) * 1000 + 960;

inline int GTTimeInRange(int ms)
{
    return std::clamp(ms, 0, GTMaxTimeMs);
}

// Sums of times (a pass, a clock advanced tick by tick) are worked out in 64 bits and saturate here
// instead of wrapping.
inline int GTClampToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

// Fade, hold and length times as every table, editor and dialog shows them: "01m 05s 040" below one
// hour, "01h 10m 00s 000" from one hour on. One place writes and reads them, so that a text shown
// anywhere reads back to the same milliseconds.
QString GTFormatTime(qint64 ms);

// Reads either form back (a minute count of 60 or more is also taken when no hours are given).
// False, with ms left alone, when the text is not such a time or does not fit an int.
bool GTParseTime(const QString& text, int& ms);
