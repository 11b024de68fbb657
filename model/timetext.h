#pragma once

#include <QString>
#include <QtGlobal>

// Fade, hold and length times as every table, editor and dialog shows them: "01m 05s 040" below one
// hour, "01h 10m 00s 000" from one hour on. One place writes and reads them, so that a text shown
// anywhere reads back to the same milliseconds.
QString GTFormatTime(qint64 ms);

// Reads either form back (a minute count of 60 or more is also taken when no hours are given).
// False, with ms left alone, when the text is not such a time or does not fit an int.
bool GTParseTime(const QString& text, int& ms);
