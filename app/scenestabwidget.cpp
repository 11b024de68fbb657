/*
 * Lets drags pass over the scenes tab bar, switching to whichever tab lies under the cursor.
 */
#include "app/scenestabwidget.h"

#include "app/gtproject.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>

CScenesTabWidget::CScenesTabWidget(QWidget* parent) : CGTTabWidget(parent)
{
    setAcceptDrops(true);
}

void CScenesTabWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers the move events that switch tabs only after the enter event is accepted.
    event->accept();
}

void CScenesTabWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (GTProject* window = GetMainWnd())
    {
        const int tab = window->PtInSceneTab(event->position().toPoint());
        if (tab >= 0)
            window->SetCurrentSceneTab(tab);
    }
    event->accept();
}

void CScenesTabWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
}
