#pragma once

#include "scenes/comboboxdelegate.h"

// The loop count of a scene or program: "Always loop", then 1 to 255 loops.
class CComboLoopDelegate : public CComboBoxDelegate
{
    Q_OBJECT

public:
    explicit CComboLoopDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};
