#pragma once

#include "interfaces/usbmanager.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class CFirmwareWnd;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The Device page of the options: the interfaces known to the interface manager, the firmware
// version of the selected one with its update, its DMX timing and its port directions and
// universes (each sent at once by its own "Apply"), and the setting that lets stand-alone triggers
// act in the live board (stored when the options are confirmed).
class CDevicePage : public QWidget
{
    Q_OBJECT

public:
    explicit CDevicePage(CUSBManager* manager, QWidget* parent = nullptr);
    ~CDevicePage() override;

    void Init();
    void Apply();
    void UpdateLanguage();
    // The timing entries and the codes behind them, once.
    void FillSpeedConfig();
    void UpdateCurrentDevice();
    // The device list's row of a device whose thread reported a change, and the controls when it
    // is the chosen one.
    void OnDeviceStateChanged(int index);
    void ReadFirmwareVersion();
    void ReadSpeedConfig();
    void UpdateCurrentDeviceText();
    // The list's text for device index, from that device's own state.
    QString DeviceText(int index) const;
    // A firmware update is under way: the options dialog stays open meanwhile.
    bool IsUpdatingFirmware() const { return bUpdatingFirmware; }
    void ShowFirmwareWnd();
    void CloseFirmwareWnd();

    CUSBManager* pUSBManager;
    int nCurDevice = 0;
    bool bActive = false;
    bool bUpdatingFirmware = false;
    QStringList strNameArray;
    QList<uchar> breakCodes;
    QList<uchar> mabCodes;
    QList<uchar> periodCodes;

    QLabel* pNoDeviceLabel = nullptr;
    QListWidget* pDeviceList = nullptr;
    QGroupBox* pFirmwareGroup = nullptr;
    QLabel* pVersionLabel = nullptr;
    QLineEdit* pVersionEdit = nullptr;
    QPushButton* pUpdateButton = nullptr;
    QGroupBox* pSpeedGroup = nullptr;
    QLabel* pSpeedLabels[4] = {};
    QComboBox* pBreakCombo = nullptr;
    QComboBox* pMabCombo = nullptr;
    QComboBox* pPeriodCombo = nullptr;
    QComboBox* pDelayCombo = nullptr;
    QPushButton* pSpeedApplyButton = nullptr;
    QPushButton* pDefaultButton = nullptr;
    QGroupBox* pDmxGroup = nullptr;
    QLabel* pDmxALabel = nullptr;
    QLabel* pDmxBLabel = nullptr;
    QComboBox* pPortACombo = nullptr;
    QComboBox* pPortBCombo = nullptr;
    QComboBox* pUniverseACombo = nullptr;
    QComboBox* pUniverseBCombo = nullptr;
    QPushButton* pDmxApplyButton = nullptr;
    QCheckBox* pSaTriggersCheck = nullptr;
    QPointer<CFirmwareWnd> pFirmwareWnd;
    // Held while the chosen device is one that does not answer: it is there for a firmware update,
    // so its thread leaves it alone (no probe, no reopening) until another is chosen.
    std::unique_ptr<CUSBManager::CIoPause> pUpdatePause;
    const CGTDevice* pPausedDevice = nullptr;

public slots:
    void OnDeviceChanged(QListWidgetItem* item);
    void DefaultSpeed();
    void UpdateSpeedConfig();
    void UpdateDmxConfig();
    void UpdateFirmware();

private:
    bool IsCurrentOpen() const;
    // The speed "Apply" only while every timing list shows an entry.
    void UpdateSpeedApply();
    void EnableControls(bool enable);
    // Takes or lets go of pUpdatePause for the chosen device; its record is then up to date.
    void HoldChosenDevice();
    void UpdateRowText(int row);
};
