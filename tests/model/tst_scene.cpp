/*
 * Exercises CScene through Qt Test slots. Each case builds scenes by hand from CStep and
 * CFixtureLevels objects inside a fresh CTestShow, then checks the scene's fields and return
 * values. Helpers append steps with given fade and wait times or with one fixture's levels, and
 * turn a step into text so that whole steps compare as strings. The cases cover the lengths kept
 * by UpdateLen, the play clock driven by StartPlaying, UpdateCurStep and Restart, and step
 * selection and removal. They also cover switching to a program and copying, moving active
 * channels, fixtures leaving and rejoining the patch, trigger texts and button pictures.
 */
#include "files/gttranslate.h"
#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "model/fixtureprofile.h"
#include "model/scene.h"
#include "model/step.h"
#include "tests/support/testshow.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
using Times = QList<QPair<int, int>>; // (fade, wait) of each step

// Appends one step per (fade, wait) pair to the end of scene, then calls UpdateLen once so that
// nFirstLen and nLoopLen describe the new steps. Those fields are only brought up to date by
// UpdateLen, as the extra call after changing waits in lengthTexts shows.
void AddSteps(CScene& scene, const Times& times)
{
    for (const auto& [fade, wait] : times)
    {
        CStep* step = new CStep(&scene, false);
        step->nFade = fade;
        step->nWait = wait;
        scene.stepArray.append(step);
    }
    scene.UpdateLen();
}

// A step of scene holding the given levels of fixture.
CStep* AddLevels(CScene& scene, CFixture* fixture, const QByteArray& levels)
{
    // The step is appended but UpdateLen is not called, so the length fields stay as they were.
    // Callers keep the returned pointer to add more levels to the same step.
    CStep* step = new CStep(&scene, false);
    CFixtureLevels* entry = new CFixtureLevels(fixture, &scene, false);
    entry->levelArray = levels;
    step->fixtLevelsArray.append(entry);
    scene.stepArray.append(step);
    return step;
}

// Writes each fixture's levels as id@address:hex, joined by spaces, in the step's order. Virtual
// fixtures have id -1, so a removed fixture shows up as one -1 entry per raw channel.
QString Describe(const CStep* step)
{
    QStringList parts;
    for (const CFixtureLevels* levels : step->fixtLevelsArray)
        parts << QStringLiteral("%1@%2:%3")
                     .arg(levels->pFixture->nId)
                     .arg(levels->pFixture->nAddress)
                     .arg(QString::fromLatin1(levels->levelArray.toHex()));
    return parts.join(' ');
}
} // namespace

// Scenes and programs: the play clock, steps and their selection, fixtures leaving and joining
// the patch, program activation, triggers and their texts.
class TestScene : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CGTTranslate::SetResFolder(":/GTProject/Resources/");
        CGTTranslate::SetLanguage(0);
    }

    // Steps (fade, wait) are 500/1000, 200/300 and 0/700. nFirstLen leaves out the first fade:
    // 1000 + 200 + 300 + 0 + 700 = 2200. nLoopLen counts it: 500 + 2200 = 2700. GetStepTime(n) is
    // the first-pass time at which step n starts, 1000 for step 1 and 0 for step 0. Indexes at or
    // past the end give the whole 2200.
    void workedExample()
    {
        CTestShow t;
        CScene scene("s", false);
        AddSteps(scene, {{500, 1000}, {200, 300}, {0, 700}});
        QCOMPARE(scene.nFirstLen, 2200);
        QCOMPARE(scene.nLoopLen, 2700);
        QCOMPARE(scene.GetStepTime(1), 1000);
        QCOMPARE(scene.GetStepTime(3), 2200);
        QCOMPARE(scene.GetStepTime(9), 2200);
        QCOMPARE(scene.GetStepTime(0), 0);

        // StartPlaying(true) begins past the first fade, so the pass time is 500 and step 0 ends
        // at 500 + 1000 = 1500. nStepTime holds that step's 500 fade.
        scene.StartPlaying(true);
        QCOMPARE(scene.nPassTime, 500);
        QCOMPARE(scene.nCurStepEnd, 1500);
        QCOMPARE(scene.nStepTime, 500);
        QCOMPARE(scene.pCurStep, scene.stepArray[0]);

        // The pass time at the step end stays in the step; one millisecond more moves on.
        scene.nPassTime = 1500;
        QCOMPARE(scene.UpdateCurStep(), 1500);
        QCOMPARE(scene.nCurStep, 0);
        scene.nPassTime = 1501;
        // At 1501 UpdateCurStep returns 1, the milliseconds into step 1. That step starts at 1500
        // and ends at 1500 + 200 + 300 = 2000.
        QCOMPARE(scene.UpdateCurStep(), 1);
        QCOMPARE(scene.pCurStep, scene.stepArray[1]);
        QCOMPARE(scene.nStepStart, 1500);
        QCOMPARE(scene.nCurStepEnd, 2000);
        scene.nPassTime = 2699;
        // UpdateStepTime rounds the pass time down to a multiple of 40: 2699 gives 67 × 40 = 2680
        // in nPassTime40.
        scene.UpdateStepTime();
        QCOMPARE(scene.nPassTime40, 2680);
        // 2699 lies in step 2, which runs from 2000 to 2700, so the result is 699 ms into it.
        QCOMPARE(scene.UpdateCurStep(), 699);
        QCOMPARE(scene.nCurStep, 2);
        QCOMPARE(scene.nCurStepEnd, 2700);

        scene.nLoopCount = 3;
        // Restart goes back to step 0 with pass time 0, yet the step end is the same 1500 as after
        // StartPlaying. The loop counter set just before is kept.
        scene.Restart();
        QCOMPARE(scene.nPassTime, 0);
        QCOMPARE(scene.nCurStep, 0);
        QCOMPARE(scene.nCurStepEnd, 1500);
        QCOMPARE(scene.nLoopCount, short(3));
    }

    void startFromSelectedStep()
    {
        CTestShow t;
        CScene scene("s", false);
        AddSteps(scene, {{100, 200}, {300, 400}, {500, 600}});
        // Selecting step 2 makes StartPlaying(false) begin there instead of at step 0.
        scene.AddSelectedStep(2);
        scene.nLoopCount = 4;
        // The start is after the selected step's own fade: 100 + 200 + 300 + 400 reach step 2, and
        // its 500 fade gives the pass time 1500. Its end is 1500 + 600 = 2100. The loop counter is
        // reset to 0 and nStepStart stays 0.
        scene.StartPlaying(false);
        QCOMPARE(scene.nCurStep, 2);
        QCOMPARE(scene.nPassTime, 1500);
        QCOMPARE(scene.nCurStepEnd, 2100);
        QCOMPARE(scene.nStepTime, 500);
        QCOMPARE(scene.nStepStart, 0);
        QCOMPARE(scene.nLoopCount, short(0));

        // With one step the first pass and the loop differ only by the fade: 1000 against 300 +
        // 1000 = 1300, and play begins at 300.
        CScene single("one", false);
        AddSteps(single, {{300, 1000}});
        QCOMPARE(single.nFirstLen, 1000);
        QCOMPARE(single.nLoopLen, 1300);
        single.StartPlaying(true);
        QCOMPARE(single.nPassTime, 300);
        QCOMPARE(single.nCurStepEnd, 1300);
    }

    void zeroLengthSteps()
    {
        CTestShow t;
        CScene scene("s", false);
        AddSteps(scene, {{0, 0}, {0, 0}, {0, 0}});
        QCOMPARE(scene.nFirstLen, 0);
        QCOMPARE(scene.nLoopLen, 0);
        // With every length 0, a pass time of 1 already lies past all steps, and the clock settles
        // on the last one, index 2.
        scene.StartPlaying(true);
        scene.nPassTime = 1;
        scene.UpdateCurStep();
        QCOMPARE(scene.nCurStep, 2);

        // A scene without steps can be started and restarted; it keeps no current step and its
        // first-pass length stays 0.
        CScene empty("e", false);
        empty.StartPlaying(true);
        empty.Restart();
        QCOMPARE(empty.pCurStep, nullptr);
        QCOMPARE(empty.nFirstLen, 0);
    }

    void lengthTexts()
    {
        CTestShow t;
        CScene scene("s", false);
        AddSteps(scene, {{500, 1000}, {200, 300}, {0, 700}});
        // 61234 ms is 1 minute, 1 second and 234 ms, written once for the editor and once in the
        // live form.
        scene.nFade = 61234;
        QCOMPARE(scene.GetStrFade(), QString("01m 01s 234"));
        QCOMPARE(scene.GetStrFadeLive(), QString("01:01:234"));
        // With nLoops untouched the label reads as a forever loop. The full length is then the
        // scene fade plus one first pass: 61234 + 2200 = 63434 ms.
        QCOMPARE(scene.GetStrLoop(), QString("Always loop"));
        QCOMPARE(scene.GetFullLen(), QTime(0, 1, 3, 434)); // a forever loop counts one pass
        scene.nLoops = 3;
        QCOMPARE(scene.GetStrLoop(), QString("3 Loops"));
        // Three loops are one first pass plus two full loops, without the scene fade: 2200 + 2 ×
        // 2700 = 7600 ms.
        QCOMPARE(scene.GetLoopsLen(), QTime(0, 0, 7, 600));
        QCOMPARE(scene.GetStrLen(), QString("00m 07s 600"));
        scene.nLoops = 2000;
        // 2000 loops: 2200 + 1999 × 2700 = 5399500 ms, half a second short of an hour and a half.
        QCOMPARE(scene.GetStrLen(), QString("01h 29m 59s 500"));
        scene.stepArray[0]->nWait = 2000000000; // absurd lengths neither overflow nor wrap
        scene.stepArray[1]->nWait = 2000000000;
        scene.UpdateLen();
        // Two waits of 2e9 ms add up past INT_MAX. nFirstLen is held at INT_MAX, and GetFullLen
        // reports a length too long for a QTime as an invalid time.
        QCOMPARE(scene.nFirstLen, INT_MAX);
        QVERIFY(!scene.GetFullLen().isValid());
    }

    void jumpText()
    {
        CTestShow t;
        CScene scene("s", false);
        CScene target("Finale", false);
        // No target gives an empty text and a target gives its name. The auto-jump flag takes
        // precedence over the target and shows a fixed label.
        QCOMPARE(scene.GetStrJump(), QString());
        scene.pJumpScene = &target;
        QCOMPARE(scene.GetStrJump(), QString("Finale"));
        scene.bAutoJump = true;
        QCOMPARE(scene.GetStrJump(), QString("Next"));
    }

    void midiTrigger_data()
    {
        // Trigger texts are kind|channel|number|min|max. With four fields the channel is 0 and the
        // rest shift along, so 1|60|1|0 is note 60 on channel 0. Each value keeps its low byte:
        // 300 becomes 300 − 256 = 44, -1 becomes 255, and a non-number reads as 0. Fewer than four
        // fields, or a kind other than 1 to 3, clear the trigger. The display is N, C or P for
        // kinds 1, 2 and 3, followed by the number.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("trigger"); // kind, channel, number, min, max
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("saved");

        QTest::newRow("control change") << "2|3|7|0|127" << QList<int>{2, 3, 7, 0, 127} << "C7"
                                        << "2|3|7|0|127";
        QTest::newRow("four fields") << "1|60|1|0" << QList<int>{1, 0, 60, 1, 0} << "N60"
                                     << "1|0|60|1|0";
        QTest::newRow("program change") << "3|1|12|0|0" << QList<int>{3, 1, 12, 0, 0} << "P12"
                                        << "3|1|12|0|0";
        QTest::newRow("bytes keep low bits") << "1|2|300|x|-1" << QList<int>{1, 2, 44, 0, 255} << "N44"
                                             << "1|2|44|0|255";
        QTest::newRow("empty") << "" << QList<int>{0, 0, 0, 0, 0} << ""
                               << "";
        QTest::newRow("three fields") << "1|2|3" << QList<int>{0, 0, 0, 0, 0} << ""
                                      << "";
        QTest::newRow("unknown kind") << "9|1|2|3|4" << QList<int>{0, 0, 0, 0, 0} << ""
                                      << "";
    }

    void midiTrigger()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, trigger);
        QFETCH(QString, display);
        QFETCH(QString, saved);
        CTestShow t;
        CScene scene("s", false);
        scene.SetMidiTrigger("2|9|9|9|9"); // whatever was there before
        scene.SetMidiTrigger(text);
        const QList<int> actual{scene.nMidiType, scene.ucMidiChannel, scene.ucMidiNumber, scene.ucMidiMin,
                                scene.ucMidiMax};
        QCOMPARE(actual, trigger);
        QCOMPARE(scene.strMidi, display);
        QCOMPARE(scene.SaveMidiTrigger(), saved);
        // HasLiveTrigger follows the kind alone: any kind above 0 counts.
        QCOMPARE(scene.HasLiveTrigger(), trigger[0] > 0);
    }

    void triggerText()
    {
        CTestShow t;
        CScene scene("s", false);
        // Without a shortcut or a MIDI trigger the text is a placeholder. Each trigger present
        // adds one bracketed part, with the shortcut first.
        QCOMPARE(scene.GetStrTrigger(), QString("[...]"));
        scene.SetShortCut("F5");
        QCOMPARE(scene.nShortCut, int(Qt::Key_F5));
        QCOMPARE(scene.GetStrTrigger(), QString("[F5]"));
        scene.SetMidiTrigger("1|0|60|0|0");
        QCOMPARE(scene.GetStrTrigger(), QString("[F5] [N60]"));
        // A key name SetShortCut cannot read sets the shortcut to -1 and drops it from both texts,
        // while the MIDI part stays.
        scene.SetShortCut("NoSuchKey");
        QCOMPARE(scene.nShortCut, -1);
        QCOMPARE(scene.GetStrShortcut(), QString());
        QCOMPARE(scene.GetStrTrigger(), QString("[N60]"));
    }

    void saTrigger_data()
    {
        QTest::addColumn<bool>("steps");
        QTest::addColumn<bool>("end");
        QTest::addColumn<QDate>("endDate");
        QTest::addColumn<QTime>("endTime");
        QTest::addColumn<bool>("expected");

        // The start is fixed at 10:00 on the start day. An end counts only when it lies strictly
        // after the start, so the same day and time fails while one minute later passes. A scene
        // without steps never has this trigger.
        const QDate start(2026, 3, 1);
        QTest::newRow("no steps") << false << false << QDate() << QTime() << false;
        QTest::newRow("start, no end") << true << false << QDate() << QTime() << true;
        QTest::newRow("end before start") << true << true << start.addDays(-1) << QTime(23, 0) << false;
        QTest::newRow("end after start") << true << true << start.addDays(1) << QTime(1, 0) << true;
        QTest::newRow("same day, later") << true << true << start << QTime(10, 1) << true;
        QTest::newRow("same day, same time") << true << true << start << QTime(10, 0) << false;
    }

    void saTrigger()
    {
        QFETCH(bool, steps);
        QFETCH(bool, end);
        QFETCH(QDate, endDate);
        QFETCH(QTime, endTime);
        QFETCH(bool, expected);
        CTestShow t;
        CScene scene("s", false);
        if (steps)
            AddSteps(scene, {{0, 1000}});
        scene.bMemory = true;
        scene.saTrigger.bStart = true;
        scene.saTrigger.dateStart = QDate(2026, 3, 1);
        scene.saTrigger.timeStart = QTime(10, 0);
        scene.saTrigger.bEnd = end;
        scene.saTrigger.dateEnd = endDate;
        scene.saTrigger.timeEnd = endTime;
        QCOMPARE(scene.HasSaTrigger(), expected);
        // The memory flag is needed as well: clearing it alone turns the same trigger off.
        scene.bMemory = false;
        QVERIFY(!scene.HasSaTrigger());
    }

    void removeSelectedSteps_data()
    {
        // There are five steps with waits 0 to 4, so the waits left show which steps went. The
        // expected indexes match taking steps out in selection order, each index read from the
        // list as it stands at that moment, reported in ascending order. For example, 4, 0, 2, 1,
        // 3 give 4, 0, 1, 0, 0, listed as 0, 0, 0, 1, 4. A step selected twice is removed once.
        QTest::addColumn<QList<int>>("selection");
        QTest::addColumn<QList<int>>("indexes");
        QTest::addColumn<QList<int>>("left"); // wait times of the steps left

        QTest::newRow("1 then 3") << QList<int>{1, 3} << QList<int>{1, 2} << QList<int>{0, 2, 4};
        QTest::newRow("3 then 1") << QList<int>{3, 1} << QList<int>{1, 3} << QList<int>{0, 2, 4};
        QTest::newRow("twice the same") << QList<int>{2, 2} << QList<int>{2} << QList<int>{0, 1, 3, 4};
        QTest::newRow("all") << QList<int>{4, 0, 2, 1, 3} << QList<int>{0, 0, 0, 1, 4} << QList<int>{};
    }

    void removeSelectedSteps()
    {
        QFETCH(QList<int>, selection);
        QFETCH(QList<int>, indexes);
        QFETCH(QList<int>, left);
        CTestShow t;
        CScene scene("s", false);
        AddSteps(scene, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
        for (int n : selection)
            scene.AddSelectedStep(n);
        // AddSelectedStep makes the last selected step current, so this pointer is to a step that
        // is about to be deleted.
        CStep* current = scene.pCurStep;
        QList<int> removed;
        scene.RemoveSelectedSteps(removed, true);
        QCOMPARE(removed, indexes);
        QList<int> waits;
        for (const CStep* step : scene.stepArray)
            waits << step->nWait;
        QCOMPARE(waits, left);
        // After removal the selection is empty and no current step points at a deleted step.
        QVERIFY(scene.selStepArray.isEmpty());
        QVERIFY(!scene.stepArray.contains(current));
        QCOMPARE(scene.pCurStep, nullptr);
    }

    void selection()
    {
        CTestShow t;
        CScene scene("s", false);
        AddSteps(scene, {{0, 0}, {0, 1}});
        scene.AddSelectedStep(1);
        QCOMPARE(scene.pCurStep, scene.stepArray[1]);
        // Selecting a step makes it current. An index past the end joins no selection and leaves
        // no current step.
        scene.AddSelectedStep(2);
        QCOMPARE(scene.pCurStep, nullptr);
        QCOMPARE(scene.selStepArray.size(), 1);
        // Steps taken out without deleting stay alive for the caller.
        QList<int> removed;
        CStep* kept = scene.stepArray[1];
        // Passing false is what keeps the step alive: stepArray drops to one step and the test
        // deletes the removed one itself.
        scene.RemoveSelectedSteps(removed, false);
        QCOMPARE(scene.stepArray.size(), 1);
        delete kept;
        scene.AddSelectedStep(0);
        // ResetSelectedSteps empties the selection and clears the current step with it.
        scene.ResetSelectedSteps();
        QVERIFY(scene.selStepArray.isEmpty());
        QCOMPARE(scene.pCurStep, nullptr);
    }

    void programActivation()
    {
        CTestShow t;
        CFixture* virt5 = t.show.GetVirtualFixture(5, 0);
        CFixture* virt9 = t.show.GetVirtualFixture(9, 0);
        CScene scene("s", false);
        AddLevels(scene, virt5, QByteArray(1, '\x10'));
        CStep* second = AddLevels(scene, virt9, QByteArray(1, '\x20'));
        // This third fixture's levels are never set, and it must not count as active.
        CFixtureLevels* silent = new CFixtureLevels(t.show.GetVirtualFixture(7, 0), &scene, false);
        second->fixtLevelsArray.append(silent);
        scene.pJumpScene = &scene;
        scene.nJump = 0;
        scene.bAutoJump = true;

        // SwitchToProgram marks channels active from the steps' levels: the fixtures at 5 and 9
        // count, the one at 7 does not. It also clears the jump target, the jump index and auto
        // jump.
        scene.SwitchToProgram();
        QVERIFY(scene.bProgram);
        QCOMPARE(scene.pJumpScene, nullptr);
        QCOMPARE(scene.nJump, -1);
        QVERIFY(!scene.bAutoJump);
        QList<int> active;
        for (int a = 0; a < 512; ++a)
            if (scene.IsActivChannel(0, a))
                active << a;
        QCOMPARE(active, QList<int>({5, 9}));

        // A copy keeps steps and active channels, not the triggers.
        scene.SetShortCut("A");
        scene.SetMidiTrigger("1|0|1|0|0");
        scene.nPosition = 3;
        scene.saTrigger.nButton = 2;
        scene.AddSelectedStep(0);
        // The copy constructor takes the new name and copies steps into new objects whose fixture
        // levels point back at the copy. Position, the button index, the current step and the
        // selection start empty.
        CScene copy(scene, "copy");
        QCOMPARE(copy.strName, QString("copy"));
        QVERIFY(copy.bProgram);
        QCOMPARE(copy.stepArray.size(), 2);
        QVERIFY(copy.stepArray[0] != scene.stepArray[0]);
        QCOMPARE(copy.stepArray[1]->fixtLevelsArray[0]->pScene, &copy);
        QVERIFY(copy.IsActivChannel(0, 9) && !copy.IsActivChannel(0, 7));
        QCOMPARE(copy.nShortCut, -1);
        QCOMPARE(copy.nMidiType, 0);
        QCOMPARE(copy.strMidi, QString());
        QCOMPARE(copy.nPosition, -1);
        QCOMPARE(copy.saTrigger.nButton, -1);
        QCOMPARE(copy.pCurStep, nullptr);
        QVERIFY(copy.selStepArray.isEmpty());

        // Back as a plain scene, every active flag is cleared.
        scene.SwitchToScene();
        QVERIFY(!scene.bProgram);
        QVERIFY(!scene.IsActivChannel(0, 5) && !scene.IsActivChannel(0, 9));
    }

    void moveActiveChannels()
    {
        CTestShow t;
        CScene program("p", true);
        program.SetActivChannel(0, 10, true);
        program.SetActivChannel(0, 12, true);
        program.SetActivChannel(1, 0, true); // a fixture that did not move keeps its channels
        // These are parallel lists, one entry per moved fixture. One moves from (universe 0,
        // address 10) to (2, 100) with 3 channels, the other from (0, 500) to (3, 510) with 4. The
        // flags at 10, 11 and 12 move to 100, 101 and 102 as they are, so the unset 11 stays unset
        // at 101.
        QList<int> oldU{0, 0}, oldA{10, 500}, newU{2, 3}, newA{100, 510}, counts{3, 4};
        program.UpdateActivChannels(oldU, oldA, newU, newA, counts);
        QVERIFY(program.IsActivChannel(2, 100) && !program.IsActivChannel(2, 101));
        QVERIFY(program.IsActivChannel(2, 102));
        QVERIFY(!program.IsActivChannel(0, 10) && !program.IsActivChannel(0, 12));
        QVERIFY(program.IsActivChannel(1, 0));

        // Two fixtures trading places each take their own flags along.
        CScene swap("swap", true);
        swap.SetActivChannel(0, 0, true);
        swap.SetActivChannel(0, 5, false);
        QList<int> u{0, 0}, from{0, 5}, to{5, 0}, n{1, 1};
        // The result equals moving both flags at once: the set flag at 0 lands on 5 and the unset
        // flag at 5 lands on 0, so neither move sees the other's written value.
        swap.UpdateActivChannels(u, from, u, to, n);
        QVERIFY(swap.IsActivChannel(0, 5) && !swap.IsActivChannel(0, 0));

        CScene scene("s", false);
        scene.SetActivChannel(0, 1, true);
        // A scene that is not a program keeps its flags where they are.
        scene.UpdateActivChannels(oldU, oldA, newU, newA, counts);
        QVERIFY(scene.IsActivChannel(0, 1));
    }

    void fixturesLeaveAndReturn()
    {
        // Removing a fixture keeps its levels as raw channel levels; patching a fixture back over
        // them turns them into its levels again.
        CTestShow t;
        CFixtureProfile* profile = t.Own(MakeTestProfile("R G B X"));
        // Four-channel fixtures: f at 10, other at 100, and edge at 510 in universe 1, so edge's
        // last two channels would lie past 511.
        CFixture* f = t.Patch(profile, 10, 0, 4);
        CFixture* other = t.Patch(profile, 100, 0, 5);
        CFixture* edge = t.Patch(profile, 510, 1, 6);
        CScene scene("s", false);
        CStep* step = AddLevels(scene, other, QByteArray("\x01\x01\x01\x01", 4));
        CFixtureLevels* levels = new CFixtureLevels(f, &scene, false);
        levels->levelArray = QByteArray("\x0a\x0b\x0c", 3); // shorter than the fixture
        step->fixtLevelsArray.append(levels);
        CFixtureLevels* tail = new CFixtureLevels(edge, &scene, false);
        tail->levelArray = QByteArray("\x05\x06\x07\x08", 4);
        step->fixtLevelsArray.append(tail);
        AddLevels(scene, f, QByteArray("\xff\x00\x00\x80", 4));

        QList<CFixture*> removed{f, edge};
        // f's three levels become raw levels at 10 to 12, and 13 gets 0 for the missing fourth.
        // edge keeps only 510 and 511, since the channels past the end of its universe are
        // dropped. The other fixture is untouched.
        scene.RemoveFixtures(removed);
        QCOMPARE(Describe(scene.stepArray[0]), QString("5@100:01010101 -1@10:0a -1@11:0b -1@12:0c -1@13:00 "
                                                       "-1@510:05 -1@511:06"));
        QCOMPARE(Describe(scene.stepArray[1]), QString("-1@10:ff -1@11:00 -1@12:00 -1@13:80"));
        // The raw levels left in universe 1 keep that universe marked as used.
        QVERIFY(t.show.usedUniverseArray[1]);

        CFixture* back = t.Patch(profile, 10, 0, 7);
        CFixture* shifted = t.Patch(profile, 509, 1, 8);
        QList<CFixture*> patched{back, shifted};
        // The fixture patched back at 10 takes up 0a 0b 0c 00. The one at 509 in universe 1 spans
        // 509 to 512: 509 had no raw level and 512 lies past the universe, so both read as 0,
        // giving 00 05 06 00. Raw levels that are taken up vanish from the steps.
        scene.PatchFixturesOnFreeSpaces(patched);
        QCOMPARE(Describe(scene.stepArray[0]), QString("5@100:01010101 7@10:0a0b0c00 8@509:00050600"));
        QCOMPARE(Describe(scene.stepArray[1]), QString("7@10:ff000080"));
    }

    void programsKeepFixturesInEveryStep()
    {
        CTestShow t;
        CFixtureProfile* profile = t.Own(MakeTestProfile("X X"));
        CFixture* a = t.Patch(profile, 0);
        CFixture* b = t.Patch(profile, 10);
        CScene program("p", true);
        t.show.selFixtArray = {a};
        // AddStep fills the new step with the show's selected fixtures and makes it current.
        program.AddStep(0, nullptr);
        QCOMPARE(program.stepArray.size(), 1);
        QCOMPARE(program.pCurStep, program.stepArray[0]);
        t.show.selFixtArray = {b};
        program.AddStep(1, nullptr);
        // Both steps now hold both fixtures.
        for (const CStep* step : program.stepArray)
            QVERIFY(step->GetFixtureLevels(a) && step->GetFixtureLevels(b));
        // A copy of one of its own steps is not checked again; the copy is inserted where asked.
        program.AddStep(0, program.stepArray[1]);
        QCOMPARE(program.stepArray.size(), 3);
        // Inserted at 0, the copy of step 1 holds exactly the two fixtures it had.
        QCOMPARE(program.stepArray[0]->fixtLevelsArray.size(), 2);

        CScene scene("s", false);
        t.show.selFixtArray = {a};
        scene.AddStep(0, nullptr);
        t.show.selFixtArray = {b};
        scene.AddStep(5, nullptr); // past the end: appended
        // A plain scene adds no fixture to its other steps, so step 0 still holds only a.
        QVERIFY(!scene.stepArray[0]->GetFixtureLevels(b));
        QVERIFY(scene.stepArray[1]->GetFixtureLevels(b));
    }

    void buttonPictures()
    {
        CTestShow t;
        QTemporaryDir dir;
        // A solid blue 40 × 20 PNG, and a file with a .png name but text content.
        QImage picture(40, 20, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        const QString file = dir.filePath("button.png");
        QVERIFY(picture.save(file));
        QFile junk(dir.filePath("junk.png"));
        QVERIFY(junk.open(QIODevice::WriteOnly) && junk.write("not a picture"));
        junk.close();

        CScene scene("s", false);
        scene.strButPic = file;
        scene.UpdateButtonPic();
        QVERIFY(scene.bNoButPic); // the default picture is chosen
        // Only with the default flag off does UpdateButtonPic load strButPic.
        scene.bDefaultButPic = false;
        scene.UpdateButtonPic();
        QVERIFY(!scene.bNoButPic);
        QCOMPARE(scene.pixSelButPic.size(), QSize(40, 20));
        // The selected version is tinted: a pure blue pixel picks up red above 100 while keeping
        // its blue.
        const QColor tinted = scene.pixSelButPic.toImage().pixelColor(5, 5);
        QVERIFY(tinted.red() > 100 && tinted.blue() > 100);

        QImage canvas(80, 40, QImage::Format_ARGB32);
        canvas.fill(Qt::black);
        {
            QPainter painter(&canvas);
            // An unselected default-size button scales the picture to the whole 80 × 40 rectangle.
            scene.DrawButton(&painter, QRect(0, 0, 80, 40), eLiveButtonDefault, false);
        }
        QCOMPARE(canvas.pixelColor(70, 30), QColor(Qt::blue)); // stretched over the rectangle

        // Unreadable or missing files leave the scene without a picture, as in the default case.
        scene.strButPic = junk.fileName();
        scene.UpdateButtonPic();
        QVERIFY(scene.bNoButPic);
        scene.strButPic = dir.filePath("missing.png");
        scene.UpdateButtonPic();
        QVERIFY(scene.bNoButPic);
        QPainter painter(&canvas);
        // Drawing a big selected button with no picture must still run through.
        scene.DrawButton(&painter, QRect(0, 0, 80, 40), eLiveButtonBig, true);
    }
};

QTEST_MAIN(TestScene)
#include "tst_scene.moc"
