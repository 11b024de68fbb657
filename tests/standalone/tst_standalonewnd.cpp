/*
 * Tests the rest of the stand-alone page: the list of open interfaces, the master and slave modes,
 * the controls each family allows, channel counts from the patch, the summer-time dialog, the
 * interface clocks, and writing memory with progress and error reports. CPageFixture opens virtual
 * interfaces by family number, Store gives one a stored configuration, and Config(i) is the page's
 * settings for interface i, which the virtual devices show once written. OnDialog queues an action
 * so that a modal dialog opened by the next call can be filled in and closed. The fake host and
 * scripted prompt record splash texts and questions.
 */
#include "files/inifile.h"
#include "interfaces/saconfig.h"
#include "interfaces/standalone/scrollsawnd.h"
#include "interfaces/standalone/standalonewnd.h"
#include "interfaces/standalone/summerdatesdlg.h"
#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "model/scene.h"
#include "model/step.h"
#include "tests/interfaces/usbfixture.h"
#include "tests/standalone/pagefixture.h"
#include "tests/support/fakepanelhost.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testshow.h"
#include "widgets/gthouredit.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <functional>

namespace
{
// Runs action on the modal dialog once it is up.
template <class Dialog> void OnDialog(std::function<void(Dialog*)> action)
{
    // A zero timer runs only once the event loop turns, which is inside the dialog's own modal
    // loop, so activeModalWidget is the dialog by then; a failing QVERIFY returns from the lambda
    // only.
    QTimer::singleShot(0,
                       [action]
                       {
                           auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
                           QVERIFY(dialog);
                           action(dialog);
                       });
}
} // namespace

// The stand-alone page: its interfaces, their settings and clocks, and writing their memory.
class TestStandAloneWnd : public QObject
{
    Q_OBJECT

private slots:
    // Rows are numbered among the open interfaces only, and each row stands for its own device.
    void numbersTheOpenInterfacesOnly()
    {
        CPageFixture f;
        QVERIFY(f.Open({2, 2}));
        f.Config(1)->nUniverse1 = 1;
        f.usb.manager.listDevices[0]->nErrorCount = -1;
        CStandAloneWnd* page = f.Page();
        QCOMPARE(page->pDeviceList->count(), 1);
        // Row 0 is named "Device #1" after the interface's index in the manager.
        QCOMPARE(page->pDeviceList->item(0)->text(),
                 QString("Device #1 : ") + f.usb.manager.listDevices[1]->strDisplayName);
        // nCurDevice holds the manager's index, 1, not the row, 0.
        QCOMPARE(page->nCurDevice, 1);
        page->nCurDevice = -1;
        page->UpdateCurrentDevice();
        // With no current device, its settings cannot be edited.
        QVERIFY(!page->pUniverse1Combo->isEnabled());
        page->OnDeviceChanged(page->pDeviceList->item(0));
        QCOMPARE(page->nCurDevice, 1);
        // Universe index 1 is shown as "U2".
        QCOMPARE(page->pUniverse1Combo->currentText(), QString("U2"));
    }

    // One master among the stand-alone interfaces: the first stored one, else the first one.
    void keepsOneMaster_data()
    {
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QList<int>>("shown");
        // Mode 0 is master: of two stored masters the second is made a slave, and with no master
        // stored, or nothing stored (-1), the first becomes master.
        QTest::newRow("two stored masters") << QList<int>{0, 0} << QList<int>{0, 1};
        QTest::newRow("master second") << QList<int>{1, 0} << QList<int>{1, 0};
        QTest::newRow("no master") << QList<int>{1, 1} << QList<int>{0, 1};
        QTest::newRow("blank memories") << QList<int>{-1, -1} << QList<int>{0, 1};
    }
    void keepsOneMaster()
    {
        QFETCH(QList<int>, stored);
        QFETCH(QList<int>, shown);
        CPageFixture f;
        QVERIFY(f.Open({2, 2}));
        for (int i = 0; i < 2; ++i)
            if (stored[i] >= 0)
                f.Store(i, stored[i]);
        CStandAloneWnd* page = f.Page();
        QCOMPARE(QList<int>({f.Config(0)->nMode, f.Config(1)->nMode}), shown);
        QCOMPARE(page->pModeCombo->currentIndex(), shown[0]);
        // The mode combo is enabled only on a slave, so the master cannot be made a slave
        // directly.
        QCOMPARE(page->pModeCombo->isEnabled(), shown[0] == 1); // a master stays master here

        // Making a slave the master makes the other one a slave.
        const int slave = shown[0] == 1 ? 0 : 1;
        page->OnDeviceChanged(page->pDeviceList->item(slave));
        // Making the slave master turns the former master into a slave and locks the combo.
        page->pModeCombo->setCurrentIndex(0);
        QCOMPARE(f.Config(slave)->nMode, 0);
        QCOMPARE(f.Config(1 - slave)->nMode, 1);
        QVERIFY(!page->pModeCombo->isEnabled());
    }

    // What each family and each use of the second port may edit.
    void showsTheControlsOfEachInterface_data()
    {
        QTest::addColumn<int>("family"); // 0: an interface without stand-alone memory
        QTest::addColumn<int>("io");
        QTest::addColumn<QString>("lastChannels");
        QTest::addColumn<bool>("clock");
        QTest::addColumn<bool>("secondSlot");
        QTest::addColumn<QString>("secondChannels");
        // A one-universe interface lists channel counts up to 132 and has no clock; the
        // stand-alone family lists up to 512.
        QTest::newRow("one-universe family") << 1 << 1 << "132" << false << false << "";
        QTest::newRow("second output") << 2 << 1 << "512" << true << true << "0";
        QTest::newRow("second port an input") << 2 << 2 << "512" << true << false << "512";
        QTest::newRow("second port unused") << 2 << 0 << "512" << true << false << "0";
        QTest::newRow("no stand-alone memory") << 0 << 0 << "" << false << false << "";
    }
    void showsTheControlsOfEachInterface()
    {
        QFETCH(int, family);
        QFETCH(int, io);
        QFETCH(QString, lastChannels);
        QFETCH(bool, clock);
        QFETCH(bool, secondSlot);
        QFETCH(QString, secondChannels);
        CPageFixture f;
        if (family == 0)
        {
            // Adds an interface family with no stand-alone memory and opens it alone.
            CUsbFixture::Add(0x9320, "GTPLAIN1", "Glow Tamer 512", {{1, 0, 0, 6}});
            QCOMPARE(f.usb.OpenAll(), 1);
        }
        else
        {
            QVERIFY(f.Open({family}));
            // Stored as a slave, with the row's use of the second port.
            f.Store(0, 1, io);
        }
        CStandAloneWnd* page = f.Page();
        QCOMPARE(page->bSaDevice, family != 0);
        QCOMPARE(page->bSa1Device, family == 1);
        QCOMPARE(page->bSa2Device, family == 2);
        if (family == 0)
        {
            // Nothing is current; the row is greyed.
            QCOMPARE(page->pDeviceList->item(0)->background().color(), QColor(220, 220, 220));
            page->OnDeviceChanged(page->pDeviceList->item(0));
        }
        // The only stand-alone interface is the master, whatever it stored.
        QVERIFY(!page->pModeCombo->isEnabled());
        // A lone stand-alone interface shows master (0) even though it stored slave; the other
        // families show no mode.
        QCOMPARE(page->pModeCombo->currentIndex(), family == 2 ? 0 : -1);
        QCOMPARE(page->pUniverse1Combo->isEnabled(), family != 0);
        // 16 channel counts on the one-universe family and 14 on the stand-alone one.
        QCOMPARE(page->pNbChanU1Combo->count(), family == 0 ? 0 : family == 1 ? 16 : 14);
        if (family != 0)
            QCOMPARE(page->pNbChanU1Combo->itemText(page->pNbChanU1Combo->count() - 1), lastChannels);
        const QList<QWidget*> clockControls = {page->p16BitsCheck,      page->pSummerTimeCheck,
                                               page->pTimeEdit,         page->pCalendar,
                                               page->pUpdateTimeButton, page->pCurrentTimeButton};
        for (QWidget* control : clockControls)
            QCOMPARE(control->isEnabled(), clock);
        QCOMPARE(page->pIOConfigCombo->isEnabled(), family == 2);
        QCOMPARE(page->pIOConfigCombo->currentIndex(), family == 2 ? io : family == 1 ? 0 : -1);
        QCOMPARE(page->pUniverse2Combo->isEnabled(), secondSlot);
        QCOMPARE(page->pNbChanU2Combo->isEnabled(), secondSlot);
        QCOMPARE(page->pNbChanU2Combo->currentText(), secondChannels);
        // The second universe shows index 1 on the stand-alone family when its second port is an
        // output or unused, and nothing as an input.
        QCOMPARE(page->pUniverse2Combo->currentIndex(), secondSlot || io == 0 ? (family == 2 ? 1 : -1) : -1);

        // Changing the use of the second port on the stand-alone family.
        if (family == 2)
        {
            // Making the second port an input gives it 512 channels and disables its universe.
            page->pIOConfigCombo->setCurrentIndex(2);
            QCOMPARE(f.Config(0)->nNbChanU2, 512);
            QCOMPARE(page->pNbChanU2Combo->currentText(), QString("512"));
            QVERIFY(!page->pUniverse2Combo->isEnabled());
            page->pIOConfigCombo->setCurrentIndex(1);
            QVERIFY(page->pUniverse2Combo->isEnabled() && page->pNbChanU2Combo->isEnabled());
        }
    }

    // The channels of a universe chosen for a slot come from the patch.
    void takesTheChannelsOfTheChosenUniverse_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("universe");
        QTest::addColumn<int>("channels");
        // 100 channels become 128 on the stand-alone family and 112 on the one-universe one.
        QTest::newRow("100 on the stand-alone family") << 2 << 0 << 128;
        QTest::newRow("100 on the one-universe family") << 1 << 0 << 112;
        // 140 channels are more than 132, the one-universe family's last count, which is given
        // instead.
        QTest::newRow("140 on the one-universe family") << 1 << 1 << 132;
        QTest::newRow("nothing patched") << 2 << 2 << 0;
    }
    void takesTheChannelsOfTheChosenUniverse()
    {
        QFETCH(int, family);
        QFETCH(int, universe);
        QFETCH(int, channels);
        CPageFixture f(3);
        f.t.Patch(f.t.Own(MakeTestProfile("R G B D")), 96, 0);
        f.t.Patch(f.t.Own(MakeTestProfile("R G B D")), 136, 1);
        QVERIFY(f.Open({family}));
        // The universe is first set to another one, so choosing the row's universe is a change the
        // combo acts on.
        f.Config(0)->nUniverse1 = universe == 0 ? 2 : 0;
        CStandAloneWnd* page = f.Page();
        page->pUniverse1Combo->setCurrentIndex(universe);
        QCOMPARE(f.Config(0)->nUniverse1, universe);
        QCOMPARE(f.Config(0)->nNbChanU1, channels);
        QCOMPARE(page->pNbChanU1Combo->currentText(), QString::number(channels));
        // A count chosen by hand stays until the universe changes.
        page->pNbChanU1Combo->setCurrentIndex(3);
        // A count picked by hand at index 3 is 64 on the stand-alone family and 12 on the
        // one-universe one.
        QCOMPARE(f.Config(0)->nNbChanU1, family == 2 ? 64 : 12);
    }

    // Summer time on the current interface: the dates dialog, and the clock shown moved an hour.
    void ticksSummerTime()
    {
        CPageFixture f;
        QVERIFY(f.Open({2}));
        f.Store(0, 0);
        CStandAloneWnd* page = f.Page();
        CSaConfig* config = f.Config(0);
        // A clock late in the evening lets the hour of summer time move the date as well.
        config->dateDevice = QDate(2026, 7, 10);
        config->timeDevice = QTime(23, 30);
        page->UpdateCurrentDevice();
        // The manager's summer date is kept to show that cancelling the dialog leaves it
        // untouched.
        const QDate table = f.usb.manager.summerDateArray[5];

        OnDialog<CSummerDatesDlg>(
            [](CSummerDatesDlg* dialog)
            {
                dialog->summerDateArray[5] = QDate(2015, 4, 2);
                dialog->reject();
            });
        // Cancelling the dialog unticks summer time and changes neither the clock nor the table.
        page->pSummerTimeCheck->setChecked(true);
        QVERIFY(!page->pSummerTimeCheck->isChecked());
        QVERIFY(!config->bSummerTime);
        QCOMPARE(config->timeDevice, QTime(23, 30));
        QCOMPARE(page->pTimeEdit->time(), QTime(23, 30));
        QCOMPARE(f.usb.manager.summerDateArray[5], table);

        OnDialog<CSummerDatesDlg>(
            [](CSummerDatesDlg* dialog)
            {
                dialog->summerDateArray[5] = QDate(2015, 4, 2);
                dialog->accept();
            });
        // Accepting copies the dialog's date into the manager's table and moves 23:30 on the tenth
        // to 00:30 on the eleventh.
        page->pSummerTimeCheck->setChecked(true);
        QVERIFY(config->bSummerTime);
        QCOMPARE(f.usb.manager.summerDateArray[5], QDate(2015, 4, 2));
        QCOMPARE(config->dateDevice, QDate(2026, 7, 11));
        QCOMPARE(config->timeDevice, QTime(0, 30));
        QCOMPARE(page->pTimeEdit->time(), QTime(0, 30));
        QCOMPARE(page->pCalendar->selectedDate(), QDate(2026, 7, 11));

        // Unticking moves the clock back an hour across midnight.
        page->pSummerTimeCheck->setChecked(false);
        QCOMPARE(config->dateDevice, QDate(2026, 7, 10));
        QCOMPARE(config->timeDevice, QTime(23, 30));
    }

    // The summer-time dialog alone, with the global settings swapped for a local CIniFile until
    // the end.
    void editsTheDatesOfTheSummerDialog()
    {
        CFakeClock clock(QDateTime(QDate(2031, 5, 1), QTime(9, 0)));
        CFakePanelHost host;
        CIniFile ini;
        CIniFile* previous = pIniFile;
        pIniFile = &ini;
        CUSBManager manager;
        CSummerDatesDlg dialog(&manager);
        // The clock's year, 2031, is past the table, so the last year listed is shown.
        QCOMPARE(dialog.pYearCombo->currentText(), QString("2025")); // the last year it holds
        QCOMPARE(dialog.pSummerCalendar->selectedDate(), QDate(2025, 3, 30));
        // Paging keeps the day, or the month's last one.
        dialog.pYearCombo->setCurrentIndex(7);
        dialog.pSummerCalendar->setSelectedDate(QDate(2017, 3, 31));
        // Paging from the 31st of March to April gives the 30th, April's last day.
        dialog.pSummerCalendar->setCurrentPage(2017, 4);
        QCOMPARE(dialog.summerDateArray[7], QDate(2017, 4, 30));
        // Defaults from the settings, and back to them.
        ini.summerStart[7] = QDate(2017, 3, 20);
        // OnApplyDates takes the dates from the settings for the year shown.
        dialog.OnApplyDates();
        QCOMPARE(dialog.pSummerCalendar->selectedDate(), QDate(2017, 3, 20));
        // A null date in the settings (one that did not read) keeps the date shown, in the table too.
        ini.summerStart[7] = QDate();
        ini.summerEnd[7] = QDate();
        dialog.OnApplyDates();
        QCOMPARE(dialog.summerDateArray[7], QDate(2017, 3, 20));
        QCOMPARE(dialog.winterDateArray[7], dialog.pWinterCalendar->selectedDate());
        QVERIFY(dialog.winterDateArray[7].isValid());
        dialog.summerDateArray[2] = QDate(2012, 3, 18);
        // OnSaveDates writes the dialog's table into the settings.
        dialog.OnSaveDates();
        QCOMPARE(ini.summerStart[2], QDate(2012, 3, 18));
        // Only the settings change; the manager's own table is not touched by the dialog.
        QCOMPARE(manager.summerDateArray[7], QDate(2017, 3, 26)); // the manager's table stays
        pIniFile = previous;
    }

    // "Save in Memory": progress on the splash and the bar, and no input until the write is over.
    void writesTheMemoryWithProgress()
    {
        CPageFixture f(1);
        CFixture* par = f.t.Patch(f.t.Own(MakeTestProfile("R G B")), 0, 0);
        // Two memory scenes on one three-channel fixture; the second is the default start scene,
        // expected as nStartScene 2.
        f.AddMemoryScene("A rather long name", par);
        f.AddMemoryScene("Short", par);
        f.t.show.pDefaultStartScene = f.t.show.sceneArray[1];
        QVERIFY(f.Open({2, 2}));
        CStandAloneWnd* page = f.Page();
        QVERIFY(page->pSaveButton->isEnabled());
        QVERIFY(f.Config(0)->b16Bits);

        // A key posted while the memory is written, on a control that would change the settings.
        bool checkedDuringWrite = true;
        int maximum = 0;
        // The timer runs while ApplyScenes processes events during the write: the space key
        // toggles the 16-bit check only after the write, and the bar's maximum is read while
        // bUpdating is set.
        QTimer::singleShot(0,
                           [&]
                           {
                               QCoreApplication::postEvent(
                                   page->p16BitsCheck, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, {}));
                               QCoreApplication::postEvent(
                                   page->p16BitsCheck, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, {}));
                               QCoreApplication::processEvents();
                               checkedDuringWrite = page->p16BitsCheck->isChecked();
                               QVERIFY(page->bUpdating);
                               maximum = page->pWriteProgress->maximum();
                           });
        page->ApplyScenes();
        QVERIFY(checkedDuringWrite);
        QVERIFY(f.Config(0)->b16Bits);
        // Per interface: configuration, dimmer map, 16-bit table, two scenes and triggers, two steps
        // of each scene on both slots (universe 1 on both).
        QCOMPARE(maximum, 2 * (3 + 4 + 8));
        QVERIFY(!page->bUpdating);
        QVERIFY(page->pSaveButton->isEnabled());
        QVERIFY(!page->pWriteProgress->isVisible());
        // A long scene name is cut short with "..." on the splash; "Short" is shown whole.
        QCOMPARE(f.host.calls.mid(0, 2),
                 QStringList({"ShowSplashScreen:Writting Memory...",
                              "ShowSplashScreen:Writting Scene 'A rather l...' in Device #1"}));
        QVERIFY(f.host.calls.contains("ShowSplashScreen:Writting Scene 'Short' in Device #2"));
        QCOMPARE(f.host.calls.last(), QString("RestoreSplashScreen"));
        QVERIFY(f.prompt.questions().isEmpty());
        for (int i = 0; i < 2; ++i)
        {
            QCOMPARE(f.usb.Virtual(i)->SaConfig().nStartScene, 2);
            // Each step holds 16 levels: the three patched channels at the scene's level and zeros
            // after them.
            QCOMPARE(f.usb.Virtual(i)->SaStep(0, 2, 1).levels,
                     QByteArray(3, char(11)) + QByteArray(13, '\0'));
        }

        // The key comes once the write is over.
        QCoreApplication::processEvents();
        QVERIFY(!page->p16BitsCheck->isChecked());
        QVERIFY(!f.Config(0)->b16Bits);
    }

    // What went wrong is said after the write, naming the interfaces.
    void reportsWhatWasNotWritten_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("said");
        QTest::newRow("not enough memory") << "memory"
                                           << "Not enough memory to write the entire show";
        QTest::newRow("no answer") << "answer"
                                   << "did not answer when asked for its memory size";
        QTest::newRow("open refused") << "open"
                                      << "refused to open their memory.\n- Device #2 : ";
        QTest::newRow("universe") << "universe"
                                  << "is not a universe of the show.\n- Device #1 : ";
        // An empty text means the write stops on the failing record, with no question asked.
        QTest::newRow("failed record") << "record"
                                       << "";
        QTest::newRow("schedule across the wrap") << "wrap"
                                                  << "- Finale";
    }
    void reportsWhatWasNotWritten()
    {
        QFETCH(QString, fault);
        QFETCH(QString, said);
        CPageFixture f(1);
        CFixture* par = f.t.Patch(f.t.Own(MakeTestProfile("R G B")), 0, 0);
        CScene* finale = f.AddMemoryScene("Finale", par);
        QVERIFY(f.Open({2, 2}));
        CStandAloneWnd* page = f.Page();
        if (fault == "memory")
            f.usb.Virtual(1)->SetMemorySize(100);
        else if (fault == "answer")
            f.usb.Virtual(0)->SetFault(CVirtualInterface::FaultBadSum);
        else if (fault == "open")
            f.usb.Virtual(1)->FailAtRecord(1);
        else if (fault == "universe")
            f.Config(0)->nUniverse1 = 3;
        else if (fault == "record")
            f.usb.Virtual(0)->FailAtRecord(5);
        else if (fault == "wrap")
        {
            // Finale's schedule crosses from 2025 into 2026, the turn of the interfaces' cycle.
            CTrigger& trigger = finale->saTrigger;
            trigger.bStart = trigger.bEnd = true;
            trigger.dateStart = QDate(2025, 12, 31);
            trigger.timeStart = QTime(20, 0);
            trigger.dateEnd = QDate(2026, 1, 1);
            trigger.timeEnd = QTime(2, 0);
        }
        page->ApplyScenes();
        f.usb.Virtual(0)->SetFault(CVirtualInterface::FaultNone);
        if (said.isEmpty())
        {
            // After a failed record the splash shows the error and the second interface's
            // configuration is left unwritten.
            QVERIFY(f.host.calls.contains("ShowSplashScreen:!! Error while writting memory !!"));
            QVERIFY(f.prompt.questions().isEmpty());
            QVERIFY(!f.usb.Virtual(1)->SaConfig().bWritten);
            return;
        }
        QCOMPARE(f.prompt.questions().size(), 1);
        // On failure the full question text is printed.
        QVERIFY2(f.prompt.questions()[0].text.contains(said), qPrintable(f.prompt.questions()[0].text));
    }

    // Setting the interfaces' clocks, from the computer's time and from the page.
    void setsTheClocks()
    {
        CPageFixture f;
        // One one-universe interface and two stand-alone ones; only the stand-alone ones, 1 and 2,
        // are expected to get a clock.
        QVERIFY(f.Open({1, 2, 2}));
        CStandAloneWnd* page = f.Page();
        f.usb.clock.SetDateTime(QDateTime(QDate(2026, 2, 3), QTime(8, 15)));
        page->ApplyCurrentDateTime();
        QCOMPARE(page->pTimeEdit->time(), QTime(8, 15));
        for (int i = 1; i < 3; ++i)
            QCOMPARE(f.usb.Virtual(i)->SaClock().Time(), QTime(8, 15));
        QVERIFY(f.prompt.questions().isEmpty());

        // The clock edited on the page goes with "Update Date and Time"; a date before 2010 is refused.
        page->OnDeviceChanged(page->pDeviceList->item(1));
        page->pTimeEdit->setTime(QTime(21, 5));
        // Interface 2's date before 2010 is refused and named as Device #3, while interface 1's
        // edited time is still written.
        f.Config(2)->dateDevice = QDate(2009, 5, 1);
        page->ApplyDateTime();
        QCOMPARE(f.usb.Virtual(1)->SaClock().Time(), QTime(21, 5));
        QCOMPARE(f.prompt.questions().size(), 1);
        QVERIFY(f.prompt.questions()[0].text.contains("- Device #3 : "));
    }

    // The stand-alone triggers setting, read from the settings and written back by its check box.
    void switchesTheSaTriggersSetting()
    {
        CPageFixture f;
        f.ini.bSaTriggers = true;
        CStandAloneWnd* page = f.Page();
        QVERIFY(page->pSaTriggersCheck->isChecked());
        // With no interface open, every trigger kind including DMX-in can be edited.
        QVERIFY(page->bDmxInTrigger); // no interface: every trigger can be edited
        QVERIFY(!page->pSaveButton->isEnabled());
        // Unticking writes false into the settings at once.
        page->pSaTriggersCheck->setChecked(false);
        QVERIFY(!f.ini.bSaTriggers);
        f.ini.bSaTriggers = true;
        // UpdateSaTriggersState reads the setting again and ticks the box.
        page->UpdateSaTriggersState();
        QVERIFY(page->pSaTriggersCheck->isChecked());
    }
};

QTEST_MAIN(TestStandAloneWnd)
#include "tst_standalonewnd.moc"
