#include "effects/curveeffectwnd.h"
#include "effects/directionctrl.h"
#include "effects/drawcurvectrl.h"
#include "effects/engine/effectgenerator.h"
#include "model/dmxbuffer.h"
#include "model/fixture.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/matrix.h"
#include "tests/effects/effectrig.h"
#include "tests/support/testshow.h"
#include "widgets/gttimeedit.h"
#include "widgets/sliderctrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

#include <memory>

// The curve editor: the channels it offers, the parameters it edits and the levels its tick writes
// into the show's work levels (and puts back).
class TestCurveEffectWnd : public QObject
{
    Q_OBJECT

    // Fixtures of the given profiles (one per code), selected, one entry each; every work level
    // starts at 9 so that writes and restores show.
    struct Rig
    {
        explicit Rig(const QStringList& codes, int beams = 0)
        {
            int address = 0;
            for (const QString& code : codes)
            {
                CFixtureProfile* profile = t.Own(MakeTestProfile(code, beams));
                profile->strPath = code;
                fixtures << t.Patch(profile, address);
                address += 20;
            }
            for (int u = 0; u < t.show.nNbUniverses; ++u)
                memset(t.show.workDmxArray[u], 9, DMX_UNIVERSE_SIZE);
            t.show.selFixtArray = fixtures;
            t.show.UpdateSelection();
            SetEntries(generator, fixtures);
        }
        Rig(const QString& code, int count) : Rig(QStringList(count, code)) {}

        int Level(int fixture, int channel) const
        {
            const CFixture* f = fixtures.at(fixture);
            return GTDmxRead(t.show.workDmxArray, t.show.nNbUniverses, f->nUniverse, f->nAddress + channel);
        }
        std::unique_ptr<CCurveEffectWnd> Open(CMatrix* matrix = nullptr)
        {
            return std::make_unique<CCurveEffectWnd>(&generator, matrix);
        }

        CTestShow t;
        QList<CFixture*> fixtures;
        CEffectGenerator generator;
    };

    static QStringList RowNames(const CCurveEffectWnd& wnd)
    {
        QStringList names;
        for (int r = 0; r < wnd.pTable->rowCount(); ++r)
            names << wnd.pTable->item(r, 0)->text();
        return names;
    }

    static bool AllWorkLevelsAre(const CShow& show, uchar level)
    {
        for (int u = 0; u < show.nNbUniverses; ++u)
            for (int a = 0; a < DMX_UNIVERSE_SIZE; ++a)
                if (show.workDmxArray[u][a] != level)
                    return false;
        return true;
    }

private slots:
    // Three RGB fixtures: R, G and B only, Red selected with the default parameters, nothing
    // written until a row is checked.
    void defaults()
    {
        Rig rig("R G B", 3);
        auto wnd = rig.Open();
        QCOMPARE(RowNames(*wnd), QStringList({"R", "G", "B"}));
        QCOMPARE(wnd->nNbChannels, 3);
        QCOMPARE(wnd->pTable->currentRow(), 0);
        QVERIFY(!wnd->bUpdating);
        for (int r = 0; r < 3; ++r)
            QVERIFY(!wnd->CheckBox(r)->isChecked());
        QCOMPARE(wnd->pCurveCombo->count(), 4);
        QCOMPARE(wnd->pCurveCombo->currentIndex(), 0);
        QCOMPARE(wnd->pPhiSlider->pSpinBox->value(), 0);
        QCOMPARE(wnd->pPrecSlider->pSpinBox->value(), 2);
        QCOMPARE(wnd->pAmpliSlider->pSpinBox->value(), 255);
        QCOMPARE(wnd->pPhaseSlider->pSpinBox->value(), 0);
        QCOMPARE(wnd->pRatioSlider->pSpinBox->value(), 5);
        QCOMPARE(wnd->pOffsetSlider->pSpinBox->value(), 127);
        QCOMPARE(wnd->pTotalTimeEdit->time(), QTime(0, 0, 10));
        QVERIFY(!wnd->pDirCtrl);
        QCOMPARE(wnd->pEffect->nNbSteps, 50);
        QCOMPARE(wnd->pEffect->fStepTime, 200.0f);
        QCOMPARE(wnd->pDrawCtrl->nNbPoints, 50);
        QVERIFY(!wnd->pDrawCtrl->bPlaying);
        QVERIFY(rig.t.show.bEffectPlaying);
        // Red is computed at once into one record per fixture.
        QCOMPARE(wnd->pEffect->fixtArray[0].size(), 3);
        QCOMPARE(wnd->pEffect->fixtArray[0][2]->levelArray.size(), CURVE_SAMPLES);
        for (int i = 0; i < 20; ++i)
            wnd->OnTimer(25);
        QVERIFY(AllWorkLevelsAre(rig.t.show, 9));
    }

    // Checking Green (not the current row) selects it, starts its line and plays it: the green
    // channel of every fixture follows the blend of its frames; red stays.
    void checkSelectsAndPlays()
    {
        Rig rig("R G B", 3);
        auto wnd = rig.Open();
        wnd->CheckBox(1)->setChecked(true);
        QCOMPARE(wnd->pTable->currentRow(), 1);
        QCOMPARE(wnd->pEffect->nCurChannel, 1);
        QVERIFY(wnd->pEffect->checkArray[1]);
        QVERIFY(wnd->pDrawCtrl->bPlaying);
        QCOMPARE(wnd->pDrawCtrl->pSamples, wnd->pEffect->sampleArray[1].constData());

        // 50 steps of 200 ms, 4 frames a step: 300 ms are half way from frame 4 to frame 8.
        for (int i = 0; i < 12; ++i)
            wnd->OnTimer(25);
        QCOMPARE(wnd->nCurFrame, 4);
        QCOMPARE(wnd->nNextFrame, 8);
        const QByteArray& frames = wnd->pEffect->fixtArray[1][0]->levelArray;
        const int expected = int(float(uchar(frames[8])) * 0.5f + float(uchar(frames[4])) * 0.5f);
        for (int f = 0; f < 3; ++f)
        {
            QCOMPARE(rig.Level(f, 1), expected);
            QCOMPARE(rig.Level(f, 0), 9);
        }
        QCOMPARE(wnd->pDrawCtrl->nCurPos, 6);

        // A tick far longer than the loop lands inside it again.
        wnd->OnTimer(123457);
        QVERIFY(wnd->nCurFrame >= 0 && wnd->nCurFrame < CURVE_SAMPLES);
        QVERIFY(wnd->nNextFrame >= 0 && wnd->nNextFrame < CURVE_SAMPLES);
        QVERIFY(wnd->pDrawCtrl->nCurPos >= 0 && wnd->pDrawCtrl->nCurPos < CURVE_SAMPLES);
    }

    // Unchecking puts back the opening levels of the row's channels, on every colour group of
    // every fixture; the levels changed since on other channels stay.
    void uncheckRestores()
    {
        const QString twoGroups = "R@0 G@0 B@0 R@1 G@1 B@1";
        Rig rig(QStringList{twoGroups, twoGroups}, 2);
        rig.t.show.workDmxArray[0][20 + 3] = 77; // red of the second group of the second fixture
        auto wnd = rig.Open();
        QCOMPARE(RowNames(*wnd), QStringList({"R@0", "G@0", "B@0"}));
        wnd->CheckBox(0)->setChecked(true);
        wnd->CheckBox(2)->setChecked(true);
        QCOMPARE(wnd->pTable->currentRow(), 2);
        wnd->nCurFrame = 50; // near the top of the sine
        wnd->nNextFrame = 50;
        wnd->OnTimer(1);
        for (int f = 0; f < 2; ++f)
            for (int c : {0, 2, 3, 5})
                QVERIFY2(rig.Level(f, c) > 200, qPrintable(QStringLiteral("%1/%2").arg(f).arg(c)));
        rig.t.show.workDmxArray[0][1] = 66; // green, no row of its own checked

        wnd->CheckBox(0)->setChecked(false);
        QCOMPARE(wnd->pTable->currentRow(), 0);
        QVERIFY(!wnd->pDrawCtrl->bPlaying);
        QCOMPARE(rig.Level(0, 0), 9);
        QCOMPARE(rig.Level(0, 3), 9);
        QCOMPARE(rig.Level(1, 0), 9);
        QCOMPARE(rig.Level(1, 3), 77);
        QVERIFY(rig.Level(1, 2) > 200); // blue still checked
        QCOMPARE(rig.Level(0, 1), 66);
        wnd->OnTimer(25);
        QCOMPARE(rig.Level(1, 3), 77);
        QVERIFY(rig.Level(1, 5) > 200);
    }

    void precision_data()
    {
        QTest::addColumn<int>("prec");
        QTest::addColumn<int>("steps");
        QTest::addColumn<float>("stepTime");
        QTest::newRow("1") << 1 << 25 << 400.0f;
        QTest::newRow("2") << 2 << 50 << 200.0f;
        QTest::newRow("3") << 3 << 100 << 100.0f;
        QTest::newRow("4") << 4 << 200 << 50.0f;
    }
    void precision()
    {
        QFETCH(int, prec);
        QFETCH(int, steps);
        QFETCH(float, stepTime);
        Rig rig("R G B", 2);
        auto wnd = rig.Open();
        wnd->pPrecSlider->pSpinBox->setValue(prec == 2 ? 1 : 2);
        wnd->pPrecSlider->pSpinBox->setValue(prec);
        QCOMPARE(wnd->pEffect->nPrecision, prec);
        QCOMPARE(wnd->pEffect->nNbSteps, steps);
        QCOMPARE(wnd->pEffect->fStepTime, stepTime);
        QCOMPARE(wnd->pDrawCtrl->nNbPoints, steps);
    }

    void duration_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("total");
        QTest::newRow("zero") << QTime(0, 0) << 40;
        QTest::newRow("40 ms") << QTime(0, 0, 0, 40) << 40;
        QTest::newRow("80 ms") << QTime(0, 0, 0, 80) << 80;
        QTest::newRow("2 min 3.5 s") << QTime(0, 2, 3, 500) << 123500;
    }
    void duration()
    {
        QFETCH(QTime, time);
        QFETCH(int, total);
        Rig rig("R G B", 2);
        auto wnd = rig.Open();
        wnd->OnTimeChanged(time);
        QCOMPARE(wnd->pEffect->nTotalTime, total);
        QCOMPARE(wnd->pEffect->fStepTime, float(total) / 50.0f);
    }

    // On a matrix, a direction other than the centre lifts Phi below 20 to 20; the centre leaves it.
    void directionLiftsPhasing()
    {
        Rig rig("R G B", 4);
        CMatrix* matrix = rig.t.show.AddMatrix(rig.fixtures[0]->pProfile, 0, 2, 2, nullptr);
        auto wnd = rig.Open(matrix);
        QVERIFY(wnd->pDirCtrl);
        QVERIFY(wnd->pEffect->bMatrix);
        QCOMPARE(rig.generator.nRows, 2);
        QCOMPARE(rig.generator.nCols, 2);
        wnd->pPhiSlider->pSpinBox->setValue(5);
        wnd->OnDirectionChanged(eFullDirCenter);
        QCOMPARE(wnd->pEffect->paramArray[0].nPhasing, 5);
        wnd->OnDirectionChanged(eFullDirRightUp);
        QCOMPARE(wnd->pEffect->paramArray[0].eDir, eFullDirRightUp);
        QCOMPARE(wnd->pEffect->paramArray[0].nPhasing, 20);
        QCOMPARE(wnd->pPhiSlider->pSpinBox->value(), 20);
        wnd->pPhiSlider->pSpinBox->setValue(35);
        wnd->OnDirectionChanged(eFullDirDown);
        QCOMPARE(wnd->pEffect->paramArray[0].nPhasing, 35);
        // Another row shows its own direction, and coming back shows this one's.
        wnd->pTable->setCurrentCell(1, 0);
        QCOMPARE(wnd->pDirCtrl->eDir, eFullDirCenter);
        QCOMPARE(wnd->pPhiSlider->pSpinBox->value(), 0);
        wnd->pTable->setCurrentCell(0, 0);
        QCOMPARE(wnd->pDirCtrl->eDir, eFullDirDown);
    }

    // The fader keeps the ratio the user set; the adjusted one shows once the row is selected again.
    void ratioShownAfterReselect()
    {
        Rig rig("R G B", 2);
        auto wnd = rig.Open();
        wnd->pCurveCombo->setCurrentIndex(1);
        QCOMPARE(wnd->pEffect->paramArray[0].nCurveType, 1);
        wnd->pRatioSlider->pSpinBox->setValue(6);
        wnd->pRatioSlider->pSpinBox->setValue(5);
        QCOMPARE(wnd->pEffect->paramArray[0].fRatio, 8.0f);
        QCOMPARE(wnd->pRatioSlider->pSpinBox->value(), 5);
        wnd->pTable->setCurrentCell(1, 0);
        QCOMPARE(wnd->pCurveCombo->currentIndex(), 0);
        wnd->pTable->setCurrentCell(0, 0);
        QCOMPARE(wnd->pRatioSlider->pSpinBox->value(), 8);
        QCOMPARE(wnd->pCurveCombo->currentIndex(), 1);
    }

    // A 16-bit channel at t = 0.5 between 0/0 and 255/255: coarse 127, fine 255.
    void sixteenBitBlend()
    {
        Rig rig("X~ X", 2);
        auto wnd = rig.Open();
        QCOMPARE(RowNames(*wnd).size(), 2); // the fine channel has no row
        QVERIFY(wnd->pEffect->paramArray[0].b16Bits);
        QVERIFY(!wnd->pEffect->paramArray[1].b16Bits);
        wnd->CheckBox(0)->setChecked(true);
        for (CEffectFixture* record : wnd->pEffect->fixtArray[0])
        {
            record->levelArray.fill(char(0));
            record->fineLevelArray.fill(char(0));
            record->levelArray[1] = char(255);
            record->fineLevelArray[1] = char(255);
        }
        wnd->InitPlayPos();
        wnd->fElapsed = wnd->pEffect->fStepTime / 2;
        wnd->OnTimer(0);
        for (int f = 0; f < 2; ++f)
        {
            QCOMPARE(rig.Level(f, 0), 127);
            QCOMPARE(rig.Level(f, 1), 255);
            QCOMPARE(rig.Level(f, 2), 9);
        }
    }

    // The first fixture's pan is 8-bit, the second's 16-bit: the second still gets fine levels,
    // the first only its coarse byte (its tilt untouched); unchecking restores both bytes.
    void mixedPanResolutions()
    {
        Rig rig(QStringList{"P T", "P~ T~"});
        auto wnd = rig.Open();
        QCOMPARE(RowNames(*wnd), QStringList({"P", "T"}));
        QVERIFY(wnd->pEffect->paramArray[0].b16Bits);
        wnd->CheckBox(0)->setChecked(true);
        const CEffectFixture* second = wnd->pEffect->fixtArray[0][1];
        QCOMPARE(second->fineLevelArray.size(), CURVE_SAMPLES);
        for (int i = 0; i < 40; ++i)
            wnd->OnTimer(25);
        wnd->fElapsed = 0;
        wnd->OnTimer(0);
        const int cur = wnd->nCurFrame;
        QCOMPARE(rig.Level(1, 0), int(uchar(second->levelArray[cur])));
        QCOMPARE(rig.Level(1, 1), int(uchar(second->fineLevelArray[cur])));
        QCOMPARE(rig.Level(0, 0), int(uchar(wnd->pEffect->fixtArray[0][0]->levelArray[cur])));
        QCOMPARE(rig.Level(0, 1), 9);
        QCOMPARE(rig.Level(1, 2), 9);
        wnd->CheckBox(0)->setChecked(false);
        QVERIFY(AllWorkLevelsAre(rig.t.show, 9));
    }

    // No channel to offer: an empty table, and every control and tick does nothing.
    void emptySelectionIgnoresControls()
    {
        Rig rig(QStringList{"R G B", "P T"});
        QVERIFY(!rig.t.show.bSelColor && !rig.t.show.bSelPanTilt && !rig.t.show.bSelSameProfile);
        auto wnd = rig.Open();
        QCOMPARE(wnd->pTable->rowCount(), 0);
        QVERIFY(wnd->bUpdating);
        wnd->pCurveCombo->setCurrentIndex(2);
        for (CSliderCtrl* f : {wnd->pPhiSlider, wnd->pPrecSlider, wnd->pAmpliSlider, wnd->pPhaseSlider,
                               wnd->pRatioSlider, wnd->pOffsetSlider})
            f->pSpinBox->setValue(f->pSpinBox->minimum() + 1);
        wnd->OnTimeChanged(QTime(0, 0, 3));
        wnd->OnDirectionChanged(eFullDirLeft);
        wnd->OnSelChanged();
        for (int i = 0; i < 10; ++i)
            wnd->OnTimer(25);
        QVERIFY(wnd->pEffect->paramArray.isEmpty());
        QCOMPARE(wnd->pEffect->nNbSteps, 50);
        QCOMPARE(wnd->pEffect->nTotalTime, 10000);
        QVERIFY(AllWorkLevelsAre(rig.t.show, 9));
    }
};

QTEST_MAIN(TestCurveEffectWnd)
#include "tst_curveeffectwnd.moc"
