/*
 * Tests the Device page of the options against virtual FTDI interfaces, with no main window. Each
 * test builds a CDeviceFixture, adds virtual interfaces, calls OpenAll and only then builds a
 * CDevicePage or COptionsDlg over the fixture's manager, because the page reads the manager's
 * device list when it is built. The checks look at combo contents, at the bytes each interface
 * received, at the device list texts, and at the questions recorded by the scripted prompt. The
 * fixture swaps in its own settings and work folder while it lives and restores both when it is
 * destroyed.
 */
#include "app/devicepage.h"
#include "app/firmwareversiondlg.h"
#include "app/firmwarewnd.h"
#include "app/optionsdlg.h"
#include "base/gtpaths.h"
#include "files/gttranslate.h"
#include "files/inifile.h"
#include "interfaces/ftdi/ftdriver.h"
#include "interfaces/ftdi/virtualbackend.h"
#include "interfaces/usbmanager.h"
#include "tests/interfaces/usbfixture.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testshow.h"
#include "tests/support/widgettexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace
{
// Virtual interfaces opened by a manager, with the settings, show, clock, prompts and working
// folder the page uses; no main window.
struct CDeviceFixture
{
    // Declared first, so it is destroyed last; it becomes the work folder, where the firmware
    // tests write their .aeb images.
    QTemporaryDir dir;
    CScriptedPrompt prompt;
    CTestShow test;
    CIniFile settings;
    // Captured during member initialisation, before the constructor body replaces pIniFile, so the
    // destructor can put the earlier settings back.
    CIniFile* previous = pIniFile;
    CUsbFixture usb;
    // Binds to the manager inside usb, which is already constructed because usb is declared above
    // this member.
    CUSBManager& manager = usb.manager;

    CDeviceFixture()
    {
        // From here on the page reads and writes this object's settings, which is how
        // saTriggersOnApply can see bSaTriggers change.
        pIniFile = &settings;
        CGTPaths::SetWorkFolder(dir.path());
    }
    ~CDeviceFixture()
    {
        CGTPaths::Reset();
        pIniFile = previous;
    }

    static CVirtualInterface* Add(quint16 pid, const QByteArray& serial, const QByteArray& description,
                                  std::array<uchar, 4> version = {{2, 0, 1, 5}})
    {
        return CUsbFixture::Add(pid, serial, description, version);
    }

    // Opens every virtual interface, in the order they were added.
    void OpenAll()
    {
        // Interfaces are opened in the order the backend lists them, so device indices match the
        // order of the Add calls.
        for (int i = 0; i < FtVirtualBackEnd().Count(); ++i)
        {
            const CVirtualInterface::Config& config = FtVirtualBackEnd().At(i)->GetConfig();
            // The pid is set before OpenDevice, so each interface opens with the pid it was added
            // with, 0x9320 or 0x9321.
            manager.SetPid(config.usPid);
            // The slot passed is the current list size, so the first device opened gets 0, the
            // next 1, and so on.
            manager.OpenDevice(int(manager.listDevices.size()), config.usPid, config.serialNumber);
        }
        // Universes are only assigned once every device is open, from the test show's universe
        // count.
        manager.SetDefaultUniverses(test.show.nNbUniverses);
    }
};

} // namespace

// The Device page of the options: device list, timing, ports, stand-alone triggers and the
// firmware update started from it.
class TestDevicePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Loads the translations from resources in language 0, so texts such as "Disconnected" and
        // GetGTWord results can be compared literally.
        CGTTranslate::SetResFolder(":/GTProject/Resources/");
        CGTTranslate::SetLanguage(0);
    }

    void speedEntries()
    {
        CDeviceFixture f;
        f.Add(0x9320, "GTD001", "Glow Tamer 1024");
        f.OpenAll();
        CDevicePage page(&f.manager);
        QVERIFY(page.bActive);
        // The unit suffix: a space, the micro sign, then s.
        const QString us = QStringLiteral(" ") + QChar(0xB5) + QStringLiteral("s");
        const QStringList breaks = ComboItems(page.pBreakCombo);
        // From 90 to 268 inclusive is 268 - 90 + 1 = 179 entries, one per microsecond.
        QCOMPARE(breaks.size(), 179);
        QCOMPARE(breaks.first(), "90" + us);
        QCOMPARE(breaks[1], "91" + us);
        QCOMPARE(breaks.last(), "268" + us);
        // Entry 1 (91 µs) is sent as code 2; code 1 has no entry of its own.
        QCOMPARE(page.breakCodes[1], uchar(2)); // code 1 shows 90 too: no entry of its own
        const QStringList mabs = ComboItems(page.pMabCombo);
        QCOMPARE(mabs.size(), 171);
        QCOMPARE(mabs.first(), "20" + us);
        QCOMPARE(mabs.last(), "246" + us);
        // The first MAB entry, 20 µs, is sent as code 85, which is the 0x55 expected after
        // UpdateSpeedConfig.
        QCOMPARE(page.mabCodes.first(), uchar(85));
        const QStringList periods = ComboItems(page.pPeriodCombo);
        QCOMPARE(periods.size(), 58);
        // Indices 6 to 9 of the period box.
        QCOMPARE(periods.mid(6, 4), (QStringList{"37 ms", "39 ms", "45 ms", "55 ms"}));
        QCOMPARE(page.periodCodes[7], uchar(7));
        // Codes are not contiguous: index 7 (39 ms) is code 7, index 8 (45 ms) is code 10.
        QCOMPARE(page.periodCodes[8], uchar(10));
        QCOMPARE(periods.last(), QString("535 ms"));
        const QStringList delays = ComboItems(page.pDelayCombo);
        QCOMPARE(delays.size(), 256);
        // The delay box shows each code plus one: code 4 shows "5", and code 255 shows "256".
        QCOMPARE(delays.last(), QString("256"));
    }

    void speedReadDefaultAndApply()
    {
        CDeviceFixture f;
        CVirtualInterface* device = f.Add(0x9320, "GTD001", "Glow Tamer 1024");
        f.OpenAll();
        // Break code 1 has no entry of its own: nothing selected, and nothing can be sent.
        f.manager.ucSpeedConfig[0] = 1;
        f.manager.ucSpeedConfig[1] = 90;
        f.manager.ucSpeedConfig[2] = 10;
        f.manager.ucSpeedConfig[3] = 4;
        // Writes these four bytes to device 0 first, so the page built on the next line reads them
        // back.
        QVERIFY(f.manager.WriteSpeedConfig(0));
        CDevicePage page(&f.manager);
        QCOMPARE(page.pBreakCombo->currentIndex(), -1);
        // MAB code 90 shows as 26 µs.
        QCOMPARE(page.pMabCombo->currentText(), QString("26 ") + QChar(0xB5) + "s");
        QCOMPARE(page.pPeriodCombo->currentText(), QString("45 ms"));
        // Delay code 4 plus one.
        QCOMPARE(page.pDelayCombo->currentText(), QString("5"));
        // Apply stays disabled while the break box has no selection.
        QVERIFY(!page.pSpeedApplyButton->isEnabled());

        // Records the frame count, which shows that DefaultSpeed only fills the boxes and sends
        // nothing.
        const qint64 frames = device->FramesReceived();
        page.DefaultSpeed();
        QCOMPARE(page.pBreakCombo->currentText(), QString("90 ") + QChar(0xB5) + "s");
        QCOMPARE(page.pMabCombo->currentText(), QString("20 ") + QChar(0xB5) + "s");
        QCOMPARE(page.pPeriodCombo->currentText(), QString("25 ms"));
        QCOMPARE(page.pDelayCombo->currentText(), QString("1"));
        QCOMPARE(device->FramesReceived(), frames);
        QVERIFY(page.pSpeedApplyButton->isEnabled());

        // Index 8 is 45 ms, code 10.
        page.pPeriodCombo->setCurrentIndex(8);
        page.UpdateSpeedConfig();
        // Expected bytes: break 00 (90 µs), MAB 0x55 (20 µs), period 0x0a (index 8), delay 00
        // (shown as 1).
        QCOMPARE(device->SpeedConfig().left(4), QByteArray::fromHex("00550a00"));

        // A failed read shows nothing in the four boxes.
        device->SetFault(CVirtualInterface::FaultBadSum);
        page.ReadSpeedConfig();
        QCOMPARE(page.pDelayCombo->currentIndex(), -1);
        QVERIFY(!page.pSpeedApplyButton->isEnabled());
    }

    void portBytes_data()
    {
        QTest::addColumn<bool>("twoPorts");
        QTest::addColumn<int>("portA");
        QTest::addColumn<int>("portB");
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("direction");
        // Port A index 1 is Out and 0 is In; port B index 2 is none. byte is the expected
        // InOutConfig of the interface.
        QTest::newRow("out, in") << true << 1 << 0 << 0x41 << "A Out B In";
        QTest::newRow("out, out") << true << 1 << 1 << 0x40 << "AB Out";
        QTest::newRow("out, none") << true << 1 << 2 << 0x30 << "A Out";
        QTest::newRow("in, in") << true << 0 << 0 << 0x43 << "AB In";
        QTest::newRow("in, out") << true << 0 << 1 << 0x42 << "A In B Out";
        QTest::newRow("in, none") << true << 0 << 2 << 0x31 << "A In";
        // A 512 device has a single port and sends the same bytes as the two-port rows whose B is
        // none: 0x30 and 0x31.
        QTest::newRow("one port out") << false << 1 << -1 << 0x30 << "A Out";
        QTest::newRow("one port in") << false << 0 << -1 << 0x31 << "A In";
    }

    void portBytes()
    {
        QFETCH(bool, twoPorts);
        QFETCH(int, portA);
        QFETCH(int, portB);
        QFETCH(int, byte);
        QFETCH(QString, direction);
        CDeviceFixture f;
        CVirtualInterface* device =
            f.Add(0x9320, "GTD001", twoPorts ? "Glow Tamer 1024" : "Glow Tamer 512", {{1, 0, 0, 5}});
        f.OpenAll();
        CDevicePage page(&f.manager);
        QCOMPARE(page.pPortBCombo->isEnabled(), twoPorts);
        page.pPortACombo->setCurrentIndex(portA);
        if (twoPorts)
            page.pPortBCombo->setCurrentIndex(portB);
        // Universe index 3 appears as "# DMX Universe 4" in the row text.
        page.pUniverseACombo->setCurrentIndex(3);
        page.UpdateDmxConfig();
        QCOMPARE(int(device->InOutConfig()), byte);
        const CGTDevice* listed = f.manager.listDevices[0];
        // The mode is 1 for In, 2 for Out and 0 for none.
        QCOMPARE(listed->nModeA, portA == 0 ? 1 : 2);
        QCOMPARE(listed->nUniverseA, 3);
        if (twoPorts)
            QCOMPARE(listed->nModeB, portB == 0 ? 1 : portB == 1 ? 2 : 0);
        QVERIFY(page.pDeviceList->item(0)->text().contains(" | " + direction + " | # DMX Universe 4"));
    }

    void rowTexts()
    {
        CDeviceFixture f;
        f.Add(0x9320, "GTD001", "First 1024");
        f.Add(0x9320, "GTD002", "Second 1024");
        CVirtualInterface* third = f.Add(0x9321, "GTD003", "Third 1024");
        // Silent before OpenAll, so this interface never answers when it is opened.
        third->SetFault(CVirtualInterface::FaultSilent);
        f.OpenAll();
        QCOMPARE(f.manager.listDevices.size(), 3);
        // The first one went away; the third never answered.
        FtVirtualBackEnd().At(0)->Unplug();
        // With the first interface unplugged and an error count of -1, its row reads
        // "Disconnected".
        f.manager.listDevices[0]->nErrorCount = -1;
        CDevicePage page(&f.manager);
        QCOMPARE(page.pDeviceList->count(), 3);
        QCOMPARE(page.pDeviceList->item(0)->text(), QString("Device #1 : Disconnected"));
        QCOMPARE(page.pDeviceList->item(1)->text(),
                 QString("Device #2 : Second 1024 | AB Out | # DMX Universe 3 | # DMX Universe 4"));
        QCOMPARE(page.pDeviceList->item(2)->text(), QString("Device #3 : Not responding"));
        // Only the responsive device contributes a name.
        QCOMPARE(page.strNameArray, QStringList{"Second 1024"});

        // A closed device: nothing to set, but a silent one may still take new firmware.
        QVERIFY(!page.pBreakCombo->isEnabled() && !page.pDmxApplyButton->isEnabled());
        QVERIFY(!page.pUpdateButton->isEnabled());
        // Selecting the silent row enables Update, but Speed Apply stays disabled.
        page.pDeviceList->setCurrentRow(2);
        QVERIFY(page.pUpdateButton->isEnabled());
        QVERIFY(!page.pSpeedApplyButton->isEnabled());

        // A port change on the second device names that device.
        page.pDeviceList->setCurrentRow(1);
        QCOMPARE(page.nCurDevice, 1);
        QVERIFY(page.pDmxApplyButton->isEnabled());
        QCOMPARE(page.pVersionEdit->text(), QString("2.0.1.5"));
        // Port B index 0 is In, which turns the row text into "A Out B In".
        page.pPortBCombo->setCurrentIndex(0);
        page.UpdateDmxConfig();
        QCOMPARE(page.pDeviceList->item(1)->text(),
                 QString("Device #2 : Second 1024 | A Out B In | # DMX Universe 3 | # DMX Universe 4"));
    }

    // Long device lines wrap inside the page of the options dialog: nothing runs off to the right.
    void deviceLinesWrapWithinThePage()
    {
        CDeviceFixture f;
        f.Add(0x9320, "GTD001", "Glow Tamer 1024 (virtual)");
        f.Add(0x9321, "GTD002", "Glow Tamer Stand Alone 1024 (virtual)");
        f.OpenAll();
        COptionsDlg dialog(&f.manager, nullptr);
        dialog.contentsWidget->setCurrentItem(dialog.pDeviceItem);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QListWidget* list = dialog.pDevicePage->pDeviceList;
        QVERIFY(list->isVisible());
        // Each row's rect must lie inside the viewport, and its text, word-wrapped at the row's
        // width, must fit within the row's height.
        const QRect inside = list->viewport()->rect();
        const QFontMetrics metrics(list->font());
        for (int row = 0; row < list->count(); ++row)
        {
            const QRect item = list->visualItemRect(list->item(row));
            QVERIFY2(inside.contains(item), qPrintable(list->item(row)->text()));
            const QRect text = metrics.boundingRect(QRect(0, 0, item.width(), 1000), Qt::TextWordWrap,
                                                    list->item(row)->text());
            QVERIFY2(text.height() <= item.height(), qPrintable(list->item(row)->text()));
        }
        // The second line is too long for one line at this width: it did wrap.
        QVERIFY(list->visualItemRect(list->item(1)).height() > metrics.height() + 4);
    }

    void failedPortWriteReported()
    {
        CDeviceFixture f;
        CVirtualInterface* device = f.Add(0x9320, "GTD001", "Glow Tamer 1024");
        f.OpenAll();
        CDevicePage page(&f.manager);
        const QString before = page.pDeviceList->item(0)->text();
        // Made silent after the page is built, so the port write fails. The test expects one
        // "Error" prompt naming the device, with the row text left unchanged.
        device->SetFault(CVirtualInterface::FaultSilent);
        page.pPortACombo->setCurrentIndex(0);
        page.UpdateDmxConfig();
        QCOMPARE(f.prompt.questions().size(), 1);
        QCOMPARE(f.prompt.questions()[0].title, QString("Error"));
        QCOMPARE(f.prompt.questions()[0].text, QString("Device #1 : Not responding"));
        QCOMPARE(page.pDeviceList->item(0)->text(), before);
    }

    void saTriggersOnApply()
    {
        CDeviceFixture f;
        f.Add(0x9320, "GTD001", "Glow Tamer 1024");
        f.OpenAll();
        f.settings.bSaTriggers = true;
        CDevicePage page(&f.manager);
        QVERIFY(page.pSaTriggersCheck->isChecked());
        // Unchecking the box does not change the settings; only Apply copies the value.
        page.pSaTriggersCheck->setChecked(false);
        QVERIFY(f.settings.bSaTriggers);
        page.Apply();
        QVERIFY(!f.settings.bSaTriggers);
    }

    void firmwareFromThePage()
    {
        CDeviceFixture f;
        CVirtualInterface* device = f.Add(0x9320, "GTD001", "Glow Tamer 1024", {{2, 0, 1, 4}});
        f.OpenAll();
        QByteArray image;
        // A 100-byte image, counting down from 255 to 156, placed in the work folder where
        // UpdateFirmware looks for it.
        for (int i = 0; i < 100; ++i)
            image.append(char(255 - i));
        QFile file(f.dir.filePath("VK01-SA.aeb"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(image);
        file.close();

        COptionsDlg dialog(&f.manager, nullptr);
        CDevicePage* page = dialog.pDevicePage;
        QCOMPARE(page->pVersionEdit->text(), QString("2.0.1.4"));
        QVERIFY(page->pUpdateButton->isEnabled());
        dialog.show();
        // While the update runs, the dialog cannot be closed.
        bool closedMeanwhile = true;
        // A zero timer runs once UpdateFirmware spins the event loop. The reject happens
        // mid-update, and closedMeanwhile stays false if the dialog is still visible afterwards.
        QTimer::singleShot(0,
                           [&]
                           {
                               dialog.reject();
                               closedMeanwhile = !dialog.isVisible();
                           });
        page->UpdateFirmware();
        QVERIFY(!closedMeanwhile);
        QVERIFY(!page->pFirmwareWnd);
        QCOMPARE(device->BootImage(), image);
        // The image arrives whole and the interface boots exactly once.
        QCOMPARE(device->BootResets(), 1);
        const QList<CScriptedPrompt::Asked> asked = f.prompt.questions();
        QCOMPARE(asked.size(), 2);
        // Two prompts in this order: a warning with word 167, then word 310.
        QCOMPARE(asked[0].icon, int(CPromptService::IconWarning));
        QCOMPARE(asked[0].text, CGTTranslate::GetGTWord(167));
        QCOMPARE(asked[1].text, CGTTranslate::GetGTWord(310));
        // The interface is closed until the main window reopens it.
        QCOMPARE(page->pDeviceList->item(0)->text(), QString("Device #1 : Disconnected"));
        QVERIFY(!page->pUpdateButton->isEnabled());

        // A failed update says why, never that it worked.
        f.manager.SetPid(CUSBManager::kPidDmx);
        QVERIFY(f.manager.OpenDevice(0, CUSBManager::kPidDmx));
        page->Init();
        QVERIFY(QFile::remove(f.dir.filePath("VK01-SA.aeb")));
        f.prompt.clear();
        page->UpdateFirmware();
        QCOMPARE(f.prompt.questions().last().text, QString("Failed to open binary file"));
        dialog.reject();
        QVERIFY(!dialog.isVisible());
    }

    void notRespondingAsksItsKind_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("third kind, OK") << true;
        QTest::newRow("cancelled") << false;
    }

    void notRespondingAsksItsKind()
    {
        QFETCH(bool, accept);
        CDeviceFixture f;
        CVirtualInterface* device = f.Add(0x9320, "GTD001", "Glow Tamer 1024");
        device->SetFault(CVirtualInterface::FaultSilent);
        f.OpenAll();
        QFile file(f.dir.filePath("VK02.aeb"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("image");
        file.close();
        CDevicePage page(&f.manager);
        QVERIFY(page.pUpdateButton->isEnabled());
        QString title;
        int kind = 0;
        // Answers the modal version dialog. If there is none, title stays empty and the comparison
        // below fails.
        QTimer::singleShot(0,
                           [&]
                           {
                               auto* dialog =
                                   qobject_cast<CFirmwareVersionDlg*>(QApplication::activeModalWidget());
                               if (!dialog)
                                   return;
                               title = dialog->windowTitle();
                               // Radio 2 gives nFirmwareVersion 3, one more than the button index.
                               dialog->pRadio[2]->click();
                               kind = dialog->nFirmwareVersion;
                               accept ? dialog->accept() : dialog->reject();
                           });
        page.UpdateFirmware();
        QCOMPARE(title, QString("Update Firmware"));
        QCOMPARE(kind, 3);
        const CGTDevice* listed = f.manager.listDevices[0];
        // If accepted, the device is relisted as model 2 with the stand-alone pid and takes the
        // image. If cancelled, it keeps the DMX pid, gets no bootloader bytes and shows no prompt.
        if (accept)
        {
            QCOMPARE(listed->nModel, 2);
            QCOMPARE(listed->ulPid, CUSBManager::kPidStandAlone);
            QVERIFY(listed->bStandAlone);
            QCOMPARE(device->BootImage(), QByteArray("image"));
        }
        else
        {
            QCOMPARE(listed->ulPid, CUSBManager::kPidDmx);
            QVERIFY(device->BootLoaderBytes().isEmpty());
            QVERIFY(f.prompt.questions().isEmpty());
        }
    }

    void notRespondingChosenIsLeftAlone()
    {
        // A silent interface chosen on the page is there for its firmware update: its thread stops
        // probing it until another interface is chosen, then reopens it once it answers.
        CDeviceFixture f;
        CVirtualInterface* silent = f.Add(0x9320, "GTD001", "Glow Tamer 512");
        silent->SetFault(CVirtualInterface::FaultSilent);
        f.Add(0x9320, "GTD002", "Glow Tamer 512");
        f.OpenAll();
        // Silent at open time, so the manager marks it as not responding.
        QVERIFY(f.manager.listDevices[0]->bNotResponding);
        QByteArray levels(512, char(7));
        // One universe of 512 bytes, each 7, fed to every tick.
        const uchar* buffers[1] = {reinterpret_cast<const uchar*>(levels.constData())};
        {
            // The inner scope destroys the page before the final checks, which then show that
            // neither device is left paused.
            CDevicePage page(&f.manager);
            QCOMPARE(page.nCurDevice, 0);
            // The page starts on row 0, the silent device, and building the page pauses that
            // device.
            QVERIFY(f.manager.IsPaused(0));
            silent->SetFault(CVirtualInterface::FaultNone);
            silent->ClearFrames();
            for (int tick = 0; tick < 250; ++tick)
                f.usb.Tick(buffers, 1, false);
            // The fault is gone, but in 250 paused ticks nothing is sent and the device stays
            // marked not responding.
            QCOMPARE(silent->FramesReceived(), qint64(0));
            QVERIFY(f.manager.listDevices[0]->bNotResponding);

            // Choosing another row unpauses device 0, and within 200 ticks it answers again and
            // its error count returns to 0.
            page.pDeviceList->setCurrentRow(1);
            QVERIFY(!f.manager.IsPaused(0));
            for (int tick = 0; tick < 200; ++tick)
                f.usb.Tick(buffers, 1, false);
            QCOMPARE(f.manager.listDevices[0]->nErrorCount, 0);
            // The page heard of it and says so in that row.
            QCoreApplication::processEvents();
            QVERIFY(page.pDeviceList->item(0)->text().contains("Glow Tamer 512"));
        }
        QVERIFY(!f.manager.IsPaused(0));
        QVERIFY(!f.manager.IsPaused(1));
    }
};

QTEST_MAIN(TestDevicePage)
#include "tst_devicepage.moc"
