#pragma once

#include <QFrame>

// Stands where the Programs panel goes until it is built; it shows its name only.
class CProgramsWnd : public QFrame
{
    Q_OBJECT

public:
    explicit CProgramsWnd(QWidget* parent = nullptr);
};
