/*
 * Reads and moves a plan place through the bound item's rectangle when there is one, else through
 * ptPos.
 */
#include "model/planplace.h"

void CPlanPlace::SetPos(int x, int y)
{
    if (m_pItemRect)
        m_pItemRect->moveTopLeft(QPoint(x, y));
    else
        ptPos = QPoint(x, y);
}

QPoint CPlanPlace::GetPos() const
{
    return m_pItemRect ? m_pItemRect->topLeft() : ptPos;
}

int CPlanPlace::GetRight() const
{
    // Without an item the right edge is x - 1, so GetWidth gives 0.
    return m_pItemRect ? m_pItemRect->right() : ptPos.x() - 1;
}

int CPlanPlace::GetBottom() const
{
    return m_pItemRect ? m_pItemRect->bottom() : ptPos.y() - 1;
}
