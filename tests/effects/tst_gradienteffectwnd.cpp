#include "effects/engine/effectgenerator.h"
#include "effects/gradientctrl.h"
#include "effects/gradienteffectwnd.h"
#include "model/fixture.h"
#include "tests/effects/effectrig.h"
#include "tests/support/testshow.h"
#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "widgets/gttimeedit.h"
#include "widgets/sliderctrl.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

// The gradient editor: its defaults, the pegs it edits with the picker and the levels its tick
// writes into the show.
class TestGradientEffectWnd : public QObject
{
    Q_OBJECT

    struct Rig
    {
        explicit Rig(const QString& channels = "R G B", int count = 3)
        {
            profile = t.Own(MakeTestProfile(channels));
            for (int i = 0; i < count; ++i)
                fixtures << t.Patch(profile, i * 10);
            SetEntries(generator, fixtures);
        }
        // The level of a fixture's channel in the show's work levels.
        int Level(int fixture, int channel) const
        {
            const CFixture* f = fixtures.at(fixture);
            return t.show.workDmxArray[f->nUniverse][f->nAddress + channel];
        }
        void Ticks(CGradientEffectWnd& wnd, int ms)
        {
            for (int spent = 0; spent < ms; spent += 25)
                wnd.OnTimer(25);
        }

        CTestShow t;
        CFixtureProfile* profile = nullptr;
        QList<CFixture*> fixtures;
        CEffectGenerator generator;
        CColorPicker picker{true, false, false};
    };

private slots:
    void defaults()
    {
        Rig rig;
        rig.picker.pCircle->SetGTColor(CGTColor(10, 20, 30, 0), true);
        CGradientEffectWnd wnd(&rig.generator, &rig.picker, false);
        QCOMPARE(wnd.pEffect->nMode, 0);
        QVERIFY(wnd.pStaticButton->isChecked());
        QCOMPARE(wnd.pEffect->nTotalTime, 10000);
        QCOMPARE(wnd.pTimeEdit->time(), QTime(0, 0, 10));
        QCOMPARE(wnd.pEffect->colorArray,
                 QList<CGTColor>({CGTColor(0, 0, 0, 0), CGTColor(255, 255, 255, 0)}));
        QCOMPARE(wnd.pGradientCtrl->nSelPeg, 0);
        QVERIFY(!wnd.pDeleteButton->isEnabled());
        QCOMPARE(rig.picker.pCircle->GetGTColor(), CGTColor(0, 0, 0, 0));
        QCOMPARE(wnd.pIntensityCtrl->pSpinBox->value(), 100);
        QVERIFY(rig.t.show.bEffectPlaying);
        // Static: every fixture takes its own sample of the gradient at once.
        wnd.OnTimer(25);
        QCOMPARE(rig.Level(0, 0), 0);
        QVERIFY(rig.Level(1, 0) > 0 && rig.Level(1, 0) < rig.Level(2, 0));
    }

    // Frames of 40 and 10000 ms: black fades to white over 10 s and jumps back within 40 ms.
    void dynamicPlayback()
    {
        Rig rig;
        CGradientEffectWnd wnd(&rig.generator, &rig.picker, false);
        wnd.pDynamicButton->click();
        QCOMPARE(wnd.pEffect->nMode, 1);
        QCOMPARE(rig.generator.nSteps, 2);
        QCOMPARE(wnd.pEffect->timeArray, QList<int>({40, 10000}));
        QCOMPARE(wnd.nFrameTime, 10000);
        rig.Ticks(wnd, 5000);
        QVERIFY(qAbs(rig.Level(1, 0) - 127) <= 1);
        QCOMPARE(rig.Level(0, 0), rig.Level(2, 2));
        rig.Ticks(wnd, 5000);
        QCOMPARE(wnd.nCurFrame, 1);
        QCOMPARE(wnd.nFrameTime, 40);
        QCOMPARE(rig.Level(0, 0), 255);
        rig.Ticks(wnd, 50);
        QCOMPARE(wnd.nCurFrame, 0);
        QCOMPARE(rig.Level(0, 0), 0);
    }

    void deletePegs()
    {
        Rig rig;
        CGradientEffectWnd wnd(&rig.generator, &rig.picker, false);
        wnd.pGradientCtrl->AddPeg(0.5, CGTColor(255, 0, 0, 0));
        QCOMPARE(wnd.pGradientCtrl->nSelPeg, 1);
        QVERIFY(wnd.pDeleteButton->isEnabled());
        QCOMPARE(rig.picker.pCircle->GetGTColor(), CGTColor(255, 0, 0, 0));
        wnd.OnSelPegChanged(2);
        QVERIFY(!wnd.pDeleteButton->isEnabled());
        wnd.OnSelPegChanged(1);
        wnd.pDynamicButton->click();
        QCOMPARE(rig.generator.nSteps, 3);
        // Playing towards the last frame when the peg goes: both indexes rewind.
        rig.Ticks(wnd, 5100);
        QCOMPARE(wnd.nNextFrame, 2);
        wnd.pDeleteButton->pressed();
        QCOMPARE(wnd.pGradientCtrl->pegPosArray, QList<double>({0.0, 1.0}));
        QCOMPARE(wnd.pGradientCtrl->nSelPeg, -1);
        QCOMPARE(rig.generator.nSteps, 2);
        QCOMPARE(wnd.nCurFrame, 0);
        QCOMPARE(wnd.nNextFrame, 1);
        QVERIFY(wnd.pDeleteButton->isEnabled()); // the button stays as it was
        wnd.pDeleteButton->pressed();
        QCOMPARE(wnd.pGradientCtrl->pegPosArray.size(), 2);
        rig.Ticks(wnd, 100);
    }

    // A picker colour goes to the selected peg; with none selected it only recomputes.
    void pickerColours()
    {
        Rig rig;
        CGradientEffectWnd wnd(&rig.generator, &rig.picker, false);
        emit rig.picker.colorChanged(0, 0, 200, 0);
        QCOMPARE(wnd.pEffect->colorArray.at(0), CGTColor(0, 0, 200, 0));
        wnd.OnTimer(25);
        QCOMPARE(rig.Level(0, 2), 200);
        wnd.pGradientCtrl->nSelPeg = -1;
        wnd.OnSelPegChanged(-1);
        QVERIFY(!wnd.pDeleteButton->isEnabled());
        emit rig.picker.colorChanged(9, 9, 9, 0);
        QCOMPARE(wnd.pEffect->colorArray,
                 QList<CGTColor>({CGTColor(0, 0, 200, 0), CGTColor(255, 255, 255, 0)}));
    }

    void writers_data()
    {
        QTest::addColumn<QString>("channels");
        QTest::addColumn<bool>("dimmer");
        QTest::addColumn<QList<int>>("levels");
        QTest::newRow("CMY inverted") << "C M Y" << false << QList<int>({0, 255, 255});
        QTest::newRow("dimmer from pure red") << "D" << true << QList<int>({85});
        QTest::newRow("white never inverted") << "C M Y W" << false << QList<int>({0, 255, 255, 0});
    }
    void writers()
    {
        QFETCH(QString, channels);
        QFETCH(bool, dimmer);
        QFETCH(QList<int>, levels);
        Rig rig(channels, 1);
        rig.t.show.bSelCMY = channels.startsWith('C');
        CGradientEffectWnd wnd(&rig.generator, &rig.picker, dimmer);
        // One fixture samples the first peg: make it pure red.
        emit rig.picker.colorChanged(255, 0, 0, 0);
        wnd.OnTimer(25);
        for (int c = 0; c < levels.size(); ++c)
            QCOMPARE(rig.Level(0, c), levels.at(c));
    }

    // A total of 0 gives frames of 0 ms: the tick holds the frame it leaves and divides by nothing.
    void zeroTotal()
    {
        Rig rig;
        CGradientEffectWnd wnd(&rig.generator, &rig.picker, false);
        wnd.pDynamicButton->click();
        wnd.pTimeEdit->setTime(QTime(0, 0));
        QCOMPARE(wnd.pEffect->nTotalTime, 0);
        QCOMPARE(wnd.pGradientCtrl->nTotalTime, 0);
        QCOMPARE(wnd.pGradientCtrl->fScaleStepPx, 0.0f);
        wnd.UpdateEffect(true);
        QCOMPARE(wnd.nFrameTime, 0);
        // Into the 0 ms frame at once, holding white; the 40 ms return fades; the 0 ms frame again
        // holds black for its tick.
        const int expected[] = {255, 95, 0, 255};
        for (int level : expected)
        {
            wnd.OnTimer(25);
            QCOMPARE(rig.Level(0, 0), level);
        }
        QVERIFY(!wnd.grab().isNull());
    }

    // Intensity re-applies without moving the playback position.
    void intensityKeepsPosition()
    {
        Rig rig;
        CGradientEffectWnd wnd(&rig.generator, &rig.picker, false);
        wnd.pDynamicButton->click();
        rig.Ticks(wnd, 10000);
        const int cur = wnd.nCurFrame, elapsed = wnd.nElapsed;
        wnd.pIntensityCtrl->pSpinBox->setValue(50);
        QCOMPARE(wnd.pEffect->nIntensity, 50);
        QCOMPARE(wnd.nCurFrame, cur);
        QCOMPARE(wnd.nElapsed, elapsed);
        QVERIFY(uchar(rig.generator.colorFixtArray.at(0)->outRedArray.at(1)) < 255);
    }
};

QTEST_MAIN(TestGradientEffectWnd)
#include "tst_gradienteffectwnd.moc"
