/*
 * Exercises the colour picker from its maths up: RGB/HSV conversion and automatic white as plain
 * functions, then a CColorPicker whose wheel (pCircle), faders, mode toggles and preset rows are
 * driven directly or through synthetic mouse events while a QSignalSpy records colorChanged. Every
 * test starts from a fresh CIniFile published through the global pIniFile and a fresh CTestShow,
 * built in init and torn down in cleanup, so settings such as bWChanAuto never carry over between
 * tests. Colour reports are compared as four uchar values: red, green, blue and white.
 */
#include "files/inifile.h"
#include "model/scene.h"
#include "model/step.h"
#include "tests/support/testshow.h"
#include "widgets/colorcircle.h"
#include "widgets/colormath.h"
#include "widgets/colorpicker.h"
#include "widgets/colorpreset.h"
#include "widgets/presetmodectrl.h"
#include "widgets/sliderctrl.h"

#include <QCheckBox>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <memory>

// Registers the two colour structs with QVariant so addColumn and QFETCH can carry them in data
// rows.
Q_DECLARE_METATYPE(RGBColor)
Q_DECLARE_METATYPE(HSVColor)

// The colour maths, the wheel, the faders and toggles around it, and the preset rows.
class TestColorPicker : public QObject
{
    Q_OBJECT

    std::unique_ptr<CIniFile> m_ini;
    std::unique_ptr<CTestShow> m_show;

    // Returns the arguments of the latest emission, or an empty list when nothing was emitted, so
    // a comparison fails with a readable difference instead of calling last() on an empty spy.
    static QList<QVariant> Reported(const QSignalSpy& spy)
    {
        return spy.isEmpty() ? QList<QVariant>() : spy.last();
    }
    // Builds the argument list that a colorChanged emission leaves in a spy, with each value
    // wrapped as uchar to match the signal's argument type.
    static QList<QVariant> Colour(int r, int g, int b, int w)
    {
        return {QVariant::fromValue(uchar(r)), QVariant::fromValue(uchar(g)), QVariant::fromValue(uchar(b)),
                QVariant::fromValue(uchar(w))};
    }
    static void Press(QWidget* widget, const QPoint& point, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(widget, button, Qt::NoModifier, point);
    }
    // Sends a move with the left button reported as held, which is how the wheel sees a drag after
    // Press; the global position is mapped from the widget point.
    static void Move(QWidget* widget, const QPoint& point)
    {
        QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    }

private slots:
    // pIniFile is set before any picker is built, since pickers read settings such as bWChanAuto
    // while they are constructed (see automaticWhiteFollowsTheSetting).
    void init()
    {
        m_ini = std::make_unique<CIniFile>();
        pIniFile = m_ini.get();
        m_show = std::make_unique<CTestShow>();
    }
    // The show goes first, and the global is cleared before the settings object it points to is
    // destroyed, so no step sees a dangling pIniFile.
    void cleanup()
    {
        m_show.reset();
        pIniFile = nullptr;
        m_ini.reset();
    }

    // Each row gives a colour, its expected HSV form (hue in degrees, saturation and value on
    // 0..255) and the RGB that converting that HSV back yields. The round trip is exact only for
    // the first three rows; for example, orange 255,128,0 has hue 30 and comes back as 255,127,0.
    void conversions_data()
    {
        QTest::addColumn<RGBColor>("rgb");
        QTest::addColumn<HSVColor>("hsv");
        QTest::addColumn<RGBColor>("back");
        QTest::newRow("red") << RGBColor{255, 0, 0} << HSVColor{0, 255, 255} << RGBColor{255, 0, 0};
        QTest::newRow("grey") << RGBColor{128, 128, 128} << HSVColor{0, 0, 128} << RGBColor{128, 128, 128};
        QTest::newRow("black") << RGBColor{0, 0, 0} << HSVColor{0, 0, 0} << RGBColor{0, 0, 0};
        QTest::newRow("green-ish") << RGBColor{10, 200, 30} << HSVColor{126, 242, 200}
                                   << RGBColor{10, 200, 29};
        QTest::newRow("orange") << RGBColor{255, 128, 0} << HSVColor{30, 255, 255} << RGBColor{255, 127, 0};
        QTest::newRow("blue wins over red at 240+")
            << RGBColor{100, 0, 255} << HSVColor{263, 255, 255} << RGBColor{97, 0, 255};
        QTest::newRow("magenta side")
            << RGBColor{255, 0, 100} << HSVColor{336, 255, 255} << RGBColor{255, 0, 102};
    }

    void conversions()
    {
        QFETCH(RGBColor, rgb);
        QFETCH(HSVColor, hsv);
        QFETCH(RGBColor, back);
        QCOMPARE(rgb.toHSV(), hsv);
        QCOMPARE(hsv.toRGB(), back);
    }

    // In every row the expected linear white is the smallest of the three components; for example,
    // pink 255,128,128 gives 128.
    void automaticWhite_data()
    {
        QTest::addColumn<RGBColor>("rgb");
        QTest::addColumn<int>("white");
        QTest::newRow("white") << RGBColor{255, 255, 255} << 255;
        QTest::newRow("red") << RGBColor{255, 0, 0} << 0;
        QTest::newRow("pink") << RGBColor{255, 128, 128} << 128;
        QTest::newRow("grey") << RGBColor{128, 128, 128} << 128;
        QTest::newRow("green-ish") << RGBColor{10, 200, 30} << 10;
        QTest::newRow("black") << RGBColor{0, 0, 0} << 0;
    }

    void automaticWhite()
    {
        QFETCH(RGBColor, rgb);
        QFETCH(int, white);
        // eWChanOff yields zero whatever the colour.
        QCOMPARE(int(GetWValue(uchar(rgb.r), uchar(rgb.g), uchar(rgb.b), eWChanLinear)), white);
        QCOMPARE(int(GetWValue(uchar(rgb.r), uchar(rgb.g), uchar(rgb.b), eWChanOff)), 0);
    }

    // PtFromAngle takes an angle in degrees, a saturation on 0..255, a radius and the centre:
    // saturation 255 lands on the rim 80 pixels out and saturation 0 on the centre itself.
    // AngleFromPoint returns radians, positive above the centre because y grows downwards.
    void geometryHelpers()
    {
        const QPoint centre(100, 100);
        QCOMPARE(PtFromAngle(0, 255, 80, centre), QPoint(180, 100));
        QCOMPARE(PtFromAngle(90, 255, 80, centre), QPoint(100, 20)); // counter-clockwise, y down
        QCOMPARE(PtFromAngle(180, 0, 80, centre), centre);
        QCOMPARE(Distance(QPoint(0, 0), QPoint(3, 4)), 5);
        QCOMPARE(AngleFromPoint(centre, centre), 0.0);
        QCOMPARE(AngleFromPoint(QPoint(100, 50), centre), M_PI / 2);
    }

    void setsAreSilentOrReported()
    {
        CColorPicker picker(true, false, false);
        QSignalSpy spy(&picker, &CColorPicker::colorChanged);
        // A new picker holds white and has reported nothing.
        QCOMPARE(picker.pCircle->GetGTColor(), CGTColor(255, 255, 255, 0));
        QCOMPARE(spy.count(), 0);

        // A silent set (second argument true) still updates the wheel's hsv and the faders while
        // emitting nothing.
        picker.pCircle->SetGTColor(CGTColor(255, 128, 0, 9), true);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(picker.pCircle->hsv, (HSVColor{30, 255, 255}));
        QCOMPARE(picker.pSliderG->pSpinBox->value(), 128);

        // A reported set may emit several times as the faders echo the change back, so the loop
        // below checks that every emission is the same colour.
        picker.pCircle->SetGTColor(CGTColor(10, 200, 30, 0), false);
        QVERIFY(spy.count() >= 1);
        QCOMPARE(Reported(spy), Colour(10, 200, 30, 0));
        for (const QList<QVariant>& report : spy)
            QCOMPARE(report, Colour(10, 200, 30, 0)); // the fader echo repeats nothing else

        // While a silent set is in progress a further set is ignored.
        picker.pCircle->bSilent = true;
        picker.pCircle->SetColor(Qt::blue, false);
        picker.pCircle->bSilent = false;
        QCOMPARE(picker.pCircle->GetColor(), QColor(10, 200, 30));
    }

    void fadersDriveTheWheel()
    {
        CColorPicker picker(true, true, false); // CMY faders
        QSignalSpy spy(&picker, &CColorPicker::colorChanged);
        picker.pCircle->SetGTColor(CGTColor(255, 0, 0), true);
        // CMY faders show 255 minus the colour component, so red 255,0,0 reads cyan 0 and magenta
        // 255.
        QCOMPARE(picker.pSliderR->pSpinBox->value(), 0);   // no cyan
        QCOMPARE(picker.pSliderG->pSpinBox->value(), 255); // full magenta
        picker.pSliderG->pSpinBox->setValue(55);           // magenta 55: green 200
        QCOMPARE(picker.pCircle->GetColor(), QColor(255, 200, 0));
        QCOMPARE(Reported(spy), Colour(255, 200, 0, 0));

        // A fader moved while the wheel is dragged changes nothing.
        spy.clear();
        // bTracking marks a wheel drag in progress; while it is set, fader changes are neither
        // written into the wheel nor reported.
        picker.pCircle->bTracking = true;
        picker.pSliderB->pSpinBox->setValue(0);
        picker.pCircle->bTracking = false;
        QCOMPARE(picker.pCircle->GetColor(), QColor(255, 200, 0));
        QCOMPARE(spy.count(), 0);
    }

    void togglesSwitchComponentsOffSilently()
    {
        // Toggles are only announced: none of them emits colorChanged, while modeChanged carries
        // the channel index (0 red, 1 green, 3 white) and the new state.
        CColorPicker picker(true, true, true);
        QSignalSpy colours(&picker, &CColorPicker::colorChanged);
        QSignalSpy modes(&picker, &CColorPicker::modeChanged);
        picker.pCircle->SetGTColor(CGTColor(40, 50, 60, 70), true);
        // Switching red off in CMY mode leaves red at 255, which is cyan at zero, and puts the
        // cyan fader at 0.
        picker.OnRModeChanged(false);
        QCOMPARE(picker.pCircle->GetGTColor(), CGTColor(255, 50, 60, 70)); // no cyan
        QCOMPARE(picker.pSliderR->pSpinBox->value(), 0);
        // With white switched off, both the wheel and its fader drop to 0, and the 70 set earlier
        // is gone.
        picker.OnWModeChanged(false);
        QCOMPARE(picker.pCircle->ucW, uchar(0));
        QCOMPARE(picker.pSliderW->pSpinBox->value(), 0);
        picker.OnGModeChanged(true); // switching on changes no colour
        QCOMPARE(picker.pCircle->GetGTColor(), CGTColor(255, 50, 60, 0));
        QCOMPARE(colours.count(), 0);
        QCOMPARE(modes.count(), 3);
        QCOMPARE(modes[0], (QList<QVariant>{0, false}));
        QCOMPARE(modes[1], (QList<QVariant>{3, false}));
        QCOMPARE(modes[2], (QList<QVariant>{1, true}));
    }

    void togglesLightForAProgramWithSteps()
    {
        // A reported colour change switches the mode toggles on (nActiv 0) only when the show's
        // program has at least one step; with none, red stays at 1.
        CColorPicker picker(true, false, true);
        CScene* program = m_show->show.AddProgram(0, "P");
        picker.pCircle->SetGTColor(CGTColor(1, 2, 3), false);
        QCOMPARE(picker.pModeR->nActiv, 1); // an empty program takes nothing
        program->stepArray.append(new CStep(program, false));
        picker.pCircle->SetGTColor(CGTColor(4, 5, 6), false);
        for (CPresetModeCtrl* mode : {picker.pModeR, picker.pModeG, picker.pModeB, picker.pModeW})
            QCOMPARE(mode->nActiv, 0);
    }

    void automaticWhiteFollowsTheSetting()
    {
        // Set before construction so the picker starts in automatic mode: white 255,255,255 with
        // automatic white 255 and the white fader disabled.
        pIniFile->bWChanAuto = true;
        CColorPicker picker(true, false, true);
        QCOMPARE(picker.pCircle->GetGTColor(), CGTColor(255, 255, 255, 255));
        QVERIFY(!picker.pSliderW->isEnabled());
        QVERIFY(picker.pCheckWAuto->isChecked());
        QSignalSpy spy(&picker, &CColorPicker::colorChanged);
        // The white passed in, 7, is replaced by the automatic value for pink, its smallest
        // component 128.
        picker.pCircle->SetGTColor(CGTColor(255, 128, 128, 7), false);
        QCOMPARE(Reported(spy), Colour(255, 128, 128, 128));

        // Unchecking writes the setting back to pIniFile and hands the white fader to the user.
        picker.pCheckWAuto->setChecked(false);
        QVERIFY(!pIniFile->bWChanAuto);
        QVERIFY(picker.pSliderW->isEnabled());
        QCOMPARE(picker.pCircle->ucW, uchar(128)); // the last white stays
        picker.pSliderW->pSpinBox->setValue(30);
        QCOMPARE(Reported(spy), Colour(255, 128, 128, 30));
    }

    void wheelAndBarFollowTheMouse()
    {
        // The wheel is built alone, with null for its four pointer arguments; the unique_ptr owns
        // it so the shown window is destroyed at the end of the test.
        auto* circle = new CColorCircle(false, true, nullptr, nullptr, nullptr, nullptr);
        std::unique_ptr<CColorCircle> owner(circle);
        circle->resize(300, 280);
        circle->show();
        QVERIFY(QTest::qWaitForWindowExposed(circle));
        QSignalSpy spy(circle, &CColorCircle::colorSet);
        // At this 300x280 size the centre sits at 135,140 and the value bar covers x 264..283 and
        // y 59..258.
        const QPoint c = circle->ptCenter;
        QCOMPARE(c, QPoint(135, 140));
        QCOMPARE(circle->rcBright, QRect(QPoint(264, 59), QPoint(283, 258)));

        // A press on the centre starts a drag and reports at once: hue and saturation 0 with full
        // value, which is white.
        Press(circle, c);
        QCOMPARE(circle->hsv.h, 0);
        QCOMPARE(circle->hsv.s, 0);
        QCOMPARE(Reported(spy), Colour(255, 255, 255, 0));
        // Beyond the rim the hue follows and the saturation stays full.
        Move(circle, c + QPoint(0, -200));
        // Straight up from the centre gives hue 90, matching AngleFromPoint's upward-positive
        // angle; saturation is held at 255 because the point lies past the rim.
        QCOMPARE(circle->hsv.h, 90);
        QCOMPARE(circle->hsv.s, 255);
        QTest::mouseRelease(circle, Qt::LeftButton, Qt::NoModifier, c);
        QVERIFY(!circle->bTracking);

        // The bar: above it full value, below it none.
        Press(circle, QPoint(270, 100));
        QCOMPARE(circle->nTrackZone, 2);
        Move(circle, QPoint(270, 0));
        QCOMPARE(circle->hsv.v, 255);
        Move(circle, QPoint(270, 400));
        QCOMPARE(circle->hsv.v, 0);
        QCOMPARE(Reported(spy), Colour(0, 0, 0, 0));
        QTest::mouseRelease(circle, Qt::LeftButton, Qt::NoModifier, QPoint(270, 400));

        // The column beside the wheel outside the bar, and outside the area: no tracking.
        spy.clear();
        // The point 270,40 is above the bar's top at 59, and 5,5 lies outside the wheel. Either
        // press leaves nTrackZone at 0, so the move and release that follow emit nothing.
        for (const QPoint& p : {QPoint(270, 40), QPoint(5, 5)})
        {
            Press(circle, p);
            QCOMPARE(circle->nTrackZone, 0);
            Move(circle, c);
            QTest::mouseRelease(circle, Qt::LeftButton, Qt::NoModifier, c);
        }
        QCOMPARE(spy.count(), 0);
    }

    void presetRows()
    {
        // The picker is shown so the preset rows get their real geometry.
        CColorPicker picker(true, false, false);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QSignalSpy spy(&picker, &CColorPicker::colorChanged);
        CColorPreset* fixed = picker.pFixedPresets;
        CColorPreset* saved = picker.pSavedPresets;
        // Fixed-row cells are 21 pixels square with a 5-pixel gap, so cell n starts at 5 + 26n;
        // for example, cell 1 starts at 31.
        QCOMPARE(fixed->size(), QSize(213, 23));
        QCOMPARE(fixed->rectArray[0], QRect(5, 1, 21, 21));
        QCOMPARE(fixed->rectArray[1].left(), 31);

        // A right click on the fixed row applies the colour like a left click.
        Press(fixed, fixed->rectArray[2].center(), Qt::RightButton);
        // Fixed cell 2 holds blue, and the report carries the fresh picker's white of 0.
        QCOMPARE(Reported(spy), Colour(0, 0, 255, 0));

        // A right click on a saved cell offers to save; saving stores red, green and blue only.
        picker.pCircle->SetGTColor(CGTColor(10, 20, 30, 40), true);
        Press(saved, saved->rectArray[3].center(), Qt::RightButton);
        // The context menu is found as a child of the saved row. Triggering its single action
        // stores the wheel's colour at the clicked index in both the row and pIniFile's
        // clrPresets, dropping the white of 40.
        QMenu* menu = saved->findChild<QMenu*>();
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        menu->actions().first()->trigger();
        menu->close();
        QCOMPARE(saved->colorArray[3], QColor(10, 20, 30));
        QCOMPARE(pIniFile->clrPresets[3], QColor(10, 20, 30));
        // A direct SaveColor(8), with no menu opened for cell 8, is expected to leave preset 8
        // white.
        saved->SaveColor(8); // a stale index
        QCOMPARE(pIniFile->clrPresets[8], QColor(Qt::white));

        // A left click on a saved cell applies it; white is not part of a preset.
        picker.pCircle->SetGTColor(CGTColor(0, 0, 0, 40), true);
        spy.clear();
        // Applying the saved cell replaces red, green and blue but keeps the wheel's current white
        // of 40.
        Press(saved, saved->rectArray[3].center());
        QCOMPARE(Reported(spy), Colour(10, 20, 30, 40));
    }

    void whiteFaderOfTheLivePicker()
    {
        // Without the white channel (third argument false) there is no white fader, so
        // ShowWChannel(true) changes neither the width nor pSliderW, which stays null.
        CColorPicker plain(false, false, false);
        QCOMPARE(plain.width(), 350);
        plain.ShowWChannel(true);
        QCOMPARE(plain.width(), 350);
        QVERIFY(!plain.pSliderW);

        CColorPicker live(false, false, true);
        QSignalSpy spy(&live, &CColorPicker::colorChanged);
        // Hiding the white fader keeps the base width of 350; showing it widens the picker by 40
        // to 390.
        live.ShowWChannel(false);
        QCOMPARE(live.width(), 350);
        QVERIFY(live.pSliderW->isHidden());
        pIniFile->bWChanAuto = true;
        // With bWChanAuto on, showing the fader leaves it disabled and reports the automatic white
        // for the initial white colour, 255.
        live.ShowWChannel(true);
        QCOMPARE(live.width(), 390);
        QVERIFY(!live.pSliderW->isHidden());
        QVERIFY(!live.pSliderW->isEnabled());
        QCOMPARE(Reported(spy), Colour(255, 255, 255, 255));
    }
};

// QTEST_MAIN makes this file its own test program; the moc include supplies the meta-object code
// for the Q_OBJECT class defined in this .cpp.
QTEST_MAIN(TestColorPicker)
#include "tst_colorpicker.moc"
