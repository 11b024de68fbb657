#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "model/scene.h"
#include "model/step.h"
#include "tests/support/testshow.h"

#include <QtTest>

namespace
{
QList<int> Out(const CShow& show, int address, int count, int universe = 0)
{
    QList<int> levels;
    for (int i = 0; i < count; ++i)
        levels << show.outDmxArray[universe][address + i];
    return levels;
}

QList<int> Work(const CShow& show, int address, int count, int universe = 0)
{
    QList<int> levels;
    for (int i = 0; i < count; ++i)
        levels << show.workDmxArray[universe][address + i];
    return levels;
}

void SetWork(CShow& show, int address, const QList<int>& levels, int universe = 0)
{
    for (int i = 0; i < levels.size(); ++i)
        show.workDmxArray[universe][address + i] = uchar(levels[i]);
}

// A scene of one step holding the fixture's levels, made the current scene.
CScene* SceneOf(CTestShow& t, CFixture* fixture, const QList<int>& levels, int fade = 0)
{
    CScene* scene = t.show.AddScene(0, "S");
    CStep* step = new CStep(scene, false);
    step->nFade = fade;
    step->nWait = 10000;
    CFixtureLevels* entry = new CFixtureLevels(fixture, scene, false);
    for (int i = 0; i < levels.size(); ++i)
        entry->levelArray[i] = char(levels[i]);
    step->fixtLevelsArray.append(entry);
    scene->stepArray.append(step);
    scene->UpdateLen();
    return scene;
}
} // namespace

// The output stage: the copy of the used universes, pan/tilt inversion, remote overrides, and the
// live board's beam-on, blackout and colour override as they reach the buffers.
class TestOutput : public QObject
{
    Q_OBJECT

private slots:
    void copyAndInversion()
    {
        CTestShow t;
        CFixtureProfile* head16 = t.Own(MakeTestProfile("P~ T~"));
        CFixtureProfile* head8 = t.Own(MakeTestProfile("P T X"));
        CFixtureProfile* par = t.Own(MakeTestProfile("R G B"));
        CFixture* inv16 = t.show.AddFixture(0, 1, 1, -1, "", head16, true, false, nullptr);
        CFixture* inv8 = t.show.AddFixture(10, 1, 2, -1, "", head8, true, true, nullptr);
        t.show.AddFixture(20, 1, 3, -1, "", par, false, true, nullptr); // no pan/tilt: nothing to invert
        t.show.UpdateShow(true);
        SetWork(t.show, 0, {0x12, 0x34, 0x40, 0x41}, 1);
        SetWork(t.show, 10, {0, 200, 7}, 1);
        SetWork(t.show, 20, {1, 2, 3}, 1);
        t.show.outDmxArray[2][5] = 42; // an unused universe keeps what it had
        t.show.workDmxArray[2][5] = 9;
        t.show.WriteDmxLevels();
        QCOMPARE(Out(t.show, 0, 4, 1), QList<int>({0xed, 0xcb, 0x40, 0x41}));
        QCOMPARE(Out(t.show, 10, 3, 1), QList<int>({255, 55, 7}));
        QCOMPARE(Out(t.show, 20, 3, 1), QList<int>({1, 2, 3}));
        QCOMPARE(t.show.outDmxArray[2][5], uchar(42));
        QCOMPARE(Work(t.show, 0, 2, 1), QList<int>({0x12, 0x34})); // the work levels stay as written
        Q_UNUSED(inv16);
        Q_UNUSED(inv8);
    }

    void overrides()
    {
        CTestShow t;
        t.show.AddFixture(0, 0, 1, -1, "", t.Own(MakeTestProfile("P T")), true, false, nullptr);
        t.show.UpdateShow(true);
        SetWork(t.show, 0, {10, 20});
        t.show.SetLiveDmxChan(0, 0, 200, true); // on the inverted pan
        t.show.liveDmxChanArray.append(LiveDmxChan{1, 0, 1});
        t.show.liveDmxChanArray.append(LiveDmxChan{1, 0, 2}); // the later entry wins
        // Entries outside the buffers are skipped, whatever put them there.
        t.show.liveDmxChanArray.append(LiveDmxChan{5, 4, 9});
        t.show.liveDmxChanArray.append(LiveDmxChan{512, 0, 9});
        t.show.liveDmxChanArray.append(LiveDmxChan{-1, -1, 9});
        t.show.liveDmxChanArray.append(LiveDmxChan{5, 3, 77}); // universe 3 is not used: still applied
        t.show.WriteDmxLevels();
        QCOMPARE(Out(t.show, 0, 2), QList<int>({200, 2}));
        QCOMPARE(t.show.outDmxArray[3][5], uchar(77));
        QVERIFY(!t.show.bLiveDmxChanBusy);

        // While a writer holds the list the overrides wait for the next tick.
        t.show.bLiveDmxChanBusy = true;
        t.show.WriteDmxLevels();
        QCOMPARE(Out(t.show, 0, 2), QList<int>({245, 20}));
        t.show.bLiveDmxChanBusy = false;
    }

    void beamOn()
    {
        CTestShow t;
        CFixture* rgb = t.Patch(t.Own(MakeTestProfile("R G B D=0-180 S X P")), 0);
        CFixture* cmy = t.Patch(t.Own(MakeTestProfile("C M Y K W")), 20);
        CScene* scene = SceneOf(t, rgb, {1, 2, 3, 4, 5, 6, 7});
        t.show.liveOpt.bBeamOn = true; // never in the editor
        QVERIFY(t.show.StartPlaying(false, false));
        t.show.OnTimer(25);
        QCOMPARE(Work(t.show, 0, 7), QList<int>({1, 2, 3, 4, 5, 6, 7}));

        t.show.StopPlaying(nullptr, false);
        t.show.OnTimer(25);
        t.show.liveOpt.bLiveMode = true;
        t.show.pCurScene = scene;
        QVERIFY(t.show.StartPlaying(false, true));
        t.show.OnTimer(25);
        // Colours full, dimmer at its default preset, shutter without one open, gobo and pan kept.
        QCOMPARE(Work(t.show, 0, 7), QList<int>({255, 255, 255, 180, 255, 6, 7}));
        // Cyan, magenta, yellow open at 0; colour dimmer and white full.
        QCOMPARE(Work(t.show, 20, 5), QList<int>({0, 0, 0, 255, 255}));
        Q_UNUSED(cmy);
    }

    void blackoutAndColourOverrideActAtOnce()
    {
        // During a slow fade, blackout and colour override are written at once, not faded.
        CTestShow t;
        CFixture* rgb = t.Patch(t.Own(MakeTestProfile("R G B X")), 0);
        CScene* scene = SceneOf(t, rgb, {200, 100, 50, 80});
        scene->nFade = 10000;
        t.show.liveOpt.bLiveMode = true;
        QVERIFY(t.show.StartPlaying(false, true));
        t.show.liveOpt.bColorOverride = true;
        t.show.liveOpt.ucRed = 10;
        t.show.liveOpt.ucGreen = 20;
        t.show.liveOpt.ucBlue = 30;
        t.show.OnTimer(25);
        QCOMPARE(Work(t.show, 0, 3), QList<int>({10, 20, 30}));
        QVERIFY(t.show.workDmxArray[0][3] < 10); // the gobo fades slowly
        t.show.liveOpt.bBlackOut = true;
        t.show.OnTimer(25);
        QCOMPARE(Work(t.show, 0, 3), QList<int>({0, 0, 0}));
        t.show.liveOpt.bBlackOut = t.show.liveOpt.bColorOverride = false;
        t.show.OnTimer(25);
        QVERIFY(t.show.workDmxArray[0][0] < 20); // back to the fade
    }
};

QTEST_MAIN(TestOutput)
#include "tst_output.moc"
