#include "profiles/presetswnd.h"

#include "profiles/dmxpresetswnd.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>

CPresetsWnd::CPresetsWnd(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel);
    pDmxPresetsWnd = new CDmxPresetsWnd;
    pScrollArea = new QScrollArea(this);
    pScrollArea->setWidgetResizable(true);
    pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pScrollArea->setWidget(pDmxPresetsWnd);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pScrollArea);
}

int CPresetsWnd::GetScrollPos() const
{
    return pScrollArea->horizontalScrollBar()->value();
}

void CPresetsWnd::SetScrollPos(int pos)
{
    pScrollArea->horizontalScrollBar()->setValue(pos);
}
