#include "widgets/toolbarplacement.h"

#include <QGridLayout>
#include <QToolBar>

int GTPlaceToolBar(QGridLayout* layout, QToolBar* toolBar, QWidget* table, int current, int code)
{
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
