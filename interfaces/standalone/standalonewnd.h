#pragma once

#include <QWidget>

class CUSBManager;
class QLabel;

// Stands for the stand-alone window until it is built: it takes the calls the main window makes.
class CStandAloneWnd : public QWidget
{
    Q_OBJECT

public:
    CStandAloneWnd(CUSBManager* manager, QWidget* parent = nullptr);

    void UpdateLanguage();

    CUSBManager* pUSBManager;
    // Set while the window fills its controls or writes the interfaces' memory.
    bool bUpdating = false;

private:
    QLabel* m_pLabel;
};
