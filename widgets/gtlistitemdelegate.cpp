/*
 * Paints each item with the standard delegate, then draws a 2-pixel orange outline around selected
 * items only.
 */
#include "widgets/gtlistitemdelegate.h"

#include <QPainter>

CGTListItemDelegate::CGTListItemDelegate(QObject* parent) : QItemDelegate(parent) {}

void CGTListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    QItemDelegate::paint(painter, option, index);
    if (!(option.state & QStyle::State_Selected))
        return;
    const QRect& r = option.rect;
    // save and restore keep this pen and the empty brush from reaching the items painted next.
    painter->save();
    painter->setPen(QPen(QColor(229, 121, 72), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    // Inset 3 pixels on each side, 1 at the top and 2 at the bottom.
    painter->drawRect(QRect(QPoint(r.left() + 3, r.top() + 1), QPoint(r.right() - 3, r.bottom() - 2)));
    painter->restore();
}
