#pragma once

#include <QFrame>

// Stands where the Scenes panel goes until it is built; it shows its name only.
class CScenesWnd : public QFrame
{
    Q_OBJECT

public:
    explicit CScenesWnd(QWidget* parent = nullptr);
};
