/*
 * Shows one 50 by 22 cell per universe, stacked from the top, and keeps the index of the current
 * one. A press in a cell other than the current one selects it, emits universeChanged and
 * repaints. Painting fills the background with the theme colour. It then draws each cell with a
 * gradient, the XLR picture and the cell's number, and outlines and writes the current cell in a
 * highlight colour.
 */
#include "widgets/seluniversectrl.h"

#include "base/picturenames.h"
#include "files/inifile.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

namespace
{
const QColor clrUp(243, 243, 243);
const QColor clrDown(188, 189, 192);
const QColor clrCurrent(229, 121, 72);
} // namespace

CSelUniverseCtrl::CSelUniverseCtrl(int nbUniverses, QWidget* parent) : QWidget(parent)
{
    // A negative count gives no cells and a fixed height of 0.
    nNbUniverses = qMax(0, nbUniverses);
    for (int i = 0; i < nNbUniverses; i++)
        rectArray.append(QRect(0, 22 * i, 50, 22));
    setFixedSize(50, GetMinHeight());
}

QPixmap CSelUniverseCtrl::XlrPixmap()
{
    // Loaded once and kept: a pixmap must not outlive the application object, so it is never freed.
    static const QPixmap* xlr = new QPixmap(QLatin1String(GTPictures::Xlr));
    return *xlr;
}

void CSelUniverseCtrl::mousePressEvent(QMouseEvent* event)
{
    // A press outside every cell, such as below the last one, leaves the loop without any change.
    // A press on the current cell returns without a signal.
    const QPoint pos = event->position().toPoint();
    for (int i = 0; i < rectArray.size(); i++)
    {
        if (!rectArray[i].contains(pos))
            continue;
        if (i != nCurUniverse)
        {
            nCurUniverse = i;
            emit universeChanged(i);
            update();
        }
        return;
    }
}

void CSelUniverseCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Without an ini file the fixed light colour is used as the background.
    painter.fillRect(rect(), pIniFile ? pIniFile->themeColor : QColor(240, 240, 255));
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(0, 0, width() - 1, height() - 1);

    const QPixmap xlr = XlrPixmap();
    for (int i = 0; i < rectArray.size(); i++)
    {
        const QRect& cell = rectArray[i];
        const bool current = i == nCurUniverse;
        QLinearGradient gradient(cell.topLeft(), cell.bottomRight());
        gradient.setColorAt(0, clrUp);
        gradient.setColorAt(1, clrDown);
        painter.setBrush(gradient);
        painter.setPen(current ? clrCurrent : QColor(160, 160, 160));
        painter.drawRect(cell.left(), cell.top(), cell.width() - 1, cell.height() - 1);
        painter.setBrush(Qt::NoBrush);
        // The picture is scaled into an 18-pixel square at the cell's left. The number starts 24
        // pixels in, clear of it.
        painter.drawPixmap(QRect(cell.left() + 2, cell.top() + 2, 18, 18), xlr);
        painter.setPen(current ? clrCurrent : QColor(Qt::black));
        // The index is 0-based but the label counts from 1, so cell 0 reads #1.
        painter.drawText(QRect(QPoint(cell.left() + 24, cell.top()), cell.bottomRight()),
                         Qt::AlignLeft | Qt::AlignVCenter, tr("#%1").arg(i + 1));
    }
}
