// As a new user: Add on the Fixtures panel, a library profile, a 4 x 4 matrix through the Matrix
// button, its preview played onto a virtual interface, OK.
#include "fixtures/addfixturesdlg.h"
#include "fixtures/drawfixture.h"
#include "fixtures/fixtureswnd.h"
#include "fixtures/matrixdlg.h"
#include "fixtures/matrixwnd.h"
#include "fixtures/patchtab.h"
#include "fixtures/profileslist.h"
#include "model/fixture.h"
#include "model/fixtureprofile.h"
#include "model/matrix.h"
#include "tests/fixtures/nextdialog.h"
#include "tests/support/mainwindowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include <memory>

namespace
{
const int kChannels = 3;

// The cell numbers (1 = the first 3 channels) whose channels the interface sends lit; a lit cell
// must have all its channels lit and nothing else may be.
QList<int> LitCells(const QByteArray& sent)
{
    QList<int> cells;
    for (int address = 0; address + kChannels <= sent.size(); address += kChannels)
    {
        const QByteArray cell = sent.mid(address, kChannels);
        if (cell == QByteArray(kChannels, char(255)))
            cells << address / kChannels + 1;
        else if (cell != QByteArray(kChannels, char(0)))
            cells << -1;
    }
    return cells;
}
} // namespace

class TestMatrixEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void patchAndPreviewFourByFour()
    {
        CMainWindowFixture fx;
        CVirtualInterface* device = fx.Add("GTA001");
        {
            const QString path = fx.dir.filePath("Profiles/Maker/Pixel.vkp");
            QDir().mkpath(QFileInfo(path).path());
            std::unique_ptr<CFixtureProfile> profile(MakeTestProfile(QStringLiteral("R G B")));
            QVERIFY(profile->SaveAs(path));
        }
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
        GTProject* main = window.get();

        QList<QList<int>> played;
        QPoint size;
        OnNextDialog(
            [&](QDialog* dialog)
            {
                auto* add = qobject_cast<CAddFixturesDlg*>(dialog);
                QVERIFY(add);
                CPatchTab* tab = add->pPatchTab;
                tab->pManufacturerCombo->setCurrentIndex(0);
                tab->pProfilesList->setCurrentRow(0);
                QVERIFY(tab->pMatrixButton->isEnabled());
                OnNextDialog(
                    [&](QDialog* inner)
                    {
                        auto* editor = qobject_cast<CMatrixDlg*>(inner);
                        QVERIFY(editor);
                        editor->pXSpin->setValue(4);
                        editor->pYSpin->setValue(4);
                        size = QPoint(editor->pMatrixWnd->nNbColumns, editor->pMatrixWnd->nNbRows);
                        editor->pPlayAction->trigger();
                        QVERIFY(editor->pMatrixWnd->bPlaying);
                        // Each play step, then one main tick: the window sends the preview as
                        // it stands while the patch is open.
                        for (int step = 0; step < 17; ++step)
                        {
                            editor->OnTimer();
                            fx.Tick(main);
                            played << LitCells(device->OutputLevels(0));
                        }
                        editor->pPlayAction->trigger();
                        inner->accept();
                    });
                tab->pMatrixButton->click();
                QCOMPARE(tab->drawMatrixArray.size(), 1);
                dialog->accept();
            });
        window->pFixturesWnd->pAddFixturesAct->trigger();
        QCOMPARE(size, QPoint(4, 4));

        // One cell at a time, each once per round, in number order.
        QCOMPARE(played.size(), 17);
        QList<int> order;
        for (const QList<int>& lit : std::as_const(played))
        {
            QCOMPARE(lit.size(), 1);
            order << lit.first();
        }
        for (int i = 1; i < order.size(); ++i)
            QCOMPARE(order[i], order[i - 1] % 16 + 1);

        CShow& show = window->theShow;
        QCOMPARE(show.matrixArray.size(), 1);
        CMatrix* matrix = show.matrixArray.first();
        QCOMPARE(QPoint(matrix->nSizeX, matrix->nSizeY), QPoint(4, 4));
        QCOMPARE(matrix->matrixFixtArray.size(), 16);
        QCOMPARE(show.patchFixtArray.size(), 16);
        // Cell n is fixture n on the channels the preview lit for it.
        for (CFixture* cell : std::as_const(show.patchFixtArray))
        {
            QCOMPARE(cell->nMatrixId, matrix->nId);
            QCOMPARE(cell->nUniverse, 0);
            QCOMPARE(cell->nAddress, (cell->nId - 1) * kChannels);
        }
    }
};

QTEST_MAIN(TestMatrixEndToEnd)
#include "tst_matrixendtoend.moc"
