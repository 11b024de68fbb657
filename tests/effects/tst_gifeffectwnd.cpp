// The GIF effect editor: its defaults, the library tabs, choosing an animation, and speed,
// intensity and saturation working on the frames there are.
#include "effects/gifeffectstab.h"
#include "effects/gifeffectswnd.h"
#include "effects/gifeffectwnd.h"
#include "effects/gifviewerctrl.h"
#include "effects/trichropreviewwnd.h"
#include "files/gttranslate.h"
#include "tests/effects/effectswndrig.h"
#include "tests/effects/mediarig.h"
#include "widgets/sliderctrl.h"

#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

class TestGifEffectWnd : public QObject
{
    Q_OBJECT

    std::unique_ptr<CMediaRig> rig;

    // Twelve animations of 3 to 14 frames in Particles, one in Others, no Spirals folder.
    CGifEffectWnd* Editor()
    {
        // Writes p00 to p10, with the index padded to two digits; file i holds 3 + i frames, so
        // p03 has 6 and p07 has 10, which the step counts further down depend on.
        for (int i = 0; i < 11; ++i)
            rig->Write(QStringLiteral("System/Effects/Particles/p%1.gif").arg(i, 2, 10, QChar('0')),
                       CMediaRig::Greys(3 + i));
        // The upper-case extension still counts as a GIF: with it, Particles lists twelve
        // thumbnails.
        rig->Write("System/Effects/Particles/X.GIF", CMediaRig::Greys(5));
        rig->Write("System/Effects/Others/o.gif", CMediaRig::Greys(4));
        // The editor works on the rig's generator and matrix; the caller owns the window, and each
        // test holds it in a unique_ptr.
        return new CGifEffectWnd(&rig->generator, rig->pMatrix, false);
    }

    // Each library tab keeps its thumbnail grid in pGifEffectsWnd; the tests read its viewers and
    // file paths from there.
    static CGifEffectsWnd* Grid(CGifEffectsTab* tab) { return tab->pGifEffectsWnd; }

private slots:
    // A fresh rig for every test, so animation files written by one test never show up in the
    // next; it gives a matrix of 4 columns by 2 rows.
    void init() { rig = std::make_unique<CMediaRig>(4, 2); }
    void cleanup() { rig.reset(); }

    void startsIdleWithTheLibrary()
    {
        std::unique_ptr<CGifEffectWnd> editor(Editor());
        QCOMPARE(editor->pSpeedCtrl->pSpinBox->value(), 8);
        QCOMPARE(editor->pIntensityCtrl->pSpinBox->value(), 100);
        QCOMPARE(editor->pSaturationCtrl->pSpinBox->value(), 0);
        QCOMPARE(editor->pEffect->nRows, 2);
        QCOMPARE(editor->pEffect->nCols, 4);
        // The editor hands its effect to the generator as soon as it opens, but computes no steps
        // until an animation is chosen.
        QCOMPARE(rig->generator.pEffect, editor->pEffect);
        QCOMPARE(rig->generator.nSteps, 0);
        QVERIFY(!editor->pPreviewWnd->bPlaying);
        // Tab titles are compared through GetGTWord, so the test holds in any language.
        QCOMPARE(editor->pTabWidget->count(), 5);
        const int titles[5] = {228, 229, 344, 345, 231};
        for (int t = 0; t < 5; ++t)
            QCOMPARE(editor->pTabWidget->tabText(t), CGTTranslate::GetGTWord(titles[t]));
        QCOMPARE(Grid(editor->pParticlesTab)->viewerArray.size(), 12);
        // The rig has no Spirals folder, so that tab opens with an empty grid instead of failing.
        QVERIFY(Grid(editor->pSpiralsTab)->viewerArray.isEmpty());
        QCOMPARE(Grid(editor->pOthersTab)->viewerArray.size(), 1);
        // Ticking with nothing chosen neither starts the preview nor computes steps.
        for (int i = 0; i < 10; ++i)
            editor->OnTimer(25);
        QCOMPARE(rig->generator.nSteps, 0);
        QVERIFY(!editor->pPreviewWnd->bPlaying);
    }

    void choosingAnAnimationComputesItsFrames()
    {
        std::unique_ptr<CGifEffectWnd> editor(Editor());
        CGifEffectsWnd* grid = Grid(editor->pParticlesTab);
        // Thumbnail 3 is p03, with 6 frames; choosing it copies its path into the effect, computes
        // the steps and starts the preview.
        QTest::mouseClick(grid->viewerArray[3], Qt::LeftButton);
        QCOMPARE(editor->pEffect->strPath, grid->fileArray[3]);
        QCOMPARE(rig->generator.nSteps, 5); // 6 frames, the last unused
        QVERIFY(editor->pPreviewWnd->bPlaying);
        // p07 has 10 frames, so 9 steps; the selection moves from thumbnail 3 to thumbnail 7.
        QTest::mouseClick(grid->viewerArray[7], Qt::LeftButton);
        QCOMPARE(rig->generator.nSteps, 9);
        QVERIFY(!grid->viewerArray[3]->bSelected);
        QVERIFY(grid->viewerArray[7]->bSelected);

        // The selected one again computes nothing: its file, gone now, is not read.
        QVERIFY(QFile::remove(grid->fileArray[7]));
        QTest::mouseClick(grid->viewerArray[7], Qt::LeftButton);
        QCOMPARE(rig->generator.nSteps, 9);

        // Intensity and saturation work on the frames there are.
        const QByteArray before = rig->generator.colorFixtArray[0]->outRedArray;
        // Intensity recomputes the levels of the frames already loaded, so the step count stays at
        // 9 while the red levels change.
        editor->pIntensityCtrl->pSpinBox->setValue(50);
        QCOMPARE(editor->pEffect->nIntensity, 50);
        QCOMPARE(rig->generator.nSteps, 9);
        QVERIFY(rig->generator.colorFixtArray[0]->outRedArray != before);
        editor->pSaturationCtrl->pSpinBox->setValue(100);
        QCOMPARE(editor->pEffect->nSaturation, 100);
        QCOMPARE(rig->generator.nSteps, 9);
        QVERIFY(editor->pPreviewWnd->bPlaying);
    }

    void speedSetsTheStepTime_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("ms");
        // Both rows agree with a step time of 400 ms divided by the speed.
        QTest::newRow("1") << 1 << 400;
        QTest::newRow("10") << 10 << 40;
    }

    void speedSetsTheStepTime()
    {
        QFETCH(int, speed);
        QFETCH(int, ms);
        std::unique_ptr<CGifEffectWnd> editor(Editor());
        editor->pSpeedCtrl->pSpinBox->setValue(speed);
        QCOMPARE(editor->pEffect->nStepTime, ms);
        // The step time is passed to the preview window as well as to the effect.
        QCOMPARE(editor->pPreviewWnd->nStepTime, ms);
    }

    void onlyTheShownTabAnimates()
    {
        std::unique_ptr<CGifEffectWnd> editor(Editor());
        CGifViewerCtrl* shown = Grid(editor->pParticlesTab)->viewerArray[0];
        CGifViewerCtrl* hidden = Grid(editor->pOthersTab)->viewerArray[0];
        // Four 25 ms ticks move the shown tab's first thumbnail one frame; the hidden tab's
        // thumbnail stays at frame 0.
        for (int i = 0; i < 4; ++i)
            editor->OnTimer(25);
        QCOMPARE(shown->animation.nFrame, 1);
        QCOMPARE(hidden->animation.nFrame, 0);
        // Once the Others tab is shown, its thumbnail moves and the Particles one holds where it
        // was.
        editor->pTabWidget->setCurrentWidget(editor->pOthersTab);
        for (int i = 0; i < 4; ++i)
            editor->OnTimer(25);
        QCOMPARE(shown->animation.nFrame, 1);
        QCOMPARE(hidden->animation.nFrame, 1);
    }

    // Opened from the effects panel on a selected 2 x 2 matrix: the fixtures keep their levels
    // until an animation is chosen, then play it, and Generate renders its frames into steps.
    void fromTheEffectsPanel_data()
    {
        QTest::addColumn<QByteArray>("gif");
        QTest::addColumn<int>("steps");
        // Three frames give two steps; a single frame or a cut header gives no steps at all.
        QTest::newRow("three frames") << CMediaRig::Greys(3) << 2;
        QTest::newRow("one frame") << CMediaRig::Greys(1) << 0;
        QTest::newRow("not a GIF") << QByteArray("GIF89a cut") << 0;
    }

    void fromTheEffectsPanel()
    {
        QFETCH(QByteArray, gif);
        QFETCH(int, steps);
        rig->Write("System/Effects/Neon/a.gif", gif);
        CEffectsRig panel;
        CScene* scene = panel.SceneWithSteps(0, -1);
        CMatrix* matrix = panel.MakeMatrix(panel.t.Own(MakeTestProfile("R G B")), 2, 2, {0, 1, 2, 3});
        panel.Select(matrix->matrixFixtArray, {matrix});
        // Opening the effect puts the editor in the host's pEffectWnd; the qobject_cast checks
        // that it is the GIF editor.
        panel.wnd->OpenEffect(eEffectMatrixGif);
        auto* editor = qobject_cast<CGifEffectWnd*>(panel.host.pEffectWnd.data());
        QVERIFY(editor);
        CFixture* first = matrix->matrixFixtArray[0];
        const uchar before = panel.Work(first, 0);
        for (int i = 0; i < 8; ++i)
            editor->OnTimer(25);
        // Before any animation is chosen, ticks leave the fixture at the level it had.
        QCOMPARE(panel.Work(first, 0), before);

        // a.gif is the only file in Neon, so it is thumbnail 0.
        QTest::mouseClick(Grid(editor->pNeonTab)->viewerArray[0], Qt::LeftButton);
        for (int i = 0; i < 8; ++i)
            editor->OnTimer(25);
        // The preview fades between the greys 20 and 40 of the two frames.
        const uchar level = panel.Work(first, 0);
        if (steps)
            QVERIFY2(level >= 20 && level <= 40, qPrintable(QString::number(level)));
        else
            QCOMPARE(level, before);
        // Generate turns the computed frames into scene steps: two for the three-frame file and
        // none for the others.
        panel.wnd->OnGenerate();
        QCOMPARE(scene->stepArray.size(), steps);
        panel.wnd->OnClose();
    }
};

QTEST_MAIN(TestGifEffectWnd)
#include "tst_gifeffectwnd.moc"
