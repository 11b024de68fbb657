// The colour previews: frame timing and cross-fades on the 25 ms tick, what they write into the
// work levels, the strip's geometry, the grid's unrendered and empty cells, no entries, and a
// shorter recomputed effect.
#include "effects/trichropreviewwnd.h"
#include "model/fixtureprofile.h"
#include "tests/effects/effectswndrig.h"

#include <QTest>

namespace
{
// A generator of one colour record per fixture (beam 0; a null fixture is an empty cell) whose
// frames hold the given colours, the same for every record.
struct CPreviewRig
{
    CTestShow t{4};
    CEffectGenerator g;

    // beams: each entry's beam, 0 (-1 for an empty cell) when not given.
    void Entries(const QList<CFixture*>& fixtures, const QList<CGTColor>& frames,
                 const QList<int>& beams = {})
    {
        g.fixtArray = QVector<CFixture*>(fixtures.begin(), fixtures.end());
        g.beamArray.clear();
        for (int k = 0; k < fixtures.size(); ++k)
            g.beamArray << (k < beams.size() ? beams[k] : fixtures[k] ? 0 : -1);
        g.nEntries = int(fixtures.size());
        QVERIFY(SetEffect<CTrichroEffect>(g, eEffectTypeColor));
        SetFrames(frames);
    }
    void SetFrames(const QList<CGTColor>& frames)
    {
        g.nSteps = int(frames.size());
        for (CColorEffectFixture* r : g.colorFixtArray)
        {
            r->outRedArray.clear();
            r->outGreenArray.clear();
            r->outBlueArray.clear();
            r->outWhiteArray.clear();
            for (const CGTColor& c : frames)
            {
                r->outRedArray.append(char(c.ucR));
                r->outGreenArray.append(char(c.ucG));
                r->outBlueArray.append(char(c.ucB));
                r->outWhiteArray.append(char(c.ucW));
            }
        }
    }
    uchar Work(int universe, int address) const
    {
        return GTDmxRead(t.show.workDmxArray, t.show.nNbUniverses, universe, address);
    }
};
} // namespace

class TestEffectPreviews : public QObject
{
    Q_OBJECT

private slots:
    void framesAndFades()
    {
        // 120 ms frames on 25 ms ticks: the frame changes on the 5th tick, t runs .21 .42 .63 .83
        // before it; two frames alternate and fade both ways.
        CPreviewRig rig;
        CFixture* f = rig.t.Patch(rig.t.Own(MakeTestProfile("R G B")), 0);
        rig.Entries({f}, {CGTColor(0, 0, 0), CGTColor(200, 100, 0)});
        CTrichroPreviewWnd preview(&rig.g, false, false);
        preview.nStepTime = 120;
        preview.StartPlaying(true);
        const QList<int> red{41, 83, 125, 166, 200, 158, 116, 75, 33, 0, 41};
        const QList<int> current{0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0};
        for (int tick = 0; tick < red.size(); ++tick)
        {
            preview.OnTimer(25);
            QCOMPARE(preview.nCurFrame, current[tick]);
            QCOMPARE(preview.nNextFrame, 1 - current[tick]);
            QCOMPARE(int(rig.Work(0, 0)), red[tick]);
            QCOMPARE(int(rig.Work(0, 1)), red[tick] / 2);
        }
        // Stopped: the ticks change nothing.
        preview.StopPlaying();
        preview.OnTimer(25);
        QCOMPARE(preview.nCurFrame, 0);
        QCOMPARE(int(rig.Work(0, 0)), 41);
    }

    void writtenLevels_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<bool>("dimmerMode");
        QTest::addColumn<QList<int>>("levels");
        QTest::newRow("RGBW") << "R G B W" << false << QList<int>{255, 10, 20, 30};
        QTest::newRow("CMY keeps white") << "C M Y W" << false << QList<int>{0, 245, 235, 30};
        QTest::newRow("dimmer") << "D" << true << QList<int>{85};
    }
    void writtenLevels()
    {
        QFETCH(QString, profile);
        QFETCH(bool, dimmerMode);
        QFETCH(QList<int>, levels);
        CPreviewRig rig;
        CFixture* f = rig.t.Patch(rig.t.Own(MakeTestProfile(profile)), 10);
        const CGTColor color = dimmerMode ? CGTColor(255, 0, 0) : CGTColor(255, 10, 20, 30);
        rig.Entries({f}, {color});
        CTrichroPreviewWnd preview(&rig.g, false, dimmerMode);
        preview.StartPlaying(true);
        QCOMPARE(preview.nNextFrame, 0);
        preview.OnTimer(25);
        for (int c = 0; c < levels.size(); ++c)
            QCOMPARE(int(rig.Work(0, 10 + c)), levels[c]);
    }

    void stripGeometry_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("left");
        QTest::newRow("200 x 20") << 200 << 0;
        QTest::newRow("300 x 20") << 300 << 50;
    }
    void stripGeometry()
    {
        QFETCH(int, width);
        QFETCH(int, left);
        CPreviewRig rig;
        CFixtureProfile* profile = rig.t.Own(MakeTestProfile("R G B"));
        QList<CFixture*> fixtures;
        for (int i = 0; i < 10; ++i)
            fixtures << rig.t.Patch(profile, 3 * i);
        rig.Entries(fixtures, {CGTColor(0, 200, 0)});
        CTrichroPreviewWnd preview(&rig.g, false, false);
        QCOMPARE(preview.minimumWidth(), 40);
        preview.resize(width, 20);
        preview.show();
        QCOMPARE(preview.nCellSize, 20);
        QCOMPARE(preview.rcDraw, QRect(left, 0, 200, 20));
        QCOMPARE(preview.backBuffer.size(), QSize(200, 20));
        QCOMPARE(preview.backBuffer.pixel(199, 19), qRgb(60, 60, 60));
        preview.StartPlaying(true);
        preview.OnTimer(25);
        QCOMPARE(preview.backBuffer.pixel(199, 19), qRgb(0, 200, 0));
    }

    void gridLightsOnlyTheBeamsRendered()
    {
        // Cells: beam 0 (not selected) and beam 1 (selected) of a two-beam fixture, then an empty
        // cell. Only beam 1 is lit and written: the steps will hold nothing else.
        CPreviewRig rig;
        CFixture* f = rig.t.Patch(rig.t.Own(MakeTestProfile("R@0 G@0 B@0 R@1 G@1 B@1", 2)), 0);
        f->selBeamArray = {false, true};
        rig.Entries({f, f, nullptr}, {CGTColor(90, 80, 70)}, {0, 1, -1});
        rig.g.nRows = 1;
        rig.g.nCols = 3;
        CMatrixPreviewWnd preview(&rig.g, false);
        QCOMPARE(preview.minimumSize(), QSize(12, 4));
        preview.resize(60, 20);
        preview.show();
        QCOMPARE(preview.nCellSize, 20);
        preview.StartPlaying(true);
        preview.OnTimer(25);
        QCOMPARE(preview.backBuffer.pixel(5, 5), qRgb(60, 60, 60));
        QCOMPARE(preview.backBuffer.pixel(25, 5), qRgb(90, 80, 70));
        QCOMPARE(preview.backBuffer.pixel(45, 5), qRgb(60, 60, 60));
        QList<int> written;
        for (int u = 0; u < 4; ++u)
            for (int a = 0; a < 512; ++a)
                if (rig.Work(u, a) != 0)
                    written << a;
        QCOMPARE(written, QList<int>({3, 4, 5}));
        QVERIFY(preview.writtenFixtSet == QSet<const CFixture*>{f});
    }

    void noEntriesDrawNothing_data()
    {
        QTest::addColumn<bool>("matrix");
        QTest::newRow("strip") << false;
        QTest::newRow("grid") << true;
    }
    void noEntriesDrawNothing()
    {
        QFETCH(bool, matrix);
        CPreviewRig rig;
        rig.Entries({}, {CGTColor(1, 2, 3)});
        CTrichroPreviewWnd preview(&rig.g, matrix, false);
        preview.resize(100, 20);
        preview.show();
        QVERIFY(preview.backBuffer.isNull());
        preview.StartPlaying(true);
        preview.OnTimer(200);
        QVERIFY(preview.rcDraw.isNull());
        QCOMPARE(preview.nCurFrame, 0);
    }

    void shorterRecomputeRewinds()
    {
        CPreviewRig rig;
        CFixture* f = rig.t.Patch(rig.t.Own(MakeTestProfile("R G B")), 0);
        QList<CGTColor> frames;
        for (int i = 0; i < 8; ++i)
            frames << CGTColor(uchar(i * 30), 0, 0);
        rig.Entries({f}, frames);
        CTrichroPreviewWnd preview(&rig.g, false, false);
        preview.StartPlaying(true);
        for (int i = 0; i < 6; ++i)
            preview.OnTimer(40);
        QCOMPARE(preview.nCurFrame, 6);
        // Recomputed to 7 frames: the next frame (7) is past the end, both rewind.
        preview.StopPlaying();
        rig.SetFrames(frames.mid(0, 7));
        preview.StartPlaying(false);
        QCOMPARE(preview.nCurFrame, 0);
        QCOMPARE(preview.nNextFrame, 1);
        // Recomputed to 8 again while at frame 1: it goes on from there.
        preview.OnTimer(40);
        preview.StopPlaying();
        rig.SetFrames(frames);
        preview.StartPlaying(false);
        QCOMPARE(preview.nCurFrame, 1);
        preview.OnTimer(10);
        QCOMPARE(int(rig.Work(0, 0)), 37);
    }
};

QTEST_MAIN(TestEffectPreviews)
#include "tst_effectpreviews.moc"
