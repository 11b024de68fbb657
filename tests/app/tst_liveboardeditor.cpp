// The live board as the editor sees it once the board is left: the show as stored, whatever the
// board's dimmer did to the output, and the DMX levels window back in front of the main window.
#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "profiles/dmxlevelsdlg.h"
#include "profiles/dmxpresetswnd.h"
#include "profiles/presetswnd.h"
#include "scenes/dimmerwnd.h"
#include "scenes/livebuttonswnd.h"
#include "scenes/livetoolbarwnd.h"
#include "scenes/programswnd.h"
#include "scenes/stepswnd.h"
#include "app/scenestabwidget.h"
#include "scenes/livewnd.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/keyboard.h"
#include "tests/support/showwatch.h"
#include "widgets/colorpicker.h"
#include "widgets/sliderctrl.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <memory>

namespace
{
// Clicks into a number box, replaces its text with value and presses Return, as a user types it.
// The click makes its window the active one, as a window manager does.
void Type(QSpinBox* box, const QString& value)
{
    box->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(box->window()));
    QTest::mouseClick(box->findChild<QLineEdit*>(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), box);
    PressKey(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), value);
    PressKey(Qt::Key_Return);
}

// One RGB fixture at address 1 and a scene on the live board (key 1) whose one step is pure blue.
void SaveBlueShow(const QString& path)
{
    CTestShow test(4);
    CFixture* fixture = test.Patch(test.Own(MakeTestProfile("R G B")), 0);
    test.show.selFixtArray = {fixture};
    CScene* scene = test.show.AddScene(0, "Blue");
    GTDmxWrite(test.show.workDmxArray, 4, 0, 2, 255);
    scene->AddStep(0, nullptr);
    scene->stepArray[0]->nWait = 1000;
    scene->UpdateLen();
    scene->bLive = true;
    scene->SetShortCut("1");
    QDir().mkpath(QFileInfo(path).path());
    QVERIFY(test.show.Save(path));
}

QByteArray StepLevels(const CShow& show)
{
    return show.sceneArray.value(0) && !show.sceneArray[0]->stepArray.isEmpty()
               ? show.sceneArray[0]->stepArray[0]->fixtLevelsArray.value(0)->levelArray
               : QByteArray();
}

QByteArray WorkLevels(const CShow& show)
{
    return QByteArray(reinterpret_cast<const char*>(show.workDmxArray[0]), 3);
}

} // namespace

class TestLiveBoardEditor : public QObject
{
    Q_OBJECT

private slots:
    void liveDimmerNeverReachesTheSteps_data()
    {
        QTest::addColumn<bool>("played");
        QTest::newRow("scene played on the board") << true;
        QTest::newRow("nothing played") << false;
    }

    // The board's dimmer at 10 dims the output; once the board is left, the editor shows the step
    // as stored, an edit of green stores green alone, and so does the file.
    void liveDimmerNeverReachesTheSteps()
    {
        QFETCH(bool, played);
        CMainWindowFixture fx;
        const QString path = fx.dir.filePath("Projects/blue.vk2");
        SaveBlueShow(path);
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow(path);
        CShow& show = window->theShow;
        const QByteArray blue("\x00\x00\xff", 3);
        QCOMPARE(StepLevels(show), blue);
        window->pPresetTabWidget->setCurrentIndex(0);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        show.selFixtArray = {show.patchFixtArray[0]};
        show.UpdateSelection();
        CColorPicker* picker = window->pPresetsWnd->pDmxPresetsWnd->pCurColorPicker;
        QVERIFY(picker);
        QCOMPARE(picker->pSliderB->pSpinBox->value(), 255);

        window->liveAct->trigger();
        CLiveWnd* board = window->pLiveWnd;
        QVERIFY(QTest::qWaitForWindowActive(board));
        if (played)
        {
            PressKey(Qt::Key_1);
            QCOMPARE(board->pScenesWnd->playArray, QList<int>{0});
        }
        Type(board->pDimmerWnd->pSliderCtrl->pSpinBox, "10");
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(show.liveOpt.nDimmer, 10);
        fx.Tick(window.get(), 4);
        QCOMPARE(int(show.outDmxArray[0][2]), played ? 51 : 0);
        PressKey(Qt::Key_Escape);
        QVERIFY(!board->isVisible());
        QVERIFY(window->isVisible() && !window->bLiveMode);
        QCOMPARE(show.liveOpt.nDimmer, 10); // kept for the next opening

        QCOMPARE(WorkLevels(show), blue);
        QCOMPARE(picker->pSliderB->pSpinBox->value(), 255);
        QCOMPARE(StepLevels(show), blue);
        Type(picker->pSliderG->pSpinBox, "100");
        QVERIFY(!QTest::currentTestFailed());
        const QByteArray edited("\x00\x64\xff", 3);
        QCOMPARE(StepLevels(show), edited);
        QVERIFY(window->bModified);
        window->saveAct->trigger();
        QVERIFY(!window->bModified);
        window.reset();

        window = CMainWindowFixture::OpenWindow(path);
        QCOMPARE(StepLevels(window->theShow), edited);
    }

    // No scene is current in the editor (the programs tab is shown, and there is no program): the
    // board plays its scene by its key, with beam-on. Once the board is left no reselection writes
    // the work levels, so leaving itself must empty them: they are all 0, and a step made then
    // (of a new program, which takes the work levels as they are) stores nothing of the board's
    // output.
    void leavingEmptiesTheWorkLevelsWithNoSceneCurrent()
    {
        CMainWindowFixture fx;
        const QString path = fx.dir.filePath("Projects/blue.vk2");
        SaveBlueShow(path);
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow(path);
        CShow& show = window->theShow;
        window->pSceneTabWidget->setCurrentIndex(1);
        QVERIFY(window->bProgramsMode);
        QVERIFY(!show.pCurScene);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        show.selFixtArray = {show.patchFixtArray[0]};
        show.UpdateSelection();

        window->liveAct->trigger();
        CLiveWnd* board = window->pLiveWnd;
        QVERIFY(QTest::qWaitForWindowActive(board));
        PressKey(Qt::Key_1);
        QCOMPARE(board->pScenesWnd->playArray, QList<int>{0});
        QTest::mouseClick(board->pToolBarWnd->pBeamOnButton, Qt::LeftButton);
        QVERIFY(show.liveOpt.bBeamOn);
        fx.Tick(window.get(), 4);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(show.outDmxArray[0]), 3),
                 QByteArray("\xff\xff\xff", 3));
        PressKey(Qt::Key_Escape);
        QVERIFY(!board->isVisible() && window->isVisible());
        QVERIFY(!show.pCurScene);

        const QByteArray dark(DMX_UNIVERSE_SIZE, '\0');
        for (int u = 0; u < show.nNbUniverses; ++u)
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(show.workDmxArray[u]), DMX_UNIVERSE_SIZE),
                     dark);
        window->pProgramsWnd->ToolAction(CSceneListWnd::ActAdd)->trigger();
        window->pProgramStepsWnd->actionArray[CStepsWnd::ActAdd]->trigger();
        QCOMPARE(show.programArray.size(), 1);
        const CScene* program = show.programArray[0];
        QCOMPARE(program->stepArray.size(), 1);
        const QList<CFixtureLevels*>& levels = program->stepArray[0]->fixtLevelsArray;
        QCOMPARE(levels.size(), 1);
        QCOMPARE(levels[0]->levelArray, QByteArray(3, '\0'));
    }

    // The levels window the board hands back shows in front of the main window, after it, and is
    // the active window, as when the user opens it; its action stays ticked.
    void levelsWindowInFrontAfterTheBoard()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->dmxLevelsAct->trigger();
        window->liveAct->trigger();
        CLiveWnd* board = window->pLiveWnd;
        QVERIFY(QTest::qWaitForWindowActive(board));
        QPointer<CDMXLevelsDlg> onBoard = window->pDmxLevelsDlg;
        QVERIFY(onBoard && onBoard->parentWidget() == board && onBoard->isVisible());

        // A window manager stacks the levels window over the main window only when it maps after it.
        int levelsShownBefore = -1;
        const CShowWatch watch(
            window.get(),
            [&] { levelsShownBefore = window->pDmxLevelsDlg && window->pDmxLevelsDlg->isVisible(); });
        PressKey(Qt::Key_Escape);
        QVERIFY(!board->isVisible());
        QVERIFY(!onBoard);
        CDMXLevelsDlg* levels = window->pDmxLevelsDlg;
        QVERIFY(levels && levels->parentWidget() == window.get());
        QCOMPARE(levelsShownBefore, 0);
        QVERIFY(levels->isVisible());
        QVERIFY(window->dmxLevelsAct->isChecked() && window->bDmxLevelsShown);
        QVERIFY(QTest::qWaitForWindowActive(levels));
        QCOMPARE(QApplication::activeWindow(), levels);
    }
};

QTEST_MAIN(TestLiveBoardEditor)
#include "tst_liveboardeditor.moc"
