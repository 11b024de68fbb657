#pragma once

#include <QDate>
#include <QList>
#include <QRect>
#include <QTime>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class CScene;
class CTimeScaleCtrl;
class QPainter;

// The window the scale shows, read once per paint: its times in the mode's unit, the dates it
// spans and the strip's geometry.
struct CTimeWindow
{
    int nMode = 0; // eTimeMode
    int t0 = 0;
    int t1 = 0;
    QDate dateFirst;
    QDate dateLast;
    int h0 = 0; // weeks mode: hour and minute of the left edge
    int m0 = 0;
    int nSecPerPixel = 0;
    int nHeight = 0;
    int nRight = 0; // last pixel column of the strip
    int nFirstYear = 0;
};

// Where one occurrence of a trigger lands: nowhere, on a marker (an event outside the window that
// still cuts what started before it) or on a rectangle.
struct CPlacement
{
    enum Kind
    {
        Nothing,
        Marker,
        Rect
    };
    Kind kind = Nothing;
    QRect rect;
};

// The repetitions of a first occurrence. They are not laid out one by one from the trigger's start
// (years of them may lie before the window): repetition j (1..nCount) is placed on demand at
// nFirstMs + j * nStepMs, only the ones that another event cuts are stored, and the lists of the
// entry receive the ones that show in the strip.
struct CRepeatWalk
{
    qint64 nFirstMs = 0; // first occurrence, in ms from the start of Julian day 0
    qint64 nStepMs = 0;
    int nCount = 0;              // repetitions that land on a rectangle
    int nTop = 0;                // repetitions 1..nTop still stand; the later ones were removed
    QTime timeLen;               // length of each occurrence, invalid for no end
    QDate dateLast;              // last date of the first occurrence
    std::map<int, int> cutRight; // right edges of the repetitions cut short
};

// One scene's rectangles during a paint: its first occurrence and its repetitions.
class CSceneTriggerData
{
public:
    // With index -1 (a marker) the rectangle becomes the line x = rect left - 2.
    CSceneTriggerData(CScene* scene, int index, const QRect& rect);

    void AddRepeatRect(int index, const QRect& rect);
    bool IsRepeat() const { return !repeatIndexArray.isEmpty(); }
    // True without a scene or when its trigger has no end.
    bool StopAfterEvent() const;
    // Another entry starting inside the first occurrence cuts it one pixel before its start.
    void UpdateSceneRect(const QRect& other);
    // Another entry's start cuts the repetition it falls in; without an end it also removes the
    // repetitions after it.
    void UpdateRepeatRects(const QRect& other);
    // Fills each rectangle in the scene's stand-alone colour, with the name when wider than 30.
    void DrawScene(QPainter& painter) const;

    CScene* pScene;
    int nIndex;
    QRect rectScene;
    QList<int> repeatIndexArray;
    QList<QRect> repeatRectArray;
    // Set while the paint works out the repetitions of this first occurrence.
    std::unique_ptr<CRepeatWalk> pWalk;
};

// Under the time scale: when the interfaces' clocks start each memory scene. Rebuilt from the show
// and the scale on every paint; nothing is kept between paints.
class CTimeLineCtrl : public QWidget
{
    Q_OBJECT

public:
    CTimeLineCtrl(QWidget* parent, CTimeScaleCtrl* scale);

    // Hours from the start of the year in the scale's layout of twelve 31-day months.
    static int GetHourFromDateTime(const QDate& date, const QTime& time);
    // Weeks-mode time of (date, time) for a window starting at t0 (at h0:m0 of first).
    static qint64 GetSecFromDateTime(const QDate& first, const QDate& date, const QTime& time, int t0, int h0,
                                     int m0);
    // A first occurrence appends an entry; a repetition goes to the last entry (the first
    // occurrence of the same trigger), markers excepted.
    static void AddSceneTrigger(CScene* scene, int index, const QRect& rect, bool repeat,
                                std::vector<CSceneTriggerData>& list);

    CTimeWindow GetWindow() const;
    void GetAllSceneTriggers(CScene* scene, int index, const CTimeWindow& window,
                             std::vector<CSceneTriggerData>& list) const;
    void GetSceneTriggers(CScene* scene, int index, const QDate& start, const CTimeWindow& window,
                          std::vector<CSceneTriggerData>& list) const;
    // Placement of one occurrence in the scale's mode.
    CPlacement GetHWMSceneTriggers(CScene* scene, const QDate& date, const QTime& time, const QTime& len,
                                   const QDate& lastDate, const CTimeWindow& window) const;
    CPlacement GetHourSceneTriggers(CScene* scene, const QDate& date, const QTime& time, const QTime& len,
                                    const QDate& lastDate, const CTimeWindow& window) const;
    CPlacement GetWeekSceneTriggers(CScene* scene, const QDate& date, const QTime& time, const QTime& len,
                                    const QDate& lastDate, const CTimeWindow& window) const;
    CPlacement GetMonthSceneTriggers(CScene* scene, const QDate& date, const QTime& time, const QTime& len,
                                     const QDate& lastDate, const CTimeWindow& window) const;

    // What a paint draws: every entry of the show's scenes, markers included, with the first
    // rectangles cut by the later starts and, in the lists, the repetitions that show in the strip.
    std::vector<CSceneTriggerData> GetEntries() const;

    CTimeScaleCtrl* pTimeScale;

public slots:
    void OnTimeChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CPlacement PlaceRepeat(const CSceneTriggerData& entry, int j, const CTimeWindow& window) const;
    void CutEntries(std::vector<CSceneTriggerData>& list, const CTimeWindow& window) const;
    void DrawEntries(QPainter& painter, const std::vector<CSceneTriggerData>& list) const;
};
