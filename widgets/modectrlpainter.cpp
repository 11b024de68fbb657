/*
 * Fills the widget with a top-to-bottom gradient from light to dark, then centres the text in
 * 12-point bold Arial. The caller's painter keeps the font and pen set here.
 */
#include "widgets/modectrlpainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

void PaintModeCtrl(QPainter& painter, const QWidget* widget, const QColor& light, const QColor& dark,
                   const QColor& textColor, const QString& text)
{
    QLinearGradient gradient(0, 0, 0, widget->height() - 1);
    gradient.setColorAt(0, light);
    gradient.setColorAt(1, dark);
    painter.fillRect(widget->rect(), gradient);
    painter.setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    painter.setPen(textColor);
    painter.drawText(widget->rect(), Qt::AlignCenter, text);
}
