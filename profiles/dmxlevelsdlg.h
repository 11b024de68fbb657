#pragma once

#include <QDialog>

class CDMXLevelsWnd;
class CSelUnivScrollArea;

// The DMX levels monitor: a tool window showing the 512 output levels of one universe exactly as
// they are sent to the interfaces (after pan/tilt inversion and remote overrides), with the
// universe cells on its right. The main window refreshes it on every tick while it is shown.
class CDMXLevelsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CDMXLevelsDlg(QWidget* parent = nullptr);

    // Called on every tick while the monitor is shown.
    void OnTimer();
    void Close();

    CDMXLevelsWnd* pLevelsWnd = nullptr;
    CSelUnivScrollArea* pSelUniv = nullptr;

public slots:
    void OnUniverseChanged(int nIndex);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // However it closes (Escape, its close button or Close()), the main window hears of it.
    void closeEvent(QCloseEvent* event) override;
};
