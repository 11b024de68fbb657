#pragma once

#include <QFrame>

// Stands where the Steps panel goes until it is built; it shows its name only.
class CStepsWnd : public QFrame
{
    Q_OBJECT

public:
    explicit CStepsWnd(bool programs, QWidget* parent = nullptr);

    const bool bPrograms;
};
