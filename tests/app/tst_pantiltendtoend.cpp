// As a user: select moving heads, open the pan/tilt effect from the Effects panel, play its path
// live on a virtual interface, render it into the scene and play the scene.
#include "effects/effectswnd.h"
#include "effects/pantilteffectwnd.h"
#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "model/scene.h"
#include "profiles/pantiltwnd.h"
#include "tests/support/mainwindowfixture.h"
#include "widgets/sliderctrl.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <memory>

namespace
{
constexpr int kHeads = 4;

// Four 16-bit moving heads (pan, fine pan, tilt, fine tilt) at addresses 1, 5, 9 and 13, and an
// empty scene.
void SaveHeadsShow(const QString& path)
{
    CTestShow test(4);
    CFixtureProfile* profile = test.Own(MakeTestProfile("P~ T~"));
    for (int i = 0; i < kHeads; ++i)
        test.Patch(profile, i * 4);
    test.show.AddScene(0, "Circle");
    QDir().mkpath(QFileInfo(path).path());
    QVERIFY(test.show.Save(path));
}

// The four bytes of each head as the interface sent them.
QList<QByteArray> SentHeads(CVirtualInterface* device)
{
    const QByteArray levels = device->OutputLevels(0);
    QList<QByteArray> heads;
    for (int i = 0; i < kHeads; ++i)
        heads << levels.mid(i * 4, 4);
    return heads;
}

// The four bytes of each head in a rendered step.
QList<QByteArray> StepHeads(const CStep* step, const QList<CFixture*>& fixtures)
{
    QList<QByteArray> heads;
    for (const CFixture* f : fixtures)
    {
        const CFixtureLevels* levels = step->GetFixtureLevels(f);
        QByteArray bytes;
        for (int c = 0; c < 4; ++c)
            bytes.append(char(levels ? levels->GetLevel(c) : 0));
        heads << bytes;
    }
    return heads;
}
} // namespace

class TestPanTiltEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void pathRenderedAndPlayed()
    {
        CMainWindowFixture fx;
        CVirtualInterface* device = CMainWindowFixture::Add(0x9320, "GTA001", "Glow Tamer 1024");
        const QString path = fx.dir.filePath("Projects/pantilt.vk2");
        SaveHeadsShow(path);
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow(path);
        CShow& show = window->theShow;
        show.pCurScene = show.sceneArray[0];
        for (CFixture* f : show.patchFixtArray)
            f->selBeamArray.fill(true);
        show.selFixtArray = show.patchFixtArray;
        show.UpdateSelection();

        CEffectsWnd* effects = window->pEffectsWnd;
        QVERIFY(!effects->pPanTiltItem->isHidden());
        effects->OnSelChanged(effects->pPanTiltItem);
        auto* editor = qobject_cast<CPanTiltEffectWnd*>(window->pEffectWnd.data());
        QVERIFY(editor);
        QCOMPARE(effects->generator.nEntries, kHeads);
        // Heads a quarter of the path apart.
        editor->pPhiSlider->pSpinBox->setValue(25);
        editor->Play();
        QCOMPARE(effects->generator.nSteps, 8);

        // Live: one step (1 s) in, each head stands on its own frame 1.
        fx.Tick(window.get(), 40);
        const QList<CPanTiltEffectFixture*>& records = effects->generator.panTiltFixtArray;
        QCOMPARE(records.size(), kHeads);
        const auto frame = [&records](int head, int f)
        {
            const CPanTiltEffectFixture* r = records[head];
            QByteArray bytes;
            for (const QByteArray* values :
                 {&r->panArray, &r->panFineArray, &r->tiltArray, &r->tiltFineArray})
                bytes.append(values->at(f));
            return bytes;
        };
        const QList<QByteArray> live = SentHeads(device);
        for (int h = 0; h < kHeads; ++h)
            QCOMPARE(live[h], frame(h, 1));
        QVERIFY(live[0] != live[1]);

        // Ok renders one step per frame, each as long as the step time.
        emit effects->pOkButton->pressed();
        QVERIFY(!window->pEffectWnd);
        CScene* scene = show.sceneArray[0];
        QCOMPARE(scene->stepArray.size(), 8);
        const QList<CFixture*> heads = show.patchFixtArray;
        for (int s = 0; s < 8; ++s)
        {
            QCOMPARE(scene->stepArray[s]->nFade, 1000);
            const QList<QByteArray> stored = StepHeads(scene->stepArray[s], heads);
            for (int h = 0; h < kHeads; ++h)
                QCOMPARE(stored[h], frame(h, s));
        }

        // Played: at the end of each step's fade the interface holds that step's positions.
        QVERIFY(show.StartPlaying(false, false));
        // The first tick starts the first step.
        fx.Tick(window.get());
        for (int s = 0; s < 3; ++s)
        {
            fx.Tick(window.get(), 40);
            QCOMPARE(SentHeads(device), StepHeads(scene->stepArray[s], heads));
        }
    }
};

QTEST_MAIN(TestPanTiltEndToEnd)
#include "tst_pantiltendtoend.moc"
