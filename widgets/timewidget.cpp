/*
 * Paints a millisecond time as centred text in the owner's font and pen.
 */
#include "widgets/timewidget.h"

#include <QPainter>

CTimeWidget::CTimeWidget(QWidget* parent) : QWidget(parent) {}

QString CTimeWidget::FormatTime(int ms)
{
    // Example: 125432 ms gives 02:05:43.
    const int r = ms % 60000;
    return QString::asprintf("%.2d:%.2d:%.2d", ms / 60000, r / 1000, (r % 1000) / 10);
}

void CTimeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font);
    painter.setPen(pen);
    painter.drawText(rect(), Qt::AlignCenter, FormatTime(nTime));
}
