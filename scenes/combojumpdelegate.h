#pragma once

#include "scenes/comboboxdelegate.h"

// The jump of a scene: none, "Next", or another scene of the list. Each entry carries its target
// as data (-1 none, -2 next, else the list position), since scene names may repeat.
class CComboJumpDelegate : public CComboBoxDelegate
{
    Q_OBJECT

public:
    explicit CComboJumpDelegate(QObject* parent = nullptr);

    // No editor for a row outside the scene list or for a scene that loops for ever.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

    static constexpr int kNoJump = -1;
    static constexpr int kNextJump = -2;
};
