#pragma once

#include <QWidget>

// The look shared by the master panes of the live board: a light grey fill with a one-pixel frame
// along the pane's edges.
class CLivePaneWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CLivePaneWnd(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};
