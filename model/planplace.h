#pragma once

#include <QPoint>
#include <QRect>

// The place of a fixture or matrix on the 2-D plan. Once the 2-D view has made an item for it,
// the item's rectangle (right and bottom inclusive) is the place; until then the stored position
// with an empty size.
class CPlanPlace
{
public:
    explicit CPlanPlace(const QPoint& pos = QPoint()) : ptPos(pos) {}

    void SetPos(int x, int y);
    QPoint GetPos() const;
    int GetLeft() const { return GetPos().x(); }
    int GetTop() const { return GetPos().y(); }
    int GetRight() const;
    int GetBottom() const;
    int GetWidth() const { return GetRight() - GetLeft() + 1; }
    int GetHeight() const { return GetBottom() - GetTop() + 1; }

    QPoint ptPos;

protected:
    // The rectangle of the bound item; null without one.
    void BindItemRect(QRect* rect) { m_pItemRect = rect; }

private:
    QRect* m_pItemRect = nullptr;
};
