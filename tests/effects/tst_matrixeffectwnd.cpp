/*
 * Qt Test cases for CMatrixEffectWnd, built on an 8 x 8 MatrixEditorRig that supplies the
 * generator, the matrix and the colour picker. They check the controls' starting values, which
 * controls each pattern kind enables and the count it may force, and which edits compute the
 * frames again or reset the preview. Frames() takes a snapshot of the generated frames, and Play
 * advances the preview by 25 ms ticks of OnTimer. The colour tests emit the picker's colorChanged
 * and the chooser's selChanged signals and compare the chooser's and the effect's colour arrays.
 */
#include "base/picturenames.h"
#include "effects/matrixeffectwnd.h"
#include "effects/trichropreviewwnd.h"
#include "files/gttranslate.h"
#include "tests/effects/matrixeditorrig.h"
#include "widgets/colorchooser.h"
#include "widgets/colorcircle.h"
#include "widgets/sliderctrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

// The matrix animation editor: its defaults, the controls each pattern uses, and when a change
// computes the frames again or restarts the preview.
class TestMatrixEffectWnd : public QObject
{
    Q_OBJECT

    static bool SameIcon(const QIcon& icon, const char* path)
    {
        // QIcon has no value comparison, so both icons are rendered at 32 x 24 and their images
        // are compared pixel for pixel.
        return icon.pixmap(32, 24).toImage() == QIcon(QString::fromLatin1(path)).pixmap(32, 24).toImage();
    }

    // Each call is one 25 ms tick, so 5 ticks advance the preview by 125 ms.
    static void Play(CMatrixEffectWnd& wnd, int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            wnd.OnTimer(25);
    }

private slots:
    void defaults()
    {
        MatrixEditorRig rig(8, 8);
        CMatrixEffectWnd wnd(&rig.generator, &rig.matrix, &rig.picker, false);
        QCOMPARE(wnd.pKindCombo->currentText(), CGTTranslate::GetGTWord(223));
        // There are eight pattern kinds, indexed 0 to 7 as in the patternControls rows; the last
        // one reuses the text of word 217 with " 2" appended.
        QCOMPARE(wnd.pKindCombo->count(), 8);
        QCOMPARE(wnd.pKindCombo->itemText(7), CGTTranslate::GetGTWord(217) + " 2");
        // The chooser has 10 cells but shows only as many as the count, which starts at 8.
        QCOMPARE(wnd.pColorChooser->nNbVisible, 8);
        QCOMPARE(wnd.pColorChooser->nCells, 10);
        QCOMPARE(wnd.pNumCtrl->pSpinBox->value(), 8);
        QCOMPARE(wnd.pSizeCtrl->pSpinBox->value(), 2);
        // The size maximum here is 8, on a rig of 8 by 8.
        QCOMPARE(wnd.pSizeCtrl->pSpinBox->maximum(), 8);
        // Speed 18 gives the 120 ms step checked below. With speed 20 giving 40 ms and speed 1
        // giving 800 ms in restarts, all three values fit 40 x (21 - speed).
        QCOMPARE(wnd.pSpeedCtrl->pSpinBox->value(), 18);
        QCOMPARE(wnd.pIntensityCtrl->pSpinBox->value(), 100);
        QVERIFY(wnd.pFadeCheck->isChecked());
        QVERIFY(!wnd.pComeBackCheck->isChecked());
        QVERIFY(!wnd.pVerticalCheck->isChecked());
        QVERIFY(!wnd.pVerticalCheck->isEnabled());
        QVERIFY(SameIcon(wnd.pDirButton->icon(), GTPictures::DirRight));
        QCOMPARE(wnd.pPreviewWnd->nStepTime, 120);
        QCOMPARE(rig.picker.pCircle->GetGTColor(), CGTColor(0, 57, 229, 0));
        QCOMPARE(wnd.pColorChooser->colorArray.at(9), CGTColor(76, 121, 254, 0));
        QVERIFY(rig.generator.nSteps > 0);
        QVERIFY(wnd.pPreviewWnd->bPlaying);
        QVERIFY(rig.t.show.bEffectPlaying);
        // pressed is emitted directly, without a click; it sets bReverse and swaps the arrow icon
        // to DirLeft.
        wnd.pDirButton->pressed();
        QVERIFY(wnd.pEffect->bReverse);
        QVERIFY(SameIcon(wnd.pDirButton->icon(), GTPictures::DirLeft));
    }

    // -1: the count stays free.
    void patternControls_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("direction");
        QTest::addColumn<bool>("fade");
        QTest::addColumn<bool>("loop");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("count");
        // The boolean columns say whether the direction, fade, come-back and vertical controls are
        // enabled. The last column is the count the pattern forces.
        QTest::newRow("Circles") << 0 << true << true << true << false << -1;
        QTest::newRow("Rhombus") << 1 << true << true << true << false << -1;
        QTest::newRow("Fountain") << 2 << false << false << false << true << 2;
        QTest::newRow("Headlight") << 3 << true << true << true << false << 2;
        QTest::newRow("Border Lines") << 4 << true << false << true << false << 3;
        QTest::newRow("Rainbow") << 5 << true << true << true << true << -1;
        QTest::newRow("Wave") << 6 << true << true << true << true << -1;
        QTest::newRow("Wave 2") << 7 << true << true << true << true << -1;
    }
    void patternControls()
    {
        QFETCH(int, kind);
        QFETCH(bool, direction);
        QFETCH(bool, fade);
        QFETCH(bool, loop);
        QFETCH(bool, vertical);
        QFETCH(int, count);
        MatrixEditorRig rig(8, 8);
        CMatrixEffectWnd wnd(&rig.generator, &rig.matrix, &rig.picker, false);
        wnd.pKindCombo->setCurrentIndex(kind);
        QCOMPARE(wnd.pEffect->nKind, kind);
        QCOMPARE(wnd.pDirButton->isEnabled(), direction);
        QCOMPARE(wnd.pFadeCheck->isEnabled(), fade);
        QCOMPARE(wnd.pComeBackCheck->isEnabled(), loop);
        QCOMPARE(wnd.pVerticalCheck->isEnabled(), vertical);
        QCOMPARE(wnd.pNumCtrl->isEnabled(), count < 0);
        // A free count keeps the default of 8. A forced count is written to the effect, the spin
        // box and the chooser's visible cells alike.
        QCOMPARE(wnd.pEffect->nCount, count < 0 ? 8 : count);
        QCOMPARE(wnd.pNumCtrl->pSpinBox->value(), wnd.pEffect->nCount);
        QCOMPARE(wnd.pColorChooser->nNbVisible, wnd.pEffect->nCount);
        // The checked states and the effect's flags are not touched.
        QVERIFY(wnd.pFadeCheck->isChecked() && wnd.pEffect->bFade);
        QVERIFY(rig.generator.nSteps > 0);
    }

    // A fixed count outlives its pattern; an unknown pattern is stored and otherwise ignored.
    void fixedCounts()
    {
        MatrixEditorRig rig(8, 8);
        CMatrixEffectWnd wnd(&rig.generator, &rig.matrix, &rig.picker, false);
        // Fountain forces a count of 2. Going back to circles enables the count control again but
        // keeps 2 until the spin box changes it.
        wnd.pKindCombo->setCurrentIndex(2);
        wnd.pKindCombo->setCurrentIndex(0);
        QVERIFY(wnd.pNumCtrl->isEnabled());
        QCOMPARE(wnd.pEffect->nCount, 2);
        QCOMPARE(wnd.pColorChooser->nNbVisible, 2);
        wnd.pNumCtrl->pSpinBox->setValue(5);
        QCOMPARE(wnd.pEffect->nCount, 5);
        QCOMPARE(wnd.pColorChooser->nNbVisible, 5);
        // Index 9 is past the combo's 8 entries, so OnComboChanged is called directly.
        wnd.OnComboChanged(9);
        QCOMPARE(wnd.pEffect->nKind, 9);
        QCOMPARE(wnd.pEffect->nCount, 5);
        QVERIFY(wnd.pNumCtrl->isEnabled());
    }

    // Speed only changes the step time; intensity re-applies without restarting; the pattern
    // restarts at frame 0; any other change continues from the current frame.
    void restarts()
    {
        MatrixEditorRig rig(8, 8);
        CMatrixEffectWnd wnd(&rig.generator, &rig.matrix, &rig.picker, false);
        const QByteArray frames = rig.Frames();
        wnd.pEffect->nSize = 4; // not computed unless something computes again
        wnd.pSpeedCtrl->pSpinBox->setValue(20);
        QCOMPARE(wnd.pEffect->nStepTime, 40);
        QCOMPARE(wnd.pPreviewWnd->nStepTime, 40);
        wnd.pSpeedCtrl->pSpinBox->setValue(1);
        QCOMPARE(wnd.pEffect->nStepTime, 800);
        QCOMPARE(wnd.pPreviewWnd->nStepTime, 800);
        // The frames are unchanged, so neither speed change computed them again; if one had, the
        // nSize of 4 would show in them.
        QCOMPARE(rig.Frames(), frames);
        wnd.pEffect->nSize = 2;

        wnd.pSpeedCtrl->pSpinBox->setValue(20);
        // Five 25 ms ticks at 40 ms steps move the preview past frame 0.
        Play(wnd, 5);
        const int frame = wnd.pPreviewWnd->nCurFrame;
        QVERIFY(frame > 0);
        wnd.pIntensityCtrl->pSpinBox->setValue(50);
        QCOMPARE(wnd.pPreviewWnd->nCurFrame, frame);
        QVERIFY(wnd.pPreviewWnd->bPlaying);
        // Turning on come-back continues from the current frame rather than restarting.
        wnd.pComeBackCheck->setChecked(true);
        QVERIFY(wnd.pEffect->bComeBack);
        QCOMPARE(wnd.pPreviewWnd->nCurFrame, frame);
        // A new pattern restarts the preview at frame 0 with no elapsed time.
        wnd.pKindCombo->setCurrentIndex(1);
        QCOMPARE(wnd.pPreviewWnd->nCurFrame, 0);
        QCOMPARE(wnd.pPreviewWnd->nElapsed, 0);
    }

    // One picker change recolours every selected cell and effect colour; a click on a cell moves
    // the picker without changing any colour.
    void colours()
    {
        MatrixEditorRig rig(8, 8);
        CMatrixEffectWnd wnd(&rig.generator, &rig.matrix, &rig.picker, false);
        // Cells 1 and 3 are selected by writing selArray directly, so the next picker change
        // applies to both.
        wnd.pColorChooser->selArray = {1, 3};
        emit rig.picker.colorChanged(10, 20, 30, 40);
        for (int cell : {1, 3})
        {
            QCOMPARE(wnd.pColorChooser->colorArray.at(cell), CGTColor(10, 20, 30, 40));
            QCOMPARE(wnd.pEffect->colorArray.at(cell), CGTColor(10, 20, 30, 40));
        }
        // Cell 2 is not selected, so it keeps its default colour.
        QCOMPARE(wnd.pEffect->colorArray.at(2), CGTColor(76, 254, 121, 0));

        const QList<CGTColor> before = wnd.pEffect->colorArray;
        const QByteArray frames = rig.Frames();
        wnd.pColorChooser->selArray = {5};
        // Selecting cell 5 moves the picker to that cell's colour. That picker change is not
        // written back, so the effect colours and the frames stay as they were.
        emit wnd.pColorChooser->selChanged(5);
        QCOMPARE(rig.picker.pCircle->GetGTColor(), CGTColor(255, 25, 25, 0));
        QCOMPARE(wnd.pEffect->colorArray, before);
        QCOMPARE(rig.Frames(), frames);
    }
};

QTEST_MAIN(TestMatrixEffectWnd)
#include "tst_matrixeffectwnd.moc"
