/*
 * Tests a fixture patched into a test show. The show setters write straight into the show's work
 * DMX buffers, and the step setters write into the CFixtureLevels of a scene; both pass over
 * channels whose beams are not selected. Each test builds a CTestShow, patches a profile that
 * MakeTestProfile builds from a channel string, sets selBeamArray and compares bytes through Work.
 * The dimmer tests check the mapping between a channel's range and 0..255 in both directions. The
 * position test checks that a fixture takes its place from its view item when it has one and from
 * ptPos otherwise, and the last test checks fixtures that run past address 511 or sit on a
 * universe the buffers lack.
 */
#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/liveoptions.h"
#include "model/scene.h"
#include "model/step.h"
#include "tests/support/testshow.h"

#include <QtTest>

// The 2-D view's item, reduced to the rectangle that the model reads and moves.
class CFixtureItem
{
public:
    // SetItem makes the fixture read and move this rectangle. QRect's right and bottom are
    // inclusive, so a rectangle from (100,50) to (139,69) is 40 wide and 20 high.
    QRect rect;
};

namespace
{
// Copies count work levels of one universe, starting at address, so a row's expected bytes can be
// compared in one QCOMPARE. The caller must keep address plus count inside the buffer.
QByteArray Work(const CShow& show, int universe, int address, int count)
{
    return QByteArray(reinterpret_cast<const char*>(show.workDmxArray[universe] + address), count);
}

// Turns a string such as "01" into a beam selection. Each '1' selects that beam and any other
// character leaves it off; an empty string gives an empty selection.
QList<bool> Beams(const QString& flags)
{
    QList<bool> beams;
    for (QChar c : flags)
        beams.append(c == '1');
    return beams;
}
} // namespace

// Patched fixtures: the level setters by function and beam selection, the dimmer scaling, the
// 2-D accessors and fixtures that overhang the end of their universe.
class TestFixture : public QObject
{
    Q_OBJECT

private slots:
    // Each row patches the fixture at address 10 and applies one setter. For colour, 255,128,0
    // with white 50 give ff 80 00 32. CMY channels store 255 minus the level, so the same call
    // gives 00 7f ff, while white stays 50. With 16-bit pan/tilt the arguments 1,2,3,4 land as pan
    // 1, pan fine 3, tilt 2, tilt fine 4; 8-bit channels drop both fine values.
    void showSetters_data()
    {
        QTest::addColumn<QString>("channels");
        QTest::addColumn<int>("beams");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QByteArray>("expected"); // the work levels from the fixture's address on

        QTest::newRow("rgb") << "R G B" << 0 << "1"
                             << "color" << QByteArray("\xff\x80\x00", 3);
        QTest::newRow("rgb ignores white") << "R G B X" << 0 << "1"
                                           << "color" << QByteArray("\xff\x80\x00\x00", 4);
        QTest::newRow("rgbw") << "R G B W" << 0 << "1"
                              << "color" << QByteArray("\xff\x80\x00\x32", 4);
        QTest::newRow("cmy inverts, white not") << "C M Y W" << 0 << "1"
                                                << "color" << QByteArray("\x00\x7f\xff\x32", 4);
        QTest::newRow("selected beam 1 of 2") << "R@0 G@0 B@0 R@1 G@1 B@1" << 2 << "01"
                                              << "color" << QByteArray("\x00\x00\x00\xff\x80\x00", 6);
        QTest::newRow("no beam selected") << "R@0 G@0 B@0 R@1 G@1 B@1" << 2 << "00"
                                          << "color" << QByteArray(6, '\0');
        QTest::newRow("pan tilt 16 bit") << "P~ T~" << 0 << "1"
                                         << "pantilt" << QByteArray("\x01\x03\x02\x04", 4);
        QTest::newRow("pan tilt 8 bit") << "P T X X" << 0 << "1"
                                        << "pantilt" << QByteArray("\x01\x02\x00\x00", 4);
        // The first X has no beam list and is written whichever beam is selected; the X@1 is
        // written only when beam 1 is.
        QTest::newRow("channel without beams always written") << "X X@1" << 2 << "10"
                                                              << "channels" << QByteArray("\x09\x00", 2);
        QTest::newRow("channel of a selected beam") << "X X@1" << 2 << "01"
                                                    << "channels" << QByteArray("\x09\x09", 2);
    }

    void showSetters()
    {
        QFETCH(QString, channels);
        QFETCH(int, beams);
        QFETCH(QString, selected);
        QFETCH(QString, op);
        QFETCH(QByteArray, expected);
        CTestShow t;
        CFixture* f = t.Patch(t.Own(MakeTestProfile(channels, beams)), 10);
        f->selBeamArray = Beams(selected);
        if (op == "color")
            f->SetShowColorLevels(255, 128, 0, 50);
        else if (op == "pantilt")
            f->SetShowPanTiltLevels(1, 2, 3, 4);
        else
            for (CGTChannel* channel : f->pProfile->otherArray)
                f->SetShowChannelLevel(channel, 9);
        QCOMPARE(Work(t.show, 0, 10, expected.size()), expected);
        // Besides the fixture's own bytes, the channel just before address 10 and the one just
        // past the fixture must stay zero, so no setter spills outside its span.
        QCOMPARE(int(t.show.workDmxArray[0][9]), 0);
        QCOMPARE(int(t.show.workDmxArray[0][10 + expected.size()]), 0);
    }

    // Ten channels: colour group 0 at 0..2, group 1 at 3..5, and pan/tilt pairs at 6..7 and 8..9.
    // With only beam 1 selected, the per-group setters refuse group 0 and any group past the last.
    // They accept group 1, which leaves 1,2,3 at channels 3..5 and 5,6 at 8..9. Selecting both
    // beams then lets the all-group setters fill every group.
    void stepSetters()
    {
        CTestShow t;
        CScene scene("s", false);
        CFixture* f = t.Patch(t.Own(MakeTestProfile("R@0 G@0 B@0 R@1 G@1 B@1 P@0 T@0 P@1 T@1", 2)), 0);
        CFixtureLevels levels(f, &scene, false);
        f->selBeamArray = {false, true};
        QVERIFY(!f->SetStepColorLevel(&levels, 0, 1, 2, 3, 4));
        QVERIFY(f->SetStepColorLevel(&levels, 1, 1, 2, 3, 4));
        QVERIFY(!f->SetStepColorLevel(&levels, 2, 1, 2, 3, 4)); // no such group
        QVERIFY(!f->SetStepPanTiltLevel(&levels, 0, 5, 6, 0, 0));
        QVERIFY(f->SetStepPanTiltLevel(&levels, 1, 5, 6, 0, 0));
        QCOMPARE(levels.levelArray, QByteArray("\x00\x00\x00\x01\x02\x03\x00\x00\x05\x06", 10));
        f->selBeamArray = {true, true};
        f->SetStepColorLevels(&levels, 7, 7, 7, 0);
        f->SetStepPanTiltLevels(&levels, 8, 8, 0, 0);
        QCOMPARE(levels.levelArray, QByteArray("\x07\x07\x07\x07\x07\x07\x08\x08\x08\x08", 10));
    }

    // The step value is the level mapped into the channel's start..end range with truncation. For
    // example, 10 + 128*190/255 = 105.37 gives 105, and a reversed range 200..10 maps 255 to 10.
    // In the master row both beams share one dimmer, which only the master flag reaches.
    void dimmerScaling_data()
    {
        QTest::addColumn<QString>("channels");
        QTest::addColumn<int>("beams");
        QTest::addColumn<bool>("master");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("expected");

        QTest::newRow("full range unchanged") << "D" << 0 << false << 100 << 100;
        QTest::newRow("10..200 at 255") << "D=10-200" << 0 << false << 255 << 200;
        QTest::newRow("10..200 at 0") << "D=10-200" << 0 << false << 0 << 10;
        QTest::newRow("10..200 at 128 truncates") << "D=10-200" << 0 << false << 128 << 105;
        QTest::newRow("inverted range") << "D=200-10" << 0 << false << 255 << 10;
        QTest::newRow("master") << "D@0,1=20-120" << 2 << true << 255 << 120;
    }

    void dimmerScaling()
    {
        QFETCH(QString, channels);
        QFETCH(int, beams);
        QFETCH(bool, master);
        QFETCH(int, level);
        QFETCH(int, expected);
        CTestShow t;
        CScene scene("s", false);
        CFixture* f = t.Patch(t.Own(MakeTestProfile(channels, beams)), 0);
        CFixtureLevels levels(f, &scene, false);
        // The flag chooses between master dimmers and per-beam dimmers; in every row the only
        // dimmer sits at channel 0.
        f->SetStepCommonDimmerLevels(&levels, uchar(level), master);
        QCOMPARE(int(levels.GetLevel(0)), expected);
        // The other kind of dimmer is left alone.
        CFixtureLevels untouched(f, &scene, false);
        f->SetStepCommonDimmerLevels(&untouched, uchar(level), !master);
        QCOMPARE(int(untouched.GetLevel(0)), 0);
    }

    // Here the stored value is the given level placed within start..end and stretched to 0..255.
    // For example, (105-10)*255/190 = 127.5 gives 127, and values outside the range clamp to 0 or
    // 255. A one-value range gives 255 for any level, and for 200..10 the level 100 gives
    // (100-200)*255/(10-200) = 134.2, hence 134.
    void dimmerLevel_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("expected");

        QTest::newRow("full range") << 0 << 255 << 77 << 77;
        QTest::newRow("at start") << 10 << 200 << 10 << 0;
        QTest::newRow("at end") << 10 << 200 << 200 << 255;
        QTest::newRow("inside") << 10 << 200 << 105 << 127;
        QTest::newRow("below start clamps") << 10 << 200 << 5 << 0;
        QTest::newRow("above end clamps") << 10 << 200 << 250 << 255;
        QTest::newRow("single value") << 50 << 50 << 3 << 255;
        QTest::newRow("inverted range") << 200 << 10 << 100 << 134;
    }

    void dimmerLevel()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, level);
        QFETCH(int, expected);
        CTestShow t;
        CScene scene("s", false);
        // Channel 0 is a plain X, so beam 0's dimmer is channel 1 and beam 1's is channel 2.
        CFixture* f = t.Patch(
            t.Own(MakeTestProfile(QStringLiteral("X D@0=%1-%2 D@1=%1-%2").arg(start).arg(end), 2)), 0);
        CFixtureLevels levels(f, &scene, false);
        QVERIFY(f->SetStepDimmerLevel(&levels, 0, uchar(level)));
        QCOMPARE(int(levels.GetLevel(1)), expected);
        // With beam 1 deselected, its dimmer group is refused and group 2 does not exist; the
        // all-dimmer setter then also leaves channel 2 at zero.
        f->selBeamArray = {true, false};
        QVERIFY(!f->SetStepDimmerLevel(&levels, 1, uchar(level)));
        QVERIFY(!f->SetStepDimmerLevel(&levels, 2, uchar(level)));
        QCOMPARE(int(levels.GetLevel(2)), 0);
        f->SetStepDimmerLevels(&levels, uchar(level));
        QCOMPARE(int(levels.GetLevel(2)), 0);
    }

    void positions()
    {
        CTestShow t;
        CFixture* f = t.Patch(t.Own(MakeTestProfile("X")), 0);
        // Before the view made an item: the stored position, no size.
        f->ptPos = QPoint(30, 40);
        QCOMPARE(f->GetPos(), QPoint(30, 40));
        QCOMPARE(f->GetWidth(), 0);
        // Without an item, SetPos stores the point in ptPos.
        f->SetPos(5, 6);
        QCOMPARE(f->ptPos, QPoint(5, 6));

        CFixtureItem item;
        item.rect = QRect(QPoint(100, 50), QPoint(139, 69));
        f->SetItem(&item);
        QCOMPARE(f->pItem, &item);
        QCOMPARE(f->GetPos(), QPoint(100, 50));
        QCOMPARE(f->GetRight(), 139);
        QCOMPARE(f->GetBottom(), 69);
        QCOMPARE(f->GetWidth(), 40);
        QCOMPARE(f->GetHeight(), 20);
        // With an item, SetPos moves the rectangle and keeps its size. ptPos keeps the earlier
        // value, which comes back once the item is removed.
        f->SetPos(0, 10);
        QCOMPARE(item.rect, QRect(0, 10, 40, 20));
        QCOMPARE(f->ptPos, QPoint(5, 6));
        f->SetItem(nullptr);
        QCOMPARE(f->GetPos(), QPoint(5, 6));

        CFixtureItem other;
        other.rect = QRect(1, 2, 3, 4);
        // A fixture added with an item takes its position from that item; this call's arguments
        // also put it into invertFixtArray and set bInvertFixt.
        CFixture* g = t.show.AddFixture(20, 0, 9, -1, "patched", f->pProfile, false, true, &other);
        QCOMPARE(g->GetPos(), QPoint(1, 2));
        QCOMPARE(t.show.invertFixtArray, QList<CFixture*>{g});
        QVERIFY(t.show.bInvertFixt);
    }

    void overhangingFixture()
    {
        // Six channels from address 510: only 510 and 511 exist in the universe.
        CTestShow t;
        CScene scene("s", true);
        CFixture* f = t.Patch(t.Own(MakeTestProfile("X X X X X X")), 510);
        t.show.workDmxArray[0][510] = 1;
        t.show.workDmxArray[0][511] = 2;
        t.show.workDmxArray[1][0] = 99;
        // With the last flag true, the levels are filled from the current work levels: 1 and 2
        // from channels 510 and 511, and zeros for the four channels that do not exist. The 99 at
        // the start of universe 1 is not taken as a continuation.
        CFixtureLevels levels(f, &scene, true);
        QCOMPARE(levels.levelArray, QByteArray("\x01\x02\x00\x00\x00\x00", 6));
        // Only the channels that exist become active.
        QVERIFY(scene.IsActivChannel(0, 510) && scene.IsActivChannel(0, 511));
        QVERIFY(!scene.IsActivChannel(1, 0));

        levels.levelArray.fill('\x07');
        // All six are marked active, four of them past the end of the universe, to check that the
        // write below still stays inside universe 0.
        for (int i = 0; i < 6; ++i)
            scene.SetActivChannel(0, 510 + i, true);
        liveOptions options;
        options.bLiveMode = true;
        options.bBlackOut = true;
        levels.WriteDmxLevels(t.show.workDmxArray, options);
        for (CGTChannel* channel : f->pProfile->otherArray)
            f->SetShowChannelLevel(channel, 5);
        // Channels 508 and 509 before the fixture stay zero and 510 and 511 take the 5. Universe 1
        // keeps its 99 with zeros after it, so neither the level write nor the setter carries over
        // into the next universe.
        QCOMPARE(Work(t.show, 0, 508, 4), QByteArray("\x00\x00\x05\x05", 4));
        QCOMPARE(Work(t.show, 1, 0, 4), QByteArray("\x63\x00\x00\x00", 4));

        // A fixture on a universe the buffers do not have writes nothing.
        CFixture* lost = t.Patch(f->pProfile, 0, 7);
        CFixtureLevels far(lost, &scene, true);
        far.levelArray.fill('\x07');
        far.WriteDmxLevels(t.show.workDmxArray, liveOptions());
        lost->SetShowChannelLevel(f->pProfile->otherArray[0], 5);
        // The count of used universes stays at four after patching on universe 7 and writing
        // through that fixture.
        QCOMPARE(t.show.usedUniverseArray.size(), 4);
    }
};

QTEST_MAIN(TestFixture)
#include "tst_fixture.moc"
