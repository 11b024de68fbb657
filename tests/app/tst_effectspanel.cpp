// As a user of the Effects panel: eight RGB fixtures selected, the sequencer opened, its preview
// played onto a virtual interface, Ok, then the scene played: the interface receives in the new
// steps what the preview sent.
#include "effects/effectswnd.h"
#include "effects/trichroeffectwnd.h"
#include "effects/trichropreviewwnd.h"
#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "scenes/sceneswnd.h"
#include "scenes/stepstablewnd.h"
#include "scenes/stepswnd.h"
#include "tests/support/mainwindowfixture.h"
#include "widgets/sliderctrl.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <memory>

namespace
{
const int kFixtures = 8;
const int kChannels = 3;

} // namespace

class TestEffectsPanel : public QObject
{
    Q_OBJECT

private slots:
    void sequencerPreviewRenderedAndPlayed()
    {
        CMainWindowFixture fx;
        CVirtualInterface* device = fx.Add("GTA001");
        const QString path = fx.dir.filePath("Projects/chase.vk2");
        QVERIFY(SaveRgbShow(path, kFixtures, "Chase"));
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow(path);
        GTProject* main = window.get();
        CShow& show = window->theShow;
        QVERIFY(main->bDmxOutput);
        QCOMPARE(show.patchFixtArray.size(), kFixtures);
        CScene* scene = show.sceneArray.first();
        show.pCurScene = scene;

        // Selecting the fixtures offers the sequencer; a click opens it in place of the list.
        show.selFixtArray = show.patchFixtArray;
        for (CFixture* fixture : show.selFixtArray)
            fixture->selBeamArray.fill(true);
        show.UpdateSelection();
        CEffectsWnd* effects = window->pEffectsWnd;
        QVERIFY(!effects->pSequencerItem->isHidden());
        emit effects->pEffectsList->itemClicked(effects->pSequencerItem);
        auto* editor = qobject_cast<CTrichroEffectWnd*>(main->pEffectWnd.data());
        QVERIFY(editor);
        QCOMPARE(effects->generator.nEntries, kFixtures);
        QVERIFY(!main->saveAct->isEnabled());
        // 200 ms frames land on every 8th tick, where the preview shows a frame exactly.
        editor->pSpeedCtrl->pSpinBox->setValue(16);
        const int frames = effects->generator.nSteps;
        QVERIFY(frames > 2);
        QMap<int, QByteArray> sent;
        for (int tick = 0; tick < 8 * frames + 8; ++tick)
        {
            fx.Tick(main);
            if (editor->pPreviewWnd->nElapsed == 0)
                sent[editor->pPreviewWnd->nCurFrame] = device->OutputLevels(0).left(kFixtures * kChannels);
        }
        QCOMPARE(sent.size(), frames);
        QSet<QByteArray> distinct(sent.begin(), sent.end());
        QVERIFY(distinct.size() > 1);

        // Ok: one step per frame after the dark step, the last selected; back to the list.
        effects->pOkButton->click();
        QVERIFY(!main->pEffectWnd);
        QVERIFY(main->saveAct->isEnabled());
        QCOMPARE(scene->stepArray.size(), 1 + frames);
        QCOMPARE(scene->pCurStep, scene->stepArray.last());
        QCOMPARE(window->pSceneStepsWnd->pTableWnd->currentRow(), frames);
        for (int f = 0; f < frames; ++f)
        {
            const CStep* step = scene->stepArray[1 + f];
            QCOMPARE(step->nFade, 200);
            QByteArray levels;
            for (const CFixtureLevels* fixture : step->fixtLevelsArray)
                levels += fixture->levelArray;
            QCOMPARE(levels, sent[f]);
        }

        // Played from its first step, the scene sends every frame the preview sent.
        scene->pCurStep = scene->stepArray.first();
        QVERIFY(show.StartPlaying(false, false));
        QSet<QByteArray> played;
        // The dark step holds 1 s, then a frame every 200 ms.
        for (int tick = 0; tick < 40 + 8 * (frames + 1); ++tick)
        {
            fx.Tick(main);
            played.insert(device->OutputLevels(0).left(kFixtures * kChannels));
        }
        for (const QByteArray& frame : std::as_const(sent))
            QVERIFY(played.contains(frame));
        show.StopPlaying(nullptr, false);
        fx.Tick(main);
    }
};

QTEST_MAIN(TestEffectsPanel)
#include "tst_effectspanel.moc"
