/*
 * Tests the five-way and nine-way direction pickers in two ways: the static hit test DirectionAt,
 * and real mouse clicks watched by a QSignalSpy on dirChanged. Each data row gives a point and its
 * expected zone, with -1 for no zone. The slot first checks DirectionAt, then builds a control
 * whose start direction differs from the expected one, clicks, and checks both the stored eDir and
 * the signal. initTestCase must run before any spy is made, so the spies can record the enum
 * arguments. The painting test grabs each widget and samples pixel colours at fixed spots.
 */
#include "effects/directionctrl.h"

#include <QSignalSpy>
#include <QtTest>

// These declarations let the enums sit in a QVariant, which value<eDirection>() needs to read a
// recorded signal argument.
Q_DECLARE_METATYPE(eDirection)
Q_DECLARE_METATYPE(eFullDirection)

// The two direction pickers: which zone a click falls in, and when the change is reported.
class TestDirectionCtrl : public QObject
{
    Q_OBJECT

    template <class Ctrl> static void Click(Ctrl& ctrl, int x, int y)
    {
        // The point is in the widget's own coordinates; mouseClick sends a press and a release
        // there.
        QTest::mouseClick(&ctrl, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy can only record signal arguments of registered types, so the spies in the
        // later slots need this to run first.
        qRegisterMetaType<eDirection>();
        qRegisterMetaType<eFullDirection>();
    }

    // -1: no zone (the border or a gap); the click changes nothing.
    void fiveWay_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("dir");
        // The centre zone reaches at least (63, 36), and the up zone reaches further sideways than
        // the centre (x = 34 at y = 12).
        QTest::newRow("centre") << 50 << 50 << int(eDirCenter);
        QTest::newRow("centre corner") << 63 << 36 << int(eDirCenter);
        QTest::newRow("left") << 12 << 40 << int(eDirLeft);
        QTest::newRow("right") << 87 << 63 << int(eDirRight);
        QTest::newRow("up, wider than the centre") << 34 << 12 << int(eDirUp);
        QTest::newRow("down") << 65 << 87 << int(eDirDown);
        QTest::newRow("border") << 11 << 50 << -1;
        QTest::newRow("below the zones") << 50 << 88 << -1;
        QTest::newRow("gap beside up") << 30 << 20 << -1;
    }
    void fiveWay()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, dir);
        QCOMPARE(CDirectionCtrl::DirectionAt(QPoint(x, y)), dir);
        // Start from a direction the click cannot give, so every hit is a change.
        const eDirection start = dir == eDirDown ? eDirUp : eDirDown;
        CDirectionCtrl ctrl(start);
        // All the coordinates in the data rows assume this fixed 100 x 100 face.
        QCOMPARE(ctrl.size(), QSize(100, 100));
        QSignalSpy spy(&ctrl, &CDirectionCtrl::dirChanged);
        Click(ctrl, x, y);
        // On a miss (dir -1), the direction stays at the start value.
        QCOMPARE(int(ctrl.eDir), dir < 0 ? int(start) : dir);
        QCOMPARE(spy.count(), dir < 0 ? 0 : 1);
        if (dir >= 0)
            QCOMPARE(spy.at(0).at(0).value<eDirection>(), eDirection(dir));
    }

    void nineWay_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("dir");
        // On the nine-way face, the centre wins over the corner zones at (55, 55), and only the
        // outer edge and a gap below down miss.
        QTest::newRow("right-up") << 90 << 45 << int(eFullDirRightUp);
        QTest::newRow("centre") << 45 << 45 << int(eFullDirCenter);
        QTest::newRow("up") << 45 << 20 << int(eFullDirUp);
        QTest::newRow("left") << 20 << 45 << int(eFullDirLeft);
        QTest::newRow("centre over the corners") << 55 << 55 << int(eFullDirCenter);
        QTest::newRow("right-down") << 90 << 90 << int(eFullDirRightDown);
        QTest::newRow("left-up") << 20 << 20 << int(eFullDirLeftUp);
        QTest::newRow("left-down") << 12 << 97 << int(eFullDirLeftDown);
        QTest::newRow("right") << 87 << 50 << int(eFullDirRight);
        QTest::newRow("down") << 50 << 87 << int(eFullDirDown);
        QTest::newRow("border") << 5 << 5 << -1;
        QTest::newRow("gap below down") << 55 << 92 << -1;
        QTest::newRow("outer edge") << 98 << 98 << -1;
    }
    void nineWay()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, dir);
        QCOMPARE(CFullDirectionCtrl::DirectionAt(QPoint(x, y)), dir);
        // The same trick as the five-way case: the start can never equal the expected zone, so
        // every hit must emit exactly once.
        const eFullDirection start = dir == eFullDirDown ? eFullDirUp : eFullDirDown;
        CFullDirectionCtrl ctrl(start);
        QSignalSpy spy(&ctrl, &CFullDirectionCtrl::dirChanged);
        Click(ctrl, x, y);
        QCOMPARE(int(ctrl.eDir), dir < 0 ? int(start) : dir);
        QCOMPARE(spy.count(), dir < 0 ? 0 : 1);
        if (dir >= 0)
            QCOMPARE(spy.at(0).at(0).value<eFullDirection>(), eFullDirection(dir));
    }

    // The current direction again, or one set by the owner, reports nothing; every button counts.
    void noSignalWithoutChange()
    {
        // Clicks on the zone already chosen (left at 20, 50; centre at 50, 50) must stay silent.
        // Writing eDir directly and calling update() only repaints.
        CDirectionCtrl five(eDirLeft);
        CFullDirectionCtrl nine(eFullDirCenter);
        QSignalSpy fiveSpy(&five, &CDirectionCtrl::dirChanged);
        QSignalSpy nineSpy(&nine, &CFullDirectionCtrl::dirChanged);
        Click(five, 20, 50);
        Click(nine, 50, 50);
        five.eDir = eDirUp;
        five.update();
        nine.eDir = eFullDirLeftDown;
        nine.update();
        QCOMPARE(fiveSpy.count(), 0);
        QCOMPARE(nineSpy.count(), 0);
        // A right-button click in the down zone still changes the direction and emits once.
        QTest::mouseClick(&five, Qt::RightButton, Qt::NoModifier, QPoint(50, 80));
        QCOMPARE(five.eDir, eDirDown);
        QCOMPARE(fiveSpy.count(), 1);
    }

    // The face lights the chosen direction; any other value shows the centre lit.
    void paintsTheChosenFace()
    {
        // The highlight colour the face paints on the chosen zone; every other spot must differ
        // from it.
        const QColor lit(229, 121, 72);
        // The spots are indexed by direction value, and spot 0 is the centre.
        const QPoint spots[] = {{50, 50}, {22, 50}, {78, 50}, {50, 22}, {50, 78}};
        // d = 5 is a value with no spot of its own, so only spot 0, the centre, may be lit.
        for (int d = 0; d <= 5; ++d)
        {
            CDirectionCtrl ctrl{eDirection(d)};
            const QImage face = ctrl.grab().toImage();
            for (int z = 0; z < 5; ++z)
                QCOMPARE(face.pixelColor(spots[z]) == lit, z == (d < 5 ? d : 0));
        }
        // Right-up lights the top-right zone at (80, 22) and leaves the centre unlit.
        CFullDirectionCtrl full(eFullDirRightUp);
        const QImage face = full.grab().toImage();
        QCOMPARE(face.pixelColor(80, 22), lit);
        QVERIFY(face.pixelColor(50, 50) != lit);
    }
};

// QTEST_MAIN (not the GUI-less form) provides the application object the widgets need to be
// clicked and grabbed.
QTEST_MAIN(TestDirectionCtrl)
#include "tst_directionctrl.moc"
