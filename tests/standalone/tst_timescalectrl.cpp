/*
 * Drives the calendar ruler through its public fields and methods, with a fake clock fixed at noon
 * on 15 January 2026 and the language reset before each test. Each test builds an off-screen scale
 * with MakeScale, so the layout comes from the given width. It then checks the fields that layout
 * derived, converts between pixels and time with GetTimeValue and GetTimeAbscisse, or sends mouse
 * events through Mouse to drag the slider grips and the cursor. The zoom tests move between the
 * months, weeks and hours modes and check that the date and the cursor survive the round trip.
 */
#include "files/gttranslate.h"
#include "interfaces/standalone/timescalectrl.h"
#include "tests/support/fakeclock.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The calendar ruler: layout at full zoom in each mode, the slider's grips and edges, the cursor,
// the 40 ms grain of hours mode, conversions in the 31-day month layout, labels, and narrow widths.
class TestTimeScaleCtrl : public QObject
{
    Q_OBJECT

private:
    // Installed as the program clock in init and removed in cleanup, so date labels read the same
    // day in every test.
    std::unique_ptr<CFakeClock> m_clock;

    // A scale laid out at the given width, as the window shows it.
    static std::unique_ptr<CTimeScaleCtrl> MakeScale(int width, eTimeMode mode = eTimeMonths)
    {
        auto scale = std::make_unique<CTimeScaleCtrl>();
        // Shown without appearing on screen, so that resize and show run the layout whose fields
        // the tests inspect.
        scale->setAttribute(Qt::WA_DontShowOnScreen);
        scale->resize(width, 39);
        scale->show();
        // A new scale starts in months mode; any other mode is switched to only after the first
        // layout exists.
        if (mode != eTimeMonths)
            scale->SetTimeMode(mode);
        return scale;
    }

    static void Mouse(QWidget* widget, QEvent::Type type, int x, int y)
    {
        // A release reports no button still held, while a press or move reports the left button
        // down, as a real drag does.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(x, y), widget->mapToGlobal(QPointF(x, y)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        // Delivered synchronously, so fields read right after the call already reflect the event.
        QCoreApplication::sendEvent(widget, &event);
    }

private slots:
    void init()
    {
        m_clock = std::make_unique<CFakeClock>(QDateTime(QDate(2026, 1, 15), QTime(12, 0)));
        // Language 0 gives the English names most tests expect; one test switches to 1, and this
        // undoes it before the next.
        CGTTranslate::SetLanguage(0);
    }

    // Destroying the fake clock uninstalls it.
    void cleanup() { m_clock.reset(); }

    void fullZoomLayout_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("span");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("subSteps");
        QTest::addColumn<int>("stepWidth");
        // Hours mode counts milliseconds, weeks mode seconds (86400 a day) and months mode hours,
        // where 744 is one 31-day slot of 31 × 24.
        QTest::newRow("hours") << int(eTimeHours) << 82153125 << 3600000 << 6 << 30;
        QTest::newRow("weeks") << int(eTimeWeeks) << 2657475 << 86400 << 2 << 22;
        QTest::newRow("months") << int(eTimeMonths) << 8858 << 744 << 2 << 58;
    }

    void fullZoomLayout()
    {
        QFETCH(int, mode);
        auto scale = MakeScale(700, eTimeMode(mode));
        QCOMPARE(scale->rectTrack, QRect(0, 0, 700, 39));
        // At full zoom the slider spans the whole 700-pixel track and starts one pixel left of it,
        // hence left -1 and width 701.
        QCOMPARE(scale->rectSlider.left(), -1);
        QCOMPARE(scale->rectSlider.width(), 701);
        QTEST(scale->nTimeSpan, "span");
        QTEST(scale->nStep, "step");
        QTEST(scale->nSubSteps, "subSteps");
        QTEST(scale->nStepWidth, "stepWidth");
        QCOMPARE(scale->nTimeStart, 0);
        QCOMPARE(scale->nFirstStep, 1);
    }

    void hoursLabelsStopAfterTheDay()
    {
        auto scale = MakeScale(700, eTimeHours);
        QString text;
        for (int h = 1; h <= 24; ++h)
        {
            // At full zoom an hours step is 3600000 ms, so index h is labelled h hours.
            scale->FormatTime(text, h);
            QCOMPARE(text, QString("%1h").arg(h));
        }
        scale->FormatTime(text, 25);
        QVERIFY(text.isEmpty());
        // The painted scale asks for steps past the day too.
        QVERIFY(!scale->grab().isNull());
    }

    void labelForms_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        // The label's time is nStep ms times the index: 1000 × 7261 is 7261 s, 2h 1m 1s. 60000 ×
        // 1440 is exactly 86400 s and is still labelled 24h, while 86401 s or 25 hours give no
        // label.
        QTest::newRow("seconds") << 1000 << 5 << "5s";
        QTest::newRow("minutes") << 1000 << 120 << "2m";
        QTest::newRow("minutes seconds") << 1000 << 125 << "2m 5s";
        QTest::newRow("hours") << 1000 << 7200 << "2h";
        QTest::newRow("hours seconds") << 1000 << 7205 << "2h 5s";
        QTest::newRow("hours minutes") << 1000 << 7260 << "2h 1m";
        QTest::newRow("hours minutes seconds") << 1000 << 7261 << "2h 1m 1s";
        QTest::newRow("end of day") << 60000 << 1440 << "24h";
        QTest::newRow("past the end of day") << 1000 << 86401 << "";
        QTest::newRow("next day") << 3600000 << 25 << "";
    }

    void labelForms()
    {
        QFETCH(int, step);
        QFETCH(int, index);
        auto scale = MakeScale(700, eTimeHours);
        scale->nStep = step;
        QString text;
        scale->FormatTime(text, index);
        QTEST(text, "label");
    }

    void dayAndMonthLabelsInTheProgramLanguage()
    {
        auto scale = MakeScale(700, eTimeWeeks);
        QString text;
        scale->FormatTime(text, 2); // 3 January 2026
        QCOMPARE(text, QString("Sat 3"));
        scale->SetTimeMode(eTimeMonths);
        scale->FormatTime(text, 1);
        QCOMPARE(text, QString("Feb"));
        QCOMPARE(scale->GetCurrentDate(), QString("15 January 2026"));
        // The names returned by GetCurrentDate follow the language at once, without rebuilding the
        // scale.
        CGTTranslate::SetLanguage(1);
        QCOMPARE(scale->GetCurrentDate(), QString("15 janvier 2026"));
    }

    void monthLayoutStretchesShortMonths_data()
    {
        QTest::addColumn<int>("hours");
        QTest::addColumn<QDate>("date");
        // Each month takes a 744-hour slot. Here 2 × 744 + 24 = 1512 is one day into March, so 2
        // March. In February's slot, day offset 30 maps to the 28th and offset 15 to the 14th, so
        // short months are stretched across the whole slot.
        QTest::newRow("first of March") << 2 * 744 + 24 << QDate(2026, 3, 2);
        QTest::newRow("last slot of February") << 744 + 30 * 24 << QDate(2026, 2, 28);
        QTest::newRow("middle of February") << 744 + 15 * 24 << QDate(2026, 2, 14);
        QTest::newRow("last slot of April") << 3 * 744 + 30 * 24 << QDate(2026, 4, 30);
        QTest::newRow("first of April") << 3 * 744 << QDate(2026, 4, 1);
        QTest::newRow("31 December") << 11 * 744 + 30 * 24 << QDate(2026, 12, 31);
    }

    void monthLayoutStretchesShortMonths()
    {
        QFETCH(int, hours);
        auto scale = MakeScale(700);
        QTEST(scale->GetTimeMonths(hours), "date");
    }

    void cursorOnFirstOfMarch()
    {
        auto scale = MakeScale(700);
        scale->SetCurDate(1, 3, 2026);
        // 1512 is 2 × 744 + 24: March's slot starts at 1488, and the first day ends 24 hours
        // later.
        scale->UpdateCurrentPos();
        // The cursor marks the end of the day in the 31-day layout.
        QCOMPARE(scale->nCursorX, scale->GetTimeAbscisse(1512));
        QCOMPARE(scale->GetCurrentDate(), QString("1 March 2026"));
    }

    void zoomKeepsTheDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::newRow("May") << QDate(2026, 5, 20);
        QTest::newRow("end of February") << QDate(2026, 2, 28);
        QTest::newRow("start of a 30-day month") << QDate(2026, 4, 1);
        QTest::newRow("end of the year") << QDate(2026, 12, 31);
    }

    void zoomKeepsTheDate()
    {
        QFETCH(QDate, date);
        auto scale = MakeScale(700);
        scale->SetCurDate(date.day(), date.month(), date.year());
        scale->UpdateCurrentPos();
        // Kept to check that the cursor comes back to the same pixel after zooming in twice and
        // out twice.
        const int monthsCursor = scale->nCursorX;
        const QString text = QString("%1 %2 %3")
                                 .arg(date.day())
                                 .arg(QLocale(QLocale::English).monthName(date.month()))
                                 .arg(date.year());
        scale->ZoomIn();
        QCOMPARE(scale->nTimeMode, eTimeWeeks);
        QCOMPARE(scale->GetCurrentDate(), text);
        // In weeks mode the time counts seconds from the first of the month, so whole days at the
        // cursor give the 0-based day of the month.
        QCOMPARE(scale->GetTimeValue(scale->nCursorX) / 86400, date.day() - 1);
        scale->ZoomIn();
        QCOMPARE(scale->nTimeMode, eTimeHours);
        QCOMPARE(scale->nCursorX, 0);
        scale->ZoomOut();
        scale->ZoomOut();
        QCOMPARE(scale->GetCurrentDate(), text);
        QCOMPARE(scale->nCursorX, monthsCursor);
        // The cursor marks the end of the day where the time line draws it, short months included.
        int x = scale->nCursorX;
        // One unit before the cursor's time still falls on the chosen date. For 28 February that
        // point lies inside the stretched part of the slot.
        QCOMPARE(scale->GetTimeMonths(scale->GetTimeValue(x) - 1), date);
    }

    void zoomPastEitherEndDoesNothing()
    {
        auto scale = MakeScale(700);
        QSignalSpy time(scale.get(), &CTimeScaleCtrl::timeChanged);
        QSignalSpy date(scale.get(), &CTimeScaleCtrl::dateChanged);
        const QRect slider = scale->rectSlider;
        scale->ZoomOut();
        QCOMPARE(scale->nTimeMode, eTimeMonths);
        scale->SetTimeMode(eTimeHours);
        // Only the refused ZoomIn should be counted, so any timeChanged from SetTimeMode is
        // discarded.
        time.clear();
        scale->ZoomIn();
        QCOMPARE(scale->nTimeMode, eTimeHours);
        // Both rectangles come from a full-zoom layout, so the refused zoom must leave the slider
        // as it was in months mode.
        QCOMPARE(scale->rectSlider, slider);
        QCOMPARE(time.count(), 0);
        QCOMPARE(date.count(), 0);
    }

    void gripsKeepTheSliderWideAndInside()
    {
        auto scale = MakeScale(700);
        QSignalSpy time(scale.get(), &CTimeScaleCtrl::timeChanged);
        // Left grip dragged past the right one: 61 pixels remain.
        Mouse(scale.get(), QEvent::MouseButtonPress, 5, 5);
        // x = 5 hits the left grip (mode 2). Later, 690 hits the right grip (3) and 30 the slider
        // body (1).
        QCOMPARE(scale->nDragMode, 2);
        Mouse(scale.get(), QEvent::MouseMove, 900, 5);
        // The slider never narrows below 61 pixels, so the dragged left edge stops at 699 − 60 =
        // 639.
        QCOMPARE(scale->rectSlider.width(), 61);
        QCOMPARE(scale->rectSlider.right(), 699);
        QVERIFY(time.count() > 0);
        // Back past the track's left edge: the edge stops at 0.
        Mouse(scale.get(), QEvent::MouseMove, -40, 5);
        QCOMPARE(scale->rectSlider.left(), 0);
        Mouse(scale.get(), QEvent::MouseButtonRelease, -40, 5);
        QCOMPARE(scale->nDragMode, 0);

        // Right grip dragged left past the left one.
        Mouse(scale.get(), QEvent::MouseButtonPress, 690, 5);
        QCOMPARE(scale->nDragMode, 3);
        Mouse(scale.get(), QEvent::MouseMove, -100, 5);
        QCOMPARE(scale->rectSlider, QRect(QPoint(0, 0), QPoint(60, 14)));
        Mouse(scale.get(), QEvent::MouseButtonRelease, -100, 5);

        // The whole slider moved past the right end stays inside, width kept.
        Mouse(scale.get(), QEvent::MouseButtonPress, 30, 5);
        QCOMPARE(scale->nDragMode, 1);
        Mouse(scale.get(), QEvent::MouseMove, 2000, 5);
        // The width of 61 is kept, with the right edge held on the track's last pixel.
        QCOMPARE(scale->rectSlider, QRect(QPoint(639, 0), QPoint(699, 14)));
        Mouse(scale.get(), QEvent::MouseButtonRelease, 2000, 5);
        // The window follows: it now ends at the end of the year.
        QVERIFY(scale->nTimeStart + scale->nTimeSpan <= scale->nTimeTotal);
        QVERIFY(scale->nTimeStart > 8000);
    }

    void cursorHeldAtZeroOnTheLeft()
    {
        auto scale = MakeScale(700);
        QSignalSpy date(scale.get(), &CTimeScaleCtrl::dateChanged);
        // y = 30 is below the slider's rows 0 to 14, so the press grabs the cursor (mode 4) and
        // puts it at x.
        Mouse(scale.get(), QEvent::MouseButtonPress, 100, 30);
        QCOMPARE(scale->nDragMode, 4);
        QCOMPARE(scale->nCursorX, 100);
        Mouse(scale.get(), QEvent::MouseMove, -30, 30);
        QCOMPARE(scale->nCursorX, 0);
        QCOMPARE(scale->GetCurrentDate(), QString("1 January 2026"));
        Mouse(scale.get(), QEvent::MouseMove, 5000, 30);
        // There is no clamp on the right: the cursor follows the mouse to 5000.
        QCOMPARE(scale->nCursorX, 5000);
        QCOMPARE(date.count(), 3);
    }

    void hoursCursorOnThe40msGrain()
    {
        auto scale = MakeScale(700, eTimeHours);
        scale->SetZoom(0); // about 190 ms a pixel
        // Zoom 0 gives the narrowest slider, the same 61-pixel minimum the grips keep.
        QCOMPARE(scale->rectSlider.width(), 61);
        for (int x = 0; x < 700; x += 7)
        {
            // GetTimeValue takes the abscissa by reference and may adjust it. Each time must be a
            // multiple of 40 ms and must convert back to the abscissa left in at.
            int at = x;
            const int t = scale->GetTimeValue(at);
            QCOMPARE(t % 40, 0);
            QCOMPARE(at, scale->GetTimeAbscisse(t));
        }
        // After the window moves, the cursor sits on a time of the grain.
        scale->nCursorX = 333;
        Mouse(scale.get(), QEvent::MouseButtonPress, 30, 5);
        Mouse(scale.get(), QEvent::MouseMove, 200, 5);
        Mouse(scale.get(), QEvent::MouseButtonRelease, 200, 5);
        int cursor = scale->nCursorX;
        QCOMPARE(scale->GetTimeValue(cursor) % 40, 0);
        // The conversion left the pixel unchanged, so the cursor already sat on a grain time.
        QCOMPARE(cursor, scale->nCursorX);
    }

    void resizeKeepsTheSliderProportion()
    {
        auto scale = MakeScale(700);
        scale->rectSlider = QRect(QPoint(100, 0), QPoint(400, 14));
        scale->resize(1400, 39);
        QCOMPARE(scale->rectSlider, QRect(QPoint(229, 0), QPoint(771, 14)));
        scale->resize(300, 39);
        // Pushed back inside the narrower track.
        QVERIFY(scale->rectSlider.left() >= 0);
        QVERIFY(scale->rectSlider.right() <= 299);
    }

    void narrowWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("mode");
        for (int width : {50, 60})
        {
            for (int mode : {int(eTimeHours), int(eTimeWeeks), int(eTimeMonths)})
                QTest::addRow("%d pixels, mode %d", width, mode) << width << mode;
        }
    }

    void narrowWidths()
    {
        QFETCH(int, width);
        QFETCH(int, mode);
        auto scale = MakeScale(width, eTimeMode(mode));
        QCOMPARE(scale->rectTrack.left(), 0);
        // The track keeps 60 pixels even when the widget is 50 wide.
        QCOMPARE(scale->rectTrack.right(), 59);
        QVERIFY(!scale->grab().isNull());
        for (int x : {-10, 0, 30, 59, 200})
        {
            int at = x;
            const int t = scale->GetTimeValue(at);
            const int back = scale->GetTimeAbscisse(t);
            // The mapping is pinned only where there are no steps: every abscissa gives nTimeStart
            // and maps back to the track's left edge.
            if (!scale->HasSteps())
            {
                QCOMPARE(t, scale->nTimeStart);
                QCOMPARE(back, scale->rectTrack.left());
            }
        }
        // At these widths, the zoom, mouse and date calls must run through. Only a non-negative
        // rate and a non-empty date are checked.
        scale->ZoomIn();
        scale->ZoomOut();
        scale->SetZoom(0);
        QVERIFY(scale->GetNbSecPerPixel() >= 0);
        Mouse(scale.get(), QEvent::MouseButtonPress, 20, 30);
        Mouse(scale.get(), QEvent::MouseMove, 40, 30);
        QVERIFY(!scale->GetCurrentDate().isEmpty());
    }
};

QTEST_MAIN(TestTimeScaleCtrl)
#include "tst_timescalectrl.moc"
