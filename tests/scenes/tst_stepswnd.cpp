#include "tests/scenes/panelfixture.h"

#include "model/fixturelevels.h"
#include "scenes/timestepdlg.h"
#include "widgets/gttimeedit.h"

#include <QAction>
#include <QApplication>
#include <QSpinBox>
#include <QTimer>

namespace
{
// A scene of the scene table, current, with steps of these fade/hold times (ms) on the fixture.
CScene* SceneWithSteps(CPanelFixture& fx, CFixture* fixture, const QList<QPair<int, int>>& times)
{
    fx.scenes()->NewItem();
    CScene* scene = fx.show().sceneArray.last();
    for (int i = 0; i < times.size(); ++i)
        CPanelFixture::AddStep(scene, fixture, QByteArray(3, char(i + 1)), times[i].first, times[i].second);
    fx.scenes()->UpdateShow(int(fx.show().sceneArray.size()) - 1);
    return scene;
}

QList<int> Waits(const CScene* scene)
{
    QList<int> waits;
    for (const CStep* step : scene->stepArray)
        waits << step->nWait;
    return waits;
}

void SelectRows(QTableWidget* table, const QList<int>& rows)
{
    table->clearSelection();
    for (int row : rows)
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Opens the cell editor of a steps cell and returns it.
CGTTimeEdit* OpenTimeEditor(QTableWidget* table, int row, int column)
{
    const QModelIndex index = table->model()->index(row, column);
    table->edit(index);
    return qobject_cast<CGTTimeEdit*>(table->indexWidget(index));
}

// Ends an editor the ordinary way: its value is offered to the cell, then it closes.
void CloseEditor(CStepsWnd* wnd, QWidget* editor)
{
    emit wnd->timeDelegate.commitData(editor);
    emit wnd->timeDelegate.closeEditor(editor);
    QCoreApplication::processEvents();
}
} // namespace

class TestStepsWnd : public QObject
{
    Q_OBJECT

private slots:
    void runningTotals()
    {
        CPanelFixture fx;
        CScene* scene = SceneWithSteps(fx, nullptr, {{0, 1000}, {2000, 500}, {40, 0}});
        QTableWidget* table = fx.sceneSteps()->pTableWnd;
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(CPanelFixture::Column(table, 0), QStringList({"00m 00s 000", "00m 02s 000", "00m 00s 040"}));
        QCOMPARE(CPanelFixture::Column(table, 1), QStringList({"00m 01s 000", "00m 00s 500", "00m 00s 000"}));
        QCOMPARE(CPanelFixture::Column(table, 2), QStringList({"00m 01s 000", "00m 03s 500", "00m 03s 540"}));
        QVERIFY(!(table->item(0, 2)->flags() & Qt::ItemIsEditable));
        // Row 0 is current, and so is its step.
        QCOMPARE(scene->pCurStep, scene->stepArray[0]);
        QCOMPARE(fx.scenes()->pTableWnd->item(0, 4)->text(), QString("00m 03s 540"));

        // Long scenes show hours in every column.
        scene->stepArray[1]->nWait = 4200000;
        fx.sceneSteps()->UpdateScene(-1);
        QCOMPARE(table->item(1, 1)->text(), QString("01h 10m 00s 000"));
        QCOMPARE(table->item(2, 2)->text(), QString("01h 10m 03s 040"));
    }

    void addAfterTheCurrentRow()
    {
        CPanelFixture fx;
        CStepsWnd* wnd = fx.sceneSteps();
        QTableWidget* table = wnd->pTableWnd;
        QVERIFY(!wnd->actionArray[CStepsWnd::ActAdd]->isEnabled());
        // An empty scene, nothing selected: one step of 1 s at row 0.
        CScene* scene = SceneWithSteps(fx, nullptr, {});
        QVERIFY(wnd->actionArray[CStepsWnd::ActAdd]->isEnabled());
        QVERIFY(!wnd->actionArray[CStepsWnd::ActRemove]->isEnabled());
        fx.window->bModified = false;
        wnd->NewStep();
        QCOMPARE(scene->stepArray.size(), 1);
        QCOMPARE(scene->stepArray[0]->nFade, 0);
        QCOMPARE(scene->stepArray[0]->nWait, 1000);
        QCOMPARE(table->currentRow(), 0);
        QVERIFY(fx.window->bModified);
        QCOMPARE(fx.scenes()->pTableWnd->item(0, 4)->text(), QString("00m 01s 000"));

        // A copy of the current step goes after it.
        scene->stepArray[0]->nWait = 700;
        CPanelFixture::AddStep(scene, nullptr, QByteArray(), 0, 300);
        wnd->UpdateScene(0);
        wnd->NewStep();
        QCOMPARE(Waits(scene), QList<int>({700, 700, 300}));
        QCOMPARE(table->currentRow(), 1);
        QCOMPARE(scene->pCurStep, scene->stepArray[1]);
        QCOMPARE(CPanelFixture::Column(table, 2), QStringList({"00m 00s 700", "00m 01s 400", "00m 01s 700"}));

        // Without a current row the new step goes to row 0.
        table->clearSelection();
        QCOMPARE(scene->pCurStep, nullptr);
        wnd->NewStep();
        QCOMPARE(scene->stepArray.size(), 4);
        QCOMPARE(table->currentRow(), 0);
    }

    void removeRows()
    {
        CPanelFixture fx;
        QList<QPair<int, int>> times;
        for (int i = 0; i < 10; ++i)
            times << qMakePair(0, i + 1);
        CScene* scene = SceneWithSteps(fx, nullptr, times);
        CStepsWnd* wnd = fx.sceneSteps();
        QTableWidget* table = wnd->pTableWnd;
        SelectRows(table, {5, 3});
        // The current step is the last selected row in row order.
        QCOMPARE(scene->selStepArray.size(), 2);
        QCOMPARE(scene->pCurStep, scene->stepArray[5]);
        wnd->DelSteps();
        QCOMPARE(Waits(scene), QList<int>({1, 2, 3, 5, 7, 8, 9, 10}));
        QCOMPARE(table->rowCount(), 8);
        QCOMPARE(CPanelFixture::Column(table, 1).at(3), QString("00m 00s 005"));
        QCOMPARE(table->currentRow(), 2);
        QCOMPARE(scene->pCurStep, scene->stepArray[2]);

        table->setCurrentCell(0, 0);
        wnd->DelSteps();
        QCOMPARE(table->currentRow(), 0);
        QCOMPARE(Waits(scene).first(), 2);

        // Delete and Control with Delete remove alike; nothing is taken while the show plays.
        QVERIFY(wnd->OnKeyPressed(Qt::Key_Delete, true));
        QCOMPARE(scene->stepArray.size(), 6);
        fx.show().bPlaying = true;
        QVERIFY(!wnd->OnKeyPressed(Qt::Key_M, true));
        fx.show().bPlaying = false;
        QCOMPARE(scene->stepArray.size(), 6);
    }

    void shortcutsReachTheSteps()
    {
        // The keys go up from the table to the main window, which hands them to the steps.
        CPanelFixture fx;
        CScene* scene = SceneWithSteps(fx, nullptr, {{0, 100}, {0, 200}, {0, 300}});
        CStepsWnd* wnd = fx.sceneSteps();
        QTableWidget* table = wnd->pTableWnd;
        table->setFocus();
        SelectRows(table, {1, 2});

        fx.window->bModified = false;
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(fx.show().clipboardStepArray.size(), 2);
        QVERIFY(!fx.window->bModified);
        QVERIFY(wnd->actionArray[CStepsWnd::ActPaste]->isEnabled());

        // Paste after the current step, twice.
        SelectRows(table, {0});
        QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Waits(scene), QList<int>({100, 200, 300, 200, 300}));
        QCOMPARE(table->currentRow(), 2);
        QVERIFY(fx.window->bModified);
        QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Waits(scene), QList<int>({100, 200, 300, 200, 300, 200, 300}));
        QCOMPARE(table->currentRow(), 4);

        // Cut takes the selection into the clipboard.
        SelectRows(table, {0});
        QTest::keyClick(table, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(fx.show().clipboardStepArray.size(), 1);
        QCOMPARE(fx.show().clipboardStepArray[0]->nWait, 100);
        QCOMPARE(scene->stepArray.size(), 6);

        // Control with A selects every row; Control with M adds after the last.
        QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(scene->selStepArray.size(), 6);
        QCOMPARE(scene->pCurStep, scene->stepArray[5]);
        QTest::keyClick(table, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(scene->stepArray.size(), 7);

        // The clipboard serves the program steps too.
        fx.programs()->NewItem();
        fx.window->bProgramsMode = true;
        fx.programSteps()->pTableWnd->setFocus();
        QTest::keyClick(fx.programSteps()->pTableWnd, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(fx.show().programArray[0]->stepArray.size(), 1);
        QCOMPARE(fx.show().programArray[0]->stepArray[0]->nWait, 100);

        // Other keys stay the table's own.
        fx.window->bProgramsMode = false;
        QCOMPARE(table->currentRow(), 6);
        QTest::keyClick(table, Qt::Key_Up);
        QCOMPARE(table->currentRow(), 5);
    }

    void cellEditsAndTheTimeEditor()
    {
        CPanelFixture fx;
        CScene* scene = SceneWithSteps(fx, nullptr, {{0, 1000}, {500, 0}, {0, 4200000}});
        CStepsWnd* wnd = fx.sceneSteps();
        QTableWidget* table = wnd->pTableWnd;
        SelectRows(table, {0, 2});

        // An edit changes the step of its row, whatever the current step.
        table->item(1, 0)->setText("00m 00s 000");
        QCOMPARE(scene->stepArray[1]->nFade, 0);
        QCOMPARE(scene->stepArray[1]->nWait, 40); // a step of no time holds 40 ms
        QCOMPARE(table->item(1, 1)->text(), QString("00m 00s 040"));
        QCOMPARE(table->item(2, 2)->text(), QString("01h 10m 01s 040"));
        QCOMPARE(scene->stepArray[0]->nFade, 0);
        QCOMPARE(fx.scenes()->pTableWnd->item(0, 4)->text(), QString("01h 10m 01s 040"));

        // A 70-minute hold opens as 70 minutes; closing unchanged writes nothing.
        fx.window->bModified = false;
        CGTTimeEdit* editor = OpenTimeEditor(table, 2, 1);
        QVERIFY(editor);
        QCOMPARE(editor->pEditMin->value(), 70);
        QCOMPARE(editor->pEditSec->value(), 0);
        CloseEditor(wnd, editor);
        QCOMPARE(scene->stepArray[2]->nWait, 4200000);
        QVERIFY(!fx.window->bModified);
        // A change keeps the hours.
        editor = OpenTimeEditor(table, 2, 1);
        editor->pEditSec->setValue(5);
        CloseEditor(wnd, editor);
        QCOMPARE(scene->stepArray[2]->nWait, 4205000);
        QCOMPARE(table->item(2, 1)->text(), QString("01h 10m 05s 000"));
        QVERIFY(fx.window->bModified);

        // Odd milliseconds the editor cannot show survive a look.
        scene->stepArray[0]->nWait = 999;
        wnd->UpdateScene(-1);
        editor = OpenTimeEditor(table, 0, 1);
        QCOMPARE(editor->pEditMs->value(), 960);
        CloseEditor(wnd, editor);
        QCOMPARE(scene->stepArray[0]->nWait, 999);

        // A text that does not read writes nothing; a refill leaves edits working.
        table->item(0, 1)->setText("later");
        QCOMPARE(scene->stepArray[0]->nWait, 999);
        QCOMPARE(table->item(0, 1)->text(), QString("00m 00s 999"));
        wnd->UpdateScene(-1);
        QVERIFY(!wnd->bUpdating);
        table->item(0, 1)->setText("00m 02s 000");
        QCOMPARE(scene->stepArray[0]->nWait, 2000);
    }

    void timeDialogOnSeveralSteps()
    {
        CPanelFixture fx;
        CScene* scene = SceneWithSteps(fx, nullptr, {{0, 100}, {0, 200}, {0, 300}, {0, 4200000}});
        CStepsWnd* wnd = fx.sceneSteps();
        QTableWidget* table = wnd->pTableWnd;
        SelectRows(table, {1, 3});
        QCOMPARE(scene->pCurStep, scene->stepArray[3]);

        // Opened on the current step's times; only the fade is changed: the 70-minute hold stays.
        int shownMinutes = -1;
        QTimer::singleShot(0,
                           [&]
                           {
                               auto* dialog = qobject_cast<CTimeStepDlg*>(QApplication::activeModalWidget());
                               QVERIFY(dialog);
                               QCOMPARE(dialog->windowTitle(), QString("Time"));
                               shownMinutes = dialog->pHoldEdit->pEditMin->value();
                               dialog->pFadeEdit->pEditSec->setValue(2);
                               dialog->accept();
                           });
        fx.window->bModified = false;
        wnd->TimeSteps();
        QCOMPARE(shownMinutes, 70);
        for (int row : {1, 3})
        {
            QCOMPARE(scene->stepArray[row]->nFade, 2000);
            QCOMPARE(scene->stepArray[row]->nWait, 4200000);
        }
        QCOMPARE(scene->stepArray[2]->nWait, 300);
        QCOMPARE(table->item(1, 1)->text(), QString("01h 10m 00s 000"));
        QVERIFY(fx.window->bModified);

        // Both times 0: a hold of 40 ms.
        QTimer::singleShot(0,
                           [&]
                           {
                               auto* dialog = qobject_cast<CTimeStepDlg*>(QApplication::activeModalWidget());
                               QVERIFY(dialog);
                               dialog->pFadeEdit->setTime(QTime(0, 0));
                               dialog->pHoldEdit->setTime(QTime(0, 0));
                               dialog->accept();
                           });
        wnd->TimeSteps();
        QCOMPARE(scene->stepArray[1]->nFade, 0);
        QCOMPARE(scene->stepArray[3]->nWait, 40);

        // Cancel changes nothing.
        QTimer::singleShot(0,
                           [&]
                           {
                               auto* dialog = qobject_cast<CTimeStepDlg*>(QApplication::activeModalWidget());
                               QVERIFY(dialog);
                               dialog->pHoldEdit->setTime(QTime(0, 5));
                               dialog->reject();
                           });
        wnd->TimeSteps();
        QCOMPARE(scene->stepArray[3]->nWait, 40);
    }

    void programStepsAndActiveChannels()
    {
        CPanelFixture fx;
        CFixture* fixture = fx.PatchRgb(0);
        fx.window->bProgramsMode = true;
        fx.programs()->NewItem();
        CScene* program = fx.show().programArray[0];
        CStepsWnd* wnd = fx.programSteps();
        QCOMPARE(fx.show().pCurScene, program);
        // The scene steps do not act on a program.
        fx.sceneSteps()->NewStep();
        QVERIFY(program->stepArray.isEmpty());
        fx.show().selFixtArray = {fixture};
        fx.show().workDmxArray[0][1] = 90;
        wnd->NewStep();
        QCOMPARE(program->stepArray.size(), 1);
        QVERIFY(program->IsActivChannel(0, 1));
        wnd->DelSteps();
        QVERIFY(program->stepArray.isEmpty());
        QVERIFY(!program->IsActivChannel(0, 1));
    }

    void copiedStepsOutliveTheirFixture()
    {
        // Runs under the sanitizers: pasted steps never bring a removed fixture back.
        CPanelFixture fx;
        CFixture* gone = fx.PatchRgb(0);
        SceneWithSteps(fx, gone, {{0, 100}, {0, 100}});
        CStepsWnd* wnd = fx.sceneSteps();
        wnd->pTableWnd->selectAll();
        wnd->CopySteps();
        QCOMPARE(fx.show().clipboardStepArray.size(), 2);
        // The scene the copies came from goes too.
        fx.scenes()->DelItem();
        QList<CFixture*> removed{gone};
        fx.show().RemoveFixtures(removed, true);

        QVERIFY(fx.show().sceneArray.isEmpty());

        // Neither the old scene nor the fixture is looked at again: only what the show holds now.
        CScene* other = SceneWithSteps(fx, nullptr, {});
        QCOMPARE(fx.show().sceneArray, QList<CScene*>{other});
        QCOMPARE(fx.show().pCurScene, other);
        wnd->PasteSteps();
        QCOMPARE(other->stepArray.size(), 2);
        for (const CStep* step : other->stepArray)
        {
            QCOMPARE(step->fixtLevelsArray.size(), 3);
            for (const CFixtureLevels* levels : step->fixtLevelsArray)
            {
                QVERIFY(fx.show().virtualFixtArray.contains(levels->pFixture));
                QVERIFY(levels->pFixture->IsVirtual());
                QCOMPARE(levels->pScene, other);
            }
        }
        fx.scenes()->PlayItem();
        QVERIFY(fx.show().bPlaying);
        // From the current step, the last one pasted.
        fx.Tick(3);
        QCOMPARE(fx.show().outDmxArray[0][0], uchar(2));
        fx.scenes()->PlayItem();
        fx.Tick();
        QVERIFY(!fx.show().bPlaying);
    }
};

QTEST_MAIN(TestStepsWnd)
#include "tst_stepswnd.moc"
