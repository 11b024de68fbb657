/*
 * Tests the trigger time line control by building shows of memory scenes, setting the paired time
 * scale's mode, date and zoom, and checking the entries and picture the control produces. Most
 * slots check entry rectangles, markers and repetition rectangles against pixel positions worked
 * out from the scale. The last slot compares the control's painted image pixel by pixel with
 * CPlainWalk's picture, which lays out every repetition one by one from the trigger's start. A
 * fake clock, a test show, a scale and a line are made fresh before each slot and destroyed after
 * it.
 */
#include "files/gttranslate.h"
#include "interfaces/standalone/timelinectrl.h"
#include "interfaces/standalone/timescalectrl.h"
#include "model/scene.h"
#include "model/step.h"
#include "tests/support/fakeclock.h"
#include "tests/support/testshow.h"

#include <QPainter>
#include <QtTest>

#include <functional>
#include <memory>

namespace
{
// Milliseconds in a day. Used to split a start time plus a repeat interval into whole days carried
// over and a time of day: 23:00 plus 2 hours is 90000000 ms, which is 1 day and 3600000 ms, so
// 01:00 on the next date.
constexpr qint64 DAY_MS = 86400000;

// A memory scene of one step lasting lengthMs, played loops times (0 for ever), scheduled at
// (date, time).
CScene* AddMemoryScene(CShow& show, const QString& name, int loops, int lengthMs, const QDate& date,
                       const QTime& time)
{
    // The current scene count is passed as the new scene's position, so scenes keep the order in
    // which the tests add them, and that order sets their colour and entry order.
    CScene* scene = show.AddScene(int(show.sceneArray.size()), name);
    // One step whose length is lengthMs. UpdateLen recomputes the scene length from its steps,
    // which GetFullLen later reads.
    scene->stepArray.append(new CStep(scene, 0, lengthMs, nullptr));
    scene->UpdateLen();
    // Loops of 1 or more make a finite occurrence of loops times the step length. Zero makes the
    // scene endless, so the line draws it to the next start or the strip's end.
    scene->nLoops = short(loops);
    // Without the memory flag the line lists no entry; the "not in memory" row relies on this.
    scene->bMemory = true;
    scene->saTrigger.bStart = true;
    scene->saTrigger.dateStart = date;
    scene->saTrigger.timeStart = time;
    return scene;
}

// The interval is a time of day; CPlainWalk counts only its hours and minutes, so seconds in it
// are ignored.
void SetRepeat(CScene* scene, const QTime& every)
{
    scene->saTrigger.bRepeat = true;
    scene->saTrigger.timeRepeat = every;
}

// Sets an end date and time. Repetitions stop there, and UpdateRepeatRects then keeps later
// repetitions instead of removing them.
void SetEnd(CScene* scene, const QDate& date, const QTime& time)
{
    scene->saTrigger.bEnd = true;
    scene->saTrigger.dateEnd = date;
    scene->saTrigger.timeEnd = time;
}

// The time line as first described: every repetition laid out one by one from the trigger's start,
// every entry cut by every other one, every rectangle drawn in turn. The control must paint the
// same picture with bounded work.
class CPlainWalk
{
public:
    // The window is copied once here, so the walk must be built after the scale has its final
    // mode, date and zoom.
    explicit CPlainWalk(const CTimeLineCtrl& line) : m_line(line), m_window(line.GetWindow()) {}

    // Builds entries for every scene in show order, then handles drawn entries in list order. Each
    // one's repetitions and then its own rectangle are cut by every other entry's rectangle before
    // it is painted. Entries earlier in the list have already been cut when later ones are
    // compared with them.
    QImage Picture()
    {
        std::vector<CSceneTriggerData> list;
        for (qsizetype i = 0; i < pShow->sceneArray.size(); ++i)
            AllTriggers(pShow->sceneArray[i], int(i), list);
        // Same size and pixel format as Painted(), so FirstDifference compares like with like.
        QImage image(m_line.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(m_line.font());
        painter.setPen(Qt::black);
        for (CSceneTriggerData& entry : list)
        {
            // Markers are never painted, but the inner loops still let them cut other entries,
            // from their column at x = -2.
            if (entry.nIndex < 0)
                continue;
            if (entry.IsRepeat())
            {
                for (const CSceneTriggerData& other : list)
                {
                    if (&other != &entry)
                        entry.UpdateRepeatRects(other.rectScene);
                }
            }
            for (const CSceneTriggerData& other : list)
            {
                if (&other != &entry)
                    entry.UpdateSceneRect(other.rectScene);
            }
            entry.DrawScene(painter);
        }
        painter.setPen(Qt::red);
        // The scale's cursor is drawn last, over the scenes, across the full height.
        painter.drawLine(m_line.pTimeScale->nCursorX, 0, m_line.pTimeScale->nCursorX, m_line.height() - 1);
        return image;
    }

private:
    // With no weekday flag set, the trigger gives a single start date. Otherwise each window date
    // whose weekday flag is set is a start. Sunday maps to 0 because dayOfWeek runs from 1 for
    // Monday to 7 for Sunday.
    void AllTriggers(CScene* scene, int index, std::vector<CSceneTriggerData>& list)
    {
        if (!scene->HasSaTrigger())
            return;
        const CTrigger& trigger = scene->saTrigger;
        bool anyDay = false;
        for (bool day : trigger.bWeekDays)
            anyDay = anyDay || day;
        if (!anyDay)
        {
            Triggers(scene, index, trigger.dateStart, list);
            return;
        }
        QDate from = m_window.dateFirst;
        QDate to = m_window.dateLast;
        // Only in week and month modes is the range clamped to the trigger's start and end. In
        // hours mode every window date is passed on, and GetHWMSceneTriggers deals with dates
        // outside the trigger.
        if (m_window.nMode != eTimeHours)
        {
            from = std::max(from, trigger.dateStart);
            if (trigger.bEnd)
                to = std::min(to, trigger.dateEnd);
        }
        for (QDate day = from; day <= to; day = day.addDays(1))
        {
            if (trigger.bWeekDays[day.dayOfWeek() % 7])
                Triggers(scene, index, day, list);
        }
    }

    // Adds the occurrences of one start date. An endless scene gets an invalid length and runs to
    // the window's last date; a finite scene ends on its start date. Both are clamped to the end
    // date when one is set.
    void Triggers(CScene* scene, int index, const QDate& start, std::vector<CSceneTriggerData>& list)
    {
        const CTrigger& trigger = scene->saTrigger;
        QTime len = scene->nLoops < 1 ? QTime() : scene->GetFullLen();
        QDate lastDate = scene->nLoops >= 1 ? start : m_window.dateLast;
        if (trigger.bEnd && trigger.dateEnd < lastDate)
            lastDate = trigger.dateEnd;
        const int interval =
            trigger.bRepeat ? trigger.timeRepeat.hour() * 3600 + trigger.timeRepeat.minute() * 60 : 0;
        // -1 stands for an endless scene, so any positive interval exceeds it.
        const int lenSeconds = len.isValid() ? len.msecsSinceStartOfDay() / 1000 : -1;
        // A repetition is laid out on its own only when the interval is wider than a pixel and
        // longer than the scene. Example: a 10-minute scene every 2 hours gives 7200 > 600, so
        // each repetition is placed separately.
        if (interval > 0 && interval > m_window.nSecPerPixel && interval > lenSeconds)
        {
            QDate repeatEnd = m_window.dateLast;
            if (trigger.bEnd && trigger.dateEnd < repeatEnd)
                repeatEnd = trigger.dateEnd;
            QDate date = start;
            QTime time = trigger.timeStart;
            // Every repetition from the trigger's start is walked, even years before the window.
            // The work therefore grows with the distance to the window's end, which the control
            // must avoid while drawing the same picture.
            for (bool first = true;; first = false)
            {
                Add(scene, index, m_line.GetHWMSceneTriggers(scene, date, time, len, lastDate, m_window),
                    !first, list);
                const qint64 ms = time.msecsSinceStartOfDay() + qint64(interval) * 1000;
                date = date.addDays(ms / DAY_MS);
                time = QTime::fromMSecsSinceStartOfDay(int(ms % DAY_MS));
                // Stops after the window's last date, or on the end date once the next time
                // reaches the end time.
                if (date > repeatEnd || (trigger.bEnd && date == trigger.dateEnd && time >= trigger.timeEnd))
                    break;
            }
            return;
        }
        // Repetitions too close to separate: the length is dropped, so the occurrence is drawn as
        // one endless block from the first start.
        if (interval > 0)
            len = QTime();
        Add(scene, index,
            m_line.GetHWMSceneTriggers(scene, start, trigger.timeStart, len, lastDate, m_window), false,
            list);
    }

    void Add(CScene* scene, int index, const CPlacement& placement, bool repeat,
             std::vector<CSceneTriggerData>& list)
    {
        // A marker becomes an entry of index -1 with a one-pixel rectangle, which the entry moves
        // to column -2. Any placement kind other than Marker or Rect adds nothing.
        if (placement.kind == CPlacement::Marker)
            CTimeLineCtrl::AddSceneTrigger(scene, -1, QRect(0, 0, 1, m_window.nHeight), repeat, list);
        else if (placement.kind == CPlacement::Rect)
            CTimeLineCtrl::AddSceneTrigger(scene, index, placement.rect, repeat, list);
    }

    // Held by reference, so the control must outlive the walk.
    const CTimeLineCtrl& m_line;
    CTimeWindow m_window;
};

// Scans row by row and reports the first differing pixel in hexadecimal ARGB. The result is empty
// only when sizes and every pixel match.
QString FirstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < a.height(); ++y)
    {
        for (int x = 0; x < a.width(); ++x)
        {
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("pixel (%1, %2): %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16);
        }
    }
    return QString();
}
} // namespace

// The trigger time line: which occurrences of which scenes it lays out in each mode, how later
// starts cut earlier ones, and that its bounded walk paints what the plain walk paints.
class TestTimeLineCtrl : public QObject
{
    Q_OBJECT

private:
    // The clock is made first in init and destroyed last in cleanup, so every control sees the
    // fixed time throughout.
    std::unique_ptr<CFakeClock> m_clock;
    std::unique_ptr<CTestShow> m_show;
    std::unique_ptr<CTimeScaleCtrl> m_scale;
    std::unique_ptr<CTimeLineCtrl> m_line;

    CShow& Show() { return m_show->show; }

    // The scale on date, in mode, at full zoom over 700 pixels.
    void View(eTimeMode mode, const QDate& date = QDate(2026, 1, 15))
    {
        // The mode first: a new mode takes the date under the cursor.
        m_scale->SetTimeMode(mode);
        // SetCurDate takes day, month and year in that order.
        m_scale->SetCurDate(date.day(), date.month(), date.year());
    }

    // Entries with index -1 are markers and are left out; the rest are moved out of the full list.
    std::vector<CSceneTriggerData> Drawn()
    {
        std::vector<CSceneTriggerData> all = m_line->GetEntries();
        std::vector<CSceneTriggerData> drawn;
        for (CSceneTriggerData& entry : all)
        {
            if (entry.nIndex >= 0)
                drawn.push_back(std::move(entry));
        }
        return drawn;
    }

    // grab renders the line without showing it. The conversion matches CPlainWalk's image format
    // so pixels compare exactly.
    QImage Painted() { return m_line->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

private slots:
    void init()
    {
        // Fixed "now": 15 January 2026 at noon, the default date of View.
        m_clock = std::make_unique<CFakeClock>(QDateTime(QDate(2026, 1, 15), QTime(12, 0)));
        CGTTranslate::SetLanguage(0);
        m_show = std::make_unique<CTestShow>();
        m_scale = std::make_unique<CTimeScaleCtrl>();
        // The scale is shown without appearing on screen; the line is only resized and is rendered
        // through grab.
        m_scale->setAttribute(Qt::WA_DontShowOnScreen);
        m_scale->resize(700, 39);
        m_scale->show();
        // The line reads its time window from the scale it is given.
        m_line = std::make_unique<CTimeLineCtrl>(nullptr, m_scale.get());
        // A height of 60 is the height every expected rectangle in these tests uses.
        m_line->resize(700, 60);
    }

    void cleanup()
    {
        // The line goes first because it holds the scale; the clock goes last.
        m_line.reset();
        m_scale.reset();
        m_show.reset();
        m_clock.reset();
    }

    // The plain rules of one entry, which the paint must reproduce.
    void entryRules()
    {
        // A one-pixel marker becomes a single column at x = -2, left of the strip.
        const CSceneTriggerData marker(nullptr, -1, QRect(0, 0, 1, 60));
        QCOMPARE(marker.rectScene, QRect(QPoint(-2, 0), QPoint(-2, 59)));
        QVERIFY(marker.StopAfterEvent());

        CSceneTriggerData first(nullptr, 0, QRect(QPoint(10, 0), QPoint(100, 59)));
        // A cut applies only when the other start lies strictly inside: 100 is the right edge and
        // 10 the left edge, so neither changes the rectangle, while 50 ends it at 49.
        first.UpdateSceneRect(QRect(100, 0, 1, 60)); // at the edge: not inside
        first.UpdateSceneRect(QRect(10, 0, 1, 60));
        QCOMPARE(first.rectScene.right(), 100);
        first.UpdateSceneRect(QRect(50, 0, 1, 60));
        QCOMPARE(first.rectScene.right(), 49);

        // A real scene is needed because whether later repetitions are removed depends on its
        // trigger having an end.
        CScene* scene = AddMemoryScene(Show(), "Repeated", 1, 1000, QDate(2026, 1, 15), QTime(10, 0));
        auto repeated = [scene]
        {
            // A first occurrence of width 5 with four 10-pixel repetitions at 20, 40, 60 and 80;
            // the marker added after them is dropped, leaving four.
            CSceneTriggerData entry(scene, 0, QRect(0, 0, 5, 60));
            for (int x : {20, 40, 60, 80})
                entry.AddRepeatRect(0, QRect(x, 0, 10, 60));
            entry.AddRepeatRect(-1, QRect(90, 0, 10, 60)); // a marker is not kept
            return entry;
        };
        auto lefts = [](const CSceneTriggerData& entry)
        {
            QList<QPair<int, int>> edges;
            for (const QRect& rect : entry.repeatRectArray)
                edges << qMakePair(rect.left(), rect.right());
            return edges;
        };
        // Without an end: a start after the first repetition removes the later ones and cuts its own.
        CSceneTriggerData noEnd = repeated();
        QCOMPARE(noEnd.repeatRectArray.size(), 4);
        // The start at 45 falls in the repetition 40..49, which is cut to 44; the repetitions at
        // 60 and 80 are removed and 20..29 is untouched.
        noEnd.UpdateRepeatRects(QRect(45, 0, 1, 60));
        QCOMPARE(lefts(noEnd), (QList<QPair<int, int>>{{20, 29}, {40, 44}}));
        // Inside the first repetition: only the cut.
        CSceneTriggerData inFirst = repeated();
        inFirst.UpdateRepeatRects(QRect(25, 0, 1, 60));
        QCOMPARE(lefts(inFirst), (QList<QPair<int, int>>{{20, 24}, {40, 49}, {60, 69}, {80, 89}}));
        // With an end, nothing is removed.
        SetEnd(scene, QDate(2026, 2, 1), QTime(10, 0));
        CSceneTriggerData withEnd = repeated();
        // The same start at 45 now only cuts 40..49 to 44; 60..69 and 80..89 stay because the
        // trigger has an end.
        withEnd.UpdateRepeatRects(QRect(45, 0, 1, 60));
        QCOMPARE(lefts(withEnd), (QList<QPair<int, int>>{{20, 29}, {40, 44}, {60, 69}, {80, 89}}));
    }

    void unscheduledScenesGiveNothing_data()
    {
        // Each row breaks one condition of a scheduled scene; the invalid rows use dates and times
        // that QDate and QTime reject.
        QTest::addColumn<std::function<void(CScene*)>>("spoil");
        using Spoil = std::function<void(CScene*)>;
        QTest::newRow("not in memory") << Spoil([](CScene* s) { s->bMemory = false; });
        QTest::newRow("no steps") << Spoil(
            [](CScene* s)
            {
                qDeleteAll(s->stepArray);
                s->stepArray.clear();
            });
        QTest::newRow("no start") << Spoil([](CScene* s) { s->saTrigger.bStart = false; });
        QTest::newRow("invalid start date") << Spoil([](CScene* s) { s->saTrigger.dateStart = QDate(); });
        QTest::newRow("invalid start date, repeated") << Spoil(
            [](CScene* s)
            {
                s->saTrigger.dateStart = QDate(2026, 2, 30);
                SetRepeat(s, QTime(1, 0));
            });
        QTest::newRow("invalid end date")
            << Spoil([](CScene* s) { SetEnd(s, QDate(2026, 13, 1), QTime(10, 0)); });
        QTest::newRow("invalid start time, on weekdays") << Spoil(
            [](CScene* s)
            {
                s->saTrigger.timeStart = QTime(25, 0);
                // Setting a weekday sends the walk through the per-day branch, so the invalid time
                // is checked there too.
                s->saTrigger.bWeekDays[1] = true;
            });
    }

    // For each mode the scene is first shown to give entries, so the emptiness afterwards comes
    // from the spoil. The scene is then removed so the next mode starts from an empty show.
    void unscheduledScenesGiveNothing()
    {
        QFETCH(std::function<void(CScene*)>, spoil);
        for (eTimeMode mode : {eTimeHours, eTimeWeeks, eTimeMonths})
        {
            View(mode);
            CScene* scene = AddMemoryScene(Show(), "A", 0, 1000, QDate(2026, 1, 15), QTime(10, 0));
            QVERIFY(!m_line->GetEntries().empty());
            spoil(scene);
            QVERIFY(m_line->GetEntries().empty());
            bool jumpsChanged = false;
            Show().RemoveScene(int(Show().sceneArray.indexOf(scene)), jumpsChanged, true);
        }
    }

    void mondaysAndWednesdaysOverAMonth()
    {
        View(eTimeWeeks);
        // 1 January 2026 is a Thursday, so the Mondays and Wednesdays up to the end on the 28th
        // are 5, 7, 12, 14, 19, 21, 26 and 28.
        CScene* scene = AddMemoryScene(Show(), "Weekly", 1, 6 * 3600000, QDate(2026, 1, 1), QTime(9, 0));
        scene->saTrigger.bWeekDays[1] = true; // Monday
        scene->saTrigger.bWeekDays[3] = true; // Wednesday
        SetEnd(scene, QDate(2026, 1, 28), QTime(23, 0));
        const std::vector<CSceneTriggerData> drawn = Drawn();
        QList<int> days;
        for (const CSceneTriggerData& entry : drawn)
        {
            for (int day = 1; day <= 31; ++day)
            {
                // The argument counts (day - 1) days and nine hours in seconds; an entry matches
                // the day whose 09:00 lands on its left edge.
                if (entry.rectScene.left() == m_scale->GetTimeAbscisse((day - 1) * 86400 + 9 * 3600))
                    days << day;
            }
            // No repeat is set, so each weekday is its own entry without repetition rectangles.
            QVERIFY(!entry.IsRepeat());
        }
        QCOMPARE(days, QList<int>({5, 7, 12, 14, 19, 21, 26, 28}));
        // Six hours each, a quarter of a day.
        QCOMPARE(drawn.front().rectScene.width(), m_scale->GetTimeAbscisse(4 * 86400 + 15 * 3600) -
                                                      m_scale->GetTimeAbscisse(4 * 86400 + 9 * 3600));
    }

    void laterStartCutsAnEndlessScene()
    {
        View(eTimeHours);
        // Both are endless; the later start at noon cuts the first: 10:00 is x = 300, noon is x =
        // 360, so the first ends at 359.
        AddMemoryScene(Show(), "Ten", 0, 1000, QDate(2026, 1, 15), QTime(10, 0));
        AddMemoryScene(Show(), "Noon", 0, 1000, QDate(2026, 1, 15), QTime(12, 0));
        const std::vector<CSceneTriggerData> drawn = Drawn();
        QCOMPARE(drawn.size(), size_t(2));
        QCOMPARE(drawn[0].rectScene.left(), 300); // 30 pixels an hour
        QCOMPARE(drawn[1].rectScene.left(), 360);
        QCOMPARE(drawn[0].rectScene.right(), 359);
        QVERIFY(drawn[1].rectScene.right() > 699);
    }

    void finiteAgainstEndless()
    {
        View(eTimeHours);
        // Once: 1 hour at 02:00 gives x = 60, width 30. Twice: two 30-minute loops at 04:00 give x
        // = 120, width 30. Ever: endless at 20:00 from x = 600. The finite ones end before the
        // next start, so nothing is cut.
        AddMemoryScene(Show(), "Once", 1, 3600000, QDate(2026, 1, 15), QTime(2, 0));
        AddMemoryScene(Show(), "Twice", 2, 1800000, QDate(2026, 1, 15), QTime(4, 0));
        AddMemoryScene(Show(), "Ever", 0, 3600000, QDate(2026, 1, 15), QTime(20, 0));
        const std::vector<CSceneTriggerData> drawn = Drawn();
        QCOMPARE(drawn.size(), size_t(3));
        QCOMPARE(drawn[0].rectScene, QRect(60, 0, 30, 60));
        QCOMPARE(drawn[1].rectScene, QRect(120, 0, 30, 60));
        QCOMPARE(drawn[2].rectScene.left(), 600);
        QVERIFY(drawn[2].rectScene.right() > 699);
    }

    void namesOnlyInRectanglesWiderThan30()
    {
        View(eTimeHours);
        // Narrow spans 60..89 and Wide spans 180..210. written reports any pixel in a range
        // differing from the range's top-left colour, so only the wider one shows text.
        AddMemoryScene(Show(), "Narrow", 1, 3600000, QDate(2026, 1, 15), QTime(2, 0));  // 30 pixels
        AddMemoryScene(Show(), "Wide", 1, 62 * 60000, QDate(2026, 1, 15), QTime(6, 0)); // 31 pixels
        const QImage image = Painted();
        auto written = [&](int from, int to)
        {
            for (int x = from; x <= to; ++x)
            {
                for (int y = 0; y < image.height(); ++y)
                {
                    if (image.pixel(x, y) != image.pixel(from, 0))
                        return true;
                }
            }
            return false;
        };
        QVERIFY(!written(60, 89));
        QVERIFY(written(180, 210));
        // Fill colours follow the scene index into saClrArray.
        QCOMPARE(QColor(image.pixel(60, 0)), saClrArray[0]);
        QCOMPARE(QColor(image.pixel(180, 0)), saClrArray[1]);
        // The cursor of the scale, in red, at the start of the day.
        QCOMPARE(QColor(image.pixel(0, 30)), QColor(Qt::red));
    }

    void repeatsCloserThanAPixelMakeOneBlock()
    {
        // A 1-minute scene every 10 minutes in month mode gives one endless block from 08:00 on
        // the 10th to past the strip's end, not a repeated entry.
        View(eTimeMonths);
        CScene* scene = AddMemoryScene(Show(), "Often", 1, 60000, QDate(2026, 1, 10), QTime(8, 0));
        SetRepeat(scene, QTime(0, 10));
        std::vector<CSceneTriggerData> drawn = Drawn();
        QCOMPARE(drawn.size(), size_t(1));
        QVERIFY(!drawn[0].IsRepeat());
        QCOMPARE(drawn[0].rectScene.left(), m_scale->GetTimeAbscisse(9 * 24 + 8));
        QVERIFY(drawn[0].rectScene.right() > 699);

        // Every two hours in a day: the first occurrence and each repetition up to the window's end.
        View(eTimeHours, QDate(2026, 1, 10));
        SetRepeat(scene, QTime(2, 0));
        // A 10-minute step is 5 pixels at 30 pixels an hour. 08:00 is x = 240, and every 2 hours
        // adds 60 pixels up to 22:00 at x = 660.
        scene->stepArray[0]->nWait = 10 * 60000;
        scene->UpdateLen();
        drawn = Drawn();
        QCOMPARE(drawn.size(), size_t(1));
        QCOMPARE(drawn[0].rectScene, QRect(240, 0, 5, 60));
        QCOMPARE(drawn[0].repeatRectArray,
                 QList<QRect>({QRect(300, 0, 5, 60), QRect(360, 0, 5, 60), QRect(420, 0, 5, 60),
                               QRect(480, 0, 5, 60), QRect(540, 0, 5, 60), QRect(600, 0, 5, 60),
                               QRect(660, 0, 5, 60)}));
    }

    void hoursModeShowsTheScaleDate()
    {
        // The scenes are added before View, so the entries come from switching to hours mode on
        // the 20th.
        AddMemoryScene(Show(), "Twentieth", 1, 3600000, QDate(2026, 1, 20), QTime(10, 0));
        AddMemoryScene(Show(), "Twenty-first", 1, 3600000, QDate(2026, 1, 21), QTime(10, 0));
        View(eTimeHours, QDate(2026, 1, 20));
        std::vector<CSceneTriggerData> all = m_line->GetEntries();
        QCOMPARE(all.size(), size_t(1));
        QCOMPARE(all[0].pScene->strName, QString("Twentieth"));
        QCOMPARE(all[0].rectScene, QRect(300, 0, 30, 60));

        // Moving to the 21st puts the 20th's scene before the window: it becomes a marker, listed
        // first by scene order.
        m_scale->SetCurDate(21, 1, 2026);
        all = m_line->GetEntries();
        QCOMPARE(all.size(), size_t(2));
        QCOMPARE(all[0].nIndex, -1); // the twentieth ended before the day shown
        QCOMPARE(all[1].pScene->strName, QString("Twenty-first"));
        QCOMPARE(all[1].rectScene, QRect(300, 0, 30, 60));
    }

    void eventBeforeTheWindowEndsAnEarlierScene()
    {
        View(eTimeWeeks);
        AddMemoryScene(Show(), "Since December", 0, 1000, QDate(2025, 12, 30), QTime(10, 0));
        QVERIFY(Drawn().front().rectScene.right() > 699);
        // Started later, ended before January: the first scene is over too.
        AddMemoryScene(Show(), "New Year's Eve", 1, 3600000, QDate(2025, 12, 31), QTime(20, 0));
        const std::vector<CSceneTriggerData> all = m_line->GetEntries();
        QCOMPARE(all.size(), size_t(2));
        QCOMPARE(all[1].nIndex, -1);
        QCOMPARE(all[1].rectScene.left(), -2);
        QCOMPARE(all[0].rectScene.right(), -3);
    }

    void earlierYearStartsLeftOfTheYear()
    {
        View(eTimeMonths);
        AddMemoryScene(Show(), "Since 2024", 0, 1000, QDate(2024, 6, 1), QTime(10, 0));
        const std::vector<CSceneTriggerData> drawn = Drawn();
        QCOMPARE(drawn.size(), size_t(1));
        // The start in 2024 lies before the year shown, so the left edge is negative.
        QVERIFY(drawn[0].rectScene.left() < 0);
        QVERIFY(drawn[0].rectScene.right() > 699);
    }

    void endlessReachesPastTheStripWhenZoomed()
    {
        // Zoomed onto the first days of the year the window ends after a few hundred hours: an
        // endless scene still runs to the strip's end.
        View(eTimeMonths);
        // Zoom 0 narrows the window to the first days of the year.
        m_scale->SetZoom(0);
        AddMemoryScene(Show(), "Ever", 0, 1000, QDate(2026, 1, 1), QTime(2, 0));
        const std::vector<CSceneTriggerData> drawn = Drawn();
        QCOMPARE(drawn.size(), size_t(1));
        QVERIFY(drawn[0].rectScene.right() > 699);
    }

    void boundedWalkPaintsThePlainWalk_data()
    {
        // Each row builds scenes and a view on the fixture it is given; the slot below compares
        // both walks on the result.
        QTest::addColumn<std::function<void(TestTimeLineCtrl*)>>("build");
        using Build = std::function<void(TestTimeLineCtrl*)>;
        const QDate today(2026, 1, 15);
        QTest::newRow("endless daily repeats cut by a later scene") << Build(
            [today](TestTimeLineCtrl* t)
            {
                t->View(eTimeWeeks);
                SetRepeat(AddMemoryScene(t->Show(), "Daily", 0, 1000, today.addDays(-20), QTime(10, 0)),
                          QTime(23, 0));
                AddMemoryScene(t->Show(), "Later", 0, 1000, today, QTime(12, 0));
                SetRepeat(AddMemoryScene(t->Show(), "Daily too", 0, 1000, today.addDays(-3), QTime(18, 0)),
                          QTime(23, 0));
            });
        QTest::newRow("scene listed before the repeats") << Build(
            [today](TestTimeLineCtrl* t)
            {
                t->View(eTimeWeeks);
                AddMemoryScene(t->Show(), "Earlier in the list", 0, 1000, today, QTime(12, 0));
                SetRepeat(AddMemoryScene(t->Show(), "Six-hourly", 0, 1000, today.addDays(-5), QTime(1, 0)),
                          QTime(6, 0));
            });
        QTest::newRow("two endless repeats begun on different days") << Build(
            [today](TestTimeLineCtrl* t)
            {
                t->View(eTimeWeeks);
                SetRepeat(AddMemoryScene(t->Show(), "First", 0, 1000, today.addDays(-40), QTime(10, 0)),
                          QTime(23, 0));
                SetRepeat(AddMemoryScene(t->Show(), "Second", 0, 1000, today.addDays(-25), QTime(14, 0)),
                          QTime(23, 0));
            });
        QTest::newRow("hourly since yesterday, three starts in the first hour") << Build(
            [today](TestTimeLineCtrl* t)
            {
                t->View(eTimeHours);
                SetRepeat(AddMemoryScene(t->Show(), "Hourly", 0, 1000, today.addDays(-1), QTime(9, 30)),
                          QTime(1, 0));
                for (int m : {10, 20, 40})
                    AddMemoryScene(t->Show(), QString("At %1").arg(m), 1, 60000, today, QTime(0, m));
            });
        QTest::newRow("finite repeats across the window start") << Build(
            [today](TestTimeLineCtrl* t)
            {
                t->View(eTimeWeeks);
                // Zoom and slider moves shift the window; the slider is moved one pixel at a time,
                // at most 40 times, until the window's first hour is 12.
                t->m_scale->SetZoom(30);
                t->m_scale->rectSlider.translate(150, 0);
                t->m_scale->UpdateTimeScale(false);
                // The window starts at noon of its first date: the first occurrences lie before it.
                for (int dx = 0; dx < 40 && t->m_line->GetWindow().h0 != 12; ++dx)
                {
                    t->m_scale->rectSlider.translate(1, 0);
                    t->m_scale->UpdateTimeScale(false);
                }
                const CTimeWindow window = t->m_line->GetWindow();
                QCOMPARE(window.h0, 12);
                SetRepeat(
                    AddMemoryScene(t->Show(), "Two hours", 1, 2 * 3600000, window.dateFirst, QTime(1, 0)),
                    QTime(5, 0));
                // Without an end, the repetitions stop after another scene's start.
                AddMemoryScene(t->Show(), "Cutter", 1, 3600000, window.dateFirst.addDays(2), QTime(13, 0));
            });
        QTest::newRow("starts years away") << Build(
            [today](TestTimeLineCtrl* t)
            {
                t->View(eTimeWeeks);
                AddMemoryScene(t->Show(), "This month", 0, 1000, today, QTime(12, 0));
                SetRepeat(AddMemoryScene(t->Show(), "Since 2012", 0, 1000, QDate(2012, 3, 1), QTime(6, 0)),
                          QTime(23, 0));
                AddMemoryScene(t->Show(), "Once in 2015", 1, 60000, QDate(2015, 5, 1), QTime(6, 0));
                AddMemoryScene(t->Show(), "Ever since 2013", 0, 1000, QDate(2013, 5, 1), QTime(6, 0));
            });
        QTest::newRow("adjacent starts, the later one listed first") << Build(
            [today](TestTimeLineCtrl* t)
            {
                t->View(eTimeHours);
                // At 30 pixels an hour, 11:00 is x = 330 and 11:02 is x = 331, so the cut between
                // them is one pixel wide whichever is listed first.
                AddMemoryScene(t->Show(), "At 11:02", 0, 1000, today, QTime(11, 2));
                AddMemoryScene(t->Show(), "At 11:00", 0, 1000, today, QTime(11, 0));
                AddMemoryScene(t->Show(), "At 10:00", 0, 1000, today, QTime(10, 0));
            });
        QTest::newRow("weekdays with repeats") << Build(
            [today](TestTimeLineCtrl* t)
            {
                t->View(eTimeWeeks);
                CScene* s = AddMemoryScene(t->Show(), "Weekdays", 0, 1000, today.addDays(-30), QTime(8, 0));
                // Monday, Wednesday and Friday, with repeats every 8 hours from each day's 08:00.
                for (int d : {1, 3, 5})
                    s->saTrigger.bWeekDays[d] = true;
                SetRepeat(s, QTime(8, 0));
                AddMemoryScene(t->Show(), "Saturday", 1, 4 * 3600000, QDate(2026, 1, 17), QTime(10, 0));
            });
        QTest::newRow("repeats until an end date") << Build(
            [today](TestTimeLineCtrl* t)
            {
                t->View(eTimeMonths);
                t->m_scale->SetZoom(10);
                CScene* s = AddMemoryScene(t->Show(), "Season", 0, 1000, QDate(2026, 1, 2), QTime(20, 0));
                SetRepeat(s, QTime(23, 0));
                SetEnd(s, QDate(2026, 1, 20), QTime(6, 0));
                AddMemoryScene(t->Show(), "Mid", 0, 1000, today, QTime(1, 0));
            });
        QTest::newRow("year of repeats") << Build(
            [](TestTimeLineCtrl* t)
            {
                t->View(eTimeMonths);
                SetRepeat(AddMemoryScene(t->Show(), "Almost daily", 0, 1000, QDate(2026, 1, 3), QTime(5, 0)),
                          QTime(23, 30));
                AddMemoryScene(t->Show(), "Spring", 0, 1000, QDate(2026, 3, 21), QTime(5, 0));
                SetRepeat(AddMemoryScene(t->Show(), "Summer", 1, 3600000, QDate(2026, 6, 21), QTime(5, 0)),
                          QTime(20, 0));
            });
        QTest::newRow("zoomed day, five-minute repeats") << Build(
            [today](TestTimeLineCtrl* t)
            {
                t->View(eTimeHours);
                t->m_scale->SetZoom(8);
                SetRepeat(AddMemoryScene(t->Show(), "Short", 1, 2 * 60000, today, QTime(0, 1)), QTime(0, 5));
                AddMemoryScene(t->Show(), "Over", 0, 1000, today, QTime(0, 22));
            });
    }

    void boundedWalkPaintsThePlainWalk()
    {
        QFETCH(std::function<void(TestTimeLineCtrl*)>, build);
        build(this);
        // The case must have set up a scale for which HasSteps holds.
        QVERIFY(m_scale->HasSteps());
        // Built after the case has set the scale, so its copied window matches the control's.
        const QImage plain = CPlainWalk(*m_line).Picture();
        const QImage painted = Painted();
        const QString difference = FirstDifference(painted, plain);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // The cases are meant to draw something besides the cursor.
        int coloured = 0;
        // Counts pixels on row 5 that are neither background nor cursor; a case that painted only
        // the cursor would pass the comparison without testing anything.
        for (int x = 0; x < painted.width(); ++x)
            coloured += painted.pixel(x, 5) != QColor(Qt::white).rgb() &&
                        painted.pixel(x, 5) != QColor(Qt::red).rgb();
        QVERIFY(coloured > 0);
    }
};

// Runs each private slot in turn, calling init before it and cleanup after it.
QTEST_MAIN(TestTimeLineCtrl)
#include "tst_timelinectrl.moc"
