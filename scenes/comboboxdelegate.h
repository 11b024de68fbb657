#pragma once

#include <QItemDelegate>

class QComboBox;

// The common part of the list editors of the scene and program tables: a combo box over the cell,
// opened on the entry that matches the cell and committed as soon as another entry is picked.
class CComboBoxDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit CComboBoxDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // Selects the entry of the cell, then starts listening for picks.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // Writes the entry's text (and its data, when it has some) into the cell; an editor still on the
    // entry it opened with writes nothing.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // Property of an editor whose entries may share a text: the data of the entry to open on.
    static const char* const kCurrentData;

    bool bCommitting = false;

public slots:
    void OnComboChanged(int index);
};
