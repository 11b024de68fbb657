#include "scenes/colorwnd.h"
#include "scenes/dimmerwnd.h"
#include "scenes/livetoolbarwnd.h"
#include "scenes/speedwnd.h"
#include "tests/scenes/livefixture.h"
#include "tests/support/keyboard.h"
#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "widgets/gtslider.h"
#include "widgets/sliderctrl.h"
#include "widgets/titlewnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QtTest>

#include <cmath>

// The live board window: what it shows, its window modes, keyboard, start modes, closing and lock
// (what needs a window manager: tst_livewm).
class TestLiveWnd : public QObject
{
    Q_OBJECT

    static void SetShortCut(CIniFile& ini, int which, const QString& name)
    {
        ini.liveShortCuts[which].strName = name;
        ini.liveShortCuts[which].nKey = name.isEmpty() ? -1 : int(QKeySequence(name)[0].key());
    }

    // The board in front, as the user sees it; keys then go where a keyboard sends them.
    static bool Activate(QWidget* board)
    {
        board->activateWindow();
        return QTest::qWaitForWindowActive(board);
    }

    // The top row of the fader's cap as the slider paints it (its dark outline across the bar's
    // middle), or -1.
    static int CapTop(QWidget* slider)
    {
        const QImage image = slider->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(image.width() / 2, y) == QColor(30, 30, 36))
                return y;
        return -1;
    }

private slots:
    void layoutFromShowAndSettings_data()
    {
        QTest::addColumn<int>("liveScenes");
        QTest::addColumn<int>("livePrograms");
        QTest::addColumn<bool>("options"); // colour, bar, dimmer and speed
        QTest::addColumn<bool>("lock");
        QTest::addColumn<bool>("scenesShown");
        QTest::addColumn<bool>("programsShown");
        QTest::newRow("nothing live: an empty scenes pane") << 0 << 0 << true << false << true << false;
        QTest::newRow("programs only") << 0 << 2 << true << false << false << true;
        QTest::newRow("both") << 1 << 1 << true << false << true << true;
        QTest::newRow("options off, lock on") << 2 << 0 << false << true << true << false;
    }

    void layoutFromShowAndSettings()
    {
        QFETCH(int, liveScenes);
        QFETCH(int, livePrograms);
        QFETCH(bool, options);
        QFETCH(bool, lock);
        QFETCH(bool, scenesShown);
        QFETCH(bool, programsShown);
        CLiveFixture fx;
        for (int i = 0; i < liveScenes; ++i)
            fx.Add(QString("S%1").arg(i));
        fx.Add("silent scene", false, 0); // no steps: no button
        for (int i = 0; i < livePrograms; ++i)
            fx.Add(QString("P%1").arg(i), true);
        fx.ini.bLiveColor = fx.ini.bLiveBar = fx.ini.bLiveDimmer = fx.ini.bLiveSpeed = options;
        fx.ini.bLiveLock = lock;
        CLiveWnd* board = fx.Open();
        QCOMPARE(!board->pScenesArea->isHidden(), scenesShown);
        QCOMPARE(!board->pProgramsArea->isHidden(), programsShown);
        for (QWidget* pane : {(QWidget*)board->pColorWnd, (QWidget*)board->pToolBarWnd,
                              (QWidget*)board->pDimmerWnd, (QWidget*)board->pSpeedWnd})
            QCOMPARE(!pane->isHidden(), options);
        QCOMPARE(!board->pCloseButton->isHidden(), lock);
        QCOMPARE(fx.scenes()->buttonArray.size(), liveScenes);
        // The white fader only for a show with white channels (this one has none).
        if (options)
            QVERIFY(board->pColorWnd->pColorPicker->pSliderW->isHidden());
    }

    void windowModes()
    {
        CLiveFixture fx;
        fx.ini.bLiveOnTop = true;
        CLiveWnd* board = fx.Open();
        QVERIFY(board->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(board->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!board->pMinimizeButton->isHidden());

        board->OnMaximize();
        QVERIFY(!board->bMaximized);
        // Half the screen wide, a quarter in; as high as its panes need, on the screen.
        const QRect windowedAt = board->geometry();
        QCOMPARE(windowedAt.left(), 360);
        QCOMPARE(windowedAt.width(), 720);
        QVERIFY(windowedAt.height() >= 439);
        QVERIFY(fx.host.availableGeometry.contains(board->frameGeometry()));
        const Qt::WindowFlags windowed = board->windowFlags();
        QVERIFY(!(windowed & Qt::FramelessWindowHint));
        QVERIFY(windowed & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(windowed & Qt::WindowCloseButtonHint));
        QVERIFY(windowed & Qt::WindowStaysOnTopHint); // honoured in both modes
        QVERIFY(board->pMinimizeButton->isHidden());
        QVERIFY(board->isVisible());

        // The mode stays across openings.
        board->Close(false);
        fx.ini.bLiveOnTop = false;
        fx.Open();
        QCOMPARE(board->geometry(), windowedAt);
        QVERIFY(!(board->windowFlags() & Qt::WindowStaysOnTopHint));
    }

    void windowedBoardKeepsItsPanesWhole_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1366 x 768") << QSize(1366, 768);
        QTest::newRow("1600 x 1000") << QSize(1600, 1000);
    }

    // Every pane shown, the colour pane at its widest (a white channel): the windowed board keeps
    // the faders' travel and the whole colour wheel, and stays on the screen.
    void windowedBoardKeepsItsPanesWhole()
    {
        QFETCH(QSize, screen);
        CLiveFixture fx;
        fx.host.availableGeometry = QRect(QPoint(0, 0), screen);
        fx.test.Patch(fx.test.Own(MakeTestProfile("R G B W")), 1);
        fx.Add("S0");
        fx.Add("P0", true);
        CLiveWnd* board = fx.Open();
        QTest::mouseClick(board->pMaximizeButton, Qt::LeftButton);
        QVERIFY(!board->bMaximized);
        QVERIFY(QTest::qWaitForWindowExposed(board));
        QVERIFY(fx.host.availableGeometry.contains(board->frameGeometry()));
        const QRect inside = board->rect();

        const auto whole = [&](QWidget* widget, const QRect& part)
        {
            const QRect onBoard(widget->mapTo(board, part.topLeft()), part.size());
            return inside.contains(onBoard) && widget->rect().contains(part);
        };
        for (CLiveFaderWnd* pane :
             {static_cast<CLiveFaderWnd*>(board->pDimmerWnd), static_cast<CLiveFaderWnd*>(board->pSpeedWnd)})
        {
            QSlider* slider = pane->pSliderCtrl->pSlider;
            QVERIFY2(slider->height() - 16 >= 150, qPrintable(QString::number(slider->height())));
            QVERIFY(whole(pane, QRect(slider->mapTo(pane, QPoint(0, 0)), slider->size())));
        }
        CColorCircle* circle = board->pColorWnd->pColorPicker->pCircle;
        const int r = circle->nRadius;
        const QRect wheel(circle->ptCenter - QPoint(r, r), QSize(2 * r, 2 * r));
        QVERIFY(
            whole(board->pColorWnd, QRect(circle->mapTo(board->pColorWnd, wheel.topLeft()), wheel.size())));
        QVERIFY(circle->rect().contains(wheel));
        QVERIFY(whole(board->pToolBarWnd, board->pToolBarWnd->rect()));
    }

    void fadersFollowTheHand_data()
    {
        QTest::addColumn<QString>("fader");
        QTest::addColumn<int>("start");
        // Where the pointer goes, as a share of the cap's travel from the top; a press outside
        // the cap (above it when negative, below when above 1) pages instead.
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("onCap");
        QTest::newRow("dimmer up") << "dimmer" << 50 << 0.2 << true;
        QTest::newRow("dimmer down") << "dimmer" << 50 << 0.9 << true;
        QTest::newRow("dimmer past the top") << "dimmer" << 50 << -0.5 << true;
        QTest::newRow("speed up") << "speed" << 50 << 0.35 << true;
        QTest::newRow("speed past the bottom") << "speed" << 30 << 1.5 << true;
        QTest::newRow("white up") << "white" << 0 << 0.3 << true;
        QTest::newRow("dimmer: a press above the cap pages up") << "dimmer" << 50 << 0.05 << false;
        QTest::newRow("speed: a press below the cap pages down") << "speed" << 50 << 0.95 << false;
        QTest::newRow("white: a press above the cap pages up") << "white" << 0 << 0.5 << false;
    }

    // The board's master faders and its colour picker's white fader, pressed on the painted cap
    // and dragged with the button held: the cap stays under the pointer, and the value is the one
    // under it, in the number box and in the show's live options alike.
    void fadersFollowTheHand()
    {
        QFETCH(QString, fader);
        QFETCH(int, start);
        QFETCH(double, to);
        QFETCH(bool, onCap);
        CLiveFixture fx;
        fx.test.Patch(fx.test.Own(MakeTestProfile("R G B W")), 1);
        fx.Add("S0");
        CLiveWnd* board = fx.Open();
        QVERIFY(Activate(board));
        const liveOptions& live = fx.show().liveOpt;
        CSliderCtrl* ctrl = fader == "dimmer"  ? board->pDimmerWnd->pSliderCtrl
                            : fader == "speed" ? board->pSpeedWnd->pSliderCtrl
                                               : board->pColorWnd->pColorPicker->pSliderW;
        const auto liveValue = [&] {
            return fader == "dimmer" ? live.nDimmer : fader == "speed" ? live.nSpeed : int(live.ucWhite);
        };
        ctrl->pSpinBox->setValue(start);
        QSlider* slider = ctrl->pSlider;
        QVERIFY(slider->isVisible());

        const int capHeight = 16, travel = slider->height() - capHeight;
        QVERIFY2(travel >= 100, qPrintable(QString::number(travel)));
        const int top = CapTop(slider);
        QVERIFY(top >= 0);
        const int x = slider->width() / 2, y = int(to * travel) + capHeight / 2;
        if (!onCap)
        {
            QVERIFY(y < top || y > top + capHeight);
            QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(x, y));
            QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(x, y));
            const int paged = qBound(slider->minimum(), start + (y < top ? 10 : -10), slider->maximum());
            QCOMPARE(slider->value(), paged);
            QCOMPARE(ctrl->pSpinBox->value(), paged);
            QCOMPARE(liveValue(), paged);
            return;
        }

        const QPoint grab(x, top + capHeight / 2);
        QTest::mousePress(slider, Qt::LeftButton, {}, grab);
        for (int i = 1; i <= 4; ++i)
        {
            QTest::mouseMove(slider, grab + (QPoint(x, y) - grab) * i / 4);
            QCOMPARE(liveValue(), slider->value());
        }
        QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(x, y));

        const int capTop = CapTop(slider);
        const int under = qBound(0, y - capHeight / 2, travel);
        QVERIFY2(qAbs(capTop - under) <= 1, qPrintable(QString("cap at %1, not %2").arg(capTop).arg(under)));
        const int range = slider->maximum() - slider->minimum();
        const int expected = slider->maximum() - int(std::lround(double(under) * range / travel));
        const int step = qMax(1, (range + travel - 1) / travel);
        QVERIFY2(qAbs(slider->value() - expected) <= step,
                 qPrintable(QString("%1, not %2").arg(slider->value()).arg(expected)));
        QCOMPARE(ctrl->pSpinBox->value(), slider->value());
        QCOMPARE(liveValue(), slider->value());
        if (fader == "white")
            QVERIFY(live.bColorOverride);
    }

    void brightnessMarkFollowsTheHand_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("offset"); // where the mark is pressed, down from its middle
        for (const int offset : {-3, 3})
        {
            const char* where = offset < 0 ? "above" : "below";
            QTest::addRow("full brightness, the mark over the bar's top, pressed %s its middle", where)
                << 255 << offset;
            QTest::addRow("half brightness, pressed %s its middle", where) << 128 << offset;
            QTest::addRow("low brightness, pressed %s its middle", where) << 10 << offset;
        }
    }

    // The mark beside the board's colour wheel, pressed a few pixels off its middle as drawn, moved
    // sideways and then dragged a third of the bar (down, or up from low brightness): neither the
    // press nor the sideways move changes the value, the drag moves it by the pointer's move with
    // the mark under the pointer as it was taken, and the live colour follows.
    void brightnessMarkFollowsTheHand()
    {
        QFETCH(int, value);
        QFETCH(int, offset);
        CLiveFixture fx;
        fx.Add("S0");
        CLiveWnd* board = fx.Open();
        QVERIFY(Activate(board));
        CColorCircle* circle = board->pColorWnd->pColorPicker->pCircle;
        QVERIFY(circle->isVisible());
        circle->SetGTColor(CGTColor(uchar(value), 0, 0), true); // red, at that brightness
        QCOMPARE(circle->hsv.v, value);
        const liveOptions& live = fx.show().liveOpt;

        const int bar = circle->rcBright.height();
        const QPoint grab = circle->rcBrightMark.center() + QPoint(0, offset);
        QVERIFY(circle->rcBrightMark.contains(grab));
        const int move = (value >= 128 ? 1 : -1) * bar / 3;
        QTest::mousePress(circle, Qt::LeftButton, {}, grab);
        QCOMPARE(circle->hsv.v, value);
        const QPoint aside = grab + QPoint(-4, 0);
        QTest::mouseMove(circle, aside);
        QCOMPARE(circle->hsv.v, value);
        QCOMPARE(circle->rcBrightMark.center().y(), grab.y() - offset);
        QCOMPARE(int(live.ucRed), value);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(circle, aside + QPoint(0, move * i / 4));
        QTest::mouseRelease(circle, Qt::LeftButton, {}, aside + QPoint(0, move));

        const int expected = value - int(std::lround(move * 255.0 / bar));
        const int pixel = (255 + bar - 1) / bar; // the values one pixel of the bar spans
        QVERIFY2(qAbs(circle->hsv.v - expected) <= pixel + 1,
                 qPrintable(QString("%1, not %2").arg(circle->hsv.v).arg(expected)));
        const int markUnder = grab.y() + move - offset; // the mark's middle, as it was taken
        QVERIFY2(
            qAbs(circle->rcBrightMark.center().y() - markUnder) <= 1,
            qPrintable(QString("mark at %1, not %2").arg(circle->rcBrightMark.center().y()).arg(markUnder)));
        QVERIFY(live.bColorOverride);
        QCOMPARE(int(live.ucRed), circle->hsv.v);
        QCOMPARE(int(live.ucGreen), 0);
    }

    void keyboard_data()
    {
        QTest::addColumn<bool>("bar");
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<int>>("scenesPlaying");
        QTest::addColumn<QList<int>>("programsPlaying");
        QTest::addColumn<bool>("blackOut");
        QTest::addColumn<bool>("open");
        // Scenes S0 [A], S1 [A], S2 [P] (also the Pause key), S3 [1]; programs P0 [B], P1 [B];
        // blackout key N, next key K, speed key K too.
        const QList<int> none;
        QTest::newRow("first of two scenes on a letter")
            << true << int(Qt::Key_A) << QList<int>{0} << none << false << true;
        QTest::newRow("scene on a digit") << true << int(Qt::Key_1) << QList<int>{3} << none << false << true;
        QTest::newRow("both programs on a key")
            << true << int(Qt::Key_B) << none << QList<int>{0, 1} << false << true;
        QTest::newRow("scene shortcut before Pause")
            << true << int(Qt::Key_P) << QList<int>{2} << none << false << true;
        QTest::newRow("blackout key") << true << int(Qt::Key_N) << none << none << true << true;
        QTest::newRow("hidden bar: blackout key does nothing")
            << false << int(Qt::Key_N) << none << none << false << true;
        QTest::newRow("other key") << true << int(Qt::Key_Z) << none << none << false << true;
        QTest::newRow("Escape") << true << int(Qt::Key_Escape) << none << none << false << false;
    }

    // Right after opening, every pane shown (the colour pane with its white number box): the key
    // goes where the keyboard sends it, and reaches the board, not a number box.
    void keyboard()
    {
        QFETCH(bool, bar);
        QFETCH(int, key);
        QFETCH(QList<int>, scenesPlaying);
        QFETCH(QList<int>, programsPlaying);
        QFETCH(bool, blackOut);
        QFETCH(bool, open);
        CLiveFixture fx;
        fx.test.Patch(fx.test.Own(MakeTestProfile("R G B W")), 1);
        fx.Add("S0")->SetShortCut("A");
        fx.Add("S1")->SetShortCut("A");
        fx.Add("S2")->SetShortCut("P");
        fx.Add("S3")->SetShortCut("1");
        fx.Add("P0", true)->SetShortCut("B");
        fx.Add("P1", true)->SetShortCut("B");
        SetShortCut(fx.ini, 0, "N");
        SetShortCut(fx.ini, 2, "K");
        SetShortCut(fx.ini, 3, "P");
        SetShortCut(fx.ini, 5, "K");
        fx.ini.bLiveBar = bar;
        CLiveWnd* board = fx.Open();
        QVERIFY(Activate(board));
        QSpinBox* white = board->pColorWnd->pColorPicker->pSliderW->pSpinBox;
        QVERIFY(white->isVisible());
        const int whiteBefore = white->value();
        QCOMPARE(QApplication::focusWidget(), board);

        PressKey(key);
        QCOMPARE(fx.scenes()->playArray, scenesPlaying);
        QCOMPARE(fx.programs()->playArray, programsPlaying);
        QVERIFY(!fx.show().bPause);
        QCOMPARE(fx.show().liveOpt.bBlackOut, blackOut);
        QCOMPARE(board->isVisible(), open);
        QCOMPARE(white->value(), whiteBefore);
        QVERIFY(!fx.show().liveOpt.bColorOverride);
        QVERIFY(!board->pColorWnd->pCheckBox->isChecked());
    }

    // The Dimmer key gives the dimmer's slider the focus: it keeps + - and the arrows, and passes
    // the board's keys on. A hidden control's key does nothing, and the next opening starts with
    // the board's focus again.
    void dimmerKeyThenTheSlidersKeys()
    {
        CLiveFixture fx;
        fx.Add("S0")->SetShortCut("A");
        SetShortCut(fx.ini, 2, "K"); // next
        SetShortCut(fx.ini, 4, "D"); // dimmer
        SetShortCut(fx.ini, 5, "K"); // speed, after next
        fx.ini.bLiveBar = false;
        CLiveWnd* board = fx.Open();
        QVERIFY(Activate(board));
        QSlider* dimmer = board->pDimmerWnd->pSliderCtrl->pSlider;
        PressKey(Qt::Key_K);
        QCOMPARE(QApplication::focusWidget(), board);
        PressKey(Qt::Key_D);
        QCOMPARE(QApplication::focusWidget(), dimmer);

        const QList<QPair<int, int>> steps{{Qt::Key_Plus, 55}, {Qt::Key_Minus, 50}, {Qt::Key_Up, 51},
                                           {Qt::Key_Down, 50}, {Qt::Key_Right, 51}, {Qt::Key_Left, 50},
                                           {Qt::Key_Minus, 45}};
        for (const auto& [key, value] : steps)
        {
            PressKey(key);
            QCOMPARE(fx.show().liveOpt.nDimmer, value);
        }
        PressKey(Qt::Key_A);
        QCOMPARE(fx.scenes()->playArray, QList<int>{0});
        QCOMPARE(QApplication::focusWidget(), dimmer);
        QCOMPARE(fx.show().liveOpt.nDimmer, 45);
        PressKey(Qt::Key_Escape);
        QVERIFY(!board->isVisible());

        fx.Tick();
        // The editor in front between openings, as the main window is; it hides for the next one.
        QWidget editor;
        editor.show();
        QVERIFY(Activate(&editor));
        editor.hide();
        fx.Open();
        QVERIFY(Activate(board));
        QCOMPARE(QApplication::focusWidget(), board);
    }

    // A number box is never reached by Tab; clicked into, it takes the keys it uses, and Escape
    // still leaves through the password.
    void numberBoxTakesKeysOnlyOnceClickedInto()
    {
        CLiveFixture fx;
        fx.test.Patch(fx.test.Own(MakeTestProfile("R G B W")), 1);
        fx.Add("S0")->SetShortCut("1");
        fx.ini.bLiveLock = true;
        fx.ini.SetLivePassword("Secret");
        CLiveWnd* board = fx.Open();
        QVERIFY(Activate(board));
        for (int i = 0; i < 8; ++i)
        {
            PressKey(Qt::Key_Tab);
            QVERIFY(!qobject_cast<QAbstractSpinBox*>(QApplication::focusWidget()));
        }

        QSpinBox* box = board->pDimmerWnd->pSliderCtrl->pSpinBox;
        auto* edit = box->findChild<QLineEdit*>();
        QVERIFY(edit);
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), box);
        PressKey(Qt::Key_Up);
        QCOMPARE(fx.show().liveOpt.nDimmer, 51);
        // The step selected the text: the digit replaces it, as the box shows, and starts nothing.
        PressKey(Qt::Key_1);
        QVERIFY(fx.scenes()->playArray.isEmpty());
        QCOMPARE(box->text(), QString("1"));
        QCOMPARE(fx.show().liveOpt.nDimmer, 1);

        fx.prompt.Answer(QVariant()); // cancelled
        PressKey(Qt::Key_Escape);
        QCOMPARE(fx.prompt.questions().size(), 1);
        QVERIFY(board->isVisible());
        fx.prompt.Answer(QVariant("Secret"));
        PressKey(Qt::Key_Escape);
        QVERIFY(!board->isVisible());
    }

    void numberBoxGivesTheKeysBack_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("Return") << "return";
        QTest::newRow("keypad Enter") << "enter";
        QTest::newRow("click on the board's margin") << "margin";
        QTest::newRow("click on the dimmer's caption") << "caption";
        QTest::newRow("click on a scene button") << "button";
        QTest::newRow("another window, then the board") << "window";
    }

    // A value typed into a number box stays, and its edit ends with Enter or Return, a click
    // anywhere else on the board or a visit to another window: the keys are the board's again.
    void numberBoxGivesTheKeysBack()
    {
        QFETCH(QString, end);
        CLiveFixture fx;
        fx.Add("S0")->SetShortCut("1");
        fx.Add("S1")->SetShortCut("2");
        CLiveWnd* board = fx.Open();
        QVERIFY(Activate(board));
        QSpinBox* box = board->pDimmerWnd->pSliderCtrl->pSpinBox;
        QTest::mouseClick(box->findChild<QLineEdit*>(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), box);
        PressKey(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "80");
        QCOMPARE(fx.show().liveOpt.nDimmer, 80);

        if (end == "return")
            PressKey(Qt::Key_Return);
        else if (end == "enter")
            PressKey(Qt::Key_Enter, Qt::KeypadModifier);
        else if (end == "margin")
            QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        else if (end == "caption")
            QTest::mouseClick(board->pDimmerWnd->pTitleWnd, Qt::LeftButton);
        else if (end == "button")
        {
            CLiveButtonsWnd* pane = fx.scenes();
            const int button = int(pane->buttonArray.indexOf(1));
            QVERIFY(button >= 0);
            QTest::mouseClick(pane, Qt::LeftButton, Qt::NoModifier, pane->rectArray[button].center());
            QCOMPARE(pane->playArray, QList<int>{1});
        }
        else
        {
            QWidget other;
            other.show();
            QVERIFY(Activate(&other));
            QVERIFY(Activate(board));
        }
        QCOMPARE(QApplication::focusWidget(), board);
        QCOMPARE(fx.show().liveOpt.nDimmer, 80);
        PressKey(Qt::Key_1);
        QCOMPARE(fx.scenes()->playArray, QList<int>{0});
        QCOMPARE(fx.show().liveOpt.nDimmer, 80);
        QCOMPARE(box->value(), 80);
    }

    // Children added once the board is built, of kinds it has none of, keep the same rules: Tab
    // reaches none, a click on one gives the board the keys, a number box takes them by a click.
    void focusRulesHoldForChildrenAddedLater()
    {
        CLiveFixture fx;
        fx.Add("S0")->SetShortCut("1");
        CLiveWnd* board = fx.Open();
        QVERIFY(Activate(board));
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        auto* button = new QPushButton("Button");
        auto* combo = new QComboBox;
        combo->addItems({"one", "two"});
        auto* text = new QLineEdit;
        auto* number = new QSpinBox;
        for (QWidget* widget : {static_cast<QWidget*>(button), static_cast<QWidget*>(combo),
                                static_cast<QWidget*>(text), static_cast<QWidget*>(number)})
            layout->addWidget(widget);
        board->pColorWnd->layout()->addWidget(row);
        // Made on a pane at once, and shown there.
        auto* late = new QCheckBox("Late", board->pSpeedWnd);
        late->show();
        QTRY_VERIFY(row->isVisible() && number->isVisible());
        const QList<QWidget*> added{button, combo, text, number, late};

        for (int i = 0; i < 12; ++i)
        {
            PressKey(Qt::Key_Tab);
            QVERIFY(!added.contains(QApplication::focusWidget()));
        }
        for (QWidget* widget :
             {static_cast<QWidget*>(button), static_cast<QWidget*>(text), static_cast<QWidget*>(late)})
        {
            QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
            QCOMPARE(QApplication::focusWidget(), board);
        }
        QTest::mouseClick(number->findChild<QLineEdit*>(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), number);
        PressKey(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), board);
        PressKey(Qt::Key_1);
        QCOMPARE(fx.scenes()->playArray, QList<int>{0});
    }

    void startModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QList<int>>("playing");
        QTest::newRow("default") << 0 << 2 << QList<int>{};
        QTest::newRow("first button") << 1 << -1 << QList<int>{1};
        QTest::newRow("stored scene") << 2 << 2 << QList<int>{2};
        QTest::newRow("stored scene taken off the board") << 2 << 3 << QList<int>{3};
        QTest::newRow("nothing stored") << 2 << -1 << QList<int>{};
        QTest::newRow("stored index out of the list") << 2 << 9 << QList<int>{};
        QTest::newRow("stored scene not playable") << 2 << 0 << QList<int>{};
    }

    void startModes()
    {
        QFETCH(int, mode);
        QFETCH(int, stored);
        QFETCH(QList<int>, playing);
        CLiveFixture fx;
        fx.Add("empty", false, 0);
        fx.Add("S1");
        fx.Add("S2");
        fx.Add("S3")->bLive = false;
        fx.ini.nLiveStart = mode;
        fx.ini.nLiveStartScene = stored;
        fx.Open();
        QCOMPARE(fx.scenes()->playArray, playing);
        QCOMPARE(fx.show().bPlaying, !playing.isEmpty());
    }

    void startModesNeedScenes()
    {
        CLiveFixture fx;
        fx.Add("P0", true);
        fx.ini.nLiveStart = 1;
        fx.Open();
        QVERIFY(!fx.show().bPlaying);
    }

    void closingResetsTheTogglesAndKeepsTheFaders()
    {
        CLiveFixture fx;
        fx.Add("S0");
        fx.Add("S1");
        fx.Add("S2");
        CLiveWnd* board = fx.Open();
        fx.scenes()->StartPlayingScene(2);
        board->pToolBarWnd->OnPause();
        board->pToolBarWnd->OnBlackOut();
        board->pColorWnd->pCheckBox->setChecked(true);
        board->pSpeedWnd->SetSpeedValue(80);
        board->pDimmerWnd->SetDimmerValue(30);
        board->Close(false);

        const CShow& show = fx.show();
        QVERIFY(!show.bPause && !show.liveOpt.bBlackOut && !show.liveOpt.bBeamOn &&
                !show.liveOpt.bColorOverride);
        QVERIFY(!board->pColorWnd->pCheckBox->isChecked());
        QCOMPARE(show.liveOpt.nSpeed, 80);
        QCOMPARE(show.liveOpt.nDimmer, 30);
        QCOMPARE(board->pSpeedWnd->pSliderCtrl->pSpinBox->value(), 80);
        QCOMPARE(board->pDimmerWnd->pSliderCtrl->pSpinBox->value(), 30);
        QVERIFY(!show.bPlaying && !show.bLevelsBusy);
        QVERIFY(!fx.scenes()->bInit && !fx.programs()->bInit);
        QVERIFY(!board->isVisible());
        QCOMPARE(fx.host.Count("CloseLiveWnd"), 1);

        // The scene playing at the close is the one start mode 2 plays again; a close with nothing
        // playing keeps it.
        QCOMPARE(fx.ini.nLiveStartScene, 2);
        fx.Tick();
        fx.ini.nLiveStart = 2;
        fx.Open();
        QCOMPARE(fx.scenes()->playArray, QList<int>{2});
        fx.scenes()->StopPlayingScene(2);
        fx.Tick();
        QVERIFY(!fx.show().bPlaying);
        board->Close(false);
        QCOMPARE(fx.ini.nLiveStartScene, 2);
    }

    void lock_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("lock");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        const QVariant cancel;
        QTest::newRow("escape, cancelled") << "escape" << true << "Secret" << cancel << true << false;
        QTest::newRow("escape, wrong case")
            << "escape" << true << "Secret" << QVariant("secret") << true << false;
        QTest::newRow("escape, right") << "escape" << true << "Secret" << QVariant("Secret") << true << true;
        QTest::newRow("escape with Ctrl still asks")
            << "ctrl-escape" << true << "Secret" << cancel << true << false;
        QTest::newRow("exit button") << "exit" << true << "Secret" << cancel << true << false;
        QTest::newRow("window manager's close") << "wm" << true << "Secret" << cancel << true << false;
        QTest::newRow("dialog reject") << "reject" << true << "Secret" << cancel << true << false;
        QTest::newRow("no password") << "escape" << true << "" << cancel << false << true;
        QTest::newRow("lock off") << "escape" << false << "Secret" << cancel << false << true;
        QTest::newRow("main window") << "main" << true << "Secret" << cancel << false << true;
        QTest::newRow("Close never asks") << "close" << true << "Secret" << cancel << false << true;
    }

    void lock()
    {
        QFETCH(QString, path);
        QFETCH(bool, lock);
        QFETCH(QString, password);
        QFETCH(QVariant, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        CLiveFixture fx;
        fx.ini.bLiveLock = lock;
        fx.ini.SetLivePassword(password);
        CLiveWnd* board = fx.Open();
        QVERIFY(Activate(board));
        fx.prompt.Answer(answer);
        if (path == "escape")
            PressKey(Qt::Key_Escape);
        else if (path == "ctrl-escape")
            PressKey(Qt::Key_Escape, Qt::ControlModifier);
        else if (path == "exit")
            QTest::mousePress(board->pExitButton, Qt::LeftButton);
        else if (path == "wm")
            board->close();
        else if (path == "reject")
            board->reject();
        else if (path == "main")
            board->Close(false);
        else
            QTest::mousePress(board->pCloseButton, Qt::LeftButton);

        const QList<CScriptedPrompt::Asked> questions = fx.prompt.questions();
        QCOMPARE(questions.size(), asked ? 1 : 0);
        if (asked)
        {
            QCOMPARE(questions[0].kind, QString("password"));
            QCOMPARE(questions[0].text, QString("Password:"));
        }
        QCOMPARE(board->isVisible(), !closed);
        QCOMPARE(fx.host.Count("CloseLiveWnd"), closed ? 1 : 0);
        QCOMPARE(fx.host.Count("CloseMainWnd"), path == "close" ? 1 : 0);
    }
};

QTEST_MAIN(TestLiveWnd)
#include "tst_livewnd.moc"
