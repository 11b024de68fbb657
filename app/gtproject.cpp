#include "app/gtproject.h"

#include "Common/SmartPhones/spserver.h"
#include "app/aboutdlg.h"
#include "app/gtsplashscreen.h"
#include "app/gtsplitbar.h"
#include "app/scenestabwidget.h"
#include "app/shortcutsdlg.h"
#include "app/version.h"
#include "app/widgets/timewidget.h"
#include "effects/effectswnd.h"
#include "effects/effectwnd.h"
#include "files/gtpaths.h"
#include "files/gttranslate.h"
#include "files/keymap.h"
#include "files/prompt.h"
#include "fixtures/fixtureswnd.h"
#include "interfaces/ftdi/ftdriver.h"
#include "interfaces/saconfig.h"
#include "profiles/channelswnd.h"
#include "profiles/dmxchannelswnd.h"
#include "profiles/dmxlevelsdlg.h"
#include "profiles/presetswnd.h"
#include "scenes/livewnd.h"
#include "scenes/programswnd.h"
#include "scenes/scenekeydlg.h"
#include "scenes/sceneswnd.h"
#include "scenes/stepswnd.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

GTProject* pMainWnd = nullptr;

namespace
{
const char* const kSplashPicture = ":/GTProject/Images/OEM/SplashBravelune.png";
const char* const kIconPicture = ":/GTProject/Images/OEM/IconBravelune.png";
} // namespace

GTProject::GTProject(const QString& file, QWidget* parent) : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setUnifiedTitleAndToolBarOnMac(true);
    setWindowIcon(QIcon(QString::fromLatin1(kIconPicture)));

    pMainWnd = this;
    pShow = &theShow;
    pIniFile = &iniFile;
    theShow.SetListener(this);

    ShowSplashScreen(QStringLiteral("Loading..."));

    if (objectName().isEmpty())
        setObjectName(QStringLiteral("GTProjectClass"));
    setEnabled(true);
    resize(412, 321);
    setBaseSize(0, 0);
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(central);
    setWindowTitle(QCoreApplication::translate("GTProjectClass", "GTProject"));
    QMetaObject::connectSlotsByName(this);

    strCurrentFile = file;
    Init();
    RestoreSplashScreen();
}

GTProject::~GTProject()
{
    // Nothing may tick into a half-destroyed window.
    if (pTimer)
        pTimer->stop();

    iniFile.strLastShow = strCurrentFile;
    if (!iniFile.Write())
        Prompt()->Warning(CGTTranslate::GetGTWord(70),
                          QStringLiteral("The settings could not be saved to %1.").arg(iniFile.strPath));

    // The windows go while the show, the settings and the managers they use still exist.
    theShow.SetListener(nullptr);
    delete pDmxLevelsDlg;
    pDmxLevelsDlg = nullptr;
    delete pLiveWnd;
    pLiveWnd = nullptr;
    pSceneKeyDlg = nullptr;
    pEffectWnd = nullptr;
    RestoreSplashScreen();
    delete takeCentralWidget();
    pSceneTabWidget = nullptr;
    pPresetTabWidget = nullptr;
    pFixturesWnd = nullptr;
    pScenesWnd = nullptr;
    pSceneStepsWnd = nullptr;
    pProgramsWnd = nullptr;
    pProgramStepsWnd = nullptr;
    pEffectsWnd = nullptr;
    pPresetsWnd = nullptr;
    pChannelsWnd = nullptr;
    pScrollSaWnd = nullptr;
    delete pToolBar;
    pToolBar = nullptr;
    pTimeWidget = nullptr;
    StopSmartPhoneServer();
    theShow.Release();

    if (pMainWnd == this)
        pMainWnd = nullptr;
    if (pShow == &theShow)
        pShow = nullptr;
    if (pIniFile == &iniFile)
        pIniFile = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Start-up

void GTProject::Init()
{
    CGTTranslate::SetResFolder(QStringLiteral(":/GTProject/Resources/"));
    // The settings resolve their live shortcuts through the key map: it comes first.
    InitKeyMap();
    iniFile.Read();
    theShow.InitDmxArrays(iniFile.nNbUniverses);
    CreateToolBar();
    CreateWindows();
    OpenInterfaces();

    if (!strCurrentFile.isEmpty())
        LoadFile(strCurrentFile);
    else if (iniFile.bLastShow && !iniFile.strLastShow.isEmpty())
        LoadFile(iniFile.strLastShow);
    else
    {
        SetCurrentFile(QString());
        InitDmxConfig();
    }

    InitMidi();

    pTimer = new QTimer(this);
    pTimer->setTimerType(Qt::PreciseTimer);
    connect(pTimer, &QTimer::timeout, this, &GTProject::OnTimer);
    pTimer->start(kTickMs);
    tickClock.start();
}

void GTProject::InitKeyMap()
{
    keyMap = GTKeyMap();
    keyNames = GTKeyNames();
}

void GTProject::CreateToolBar()
{
    pToolBar = addToolBar(QStringLiteral("Toolbar"));
    pToolBar->setFloatable(false);
    pToolBar->setMovable(false);
    pToolBar->setIconSize(QSize(32, 32));
    pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    pTimeWidget = new CTimeWidget(this);
    pTimeWidget->setMinimumSize(160, 40);
    pToolBar->addWidget(pTimeWidget);
}

void GTProject::CreateWindows()
{
    pFixturesWnd = new CFixturesWnd(this);
    pScenesWnd = new CScenesWnd(this);
    pSceneStepsWnd = new CStepsWnd(false, this);
    pProgramsWnd = new CProgramsWnd(this);
    pProgramStepsWnd = new CStepsWnd(true, this);
    pEffectsWnd = new CEffectsWnd(this);
    pPresetsWnd = new CPresetsWnd(this);
    pChannelsWnd = new CChannelsWnd(this);

    auto* scenesSplitter = new QSplitter(Qt::Vertical);
    scenesSplitter->setHandleWidth(4);
    scenesSplitter->addWidget(pScenesWnd);
    scenesSplitter->addWidget(pSceneStepsWnd);
    auto* programsSplitter = new QSplitter(Qt::Vertical);
    programsSplitter->setHandleWidth(4);
    programsSplitter->addWidget(pProgramsWnd);
    programsSplitter->addWidget(pProgramStepsWnd);

    pSceneTabWidget = new CScenesTabWidget;
    pSceneTabWidget->addTab(scenesSplitter, QIcon(QStringLiteral(":/GTProject/Images/Icons/Blue.png")),
                            CGTTranslate::GetGTWord(26));
    pSceneTabWidget->addTab(programsSplitter, QIcon(QStringLiteral(":/GTProject/Images/Icons/Green.png")),
                            CGTTranslate::GetGTWord(271));

    auto* topSplitter = new QSplitter(Qt::Horizontal);
    topSplitter->setHandleWidth(4);
    topSplitter->addWidget(pSceneTabWidget);
    topSplitter->addWidget(pFixturesWnd);

    pPresetTabWidget = new QTabWidget;
    pPresetTabWidget->addTab(pPresetsWnd, CGTTranslate::GetGTWord(35));
    pPresetTabWidget->addTab(pChannelsWnd, CGTTranslate::GetGTWord(33));
    connect(pPresetTabWidget, &QTabWidget::currentChanged, this, &GTProject::OnTabPresetChanged);

    auto* splitBar = new CGTSplitBar;
    connect(splitBar, &CGTSplitBar::gtSplitPressed, this, &GTProject::OnGtSplitPressed);

    auto* bottom = new QWidget;
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->setSpacing(0);
    bottomLayout->addWidget(pEffectsWnd);
    bottomLayout->addWidget(splitBar);
    bottomLayout->addWidget(pPresetTabWidget);

    auto* mainSplitter = new QSplitter(Qt::Vertical);
    mainSplitter->setHandleWidth(4);
    mainSplitter->addWidget(topSplitter);
    mainSplitter->addWidget(bottom);
    // setCentralWidget deletes whatever was central before.
    setCentralWidget(mainSplitter);

    if (bProgramsMode)
        pSceneTabWidget->setCurrentIndex(1);
    if (!bPresetsTab)
        pPresetTabWidget->setCurrentIndex(1);
    pEffectsWnd->setVisible(bEffectsShown);
}

void GTProject::InitMidi()
{
    connect(&midiManager, &CMidiManager::noteOn, this, &GTProject::OnNoteOn);
    connect(&midiManager, &CMidiManager::noteOff, this, &GTProject::OnNoteOff);
    connect(&midiManager, &CMidiManager::polyKeyPress, this, &GTProject::OnPolyKeyPress);
    connect(&midiManager, &CMidiManager::controlChange, this, &GTProject::OnControlChange);
    connect(&midiManager, &CMidiManager::programChange, this, &GTProject::OnProgramChange);
    connect(&midiManager, &CMidiManager::channelKeyPress, this, &GTProject::OnChannelKeyPress);
    connect(&midiManager, &CMidiManager::pitchWheel, this, &GTProject::OnPitchWheel);
    if (midiManager.InitMidi())
        midiManager.OpenPort(0);
}

// ---------------------------------------------------------------------------------------------
// Shut-down

void GTProject::closeEvent(QCloseEvent* event)
{
    if (!MaybeSave())
    {
        event->ignore();
        return;
    }
    StopSmartPhoneServer();
    bDmxOutput = false;
    if (bLiveMode && pLiveWnd)
        pLiveWnd->Close(false);
    else if (theShow.bPlaying)
        theShow.StopPlaying(nullptr, false); // carried out by the next tick, if any comes
    event->accept();
}

void GTProject::StopSmartPhoneServer()
{
    if (!bSmartPhoneServer)
        return;
    // The remote's channel overrides live as long as its connection.
    theShow.ClearLiveDmxChans();
    if (pSpServer)
    {
        pSpServer->Stop();
        delete pSpServer;
        pSpServer = nullptr;
    }
    bSmartPhoneServer = false;
}

void GTProject::handleMessage(const QString& message)
{
    if (message.isEmpty() || !QFileInfo::exists(message) || !MaybeSave())
        return;
    LoadFile(message);
    activateWindow();
}

// ---------------------------------------------------------------------------------------------
// Show files

bool GTProject::MaybeSave()
{
    if (!bModified)
        return true;
    const int answer = Prompt()->Message(
        CPromptService::IconWarning, GTProductName(),
        QStringLiteral("%1 %2").arg(CGTTranslate::GetGTWord(79), CGTTranslate::GetGTWord(80)),
        CPromptService::Save | CPromptService::Discard | CPromptService::Cancel);
    if (answer == CPromptService::Save)
        return Save();
    return answer == CPromptService::Discard;
}

bool GTProject::Save()
{
    if (bUntitled)
        return SaveAs();
    // Always written in the current format, beside a file of an older one.
    QString name = strCurrentFile;
    const QString suffix = QFileInfo(name).suffix();
    if (suffix.toLower() != QLatin1String("vk2"))
    {
        name.chop(suffix.size());
        if (!name.endsWith(QLatin1Char('.')))
            name += QLatin1Char('.');
        name += QLatin1String("vk2");
    }
    return SaveFile(name);
}

bool GTProject::SaveAs()
{
    const QString base =
        strCurrentFile.isEmpty() ? QStringLiteral("Project") : QFileInfo(strCurrentFile).baseName();
    const QString name = Prompt()->SaveFileName(QStringLiteral("Save project"),
                                                CGTPaths::ProjectsFolder() + base + QStringLiteral(".vk2"),
                                                QStringLiteral("Projects (*.vk2)"));
    if (name.isEmpty())
        return false;
    return SaveFile(name);
}

bool GTProject::SaveFile(const QString& name)
{
    bFileBusy = true;
    const bool splashShown = pSplashScreen != nullptr;
    ShowSplashScreen(QStringLiteral("Saving project '%1'...").arg(StrippedName(name)));
    // The interfaces' current configuration goes into the show with it.
    SaveDmxConfig();
    const bool saved = theShow.Save(name);
    if (!splashShown)
        RestoreSplashScreen();
    if (saved)
        SetCurrentFile(name);
    else
        Prompt()->Warning(
            CGTTranslate::GetGTWord(70),
            QStringLiteral("The project could not be saved to %1.").arg(QDir::toNativeSeparators(name)));
    bFileBusy = false;
    return saved;
}

void GTProject::LoadFile(const QString& name)
{
    // No tick plays or sends while the show is being replaced.
    bFileBusy = true;
    QFile file(name);
    if (file.open(QIODevice::ReadOnly))
    {
        const bool splashShown = pSplashScreen != nullptr;
        ShowSplashScreen(QStringLiteral("Opening project '%1'...").arg(StrippedName(name)));
        // A file that cannot be used clears the path: the show is left empty and untitled.
        QString path = name;
        theShow.Open(&file, path);
        file.close();
        if (!splashShown)
            RestoreSplashScreen();
        SetCurrentFile(path);
    }
    InitDmxConfig();
    bFileBusy = false;
}

void GTProject::SetCurrentFile(const QString& name)
{
    // Untitled names count up for the life of the process.
    static int sequenceNumber = 1;
    bUntitled = name.isEmpty();
    if (!bUntitled)
        strCurrentFile = QFileInfo(name).canonicalFilePath();
    else
        strCurrentFile = QStringLiteral("project%1.vk2").arg(sequenceNumber++);
    bModified = false;
    setWindowTitle(QStringLiteral("%1 - %2[*]").arg(GTProductName(), StrippedName(strCurrentFile)));
}

QString GTProject::StrippedName(const QString& path)
{
    return QFileInfo(path).fileName();
}

void GTProject::ShowSplashScreen(const QString& message)
{
    if (!pSplashScreen)
    {
        pSplashScreen = new CGTSplashScreen(QPixmap(QString::fromLatin1(kSplashPicture)), Qt::AlignRight,
                                            Qt::black, QRect(), QRect());
        pSplashScreen->show();
    }
    pSplashScreen->ShowMessage(message);
}

void GTProject::RestoreSplashScreen()
{
    if (!pSplashScreen)
        return;
    pSplashScreen->close();
    delete pSplashScreen;
    pSplashScreen = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Interfaces

void GTProject::OpenInterfaces()
{
    const bool splashShown = pSplashScreen != nullptr;
    QString message = QStringLiteral("Device(s) open :");
    ShowSplashScreen(QStringLiteral("Opening Device(s)..."));
    FtAddVirtualInterfacesFromEnvironment();
    const bool dmx = OpenDevices(CUSBManager::kPidDmx, message);
    const bool standAlone = OpenDevices(CUSBManager::kPidStandAlone, message);
    if (dmx || standAlone)
    {
        SortDevices();
        pSplashScreen->ShowMessage(message);
        GTSleep(4000);
    }
    else
    {
        pSplashScreen->ShowMessage(tr("No connected Device."));
        GTSleep(2000);
    }
    if (!splashShown)
        RestoreSplashScreen();
}

bool GTProject::OpenDevices(ulong pid, QString& message)
{
    usbManager.SetPid(pid);
    if (usbManager.GetNumberOfConnectedDevices() == 0)
        return false;
    // Every connected interface of this product id that is not in the list yet, each appended in
    // turn (those of the other product id may already be listed before them).
    const int unlisted = int(usbManager.GetUnlistedSerialNumbers().size());
    bool opened = false;
    for (int k = 0; k < unlisted; ++k)
    {
        const bool ok = OpenDevice(int(usbManager.listDevices.size()), pid, message);
        if (pSplashScreen)
            pSplashScreen->ShowMessage(message);
        if (!ok)
            break;
        opened = true;
    }
    return opened;
}

bool GTProject::OpenDevice(int index, ulong pid, QString& message)
{
    if (usbManager.OpenDevice(index, pid))
    {
        message += QStringLiteral("\n- %1 (%2)").arg(usbManager.strDeviceName, usbManager.strFirmwareVersion);
        return true;
    }
    if (index >= 0 && index < usbManager.listDevices.size() && usbManager.listDevices[index]->bNotResponding)
    {
        // Kept in the list, so that its firmware can still be updated; the scan goes on.
        message = QStringLiteral("Device #%1 : %2.").arg(index + 1).arg(CGTTranslate::GetGTWord(276));
        return true;
    }
    return false;
}

void GTProject::SortDevices()
{
    usbManager.SortDevices();
    usbManager.SetDefaultUniverses(theShow.nNbUniverses);
}

void GTProject::InitDeviceConfig(int index)
{
    if (index < 0 || index >= usbManager.listDevices.size())
        return;
    CGTDevice* device = usbManager.listDevices[index];
    if (index < theShow.dmxConfigArray.size())
    {
        // The configuration comes from a file: values out of range keep the interface's own.
        const DeviceConfig& config = theShow.dmxConfigArray[index];
        const auto validMode = [](int mode) { return mode >= 0 && mode <= 2; };
        const auto validUniverse = [this](int universe)
        { return universe >= -1 && universe < theShow.nNbUniverses; };
        if (config.nModeA != 0 && validMode(config.nModeA))
            device->nModeA = config.nModeA;
        if (device->bSecondPort && validMode(config.nModeB))
            device->nModeB = config.nModeB;
        if (validUniverse(config.nUniverseA))
            device->nUniverseA = config.nUniverseA;
        if (device->bSecondPort && validUniverse(config.nUniverseB))
            device->nUniverseB = config.nUniverseB;
        if (device->bStandAlone && device->pSaConfig)
        {
            if (validUniverse(config.nUniverse1))
                device->pSaConfig->nUniverse1 = config.nUniverse1;
            if (device->bSecondPort && validUniverse(config.nUniverse2))
                device->pSaConfig->nUniverse2 = config.nUniverse2;
        }
    }
    usbManager.ucInOutConfig = CUSBManager::InOutConfigByte(*device);
    usbManager.WriteInOutCommand(index);
}

void GTProject::InitDmxConfig()
{
    for (int i = 0; i < usbManager.listDevices.size(); ++i)
        InitDeviceConfig(i);
    bDmxOutput = !usbManager.listDevices.isEmpty();
}

void GTProject::SaveDmxConfig()
{
    const int entries = int(theShow.dmxConfigArray.size());
    for (int i = 0; i < usbManager.listDevices.size(); ++i)
    {
        const CGTDevice* device = usbManager.listDevices[i];
        DeviceConfig config;
        config.nModeA = device->nModeA;
        config.nModeB = device->nModeB;
        config.nUniverseA = device->nUniverseA;
        config.nUniverseB = device->nUniverseB;
        config.nUniverse1 = device->pSaConfig ? device->pSaConfig->nUniverse1 : -1;
        config.nUniverse2 = device->pSaConfig ? device->pSaConfig->nUniverse2 : -1;
        if (i < entries)
            theShow.dmxConfigArray[i] = config;
        else
            theShow.dmxConfigArray.append(config);
    }
}

void GTProject::CloseInterfaces()
{
    if (usbManager.listDevices.isEmpty())
        return;
    bDmxOutput = false;
    usbManager.CloseAllDevices();
}

void GTProject::OnOpenInterfaces()
{
    OpenInterfaces();
    bDmxOutput = !usbManager.listDevices.isEmpty();
}

void GTProject::OnCloseInterfaces()
{
    CloseInterfaces();
}

// ---------------------------------------------------------------------------------------------
// Tick

void GTProject::OnTimer()
{
    // Real elapsed time, so that playback keeps pace whatever the timer's jitter.
    const int ms = int(tickClock.restart());
    if (bStandAloneMode || bFileBusy)
        return;
    if (!bPatchDialogOpen)
    {
        if (pEffectWnd)
            pEffectWnd->OnTimer(ms);
        else
            theShow.OnTimer(ms);
        theShow.WriteDmxLevels();
        if (pFixturesWnd)
            pFixturesWnd->OnTimer(ms);
    }
    if (bDmxLevelsShown && pDmxLevelsDlg)
        pDmxLevelsDlg->OnTimer();
    if (bDmxOutput)
        WriteDmxLevels();
}

void GTProject::WriteDmxLevels()
{
    // Every 8th tick in live mode, counted in nominal milliseconds.
    bool readBack = false;
    if (bLiveMode && iniFile.bSaTriggers)
    {
        cptTrigger += kTickMs;
        if (cptTrigger > 199)
        {
            cptTrigger = 0;
            readBack = true;
        }
    }
    const int universes = theShow.nNbUniverses;
    uchar* const* buffers = theShow.outDmxArray;
    for (int i = 0; i < usbManager.listDevices.size(); ++i)
    {
        CGTDevice* device = usbManager.listDevices[i];
        if (device->nErrorCount >= 0)
        {
            // Failed writes are counted by the manager, which closes the interface after too many.
            if (buffers && device->nModeA == 2 && device->nUniverseA >= 0 && device->nUniverseA < universes)
            {
                if (readBack && device->bSaTrigger)
                {
                    usbManager.WriteDmxUniverse(i, 0, true, buffers[device->nUniverseA]);
                    if (pLiveWnd)
                        pLiveWnd->StandAloneTrigger(usbManager.ucSaTrigger[0], usbManager.ucSaTrigger[1],
                                                    usbManager.ucSaTrigger[2]);
                }
                else
                    usbManager.WriteDmxUniverse(i, 0, false, buffers[device->nUniverseA]);
            }
            if (buffers && device->nModeB == 2 && device->nUniverseB >= 0 && device->nUniverseB < universes)
                usbManager.WriteDmxUniverse(i, 1, false, buffers[device->nUniverseB]);
        }
        else if (!device->bNotResponding)
        {
            if (--device->nErrorCount <= kReopenCount)
            {
                const ulong pid = device->ulPid;
                usbManager.SetPid(pid);
                QString message;
                OpenDevice(i, pid, message);
                // One reopening per tick: the others wait for the next one.
                return;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Dialogs and panels

void GTProject::About()
{
    CAboutDlg dialog(this);
    dialog.exec();
}

void GTProject::OnShortCuts()
{
    CShortCutsDlg dialog(this);
    dialog.exec();
}

void GTProject::OnGtSplitPressed()
{
    bEffectsShown = !bEffectsShown;
    if (pEffectsWnd)
        pEffectsWnd->setVisible(bEffectsShown);
}

void GTProject::SetCurrentSceneTab(int tab)
{
    if (pSceneTabWidget && pSceneTabWidget->currentIndex() != tab)
        pSceneTabWidget->setCurrentIndex(tab);
}

void GTProject::OnTabPresetChanged(int index)
{
    bPresetsTab = index == 0;
    if (bPresetsTab || !pChannelsWnd)
        return;
    pChannelsWnd->pChannelsWnd->UpdateDmxLevels();
    if (bProgramsMode)
        pChannelsWnd->pChannelsWnd->UpdateActivChannels();
}

void GTProject::DmxLevels()
{
    if (bDmxLevelsShown)
    {
        if (pDmxLevelsDlg)
            pDmxLevelsDlg->Close();
        return;
    }
    if (!pDmxLevelsDlg)
    {
        pDmxLevelsDlg = new CDMXLevelsDlg(this);
        connect(pDmxLevelsDlg, &CDMXLevelsDlg::dmxLevelsClosed, this, &GTProject::CloseDmxLevelsWnd);
    }
    pDmxLevelsDlg->show();
    bDmxLevelsShown = true;
}

void GTProject::CloseDmxLevelsWnd()
{
    bDmxLevelsShown = false;
}

// ---------------------------------------------------------------------------------------------
// MIDI

void GTProject::RouteMidi(int type, int channel, int number, int value)
{
    if (bLiveMode && pLiveWnd)
        pLiveWnd->MidiEvent(eMidiCmdType(type), channel, number, value);
    else if (pSceneKeyDlg)
        pSceneKeyDlg->MidiEvent(eMidiCmdType(type), channel, number, value);
}

void GTProject::OnNoteOn(uchar channel, uchar note, uchar)
{
    RouteMidi(eMidiNote, channel, note, 1);
}

void GTProject::OnNoteOff(uchar channel, uchar note, uchar)
{
    RouteMidi(eMidiNote, channel, note, 0);
}

void GTProject::OnControlChange(uchar channel, uchar controller, uchar value)
{
    RouteMidi(eMidiControlChange, channel, controller, value);
}

void GTProject::OnProgramChange(uchar channel, uchar program)
{
    RouteMidi(eMidiProgramChange, channel, program, -1);
}

void GTProject::OnPolyKeyPress(uchar, uchar, uchar) {}

void GTProject::OnChannelKeyPress(uchar, uchar) {}

void GTProject::OnPitchWheel(uchar, uchar) {}

// ---------------------------------------------------------------------------------------------
// Reports of the show. The panels in place so far show none of these states; the toolbar clock and
// the modified flag follow.

void GTProject::StartPlaying(bool program, int ms)
{
    bProgramsMode = program;
    UpdatePlayTime(ms);
}

void GTProject::StopPlaying()
{
    UpdatePlayTime(0);
    bProgramsMode = pSceneTabWidget && pSceneTabWidget->currentIndex() != 0;
}

void GTProject::UpdatePlayTime(int ms)
{
    if (!pTimeWidget)
        return;
    pTimeWidget->nTime = ms;
    pTimeWidget->update();
}

void GTProject::UpdateCurStep() {}

void GTProject::UpdateCurScene() {}

void GTProject::LiveJump(bool, CScene*, CScene*) {}

void GTProject::LiveStopPlaying(bool, CScene*) {}

void GTProject::UpdateShow()
{
    if (bLiveMode || bStandAloneMode || !pChannelsWnd)
        return;
    // The faders are reset without writing levels.
    CShow::CLevelsBusyGuard busy(&theShow);
    pChannelsWnd->pChannelsWnd->UpdateShow();
}

void GTProject::ReleaseShow()
{
    if (pChannelsWnd)
        pChannelsWnd->pChannelsWnd->ReleaseShow();
}

void GTProject::UpdateSelection() {}

void GTProject::UpdateDmxLevels()
{
    if (!bPresetsTab && pChannelsWnd)
        pChannelsWnd->pChannelsWnd->UpdateDmxLevels();
}

void GTProject::UpdateActivChannels()
{
    if (bProgramsMode && !bPresetsTab && pChannelsWnd)
        pChannelsWnd->pChannelsWnd->UpdateActivChannels();
}

void GTProject::UpdateViewLevels() {}

void GTProject::StartViewPlaying() {}

void GTProject::StopViewPlaying() {}

void GTProject::SetModified()
{
    bModified = true;
}

bool GTProject::IsProgramsMode() const
{
    return bProgramsMode;
}

bool GTProject::GetFixtViewParams(CFixtViewParams&) const
{
    return false;
}
