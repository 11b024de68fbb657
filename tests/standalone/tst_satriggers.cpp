/*
 * Tests the trigger editor of the stand-alone page by building scenes with CTablesFixture, opening
 * the page and driving its combos, checks, calendars and time edits as a user would. Each case
 * then reads back the scene's saTrigger and bMemory and the widgets' state. Schedule and Value let
 * data rows name a trigger field by a string. The fixture's fake clock, prompt and host record the
 * time the page reads, the questions it asks and the calls it makes, so cases can check warnings
 * and SetModified. Trigger fields set before f.Page() are what the page first shows; later changes
 * go through the widgets.
 */
#include "interfaces/ftdi/virtualinterface.h"
#include "interfaces/standalone/sabuttons.h"
#include "tests/standalone/pagefixture.h"
#include "widgets/gthouredit.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace
{
// The fixed day every dated case is measured from; cases that read the time set the fake clock to
// it, so expected rows do not depend on the real date.
const QDate kToday(2026, 3, 10);

// Gives a scene a start on a date and time.
void Schedule(CScene* scene, const QDate& date, const QTime& time)
{
    scene->saTrigger.bStart = true;
    scene->saTrigger.dateStart = date;
    scene->saTrigger.timeStart = time;
}

// The part of a trigger a uniqueness case is about.
int Value(const CTrigger& trigger, const QString& kind)
{
    // Any other kind, "dmx" or "level", reads ucInChan, so the "level alone" row checks the
    // channel, which the level change leaves alone: A keeps 5 and B keeps 0.
    if (kind == "remote")
        return trigger.ucRemote;
    if (kind == "contact")
        return trigger.nContact;
    if (kind == "button")
        return trigger.nButton;
    return trigger.ucInChan;
}
} // namespace

// The trigger editor of the stand-alone page.
class TestSaTriggers : public QObject
{
    Q_OBJECT

private slots:
    // Expected texts such as the same-start warning are compared in English.
    void initTestCase() { UseEnglishTexts(); }

    // Each value belongs to one scene: B choosing what A has takes it from A, and a value (not a level)
    // brings B into memory.
    void keepsValuesUnique_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("levelA");
        QTest::addColumn<int>("levelB");
        QTest::addColumn<int>("choice"); // combo index, or button
        QTest::addColumn<int>("valueA"); // A's value before
        QTest::addColumn<int>("afterA");
        QTest::addColumn<int>("afterB");
        // Whether B ends up in memory (bMemory) and, with it, current on the memory table's second
        // row.
        QTest::addColumn<bool>("joins");
        // The remote combo's index is the remote number itself: picking 3 on B leaves A with 0,
        // its empty value; picking 4 leaves A's 3 alone.
        QTest::newRow("remote 3") << "remote" << 0 << 0 << 3 << 3 << 0 << 3 << true;
        QTest::newRow("remote 4, A keeps 3") << "remote" << 0 << 0 << 4 << 3 << 3 << 4 << true;
        // The contact combo shows one more than the stored number: index 5 stores nContact 4,
        // which A held, so A drops to -1, the empty contact.
        QTest::newRow("contact 05") << "contact" << 0 << 0 << 5 << 4 << -1 << 4 << true;
        QTest::newRow("button 3") << "button" << 0 << 0 << 2 << 2 << -1 << 2 << true;
        // DMX-in uniqueness is on channel and level together: with both levels at 100 A loses
        // channel 5, while with levels 100 and 200 both scenes keep it.
        QTest::newRow("DMX in 5/100 taken") << "dmx" << 100 << 100 << 5 << 5 << 0 << 5 << true;
        QTest::newRow("DMX in 5/200 shared") << "dmx" << 100 << 200 << 5 << 5 << 5 << 5 << true;
        // Choosing a level (index 99) changes no channel and does not bring B into memory.
        QTest::newRow("level alone") << "level" << 100 << 0 << 99 << 5 << 5 << 0 << false;
    }
    void keepsValuesUnique()
    {
        QFETCH(QString, kind);
        QFETCH(int, levelA);
        QFETCH(int, levelB);
        QFETCH(int, choice);
        QFETCH(int, valueA);
        QFETCH(int, afterA);
        QFETCH(int, afterB);
        QFETCH(bool, joins);
        // The rows with joins false expect B still outside memory afterwards, so B starts there.
        CTablesFixture f("Ab");
        CScene* a = f.Scene("A");
        CScene* b = f.Scene("B");
        CTrigger& ta = a->saTrigger;
        // "dmx" and "level" both give A a DMX-in channel, since the level case needs a channel set
        // too.
        if (kind == "remote")
            ta.ucRemote = uchar(valueA);
        else if (kind == "contact")
            ta.nContact = valueA;
        else if (kind == "button")
            ta.nButton = valueA;
        else
            ta.ucInChan = uchar(valueA);
        // Both levels are set because the DMX-in rows hinge on whether A and B share a level.
        ta.ucInLevel = uchar(levelA);
        b->saTrigger.ucInLevel = uchar(levelB);
        CStandAloneWnd* page = f.Page();
        // B must be current before the widgets are changed, or the edits would go to another
        // scene.
        f.Select(b);
        QCOMPARE(page->pCurSaScene, b);
        // The "level" kind falls to the final else and edits the level combo.
        if (kind == "remote")
            page->pRemoteCombo->setCurrentIndex(choice);
        else if (kind == "contact")
            page->pContactCombo->setCurrentIndex(choice);
        else if (kind == "button")
            page->SetCurSceneButton(choice);
        else if (kind == "dmx")
            page->pDmxInChanCombo->setCurrentIndex(choice);
        else
            page->pDmxInLevelCombo->setCurrentIndex(choice);
        QCOMPARE(Value(ta, kind), afterA);
        QCOMPARE(Value(b->saTrigger, kind), afterB);
        QCOMPARE(b->bMemory, joins);
        // Taking a value from A and moving B into memory still leaves B as the current scene.
        QCOMPARE(page->pCurSaScene, b);
        if (joins)
            QCOMPARE(page->pMemoryTable->currentRow(), 1);
        // An edit is expected to mark the show modified through the host.
        QVERIFY(f.host.calls.contains("SetModified"));
    }

    // Choosing the empty item takes the value away.
    void clearsAValue()
    {
        CTablesFixture f("A");
        CTrigger& trigger = f.Scene("A")->saTrigger;
        trigger.ucRemote = 7;
        trigger.nContact = 2;
        trigger.ucInChan = 9;
        trigger.ucInLevel = 30;
        CStandAloneWnd* page = f.Page();
        // The remote shows as two digits, "07" for 7; the contact shows one higher, "03" for 2.
        QCOMPARE(page->pRemoteCombo->currentText(), QString("07"));
        QCOMPARE(page->pContactCombo->currentText(), QString("03"));
        // Index 0 is the empty item, and each field has its own empty value: remote 0, contact -1,
        // channel 0.
        page->pRemoteCombo->setCurrentIndex(0);
        page->pContactCombo->setCurrentIndex(0);
        page->pDmxInChanCombo->setCurrentIndex(0);
        QCOMPARE(int(trigger.ucRemote), 0);
        QCOMPARE(trigger.nContact, -1);
        QCOMPARE(int(trigger.ucInChan), 0);
        // Clearing the channel keeps the level, but the level combo is then disabled.
        QCOMPARE(int(trigger.ucInLevel), 30);
        QVERIFY(!page->pDmxInLevelCombo->isEnabled());
        // A scene that keeps its trigger stays in memory.
        QVERIFY(f.Scene("A")->bMemory);
    }

    // The DMX-in level shown: the level itself, none for a level of 0.
    void showsTheDmxInLevel_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("200") << 5 << 200 << "200" << true;
        // A level of 0 shows as an empty item, while the combo stays enabled because a channel is
        // set.
        QTest::newRow("level 0") << 5 << 0 << "" << true;
        // Without a channel the stored level is still shown, but cannot be edited.
        QTest::newRow("no channel") << 0 << 40 << "40" << false;
    }
    void showsTheDmxInLevel()
    {
        QFETCH(int, channel);
        QFETCH(int, level);
        QFETCH(QString, shown);
        QFETCH(bool, enabled);
        CTablesFixture f("A");
        f.Scene("A")->saTrigger.ucInChan = uchar(channel);
        f.Scene("A")->saTrigger.ucInLevel = uchar(level);
        CStandAloneWnd* page = f.Page();
        // The channel combo's index is the channel number, 0 being none.
        QCOMPARE(page->pDmxInChanCombo->currentIndex(), channel);
        QCOMPARE(page->pDmxInLevelCombo->currentText(), shown);
        QCOMPARE(page->pDmxInLevelCombo->isEnabled(), enabled);
    }

    // What each kind of interface lets the editor change.
    void enablesTheTriggerKinds_data()
    {
        QTest::addColumn<QList<int>>("families");
        QTest::addColumn<bool>("everything");
        QTest::addColumn<bool>("dmxIn");
        QTest::newRow("no interface") << QList<int>{} << true << true;
        QTest::newRow("stand-alone, DMX in") << QList<int>{2} << true << true;
        // With a one-universe interface open, only the remote stays editable.
        QTest::newRow("one-universe") << QList<int>{2, 1} << false << false;
    }
    void enablesTheTriggerKinds()
    {
        QFETCH(QList<int>, families);
        QFETCH(bool, everything);
        QFETCH(bool, dmxIn);
        CTablesFixture f("A");
        f.Scene("A")->saTrigger.ucRemote = 2;
        f.Scene("A")->saTrigger.nContact = 3;
        QVERIFY(f.Open(families));
        for (int i = 0; i < families.size(); ++i)
            f.Store(i, i == 0 ? 0 : 1, 1);
        CStandAloneWnd* page = f.Page();
        QVERIFY(page->pRemoteCombo->isEnabled());
        // The stored remote 2 is shown whatever the interfaces.
        QCOMPARE(page->pRemoteCombo->currentIndex(), 2);
        // Contact 3 shows at index 4 where contacts can be edited; otherwise the combo shows no
        // item.
        QCOMPARE(page->pContactCombo->currentIndex(), everything ? 4 : -1);
        for (QWidget* control : std::initializer_list<QWidget*>{page->pContactCombo, page->pRepeatCheck,
                                                                page->pStartCheck, page->pSaButtons})
            QCOMPARE(control->isEnabled(), everything);
        QCOMPARE(page->pDmxInChanCombo->isEnabled(), dmxIn);
        // With no start ticked, the start calendar and the end check stay disabled in every row.
        QVERIFY(!page->pStartCalendar->isEnabled() && !page->pEndCheck->isEnabled());
        // The remote can still be changed, even on a one-universe interface.
        page->pRemoteCombo->setCurrentIndex(9);
        QCOMPARE(int(f.Scene("A")->saTrigger.ucRemote), 9);

        // No current scene: nothing can be edited.
        page->pCurSaScene = nullptr;
        // With pCurSaScene null, the refresh disables and blanks the trigger controls.
        page->UpdateCurrentScene();
        QVERIFY(!page->pRemoteCombo->isEnabled() && !page->pContactCombo->isEnabled());
        QCOMPARE(page->pRemoteCombo->currentIndex(), -1);
    }

    // Ticking the start takes the present minute, moved on by hours past other memory scenes' starts.
    void startsTheScheduleNow_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QList<QTime>>("taken"); // starts of other memory scenes today
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("start");
        // Seconds are dropped: 14:20:37 gives 14:20, and a start at 14:21 does not clash with it.
        QTest::newRow("free") << QTime(14, 20, 37) << QList<QTime>{QTime(14, 21)} << kToday << QTime(14, 20);
        QTest::newRow("taken") << QTime(14, 20, 37) << QList<QTime>{QTime(14, 20)} << kToday << QTime(15, 20);
        // Hours are added until a free start turns up: 14:20 is taken, so 15:20, which is taken
        // too, so 16:20.
        QTest::newRow("taken twice") << QTime(14, 20) << QList<QTime>{QTime(15, 20), QTime(14, 20)} << kToday
                                     << QTime(16, 20);
        // Moving past midnight moves the date: 23:20 taken gives 00:20 the next day.
        QTest::newRow("before midnight")
            << QTime(23, 20) << QList<QTime>{QTime(23, 20)} << kToday.addDays(1) << QTime(0, 20);
    }
    void startsTheScheduleNow()
    {
        QFETCH(QTime, now);
        QFETCH(QList<QTime>, taken);
        QFETCH(QDate, date);
        QFETCH(QTime, start);
        CTablesFixture f("bAC");
        f.usb.clock.SetDateTime(QDateTime(kToday, now));
        // A always holds the first taken start; C holds the second when a row has one.
        Schedule(f.Scene("A"), kToday, taken[0]);
        if (taken.size() > 1)
            Schedule(f.Scene("C"), kToday, taken[1]);
        CScene* b = f.Scene("B");
        CStandAloneWnd* page = f.Page();
        // A scene out of memory does not count.
        CScene* other = f.AddScene("Other", f.par, 1);
        Schedule(other, kToday, start);
        f.Select(b);
        page->pStartCheck->setChecked(true);
        QCOMPARE(b->saTrigger.dateStart, date);
        QCOMPARE(b->saTrigger.timeStart, start);
        QCOMPARE(page->pStartEdit->time(), start);
        QCOMPARE(page->pStartCalendar->selectedDate(), date);
        QVERIFY(b->bMemory);
        // Ticking the start enables the start calendar and the end check, but not the end
        // calendar.
        QVERIFY(page->pStartCheck->isChecked() && page->pStartCalendar->isEnabled() &&
                page->pEndCheck->isEnabled());
        QVERIFY(!page->pEndCalendar->isEnabled());
        // A start moved on past the taken ones raises no same-start warning.
        QVERIFY(f.prompt.questions().isEmpty());
    }

    // Ticking the end pulls it after the start.
    void keepsTheEndAfterTheStart_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QDate>("endDate"); // on the end calendar
        QTest::addColumn<QTime>("endTime"); // on the end edit
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::newRow("earlier date")
            << QTime(10, 0) << kToday.addDays(-5) << QTime(12, 0) << kToday << QTime(12, 0);
        QTest::newRow("later") << QTime(10, 0) << kToday.addDays(2) << QTime(8, 0) << kToday.addDays(2)
                               << QTime(8, 0);
        // An end not after the start becomes one minute after it: 10:00 and 9:00 both give 10:01.
        QTest::newRow("equal times") << QTime(10, 0) << kToday << QTime(10, 0) << kToday << QTime(10, 1);
        QTest::newRow("end before start") << QTime(10, 0) << kToday << QTime(9, 0) << kToday << QTime(10, 1);
        // One minute after 23:59 is 00:00 the next day.
        QTest::newRow("23:59") << QTime(23, 59) << kToday << QTime(8, 0) << kToday.addDays(1) << QTime(0, 0);
    }
    void keepsTheEndAfterTheStart()
    {
        QFETCH(QTime, start);
        QFETCH(QDate, endDate);
        QFETCH(QTime, endTime);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        CTablesFixture f("A");
        CScene* a = f.Scene("A");
        Schedule(a, kToday, start);
        CStandAloneWnd* page = f.Page();
        // The end widgets are filled before the end is ticked; ticking takes their values into the
        // trigger.
        page->pEndCalendar->setSelectedDate(endDate);
        page->pEndEdit->setTime(endTime);
        page->pEndCheck->setChecked(true);
        QVERIFY(a->saTrigger.bEnd);
        QCOMPARE(a->saTrigger.dateEnd, date);
        QCOMPARE(a->saTrigger.timeEnd, time);
        QCOMPARE(page->pEndCalendar->selectedDate(), date);
        QCOMPARE(page->pEndEdit->time(), time);
        QVERIFY(page->pEndCalendar->isEnabled() && page->pEndEdit->isEnabled());
        QVERIFY(f.prompt.questions().isEmpty());

        // An end edited to before the start comes back after it.
        page->pEndCalendar->setSelectedDate(kToday.addDays(-1));
        // Editing the date or the time alone after the tick is also pulled after the start.
        QVERIFY(QDateTime(a->saTrigger.dateEnd, a->saTrigger.timeEnd) > QDateTime(kToday, start));
        page->pEndEdit->setTime(QTime(0, 0));
        QVERIFY(QDateTime(a->saTrigger.dateEnd, a->saTrigger.timeEnd) > QDateTime(kToday, start));
    }

    // A start edited onto another memory scene's start is kept, with a warning; showing such a scene
    // warns of nothing.
    void warnsOfTwoStartsAtOnce()
    {
        CTablesFixture f("AB");
        Schedule(f.Scene("A"), kToday, QTime(14, 20));
        Schedule(f.Scene("B"), kToday, QTime(14, 20));
        CStandAloneWnd* page = f.Page();
        // Selecting back and forth between the two clashing scenes only shows them, so no warning
        // is asked.
        f.Select(f.Scene("B"));
        f.Select(f.Scene("A"));
        f.Select(f.Scene("B"));
        QVERIFY(f.prompt.questions().isEmpty());
        // Moving B to another day removes the clash without a warning.
        page->pStartCalendar->setSelectedDate(kToday.addDays(1));
        QVERIFY(f.prompt.questions().isEmpty());
        // Coming back onto A's start warns once and still stores the date.
        page->pStartCalendar->setSelectedDate(kToday);
        QCOMPARE(f.Scene("B")->saTrigger.dateStart, kToday);
        QCOMPARE(f.prompt.questions().size(), 1);
        QCOMPARE(f.prompt.questions()[0].text, QString("You have 2 triggers with the same date and time !"));
        // Each edit that lands on a clash warns again, while an edit away from it does not.
        page->pStartEdit->setTime(QTime(9, 5));
        QCOMPARE(f.prompt.questions().size(), 1);
        page->pStartEdit->setTime(QTime(14, 20));
        QCOMPARE(f.prompt.questions().size(), 2);
        QCOMPARE(f.Scene("B")->saTrigger.timeStart, QTime(14, 20));
    }

    // The repeat interval: an hour when ticked, never nothing.
    void repeats()
    {
        CTablesFixture f("a");
        CScene* a = f.Scene("A");
        CStandAloneWnd* page = f.Page();
        // The interval cannot be edited until repeat is ticked.
        QVERIFY(!page->pRepeatEdit->isEnabled());
        // Ticking repeat brings the scene into memory with a one-hour default.
        page->pRepeatCheck->setChecked(true);
        QVERIFY(a->saTrigger.bRepeat && a->bMemory);
        QCOMPARE(a->saTrigger.timeRepeat, QTime(1, 0));
        QCOMPARE(page->pRepeatEdit->time(), QTime(1, 0));
        QVERIFY(page->pRepeatEdit->isEnabled());
        // An interval of zero is raised to one minute, both in the trigger and on the edit.
        page->pRepeatEdit->setTime(QTime(0, 0));
        QCOMPARE(a->saTrigger.timeRepeat, QTime(0, 1));
        QCOMPARE(page->pRepeatEdit->time(), QTime(0, 1));
        page->pRepeatCheck->setChecked(false);
        QVERIFY(!a->saTrigger.bRepeat && !page->pRepeatEdit->isEnabled());
    }

    // Unticking the start clears the end and keeps the rest for later.
    void keepsTheScheduleWhenUnticked()
    {
        CTablesFixture f("A");
        CScene* a = f.Scene("A");
        f.usb.clock.SetDateTime(QDateTime(kToday, QTime(9, 0)));
        CStandAloneWnd* page = f.Page();
        // With the clock at 9:00 and no other starts, the start becomes today at 9:00.
        page->pStartCheck->setChecked(true);
        page->pWeekDayChecks[1]->setChecked(true);
        page->pWeekDayChecks[6]->setChecked(true);
        // The end date is chosen before the end is ticked and the end time after.
        page->pEndCalendar->setSelectedDate(kToday.addDays(3));
        page->pEndCheck->setChecked(true);
        page->pEndEdit->setTime(QTime(18, 0));
        // Unticking the start also clears bEnd and disables the end and weekday controls, yet the
        // dates, times and weekdays stay stored.
        page->pStartCheck->setChecked(false);
        CTrigger& trigger = a->saTrigger;
        QVERIFY(!trigger.bStart && !trigger.bEnd);
        QVERIFY(!page->pEndCheck->isChecked() && !page->pEndCheck->isEnabled());
        QVERIFY(!page->pEndCalendar->isEnabled() && !page->pWeekDayChecks[1]->isEnabled());
        QVERIFY(trigger.bWeekDays[1] && trigger.bWeekDays[6] && !trigger.bWeekDays[0]);
        QCOMPARE(trigger.dateStart, kToday);
        QCOMPARE(trigger.timeStart, QTime(9, 0));
        QCOMPARE(trigger.dateEnd, kToday.addDays(3));
        QCOMPARE(trigger.timeEnd, QTime(18, 0));
        // Shown again, the weekdays come back with the schedule.
        page->pStartCheck->setChecked(true);
        // Ticking the start again shows the stored weekdays.
        QVERIFY(page->pWeekDayChecks[6]->isChecked() && !page->pWeekDayChecks[0]->isChecked());
    }

    // Schedule dates the interfaces can hold: none before 2010, and a notice, once, for a schedule
    // across the turn of their 16-year cycle.
    void schedulesWithinTheInterfacesYears()
    {
        CTablesFixture f("A");
        CScene* a = f.Scene("A");
        Schedule(a, QDate(2025, 12, 31), QTime(20, 0));
        CStandAloneWnd* page = f.Page();
        // Dates before 2010 are raised to the first of January 2010.
        page->pStartCalendar->setSelectedDate(QDate(2009, 6, 1));
        QCOMPARE(a->saTrigger.dateStart, QDate(2010, 1, 1));
        page->pStartCalendar->setSelectedDate(QDate(2025, 12, 31));
        // A start alone in 2025 raises no notice.
        QVERIFY(f.prompt.questions().isEmpty());

        // The test's comment places 2010 at the start of a 16-year cycle, so 2026 falls back to
        // the cycle's start; an end on the first of January 2026 after a start in 2025 crosses
        // that turn.
        page->pEndCalendar->setSelectedDate(QDate(2026, 1, 1));
        page->pEndEdit->setTime(QTime(2, 0));
        page->pEndCheck->setChecked(true);
        QCOMPARE(f.prompt.questions().size(), 1);
        QVERIFY(f.prompt.questions()[0].text.contains("end before its start"));
        // Editing the same crossing schedule again gives no second notice.
        page->pEndEdit->setTime(QTime(3, 0));
        QCOMPARE(f.prompt.questions().size(), 1);
        QCOMPARE(a->saTrigger.dateEnd, QDate(2026, 1, 1)); // kept as asked
        // Back within the cycle and across it again: told again.
        page->pEndCalendar->setSelectedDate(QDate(2025, 12, 31));
        // Moving back inside the cycle and across it again raises the notice once more.
        page->pEndCalendar->setSelectedDate(QDate(2026, 1, 2));
        QCOMPARE(f.prompt.questions().size(), 2);
    }

    // As a user does it: three scenes dragged into memory, buttons 1 to 3, a schedule from today, a
    // start scene, "Save in Memory"; the interface holds exactly that.
    void writesWhatWasEdited()
    {
        // All four scenes start outside memory, so the save button is disabled until some are
        // dragged in.
        CTablesFixture f("abcd");
        f.usb.clock.SetDateTime(QDateTime(kToday, QTime(19, 30, 12)));
        QVERIFY(f.Open({2}));
        CStandAloneWnd* page = f.ShownPage();
        QVERIFY(page);
        QVERIFY(!page->pSaveButton->isEnabled());
        const QList<CScene*> chosen = {f.Scene("B"), f.Scene("C"), f.Scene("D")};
        for (int i = 0; i < 3; ++i)
        {
            QVERIFY(f.DragToOtherTable(chosen[i]));
            page->nDragSource = 2;
            QVERIFY(DragAndDrop(page->pSaButtons, page->pSaButtons->buttonRectArray[i].center()));
        }
        f.Select(chosen[1]);
        // Only C is scheduled: today at 19:30, with one weekday ticked.
        page->pStartCheck->setChecked(true);
        page->pWeekDayChecks[2]->setChecked(true);
        // D, the third scene in memory, is expected as start scene 3 on the interface.
        page->pDefaultSceneCombo->setCurrentIndex(page->pDefaultSceneCombo->findText("D"));
        QVERIFY(page->pSaveButton->isEnabled());
        page->ApplyScenes();
        QVERIFY(f.prompt.questions().isEmpty());

        const CVirtualInterface* device = f.usb.Virtual(0);
        QCOMPARE(device->SaConfig().nScenes, 3);
        QCOMPARE(device->SaConfig().nStartScene, 3);
        // Scenes are numbered from 1 on the interface, and each has one step here.
        for (int n = 1; n <= 3; ++n)
        {
            QCOMPARE(device->SaTrigger(n).nButton, n - 1);
            QCOMPARE(device->SaScene(n).nSteps, 1);
        }
        quint16 today = 0;
        // The expected start date is encoded with CUSBManager::SetSaDate, so the test does not
        // depend on how dates are packed.
        CUSBManager::SetSaDate(today, kToday);
        QCOMPARE(device->SaTrigger(2).usStartDate, today);
        QCOMPARE(device->SaTrigger(2).StartTime(), QTime(19, 30));
        QCOMPARE(int(device->SaScene(2).ucWeekDays) != 0, true);
        // B has no start, so its date is stored as 0.
        QCOMPARE(device->SaTrigger(1).usStartDate, quint16(0));
        // Only three scenes are written, so scene 4 is untouched.
        QVERIFY(!device->SaScene(4).bWritten);
    }
};

QTEST_MAIN(TestSaTriggers)
#include "tst_satriggers.moc"
