// Through the main window: levels set on the Channels tab go into the selected step, the step
// plays, and the interface receives them; the levels monitor shows the same output.
#include "model/fixturelevels.h"
#include "model/scene.h"
#include "model/step.h"
#include "profiles/channelswnd.h"
#include "profiles/dmxchannelswnd.h"
#include "profiles/dmxlevelsdlg.h"
#include "profiles/dmxlevelswnd.h"
#include "profiles/dmxpresetctrl.h"
#include "profiles/dmxsliderctrl.h"
#include "scenes/sceneswnd.h"
#include "scenes/stepstablewnd.h"
#include "scenes/stepswnd.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/testshow.h"
#include "widgets/gtslider.h"

#include <QDir>
#include <QLabel>
#include <QSpinBox>
#include <QAction>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <memory>

namespace
{
// A show with one RGB fixture at address 1 and a scene of one dark step.
void SaveShow(const QString& path)
{
    CTestShow test(4);
    CFixture* fixture = test.Patch(test.Own(MakeTestProfile("R G B")), 0);
    test.show.selFixtArray = {fixture};
    CScene* scene = test.show.AddScene(0, "Intro");
    scene->AddStep(0, nullptr);
    QVERIFY(test.show.Save(path));
}

// Answers every message with its default and, while it is up, paints the Channels tab and checks
// that no fader still points into a show that is gone.
class CPaintingPrompt : public CScriptedPrompt
{
public:
    int Message(Icon icon, const QString& title, const QString& text, int buttons, int defaultButton) override
    {
        if (pRow)
        {
            pRow->grab();
            for (const CDmxSliderCtrl* fader : pRow->sliderArray)
                linked += fader->pFixture || fader->pChannel || fader->pPresetCtrl->pChannel ||
                          fader->pPresetCtrl->pProfile;
            ++messages;
        }
        return CScriptedPrompt::Message(icon, title, text, buttons, defaultButton);
    }

    CDmxChannelsWnd* pRow = nullptr;
    int messages = 0;
    int linked = 0;
};
} // namespace

class TestChannelsEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void fadersIntoStepOntoInterface()
    {
        CMainWindowFixture fx;
        CVirtualInterface* device = fx.Add("GTA001");
        const QString path = fx.dir.filePath("Projects/Channels.vk2");
        QDir().mkpath(fx.dir.filePath("Projects"));
        SaveShow(path);

        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow(path);
        CShow& show = window->theShow;
        CDmxChannelsWnd* row = window->pChannelsWnd->pChannelsWnd;
        // Loading the show labelled the faders.
        QCOMPARE(row->sliderArray[0]->pNameLabel->text(), QString("R"));
        QCOMPARE(row->sliderArray[2]->pNameLabel->text(), QString("B"));

        window->pPresetTabWidget->setCurrentIndex(1);
        QVERIFY(!window->bPresetsTab);

        // The step selected in the steps panel.
        CScene* scene = show.sceneArray[0];
        QCOMPARE(show.pCurScene, scene);
        QTableWidget* steps = window->pSceneStepsWnd->pTableWnd;
        steps->clearSelection();
        QVERIFY(scene->selStepArray.isEmpty());
        steps->selectRow(0);
        QCOMPARE(scene->selStepArray, QList<CStep*>{scene->stepArray[0]});

        row->sliderArray[0]->pSpinBox->setValue(10);
        row->sliderArray[2]->pSlider->setValue(30);
        row->sliderArray[99]->pSpinBox->setValue(200);
        QVERIFY(window->bModified);
        CStep* step = scene->stepArray[0];
        const CFixtureLevels* fixture = step->GetFixtureLevels(show.patchFixtArray[0]);
        QCOMPARE(QList<int>({fixture->GetLevel(0), fixture->GetLevel(1), fixture->GetLevel(2)}),
                 QList<int>({10, 0, 30}));
        QCOMPARE(int(step->GetFixtureLevels(show.GetVirtualFixture(99, 0))->GetLevel(0)), 200);

        window->dmxLevelsAct->trigger();
        QVERIFY(window->bDmxLevelsShown);
        CDMXLevelsDlg* monitor = window->pDmxLevelsDlg;
        QVERIFY(monitor && monitor->isVisible());

        // Played from the step alone: the work levels are cleared first.
        for (int u = 0; u < show.nNbUniverses; ++u)
            std::memset(show.workDmxArray[u], 0, DMX_UNIVERSE_SIZE);
        window->pScenesWnd->ToolAction(CSceneListWnd::ActPlay)->trigger();
        fx.Tick(window.get(), 3);
        QVERIFY(show.bPlaying);
        const QByteArray sent = device->OutputLevels(0);
        QCOMPARE(sent.size(), 512);
        QCOMPARE(QList<int>({uchar(sent[0]), uchar(sent[1]), uchar(sent[2]), uchar(sent[99])}),
                 QList<int>({10, 0, 30, 200}));
        QCOMPARE(sent.count(char(0)), 509);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(monitor->pLevelsWnd->levelArray.data()), 512),
                 sent);

        // Escape closes the monitor; the tick stops refreshing it.
        QTest::keyClick(monitor, Qt::Key_Escape);
        QVERIFY(!window->bDmxLevelsShown);
        QVERIFY(!monitor->isVisible());
        show.SetLiveDmxChan(0, 300, 5, true);
        fx.Tick(window.get());
        QCOMPARE(uchar(device->OutputLevels(0)[300]), uchar(5));
        QCOMPARE(int(monitor->pLevelsWnd->levelArray[300]), 0);

        QVERIFY(!window->dmxLevelsAct->isChecked());

        // The action shows it again, then closes it.
        window->dmxLevelsAct->trigger();
        QVERIFY(monitor->isVisible() && window->bDmxLevelsShown);
        QCOMPARE(window->pDmxLevelsDlg, monitor);
        window->dmxLevelsAct->trigger();
        QVERIFY(!monitor->isVisible() && !window->bDmxLevelsShown);
        QVERIFY(!window->dmxLevelsAct->isChecked());

        show.StopPlaying(nullptr, false);
        fx.Tick(window.get());
        window->bModified = false;
    }

    void reloadKeepsNoPointerIntoTheOldShow()
    {
        CMainWindowFixture fx;
        // In place of the fixture's prompt.
        CPaintingPrompt prompt;
        const QString first = fx.dir.filePath("First.vk2");
        SaveShow(first);
        // A fixture in universe 7: a window of 4 universes asks about it while reading.
        const QString wide = fx.dir.filePath("Wide.vk2");
        {
            CTestShow test(8);
            test.Patch(test.Own(MakeTestProfile("P T")), 0, 7);
            QVERIFY(test.show.Save(wide));
        }

        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow(first);
        QCOMPARE(window->theShow.nNbUniverses, 4);
        CDmxChannelsWnd* row = window->pChannelsWnd->pChannelsWnd;
        QVERIFY(row->sliderArray[0]->pFixture);
        window->show();
        window->pPresetTabWidget->setCurrentIndex(1);
        prompt.pRow = row;
        window->LoadFile(wide);
        QVERIFY(prompt.messages > 0);
        QCOMPARE(prompt.linked, 0);
        // Refused: an empty show, and the faders follow it.
        QVERIFY(window->theShow.patchFixtArray.isEmpty());
        QVERIFY(!row->sliderArray[0]->pFixture);
        prompt.pRow = nullptr;
        window.reset();
    }
};

QTEST_MAIN(TestChannelsEndToEnd)
#include "tst_channelsendtoend.moc"
