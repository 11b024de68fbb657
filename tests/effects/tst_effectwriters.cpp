// The per-tick writers of the effect editors: a blend of two frames of the work records into the
// show's work levels, for colours (CMY and dimmer forms), pan/tilt (8 and 16 bits) and one channel
// with its fine byte; and the play position that drives them.
#include "effects/engine/effectwriters.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "tests/effects/effectrig.h"

#include <QTest>

namespace
{
constexpr uchar SENTINEL = 0xa5;

void FillWork(CShow& show, uchar value = SENTINEL)
{
    for (int u = 0; u < show.nNbUniverses; ++u)
        std::fill_n(show.workDmxArray[u], DMX_UNIVERSE_SIZE, value);
}

QList<int> Work(const CShow& show, int address, int count, int universe = 0)
{
    QList<int> levels;
    for (int i = 0; i < count; ++i)
        levels << show.workDmxArray[universe][address + i];
    return levels;
}

QByteArray Frames(const QList<int>& bytes)
{
    QByteArray a;
    for (int b : bytes)
        a.append(char(b));
    return a;
}

CColorEffectFixture* ColorRecord(CFixture* fixture, int beam, const QList<int>& r, const QList<int>& g,
                                 const QList<int>& b, const QList<int>& w)
{
    auto* record = new CColorEffectFixture;
    record->pFixture = fixture;
    record->nBeam = beam;
    record->outRedArray = Frames(r);
    record->outGreenArray = Frames(g);
    record->outBlueArray = Frames(b);
    record->outWhiteArray = Frames(w);
    return record;
}
} // namespace

class TestEffectWriters : public QObject
{
    Q_OBJECT

private slots:
    // 25 ms ticks at 120 ms per frame: the frame changes on the fifth tick; the surplus is dropped.
    void playPosition()
    {
        int cur = 0, next = 1, elapsed = 0;
        QList<float> blends;
        for (int tick = 0; tick < 4; ++tick)
        {
            QVERIFY(!AdvanceEffectFrame(cur, next, elapsed, 25, 2, 120));
            blends << EffectBlendPos(elapsed, 120);
        }
        QCOMPARE(blends, (QList<float>{25 / 120.0f, 50 / 120.0f, 75 / 120.0f, 100 / 120.0f}));
        QVERIFY(AdvanceEffectFrame(cur, next, elapsed, 25, 2, 120));
        QCOMPARE(QList<int>({cur, next, elapsed}), QList<int>({1, 0, 0}));
        for (int tick = 0; tick < 5; ++tick)
            AdvanceEffectFrame(cur, next, elapsed, 25, 2, 120);
        QCOMPARE(QList<int>({cur, next}), QList<int>({0, 1})); // two frames alternate
        // A step of 0 ms advances on every tick and holds the frame being left.
        QVERIFY(AdvanceEffectFrame(cur, next, elapsed, 25, 2, 0));
        QCOMPARE(EffectBlendPos(elapsed, 0), 0.0f);
        QVERIFY(!AdvanceEffectFrame(cur, next, elapsed, 25, 0, 120));
    }

    // Preview (group nBeam) and gradient (every group) writers, in the colour and dimmer forms.
    void colourForms_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<int>("beams");
        QTest::addColumn<int>("beam");
        QTest::addColumn<bool>("dimmer");
        QTest::addColumn<QList<int>>("levels");
        const int s = SENTINEL;
        // Frames (200, 100, 0, 60) -> (100, 50, 255, 20) at t = 0.5: (150, 75, 127, 40).
        QTest::newRow("RGB") << "R G B" << 0 << 0 << false << QList<int>{150, 75, 127};
        QTest::newRow("CMY inverted, white not")
            << "C M Y W" << 0 << 0 << false << QList<int>{105, 180, 128, 40};
        QTest::newRow("dimmer (R + G + B) / 3") << "D R G B" << 0 << 0 << true << QList<int>{117, s, s, s};
        QTest::newRow("second group only")
            << "R G B W R G B W" << 2 << 1 << false << QList<int>{s, s, s, s, 150, 75, 127, 40};
        QTest::newRow("every group") << "R G B W R G B W" << 2 << -1 << false
                                     << QList<int>{150, 75, 127, 40, 150, 75, 127, 40};
        QTest::newRow("every dimmer") << "D@0 D@1 X" << 2 << -1 << true << QList<int>{117, 117, s};
        QTest::newRow("group outside the profile") << "R G B" << 0 << 1 << false << QList<int>{s, s, s};
    }

    void colourForms()
    {
        QFETCH(QString, profile);
        QFETCH(int, beams);
        QFETCH(int, beam);
        QFETCH(bool, dimmer);
        QFETCH(QList<int>, levels);
        CTestShow t(1);
        CFixture* fixture = t.Patch(t.Own(MakeTestProfile(profile, beams)), 10);
        FillWork(t.show);
        QList<CColorEffectFixture*> records{
            ColorRecord(fixture, beam, {200, 100}, {100, 50}, {0, 255}, {60, 20})};
        const CEffectBlend blend{0, 1, 0.5f};
        if (beam >= 0)
            WriteEffectBeamColors(t.show, records, blend, dimmer);
        else
            WriteEffectFixtureColors(t.show, records, blend, dimmer);
        QCOMPARE(Work(t.show, 10, int(levels.size())), levels);
        QCOMPARE(Work(t.show, 9, 1), QList<int>{SENTINEL});
        qDeleteAll(records);
    }

    void dimmerOfPureRed()
    {
        CTestShow t(1);
        CFixture* fixture = t.Patch(t.Own(MakeTestProfile("D")), 0);
        QList<CColorEffectFixture*> records{ColorRecord(fixture, 0, {255}, {0}, {0}, {0})};
        WriteEffectBeamColors(t.show, records, CEffectBlend{0, 0, 0.0f}, true);
        QCOMPARE(Work(t.show, 0, 1), QList<int>{85});
        qDeleteAll(records);
    }

    // Records without fixture or beam write nothing; a fixture at 510 keeps to its universe.
    void boundsAndEmptyCells()
    {
        CTestShow t(2);
        CFixture* edge = t.Patch(t.Own(MakeTestProfile("R G B")), 510, 0);
        FillWork(t.show);
        QList<CColorEffectFixture*> records{ColorRecord(nullptr, 0, {1}, {2}, {3}, {4}),
                                            ColorRecord(edge, -1, {1}, {2}, {3}, {4}),
                                            ColorRecord(edge, 0, {7}, {8}, {9}, {0})};
        WriteEffectBeamColors(t.show, records, CEffectBlend{0, 0, 0.0f}, false);
        QCOMPARE(Work(t.show, 510, 2), (QList<int>{7, 8}));
        QCOMPARE(Work(t.show, 0, 1, 1), QList<int>{SENTINEL});
        // Frames past the end of a short buffer read as 0.
        WriteEffectBeamColors(t.show, records, CEffectBlend{0, 5, 1.0f}, false);
        QCOMPARE(Work(t.show, 510, 2), (QList<int>{0, 0}));
        qDeleteAll(records);
    }

    void panTilt()
    {
        CTestShow t(1);
        // A 16-bit head whose first pair has no fine channels.
        CFixture* heads16 = t.Patch(t.Own(MakeTestProfile("P@0 T@0 P~@1 T~@1", 2)), 0);
        QVERIFY(heads16->pProfile->bPanTilt16);
        CFixture* heads8 = t.Patch(t.Own(MakeTestProfile("P T")), 20);
        FillWork(t.show);
        auto record = [](CFixture* f, int pair)
        {
            auto* r = new CPanTiltEffectFixture;
            r->pFixture = f;
            r->nBeam = pair;
            r->panArray = Frames({0, 255});
            r->panFineArray = Frames({0, 255});
            r->tiltArray = Frames({255, 0});
            r->tiltFineArray = Frames({0, 0});
            return r;
        };
        QList<CPanTiltEffectFixture*> records{record(heads16, 0), record(heads16, 1), record(heads8, 0),
                                              record(nullptr, 0), record(heads8, 3)};
        uchar first[4] = {9, 9, 9, 9};
        WriteEffectPanTilt(t.show, records, CEffectBlend{0, 1, 0.5f}, first);
        // The first pair has no fine channels: its coarse bytes only (16 bits: 0 -> 65535 at half
        // way is 32767; 65280 -> 0 is 32640).
        QCOMPARE(Work(t.show, 0, 2), (QList<int>{127, 127}));
        QCOMPARE(Work(t.show, 2, 5), (QList<int>{127, 255, 127, 128, SENTINEL}));
        // 8 bits: 0 -> 255 at half way is 127.
        QCOMPARE(Work(t.show, 20, 3), (QList<int>{127, 127, SENTINEL}));
        QCOMPARE(QList<int>({first[0], first[1], first[2], first[3]}), (QList<int>{127, 127, 255, 128}));
        // A first record that writes nothing reports zeros.
        records.move(3, 0);
        WriteEffectPanTilt(t.show, records, CEffectBlend{0, 1, 0.5f}, first);
        QCOMPARE(QList<int>({first[0], first[1], first[2], first[3]}), (QList<int>{0, 0, 0, 0}));
        qDeleteAll(records);
    }

    // One channel row: every channel of the row's kind, or the channel itself, with its fine byte.
    void channelRows_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("levels");
        const int s = SENTINEL;
        // Coarse 0 -> 255 and fine 0 -> 255 at t = 0.5.
        QTest::newRow("16-bit pan: every pan with its fine byte")
            << "P~@0 T~@0 P@1 T@1" << 0 << QList<int>{127, 255, s, s, 127, s};
        QTest::newRow("tilt") << "P~@0 T~@0 P@1 T@1" << 2 << QList<int>{s, s, 127, 255, s, 127};
        QTest::newRow("red of every group") << "R G B R G B" << 0 << QList<int>{127, s, s, 127, s, s};
        QTest::newRow("cyan of every group") << "C M Y C M Y" << 0 << QList<int>{127, s, s, 127, s, s};
        QTest::newRow("another channel: itself") << "X R G B X~" << 4 << QList<int>{s, s, s, s, 127, 255};
        QTest::newRow("fine byte without partner") << "X D" << 0 << QList<int>{127, s};
    }

    void channelRows()
    {
        QFETCH(QString, profile);
        QFETCH(int, row);
        QFETCH(QList<int>, levels);
        CTestShow t(1);
        CFixtureProfile* p = t.Own(MakeTestProfile(profile, 2));
        QVERIFY(p->nNbColors == 2 || p->nNbPanTilt == 2 || p->bOther);
        CFixture* a = t.Patch(p, 0);
        CFixture* b = t.Patch(p, 100);
        FillWork(t.show);
        CGTChannel* channel = p->GetChannel(row);
        if (QTest::currentDataTag() == QLatin1String("fine byte without partner"))
            channel->bMSB = true; // a coarse byte whose fine channel is missing
        QList<CEffectFixture*> records;
        for (CFixture* f : {a, b, static_cast<CFixture*>(nullptr)})
        {
            auto* r = new CEffectFixture;
            r->pFixture = f;
            r->levelArray = Frames({0, 255});
            r->fineLevelArray = Frames({0, 255});
            records << r;
        }
        WriteEffectChannel(t.show, records, channel, CEffectBlend{0, 1, 0.5f});
        QCOMPARE(Work(t.show, 0, int(levels.size())), levels);
        QCOMPARE(Work(t.show, 100, int(levels.size())), levels);
        qDeleteAll(records);
    }

    // The gradient and the curve rows write only the channels of the selected beams, which the
    // steps will hold: the second beam of a fixture whose first is not selected, nothing of an
    // unselected fixture; the fixtures written are reported.
    void selectedBeamsOnly_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<int>("row"); // the curve row's channel, -1 for the gradient
        QTest::addColumn<bool>("dimmer");
        QTest::addColumn<QList<int>>("levels");
        const int s = SENTINEL;
        QTest::newRow("gradient") << "R@0 G@0 B@0 R@1 G@1 B@1" << -1 << false
                                  << QList<int>{s, s, s, 150, 75, 127};
        QTest::newRow("gradient of dimmers") << "D@0 D@1" << -1 << true << QList<int>{s, 117};
        QTest::newRow("curve, red") << "R@0 G@0 B@0 R@1 G@1 B@1" << 0 << false
                                    << QList<int>{s, s, s, 127, s, s};
        QTest::newRow("curve, pan") << "P@0 T@0 P@1 T@1" << 0 << false << QList<int>{s, s, 127, s};
        QTest::newRow("curve, a channel of the unselected beam")
            << "X@0 R@1 G@1 B@1" << 0 << false << QList<int>{s, s, s, s};
    }
    void selectedBeamsOnly()
    {
        QFETCH(QString, profile);
        QFETCH(int, row);
        QFETCH(bool, dimmer);
        QFETCH(QList<int>, levels);
        CTestShow t(1);
        CFixtureProfile* p = t.Own(MakeTestProfile(profile, 2));
        CFixture* second = t.Patch(p, 0);
        second->selBeamArray = {false, true};
        CFixture* unselected = t.Patch(p, 100);
        unselected->selBeamArray = {false, false};
        FillWork(t.show);
        const CEffectBlend blend{0, 1, 0.5f};
        QSet<const CFixture*> written;
        if (row < 0)
        {
            QList<CColorEffectFixture*> records;
            for (CFixture* f : {second, unselected})
                records << ColorRecord(f, 0, {200, 100}, {100, 50}, {0, 255}, {60, 20});
            WriteEffectFixtureColors(t.show, records, blend, dimmer, &written);
            qDeleteAll(records);
        }
        else
        {
            QList<CEffectFixture*> records;
            for (CFixture* f : {second, unselected})
            {
                auto* r = new CEffectFixture;
                r->pFixture = f;
                r->levelArray = Frames({0, 255});
                records << r;
            }
            WriteEffectChannel(t.show, records, p->GetChannel(row), blend, &written);
            qDeleteAll(records);
        }
        QCOMPARE(Work(t.show, 0, int(levels.size())), levels);
        QCOMPARE(Work(t.show, 100, int(levels.size())), QList<int>(levels.size(), SENTINEL));
        QVERIFY(written == (levels.count(SENTINEL) == levels.size() ? QSet<const CFixture*>{}
                                                                    : QSet<const CFixture*>{second}));
    }

    // A sequencer on 32 universes of 170 RGB fixtures, played for 100 ticks: after every tick each
    // fixture's three channels hold the blend of its two frames, and no other byte changed.
    void hundredTicksOnTheLargestRig()
    {
        CTestShow t(32);
        const QList<CFixture*> rig = PatchRig(t, t.Own(MakeTestProfile("R G B")), 32);
        CEffectGenerator g;
        SetEntries(g, rig);
        auto* effect = new CTrichroEffect;
        effect->nNbEntries = g.nEntries;
        effect->nIntensity = 80;
        QVERIFY(g.SetEffect(effect, eEffectTypeColor, eWChanLinear));
        g.ComputeEffect();
        QCOMPARE(g.nSteps, 16);
        FillWork(t.show);
        int cur = 0, next = 1, elapsed = 0, wrong = 0, frames = 0;
        for (int tick = 0; tick < 100; ++tick)
        {
            frames += AdvanceEffectFrame(cur, next, elapsed, 25, g.nSteps, effect->nStepTime);
            const float blend = EffectBlendPos(elapsed, effect->nStepTime);
            WriteEffectBeamColors(t.show, g.colorFixtArray, CEffectBlend{cur, next, blend}, false);
            for (int e = 0; e < rig.size(); ++e)
            {
                const CColorEffectFixture* r = g.colorFixtArray[e];
                const QByteArray* outs[3] = {&r->outRedArray, &r->outGreenArray, &r->outBlueArray};
                for (int c = 0; c < 3; ++c)
                {
                    const int expected = int(float(uchar(outs[c]->at(next))) * blend +
                                             float(uchar(outs[c]->at(cur))) * (1 - blend));
                    wrong += t.show.workDmxArray[rig[e]->nUniverse][rig[e]->nAddress + c] != expected;
                }
            }
            for (int u = 0; u < 32; ++u)
                wrong += t.show.workDmxArray[u][510] != SENTINEL || t.show.workDmxArray[u][511] != SENTINEL;
        }
        QCOMPARE(wrong, 0);
        QCOMPARE(frames, 20); // 2,500 ms at 125 ms a frame
        // The colours did move.
        QVERIFY(g.colorFixtArray[0]->outRedArray.at(cur) != g.colorFixtArray[0]->outRedArray.at(next) ||
                g.colorFixtArray[0]->outGreenArray.at(cur) != g.colorFixtArray[0]->outGreenArray.at(next));
    }
};

QTEST_MAIN(TestEffectWriters)
#include "tst_effectwriters.moc"
