#pragma once

#include <QFrame>

// Stands where the Presets panel goes until it is built; it shows its name only.
class CPresetsWnd : public QFrame
{
    Q_OBJECT

public:
    explicit CPresetsWnd(QWidget* parent = nullptr);
};
