#include "interfaces/standalone/timelinectrl.h"

#include "interfaces/standalone/timescalectrl.h"
#include "model/scene.h"
#include "model/show.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <climits>
#include <numeric>

namespace
{
constexpr qint64 DAY_MS = 86400000;

qint64 AbsMs(const QDate& date, const QTime& time)
{
    return date.toJulianDay() * DAY_MS + time.msecsSinceStartOfDay();
}

// Days of a month of the proleptic Gregorian calendar (QDate works it out from a Julian day, once
// per call, which tells in a paint of tens of thousands of occurrences).
int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2)
    {
        const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        return leap ? 29 : 28;
    }
    return month >= 1 && month <= 12 ? days[month - 1] : 31;
}

// GetHourFromDateTime of a date already split.
int HourOfYear(int year, int month, int day, int hour)
{
    hour = std::max(0, hour);
    const int base = (month - 1) * 744;
    const int days = DaysInMonth(year, month);
    if (days == 31)
        return base + (day - 1) * 24 + hour;
    const double f = 31.0 / days;
    return base + int((day - 1) * f * 24) + int(hour * f);
}

int ClampInt(qint64 v)
{
    return int(std::clamp<qint64>(v, INT_MIN / 4, INT_MAX / 4));
}

QColor SceneColor(int index)
{
    return pShow ? pShow->GetSaSceneColor(index) : saClrArray[index < 0 ? 0 : index % 7];
}

void FillRect(QPainter& painter, const QRect& rect, int index)
{
    // Rectangles without end reach far right; fill only what the device holds.
    const QRect device(-1, rect.top(), painter.device()->width() + 2, rect.height());
    painter.fillRect(rect.intersected(device), SceneColor(index));
}

void DrawName(QPainter& painter, const QRect& rect, const QString& name)
{
    if (rect.width() <= 30)
        return;
    const int deviceWidth = painter.device()->width();
    const int left = rect.left() + 4;
    // The text engine works in small fixed-point units: a name that cannot reach the strip is not
    // laid out, and a right edge far beyond it is brought in (the text is aligned left).
    if (left >= deviceWidth || left < -(1 << 20))
        return;
    if (left < 0 && qint64(left) + painter.fontMetrics().horizontalAdvance(name) < 0)
        return;
    const QRect textRect(QPoint(left, rect.top()),
                         QPoint(std::min(rect.right() - 4, deviceWidth + 8), rect.bottom()));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, name);
}

// Highest j in 0..hi whose value passes, for a test that holds up to some j and fails after.
template <typename Pred> int HighestPassing(int hi, Pred pass)
{
    int lo = 0;
    while (lo < hi)
    {
        const int mid = lo + (hi - lo + 1) / 2;
        if (pass(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

// Right edge of a first occurrence [left, right] once every other entry's start has cut it, the
// starts taken in list order (values: the distinct starts, sorted; firstPos: the list position of
// the first entry with each). Only the lowest start m inside decides, and whether m + 1 cut first:
// a cut leaves the edge one pixel before its start, and a start equal to the edge is not inside.
// m + 1 cuts first when it comes earlier in the list and is not itself stopped by m + 2 coming
// earlier still, and so on: along the run of adjacent starts whose list positions keep falling,
// the cuts alternate, and the last of the run always cuts.
int CutRight(int left, int right, const std::vector<int>& values, const std::vector<int>& firstPos)
{
    auto it = std::upper_bound(values.begin(), values.end(), left);
    if (it == values.end() || *it >= right)
        return right;
    const size_t k0 = size_t(it - values.begin());
    size_t k = k0;
    while (k + 1 < values.size() && values[k + 1] == values[k] + 1 && values[k + 1] < right &&
           firstPos[k + 1] < firstPos[k])
        ++k;
    const bool lowestCuts = (k - k0) % 2 == 0;
    return lowestCuts ? values[k0] - 1 : values[k0];
}

// The starts of the entries as (start, list position), sorted. They crowd into the strip's few
// thousand columns: those are counted into place, the rare far ones sorted.
std::vector<std::pair<int, int>> SortedStarts(const std::vector<CSceneTriggerData>& list)
{
    constexpr int near = 1 << 16;
    std::vector<std::pair<int, int>> far;
    int lo = INT_MAX;
    int hi = INT_MIN;
    for (size_t p = 0; p < list.size(); ++p)
    {
        const int start = list[p].rectScene.left();
        if (start < -near || start > near)
            far.emplace_back(start, int(p));
        else
        {
            lo = std::min(lo, start);
            hi = std::max(hi, start);
        }
    }
    std::sort(far.begin(), far.end());
    std::vector<std::pair<int, int>> starts;
    starts.reserve(list.size());
    auto farEnd = std::lower_bound(far.begin(), far.end(), std::make_pair(-near, INT_MIN));
    starts.insert(starts.end(), far.begin(), farEnd);
    if (lo <= hi)
    {
        std::vector<int> offset(size_t(hi - lo) + 2, 0);
        for (const CSceneTriggerData& entry : list)
        {
            const int start = entry.rectScene.left();
            if (start >= -near && start <= near)
                ++offset[size_t(start - lo) + 1];
        }
        for (size_t k = 1; k < offset.size(); ++k)
            offset[k] += offset[k - 1];
        const size_t base = starts.size();
        starts.resize(base + size_t(offset.back()));
        // List positions come in order, so each start's entries stay in list order.
        for (size_t p = 0; p < list.size(); ++p)
        {
            const int start = list[p].rectScene.left();
            if (start >= -near && start <= near)
                starts[base + size_t(offset[size_t(start - lo)]++)] = {start, int(p)};
        }
    }
    starts.insert(starts.end(), farEnd, far.end());
    return starts;
}
} // namespace

CSceneTriggerData::CSceneTriggerData(CScene* scene, int index, const QRect& rect)
    : pScene(scene), nIndex(index), rectScene(rect)
{
    if (index == -1)
        rectScene = QRect(QPoint(rect.left() - 2, rect.top()), QPoint(rect.left() - 2, rect.bottom()));
}

void CSceneTriggerData::AddRepeatRect(int index, const QRect& rect)
{
    if (index == -1)
        return;
    repeatIndexArray.append(index);
    repeatRectArray.append(rect);
}

bool CSceneTriggerData::StopAfterEvent() const
{
    return !pScene || !pScene->saTrigger.bEnd;
}

void CSceneTriggerData::UpdateSceneRect(const QRect& other)
{
    const int left = other.left();
    if (rectScene.left() < left && left < rectScene.right())
        rectScene.setRight(left - 1);
}

void CSceneTriggerData::UpdateRepeatRects(const QRect& other)
{
    if (repeatRectArray.isEmpty())
        return;
    const int left = other.left();
    const bool noEnd = StopAfterEvent();
    for (qsizetype k = repeatRectArray.size() - 1; k >= 0; --k)
    {
        if (repeatIndexArray[k] < 0)
            continue;
        QRect& rect = repeatRectArray[k];
        if (noEnd && left > repeatRectArray.first().right() && left < rect.left())
        {
            repeatIndexArray.removeAt(k);
            repeatRectArray.removeAt(k);
            continue;
        }
        if (rect.left() < left && left < rect.right())
        {
            rect.setRight(left - 1);
            break;
        }
    }
}

void CSceneTriggerData::DrawScene(QPainter& painter) const
{
    if (nIndex < 0)
        return;
    FillRect(painter, rectScene, nIndex);
    DrawName(painter, rectScene, pScene->strName);
    for (qsizetype k = 0; k < repeatRectArray.size(); ++k)
    {
        if (repeatIndexArray[k] < 0)
            continue;
        FillRect(painter, repeatRectArray[k], repeatIndexArray[k]);
        DrawName(painter, repeatRectArray[k], pScene->strName);
    }
}

CTimeLineCtrl::CTimeLineCtrl(QWidget* parent, CTimeScaleCtrl* scale) : QWidget(parent), pTimeScale(scale) {}

void CTimeLineCtrl::OnTimeChanged()
{
    update();
}

int CTimeLineCtrl::GetHourFromDateTime(const QDate& date, const QTime& time)
{
    // An invalid date has no month length to stretch by.
    if (!date.isValid())
        return 0;
    int year, month, day;
    date.getDate(&year, &month, &day);
    return HourOfYear(year, month, day, time.hour());
}

qint64 CTimeLineCtrl::GetSecFromDateTime(const QDate& first, const QDate& date, const QTime& time, int t0,
                                         int h0, int m0)
{
    qint64 seconds = t0 + first.daysTo(date) * 86400 + time.msecsSinceStartOfDay() / 1000;
    if (h0 + m0 > 0)
        seconds += h0 * 3600 + m0 * 60 - 86400;
    return seconds;
}

void CTimeLineCtrl::AddSceneTrigger(CScene* scene, int index, const QRect& rect, bool repeat,
                                    std::vector<CSceneTriggerData>& list)
{
    if (!repeat)
        list.emplace_back(scene, index, rect);
    else if (!list.empty())
        list.back().AddRepeatRect(index, rect);
}

CTimeWindow CTimeLineCtrl::GetWindow() const
{
    CTimeWindow window;
    const CTimeScaleCtrl* scale = pTimeScale;
    window.nMode = scale->nTimeMode;
    int left = scale->rectTrack.left();
    int right = scale->rectTrack.right();
    window.t0 = scale->GetTimeValue(left);
    window.t1 = scale->GetTimeValue(right);
    window.nSecPerPixel = scale->GetNbSecPerPixel();
    window.nHeight = height();
    window.nRight = std::max(scale->rectTrack.right(), width() - 1);
    switch (scale->nTimeMode)
    {
    case eTimeHours:
        window.dateFirst = QDate(scale->nYear, scale->nMonth, scale->nDay);
        window.dateLast = window.dateFirst.addDays(1);
        break;
    case eTimeWeeks:
    {
        int days, hours, minutes;
        window.dateFirst = scale->GetTimeWeeks(window.t0, days, hours, minutes, false);
        window.h0 = hours;
        window.m0 = minutes;
        window.dateLast = scale->GetTimeWeeks(window.t1);
        break;
    }
    default:
        window.dateFirst = scale->GetTimeMonths(window.t0);
        window.dateLast = scale->GetTimeMonths(window.t1);
        break;
    }
    window.nFirstYear = window.dateFirst.year();
    return window;
}

void CTimeLineCtrl::GetAllSceneTriggers(CScene* scene, int index, const CTimeWindow& window,
                                        std::vector<CSceneTriggerData>& list) const
{
    if (!scene->HasSaTrigger())
        return;
    const CTrigger& trigger = scene->saTrigger;
    // A schedule read with a date or time that does not exist has no occurrence to walk.
    if (!trigger.dateStart.isValid() || !trigger.timeStart.isValid())
        return;
    if (trigger.bEnd && (!trigger.dateEnd.isValid() || !trigger.timeEnd.isValid()))
        return;
    if (!window.dateFirst.isValid() || !window.dateLast.isValid())
        return;

    if (std::none_of(std::begin(trigger.bWeekDays), std::end(trigger.bWeekDays), [](bool b) { return b; }))
    {
        GetSceneTriggers(scene, index, trigger.dateStart, window, list);
        return;
    }
    QDate from = window.dateFirst;
    QDate to = window.dateLast;
    if (window.nMode != eTimeHours)
    {
        from = std::max(from, trigger.dateStart);
        if (trigger.bEnd)
            to = std::min(to, trigger.dateEnd);
    }
    for (QDate day = from; day <= to; day = day.addDays(1))
    {
        if (trigger.bWeekDays[day.dayOfWeek() % 7])
            GetSceneTriggers(scene, index, day, window, list);
    }
}

void CTimeLineCtrl::GetSceneTriggers(CScene* scene, int index, const QDate& start, const CTimeWindow& window,
                                     std::vector<CSceneTriggerData>& list) const
{
    const CTrigger& trigger = scene->saTrigger;
    QTime len = scene->nLoops < 1 ? QTime() : scene->GetFullLen();
    QDate lastDate =
        scene->nLoops >= 1 ? start.addDays(len.isValid() ? len.hour() / 24 : 0) : window.dateLast;
    if (trigger.bEnd && trigger.dateEnd < lastDate)
        lastDate = trigger.dateEnd;

    const int interval = trigger.bRepeat && trigger.timeRepeat.isValid()
                             ? trigger.timeRepeat.hour() * 3600 + trigger.timeRepeat.minute() * 60
                             : 0;
    bool repeat = false;
    if (interval > 0)
    {
        const int lenSeconds = len.isValid() ? len.msecsSinceStartOfDay() / 1000 : -1;
        if (interval > window.nSecPerPixel && interval > lenSeconds)
            repeat = true;
        else
            len = QTime(); // closer than a pixel or than the scene: one block without end
    }

    const CPlacement first = GetHWMSceneTriggers(scene, start, trigger.timeStart, len, lastDate, window);
    if (first.kind == CPlacement::Marker)
        AddSceneTrigger(scene, -1, QRect(0, 0, 1, window.nHeight), false, list);
    else if (first.kind == CPlacement::Rect)
        AddSceneTrigger(scene, index, first.rect, false, list);
    // The repetitions of a marker are never drawn; those of an occurrence placed nowhere are
    // placed nowhere too.
    if (!repeat || first.kind != CPlacement::Rect)
        return;

    CSceneTriggerData& entry = list.back();
    entry.pWalk = std::make_unique<CRepeatWalk>();
    CRepeatWalk& walk = *entry.pWalk;
    walk.nFirstMs = AbsMs(start, trigger.timeStart);
    walk.nStepMs = qint64(interval) * 1000;
    walk.timeLen = len;
    walk.dateLast = lastDate;
    // The walk ends with the window's last date, or before the end of the schedule.
    QDate repeatEnd = window.dateLast;
    if (trigger.bEnd && trigger.dateEnd < repeatEnd)
        repeatEnd = trigger.dateEnd;
    qint64 stop = AbsMs(repeatEnd.addDays(1), QTime(0, 0));
    if (trigger.bEnd)
        stop = std::min(stop, AbsMs(trigger.dateEnd, trigger.timeEnd));
    const qint64 loops = stop > walk.nFirstMs ? (stop - walk.nFirstMs - 1) / walk.nStepMs : 0;
    // Repetitions land on rectangles up to the end of the window and nowhere after it.
    walk.nCount = HighestPassing(int(std::min<qint64>(loops, INT_MAX / 2)), [&](int j)
                                 { return PlaceRepeat(entry, j, window).kind == CPlacement::Rect; });
    walk.nTop = walk.nCount;
}

CPlacement CTimeLineCtrl::GetHWMSceneTriggers(CScene* scene, const QDate& date, const QTime& time,
                                              const QTime& len, const QDate& lastDate,
                                              const CTimeWindow& window) const
{
    switch (window.nMode)
    {
    case eTimeHours:
        return GetHourSceneTriggers(scene, date, time, len, lastDate, window);
    case eTimeWeeks:
        return GetWeekSceneTriggers(scene, date, time, len, lastDate, window);
    default:
        return GetMonthSceneTriggers(scene, date, time, len, lastDate, window);
    }
}

namespace
{
// The rectangle of an occurrence from its start to its end; without an end it reaches far beyond
// the strip so that only later events stop it.
CPlacement Span(const CTimeScaleCtrl* scale, qint64 start, bool hasEnd, qint64 end, int farRight,
                const CTimeWindow& window)
{
    const int x0 = scale->GetTimeAbscisse(ClampInt(start));
    const int x1 = hasEnd ? scale->GetTimeAbscisse(ClampInt(end)) : farRight;
    int w = x1 - x0;
    if (w < 2)
        w = 1;
    return {CPlacement::Rect, QRect(x0, 0, w, window.nHeight)};
}

// Weeks and months: an occurrence after the window lands nowhere, one whose last date comes
// before the window on a marker.
bool OutsideWindow(const QDate& date, const QDate& lastDate, const CTimeWindow& window, CPlacement& placement)
{
    if (date > window.dateLast)
        placement = {};
    else if (lastDate < window.dateFirst)
        placement = {CPlacement::Marker, {}};
    else
        return false;
    return true;
}

// The schedule's end stops an occurrence without end, or one that would run past it.
void StopAtEnd(bool& hasEnd, qint64& end, qint64 endValue)
{
    if (!hasEnd || end > endValue)
    {
        end = endValue;
        hasEnd = true;
    }
}

// "Far right" must lie beyond the strip whatever the zoom; the window's end in the mode's unit
// does not when the year is zoomed onto its first days.
int FarRight(qint64 value, const CTimeWindow& window)
{
    return ClampInt(std::max<qint64>(value, window.nRight + 64));
}
} // namespace

CPlacement CTimeLineCtrl::GetHourSceneTriggers(CScene* scene, const QDate& date, const QTime& time,
                                               const QTime& len, const QDate& lastDate,
                                               const CTimeWindow& window) const
{
    const CTrigger& trigger = scene->saTrigger;
    const QDate& shown = window.dateFirst;
    bool earlierDay = false;
    if (shown != date)
    {
        if (shown < date)
            return {shown > lastDate ? CPlacement::Marker : CPlacement::Nothing, {}};
        if (lastDate < shown)
            return {CPlacement::Marker, {}};
        earlierDay = true;
    }
    qint64 start = time.msecsSinceStartOfDay();
    bool hasEnd = len.isValid();
    qint64 end = hasEnd ? start + len.msecsSinceStartOfDay() : 0;
    if (earlierDay)
        start = 0;
    if (trigger.bEnd && trigger.dateEnd == shown)
    {
        const qint64 endTime = trigger.timeEnd.msecsSinceStartOfDay();
        end = hasEnd ? std::min(end, endTime) : endTime;
        hasEnd = true;
    }
    if (window.t1 < start)
        return {};
    if (hasEnd && end < window.t0)
        return {CPlacement::Marker, {}};
    return Span(pTimeScale, start, hasEnd, end, FarRight(window.t1, window), window);
}

CPlacement CTimeLineCtrl::GetWeekSceneTriggers(CScene* scene, const QDate& date, const QTime& time,
                                               const QTime& len, const QDate& lastDate,
                                               const CTimeWindow& window) const
{
    CPlacement outside;
    if (OutsideWindow(date, lastDate, window, outside))
        return outside;
    const CTrigger& trigger = scene->saTrigger;
    const qint64 start = GetSecFromDateTime(window.dateFirst, date, time, window.t0, window.h0, window.m0);
    bool hasEnd = len.isValid();
    qint64 end = hasEnd ? start + len.msecsSinceStartOfDay() / 1000 : 0;
    if (trigger.bEnd)
    {
        StopAtEnd(hasEnd, end,
                  GetSecFromDateTime(window.dateFirst, trigger.dateEnd, trigger.timeEnd, window.t0, window.h0,
                                     window.m0));
    }
    return Span(pTimeScale, start, hasEnd, end, FarRight(window.t1, window), window);
}

CPlacement CTimeLineCtrl::GetMonthSceneTriggers(CScene* scene, const QDate& date, const QTime& time,
                                                const QTime& len, const QDate& lastDate,
                                                const CTimeWindow& window) const
{
    CPlacement outside;
    if (OutsideWindow(date, lastDate, window, outside))
        return outside;
    const CTrigger& trigger = scene->saTrigger;
    const int year = window.nFirstYear;
    int y, m, d;
    date.getDate(&y, &m, &d);
    // An occurrence of an earlier year starts left of the window (a year is twelve 31-day months).
    const qint64 start = HourOfYear(y, m, d, time.hour()) + qint64(8928) * (y - year);
    int days = DaysInMonth(y, m);
    if (lastDate != date)
    {
        lastDate.getDate(&y, &m, &d);
        days = DaysInMonth(y, m);
    }
    const double f = days == 31 ? 1.0 : 31.0 / days;
    bool hasEnd = len.isValid();
    qint64 end = hasEnd ? qint64(len.msecsSinceStartOfDay() / 3600000.0 * f) + start : 0;
    // An end in a later year ends after the window.
    if (trigger.bEnd)
        StopAtEnd(hasEnd, end,
                  trigger.dateEnd.year() == year ? GetHourFromDateTime(trigger.dateEnd, trigger.timeEnd)
                                                 : window.t1);
    return Span(pTimeScale, start, hasEnd, end, FarRight(qint64(window.t1 * f), window), window);
}

CPlacement CTimeLineCtrl::PlaceRepeat(const CSceneTriggerData& entry, int j, const CTimeWindow& window) const
{
    const CRepeatWalk& walk = *entry.pWalk;
    const qint64 at = walk.nFirstMs + j * walk.nStepMs;
    const QDate date = QDate::fromJulianDay(at / DAY_MS);
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(at % DAY_MS));
    return GetHWMSceneTriggers(entry.pScene, date, time, walk.timeLen, walk.dateLast, window);
}

std::vector<CSceneTriggerData> CTimeLineCtrl::GetEntries() const
{
    std::vector<CSceneTriggerData> list;
    if (!pShow || !pTimeScale || !pTimeScale->HasSteps())
        return list;
    const CTimeWindow window = GetWindow();
    // A scene gives one entry, or one per day of the window on weekdays.
    const qsizetype days = std::max<qint64>(1, window.dateFirst.daysTo(window.dateLast) + 1);
    qsizetype expected = 0;
    for (const CScene* scene : pShow->sceneArray)
    {
        const bool* weekDays = scene->saTrigger.bWeekDays;
        expected += std::any_of(weekDays, weekDays + 7, [](bool b) { return b; }) ? days : 1;
    }
    list.reserve(size_t(expected));
    for (qsizetype i = 0; i < pShow->sceneArray.size(); ++i)
        GetAllSceneTriggers(pShow->sceneArray[i], int(i), window, list);
    CutEntries(list, window);
    return list;
}

void CTimeLineCtrl::CutEntries(std::vector<CSceneTriggerData>& list, const CTimeWindow& window) const
{
    // Every entry's start, markers included, sorted, and the distinct starts with the list position
    // of the first entry that has each.
    std::vector<std::pair<int, int>> starts = SortedStarts(list);
    std::vector<int> values;
    std::vector<int> firstPos;
    for (const auto& [value, pos] : starts)
    {
        if (values.empty() || values.back() != value)
        {
            values.push_back(value);
            firstPos.push_back(pos);
        }
    }

    for (size_t p = 0; p < list.size(); ++p)
    {
        CSceneTriggerData& entry = list[p];
        if (entry.nIndex < 0)
            continue;
        QRect& rect = entry.rectScene;
        rect.setRight(CutRight(rect.left(), rect.right(), values, firstPos));

        if (!entry.pWalk || entry.pWalk->nCount <= 0)
            continue;
        CRepeatWalk& walk = *entry.pWalk;
        auto place = [&](int j) { return PlaceRepeat(entry, j, window).rect; };
        auto rightOf = [&](int j)
        {
            const auto it = walk.cutRight.find(j);
            return it != walk.cutRight.end() ? it->second : place(j).right();
        };

        // Starts outside the repetitions' span touch none of them; the others act in list order.
        const int spanLeft = place(1).left();
        const int spanRight = place(walk.nCount).right();
        std::vector<std::pair<int, int>> cutters;
        for (auto it = std::upper_bound(starts.begin(), starts.end(), std::make_pair(spanLeft, INT_MAX));
             it != starts.end() && it->first < spanRight; ++it)
        {
            if (it->second != int(p))
                cutters.emplace_back(it->second, it->first);
        }
        std::sort(cutters.begin(), cutters.end());
        const bool noEnd = entry.StopAfterEvent();
        for (const auto& [pos, start] : cutters)
        {
            // Without an end, a start after the first repetition removes every later repetition.
            if (noEnd && start > rightOf(1))
                walk.nTop = std::min(
                    walk.nTop, HighestPassing(walk.nTop, [&](int j) { return place(j).left() <= start; }));
            // It cuts the last repetition that holds it; a repetition never cut that does not hold
            // it means none before it does (the edges only grow with time).
            for (int j = HighestPassing(walk.nTop, [&](int r) { return place(r).left() < start; }); j >= 1;
                 --j)
            {
                const auto it = walk.cutRight.find(j);
                const int right = it != walk.cutRight.end() ? it->second : place(j).right();
                if (right > start)
                {
                    walk.cutRight[j] = start - 1;
                    break;
                }
                if (it == walk.cutRight.end())
                    break;
            }
        }

        // The lists receive what shows in the strip, in order. Of the repetitions starting at or
        // left of its first column, the last one never cut covers all the earlier ones; only the
        // cut ones after it may still show.
        auto add = [&](int j, int right)
        {
            QRect r = place(j);
            r.setRight(right);
            entry.AddRepeatRect(entry.nIndex, r);
        };
        const int beforeStrip = HighestPassing(walk.nTop, [&](int j) { return place(j).left() <= 0; });
        const int inStrip =
            HighestPassing(walk.nTop, [&](int j) { return place(j).left() <= window.nRight; });
        int whole = beforeStrip;
        while (whole >= 1 && walk.cutRight.count(whole))
            --whole;
        if (whole >= 1 && place(whole).right() >= 0)
            add(whole, place(whole).right());
        for (auto it = walk.cutRight.upper_bound(whole);
             it != walk.cutRight.end() && it->first <= beforeStrip; ++it)
        {
            if (it->second >= 0)
                add(it->first, it->second);
        }
        for (int j = beforeStrip + 1; j <= inStrip; ++j)
            add(j, rightOf(j));
    }
}

void CTimeLineCtrl::DrawEntries(QPainter& painter, const std::vector<CSceneTriggerData>& list) const
{
    // Every rectangle spans the strip's height, so a column shows the last rectangle drawn over it:
    // find each column's owner back to front, then fill runs of columns and write each name once,
    // clipped to the columns its rectangle still owns. The picture is that of drawing every
    // rectangle in turn, without the cost of thousands of overlapping fills.
    struct Item
    {
        const CSceneTriggerData* entry;
        QRect rect;
        int index;
    };
    std::vector<Item> items;
    items.reserve(list.size());
    for (const CSceneTriggerData& entry : list)
    {
        if (entry.nIndex < 0)
            continue;
        auto add = [&](const QRect& rect, int index)
        {
            if (rect.right() >= 0 && rect.left() < width())
                items.push_back({&entry, rect, index});
        };
        add(entry.rectScene, entry.nIndex);
        for (qsizetype k = 0; k < entry.repeatRectArray.size(); ++k)
        {
            if (entry.repeatIndexArray[k] >= 0)
                add(entry.repeatRectArray[k], entry.repeatIndexArray[k]);
        }
    }

    const int w = width();
    const int h = height();
    if (w <= 0)
        return;
    std::vector<int> owner(size_t(w), -1);
    std::vector<int> next(size_t(w) + 1);
    std::iota(next.begin(), next.end(), 0);
    auto find = [&next](int x)
    {
        int root = x;
        while (next[size_t(root)] != root)
            root = next[size_t(root)];
        while (next[size_t(x)] != root)
        {
            const int n = next[size_t(x)];
            next[size_t(x)] = root;
            x = n;
        }
        return root;
    };
    for (int k = int(items.size()) - 1; k >= 0; --k)
    {
        const int lo = std::max(0, items[size_t(k)].rect.left());
        const int hi = std::min(w - 1, items[size_t(k)].rect.right());
        for (int x = lo <= hi ? find(lo) : w; x <= hi; x = find(x + 1))
        {
            owner[size_t(x)] = k;
            next[size_t(x)] = x + 1;
        }
    }

    std::vector<std::pair<int, QRegion>> names;
    for (int x = 0; x < w;)
    {
        const int k = owner[size_t(x)];
        const int from = x;
        while (x < w && owner[size_t(x)] == k)
            ++x;
        if (k < 0)
            continue;
        const Item& item = items[size_t(k)];
        const QRect run(from, 0, x - from, h);
        painter.fillRect(run, SceneColor(item.index));
        if (item.rect.width() > 30)
        {
            if (names.empty() || names.back().first != k)
                names.emplace_back(k, QRegion());
            names.back().second += run;
        }
    }
    for (const auto& [k, region] : names)
    {
        painter.setClipRegion(region);
        DrawName(painter, items[size_t(k)].rect, items[size_t(k)].entry->pScene->strName);
    }
    painter.setClipping(false);
}

void CTimeLineCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!pTimeScale)
        return;
    if (pShow && pTimeScale->HasSteps())
    {
        painter.setPen(Qt::black);
        DrawEntries(painter, GetEntries());
    }
    painter.setPen(Qt::red);
    painter.drawLine(pTimeScale->nCursorX, 0, pTimeScale->nCursorX, height() - 1);
}
