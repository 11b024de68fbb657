/*
 * Extends the standard slider with a pixel-to-value mapping and its own keys: + and - move the
 * value by 5, and an arrow key moves a linked neighbour slider by 1 and focuses it. A mouse press
 * focuses this slider before the standard handling runs, so the keys then act on the fader last
 * touched. Keys not handled here go to the standard slider.
 */
#include "widgets/gtslider.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionSlider>

CGTSlider::CGTSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {}

CGTSlider::CGTSlider(QWidget* parent) : QSlider(parent) {}

// Uses the style's own groove and handle rectangles. The usable span runs from the groove's start
// to its end minus one handle length, because that is as far as the handle's leading edge can
// travel. Example: a vertical groove from 0 to 199 with a 16-pixel handle gives a span of 0 to
// 184, and pos 92 lands near the middle of the range. The upsideDown flag from the style option
// decides which end is the minimum. Positions outside the span give the range ends.
int CGTSlider::pixelToValue(int pos) const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    int spanStart, spanEnd;
    if (orientation() == Qt::Horizontal)
    {
        spanStart = groove.left();
        spanEnd = groove.right() - handle.width() + 1;
    }
    else
    {
        spanStart = groove.top();
        spanEnd = groove.bottom() - handle.height() + 1;
    }
    return QStyle::sliderValueFromPosition(minimum(), maximum(), pos - spanStart, spanEnd - spanStart,
                                           opt.upsideDown);
}

void CGTSlider::mousePressEvent(QMouseEvent* event)
{
    // A click on a fader makes it the one the keys act on.
    setFocus(Qt::OtherFocusReason);
    QSlider::mousePressEvent(event);
}

void CGTSlider::mouseReleaseEvent(QMouseEvent* event)
{
    QSlider::mouseReleaseEvent(event);
}

void CGTSlider::mouseMoveEvent(QMouseEvent* event)
{
    QSlider::mouseMoveEvent(event);
}

namespace
{
// Focus moves to the neighbour too, so the next arrow keys follow the neighbour's links, not this
// slider's. setValue clamps to the neighbour's range and emits its valueChanged like any other
// change.
void StepNeighbour(QAbstractSlider* slider, int delta)
{
    slider->setFocus(Qt::OtherFocusReason);
    slider->setValue(slider->value() + delta);
}
} // namespace

void CGTSlider::keyPressEvent(QKeyEvent* event)
{
    switch (event->key())
    {
    // The step of 5 ignores the single and page steps; setValue clamps at the ends, so 253 + 5
    // gives 255.
    case Qt::Key_Plus:
        setValue(value() + 5);
        return;
    case Qt::Key_Minus:
        setValue(value() - 5);
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Left lowers and Right raises the horizontal neighbour. With no neighbour set, the switch
        // breaks to the standard handling.
        if (pLeftRightSlider)
        {
            StepNeighbour(pLeftRightSlider, event->key() == Qt::Key_Left ? -1 : 1);
            return;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Up raises and Down lowers the vertical neighbour; unset, the key falls through as well.
        if (pUpDownSlider)
        {
            StepNeighbour(pUpDownSlider, event->key() == Qt::Key_Up ? 1 : -1);
            return;
        }
        break;
    default:
        break;
    }
    QSlider::keyPressEvent(event);
}
