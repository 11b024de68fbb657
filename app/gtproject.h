#pragma once

#include "files/gtclock.h"
#include "files/inifile.h"
#include "interfaces/usbmanager.h"
#include "model/show.h"
#include "model/showlistener.h"
#include "remote/midimanager.h"

#include <QMainWindow>
#include <QMap>
#include <QPalette>
#include <QString>
#include <QStringList>

class CChannelsWnd;
class CDMXLevelsDlg;
class CEffectWnd;
class CEffectsWnd;
class CFixturesWnd;
class CGTSplashScreen;
class CLiveWnd;
class CPresetsWnd;
class CProgramsWnd;
class CSceneKeyDlg;
class CScenesTabWidget;
class CScenesWnd;
class CScrollSaWnd;
class CStepsWnd;
class CTimeWidget;
class QAction;
class QMenu;
class QTabWidget;
class QTimer;
class QToolBar;

// The main window and application controller. It holds the show, the settings, the interface
// manager and the MIDI manager, owns every panel, runs the start-up sequence and the 25 ms tick that
// plays the show into the interfaces, and shuts everything down in order. The show reports to it
// through the show listener, and it passes each report on to the panels.
class GTProject : public QMainWindow, public CShowListener
{
    Q_OBJECT

public:
    // `file` is the show to open at start-up, empty for none. The constructor runs the whole
    // start-up (settings, panels, interfaces, first show, MIDI, timer).
    explicit GTProject(const QString& file, QWidget* parent = nullptr);
    ~GTProject() override;

    // --- Start-up.
    void Init();
    void InitKeyMap();
    void CreateToolBar();
    void CreateWindows();
    void InitMidi();

    // --- Show files.
    // Asks about unsaved changes; true when the caller may go on.
    bool MaybeSave();
    // Writes the show to name; false when it could not be written.
    bool SaveFile(const QString& name);
    // Reads the show from name; a file that cannot be read leaves the show as it was.
    void LoadFile(const QString& name);
    // Records the current file (or a new untitled name for an empty one) and sets the title.
    void SetCurrentFile(const QString& name);
    static QString StrippedName(const QString& path);
    // Shows the splash screen with a message, creating it when none is shown.
    void ShowSplashScreen(const QString& message);
    void RestoreSplashScreen();

    // --- Interfaces.
    void OpenInterfaces();
    bool OpenDevices(ulong pid, QString& message);
    bool OpenDevice(int index, ulong pid, QString& message);
    void SortDevices();
    void InitDeviceConfig(int index);
    void InitDmxConfig();
    void SaveDmxConfig();
    void CloseInterfaces();

    // --- Tick.
    // Sends the show's output buffers to every output port of the open interfaces, reads the
    // stand-alone inputs back for the live board and reopens interfaces that failed.
    void WriteDmxLevels();

    // --- Panels and remote control.
    void SetCurrentSceneTab(int tab);
    // Called by the DMX levels monitor when it closes.
    void CloseDmxLevelsWnd();
    void StopSmartPhoneServer();

    // --- Reports of the show.
    void StartPlaying(bool program, int ms) override;
    void StopPlaying() override;
    void UpdatePlayTime(int ms) override;
    void UpdateCurStep() override;
    void UpdateCurScene() override;
    void LiveJump(bool programs, CScene* from, CScene* to) override;
    void LiveStopPlaying(bool programs, CScene* scene) override;
    void UpdateShow() override;
    void ReleaseShow() override;
    void UpdateSelection() override;
    void UpdateDmxLevels() override;
    void UpdateActivChannels() override;
    void UpdateViewLevels() override;
    void StartViewPlaying() override;
    void StopViewPlaying() override;
    void SetModified() override;
    bool IsProgramsMode() const override;
    bool GetFixtViewParams(CFixtViewParams& params) const override;

    int nToolBarPosition = 4;
    int nDragIndex = -1;
    int nChannelsPerUniverse = 512;
    bool bDmxOutput = false;
    bool bProgramsMode = false;
    bool bPresetsTab = true;
    bool bDmxLevelsShown = false;
    bool bPatchDialogOpen = false;
    bool bLiveMode = false;
    bool bStandAloneMode = false;
    bool bFileBusy = false;
    bool bSmartPhoneServer = false;
    int nDragSource = 0;
    QString strCurrentFile;
    QPalette themePalette;
    CShow theShow;
    CIniFile iniFile;
    CUSBManager usbManager;
    CMidiManager midiManager;
    QMap<QString, int> keyMap;
    QStringList keyNames;
    CGTSplashScreen* pSplashScreen = nullptr;
    CScenesTabWidget* pSceneTabWidget = nullptr;
    QTabWidget* pPresetTabWidget = nullptr;
    CFixturesWnd* pFixturesWnd = nullptr;
    CScenesWnd* pScenesWnd = nullptr;
    CStepsWnd* pSceneStepsWnd = nullptr;
    CProgramsWnd* pProgramsWnd = nullptr;
    CStepsWnd* pProgramStepsWnd = nullptr;
    CEffectsWnd* pEffectsWnd = nullptr;
    CPresetsWnd* pPresetsWnd = nullptr;
    CChannelsWnd* pChannelsWnd = nullptr;
    CScrollSaWnd* pScrollSaWnd = nullptr;
    CTimeWidget* pTimeWidget = nullptr;
    CEffectWnd* pEffectWnd = nullptr;
    CDMXLevelsDlg* pDmxLevelsDlg = nullptr;
    CLiveWnd* pLiveWnd = nullptr;
    CSceneKeyDlg* pSceneKeyDlg = nullptr;
    int nPresetsScrollPos = 0;
    int nChannelsScrollPos = 0;
    bool bUntitled = true;
    bool bModified = false;
    bool bEffectsShown = true;
    // Measures the real time between two ticks.
    CGTElapsed tickClock;
    QTimer* pTimer = nullptr;
    QToolBar* pToolBar = nullptr;
    QMenu* pFileMenu = nullptr;
    QMenu* pToolsMenu = nullptr;
    QMenu* pHelpMenu = nullptr;
    // Nominal milliseconds towards the next read-back of the stand-alone inputs.
    int cptTrigger = 0;

    static constexpr int kTickMs = 25;
    // A closed interface is reopened when its countdown reaches this value.
    static constexpr int kReopenCount = -200;

public slots:
    void handleMessage(const QString& message);
    bool Save();
    bool SaveAs();
    void About();
    void OnShortCuts();
    void OnOpenInterfaces();
    void OnCloseInterfaces();
    void OnGtSplitPressed();
    void DmxLevels();
    void OnTabPresetChanged(int index);
    void OnTimer();
    void OnNoteOn(uchar channel, uchar note, uchar velocity);
    void OnNoteOff(uchar channel, uchar note, uchar velocity);
    void OnPolyKeyPress(uchar channel, uchar note, uchar value);
    void OnControlChange(uchar channel, uchar controller, uchar value);
    void OnProgramChange(uchar channel, uchar program);
    void OnChannelKeyPress(uchar channel, uchar value);
    void OnPitchWheel(uchar channel, uchar value);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // A MIDI message goes to the live board when it is open, else to an open trigger dialog.
    void RouteMidi(int type, int channel, int number, int value);
};

// The main window, set by its constructor before any panel exists.
extern GTProject* pMainWnd;
