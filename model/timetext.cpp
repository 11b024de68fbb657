/*
 * Converts millisecond times to and from one shared text form: minutes, seconds and milliseconds,
 * with an hours field in front from one hour on. GTParseTime reads both forms that GTFormatTime
 * writes, and it rejects seconds above 59, minutes above 59 when hours are given, and totals that
 * do not fit an int.
 */
#include "model/timetext.h"

#include <QRegularExpression>

#include <climits>

QString GTFormatTime(qint64 ms)
{
    // A negative time never comes from an edit: it shows as none.
    if (ms < 0)
        ms = 0;
    // Hours do not wrap at 24, so 90000000 ms shows as "25h 00m 00s 000".
    const qint64 hours = ms / 3600000;
    const int minutes = int((ms / 60000) % 60);
    const int seconds = int((ms / 1000) % 60);
    const int milli = int(ms % 1000);
    const QString rest = QString::asprintf("%02dm %02ds %03d", minutes, seconds, milli);
    if (hours == 0)
        return rest;
    // For example, 3723004 ms gives 1 h, 2 m, 3 s and 4 ms, and shows as "01h 02m 03s 004".
    return QString::asprintf("%02lldh ", hours) + rest;
}

bool GTParseTime(const QString& text, int& ms)
{
    // Digit counts are capped so that no field can overflow before the range check.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(?:(\\d{1,6})h\\s*)?(\\d{1,8})m\\s*(\\d{1,2})s\\s*(\\d{3})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const bool withHours = match.capturedLength(1) > 0;
    const qint64 hours = withHours ? match.captured(1).toLongLong() : 0;
    const qint64 minutes = match.captured(2).toLongLong();
    const qint64 seconds = match.captured(3).toLongLong();
    const qint64 milli = match.captured(4).toLongLong();
    // Without hours, "75m 00s 000" is accepted and reads as 4500000 ms.
    if (seconds > 59 || (withHours && minutes > 59))
        return false;
    const qint64 total = ((hours * 60 + minutes) * 60 + seconds) * 1000 + milli;
    if (total > INT_MAX)
        return false;
    ms = int(total);
    return true;
}
