#include "app/gtproject.h"
#include "app/gtsplashscreen.h"
#include "app/scenestabwidget.h"
#include "effects/effectswnd.h"
#include "fixtures/fixtureswnd.h"
#include "interfaces/saconfig.h"
#include "interfaces/usbpacket.h"
#include "profiles/channelswnd.h"
#include "profiles/dmxlevelsdlg.h"
#include "profiles/dmxlevelswnd.h"
#include "profiles/presetswnd.h"
#include "scenes/livewnd.h"
#include "scenes/programswnd.h"
#include "scenes/sceneswnd.h"
#include "scenes/stepswnd.h"
#include "tests/support/mainwindowfixture.h"
#include "widgets/timewidget.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace
{
// DMX frames (no read-back) a virtual interface received on one port (1 = A, 2 = B).
QList<CVirtualInterface::Frame> DmxFrames(const CVirtualInterface* device, int port,
                                          int group = UsbPacket::kGroupDmx)
{
    QList<CVirtualInterface::Frame> frames;
    for (const CVirtualInterface::Frame& frame : device->Frames())
        if (frame.IsValid() && frame.Group() == group && frame.ConfigCommand() == 0 && frame.Port() == port &&
            frame.Payload().size() == 512)
            frames.append(frame);
    return frames;
}

QByteArray Universe(const GTProject* window, int universe)
{
    return QByteArray(reinterpret_cast<const char*>(window->theShow.outDmxArray[universe]), 512);
}

// The status line of the interfaces, and the passing message over it.
QString DeviceStatus(GTProject* window)
{
    return window->pDeviceStatus->text();
}

QString PassingMessage(GTProject* window)
{
    return window->statusBar()->currentMessage();
}

// Saves a show with one RGB fixture at the start of each of four universes and a scene that fades
// them all from red to blue over 2 s.
void SaveFourUniverseShow(const QString& path)
{
    CTestShow test(4);
    CFixtureProfile* profile = test.Own(MakeTestProfile("R G B"));
    for (int u = 0; u < 4; ++u)
        test.show.selFixtArray.append(test.Patch(profile, 0, u));
    CScene* scene = test.show.AddScene(0, "Fade");
    const uchar levels[2][3] = {{255, 0, 0}, {0, 0, 255}};
    for (int i = 0; i < 2; ++i)
    {
        for (int u = 0; u < 4; ++u)
            for (int c = 0; c < 3; ++c)
                GTDmxWrite(test.show.workDmxArray, 4, u, c, levels[i][c]);
        scene->AddStep(i, nullptr);
        scene->stepArray[i]->nFade = i == 0 ? 0 : 2000;
        scene->stepArray[i]->nWait = i == 0 ? 25 : 1000;
    }
    QDir().mkpath(QFileInfo(path).path());
    QVERIFY(test.show.Save(path));
}
} // namespace

class TestGTProject : public QObject
{
    Q_OBJECT

private slots:
    void startWithoutInterfaces()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        QCOMPARE(GetMainWnd(), window.get());
        QCOMPARE(pMainWnd, static_cast<CPanelHost*>(window.get()));
        QCOMPARE(pShow, &window->theShow);
        QCOMPARE(pIniFile, &window->iniFile);
        QCOMPARE(window->theShow.Listener(), static_cast<CShowListener*>(window.get()));
        QVERIFY(window->bUntitled);
        QVERIFY(window->windowTitle().startsWith("Glow Tamer - project"));
        QVERIFY(window->windowTitle().endsWith(".vk2[*]"));
        QVERIFY(!window->bDmxOutput);
        QCOMPARE(window->theShow.nNbUniverses, window->iniFile.nNbUniverses);
        QCOMPARE(window->keyMap.size(), 49);
        QCOMPARE(window->keyNames.size(), 49);
        // "No connected Device." stays 2 s on a timer while the program is already up; nothing
        // waited for it.
        QVERIFY(fx.clock.Slept() < 2000);
        QVERIFY(window->pSplashScreen);
        QCOMPARE(window->pSplashScreen->strMessage, QString("No connected Device."));
        QVERIFY(window->pSplashScreen->IsLingering());
        // A click ends the pause, and the splash goes since the start-up is over.
        QTest::mouseClick(window->pSplashScreen, Qt::LeftButton);
        QTRY_VERIFY(!window->pSplashScreen);
        QVERIFY(window->pTimer->isActive());
        QCOMPARE(window->pTimer->interval(), 25);
        QCOMPARE(window->pTimer->timerType(), Qt::PreciseTimer);
        // The eight panels are in place.
        QVERIFY(window->pFixturesWnd && window->pScenesWnd && window->pSceneStepsWnd && window->pProgramsWnd);
        QVERIFY(window->pProgramStepsWnd && window->pEffectsWnd && window->pPresetsWnd &&
                window->pChannelsWnd);
        QCOMPARE(window->pSceneTabWidget->count(), 2);
        QCOMPARE(window->pSceneTabWidget->tabText(1), QString("Programs"));
        QCOMPARE(window->pPresetTabWidget->tabText(0), QString("Presets"));
        window.reset();
        QVERIFY(!pMainWnd && !GetMainWnd() && !pShow && !pIniFile);
    }

    void openInterfacesAtStartUp()
    {
        CMainWindowFixture fx;
        // Two of the first product id, listed out of serial order, and one of the other.
        CMainWindowFixture::Add(0x9320, "GTA002", "Glow Tamer 512");
        CMainWindowFixture::Add(0x9320, "GTA001", "Glow Tamer 512");
        CMainWindowFixture::Add(0x9321, "GTB001", "Glow Tamer Stand Alone");
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        window->ShowSplashScreen("Loading...");
        // Started again with the splash up, as at start-up: it stays and shows the result.
        window->usbManager.CloseAllDevices();
        window->OpenInterfaces();
        QVERIFY(window->pSplashScreen);
        QCOMPARE(window->pSplashScreen->strMessage, QString("Device(s) open :"
                                                            "\n- Glow Tamer 512 (2.0.1.5)"
                                                            "\n- Glow Tamer 512 (2.0.1.5)"
                                                            "\n- Glow Tamer Stand Alone (2.0.1.5)"));
        const QList<CGTDevice*>& devices = window->usbManager.listDevices;
        QCOMPARE(devices.size(), 3);
        const QList<QByteArray> serials = {"GTA001", "GTA002", "GTB001"};
        for (int i = 0; i < 3; ++i)
        {
            QCOMPARE(devices[i]->SerialNumber(), serials[i]);
            QCOMPARE(devices[i]->nUniverseA, i);
        }
        window->RestoreSplashScreen();
    }

    // Four interfaces: every port is opened first and the settle is waited once, not four times.
    void startUpWaitsOneSettle()
    {
        CMainWindowFixture fx;
        for (int k = 1; k <= 4; ++k)
            CMainWindowFixture::Add(k % 2 ? 0x9320 : 0x9321, "GTA00" + QByteArray::number(k),
                                    "Glow Tamer 1024");
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        QCOMPARE(window->usbManager.listDevices.size(), 4);
        // The settle, then the pause after each good exchange: the opening and the version of each,
        // and the port directions sent for the untitled show.
        QCOMPARE(fx.clock.Slept(), qint64(CUSBManager::kOpenSettleMs + 4 * 3 * CUSBManager::kPauseMs));
        // The list stays on the splash while the window is already up.
        QVERIFY(window->pSplashScreen && window->pSplashScreen->IsLingering());
        QVERIFY(window->pSplashScreen->strMessage.startsWith("Device(s) open :"));
    }

    // The list of interfaces stays on the splash while the window is up: the keyboard is the
    // window's all the same (the splash cannot be activated), and a shortcut pressed meanwhile works.
    void keyboardGoesToWindowUnderSplash()
    {
        CMainWindowFixture fx;
        CMainWindowFixture::Add("GTA001");
        CMainWindowFixture::Add("GTA002");
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
        QVERIFY(window->pSplashScreen && window->pSplashScreen->IsLingering());
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(window->pSplashScreen && window->pSplashScreen->isVisible());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("WindowDoesNotAcceptFocus"));
        window->pSplashScreen->activateWindow();
        QCoreApplication::processEvents();
        QCOMPARE(QGuiApplication::focusWindow(), window->windowHandle());
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(fx.prompt.questions().size(), 1);
        QCOMPARE(fx.prompt.questions()[0].title, QString("Open project"));
        window->RestoreSplashScreen();
    }

    void notRespondingInterfaceKeepsScanning()
    {
        CMainWindowFixture fx;
        CMainWindowFixture::Add(0x9320, "GTA001", "Glow Tamer 512")->SetFault(CVirtualInterface::FaultSilent);
        CMainWindowFixture::Add(0x9320, "GTA002", "Glow Tamer 512");
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        window->ShowSplashScreen("Loading...");
        window->usbManager.CloseAllDevices();
        window->OpenInterfaces();
        // The text built so far gives way to the silent one; the next one is opened all the same.
        QCOMPARE(window->pSplashScreen->strMessage,
                 QString("Device #1 : Not responding.\n- Glow Tamer 512 (2.0.1.5)"));
        QCOMPARE(window->usbManager.listDevices.size(), 2);
        window->RestoreSplashScreen();
    }

    void showConfigurationApplied_data()
    {
        QTest::addColumn<QByteArray>("description");
        QTest::addColumn<QList<int>>("config");   // six values, as the show keeps them
        QTest::addColumn<QList<int>>("expected"); // modes A, B, universes A, B afterwards
        QTest::addColumn<int>("inOut");
        QTest::newRow("one port, A input") << QByteArray("Glow Tamer 512") << QList<int>{1, 2, 3, 2, 0, 0}
                                           << QList<int>{1, 0, 3, -1} << 0x31;
        QTest::newRow("two ports, A out, B in")
            << QByteArray("Glow Tamer 1024") << QList<int>{2, 1, 1, 0, 0, 0} << QList<int>{2, 1, 1, 0}
            << 0x41;
        QTest::newRow("mode 0 keeps A") << QByteArray("Glow Tamer 1024") << QList<int>{0, 0, 2, 3, 0, 0}
                                        << QList<int>{2, 0, 2, 3} << 0x30;
        // Values out of range leave the interface's own.
        QTest::newRow("out of range") << QByteArray("Glow Tamer 1024") << QList<int>{7, -3, 99, -2, 0, 0}
                                      << QList<int>{2, 2, 0, 1} << 0x40;
    }

    void showConfigurationApplied()
    {
        QFETCH(QByteArray, description);
        QFETCH(QList<int>, config);
        QFETCH(QList<int>, expected);
        QFETCH(int, inOut);
        CMainWindowFixture fx;
        CVirtualInterface* device = CMainWindowFixture::Add(0x9320, "GTA001", description);
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        QVERIFY(window->bDmxOutput);
        window->theShow.dmxConfigArray = {
            DeviceConfig{config[0], config[1], config[2], config[3], config[4], config[5]}};
        window->InitDmxConfig();
        const CGTDevice* opened = window->usbManager.listDevices[0];
        QCOMPARE((QList<int>{opened->nModeA, opened->nModeB, opened->nUniverseA, opened->nUniverseB}),
                 expected);
        QCOMPARE(int(device->InOutConfig()), inOut);
    }

    void configurationSavedIntoShow()
    {
        CMainWindowFixture fx;
        CMainWindowFixture::Add(0x9320, "GTA001", "Glow Tamer 1024");
        CMainWindowFixture::Add(0x9321, "GTB001", "Glow Tamer Stand Alone");
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        // One entry before: overwritten; the second interface appends one.
        window->theShow.dmxConfigArray = {DeviceConfig{1, 1, 3, 3, 3, 3}};
        window->SaveDmxConfig();
        const QList<DeviceConfig>& saved = window->theShow.dmxConfigArray;
        QCOMPARE(saved.size(), 2);
        QCOMPARE((QList<int>{saved[0].nModeA, saved[0].nModeB, saved[0].nUniverseA, saved[0].nUniverseB,
                             saved[0].nUniverse1, saved[0].nUniverse2}),
                 (QList<int>{2, 2, 0, 1, 0, 1}));
        QCOMPARE((QList<int>{saved[1].nModeA, saved[1].nModeB, saved[1].nUniverseA, saved[1].nUniverse1}),
                 (QList<int>{2, 0, 2, 2}));
    }

    void tickSendsOutputBuffers()
    {
        CMainWindowFixture fx;
        CVirtualInterface* device = CMainWindowFixture::Add(0x9320, "GTA001", "Glow Tamer 1024");
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
        device->ClearFrames();
        for (int tick = 0; tick < 10; ++tick)
        {
            fx.Tick(window.get());
            const QList<CVirtualInterface::Frame> a = DmxFrames(device, 1);
            const QList<CVirtualInterface::Frame> b = DmxFrames(device, 2);
            QCOMPARE(a.size(), tick + 1);
            QCOMPARE(b.size(), tick + 1);
            QCOMPARE(a.last().Payload(), Universe(window.get(), 0));
            QCOMPARE(b.last().Payload(), Universe(window.get(), 1));
        }

        // Stand-alone mode, or a show being read or written: not even output.
        for (bool* flag : {&window->bStandAloneMode, &window->bFileBusy})
        {
            *flag = true;
            device->ClearFrames();
            fx.Tick(window.get(), 3);
            QCOMPARE(device->FramesReceived(), 0);
            *flag = false;
        }
        // An interface paused for a stand-alone transfer gets nothing until the transfer is over.
        {
            const CUSBManager::CIoPause pause(window->usbManager, 0);
            device->ClearFrames();
            fx.Tick(window.get(), 3);
            QCOMPARE(device->FramesReceived(), 0);
        }
        fx.Tick(window.get());
        QCOMPARE(device->FramesReceived(), 2);
        // Output off: nothing either.
        device->ClearFrames();
        window->bDmxOutput = false;
        fx.Tick(window.get(), 3);
        QCOMPARE(device->FramesReceived(), 0);
    }

    void universeOutsideShowSendsNothing()
    {
        CMainWindowFixture fx;
        CVirtualInterface* device = CMainWindowFixture::Add(0x9320, "GTA001", "Glow Tamer 1024");
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
        window->usbManager.listDevices[0]->nUniverseB = window->theShow.nNbUniverses;
        window->usbManager.listDevices[0]->nModeA = 1;
        device->ClearFrames();
        fx.Tick(window.get(), 2);
        QCOMPARE(device->FramesReceived(), 0);
    }

    // Pulled out: its writes fail until its thread closes it, and 199 ticks later it is opened
    // again; the user is told both times.
    void failedInterfaceReopened()
    {
        CMainWindowFixture fx;
        CVirtualInterface* device = CMainWindowFixture::Add(0x9320, "GTA001", "Glow Tamer 512");
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
        CGTDevice* opened = window->usbManager.listDevices[0];
        QSignalSpy told(&window->usbManager, &CUSBManager::DeviceStateChanged);

        device->Unplug();
        int ticks = 0;
        while (opened->nErrorCount >= 0 && ticks < 100)
        {
            fx.Tick(window.get());
            ++ticks;
        }
        QCOMPARE(ticks, 10); // the tenth failed write
        QCOMPARE(opened->nErrorCount, -1);
        QCOMPARE(told.count(), 1);
        QCOMPARE(DeviceStatus(window.get()), QString("Device #1 : Disconnected."));
        device->Plug();
        fx.Tick(window.get(), 198);
        QVERIFY(opened->nErrorCount < 0);
        fx.Tick(window.get());
        QCOMPARE(opened->nErrorCount, 0); // open again on the 199th tick after closing
        QCOMPARE(window->usbManager.listDevices[0], opened);
        QCOMPARE(told.count(), 2);
        QCOMPARE(DeviceStatus(window.get()), QString());
        QCOMPARE(PassingMessage(window.get()), QString("Device #1 : Connected."));
        device->ClearFrames();
        fx.Tick(window.get());
        QCOMPARE(DmxFrames(device, 1).size(), 1);
    }

    // One that stops answering (here to a read-back of its inputs) is probed with the opening's
    // information request only, on the reopening cadence, and opened again once it answers: output
    // resumes, and the user hears of it both times, in the status line, never in a box.
    void notRespondingInterfaceProbedAndReopened()
    {
        CMainWindowFixture fx;
        CVirtualInterface* silent = CMainWindowFixture::Add(0x9320, "GTA001", "Glow Tamer 1024");
        CVirtualInterface* other = CMainWindowFixture::Add(0x9320, "GTA002", "Glow Tamer 1024");
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
        window->pLiveWnd = new CLiveWnd;
        window->bLiveMode = true;
        window->iniFile.bSaTriggers = true;
        CGTDevice* record = window->usbManager.listDevices[0];
        QSignalSpy told(&window->usbManager, &CUSBManager::DeviceStateChanged);

        silent->SetFault(CVirtualInterface::FaultSilent);
        fx.Tick(window.get(), 8); // the read-back of the 8th tick gets no answer
        QVERIFY(record->bNotResponding);
        QCOMPARE(record->nErrorCount, -1);
        QCOMPARE(told.count(), 1);
        QCOMPARE(DeviceStatus(window.get()), QString("Device #1 : Not responding."));
        QVERIFY(fx.prompt.questions().isEmpty());

        // Still silent: probed every 199 ticks, with no DMX at all; the other one plays on.
        silent->ClearFrames();
        other->ClearFrames();
        fx.Tick(window.get(), 400);
        const QList<CVirtualInterface::Frame> probes = silent->Frames();
        QCOMPARE(probes.size(), 2);
        for (const CVirtualInterface::Frame& frame : probes)
        {
            QCOMPARE(frame.Group(), int(UsbPacket::kGroupFirmware));
            QCOMPARE(frame.FirmwareCommand(), int(UsbPacket::kReadFirmwareVersion));
        }
        QCOMPARE(DmxFrames(other, 1).size() + DmxFrames(other, 1, UsbPacket::kGroupDmxReadBack).size(), 400);
        QVERIFY(record->bNotResponding);

        // Answering again: at the next probe it is opened again and gets the frames.
        silent->SetFault(CVirtualInterface::FaultNone);
        int ticks = 0;
        while (record->nErrorCount < 0 && ticks < 250)
        {
            fx.Tick(window.get());
            ++ticks;
        }
        QVERIFY(ticks < 250);
        QVERIFY(!record->bNotResponding);
        QCOMPARE(told.count(), 2);
        QCOMPARE(PassingMessage(window.get()), QString("Device #1 : Connected."));
        QCOMPARE(DeviceStatus(window.get()), QString());
        silent->ClearFrames();
        fx.Tick(window.get());
        QCOMPARE(DmxFrames(silent, 2).size(), 1);
        window->bLiveMode = false;
    }

    // The interface chosen for a firmware update is left alone: no output and no probe while the
    // pause lasts, and the GUI thread may talk to it meanwhile.
    void pausedInterfaceLeftAlone()
    {
        CMainWindowFixture fx;
        CVirtualInterface* device = CMainWindowFixture::Add(0x9320, "GTA001", "Glow Tamer 1024");
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
        fx.Tick(window.get());
        {
            CUSBManager::CIoPause pause(window->usbManager, 0);
            QVERIFY(window->usbManager.IsPaused(0));
            device->ClearFrames();
            fx.Tick(window.get(), 300);
            QCOMPARE(device->FramesReceived(), 0);
            QVERIFY(window->usbManager.ReadFirmwareVersion(0));
            QCOMPARE(device->FramesReceived(), 1);
        }
        QVERIFY(!window->usbManager.IsPaused(0));
        fx.Tick(window.get());
        QCOMPARE(DmxFrames(device, 1).size(), 1);
    }

    // Closed at once, the two are opened again on the same tick, each by its own thread.
    void twoInterfacesReopenTogether()
    {
        CMainWindowFixture fx;
        CVirtualInterface* first = CMainWindowFixture::Add(0x9320, "GTA001", "Glow Tamer 512");
        CVirtualInterface* second = CMainWindowFixture::Add(0x9320, "GTA002", "Glow Tamer 512");
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
        first->Unplug();
        second->Unplug();
        fx.Tick(window.get(), 10);
        QVERIFY(window->usbManager.listDevices[0]->nErrorCount < 0);
        QVERIFY(window->usbManager.listDevices[1]->nErrorCount < 0);
        first->Plug();
        second->Plug();
        fx.Tick(window.get(), 199);
        QVERIFY(window->usbManager.listDevices[0]->nErrorCount >= 0);
        QVERIFY(window->usbManager.listDevices[1]->nErrorCount >= 0);
    }

    // A scene plays into four interfaces and one is pulled out: the levels monitor and the other
    // three interfaces' frames keep changing, and the user is told.
    void unpluggedInterfaceLeavesTheOthersPlaying()
    {
        CMainWindowFixture fx;
        QList<CVirtualInterface*> devices;
        for (int k = 1; k <= 4; ++k)
            devices.append(
                CMainWindowFixture::Add(0x9320, "GTA00" + QByteArray::number(k), "Glow Tamer 512"));
        const QString path = fx.dir.filePath("Projects/fade.vk2");
        SaveFourUniverseShow(path);
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow(path);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(window->usbManager.listDevices[i]->nUniverseA, i);
        window->DmxLevels();
        CShow& show = window->theShow;
        show.pCurScene = show.sceneArray[0];
        QVERIFY(show.StartPlaying(false, false));
        fx.Tick(window.get(), 4);

        devices[0]->Unplug();
        QByteArray monitor;
        QList<QByteArray> received(4);
        for (int tick = 0; tick < 40; ++tick)
        {
            fx.Tick(window.get());
            const QByteArray shown(
                reinterpret_cast<const char*>(window->pDmxLevelsDlg->pLevelsWnd->levelArray.data()), 3);
            QVERIFY(shown != monitor);
            monitor = shown;
            for (int i = 1; i < 4; ++i)
            {
                const QByteArray now = devices[i]->OutputLevels(0).left(3);
                QVERIFY(now != received[i]);
                QCOMPARE(now, Universe(window.get(), i).left(3));
                received[i] = now;
            }
        }
        QVERIFY(window->usbManager.listDevices[0]->nErrorCount < 0);
        QCOMPARE(DeviceStatus(window.get()), QString("Device #1 : Disconnected."));
        QVERIFY(fx.prompt.questions().isEmpty());
    }

    void standAloneInputsReadBackInLiveMode()
    {
        CMainWindowFixture fx;
        // Firmware 2.0.1.5 of the first family returns its inputs with a DMX write.
        CVirtualInterface* device = CMainWindowFixture::Add(0x9320, "GTA001", "Glow Tamer 1024");
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
        QVERIFY(window->usbManager.listDevices[0]->bSaTrigger);
        window->pLiveWnd = new CLiveWnd;

        // Off unless live with the setting on.
        window->iniFile.bSaTriggers = true;
        device->ClearFrames();
        fx.Tick(window.get(), 16);
        QCOMPARE(DmxFrames(device, 1, UsbPacket::kGroupDmxReadBack).size(), 0);

        window->bLiveMode = true;
        window->iniFile.bSaTriggers = false;
        fx.Tick(window.get(), 16);
        QCOMPARE(DmxFrames(device, 1, UsbPacket::kGroupDmxReadBack).size(), 0);

        window->iniFile.bSaTriggers = true;
        device->SetStandAloneInputs(3, 0, 1);
        fx.Tick(window.get(), 7);
        QCOMPARE(DmxFrames(device, 1, UsbPacket::kGroupDmxReadBack).size(), 0);
        fx.Tick(window.get());
        QCOMPARE(DmxFrames(device, 1, UsbPacket::kGroupDmxReadBack).size(), 1);
        QCOMPARE(window->usbManager.ucSaTrigger[0], uchar(3));
        QCOMPARE(window->usbManager.ucSaTrigger[2], uchar(1));
        // Port B is never read back, and still gets its frame every tick.
        QCOMPARE(DmxFrames(device, 2, UsbPacket::kGroupDmxReadBack).size(), 0);
        QCOMPARE(DmxFrames(device, 2).size(), 40);
        // The board hears them as this interface's inputs with the next tick (the tick never waits
        // for the interface's answer).
        fx.Tick(window.get());
        QCOMPARE(window->pLiveWnd->saMemories.value(0).ucMemButton, uchar(3));

        // A read-back that gets no answer hands on no stale inputs.
        device->SetStandAloneInputs(5, 5, 5);
        device->SetFault(CVirtualInterface::FaultSilent);
        fx.Tick(window.get(), 8);
        QCOMPARE(window->usbManager.ucSaTrigger[0], uchar(0));
        QCOMPARE(window->usbManager.ucSaTrigger[1], uchar(0));
        QCOMPARE(window->usbManager.ucSaTrigger[2], uchar(0));
        // Nor does it reach the board, whose memory of the held button stays.
        QCOMPARE(window->pLiveWnd->saMemories.value(0).ucMemButton, uchar(3));
        window->bLiveMode = false;
    }

    void showOnCommandLineLoaded()
    {
        CMainWindowFixture fx;
        CMainWindowFixture::Add(0x9320, "GTA001", "Glow Tamer 1024");
        const QString path = fx.dir.filePath("Projects/demo.vk2");
        SaveTwoStepShow(path);
        std::unique_ptr<GTProject> window(new GTProject(path));
        QCOMPARE(window->theShow.patchFixtArray.size(), 1);
        QCOMPARE(window->theShow.sceneArray.size(), 1);
        QCOMPARE(window->theShow.sceneArray[0]->stepArray.size(), 2);
        QVERIFY(!window->bUntitled);
        QCOMPARE(window->strCurrentFile, QFileInfo(path).canonicalFilePath());
        QCOMPARE(window->windowTitle(), QString("Glow Tamer - demo.vk2[*]"));
        QVERIFY(window->bDmxOutput);
        QVERIFY(!window->bFileBusy);
        // No question, no box: only the splash said what happened.
        QVERIFY(fx.prompt.questions().isEmpty());
    }

    void lastShowLoadedWithoutArgument()
    {
        CMainWindowFixture fx;
        const QString path = fx.dir.filePath("Projects/demo.vk2");
        SaveTwoStepShow(path);
        QFile ini(fx.dir.filePath("GTP.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(("LastShow=1|" + path + "\n").toUtf8());
        ini.close();
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        QCOMPARE(window->theShow.sceneArray.size(), 1);
        QCOMPARE(window->strCurrentFile, QFileInfo(path).canonicalFilePath());
    }

    void unreadableShowReported()
    {
        CMainWindowFixture fx;
        CMainWindowFixture::Add(0x9320, "GTA001", "Glow Tamer 512");
        const QString missing = fx.dir.filePath("Projects/missing.vk2");
        QPointer<GTProject> window = new GTProject(missing);
        // Asked for by name: the user hears of it. The show starts empty and untitled.
        const QList<CScriptedPrompt::Asked> asked = fx.prompt.questions();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].title, QString("Error"));
        QVERIFY(asked[0].text.contains("missing.vk2"));
        QVERIFY(window->bUntitled);
        QVERIFY(window->strCurrentFile.startsWith("project"));
        QCOMPARE(window->windowTitle(), "Glow Tamer - " + window->strCurrentFile + "[*]");
        QVERIFY(window->theShow.sceneArray.isEmpty());
        QVERIFY(window->bDmxOutput); // the configuration is sent all the same
        const QString untitled = window->strCurrentFile;
        QVERIFY(window->close());
        QTRY_VERIFY(window.isNull());
        // An untitled show is no last show: nothing to open at the next start.
        QFile ini(fx.dir.filePath("GTP.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(ini.readAll()).contains("LastShow=1|\n"));
        QVERIFY(!untitled.isEmpty());
    }

    // A relative last show (written by an earlier version for an untitled show) is never opened, even
    // when the folder the program starts from holds a file of that name.
    void relativeLastShowNeverOpened()
    {
        CMainWindowFixture fx;
        SaveTwoStepShow(fx.dir.filePath("project1.vk2"));
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(fx.dir.path()));
        QFile ini(fx.dir.filePath("GTP.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("LastShow=1|project1.vk2\n");
        ini.close();
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        QDir::setCurrent(previous);
        QVERIFY(window->bUntitled);
        QVERIFY(window->theShow.sceneArray.isEmpty());
        QVERIFY(fx.prompt.questions().isEmpty());
    }

    // A show needing more universes than the settings allow, opened at start-up: the question comes
    // with the splash screen gone, and so does the message that says what happened.
    void moreUniversesAskedWithoutSplash_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("universes");
        QTest::newRow("yes") << int(CPromptService::Yes)
                             << "The new count, 5, is stored and applies when the program starts again"
                             << "NbUniverses=5";
        QTest::newRow("no") << int(CPromptService::No) << "so the show was not opened"
                            << "NbUniverses=4";
    }

    void moreUniversesAskedWithoutSplash()
    {
        QFETCH(int, answer);
        QFETCH(QString, reason);
        QFETCH(QString, universes);
        CMainWindowFixture fx;
        const QString path = fx.dir.filePath("Projects/wide.vk2");
        {
            CTestShow wide(8);
            wide.Patch(wide.Own(MakeTestProfile("R G B")), 0, 4);
            QDir().mkpath(QFileInfo(path).path());
            QVERIFY(wide.show.Save(path));
        }
        fx.prompt.probe = []
        {
            GTProject* window = GetMainWnd();
            return QString(window && window->pSplashScreen ? "splash" : "no splash");
        };
        fx.prompt.Answer(answer);
        QPointer<GTProject> window = new GTProject(path);
        const QList<CScriptedPrompt::Asked> asked = fx.prompt.questions();
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0].icon, int(CPromptService::IconQuestion));
        QCOMPARE(asked[0].state, QString("no splash"));
        QCOMPARE(asked[1].state, QString("no splash"));
        QVERIFY2(asked[1].text.contains(reason), qPrintable(asked[1].text));
        QVERIFY(!asked[1].text.contains("could not be read"));
        QVERIFY(window->bUntitled);
        QVERIFY(window->theShow.patchFixtArray.isEmpty());
        QVERIFY(window->close());
        QTRY_VERIFY(window.isNull());
        QFile ini(fx.dir.filePath("GTP.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(ini.readAll()).contains(universes + "\n"));
    }

    void vanishedLastShowSkippedQuietly()
    {
        CMainWindowFixture fx;
        QFile ini(fx.dir.filePath("GTP.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("LastShow=1|project1.vk2\n");
        ini.close();
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        QVERIFY(fx.prompt.questions().isEmpty());
        QVERIFY(window->bUntitled);
        QVERIFY(window->theShow.sceneArray.isEmpty());
    }

    void damagedShowLeavesEmptyUntitledShow()
    {
        CMainWindowFixture fx;
        fx.prompt.probe = []
        {
            GTProject* window = GetMainWnd();
            return QString(window && window->pSplashScreen ? "splash" : "no splash");
        };
        const QString path = fx.dir.filePath("Projects/damaged.vk2");
        QDir().mkpath(fx.dir.filePath("Projects"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a show file");
        file.close();
        std::unique_ptr<GTProject> window(new GTProject(path));
        QVERIFY(window->bUntitled);
        QVERIFY(window->strCurrentFile.startsWith("project"));
        QVERIFY(window->theShow.sceneArray.isEmpty());
        // The user was told, once, why, with the splash screen gone.
        QCOMPARE(fx.prompt.questions().size(), 1);
        const CScriptedPrompt::Asked box = fx.prompt.questions()[0];
        QVERIFY2(box.text.contains("could not be opened") && box.text.contains("This is not a show file."),
                 qPrintable(box.text));
        QCOMPARE(box.state, QString("no splash"));
        // The damaged file is not the one a save would go to.
        QCOMPARE(file.size(), qint64(15));
    }

    void dragOverSceneTabs()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        window->resize(800, 600);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        CScenesTabWidget* tabs = window->pSceneTabWidget;
        QMimeData mime;
        mime.setData("image/gt-scenebut", "0");
        const auto dragTo = [&](const QPoint& point)
        {
            QDragMoveEvent event(point, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
            // Straight to the widget: the application hands drag events only to the drag's target.
            static_cast<QObject*>(tabs)->event(&event);
            return event.isAccepted();
        };
        const QPoint programs = tabs->tabBar()->tabRect(1).center() + tabs->tabBar()->pos();
        const QPoint scenes = tabs->tabBar()->tabRect(0).center() + tabs->tabBar()->pos();
        // Over the page, not a tab: nothing changes, and the move is still accepted.
        QVERIFY(dragTo(QPoint(tabs->width() / 2, tabs->height() / 2)));
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(dragTo(programs));
        QCOMPARE(tabs->currentIndex(), 1);
        QVERIFY(dragTo(scenes));
        QCOMPARE(tabs->currentIndex(), 0);
    }

    void showPlaysIntoInterface()
    {
        CMainWindowFixture fx;
        CVirtualInterface* device = CMainWindowFixture::Add(0x9320, "GTA001", "Glow Tamer 1024");
        const QString path = fx.dir.filePath("Projects/demo.vk2");
        SaveTwoStepShow(path);
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow(path);
        CShow& show = window->theShow;
        show.pCurScene = show.sceneArray[0];
        QVERIFY(show.StartPlaying(false, false));
        QVERIFY(show.bPlaying);
        device->ClearFrames();
        QList<QByteArray> sent;
        for (int tick = 0; tick < 10; ++tick)
        {
            fx.Tick(window.get());
            const QList<CVirtualInterface::Frame> a = DmxFrames(device, 1);
            QCOMPARE(a.size(), tick + 1);
            QCOMPARE(a.last().Payload(), Universe(window.get(), 0));
            QCOMPARE(DmxFrames(device, 2).size(), tick + 1);
            sent.append(a.last().Payload());
        }
        qInfo("The virtual interface received %d frames on port A in 10 ticks",
              int(DmxFrames(device, 1).size()));
        // Red first, then the fade towards blue on the way.
        QCOMPARE(sent.first().left(3), QByteArray("\xff\x00\x00", 3));
        QVERIFY(uchar(sent.last()[2]) > 0);
        QVERIFY(uchar(sent.last()[0]) < 255);
        // The toolbar clock follows the play position.
        QVERIFY(window->pTimeWidget->nTime > 0);

        // Playback goes by the time measured, not by the number of ticks.
        const int before = window->pTimeWidget->nTime;
        fx.clock.Advance(400);
        fx.Tick(window.get());
        QVERIFY(window->pTimeWidget->nTime - before >= 400);

        // The add-fixtures dialog stops playback; the last levels are still sent.
        window->bPatchDialogOpen = true;
        const QByteArray frozen = Universe(window.get(), 0);
        device->ClearFrames();
        fx.Tick(window.get(), 4);
        QCOMPARE(DmxFrames(device, 1).size(), 4);
        for (const CVirtualInterface::Frame& frame : DmxFrames(device, 1))
            QCOMPARE(frame.Payload(), frozen);
        window->bPatchDialogOpen = false;
    }

    void closeStopsPlaybackAndOutput()
    {
        CMainWindowFixture fx;
        CVirtualInterface* device = CMainWindowFixture::Add(0x9320, "GTA001", "Glow Tamer 1024");
        QPointer<GTProject> window = fx.OpenDemo().release();
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->theShow.pCurScene = window->theShow.sceneArray[0];
        QVERIFY(window->theShow.StartPlaying(false, false));
        fx.Tick(window.data());
        QVERIFY(window->close());
        QVERIFY(!window->bDmxOutput);
        QVERIFY(window->theShow.bStopRequest);
        device->ClearFrames();
        fx.Tick(window.data());
        QVERIFY(!window->theShow.bPlaying);
        QCOMPARE(device->FramesReceived(), 0);
        delete window.data();
    }

    void closeWritesSettings()
    {
        CMainWindowFixture fx;
        QPointer<GTProject> window = new GTProject(QString());
        const QString untitled = window->strCurrentFile;
        QVERIFY(window->close());
        QTRY_VERIFY(window.isNull()); // deleted on close
        QFile ini(fx.dir.filePath("GTP.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(ini.readAll()).contains("LastShow=1|\n"));
        QVERIFY(!untitled.isEmpty());
        QVERIFY(fx.prompt.questions().isEmpty());
    }

    void failedSettingsWriteReported()
    {
        CMainWindowFixture fx;
        CGTPaths::SetSettingsFile(fx.dir.filePath("missing/folder/GTP.ini"));
        {
            std::unique_ptr<GTProject> window(new GTProject(QString()));
        }
        QCOMPARE(fx.prompt.questions().size(), 1);
        QCOMPARE(fx.prompt.questions()[0].title, QString("Warning"));
        QVERIFY(fx.prompt.questions()[0].text.contains("missing/folder/GTP.ini"));
    }

    void closeCancelledKeepsRunning()
    {
        CMainWindowFixture fx;
        CMainWindowFixture::Add(0x9320, "GTA001", "Glow Tamer 512");
        QPointer<GTProject> window = new GTProject(QString());
        window->bModified = true;
        fx.prompt.Answer(CPromptService::Cancel);
        QVERIFY(!window->close());
        QVERIFY(!window.isNull());
        QVERIFY(window->bDmxOutput);
        QCOMPARE(fx.prompt.questions().size(), 1);
        QCOMPARE(fx.prompt.questions()[0].text,
                 QString("The project has been modified. Do you want to save your changes?"));
        fx.prompt.Answer(CPromptService::Discard);
        QVERIFY(window->close());
        QTRY_VERIFY(window.isNull());
    }
};

QTEST_MAIN(TestGTProject)
#include "tst_gtproject.moc"
