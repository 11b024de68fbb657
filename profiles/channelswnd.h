#pragma once

#include <QFrame>

// Stands where the Channels panel goes until it is built; it shows its name only.
class CChannelsWnd : public QFrame
{
    Q_OBJECT

public:
    explicit CChannelsWnd(QWidget* parent = nullptr);
};
