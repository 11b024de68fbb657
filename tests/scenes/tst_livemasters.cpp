/*
 * Tests the live board's master controls against a fixture show: the toolbar toggles for blackout,
 * beam-on and pause, the speed and dimmer fader panes, and the colour pane's override. Each test
 * builds a CLiveFixture, then the pane, and reads the show's liveOpt through fx.show() to see what
 * the pane wrote. Button icons are compared with the resource images as rendered pixels, and
 * painted buttons by the share of plainly differing pixels. Blackout and beam-on switch each other
 * off, fader setters keep values within 0 to 100 except the raw ones, and a reported colour
 * switches the override on only in live mode.
 */
#include "model/playscene.h"
#include "scenes/colorwnd.h"
#include "scenes/dimmerwnd.h"
#include "scenes/livetoolbarwnd.h"
#include "scenes/speedwnd.h"
#include "tests/scenes/livefixture.h"
#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "widgets/sliderctrl.h"

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

// The master controls of the live board: toolbar toggles, speed and dimmer, colour override.
class TestLiveMasters : public QObject
{
    Q_OBJECT

    static bool IconIs(const QPushButton* button, const char* name)
    {
        // Both icons are drawn at the same 48-pixel size, so the check compares what the button
        // shows, whatever icon object it holds.
        const QIcon expected(QStringLiteral(":/GTProject/Images/Live/") + QLatin1String(name));
        return button->icon().pixmap(48).toImage() == expected.pixmap(48).toImage();
    }

    // A picture of the bar as the pane shows it, over the pane's grey.
    static QImage Picture(const QString& name)
    {
        // An opaque picture filled with the grey first, so the image's transparent parts take the
        // background's colour instead of counting as differences.
        QImage picture(48, 48, QImage::Format_RGB32);
        picture.fill(QColor(220, 220, 220));
        QPainter painter(&picture);
        painter.drawImage(0, 0, QImage(QStringLiteral(":/GTProject/Images/Live/") + name));
        return picture;
    }

    // The share of the pixels of two pictures of one size whose colours are plainly apart.
    static double ShareThatDiffers(const QImage& a, const QImage& b)
    {
        int differ = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
            {
                const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
                // The channel distances are summed; for example, (220,220,220) against (255,200,0)
                // gives 35+20+220=275 and counts, while three channels each 30 apart give 90 and
                // do not.
                if (qAbs(p.red() - q.red()) + qAbs(p.green() - q.green()) + qAbs(p.blue() - q.blue()) > 96)
                    ++differ;
            }
        // The share is taken over a's area, and b is read at a's coordinates, so b must be at
        // least as large as a.
        return double(differ) / (a.width() * a.height());
    }

private slots:
    void blackOutAndBeamOnExcludeEachOther()
    {
        CLiveFixture fx;
        CLiveToolBarWnd bar;
        // A reference, so each later check sees the live state as the bar has just changed it.
        const liveOptions& live = fx.show().liveOpt;
        QVERIFY(IconIs(bar.pBlackOutButton, "BlackOut.png") && IconIs(bar.pBeamOnButton, "BeamOn.png"));
        // A press alone, with no release, already switches blackout on.
        QTest::mousePress(bar.pBlackOutButton, Qt::LeftButton);
        QVERIFY(live.bBlackOut && !live.bBeamOn);
        QVERIFY(IconIs(bar.pBlackOutButton, "BlackOutSel.png"));
        // Calling the slot directly shows that the handler itself switches blackout off, not the
        // button group.
        bar.OnBeamOn();
        QVERIFY(!live.bBlackOut && live.bBeamOn);
        QVERIFY(IconIs(bar.pBlackOutButton, "BlackOut.png") && IconIs(bar.pBeamOnButton, "BeamOnSel.png"));
        // The one switched off by the other comes up.
        QVERIFY(!bar.pBlackOutButton->isChecked() && bar.pBeamOnButton->isChecked());
        bar.OnBlackOut();
        QVERIFY(live.bBlackOut && !live.bBeamOn);
        QVERIFY(IconIs(bar.pBeamOnButton, "BeamOn.png"));
        QVERIFY(bar.pBlackOutButton->isChecked() && !bar.pBeamOnButton->isChecked());
        // A second blackout switches it off and leaves beam-on off: switching one off never
        // switches the other on.
        bar.OnBlackOut();
        QVERIFY(!live.bBlackOut && !live.bBeamOn);

        bar.OnPause();
        QVERIFY(fx.show().bPause && IconIs(bar.pPauseButton, "PauseSel.png"));
        bar.OnPause();
        QVERIFY(!fx.show().bPause && IconIs(bar.pPauseButton, "Pause.png"));
    }

    void togglesShowTheirStateAtAGlance_data()
    {
        QTest::addColumn<QString>("toggle");
        QTest::newRow("blackout") << "BlackOut";
        QTest::newRow("beam-on") << "BeamOn";
        QTest::newRow("pause") << "Pause";
    }

    // A click on a toggle switches it on: the button stays pressed and its picture is lit, unlike
    // its off form over most of it. The next click switches it off and the button comes up.
    void togglesShowTheirStateAtAGlance()
    {
        QFETCH(QString, toggle);
        CLiveFixture fx;
        CLiveToolBarWnd bar;
        bar.show();
        // The bar must be exposed so that grab() paints the real buttons.
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QPushButton* button = toggle == "BlackOut" ? bar.pBlackOutButton
                              : toggle == "BeamOn" ? bar.pBeamOnButton
                                                   : bar.pPauseButton;
        // Read at each call, so it gives the state after the latest click.
        const auto isOn = [&]
        {
            const liveOptions& live = fx.show().liveOpt;
            return toggle == "BlackOut" ? live.bBlackOut
                   : toggle == "BeamOn" ? live.bBeamOn
                                        : fx.show().bPause;
        };
        // The off look is grabbed before any click, to compare against after one and after two
        // clicks.
        const QImage off = button->grab().toImage();

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(isOn());
        QVERIFY(button->isChecked());
        QVERIFY(IconIs(button, qPrintable(toggle + "Sel.png")));
        const double lit = ShareThatDiffers(Picture(toggle + ".png"), Picture(toggle + "Sel.png"));
        QVERIFY2(lit > 0.5, qPrintable(QString("the on picture differs on %1 of it").arg(lit)));
        // The whole button as painted must also change on more than 30% of its pixels.
        QVERIFY(ShareThatDiffers(off, button->grab().toImage()) > 0.3);

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!isOn());
        QVERIFY(!button->isChecked());
        QVERIFY(IconIs(button, qPrintable(toggle + ".png")));
        // The second click restores the button's look pixel for pixel.
        QCOMPARE(button->grab().toImage(), off);
    }

    void nextGoesToTheNextLiveScene()
    {
        CLiveFixture fx;
        fx.Add("A");
        // Taken off the board, this scene is skipped by Next.
        fx.Add("off board")->bLive = false;
        CScene* c = fx.Add("C");
        CLiveWnd* board = fx.Open();
        board->pToolBarWnd->OnNext(); // nothing plays: nothing happens
        QVERIFY(!fx.show().bPlaying);
        fx.scenes()->StartPlayingScene(0);
        board->pToolBarWnd->OnNext();
        QCOMPARE(fx.show().pPlayScene->pScene, c);
        // Index 2 is C, the third scene added, and it is the only one playing: Next stops A.
        QCOMPARE(fx.scenes()->playArray, QList<int>{2});
    }

    void faders_data()
    {
        QTest::addColumn<bool>("dimmer");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("shown");
        // The increase row at 95 shows a step clamped at 100. The row at 42 gives 52, a step of 10
        // from the show's value rather than the pane's shown 50. The raw row stores 150 as given
        // while the number box keeps showing 50.
        QTest::newRow("increase at 95") << false << 95 << "increase" << 100 << 100;
        QTest::newRow("decrease at 5") << true << 5 << "decrease" << 0 << 0;
        QTest::newRow("increase from the show's value") << true << 42 << "increase" << 52 << 52;
        QTest::newRow("set 150") << false << 50 << "set 150" << 100 << 100;
        QTest::newRow("set -3") << true << 50 << "set -3" << 0 << 0;
        QTest::newRow("default") << false << 7 << "default" << 50 << 50;
        QTest::newRow("raw write, unclamped") << true << 50 << "raw 150" << 150 << 50;
        QTest::newRow("fader") << false << 50 << "fader 64" << 64 << 64;
    }

    void faders()
    {
        QFETCH(bool, dimmer);
        QFETCH(int, start);
        QFETCH(QString, operation);
        QFETCH(int, value);
        QFETCH(int, shown);
        CLiveFixture fx;
        CSpeedWnd speed;
        CDimmerWnd dimmers;
        // The common base reaches the slider control and OnDefault for either pane.
        CLiveFaderWnd* pane = dimmer ? static_cast<CLiveFaderWnd*>(&dimmers) : &speed;
        // A reference into the show's options for the chosen fader, so the checks read what the
        // pane wrote.
        int& live = dimmer ? fx.show().liveOpt.nDimmer : fx.show().liveOpt.nSpeed;
        QCOMPARE(live, 50); // building the panes writes nothing
        live = start;
        // The number after the space, for example 150 from "set 150"; for "increase" the section
        // is empty and gives 0, which that branch ignores.
        const int argument = operation.section(' ', 1).toInt();
        if (operation == "increase")
            dimmer ? dimmers.IncreaseDimmer() : speed.IncreaseSpeed();
        else if (operation == "decrease")
            dimmer ? dimmers.DecreaseDimmer() : speed.DecreaseSpeed();
        else if (operation.startsWith("set"))
            dimmer ? dimmers.SetDimmerValue(argument) : speed.SetSpeedValue(argument);
        else if (operation.startsWith("raw"))
            dimmer ? dimmers.SetDimmer(argument) : speed.SetSpeed(argument);
        else if (operation.startsWith("fader"))
            pane->pSliderCtrl->pSpinBox->setValue(argument);
        else
            pane->OnDefault();
        QCOMPARE(live, value);
        QCOMPARE(pane->pSliderCtrl->pSpinBox->value(), shown);
    }

    void colourOverride()
    {
        CLiveFixture fx;
        CColorWnd pane;
        const liveOptions& live = fx.show().liveOpt;
        CColorCircle* circle = pane.pColorPicker->pCircle;
        // Before live mode a reported colour is not the user's.
        circle->SetGTColor(CGTColor(1, 2, 3, 4), false);
        // Nothing is written while the host is not in live mode.
        QVERIFY(!live.bColorOverride && !pane.pCheckBox->isChecked());

        // In live mode a reported colour switches the override on, checks the box and copies all
        // four channels.
        fx.host.bLiveMode = true;
        circle->SetGTColor(CGTColor(10, 20, 30, 40), false);
        QVERIFY(live.bColorOverride && pane.pCheckBox->isChecked());
        QCOMPARE(CGTColor(live.ucRed, live.ucGreen, live.ucBlue, live.ucWhite), CGTColor(10, 20, 30, 40));

        // Unchecking switches the override off and keeps the last colour; checking writes the
        // picker's colour again.
        pane.pCheckBox->setChecked(false);
        QVERIFY(!live.bColorOverride);
        // Unchecking keeps the last colour in the options; green is still 20.
        QCOMPARE(live.ucGreen, uchar(20));
        circle->SetGTColor(CGTColor(5, 6, 7, 8), true);
        // Checking writes the picker's current colour, 5,6,7,8, over the kept 10,20,30,40.
        pane.pCheckBox->setChecked(true);
        QVERIFY(live.bColorOverride);
        QCOMPARE(CGTColor(live.ucRed, live.ucGreen, live.ucBlue, live.ucWhite), CGTColor(5, 6, 7, 8));
    }
};

// QTEST_MAIN builds the application and runs each private slot in turn, and each _data slot
// supplies the rows for its test.
QTEST_MAIN(TestLiveMasters)
#include "tst_livemasters.moc"
