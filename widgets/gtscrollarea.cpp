/*
 * Ignores wheel events so they go on to the parent widget, and swallows non-client mouse moves on
 * the viewport.
 */
#include "widgets/gtscrollarea.h"

#include <QWheelEvent>

CGTScrollArea::CGTScrollArea(QWidget* parent) : QScrollArea(parent)
{
    viewport()->installEventFilter(this);
}

bool CGTScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true stops the event here.
    if (watched == viewport() && event->type() == QEvent::NonClientAreaMouseMove)
        return true;
    return QScrollArea::eventFilter(watched, event);
}

void CGTScrollArea::wheelEvent(QWheelEvent* event)
{
    // An ignored event is passed on to the parent widget.
    event->ignore();
}
