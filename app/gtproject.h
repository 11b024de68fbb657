#pragma once

#include "Common/SmartPhones/spkeepalive.h"
#include "base/gtclock.h"
#include "files/inifile.h"
#include "interfaces/usbmanager.h"
#include "model/show.h"
#include "model/showlistener.h"
#include "remote/midimanager.h"
#include "widgets/panelhost.h"

#include <QMainWindow>
#include <QMap>
#include <QPalette>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

class CChannelsWnd;
class CDMXLevelsDlg;
class CEffectWnd;
class CEffectsWnd;
class CFixture;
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
class QLabel;
struct SPRequest;
class QMenu;
class QPainter;
class QPrinter;
class QTabWidget;
class QTimer;
class QToolBar;
class QHostAddress;

// The main window and application controller. It holds the show, the settings, the interface
// manager and the MIDI manager, owns every panel, runs the start-up sequence and the 25 ms tick that
// plays the show into the interfaces, and shuts everything down in order. One class over files
// named for what they hold: app/gtproject.cpp (start-up and shut-down), gtprojectfiles.cpp,
// gtprojectinterfaces.cpp (and the tick), gtprojectpanels.cpp (modes and panels),
// gtprojecttexts.cpp (texts, theme, manuals, dialogs), gtprojectremote.cpp (MIDI, smartphones)
// and gtprojectreports.cpp (the show's reports). The show reports to it
// through the show listener, and it passes each report on to the panels; the panels reach it as
// their host.
class GTProject : public QMainWindow, public CShowListener, public CPanelHost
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
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    // The panel layout; built again when the stand-alone page goes.
    void CreateWindows();
    void InitMidi();

    // --- Texts, theme and panels' toolbars.
    // Every text of the window, its panels, the stand-alone page and the live board again.
    void UpdateLanguage();
    // The theme palette from the settings' colour, applied to the window and its panels.
    void UpdateThemeColor();
    void SetToolBarPosition(int position);

    // --- Manuals.
    // The file name of manual n (0 to 9), titled in English for the languages without manuals.
    QString GetManual(int n) const;
    // Opens manual n in the desktop's viewer, the English one when the language has none.
    void StartManual(int n);

    // --- Show files.
    // Asks about unsaved changes; true when the caller may go on.
    bool MaybeSave();
    // Writes the show to name; false (after telling the user) when it could not be written.
    bool SaveFile(const QString& name);
    // Reads the show from name; true when it became the current show. A file that cannot be opened
    // leaves the show and the current file as they were; one that fails to read leaves an empty,
    // untitled show. Either is reported.
    bool LoadFile(const QString& name);
    // Records the current file (or a new untitled name for an empty one) and sets the title.
    void SetCurrentFile(const QString& name);
    static QString StrippedName(const QString& path);
    // The top-level main window whose current file is name, or null.
    static GTProject* FindMainWindow(const QString& name);
    // Shows the splash screen with a message, creating it when none is shown.
    void ShowSplashScreen(const QString& message) override;
    // Closes the splash at once (a box may follow, which it must not hide).
    void RestoreSplashScreen() override;
    // The same, except while it shows the list of interfaces: that closes at the end of its pause.
    void RestoreSplashScreenAfterList();
    // A show is being read or written, or the stand-alone page is writing the interfaces: commands
    // that would replace the show or the page wait until it is done.
    bool IsBusy() const;

    // --- Patch listing and printing (gtprojectpatch.cpp).
    // The patch as the text file lists it.
    QString PatchText() const;
    // Where the printed patch goes on pages of this size (in 1/300 inch), for `fixtures` rows: per
    // page, its heading row and then its fixture rows (the title sits above the first page's
    // heading).
    struct CPatchPage
    {
        QRect heading;
        QList<QRect> rows;
    };
    static QList<CPatchPage> PatchLayout(const QSize& page, int fixtures);
    void DrawPatchTitle(QPainter* painter, QRect rect);
    void DrawPatchLine(QPainter* painter, QRect rect, CFixture* fixture);

    // --- Interfaces.
    void OpenInterfaces();
    bool OpenDevices(ulong pid, QString& message);
    bool OpenDevice(int index, ulong pid, QString& message);
    void SortDevices();
    void InitDeviceConfig(int index);
    void InitDmxConfig();
    void SaveDmxConfig();
    void CloseInterfaces();
    // The status line of the interfaces that do not answer or were closed, one line for all.
    void UpdateDeviceStatus();

    // --- Tick.
    // The output step: the interface manager sends the show's output buffers and reopens the
    // interfaces that failed; the stand-alone inputs it read back go to the live board.
    void WriteDmxLevels();

    // --- Modes and panels.
    // Around an open effect editor: the commands that would leave it are disabled meanwhile.
    void EnableWindow(bool enable) override;
    void EffectStepsAdded(int row) override;
    void RestoreStepsLevels() override;
    void SetCurrentSceneTab(int tab);
    // The tab of the scenes tab widget under point (in the tab widget's coordinates), else -1.
    int PtInSceneTab(const QPoint& point) const;
    void ShowStandAlone();
    void HideStandAlone();
    // Called by the DMX levels window when it closes, and by the live board when it closes.
    void CloseDmxLevelsWnd() override;
    void CloseLiveWnd() override;
    void CloseMainWnd() override;
    QRect AvailableGeometry() const override;
    // --- Smartphone server.
    // Starts it on nSmartPhonePort (a box tells why it could not); stops it, dropping the phone's
    // channel overrides and waiting for its thread.
    void StartSmartPhoneServer();
    void StopSmartPhoneServer();
    // The server asks for a fresh snapshot for the phone that just connected.
    void OnSmartPhoneMessageInit();
    // The phone went: its channel overrides go with it.
    void OnSmartPhoneConnexionClose();
    // The computer's first private IPv4 address, empty when it has none.
    static QString GetIp();
    static QString FirstPrivateIp(const QList<QHostAddress>& addresses);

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
    void PatchChanged() override;
    bool IsProgramsMode() const override;
    bool GetFixtViewParams(CFixtViewParams& params) const override;

    int nChannelsPerUniverse = 512;
    bool bDmxOutput = false;
    bool bProgramsMode = false;
    bool bPresetsTab = true;
    bool bStandAloneMode = false;
    bool bFileBusy = false;
    bool bSmartPhoneServer = false;
    // The port the phone application connects to; tests take a free one (0).
    int nSmartPhonePort = 8093;
    // How soon a phone that left the network is let go; tests shorten it.
    CSPKeepAlive smartPhoneKeepAlive;
    QString strCurrentFile;
    CShow theShow;
    CIniFile iniFile;
    CUSBManager usbManager;
    CMidiManager midiManager;
    QMap<QString, int> keyMap;
    QStringList keyNames;
    CGTSplashScreen* pSplashScreen = nullptr;
    // The splash closes when its pause is over (RestoreSplashScreen came while it was on).
    bool bSplashClosing = false;
    QLabel* pDeviceStatus = nullptr;
    // The panels and their tab widgets go while the stand-alone page is shown (and the page goes
    // when they come back): every use checks that the one it needs is there.
    QPointer<CScenesTabWidget> pSceneTabWidget;
    QPointer<QTabWidget> pPresetTabWidget;
    QPointer<CFixturesWnd> pFixturesWnd;
    QPointer<CScrollSaWnd> pScrollSaWnd;
    CTimeWidget* pTimeWidget = nullptr;
    QPointer<CLiveWnd> pLiveWnd;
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
    QAction* newAct = nullptr;
    QAction* openAct = nullptr;
    QAction* saveAct = nullptr;
    QAction* saveAsAct = nullptr;
    QAction* printAct = nullptr;
    QAction* printPreviewAct = nullptr;
    QAction* savePatchAct = nullptr;
    QAction* closeAct = nullptr;
    QAction* optionsAct = nullptr;
    QAction* dmxLevelsAct = nullptr;
    QAction* liveAct = nullptr;
    QAction* standAloneAct = nullptr;
    QAction* smartPhoneAct = nullptr;
    QAction* showIpAct = nullptr;
    QAction* aboutAct = nullptr;
    QAction* shortCutsAct = nullptr;
    static constexpr int kManualCount = 10;
    QAction* manualAct[kManualCount] = {};
    static constexpr int kTickMs = CUSBManager::kTickMs;

public slots:
    void handleMessage(const QString& message);
    void New();
    void Open();
    bool Save();
    bool SaveAs();
    void Print();
    void PrintPreview();
    void PrintPatch(QPrinter* printer);
    void SavePatch();
    void DmxLevels();
    void Live();
    void StandAlone();
    void OnOptions();
    void OnOpenInterfaces();
    void OnCloseInterfaces();
    void About();
    void OnShortCuts();
    void OnManual1();
    void OnManual2();
    void OnManual3();
    void OnManual4();
    void OnManual5();
    void OnManual6();
    void OnManual7();
    void OnManual8();
    void OnManual9();
    void OnManual10();
    void OnTabSceneChanged(int index);
    void OnTabPresetChanged(int index);
    void OnGtSplitPressed();
    void OnTimer();
    // An interface stopped answering, was closed or came back: the user is told in one line.
    void OnDeviceStateChanged(int index);
    void OnSplashLingerEnded();
    void ShowIP();
    void OnSmartPhoneServer();
    // A smartphone request, as a copy of what the server received: kinds 0 to 3 go to the live
    // board while it is open.
    void OnSmartPhoneMessageReceived(int kind, const SPRequest& request);
    // The server's thread ended on its own: the server is put away as a stop would, and the user
    // is told why.
    void OnSmartPhoneServerEnded();
    void OnNoteOn(uchar channel, uchar note, uchar velocity);
    void OnNoteOff(uchar channel, uchar note, uchar velocity);
    void OnPolyKeyPress(uchar channel, uchar note, uchar value);
    void OnControlChange(uchar channel, uchar controller, uchar value);
    void OnProgramChange(uchar channel, uchar program);
    void OnChannelKeyPress(uchar channel, uchar value);
    void OnPitchWheel(uchar channel, uchar value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The commands that playback, an effect editor or the stand-alone page take away.
    void EnableFileActions(bool enable);
    // The selection handler of the active list, run again.
    void ReselectActiveList();
    // Asks before a save replaces a file the user did not choose by that name.
    bool ConfirmReplace(const QString& chosen, const QString& name);
    // The server action's text follows the server's state.
    void LabelSmartPhoneAction();
    // A MIDI message goes to the live board when it is open, else to an open trigger dialog.
    void RouteMidi(int type, int channel, int number, int value);
};

// The main window as the shell's own dialogs and bars reach it (the panels see it as pMainWnd, their
// host); null when there is none.
GTProject* GetMainWnd();
