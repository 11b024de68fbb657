#pragma once

#include <QTabWidget>

// A tab widget whose tab bar other windows reach, to find the tab under a point.
class CGTTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit CGTTabWidget(QWidget* parent = nullptr);

    using QTabWidget::tabBar;
};
