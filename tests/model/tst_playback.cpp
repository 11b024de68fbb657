/*
 * Tests CShow's playback engine by building scenes and programs in a CTestShow, starting them with
 * StartPlaying, advancing the clock with OnTimer ticks, and checking the work DMX levels, the play
 * clocks and the calls recorded by the show's listener. A test adds its steps first, each appended
 * with UpdateLen, and only then starts. Stop requests are queued and take effect on the next tick,
 * so tests tick once before checking a stop. The global pIniFile points at this class's settings
 * during each test.
 */
#include "files/inifile.h"
#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "model/playscene.h"
#include "model/scene.h"
#include "model/step.h"
#include "tests/support/testshow.h"

#include <QtTest>

#include <climits>
#include <initializer_list>
#include <utility>

namespace
{
// Each int is narrowed to one char, one byte per channel in profile order; levels 128 to 255
// become negative chars but keep their byte value.
QByteArray Bytes(std::initializer_list<int> levels)
{
    QByteArray bytes;
    for (int level : levels)
        bytes.append(char(level));
    return bytes;
}

using Levels = QList<std::pair<CFixture*, QByteArray>>;

// Builds one step with the given fade and wait in milliseconds and appends it to the scene; an
// empty level list gives a step that sets no fixture.
CStep* AddStep(CScene* scene, int fade, int wait, const Levels& levels = {})
{
    CStep* step = new CStep(scene, false);
    step->nFade = fade;
    step->nWait = wait;
    for (const auto& [fixture, bytes] : levels)
    {
        CFixtureLevels* entry = new CFixtureLevels(fixture, scene, false);
        // The bytes replace the level array whole, so a short list leaves the fixture's later
        // channels without levels.
        entry->levelArray = bytes;
        step->fixtLevelsArray.append(entry);
    }
    scene->stepArray.append(step);
    // The scene's lengths are recomputed after every append; for example, steps of fade 0 and wait
    // 100, then fade 1000 and wait 0, give nLoopLen 1100.
    scene->UpdateLen();
    return step;
}

// Reads the work buffer, the levels before the output stage, as ints so they compare with
// QList<int> literals.
QList<int> Work(const CShow& show, int address, int count, int universe = 0)
{
    QList<int> levels;
    for (int i = 0; i < count; ++i)
        levels << show.workDmxArray[universe][address + i];
    return levels;
}

// Every report but the clock, which comes after every tick.
QStringList Reports(const CRecordingShowListener& listener)
{
    // Calls are kept in order; only those starting with UpdatePlayTime are dropped, so the number
    // of ticks does not change an expected list.
    QStringList reports;
    for (const QString& call : listener.calls)
    {
        if (!call.startsWith("UpdatePlayTime"))
            reports << call;
    }
    return reports;
}

// An empty name stands for nothing playing, which passEnd also uses to predict bPlaying.
QString Playing(const CShow& show)
{
    return show.pPlayScene ? show.pPlayScene->pScene->strName : QString();
}
} // namespace

// The playback engine: fades tick by tick, passes, loops and jumps in the editor and on the live
// board, live speed, pause, programs on top of the scene, 16-bit fades, and the stop queue.
class TestPlayback : public QObject
{
    Q_OBJECT

    CIniFile m_ini;

private slots:
    // Runs before each test function: the global settings pointer is set to this member with step
    // following on, so a test that turns it off affects only itself.
    void init()
    {
        m_ini.bPlaySteps = true;
        pIniFile = &m_ini;
    }
    // Cleared after each test so the global never points at settings a test changed.
    void cleanup() { pIniFile = nullptr; }

    // Rows are the speed, then GetSpeedAdvance for a 25 ms tick and GetLookAhead. At 50 the
    // advance equals the tick, 25, with a 40 ms look-ahead; below 50 both shrink towards 1 and 2,
    // and above it they grow steeply, from 32 at 51 to 385 at 100.
    void speedFormulas_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("advance");
        QTest::addColumn<int>("lookAhead");
        QTest::newRow("0") << 0 << 1 << 2;
        QTest::newRow("25") << 25 << 13 << 20;
        QTest::newRow("49") << 49 << 24 << 39;
        QTest::newRow("50") << 50 << 25 << 40;
        QTest::newRow("51") << 51 << 32 << 47;
        QTest::newRow("75") << 75 << 205 << 220;
        QTest::newRow("100") << 100 << 385 << 400;
        // Out of range is taken as the nearest end: the clock never runs backwards.
        QTest::newRow("-20") << -20 << 1 << 2;
        QTest::newRow("150") << 150 << 385 << 400;
    }
    // Both formulas are static, so they are checked without a show.
    void speedFormulas()
    {
        QFETCH(int, speed);
        QFETCH(int, advance);
        QFETCH(int, lookAhead);
        QCOMPARE(CShow::GetSpeedAdvance(25, speed), advance);
        QCOMPARE(CShow::GetLookAhead(speed), lookAhead);
    }

    // Step 0 holds its levels for 100 ms, then step 1 fades to new ones over 1000 ms, ticked in
    // the editor.
    void editFadeTickByTick()
    {
        CTestShow t;
        CFixture* rgb = t.Patch(t.Own(MakeTestProfile("R G B")), 0);
        CScene* scene = t.show.AddScene(0, "A");
        AddStep(scene, 0, 100, {{rgb, Bytes({10, 255, 0})}});
        AddStep(scene, 1000, 0, {{rgb, Bytes({210, 255, 100})}});
        QCOMPARE(scene->nLoopLen, 1100);

        // A scene start in the editor; the program and live starts elsewhere pass true in these
        // places.
        QVERIFY(t.show.StartPlaying(false, false));
        QVERIFY(t.show.bPlaying && t.show.bLevelsBusy);
        QCOMPARE(Work(t.show, 0, 3), QList<int>({10, 255, 0})); // the start writes the step at once
        // Tick -> levels. Green is 255 in both steps and holds exactly through the fade.
        const QMap<int, QList<int>> expected{
            {1, {10, 255, 0}},     {5, {10, 255, 0}},     {6, {23, 255, 6}}, // x = (25 + 40) / 1000
            {7, {28, 255, 9}},     {43, {208, 255, 99}},                     // x = 0.09, then 0.99
            {44, {210, 255, 100}}, {45, {210, 255, 100}},                    // x = 1, then the step itself
            {46, {10, 255, 0}},                                              // a new pass
        };
        // Each tick is 25 ms and only the mapped ticks are checked. At tick 6 red is 10 + (210 -
        // 10) * 65 / 1000 = 23 and blue 100 * 0.065, which is 6.
        for (int tick = 1; tick <= 46; ++tick)
        {
            t.show.OnTimer(25);
            if (expected.contains(tick))
                QVERIFY2(Work(t.show, 0, 3) == expected[tick], qPrintable(QString("tick %1").arg(tick)));
        }
        // The steps panel follows the current step at each end of step and each new pass.
        QCOMPARE(
            t.listener.calls.mid(0, 8),
            QStringList({"StartPlaying(0,0)", "UpdatePlayTime(0)", "UpdatePlayTime(40)", "UpdatePlayTime(40)",
                         "UpdateCurStep()", "UpdatePlayTime(80)", "UpdateCurStep()", "UpdatePlayTime(120)"}));
        // Four step changes in 46 ticks: the ends of steps and the wrap into a new pass.
        QCOMPARE(t.listener.Calls("UpdateCurStep").size(), 4);
        // After tick 46 the scene is back on its first step, as the new pass predicts.
        QCOMPARE(scene->pCurStep, scene->stepArray[0]);

        // Without the setting the steps panel is left alone.
        m_ini.bPlaySteps = false;
        // The record is emptied so only the next 50 ticks count.
        t.listener.Clear();
        for (int tick = 0; tick < 50; ++tick)
            t.show.OnTimer(25);
        QVERIFY(t.listener.Calls("UpdateCurStep").isEmpty());
    }

    // Rows: loop count (0 loops for ever), automatic jump, name of the jump scene, the scene
    // expected to play after five 40 ms ticks, and the reports. Scene A's pass lasts 80 ms, so it
    // ends at ticks 2 and 4. In the "automatic jump first" row the automatic jump goes to B, the
    // next scene, although C is named; a jump to D, which has no steps, stops instead.
    void passEnd_data()
    {
        QTest::addColumn<int>("loops");
        QTest::addColumn<bool>("autoJump");
        QTest::addColumn<QString>("jumpTo");
        QTest::addColumn<QString>("playing");
        QTest::addColumn<QStringList>("reports");
        const QString start = "StartPlaying(0,0)";
        QTest::newRow("always loop") << 0 << false << ""
                                     << "A" << QStringList({start, "UpdateCurStep()", "UpdateCurStep()"});
        QTest::newRow("two passes, then stop")
            << 2 << false << ""
            << "" << QStringList({start, "UpdateCurStep()", "StopPlaying()"});
        QTest::newRow("automatic jump") << 1 << true << ""
                                        << "B" << QStringList({start, "UpdateCurScene()"});
        QTest::newRow("automatic jump first") << 1 << true << "C"
                                              << "B" << QStringList({start, "UpdateCurScene()"});
        QTest::newRow("jump to a scene") << 1 << false << "C"
                                         << "C" << QStringList({start, "UpdateCurScene()"});
        QTest::newRow("jump to a scene that does not play") << 1 << false << "D"
                                                            << "" << QStringList({start, "StopPlaying()"});
    }
    void passEnd()
    {
        QFETCH(int, loops);
        QFETCH(bool, autoJump);
        QFETCH(QString, jumpTo);
        QFETCH(QString, playing);
        QFETCH(QStringList, reports);
        CTestShow t;
        // A raw one-channel fixture at address 0 of universe 0, so one byte is the whole level.
        CFixture* raw = t.show.GetVirtualFixture(0, 0);
        for (const char* name : {"A", "B", "C"})
            AddStep(t.show.AddScene(t.show.sceneArray.size(), name), 0, 1000, {{raw, Bytes({1})}});
        t.show.AddScene(3, "D"); // no steps: does not play
        // A's wait is cut to 80 ms and its lengths recomputed, giving a pass of two 40 ms ticks.
        t.show.sceneArray[0]->stepArray[0]->nWait = 80;
        t.show.sceneArray[0]->UpdateLen();
        CScene* a = t.show.sceneArray[0];
        a->nLoops = short(loops);
        a->bAutoJump = autoJump;
        a->pJumpScene = t.show.GetScene(jumpTo);
        t.show.pCurScene = a;
        QVERIFY(t.show.StartPlaying(false, false));
        for (int tick = 0; tick < 5; ++tick)
            t.show.OnTimer(40); // a pass ends every second tick
        QCOMPARE(Playing(t.show), playing);
        QCOMPARE(t.show.bPlaying, !Playing(t.show).isEmpty());
        QCOMPARE(Reports(t.listener), reports);
        // After a stop the current scene stays on A; after a jump it follows the scene now
        // playing.
        if (Playing(t.show).isEmpty())
            QCOMPARE(t.show.pCurScene, a);
        else
            QCOMPARE(t.show.pCurScene->strName, Playing(t.show));
    }

    void startRefusesWhatDoesNotPlay()
    {
        CTestShow t;
        QVERIFY(!t.show.StartPlaying(false, false)); // no current scene
        CScene* scene = t.show.AddScene(0, "Zero");
        AddStep(scene, 0, 0);
        AddStep(scene, 0, 0);
        QVERIFY(!CShow::IsPlayable(scene));
        QVERIFY(!t.show.StartPlaying(false, false));
        // A fade gives the second pass-less scene a length, which IsPlayable then accepts.
        scene->stepArray[0]->nFade = 100; // loops over a pass of 100 ms, forever
        scene->UpdateLen();
        QVERIFY(CShow::IsPlayable(scene));
        scene->nLoops = 1; // one pass without length
        QVERIFY(!t.show.StartPlaying(false, true));
        // A refused start leaves no playing flags or instance behind and reports nothing.
        QVERIFY(!t.show.bPlaying && !t.show.bLevelsBusy && !t.show.pPlayScene);
        QVERIFY(t.listener.calls.isEmpty());
    }

    // Rows: speed, scene fade, level after the first tick, nFadeTime after it, level after the
    // second. The level is 200 * (fade time before the tick + look-ahead) / fade. At speed 50 that
    // is 200 * 40 / 100 = 80, then 200 * (25 + 40) / 100 = 130. At 100 it is 200 * 400 / 1000 =
    // 80, then 200 * (385 + 400) / 1000 = 157.
    void liveSpeed_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("fade");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("fadeTime");
        QTest::addColumn<int>("second");
        QTest::newRow("0") << 0 << 100 << 4 << 1 << 6;
        QTest::newRow("50") << 50 << 100 << 80 << 25 << 130;
        QTest::newRow("100") << 100 << 1000 << 80 << 385 << 157;
    }
    void liveSpeed()
    {
        QFETCH(int, speed);
        QFETCH(int, fade);
        QFETCH(int, first);
        QFETCH(int, fadeTime);
        QFETCH(int, second);
        CTestShow t;
        // Address 7 of universe 1, read below as workDmxArray[1][7].
        CFixture* raw = t.show.GetVirtualFixture(7, 1);
        CScene* scene = t.show.AddScene(0, "A");
        AddStep(scene, 0, 5000, {{raw, Bytes({200})}});
        // On the live board the scene's own fade is used; the step's fade is 0.
        scene->nFade = fade;
        t.show.liveOpt.bLiveMode = true;
        t.show.liveOpt.nSpeed = speed;
        QVERIFY(t.show.StartPlaying(false, true));
        // Unlike the editor start, which writes the step at once, the live start leaves the buffer
        // as it was.
        QCOMPARE(t.show.workDmxArray[1][7], uchar(0)); // a live start fades from what was there
        t.show.OnTimer(25);
        QCOMPARE(int(t.show.workDmxArray[1][7]), first);
        QCOMPARE(scene->nFadeTime, fadeTime);
        t.show.OnTimer(25);
        QCOMPARE(int(t.show.workDmxArray[1][7]), second);
        QVERIFY(t.listener.calls.isEmpty()); // the live board's clock is its own
    }

    // Ten ticks put the scene mid-fade, so a frozen level differs from both ends of the fade.
    void pauseHoldsEverything()
    {
        CTestShow t;
        CFixture* raw = t.show.GetVirtualFixture(0, 0);
        CScene* scene = t.show.AddScene(0, "A");
        AddStep(scene, 0, 100, {{raw, Bytes({50})}});
        AddStep(scene, 1000, 100, {{raw, Bytes({250})}});
        QVERIFY(t.show.StartPlaying(false, false));
        for (int tick = 0; tick < 10; ++tick)
            t.show.OnTimer(25);
        const int pass = scene->nPassTime;
        const uchar level = t.show.workDmxArray[0][0];
        QVERIFY(level > 50 && level < 250);
        t.show.bPause = true;
        t.listener.Clear();
        // While paused, neither the pass time, the levels nor the listener change over twenty
        // ticks.
        for (int tick = 0; tick < 20; ++tick)
            t.show.OnTimer(25);
        QCOMPARE(scene->nPassTime, pass);
        QCOMPARE(t.show.workDmxArray[0][0], level);
        QVERIFY(t.listener.calls.isEmpty());
        t.show.bPause = false;
        t.show.OnTimer(25);
        // One tick after the pause advances the pass by exactly 25 ms, the editor's advance for a
        // 25 ms tick.
        QCOMPARE(scene->nPassTime, pass + 25);
        QVERIFY(t.show.workDmxArray[0][0] > level);
    }

    void liveNextAndPrevious()
    {
        CTestShow t;
        CFixture* raw = t.show.GetVirtualFixture(0, 0);
        for (const char* name : {"A", "B", "C", "D"})
            AddStep(t.show.AddScene(t.show.sceneArray.size(), name), 0, 100, {{raw, Bytes({1})}});
        CScene* a = t.show.sceneArray[0];
        t.show.sceneArray[1]->bLive = false;           // B: not on the live board
        t.show.sceneArray[2]->stepArray[0]->nWait = 0; // C: does not play
        t.show.sceneArray[2]->UpdateLen();
        t.show.liveOpt.bLiveMode = true;
        t.show.pCurScene = a;
        QVERIFY(t.show.StartPlaying(false, true));

        // Next from A skips B, which is off the board, and C, whose single step now has no length,
        // landing on D.
        t.show.NextScene(a, false, true);
        QCOMPARE(Playing(t.show), QString("D"));
        t.show.NextScene(t.show.pPlayScene->pScene, false, true); // wraps round
        QCOMPARE(Playing(t.show), QString("A"));
        t.show.PreviousScene(a, false, true);
        QCOMPARE(Playing(t.show), QString("D"));
        // The first field of LiveJump is 0 for these scenes and 1 for the program jump in
        // programJumpsDuringItsOwnTick.
        QCOMPARE(t.listener.calls, QStringList({"LiveJump(0,A,D)", "LiveJump(0,D,A)", "LiveJump(0,A,D)"}));

        // Alone on the board, a scene starts again from its first step.
        t.show.sceneArray[0]->bLive = false;
        t.listener.Clear();
        CScene* d = t.show.sceneArray[3];
        for (int tick = 0; tick < 3; ++tick)
            t.show.OnTimer(25);
        QVERIFY(d->nPassTime > 0);
        // With A also off the board, D is the only live scene, so Next picks D itself and restarts
        // its pass at 0.
        t.show.NextScene(d, false, true);
        QCOMPARE(Playing(t.show), QString("D"));
        QCOMPARE(d->nPassTime, 0);
        QCOMPARE(t.listener.calls, QStringList{"LiveJump(0,D,D)"});

        // In the editor the next entry is taken as it is, and Next of an unknown scene does nothing.
        t.show.liveOpt.bLiveMode = false;
        t.listener.Clear();
        // In the editor Next wraps from D to A although A is off the board, and reports only
        // UpdateCurScene.
        t.show.NextScene(d, false, false);
        QCOMPARE(Playing(t.show), QString("A"));
        // A null scene gives no jump and no further report.
        t.show.NextScene(nullptr, false, false);
        QCOMPARE(Playing(t.show), QString("A"));
        QCOMPARE(t.listener.calls, QStringList{"UpdateCurScene()"});
    }

    void liveJumpOffTheBoardStops()
    {
        CTestShow t;
        CFixture* raw = t.show.GetVirtualFixture(0, 0);
        CScene* a = t.show.AddScene(0, "A");
        CScene* b = t.show.AddScene(1, "B");
        AddStep(a, 0, 80, {{raw, Bytes({9})}});
        AddStep(b, 0, 80, {{raw, Bytes({9})}});
        a->nLoops = 1;
        a->pJumpScene = b;
        b->bLive = false;
        t.show.liveOpt.bLiveMode = true;
        t.show.pCurScene = a;
        QVERIFY(t.show.StartPlaying(false, true));
        // Two 40 ms ticks end A's single pass of 80 ms.
        t.show.OnTimer(40);
        t.show.OnTimer(40); // end of the pass: the jump is refused, a stop queued
        // The refused jump leaves A playing with its levels for one more tick, until the queued
        // stop runs.
        QVERIFY(t.show.bPlaying);
        QCOMPARE(t.show.pCurScene, a);
        QCOMPARE(t.show.workDmxArray[0][0], uchar(9));
        t.show.OnTimer(40);
        QVERIFY(!t.show.bPlaying && !t.show.bLevelsBusy);
        // With nothing left playing the work levels are cleared to 0.
        QCOMPARE(t.show.workDmxArray[0][0], uchar(0)); // the last stop clears the levels
        QCOMPARE(t.listener.calls, QStringList{"LiveStopPlaying(0,A)"});
    }

    void stopQueue()
    {
        CTestShow t;
        CFixture* raw = t.show.GetVirtualFixture(0, 0);
        CScene* scene = t.show.AddScene(0, "S");
        CScene* program = t.show.AddProgram(0, "P");
        AddStep(scene, 0, 1000, {{raw, Bytes({9})}});
        AddStep(program, 0, 1000, {{raw, Bytes({9})}});
        t.show.liveOpt.bLiveMode = true;
        t.show.pCurScene = scene;
        QVERIFY(t.show.StartPlaying(false, true));
        t.show.pCurScene = program;
        QVERIFY(t.show.StartPlaying(true, true));

        // A live stop of the scene only; it is queued, not done here.
        t.show.StopPlaying(scene, true);
        QVERIFY(t.show.pPlayScene); // nothing stops before the next tick
        t.show.OnTimer(25);
        QVERIFY(!t.show.pPlayScene);
        // The program keeps the engine running after the scene's instance is gone.
        QVERIFY(t.show.bPlaying && t.show.bLevelsBusy); // the program plays on
        QCOMPARE(t.show.playProgramArray.size(), 1);
        QCOMPARE(t.listener.calls, QStringList{"LiveStopPlaying(0,S)"});

        // Stop of everything from the live board: programs go too, and the editor hears nothing.
        t.listener.Clear();
        // A null scene stops everything, programs included.
        t.show.StopPlaying(nullptr, true);
        t.show.OnTimer(25);
        QVERIFY(!t.show.bPlaying && !t.show.bLevelsBusy);
        QVERIFY(t.show.playProgramArray.isEmpty() && t.show.stopSceneArray.isEmpty());
        // Draining the queue also resets both stop flags.
        QVERIFY(!t.show.bStopRequest && !t.show.bStopLive);
        QVERIFY(t.listener.calls.isEmpty());
    }

    void programOnTopOfScene()
    {
        CTestShow t;
        CFixtureProfile* profile = t.Own(MakeTestProfile("X X X"));
        CFixture* f = t.Patch(profile, 10);
        CFixture* g = t.Patch(profile, 20);
        CScene* scene = t.show.AddScene(0, "S");
        AddStep(scene, 0, 5000, {{f, Bytes({10, 20, 30})}});
        CScene* program = t.show.AddProgram(0, "P");
        AddStep(program, 0, 1000, {{f, Bytes({200, 0, 0})}, {g, Bytes({0, 77, 0})}});
        AddStep(program, 1000, 1000, {{f, Bytes({100, 0, 0})}, {g, Bytes({0, 177, 0})}});
        // The program drives only the channels switched on here; every other channel keeps the
        // scene's levels.
        program->SetActivChannel(0, 10, true); // f's first channel
        program->SetActivChannel(0, 21, true); // g's second channel

        t.show.liveOpt.bLiveMode = true;
        t.show.pCurScene = scene;
        QVERIFY(t.show.StartPlaying(false, true));
        t.show.pCurScene = program;
        QVERIFY(t.show.StartPlaying(true, true));
        t.show.OnTimer(25);
        // f's first channel comes from the program; its other two keep the scene's 20 and 30.
        QCOMPARE(Work(t.show, 10, 3), QList<int>({200, 20, 30}));
        // g is not in the scene, so its undriven channels stay at 0 while the program sets 77.
        QCOMPARE(Work(t.show, 20, 3), QList<int>({0, 77, 0}));

        // Into the program's second step: only its driven channels fade.
        for (int tick = 0; tick < 41; ++tick)
            t.show.OnTimer(25);
        QCOMPARE(program->pCurStep, program->stepArray[1]);
        t.show.OnTimer(25);
        const QList<int> f1 = Work(t.show, 10, 3);
        const QList<int> g1 = Work(t.show, 20, 3);
        QVERIFY(f1[0] < 200 && f1[0] > 100);
        QCOMPARE(f1.mid(1), QList<int>({20, 30}));
        // Only the driven channels fade, f from 200 to 100 and g from 77 to 177.
        QVERIFY(g1[1] > 77 && g1[1] < 177);
        QCOMPARE(g1[0], 0);
        QCOMPARE(g1[2], 0);
    }

    // Times far beyond what an editor enters, and ticks far beyond 25 ms: the play clocks stop at
    // their largest value instead of wrapping (the sanitizers check every sum), in the editor and on
    // the live board, at every speed.
    void extremeTimesNeverWrap_data()
    {
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("speed");
        QTest::newRow("editor") << false << 50;
        QTest::newRow("live, slow") << true << 10;
        QTest::newRow("live, fast") << true << 100;
    }
    // Each tick adds INT_MAX / 3, so the sums pass INT_MAX within four ticks; a wrapped clock
    // would show as a negative time.
    void extremeTimesNeverWrap()
    {
        QFETCH(bool, live);
        QFETCH(int, speed);
        CTestShow t;
        CFixture* f = t.Patch(t.Own(MakeTestProfile("X")), 0);
        CScene* scene = t.show.AddScene(0, "A");
        scene->nFade = INT_MAX;
        AddStep(scene, INT_MAX, INT_MAX, {{f, Bytes({200})}});
        AddStep(scene, INT_MAX, INT_MAX, {{f, Bytes({100})}});
        CScene* program = t.show.AddProgram(0, "P");
        AddStep(program, INT_MAX, INT_MAX, {{f, Bytes({50})}});
        program->SetActivChannel(0, 0, true);
        t.show.liveOpt.bLiveMode = live;
        t.show.liveOpt.nSpeed = speed;
        QVERIFY(t.show.StartPlaying(false, live));
        // Programs are only started live, so the editor row plays the scene alone.
        if (live)
        {
            t.show.pCurScene = program;
            QVERIFY(t.show.StartPlaying(true, true));
        }
        for (int tick = 0; tick < 8; ++tick)
            t.show.OnTimer(INT_MAX / 3);
        QVERIFY(t.show.bPlaying);
        QVERIFY(scene->nPassTime >= 0 && scene->nFadeTime >= 0 && scene->nStepTime >= 0);
        QVERIFY(program->nPassTime >= 0 && program->nFadeTime >= 0);
    }

    // The profile gives pan coarse and fine, tilt coarse and fine, then one plain channel, patched
    // at address 100 of universe 2.
    void sixteenBitFade()
    {
        CTestShow t;
        CFixture* head = t.Patch(t.Own(MakeTestProfile("P~ T~ X")), 100, 2);
        CScene* scene = t.show.AddScene(0, "S");
        AddStep(scene, 0, 5000, {{head, Bytes({0x20, 0x01, 0xff, 0xff, 200})}});
        scene->nFade = 80;
        const QList<int> before{0x10, 0xff, 0xff, 0xff, 100};
        for (int i = 0; i < before.size(); ++i)
            t.show.workDmxArray[2][100 + i] = uchar(before[i]);
        t.show.liveOpt.bLiveMode = true;
        t.show.pCurScene = scene;
        QVERIFY(t.show.StartPlaying(false, true));
        // Pan is faded as one 16-bit value: (0x10ff + 0x2001) / 2 = 6272 = 0x1880. The plain
        // channel goes from 100 to 200 at half, which is 150.
        t.show.OnTimer(25); // x = (0 + 40) / 80
        // Pan 0x10ff to 0x2001 halfway is 0x1880; the tilt holds 0xffff exactly.
        QCOMPARE(Work(t.show, 100, 5, 2), QList<int>({0x18, 0x80, 0xff, 0xff, 150}));

        // The example of whole coarse steps: 16/0 to 32/0 at one half is 24/0.
        t.show.StopPlaying(nullptr, true);
        // The stop is queued, so one tick is needed before the scene can start again from the new
        // levels.
        t.show.OnTimer(25);
        scene->stepArray[0]->fixtLevelsArray[0]->levelArray = Bytes({32, 0, 0, 0, 0});
        t.show.workDmxArray[2][100] = 16;
        t.show.workDmxArray[2][101] = 0;
        t.show.pCurScene = scene;
        QVERIFY(t.show.StartPlaying(false, true));
        t.show.OnTimer(25);
        QCOMPARE(Work(t.show, 100, 2, 2), QList<int>({24, 0}));
    }

    void sceneFadesWhatItLeavesOut()
    {
        // A scene fades every fixture of the show, those absent from its step towards 0.
        CTestShow t;
        // A fixture at address 5 that no step holds, which the scene still fades.
        QVERIFY(t.show.GetVirtualFixture(5, 0));
        CFixture* f = t.Patch(t.Own(MakeTestProfile("X")), 9);
        CScene* scene = t.show.AddScene(0, "S");
        AddStep(scene, 0, 100, {{f, Bytes({0})}});
        AddStep(scene, 100, 100, {{f, Bytes({200})}});
        t.show.StartPlaying(false, false);
        t.show.OnTimer(100);
        t.show.OnTimer(25); // into step 1
        // The fade starts from the scene's remembered levels, so writing 100 here sets the start
        // of address 5's fade.
        t.show.pPlayScene->memDmxArray[0][5] = 100;
        t.show.OnTimer(25); // x = (25 + 40) / 100
        // With x = 0.65, f goes 0 towards 200 as 130, and address 5 goes 100 towards 0 as 100 *
        // 0.35 = 35.
        QCOMPARE(int(t.show.workDmxArray[0][9]), 130);
        QCOMPARE(int(t.show.workDmxArray[0][5]), 35);
    }

    void programJumpsDuringItsOwnTick()
    {
        // Two instances of one program, and one of another: the first instance ends its pass and
        // jumps, which drops both instances of its program during the loop over the programs.
        CTestShow t;
        CFixture* raw = t.show.GetVirtualFixture(0, 0);
        CScene* p1 = t.show.AddProgram(0, "P1");
        CScene* p2 = t.show.AddProgram(1, "P2");
        AddStep(p1, 0, 40, {{raw, Bytes({1})}});
        AddStep(p2, 0, 1000, {{raw, Bytes({2})}});
        p1->SetActivChannel(0, 0, true);
        p2->SetActivChannel(0, 0, true);
        p1->nLoops = 1;
        p1->bAutoJump = true;
        t.show.liveOpt.bLiveMode = true;
        // P1 is started twice and P2 once, in that order.
        for (CScene* program : {p1, p2, p1})
        {
            t.show.pCurScene = program;
            QVERIFY(t.show.StartPlaying(true, true));
        }
        // P1's pass of 40 ms ends on this tick and its automatic jump goes to P2; both P1
        // instances are dropped, leaving the first P2 and the one started by the jump.
        t.show.OnTimer(40);
        QCOMPARE(t.show.playProgramArray.size(), 2);
        QCOMPARE(t.show.playProgramArray[0]->pScene, p2);
        QCOMPARE(t.show.playProgramArray[1]->pScene, p2);
        QCOMPARE(t.listener.calls, QStringList{"LiveJump(1,P1,P2)"});
        t.show.OnTimer(40);
        // Only P2 now drives the channel, so its level 2 is written.
        QCOMPARE(t.show.workDmxArray[0][0], uchar(2));
    }

    void removingAPlayingSceneDropsItsInstance()
    {
        CTestShow t;
        CFixture* raw = t.show.GetVirtualFixture(0, 0);
        CScene* scene = t.show.AddScene(0, "S");
        CScene* program = t.show.AddProgram(0, "P");
        AddStep(scene, 0, 1000, {{raw, Bytes({1})}});
        AddStep(program, 0, 1000, {{raw, Bytes({1})}});
        t.show.liveOpt.bLiveMode = true;
        t.show.pCurScene = scene;
        t.show.StartPlaying(false, true);
        t.show.pCurScene = program;
        t.show.StartPlaying(true, true);
        // The stop of the program is still queued when it is removed below.
        t.show.StopPlaying(program, true);
        bool jumps = false;
        QVERIFY(t.show.RemoveProgram(0, true));
        // Removing a scene or program that is playing drops its instance and clears the current
        // scene.
        QVERIFY(t.show.RemoveScene(0, jumps, true));
        QVERIFY(!t.show.pPlayScene && t.show.playProgramArray.isEmpty());
        QVERIFY(!t.show.pCurScene);
        t.show.OnTimer(25); // the queued stops name no deleted scene; nothing is left to play
        // The tick drains the queue without any scene left to play, so the engine stops without
        // reporting.
        QVERIFY(!t.show.bPlaying && !t.show.bLevelsBusy);
        QVERIFY(t.listener.calls.isEmpty());
    }
};

QTEST_MAIN(TestPlayback)
#include "tst_playback.moc"
