/*
 * Draws and drives a calendar ruler widget: a slider across the top picks a window of the current
 * mode's time range, and a graduated, labelled scale with a date cursor fills the rest.
 * UpdateTimeSteps turns the slider geometry into a time window (nTimeStart, nTimeSpan) and derives
 * the major step, its pixel width and the offset of the first step. GetTimeAbscisse and
 * GetTimeValue then convert between times and pixels from those fields. The date lives in nDay,
 * nMonth and nYear, and the cursor in nCursorX. UpdateCurrentDate reads the date back from the
 * cursor, and UpdateCurrentPos moves the cursor onto the date. Nothing is laid out before the
 * first resizeEvent, which sets the zoom, places the cursor and only then sets bInitialised.
 */
#include "interfaces/standalone/timescalectrl.h"

#include "base/gtclock.h"
#include "base/picturenames.h"
#include "files/gttranslate.h"

#include <QLinearGradient>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
// Images of the ruler: the background strip, the slider's two 20-pixel ends and its stretched
// middle, and the date cursor.
struct ScalePictures
{
    QPixmap back;
    QPixmap left;
    QPixmap center;
    QPixmap right;
    QPixmap cursor;
};

// Loaded once and kept for the life of the process (a pixmap must not outlive the application
// object, so the set is never destroyed).
const ScalePictures& Pictures()
{
    static const ScalePictures* pictures = []
    {
        auto* p = new ScalePictures;
        p->back.load(GTPictures::ScaleBack);
        p->left.load(GTPictures::ScaleLeft);
        p->center.load(GTPictures::ScaleCenter);
        p->right.load(GTPictures::ScaleRight);
        p->cursor.load(GTPictures::ScaleCursor);
        return p;
    }();
    return *pictures;
}

// Day and month names follow the program's language, not the system's.
QLocale ProgramLocale()
{
    // Maps the program's language index to a locale; index 0 and any index not listed fall to US
    // English.
    switch (CGTTranslate::GetLanguage())
    {
    case 1:
        return QLocale(QLocale::French, QLocale::France);
    case 2:
        return QLocale(QLocale::German, QLocale::Germany);
    case 3:
        return QLocale(QLocale::Dutch, QLocale::Netherlands);
    case 4:
        return QLocale(QLocale::Spanish, QLocale::Spain);
    case 5:
        return QLocale(QLocale::Italian, QLocale::Italy);
    case 6:
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    case 7:
        return QLocale(QLocale::Czech, QLocale::CzechRepublic);
    case 8:
        return QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China);
    case 9:
        return QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan);
    case 10:
        return QLocale(QLocale::Korean, QLocale::SouthKorea);
    case 11:
        return QLocale(QLocale::Japanese, QLocale::Japan);
    default:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    }
}

// The quarter range leaves room for offsets added afterwards, such as nCursorX - 5 in DrawCursor,
// without int overflow.
int ToPixel(double x)
{
    // Times far outside the window map far outside the strip; keep them in range of an int.
    return int(std::clamp(x, double(INT_MIN / 4), double(INT_MAX / 4)));
}
} // namespace

// Hours mode spans 82,800,000 ms (23 hours), weeks 2,678,400 s (31 days), and months 8,928 hours,
// which is twelve months of 31 days of 24 hours (12 × 744).
int TimeTotal(eTimeMode mode)
{
    switch (mode)
    {
    case eTimeHours:
        return 82800000;
    case eTimeWeeks:
        return 2678400;
    default:
        return 8928;
    }
}

CTimeScaleCtrl::CTimeScaleCtrl(QWidget* parent) : QWidget(parent)
{
    // The date starts as today on the program clock, and the slider as a 60 by 15 pixel strip at
    // the left until the first resize lays out the track.
    setFixedHeight(39);
    const QDate today = CGTClock::Current()->CurrentDateTime().date();
    nYear = today.year();
    nMonth = today.month();
    nDay = today.day();
    rectSlider = QRect(QPoint(0, 0), QPoint(59, 14));
    // Before the first resize the track is empty, so in effect this sets only the mode and its
    // totals; resizeEvent redoes the zoom and the cursor.
    SetTimeMode(eTimeMonths);
}

CTimeScaleCtrl::~CTimeScaleCtrl() = default;

void CTimeScaleCtrl::SetTimeMode(eTimeMode mode)
{
    // Reads the date under the cursor while nTimeMode still names the old mode, because the
    // cursor's time is in that mode's unit.
    UpdateCurrentDate();
    nTimeMode = mode;
    nTimeStart = 0;
    nStep = nFirstStep = nFirstStepX = nStepWidth = nSubSteps = nSubStepWidth = 0;
    nTimeSpan = nTimeTotal = TimeTotal(mode);
    // Full zoom shows the whole range; the cursor then goes back onto the date, whose time is now
    // in the new mode's unit.
    SetZoom(100);
    UpdateCurrentPos();
    update();
}

void CTimeScaleCtrl::ZoomIn()
{
    if (nTimeMode == eTimeMonths)
        SetTimeMode(eTimeWeeks);
    else if (nTimeMode == eTimeWeeks)
        SetTimeMode(eTimeHours);
}

void CTimeScaleCtrl::ZoomOut()
{
    if (nTimeMode == eTimeHours)
        SetTimeMode(eTimeWeeks);
    else if (nTimeMode == eTimeWeeks)
        SetTimeMode(eTimeMonths);
}

void CTimeScaleCtrl::SetZoom(int percent)
{
    // On a 600-pixel track, 50 % gives right = left + 60 + 270. A slider that would pass the
    // track's right edge is shifted left rather than cut.
    const int right = rectSlider.left() + 60 + percent * (TrackWidth() - 60) / 100;
    rectSlider.setRight(right);
    if (right > rectTrack.right())
        rectSlider.translate(rectTrack.right() - right, 0);
    UpdateTimeSteps(false);
}

void CTimeScaleCtrl::SetCurDate(int day, int month, int year)
{
    // Dates such as 31 February change nothing.
    if (!QDate::isValid(year, month, day))
        return;
    nDay = day;
    nMonth = month;
    nYear = year;
    UpdateTimeSteps(false);
}

QString CTimeScaleCtrl::GetCurrentDate()
{
    UpdateCurrentDate();
    // Goes through tr so a translation can reorder day, month and year; the month name follows the
    // program's language.
    return tr("%1 %2 %3").arg(nDay).arg(ProgramLocale().monthName(nMonth, QLocale::LongFormat)).arg(nYear);
}

int CTimeScaleCtrl::GetDateTime() const
{
    // Weeks: seconds from the first of the month to the start of the day, e.g. day 3 gives
    // 172,800.
    if (nTimeMode == eTimeWeeks)
        return (nDay - 1) * 86400;
    if (nTimeMode == eTimeMonths)
    {
        // The end of the day, in the same stretched layout of short months as the dates read back.
        const int days = QDate(nYear, nMonth, 1).daysInMonth();
        // Months shorter than 31 days are stretched over a 744-hour slot. Day 14 of a 28-day
        // February gives 744 + int(14 × 31 / 28 × 24) = 744 + 372 = 1116. A daysInMonth of 0 or
        // less uses the day unscaled.
        return (nMonth - 1) * 744 + (days == 31 || days <= 0 ? nDay * 24 : int(nDay * (31.0 / days) * 24));
    }
    // Hours mode has no date on its scale, so the day sits at time 0.
    return 0;
}

bool CTimeScaleCtrl::IsCursorOnDate() const
{
    // Exact pixel equality with where the date would be drawn; false before layout or when the
    // track is too narrow for a step.
    return bInitialised && HasSteps() && nCursorX == GetTimeAbscisse(GetDateTime());
}

void CTimeScaleCtrl::UpdateCurrentDate()
{
    // A cursor still where the date put it keeps that date: a pixel of the year holds more than a
    // day, and reading it back would move the date by a day at each zoom.
    if (!bInitialised || nTimeMode == eTimeHours || IsCursorOnDate())
        return;
    // GetTimeValue takes x by reference; the copy leaves nCursorX where it is.
    int x = nCursorX;
    const int t = GetTimeValue(x);
    const QDate date = nTimeMode == eTimeWeeks ? GetTimeWeeks(t) : GetTimeMonths(t);
    if (!date.isValid())
        return;
    // The year stays as it is; only day and month are taken from the cursor's date.
    nDay = date.day();
    nMonth = date.month();
}

void CTimeScaleCtrl::UpdateCurrentPos()
{
    nCursorX = GetTimeAbscisse(GetDateTime());
    update();
}

void CTimeScaleCtrl::UpdateCurPos(int x)
{
    // A drag past the left edge is held at 0. nDay and nMonth are not touched here; they follow
    // only at the next UpdateCurrentDate.
    nCursorX = std::max(x, 0);
    update();
    emit dateChanged();
}

int CTimeScaleCtrl::GetTimeAbscisse(int t) const
{
    if (!HasSteps())
        return rectTrack.left();
    const double s = nTimeStart;
    const double step = nStep;
    double x;
    // Both branches are lines through the window start at rectTrack.left(). After the start the
    // line also passes step nFirstStep + 1 at nFirstStepX + nStepWidth; before it, step nFirstStep
    // - 2 at nFirstStepX - 2 × nStepWidth. Example in months mode with nStep 744, nStepWidth 50
    // and nTimeStart 4464: nFirstStep is 7 and nFirstStepX is 50. Then t = 5208 gives 100 × 744 /
    // 1488 = 50, the first step's pixel.
    if (t >= nTimeStart)
        x = rectTrack.left() + (nFirstStepX + nStepWidth) * (t - s) / ((nFirstStep + 1) * step - s);
    else
        x = rectTrack.left() + (nFirstStepX - 2.0 * nStepWidth) * (s - t) / (s - (nFirstStep - 2) * step);
    return ToPixel(x);
}

int CTimeScaleCtrl::GetTimeValue(int& x) const
{
    if (!HasSteps())
        return nTimeStart;
    // Anchored at the first major step: time nStep × nFirstStep sits at x = nFirstStepX, and each
    // nStepWidth pixels away adds or removes one nStep. With the figures above, x = 75 gives 5208
    // + 744 × 25 / 50 = 5580.
    qint64 t = qint64(nStep) * nFirstStep;
    if (x < nFirstStepX)
        t -= qint64(double(nStep) * (nFirstStepX - x) / nStepWidth);
    else if (x > nFirstStepX)
        t += qint64(double(nStep) * (x - nFirstStepX) / nStepWidth);
    t = std::clamp<qint64>(t, INT_MIN / 4, INT_MAX / 4);
    // Hours-mode times go down to a whole 40 ms, e.g. 1,000,030 becomes 1,000,000, and x moves
    // onto that time's pixel. Negative times keep their value, since their remainder is not
    // positive.
    if (nTimeMode == eTimeHours && t % 40 > 0)
    {
        t -= t % 40;
        x = GetTimeAbscisse(int(t));
    }
    return int(t);
}

int CTimeScaleCtrl::GetNbSecPerPixel() const
{
    const int width = TrackWidth();
    if (width <= 0)
        return 0;
    // Divides in integers first, then converts to seconds. For example, 8,928 hours over a
    // 600-pixel track is 14 hours per pixel, returned as 50,400.
    const int perPixel = nTimeSpan / width;
    if (nTimeMode == eTimeHours)
        return perPixel / 1000;
    if (nTimeMode == eTimeMonths)
        return perPixel * 3600;
    return perPixel;
}

void CTimeScaleCtrl::GetTimeHours(int value, int& h, int& m, int& s, bool steps) const
{
    // With steps, value counts major steps of nStep ms: index 5 at a 900,000 ms step is 4,500 s,
    // split as 1 h 15 m 0 s.
    int seconds = steps ? value * (nStep / 1000) : value / 1000;
    h = seconds >= 3600 ? seconds / 3600 : 0;
    seconds -= h * 3600;
    m = seconds >= 60 ? seconds / 60 : 0;
    s = seconds - m * 60;
}

QDate CTimeScaleCtrl::GetTimeWeeks(int value, int& days, int& hours, int& minutes, bool steps) const
{
    // Takes seconds, or step indexes worth nStep / 60 minutes each. Whole days are added to the
    // first of nMonth in nYear, so 190,000 s (2 days, 4 h, 46 m) gives the 3rd of the month.
    minutes = steps ? value * (nStep / 60) : value / 60;
    hours = 0;
    days = 0;
    if (minutes > 59)
    {
        hours = minutes / 60;
        minutes %= 60;
    }
    if (hours > 23)
    {
        days = hours / 24;
        hours %= 24;
    }
    return QDate(nYear, nMonth, 1).addDays(days);
}

QDate CTimeScaleCtrl::GetTimeMonths(int value, int& days, int& hours, bool steps) const
{
    hours = steps ? value * nStep : value;
    days = 0;
    if (hours > 23)
    {
        days = hours / 24;
        hours %= 24;
    }
    // Each 31 days is one month counted from January of nYear, and the day within it is squeezed
    // back to the month's real length. For example, 1116 hours is day 46, so February, offset
    // int(15 × 28 / 31.0) = 13, giving 14 February, the inverse of GetDateTime.
    const QDate monthStart = QDate(nYear, 1, 1).addMonths(days / 31);
    const int n = monthStart.daysInMonth();
    const int offset = n == 31 ? days % 31 : int((days % 31) * n / 31.0);
    return monthStart.addDays(offset);
}

QDate CTimeScaleCtrl::GetTimeWeeks(int value) const
{
    int days, hours, minutes;
    return GetTimeWeeks(value, days, hours, minutes, false);
}

QDate CTimeScaleCtrl::GetTimeMonths(int value) const
{
    int days, hours;
    return GetTimeMonths(value, days, hours, false);
}

void CTimeScaleCtrl::FormatTime(QString& text, int index) const
{
    if (nTimeMode == eTimeWeeks)
    {
        int days, hours, minutes;
        const QDate date = GetTimeWeeks(index, days, hours, minutes, true);
        // Weeks label a step with the short day name and the day of the month; months with the
        // short month name.
        text =
            tr("%1 %2").arg(ProgramLocale().dayName(date.dayOfWeek(), QLocale::ShortFormat)).arg(date.day());
        return;
    }
    if (nTimeMode == eTimeMonths)
    {
        int days, hours;
        text =
            ProgramLocale().monthName(GetTimeMonths(index, days, hours, true).month(), QLocale::ShortFormat);
        return;
    }
    int h, m, s;
    GetTimeHours(index, h, m, s, true);
    // Labels past 24:00 stay blank, while 24h itself is still shown.
    if (h > 24 || (h == 24 && (m > 0 || s > 0)))
        text.clear();
    else if (h == 0)
        text = m == 0 ? tr("%1s").arg(s) : s == 0 ? tr("%1m").arg(m) : tr("%1m %2s").arg(m).arg(s);
    else if (m == 0 && s == 0)
        text = tr("%1h").arg(h);
    else if (m == 0)
        text = tr("%1h %2s").arg(h).arg(s);
    else if (s == 0)
        text = tr("%1h %2m").arg(h).arg(m);
    else
        text = tr("%1h %2m %3s").arg(h).arg(m).arg(s);
}

void CTimeScaleCtrl::SetTimeSteps(int span)
{
    if (nTimeMode == eTimeWeeks)
    {
        // Weeks step one day and months one 31-day slot of 744 hours, each split into two ticks.
        nStep = 86400;
        nSubSteps = 2;
        return;
    }
    if (nTimeMode == eTimeMonths)
    {
        nStep = 744;
        nSubSteps = 2;
        return;
    }
    struct Row
    {
        int below;
        int step;
        int subSteps;
    };
    // Hours mode takes the first row whose bound exceeds the span in ms. For example, a 100,000 ms
    // window gets 5 s steps with 5 ticks of 1 s each.
    static const Row rows[] = {{20000, 1000, 5},     {120000, 5000, 5},    {360000, 15000, 5},
                               {1200000, 60000, 6},  {7200000, 300000, 5}, {21600000, 900000, 5},
                               {INT_MAX, 3600000, 6}};
    for (const Row& row : rows)
    {
        if (span < row.below)
        {
            nStep = row.step;
            nSubSteps = row.subSteps;
            return;
        }
    }
    nStep = 3600000;
    nSubSteps = 6;
}

void CTimeScaleCtrl::UpdateTimeSteps(bool keep)
{
    // Taken before any field changes, so the cursor can return to the same time after the window
    // moves. A cursor on the date keeps the exact date time rather than a value read back from a
    // pixel.
    const int t = IsCursorOnDate() ? GetDateTime() : GetTimeValue(nCursorX);
    const int width = TrackWidth();
    const int travel = width - 60;
    // The slider counts at most 5 pixels under the track width, so on a 600-pixel track full zoom
    // gives w = 595 and r = 535 / 540.
    const int w = std::min(rectSlider.width(), width - 5);
    bool changed = false;

    if (!keep)
    {
        const double r = travel > 0 ? std::clamp(double(w - 60) / travel, 0.0, 1.0) : 1.0;
        const int span = int(r * nTimeTotal);
        if (span != nTimeSpan)
        {
            nTimeSpan = span;
            changed = true;
        }
    }
    SetTimeSteps(nTimeSpan);

    // A span of zero or less (a slider not laid out yet) has no step width: nothing divides by it.
    int stepWidth = nTimeSpan > 0 ? int(nStep * (double(width) / nTimeSpan)) : 0;
    // Rounded down to a multiple of nSubSteps so ticks fall on whole pixels. Months at span 8928
    // over 600 pixels give 744 × 600 / 8928 = 50, with ticks every 25.
    stepWidth = std::max(0, stepWidth - stepWidth % nSubSteps);
    if (stepWidth != nStepWidth)
    {
        nStepWidth = stepWidth;
        nSubStepWidth = stepWidth / nSubSteps;
        changed = true;
    }

    if (!keep)
    {
        // This is the slider offset as a fraction of its travel. With the left edge at 270 over a
        // 540-pixel travel, o = 0.5 and months start at 4464 hours, already a multiple of the
        // 372-hour sub-step.
        const double o = travel > 0 ? double(rectSlider.left() - rectTrack.left()) / travel : 1.0;
        const int sub = nStep / nSubSteps;
        // Lowered toward zero: the slider of a full zoom starts at x = -1 and shows the start.
        const int start = std::max(0, int(o * nTimeTotal) / sub * sub);
        if (start != nTimeStart)
        {
            nTimeStart = start;
            changed = true;
        }
    }

    // nFirstStep is the first major step strictly after the start, and nFirstStepX is its pixel
    // offset. A start exactly on a step puts the next one a full nStepWidth in.
    nFirstStep = nTimeStart / nStep + 1;
    nFirstStepX = nStepWidth - int(qint64(nTimeStart % nStep) * nStepWidth / nStep);

    if (changed)
    {
        // Only a change of span, step width or start moves the cursor and signals timeChanged; the
        // repaint happens in any case.
        nCursorX = GetTimeAbscisse(t);
        emit timeChanged();
    }
    update();
}

void CTimeScaleCtrl::UpdateTimeScale(bool keep)
{
    UpdateTimeSteps(keep);
}

void CTimeScaleCtrl::UpdateTimeParams(bool keep)
{
    const int travel = TrackWidth() - 60;
    // Inverse of UpdateTimeSteps: the start and span, as fractions of nTimeTotal, give the left
    // edge and the width beyond the 60-pixel minimum.
    const int left = rectTrack.left() + int(double(nTimeStart) / nTimeTotal * travel);
    const int right = left + int(double(travel) * nTimeSpan / nTimeTotal) + 60;
    rectSlider.setLeft(left);
    rectSlider.setRight(right);
    if (right > rectTrack.right())
        rectSlider.translate(rectTrack.right() - right, 0);
    // A slider covering the whole track is snapped to exactly the track.
    if (rectSlider.left() <= rectTrack.left() && rectSlider.right() >= rectTrack.right())
    {
        rectSlider.setLeft(rectTrack.left());
        rectSlider.setRight(rectTrack.right());
    }
    UpdateTimeScale(keep);
}

void CTimeScaleCtrl::PushSliderInside()
{
    // Shifts without resizing, the left edge first and then the right, so a slider wider than the
    // track ends up flush right.
    if (rectSlider.left() < rectTrack.left())
        rectSlider.translate(rectTrack.left() - rectSlider.left(), 0);
    if (rectSlider.right() > rectTrack.right())
        rectSlider.translate(rectTrack.right() - rectSlider.right(), 0);
}

void CTimeScaleCtrl::GetCursorArea(int x, int y)
{
    const bool onSlider = y >= rectSlider.top() && y <= rectSlider.bottom();
    // The 20 pixels at each end are grips (modes 2 and 3), tested before the body so they take
    // precedence. The body (mode 1) records the press point and rectangle, because a move places
    // the slider relative to them. Elsewhere only the mouse cursor shape changes.
    if (onSlider && x >= rectSlider.left() && x <= rectSlider.left() + 19)
    {
        nDragMode = 2;
        setCursor(Qt::SplitHCursor);
    }
    else if (onSlider && x >= rectSlider.right() - 20 && x <= rectSlider.right() - 1)
    {
        nDragMode = 3;
        setCursor(Qt::SplitHCursor);
    }
    else if (onSlider && x >= rectSlider.left() && x <= rectSlider.right())
    {
        nDragMode = 1;
        setCursor(Qt::SizeHorCursor);
        nPressX = x;
        rectSliderPress = rectSlider;
    }
    else
        setCursor(Qt::ArrowCursor);
}

void CTimeScaleCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // A press below the slider strip moves the date cursor at once, and mode 4 makes later moves
    // drag it.
    if (p.y() > rectSlider.bottom())
    {
        nDragMode = 4;
        UpdateCurPos(p.x());
    }
    else
        GetCursorArea(p.x(), p.y());
}

void CTimeScaleCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const int x = event->position().toPoint().x();
    switch (nDragMode)
    {
    case 1:
        // The offset from the press position is applied to the rectangle saved at press time.
        rectSlider = rectSliderPress.translated(x - nPressX, 0);
        PushSliderInside();
        break;
    case 2:
        // Each grip stays on the track and keeps the slider at least 61 pixels wide (right - left
        // ≥ 60).
        rectSlider.setLeft(std::min(std::max(x, rectTrack.left()), rectSlider.right() - 60));
        break;
    case 3:
        rectSlider.setRight(std::max(std::min(x, rectTrack.right()), rectSlider.left() + 60));
        break;
    case 4:
        UpdateCurPos(x);
        return;
    default:
        return;
    }
    // Any slider change recomputes the time window from the slider.
    UpdateTimeScale(false);
}

void CTimeScaleCtrl::mouseReleaseEvent(QMouseEvent*)
{
    setCursor(Qt::ArrowCursor);
    nDragMode = 0;
}

void CTimeScaleCtrl::resizeEvent(QResizeEvent*)
{
    const QRect oldTrack = rectTrack;
    // A widget 60 pixels wide or less still gets a 60-pixel track, one pixel less in height than
    // the widget.
    if (width() <= 60)
        rectTrack = QRect(QPoint(0, 0), QPoint(59, height() - 2));
    else
        rectTrack = QRect(0, 0, width(), height());

    if (oldTrack.width() > 0)
    {
        // Scales the slider about its centre by the track's growth, leaving the 60 grip pixels
        // unscaled. A slider at 100-219 on a track going from 400 to 800 pixels gets centre 318
        // and half 60, so 228-408.
        const double f = double(rectTrack.width()) / oldTrack.width();
        const int c = int(((rectSlider.left() + rectSlider.right()) / 2) * f);
        const int half = int((rectSlider.right() - rectSlider.left() - 59) * f) / 2;
        rectSlider.setLeft(c - 30 - half);
        rectSlider.setRight(c + half + 30);
    }
    PushSliderInside();
    // The cached background has the old size; Draw rebuilds it on the next paint.
    pBackPixmap.reset();

    UpdateTimeSteps(false);
    if (!bInitialised)
    {
        // Zoom first: the slider is not laid out before, so the time under the cursor means
        // nothing and the zoom would carry the cursor away from today.
        SetZoom(100);
        UpdateCurrentPos();
        bInitialised = true;
    }
}

void CTimeScaleCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Draw(painter);
}

void CTimeScaleCtrl::Draw(QPainter& painter)
{
    if (!pBackPixmap)
        DrawBack();
    painter.drawPixmap(0, 0, *pBackPixmap);
    // Too narrow for a step: the background alone.
    if (!HasSteps())
        return;
    DrawSlider(painter);
    DrawTimeLine(painter);
    DrawCursor(painter);
}

void CTimeScaleCtrl::DrawBack()
{
    // Top 16 pixels from the background picture, a light blue-grey vertical gradient below it, and
    // a black line on the last row.
    pBackPixmap = std::make_unique<QPixmap>(size());
    pBackPixmap->fill(Qt::white);
    QPainter painter(pBackPixmap.get());
    painter.drawPixmap(QRect(0, 0, width(), 16), Pictures().back);
    QLinearGradient gradient(0, 16, 0, height() - 2);
    gradient.setColorAt(0, QColor(240, 240, 255));
    gradient.setColorAt(1, QColor(200, 200, 215));
    painter.fillRect(QRect(QPoint(0, 16), QPoint(width() - 1, height() - 2)), gradient);
    painter.setPen(Qt::black);
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}

void CTimeScaleCtrl::DrawSlider(QPainter& painter)
{
    const ScalePictures& pictures = Pictures();
    const int left = rectSlider.left();
    const int right = rectSlider.right();
    // The ends keep 20 pixels each, and the middle stretches over the right - left - 39 pixels
    // between them.
    painter.drawPixmap(QRect(left, 0, 20, 15), pictures.left);
    painter.drawPixmap(QRect(left + 20, 0, right - left - 39, 15), pictures.center);
    painter.drawPixmap(QRect(right - 19, 0, 20, 15), pictures.right);
}

void CTimeScaleCtrl::DrawTimeLine(QPainter& painter)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(7);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int bottom = rectTrack.bottom();
    // HasSteps, checked in Draw, keeps nStepWidth above zero here. n + 2 steps are drawn from the
    // first one so the partial step at the right edge is covered too.
    const int n = TrackWidth() / nStepWidth;
    int x = rectTrack.left() + nFirstStepX;

    // Ticks before the first major step are drawn back toward the left edge of the track.
    for (int i = 1; i < nSubSteps; ++i)
    {
        const int sx = x - i * nSubStepWidth;
        if (sx < rectTrack.left() + 1)
            break;
        painter.drawLine(sx, bottom - 3, sx, bottom);
    }
    QString text;
    for (int k = 0; k < n + 2; ++k)
    {
        // Each label is centred on its step, in a box nStepWidth wide below the slider strip.
        FormatTime(text, nFirstStep + k);
        painter.drawText(
            QRect(QPoint(x - nStepWidth / 2, 15), QPoint(x - nStepWidth / 2 + nStepWidth - 1, bottom - 6)),
            Qt::AlignCenter, text);
        painter.drawLine(x, bottom - 5, x, bottom);
        for (int i = 1; i < nSubSteps; ++i)
            painter.drawLine(x + i * nSubStepWidth, bottom - 3, x + i * nSubStepWidth, bottom);
        x += nStepWidth;
    }
}

void CTimeScaleCtrl::DrawCursor(QPainter& painter)
{
    // The cursor image's left edge sits 5 pixels left of nCursorX, 22 pixels above the track's
    // bottom.
    painter.drawPixmap(nCursorX - 5, rectTrack.bottom() - 22, Pictures().cursor);
}
