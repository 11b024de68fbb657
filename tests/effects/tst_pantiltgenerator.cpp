// The pan/tilt path generator: initial shapes, straight and curved paths, holes, clamping, and
// inserting and removing control points.
#include "effects/engine/effect.h"
#include "effects/engine/pantiltgenerator.h"

#include <QTest>

#include <cmath>

namespace
{
// Sets only the control points, their count, the shape and the precision. The path is left for
// SetEffect to build.
void SetPoints(CPanTiltEffect& effect, const QVector<QPoint>& points, int precision, int shape)
{
    effect.nShape = shape;
    effect.nPrecision = precision;
    effect.nNbCtrlPoints = int(points.size());
    effect.ctrlPanArray.clear();
    effect.ctrlTiltArray.clear();
    for (const QPoint& p : points)
    {
        effect.ctrlPanArray << p.x();
        effect.ctrlTiltArray << p.y();
    }
}

// Pairs the path's pan and tilt values by index, so both arrays are expected to have the same
// length.
QVector<QPoint> Path(const CPanTiltEffect& effect)
{
    QVector<QPoint> path;
    for (int i = 0; i < effect.pathPanArray.size(); ++i)
        path << QPoint(effect.pathPanArray[i], effect.pathTiltArray[i]);
    return path;
}
} // namespace

class TestPanTiltGenerator : public QObject
{
    Q_OBJECT

private slots:
    void initShapeNeedsTwoPoints_data()
    {
        QTest::addColumn<int>("points");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
    }

    // With fewer than two control points, InitShape changes nothing for any of the three shapes.
    // The shape stays and the single stored point survives, even when the count says zero.
    void initShapeNeedsTwoPoints()
    {
        CPanTiltEffect effect;
        effect.nShape = 2;
        QFETCH(int, points);
        effect.nNbCtrlPoints = points;
        effect.ctrlPanArray = {5};
        effect.ctrlTiltArray = {6};
        CPanTiltGenerator g;
        // Assigned directly rather than through SetEffect, so only InitShape runs.
        g.pEffect = &effect;
        for (int shape : {0, 1, 2})
        {
            effect.nShape = shape;
            g.InitShape();
            QCOMPARE(effect.nShape, shape);
            QCOMPARE(effect.ctrlPanArray, QVector<int>{5});
        }
    }

    // Four points on the circle and precision 2: each half step truncated towards zero on its own.
    void linesAtPrecisionTwo()
    {
        // The default points lie on a circle of radius 21845 about 32767: 32767 + 21845 = 54612
        // and 32767 − 21845 = 10922. Between the first two points the pan half step is −21845 / 2
        // = −10922 and the tilt half step is +10922, giving 43690 and 43689.
        CPanTiltEffect effect;
        CPanTiltGenerator g;
        g.SetEffect(&effect);
        // On a fresh effect, SetEffect picks shape 1 with four points.
        QCOMPARE(effect.nShape, 1);
        QCOMPARE(effect.ctrlPanArray, (QVector<int>{54612, 32767, 10922, 32767}));
        QCOMPARE(effect.ctrlTiltArray, (QVector<int>{32767, 54612, 32767, 10922}));
        const QVector<QPoint> expected{{54612, 32767}, {43690, 43689}, {32767, 54612}, {21845, 43690},
                                       {10922, 32767}, {21844, 21845}, {32767, 10922}, {43689, 21844}};
        QCOMPARE(effect.nNbPathPoints, 8);
        QCOMPARE(Path(effect), expected);
    }

    // The lowest and highest draws of the random source land on 32767 ∓ 21845, the edges of the
    // square around the default circle.
    void randomShapeStaysInItsSquare_data()
    {
        QTest::addColumn<quint32>("draw");
        QTest::addColumn<int>("value");
        QTest::newRow("lowest draw") << 0u << 32767 - 21845;
        QTest::newRow("highest draw") << 0x7fffffffu << 32767 + 21845;
    }

    void randomShapeStaysInItsSquare()
    {
        QFETCH(quint32, draw);
        QFETCH(int, value);
        CPanTiltEffect effect;
        effect.nShape = 0;
        CPanTiltGenerator g;
        // A constant draw, so all four pan values come out the same.
        g.random.SetSource([draw] { return draw; });
        g.SetEffect(&effect);
        QCOMPARE(effect.ctrlPanArray, QVector<int>(4, value));
    }

    // Two points 40000 apart on one tilt give a circle with them as its diameter: centre (30000,
    // 30000), radius 20000. Precision 4 with two points gives eight path points, and the second
    // point falls at index 4.
    void curveOfTwoPoints()
    {
        CPanTiltEffect effect;
        SetPoints(effect, {{10000, 30000}, {50000, 30000}}, 4, 2);
        CPanTiltGenerator g;
        g.SetEffect(&effect);
        const QVector<QPoint> path = Path(effect);
        QCOMPARE(path.size(), 8);
        QCOMPARE(path[0], QPoint(10000, 30000));
        QVERIFY(qAbs(path[4].x() - 50000) <= 1 && qAbs(path[4].y() - 30000) <= 1);
        for (const QPoint& p : path)
        {
            const double r = std::hypot(p.x() - 30000.0, p.y() - 30000.0);
            QVERIFY2(qAbs(r - 20000.0) < 2.0, qPrintable(QString::number(r)));
        }
    }

    // Collinear points give straight segments; the point on the origin is a hole filled with the
    // mean of its neighbours.
    void collinearPointsAndHoles()
    {
        CPanTiltEffect effect;
        SetPoints(effect, {{0, 0}, {20000, 20000}, {40000, 40000}}, 2, 2);
        CPanTiltGenerator g;
        g.SetEffect(&effect);
        // The path starts at the origin point, a hole filled with the mean of its neighbours
        // (10000, 10000) and (20000, 20000), which is (15000, 15000). The closing segment from
        // (40000, 40000) back to it puts (20000, 20000) last.
        const QVector<QPoint> expected{{15000, 15000}, {10000, 10000}, {20000, 20000},
                                       {30000, 30000}, {40000, 40000}, {20000, 20000}};
        QCOMPARE(Path(effect), expected);
    }

    void curvesBendThroughThePoints()
    {
        CPanTiltEffect effect;
        CPanTiltGenerator g;
        // Eight path points for each of the four default points make 32 in all, and each segment
        // starts at index k × 8.
        effect.nShape = 2;
        effect.nPrecision = 8;
        g.SetEffect(&effect);
        // Four points on a circle: every path point close to that circle, each segment starting near
        // its control point (the start angle is found from pan alone, so it drifts near the left
        // and right of the circle).
        const QVector<QPoint> path = Path(effect);
        QCOMPARE(path.size(), 32);
        for (int k = 0; k < 4; ++k)
            QVERIFY(
                (path[k * 8] - QPoint(effect.ctrlPanArray[k], effect.ctrlTiltArray[k])).manhattanLength() <
                300);
        for (const QPoint& p : path)
        {
            const double r = std::hypot(p.x() - 32767.5, p.y() - 32767.5);
            QVERIFY2(qAbs(r - 21845.0) < 300.0, qPrintable(QString::number(r)));
        }
    }

    // Points near the edges bow the curves outside 0..65535. Every path value must be clamped into
    // that range, and at least one must sit on a bound.
    void pathIsClamped()
    {
        CPanTiltEffect effect;
        SetPoints(effect, {{1000, 1000}, {64000, 1000}, {32000, 64000}, {500, 40000}}, 8, 2);
        CPanTiltGenerator g;
        g.SetEffect(&effect);
        bool touched = false;
        for (const QPoint& p : Path(effect))
        {
            QVERIFY(p.x() >= 0 && p.x() <= 65535 && p.y() >= 0 && p.y() <= 65535);
            touched = touched || p.x() == 0 || p.y() == 0 || p.x() == 65535 || p.y() == 65535;
        }
        QVERIFY(touched);
    }

    void addCtrlPointTie()
    {
        CPanTiltEffect effect;
        // Straight lines at precision 2.
        SetPoints(effect, {{10000, 30000}, {20000, 30000}, {60000, 60000}}, 2, 1);
        CPanTiltGenerator g;
        g.SetEffect(&effect);
        // 5000 / 512 = 9 from either neighbour: the lower index wins.
        QCOMPARE(g.AddCtrlPoint(15000, 30000), 1);
        QCOMPARE(effect.ctrlPanArray, (QVector<int>{10000, 15000, 20000, 60000}));
        QCOMPARE(effect.nNbCtrlPoints, 4);
        // Four points at precision 2 give eight path points.
        QCOMPARE(effect.nNbPathPoints, 8);
        QCOMPARE(effect.pathPanArray, QVector<int>(8, 0)); // resized; the caller updates the shape
        // Nearest to the last point: appended.
        QCOMPARE(g.AddCtrlPoint(61000, 61000), 4);
        QCOMPARE(effect.ctrlTiltArray.last(), 61000);
    }

    void removeCtrlPoint()
    {
        CPanTiltEffect effect;
        CPanTiltGenerator g;
        // Without an effect, removing returns 0 and adding returns −1.
        QCOMPARE(g.RemoveCtrlPoint(0), 0);
        QCOMPARE(g.AddCtrlPoint(0, 0), -1);
        g.SetEffect(&effect);
        // Removing point 1 of the four defaults leaves three points and 3 × 2 = 6 path points.
        QCOMPARE(g.RemoveCtrlPoint(1), 0);
        QCOMPARE(effect.ctrlPanArray, (QVector<int>{54612, 10922, 32767}));
        QCOMPARE(effect.nNbPathPoints, 6);
        // Indexes outside 0..2 are rejected and leave the three points as they are.
        for (int bad : {-1, 3, 99})
        {
            QCOMPARE(g.RemoveCtrlPoint(bad), 0);
            QCOMPARE(effect.nNbCtrlPoints, 3);
        }
        QCOMPARE(g.RemoveCtrlPoint(2), 0);
        QCOMPARE(g.RemoveCtrlPoint(0), 0); // never fewer than two points
        QCOMPARE(effect.nNbCtrlPoints, 2);
        QCOMPARE(effect.ctrlPanArray.size(), 2);
    }

    // Path indexes wrap both ways, however far a walk runs past either end.
    void pathIndexWraps()
    {
        // With 8 path points, −1, −9 and −17 wrap to 7, −8 and 8 wrap to 0, and 17 wraps to 17 −
        // 16 = 1.
        CPanTiltEffect effect;
        CPanTiltGenerator g;
        g.SetEffect(&effect);
        QCOMPARE(effect.nNbPathPoints, 8);
        for (auto [i, index] : {std::pair{-1, 7}, {-8, 0}, {-9, 7}, {-17, 7}, {8, 0}, {17, 1}, {3, 3}})
            QCOMPARE(g.GetIndex(i), index);
    }

    void geometry()
    {
        GTPoint z;
        // Right angle at the origin: centre on the hypotenuse's middle, sign from the turn.
        const double r = CPanTiltGenerator::AnalyseTrigoPoints({0, 0}, {100, 0}, {100, 100}, z);
        // The circumcentre of (0,0), (100,0), (100,100) is the hypotenuse's middle, and the radius
        // is √(50² + 50²) = √5000. The mirrored turn gives a negative value, and collinear points,
        // vertical ones included, give 0.
        QCOMPARE(z, (GTPoint{50, 50}));
        QVERIFY(qAbs(qAbs(r) - std::sqrt(5000.0)) < 1e-9);
        QVERIFY(r > 0);
        QCOMPARE(CPanTiltGenerator::AnalyseTrigoPoints({0, 0}, {100, 0}, {100, -100}, z) < 0, true);
        QCOMPARE(CPanTiltGenerator::AnalyseTrigoPoints({0, 0}, {10, 10}, {30, 30}, z), 0.0);
        QCOMPARE(CPanTiltGenerator::AnalyseTrigoPoints({5, 0}, {5, 10}, {5, 30}, z), 0.0);
        // Chord too long for the radius.
        QVERIFY(!CPanTiltGenerator::AnalyseTrigoRay({0, 0}, {100, 0}, 50.0, z));
        // With radius 100 the chord fits, and the centre found lies about a radius, 100, from the
        // first point.
        QVERIFY(CPanTiltGenerator::AnalyseTrigoRay({0, 0}, {100, 0}, 100.0, z));
        QCOMPARE(CPanTiltGenerator::GetDistPts(z, {0, 0}) > 99.0, true);
        // At (0, −10) from the centre with radius 10, the angle is 3π/2.
        QCOMPARE(CPanTiltGenerator::ComputeAngle({0, 0}, {0, -10}, 10.0), 3.0 * M_PI / 2.0);
        QCOMPARE(CPanTiltGenerator::ComputeAngle({0, 0}, {50, 0}, 10.0), 0.0); // limited to -1..1
    }
};

QTEST_GUILESS_MAIN(TestPanTiltGenerator)
#include "tst_pantiltgenerator.moc"
