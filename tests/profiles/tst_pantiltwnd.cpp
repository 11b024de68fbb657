// The pan/tilt pad: the XY pad's coordinates, the faders, Center, the activation toggles, and the
// stored positions shared through the settings.
#include "files/inifile.h"
#include "profiles/pantiltgrid.h"
#include "profiles/pantiltwnd.h"
#include "profiles/pospreset.h"
#include "tests/support/testshow.h"
#include "widgets/activmodegate.h"
#include "widgets/gtslider.h"
#include "widgets/presetmodectrl.h"
#include "widgets/sliderctrl.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace
{
// The four bytes of a posChanged emission.
QList<int> Bytes(const QList<QVariant>& emission)
{
    // Converts each argument of the emission to uchar, giving the order coarse pan, coarse tilt,
    // fine pan, fine tilt (centerAndFaders: SetPanTilt(100, 50, 10, 20) then fine pan 200 gives
    // {100, 50, 200, 20}).
    QList<int> bytes;
    for (const QVariant& v : emission)
        bytes << v.value<uchar>();
    return bytes;
}

QList<int> Faders(const CPanTiltWnd& pad)
{
    // Values are read from the spin boxes, so they show what each fader displays. The fine pair is
    // appended only on a 16-bit pad, so an 8-bit pad yields two values and a 16-bit pad four.
    QList<int> values{pad.pPanSlider->pSpinBox->value(), pad.pTiltSlider->pSpinBox->value()};
    if (pad.b16Bits)
        values << pad.pFinePanSlider->pSpinBox->value() << pad.pFineTiltSlider->pSpinBox->value();
    return values;
}

void Drag(QWidget* grid, QPoint from, QPoint to)
{
    // A press, one move and a release. The move event is built by hand so that its buttons carry
    // the held left button, which a drag handler can test during the move.
    QTest::mousePress(grid, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), grid->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &move);
    QTest::mouseRelease(grid, Qt::LeftButton, {}, to);
}

// The settings of one test, as pIniFile.
struct CSettings
{
    // The test's own settings. Members initialise in declaration order, so previous captures the
    // global pointer before the constructor body replaces it.
    CIniFile ini;
    CIniFile* previous = pIniFile;
    CSettings() { pIniFile = &ini; }
    // Restoring the pointer on destruction keeps one test's settings from reaching the next test
    // or a later CIniFile user.
    ~CSettings() { pIniFile = previous; }
};
} // namespace

class TestPanTiltWnd : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before every test function, so each test starts with the ShowCheck gate
    // even after panToggleOff installs its own.
    void init() { CActivModeGate::Install(&CActivModeGate::ShowCheck); }

    void layout()
    {
        CSettings settings;
        CPanTiltWnd pad8(false, nullptr);
        CPanTiltWnd pad16(true, nullptr);
        for (CPanTiltWnd* pad : {&pad8, &pad16})
        {
            // Both bit depths share the outer width and the 256×256 grid; only the fader column
            // differs.
            QCOMPARE(pad->width(), 392);
            QCOMPARE(pad->minimumHeight(), 310);
            QCOMPARE(pad->pGrid->size(), QSize(256, 256));
            QVERIFY(pad->pPosPreset && pad->pCenterButton);
            QCOMPARE(pad->pCenterButton->text(), QString("Center"));
            QCOMPARE(pad->pPosPreset->nCount, 10);
            QVERIFY(pad->pPanModeCtrl->isHidden() && pad->pTiltModeCtrl->isHidden());
        }
        QVERIFY(!pad8.pFinePanSlider && pad16.pFinePanSlider && pad16.pFineTiltSlider);
        // An 8-bit pad gives the whole 256-pixel column to one fader, while a 16-bit pad splits it
        // between coarse and fine, giving 127 here.
        QCOMPARE(pad8.pPanSlider->height(), 256);
        QCOMPARE(pad16.pFineTiltSlider->height(), 127);
        // Up on X steps Y; Left on Y steps X.
        pad8.show();
        // The pad must be exposed before key clicks so the sliders can receive them. The two
        // clicks start from 0 and show that each slider's arrow keys step the other axis.
        QVERIFY(QTest::qWaitForWindowExposed(&pad8));
        pad8.SelectPanSlider();
        QTest::keyClick(pad8.pPanSlider->pSlider, Qt::Key_Up);
        QCOMPARE(Faders(pad8), QList<int>({0, 1}));
        QTest::keyClick(pad8.pTiltSlider->pSlider, Qt::Key_Right);
        QCOMPARE(Faders(pad8), QList<int>({1, 1}));
    }

    void dragOnTheGrid_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("pan");
        QTest::addColumn<int>("tilt");
        QTest::addColumn<QList<int>>("emitted");
        // Worked values: (128, 128) gives pan 32767, whose high byte 127 is the coarse pan, and
        // tilt 32768 = 128 × 256. Beyond the right edge pan is held at 65535. A point above the
        // grid gives tilt 65535, so up is high tilt. x = 10 gives 2559, high byte 9. Bottom row y
        // = 255 gives tilt 256, coarse 1. The fine bytes of the last emission are 0 in every row.
        QTest::newRow("middle") << QPoint(128, 128) << 32767 << 32768 << QList<int>({127, 128, 0, 0});
        QTest::newRow("beyond the right edge")
            << QPoint(400, 128) << 65535 << 32768 << QList<int>({255, 128, 0, 0});
        QTest::newRow("beyond the top edge")
            << QPoint(10, -50) << 2559 << 65535 << QList<int>({9, 255, 0, 0});
        QTest::newRow("bottom left") << QPoint(0, 255) << 0 << 256 << QList<int>({0, 1, 0, 0});
    }

    void dragOnTheGrid()
    {
        QFETCH(QPoint, point);
        QFETCH(int, pan);
        QFETCH(int, tilt);
        QFETCH(QList<int>, emitted);
        CSettings settings;
        // Each depth starts from non-zero fine bytes (30, 40), so the final zeros show the drag
        // itself clears them.
        for (bool sixteen : {false, true})
        {
            CPanTiltWnd pad(sixteen, nullptr);
            pad.SetPanTilt(10, 20, 30, 40, true);
            QSignalSpy spy(&pad, &CPanTiltWnd::posChanged);
            Drag(pad.pGrid, QPoint(100, 100), point);
            QCOMPARE(pad.pGrid->nPan, pan);
            QCOMPARE(pad.pGrid->nTilt, tilt);
            // A drag can emit more than once, so only the last emission is compared.
            QVERIFY(!spy.isEmpty());
            QCOMPARE(Bytes(spy.last()), emitted);
            // The faders follow, the fine ones to 0; the cursor stays on the pad.
            QCOMPARE(Faders(pad).mid(0, 2), emitted.mid(0, 2));
            if (sixteen)
                QCOMPARE(Faders(pad).mid(2), QList<int>({0, 0}));
            // The drawn cursor stays within 0..256 even when the pointer left the grid, as in the
            // rows at x = 400 and y = -50.
            const QPoint cursor = pad.pGrid->ctrlPtArray[0];
            QVERIFY(cursor.x() >= 0 && cursor.x() <= 256 && cursor.y() >= 0 && cursor.y() <= 256);
        }
    }

    void clickWithoutMovingLeavesThePosition()
    {
        CSettings settings;
        CPanTiltWnd pad(false, nullptr);
        QSignalSpy spy(&pad, &CPanTiltWnd::posChanged);
        // A click is a press and a release at one point with no move. The position stays 0 and
        // nothing is emitted.
        QTest::mouseClick(pad.pGrid, Qt::LeftButton, {}, QPoint(200, 30));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(pad.pGrid->nPan, 0);
    }

    void centerAndFaders()
    {
        CSettings settings;
        CPanTiltWnd pad8(false, nullptr);
        CPanTiltWnd pad16(true, nullptr);
        for (CPanTiltWnd* pad : {&pad8, &pad16})
        {
            QSignalSpy spy(pad, &CPanTiltWnd::posChanged);
            pad->show();
            QVERIFY(QTest::qWaitForWindowExposed(pad));
            QTest::mouseClick(pad->pCenterButton, Qt::LeftButton);
            // Center emits exactly once with 127 in all four bytes. The grid then holds 127 × 256
            // + 127 = 32639, and a 16-bit pad's fine faders follow to 127.
            QCOMPARE(spy.count(), 1);
            QCOMPARE(Bytes(spy.last()), QList<int>({127, 127, 127, 127}));
            QCOMPARE(Faders(*pad).mid(0, 2), QList<int>({127, 127}));
            QCOMPARE(pad->pGrid->nPan, 127 * 256 + 127);
        }
        QCOMPARE(Faders(pad16), QList<int>({127, 127, 127, 127}));

        // The fine pan fader: one emission with the coarse bytes and the fine tilt kept.
        pad16.SetPanTilt(100, 50, 10, 20, true);
        const QPoint before = pad16.pGrid->ctrlPtArray[0];
        QSignalSpy spy(&pad16, &CPanTiltWnd::posChanged);
        // Only the fine pan byte changes: nPan becomes 100 × 256 + 200 = 25800, the spy counts one
        // emission, and the drawn cursor is compared equal to its earlier point.
        pad16.pFinePanSlider->pSpinBox->setValue(200);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(Bytes(spy.last()), QList<int>({100, 50, 200, 20}));
        QCOMPARE(pad16.pGrid->nPan, 100 * 256 + 200);
        QCOMPARE(pad16.pGrid->ctrlPtArray[0], before);

        // The coarse tilt fader.
        pad16.pTiltSlider->pSlider->setValue(60);
        QCOMPARE(Bytes(spy.last()), QList<int>({100, 60, 200, 20}));
        QCOMPARE(pad16.pGrid->nTilt, 60 * 256 + 20);
    }

    void panToggleOff()
    {
        CSettings settings;
        // This gate always answers true and replaces the one init installed.
        CActivModeGate::Install([] { return true; });
        CPanTiltWnd pad(true, nullptr);
        pad.SetPanTilt(100, 50, 10, 20, true);
        pad.SetActivModeVisible(true);
        pad.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pad));
        // The toggle is forced to state 0 before the click. The click then reports pan (index 0)
        // as off.
        pad.pPanModeCtrl->nState = 0;
        QSignalSpy positions(&pad, &CPanTiltWnd::posChanged);
        QSignalSpy modes(&pad, &CPanTiltWnd::modeChanged);
        QTest::mouseClick(pad.pPanModeCtrl, Qt::LeftButton);
        // Switching pan off zeroes both pan faders and the grid's pan without any posChanged
        // emission; only modeChanged reports it.
        QCOMPARE(Faders(pad), QList<int>({0, 50, 0, 20}));
        QCOMPARE(pad.pGrid->nPan, 0);
        QCOMPARE(positions.count(), 0);
        QCOMPARE(modes.count(), 1);
        QCOMPARE(modes.last().value(0).toInt(), 0);
        QCOMPARE(modes.last().value(1).toBool(), false);
        // Switched on, only the toggle's report.
        QTest::mouseClick(pad.pTiltModeCtrl, Qt::LeftButton);
        QCOMPARE(modes.last().value(0).toInt(), 1);
        QCOMPARE(modes.last().value(1).toBool(), true);
        QCOMPARE(positions.count(), 0);
        QCOMPARE(Faders(pad), QList<int>({0, 50, 0, 20}));
    }

    void storedPositions()
    {
        CSettings settings;
        // A settings value out of range is limited.
        settings.ini.posPresets[3] = QPoint(70000, -5);
        CPanTiltWnd pad8(false, nullptr);
        CPanTiltWnd pad16(true, nullptr);
        CPosPreset* strip = pad8.pPosPreset;
        QCOMPARE(strip->posArray[0], QPoint(32767, 32767));
        QCOMPARE(strip->posArray[3], QPoint(65535, 0));
        QCOMPARE(strip->minimumWidth(), 255);
        QCOMPARE(strip->height(), 22);
        pad8.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pad8));
        // The squares are compared only after the pad is exposed.
        for (const QRect& square : strip->rcArray)
            QCOMPARE(square.size(), QSize(20, 20));

        // Recalled with a click: the pad moves and announces it, the four bytes unchanged.
        QSignalSpy spy(&pad8, &CPanTiltWnd::posChanged);
        // Recalling (65535, 0) emits high and low bytes of each axis, giving {255, 0, 255, 0}.
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->rcArray[3].center());
        QCOMPARE(Bytes(spy.last()), QList<int>({255, 0, 255, 0}));
        QCOMPARE(pad8.pGrid->nPan, 65535);

        // Saved through the right button's menu, into the settings too.
        pad8.SetPanTilt(12, 34, 56, 78, true);
        QTest::mouseClick(strip, Qt::RightButton, {}, strip->rcArray[5].center());
        // The right click returns before this line, so the strip's child menu is found and its
        // single action is triggered directly. The action's data is the clicked slot's index, 5.
        QMenu* menu = strip->findChild<QMenu*>();
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->data().toInt(), 5);
        menu->actions().first()->trigger();
        menu->close();
        // SetPanTilt(12, 34, 56, 78) stores (12 × 256 + 56, 34 × 256 + 78) = (3128, 8782). The
        // same value lands in the strip and in the settings.
        const QPoint saved(12 * 256 + 56, 34 * 256 + 78);
        QCOMPARE(strip->posArray[5], saved);
        QCOMPARE(settings.ini.posPresets[5], saved);

        // A stale action's index is ignored.
        strip->SavePos(10);
        strip->SavePos(-1);
        QCOMPARE(strip->posArray.size(), 10);

        // The other pad shows it once it reloads.
        QCOMPARE(pad16.pPosPreset->posArray[5], QPoint(32767, 32767));
        pad16.UpdatePosPresets();
        QCOMPARE(pad16.pPosPreset->posArray[5], saved);
    }

    void programsModeHeights()
    {
        CSettings settings;
        CPanTiltWnd pad8(false, nullptr);
        CPanTiltWnd pad16(true, nullptr);
        // Showing the toggles takes height from the faders: 239 on an 8-bit pad, 119 and 118 on a
        // 16-bit pad. Hiding them restores 127.
        pad8.SetActivModeVisible(true);
        pad16.SetActivModeVisible(true);
        QCOMPARE(pad8.pPanSlider->height(), 239);
        QCOMPARE(pad16.pPanSlider->height(), 119);
        QCOMPARE(pad16.pFinePanSlider->height(), 118);
        QVERIFY(!pad16.pPanModeCtrl->isHidden());
        pad16.SetActivModeVisible(false);
        QCOMPARE(pad16.pTiltSlider->height(), 127);
        QVERIFY(pad16.pTiltModeCtrl->isHidden());
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestPanTiltWnd)
#include "tst_pantiltwnd.moc"
