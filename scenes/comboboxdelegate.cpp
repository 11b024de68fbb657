#include "scenes/comboboxdelegate.h"

#include <QComboBox>

namespace
{
// The entry an editor opened on, to tell a pick from a mere close.
const char* const kInitialIndex = "gtInitialIndex";
} // namespace

const char* const CComboBoxDelegate::kCurrentData = "gtCurrentData";

CComboBoxDelegate::CComboBoxDelegate(QObject* parent) : QItemDelegate(parent) {}

QWidget* CComboBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex&) const
{
    return new QComboBox(parent);
}

void CComboBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The view hands the committed value back while a pick is being committed: nothing to redo.
    if (bCommitting)
        return;
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return;
    const QVariant current = combo->property(kCurrentData);
    int entry = current.isValid() ? combo->findData(current) : -1;
    if (entry < 0)
        entry =
            combo->findText(index.data(Qt::EditRole).toString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(entry);
    }
    combo->setProperty(kInitialIndex, entry);
    // Connected after the selection, so that opening the editor commits nothing.
    connect(combo, &QComboBox::currentIndexChanged, const_cast<CComboBoxDelegate*>(this),
            &CComboBoxDelegate::OnComboChanged, Qt::UniqueConnection);
}

void CComboBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo || combo->currentIndex() < 0 ||
        combo->currentIndex() == combo->property(kInitialIndex).toInt())
        return;
    QMap<int, QVariant> roles;
    roles.insert(Qt::EditRole, combo->currentText());
    const QVariant data = combo->currentData();
    if (data.isValid())
        roles.insert(Qt::UserRole, data);
    // Both roles in one change, so that the table hears of the edit once.
    model->setItemData(index, roles);
}

void CComboBoxDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

void CComboBoxDelegate::OnComboChanged(int)
{
    auto* editor = qobject_cast<QWidget*>(sender());
    if (!editor)
        return;
    bCommitting = true;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    bCommitting = false;
}
