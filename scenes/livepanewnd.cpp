/*
 * Paints the shared backdrop of the live board's master panes: grey fill, thin frame.
 */
#include "scenes/livepanewnd.h"

#include <QPainter>

void CLivePaneWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(220, 220, 220));
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 2, height() - 2)));
}
