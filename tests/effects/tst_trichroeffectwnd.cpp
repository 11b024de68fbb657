// The sequencer editor: its defaults, the size range by entry count, the controls each pattern
// uses, speed and intensity changes that keep the frames, and colours from the lent picker.
#include "base/picturenames.h"
#include "effects/trichroeffectwnd.h"
#include "effects/trichropreviewwnd.h"
#include "tests/effects/effectswndrig.h"
#include "widgets/colorchooser.h"
#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "widgets/sliderctrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace
{
// An editor over n entries (fixtures of no profile: nothing is written) of a show of its own.
struct CEditorRig
{
    CTestShow t{4};
    CEffectGenerator g;
    std::unique_ptr<CTrichroEffectWnd> editor;

    // Gives the generator `entries` null fixtures on beam 0, so the editor sees that many entries
    // without any real fixture; the colour picker is lent and is absent by default.
    explicit CEditorRig(int entries, CColorPicker* picker = nullptr)
    {
        g.fixtArray = QVector<CFixture*>(entries, nullptr);
        g.beamArray = QVector<int>(entries, 0);
        g.nEntries = entries;
        // Built last because the constructor already reads the generator: the size range's maximum
        // equals `entries` right after construction.
        editor = std::make_unique<CTrichroEffectWnd>(&g, nullptr, picker, false);
    }
};

// QIcon has no value equality, so two icons are compared as images rendered at the same 24×16
// size.
QImage IconImage(const QIcon& icon)
{
    return icon.pixmap(24, 16).toImage();
}
} // namespace

class TestTrichroEffectWnd : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        CEditorRig rig(10);
        CTrichroEffectWnd& e = *rig.editor;
        // The editor takes the effect the generator holds rather than one of its own, so both
        // sides see every change.
        QCOMPARE(rig.g.pEffect, e.pEffect);
        QCOMPARE(e.pKindCombo->currentIndex(), 0);
        // Eight colour cells are visible by default, and the size starts at 2 within 1 .. entries.
        QCOMPARE(e.pColorChooser->nNbVisible, 8);
        QCOMPARE(e.pSizeCtrl->pSpinBox->value(), 2);
        QCOMPARE(e.pSizeCtrl->pSpinBox->minimum(), 1);
        QCOMPARE(e.pSizeCtrl->pSpinBox->maximum(), 10);
        QCOMPARE(e.pSpeedCtrl->pSpinBox->value(), 18);
        QCOMPARE(e.pIntensityCtrl->pSpinBox->value(), 100);
        QVERIFY(e.pFadeCheck->isChecked());
        QVERIFY(!e.pLoopCheck->isChecked() && !e.pContinueCheck->isChecked());
        QVERIFY(!e.pContinueCheck->isEnabled() && e.pLoopCheck->isEnabled());
        QCOMPARE(IconImage(e.pDirButton->icon()), IconImage(QIcon(GTPictures::DirRight)));
        QCOMPARE(e.pColorChooser->colorArray[0], CGTColor(0, 57, 229));
        QCOMPARE(e.pColorChooser->colorArray[9], CGTColor(76, 121, 254));
        // Computed and playing, the fixtures show it.
        QVERIFY(rig.g.nSteps > 0);
        QVERIFY(e.pPreviewWnd->bPlaying);
        // Speed 18 gives 120 ms a step; with speed 1 → 800 and 20 → 40 in the speed test, the
        // three sit on 840 − 40 × speed.
        QCOMPARE(e.pPreviewWnd->nStepTime, 120);
        QVERIFY(rig.t.show.bEffectPlaying);

        // Each call flips `bReverse` and swaps the direction button's arrow to match.
        e.OnSwitchDirection();
        QVERIFY(e.pEffect->bReverse);
        QCOMPARE(IconImage(e.pDirButton->icon()), IconImage(QIcon(GTPictures::DirLeft)));
    }

    void sizeRange_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("size");
        // Below 300 entries the size range starts at 1 with size 2; from 300 on, its low end is 6%
        // of the count (300 → 18, 500 → 30) and the size starts there, in the spin box and the
        // effect alike.
        QTest::newRow("299") << 299 << 1 << 2;
        QTest::newRow("300") << 300 << 18 << 18;
        QTest::newRow("500") << 500 << 30 << 30;
    }
    void sizeRange()
    {
        QFETCH(int, entries);
        QFETCH(int, low);
        QFETCH(int, size);
        CEditorRig rig(entries);
        QCOMPARE(rig.editor->pSizeCtrl->pSpinBox->minimum(), low);
        QCOMPARE(rig.editor->pSizeCtrl->pSpinBox->maximum(), entries);
        QCOMPARE(rig.editor->pSizeCtrl->pSpinBox->value(), size);
        QCOMPARE(rig.editor->pEffect->nSize, size);
    }

    void controlsByKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("options");
        QTest::addColumn<bool>("cont");
        QTest::addColumn<bool>("countFree");
        // Index 0 of the combo is Rainbow; only Wave keeps direction, fade and loop and enables
        // Continue, and it fixes the count at 2.
        QTest::newRow("Wave") << 1 << true << true << false;
        QTest::newRow("Half wave") << 2 << false << false << true;
        QTest::newRow("Random") << 3 << false << false << true;
        QTest::newRow("Wagons") << 4 << false << false << true;
    }
    void controlsByKind()
    {
        QFETCH(int, kind);
        QFETCH(bool, options);
        QFETCH(bool, cont);
        QFETCH(bool, countFree);
        CEditorRig rig(20);
        CTrichroEffectWnd& e = *rig.editor;
        // The combo's own change drives the editor, which copies the index into the effect's
        // `nKind` and re-enables controls.
        e.pKindCombo->setCurrentIndex(kind);
        QCOMPARE(e.pEffect->nKind, kind);
        QCOMPARE(e.pDirButton->isEnabled(), options);
        QCOMPARE(e.pFadeCheck->isEnabled(), options);
        QCOMPARE(e.pLoopCheck->isEnabled(), options);
        QCOMPARE(e.pContinueCheck->isEnabled(), cont);
        QCOMPARE(e.pNumCtrl->isEnabled(), countFree);
        // Wave forces two colours into the effect, the chooser and the count spin box; the other
        // kinds leave the default 8.
        QCOMPARE(e.pEffect->nCount, countFree ? 8 : 2);
        QCOMPARE(e.pColorChooser->nNbVisible, countFree ? 8 : 2);
        QCOMPARE(e.pNumCtrl->pSpinBox->value(), countFree ? 8 : 2);
        // Back to Rainbow: the count is free again and stays where Wave put it.
        e.pKindCombo->setCurrentIndex(0);
        QVERIFY(e.pNumCtrl->isEnabled());
        QCOMPARE(e.pEffect->nCount, countFree ? 8 : 2);
        // The count spin box sets both the effect's count and how many chooser cells show.
        e.pNumCtrl->pSpinBox->setValue(5);
        QCOMPARE(e.pEffect->nCount, 5);
        QCOMPARE(e.pColorChooser->nNbVisible, 5);
    }

    void speedAndIntensityKeepTheFrames_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("stepTime");
        QTest::newRow("1") << 1 << 800;
        QTest::newRow("20") << 20 << 40;
    }
    void speedAndIntensityKeepTheFrames()
    {
        QFETCH(int, speed);
        QFETCH(int, stepTime);
        CEditorRig rig(10);
        CTrichroEffectWnd& e = *rig.editor;
        // Three ticks of 120 ms, one step time each, move the preview past frame 0.
        for (int i = 0; i < 3; ++i)
            e.OnTimer(120);
        const int frame = e.pPreviewWnd->nCurFrame;
        QVERIFY(frame > 0);
        e.pSpeedCtrl->pSpinBox->setValue(speed);
        QCOMPARE(e.pEffect->nStepTime, stepTime);
        QCOMPARE(e.pPreviewWnd->nStepTime, stepTime);
        QCOMPARE(e.pPreviewWnd->nCurFrame, frame);
        // `blueArray` holds the computed frame colours and `outBlueArray` what goes out; at
        // intensity 100 they match.
        const QByteArray raw = rig.g.colorFixtArray[0]->blueArray;
        QCOMPARE(rig.g.colorFixtArray[0]->outBlueArray, raw);
        // Intensity 50 scales only the output, so the frame position and playing state survive.
        e.pIntensityCtrl->pSpinBox->setValue(50);
        QCOMPARE(e.pPreviewWnd->nCurFrame, frame);
        QVERIFY(e.pPreviewWnd->bPlaying);
        // Only the output colours change.
        QCOMPARE(rig.g.colorFixtArray[0]->blueArray, raw);
        QVERIFY(rig.g.colorFixtArray[0]->outBlueArray != raw);
        // A change of the frames starts again from the first.
        e.pKindCombo->setCurrentIndex(3);
        QCOMPARE(e.pPreviewWnd->nCurFrame, 0);
    }

    void pickerRecoloursTheSelectedCells()
    {
        CColorPicker picker(false, false, false);
        CEditorRig rig(10, &picker);
        CTrichroEffectWnd& e = *rig.editor;
        // On construction the lent picker already shows cell 0's colour.
        QCOMPARE(picker.pCircle->GetGTColor(), CGTColor(0, 57, 229));
        e.pColorChooser->selArray = {1, 3};
        // The picker's colour, white component included, goes to every selected cell in both the
        // chooser and the effect.
        emit picker.colorChanged(10, 20, 30, 0);
        for (int cell : {1, 3})
        {
            QCOMPARE(e.pColorChooser->colorArray[cell], CGTColor(10, 20, 30, 0));
            QCOMPARE(e.pEffect->colorArray[cell], CGTColor(10, 20, 30, 0));
        }
        // Cell 2 is not selected, so it keeps its default colour.
        QCOMPARE(e.pEffect->colorArray[2], CGTColor(76, 254, 121));
        // Clicking a cell shows its colour in the picker without changing any cell.
        emit e.pColorChooser->selChanged(2);
        QCOMPARE(picker.pCircle->GetGTColor(), CGTColor(76, 254, 121));
        QCOMPARE(e.pEffect->colorArray[2], CGTColor(76, 254, 121));
    }

    void withoutPickerACellOnlySelects()
    {
        CEditorRig rig(10);
        // With no picker, a selection change has nothing to load a colour into, and cell 4 keeps
        // its default.
        emit rig.editor->pColorChooser->selChanged(4);
        QCOMPARE(rig.editor->pEffect->colorArray[4], CGTColor(255, 197, 25));
    }
};

QTEST_MAIN(TestTrichroEffectWnd)
#include "tst_trichroeffectwnd.moc"
