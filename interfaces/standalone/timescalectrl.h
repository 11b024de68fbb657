#pragma once

#include <QDate>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <memory>

// The zoom of the calendar ruler: a day in hours (times in ms of the day), a month in days
// (seconds of the month) or a year in months (hours of the year, laid out as twelve months of 31
// days each).
enum eTimeMode
{
    eTimeHours = 0,
    eTimeWeeks = 1,
    eTimeMonths = 2
};

// The ruler of the stand-alone calendar: a slider along the top edge that selects and zooms a
// window of time, a graduated scale with labels, and a cursor on the current date. The trigger
// time line draws against it through GetTimeAbscisse and GetTimeValue.
class CTimeScaleCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CTimeScaleCtrl(QWidget* parent = nullptr);
    ~CTimeScaleCtrl() override;

    // Keeps the date under the cursor, shows the whole range of the mode and puts the cursor back
    // on the date.
    void SetTimeMode(eTimeMode mode);
    // Hours <- weeks <- months; nothing at either end.
    void ZoomIn();
    void ZoomOut();
    // Slider width from 61 pixels (0) to one pixel wider than the track (100).
    void SetZoom(int percent);
    // The cursor does not move.
    void SetCurDate(int day, int month, int year);
    // "day long-month-name year" of the date under the cursor.
    QString GetCurrentDate();
    void UpdateCurrentDate();
    void UpdateCurrentPos();
    // The time of the current date where the cursor marks it: the start of the day (hours), its
    // start (weeks) or its end (months).
    int GetDateTime() const;
    bool IsCursorOnDate() const;
    void UpdateCurPos(int x);

    // Pixel of a time in the mode's unit, and time under a pixel; in hours mode the time is a
    // multiple of 40 ms and x moves onto it. At a width too narrow for a step both give the
    // window start.
    int GetTimeAbscisse(int t) const;
    int GetTimeValue(int& x) const;
    int GetNbSecPerPixel() const;
    // Split a time (steps false) or a count of major steps (steps true).
    void GetTimeHours(int value, int& h, int& m, int& s, bool steps) const;
    QDate GetTimeWeeks(int value, int& days, int& hours, int& minutes, bool steps) const;
    QDate GetTimeMonths(int value, int& days, int& hours, bool steps) const;
    QDate GetTimeWeeks(int value) const;
    QDate GetTimeMonths(int value) const;
    // The label of major step index.
    void FormatTime(QString& text, int index) const;

    // Time window from the slider (keep false) or from nTimeStart and nTimeSpan (keep true).
    void UpdateTimeSteps(bool keep);
    void UpdateTimeScale(bool keep);
    // Slider from the time window.
    void UpdateTimeParams(bool keep);
    // Whether the track is wide enough for the mode's steps (else only the background shows).
    bool HasSteps() const { return nStepWidth > 0 && nStep > 0 && nTimeSpan > 0; }
    int TrackWidth() const { return rectTrack.width(); }

    eTimeMode nTimeMode = eTimeMonths;
    std::unique_ptr<QPixmap> pBackPixmap;
    QRect rectTrack;
    QRect rectSlider;
    int nPressX = 0;
    QRect rectSliderPress;
    int nDragMode = 0; // 0 none, 1 slider, 2 left grip, 3 right grip, 4 cursor
    int nCursorX = 0;
    int nYear;
    int nMonth;
    int nDay;
    int nTimeStart = 0;
    int nTimeSpan = 0;
    int nTimeTotal = 0;
    int nStep = 0;
    int nFirstStep = 0;
    int nFirstStepX = 0;
    int nStepWidth = 0;
    int nSubSteps = 0;
    int nSubStepWidth = 0;
    bool bInitialised = false;

signals:
    void timeChanged();
    void dateChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetTimeSteps(int span);
    void Draw(QPainter& painter);
    void DrawBack();
    void DrawSlider(QPainter& painter);
    void DrawTimeLine(QPainter& painter);
    void DrawCursor(QPainter& painter);
    void GetCursorArea(int x, int y);
    void PushSliderInside();
};

// The whole range of a mode in its unit.
int TimeTotal(eTimeMode mode);
