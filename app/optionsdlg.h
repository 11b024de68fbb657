#pragma once

#include <QDialog>

class CDevicePage;
class CGeneralPage;
class CLivePage;
class CMidiPage;
class CMidiManager;
class CUSBManager;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;

// The options dialog: the General, Live Board, Device and Midi pages, chosen from an icon list.
// "Apply" applies the page on show (never the Device page, whose own buttons talk to the
// interfaces); the main window applies the four pages, in that order, when the dialog is accepted.
class COptionsDlg : public QDialog
{
    Q_OBJECT

public:
    COptionsDlg(CUSBManager* manager, CMidiManager* midi, QWidget* parent = nullptr);

    void CreateIcons();
    // Every text of the dialog again, then those of the four pages.
    void UpdateLanguage();

    // A firmware update on the Device page keeps the dialog open until it is over.
    void done(int result) override;

    QListWidget* contentsWidget;
    QStackedWidget* pPagesWidget;
    CGeneralPage* pGeneralPage;
    CLivePage* pLivePage;
    CDevicePage* pDevicePage;
    CMidiPage* pMidiPage;
    QPushButton* pApplyButton;
    QListWidgetItem* pGeneralItem = nullptr;
    QListWidgetItem* pLiveItem = nullptr;
    QListWidgetItem* pDeviceItem = nullptr;
    QListWidgetItem* pMidiItem = nullptr;
    int nCurrentPage = 0;

public slots:
    void changePage(QListWidgetItem* current, QListWidgetItem* previous);
    void Apply();
};
