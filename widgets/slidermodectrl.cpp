/*
 * Draws a two-state activation toggle in the shared look. A press while the gate is open flips
 * bActiv, emits the new value and repaints; with the gate closed a press does nothing.
 */
#include "widgets/slidermodectrl.h"

#include "widgets/activmodegate.h"
#include "widgets/modectrlpainter.h"

#include <QPainter>

CSliderModeCtrl::CSliderModeCtrl(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(22);
}

void CSliderModeCtrl::mousePressEvent(QMouseEvent*)
{
    if (!CActivModeGate::IsOpen())
        return;
    bActiv = !bActiv;
    emit modeChanged(bActiv);
    update();
}

void CSliderModeCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (bActiv)
        PaintModeCtrl(painter, this, clrLight, clrDark, QColor(0, 255, 0), tr("on"));
    else
        PaintModeCtrl(painter, this, clrLight, clrDark, QColor(50, 50, 50), tr("off"));
}
