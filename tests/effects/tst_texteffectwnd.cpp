/*
 * Checks the text effect editor on a 16 × 8 matrix rig: its starting defaults, how a scroll
 * direction locks the offset on its axis, how speed maps to step time, and when an edit restarts
 * the preview. It also checks that the colour chooser and the picker feed each other, and that the
 * font is asked for through the scripted prompt. Unlike the pan/tilt editor, this window computes
 * and starts its preview as soon as it is built.
 */
#include "effects/directionctrl.h"
#include "effects/texteffectwnd.h"
#include "effects/trichropreviewwnd.h"
#include "files/gttranslate.h"
#include "tests/effects/matrixeditorrig.h"
#include "tests/support/scriptedprompt.h"
#include "widgets/colorchooser.h"
#include "widgets/colorcircle.h"
#include "widgets/sliderctrl.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

// The text effect editor: its defaults, the offsets each direction leaves free, and when a change
// restarts the preview.
class TestTextEffectWnd : public QObject
{
    Q_OBJECT

    static void Play(CTextEffectWnd& wnd, int ticks)
    {
        // Runs one 25 ms tick of the window's timer per iteration.
        for (int i = 0; i < ticks; ++i)
            wnd.OnTimer(25);
    }

private slots:
    void defaults()
    {
        MatrixEditorRig rig(16, 8);
        CTextEffectWnd wnd(&rig.generator, &rig.matrix, &rig.picker, false);
        QCOMPARE(wnd.pEffect->strText, CGTTranslate::GetGTWord(230));
        QCOMPARE(wnd.pTextEdit->text(), wnd.pEffect->strText);
        QCOMPARE(wnd.pEffect->font.family(), QStringLiteral("Symbol"));
        QCOMPARE(wnd.pEffect->font.pointSize(), 10);
        // Two colour cells, text then background, with the picker starting on the first.
        QCOMPARE(wnd.pColorChooser->colorArray,
                 QList<CGTColor>({CGTColor(255, 255, 255, 0), CGTColor(0, 0, 0, 0)}));
        QCOMPARE(rig.picker.pCircle->GetGTColor(), CGTColor(255, 255, 255, 0));
        QCOMPARE(wnd.pDirectionCtrl->eDir, eDirCenter);
        QVERIFY(wnd.pHorzOffsetSpin->isEnabled() && wnd.pVertOffsetSpin->isEnabled());
        QCOMPARE(wnd.pHorzOffsetSpin->value(), 0);
        QCOMPARE(wnd.pSpeedCtrl->pSpinBox->value(), 8);
        QCOMPARE(wnd.pIntensityCtrl->pSpinBox->value(), 100);
        // Offsets within the matrix's size either way.
        QCOMPARE(wnd.pHorzOffsetSpin->minimum(), -16);
        QCOMPARE(wnd.pHorzOffsetSpin->maximum(), 16);
        QCOMPARE(wnd.pVertOffsetSpin->minimum(), -8);
        QCOMPARE(wnd.pVertOffsetSpin->maximum(), 8);
        // Frames exist and the preview plays straight after construction, with no Play.
        QVERIFY(rig.generator.nSteps > 0);
        QVERIFY(wnd.pPreviewWnd->bPlaying);
        QVERIFY(rig.t.show.bEffectPlaying);
    }

    // The offset on the scroll axis goes to 0 and is locked, without a second computation from the
    // spin box; centre frees both again and the reset offset stays 0.
    void updateOffset_data()
    {
        // These are direction values as cast to eDirection below: 1 and 2 scroll horizontally and
        // lock the horizontal offset, while 3 and 4 lock the vertical one.
        QTest::addColumn<int>("dir");
        QTest::addColumn<bool>("horzFree");
        QTest::addColumn<bool>("vertFree");
        QTest::newRow("centre") << 0 << true << true;
        QTest::newRow("left") << 1 << false << true;
        QTest::newRow("right") << 2 << false << true;
        QTest::newRow("up") << 3 << true << false;
        QTest::newRow("down") << 4 << true << false;
    }
    void updateOffset()
    {
        QFETCH(int, dir);
        QFETCH(bool, horzFree);
        QFETCH(bool, vertFree);
        MatrixEditorRig rig(16, 8);
        CTextEffectWnd wnd(&rig.generator, &rig.matrix, &rig.picker, false);
        wnd.pHorzOffsetSpin->setValue(3);
        wnd.pVertOffsetSpin->setValue(-2);
        QCOMPARE(wnd.pEffect->nHorzOffset, 3);
        QCOMPARE(wnd.pEffect->nVertOffset, -2);
        // Written behind the spin boxes' backs: a computation from a spin box would show them.
        wnd.pEffect->nHorzOffset = 5;
        wnd.pEffect->nVertOffset = 6;
        wnd.pEffect->eDir = eDirection(dir);
        wnd.UpdateOffset();
        QCOMPARE(wnd.pHorzOffsetSpin->isEnabled(), horzFree);
        QCOMPARE(wnd.pVertOffsetSpin->isEnabled(), vertFree);
        // The free axis keeps the value written behind the spin box's back, since UpdateOffset
        // does not read the spin boxes. The locked axis is zeroed.
        QCOMPARE(wnd.pEffect->nHorzOffset, horzFree ? 5 : 0);
        QCOMPARE(wnd.pEffect->nVertOffset, vertFree ? 6 : 0);
        // A free spin box still shows 3 or −2, not the effect's 5 or 6, while a locked one shows
        // 0.
        QCOMPARE(wnd.pHorzOffsetSpin->value(), horzFree ? 3 : 0);
        QCOMPARE(wnd.pVertOffsetSpin->value(), vertFree ? -2 : 0);
        wnd.pEffect->eDir = eDirCenter;
        wnd.UpdateOffset();
        QVERIFY(wnd.pHorzOffsetSpin->isEnabled() && wnd.pVertOffsetSpin->isEnabled());
        // After centre, a horizontal offset that had been locked stays at 0.
        QCOMPARE(wnd.pHorzOffsetSpin->value(), horzFree ? 3 : 0);
    }

    // Speed only sets the step time; a direction change restarts, a text change continues.
    void playback()
    {
        MatrixEditorRig rig(16, 8);
        CTextEffectWnd wnd(&rig.generator, &rig.matrix, &rig.picker, false);
        wnd.pSpeedCtrl->pSpinBox->setValue(1);
        // Both settings fit step time = 400 / speed: 400 / 1 = 400 ms and 400 / 10 = 40 ms.
        QCOMPARE(wnd.pEffect->nStepTime, 400);
        wnd.pSpeedCtrl->pSpinBox->setValue(10);
        QCOMPARE(wnd.pEffect->nStepTime, 40);
        QCOMPARE(wnd.pPreviewWnd->nStepTime, 40);

        // A click near the left side of the direction control picks left, which locks the
        // horizontal offset.
        QTest::mouseClick(wnd.pDirectionCtrl, Qt::LeftButton, Qt::NoModifier, QPoint(20, 50));
        QCOMPARE(wnd.pEffect->eDir, eDirLeft);
        QVERIFY(!wnd.pHorzOffsetSpin->isEnabled());
        const int frames = rig.generator.nSteps;
        QVERIFY(frames > 3);
        Play(wnd, 5);
        const int frame = wnd.pPreviewWnd->nCurFrame;
        QVERIFY(frame > 0);
        // Typing at the end of the text changes the effect without moving the preview back.
        wnd.pTextEdit->setFocus();
        QTest::keyClick(wnd.pTextEdit, Qt::Key_End);
        QTest::keyClicks(wnd.pTextEdit, "!");
        QCOMPARE(wnd.pEffect->strText, CGTTranslate::GetGTWord(230) + "!");
        QCOMPARE(wnd.pPreviewWnd->nCurFrame, frame);
        // A click further right picks another direction, and the preview restarts at frame 0.
        QTest::mouseClick(wnd.pDirectionCtrl, Qt::LeftButton, Qt::NoModifier, QPoint(80, 50));
        QCOMPARE(wnd.pPreviewWnd->nCurFrame, 0);
    }

    void colours()
    {
        MatrixEditorRig rig(16, 8);
        CTextEffectWnd wnd(&rig.generator, &rig.matrix, &rig.picker, false);
        // Both cells are selected, so one picker change sets both the text colour and the
        // background colour.
        wnd.pColorChooser->selArray = {0, 1};
        emit rig.picker.colorChanged(0, 200, 0, 0);
        QCOMPARE(wnd.pEffect->textColor, CGTColor(0, 200, 0, 0));
        QCOMPARE(wnd.pEffect->backColor, CGTColor(0, 200, 0, 0));
        QCOMPARE(wnd.pColorChooser->colorArray.at(1), CGTColor(0, 200, 0, 0));
        // A click on a cell moves the picker silently.
        wnd.pColorChooser->colorArray[1] = CGTColor(1, 2, 3, 0);
        emit wnd.pColorChooser->selChanged(1);
        QCOMPARE(rig.picker.pCircle->GetGTColor(), CGTColor(1, 2, 3, 0));
        // The background keeps the picker's earlier colour, since only the picker moved.
        QCOMPARE(wnd.pEffect->backColor, CGTColor(0, 200, 0, 0));
    }

    // The font question goes through the prompt service: cancelled keeps the font, answered sets it.
    void font()
    {
        MatrixEditorRig rig(16, 8);
        CTextEffectWnd wnd(&rig.generator, &rig.matrix, &rig.picker, false);
        CScriptedPrompt prompt;
        const QFont before = wnd.pEffect->font;
        // An empty QVariant is the cancelled answer.
        prompt.Answer(QVariant());
        wnd.pFontButton->pressed();
        QCOMPARE(wnd.pEffect->font, before);
        QCOMPARE(prompt.questions().size(), 1);
        QCOMPARE(prompt.questions().at(0).kind, QStringLiteral("font"));
        // The question starts from the current font, passed in its string form.
        QCOMPARE(prompt.questions().at(0).text, before.toString());

        QFont sans(QStringLiteral("DejaVu Sans"), 6);
        prompt.Answer(sans.toString());
        wnd.pFontButton->pressed();
        QCOMPARE(wnd.pEffect->font.family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(wnd.pEffect->font.pointSize(), 6);
        // An empty string is not taken as a font, so the size stays 6.
        prompt.Answer(QString(""));
        wnd.pFontButton->pressed();
        QCOMPARE(wnd.pEffect->font.pointSize(), 6);
    }
};

QTEST_MAIN(TestTextEffectWnd)
#include "tst_texteffectwnd.moc"
