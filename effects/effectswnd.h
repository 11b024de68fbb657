#pragma once

#include <QFrame>

// Stands where the Effects panel goes until it is built; it shows its name only.
class CEffectsWnd : public QFrame
{
    Q_OBJECT

public:
    explicit CEffectsWnd(QWidget* parent = nullptr);
};
