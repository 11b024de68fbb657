/*
 * Tests the calendar strip against a fake clock set to noon on 10 February 2026, so each test
 * starts from that date in the year view. init builds the clock, then the show and the strip, and
 * cleanup frees them in the reverse order. Each test drives the strip's zoom slots and date spin
 * boxes, then reads the scale's mode, date and cursor back. ZoomTo can only zoom in, so a test
 * that needs a wider mode first goes down to the day view and then zooms out.
 */
#include "files/gttranslate.h"
#include "interfaces/standalone/satimeline.h"
#include "interfaces/standalone/timelinectrl.h"
#include "interfaces/standalone/timescalectrl.h"
#include "tests/support/fakeclock.h"
#include "tests/support/testshow.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>

// The calendar strip: what the zoom buttons and date fields allow in each mode, typed dates
// reaching the scale, and the scale's cursor reaching the fields.
class TestSaTimeLine : public QObject
{
    Q_OBJECT

private:
    // Made before the strip, so the strip starts on the fake date, as startsOnTodayInTheYearView
    // checks; freed last.
    std::unique_ptr<CFakeClock> m_clock;
    std::unique_ptr<CTestShow> m_show;
    std::unique_ptr<CSaTimeLine> m_strip;

    CTimeScaleCtrl* Scale() { return m_strip->pTimeScale; }
    // Built from the scale's three separate fields, so the result is an invalid QDate if they ever
    // hold a day the month lacks.
    QDate ScaleDate() { return QDate(Scale()->nYear, Scale()->nMonth, Scale()->nDay); }

    // Relies on zoom in lowering nTimeMode, months above weeks above hours. If the scale is
    // already at or below the mode, nothing happens.
    void ZoomTo(int mode)
    {
        while (Scale()->nTimeMode > mode)
            m_strip->OnZoomIn();
    }

private slots:
    void init()
    {
        m_clock = std::make_unique<CFakeClock>(QDateTime(QDate(2026, 2, 10), QTime(12, 0)));
        // Set before the strip is built, since the date labels are compared as fixed English text.
        CGTTranslate::SetLanguage(0);
        m_show = std::make_unique<CTestShow>();
        m_strip = std::make_unique<CSaTimeLine>();
        m_strip->setAttribute(Qt::WA_DontShowOnScreen);
        m_strip->resize(1000, 200);
        m_strip->show();
    }

    void cleanup()
    {
        m_strip.reset();
        m_show.reset();
        m_clock.reset();
    }

    void startsOnTodayInTheYearView()
    {
        QCOMPARE(Scale()->nTimeMode, eTimeMonths);
        QCOMPARE(m_strip->pEditDay->value(), 10);
        // February 2026 has 28 days, so the day field is capped there.
        QCOMPARE(m_strip->pEditDay->maximum(), 28);
        QCOMPARE(m_strip->pEditMonth->value(), 2);
        QCOMPARE(m_strip->pEditYear->value(), 2026);
        QCOMPARE(m_strip->pEditYear->minimum(), 2010);
        QCOMPARE(m_strip->pEditYear->maximum(), 3000);
        QCOMPARE(m_strip->pDateLabel->text(), QString("10 February 2026"));
        QVERIFY(m_strip->height() <= 200);
        // The scale and the time line share the right-hand column.
        QCOMPARE(m_strip->pTimeLine->width(), Scale()->width());
        QCOMPARE(m_strip->pTimeLine->x(), Scale()->x());
    }

    void narrowStripKeepsItsSteps()
    {
        m_strip->resize(100, 200);
        // Even a strip 100 pixels wide leaves the scale at least 200 pixels to draw its steps.
        QVERIFY(Scale()->width() >= 200);
        for (int mode : {int(eTimeMonths), int(eTimeWeeks), int(eTimeHours)})
        {
            ZoomTo(mode);
            // Each zoom value in each mode must leave the scale with steps. The failure message
            // names the mode and zoom that broke.
            for (int zoom : {0, 50, 100})
            {
                Scale()->SetZoom(zoom);
                QVERIFY2(Scale()->HasSteps(), qPrintable(QString("mode %1 zoom %2").arg(mode).arg(zoom)));
            }
        }
    }

    void controlsFollowTheMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("zoomIn");
        QTest::addColumn<bool>("zoomOut");
        QTest::addColumn<bool>("day");
        QTest::addColumn<int>("dayMax");
        QTest::addColumn<bool>("month");
        // In the year and month views the day field is off and keeps a maximum of 31. Only the day
        // view caps it at February's 28.
        QTest::newRow("year") << int(eTimeMonths) << true << false << false << 31 << false;
        QTest::newRow("month") << int(eTimeWeeks) << true << true << false << 31 << true;
        QTest::newRow("day") << int(eTimeHours) << false << true << true << 28 << true;
    }

    void controlsFollowTheMode()
    {
        QFETCH(int, mode);
        // Through the day view and back out to the mode.
        ZoomTo(eTimeHours);
        // Zoom out raises the mode one step at a time until it reaches the row's mode.
        while (Scale()->nTimeMode < mode)
            m_strip->OnZoomOut();
        QTEST(m_strip->pZoomIn->isEnabled(), "zoomIn");
        QTEST(m_strip->pZoomOut->isEnabled(), "zoomOut");
        QTEST(m_strip->pEditDay->isEnabled(), "day");
        QTEST(m_strip->pEditDay->maximum(), "dayMax");
        QTEST(m_strip->pEditMonth->isEnabled(), "month");
        QVERIFY(m_strip->pEditYear->isEnabled());
        // The date under the cursor survives the zooms and shows in the fields.
        QCOMPARE(ScaleDate(), QDate(2026, 2, 10));
        QCOMPARE(m_strip->pEditDay->value(), 10);
        QCOMPARE(m_strip->pDateLabel->text(), QString("10 February 2026"));
    }

    void februaryAfterThe31st_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("day");
        QTest::newRow("day view, 2026") << int(eTimeHours) << 2026 << 28;
        QTest::newRow("day view, leap year") << int(eTimeHours) << 2028 << 29;
        QTest::newRow("month view, 2026") << int(eTimeWeeks) << 2026 << 28;
        QTest::newRow("month view, leap year") << int(eTimeWeeks) << 2028 << 29;
    }

    void februaryAfterThe31st()
    {
        QFETCH(int, mode);
        QFETCH(int, year);
        QFETCH(int, day);
        ZoomTo(mode);
        m_strip->pEditMonth->setValue(1);
        m_strip->pEditYear->setValue(year);
        // The day field is disabled in the month view, so there the scale's date is set directly
        // and its position updated by hand.
        if (mode == eTimeHours)
            m_strip->pEditDay->setValue(31);
        else
        {
            Scale()->SetCurDate(31, 1, year);
            Scale()->UpdateCurrentPos();
        }
        QCOMPARE(ScaleDate(), QDate(year, 1, 31));
        m_strip->pEditMonth->setValue(2);
        // Moving from 31 January to February clamps the day to 28, or to 29 in the leap year 2028,
        // and the field's maximum follows.
        QCOMPARE(ScaleDate(), QDate(year, 2, day));
        QCOMPARE(m_strip->pEditDay->maximum(), day);
        QCOMPARE(m_strip->pDateLabel->text(), QString("%1 February %2").arg(day).arg(year));
    }

    void cursorMovesReachTheFieldsExceptInTheDayView()
    {
        ZoomTo(eTimeHours);
        m_strip->pEditDay->setValue(20);
        QCOMPARE(ScaleDate(), QDate(2026, 2, 20));
        const QPointF at(200, 30);
        QMouseEvent press(QEvent::MouseButtonPress, at, Scale()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Scale(), &press);
        // In the day view a press only moves the cursor. The day field and the scale date stay on
        // the 20th.
        QCOMPARE(Scale()->nCursorX, 200);
        QCOMPARE(m_strip->pEditDay->value(), 20);
        QCOMPARE(ScaleDate(), QDate(2026, 2, 20));

        // In the year view the date under the cursor goes to the fields and the label.
        m_strip->OnZoomOut();
        // Two zooms out go from the day view through the month view to the year view.
        m_strip->OnZoomOut();
        QCoreApplication::sendEvent(Scale(), &press);
        int x = 200;
        // The expected date comes from the scale's own conversion of x = 200, so the check does
        // not depend on the pixel layout.
        const QDate under = Scale()->GetTimeMonths(Scale()->GetTimeValue(x));
        QCOMPARE(m_strip->pEditDay->value(), under.day());
        QCOMPARE(m_strip->pEditMonth->value(), under.month());
        QCOMPARE(m_strip->pDateLabel->text(), Scale()->GetCurrentDate());
    }
};

QTEST_MAIN(TestSaTimeLine)
#include "tst_satimeline.moc"
