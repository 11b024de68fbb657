/*
 * Unit tests for the step and fixture-level model against a test show: each case patches fixtures
 * from short channel-letter profiles, fills levels, and runs either a write into the show's work
 * DMX array or an edit call on a step. The results are read back through the helpers below, as raw
 * bytes of universe 0 or as '1'/'0' strings of a scene's direct and active channel flags. Live
 * options decide dimming, blackout and colour override on output. Program scenes, created with
 * true, limit output to their active channels.
 */
#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/gtmode.h"
#include "model/liveoptions.h"
#include "model/matrix.h"
#include "model/scene.h"
#include "model/step.h"
#include "tests/support/testshow.h"

#include <QtTest>

#include <memory>

namespace
{
// Copies count bytes of universe 0 of the work array, starting at address, so a test can compare a
// run of channels at once.
QByteArray Work(const CShow& show, int address, int count)
{
    return QByteArray(reinterpret_cast<const char*>(show.workDmxArray[0] + address), count);
}

// Builds one '1' or '0' per channel of universe 0, so a run of direct flags compares as one string
// such as "1110".
QString Direct(const CScene& scene, int address, int count)
{
    QString flags;
    for (int i = 0; i < count; ++i)
        flags += scene.IsDirectChannel(0, address + i) ? '1' : '0';
    return flags;
}

// Same form as Direct, but for the scene's active channel flags, which program scenes use to limit
// output.
QString Active(const CScene& scene, int address, int count)
{
    QString flags;
    for (int i = 0; i < count; ++i)
        flags += scene.IsActivChannel(0, address + i) ? '1' : '0';
    return flags;
}

// Every other option keeps its default, so dimmer, blackout and override stay off unless a test
// sets them.
liveOptions Live()
{
    liveOptions options;
    options.bLiveMode = true;
    return options;
}
} // namespace

// Steps and fixture levels: writing a step under the live options, and the edit paths that copy
// levels into steps and keep a program's active channels.
class TestStep : public QObject
{
    Q_OBJECT

private slots:
    void liveDimmer_data()
    {
        // Channel 20 is the red channel of an "R G B P" fixture. Every row's value follows one
        // rule: below 50 the level scales by dimmer/50, and above 50 it gains (255 - level) *
        // (dimmer - 50) / 50, truncated.
        QTest::addColumn<int>("dimmer");
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("expected"); // on the grouped red channel; pan keeps the level

        QTest::newRow("25 halves") << 25 << true << 200 << 100;
        // Worked case: 100 + 155 * 25 / 50 = 177.5, truncated to 177.
        QTest::newRow("75 adds half the rest") << 75 << true << 100 << 177;
        QTest::newRow("100 opens fully") << 100 << true << 37 << 255;
        QTest::newRow("0 closes") << 0 << true << 200 << 0;
        // Worked case: 255 * 49 / 50 = 249.9, truncated to 249.
        QTest::newRow("49 truncates") << 49 << true << 255 << 249;
        QTest::newRow("51 truncates") << 51 << true << 10 << 14;
        // Even a full dimmer does not lift a zero level.
        QTest::newRow("zero stays zero") << 100 << true << 0 << 0;
        QTest::newRow("neutral") << 50 << true << 123 << 123;
        QTest::newRow("out of live mode") << 25 << false << 200 << 200;
        // A dimmer above 100 acts as 100, so 37 reaches 255.
        QTest::newRow("above 100 is 100") << 300 << true << 37 << 255;
    }

    void liveDimmer()
    {
        QFETCH(int, dimmer);
        QFETCH(bool, live);
        QFETCH(int, level);
        QFETCH(int, expected);
        CTestShow t;
        CScene scene("s", false);
        CFixture* f = t.Patch(t.Own(MakeTestProfile("R G B P")), 20);
        CStep step(&scene, false);
        CFixtureLevels* levels = new CFixtureLevels(f, &scene, false);
        levels->levelArray = QByteArray(4, char(level));
        step.fixtLevelsArray.append(levels);
        liveOptions options;
        options.bLiveMode = live;
        options.nDimmer = dimmer;
        step.WriteDmxLevels(t.show.workDmxArray, options);
        // Only red is checked for the dimmed value; the pan channel at 23 must come out unchanged.
        QCOMPARE(int(t.show.workDmxArray[0][20]), expected);
        QCOMPARE(int(t.show.workDmxArray[0][23]), level);
        // Dimming writes the level itself and marks no channel as direct.
        QCOMPARE(Direct(scene, 20, 4), QString("0000"));
    }

    void blackout()
    {
        CTestShow t;
        CScene scene("s", false);
        CFixture* rgb = t.Patch(t.Own(MakeTestProfile("R G B P D S X")), 0);
        CFixture* cmy = t.Patch(t.Own(MakeTestProfile("C M Y")), 10);
        // A virtual fixture stands for one raw channel, here channel 20, with no profile roles.
        CFixture* raw = t.show.GetVirtualFixture(20, 0);
        CStep step(&scene, false);
        for (CFixture* f : {rgb, cmy, raw})
        {
            CFixtureLevels* levels = new CFixtureLevels(f, &scene, false);
            levels->levelArray.fill('\x64');
            step.fixtLevelsArray.append(levels);
        }
        // The write must clear this stale flag: channel 3 is pan, and the expected string has '0'
        // at index 3.
        scene.SetDirectChannel(0, 3, true); // left from an earlier tick
        liveOptions options = Live();
        options.bBlackOut = true;
        options.bColorOverride = true; // blackout wins
        step.WriteDmxLevels(t.show.workDmxArray, options);
        // Colour, D and S go to 0 and are marked direct, while P and X keep their level of 100.
        QCOMPARE(Work(t.show, 0, 7), QByteArray("\x00\x00\x00\x64\x00\x00\x64", 7));
        QCOMPARE(Direct(scene, 0, 7), QString("1110110"));
        // Subtractive CMY channels black out at 255, not 0.
        QCOMPARE(Work(t.show, 10, 3), QByteArray("\xff\xff\xff", 3));
        QCOMPARE(Direct(scene, 10, 3), QString("111"));
        QCOMPARE(int(t.show.workDmxArray[0][20]), 0);
        QVERIFY(scene.IsDirectChannel(0, 20));

        // Out of live mode blackout does nothing.
        options.bLiveMode = false;
        step.WriteDmxLevels(t.show.workDmxArray, options);
        QCOMPARE(Work(t.show, 0, 3), QByteArray("\x64\x64\x64", 3));
        // Out of live mode the step writes the stored levels and clears every direct flag it set
        // before.
        QCOMPARE(Direct(scene, 0, 7), QString("0000000"));
    }

    void colorOverride_data()
    {
        QTest::addColumn<QString>("channels");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("direct");

        // Red takes ucRed and green and blue take their default of 0, all three marked direct,
        // while X keeps its stored level.
        QTest::newRow("rgb") << "R G B X" << QByteArray("\xff\x00\x00\x64", 4) << "1110";
        // Worked case: CMY is the inverse of RGB, so red 255 gives C 0, while green and blue at 0
        // give M and Y 255.
        QTest::newRow("cmy") << "C M Y" << QByteArray("\x00\xff\xff", 3) << "111";
        // White gets ucWhite (40 = 0x28) only when the profile has exactly one white channel.
        QTest::newRow("rgbw") << "R G B W" << QByteArray("\xff\x00\x00\x28", 4) << "1111";
        // With two white channels neither is overridden or marked direct.
        QTest::newRow("rgb w unmatched") << "R G B W W" << QByteArray("\xff\x00\x00\x64\x64", 5) << "11100";
        // A fixture with no colour channels is written as stored, with no direct flags.
        QTest::newRow("no colour") << "D X" << QByteArray("\x64\x64", 2) << "00";
    }

    void colorOverride()
    {
        QFETCH(QString, channels);
        QFETCH(QByteArray, expected);
        QFETCH(QString, direct);
        CTestShow t;
        CScene scene("s", false);
        CFixture* f = t.Patch(t.Own(MakeTestProfile(channels)), 0);
        CFixtureLevels levels(f, &scene, false);
        levels.levelArray.fill('\x64');
        liveOptions options = Live();
        options.bColorOverride = true;
        options.ucRed = 255;
        options.ucWhite = 40;
        levels.WriteDmxLevels(t.show.workDmxArray, options);
        QCOMPARE(Work(t.show, 0, expected.size()), expected);
        QCOMPARE(Direct(scene, 0, expected.size()), direct);
    }

    // In a program scene only active channels reach the output, and the override also applies only
    // to those.
    void programWritesActiveChannels()
    {
        CTestShow t;
        CScene program("p", true);
        CFixture* f = t.Patch(t.Own(MakeTestProfile("R G B X")), 0);
        CFixtureLevels levels(f, &program, false);
        levels.levelArray = QByteArray("\x10\x20\x30\x40", 4);
        program.SetActivChannel(0, 0, true);
        // Pre-filling with 7 shows which channels the write leaves untouched.
        std::fill_n(t.show.workDmxArray[0], 4, uchar(7));
        levels.WriteDmxLevels(t.show.workDmxArray, liveOptions());
        // Only channel 0 is active, so green, blue and X keep the 7 already there.
        QCOMPARE(Work(t.show, 0, 4), QByteArray("\x10\x07\x07\x07", 4));

        liveOptions options = Live();
        options.bColorOverride = true;
        options.ucRed = options.ucGreen = options.ucBlue = 200;
        levels.WriteDmxLevels(t.show.workDmxArray, options);
        // 200 = 0xc8 lands on active red only; green and blue stay at 7 because they are inactive.
        QCOMPARE(Work(t.show, 0, 4), QByteArray("\xc8\x07\x07\x07", 4));
        QCOMPARE(Direct(program, 0, 4), QString("1000"));

        // Blackout reaches every channel of the fixture, active or not.
        options.bBlackOut = true;
        levels.WriteDmxLevels(t.show.workDmxArray, options);
        // Blackout zeroes the inactive green and blue too, but X, which has no blackout role, is
        // still left at 7.
        QCOMPARE(Work(t.show, 0, 4), QByteArray("\x00\x00\x00\x07", 4));
    }

    void shortAndLongLevels()
    {
        CTestShow t;
        CScene scene("s", false);
        CFixture* f = t.Patch(t.Own(MakeTestProfile("X X X")), 0);
        CFixtureLevels levels(f, &scene, false);
        std::fill_n(t.show.workDmxArray[0], 8, uchar(7));
        levels.levelArray = QByteArray("\x11", 1);
        levels.WriteDmxLevels(t.show.workDmxArray, liveOptions());
        // A level array shorter than the fixture writes 0 to the missing channels, and channel 3,
        // past the fixture's three, keeps 7.
        QCOMPARE(Work(t.show, 0, 4), QByteArray("\x11\x00\x00\x07", 4));
        levels.levelArray = QByteArray("\x01\x02\x03\x04\x05", 5);
        levels.WriteDmxLevels(t.show.workDmxArray, liveOptions());
        // The fifth byte and the channel past the fixture are not written: the output stops at the
        // fixture's channel count.
        QCOMPARE(Work(t.show, 0, 4), QByteArray("\x01\x02\x03\x07", 4));
    }

    void laterEntryWins()
    {
        CTestShow t;
        CScene scene("s", false);
        CFixtureProfile* profile = t.Own(MakeTestProfile("X X"));
        CStep step(&scene, false);
        for (int address : {0, 1})
        {
            CFixtureLevels* levels = new CFixtureLevels(t.Patch(profile, address), &scene, false);
            levels->levelArray = QByteArray(2, char(address + 1));
            step.fixtLevelsArray.append(levels);
        }
        step.WriteDmxLevels(t.show.workDmxArray, liveOptions());
        // Fixtures at 0 and 1 overlap on channel 1, and the second entry, written later, leaves 02
        // there.
        QCOMPARE(Work(t.show, 0, 3), QByteArray("\x01\x02\x02", 3));
    }

    // A removed fixture leaves no entry behind, however many it had, and the step writes what it
    // wrote before: raw channel entries already in the step keep one entry per channel, the later
    // one in the list winning as it did in the output.
    void removeEveryEntry()
    {
        CTestShow t;
        CScene scene("s", false);
        CFixtureProfile* profile = t.Own(MakeTestProfile("X X X"));
        CFixture* f = t.Patch(profile, 0);
        CStep step(&scene, false);
        auto add = [&](CFixture* fixture, const QByteArray& levels)
        {
            step.fixtLevelsArray.append(new CFixtureLevels(fixture, &scene, false));
            step.fixtLevelsArray.last()->levelArray = levels;
        };
        // Entries in list order: raw channel 0 = 9, f twice, then raw channel 2 = 8. Traced
        // output: channel 0 is 4 (f's second entry), channel 1 is 5, channel 2 is 8 (written
        // last).
        add(t.show.GetVirtualFixture(0, 0), "\x09");
        add(f, "\x01\x02\x03");
        add(f, "\x04\x05\x06");
        add(t.show.GetVirtualFixture(2, 0), "\x08");
        step.WriteDmxLevels(t.show.workDmxArray, liveOptions());
        const QByteArray before = Work(t.show, 0, 4);
        // Channel 3 lies past every entry and stays at the 0 the test show starts with.
        QCOMPARE(before, QByteArray("\x04\x05\x08\x00", 4));

        step.RemoveFixtures({f}, &scene);
        QVERIFY(!step.GetFixtureLevels(f));
        QStringList entries;
        for (const CFixtureLevels* levels : step.fixtLevelsArray)
        {
            QVERIFY(levels->pFixture->IsVirtual());
            entries << QStringLiteral("%1=%2").arg(levels->pFixture->nAddress).arg(int(levels->GetLevel(0)));
        }
        // The values f last wrote become raw entries on channels 0 and 1, and the older raw entry
        // 9 on channel 0 is dropped in favour of 4.
        QCOMPARE(entries, QStringList({"0=4", "1=5", "2=8"}));
        // Zeroing first shows that the rebuilt entries alone reproduce the earlier output.
        std::fill_n(t.show.workDmxArray[0], 4, uchar(0));
        step.WriteDmxLevels(t.show.workDmxArray, liveOptions());
        QCOMPARE(Work(t.show, 0, 4), before);
    }

    void levelSetters()
    {
        CTestShow t;
        CScene program("p", true);
        CFixture* cmy = t.Patch(t.Own(MakeTestProfile("C M Y W")), 0);
        CFixtureLevels levels(cmy, &program, false);
        levels.SetColorLevels(0, 10, 20, 30, 40);
        // Worked case: CMY stores 255 minus each RGB value, so 245, 235 and 225, while white is
        // stored as given (40).
        QCOMPARE(levels.levelArray, QByteArray("\xf5\xeb\xe1\x28", 4));
        // Group 1 does not exist, so the array must stay the same.
        levels.SetColorLevels(1, 1, 1, 1, 1); // no such group
        QCOMPARE(levels.levelArray, QByteArray("\xf5\xeb\xe1\x28", 4));

        // A level of 0 activates the channel with its 16-bit partner, or its colour group.
        CFixture* head = t.Patch(t.Own(MakeTestProfile("P~ T R G B W")), 10);
        CFixtureLevels moving(head, &program, false);
        moving.SetLevel(0, 0);
        // "P~" gives pan a fine channel, so the two channels at 10 and 11 become active together.
        QCOMPARE(Active(program, 10, 8), QString("11000000"));
        moving.SetLevel(5, 0); // blue
        // Index 5 is blue at channel 15, and the whole colour group at 13 to 16 becomes active.
        QCOMPARE(Active(program, 10, 8), QString("11011110"));
        moving.SetLevel(40, 9); // past the fixture: grows the levels
        QCOMPARE(moving.levelArray.size(), 41);
        // Indexes -1 and 512 leave the array size at 41.
        moving.SetLevel(-1, 9);
        moving.SetLevel(512, 9);
        QCOMPARE(moving.levelArray.size(), 41);

        CScene scene("s", false);
        CFixtureLevels plain(head, &scene, false);
        plain.SetPanTiltLevels(0, 1, 2, 3, 4);
        QCOMPARE(plain.levelArray.left(3), QByteArray("\x01\x00\x02", 3)); // tilt has no fine channel
        // The scene was made with false, so setting levels activates nothing.
        QCOMPARE(Active(scene, 10, 8), QString("00000000"));
    }

    void readAndCopy()
    {
        CTestShow t;
        CScene program("p", true);
        CFixture* f = t.Patch(t.Own(MakeTestProfile("R G B X")), 0);
        t.show.workDmxArray[0][3] = 50;
        // Passing true fills the levels from the current work array; in a program, only the
        // nonzero X channel becomes active.
        CFixtureLevels read(f, &program, true);
        QCOMPARE(read.levelArray, QByteArray("\x00\x00\x00\x32", 4));
        QCOMPARE(Active(program, 0, 4), QString("0001"));

        CScene other("q", true);
        read.levelArray[1] = 9; // green: activates its group in the copy
        // The copy takes the new scene, and each nonzero level activates its channels there, so
        // green brings in all of RGB.
        CFixtureLevels copy(&read, &other);
        QCOMPARE(copy.pScene, &other);
        QCOMPARE(Active(other, 0, 4), QString("1111"));
    }

    void addFixtureLevelsInProgram()
    {
        CTestShow t;
        CScene program("p", true);
        CFixtureProfile* profile = t.Own(MakeTestProfile("X X"));
        CFixture* a = t.Patch(profile, 0);
        CFixture* b = t.Patch(profile, 2);
        t.show.selFixtArray = {a};
        // Each new step takes an entry for the selected fixture a.
        program.AddStep(0, nullptr);
        program.AddStep(1, nullptr);
        // Work levels of b that drive a channel: b joins every step of the program.
        t.show.workDmxArray[0][3] = 80;
        program.stepArray[1]->AddFixtureLevels(b, &program);
        QVERIFY(program.stepArray[0]->GetFixtureLevels(b));
        // Steps other than the one called get zero levels for b.
        QCOMPARE(program.stepArray[0]->GetFixtureLevels(b)->levelArray, QByteArray(2, '\0'));
        QCOMPARE(program.stepArray[1]->GetFixtureLevels(b)->levelArray, QByteArray("\x00\x50", 2));
        // The called step holds a's entry from AddStep plus b's, which is not duplicated.
        QCOMPARE(program.stepArray[1]->fixtLevelsArray.size(), 2);
    }

    void editPaths()
    {
        CTestShow t;
        CScene scene("s", false);
        CFixtureProfile* profile = t.Own(MakeTestProfile("D R G B P T"));
        CFixture* a = t.Patch(profile, 0);
        CFixture* b = t.Patch(profile, 10);
        t.show.selFixtArray = {a};
        // With true, the step makes entries for the selected fixtures and waits 1000 by default.
        CStep step(&scene, true);
        QCOMPARE(step.fixtLevelsArray.size(), 1);
        QCOMPARE(step.nWait, 1000);

        // Selected fixtures with levels get the values; one without gets the work levels.
        t.show.selFixtArray = {a, b};
        t.show.workDmxArray[0][10] = 33;
        // b has no entry yet, so it is added with its work levels (33 = 0x21 on D) instead of the
        // colour values.
        step.SetColorDmxLevels(&scene, 1, 2, 3, 0);
        QCOMPARE(step.GetFixtureLevels(a)->levelArray, QByteArray("\x00\x01\x02\x03\x00\x00", 6));
        QCOMPARE(step.GetFixtureLevels(b)->levelArray, QByteArray("\x21\x00\x00\x00\x00\x00", 6));
        step.SetPanTiltDmxLevels(&scene, 7, 8, 0, 0);
        step.SetCommonDimmerDmxLevels(&scene, 99, false);
        step.SetChannelDmxLevel(&scene, profile->modeArray[0]->channelArray[1], 5);
        // Traced for b: common dimmer 99 (0x63) on D, 5 on R from the channel setter, pan 7 and
        // tilt 8.
        QCOMPARE(step.GetFixtureLevels(b)->levelArray, QByteArray("\x63\x05\x00\x00\x07\x08", 6));
        // A selection in another order than the entries still reaches each fixture's own entry.
        t.show.selFixtArray = {b, a};
        step.SetPanTiltDmxLevels(&scene, 9, 6, 0, 0);
        QCOMPARE(QList<int>({step.GetFixtureLevels(a)->GetLevel(4), step.GetFixtureLevels(b)->GetLevel(4)}),
                 QList<int>({9, 9}));
        QCOMPARE(step.fixtLevelsArray.size(), 2);
        t.show.selFixtArray = {a, b};

        // ReadDmxLevels must pick up this new work level for a's dimmer.
        t.show.workDmxArray[0][0] = 44;
        step.ReadDmxLevels(&scene);
        QCOMPARE(int(step.GetFixtureLevels(a)->GetLevel(0)), 44);
        // Reading again with no fixture given adds no entries.
        step.ReadFixtureDmxLevels(&scene, nullptr);
        QCOMPARE(step.fixtLevelsArray.size(), 2);

        t.show.selFixtArray.clear();
        CStep none(&scene, true);
        QVERIFY(none.fixtLevelsArray.isEmpty());
        // The copy constructor gives the new step its own entries with the same levels.
        CStep copy(&scene, &step);
        QCOMPARE(copy.fixtLevelsArray.size(), 2);
        QCOMPARE(copy.GetFixtureLevels(b)->levelArray, step.GetFixtureLevels(b)->levelArray);
    }

    void matrixStep()
    {
        CTestShow t;
        CFixtureProfile* profile = t.Own(MakeTestProfile("R G B"));
        CMatrix* matrix = t.show.AddMatrix(profile, 1, 3, 1, nullptr);
        for (int i = 0; i < 3; ++i)
        {
            CFixture* member = t.Patch(profile, i * 3);
            // Only members 0 and 2 have their beam selected.
            member->selBeamArray = {i != 1};
            matrix->matrixFixtArray.append(member);
        }
        CScene scene("s", false);
        // A step built from a matrix takes an entry for each member with a selected beam, in
        // member order.
        CStep step(&scene, 40, 0, matrix);
        QCOMPARE(step.nFade, 40);
        QCOMPARE(step.nWait, 0);
        QCOMPARE(step.fixtLevelsArray.size(), 2);
        QCOMPARE(step.fixtLevelsArray[1]->pFixture, matrix->matrixFixtArray[2]);
        t.show.selFixtArray = {matrix->matrixFixtArray[1]};
        // With no matrix the step falls back to the selection, which holds one fixture.
        CStep selected(&scene, 0, 1000, nullptr);
        QCOMPARE(selected.fixtLevelsArray.size(), 1);
    }
};

QTEST_MAIN(TestStep)
#include "tst_step.moc"
