#pragma once

#include "interfaces/samemorywriter.h"
#include "interfaces/standalone/satablewnd.h"

#include <QListWidget>
#include <QSet>
#include <QWidget>
#include <array>
#include <memory>

class CGTHourEdit;
class CSaTimeLine;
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
class CSaButtons;
class CScene;
class QAction;
class QToolBar;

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
    // After an edit of a memory scene's trigger: the calendar is drawn again (not for a
    // one-universe interface, which has no clock) and the show is modified.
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

    // --- The scene tables and the default start scene.
    // Refills both tables from the show and selects the current scene's row in one of them.
    void FillTables(bool selectMemory, bool checkLimit, bool initial);
    void SetSceneItem(int row, CScene* scene, CSaTableWnd* table);
    // Paints a scene's properties cell again.
    void UpdateScenesProperties(CScene* scene);
    // Enables the actions of the memory table's tool bar.
    void UpdateMemoryButtons();
    // Moves the current scene into the memory or out of it (its trigger is then cleared).
    void SetCurSceneMemory(bool toMemory);
    // Every scene with steps into the memory; optionally the first ones get buttons, remote codes
    // or contacts in show order.
    void SetAllScenesMemory(bool buttons, bool remotes, bool contacts);
    // A trigger given to a scene not in the memory brings it into the memory.
    void EnsureCurSceneMemory();
    void ResetSceneTriggers(CScene* scene);
    void InitDefaultStartScene();
    void FillDefaultScenes();
    // Warns when the scene has more steps than an open interface holds; true when it warned.
    bool NbStepsMaxMsg(CScene* scene);

    // --- The trigger editor of the current scene.
    void UpdateCurrentScene();
    // A scene dropped on a memory button: the current scene takes it from any other.
    void SetCurSceneButton(int button);
    // Each trigger value belongs to one scene at most: these take it from whichever has it.
    void ResetSaButton(int button);
    void ResetSaRemote(uchar remote);
    void ResetSaContact(int contact);
    void ResetSaDmxIn(uchar channel, uchar level);
    void ResetSceneButton(CScene* scene);
    // No other memory scene starts at the current scene's start date, hour and minute.
    bool IsTriggerAvailable() const;
    // Keeps the end of the current scene's schedule after its start; warns of a shared start.
    void CheckValidDateTime(bool warn);

    // The table a drag started from: 0 none, 1 the scenes not in memory, 2 the memory scenes.
    int nDragSource = 0;
    // The scene whose trigger is edited: the current row of either table.
    CScene* pCurSaScene = nullptr;
    CSaMemSceneColorDelegate memSceneColorDelegate;
    CSaNoMemSceneColorDelegate noMemSceneColorDelegate;
    CSaMemScenePropertiesDelegate memScenePropertiesDelegate;
    CSaNoMemScenePropertiesDelegate noMemScenePropertiesDelegate;
    CTitleWnd* pScenesTitle = nullptr;
    CSaTableWnd* pSceneTable = nullptr;
    QToolBar* pMemoryToolBar = nullptr;
    QAction* pClearMemoryAct = nullptr;
    QAction* pSceneUpAct = nullptr;
    QAction* pSceneDownAct = nullptr;
    QAction* pAllScenesDownAct = nullptr;
    QAction* pPatchButtonsAct = nullptr;
    QAction* pPatchRemotesAct = nullptr;
    QAction* pPatchContactsAct = nullptr;
    CTitleWnd* pMemoryTitle = nullptr;
    CSaTableWnd* pMemoryTable = nullptr;
    QComboBox* pDefaultSceneCombo = nullptr;
    QGroupBox* pTriggerGroup = nullptr;
    CSaButtons* pSaButtons = nullptr;
    QComboBox* pRemoteCombo = nullptr;
    QComboBox* pContactCombo = nullptr;
    QComboBox* pDmxInChanCombo = nullptr;
    QComboBox* pDmxInLevelCombo = nullptr;
    QCheckBox* pRepeatCheck = nullptr;
    CGTHourEdit* pRepeatEdit = nullptr;
    QCheckBox* pStartCheck = nullptr;
    CGTHourEdit* pStartEdit = nullptr;
    QCheckBox* pEndCheck = nullptr;
    CGTHourEdit* pEndEdit = nullptr;
    QCalendarWidget* pStartCalendar = nullptr;
    QCalendarWidget* pEndCalendar = nullptr;
    // Sunday first.
    std::array<QCheckBox*, 7> pWeekDayChecks{};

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
    // The calendar of the clock triggers, across the bottom.
    CSaTimeLine* pSaTimeLine = nullptr;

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

    // Scene tables and their tool bar; the default start scene.
    void OnSelSceneChanged();
    void OnSelMemoryChanged();
    void OnSceneUp();
    void OnSceneDown();
    void OnAllScenesDown();
    void OnClearMemory();
    void OnDefaultSceneChanged(int index);
    // Trigger editor.
    void OnRemoteChanged(int index);
    void OnContactsChanged(int index);
    void OnDmxInChanChanged(int index);
    void OnDmxInLevelChanged(int index);
    void OnCheckRepeat(int state);
    void OnTimeRepeatChanged(QTime time);
    void OnCheckStartTime(int state);
    void OnTimeStartChanged(QTime time);
    void OnDateStartChanged();
    void OnPageStartChanged(int year, int month);
    void OnCheckEndTime(int state);
    void OnTimeEndChanged(QTime time);
    void OnDateEndChanged();
    void OnPageEndChanged(int year, int month);
    void OnCheckSunday(int state);
    void OnCheckMonday(int state);
    void OnCheckTuesday(int state);
    void OnCheckWednesday(int state);
    void OnCheckThursday(int state);
    void OnCheckFriday(int state);
    void OnCheckSaturday(int state);
    void OnPatchAllButtons();
    void OnPatchAllRemotes();
    void OnPatchAllContacts();

private:
    QLabel* AddLabel(int text, const QString& suffix);
    void CreateScenePanes();
    void CreateTriggerGroup();
    void ConnectScenes();
    void ConnectTriggers();
    void UpdateSceneLanguage();
    void OnSelTableChanged(CSaTableWnd* table, CSaTableWnd* other);
    // After a trigger value was chosen for the current scene, which had one of that kind or not.
    void TriggerValueChosen(bool had);
    void SetWeekDay(int day, int state);
    void ShowStartScene();
    // Says once that a schedule across the interfaces' year wrap ends, for them, before it starts.
    void NoteWrappedSchedule();
    QSet<const CScene*> m_wrapTold;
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
