// As a new user: Add on the Fixtures panel, a four-beam RGBW profile with a dimmer and 16-bit pan
// and tilt built in the Profile tab, saved, patched twice from the Patch tab, OK; then a scene
// lights each beam of the plan's fixtures in its own colour.
#include "fixtures/addfixturesdlg.h"
#include "fixtures/channeldrag.h"
#include "fixtures/fixtureitem.h"
#include "fixtures/fixturesview.h"
#include "fixtures/fixtureswnd.h"
#include "fixtures/patchtab.h"
#include "fixtures/profilechannelswnd.h"
#include "fixtures/profiletab.h"
#include "model/dmxbuffer.h"
#include "model/fixture.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/gtmode.h"
#include "tests/fixtures/nextdialog.h"
#include "tests/support/mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

#include <memory>

namespace
{
// Drops a channel type from the list after the last column of the row.
void DropAtEnd(CProfileChannelsWnd* row, gtChannelType type)
{
    // Lays the row out first so that the last column's geometry is current before its right edge
    // is read.
    row->layout()->activate();
    // An empty row has no columns, so the drop lands at x = 20.
    const int right = row->ctrlArray.isEmpty() ? 0 : row->ctrlArray.last()->geometry().right();
    const QPoint at(right + 20, 40);
    QMimeData mime;
    mime.setData(QLatin1String(ChannelDrag::MimeType),
                 ChannelDrag::Payload(CProfileChannelsWnd::ChannelIcon(type), type));
    // The row is sent an enter event before the drop, the same order as a real drag.
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row, &enter);
    QDropEvent drop(QPointF(at), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row, &drop);
    QVERIFY(drop.isAccepted());
    // Lays the row out again so that the next drop starts right of the column just added.
    row->layout()->activate();
}
} // namespace

class TestSimpleProfile : public QObject
{
    Q_OBJECT

private slots:
    void buildPatchAndPlay()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
        const QString file = fx.dir.filePath("Profiles/Quad.vkp");
        QDir().mkpath(fx.dir.filePath("Profiles"));

        // Registered before the Add action is triggered, because the dialog is modal and this
        // handler runs inside it.
        OnNextDialog(
            [&](QDialog* dialog)
            {
                // A failed check must not leave the dialog open.
                auto closer = qScopeGuard(
                    [&]()
                    {
                        if (dialog->isVisible())
                        {
                            fx.prompt.Answer(int(CPromptService::Discard));
                            dialog->reject();
                        }
                    });
                auto* add = qobject_cast<CAddFixturesDlg*>(dialog);
                QVERIFY(add);
                add->pTabWidget->setCurrentIndex(1);
                CProfileTab* tab = add->pProfileTab;
                CProfileChannelsWnd* row = tab->pChannelRow;
                tab->pNameEdit->setText(QStringLiteral("Quad"));
                DropAtEnd(row, gtChannelDimmer);
                DropAtEnd(row, gtChannelPan);
                // Checking 16 bits on Pan inserts a fine column after it, which moves Tilt to
                // index 3.
                row->ctrlArray[1]->pCheck16Bits->setChecked(true); // Pan, µ Pan, Tilt
                // Lays the row out again so that the inserted column exists before index 3 is
                // used.
                row->layout()->activate();
                row->ctrlArray[3]->pCheck16Bits->setChecked(true); // Tilt, µ Tilt
                for (int beam = 0; beam < 4; ++beam)
                {
                    DropAtEnd(row, gtChannelRed);
                    DropAtEnd(row, gtChannelWhite);
                }
                // 1 dimmer, plus Pan, µ Pan, Tilt and µ Tilt, plus 4 beams of 4 colour channels
                // gives 1 + 4 + 16 = 21.
                QCOMPARE(tab->pNbChannelsEdit->text(), QStringLiteral("21"));
                QCOMPARE(tab->pBeamCombo->currentText(), QStringLiteral("4"));
                // The file name is queued before Save is triggered so that the save prompt is
                // answered with it.
                fx.prompt.Answer(file);
                add->pSaveAction->trigger();
                QVERIFY(QFile::exists(file));

                add->pTabWidget->setCurrentIndex(0);
                CPatchTab* patch = add->pPatchTab;
                QCOMPARE(patch->pNameEdit->text(), QStringLiteral("Quad"));
                // Index 1 of the count combo patches two fixtures, as the size check after OnPatch
                // confirms.
                patch->pNbFixtCombo->setCurrentIndex(1);
                QVERIFY(patch->pPatchButton->isEnabled());
                patch->OnPatch();
                QCOMPARE(patch->drawFixtArray.size(), 2);
                // Queues Discard for a question the dialog may ask while it closes.
                fx.prompt.Answer(int(CPromptService::Discard));
                dialog->accept();
            });
        window->pFixturesWnd->pAddFixturesAct->trigger();

        CShow& show = window->theShow;
        QCOMPARE(show.patchFixtArray.size(), 2);
        CFixtureProfile* profile = show.patchFixtArray[0]->pProfile;
        QCOMPARE(profile->nNbChannels, 21);
        QCOMPARE(profile->GetNbBeams(), 4);
        QVERIFY(profile->GetChannel(1)->bMSB && profile->GetChannel(2)->bLSB);
        // Tilt at index 3 is linked to its fine channel at index 4, the column added by the second
        // checkbox.
        QCOMPARE(profile->GetChannel(3)->p16BitsChannel, profile->GetChannel(4));
        QCOMPARE(profile->nNbColors, 4);
        CFixturesView* view = window->pFixturesWnd->pView;
        QCOMPARE(view->fixtItemArray.size(), 2);
        for (CFixtureItem* item : view->fixtItemArray)
            QCOMPARE(item->painter.nNbBeams, 4);

        // A scene: full dimmer; beam 1 red, beam 2 green, beam 3 blue, beam 4 red and blue.
        const int n = 21;
        const int levels[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 0, 255}};
        for (CFixture* fixture : show.patchFixtArray)
        {
            // The dimmer is the fixture's first channel and is set to full.
            GTDmxWrite(show.workDmxArray, show.nNbUniverses, fixture->nUniverse, fixture->nAddress, 255);
            for (int beam = 0; beam < 4; ++beam)
            {
                // A beam's channels start at address + 5, after the dimmer and the four pan and
                // tilt channels, and each beam is 4 wide; beam 2's third colour is at address + 5
                // + 8 + 2 = address + 15.
                for (int c = 0; c < 3; ++c)
                    GTDmxWrite(show.workDmxArray, show.nNbUniverses, fixture->nUniverse,
                               fixture->nAddress + 5 + 4 * beam + c, levels[beam][c]);
            }
        }
        // Selects both patched fixtures before the step is added.
        show.selFixtArray = show.patchFixtArray;
        CScene* scene = show.AddScene(0, QStringLiteral("Beams"));
        scene->AddStep(0, nullptr);
        scene->stepArray[0]->nWait = 1000;
        scene->UpdateLen();
        // Clears 2 × 21 = 42 channels of universe 0 after the step is added, so the colours
        // checked below come from the playing scene and not from the levels written above.
        for (int i = 0; i < n * 2; ++i)
            GTDmxWrite(show.workDmxArray, show.nNbUniverses, 0, i, 0);
        show.pCurScene = scene;
        QVERIFY(show.StartPlaying(false, false));
        fx.Tick(window.get(), 4);
        // Beam 4 mixes full red and full blue, which shows as magenta.
        const QList<QColor> colours = {Qt::red, Qt::green, Qt::blue, Qt::magenta};
        for (CFixtureItem* item : view->fixtItemArray)
        {
            const QImage image = view->grab().toImage();
            for (int beam = 0; beam < 4; ++beam)
            {
                // Beam rectangles are relative to the item, so the item's top-left is added to get
                // view coordinates.
                const QPoint centre = item->painter.beamRectArray[beam].center() + item->rect.topLeft();
                QCOMPARE(image.pixelColor(centre), colours[beam]);
            }
        }
        show.StopPlaying(nullptr, false);
        // One more tick after stopping lets the window finish the stop before the fixture is
        // destroyed.
        fx.Tick(window.get());
    }
};

QTEST_MAIN(TestSimpleProfile)
#include "tst_simpleprofile.moc"
