#pragma once

#include <QListWidget>

// The column of preset icons of a preset pane: 24 x 24 icons that flow again whenever the list is
// resized, the chosen one outlined in orange, on the panes' grey-blue.
class CSelPresetsList : public QListWidget
{
    Q_OBJECT

public:
    explicit CSelPresetsList(QWidget* parent = nullptr);
};
