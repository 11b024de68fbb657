/*
 * Paints a 20-pixel caption bar: the background colour, the title centred in black, then a grey
 * one-pixel frame over the edge.
 */
#include "widgets/titlewnd.h"

#include <QPainter>

CTitleWnd::CTitleWnd(const QString& title, QWidget* parent) : QWidget(parent), strTitle(title)
{
    setFixedHeight(20);
}

void CTitleWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), clrBack);
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter, strTitle);
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(0, 0, width() - 1, height() - 1);
}
