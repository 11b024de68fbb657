#pragma once

#include "interfaces/samemorywriter.h"

#include <QListWidget>
#include <QWidget>
#include <memory>

class CGTHourEdit;
class CSaConfig;
class CTitleWnd;
class CUSBManager;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSplitter;

// The list of open interfaces on the stand-alone page; nothing can be dropped on it.
class CSaDeviceList : public QListWidget
{
    Q_OBJECT

public:
    explicit CSaDeviceList(QWidget* parent = nullptr);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// The stand-alone page: the open interfaces, the stand-alone settings and clock of the current one,
// and "Save in Memory", which writes the show's memory scenes into every open stand-alone interface.
// The settings live in the devices' CSaConfig records and outlast the page; nothing goes to an
// interface before "Save in Memory" or a clock button. The writing itself is CSaMemoryWriter's: the
// routines of the same names here forward to it and word its outcome.
//
// While the memory is written (bUpdating set) the page shows the progress and lets the window be
// painted, but holds back every key and click until the write is over.
class CStandAloneWnd : public QWidget, private CSaWriteProgress
{
    Q_OBJECT

public:
    CStandAloneWnd(CUSBManager* manager, QWidget* parent = nullptr);
    ~CStandAloneWnd() override;

    void UpdateLanguage();
    // The "Apply SA triggers in Live Board" box from the setting.
    void UpdateSaTriggersState();
    void Refresh();
    void FillDeviceList();
    void UpdateCurrentDevice();

    // The stand-alone settings of an open device with stand-alone memory; null while the page fills
    // its controls or writes. The full form: the stand-alone family only.
    CSaConfig* GetSaConfig(int index) const;
    CSaConfig* GetFullSaConfig(int index) const;
    int GetNbSaChannels(int universe, bool full) const;
    void SetDefaultMaster();
    bool ReadSaMemory(int index, CSaConfig* config);
    // The memory gauge for a device.
    void UpdateMemorySize(int index);
    bool CheckAvailableMemory();
    void ErrorWritting(int index);
    CSaMemoryWriter* Writer() const { return m_pWriter.get(); }

    CUSBManager* pUSBManager;
    int nCurDevice = -1;
    bool bNoDevice = true;
    bool bSaDevice = false;
    bool bSa2Device = false;
    bool bSa1Device = false;
    bool bDmxInTrigger = false;
    // Set while the page fills its controls or writes the interfaces' memory.
    bool bUpdating = true;

    QSplitter* pSplitter = nullptr;
    CTitleWnd* pDevicesTitle = nullptr;
    CSaDeviceList* pDeviceList = nullptr;
    QGroupBox* pDeviceGroup = nullptr;
    QGroupBox* pClockGroup = nullptr;
    QComboBox* pModeCombo = nullptr;
    QComboBox* pIOConfigCombo = nullptr;
    QComboBox* pUniverse1Combo = nullptr;
    QComboBox* pUniverse2Combo = nullptr;
    QComboBox* pNbChanU1Combo = nullptr;
    QComboBox* pNbChanU2Combo = nullptr;
    QCheckBox* p16BitsCheck = nullptr;
    QCheckBox* pSummerTimeCheck = nullptr;
    QCheckBox* pSaTriggersCheck = nullptr;
    CGTHourEdit* pTimeEdit = nullptr;
    QCalendarWidget* pCalendar = nullptr;
    QPushButton* pUpdateTimeButton = nullptr;
    QPushButton* pCurrentTimeButton = nullptr;
    QPushButton* pSaveButton = nullptr;
    QProgressBar* pMemoryGauge = nullptr;
    // Records sent over records to send, shown while the memory is written.
    QProgressBar* pWriteProgress = nullptr;

public slots:
    void OnDeviceChanged(QListWidgetItem* item);
    void OnModeChanged(int index);
    void OnIOConfigChanged(int index);
    void OnUniverse1Changed(int index);
    void OnUniverse2Changed(int index);
    void OnNbChanU1Changed(int index);
    void OnNbChanU2Changed(int index);
    void OnCheck16Bits(int state);
    void OnCheckSummerTime(int state);
    void OnCheckSaTriggers(int state);
    void OnTimeDeviceChanged(QTime time);
    void OnDateDeviceChanged();
    void OnPageDeviceChanged(int year, int month);
    // "Save in Memory", "Update Date and Time", "Set current Date and Time".
    void ApplyScenes();
    void ApplyDateTime();
    void ApplyCurrentDateTime();

private:
    void OnWriteScene(CScene* scene, int deviceIndex) override;
    void OnRecordWritten(int sent, int total) override;
    void ShowWriteReport(const CSaWriteReport& report);
    void ReportClockFailures(const QList<int>& failed);
    QString DeviceName(int index) const;
    void SelectChannels(QComboBox* combo, int count);
    void FillChannels(bool full);
    void UpdateSaveButton();
    void ShowDeviceClock(const CSaConfig* config);
    void SetDeviceControlsEnabled(bool enabled);
    void CreateLayout();
    void Connect();

    std::unique_ptr<CSaMemoryWriter> m_pWriter;
    QList<QLabel*> m_labels;
    QList<int> m_labelTexts;
    QList<QString> m_labelSuffixes;
    QLabel* m_pTimeLabel = nullptr;
};
