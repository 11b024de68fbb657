// The effect generator: taking effects, computing every kind with its editor's defaults, the
// distribution over the entries, intensity and saturation, and the edge cases of each kind.
#include "effects/engine/effectgenerator.h"
#include "model/fixtureprofile.h"
#include "tests/effects/effectrig.h"

#include <QTest>

#include <functional>

using Check = std::function<void()>;
// Registering std::function as a metatype lets a closure be a QTest column, so each edge-case row
// carries its own check and edgeCases only runs it.
Q_DECLARE_METATYPE(Check)

namespace
{
// Generator with n entries and no fixtures.
void Entries(CEffectGenerator& g, int n)
{
    // Null fixtures and beam -1 let the generator compute frames for n entries without any patched
    // fixture.
    g.fixtArray = QVector<CFixture*>(n, nullptr);
    g.beamArray = QVector<int>(n, -1);
    g.nEntries = n;
}

// Going through uchar makes bytes 128 to 255 read as 128 to 255 instead of negative values, so
// lists compare as plain levels.
QList<int> Bytes(const QByteArray& a)
{
    QList<int> list;
    for (char c : a)
        list << int(uchar(c));
    return list;
}

// Going by the rows below, mode 0 is a static gradient and mode 1 a dynamic one, with total in
// milliseconds (10000 is "10 s").
CGradientEffect* Gradient(int entries, int mode, const QList<double>& pos, const QList<CGTColor>& colors,
                          int total = 10000)
{
    CGradientEffect* e = new CGradientEffect;
    e->nNbEntries = entries;
    e->nMode = mode;
    e->posArray = pos;
    e->colorArray = colors;
    e->nTotalTime = total;
    return e;
}

// A sequencer whose frames hold one colour everywhere, to watch intensity and saturation.
CTrichroEffect* Flat(int entries, const CGTColor& color, int intensity, int saturation)
{
    // Both frames hold the same colour and fade is off, so every output frame is the raw colour
    // after intensity and saturation alone.
    CTrichroEffect* e = new CTrichroEffect;
    e->nNbEntries = entries;
    e->bHasWhite = true;
    e->nIntensity = intensity;
    e->nSaturation = saturation;
    e->bFade = false;
    e->nCount = 2;
    e->colorArray = {color, color};
    return e;
}

CPanTiltEffect* Path8(int entries)
{
    // With precision 1, the rows below expect one frame per control point, so the path has 8
    // steps.
    CPanTiltEffect* e = new CPanTiltEffect;
    e->nNbEntries = entries;
    e->nShape = 1;
    e->nNbCtrlPoints = 8;
    e->nPrecision = 1;
    e->b16Bits = true;
    // Path point i at pan i x 256 + i, so that frame bytes name the path index.
    for (int i = 0; i < 8; ++i)
    {
        // Point i's pan is i x 257, so its high byte and its low byte are both i; panArray and
        // panFineArray then both read as path indices.
        e->ctrlPanArray << i * 256 + i;
        e->ctrlTiltArray << 65535 - i * 256;
    }
    return e;
}

CCurveEffect* Curve(int entries, const QList<curveEffectParam>& params)
{
    // One channel is added per parameter, with a null channel and empty fixture and beam arrays,
    // and its parameters are then overwritten with p. An empty list gives a curve without
    // channels.
    CCurveEffect* e = new CCurveEffect;
    e->nNbEntries = entries;
    for (const curveEffectParam& p : params)
    {
        e->AddChannel(nullptr, {}, {});
        e->paramArray.last() = p;
    }
    return e;
}

// A sine curve computed on a 2 x 3 matrix with the given phasing and direction.
void MatrixCurve(CEffectGenerator& g, int phasing, eFullDirection dir)
{
    // The rows and columns are set after SetEffect and before ComputeEffect, which uses them to
    // offset each cell along the direction.
    Entries(g, 6);
    curveEffectParam p;
    p.nPhasing = phasing;
    p.eDir = dir;
    CCurveEffect* e = Curve(6, {p});
    e->bMatrix = true;
    QVERIFY(g.SetEffect(e, eEffectTypeChannel, eWChanLinear));
    g.nRows = 2;
    g.nCols = 3;
    g.ComputeEffect();
}
} // namespace

class TestEffectGenerator : public QObject
{
    Q_OBJECT

private slots:
    // Every kind with the values its editor starts with, on 32 universes of 170 RGB fixtures (5,440
    // entries, or an 80 x 68 matrix): the frame counts those defaults give.
    void editorDefaultsOnTheLargestRig_data()
    {
        // kind picks the effect built below (101 is a gradient in dynamic mode). type is the
        // eEffectType given to SetEffect and picks which record list is counted.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("frames");
        QTest::newRow("gradient, static") << 1 << 1 << 1;
        QTest::newRow("gradient, dynamic") << 101 << 1 << 2;
        QTest::newRow("sequencer: Rainbow") << 2 << 1 << 16;
        QTest::newRow("curve") << 3 << 0 << 200;
        QTest::newRow("pan/tilt: lines") << 4 << 2 << 8;
        QTest::newRow("matrix: Circles") << 10 << 1 << 16;
        QTest::newRow("text") << 13 << 1 << 1;
    }

    void editorDefaultsOnTheLargestRig()
    {
        QFETCH(int, kind);
        QFETCH(int, type);
        QFETCH(int, frames);
        // 32 universes of 170 RGB fixtures (510 channels each) give 5,440 entries.
        CTestShow t(32);
        const QList<CFixture*> rig = PatchRig(t, t.Own(MakeTestProfile("R G B")), 32);
        CEffectGenerator g;
        SetEntries(g, rig);
        CEffect* effect = nullptr;
        switch (kind)
        {
        case 1:
        case 101:
        {
            auto* e = new CGradientEffect;
            // Converting the bool gives mode 1 only for kind 101.
            e->nMode = kind == 101;
            effect = e;
            break;
        }
        case 2:
            effect = new CTrichroEffect;
            break;
        case 3:
        {
            auto* e = new CCurveEffect;
            e->nNbEntries = g.nEntries;
            CFixtureProfile* profile = rig.first()->pProfile;
            // The curve gets three channels (the first fixture's red, green and blue), each spread
            // over the generator's fixtures and beams.
            for (CGTChannel* channel : {profile->redArray[0], profile->greenArray[0], profile->blueArray[0]})
                e->AddChannel(channel, g.fixtArray, g.beamArray);
            effect = e;
            break;
        }
        case 4:
            effect = new CPanTiltEffect;
            break;
        case 10:
        case 13:
        {
            auto* e = kind == 10 ? static_cast<CMatrixColorEffect*>(new CMatrixAnimEffect)
                                 : static_cast<CMatrixColorEffect*>(new CMatrixTextEffect);
            // 68 rows x 80 columns = 5,440 cells, one per entry.
            e->nRows = 68;
            e->nCols = 80;
            if (kind == 13)
                static_cast<CMatrixTextEffect*>(e)->strText = QStringLiteral("Enter your text here");
            effect = e;
            break;
        }
        }
        // Entry counts must match the generator's, or SetEffect refuses the effect, as the next
        // slot shows with 5 against 4.
        effect->nNbEntries = g.nEntries;
        QVERIFY(g.SetEffect(effect, eEffectType(type), eWChanLinear));
        g.ComputeEffect();
        QCOMPARE(g.nSteps, frames);
        // Type 0 (channel) fills curve records, type 1 colour records, and the rest pan/tilt
        // records.
        const int records = int(type == 0   ? g.curveFixtArray.size()
                                : type == 1 ? g.colorFixtArray.size()
                                            : g.panTiltFixtArray.size());
        QCOMPARE(records, 5440);
        if (type == 1)
        {
            // Each colour record holds one byte per frame, and the last record belongs to the last
            // patched fixture.
            QCOMPARE(int(g.colorFixtArray.last()->outRedArray.size()), frames);
            QCOMPARE(g.colorFixtArray.last()->pFixture, rig.last());
        }
        if (kind == 101)
            QCOMPARE(static_cast<CGradientEffect*>(effect)->timeArray, (QList<int>{40, 10000}));
    }

    // A refused effect leaves the generator as it was and stays with its creator.
    void refusedEffectStaysWithItsCreator()
    {
        CEffectGenerator g;
        Entries(g, 4);
        CGradientEffect* kept = Gradient(4, 0, {0.0, 1.0}, {CGTColor(0, 0, 0), CGTColor(255, 255, 255)});
        QVERIFY(g.SetEffect(kept, eEffectTypeColor, eWChanLinear));
        g.ComputeEffect();
        auto* wrong = new CTrichroEffect;
        wrong->nNbEntries = 5;
        // A count mismatch (5 entries against 4) and a null effect are both refused. The refused
        // effect remains the caller's to delete.
        QVERIFY(!g.SetEffect(wrong, eEffectTypeColor, eWChanLinear));
        QVERIFY(!g.SetEffect(nullptr, eEffectTypeColor, eWChanLinear));
        delete wrong;
        QCOMPARE(g.pEffect, static_cast<CEffect*>(kept));
        // The earlier computation is untouched: still 1 frame and 4 records.
        QCOMPARE(g.nSteps, 1);
        QCOMPARE(g.colorFixtArray.size(), 4);
        // Taking the current effect again rebuilds its records and keeps it.
        QVERIFY(g.SetEffect(kept, eEffectTypeColor, eWChanLinear));
        QCOMPARE(g.pEffect, static_cast<CEffect*>(kept));
        g.ComputeEffect();
        // Entry 2 of 4 on black to white gets 127, as in the static gradient row below.
        QCOMPARE(Bytes(g.colorFixtArray[2]->outRedArray), QList<int>{127});
    }

    void releaseDeletesEffectAndRecords()
    {
        CEffectGenerator g;
        Entries(g, 3);
        QVERIFY(g.SetEffect(Curve(3, {curveEffectParam()}), eEffectTypeChannel, eWChanLinear));
        g.ComputeEffect();
        QCOMPARE(g.nSteps, 200);
        // Release deletes the effect, empties every record and level list, and clears the curve
        // generator's sample pointer.
        g.Release();
        QVERIFY(!g.pEffect);
        QVERIFY(g.curveFixtArray.isEmpty());
        QVERIFY(g.levelArray.isEmpty());
        QVERIFY(!g.curveGenerator.pSamples);
        // A curve effect without channels computes nothing; a kind without records of its type too.
        QVERIFY(g.SetEffect(Curve(3, {}), eEffectTypeChannel, eWChanLinear));
        g.ComputeEffect();
        QCOMPARE(g.nSteps, 0);
        // A gradient taken as a pan/tilt effect has no pan/tilt records to fill, so it computes 0
        // frames.
        QVERIFY(g.SetEffect(Gradient(3, 0, {0.0, 1.0}, {CGTColor(), CGTColor(9, 9, 9)}), eEffectTypePanTilt,
                            eWChanLinear));
        g.ComputeEffect();
        QCOMPARE(g.nSteps, 0);
    }

    void edgeCases_data()
    {
        QTest::addColumn<Check>("check");

        // Each check reads entry 1: its raw redArray keeps the input colour, and every out array
        // holds one value per frame.
        const auto intensity = [](int i, int s, const CGTColor& in, const CGTColor& out)
        {
            return Check(
                [=]
                {
                    CEffectGenerator g;
                    Entries(g, 3);
                    QVERIFY(g.SetEffect(Flat(3, in, i, s), eEffectTypeColor, eWChanLinear));
                    g.ComputeEffect();
                    const CColorEffectFixture* r = g.colorFixtArray[1];
                    QCOMPARE(Bytes(r->redArray).first(), int(in.ucR));
                    QCOMPARE(Bytes(r->outRedArray), QList<int>(g.nSteps, out.ucR));
                    QCOMPARE(Bytes(r->outGreenArray), QList<int>(g.nSteps, out.ucG));
                    QCOMPARE(Bytes(r->outBlueArray), QList<int>(g.nSteps, out.ucB));
                    QCOMPARE(Bytes(r->outWhiteArray), QList<int>(g.nSteps, out.ucW));
                });
        };
        QTest::newRow("intensity 100: out equals raw")
            << intensity(100, 0, CGTColor(200, 10, 255, 77), CGTColor(200, 10, 255, 77));
        // Intensity 50 quarters the colour bytes (200 to 50, 100 to 25, 3 to 0) but halves white
        // only once (200 to 100).
        QTest::newRow("intensity 50: 200 gives 50, white halved once")
            << intensity(50, 0, CGTColor(200, 100, 3, 200), CGTColor(50, 25, 0, 100));
        // Saturation 100 doubles the colour bytes (100 to 200, 127 to 254) and clamps 200 to 255,
        // while white keeps 200.
        QTest::newRow("saturation 100 doubles and clamps, white unchanged")
            << intensity(100, 100, CGTColor(200, 100, 127, 200), CGTColor(255, 200, 254, 200));

        // A dynamic gradient makes one frame per peg, and frame i shows peg i's colour exactly
        // (red i x 50). Only the first pos.size() times are rewritten, and the list keeps its six
        // entries.
        const auto dynamicTimes = [](QList<double> pos, int total, QList<int> times)
        {
            return Check(
                [=]
                {
                    CEffectGenerator g;
                    Entries(g, 2);
                    QList<CGTColor> colors;
                    for (int i = 0; i < pos.size(); ++i)
                        colors << CGTColor(uchar(i * 50), 0, 0);
                    auto* e = Gradient(2, 1, pos, colors, total);
                    e->timeArray = {1, 2, 3, 4, 5, 6}; // replaced where there are frames, kept beyond
                    QVERIFY(g.SetEffect(e, eEffectTypeColor, eWChanLinear));
                    g.ComputeEffect();
                    QCOMPARE(g.nSteps, int(pos.size()));
                    QCOMPARE(e->timeArray.mid(0, times.size()), times);
                    QCOMPARE(e->timeArray.size(), 6);
                    for (int i = 0; i < pos.size(); ++i)
                        QCOMPARE(int(uchar(g.colorFixtArray[1]->outRedArray[i])), i * 50);
                });
        };
        QTest::newRow("dynamic 0, 1 over 10 s") << dynamicTimes({0.0, 1.0}, 10000, {40, 10000});
        // Over 1000 with three pegs the times are 40, 240 and 760; over 10000 with two pegs they
        // are 40 and 10000.
        QTest::newRow("dynamic 0, 0.25, 1 over 1 s") << dynamicTimes({0.0, 0.25, 1.0}, 1000, {40, 240, 760});

        // The check collects the first red byte of every record that has frames, so a computation
        // with no frames yields an empty list.
        const auto staticGradient =
            [](QList<double> pos, QList<CGTColor> colors, int entries, QList<int> reds)
        {
            return Check(
                [=]
                {
                    CEffectGenerator g;
                    Entries(g, entries);
                    QVERIFY(g.SetEffect(Gradient(entries, 0, pos, colors), eEffectTypeColor, eWChanLinear));
                    g.ComputeEffect();
                    QCOMPARE(g.nSteps, reds.isEmpty() ? 0 : 1);
                    QList<int> out;
                    for (const CColorEffectFixture* r : g.colorFixtArray)
                        if (!r->outRedArray.isEmpty())
                            out << int(uchar(r->outRedArray[0]));
                    QCOMPARE(out, reds);
                });
        };
        const QList<CGTColor> pegs{CGTColor(0, 0, 0),   CGTColor(100, 0, 0), CGTColor(200, 0, 0),
                                   CGTColor(250, 0, 0), CGTColor(30, 0, 0),  CGTColor(40, 0, 0)};
        QTest::newRow("static black to white over 4 entries")
            << staticGradient({0.0, 1.0}, {CGTColor(0, 0, 0), CGTColor(255, 255, 255)}, 4, {0, 63, 127, 191});
        // Entry 3 passes the coinciding pegs: their zero span gives weight 0, the lower peg's colour.
        QTest::newRow("coinciding pegs")
            << staticGradient({0.0, 0.5, 0.5, 1.0}, pegs.mid(0, 4), 4, {0, 50, 100, 100});
        // More pegs than entries: the segment moves one peg per entry and the weight stops at 1.
        QTest::newRow("more pegs than entries")
            << staticGradient({0.0, 0.1, 0.2, 0.3, 0.4, 1.0}, pegs, 2, {0, 200});
        // One peg gives no span to interpolate, so there are 0 frames and no filled records.
        QTest::newRow("a single peg makes no frames") << staticGradient({0.0}, pegs.mid(0, 1), 2, {});

        // Without phasing, each entry's levels equal the generator's 200 levels, and the first
        // level is the high byte of the first 16-bit sample.
        QTest::newRow("a curve has 200 frames whatever its steps") << Check(
            []
            {
                CEffectGenerator g;
                Entries(g, 2);
                CCurveEffect* e = Curve(2, {curveEffectParam()});
                e->nNbSteps = 25;
                QVERIFY(g.SetEffect(e, eEffectTypeChannel, eWChanLinear));
                g.ComputeEffect();
                QCOMPARE(g.nSteps, 200);
                QCOMPARE(g.curveFixtArray[1]->levelArray.size(), 200);
                QCOMPARE(g.curveFixtArray[1]->levelArray, g.levelArray);
                QCOMPARE(int(uchar(g.levelArray[0])), int(e->sampleArray[0][0] >> 8));
            });

        // Because pan bytes name path indices, the byte lists show the order in which the path is
        // walked.
        const auto path = [](int start, bool reverse, QList<int> order)
        {
            return Check(
                [=]
                {
                    CEffectGenerator g;
                    Entries(g, 1);
                    CPanTiltEffect* e = Path8(1);
                    e->nStartIndex = start;
                    e->bReverse = reverse;
                    QVERIFY(g.SetEffect(e, eEffectTypePanTilt, eWChanLinear));
                    g.ComputeEffect();
                    QCOMPARE(Bytes(g.panTiltFixtArray[0]->panArray), order);
                    QCOMPARE(Bytes(g.panTiltFixtArray[0]->panFineArray), order);
                });
        };
        QTest::newRow("path from 3, reversed") << path(3, true, {3, 2, 1, 0, 7, 6, 5, 4});
        QTest::newRow("path from 3") << path(3, false, {3, 4, 5, 6, 7, 0, 1, 2});
        // Start 13 on 8 points wraps to 5 and, reversed, counts down; start -1 wraps to 7.
        QTest::newRow("path start past the end, reversed") << path(13, true, {5, 4, 3, 2, 1, 0, 7, 6});
        QTest::newRow("negative start") << path(-1, false, {7, 0, 1, 2, 3, 4, 5, 6});

        // Phasing 50 on 8 points shifts entry k by 4k points. Entry 1 therefore starts at 4, and
        // entry 2 shifts by 8, which wraps back to the unshifted walk.
        QTest::newRow("pan/tilt phasing 50 over 3 entries") << Check(
            []
            {
                CEffectGenerator g;
                Entries(g, 3);
                CPanTiltEffect* e = Path8(3);
                e->nPhasing = 50;
                QVERIFY(g.SetEffect(e, eEffectTypePanTilt, eWChanLinear));
                g.ComputeEffect();
                QCOMPARE(Bytes(g.panTiltFixtArray[0]->panArray), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
                QCOMPARE(Bytes(g.panTiltFixtArray[1]->panArray), (QList<int>{4, 5, 6, 7, 0, 1, 2, 3}));
                QCOMPARE(Bytes(g.panTiltFixtArray[2]->tiltFineArray), Bytes(g.tiltFineArray));
            });

        // Phasing 25 of 200 samples makes entry 1 lag by 50, which is read ahead by 150 modulo
        // 200.
        QTest::newRow("curve phasing 25 over 2 entries") << Check(
            []
            {
                CEffectGenerator g;
                Entries(g, 2);
                curveEffectParam p;
                p.nPhasing = 25;
                p.b16Bits = true;
                QVERIFY(g.SetEffect(Curve(2, {p}), eEffectTypeChannel, eWChanLinear));
                g.ComputeEffect();
                const QByteArray& lag = g.curveFixtArray[1]->fineLevelArray;
                for (int i = 0; i < 200; ++i)
                    QCOMPARE(lag[i], g.fineLevelArray[(i + 150) % 200]);
            });

        // 2 x 3 matrix, direction left, phasing 50: b = 50 x 3 / 100 = 1.
        QTest::newRow("curve on a 2 x 3 matrix, left") << Check(
            []
            {
                // With direction left, the offset depends only on the column, and frame 199 in
                // column 2 wraps to sample 1.
                CEffectGenerator g;
                MatrixCurve(g, 50, eFullDirLeft);
                for (int r = 0; r < 2; ++r)
                    for (int c = 0; c < 3; ++c)
                        for (int frame : {0, 199})
                            QCOMPARE(g.curveFixtArray[r * 3 + c]->levelArray[frame],
                                     g.levelArray[(frame + c) % 200]);
            });

        QTest::newRow("curve on a matrix, right-up, negative offsets wrap") << Check(
            []
            {
                CEffectGenerator g;
                // The modulo 200 turns the lead of -6 into index 194 at frame 0.
                MatrixCurve(g, 100, eFullDirRightUp);
                // b = 3; cell (0, 2) leads by (0 - 2) x 3 = -6 samples.
                QCOMPARE(g.curveFixtArray[2]->levelArray[0], g.levelArray[194]);
            });

        QTest::newRow("points removed under a reversed stale start") << Check(
            []
            {
                // Removing index 6 twice drops points 6 and 7 and leaves six. The stale start 7
                // wraps to 1, and the reversed walk reads 1, 0, 5, 4, 3, 2.
                CEffectGenerator g;
                Entries(g, 2);
                CPanTiltEffect* e = Path8(2);
                e->nStartIndex = 7;
                e->bReverse = true;
                QVERIFY(g.SetEffect(e, eEffectTypePanTilt, eWChanLinear));
                g.panTiltGenerator.RemoveCtrlPoint(6);
                g.panTiltGenerator.RemoveCtrlPoint(6);
                // UpdateShape rebuilds the path from the remaining points before the frames are
                // computed.
                g.panTiltGenerator.UpdateShape();
                g.ComputeEffect();
                QCOMPARE(g.nSteps, 6);
                QCOMPARE(Bytes(g.panArray), (QList<int>{1, 0, 5, 4, 3, 2}));
            });

        QTest::newRow("sequencer size 0 keeps the previous frames") << Check(
            []
            {
                // The default sequencer gives 16 frames. Neither the pass with size 0 nor the next
                // one with size 2 and three colours changes the frames already computed.
                CEffectGenerator g;
                Entries(g, 10);
                auto* e = new CTrichroEffect;
                e->nNbEntries = 10;
                QVERIFY(g.SetEffect(e, eEffectTypeColor, eWChanLinear));
                g.ComputeEffect();
                QCOMPARE(g.nSteps, 16);
                const QByteArray before = g.colorFixtArray[3]->outGreenArray;
                e->nSize = 0;
                g.ComputeEffect();
                e->nSize = 2;
                e->colorArray = e->colorArray.mid(0, 3);
                g.ComputeEffect();
                QCOMPARE(g.nSteps, 16);
                QCOMPARE(g.colorFixtArray[3]->outGreenArray, before);
            });

        QTest::newRow("matrix kinds take rows and columns from the effect") << Check(
            []
            {
                // For a matrix kind, SetEffect copies rows and columns from the effect itself.
                CEffectGenerator g;
                Entries(g, 12);
                auto* e = new CMatrixAnimEffect;
                e->nNbEntries = 12;
                e->nRows = 3;
                e->nCols = 4;
                e->nKind = 7;
                e->bHasWhite = true;
                QVERIFY(g.SetEffect(e, eEffectTypeColor, eWChanLinear));
                QCOMPARE(g.nRows, 3);
                QCOMPARE(g.nCols, 4);
                g.ComputeEffect();
                QCOMPARE(g.nSteps, 32); // Wave 2 of the defaults
                // frameArray is indexed by frame and then by cell, so entry 6 at frame 5 must
                // carry pixel [5][6], white included.
                const CGTColor& px = g.matrixGenerator.frameArray[5][6];
                QCOMPARE(int(uchar(g.colorFixtArray[6]->redArray[5])), int(px.ucR));
                QCOMPARE(int(uchar(g.colorFixtArray[6]->whiteArray[5])), int(px.ucW));
            });
    }

    void edgeCases()
    {
        // A failing QVERIFY or QCOMPARE inside the closure returns only from the closure, but
        // QTest still records the failure for this row.
        QFETCH(Check, check);
        check();
    }
};

// QTEST_MAIN provides the application object for the test run.
QTEST_MAIN(TestEffectGenerator)
#include "tst_effectgenerator.moc"
