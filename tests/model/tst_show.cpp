/*
 * Exercises CShow, the container for the DMX buffers, patched and virtual fixtures, matrices,
 * groups, and the lists of scenes and programs. Each case builds a CTestShow, which holds a show
 * with buffers and a listener that records calls. The case changes the show through its public
 * methods and fields, then checks every list or pointer that should follow. Removing a scene or
 * fixture must clear each reference to it, re-patching must move program channels, and New must
 * empty the content while keeping session options. Helpers add a one-step scene and list scene
 * names for comparison.
 */
#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "model/fixtureprofile.h"
#include "model/matrix.h"
#include "model/playscene.h"
#include "model/scene.h"
#include "model/step.h"
#include "tests/support/testshow.h"

#include <QtTest>

namespace
{
// A scene with one step of the given fixtures' levels (all 1), lengths up to date.
CScene* WithStep(CScene* scene, const QList<CFixture*>& fixtures = {}, int wait = 1000)
{
    CStep* step = new CStep(scene, false);
    step->nWait = wait;
    for (CFixture* fixture : fixtures)
    {
        CFixtureLevels* levels = new CFixtureLevels(fixture, scene, false);
        // fill(1) sets every byte already in the array to 1 and keeps its length, so each level
        // the constructor made is set without resizing.
        levels->levelArray.fill(1);
        step->fixtLevelsArray.append(levels);
    }
    scene->stepArray.append(step);
    scene->UpdateLen();
    return scene;
}

QStringList Names(const QList<CScene*>& scenes)
{
    QStringList names;
    for (const CScene* scene : scenes)
        names << (scene ? scene->strName : QString("null"));
    return names;
}
} // namespace

// The show container: buffers, virtual fixtures, adding scenes, programs, fixtures and matrices,
// sorting the patch, and emptying the show.
class TestShow : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        // A bare CShow, built without CTestShow, has four universes but no DMX buffers, so no
        // virtual fixture can be made.
        CShow show;
        QCOMPARE(show.nNbUniverses, 4);
        QCOMPARE(show.workDmxArray, nullptr);
        QCOMPARE(show.GetVirtualFixture(0, 0), nullptr); // no buffers yet
        QCOMPARE(show.liveOpt.nSpeed, 50);
        QCOMPARE(show.liveOpt.nDimmer, 50);
        QCOMPARE(show.selActivModes[7], 1);
        QCOMPARE(show.clrSceneBack, QColor(Qt::white));
        QCOMPARE(show.nDefaultStartScene, -1);
        QCOMPARE(saClrArray[2], QColor(240, 158, 159));
        // Reports without a listener go nowhere.
        show.New();
        QVERIFY(!show.Listener()->IsProgramsMode());
        CFixtViewParams params;
        QVERIFY(!show.Listener()->GetFixtViewParams(params));
    }

    void buffers()
    {
        // CTestShow(6) sizes everything to six universes. Each of the three buffer sets has six
        // separate zeroed arrays that take a write at index 511.
        CTestShow t(6);
        QCOMPARE(t.show.nNbUniverses, 6);
        QCOMPARE(t.show.usedUniverseArray.size(), 6);
        for (int u = 0; u < 6; ++u)
        {
            for (uchar** buffers : {t.show.workDmxArray, t.show.outDmxArray, t.show.targetDmxArray})
            {
                QVERIFY(buffers[u]);
                QCOMPARE(buffers[u][0], uchar(0));
                buffers[u][511] = uchar(u + 1); // every byte is ours
            }
        }
        // The work and output buffers of one universe are different memory.
        QVERIFY(t.show.workDmxArray[5] != t.show.outDmxArray[5]);
        QCOMPARE(t.show.targetDmxArray[5][511], uchar(6));
    }

    void virtualFixtures()
    {
        CTestShow t;
        // A virtual fixture stands for one raw channel: id -1, no matrix, one channel and no
        // beams. Asking again for the same address and universe returns the same object, and
        // making one marks its universe as used.
        CFixture* raw = t.show.GetVirtualFixture(511, 3);
        QVERIFY(raw);
        QCOMPARE(raw->nId, -1);
        QCOMPARE(raw->nMatrixId, -1);
        QCOMPARE(raw->GetNbChannels(), 1);
        QVERIFY(raw->selBeamArray.isEmpty());
        QCOMPARE(t.show.GetVirtualFixture(511, 3), raw);
        QCOMPARE(t.show.virtualFixtArray, QList<CFixture*>{raw});
        QVERIFY(t.show.usedUniverseArray[3]);
        // Addresses outside 0 to 511 and universes outside 0 to 3 give null and create nothing.
        QCOMPARE(t.show.GetVirtualFixture(512, 0), nullptr);
        QCOMPARE(t.show.GetVirtualFixture(-1, 0), nullptr);
        QCOMPARE(t.show.GetVirtualFixture(0, 4), nullptr);
        QCOMPARE(t.show.GetVirtualFixture(0, -1), nullptr);
        QCOMPARE(t.show.virtualFixtArray.size(), 1);
        // Used universes are recomputed from the patch and the virtual fixtures.
        t.show.usedUniverseArray.fill(false);
        // Clearing the flags by hand and updating shows they are derived again, here only from the
        // virtual fixture in universe 3.
        t.show.UpdateShow(false);
        QCOMPARE(t.show.usedUniverseArray, QList<bool>({false, false, false, true}));
    }

    void scenesAndPrograms()
    {
        CTestShow t;
        // AddScene inserts at the given index and makes the new scene current: A at 0, B at 0 and
        // C at 1 give B, C, A. Each scene gets one active-channel entry per universe.
        CScene* a = t.show.AddScene(0, "A");
        CScene* b = t.show.AddScene(0, "B");
        CScene* c = t.show.AddScene(1, "C");
        QCOMPARE(t.show.sceneArray, QList<CScene*>({b, c, a}));
        QCOMPARE(t.show.pCurScene, c);
        QVERIFY(!c->bProgram);
        QCOMPARE(int(c->activChanArray.size()), 4);
        CScene* p = t.show.AddProgram(0, "P");
        QVERIFY(p->bProgram);
        QCOMPARE(t.show.pCurScene, p);
        QCOMPARE(t.show.programArray, QList<CScene*>{p});

        // Moving a scene into the programs activates its channels; back again clears them.
        CFixture* raw = t.show.GetVirtualFixture(7, 1);
        CStep* step = new CStep(a, false);
        CFixtureLevels* levels = new CFixtureLevels(raw, a, false);
        levels->levelArray[0] = 9;
        step->fixtLevelsArray.append(levels);
        a->stepArray.append(step);
        a->bAutoJump = true;
        // Moving a scene means taking it out of one list by hand and passing the object to the
        // other list's Add call.
        t.show.sceneArray.removeOne(a);
        t.show.AddProgram(1, a);
        QVERIFY(a->bProgram && !a->bAutoJump);
        // Its level of 9 at universe 1, address 7 becomes an active channel, and auto jump is
        // turned off.
        QVERIFY(a->IsActivChannel(1, 7));
        QCOMPARE(t.show.programArray, QList<CScene*>({p, a}));
        QCOMPARE(t.show.pCurScene, a);
        t.show.programArray.removeOne(a);
        t.show.AddScene(99, a); // a position past the end appends
        QVERIFY(!a->bProgram);
        QVERIFY(!a->IsActivChannel(1, 7));
        QCOMPARE(t.show.sceneArray.last(), a);
        // Null scenes are ignored: nothing is added and the current scene stays.
        t.show.AddScene(0, nullptr);
        t.show.AddProgram(0, nullptr);
        QCOMPARE(t.show.pCurScene, a);
        QCOMPARE(t.show.sceneArray.size(), 3);
    }

    void fixturesAndMatrices()
    {
        CTestShow t;
        CFixtureProfile* profile = t.Own(MakeTestProfile("R@0 G@0 B@0 R@1 G@1 B@1", 2));
        // The seventh argument, true here and false for plain, files the fixture in the inverted
        // list and sets bInvertFixt. A new fixture has one cleared beam flag per beam of the
        // two-beam profile and no view item.
        CFixture* f = t.show.AddFixture(20, 1, 3, -1, "Par", profile, true, false, nullptr);
        QCOMPARE(f->nAddress, 20);
        QCOMPARE(f->nUniverse, 1);
        QCOMPARE(f->nId, 3);
        QCOMPARE(f->strName, QString("Par"));
        QCOMPARE(f->nMatrixIndex, -1);
        QCOMPARE(f->selBeamArray, QList<bool>({false, false}));
        QCOMPARE(f->pItem, nullptr);
        QCOMPARE(t.show.patchFixtArray, QList<CFixture*>{f});
        QCOMPARE(t.show.invertFixtArray, QList<CFixture*>{f});
        QVERIFY(t.show.bInvertFixt);
        CFixture* plain = t.show.AddFixture(0, 0, 4, -1, "Par", profile, false, false, nullptr);
        QCOMPARE(t.show.invertFixtArray.size(), 1);

        // A matrix of 3 by 2 fixtures with two beams each has 3 × 2 = 6 pixels across and 2 down,
        // and it starts with no members or cells.
        CMatrix* m = t.show.AddMatrix(profile, 8, 3, 2, nullptr);
        QCOMPARE(m->nId, 8);
        QCOMPARE(m->nPixelsX, 6); // two beams across
        QCOMPARE(m->nPixelsY, 2);
        QVERIFY(m->matrixFixtArray.isEmpty() && m->rectArray.isEmpty());
        QCOMPARE(t.show.matrixArray, QList<CMatrix*>{m});

        // A file-form fixture keeps its position and picture flag.
        CFixture read(5, 0, 9, 8, "Read", profile, false, true, true, QPoint(40, 60));
        QCOMPARE(read.ptPos, QPoint(40, 60));
        QVERIFY(read.bDrawPicture && read.bInvTilt);
        QCOMPARE(read.nMatrixId, 8);
        Q_UNUSED(plain);
    }

    void sortPatch()
    {
        CTestShow t;
        CFixtureProfile* profile = t.Own(MakeTestProfile("X"));
        QList<CFixture*> f;
        const QList<QPair<int, int>> places{{1, 5}, {0, 9}, {1, 0}, {0, 9}, {0, 2}}; // (universe, address)
        for (const auto& [universe, address] : places)
            f << t.show.AddFixture(address, universe, f.size(), -1, QString(), profile, false, false,
                                   nullptr);
        t.show.bSelColor = t.show.bSelMasterDimmer = true;
        t.show.pSelFixture = f[0];
        t.show.selActivModes[0] = 2;
        // UpdateShow(true) sorts the patch by universe, then by address, keeping the insertion
        // order of equal places: (0,2) f4, (0,9) f1 then f3, (1,0) f2, (1,5) f0. It also clears
        // the colour and master dimmer selection flags and the selected fixture.
        t.show.UpdateShow(true);
        QCOMPARE(t.show.patchFixtArray, QList<CFixture*>({f[4], f[1], f[3], f[2], f[0]}));
        QVERIFY(!t.show.bSelColor && !t.show.bSelMasterDimmer);
        QCOMPARE(t.show.pSelFixture, nullptr);
        QCOMPARE(t.show.selActivModes[0], 2); // not part of the summary that is cleared
        QCOMPARE(t.show.usedUniverseArray, QList<bool>({true, true, false, false}));
        t.show.UpdateShow(false);
        QCOMPARE(t.show.patchFixtArray.first(), f[4]);
    }

    void resetLevels()
    {
        CTestShow t;
        t.Patch(t.Own(MakeTestProfile("X")), 0, 1);
        for (int u = 0; u < 4; ++u)
            t.show.workDmxArray[u][100] = 5;
        t.show.outDmxArray[1][100] = 5;
        // Only universe 1 holds a fixture, so ResetDmxLevels clears work levels there alone and
        // leaves the output buffer as it was.
        t.show.ResetDmxLevels();
        QCOMPARE(t.show.workDmxArray[1][100], uchar(0));
        QCOMPARE(t.show.workDmxArray[0][100], uchar(5)); // unused universes are left alone
        QCOMPARE(t.show.outDmxArray[1][100], uchar(5));
    }

    void releaseAndNew()
    {
        CTestShow t;
        CFixtureProfile* profile = t.Own(MakeTestProfile("X X"));
        // These lines fill every list New should empty: clipboards, groups, device configurations,
        // overrides, a virtual fixture and a work level.
        CFixture* f = t.Patch(profile, 0);
        t.show.AddFixture(5, 0, 2, -1, QString(), profile, true, true, nullptr);
        t.show.AddMatrix(profile, 1, 1, 1, nullptr);
        CScene* scene = t.show.AddScene(0, "S");
        t.show.selFixtArray = {f};
        scene->AddStep(0, nullptr);
        t.show.AddProgram(0, "P")->AddStep(0, nullptr);
        t.show.pClipboardScene = new CScene(*scene, "clip");
        t.show.clipboardStepArray.append(new CStep(scene, scene->stepArray[0]));
        t.show.pDefaultStartScene = scene;
        t.show.nDefaultStartScene = 0;
        t.show.groupArray.append(new CGroupShortCut);
        t.show.dmxConfigArray.append(DeviceConfig());
        t.show.liveDmxChanArray.append(LiveDmxChan());
        t.show.GetVirtualFixture(3, 2);
        t.show.workDmxArray[0][0] = 9;
        t.show.liveOpt.nDimmer = 80;
        t.show.bSceneDrawGrid = true;

        // Clearing the recorded calls first leaves only what New reports.
        t.listener.Clear();
        t.show.New();
        QVERIFY(t.show.sceneArray.isEmpty() && t.show.programArray.isEmpty());
        QVERIFY(t.show.patchFixtArray.isEmpty() && t.show.matrixArray.isEmpty());
        QVERIFY(t.show.profileArray.isEmpty() && t.show.groupArray.isEmpty());
        QVERIFY(t.show.virtualFixtArray.isEmpty() && t.show.invertFixtArray.isEmpty());
        QVERIFY(t.show.selFixtArray.isEmpty() && !t.show.bInvertFixt);
        QVERIFY(t.show.dmxConfigArray.isEmpty() && t.show.liveDmxChanArray.isEmpty());
        QVERIFY(t.show.clipboardStepArray.isEmpty());
        QCOMPARE(t.show.pClipboardScene, nullptr);
        QCOMPARE(t.show.pCurScene, nullptr);
        QCOMPARE(t.show.pDefaultStartScene, nullptr);
        QCOMPARE(t.show.nDefaultStartScene, -1);
        QCOMPARE(t.show.workDmxArray[0][0], uchar(0));
        QCOMPARE(t.show.usedUniverseArray, QList<bool>(4, false));
        // Live options and view settings belong to the session, not the show content.
        QCOMPARE(t.show.liveOpt.nDimmer, 80);
        QVERIFY(t.show.bSceneDrawGrid);
        QCOMPARE(t.listener.calls, QStringList{"UpdateShow()"});
        // A virtual fixture can be made again after the show was emptied.
        QVERIFY(t.show.GetVirtualFixture(3, 2));
    }

    void virtualFixturesSurviveNewBuffers()
    {
        CTestShow t;
        CFixture* kept = t.show.GetVirtualFixture(10, 1);
        CFixture* outside = t.show.GetVirtualFixture(10, 3);
        // Shrinking to two universes keeps the virtual fixture of universe 1. The one in universe
        // 3 stays listed, but it can no longer be looked up because its universe is out of range.
        t.show.InitDmxArrays(2);
        QCOMPARE(t.show.GetVirtualFixture(10, 1), kept);
        QCOMPARE(t.show.virtualFixtArray, QList<CFixture*>({kept, outside}));
        QCOMPARE(t.show.GetVirtualFixture(10, 3), nullptr);
    }

    void names()
    {
        CTestShow t;
        t.show.AddScene(0, "A");
        t.show.AddScene(1, "A_copy_1");
        t.show.AddProgram(0, "P");
        // GetSceneName returns the name itself when no scene has it, and otherwise the first free
        // name_copy_n. A and A_copy_1 exist, so the result is A_copy_2. Names compare
        // case-sensitively, and the scene lookups do not look at programs.
        QCOMPARE(t.show.GetSceneName("A"), QString("A_copy_2"));
        QCOMPARE(t.show.GetSceneName("P"), QString("P")); // programs are another list
        QCOMPARE(t.show.GetProgramName("P"), QString("P_copy_1"));
        QCOMPARE(t.show.GetSceneName("a"), QString("a"));
        QCOMPARE(t.show.GetScene("A_copy_1"), t.show.sceneArray[1]);
        QCOMPARE(t.show.GetScene("P"), nullptr);
    }

    void livePositions()
    {
        CTestShow t;
        for (int pos : {0, 1, -1, 3})
            t.show.AddScene(t.show.sceneArray.size(), "S")->nPosition = pos;
        // Positions 0, 1, -1 and 3 are in use, so InitScenePos gives scene 2 the lowest cell no
        // other scene holds, which is 2.
        t.show.InitScenePos(2);
        QCOMPARE(t.show.sceneArray[2]->nPosition, 2);
        t.show.InitScenePos(0); // its own cell does not count
        QCOMPARE(t.show.sceneArray[0]->nPosition, 0);
        t.show.AddProgram(0, "P")->nPosition = 5;
        // The only program gets cell 0 in place of its 5.
        t.show.InitProgramPos(0);
        QCOMPARE(t.show.programArray[0]->nPosition, 0);

        // Only entries that play count for the live board.
        WithStep(t.show.sceneArray[0]);
        WithStep(t.show.sceneArray[1])->bLive = false;
        // Scene 0 has a step and is live. Scene 1 has a step but bLive is off, and the others have
        // no steps. The program has no steps either.
        QCOMPARE(t.show.GetNbLiveScenes(), 1);
        QCOMPARE(t.show.GetNbLivePrograms(), 0);
    }

    void removeSceneClearsWhatPointsAtIt()
    {
        CTestShow t;
        CScene* a = t.show.AddScene(0, "A");
        CScene* b = t.show.AddScene(1, "B");
        CScene* c = t.show.AddScene(2, "C");
        CScene* d = t.show.AddScene(3, "D");
        a->pJumpScene = c;
        a->nJump = 2;
        a->bAutoJump = true;
        b->pJumpScene = c;
        d->pJumpScene = a;
        t.show.pDefaultStartScene = c;
        t.show.pClipboardScene = new CScene(*b, "clip"); // keeps its jump to C
        t.show.pCurScene = b;

        bool jumps = false;
        // Indexes outside the list return false and change nothing.
        QVERIFY(!t.show.RemoveScene(4, jumps, true));
        QVERIFY(!t.show.RemoveScene(-1, jumps, true));
        // Removing C at index 2 with deletion sets jumps, since A and B jumped to it. A loses its
        // target, index and auto jump and B its target, while D's jump to A stays. The default
        // start scene and the clipboard copy's target are cleared as well.
        QVERIFY(t.show.RemoveScene(2, jumps, true));
        QVERIFY(jumps);
        QCOMPARE(Names(t.show.sceneArray), QStringList({"A", "B", "D"}));
        QVERIFY(!a->pJumpScene && a->nJump == -1 && !a->bAutoJump);
        QVERIFY(!b->pJumpScene);
        QCOMPARE(d->pJumpScene, a);
        QCOMPARE(t.show.pDefaultStartScene, nullptr);
        QCOMPARE(t.show.pClipboardScene->pJumpScene, nullptr);
        QCOMPARE(t.show.pCurScene, b); // the caller chooses the new current scene

        // A cut scene that jumps to itself is in the clipboard: its jump goes with it out of the list.
        delete t.show.pClipboardScene;
        t.show.pClipboardScene = d;
        d->pJumpScene = d;
        d->nJump = 2;
        // Removed without deleting, d is still held as the clipboard scene.
        QVERIFY(t.show.RemoveScene(2, jumps, false));
        QVERIFY(!d->pJumpScene && d->nJump == -1);
        // Only a target outside the list is dropped.
        a->pJumpScene = b;
        // CheckJumpScene returns true only when it drops a target that is not in the scene list,
        // and it then also turns auto jump off.
        QVERIFY(!t.show.CheckJumpScene(a));
        QCOMPARE(a->pJumpScene, b);
        a->pJumpScene = d;
        a->bAutoJump = true;
        QVERIFY(t.show.CheckJumpScene(a));
        QVERIFY(!a->pJumpScene && !a->bAutoJump);
        QVERIFY(!t.show.CheckJumpScene(nullptr));

        // Cut: the scene leaves the list but lives on with the caller; the flag is never cleared.
        t.show.pDefaultStartScene = b;
        // Cutting B clears the default start that pointed at it but leaves pCurScene on b, so the
        // test resets that pointer once b is deleted.
        QVERIFY(t.show.RemoveScene(1, jumps, false));
        QVERIFY(jumps);
        QCOMPARE(t.show.pDefaultStartScene, nullptr);
        QCOMPARE(t.show.pCurScene, b);
        delete b;
        t.show.pCurScene = nullptr;

        // An empty program list gives false.
        QVERIFY(!t.show.RemoveProgram(0, true));
        t.show.AddProgram(0, "P");
        QVERIFY(t.show.RemoveProgram(0, true));
        QVERIFY(t.show.programArray.isEmpty());
        QCOMPARE(t.show.pCurScene, nullptr); // it was current: no pointer to it is left
    }

    void jumpIndexes()
    {
        CTestShow t;
        CScene* a = t.show.AddScene(0, "A");
        CScene* b = t.show.AddScene(1, "B");
        CScene outside("cut", false);
        a->pJumpScene = b;
        b->pJumpScene = &outside;
        // UpdateScenesIndexes writes each scene's position into nIndex and turns its jump pointer
        // into the target's index. SetJumpScenes goes the other way, from nJump back to a pointer.
        t.show.UpdateScenesIndexes();
        QCOMPARE(a->nIndex, 0);
        QCOMPARE(b->nIndex, 1);
        QCOMPARE(a->nJump, 1);
        QCOMPARE(b->nJump, -1); // a target outside the list is saved as none
        a->pJumpScene = b->pJumpScene = nullptr;
        a->nJump = 1;
        b->nJump = 7; // out of range: left as it is
        t.show.SetJumpScenes();
        QCOMPARE(a->pJumpScene, b);
        QCOMPARE(b->pJumpScene, nullptr);
    }

    void freeTriggers_data()
    {
        // Another scene on the same kind, channel and number whose range overlaps 64 to 100 is cut
        // back to the part outside it, keeping the shared bound. So 0–127 becomes 0–64, and 80–127
        // becomes 100–127. A range inside 64 to 100 leaves nothing, so that trigger is cleared.
        // Ranges apart from it, and other channels, are left as they are. changed lists the index
        // of each altered scene.
        QTest::addColumn<int>("otherType");
        QTest::addColumn<int>("otherChannel");
        QTest::addColumn<int>("otherMin");
        QTest::addColumn<int>("otherMax");
        QTest::addColumn<QString>("result"); // kind:min-max of the other scene afterwards
        QTest::addColumn<QList<int>>("changed");
        // The new scene: shortcut F5, control change on channel 1, number 7, 64 to 100.
        QTest::newRow("cut above") << 2 << 1 << 0 << 127 << "2:0-64" << QList<int>{1};
        QTest::newRow("cut below") << 2 << 1 << 80 << 127 << "2:100-127" << QList<int>{1};
        QTest::newRow("inside") << 2 << 1 << 70 << 90 << "0:0-0" << QList<int>{1};
        QTest::newRow("apart below") << 2 << 1 << 0 << 10 << "2:0-10" << QList<int>{};
        QTest::newRow("apart above") << 2 << 1 << 110 << 127 << "2:110-127" << QList<int>{};
        QTest::newRow("other channel") << 2 << 2 << 0 << 127 << "2:0-127" << QList<int>{};
        QTest::newRow("note") << 1 << 1 << 1 << 0 << "2:0-127" << QList<int>{};
    }
    void freeTriggers()
    {
        QFETCH(int, otherType);
        QFETCH(int, otherChannel);
        QFETCH(int, otherMin);
        QFETCH(int, otherMax);
        QFETCH(QString, result);
        QFETCH(QList<int>, changed);
        CTestShow t;
        CScene* scene = t.show.AddScene(0, "New");
        CScene* other = t.show.AddScene(1, "Other");
        CScene* program = t.show.AddProgram(0, "P"); // programs are never looked at
        scene->SetShortCut("F5");
        scene->SetMidiTrigger("2|1|7|64|100");
        program->SetShortCut("F5");
        program->SetMidiTrigger("2|1|7|0|127");
        other->SetMidiTrigger(
            QString("%1|%2|7|%3|%4").arg(otherType).arg(otherChannel).arg(otherMin).arg(otherMax));
        const bool note = otherType == 1;
        // For the note row the new scene also switches to a note on number 7, so both use the same
        // note and the other scene loses its trigger.
        if (note)
            scene->SetMidiTrigger("1|1|7|1|0"); // both on note 7
        QList<int> list;
        // The sceneArray index of each changed scene is added to list; Other sits at index 1.
        t.show.CheckFreeTriggers(scene, list);
        if (note)
        {
            QCOMPARE(other->nMidiType, 0);
            QCOMPARE(other->strMidi, QString());
            QCOMPARE(list, QList<int>{1});
        }
        else
        {
            QCOMPARE(QString("%1:%2-%3").arg(other->nMidiType).arg(other->ucMidiMin).arg(other->ucMidiMax),
                     result);
            QCOMPARE(list, changed);
            // strMidi is emptied exactly when the trigger is cleared.
            QCOMPARE(other->nMidiType == 0, other->strMidi.isEmpty());
        }
        QCOMPARE(program->nShortCut, scene->nShortCut);
        QCOMPARE(program->ucMidiMax, uchar(127));

        // A shared shortcut is taken from the other scene.
        other->SetShortCut("F5");
        list.clear();
        t.show.CheckFreeTriggers(scene, list);
        QCOMPARE(other->nShortCut, -1);
        QVERIFY(other->strShortCut.isEmpty());
        QVERIFY(list.contains(1));
    }

    void removeFixtures()
    {
        // A fixture in a group, a matrix, the inverted list, the selection, a scene, a program and
        // both clipboards: once removed, nothing points at it.
        CTestShow t;
        CFixtureProfile* profile = t.Own(MakeTestProfile("P T X"));
        CFixture* kept = t.Patch(profile, 0);
        CFixture* gone = t.show.AddFixture(10, 0, 7, 3, "Gone", profile, true, false, nullptr);
        CFixture* alone = t.show.AddFixture(20, 0, 8, -1, "Alone", profile, false, false, nullptr);
        CMatrix* matrix = t.show.AddMatrix(profile, 3, 1, 1, nullptr);
        matrix->matrixFixtArray = {gone};
        matrix->rectArray = {QRect(0, 0, 20, 20)};
        t.show.selFixtArray = {kept, gone};
        t.show.selMatrixArray = {matrix};
        t.show.AddGroupShortCut("F1"); // kept and gone
        t.show.selFixtArray = {alone};
        t.show.AddGroupShortCut("F2"); // alone only
        t.show.selFixtArray = {kept, gone};
        CScene* scene = WithStep(t.show.AddScene(0, "S"), {kept, gone});
        CScene* program = WithStep(t.show.AddProgram(0, "P"), {gone});
        t.show.pClipboardScene = new CScene(*scene, "clip");
        t.show.clipboardStepArray.append(new CStep(scene, scene->stepArray[0]));

        // The list holds gone twice, a null and a virtual fixture; the outcome below is the same
        // as removing only gone and alone.
        QList<CFixture*> list{gone, gone, alone, nullptr, t.show.GetVirtualFixture(300, 0)};
        t.show.RemoveFixtures(list, true);
        QCOMPARE(t.show.patchFixtArray, QList<CFixture*>{kept});
        QVERIFY(t.show.invertFixtArray.isEmpty() && !t.show.bInvertFixt);
        QVERIFY(t.show.matrixArray.isEmpty() && t.show.selMatrixArray.isEmpty());
        QCOMPARE(t.show.selFixtArray, QList<CFixture*>{kept});
        // The F2 group, whose only member was alone, is dropped. F1 keeps kept with a single beam
        // entry.
        QCOMPARE(t.show.groupArray.size(), 1);
        QCOMPARE(t.show.groupArray[0]->groupFixtArray, QList<CFixture*>{kept});
        QCOMPARE(t.show.groupArray[0]->beamArray.size(), 1);
        // Steps keep the levels as raw channel levels, copied steps exactly as the scenes' steps.
        QList<CStep*> steps{scene->stepArray[0], program->stepArray[0], t.show.pClipboardScene->stepArray[0],
                            t.show.clipboardStepArray[0]};
        for (CStep* step : steps)
        {
            for (const CFixtureLevels* levels : step->fixtLevelsArray)
                QVERIFY(levels->pFixture == kept || levels->pFixture->IsVirtual());
        }
        // kept plus gone's three channels as raw levels: 1 + 3 = 4 entries.
        QCOMPARE(scene->stepArray[0]->fixtLevelsArray.size(), 4);
        QCOMPARE(t.show.clipboardStepArray[0]->fixtLevelsArray.size(), 4);
        QCOMPARE(t.show.clipboardStepArray[0]->fixtLevelsArray[1]->pFixture, t.show.virtualFixtTable[0][10]);
        // The level in the clipboard step is expected to belong to no scene.
        QCOMPARE(t.show.clipboardStepArray[0]->fixtLevelsArray[1]->pScene, nullptr);
        // Virtual fixtures were made for gone's first and last channels, 10 and 12 of universe 0.
        QVERIFY(t.show.virtualFixtTable[0][10] && t.show.virtualFixtTable[0][12]);

        // Without fromMatrices the matrices are the caller's.
        CMatrix* other = t.show.AddMatrix(profile, 4, 1, 1, nullptr);
        CFixture* member = t.show.AddFixture(30, 0, 9, 4, "M", profile, false, false, nullptr);
        other->matrixFixtArray = {member};
        QList<CFixture*> none;
        // An empty list changes nothing.
        t.show.RemoveFixtures(none, true);
        QList<CFixture*> members{member};
        other->matrixFixtArray.clear();
        // With false, the matrix stays in matrixArray after its member goes.
        t.show.RemoveFixtures(members, false);
        QCOMPARE(t.show.matrixArray, QList<CMatrix*>{other});
    }

    void lookups()
    {
        CTestShow t(8);
        CFixtureProfile* rgb = t.Own(MakeTestProfile("R G B"));
        CFixture* f = t.Patch(rgb, 100, 1, 5);
        QCOMPARE(t.show.GetFixtureFromID(5), f);
        QCOMPARE(t.show.GetFixtureFromID(6), nullptr);
        // The show has eight universes. The count of used universes is 4 while fixtures sit only
        // in universe 1, and 7 once one sits in universe 6.
        QCOMPARE(t.show.GetNbUniversesUsed(), 4);
        t.Patch(rgb, 509, 6);
        QCOMPARE(t.show.GetNbUniversesUsed(), 7);
        // GetMaxChannel gives the end of the highest fixture in a universe: 100 + 3 channels =
        // 103, 509 + 3 = 512, and 0 for an empty universe.
        QCOMPARE(t.show.GetMaxChannel(1), 103);
        QCOMPARE(t.show.GetMaxChannel(6), 512);
        QCOMPARE(t.show.GetMaxChannel(2), 0);
        // A three-channel fixture at 100 blocks 100 to 102, and only in its own universe.
        QVERIFY(!t.show.IsAddrFree(100, 1) && !t.show.IsAddrFree(102, 1));
        QVERIFY(t.show.IsAddrFree(103, 1) && t.show.IsAddrFree(100, 0));
        QVERIFY(!t.show.HasWChannel());
        t.Patch(t.Own(MakeTestProfile("R G B W")), 0, 0);
        QVERIFY(t.show.HasWChannel());
        CMatrix* m = t.show.AddMatrix(rgb, 12, 1, 1, nullptr);
        QCOMPARE(t.show.GetMatrixFromID(12), m);
        t.show.selMatrixArray = {m};
        t.show.RemoveMatrix(m);
        QVERIFY(t.show.matrixArray.isEmpty() && t.show.selMatrixArray.isEmpty());
        t.show.RemoveMatrix(nullptr);

        t.Own(MakeTestProfile("X"))->strPath = "Untitled1.vkp";
        t.Own(MakeTestProfile("X"))->strPath = "Untitled2.vkp";
        // Untitled1 and Untitled2 are taken by profile paths, so the next free one is Untitled3.
        QCOMPARE(t.show.GetFreeProfilePath(), QString("Untitled3.vkp"));
    }

    void groups()
    {
        CTestShow t;
        CFixtureProfile* twoBeams = t.Own(MakeTestProfile("R@0 G@0 B@0 R@1 G@1 B@1", 2));
        CFixture* a = t.Patch(twoBeams, 0);
        CFixture* b = t.Patch(twoBeams, 6);
        t.show.AddGroupShortCut("F1"); // nothing selected
        QVERIFY(t.show.groupArray.isEmpty());
        t.show.selFixtArray = {a, b};
        b->selBeamArray = {true, false};
        // A key name that cannot be read adds no group.
        t.show.AddGroupShortCut("Nope");
        QVERIFY(t.show.groupArray.isEmpty());
        auto keys = [&t]
        {
            QStringList names;
            for (const CGroupShortCut* group : t.show.groupArray)
                names << group->strKey;
            return names;
        };
        for (const char* key : {"F1", "F10", "F2", "F11"})
            t.show.AddGroupShortCut(key);
        // Groups are kept sorted by key text, so F10 and F11 come before F2.
        QCOMPARE(keys(), QStringList({"F1", "F10", "F11", "F2"}));
        QCOMPARE(t.show.groupArray[0]->nKey, int(Qt::Key_F1));
        // The beam flags are stored per member; b's entry is the {true, false} set on it.
        QCOMPARE(t.show.groupArray[0]->beamArray, QList<CSelectedBeam>({{true, true}, {true, false}}));

        QList<CFixture*> fixtures{a, b};
        QList<CSelectedBeam> beams{{true, true}, {true, false}};
        QVERIFY(t.show.AllSelected(fixtures, beams));
        beams[1] = {true};
        QVERIFY(t.show.AllSelected(fixtures, beams)); // the shorter list decides
        beams[1] = {false, false};
        QVERIFY(!t.show.AllSelected(fixtures, beams));
        QList<CFixture*> empty;
        QVERIFY(t.show.AllSelected(empty, beams));

        t.show.selFixtArray = {b};
        t.show.AddGroupShortCut("F1"); // replaces the members
        QCOMPARE(t.show.groupArray[0]->groupFixtArray, QList<CFixture*>{b});
        QCOMPARE(t.show.groupArray[0]->beamArray.size(), 1);
        // Only b is selected now, so the two-fixture list no longer matches.
        QVERIFY(!t.show.AllSelected(fixtures, beams));
        t.show.selFixtArray.clear();
        QVERIFY(!t.show.AllSelected(empty, beams));

        t.show.RemoveGroupShortCut("F10");
        // Removing a key that no longer exists does nothing.
        t.show.RemoveGroupShortCut("F10");
        QCOMPARE(keys(), QStringList({"F1", "F11", "F2"}));
        t.show.SetGroupShortCut(t.show.groupArray[0], "Q");
        QCOMPARE(t.show.groupArray[0]->nKey, int(Qt::Key_Q));
        // An unreadable key leaves the group with key -1 and an empty key text.
        t.show.SetGroupShortCut(t.show.groupArray[0], "??");
        QCOMPARE(t.show.groupArray[0]->nKey, -1);
        QVERIFY(t.show.groupArray[0]->strKey.isEmpty());
    }

    void memoryScenes()
    {
        CTestShow t;
        // M1, plain, M2, empty memory scene, M3
        CScene* m1 = WithStep(t.show.AddScene(0, "M1"));
        CScene* plain = WithStep(t.show.AddScene(1, "plain"));
        CScene* m2 = WithStep(t.show.AddScene(2, "M2"));
        CScene* empty = t.show.AddScene(3, "empty");
        CScene* m3 = WithStep(t.show.AddScene(4, "M3"));
        for (CScene* s : {m1, m2, empty, m3})
            s->bMemory = true;
        // Only memory scenes with steps count: M1, M2 and M3, not the empty one.
        QCOMPARE(t.show.GetNbSaMemScenes(), 3);
        // GetSaMemSceneIndex counts from 1 among those, so M3 is 3. Scenes that are not counted
        // give 0.
        QCOMPARE(t.show.GetSaMemSceneIndex(m3), 3);
        QCOMPARE(t.show.GetSaMemSceneIndex(empty), 0);
        QCOMPARE(t.show.GetSaMemSceneIndex(plain), 0);
        QCOMPARE(t.show.GetSaMemSceneIndex(nullptr), 0);
        // GetSaMemScene counts from 0, so 1 is M2 and 3 lies past the end.
        QCOMPARE(t.show.GetSaMemScene(1), m2);
        QCOMPARE(t.show.GetSaMemScene(3), nullptr);
        QCOMPARE(t.show.GetSaMemScene(-1), nullptr);
        QCOMPARE(t.show.GetSaNoMemScene(0), plain);
        QCOMPARE(t.show.GetSaNoMemScene(1), nullptr);
        // GetSaScene counts every scene with steps (M1, plain, M2, M3), so 3 is M3.
        QCOMPARE(t.show.GetSaScene(3), m3);
        // GetNextSaMemSceneIndex gives the 1-based place of the next memory scene in that list.
        // After M1 comes M2 at 0-based 2, so the result is 3; after M3 it wraps to M1, so the
        // result is 1.
        QCOMPARE(t.show.GetNextSaMemSceneIndex(m1), 3); // M2 sits at position 2
        QCOMPARE(t.show.GetNextSaMemSceneIndex(m3), 1); // wraps round
        QCOMPARE(t.show.GetNextSaMemSceneIndex(nullptr), 0);
        QCOMPARE(t.show.GetSaSceneColor(-5), QColor(138, 168, 228));
        QCOMPARE(t.show.GetSaSceneColor(9), QColor(240, 158, 159));
        QCOMPARE(t.show.GetSaSceneColor(m3), saClrArray[4]);
        CScene outside("x", false);
        // A scene that is not in the show takes the first colour entry.
        QCOMPARE(t.show.GetSaSceneColor(&outside), saClrArray[0]);
    }

    void viewParams()
    {
        CTestShow t;
        CFixtureProfile* profile = t.Own(MakeTestProfile("X"));
        CFixture* loose = t.show.AddFixture(0, 0, 1, -1, "", profile, false, false, nullptr);
        CFixture* member = t.show.AddFixture(1, 0, 2, 9, "", profile, false, false, nullptr);
        CMatrix* matrix = t.show.AddMatrix(profile, 9, 1, 1, nullptr);
        matrix->matrixFixtArray = {member};
        matrix->rectArray = {QRect(20, 40, 20, 20)};
        loose->SetPos(5, 6);
        matrix->SetPos(70, 80);
        t.show.GetFixtViewParams(); // no view: nothing
        QCOMPARE(t.show.fSceneZoom, 1.0f);
        QCOMPARE(member->ptPos, QPoint());
        t.listener.bHasView = true;
        t.listener.viewParams.sceneRect = QRect(1, 2, 300, 400);
        t.listener.viewParams.fZoom = 2.5f;
        t.listener.viewParams.bDrawGrid = true;
        t.listener.viewParams.clrBack = Qt::black;
        t.listener.viewParams.strImageBack = "back.png";
        t.listener.viewParams.nImageMode = 2;
        // With a view, the listener's parameters are copied into the show. A fixture inside a
        // matrix takes the top-left of its cell as its position, while loose fixtures and the
        // matrix keep their own.
        t.show.GetFixtViewParams();
        QCOMPARE(t.show.sceneRect, QRect(1, 2, 300, 400));
        QCOMPARE(t.show.fSceneZoom, 2.5f);
        QVERIFY(t.show.bSceneDrawGrid && !t.show.bSceneMagnetGrid);
        QCOMPARE(t.show.clrSceneBack, QColor(Qt::black));
        QCOMPARE(t.show.strSceneImageBack, QString("back.png"));
        QCOMPARE(t.show.nSceneImageMode, 2);
        QCOMPARE(loose->ptPos, QPoint(5, 6));
        QCOMPARE(member->ptPos, QPoint(20, 40)); // its cell in the matrix
        QCOMPARE(matrix->ptPos, QPoint(70, 80));
    }

    void updateAddressesMovesProgramChannels()
    {
        CTestShow t;
        CScene* scene = t.show.AddScene(0, "S");
        CScene* program = t.show.AddProgram(0, "P");
        program->SetActivChannel(0, 4, true);
        QList<int> oldU{0}, oldA{4}, newU{1}, newA{8}, counts{1}, none;
        // With an empty new-address list nothing moves. With all lists filled, the program's
        // channel at (0, 4) moves to (1, 8), and plain scenes are not touched.
        t.show.UpdateAddresses(oldU, oldA, newU, none, counts);
        QVERIFY(program->IsActivChannel(0, 4));
        t.show.UpdateAddresses(oldU, oldA, newU, newA, counts);
        QVERIFY(program->IsActivChannel(1, 8) && !program->IsActivChannel(0, 4));
        QVERIFY(!scene->IsActivChannel(1, 8));
    }

    void remoteOverrideList()
    {
        CTestShow t;
        // Overrides are keyed by universe and address, so setting (1, 5) again updates that entry,
        // and 300 is held to 255.
        QVERIFY(t.show.SetLiveDmxChan(1, 5, 100, true));
        QVERIFY(t.show.SetLiveDmxChan(1, 5, 300, true)); // one entry per channel; a byte at most
        QVERIFY(t.show.SetLiveDmxChan(0, 5, 7, true));
        QCOMPARE(t.show.liveDmxChanArray.size(), 2);
        QCOMPARE(t.show.liveDmxChanArray[0].ucLevel, uchar(255));
        for (auto [u, a] : {std::pair{4, 0}, {-1, 0}, {0, 512}, {0, -1}, {0, 70000}})
            QVERIFY(!t.show.SetLiveDmxChan(u, a, 9, true));
        QCOMPARE(t.show.liveDmxChanArray.size(), 2);
        QVERIFY(t.show.SetLiveDmxChan(1, 5, 0, false));
        // Removing returns true even when nothing matches.
        QVERIFY(t.show.SetLiveDmxChan(1, 5, 0, false)); // no such override: nothing
        QCOMPARE(t.show.liveDmxChanArray.size(), 1);
        // Once (1, 5) is gone, the remaining entry is the one for universe 0.
        QCOMPARE(t.show.liveDmxChanArray[0].sUniverse, short(0));
        t.show.ClearLiveDmxChans();
        // Clearing also resets the busy flag.
        QVERIFY(t.show.liveDmxChanArray.isEmpty() && !t.show.bLiveDmxChanBusy);
    }

    // A forced channel in a universe no fixture uses (which the output stage does not refresh)
    // drops back to its work level once the override goes, removed or cleared.
    void overrideLeavesNoTrace()
    {
        CTestShow t;
        t.show.workDmxArray[2][9] = 40;
        for (bool clear : {false, true})
        {
            QVERIFY(t.show.SetLiveDmxChan(2, 9, 200, true));
            // WriteDmxLevels puts the forced 200 into the output in place of the work level 40.
            t.show.WriteDmxLevels();
            QCOMPARE(t.show.outDmxArray[2][9], uchar(200));
            if (clear)
                t.show.ClearLiveDmxChans();
            else
                QVERIFY(t.show.SetLiveDmxChan(2, 9, 0, false));
            t.show.WriteDmxLevels();
            QCOMPARE(t.show.outDmxArray[2][9], uchar(40));
        }
    }

    void releaseDropsPlayback()
    {
        CTestShow t;
        // Starts a scene and a program in live mode, then stops them. Release must leave no scene
        // or program playing, with the stop list holding a single null entry, and a timer tick
        // afterwards must not start playback.
        CScene* scene = WithStep(t.show.AddScene(0, "S"), {t.show.GetVirtualFixture(0, 0)});
        CScene* program = WithStep(t.show.AddProgram(0, "P"), {t.show.GetVirtualFixture(1, 0)});
        t.show.liveOpt.bLiveMode = true;
        t.show.pCurScene = scene;
        QVERIFY(t.show.StartPlaying(false, true));
        t.show.pCurScene = program;
        QVERIFY(t.show.StartPlaying(true, true));
        t.show.StopPlaying(program, true);
        t.show.StopPlaying(nullptr, true);
        t.show.Release();
        QVERIFY(!t.show.pPlayScene && t.show.playProgramArray.isEmpty());
        QCOMPARE(t.show.stopSceneArray, QList<CScene*>{nullptr});
        t.show.OnTimer(25);
        QVERIFY(!t.show.bPlaying);
    }
};

QTEST_MAIN(TestShow)
#include "tst_show.moc"
