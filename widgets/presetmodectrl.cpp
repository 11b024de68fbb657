/*
 * Draws a three-state activation toggle and switches it on a press while the shared gate is open.
 * A press on "on" turns it off and emits false. A press on "off" or "mixed" turns it on and emits
 * true. Every switch repaints the toggle.
 */
#include "widgets/presetmodectrl.h"

#include "widgets/activmodegate.h"
#include "widgets/modectrlpainter.h"

#include <QPainter>

namespace
{
const QColor clrLight(240, 240, 255);
const QColor clrDark(200, 200, 215);
} // namespace

CPresetModeCtrl::CPresetModeCtrl(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(22);
}

void CPresetModeCtrl::mousePressEvent(QMouseEvent*)
{
    // While the gate is closed a press is ignored: the state, the signals and the picture all stay
    // as they are.
    if (!CActivModeGate::IsOpen())
        return;
    if (nActiv != 0)
    {
        nActiv = 0;
        emit modeChanged(true);
    }
    else
    {
        nActiv = 1;
        emit modeChanged(false);
    }
    update();
}

void CPresetModeCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (nActiv == 0)
        PaintModeCtrl(painter, this, clrLight, clrDark, QColor(0, 255, 0), tr("on"));
    else if (nActiv == 1)
        PaintModeCtrl(painter, this, clrLight, clrDark, QColor(50, 50, 50), tr("off"));
    else
        PaintModeCtrl(painter, this, clrLight, clrDark, QColor(247, 182, 131), tr("on / off"));
    // The grey frame is drawn after the shared look, so it lies over the gradient's edge.
    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, width() - 1, height() - 1);
}
