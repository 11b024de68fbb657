/*
 * Puts the universe column in a scroll area whose width follows the column. The width is 52 pixels
 * with no bar, or 52 plus the bar's width with the vertical bar always on when the column is
 * taller than the area.
 */
#include "widgets/selunivscrollarea.h"

#include "widgets/seluniversectrl.h"

#include <QResizeEvent>
#include <QScrollBar>

CSelUnivScrollArea::CSelUnivScrollArea(int nbUniverses, QWidget* parent) : QScrollArea(parent)
{
    pSelUniverse = new CSelUniverseCtrl(nbUniverses);
    setWidget(pSelUniverse);
}

void CSelUnivScrollArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // The viewport's resizes arrive here too: measure the area itself.
    const int h = height();
    int wanted = 52;
    Qt::ScrollBarPolicy policy = Qt::ScrollBarAlwaysOff;
    if (pSelUniverse->GetMinHeight() > h)
    {
        wanted = verticalScrollBar()->sizeHint().width() + 52;
        policy = Qt::ScrollBarAlwaysOn;
    }
    // Returning when the width already fits stops setFixedWidth from raising further resize events
    // that would repeat this work.
    if (width() == wanted)
        return;
    setFixedWidth(wanted);
    setVerticalScrollBarPolicy(policy);
}
