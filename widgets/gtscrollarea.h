#pragma once

#include <QScrollArea>

// A scroll area that leaves the mouse wheel to its parent: the rows of faders inside it take the
// wheel for themselves, and the panel around it scrolls.
class CGTScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit CGTScrollArea(QWidget* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void wheelEvent(QWheelEvent* event) override;
};
