// As a new user with the starter library: Add fixtures, "Generic", four RGB fixtures and the moving
// head patched, a scene with a step, colours and a gobo set on the Presets tab, Play: the virtual
// interface receives those levels.
#include "fixtures/addfixturesdlg.h"
#include "fixtures/fixtureswnd.h"
#include "fixtures/patchtab.h"
#include "fixtures/profileslist.h"
#include "model/fixture.h"
#include "profiles/dmxpresetswnd.h"
#include "profiles/presetswnd.h"
#include "profiles/selpresetslist.h"
#include "profiles/selpresetswnd.h"
#include "profiles/selpresetwnd.h"
#include "scenes/scenelistwnd.h"
#include "scenes/sceneswnd.h"
#include "scenes/stepswnd.h"
#include "tests/fixtures/nextdialog.h"
#include "tests/profiles/presetrig.h"
#include "tests/support/mainwindowfixture.h"
#include "tools/engine/genericlibrary.h"
#include "widgets/colorpicker.h"
#include "widgets/gtslider.h"
#include "widgets/sliderctrl.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>

#include <cstring>
#include <memory>

namespace
{
// Chooses a profile of the list by its name and patches `count` of it at the first free address.
void Patch(CPatchTab* tab, const QString& name, int count)
{
    const QList<QListWidgetItem*> items = tab->pProfilesList->findItems(name, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    tab->pProfilesList->setCurrentItem(items.first());
    tab->pNbFixtCombo->setCurrentIndex(count - 1);
    tab->pPatchButton->click();
}

// The row of a preset list showing the preset of that name (its tool tip).
int RowOf(QListWidget* list, const QString& name)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->toolTip() == name)
            return row;
    return -1;
}

CSelPresetWnd* PaneOfType(CDmxPresetsWnd* content, gtChannelType type)
{
    CSelPresetsWnd* panel = content->presetsWndArray.value(content->nCurPresetsWnd);
    if (!panel)
        return nullptr;
    for (CSelPresetWnd* pane : panel->presetWndArray)
        if (pane->pChannel && pane->pChannel->nType == type)
            return pane;
    return nullptr;
}
} // namespace

class TestGenericEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void patchAndPlayTheStarterLibrary()
    {
        CMainWindowFixture fx;
        CVirtualInterface* device = fx.Add("GTA001");
        // The working folder as the build ships it: the library the generator writes.
        QVERIFY(GenericLibrary::Write(fx.dir.filePath("Profiles/Generic")));

        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
        CShow& show = window->theShow;

        QStringList listed;
        OnNextDialog(
            [&](QDialog* dialog)
            {
                auto* add = qobject_cast<CAddFixturesDlg*>(dialog);
                QVERIFY(add);
                CPatchTab* tab = add->pPatchTab;
                const int generic = tab->pManufacturerCombo->findText("Generic");
                QVERIFY(generic >= 0);
                tab->pManufacturerCombo->setCurrentIndex(generic);
                for (int i = 0; i < tab->pProfilesList->count(); ++i)
                    listed << tab->pProfilesList->item(i)->text();
                Patch(tab, "RGB", 4);
                Patch(tab, "Moving Head 16-bit", 1);
                dialog->accept();
            });
        window->pFixturesWnd->pAddFixturesAct->trigger();
        QCOMPARE(listed, QStringList({"Dimmer", "Moving Head 16-bit", "RGB", "RGBW"}));
        QCOMPARE(show.patchFixtArray.size(), 5);
        QList<CFixture*> rgb;
        CFixture* head = nullptr;
        for (CFixture* fixture : std::as_const(show.patchFixtArray))
        {
            QCOMPARE(fixture->nUniverse, 0);
            if (fixture->GetNbChannels() == 3)
                rgb << fixture;
            else
                head = fixture;
        }
        QCOMPARE(rgb.size(), 4);
        QVERIFY(head);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(rgb[i]->nAddress, 3 * i);
        QCOMPARE(head->nAddress, 12);

        // A scene with one step, as the Scenes tab makes them.
        window->pScenesWnd->ToolAction(CSceneListWnd::ActAdd)->trigger();
        QCOMPARE(show.sceneArray.size(), 1);
        window->pSceneStepsWnd->actionArray[CStepsWnd::ActAdd]->trigger();
        CScene* scene = show.sceneArray[0];
        QCOMPARE(scene->stepArray.size(), 1);
        window->pPresetTabWidget->setCurrentIndex(0);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        CDmxPresetsWnd* content = window->pPresetsWnd->pDmxPresetsWnd;

        // Orange on the four RGB fixtures, from the colour picker's faders.
        show.selFixtArray = rgb;
        show.UpdateSelection();
        CColorPicker* picker = content->pCurColorPicker;
        QVERIFY(picker);
        picker->pSliderR->pSlider->setValue(255);
        picker->pSliderG->pSlider->setValue(128);
        picker->pSliderB->pSlider->setValue(0);

        // Blue and the ring gobo on the moving head, from its wheels' presets.
        show.selFixtArray = {head};
        show.UpdateSelection();
        CSelPresetWnd* colours = PaneOfType(content, gtChannelColorWheel);
        CSelPresetWnd* gobos = PaneOfType(content, gtChannelGoboWheel);
        QVERIFY(colours && colours->pList && gobos && gobos->pList);
        QCOMPARE(colours->pList->count(), 8);
        QCOMPARE(gobos->pList->count(), 8);
        ClickRow(colours->pList, RowOf(colours->pList, "Blue")); // 192 to 223
        ClickRow(gobos->pList, RowOf(gobos->pList, "Ring"));     // 64 to 95

        for (int u = 0; u < show.nNbUniverses; ++u)
            std::memset(show.workDmxArray[u], 0, DMX_UNIVERSE_SIZE);
        window->pScenesWnd->ToolAction(CSceneListWnd::ActPlay)->trigger();
        fx.Tick(window.get(), 3);
        QVERIFY(show.bPlaying);
        const QByteArray sent = device->OutputLevels(0);
        QCOMPARE(sent.size(), 512);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(sent.mid(3 * i, 3), QByteArray("\xff\x80\x00", 3));
        QCOMPARE(uchar(sent[12 + 6]), uchar(207));
        QCOMPARE(uchar(sent[12 + 7]), uchar(79));
        show.StopPlaying(nullptr, false);
        fx.Tick(window.get());
        window->bModified = false;
    }
};

QTEST_MAIN(TestGenericEndToEnd)
#include "tst_genericendtoend.moc"
