/*
 * Tests several small widgets: CTimeWidget's time text, CColorChooser's cell layout, selection and
 * clamping, the two activation toggles, and the CActivModeGate that decides whether they accept
 * clicks. It also covers CSelUniverseCtrl with its scroll area and CGTScrollArea's handling of the
 * mouse wheel. The gate is process-wide state installed as a callable, so cleanup clears it after
 * every test, and tests that need clicks to work install a gate that always answers true.
 */
#include "model/scene.h"
#include "model/step.h"
#include "tests/support/testshow.h"
#include "widgets/activmodegate.h"
#include "widgets/colorchooser.h"
#include "widgets/gtscrollarea.h"
#include "widgets/presetmodectrl.h"
#include "widgets/seluniversectrl.h"
#include "widgets/selunivscrollarea.h"
#include "widgets/slidermodectrl.h"
#include "widgets/timewidget.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

// The colour row, the activation toggles, the universe column and the clock text.
class TestSmallControls : public QObject
{
    Q_OBJECT

private slots:
    // A cleared gate refuses clicks, as the first two clicks in
    // togglesRefuseClicksWhileTheShowSaysNo show.
    void cleanup() { CActivModeGate::Install({}); }

    // FormatTime gives minutes:seconds:hundredths. For example, 61234 ms is 1 min, 1 s and 234 ms,
    // and truncation turns the 234 into 23; minutes do not wrap at 60.
    void clockText_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "00:00:00";
        QTest::newRow("hundredths truncated") << 61234 << "01:01:23";
        QTest::newRow("minutes unbounded") << 100 * 60000 + 5990 << "100:05:99";
    }

    void clockText()
    {
        QFETCH(int, ms);
        QFETCH(QString, text);
        QCOMPARE(CTimeWidget::FormatTime(ms), text);
    }

    void colorChooserGeometry()
    {
        // Ten cells, all visible. Each cell is 16x21 starting at 5,6 with a 5-pixel gap, so cell n
        // starts at x 5 + 21n, and the bottom row 26 is 6 + 21 - 1. The selection starts at cell
        // 0, and every colour starts white with no white channel.
        CColorChooser chooser(10, 10);
        QCOMPARE(chooser.size(), QSize(215, 33));
        QCOMPARE(chooser.rectArray.size(), 10);
        QCOMPARE(chooser.rectArray[0], QRect(5, 6, 16, 21));
        QCOMPARE(chooser.rectArray[1].left(), 26);
        QCOMPARE(chooser.rectArray[2].left(), 47);
        QCOMPARE(chooser.rectArray[9].bottom(), 26);
        QCOMPARE(chooser.selArray, QList<int>{0});
        QCOMPARE(chooser.colorArray[3], CGTColor(255, 255, 255, 0));
    }

    void colorChooserClampsItsCounts_data()
    {
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("visible");
        QTest::addColumn<int>("expectedCells");
        QTest::addColumn<int>("expectedVisible");
        // The visible count is clamped to 0..cells and the cell count to at least 0.
        // SetVisibleColors later clamps the same way, to expectedCells, and grab() then paints the
        // clamped widget, including the zero-cell case.
        QTest::newRow("more visible than cells") << 4 << 9 << 4 << 4;
        QTest::newRow("negative visible") << 4 << -2 << 4 << 0;
        QTest::newRow("negative cells") << -3 << 2 << 0 << 0;
    }

    void colorChooserClampsItsCounts()
    {
        QFETCH(int, cells);
        QFETCH(int, visible);
        QFETCH(int, expectedCells);
        QFETCH(int, expectedVisible);
        CColorChooser chooser(cells, visible);
        QCOMPARE(chooser.nNbColors, expectedCells);
        QCOMPARE(chooser.nNbVisible, expectedVisible);
        QCOMPARE(chooser.colorArray.size(), expectedCells);
        chooser.SetVisibleColors(100);
        QCOMPARE(chooser.nNbVisible, expectedCells);
        chooser.grab();
    }

    void colorChooserClicks()
    {
        // Ten cells, six visible. A plain click replaces the selection, a Control click appends
        // even an index already in the list, and each accepted click emits selChanged with the
        // clicked index.
        CColorChooser chooser(10, 6);
        QSignalSpy spy(&chooser, &CColorChooser::selChanged);
        auto centre = [&](int i) { return chooser.rectArray[i].center(); };

        QTest::mouseClick(&chooser, Qt::LeftButton, {}, centre(3));
        QCOMPARE(chooser.selArray, QList<int>{3});
        QTest::mouseClick(&chooser, Qt::LeftButton, Qt::ControlModifier, centre(5));
        QTest::mouseClick(&chooser, Qt::LeftButton, Qt::ControlModifier, centre(3));
        QCOMPARE(chooser.selArray, (QList<int>{3, 5, 3}));
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.last().at(0).toInt(), 3);

        // Hidden cells, gaps and the margin do nothing.
        QTest::mouseClick(&chooser, Qt::LeftButton, {}, centre(7));
        // x 2 is in the left margin, and two pixels past cell 0's right edge lands in the gap
        // before cell 1.
        QTest::mouseClick(&chooser, Qt::LeftButton, {}, QPoint(2, 16));
        QTest::mouseClick(&chooser, Qt::LeftButton, {}, QPoint(chooser.rectArray[0].right() + 2, 16));
        QCOMPARE(spy.count(), 3);
        QCOMPARE(chooser.selArray, (QList<int>{3, 5, 3}));

        // SetSelectedColor writes every selected index, here 3 and 5, while unselected cell 4
        // stays white.
        chooser.SetSelectedColor(CGTColor(10, 20, 30, 40));
        QCOMPARE(chooser.colorArray[3], CGTColor(10, 20, 30, 40));
        QCOMPARE(chooser.colorArray[5], CGTColor(10, 20, 30, 40));
        QCOMPARE(chooser.colorArray[4], CGTColor(255, 255, 255, 0));
    }

    void colorChooserVisibleCount_data()
    {
        // The selection is written straight into selArray before SetVisibleColors, which drops
        // indexes outside 0..visible-1. If none remain, the selection falls back to {0} and
        // selChanged(0) is emitted once; a selection that survives, even shortened, emits nothing.
        QTest::addColumn<QList<int>>("selection");
        QTest::addColumn<int>("visible");
        QTest::addColumn<QList<int>>("expected");
        QTest::addColumn<int>("emitted");
        QTest::newRow("one hidden, one kept") << QList<int>{3, 1} << 2 << QList<int>{1} << 0;
        QTest::newRow("all hidden") << QList<int>{3} << 2 << QList<int>{0} << 1;
        QTest::newRow("bad indexes dropped") << QList<int>{-1, 1, 40} << 5 << QList<int>{1} << 0;
        QTest::newRow("nothing visible") << QList<int>{2} << 0 << QList<int>{0} << 1;
    }

    void colorChooserVisibleCount()
    {
        QFETCH(QList<int>, selection);
        QFETCH(int, visible);
        QFETCH(QList<int>, expected);
        QFETCH(int, emitted);
        CColorChooser chooser(10, 10);
        chooser.selArray = selection;
        QSignalSpy spy(&chooser, &CColorChooser::selChanged);
        chooser.SetVisibleColors(visible);
        QCOMPARE(chooser.selArray, expected);
        QCOMPARE(spy.count(), emitted);
        if (emitted)
            QCOMPARE(spy.at(0).at(0).toInt(), 0);
    }

    void colorChooserIgnoresOutOfRangeIndexes()
    {
        // The effect editors write the lists directly; bad entries must not reach memory.
        CColorChooser chooser(4, 4);
        // Only index 2 lies inside 0..3, so it alone is coloured; -5, 4 and 1000 are skipped, and
        // the array keeps its four entries.
        chooser.selArray = {-5, 2, 4, 1000};
        chooser.SetSelectedColor(CGTColor(1, 2, 3, 4));
        QCOMPARE(chooser.colorArray.size(), 4);
        QCOMPARE(chooser.colorArray[2], CGTColor(1, 2, 3, 4));
        QCOMPARE(chooser.colorArray[0], CGTColor(255, 255, 255, 0));
        // The colour list is then made shorter than the cell count, and painting is still expected
        // to complete.
        chooser.colorArray.removeLast();
        chooser.grab();
    }

    void togglesRefuseClicksWhileTheShowSaysNo()
    {
        CSliderModeCtrl fader;
        CPresetModeCtrl preset;
        fader.resize(58, 22);
        preset.resize(58, 22);
        QSignalSpy faderSpy(&fader, &CSliderModeCtrl::modeChanged);
        QSignalSpy presetSpy(&preset, &CPresetModeCtrl::modeChanged);

        // These first clicks happen with the gate cleared by cleanup and the later ones with a
        // gate that answers false; the spies see none of the four.
        QTest::mouseClick(&fader, Qt::LeftButton);
        QTest::mouseClick(&preset, Qt::LeftButton);
        CActivModeGate::Install([] { return false; });
        QTest::mouseClick(&fader, Qt::LeftButton);
        QTest::mouseClick(&preset, Qt::LeftButton);
        QCOMPARE(faderSpy.count(), 0);
        QCOMPARE(presetSpy.count(), 0);
        // Both toggles keep their initial state: bActiv false, and nActiv 1, which is off.
        QCOMPARE(fader.bActiv, false);
        QCOMPARE(preset.nActiv, 1);
    }

    void togglesAskTheShow()
    {
        // Under ShowCheck, the gate opens only with a current program that has a step, or with
        // effect mode on. It closes while bLevelsBusy is set and once a scene with a step has been
        // added.
        CActivModeGate::Install(&CActivModeGate::ShowCheck);
        QVERIFY(!CActivModeGate::IsOpen()); // no show
        CTestShow t;
        QVERIFY(!CActivModeGate::IsOpen()); // no current scene
        CScene* program = t.show.AddProgram(0, "P");
        QVERIFY(!CActivModeGate::IsOpen()); // a program without steps...
        t.show.bEffectMode = true;
        QVERIFY(CActivModeGate::IsOpen()); // ...unless an effect editor is open
        t.show.bEffectMode = false;
        program->AddStep(0, nullptr);
        QVERIFY(CActivModeGate::IsOpen());
        t.show.bLevelsBusy = true; // writing levels, or playing
        QVERIFY(!CActivModeGate::IsOpen());
        t.show.bLevelsBusy = false;
        t.show.AddScene(0, "S")->AddStep(0, nullptr);
        QVERIFY(!CActivModeGate::IsOpen()); // a scene drives every channel
    }

    void sliderToggleFlips()
    {
        // A gate that always answers true lets every click through.
        CActivModeGate::Install([] { return true; });
        CSliderModeCtrl fader;
        fader.resize(58, 22);
        QSignalSpy spy(&fader, &CSliderModeCtrl::modeChanged);
        QTest::mouseClick(&fader, Qt::LeftButton);
        QTest::mouseClick(&fader, Qt::LeftButton);
        QCOMPARE(spy.count(), 2);
        // Each click flips bActiv, and modeChanged carries the new state, so two clicks bring it
        // back to false.
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
        QCOMPARE(fader.bActiv, false);
    }

    void presetToggleStates_data()
    {
        // state is written to nState before the click, and after is the expected nActiv, where 0
        // means on and 1 off. Off and mixed (2) both switch on while on switches off, and the
        // signal is true exactly when the toggle turns on.
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("announced");
        QTest::newRow("off becomes on") << 1 << 0 << true;
        QTest::newRow("mixed becomes on") << 2 << 0 << true;
        QTest::newRow("on becomes off") << 0 << 1 << false;
    }

    void presetToggleStates()
    {
        QFETCH(int, state);
        QFETCH(int, after);
        QFETCH(bool, announced);
        CActivModeGate::Install([] { return true; });
        CPresetModeCtrl preset;
        preset.resize(58, 22);
        preset.nState = state;
        QSignalSpy spy(&preset, &CPresetModeCtrl::modeChanged);
        QTest::mouseClick(&preset, Qt::LeftButton);
        QCOMPARE(preset.nActiv, after);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), announced);
    }

    void universeSelector()
    {
        // Four universes are stacked as 50x22 cells, so a click's cell is y / 22: y 50 and y 60
        // both fall in cell 2, and y 5 in cell 0. universeChanged fires only when the clicked cell
        // differs from nCurUniverse.
        CSelUniverseCtrl universes(4);
        QCOMPARE(universes.size(), QSize(50, 88));
        QCOMPARE(universes.rectArray[2], QRect(0, 44, 50, 22));
        QSignalSpy spy(&universes, &CSelUniverseCtrl::universeChanged);

        QTest::mouseClick(&universes, Qt::LeftButton, {}, QPoint(25, 50));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 2);
        QCOMPARE(universes.nCurUniverse, 2);
        // The current cell again: nothing.
        QTest::mouseClick(&universes, Qt::LeftButton, {}, QPoint(10, 60));
        QCOMPARE(spy.count(), 1);
        QTest::mouseClick(&universes, Qt::LeftButton, {}, QPoint(25, 5));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toInt(), 0);
    }

    void universeScrollAreaWidth_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("bar");
        QTest::newRow("too short") << 300 << true;
        QTest::newRow("just fits") << 704 << false;
        QTest::newRow("tall") << 900 << false;
    }

    void universeScrollAreaWidth()
    {
        QFETCH(int, height);
        QFETCH(bool, bar);
        // Inside a window, so the screen's size does not cut the height.
        QWidget window;
        window.resize(100, 100);
        // With 32 universes, the column needs 704 pixels, 32 cells of 22.
        auto* area = new CSelUnivScrollArea(32, &window);
        QCOMPARE(area->pSelUniverse->GetMinHeight(), 704);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        area->resize(200, height);
        // Without a bar the area is 52 wide; when the height is under 704, the bar is switched on
        // and its width is added.
        const int wanted = bar ? area->verticalScrollBar()->sizeHint().width() + 52 : 52;
        QCOMPARE(area->width(), wanted);
        QCOMPARE(area->verticalScrollBarPolicy(), bar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }

    void scrollAreaLeavesTheWheelToItsParent()
    {
        QWidget parent;
        auto* area = new CGTScrollArea(&parent);
        auto* inner = new QWidget;
        inner->resize(200, 2000);
        area->setWidget(inner);
        area->resize(200, 100);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        // A wheel-down event sent to the viewport of a scrollable area must leave the scroll
        // position at 0 and stay unaccepted, so Qt passes it on to the parent.
        QWheelEvent wheel(QPointF(10, 10), area->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(area->viewport(), &wheel);
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        QVERIFY(!wheel.isAccepted());
    }
};

// As with the other test files, QTEST_MAIN turns this class into its own test program.
QTEST_MAIN(TestSmallControls)
#include "tst_smallcontrols.moc"
