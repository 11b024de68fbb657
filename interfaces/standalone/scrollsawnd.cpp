/*
 * Puts the stand-alone window in a resizable scroll area that fills the page with no margins, so
 * the window's fixed-width controls scroll when the page is smaller than they are.
 */
#include "interfaces/standalone/scrollsawnd.h"

#include "interfaces/standalone/standalonewnd.h"

#include <QHBoxLayout>
#include <QScrollArea>

CScrollSaWnd::CScrollSaWnd(CUSBManager* manager, QWidget*) : QWidget(nullptr)
{
    auto* area = new QScrollArea(this);
    pStandAloneWnd = new CStandAloneWnd(manager, this);
    area->setWidget(pStandAloneWnd);
    area->setWidgetResizable(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
}
