#include "app/scenestabwidget.h"

#include "app/gtproject.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QTabBar>

CScenesTabWidget::CScenesTabWidget(QWidget* parent) : CGTTabWidget(parent)
{
    setAcceptDrops(true);
}

void CScenesTabWidget::dragEnterEvent(QDragEnterEvent* event)
{
    event->accept();
}

void CScenesTabWidget::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint point = event->position().toPoint();
    for (int tab = 0; tab < 2 && tab < count(); ++tab)
        if (tabBar()->tabRect(tab).translated(tabBar()->pos()).contains(point))
        {
            if (pMainWnd)
                pMainWnd->SetCurrentSceneTab(tab);
            break;
        }
    event->accept();
}

void CScenesTabWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
}
