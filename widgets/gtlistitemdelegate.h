#pragma once

#include <QItemDelegate>

// Paints list items as usual and outlines the selected one in orange.
class CGTListItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit CGTListItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
