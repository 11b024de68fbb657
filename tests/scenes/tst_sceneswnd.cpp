/*
 * Tests the scene and program list panels through CPanelFixture, with Qt Test. Each slot builds a
 * fresh fixture and drives a panel as a user would, through toolbar calls, cell edits, combo
 * picks, drags with and without Control, and play toggles. It then checks the show's sceneArray
 * and programArray, the clipboard and drag fields of the window, and the text the tables show. The
 * helpers in the anonymous namespace open cell editors, pick combo entries, read toolbar action
 * states and write a demo show to disk. Playback is advanced only through fx.Tick calls.
 */
#include "tests/scenes/panelfixture.h"

#include "model/fixturelevels.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>

namespace
{
// Opens the cell editor of a table cell and returns it.
QWidget* OpenEditor(QTableWidget* table, int row, int column)
{
    // The index comes from the table's own model, so row and column are the visible cell
    // positions.
    const QModelIndex index = table->model()->index(row, column);
    // The cell is made current before editing, so the table's current row is this row when the
    // editor opens.
    table->setCurrentIndex(index);
    table->edit(index);
    // Null when edit opened no editor, as for the jump cell of a scene set to always loop.
    return table->indexWidget(index);
}

// Picks an entry of the combo editor of a cell, by its data or, without data, by its text.
void Pick(QTableWidget* table, int row, int column, const QVariant& entry)
{
    auto* combo = qobject_cast<QComboBox*>(OpenEditor(table, row, column));
    QVERIFY(combo);
    // A QString entry is matched on the visible text, such as "3 Loops"; any other type is matched
    // on item data. For example, the int 1 finds the jump entry of the scene at position 1.
    const int at =
        entry.typeId() == QMetaType::QString ? combo->findText(entry.toString()) : combo->findData(entry);
    // QVERIFY in a void helper returns from the helper only, after logging the failure; the
    // calling slot runs on.
    QVERIFY(at >= 0);
    combo->setCurrentIndex(at);
    // A pick commits and closes at once.
    QCoreApplication::processEvents();
    // The editor is gone once pending events have run, which shows the pick both committed and
    // closed it.
    QVERIFY(!table->indexWidget(table->model()->index(row, column)));
}

// A small show of its own: six RGB fixtures, three scenes (a colour chase among them, and a hold of
// more than an hour) and two programs, saved with the program's own writer. Made while another show
// is pShow, so it is installed for the time it is built.
void SaveDemoShow(const QString& path)
{
    // The show is installed only while t lives, so the fixture's own show is pShow again once this
    // function returns.
    CTestShow t(4);
    CFixtureProfile* rgb = t.Own(MakeTestProfile("R G B"));
    QList<CFixture*> fixtures;
    // Start channels are f * 3, that is 0, 3, ..., 15.
    for (int f = 0; f < 6; ++f)
        fixtures << t.Patch(rgb, f * 3);
    auto colour = [](int r, int g, int b)
    {
        // One byte per channel, in profile order; char() keeps the 0..255 value as a byte.
        QByteArray levels(3, '\0');
        levels[0] = char(r);
        levels[1] = char(g);
        levels[2] = char(b);
        return levels;
    };
    // Adds one step holding one level entry per fixture. Levels cycle with f % levels.size(), so a
    // one-colour list paints all six fixtures alike, while a six-colour list gives each fixture
    // its own colour.
    auto step = [&](CScene* scene, int fade, int wait, const QList<QByteArray>& levels)
    {
        CStep* added = new CStep(scene, false);
        added->nFade = fade;
        added->nWait = wait;
        for (int f = 0; f < fixtures.size(); ++f)
        {
            auto* entry = new CFixtureLevels(fixtures[f], scene, false);
            entry->levelArray = levels[f % levels.size()];
            // Called after levelArray is set, so the active channels follow these levels.
            entry->UpdateActivChannels();
            added->fixtLevelsArray.append(entry);
        }
        scene->stepArray.append(added);
    };
    CScene* intro = t.show.AddScene(0, "Intro");
    intro->nFade = 2000;
    intro->nLoops = 1;
    // Auto jump makes the jump column read "Next" for this scene after loading.
    intro->bAutoJump = true;
    step(intro, 0, 3000, QList<QByteArray>{colour(255, 140, 40)});
    step(intro, 1500, 2000, QList<QByteArray>{colour(40, 40, 255)});
    CScene* chase = t.show.AddScene(1, "Colour chase");
    const QList<QByteArray> colours{colour(255, 0, 0),   colour(255, 160, 0), colour(0, 255, 0),
                                    colour(0, 200, 255), colour(0, 0, 255),   colour(200, 0, 255)};
    // Step s gives fixture f colours[(f + s) % 6], so each step moves the colours one fixture
    // along. In step 1, fixture 0 shows colours[1] and fixture 5 shows colours[0].
    for (int s = 0; s < 6; ++s)
    {
        QList<QByteArray> shifted;
        for (int f = 0; f < 6; ++f)
            shifted << colours[(f + s) % 6];
        step(chase, 400, 1600, shifted);
    }
    CScene* hold = t.show.AddScene(2, "Long hold");
    hold->nLoops = 2;
    // The jump column reads "Intro" for this scene after loading.
    hold->pJumpScene = intro;
    // A wait of 4200000 ms is 70 minutes, which makes the loaded duration need the hours field.
    step(hold, 5000, 4200000, QList<QByteArray>{colour(255, 255, 255)});
    // Programs go into programArray and the programs table, not the scenes table.
    CScene* strobe = t.show.AddProgram(0, "Strobe");
    step(strobe, 0, 100, QList<QByteArray>{colour(255, 255, 255)});
    step(strobe, 0, 100, QList<QByteArray>{colour(0, 0, 0)});
    CScene* warm = t.show.AddProgram(1, "Warm wash");
    warm->nLoops = 1;
    step(warm, 3000, 10000, QList<QByteArray>{colour(255, 120, 20)});
    // A failed save returns from this helper only, and the caller then loads whatever the path
    // holds.
    QVERIFY(t.show.Save(path));
}

// Reads the enabled state of a toolbar action of a list panel.
bool Enabled(CSceneListWnd* wnd, CSceneListWnd::eAction action)
{
    return wnd->ToolAction(action)->isEnabled();
}
} // namespace

// One fixture per slot, so no state is carried from one test to the next.
class TestScenesWnd : public QObject
{
    Q_OBJECT

private slots:
    void addRenameRetimeLoopsAndJumps()
    {
        CPanelFixture fx;
        CScenesWnd* wnd = fx.scenes();
        QTableWidget* table = wnd->pTableWnd;
        // Columns as the slots use them: name, fade, loops, jump, duration, shortcut and the Live
        // check box.
        QCOMPARE(table->columnCount(), 7);
        QVERIFY(Enabled(wnd, CSceneListWnd::ActAdd) && !Enabled(wnd, CSceneListWnd::ActRemove));
        QVERIFY(!Enabled(wnd, CSceneListWnd::ActPlay) && !Enabled(wnd, CSceneListWnd::ActPaste));

        // A patched fixture is needed before AddStep can give the scenes levels.
        CFixture* fixture = fx.PatchRgb(0);
        wnd->NewItem();
        wnd->NewItem();
        // New scenes are named "Scene N", start with 0 loops, shown as "Always loop", and have no
        // shortcut, shown as "[...]". The last one added becomes current.
        QCOMPARE(CPanelFixture::Names(fx.show().sceneArray), QStringList({"Scene 1", "Scene 2"}));
        QCOMPARE(CPanelFixture::Column(table, 0), QStringList({"Scene 1", "Scene 2"}));
        QCOMPARE(CPanelFixture::Column(table, 2), QStringList({"Always loop", "Always loop"}));
        QCOMPARE(CPanelFixture::Column(table, 5), QStringList({"[...]", "[...]"}));
        QCOMPARE(fx.show().pCurScene, fx.show().sceneArray[1]);
        QVERIFY(fx.window->bModified);
        QVERIFY(Enabled(wnd, CSceneListWnd::ActRemove) && !Enabled(wnd, CSceneListWnd::ActPlay));

        CScene* first = fx.show().sceneArray[0];
        CScene* second = fx.show().sceneArray[1];
        CPanelFixture::AddStep(first, fixture, QByteArray("\xff\x00\x80", 3), 0, 1000);
        CPanelFixture::AddStep(second, fixture, QByteArray("\x00\xff\x00", 3), 0, 500);

        // Rename: the edited row's scene, as typed.
        table->item(0, 0)->setText("Intro");
        QCOMPARE(first->strName, QString("Intro"));

        // Retime, an hour and more included; a text that does not read writes nothing.
        table->item(0, 1)->setText("01h 10m 00s 040");
        QCOMPARE(first->nFade, 4200040);
        QCOMPARE(table->item(0, 1)->text(), QString("01h 10m 00s 040"));
        // Cleared so that the check below shows an unreadable text leaves the show unmodified and
        // the cell back on its old text.
        fx.window->bModified = false;
        table->item(0, 1)->setText("soon");
        QCOMPARE(first->nFade, 4200040);
        QCOMPARE(table->item(0, 1)->text(), QString("01h 10m 00s 040"));
        QVERIFY(!fx.window->bModified);

        // Loops from the loop editor; the duration follows.
        Pick(table, 0, 2, QString("3 Loops"));
        QCOMPARE(first->nLoops, short(3));
        QCOMPARE(table->item(0, 2)->text(), QString("3 Loops"));
        QCOMPARE(table->item(0, 4)->text(), QString("00m 03s 000"));
        QVERIFY(fx.window->bModified);
        QVERIFY(Enabled(wnd, CSceneListWnd::ActPlay));

        // Jumps: "Next", then the other scene.
        Pick(table, 0, 3, CComboJumpDelegate::kNextJump);
        QVERIFY(first->bAutoJump && !first->pJumpScene);
        QCOMPARE(table->item(0, 3)->text(), QString("Next"));
        // Data 1 is the target's position in sceneArray, here the second scene, and it replaces
        // auto jump.
        Pick(table, 0, 3, 1);
        QVERIFY(!first->bAutoJump);
        QCOMPARE(first->pJumpScene, second);
        QCOMPARE(table->item(0, 3)->text(), QString("Scene 2"));
        // Looking at the jump without picking changes nothing.
        fx.window->bModified = false;
        // Emitting commitData and closeEditor does what the delegate does when the editor is left
        // without a pick.
        QWidget* editor = OpenEditor(table, 0, 3);
        QVERIFY(editor);
        emit wnd->jumpDelegate.commitData(editor);
        emit wnd->jumpDelegate.closeEditor(editor);
        QCOMPARE(first->pJumpScene, second);
        QVERIFY(!fx.window->bModified);

        // "Always loop" drops the jump, and the jump editor then opens nothing.
        Pick(table, 0, 2, QString("Always loop"));
        QCOMPARE(first->nLoops, short(0));
        QVERIFY(!first->pJumpScene && !first->bAutoJump);
        QCOMPARE(table->item(0, 3)->text(), QString());
        QVERIFY(!OpenEditor(table, 0, 3));
        // A loop count that does not read writes nothing.
        table->item(0, 2)->setText("many Loops");
        QCOMPARE(first->nLoops, short(0));
        QCOMPARE(table->item(0, 2)->text(), QString("Always loop"));
    }

    // The first Add keeps the levels the user set on the stage, in the scenes and in the programs
    // panel; a second Add clears them.
    void firstAddKeepsTheStage()
    {
        // The same check runs on both panels, each through its CSceneListWnd base.
        for (bool programs : {false, true})
        {
            CPanelFixture fx;
            CSceneListWnd* wnd = programs ? static_cast<CSceneListWnd*>(fx.programs())
                                          : static_cast<CSceneListWnd*>(fx.scenes());
            fx.PatchRgb(0);
            // Stage levels are set in workDmxArray before any scene exists.
            fx.show().workDmxArray[0][0] = 200;
            fx.show().workDmxArray[0][2] = 90;
            fx.show().workDmxArray[1][7] = 33;
            // First Add: the stage levels stay.
            wnd->NewItem();
            QCOMPARE(int(fx.show().workDmxArray[0][0]), 200);
            QCOMPARE(int(fx.show().workDmxArray[0][2]), 90);
            QCOMPARE(int(fx.show().workDmxArray[1][7]), 33);
            // Second Add: the stage is cleared.
            wnd->NewItem();
            QCOMPARE(int(fx.show().workDmxArray[0][0]), 0);
        }
    }

    void jumpTargetIsAPosition()
    {
        // Two scenes of one name: the jump goes to the one picked, by its place in the list.
        CPanelFixture fx;
        for (const char* name : {"Start", "Twin", "Twin"})
            fx.show().AddScene(int(fx.show().sceneArray.size()), name)->nLoops = 1;
        // The argument picks the current row; 0 makes the first scene current.
        fx.scenes()->UpdateShow(0);
        QTableWidget* table = fx.scenes()->pTableWnd;
        auto* combo = qobject_cast<QComboBox*>(OpenEditor(table, 0, 3));
        QVERIFY(combo);
        // One entry comes before the three scenes, so item 3 is sceneArray[2] even though its text
        // matches item 2.
        QCOMPARE(combo->count(), 4);
        QCOMPARE(combo->itemText(2), QString("Twin"));
        QCOMPARE(combo->itemText(3), QString("Twin"));
        combo->setCurrentIndex(3);
        QCOMPARE(fx.show().sceneArray[0]->pJumpScene, fx.show().sceneArray[2]);
        // Reopened on the same twin.
        combo = qobject_cast<QComboBox*>(OpenEditor(table, 0, 3));
        // The editor reopens on the entry of the stored target, found by position rather than by
        // name.
        QCOMPARE(combo->currentIndex(), 3);
    }

    void copyPasteCutAndReorder()
    {
        CPanelFixture fx;
        CScenesWnd* wnd = fx.scenes();
        QTableWidget* table = wnd->pTableWnd;
        wnd->NewItem();
        wnd->NewItem();
        table->setCurrentCell(0, 0);
        fx.window->bModified = false;
        // Copy fills the clipboard the two panels share, so both can paste, and it leaves the show
        // unmodified.
        wnd->CopyItem();
        QVERIFY(!fx.window->bModified);
        QVERIFY(Enabled(wnd, CSceneListWnd::ActPaste));
        QVERIFY(Enabled(fx.programs(), CSceneListWnd::ActPaste));
        wnd->PasteItem();
        wnd->PasteItem();
        QVERIFY(fx.window->bModified);
        // Each paste is appended with the next free "_copy_N" suffix of the copied name and
        // becomes the current scene.
        const QStringList pasted{"Scene 1", "Scene 2", "Scene 1_copy_1", "Scene 1_copy_2"};
        QCOMPARE(CPanelFixture::Names(fx.show().sceneArray), pasted);
        QCOMPARE(CPanelFixture::Column(table, 0), pasted);
        QCOMPARE(table->currentRow(), 3);
        QCOMPARE(fx.show().pCurScene, fx.show().sceneArray[3]);

        // Cut takes the scene itself; a paste brings it back under its own name, at the end.
        table->setCurrentCell(0, 0);
        CScene* cut = fx.show().sceneArray[0];
        wnd->CutItem();
        // The clipboard holds the cut scene object itself, not a copy.
        QCOMPARE(fx.show().pClipboardScene, cut);
        QCOMPARE(CPanelFixture::Column(table, 0),
                 QStringList({"Scene 2", "Scene 1_copy_1", "Scene 1_copy_2"}));
        // After cutting row 0, the row now first becomes current.
        QCOMPARE(table->currentRow(), 0);
        wnd->PasteItem();
        // Pasting a cut scene restores it under its own name, with no suffix.
        QCOMPARE(CPanelFixture::Names(fx.show().sceneArray).last(), QString("Scene 1"));

        // Reorder: drag row 3 onto row 0 (it goes after it), a copy with Control, then to the end.
        table->setCurrentCell(3, 0);
        // BeginDrag records the source panel (1 for scenes, 2 for programs, as seen below) and the
        // current row as the dragged index.
        static_cast<CSceneListTableWnd*>(table)->BeginDrag();
        QCOMPARE(fx.window->nDragSource, 1);
        QCOMPARE(fx.window->nDragIndex, 3);
        // Dropping on a row inserts after it, so the scene from row 3 lands at position 1.
        QVERIFY(CPanelFixture::Drop(table, 0, false));
        QCOMPARE(fx.window->nDragSource, 0);
        // A finished drop clears the drag source and index.
        QCOMPARE(fx.window->nDragIndex, -1);
        const QStringList moved{"Scene 2", "Scene 1", "Scene 1_copy_1", "Scene 1_copy_2"};
        QCOMPARE(CPanelFixture::Names(fx.show().sceneArray), moved);
        QCOMPARE(CPanelFixture::Column(table, 0), moved);
        // The moved scene stays current at its new row.
        QCOMPARE(table->currentRow(), 1);
        // Dropping on the row just above changes nothing, not even with Control.
        static_cast<CSceneListTableWnd*>(table)->BeginDrag();
        // The dragged row 1 dropped after row 0 would land where it already is, so the drop is
        // refused, with or without Control.
        QVERIFY(!CPanelFixture::Drop(table, 0, true));
        QCOMPARE(CPanelFixture::Names(fx.show().sceneArray), moved);
        static_cast<CSceneListTableWnd*>(table)->BeginDrag();
        // A Control drop copies "Scene 1" after row 2; copy_1 and copy_2 exist, so the copy is
        // named copy_3.
        QVERIFY(CPanelFixture::Drop(table, 2, true));
        QCOMPARE(CPanelFixture::Names(fx.show().sceneArray),
                 QStringList({"Scene 2", "Scene 1", "Scene 1_copy_1", "Scene 1_copy_3", "Scene 1_copy_2"}));
        table->setCurrentCell(0, 0);
        static_cast<CSceneListTableWnd*>(table)->BeginDrag();
        // A drop on row -1 appends at the end.
        QVERIFY(CPanelFixture::Drop(table, -1, false));
        QCOMPARE(CPanelFixture::Names(fx.show().sceneArray).last(), QString("Scene 2"));
        // A drop with nothing recorded as dragged is refused.
        QVERIFY(!CPanelFixture::Drop(table, 0, false));
    }

    void removeScenes()
    {
        CPanelFixture fx;
        CScenesWnd* wnd = fx.scenes();
        QTableWidget* table = wnd->pTableWnd;
        for (int i = 0; i < 4; ++i)
            wnd->NewItem();
        // A reference, so it follows every removal below.
        QList<CScene*>& scenes = fx.show().sceneArray;
        for (CScene* scene : scenes)
            scene->nLoops = 1;
        scenes[0]->pJumpScene = scenes[2];
        scenes[1]->pJumpScene = scenes[2];
        scenes[3]->pJumpScene = scenes[0];
        wnd->UpdateShow(0);
        QCOMPARE(CPanelFixture::Column(table, 3), QStringList({"Scene 3", "Scene 3", "", "Scene 1"}));

        // Removing a jump target clears the jumps to it and shows them cleared.
        table->setCurrentCell(2, 0);
        fx.window->bModified = false;
        // Removing scenes[2] ("Scene 3") clears both jumps to it, while Scene 4 keeps its jump to
        // Scene 1.
        wnd->DelItem();
        QVERIFY(fx.window->bModified);
        QCOMPARE(CPanelFixture::Names(scenes), QStringList({"Scene 1", "Scene 2", "Scene 4"}));
        QVERIFY(!scenes[0]->pJumpScene && !scenes[1]->pJumpScene);
        QCOMPARE(scenes[2]->pJumpScene, scenes[0]);
        QCOMPARE(CPanelFixture::Column(table, 3), QStringList({"", "", "Scene 1"}));
        // The row above the removed one becomes current.
        QCOMPARE(table->currentRow(), 1);
        QCOMPARE(fx.show().pCurScene, scenes[1]);

        // The Live box of a row acts on that row's scene after rows above it went.
        scenes[2]->pJumpScene = nullptr;
        table->setCurrentCell(0, 0);
        wnd->DelItem();
        QCOMPARE(CPanelFixture::Names(scenes), QStringList({"Scene 2", "Scene 4"}));
        QCOMPARE(table->currentRow(), 0);
        // Row 1 now holds Scene 4, which was at row 3 when its box was made.
        auto* live = qobject_cast<QCheckBox*>(table->cellWidget(1, 6));
        QVERIFY(live && live->isChecked());
        live->setChecked(false);
        QVERIFY(!scenes[1]->bLive);
        QVERIFY(scenes[0]->bLive);

        // The name after a removal counts rows and may repeat one.
        wnd->NewItem();
        // The name counts rows: with two scenes left the new one is "Scene 3", a name used before.
        QCOMPARE(scenes.last()->strName, QString("Scene 3"));
        while (!scenes.isEmpty())
            wnd->DelItem();
        QCOMPARE(fx.show().pCurScene, nullptr);
        QVERIFY(!Enabled(wnd, CSceneListWnd::ActRemove) && !Enabled(wnd, CSceneListWnd::ActCut));
        QCOMPARE(fx.sceneSteps()->pTableWnd->rowCount(), 0);
    }

    void columnsHideAndShow()
    {
        CPanelFixture fx;
        CScenesWnd* wnd = fx.scenes();
        // Each trigger toggles one column off; hiding all seven is tried in turn.
        for (int c = 0; c < 7; ++c)
            wnd->actionArray[c]->trigger();
        // The last visible column stays, its entry checked.
        QCOMPARE(fx.window->iniFile.bSceColumns[6], true);
        QVERIFY(!wnd->pTableWnd->isColumnHidden(6));
        QVERIFY(wnd->actionArray[6]->isChecked());
        for (int c = 0; c < 6; ++c)
            QVERIFY(wnd->pTableWnd->isColumnHidden(c) && !fx.window->iniFile.bSceColumns[c]);
        wnd->actionArray[2]->trigger();
        QVERIFY(!wnd->pTableWnd->isColumnHidden(2) && fx.window->iniFile.bSceColumns[2]);
        // Column visibility lives in iniFile.bSceColumns, not in the show, so the show stays
        // unmodified.
        QVERIFY(!fx.window->bModified);
    }

    void playAndStopFromTheTable()
    {
        CPanelFixture fx;
        CFixture* fixture = fx.PatchRgb(0);
        CScenesWnd* wnd = fx.scenes();
        wnd->NewItem();
        CScene* scene = fx.show().sceneArray[0];
        // Two 100 ms steps with fade 0: red, then blue.
        CPanelFixture::AddStep(scene, fixture, QByteArray("\xff\x00\x00", 3), 0, 100);
        CPanelFixture::AddStep(scene, fixture, QByteArray("\x00\x00\xff", 3), 0, 100);
        wnd->UpdateShow(0);
        QVERIFY(Enabled(wnd, CSceneListWnd::ActPlay));

        // The first PlayItem starts playback.
        wnd->PlayItem();
        QVERIFY(fx.show().bPlaying);
        // While playing, both tables and the programs panels are disabled, Add is off and Play
        // stays on so it can stop.
        QVERIFY(!wnd->pTableWnd->isEnabled() && !fx.sceneSteps()->pTableWnd->isEnabled());
        QVERIFY(!fx.programs()->isEnabled() && !fx.programSteps()->isEnabled());
        QVERIFY(!Enabled(wnd, CSceneListWnd::ActAdd) && Enabled(wnd, CSceneListWnd::ActPlay));
        fx.Tick(6);
        // After six ticks, channel 2 carries the second step's blue.
        QCOMPARE(fx.show().outDmxArray[0][2], uchar(255));

        // The second PlayItem stops playback, which is seen after one more tick.
        wnd->PlayItem();
        fx.Tick();
        QVERIFY(!fx.show().bPlaying);
        QVERIFY(wnd->pTableWnd->isEnabled() && fx.programs()->isEnabled());
        for (auto action : {CSceneListWnd::ActAdd, CSceneListWnd::ActRemove, CSceneListWnd::ActCut,
                            CSceneListWnd::ActCopy, CSceneListWnd::ActPaste})
            QVERIFY(Enabled(wnd, action));
        // Back on the first step.
        QCOMPARE(scene->pCurStep, scene->stepArray[0]);
        QCOMPARE(fx.sceneSteps()->pTableWnd->currentRow(), 0);
        // Paste is enabled with an empty clipboard, so the call must do nothing.
        wnd->PasteItem(); // nothing in the clipboard: nothing happens
        QCOMPARE(fx.show().sceneArray.size(), 1);
    }

    void playbackMovesTheRows()
    {
        CPanelFixture fx;
        // bPlaySteps makes the step table's current row follow playback.
        fx.window->iniFile.bPlaySteps = true;
        CFixture* fixture = fx.PatchRgb(0);
        CScenesWnd* wnd = fx.scenes();
        wnd->NewItem();
        wnd->NewItem();
        QList<CScene*>& scenes = fx.show().sceneArray;
        for (CScene* scene : scenes)
        {
            scene->nLoops = 1;
            CPanelFixture::AddStep(scene, fixture, QByteArray("\xff\x00\x00", 3), 0, 100);
            CPanelFixture::AddStep(scene, fixture, QByteArray("\x00\xff\x00", 3), 0, 100);
        }
        // One loop with auto jump makes playback move to the next scene after one pass.
        scenes[0]->bAutoJump = true;
        wnd->UpdateShow(0);
        wnd->PlayItem();
        QCOMPARE(fx.sceneSteps()->pTableWnd->currentRow(), 0);
        fx.Tick(6);
        QCOMPARE(fx.sceneSteps()->pTableWnd->currentRow(), 1);
        // The pass ends and jumps to the next scene, whose row becomes current.
        fx.Tick(6);
        QCOMPARE(fx.show().pCurScene, scenes[1]);
        QCOMPARE(wnd->pTableWnd->currentRow(), 1);
        // The step table now shows the new scene's two steps.
        QCOMPARE(fx.sceneSteps()->pTableWnd->rowCount(), 2);
        wnd->PlayItem();
        fx.Tick();
        QVERIFY(!fx.show().bPlaying);
    }

    void sceneDraggedIntoPrograms()
    {
        CPanelFixture fx;
        CFixture* fixture = fx.PatchRgb(0);
        fx.scenes()->NewItem();
        fx.scenes()->NewItem();
        QList<CScene*>& scenes = fx.show().sceneArray;
        CScene* dragged = scenes[1];
        CPanelFixture::AddStep(dragged, fixture, QByteArray("\xff\x00\x00", 3));
        CPanelFixture::AddStep(dragged, fixture, QByteArray("\x00\x00\x40", 3));
        dragged->nLoops = 2;
        dragged->bAutoJump = true;
        scenes[0]->nLoops = 1;
        scenes[0]->pJumpScene = dragged;
        // Row 1 is made current, so the drag below takes the dragged scene.
        fx.scenes()->UpdateShow(1);
        static_cast<CSceneListTableWnd*>(fx.scenes()->pTableWnd)->BeginDrag();
        QCOMPARE(fx.window->nDragIndex, 1);

        // A drop without Control moves the scene: it leaves sceneArray and becomes a program
        // without a jump or auto jump.
        QVERIFY(CPanelFixture::Drop(fx.programs()->pTableWnd, -1, false));
        QCOMPARE(fx.show().programArray, QList<CScene*>{dragged});
        QVERIFY(dragged->bProgram && !dragged->bAutoJump && !dragged->pJumpScene);
        // Driven exactly where a step has a level that is not 0.
        QVERIFY(dragged->IsActivChannel(0, 0) && !dragged->IsActivChannel(0, 1) &&
                dragged->IsActivChannel(0, 2));
        QCOMPARE(CPanelFixture::Names(scenes), QStringList({"Scene 1"}));
        // The remaining scene's jump to the moved scene is cleared.
        QVERIFY(!scenes[0]->pJumpScene);
        QCOMPARE(CPanelFixture::Column(fx.scenes()->pTableWnd, 3), QStringList({""}));
        QCOMPARE(CPanelFixture::Column(fx.programs()->pTableWnd, 0), QStringList({"Scene 2"}));
        // The moved program is current, so the program step table shows its steps and the scene
        // step table is emptied.
        QCOMPARE(fx.show().pCurScene, dragged);
        QCOMPARE(fx.programSteps()->pTableWnd->rowCount(), 2);
        QCOMPARE(fx.sceneSteps()->pTableWnd->rowCount(), 0);

        // A copy with Control keeps the scene and names the program after it.
        fx.scenes()->pTableWnd->setCurrentCell(0, 0);
        static_cast<CSceneListTableWnd*>(fx.scenes()->pTableWnd)->BeginDrag();
        // Dropped after row 0; the copy keeps the scene's name, with no suffix.
        QVERIFY(CPanelFixture::Drop(fx.programs()->pTableWnd, 0, true));
        QCOMPARE(CPanelFixture::Names(fx.show().programArray), QStringList({"Scene 2", "Scene 1"}));
        QCOMPARE(scenes.size(), 1);
    }

    void programDraggedIntoScenes()
    {
        CPanelFixture fx;
        CFixture* fixture = fx.PatchRgb(0);
        fx.scenes()->NewItem();
        fx.scenes()->NewItem();
        fx.programs()->NewItem();
        CScene* program = fx.show().programArray[0];
        CPanelFixture::AddStep(program, fixture, QByteArray("\x00\x80\x00", 3));
        // Channel 1 is made active by hand, while its level stays 0x80.
        program->SetActivChannel(0, 1, true);
        program->SetShortCut("F1");
        QList<CScene*>& scenes = fx.show().sceneArray;
        // Two items now hold the same shortcut.
        scenes[1]->SetShortCut("F1");
        fx.scenes()->UpdateShow(0);
        fx.programs()->UpdateShow(0);
        QCOMPARE(CPanelFixture::Column(fx.scenes()->pTableWnd, 5), QStringList({"[...]", "[F1]"}));

        static_cast<CSceneListTableWnd*>(fx.programs()->pTableWnd)->BeginDrag();
        // Drag source 2 marks a drag from the programs panel.
        QCOMPARE(fx.window->nDragSource, 2);
        // Inserted after row 0, at position 1.
        QVERIFY(CPanelFixture::Drop(fx.scenes()->pTableWnd, 0, false));
        QCOMPARE(CPanelFixture::Names(scenes), QStringList({"Scene 1", "Program 1", "Scene 2"}));
        // As a scene it drops the program flag and the active channel set by hand.
        QVERIFY(!program->bProgram && !program->IsActivChannel(0, 1));
        QVERIFY(fx.show().programArray.isEmpty());
        QCOMPARE(fx.programs()->pTableWnd->rowCount(), 0);
        // The shortcut goes with the program; the scene that held it gives it up.
        QCOMPARE(program->strShortCut, QString("F1"));
        // -1 marks the scene that gave up its shortcut, now shown as "[...]".
        QCOMPARE(scenes[2]->nShortCut, -1);
        QCOMPARE(CPanelFixture::Column(fx.scenes()->pTableWnd, 5), QStringList({"[...]", "[F1]", "[...]"}));
        QCOMPARE(fx.show().pCurScene, program);
        QCOMPARE(fx.scenes()->pTableWnd->currentRow(), 1);
    }

    void programTableDiffers()
    {
        CPanelFixture fx;
        CProgramsWnd* wnd = fx.programs();
        // The programs table has no jump column, so Duration sits at column 3.
        QCOMPARE(wnd->pTableWnd->columnCount(), 6);
        QCOMPARE(wnd->pTableWnd->horizontalHeaderItem(3)->text(), QString("Duration"));
        wnd->NewItem();
        wnd->NewItem();
        QCOMPARE(CPanelFixture::Names(fx.show().programArray), QStringList({"Program 1", "Program 2"}));
        CScene* program = fx.show().programArray[1];
        QVERIFY(program->bProgram);
        Pick(wnd->pTableWnd, 1, 2, QString("2 Loops"));
        QCOMPARE(program->nLoops, short(2));
        Pick(wnd->pTableWnd, 1, 2, QString("Always loop"));
        QCOMPARE(program->nLoops, short(0));

        // A scene copied in the scenes table is pasted as a program.
        fx.scenes()->NewItem();
        fx.scenes()->CopyItem();
        // Pasting a scene into programs makes a program under the scene's own name and leaves the
        // scene in place.
        wnd->PasteItem();
        QCOMPARE(CPanelFixture::Names(fx.show().programArray).last(), QString("Scene 1"));
        QVERIFY(fx.show().programArray.last()->bProgram);
        QCOMPARE(fx.show().sceneArray.size(), 1);
        // And removing keeps the row above current.
        wnd->pTableWnd->setCurrentCell(2, 0);
        wnd->DelItem();
        // The row above the removed one becomes current, and that row's program becomes the
        // current scene.
        QCOMPARE(wnd->pTableWnd->currentRow(), 1);
        QCOMPARE(fx.show().pCurScene, program);
    }

    void loadedShowFillsThePanels()
    {
        // Set GT_DEMO_SHOW to keep the demo show (it is what the screenshot shows).
        CPanelFixture fx;
        const QString demo = qEnvironmentVariable("GT_DEMO_SHOW");
        // Without the variable, the show goes into the fixture's directory.
        const QString path = demo.isEmpty() ? fx.dir.filePath("Demo.vk2") : demo;
        SaveDemoShow(path);
        // A scene made before loading checks that the load replaces the panels' rows.
        fx.scenes()->NewItem();
        fx.window->LoadFile(path);
        QCOMPARE(CPanelFixture::Column(fx.scenes()->pTableWnd, 0),
                 QStringList({"Intro", "Colour chase", "Long hold"}));
        QCOMPARE(CPanelFixture::Column(fx.scenes()->pTableWnd, 3), QStringList({"Next", "", "Intro"}));
        // The durations agree with counting each step's fade and wait, except the first step's
        // fade on the first pass. Intro gives 3000 + 1500 + 2000 = 6500; the chase gives 6 * 2000
        // - 400 = 11600; the hold gives 4200000 + 5000 + 4200000 = 8405000 over two loops.
        QCOMPARE(CPanelFixture::Column(fx.scenes()->pTableWnd, 4),
                 QStringList({"00m 06s 500", "00m 11s 600", "02h 20m 05s 000"}));
        QCOMPARE(CPanelFixture::Column(fx.programs()->pTableWnd, 0), QStringList({"Strobe", "Warm wash"}));
        QCOMPARE(fx.show().pCurScene, fx.show().sceneArray[0]);
        QCOMPARE(fx.sceneSteps()->pTableWnd->rowCount(), 2);
        QCOMPARE(fx.programSteps()->pTableWnd->rowCount(), 2);

        // Emptying the show empties the panels before anything else is asked.
        fx.window->ReleaseShow();
        QCOMPARE(fx.scenes()->pTableWnd->rowCount(), 0);
        QCOMPARE(fx.sceneSteps()->pTableWnd->rowCount(), 0);
        QVERIFY(!Enabled(fx.scenes(), CSceneListWnd::ActRemove));
        // New keeps the panels empty, with no current scene.
        fx.show().New();
        QCOMPARE(fx.scenes()->pTableWnd->rowCount(), 0);
        QCOMPARE(fx.show().pCurScene, nullptr);
    }

    void clipboardJumpsNeverOutliveTheirTargets()
    {
        // Runs under the sanitizers: a pasted scene never refers to a removed one.
        CPanelFixture fx;
        CFixture* fixture = fx.PatchRgb(0);
        CScenesWnd* wnd = fx.scenes();
        QTableWidget* table = wnd->pTableWnd;
        wnd->NewItem();
        wnd->NewItem();
        QList<CScene*>& scenes = fx.show().sceneArray;
        for (CScene* scene : scenes)
        {
            scene->nLoops = 2;
            CPanelFixture::AddStep(scene, fixture, QByteArray("\xff\x00\x00", 3), 0, 100);
        }
        scenes[0]->pJumpScene = scenes[1];
        wnd->UpdateShow(0);
        wnd->CopyItem();
        // The clipboard copy keeps the original's jump to scenes[1].
        QCOMPARE(fx.show().pClipboardScene->pJumpScene, scenes[1]);
        table->setCurrentCell(1, 0);
        wnd->DelItem();
        // Removing the target clears the jump held by the clipboard copy as well.
        QCOMPARE(fx.show().pClipboardScene->pJumpScene, nullptr);
        wnd->PasteItem();
        CScene* pasted = scenes.last();
        QCOMPARE(pasted->strName, QString("Scene 1_copy_1"));
        QVERIFY(!pasted->pJumpScene);
        // The pasted scene plays and stops with no jump left to follow.
        wnd->PlayItem();
        QVERIFY(fx.show().bPlaying);
        fx.Tick(4);
        wnd->PlayItem();
        fx.Tick();
        QVERIFY(!fx.show().bPlaying);

        // A cut scene that jumps to itself pastes without a jump.
        table->setCurrentCell(0, 0);
        scenes[0]->pJumpScene = scenes[0];
        // The cut scene jumps to itself, and that jump is cleared in the clipboard.
        wnd->CutItem();
        QVERIFY(!fx.show().pClipboardScene->pJumpScene);
        wnd->PasteItem();
        wnd->PasteItem();
        // The first paste restores the cut "Scene 1", and the second adds copy_2 because copy_1 is
        // taken.
        QCOMPARE(CPanelFixture::Names(scenes), QStringList({"Scene 1_copy_1", "Scene 1", "Scene 1_copy_2"}));
        for (CScene* scene : scenes)
            QVERIFY(!scene->pJumpScene);
        table->setCurrentCell(2, 0);
        // Plays row 2, the scene pasted from the clipboard.
        wnd->PlayItem();
        QVERIFY(fx.show().bPlaying);
        fx.Tick(4);
        wnd->PlayItem();
        fx.Tick();
        QVERIFY(!fx.show().bPlaying);
    }
};

// QTEST_MAIN makes the application and runs each private slot in turn. The moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestScenesWnd)
#include "tst_sceneswnd.moc"
