#pragma once

#include <QDialog>

// Stands for the DMX levels monitor until it is built.
class CDMXLevelsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CDMXLevelsDlg(QWidget* parent = nullptr);

    // Called on every tick while the monitor is shown.
    void OnTimer();
};
