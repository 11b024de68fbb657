// As a user of the Effects panel: four RGB fixtures selected, the curve editor opened, Red checked
// with some phasing, the preview played onto a virtual interface, Ok, then the scene played: the
// interface receives in the new steps the red levels the preview sent.
#include "effects/curveeffectwnd.h"
#include "effects/drawcurvectrl.h"
#include "effects/effectswnd.h"
#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "tests/support/mainwindowfixture.h"
#include "widgets/sliderctrl.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

#include <memory>

namespace
{
const int kFixtures = 4;
const int kChannels = 3;

// The red byte of every fixture.
QByteArray Reds(const QByteArray& levels)
{
    QByteArray reds;
    for (int f = 0; f < kFixtures; ++f)
        reds += levels.at(f * kChannels);
    return reds;
}
} // namespace

class TestCurveEffectEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void redCurvePreviewRenderedAndPlayed()
    {
        CMainWindowFixture fx;
        CVirtualInterface* device = fx.Add("GTA001");
        const QString path = fx.dir.filePath("Projects/wave.vk2");
        QVERIFY(SaveRgbShow(path, kFixtures, "Wave"));
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow(path);
        GTProject* main = window.get();
        CShow& show = window->theShow;
        CScene* scene = show.sceneArray.first();
        show.pCurScene = scene;
        show.selFixtArray = show.patchFixtArray;
        for (CFixture* fixture : show.selFixtArray)
            fixture->selBeamArray.fill(true);
        show.UpdateSelection();

        CEffectsWnd* effects = window->pEffectsWnd;
        QVERIFY(!effects->pCurveItem->isHidden());
        emit effects->pEffectsList->itemClicked(effects->pCurveItem);
        auto* editor = qobject_cast<CCurveEffectWnd*>(main->pEffectWnd.data());
        QVERIFY(editor);
        QCOMPARE(effects->generator.nEntries, kFixtures);
        QCOMPARE(editor->pTable->rowCount(), 3);
        // Nothing is sent for the curve before a row is checked.
        fx.Tick(main, 4);
        QCOMPARE(Reds(device->OutputLevels(0)), QByteArray(kFixtures, '\0'));

        // Red, each fixture a quarter of the loop behind the one before.
        editor->pPhiSlider->pSpinBox->setValue(25);
        editor->CheckBox(0)->setChecked(true);
        QVERIFY(editor->pDrawCtrl->bPlaying);
        // 50 steps of 200 ms: a step starts on every 8th tick, where the preview shows its frame.
        const int steps = editor->pEffect->nNbSteps;
        QCOMPARE(steps, 50);
        QMap<int, QByteArray> sent;
        for (int tick = 0; tick < 8 * steps + 8; ++tick)
        {
            fx.Tick(main);
            if (editor->fElapsed == 0.0f)
                sent[editor->nCurFrame / 4] = Reds(device->OutputLevels(0));
        }
        QCOMPARE(sent.size(), steps);
        QVERIFY(sent[0] != QByteArray(kFixtures, sent[0].at(0))); // the phasing shows
        QSet<QByteArray> distinct(sent.begin(), sent.end());
        QVERIFY(distinct.size() > 10);

        // Ok: one step of 200 ms per curve step after the dark one, holding the red levels sent.
        effects->pOkButton->click();
        QVERIFY(!main->pEffectWnd);
        QCOMPARE(scene->stepArray.size(), 1 + steps);
        for (int s = 0; s < steps; ++s)
        {
            const CStep* step = scene->stepArray[1 + s];
            QCOMPARE(step->nFade, 200);
            QByteArray levels;
            for (const CFixtureLevels* fixture : step->fixtLevelsArray)
                levels += fixture->levelArray;
            QCOMPARE(Reds(levels), sent[s]);
        }

        // Played from the dark step, the scene sends every red frame the preview sent.
        scene->pCurStep = scene->stepArray.first();
        QVERIFY(show.StartPlaying(false, false));
        QSet<QByteArray> played;
        for (int tick = 0; tick < 40 + 8 * (steps + 1); ++tick)
        {
            fx.Tick(main);
            played.insert(Reds(device->OutputLevels(0)));
        }
        for (const QByteArray& frame : std::as_const(sent))
            QVERIFY(played.contains(frame));
        show.StopPlaying(nullptr, false);
        fx.Tick(main);
    }
};

QTEST_MAIN(TestCurveEffectEndToEnd)
#include "tst_curveeffectendtoend.moc"
