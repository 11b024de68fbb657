#include "widgets/toolbarplacement.h"

#include <QGridLayout>
#include <QLayout>
#include <QToolBar>

namespace
{
// A panel's tool bar keeps one pixel around its buttons rather than the style's few: on a small
// screen those pixels decide whether one more action shows before the overflow menu.
void Tighten(QToolBar* toolBar)
{
    if (QLayout* buttons = toolBar->layout())
        buttons->setContentsMargins(1, 1, 1, 1);
}
} // namespace

int GTPlaceToolBar(QGridLayout* layout, QToolBar* toolBar, QWidget* table, int current, int code)
{
    Tighten(toolBar);
    if (current >= 0)
    {
        layout->removeWidget(toolBar);
        layout->removeWidget(table);
    }
    switch (code)
    {
    case 0:
        layout->addWidget(toolBar, 0, 0);
        layout->addWidget(table, 1, 0);
        toolBar->setOrientation(Qt::Horizontal);
        return 0;
    case 1:
        layout->addWidget(table, 0, 0);
        layout->addWidget(toolBar, 1, 0);
        toolBar->setOrientation(Qt::Horizontal);
        return 1;
    case 2:
    case 5:
        layout->addWidget(toolBar, 0, 0);
        layout->addWidget(table, 0, 1);
        toolBar->setOrientation(Qt::Vertical);
        return code;
    default:
        layout->addWidget(table, 0, 0);
        layout->addWidget(toolBar, 0, 1);
        toolBar->setOrientation(Qt::Vertical);
        return 3;
    }
}
