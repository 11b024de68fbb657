/*
 * Tests CSliderCtrl, a spin box paired with a CGTSlider, and also CGTSlider on its own. Fader
 * tests change either inner widget and check that the other follows, that values clamp to 0..255
 * and that valueChanged fires only on a real change. Slider tests send key clicks and mouse
 * presses, then read back the value, the focus and the pixel-to-value mapping. The wide variant
 * carries a CWideSliderStyle, whose lifetime is checked against the slider rather than the fader.
 */
#include "widgets/gtslider.h"
#include "widgets/sliderctrl.h"
#include "widgets/widesliderstyle.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

// Faders: the number box and the slider stay equal and each change is announced once; the slider
// keys step coarsely and hand the arrows to linked neighbours.
class TestSliders : public QObject
{
    Q_OBJECT

private slots:
    // through picks which inner widget receives value; expected is what both widgets should read
    // afterwards, and emitted is how many valueChanged signals that causes. Out-of-range values
    // clamp to 0..255, and a value that clamps to the current one, like 999 at 255, counts as no
    // change.
    void faderValueRules_data()
    {
        QTest::addColumn<QString>("through");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("emitted");

        QTest::newRow("spin box") << "spin" << 0 << 100 << 100 << 1;
        QTest::newRow("slider") << "slider" << 0 << 77 << 77 << 1;
        QTest::newRow("spin box above range") << "spin" << 0 << 300 << 255 << 1;
        QTest::newRow("slider below range") << "slider" << 10 << -4 << 0 << 1;
        QTest::newRow("spin box same value") << "spin" << 42 << 42 << 42 << 0;
        QTest::newRow("slider same value") << "slider" << 42 << 42 << 42 << 0;
        QTest::newRow("already at the top") << "spin" << 255 << 999 << 255 << 0;
    }

    void faderValueRules()
    {
        QFETCH(QString, through);
        QFETCH(int, start);
        QFETCH(int, value);
        QFETCH(int, expected);
        QFETCH(int, emitted);

        CSliderCtrl fader(QString(), false);
        fader.pSpinBox->setValue(start);
        QCOMPARE(fader.pSlider->value(), start);

        // The spy is attached only after the start value is set, so it counts only the change
        // under test.
        QSignalSpy spy(&fader, &CSliderCtrl::valueChanged);
        if (through == "spin")
            fader.pSpinBox->setValue(value);
        else
            fader.pSlider->setValue(value);
        QCOMPARE(fader.pSpinBox->value(), expected);
        QCOMPARE(fader.pSlider->value(), expected);
        QCOMPARE(spy.count(), emitted);
        if (emitted)
            QCOMPARE(spy.last().at(0).toInt(), expected);
    }

    void faderListenerWritingBackDoesNotLoop()
    {
        // A listener that writes another value back (a window limiting the fader, say) gets one call
        // per change and leaves both inner widgets on its value.
        CSliderCtrl fader("Dim", true);
        QList<int> seen;
        connect(&fader, &CSliderCtrl::valueChanged, &fader,
                [&](int v)
                {
                    seen.append(v);
                    if (v > 100)
                        fader.pSpinBox->setValue(100);
                });
        // The move to 200 reaches the listener, whose write-back of 100 causes the second and last
        // call; a third call would mean the sync between the two widgets fed the signal again.
        fader.pSlider->setValue(200);
        QCOMPARE(fader.pSpinBox->value(), 100);
        QCOMPARE(fader.pSlider->value(), 100);
        QCOMPARE(seen, (QList<int>{200, 100}));
    }

    void faderCaptionAndWidths()
    {
        CSliderCtrl plain(QString(), false);
        CSliderCtrl wide("Speed", true);
        // The narrow fader is 58 wide with a 20-pixel slider, and the wide one doubles the slider
        // to 40. A caption creates exactly one QLabel, and an empty caption creates none.
        QCOMPARE(plain.width(), 58);
        QCOMPARE(plain.pSlider->width(), 20);
        QCOMPARE(wide.pSlider->width(), 40);
        QVERIFY(plain.findChildren<QLabel*>().isEmpty());
        const auto labels = wide.findChildren<QLabel*>();
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0]->text(), QString("Speed"));
        // Only wide faders install CWideSliderStyle on their slider.
        QVERIFY(qobject_cast<CWideSliderStyle*>(wide.pSlider->style()));
        QVERIFY(!qobject_cast<CWideSliderStyle*>(plain.pSlider->style()));
        // The colour windows name the background colours differently; both names reach the same colours.
        wide.clrBack = QColor(1, 2, 3);
        QCOMPARE(wide.clrDark, QColor(1, 2, 3));
    }

    void wideStyleLivesAsLongAsItsSlider()
    {
        // QPointer turns null when its object is destroyed, so it shows whether the style died
        // with the fader or with the slider.
        auto* fader = new CSliderCtrl(QString(), true);
        QPointer<QStyle> style = fader->pSlider->style();
        QPointer<CGTSlider> slider = fader->pSlider;
        QVERIFY(style);
        // Taken out of its fader, the slider keeps its style.
        slider->setParent(nullptr);
        delete fader;
        QVERIFY(style);
        // grab() paints the orphaned slider, which needs its style still alive.
        slider->resize(40, 120);
        slider->grab();
        delete slider;
        QVERIFY(!style);
    }

    // value is a slider position and top is the expected row of the cap's top edge in a 120-pixel
    // slider. The cap is 16 rows tall, so at 0 it ends on the last row (top 104) and at 255 it
    // starts on row 0.
    void wideCursorStaysInTheGroove_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("top");
        QTest::newRow("bottom") << 0 << 120 - 16;
        QTest::newRow("top") << 255 << 0;
    }

    void wideCursorStaysInTheGroove()
    {
        QFETCH(int, value);
        QFETCH(int, top);
        CSliderCtrl fader(QString(), true);
        fader.pSlider->setFixedHeight(120);
        fader.pSlider->setValue(value);
        const QImage image = fader.pSlider->grab().toImage();
        QCOMPARE(image.height(), 120);
        // The cap's top edge is its darkest outline, the bar is light grey.
        const QColor outline(30, 30, 36);
        // Column 20 is the middle of the 40-pixel wide slider; rows outside the image count as no
        // edge, so checking top - 1 at row -1 is harmless.
        auto rowIsCapEdge = [&](int y) { return y >= 0 && y < 120 && image.pixelColor(20, y) == outline; };
        QVERIFY2(rowIsCapEdge(top), qPrintable(QString("no cap edge at %1").arg(top)));
        // The outline at rows top and top + 15, with none just outside, pins both the cap's height
        // and its position.
        QVERIFY(rowIsCapEdge(top + 15));
        QVERIFY(!rowIsCapEdge(top - 1));
        QVERIFY(!rowIsCapEdge(top + 16));
    }

    // Plus and minus step by 5, arrows by 1 when no neighbour is linked, and page keys by 10, with
    // results clamped to the range. On this vertical slider, up and right both raise the value.
    void sliderKeys_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("plus") << 100 << int(Qt::Key_Plus) << 105;
        QTest::newRow("plus clamps") << 253 << int(Qt::Key_Plus) << 255;
        QTest::newRow("minus") << 100 << int(Qt::Key_Minus) << 95;
        QTest::newRow("minus clamps") << 3 << int(Qt::Key_Minus) << 0;
        QTest::newRow("left unlinked") << 100 << int(Qt::Key_Left) << 99;
        QTest::newRow("right unlinked") << 100 << int(Qt::Key_Right) << 101;
        QTest::newRow("up unlinked") << 100 << int(Qt::Key_Up) << 101;
        QTest::newRow("down unlinked") << 100 << int(Qt::Key_Down) << 99;
        QTest::newRow("page up") << 100 << int(Qt::Key_PageUp) << 110;
        QTest::newRow("page down") << 100 << int(Qt::Key_PageDown) << 90;
    }

    void sliderKeys()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        CGTSlider slider(Qt::Vertical);
        slider.setRange(0, 255);
        slider.setValue(start);
        QTest::keyClick(&slider, Qt::Key(key));
        QCOMPARE(slider.value(), expected);
    }

    void arrowsGoToLinkedNeighbours_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("upDown");
        QTest::addColumn<int>("expected");
        QTest::newRow("left") << int(Qt::Key_Left) << false << 49;
        QTest::newRow("right") << int(Qt::Key_Right) << false << 51;
        QTest::newRow("up") << int(Qt::Key_Up) << true << 51;
        QTest::newRow("down") << int(Qt::Key_Down) << true << 49;
    }

    // x starts at 10 and y at 50. The link chosen by upDown makes the key step y by one and move
    // the focus there, leaving x unchanged.
    void arrowsGoToLinkedNeighbours()
    {
        QFETCH(int, key);
        QFETCH(bool, upDown);
        QFETCH(int, expected);

        QWidget window;
        auto* x = new CGTSlider(Qt::Vertical, &window);
        auto* y = new CGTSlider(Qt::Vertical, &window);
        x->setRange(0, 255);
        y->setRange(0, 255);
        x->setValue(10);
        y->setValue(50);
        (upDown ? x->pUpDownSlider : x->pLeftRightSlider) = y;
        window.show();
        // An active window is needed for setFocus and hasFocus to take effect.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        x->setFocus();

        QTest::keyClick(x, Qt::Key(key));
        QCOMPARE(x->value(), 10);
        QCOMPARE(y->value(), expected);
        QVERIFY(y->hasFocus());
    }

    void linkToADeletedNeighbourFallsBack()
    {
        CGTSlider x(Qt::Vertical);
        x.setRange(0, 255);
        x.setValue(10);
        {
            CGTSlider y(Qt::Vertical);
            // y is destroyed at the end of this block while the link still names it; the arrow key
            // must then fall back to stepping x itself.
            x.pLeftRightSlider = &y;
        }
        QTest::keyClick(&x, Qt::Key_Right);
        QCOMPARE(x.value(), 11);
    }

    void pressTakesTheFocus()
    {
        QWidget window;
        auto* other = new QSpinBox(&window);
        auto* slider = new CGTSlider(Qt::Vertical, &window);
        slider->setGeometry(100, 0, 20, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        // The press lands inside the slider's geometry set above, and it must take the focus away
        // from the spin box.
        QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(10, 100));
        QVERIFY(slider->hasFocus());
        QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(10, 100));
    }

    void pixelToValueFollowsTheGroove()
    {
        CGTSlider slider(Qt::Horizontal);
        slider.setRange(0, 100);
        slider.resize(300, 20);
        // Positions outside the slider clamp to the range ends. The middle of a 300-pixel slider
        // is only required to fall within 45..55, not exactly on 50, and inverted appearance swaps
        // the ends.
        QCOMPARE(slider.pixelToValue(-50), 0);
        QCOMPARE(slider.pixelToValue(1000), 100);
        const int middle = slider.pixelToValue(150);
        QVERIFY2(middle >= 45 && middle <= 55, qPrintable(QString::number(middle)));
        slider.setInvertedAppearance(true);
        QCOMPARE(slider.pixelToValue(-50), 100);
    }
};

// Each test file builds into its own program through QTEST_MAIN.
QTEST_MAIN(TestSliders)
#include "tst_sliders.moc"
