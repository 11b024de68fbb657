// The DMX levels monitor: it shows the output buffer, lays its grid out from its size, draws bars
// from the bottom of the cells, and closes on Escape.
#include "files/gttranslate.h"
#include "model/fixtureprofile.h"
#include "profiles/dmxlevelsdlg.h"
#include "profiles/dmxlevelswnd.h"
#include "tests/support/fakepanelhost.h"
#include "tests/support/testshow.h"
#include "widgets/seluniversectrl.h"
#include "widgets/selunivscrollarea.h"

#include <QPaintEvent>
#include <QTest>

#include <utility>

namespace
{
// Colour of the level bars; kBand fills the 10-pixel number band at the foot of each cell, which
// is drawn only when numbers are shown.
const QColor kBar(186, 166, 225);
const QColor kBand(213, 223, 229);

// Paints the grid offscreen with grab, so pixels can be checked without showing the widget.
QImage Render(CDMXLevelsWnd& grid)
{
    return grid.grab().toImage();
}
} // namespace

class TestDmxLevels : public QObject
{
    Q_OBJECT

private slots:
    void showsOutputNotWork()
    {
        CTestShow t(4);
        CFixture* fixture =
            t.show.AddFixture(20, 1, 1, -1, "Head", t.Own(MakeTestProfile("P T")), true, false, nullptr);
        t.show.UpdateShow(true);
        // Values go into the work buffer; WriteDmxLevels turns them into output, which is what the
        // grid reads.
        t.show.workDmxArray[1][20] = 10;  // pan, inverted on output
        t.show.workDmxArray[1][21] = 30;  // tilt, as it is
        t.show.workDmxArray[1][100] = 40; // overridden by the remote control
        QVERIFY(t.show.SetLiveDmxChan(1, 100, 77, true));
        t.show.WriteDmxLevels();

        CDMXLevelsWnd grid(1);
        grid.UpdateLevels();
        // The output of the inverted pan is 255 - 10 = 245, and the live value 77 replaces the 40
        // on channel 100.
        QCOMPARE(int(grid.levelArray[20]), 245);
        QCOMPARE(int(grid.levelArray[21]), 30);
        QCOMPARE(int(grid.levelArray[100]), 77);
        QCOMPARE(int(grid.levelArray[0]), 0);
        QVERIFY(fixture->bInvPan);

        // Another universe from the next refresh on; one without buffers shows nothing.
        grid.SetUniverse(0);
        QCOMPARE(int(grid.levelArray[20]), 245);
        grid.UpdateLevels();
        QCOMPARE(int(grid.levelArray[20]), 0);
        // Universe 9 is past the 4 universes of the show.
        grid.SetUniverse(9);
        grid.UpdateLevels();
        QCOMPARE(int(grid.levelArray[100]), 0);
    }

    void geometry_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("cell");
        QTest::addColumn<bool>("numbers");
        QTest::addColumn<QPoint>("offset");
        // The grid area of the monitor at its minimum size.
        QTest::newRow("minimum") << QSize(398, 300) << QSize(12, 18) << false << QPoint(6, 5);
        QTest::newRow("just too narrow") << QSize(513, 400) << QSize(15, 24) << false << QPoint(16, 7);
        QTest::newRow("just too low") << QSize(600, 321) << QSize(18, 19) << false << QPoint(11, 8);
        // 16x20 cells show numbers while 15x24 and 18x19 do not; 514x322 fits 16x20 cells exactly,
        // so the offset is (0, 0).
        QTest::newRow("smallest with numbers") << QSize(514, 322) << QSize(16, 20) << true << QPoint(0, 0);
        QTest::newRow("large") << QSize(1000, 700) << QSize(31, 43) << true << QPoint(3, 5);
    }

    void geometry()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, cell);
        QFETCH(bool, numbers);
        QFETCH(QPoint, offset);
        CTestShow t(4);
        t.show.outDmxArray[0][0] = 255;
        t.show.outDmxArray[0][1] = 1;
        t.show.outDmxArray[0][511] = 128;
        t.show.usedUniverseArray[0] = true;
        CDMXLevelsWnd grid(0);
        grid.resize(size);
        grid.UpdateLevels();
        const QImage image = Render(grid);
        QCOMPARE(QSize(grid.nCellW, grid.nCellH), cell);
        QCOMPARE(grid.bNumbers, numbers);
        QCOMPARE(QPoint(grid.nOffX, grid.nOffY), offset);
        // 32 columns by 16 rows make the 512 channels, plus one pixel for the closing grid line.
        QCOMPARE(grid.szGrid, QSize(cell.width() * 32 + 1, cell.height() * 16 + 1));

        // Items sit between the grid lines, above the number band when there is one.
        const QRect full = grid.GetRectItem(0);
        // At the minimum size item 0 starts at (7, 6), is 11 pixels wide and ends at y 22; with
        // numbers its bottom stops 10 pixels higher.
        QCOMPARE(full.topLeft(), offset + QPoint(1, 1));
        QCOMPARE(full.width(), cell.width() - 1);
        QCOMPARE(full.bottom(), offset.y() + (numbers ? cell.height() - 11 : cell.height() - 1));
        // Channel 511 sits in column 31, row 15, so its item ends one pixel before the grid's
        // right and bottom lines, or above the band.
        QCOMPARE(
            grid.GetRectItem(511).bottomRight(),
            QPoint(offset.x() + 32 * cell.width() - 1, offset.y() + 16 * cell.height() - (numbers ? 11 : 1)));
        // Bars grow from the bottom: 255 fills the item, 1 draws one line, 128 about half. Level
        // numbers are drawn over the bars only when the cells are big enough.
        auto countBar = [&](const QRect& r)
        {
            int bar = 0, text = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
            {
                for (int x = r.left(); x <= r.right(); ++x)
                {
                    const QColor c = image.pixelColor(x, y);
                    bar += c == kBar;
                    text += c != kBar && c != QColor(Qt::white);
                }
            }
            return std::make_pair(bar, text);
        };
        const int area = full.width() * full.height();
        const auto [bar255, text255] = countBar(full);
        // Level 255 leaves no white pixel in its item.
        QCOMPARE(bar255 + text255, area);
        QCOMPARE(text255 > 0, numbers);
        const QRect one = grid.GetRectItem(1);
        QCOMPARE(countBar(one.adjusted(0, 0, 0, -1)).first, 0);
        QVERIFY(countBar(QRect(one.left(), one.bottom(), one.width(), 1)).first > 0);
        const QRect half = grid.GetRectItem(511);
        // The bar for 128 starts int(height * 127 / 255) below the item's top: an item 17 pixels
        // high, as at the minimum size, gives 8.
        const int top = half.top() + int(half.height() * (1.0f - 128 / 255.0f));
        QCOMPARE(countBar(QRect(half.left(), half.top(), half.width(), top - half.top())).first, 0);
        const auto [barHalf, textHalf] =
            countBar(QRect(half.left(), top, half.width(), half.bottom() - top + 1));
        QCOMPARE(barHalf + textHalf, half.width() * (half.bottom() - top + 1));
        // Grid lines, and the number band only with numbers.
        QCOMPARE(image.pixelColor(offset + QPoint(cell.width(), 5)), QColor(60, 60, 60));
        QCOMPARE(image.pixelColor(offset + QPoint(5, cell.height())), QColor(60, 60, 60));
        // GetGridChannelRect gives grid coordinates, hence the translation by the offset.
        const QRect band = grid.GetGridChannelRect(2).translated(offset);
        QCOMPARE(band.height(), 10);
        QCOMPARE(image.pixelColor(band.topLeft() + QPoint(1, 1)), numbers ? kBand : QColor(Qt::white));
    }

    void paintBeforeResizeAndWhenTiny()
    {
        CTestShow t(4);
        CDMXLevelsWnd grid(0);
        t.show.outDmxArray[0][5] = 200;
        t.show.usedUniverseArray[0] = true;
        grid.UpdateLevels();
        // A paint before any resize makes no background cache, and neither does a size too small
        // for cells (cell width 0); the minimum size does.
        QPaintEvent paint(QRect(0, 0, 100, 100));
        QCoreApplication::sendEvent(&grid, &paint);
        QVERIFY(!grid.pBackground);

        grid.resize(20, 10);
        Render(grid);
        QCOMPARE(grid.nCellW, 0);
        QVERIFY(!grid.pBackground);
        grid.resize(398, 300);
        Render(grid);
        QVERIFY(grid.pBackground);
    }

    void dialogEscapeAndUniverse()
    {
        CTestShow t(3);
        // Translations are loaded so that the title can be compared as text.
        CGTTranslate::SetResFolder(":/GTProject/Resources/");
        CGTTranslate::SetLanguage(0);
        CFakePanelHost host;
        CDMXLevelsDlg dialog;
        QCOMPARE(dialog.windowTitle(), QString("DMX Levels"));
        QVERIFY(dialog.windowFlags() & Qt::Tool);
        QCOMPARE(dialog.minimumSize(), QSize(450, 300));
        QCOMPARE(dialog.pSelUniv->pSelUniverse->nNbUniverses, 3);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        t.show.outDmxArray[2][7] = 9;
        t.show.usedUniverseArray[2] = true;
        CSelUniverseCtrl* cells = dialog.pSelUniv->pSelUniverse;
        // A click on cell 2 points the levels window at universe 2; OnTimer then refreshes it from
        // the output buffer.
        QTest::mouseClick(cells, Qt::LeftButton, {}, cells->rectArray[2].center());
        QCOMPARE(dialog.pLevelsWnd->nUniverse, 2);
        dialog.OnTimer();
        QCOMPARE(int(dialog.pLevelsWnd->levelArray[7]), 9);

        // Return and other keys neither close the dialog nor reach the host; Escape hides it and
        // sends exactly one CloseDmxLevelsWnd call.
        QTest::keyClick(&dialog, Qt::Key_Return);
        QTest::keyClick(&dialog, Qt::Key_A);
        QVERIFY(dialog.isVisible());
        QVERIFY(host.calls.isEmpty());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(host.calls, QStringList{"CloseDmxLevelsWnd"});
    }
};

QTEST_MAIN(TestDmxLevels)
#include "tst_dmxlevels.moc"
