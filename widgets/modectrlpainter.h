#pragma once

#include <QColor>
#include <QString>

class QPainter;
class QWidget;

// The look shared by the activation toggles: a vertical gradient from light to dark and the word
// centred in bold.
void PaintModeCtrl(QPainter& painter, const QWidget* widget, const QColor& light, const QColor& dark,
                   const QColor& textColor, const QString& text);
