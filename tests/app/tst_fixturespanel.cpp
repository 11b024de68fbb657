// The Fixtures panel inside the main window: a show file's plan, places saved again, group keys
// through the window's key routing, live drawing while a scene or an effect preview plays, and the
// plan kept across the stand-alone page.
#include "fixtures/fixtureitem.h"
#include "fixtures/fixturesview.h"
#include "fixtures/fixtureswnd.h"
#include "fixtures/matrixitem.h"
#include "model/fixture.h"
#include "model/fixtureprofile.h"
#include "model/matrix.h"
#include "tests/support/mainwindowfixture.h"

#include <QKeyEvent>
#include <QTimer>

namespace
{
// Two RGB fixtures at (40, 60) and (100, 60), a 2 x 1 matrix at (200, 150), a scene playing them
// red, and a group under F2 holding the second fixture.
QString SavePlanShow(CMainWindowFixture& fx)
{
    // Builds a four-universe show with a fixture plan and saves it, returning its path or an empty
    // string when saving fails.
    const QString path = fx.dir.filePath("Projects/plan.vk2");
    CTestShow test(4);
    CFixtureProfile* rgb = test.Own(MakeTestProfile("R G B"));
    CFixture* a = test.Patch(rgb, 0, 0, 1);
    CFixture* b = test.Patch(rgb, 3, 0, 2);
    a->ptPos = QPoint(40, 60);
    b->ptPos = QPoint(100, 60);
    CMatrix* matrix = test.show.AddMatrix(rgb, 5, 2, 1, nullptr);
    matrix->ptPos = QPoint(200, 150);
    for (int k = 0; k < 2; ++k)
    {
        // k = 0 gives address 10 and id 10, k = 1 address 13 and id 11; nMatrixId is the same 5
        // passed to AddMatrix.
        CFixture* member = test.Patch(rgb, 10 + 3 * k, 0, 10 + k);
        member->nMatrixId = 5;
        member->ptPos = QPoint(20 * k, 0); // its cell, as the plan saves it
        matrix->matrixFixtArray.append(member);
        // Two 20 x 20 cells side by side, at x = 0 and x = 20.
        matrix->rectArray.append(QRect(20 * k, 0, 20, 20));
    }
    test.show.sceneRect = QRect(0, 0, 700, 450);
    // Only b is selected when the shortcut is made, so F2's group holds b alone.
    test.show.selFixtArray = {b};
    test.show.AddGroupShortCut("F2");
    test.show.selFixtArray = {a, b, matrix->matrixFixtArray[0], matrix->matrixFixtArray[1]};
    CScene* scene = test.show.AddScene(0, "Red");
    // 0, 3, 10 and 13 are each fixture's first channel, R in "R G B", so the step records full red
    // on all four.
    for (int address : {0, 3, 10, 13})
        GTDmxWrite(test.show.workDmxArray, 4, 0, address, 255);
    scene->AddStep(0, nullptr);
    // A long wait keeps the one step showing through the few ticks liveWhilePlaying runs.
    scene->stepArray[0]->nWait = 5000;
    // Cleared so the saved show opens with nothing selected.
    test.show.selFixtArray.clear();
    QDir().mkpath(QFileInfo(path).path());
    if (!test.show.Save(path))
        return QString();
    return path;
}

std::unique_ptr<GTProject> Open(const QString& path)
{
    std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow(path);
    // Cleared so later checks of bModified see only what the panel changes.
    window->bModified = false;
    return window;
}

void PressKey(GTProject* window, int key)
{
    // sendEvent delivers at once, so the window's key routing has run before the caller checks the
    // selection.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}
} // namespace

class TestFixturesPanel : public QObject
{
    Q_OBJECT

private slots:
    void planOfAShowFile()
    {
        CMainWindowFixture fx;
        const QString path = SavePlanShow(fx);
        QVERIFY(!path.isEmpty());
        std::unique_ptr<GTProject> window = Open(path);
        CFixturesView* view = window->pFixturesWnd->pView;
        QCOMPARE(view->sceneRect, QRect(0, 0, 700, 450));
        QCOMPARE(view->fixtItemArray.size(), 2);
        QCOMPARE(view->fixtItemArray[0]->rect.topLeft(), QPoint(40, 60));
        QCOMPARE(view->fixtItemArray[1]->rect.topLeft(), QPoint(100, 60));
        QCOMPARE(view->matrixItemArray.size(), 1);
        QCOMPARE(view->matrixItemArray[0]->rect, QRect(QPoint(200, 150), QPoint(238, 168)));

        // A moved item and the view's settings are what the next save writes.
        view->fixtItemArray[1]->rect.moveTopLeft(QPoint(300, 320));
        view->matrixItemArray[0]->rect.moveTopLeft(QPoint(20, 300));
        window->pFixturesWnd->ZoomIn();
        window->pFixturesWnd->Lock();
        // Moving items, zooming and locking mark the show modified, so the save below has changes
        // to write.
        QVERIFY(window->bModified);
        QVERIFY(window->SaveFile(path));
        window.reset();
        window = Open(path);
        view = window->pFixturesWnd->pView;
        QCOMPARE(view->fixtItemArray[1]->rect.topLeft(), QPoint(300, 320));
        QCOMPARE(view->matrixItemArray[0]->rect.topLeft(), QPoint(20, 300));
        // The lock is read back from the file.
        QVERIFY(view->bMoveLocked);
        // The zoom is not saved.
        QCOMPARE(view->fZoom, 1.0f);
    }

    void groupKeyThroughTheWindow()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window = Open(SavePlanShow(fx));
        CShow& show = window->theShow;
        // The first F2 selects the group's fixture; the second press clears the selection.
        PressKey(window.get(), Qt::Key_F2);
        QCOMPARE(show.selFixtArray.size(), 1);
        QCOMPARE(show.selFixtArray[0]->nId, 2);
        QVERIFY(window->pFixturesWnd->pDelFixturesAct->isEnabled());
        PressKey(window.get(), Qt::Key_F2);
        QVERIFY(show.selFixtArray.isEmpty());
    }

    void liveWhilePlaying()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window = Open(SavePlanShow(fx));
        CShow& show = window->theShow;
        CFixturesWnd* panel = window->pFixturesWnd;
        show.pCurScene = show.sceneArray[0];
        QVERIFY(show.StartPlaying(false, false));
        QVERIFY(panel->pView->bPlaying);
        // The view is disabled while playing, so its items cannot be picked.
        QVERIFY(!panel->pView->isEnabled());
        // A group key is not taken while playing.
        PressKey(window.get(), Qt::Key_F2);
        QVERIFY(show.selFixtArray.isEmpty());
        // Ticks let the player send the step before the view is grabbed.
        fx.Tick(window.get(), 4);
        const QImage image = panel->pView->grab().toImage();
        // (45, 65) lies inside fixture a at (40, 60), (225, 155) inside the matrix at (200, 150);
        // both draw the played red.
        QCOMPARE(image.pixelColor(45, 65), QColor(Qt::red));
        QCOMPARE(image.pixelColor(225, 155), QColor(Qt::red));
        show.StopPlaying(nullptr, false);
        fx.Tick(window.get());
        QVERIFY(!panel->pView->bPlaying);
        QVERIFY(panel->pView->isEnabled());

        // An effect preview draws live levels too.
        show.StartEffectPlaying();
        QVERIFY(panel->pView->bPlaying);
        show.StopEffectPlaying();
        QVERIFY(!panel->pView->bPlaying);
    }

    void keptAcrossTheStandAlonePage()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window = Open(SavePlanShow(fx));
        CFixturesView* view = window->pFixturesWnd->pView;
        view->fixtItemArray[0]->rect.moveTopLeft(QPoint(400, 200));
        // A selection and a zoom set before leaving must come back with the panel.
        view->fixtItemArray[0]->SelectAll();
        window->pFixturesWnd->UpdateSelection();
        window->pFixturesWnd->ZoomOut();
        window->standAloneAct->trigger();
        // The stand-alone page destroys the panel, so the plan must be kept outside it.
        QVERIFY(!window->pFixturesWnd);
        // Saving meanwhile keeps the places the plan had.
        QVERIFY(window->SaveFile(fx.dir.filePath("Projects/copy.vk2")));
        window->standAloneAct->trigger();
        view = window->pFixturesWnd->pView;
        QCOMPARE(view->fixtItemArray[0]->rect.topLeft(), QPoint(400, 200));
        // ZoomOut from 1.0 gives 0.5, kept across the page even though a save does not write the
        // zoom.
        QCOMPARE(view->fZoom, 0.5f);
        QCOMPARE(window->theShow.selFixtArray.size(), 1);
        QVERIFY(view->fixtItemArray[0]->bSelected);
    }
};

QTEST_MAIN(TestFixturesPanel)
#include "tst_fixturespanel.moc"
