/*
 * Drives CGTTimeEdit and CGTHourEdit only from outside: through setTime, keys typed into their
 * spin boxes and stepBy on those boxes. It then checks time(), the box values and the timeChanged
 * signal. Each slot builds its own editor, so no state passes from one test to the next. The
 * data-driven slots pair a _data table with a body that fetches the columns by name. The boolean
 * constructor argument picks the form: with true the minutes box counts total minutes up to 1439,
 * with false it stops at 42, as the tables show.
 */
#include "widgets/gthouredit.h"
#include "widgets/gttimeedit.h"

#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

// Step-time and hour editors: the 40 ms grain, wrapping without carry, times of an hour or more
// kept, and one announcement per setTime.
class TestTimeEdits : public QObject
{
    Q_OBJECT

private:
    // Reads the first argument of the newest recorded emission; the spy must already hold at least
    // one emission.
    static QTime LastTime(const QSignalSpy& spy) { return spy.last().at(0).value<QTime>(); }

private slots:
    void typedMillisecondsRoundDownTo40()
    {
        // Full form; the starting time is set before the spy exists, so that emission is not
        // counted.
        CGTTimeEdit edit(nullptr, true);
        edit.setTime(QTime(0, 2, 3, 0));
        QSignalSpy spy(&edit, &CGTTimeEdit::timeChanged);
        // Ctrl+A selects the box's text so the typed digits replace it instead of being appended.
        QTest::keyClick(edit.pEditMs, Qt::Key_A, Qt::ControlModifier);
        // 75 is off the grain: 75 / 40 = 1, and 1 * 40 = 40, so the time reads 40 ms.
        QTest::keyClicks(edit.pEditMs, "75");
        // Announced rounded at once, while the box still shows the digits.
        QCOMPARE(LastTime(spy), QTime(0, 2, 3, 40));
        // The box keeps the raw digits until editing ends.
        QCOMPARE(edit.pEditMs->value(), 75);
        // Return ends the edit; only then is the box itself snapped to 40.
        QTest::keyClick(edit.pEditMs, Qt::Key_Return);
        QCOMPARE(edit.pEditMs->value(), 40);
        QCOMPARE(edit.time(), QTime(0, 2, 3, 40));
        // Snapping the box announces no further, different time.
        QCOMPARE(LastTime(spy), QTime(0, 2, 3, 40));
    }

    // One row per case: form, time given, time expected, and what the minutes box then shows.
    void setTimeKeepsWhatFits_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QTime>("given");
        QTest::addColumn<QTime>("expected");
        QTest::addColumn<int>("minutesBox");
        QTest::newRow("plain") << true << QTime(0, 2, 3, 480) << QTime(0, 2, 3, 480) << 2;
        // The minutes box holds total minutes: 1 h 2 min gives 60 + 2 = 62.
        QTest::newRow("an hour or more") << true << QTime(1, 2, 3) << QTime(1, 2, 3) << 62;
        // 23 * 60 + 59 = 1439, the top of the full minutes box.
        QTest::newRow("longest") << true << QTime(23, 59, 59, 960) << QTime(23, 59, 59, 960) << 1439;
        // Unlike typing, setTime keeps 75 ms as it is, without rounding it down.
        QTest::newRow("off-grain ms kept") << true << QTime(0, 0, 1, 75) << QTime(0, 0, 1, 75) << 0;
        // 999 does not fit, so it comes down to 960, the highest value that is a multiple of 40
        // below 1000.
        QTest::newRow("ms above the box") << true << QTime(0, 0, 1, 999) << QTime(0, 0, 1, 960) << 0;
        // The short form caps minutes at 42, and the seconds are kept.
        QTest::newRow("short form clamps minutes") << false << QTime(0, 50, 7) << QTime(0, 42, 7) << 42;
        // An hour counts as 62 minutes and is capped to 42 the same way.
        QTest::newRow("short form, an hour") << false << QTime(1, 2, 3) << QTime(0, 42, 3) << 42;
        // A null QTime reads back as midnight.
        QTest::newRow("invalid time") << true << QTime() << QTime(0, 0) << 0;
    }

    void setTimeKeepsWhatFits()
    {
        QFETCH(bool, full);
        QFETCH(QTime, given);
        QFETCH(QTime, expected);
        QFETCH(int, minutesBox);
        CGTTimeEdit edit(nullptr, full);
        edit.setTime(given);
        QCOMPARE(edit.time(), expected);
        // The minutes box, not just time(), is checked, since the box is where the hour lives.
        QCOMPARE(edit.pEditMin->value(), minutesBox);
    }

    // Counts emissions: a new value emits once, and the same value set again emits nothing.
    void setTimeAnnouncesOnce()
    {
        CGTTimeEdit edit(nullptr, true);
        // The spy is made before the first setTime, so that call's emission is counted.
        QSignalSpy spy(&edit, &CGTTimeEdit::timeChanged);
        edit.setTime(QTime(0, 5, 6, 120));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(LastTime(spy), QTime(0, 5, 6, 120));
        // Same time again: the count stays at 1.
        edit.setTime(QTime(0, 5, 6, 120));
        QCOMPARE(spy.count(), 1);
        // Only the hour differs, and that still counts as a change.
        edit.setTime(QTime(1, 0, 6, 120));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(LastTime(spy), QTime(1, 0, 6, 120));

        // The hour editor keeps hours and minutes only: 12:34:56 becomes 12:34.
        CGTHourEdit hours;
        QSignalSpy hourSpy(&hours, &CGTHourEdit::timeChanged);
        hours.setTime(QTime(12, 34, 56));
        QCOMPARE(hourSpy.count(), 1);
        QCOMPARE(hours.time(), QTime(12, 34));
        QCOMPARE(hourSpy.last().at(0).value<QTime>(), QTime(12, 34));
        // Dropping the 10 seconds gives 12:34, equal to the current value, so nothing is emitted.
        hours.setTime(QTime(12, 34, 10));
        QCOMPARE(hourSpy.count(), 1);
    }

    // Each row steps one box and expects it to wrap inside its own range, leaving the other boxes
    // as they were.
    void boxesWrapWithoutCarry_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QTime>("expected");
        // 960 + 40 wraps to 0, and the seconds stay at 2.
        QTest::newRow("ms up past 960") << true << QTime(0, 1, 2, 960) << "ms" << 1 << QTime(0, 1, 2, 0);
        QTest::newRow("ms down past 0") << true << QTime(0, 1, 2, 0) << "ms" << -1 << QTime(0, 1, 2, 960);
        // 80 + 2 * 40 = 160: one step is one grain.
        QTest::newRow("ms steps of 40") << true << QTime(0, 1, 2, 80) << "ms" << 2 << QTime(0, 1, 2, 160);
        QTest::newRow("seconds past 59") << true << QTime(0, 1, 59) << "sec" << 1 << QTime(0, 1, 0);
        // Not a wrap: in the full form 59 + 1 = 60 total minutes, which reads as 1:00.
        QTest::newRow("minutes past 59") << true << QTime(0, 59, 0) << "min" << 1 << QTime(1, 0, 0);
        // 1439 + 1 wraps to 0 total minutes.
        QTest::newRow("full minutes wrap") << true << QTime(23, 59, 0) << "min" << 1 << QTime(0, 0, 0);
        // The short form wraps after 42.
        QTest::newRow("short minutes wrap") << false << QTime(0, 42, 0) << "min" << 1 << QTime(0, 0, 0);
    }

    void boxesWrapWithoutCarry()
    {
        QFETCH(bool, full);
        QFETCH(QTime, start);
        QFETCH(QString, box);
        QFETCH(int, steps);
        QFETCH(QTime, expected);
        CGTTimeEdit edit(nullptr, full);
        edit.setTime(start);
        // Any name other than "ms" or "sec" selects the minutes box.
        QSpinBox* target = box == "ms" ? edit.pEditMs : box == "sec" ? edit.pEditSec : edit.pEditMin;
        // stepBy moves the box as the arrow keys or the wheel would.
        target->stepBy(steps);
        QCOMPARE(edit.time(), expected);
    }

    // The hour editor wraps each box the same way and emits once per step.
    void hourEditorWraps()
    {
        CGTHourEdit hours;
        hours.setTime(QTime(23, 59));
        QSignalSpy spy(&hours, &CGTHourEdit::timeChanged);
        // 59 + 1 wraps to 0 without carrying into the hour: 23:00.
        hours.pEditMin->stepBy(1);
        QCOMPARE(hours.time(), QTime(23, 0));
        // 23 + 1 wraps to 0.
        hours.pEditHour->stepBy(1);
        QCOMPARE(hours.time(), QTime(0, 0));
        // Two steps give two emissions; the spy was made after setTime.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(hours.pEditHour->suffix(), QString(" h"));
    }
};

// Creates the application object and runs every private slot in turn.
QTEST_MAIN(TestTimeEdits)
#include "tst_timeedits.moc"
