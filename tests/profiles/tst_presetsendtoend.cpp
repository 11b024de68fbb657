// Through the main window: a gobo preset chosen on the Presets tab for two selected fixtures goes
// into the selected step, the step plays and the interface receives it; a position stored on the
// pan/tilt pad is in the settings file written at exit.
#include "profiles/dmxpresetswnd.h"
#include "profiles/pantiltwnd.h"
#include "profiles/pospreset.h"
#include "profiles/presetswnd.h"
#include "profiles/selpresetslist.h"
#include "profiles/selpresetswnd.h"
#include "profiles/selpresetwnd.h"
#include "scenes/scenelistwnd.h"
#include "scenes/sceneswnd.h"
#include "scenes/stepstablewnd.h"
#include "scenes/stepswnd.h"
#include "tests/profiles/presetrig.h"
#include "tests/support/mainwindowfixture.h"

#include <QAction>
#include <QFile>
#include <QTabWidget>
#include <QTimer>

#include <cstring>
#include <memory>

namespace
{
// Two RGBW fixtures with a gobo wheel (channel 4: "Open", "Star", "Cone") at addresses 1 and 11,
// and a scene of one dark step.
void SaveShow(const QString& path)
{
    CTestShow test(4);
    CFixtureProfile* profile = test.Own(MakePresetProfile("R G B W X", 4, "Profiles/RGBWGobo.vkp"));
    CFixture* a = test.Patch(profile, 0);
    test.Patch(profile, 10);
    test.show.selFixtArray = {a};
    test.show.AddScene(0, "Intro")->AddStep(0, nullptr);
    QDir().mkpath(QFileInfo(path).path());
    QVERIFY(test.show.Save(path));
}
} // namespace

class TestPresetsEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void goboPresetOntoTheInterface()
    {
        CMainWindowFixture fx;
        CVirtualInterface* device = fx.Add("GTA001");
        const QString path = fx.dir.filePath("Projects/Gobos.vk2");
        SaveShow(path);

        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow(path);
        window->pPresetTabWidget->setCurrentIndex(0);
        QVERIFY(window->bPresetsTab);
        CShow& show = window->theShow;
        QCOMPARE(show.patchFixtArray.size(), 2);
        CFixture* a = show.patchFixtArray[0];
        CFixture* b = show.patchFixtArray[1];

        CScene* scene = show.sceneArray[0];
        QCOMPARE(show.pCurScene, scene);
        QTableWidget* steps = window->pSceneStepsWnd->pTableWnd;
        steps->clearSelection();
        steps->selectRow(0);
        show.selFixtArray = {a, b};
        show.UpdateSelection();

        CDmxPresetsWnd* content = window->pPresetsWnd->pDmxPresetsWnd;
        QVERIFY(content->pCurColorPicker);
        CSelPresetsWnd* panel = content->presetsWndArray.value(content->nCurPresetsWnd);
        QVERIFY(panel);
        CSelPresetWnd* gobo = nullptr;
        for (CSelPresetWnd* pane : panel->presetWndArray)
        {
            if (pane->pChannel->nType == gtChannelGoboWheel)
                gobo = pane;
        }
        QVERIFY(gobo && gobo->pList);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ClickRow(gobo->pList, 1); // "Star", default 50
        QCOMPARE(CPresetRig::StepLevel(scene, a, 4), 50);
        QCOMPARE(CPresetRig::StepLevel(scene, b, 4), 50);

        for (int u = 0; u < show.nNbUniverses; ++u)
            std::memset(show.workDmxArray[u], 0, DMX_UNIVERSE_SIZE);
        window->pScenesWnd->ToolAction(CSceneListWnd::ActPlay)->trigger();
        fx.Tick(window.get(), 3);
        QVERIFY(show.bPlaying);
        const QByteArray sent = device->OutputLevels(0);
        QCOMPARE(sent.size(), 512);
        QCOMPARE(uchar(sent[4]), uchar(50));
        QCOMPARE(uchar(sent[14]), uchar(50));
        show.StopPlaying(nullptr, false);
        fx.Tick(window.get());

        // A position saved on the 16-bit pad is written with the settings at exit.
        CPanTiltWnd* pad = content->panTiltArray[1];
        pad->SetPanTilt(0x12, 0x34, 0x56, 0x78, true);
        pad->pPosPreset->SavePos(2);
        window->bModified = false;
        window.reset();
        QFile settings(fx.dir.filePath("GTP.ini"));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(settings.readAll());
        QVERIFY2(text.contains(QStringLiteral("PosPresets=32767;32767|32767;32767|4694;13432|")),
                 qPrintable(text));
    }
};

QTEST_MAIN(TestPresetsEndToEnd)
#include "tst_presetsendtoend.moc"
