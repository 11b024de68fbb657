/*
 * Turns a right click on the header into a menuHeader signal that carries the logical column under
 * the cursor and the click's global position.
 */
#include "scenes/scenelistheaderview.h"

#include <QContextMenuEvent>

CSceneListHeaderView::CSceneListHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
}

void CSceneListHeaderView::contextMenuEvent(QContextMenuEvent* event)
{
    const int at = orientation() == Qt::Horizontal ? event->pos().x() : event->pos().y();
    emit menuHeader(logicalIndexAt(at), event->globalPos());
}
