#pragma once

#include "app/gtproject.h"
#include "base/gtpaths.h"
#include "interfaces/ftdi/ftdriver.h"
#include "interfaces/ftdi/virtualbackend.h"
#include "model/scene.h"
#include "model/step.h"
#include "tests/support/fakeclock.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testshow.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

// Where the main window is tested: virtual interfaces only, a clock that never waits, scripted
// prompts, and a working folder and settings file of the test's own. The test makes the window;
// the clock outlives it, since the interfaces still talk while they close.
struct CMainWindowFixture
{
    QTemporaryDir dir;
    CFakeClock clock;
    CScriptedPrompt prompt;

    CMainWindowFixture()
    {
        FtSetRealInterfacesEnabled(false);
        FtVirtualBackEnd().RemoveAll();
        CGTPaths::SetWorkFolder(dir.path());
        CGTPaths::SetSettingsFile(dir.filePath("GTP.ini"));
    }
    ~CMainWindowFixture()
    {
        FtVirtualBackEnd().RemoveAll();
        CGTPaths::Reset();
    }

    // One interface of the default family and description.
    static CVirtualInterface* Add(const QByteArray& serial)
    {
        CVirtualInterface::Config config;
        config.serialNumber = serial;
        return FtVirtualBackEnd().Add(config);
    }
    static CVirtualInterface* Add(quint16 pid, const QByteArray& serial, const QByteArray& description)
    {
        CVirtualInterface::Config config;
        config.usPid = pid;
        config.serialNumber = serial;
        config.description = description;
        return FtVirtualBackEnd().Add(config);
    }

    // The main window on the show at path (untitled without one), as the tests open it: its timer
    // stopped, so that the test plays it tick by tick (Tick), and the interfaces' threads idle. The
    // timer runs from the end of the start-up, and the splash lets events through after that: on a
    // loaded machine a tick comes before the window is returned, and its frames must have arrived
    // before the test clears or counts any.
    static std::unique_ptr<GTProject> OpenWindow(const QString& path = QString())
    {
        std::unique_ptr<GTProject> window(new GTProject(path));
        window->pTimer->stop();
        WaitIdle(window.get());
        return window;
    }
    // The window on the two-step show (SaveTwoStepShow), saved as name in the Projects folder.
    std::unique_ptr<GTProject> OpenDemo(const QString& name = QStringLiteral("demo.vk2"));

    // One tick of the main timer, 25 ms later; the interfaces' threads are then waited for, so that
    // each tick's frames have arrived (the tick itself never waits for them).
    void Tick(GTProject* window, int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
        {
            clock.Advance(GTProject::kTickMs);
            window->OnTimer();
            WaitIdle(window);
        }
    }
    // Waits (real time) until the interfaces' threads have handled every frame handed to them, and
    // takes in what they found: the frames a virtual interface then holds are all it will get
    // until the next tick.
    static void WaitIdle(GTProject* window)
    {
        if (!window->usbManager.WaitIdle())
            QTest::qFail("an interface's thread is stuck", __FILE__, __LINE__);
    }
};

// Saves a small show to path: one RGB fixture at address 1 and a scene of two steps: red for
// 100 ms, then a 200 ms fade to blue. The window must not exist yet (the show stands in for pShow
// meanwhile).
inline void SaveTwoStepShow(const QString& path)
{
    CTestShow test(4);
    CFixture* fixture = test.Patch(test.Own(MakeTestProfile("R G B")), 0);
    test.show.selFixtArray = {fixture};
    CScene* scene = test.show.AddScene(0, "Intro");
    const uchar levels[2][3] = {{255, 0, 0}, {0, 0, 200}};
    for (int i = 0; i < 2; ++i)
    {
        for (int c = 0; c < 3; ++c)
            GTDmxWrite(test.show.workDmxArray, 4, 0, c, levels[i][c]);
        scene->AddStep(i, nullptr);
        scene->stepArray[i]->nFade = i == 0 ? 0 : 200;
        scene->stepArray[i]->nWait = i == 0 ? 100 : 1000;
    }
    QDir().mkpath(QFileInfo(path).path());
    QVERIFY(test.show.Save(path));
}

inline std::unique_ptr<GTProject> CMainWindowFixture::OpenDemo(const QString& name)
{
    const QString path = dir.filePath("Projects/" + name);
    SaveTwoStepShow(path);
    return OpenWindow(path);
}
