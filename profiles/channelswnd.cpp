/*
 * Builds the Channels tab: a resizable scroll area holding the DMX fader row, created on universe
 * 0, sits beside a universe picker. The picker's universeChanged signal retargets that row. The
 * horizontal scroll position is read and restored through the scroll area's own bar.
 */
#include "profiles/channelswnd.h"

#include "model/show.h"
#include "profiles/dmxchannelswnd.h"
#include "widgets/gtscrollarea.h"
#include "widgets/seluniversectrl.h"
#include "widgets/selunivscrollarea.h"

#include <QBoxLayout>
#include <QScrollBar>

CChannelsWnd::CChannelsWnd(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CChannelsWndClass"));
    resize(400, 300);
    setBaseSize(400, 300);
    setMinimumHeight(260);
    setAutoFillBackground(true);

    pScrollArea = new CGTScrollArea(this);
    pScrollArea->setWidgetResizable(true);
    pChannelsWnd = new CDmxChannelsWnd(0, pScrollArea);
    pScrollArea->setWidget(pChannelsWnd);

    // Without a show, the picker offers a single universe.
    pSelUniv = new CSelUnivScrollArea(pShow ? pShow->nNbUniverses : 1, this);
    connect(pSelUniv->pSelUniverse, &CSelUniverseCtrl::universeChanged, this,
            &CChannelsWnd::OnUniverseChanged);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pScrollArea, 1);
    layout->addWidget(pSelUniv, 0);
}

int CChannelsWnd::GetScrollPos() const
{
    const QScrollBar* bar = pScrollArea->horizontalScrollBar();
    // Falls back to 0 when the area has no horizontal bar.
    return bar ? bar->value() : 0;
}

void CChannelsWnd::SetScrollPos(int pos)
{
    if (QScrollBar* bar = pScrollArea->horizontalScrollBar())
        bar->setValue(pos);
}

void CChannelsWnd::OnUniverseChanged(int nIndex)
{
    // UpdateSelection relabels every fader for the new universe and then reloads its work levels.
    pChannelsWnd->UpdateSelection(nIndex);
}
