#pragma once

#include <QItemDelegate>

// The editor of the fade and hold cells: a time editor of minutes (hours included), seconds and
// milliseconds over the cell, reading and writing the cell's time text.
class CTimeBoxDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit CTimeBoxDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // An editor closed on the time it opened with writes nothing, so that a time the editor cannot
    // show exactly (odd milliseconds, a day or more) is never rounded by merely looking at it.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};
