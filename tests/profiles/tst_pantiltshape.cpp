// The pan/tilt pad built with the effect generator: editing the effect's shape on the grid (with
// the real path generator) and the live preview of the generated path into the work levels.
#include "effects/engine/effectgenerator.h"
#include "model/fixture.h"
#include "model/fixtureprofile.h"
#include "profiles/pantiltgrid.h"
#include "profiles/pantiltwnd.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testshow.h"
#include "widgets/activmodegate.h"
#include "widgets/sliderctrl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace
{
struct Point
{
    int pan, tilt;
};

void Press(QWidget* grid, QPoint at)
{
    QTest::mousePress(grid, Qt::LeftButton, {}, at);
}

void Move(QWidget* grid, QPoint to, Qt::MouseButtons buttons = Qt::LeftButton)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(to), grid->mapToGlobal(QPointF(to)), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(grid, &move);
}

void Release(QWidget* grid, QPoint at)
{
    QTest::mouseRelease(grid, Qt::LeftButton, {}, at);
}

// A show with 16-bit moving heads (one entry each), a lines effect through the given control points
// at two path points a segment, and the editor's pad over it.
struct Rig
{
    CTestShow t{2};
    CEffectGenerator g;
    CPanTiltEffect* effect = new CPanTiltEffect;
    QList<CFixture*> heads;
    std::unique_ptr<CPanTiltWnd> pad;
    CPanTiltGrid* grid = nullptr;

    explicit Rig(const QList<Point>& points, int nHeads = 1, int precision = 2)
    {
        CFixtureProfile* profile = t.Own(MakeTestProfile("P~ T~"));
        for (int i = 0; i < nHeads; ++i)
            heads << t.Patch(profile, i * 4);
        t.show.UpdateShow(true);
        g.fixtArray = QVector<CFixture*>(heads.begin(), heads.end());
        g.beamArray = QVector<int>(nHeads, 0);
        g.nEntries = nHeads;
        effect->nNbEntries = nHeads;
        effect->nShape = 1;
        effect->b16Bits = true;
        effect->nPrecision = precision;
        effect->nNbCtrlPoints = int(points.size());
        for (const Point& p : points)
        {
            effect->ctrlPanArray << p.pan;
            effect->ctrlTiltArray << p.tilt;
        }
        g.SetEffect(effect, eEffectTypePanTilt, eWChanLinear);
        g.ComputeEffect();
        pad = std::make_unique<CPanTiltWnd>(true, &g);
        pad->pShow = &t.show;
        grid = pad->pGrid;
    }

    QPoint Pixel(int i) const { return grid->ctrlPtArray.at(i); }
    uchar Work(int address) const { return t.show.workDmxArray[0][address]; }
};

// A square of four points around the centre, counter-clockwise from the bottom left.
const QList<Point> Square{{16384, 16384}, {49152, 16384}, {49152, 49152}, {16384, 49152}};

QList<int> Bytes(const QList<QVariant>& emission)
{
    QList<int> bytes;
    for (const QVariant& v : emission)
        bytes << v.value<uchar>();
    return bytes;
}
} // namespace

class TestPanTiltShape : public QObject
{
    Q_OBJECT

private slots:
    void init() { CActivModeGate::Install(&CActivModeGate::ShowCheck); }

    void buildsFromTheEffect()
    {
        Rig r(Square);
        QCOMPARE(r.grid->pEffect, r.effect);
        QCOMPARE(r.grid->ctrlPtArray.size(), 4);
        QCOMPARE(r.grid->pathPtArray.size(), 8);
        QCOMPARE(r.Pixel(2), r.grid->ValueToPixel(49152, 49152));
        QCOMPARE(r.grid->nPan, 16384);
        QCOMPARE(r.pad->pPanSlider->pSpinBox->value(), 64);
        QVERIFY(!r.pad->pPosPreset);
    }

    // Mode 0: a press selects a point, the faders follow and the pad signals; a drag moves the
    // point and recomputes the path at each move.
    void selectAndDrag()
    {
        Rig r(Square);
        r.t.show.selFixtArray << r.heads[0];
        QSignalSpy spy(r.pad.get(), &CPanTiltWnd::posChanged);
        Press(r.grid, r.Pixel(2) + QPoint(2, -3));
        QCOMPARE(r.grid->nSelPoint, 2);
        QVERIFY(r.grid->bMouseDown);
        QCOMPARE(Bytes(spy.last()), (QList<int>{192, 192, 0, 0}));
        QCOMPARE(r.pad->pTiltSlider->pSpinBox->value(), 192);
        // Not playing: the selected head is put at the point.
        QCOMPARE(r.Work(0), uchar(192));
        for (QPoint to : {QPoint(200, 30), QPoint(230, 10)})
        {
            Move(r.grid, to);
            const int pan = r.grid->PixelToPan(to.x()), tilt = r.grid->PixelToTilt(to.y());
            QCOMPARE(r.effect->ctrlPanArray[2], pan);
            QCOMPARE(r.effect->ctrlTiltArray[2], tilt);
            // Lines at two points a segment: path point 4 is control point 2, 5 half way to point 3.
            QCOMPARE(r.effect->pathPanArray[4], pan);
            QCOMPARE(r.effect->pathTiltArray[5], tilt + (49152 - tilt) / 2);
            QCOMPARE(r.grid->pathPtArray[4], r.grid->ValueToPixel(pan, tilt));
            QCOMPARE(Bytes(spy.last()), (QList<int>{pan >> 8, tilt >> 8, pan & 255, tilt & 255}));
        }
        Release(r.grid, QPoint(230, 10));
        QVERIFY(!r.grid->bMouseDown);
        // A press beside every point changes nothing.
        const int emitted = int(spy.count());
        Press(r.grid, QPoint(128, 128));
        QCOMPARE(r.grid->nSelPoint, 2);
        QCOMPARE(spy.count(), emitted);
    }

    void startMode()
    {
        Rig r(Square);
        r.grid->SetStartMode();
        Press(r.grid, r.Pixel(3));
        QCOMPARE(r.grid->nStartPoint, 3);
        QCOMPARE(r.grid->nSelPoint, 3);
        QVERIFY(!r.grid->bMouseDown);
        // Dragging is not armed in start mode.
        Move(r.grid, QPoint(5, 5));
        QCOMPARE(r.effect->ctrlPanArray[3], 16384);
        r.grid->SetDefaultMode();
        r.grid->SetStartMode();
        QCOMPARE(r.grid->nSelPoint, 3);
    }

    void addMode()
    {
        Rig r(Square);
        r.grid->SetAddMode();
        // Nearest to point 1 (bottom right): inserted after it, and selected.
        Press(r.grid, r.Pixel(1) + QPoint(0, -20));
        QCOMPARE(r.effect->nNbCtrlPoints, 5);
        QCOMPARE(r.grid->nSelPoint, 2);
        QCOMPARE(r.effect->ctrlPanArray[2], r.grid->PixelToPan(r.Pixel(1).x()));
        QCOMPARE(r.grid->ctrlPtArray.size(), 5);
        QCOMPARE(r.grid->pathPtArray.size(), 10);
    }

    void removeMode()
    {
        CScriptedPrompt prompt;
        Rig r({{10000, 10000}, {50000, 10000}, {30000, 50000}});
        r.grid->SetRemoveMode();
        r.grid->nSelPoint = 2;
        Press(r.grid, r.Pixel(1));
        QCOMPARE(r.effect->nNbCtrlPoints, 2);
        QCOMPARE(r.effect->ctrlPanArray, (QVector<int>{10000, 30000}));
        QCOMPARE(r.grid->nSelPoint, 0);
        QCOMPARE(r.grid->pathPtArray.size(), 4);
        QVERIFY(prompt.questions().isEmpty());
        // Two points left: refused with the box, nothing changes.
        Press(r.grid, r.Pixel(0));
        QCOMPARE(prompt.questions().size(), 1);
        QCOMPARE(prompt.questions()[0].title, QString("Pan Tilt"));
        QCOMPARE(prompt.questions()[0].text, QString("You must keep 2 points at least..."));
        QCOMPARE(r.effect->nNbCtrlPoints, 2);
        QCOMPARE(r.effect->ctrlPanArray, (QVector<int>{10000, 30000}));
    }

    // The start point removed: point 0 starts again, and the effect's start index comes back into
    // the shorter path, so that a reversed walk played from it stays inside.
    void removingTheStartPoint()
    {
        Rig r(Square, 2, 3);
        r.grid->SetStartMode();
        Press(r.grid, r.Pixel(3));
        r.effect->nStartIndex = 3 * r.effect->nPrecision;
        r.effect->bReverse = true;
        r.grid->SetRemoveMode();
        Press(r.grid, r.Pixel(3));
        QCOMPARE(r.grid->nStartPoint, 0);
        QCOMPARE(r.effect->nNbPathPoints, 9);
        QVERIFY(r.effect->nStartIndex >= 0 && r.effect->nStartIndex < 9);
        r.g.ComputeEffect();
        QCOMPARE(r.g.nSteps, 9);
        r.pad->StartPlaying(false);
        for (int i = 0; i < 30; ++i)
            r.pad->OnTimer(400);
        QVERIFY(r.pad->nCurFrame < 9 && r.pad->nNextFrame < 9);
    }

    void operationsWithoutAnEffect()
    {
        CEffectGenerator g; // no current effect: the plain cursor pad
        CPanTiltWnd pad(false, &g);
        CPanTiltGrid* grid = pad.pGrid;
        QVERIFY(!grid->pEffect);
        for (auto setMode :
             {&CPanTiltGrid::SetAddMode, &CPanTiltGrid::SetRemoveMode, &CPanTiltGrid::SetMoveMode})
        {
            (grid->*setMode)();
            Press(grid, QPoint(10, 10));
            Move(grid, QPoint(20, 20));
            Release(grid, QPoint(20, 20));
        }
        grid->InitShape();
        grid->UpdateShape(true);
        grid->AddCtrlPoint(100, 100);
        grid->RemoveCtrlPoint(0);
        grid->ScaleShape(QPoint(3, 3));
        QCOMPARE(grid->ctrlPtArray.size(), 1);
        QVERIFY(grid->pathPtArray.isEmpty());
        pad.StartPlaying(true);
        pad.OnTimer(25); // no frames, no show: nothing
    }

    void scaleFunc_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("func");
        // Box (100, 50) to (199, 149): the corners win over the edges they overlap.
        QTest::newRow("top-left corner") << QPoint(101, 51) << 5;
        QTest::newRow("top-right corner") << QPoint(197, 48) << 6;
        QTest::newRow("bottom-left corner") << QPoint(98, 150) << 7;
        QTest::newRow("bottom-right corner") << QPoint(200, 149) << 8;
        QTest::newRow("left edge") << QPoint(98, 100) << 3;
        QTest::newRow("right edge") << QPoint(200, 60) << 4;
        QTest::newRow("top edge") << QPoint(150, 48) << 1;
        QTest::newRow("bottom edge") << QPoint(150, 150) << 2;
        QTest::newRow("inside") << QPoint(150, 100) << 9;
        QTest::newRow("outside") << QPoint(30, 30) << 0;
        QTest::newRow("just off the right edge") << QPoint(202, 100) << 0;
    }

    void scaleFunc()
    {
        QFETCH(QPoint, point);
        QFETCH(int, func);
        Rig r(Square);
        r.grid->rcMove = QRect(QPoint(100, 50), QPoint(199, 149));
        r.grid->UpdateScaleRects();
        QCOMPARE(r.grid->SetScaleFunc(point), func != 0);
        QCOMPARE(r.grid->nScaleFunc, func);
    }

    void moveRectTies()
    {
        // Points 0 and 1 share the smallest x, 1 and 2 the largest y (lowest tilt), 2 and 3 the
        // largest x: the lowest index wins each tie.
        Rig r({{8192, 40000}, {8192, 4096}, {57344, 4096}, {57344, 60000}});
        r.grid->SetMoveMode();
        QCOMPARE(r.grid->nLeftPoint, 0);
        QCOMPARE(r.grid->nRightPoint, 2);
        QCOMPARE(r.grid->nTopPoint, 3);
        QCOMPARE(r.grid->nBottomPoint, 1);
        const QPoint topLeft(r.Pixel(0).x(), r.Pixel(3).y());
        QCOMPARE(r.grid->rcMove.topLeft(), topLeft);
        QCOMPARE(r.grid->rcMove.bottomRight(), QPoint(r.Pixel(2).x() - 1, r.Pixel(1).y() - 1));
        QVERIFY(r.grid->hasMouseTracking());
        r.grid->SetDefaultMode();
        QVERIFY(!r.grid->hasMouseTracking());
    }

    // The top edge dragged past the bottom one stops 10 pixels above it; the bottom point keeps its
    // tilt, the others are squeezed towards it, the pans stay.
    void topStretchedOntoBottom()
    {
        Rig r(Square);
        r.grid->SetMoveMode();
        const QRect box = r.grid->rcMove;
        const QPoint top(box.center().x(), box.top());
        Move(r.grid, top, Qt::NoButton);
        QCOMPARE(r.grid->nScaleFunc, 1);
        Press(r.grid, top);
        Move(r.grid, QPoint(top.x(), 250));
        Release(r.grid, QPoint(top.x(), 250));
        QCOMPARE(r.grid->rcMove.top(), box.bottom() - 10);
        QCOMPARE(r.grid->rcMove.bottom(), box.bottom());
        const int bottom = r.grid->nBottomPoint;
        QCOMPARE(r.effect->ctrlTiltArray[bottom], 16384);
        QCOMPARE(r.effect->ctrlPanArray, (QVector<int>{16384, 49152, 49152, 16384}));
        // The top points now lie on the box's new top.
        QCOMPARE(r.effect->ctrlTiltArray[0], 16384);
        for (int i : {2, 3})
            QVERIFY(qAbs(r.grid->ValueToPixel(0, r.effect->ctrlTiltArray[i]).y() - r.grid->rcMove.top()) <=
                    1);
        // The path follows.
        QCOMPARE(r.effect->pathTiltArray[4], r.effect->ctrlTiltArray[2]);
    }

    // The whole box dragged against the left border stops at x = 0 and keeps the form.
    void movedAgainstTheLeftEdge()
    {
        Rig r(Square);
        r.grid->SetMoveMode();
        const QPoint inside = r.grid->rcMove.center();
        Press(r.grid, inside);
        QCOMPARE(r.grid->nScaleFunc, 9);
        Move(r.grid, inside - QPoint(40, 0));
        Move(r.grid, inside - QPoint(200, 0));
        Release(r.grid, inside - QPoint(200, 0));
        QCOMPARE(r.grid->rcMove.left(), 0);
        QCOMPARE(r.grid->rcMove.width(), 128);
        QVERIFY(r.effect->ctrlPanArray[0] < 256);
        QCOMPARE(r.effect->ctrlPanArray[1] - r.effect->ctrlPanArray[0], 32768);
        QCOMPARE(r.effect->ctrlPanArray[2] - r.effect->ctrlPanArray[3], 32768);
        QCOMPARE(r.effect->ctrlTiltArray, (QVector<int>{16384, 16384, 49152, 49152}));
    }

    void dragStartingOutsideTheBox()
    {
        Rig r(Square);
        r.grid->SetMoveMode();
        const QVector<int> pans = r.effect->ctrlPanArray, tilts = r.effect->ctrlTiltArray;
        const QRect box = r.grid->rcMove;
        Press(r.grid, QPoint(5, 5));
        QCOMPARE(r.grid->nScaleFunc, 0);
        Move(r.grid, QPoint(120, 120));
        Release(r.grid, QPoint(120, 120));
        QCOMPARE(r.effect->ctrlPanArray, pans);
        QCOMPARE(r.effect->ctrlTiltArray, tilts);
        QCOMPARE(r.grid->rcMove, box);
    }

    // Every point at tilt 0: stretching the top-left corner has no factor on the tilt axis, which
    // stays as it was, while the pans are still stretched.
    void flatAxis()
    {
        Rig r({{8192, 0}, {40000, 0}, {57344, 0}});
        r.grid->SetMoveMode();
        const QRect box = r.grid->rcMove;
        const QPoint corner = box.topLeft();
        Press(r.grid, corner);
        QCOMPARE(r.grid->nScaleFunc, 5);
        Move(r.grid, QPoint(0, 100));
        Release(r.grid, QPoint(0, 100));
        QCOMPARE(r.effect->ctrlTiltArray, (QVector<int>{0, 0, 0}));
        QCOMPARE(r.effect->ctrlPanArray[2], 57344); // the anchor
        QVERIFY(r.effect->ctrlPanArray[0] < 8192);
        QVERIFY(r.effect->ctrlPanArray[1] < 40000 && r.effect->ctrlPanArray[1] > r.effect->ctrlPanArray[0]);
    }

    void initShapeInMoveMode()
    {
        Rig r({{30000, 30000}, {31000, 30000}, {31000, 31000}});
        r.grid->SetMoveMode();
        const QRect small = r.grid->rcMove;
        r.effect->nShape = 1;
        r.effect->nNbCtrlPoints = 4;
        r.pad->InitShape();
        QVERIFY(r.grid->rcMove.width() > small.width() * 10);
        QCOMPARE(r.grid->ctrlPtArray.size(), 4);
        QCOMPARE(r.grid->rcMove.left(), r.Pixel(r.grid->nLeftPoint).x());
        QCOMPARE(r.pad->nCurFrame, 0);
    }

    // The preview plays the generated frames into the work levels, half way between two frames
    // at half the step time, then from the last frame back to frame 0.
    void previewInterpolates()
    {
        Rig r(Square);
        r.pad->nStepTime = 1000;
        QCOMPARE(r.g.nSteps, 8);
        const CPanTiltEffectFixture* rec = r.g.panTiltFixtArray[0];
        const auto frame16 = [rec](const QByteArray& coarse, const QByteArray& fine, int f)
        { return uchar(coarse[f]) * 256 + uchar(fine[f]); };
        r.pad->StartPlaying(true);
        QVERIFY(r.grid->bPlaying);
        const qint64 still = r.grid->pPlayPixmap->cacheKey();
        r.pad->OnTimer(500);
        const int pan = int(frame16(rec->panArray, rec->panFineArray, 1) * 0.5f +
                            frame16(rec->panArray, rec->panFineArray, 0) * 0.5f);
        QCOMPARE(r.Work(0), uchar(pan >> 8));
        QCOMPARE(r.Work(1), uchar(pan & 255));
        QCOMPARE(r.grid->ptPlay, r.grid->ValueToPixel(pan, r.Work(2) * 256 + r.Work(3)));
        for (int i = 0; i < 14; ++i)
            r.pad->OnTimer(500);
        QCOMPARE(r.pad->nCurFrame, 7);
        QCOMPARE(r.pad->nNextFrame, 0);
        r.pad->OnTimer(500);
        QCOMPARE(r.pad->nCurFrame, 0);
        // The still picture is drawn once, not at every tick.
        QCOMPARE(r.grid->pPlayPixmap->cacheKey(), still);
        r.pad->StopPlaying();
        QVERIFY(!r.grid->bPlaying);
    }

    void previewGuards_data()
    {
        QTest::addColumn<int>("precision");
        QTest::addColumn<int>("stepTime");
        QTest::addColumn<int>("cur");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("expectCur");
        QTest::addColumn<int>("expectNext");
        // Frames shrank under the play position: both rewound before anything is read.
        QTest::newRow("past the end") << 2 << 1000 << 7 << 12 << 25 << 0 << 1;
        QTest::newRow("next past the end") << 2 << 1000 << 3 << 8 << 25 << 0 << 1;
        // A step time of 0 plays as 40 ms.
        QTest::newRow("step time 0") << 2 << 0 << 0 << 1 << 40 << 1 << 2;
        QTest::newRow("step time 0, short tick") << 2 << 0 << 0 << 1 << 25 << 0 << 1;
    }

    void previewGuards()
    {
        QFETCH(int, precision);
        QFETCH(int, stepTime);
        QFETCH(int, cur);
        QFETCH(int, next);
        QFETCH(int, ms);
        QFETCH(int, expectCur);
        QFETCH(int, expectNext);
        Rig r(Square, 1, precision);
        r.pad->nStepTime = stepTime;
        r.pad->StartPlaying(true);
        r.pad->nCurFrame = cur;
        r.pad->nNextFrame = next;
        r.pad->OnTimer(ms);
        QCOMPARE(r.pad->nCurFrame, expectCur);
        QCOMPARE(r.pad->nNextFrame, expectNext);
    }

    void onePointPath()
    {
        Rig r(Square);
        // A path of one frame: the frames of the generator shrink to one.
        r.g.nSteps = 1;
        r.pad->StartPlaying(true);
        r.pad->OnTimer(25);
        QCOMPARE(r.pad->nCurFrame, 0);
        QCOMPARE(r.pad->nNextFrame, 0);
        const CPanTiltEffectFixture* rec = r.g.panTiltFixtArray[0];
        QCOMPARE(r.Work(0), uchar(rec->panArray[0]));
    }

    // StartPlaying(false) after a shape change that left fewer frames than nNextFrame starts over.
    void restartAfterFewerFrames()
    {
        Rig r(Square);
        r.pad->nStepTime = 25;
        r.pad->StartPlaying(true);
        for (int i = 0; i < 6; ++i)
            r.pad->OnTimer(25);
        QCOMPARE(r.pad->nNextFrame, 7);
        r.pad->StopPlaying();
        r.grid->RemoveCtrlPoint(3);
        r.g.ComputeEffect();
        QCOMPARE(r.g.nSteps, 6);
        r.pad->StartPlaying(false);
        QCOMPARE(r.pad->nCurFrame, 0);
        QCOMPARE(r.pad->nNextFrame, 1);
        // Edits while playing are drawn into the still picture.
        const qint64 still = r.grid->pPlayPixmap->cacheKey();
        r.pad->UpdateShape(false);
        QVERIFY(r.grid->pPlayPixmap->cacheKey() != still);
    }
};

QTEST_MAIN(TestPanTiltShape)
#include "tst_pantiltshape.moc"
