// The pan/tilt editor: its defaults, the parameters it hands the effect, the points question, the
// start point, and when it computes the effect (once at Play after changes made while stopped, at
// once while playing).
#include "base/picturenames.h"
#include "effects/engine/effectgenerator.h"
#include "effects/pantilteffectwnd.h"
#include "files/gttranslate.h"
#include "model/fixture.h"
#include "profiles/pantiltgrid.h"
#include "profiles/pantiltwnd.h"
#include "tests/effects/effectrig.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testshow.h"
#include "widgets/gttimeedit.h"
#include "widgets/sliderctrl.h"

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace
{
// Compares the two icons by their pixels at 24×24, so an icon built anew from the same picture
// path counts as equal to the one the action holds.
bool SameIcon(const QIcon& icon, const char* path)
{
    return icon.pixmap(24, 24).toImage() == QIcon(QString::fromLatin1(path)).pixmap(24, 24).toImage();
}

// A press and a release at the same point with no move between them, so the grid sees a click on
// whatever lies under that point and no drag.
void Press(QWidget* grid, QPoint at)
{
    QTest::mousePress(grid, Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid, Qt::LeftButton, {}, at);
}
} // namespace

// Each test builds its own Rig, so no window, show or generator state carries over from one test
// to the next.
class TestPanTiltEffectWnd : public QObject
{
    Q_OBJECT

    // Four selected 16-bit moving heads, one entry each.
    struct Rig
    {
        // The order matters: the show is updated and the four heads are selected before the
        // entries are set and the window is made, so the window starts with four entries. Heads
        // are patched four channels apart.
        Rig()
        {
            CFixtureProfile* profile = t.Own(MakeTestProfile("P~ T~"));
            for (int i = 0; i < 4; ++i)
                heads << t.Patch(profile, i * 4);
            t.show.UpdateShow(true);
            t.show.selFixtArray = QVector<CFixture*>(heads.begin(), heads.end());
            t.show.UpdateSelection();
            SetEntries(generator, heads);
            wnd = std::make_unique<CPanTiltEffectWnd>(&generator);
        }
        CPanTiltGrid* Grid() const { return wnd->pPanTiltWnd->pGrid; }
        // Drives the window's timer in 25 ms ticks. A span that is not a multiple of 25 rounds up,
        // so Ticks(30) runs two ticks.
        void Ticks(int ms)
        {
            for (int spent = 0; spent < ms; spent += 25)
                wnd->OnTimer(25);
        }

        // Members are built in this order and destroyed in reverse, so the window, declared last,
        // goes first and never outlives the generator it was handed.
        CTestShow t;
        QList<CFixture*> heads;
        CEffectGenerator generator;
        CScriptedPrompt prompt;
        std::unique_ptr<CPanTiltEffectWnd> wnd;
    };

private slots:
    // Set once before every test, so the translated texts compared below, such as the action text
    // and the question titles, resolve from these resources.
    void initTestCase()
    {
        CGTTranslate::SetResFolder(":/GTProject/Resources/");
        CGTTranslate::SetLanguage(0);
    }

    // The defaults are four control points at precision 2, which give 4 × 2 = 8 path points. At 1
    // s a step the total reads 8 s, and the total is shown but not editable.
    void defaults()
    {
        Rig r;
        CPanTiltEffect* e = r.wnd->pEffect;
        QCOMPARE(r.generator.pEffect, e);
        QVERIFY(e->b16Bits);
        QCOMPARE(e->nNbEntries, 4);
        QCOMPARE(e->nShape, 1);
        QCOMPARE(e->nNbCtrlPoints, 4);
        QCOMPARE(e->nNbPathPoints, 8);
        QCOMPARE(e->ctrlPanArray.size(), 4);
        QCOMPARE(r.Grid()->ctrlPtArray.size(), 4);
        QCOMPARE(r.wnd->pStepTimeEdit->time(), QTime(0, 0, 1));
        QCOMPARE(r.wnd->pTotalTimeEdit->text(), QString("00m 08s 000"));
        QVERIFY(!r.wnd->pTotalTimeEdit->isEnabled());
        QCOMPARE(r.wnd->pPhiSlider->pSpinBox->value(), 0);
        QCOMPARE(r.wnd->pPrecSlider->pSpinBox->value(), 2);
        QCOMPARE(r.wnd->pPrecSlider->pSpinBox->minimum(), 1);
        QCOMPARE(r.wnd->pPrecSlider->pSpinBox->maximum(), 10);
        QVERIFY(r.wnd->pLinesButton->isChecked());
        QCOMPARE(r.wnd->pStartAction->text(), QString("Select starting point"));
        QVERIFY(r.wnd->pDefaultAction->isChecked());
        for (QAction* a : {r.wnd->pStartAction, r.wnd->pMoveAction, r.wnd->pAddAction, r.wnd->pRemoveAction})
            QVERIFY(!a->isChecked());
        // The grid's select mode goes with the default action being the checked one.
        QCOMPARE(r.Grid()->nEditMode, int(CPanTiltGrid::EditSelect));
        QVERIFY(SameIcon(r.wnd->pPlayAction->icon(), GTPictures::Play));
        // Nothing plays and nothing is computed until Play.
        QVERIFY(!r.wnd->bPlaying && r.wnd->bModified);
        QCOMPARE(r.wnd->nComputed, 0);
        QCOMPARE(r.generator.nSteps, 0);
        QVERIFY(!r.t.show.bEffectPlaying);
        QVERIFY(r.prompt.questions().isEmpty());
    }

    // Each total is the step time times the eight path points: 40 × 8 = 320 ms, 520 × 8 = 4160 ms,
    // and 600000 × 8 ms = 80 min, shown as 01h 20m. A zero step is raised to 40 ms.
    void stepTime_data()
    {
        QTest::addColumn<QTime>("entered");
        QTest::addColumn<int>("stepMs");
        QTest::addColumn<QString>("total");
        QTest::newRow("zero becomes 40 ms") << QTime(0, 0) << 40 << "00m 00s 320";
        QTest::newRow("half a second") << QTime(0, 0, 0, 520) << 520 << "00m 04s 160";
        // Past the short editor's range: the total shows its hours.
        QTest::newRow("ten minutes") << QTime(0, 10) << 600000 << "01h 20m 00s 000";
    }
    void stepTime()
    {
        QFETCH(QTime, entered);
        QFETCH(int, stepMs);
        QFETCH(QString, total);
        Rig r;
        // The edit passes through 3 s first, so each row's entered time is a change and the result
        // must follow that last change.
        r.wnd->pStepTimeEdit->setTime(QTime(0, 0, 3));
        r.wnd->pStepTimeEdit->setTime(entered);
        QCOMPARE(r.wnd->pEffect->nStepTime, stepMs);
        QCOMPARE(r.wnd->pPanTiltWnd->nStepTime, stepMs);
        // The editor shows back the step time that was kept, so a zero entry reads as 40 ms.
        QCOMPARE(r.wnd->pStepTimeEdit->time(), QTime(0, 0).addMSecs(stepMs));
        QCOMPARE(r.wnd->pTotalTimeEdit->text(), total);
    }

    void precisionAndPoints()
    {
        Rig r;
        // Queues 10 as the answer to the next question the prompt is asked.
        r.prompt.Answer(10);
        r.wnd->pCurvesButton->click();
        QCOMPARE(r.prompt.questions().size(), 1);
        const CScriptedPrompt::Asked asked = r.prompt.questions()[0];
        QCOMPARE(asked.kind, QString("int"));
        QCOMPARE(asked.title, QString("Curves"));
        QCOMPARE(asked.text, QString("Nb pts :"));
        // The question carries these four numbers in this order. The answer then sets the shape to
        // 2 and the control point count to 10.
        QCOMPARE(r.prompt.lastInt, (QList<int>{4, 2, 10, 1}));
        QCOMPARE(r.wnd->pEffect->nShape, 2);
        QCOMPARE(r.wnd->pEffect->nNbCtrlPoints, 10);
        // Ten control points at precision 10 make 100 path points, and at 1 s a step the total is
        // 100 s, shown as 01m 40s.
        r.wnd->pPrecSlider->pSpinBox->setValue(10);
        QCOMPARE(r.wnd->pEffect->nPrecision, 10);
        QCOMPARE(r.wnd->pEffect->nNbPathPoints, 100);
        QCOMPARE(r.wnd->pEffect->pathPanArray.size(), 100);
        QCOMPARE(r.Grid()->pathPtArray.size(), 100);
        QCOMPARE(r.wnd->pTotalTimeEdit->text(), QString("01m 40s 000"));
        // Play computes one frame per path point.
        r.wnd->Play();
        QCOMPARE(r.generator.nSteps, 100);

        // The question again, now cancelled: the points stay, the shape kind is the new one.
        const QVector<int> pans = r.wnd->pEffect->ctrlPanArray;
        // No answer is queued this time, so the question goes unanswered. Its first number is 4
        // again, although the count is now 10.
        r.wnd->pRandomButton->click();
        QCOMPARE(r.prompt.questions().size(), 2);
        QCOMPARE(r.prompt.questions()[1].title, QString("Random"));
        QCOMPARE(r.prompt.lastInt.value(0), 4);
        QCOMPARE(r.wnd->pEffect->nShape, 0);
        QVERIFY(r.wnd->pRandomButton->isChecked());
        QCOMPARE(r.wnd->pEffect->nNbCtrlPoints, 10);
        QCOMPARE(r.wnd->pEffect->ctrlPanArray, pans);
    }

    // The row's mode is also the index of its action below. Only the start mode moves the start:
    // control point 3 at precision 2 begins path point 3 × 2 = 6, and the other modes leave it at
    // 0.
    void startPoint_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("startIndex");
        QTest::newRow("start") << int(CPanTiltGrid::EditStart) << 6;
        QTest::newRow("default") << int(CPanTiltGrid::EditSelect) << 0;
        QTest::newRow("add") << int(CPanTiltGrid::EditAdd) << 0;
        QTest::newRow("remove") << int(CPanTiltGrid::EditRemove) << 0;
    }
    void startPoint()
    {
        QFETCH(int, mode);
        QFETCH(int, startIndex);
        Rig r;
        QAction* actions[] = {r.wnd->pDefaultAction, r.wnd->pStartAction, r.wnd->pMoveAction,
                              r.wnd->pAddAction, r.wnd->pRemoveAction};
        // Indexing the actions by mode requires the edit mode values to follow the array's order,
        // from select at 0 to remove at 4.
        actions[mode]->trigger();
        QCOMPARE(r.Grid()->nEditMode, mode);
        // Exactly one action is checked: the one just triggered.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(actions[i]->isChecked(), i == mode);
        Press(r.Grid(), r.Grid()->ctrlPtArray[3]);
        QCOMPARE(r.wnd->pEffect->nStartIndex, startIndex);
        // The precision changed afterwards leaves the start index as it was.
        r.wnd->pPrecSlider->pSpinBox->setValue(5);
        // At precision 5, point 3 would begin at path point 15, yet the index found at the press
        // is kept: 6 in the start mode, 0 otherwise.
        QCOMPARE(r.wnd->pEffect->nStartIndex, startIndex);
    }

    // Changes while stopped only mark the effect; Play computes once. While playing each change
    // computes at once, exactly once, and the preview keeps playing.
    void computesOnceAtPlayThenAtOnce()
    {
        Rig r;
        // Four changes are made while stopped: the Phi slider, the precision, the direction and
        // the step time.
        r.wnd->pPhiSlider->pSpinBox->setValue(30);
        r.wnd->pPrecSlider->pSpinBox->setValue(4);
        r.wnd->SwitchDirection();
        r.wnd->pStepTimeEdit->setTime(QTime(0, 0, 0, 200));
        QCOMPARE(r.wnd->nComputed, 0);
        QCOMPARE(r.generator.nSteps, 0);
        // One computation covers all four pending changes, and precision 4 with four points gives
        // 16 frames.
        r.wnd->Play();
        QCOMPARE(r.wnd->nComputed, 1);
        QCOMPARE(r.generator.nSteps, 16);
        QVERIFY(r.wnd->bPlaying && !r.wnd->bModified);
        QVERIFY(r.wnd->pPanTiltWnd->bPlaying);
        QVERIFY(SameIcon(r.wnd->pPlayAction->icon(), GTPictures::Stop));

        // Now that the preview is playing, the change computes at once: precision 5 gives 4 × 5 =
        // 20 frames.
        r.wnd->pPrecSlider->pSpinBox->setValue(5);
        QCOMPARE(r.wnd->nComputed, 2);
        QCOMPARE(r.generator.nSteps, 20);
        r.wnd->pPhiSlider->pSpinBox->setValue(50);
        QCOMPARE(r.wnd->nComputed, 3);
        // A point dragged on the grid: one computation per move.
        CPanTiltGrid* grid = r.Grid();
        const QPoint p0 = grid->ctrlPtArray[0];
        QTest::mousePress(grid, Qt::LeftButton, {}, p0);
        // Counted after the press, so only the move is checked for its computation.
        const int pressed = r.wnd->nComputed;
        QTest::mouseMove(grid, p0 - QPoint(10, 0));
        QCOMPARE(r.wnd->nComputed, pressed + 1);
        QTest::mouseRelease(grid, Qt::LeftButton, {}, p0 - QPoint(10, 0));
        QVERIFY(r.wnd->bPlaying);

        // The preview moves the heads along the frames.
        const uchar before = r.t.show.workDmxArray[0][0];
        // 500 ms is twenty 25 ms ticks. The check passes if the first channel changed or the third
        // is not zero.
        r.Ticks(500);
        QVERIFY(r.t.show.workDmxArray[0][0] != before || r.t.show.workDmxArray[0][2] != 0);

        // Play toggles: called while playing, it stops both this window and the pan/tilt window.
        r.wnd->Play();
        QVERIFY(!r.wnd->bPlaying && !r.wnd->pPanTiltWnd->bPlaying);
        QVERIFY(SameIcon(r.wnd->pPlayAction->icon(), GTPictures::Play));
        const int computed = r.wnd->nComputed;
        // Stopped again, the change computes nothing and stays pending for PrepareRendering.
        r.wnd->pPhiSlider->pSpinBox->setValue(10);
        QCOMPARE(r.wnd->nComputed, computed);
        // Rendering computes what is pending, once.
        r.wnd->PrepareRendering();
        QCOMPARE(r.wnd->nComputed, computed + 1);
        r.wnd->PrepareRendering();
        QCOMPARE(r.wnd->nComputed, computed + 1);
        // Stopped, the tick moves nothing.
        const QByteArray levels(reinterpret_cast<const char*>(r.t.show.workDmxArray[0]), 16);
        r.Ticks(1000);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(r.t.show.workDmxArray[0]), 16), levels);
    }

    // The direction action toggles the effect's reverse flag and swaps the icon between left and
    // right on each trigger.
    void directionTwiceRestoresTheIcon()
    {
        Rig r;
        QVERIFY(SameIcon(r.wnd->pDirAction->icon(), GTPictures::DirLeft));
        r.wnd->pDirAction->trigger();
        QVERIFY(r.wnd->pEffect->bReverse);
        QVERIFY(SameIcon(r.wnd->pDirAction->icon(), GTPictures::DirRight));
        r.wnd->pDirAction->trigger();
        QVERIFY(!r.wnd->pEffect->bReverse);
        QVERIFY(SameIcon(r.wnd->pDirAction->icon(), GTPictures::DirLeft));
    }

    // A start chosen on the last point, the walk reversed and playing, then points removed down to
    // two: the start index follows into the shorter path and the preview never reads outside it.
    void removingPointsWhilePlayingReversed()
    {
        Rig r;
        // At precision 5, control point 3 begins path point 15, which the start press then picks.
        r.wnd->pPrecSlider->pSpinBox->setValue(5);
        r.wnd->pStartAction->trigger();
        Press(r.Grid(), r.Grid()->ctrlPtArray[3]);
        QCOMPARE(r.wnd->pEffect->nStartIndex, 15);
        r.wnd->SwitchDirection();
        r.wnd->pPhiSlider->pSpinBox->setValue(40);
        r.wnd->Play();
        // Twelve ticks of preview run before any point is removed.
        r.Ticks(300);
        r.wnd->pRemoveAction->trigger();
        // Each pass removes the last point, going from 4 points to 3, then from 3 to 2. With three
        // points the path has 3 × 5 = 15 points, so the old start 15 no longer fits and must move
        // inside the path.
        for (int left = 4; left > 2; --left)
        {
            Press(r.Grid(), r.Grid()->ctrlPtArray[left - 1]);
            QCOMPARE(r.wnd->pEffect->nNbCtrlPoints, left - 1);
            QVERIFY(r.wnd->pEffect->nStartIndex < r.wnd->pEffect->nNbPathPoints);
            // While playing, each removal recomputes at once, so the generator's frame count
            // matches the new path length.
            QCOMPARE(r.generator.nSteps, r.wnd->pEffect->nNbPathPoints);
            // 2000 ms is 80 ticks, which is two steps at the default 1 s step time.
            r.Ticks(2000);
        }
        // With two points left, the grid's start point is back at 0.
        QCOMPARE(r.Grid()->nStartPoint, 0);
        QVERIFY(r.wnd->pPanTiltWnd->nCurFrame < r.generator.nSteps);
    }
};

QTEST_MAIN(TestPanTiltEffectWnd)
#include "tst_pantilteffectwnd.moc"
