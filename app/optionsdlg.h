#pragma once

#include <QDialog>

class CDevicePage;
class CGeneralPage;
class CLivePage;
class CMidiPage;
class CMidiManager;
class CUSBManager;
class QStackedWidget;

// The options dialog: the General, Live Board, Device and Midi pages. The main window applies the
// four pages, in that order, when the dialog is accepted.
class COptionsDlg : public QDialog
{
    Q_OBJECT

public:
    COptionsDlg(CUSBManager* manager, CMidiManager* midi, QWidget* parent = nullptr);

    QStackedWidget* pPagesWidget;
    CGeneralPage* pGeneralPage;
    CLivePage* pLivePage;
    CDevicePage* pDevicePage;
    CMidiPage* pMidiPage;
};
