/*
 * Draws the levels of one universe as a grid of kColumns by kRows cells, each holding a bar that
 * rises from the bottom of the cell. A resize works out the cell size, the offset that centres the
 * grid, and whether cells are big enough for numbers. It then rebuilds a background picture of
 * grid lines and channel-number bands. UpdateLevels copies the output buffer into levelArray and
 * asks for a repaint, and paintEvent draws the picture at the offset with a bar over each nonzero
 * level. GetGridChannelRect works in picture coordinates and GetRectItem in widget coordinates.
 */
#include "profiles/dmxlevelswnd.h"

#include "model/show.h"

#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>

namespace
{
const QColor kLineColor(60, 60, 60);
const QColor kBandColor(213, 223, 229);
const QColor kBarColor(186, 166, 225);

QFont SmallFont()
{
    return QFont(QStringLiteral("Arial"), 6);
}
} // namespace

CDMXLevelsWnd::CDMXLevelsWnd(int universe, QWidget* parent) : QWidget(parent), nUniverse(universe) {}

CDMXLevelsWnd::~CDMXLevelsWnd() = default;

void CDMXLevelsWnd::resizeEvent(QResizeEvent* event)
{
    const int w = event->size().width();
    const int h = event->size().height();
    // Two pixels are held back for the closing line on the right and bottom. For example, a width
    // of 500 gives 498 / 32 = 15-pixel cells, a grid 481 wide and an offset of (500 - 481) / 2 =
    // 9.
    nCellW = (w - 2) / kColumns;
    nCellH = (h - 2) / kRows;
    szGrid = QSize(nCellW * kColumns + 1, nCellH * kRows + 1);
    nOffX = (w - szGrid.width()) / 2;
    nOffY = (h - szGrid.height()) / 2;
    // Below 16 by 20 there is no room for the 10-pixel number band, so bars then fill the whole
    // cell.
    bNumbers = nCellW >= 16 && nCellH >= 20;
    UpdateBackground();
}

QRect CDMXLevelsWnd::GetGridChannelRect(int channel) const
{
    const int column = channel % kColumns;
    const int row = channel / kColumns;
    // The bottom 10 pixels of the cell. With 15 by 20 cells, channel 33 (column 1, row 1) gets
    // (15, 30) to (29, 39).
    return QRect(QPoint(column * nCellW, (row + 1) * nCellH - 10),
                 QPoint((column + 1) * nCellW - 1, (row + 1) * nCellH - 1));
}

QRect CDMXLevelsWnd::GetRectItem(int channel) const
{
    const int column = channel % kColumns;
    const int row = channel / kColumns;
    const int x = nOffX + column * nCellW + 1;
    const int y = nOffY + row * nCellH + 1;
    // One pixel inside the grid lines. With numbers, the bar area ends one pixel above the number
    // band, which starts at nCellH - 10 within the cell.
    return QRect(QPoint(x, y), QPoint(x + nCellW - 2, y + (bNumbers ? nCellH - 12 : nCellH - 2)));
}

void CDMXLevelsWnd::UpdateBackground()
{
    // Too small for a single pixel per cell: nothing to draw until the next resize.
    if (nCellW < 1 || nCellH < 1)
    {
        // Dropping the old picture makes paintEvent draw nothing, since lines of the old size
        // would no longer match the cells.
        pBackground.reset();
        update();
        return;
    }
    // The picture is exactly szGrid, so everything drawn into it starts at the grid's corner, not
    // the widget's.
    auto picture = std::make_unique<QPixmap>(szGrid);
    picture->fill(Qt::white);
    QPainter painter(picture.get());
    painter.setPen(kLineColor);
    painter.setFont(SmallFont());
    const int right = szGrid.width() - 1;
    const int bottom = szGrid.height() - 1;
    // Only inner lines are drawn here. The border comes from drawRect, whose size - 1 corners
    // explain the + 1 in szGrid.
    for (int i = 1; i < kColumns; ++i)
        painter.drawLine(i * nCellW, 0, i * nCellW, bottom);
    for (int j = 1; j < kRows; ++j)
        painter.drawLine(0, j * nCellH, right, j * nCellH);
    painter.drawRect(0, 0, right, bottom);
    if (bNumbers)
    {
        for (int c = 0; c < DMX_UNIVERSE_SIZE; ++c)
        {
            const QRect band = GetGridChannelRect(c);
            painter.fillRect(band, kBandColor);
            painter.drawText(band, Qt::AlignCenter, QStringLiteral("%1").arg(c + 1));
            // Shrunk by one because a one-pixel outline covers one pixel past the right and bottom
            // of its rectangle.
            painter.drawRect(band.adjusted(0, 0, -1, -1));
        }
    }
    painter.end();
    pBackground = std::move(picture);
    update();
}

void CDMXLevelsWnd::UpdateLevels()
{
    for (int c = 0; c < DMX_UNIVERSE_SIZE; ++c)
        levelArray[c] = pShow ? GTDmxRead(pShow->outDmxArray, pShow->nNbUniverses, nUniverse, c) : 0;
    update();
}

void CDMXLevelsWnd::paintEvent(QPaintEvent*)
{
    // Nothing to show before the first resize has laid out the grid.
    if (!pBackground)
        return;
    QPainter painter(this);
    painter.drawPixmap(nOffX, nOffY, *pBackground);
    painter.setPen(kLineColor);
    painter.setFont(SmallFont());
    for (int c = 0; c < DMX_UNIVERSE_SIZE; ++c)
    {
        const int level = levelArray[c];
        // A zero level leaves the cell empty, with neither a bar nor a "0".
        if (level == 0)
            continue;
        const QRect r = GetRectItem(c);
        QRect bar = r;
        // The top moves down by the unlit share of the height. A 10-pixel area at level 51 gives
        // 10 * 0.8 = 8, so the bar covers the bottom 2 rows. At 255 it covers the whole area.
        bar.setTop(r.top() + int(r.height() * (1.0f - level / 255.0f)));
        painter.fillRect(bar, kBarColor);
        // The level's number is centred over the bar area, on top of the bar.
        if (bNumbers)
            painter.drawText(r, Qt::AlignCenter, QStringLiteral("%1").arg(level));
    }
}
