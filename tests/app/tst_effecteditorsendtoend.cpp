// As a user: select fixtures, open an effect from the Effects panel, watch it live on a virtual
// interface and render it into the scene.
#include "effects/effectswnd.h"
#include "effects/gradienteffectwnd.h"
#include "effects/matrixeffectwnd.h"
#include "effects/texteffectwnd.h"
#include "effects/trichropreviewwnd.h"
#include "model/fixture.h"
#include "model/matrix.h"
#include "tests/support/mainwindowfixture.h"

#include <QPushButton>
#include <QTimer>
#include <QRadioButton>

#include <memory>

namespace
{
// Two RGB fixtures at addresses 1 and 4, and an empty scene.
void SaveTwoFixtureShow(const QString& path)
{
    CTestShow test(4);
    CFixtureProfile* profile = test.Own(MakeTestProfile("R G B"));
    test.Patch(profile, 0);
    test.Patch(profile, 3);
    test.show.AddScene(0, "Fade");
    QDir().mkpath(QFileInfo(path).path());
    QVERIFY(test.show.Save(path));
}

// An 8 x 8 matrix of RGB fixtures, three channels each from address 1, and an empty scene.
void SaveMatrixShow(const QString& path)
{
    CTestShow test(4);
    CFixtureProfile* profile = test.Own(MakeTestProfile("R G B"));
    CMatrix* matrix = test.show.AddMatrix(profile, 0, 8, 8, nullptr);
    matrix->ptPos = {20, 20};
    for (int i = 0; i < 64; ++i)
    {
        CFixture* f = test.show.AddFixture(i * 3, 0, i + 1, 0, QString(), profile, false, false, nullptr);
        const QPoint pos((i % 8) * 20, (i / 8) * 20);
        f->ptPos = pos;
        matrix->matrixFixtArray.append(f);
        matrix->rectArray.append(QRect(pos, pos + QPoint(19, 19)));
    }
    matrix->SortFixtArray();
    test.show.UpdateShow(true);
    test.show.AddScene(0, "Matrix");
    QDir().mkpath(QFileInfo(path).path());
    QVERIFY(test.show.Save(path));
}

// Selects fixtures (and the matrix, when given) as the fixtures panel does.
void Select(CShow& show, const QList<CFixture*>& fixtures, CMatrix* matrix = nullptr)
{
    for (CFixture* f : fixtures)
        f->selBeamArray.fill(true);
    show.selFixtArray = fixtures;
    show.selMatrixArray.clear();
    if (matrix)
        show.selMatrixArray << matrix;
    show.UpdateSelection();
}
} // namespace

class TestEffectEditorsEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    // The dynamic gradient, rendered by Ok and played: the interface receives the fade from black
    // to white.
    void dynamicGradientIntoScene()
    {
        CMainWindowFixture fx;
        CVirtualInterface* device = CMainWindowFixture::Add(0x9320, "GTA001", "Glow Tamer 1024");
        const QString path = fx.dir.filePath("Projects/gradient.vk2");
        SaveTwoFixtureShow(path);
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow(path);
        CShow& show = window->theShow;
        show.pCurScene = show.sceneArray[0];
        Select(show, show.patchFixtArray);

        CEffectsWnd* effects = window->pEffectsWnd;
        QVERIFY(!effects->pGradientItem->isHidden());
        effects->OnSelChanged(effects->pGradientItem);
        auto* editor = qobject_cast<CGradientEffectWnd*>(window->pEffectWnd.data());
        QVERIFY(editor);
        editor->pDynamicButton->click();
        // Live: halfway through the 10 s the preview sends mid grey.
        fx.Tick(window.get(), 200);
        const QByteArray live = device->OutputLevels(0);
        QVERIFY(qAbs(int(uchar(live[0])) - 127) <= 2);
        QCOMPARE(live[3], live[0]);

        emit effects->pOkButton->pressed();
        QVERIFY(!window->pEffectWnd);
        CScene* scene = show.sceneArray[0];
        QCOMPARE(scene->stepArray.size(), 2);
        QCOMPARE(scene->stepArray[0]->nFade, 40);
        QCOMPARE(scene->stepArray[1]->nFade, 10000);

        QVERIFY(show.StartPlaying(false, false));
        // 40 ms into black, then ten seconds up to white.
        fx.Tick(window.get(), 2);
        QList<int> red;
        for (int second = 0; second <= 10; ++second)
        {
            red << uchar(device->OutputLevels(0).at(0));
            QCOMPARE(device->OutputLevels(0).at(3), device->OutputLevels(0).at(0));
            if (second < 10)
                fx.Tick(window.get(), 40);
        }
        QCOMPARE(red.first(), 0);
        QVERIFY(red.last() >= 245);
        for (int i = 1; i < red.size(); ++i)
            QVERIFY2(red[i] > red[i - 1], qPrintable(QStringLiteral("second %1").arg(i)));
        QVERIFY(qAbs(red[5] - 127) <= 8);
    }

    // The matrix and text editors on an 8 x 8 matrix drive the interface live.
    void matrixEditorsLive()
    {
        CMainWindowFixture fx;
        CVirtualInterface* device = CMainWindowFixture::Add(0x9320, "GTA001", "Glow Tamer 1024");
        const QString path = fx.dir.filePath("Projects/matrix.vk2");
        SaveMatrixShow(path);
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow(path);
        CShow& show = window->theShow;
        show.pCurScene = show.sceneArray[0];
        Select(show, show.patchFixtArray, show.matrixArray.first());
        CEffectsWnd* effects = window->pEffectsWnd;
        QVERIFY(!effects->pMatrixItem->isHidden());
        QVERIFY(!effects->pTextItem->isHidden());

        for (QListWidgetItem* item : {effects->pMatrixItem, effects->pTextItem})
        {
            effects->OnSelChanged(item);
            QVERIFY(window->pEffectWnd);
            QCOMPARE(effects->generator.nEntries, 64);
            fx.Tick(window.get(), 10);
            const QByteArray sent = device->OutputLevels(0).left(64 * 3);
            QVERIFY(sent.count(char(0)) < sent.size());
            emit effects->pCloseButton->pressed();
            QVERIFY(!window->pEffectWnd);
            QVERIFY(!show.bEffectPlaying);
        }
    }
};

QTEST_MAIN(TestEffectEditorsEndToEnd)
#include "tst_effecteditorsendtoend.moc"
