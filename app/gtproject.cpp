#include "app/gtproject.h"

#include "app/aboutdlg.h"
#include "app/devicepage.h"
#include "app/generalpage.h"
#include "app/gtsplashscreen.h"
#include "app/gtsplitbar.h"
#include "app/livepage.h"
#include "app/midipage.h"
#include "app/optionsdlg.h"
#include "app/scenestabwidget.h"
#include "app/shortcutsdlg.h"
#include "app/version.h"
#include "base/gtpaths.h"
#include "base/picturenames.h"
#include "base/prompt.h"
#include "Common/SmartPhones/spserver.h"
#include "effects/effectswnd.h"
#include "effects/effectwnd.h"
#include "files/gttranslate.h"
#include "files/keymap.h"
#include "fixtures/fixtureswnd.h"
#include "interfaces/ftdi/ftdriver.h"
#include "interfaces/saconfig.h"
#include "interfaces/standalone/scrollsawnd.h"
#include "interfaces/standalone/standalonewnd.h"
#include "profiles/channelswnd.h"
#include "profiles/dmxchannelswnd.h"
#include "profiles/dmxlevelsdlg.h"
#include "profiles/dmxpresetswnd.h"
#include "profiles/presetswnd.h"
#include "scenes/livewnd.h"
#include "scenes/programswnd.h"
#include "scenes/scenekeydlg.h"
#include "scenes/sceneswnd.h"
#include "scenes/stepswnd.h"
#include "widgets/timewidget.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

GTProject* GetMainWnd()
{
    return dynamic_cast<GTProject*>(pMainWnd);
}

GTProject::GTProject(const QString& file, QWidget* parent) : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setUnifiedTitleAndToolBarOnMac(true);
    setWindowIcon(QIcon(QLatin1String(GTPictures::ProgramIcon)));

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
    // Started on the live board: the window shows only when the board closes.
    if (iniFile.bLiveLaunch)
        Live();
}

GTProject::~GTProject()
{
    // Nothing may tick into a half-destroyed window.
    if (pTimer)
        pTimer->stop();

    // Only a show saved or opened here is worth opening at the next start, by its absolute path; an
    // untitled name would open whatever file of that name the next start's folder holds.
    iniFile.strLastShow = bUntitled ? QString() : strCurrentFile;
    if (!iniFile.Write())
        Prompt()->Warning(CGTTranslate::GetGTWord(70),
                          QStringLiteral("The settings could not be saved to %1.").arg(iniFile.strPath));

    // The windows go while the show, the settings and the managers they use still exist.
    theShow.SetListener(nullptr);
    delete pDmxLevelsDlg.data();
    delete pLiveWnd.data();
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
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateWindows();
    OpenInterfaces();

    // The show named on the command line, else the last one. A last show that is gone (or that was
    // never saved) is no news to the user, so it is skipped without a word.
    QString first = strCurrentFile;
    if (first.isEmpty() && iniFile.bLastShow && QDir::isAbsolutePath(iniFile.strLastShow) &&
        QFileInfo::exists(iniFile.strLastShow))
        first = iniFile.strLastShow;
    // Nothing is current until a show has been read.
    strCurrentFile.clear();
    if (!first.isEmpty())
        LoadFile(first); // sends the device configuration itself
    else
        InitDmxConfig();
    if (strCurrentFile.isEmpty())
        SetCurrentFile(QString());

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

void GTProject::CreateActions()
{
    const auto icon = [](const char* path) { return QIcon(QLatin1String(path)); };
    const auto make = [this](const QIcon& pic, const QString& text) { return new QAction(pic, text, this); };

    newAct = make(icon(GTPictures::New), tr("&New"));
    newAct->setShortcuts(QKeySequence::New);
    connect(newAct, &QAction::triggered, this, &GTProject::New);

    openAct = make(icon(GTPictures::Open), tr("&Open..."));
    openAct->setShortcuts(QKeySequence::Open);
    connect(openAct, &QAction::triggered, this, &GTProject::Open);

    saveAct = make(icon(GTPictures::Save), tr("&Save"));
    saveAct->setShortcuts(QKeySequence::Save);
    connect(saveAct, &QAction::triggered, this, &GTProject::Save);

    saveAsAct = make(QIcon(), tr("Save &As..."));
    saveAsAct->setShortcuts(QKeySequence::SaveAs);
    connect(saveAsAct, &QAction::triggered, this, &GTProject::SaveAs);

    printAct = make(QIcon(), tr("Print..."));
    printAct->setShortcuts(QKeySequence::Print);
    connect(printAct, &QAction::triggered, this, &GTProject::Print);

    printPreviewAct = make(QIcon(), tr("Print Preview"));
    connect(printPreviewAct, &QAction::triggered, this, &GTProject::PrintPreview);

    savePatchAct = make(QIcon(), tr("Save Patch"));
    connect(savePatchAct, &QAction::triggered, this, &GTProject::SavePatch);

    closeAct = make(icon(GTPictures::Exit), tr("&Close"));
    closeAct->setShortcut(QKeySequence(tr("Ctrl+W")));
    connect(closeAct, &QAction::triggered, this, &QWidget::close);

    optionsAct = make(icon(GTPictures::Options), tr("Options"));
    optionsAct->setMenuRole(QAction::NoRole);
    connect(optionsAct, &QAction::triggered, this, &GTProject::OnOptions);

    dmxLevelsAct = make(icon(GTPictures::Levels), tr("DMX Levels"));
    dmxLevelsAct->setCheckable(true);
    connect(dmxLevelsAct, &QAction::triggered, this, &GTProject::DmxLevels);

    liveAct = make(icon(GTPictures::Live), tr("Live"));
    connect(liveAct, &QAction::triggered, this, &GTProject::Live);

    standAloneAct = make(icon(GTPictures::StandAlone), tr("Stand alone"));
    standAloneAct->setCheckable(true);
    connect(standAloneAct, &QAction::triggered, this, &GTProject::StandAlone);

    smartPhoneAct = make(icon(GTPictures::SmartPhone), tr("Start SmartPhone Server"));
    connect(smartPhoneAct, &QAction::triggered, this, &GTProject::OnSmartPhoneServer);

    showIpAct = make(icon(GTPictures::Ip), tr("Show IP"));
    connect(showIpAct, &QAction::triggered, this, &GTProject::ShowIP);

    aboutAct = make(icon(GTPictures::About), tr("&About"));
    aboutAct->setMenuRole(QAction::NoRole);
    connect(aboutAct, &QAction::triggered, this, &GTProject::About);

    shortCutsAct = make(icon(GTPictures::ShortCut), tr("Shortcuts"));
    connect(shortCutsAct, &QAction::triggered, this, &GTProject::OnShortCuts);

    void (GTProject::*const manuals[kManualCount])() = {
        &GTProject::OnManual1, &GTProject::OnManual2, &GTProject::OnManual3, &GTProject::OnManual4,
        &GTProject::OnManual5, &GTProject::OnManual6, &GTProject::OnManual7, &GTProject::OnManual8,
        &GTProject::OnManual9, &GTProject::OnManual10};
    for (int k = 0; k < kManualCount; ++k)
    {
        manualAct[k] = make(icon(GTPictures::Manual), tr("Manual %1").arg(k + 1));
        connect(manualAct[k], &QAction::triggered, this, manuals[k]);
    }
}

void GTProject::CreateMenus()
{
    pFileMenu = menuBar()->addMenu(tr("&File"));
    pFileMenu->addAction(newAct);
    pFileMenu->addAction(openAct);
    pFileMenu->addAction(saveAct);
    pFileMenu->addAction(saveAsAct);
    pFileMenu->addSeparator();
    pFileMenu->addAction(printAct);
    pFileMenu->addAction(printPreviewAct);
    pFileMenu->addAction(savePatchAct);
    pFileMenu->addSeparator();
    pFileMenu->addAction(closeAct);

    pToolsMenu = menuBar()->addMenu(tr("&Tools"));
    pToolsMenu->addAction(dmxLevelsAct);
    pToolsMenu->addAction(liveAct);
    pToolsMenu->addAction(standAloneAct);
    pToolsMenu->addSeparator();
    pToolsMenu->addAction(optionsAct);
    pToolsMenu->addSeparator();
    pToolsMenu->addAction(smartPhoneAct);
    pToolsMenu->addAction(showIpAct);

    pHelpMenu = menuBar()->addMenu(tr("&Help"));
    pHelpMenu->addAction(aboutAct);
    pHelpMenu->addAction(shortCutsAct);
    pHelpMenu->addSeparator();
    for (QAction* action : manualAct)
        pHelpMenu->addAction(action);
}

void GTProject::CreateToolBar()
{
    pToolBar = addToolBar(QStringLiteral("Toolbar"));
    pToolBar->setFloatable(false);
    pToolBar->setMovable(false);
    pToolBar->setIconSize(QSize(32, 32));
    pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    pToolBar->addAction(newAct);
    pToolBar->addAction(openAct);
    pToolBar->addAction(saveAct);
    pToolBar->addSeparator();
    pToolBar->addAction(dmxLevelsAct);
    pToolBar->addAction(liveAct);
    pToolBar->addAction(standAloneAct);
    pToolBar->addSeparator();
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
    pSceneTabWidget->addTab(scenesSplitter, QIcon(QLatin1String(GTPictures::ScenesTab)),
                            CGTTranslate::GetGTWord(26));
    pSceneTabWidget->addTab(programsSplitter, QIcon(QLatin1String(GTPictures::ProgramsTab)),
                            CGTTranslate::GetGTWord(271));
    connect(pSceneTabWidget, &QTabWidget::currentChanged, this, &GTProject::OnTabSceneChanged);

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
    // setCentralWidget deletes whatever was central before (the form's widget, or the stand-alone
    // page).
    setCentralWidget(mainSplitter);

    SetToolBarPosition(4);
    // Back from the stand-alone page: the tabs as they were, through their slots.
    if (bProgramsMode)
        pSceneTabWidget->setCurrentIndex(1);
    if (!bPresetsTab)
        pPresetTabWidget->setCurrentIndex(1);
    pEffectsWnd->setVisible(bEffectsShown);
    UpdateLanguage();
    UpdateThemeColor();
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
    // Not in the middle of reading or writing a show or the interfaces' memory.
    if (IsBusy() || !MaybeSave())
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

namespace
{
// The name a show is written under: the current format's suffix in place of an older one. With
// `keepOther` a name of any other suffix keeps it and gets ".vk2" after it, as a name typed into the
// save dialog does; otherwise every other suffix is replaced.
QString CurrentFormatName(const QString& name, bool keepOther)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("vk2"))
        return name;
    const bool older = suffix == QLatin1String("vk1") || suffix == QLatin1String("gts");
    QString result = name;
    if (older || !keepOther)
        result.chop(suffix.size());
    if (!result.endsWith(QLatin1Char('.')))
        result += QLatin1Char('.');
    return result + QLatin1String("vk2");
}
} // namespace

bool GTProject::IsBusy() const
{
    if (bFileBusy)
        return true;
    // The stand-alone page lets events through while it writes the interfaces' memory.
    return bStandAloneMode && pScrollSaWnd && pScrollSaWnd->pStandAloneWnd &&
           pScrollSaWnd->pStandAloneWnd->bUpdating;
}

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

void GTProject::New()
{
    if (bLiveMode || bStandAloneMode || IsBusy() || !MaybeSave())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    theShow.New();
    QApplication::restoreOverrideCursor();
    SetCurrentFile(QString());
}

void GTProject::Open()
{
    if (bLiveMode || bStandAloneMode || IsBusy())
        return;
    const QString name = Prompt()->OpenFileName(QStringLiteral("Open project"), CGTPaths::ProjectsFolder(),
                                                QStringLiteral("Projects (*.vk1 *.vk2 *.gts)"));
    if (name.isEmpty())
        return;
    if (GTProject* existing = FindMainWindow(name))
    {
        existing->show();
        existing->raise();
        existing->activateWindow();
        return;
    }
    if (MaybeSave())
        LoadFile(name);
}

bool GTProject::Save()
{
    if (IsBusy())
        return false;
    if (bUntitled)
        return SaveAs();
    // Always written in the current format, beside a file of an older one.
    const QString name = CurrentFormatName(strCurrentFile, false);
    if (!ConfirmReplace(strCurrentFile, name))
        return false;
    return SaveFile(name);
}

bool GTProject::SaveAs()
{
    if (IsBusy())
        return false;
    const QString base =
        strCurrentFile.isEmpty() ? QStringLiteral("Project") : QFileInfo(strCurrentFile).baseName();
    const QString chosen = Prompt()->SaveFileName(QStringLiteral("Save project"),
                                                  CGTPaths::ProjectsFolder() + base + QStringLiteral(".vk2"),
                                                  QStringLiteral("Projects (*.vk2)"));
    if (chosen.isEmpty())
        return false;
    const QString name = CurrentFormatName(chosen, true);
    if (!ConfirmReplace(chosen, name))
        return false;
    return SaveFile(name);
}

bool GTProject::ConfirmReplace(const QString& chosen, const QString& name)
{
    // The dialog asked about the name chosen; a name changed after it was not asked about.
    if (name == chosen || !QFileInfo::exists(name))
        return true;
    const int answer = Prompt()->Ask(
        GTProductName(),
        QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(name)),
        CPromptService::Yes | CPromptService::No, CPromptService::No);
    return answer == CPromptService::Yes;
}

bool GTProject::SaveFile(const QString& name)
{
    if (bFileBusy)
        return false;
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
        Prompt()->Critical(
            CGTTranslate::GetGTWord(69),
            QStringLiteral("The project could not be saved to %1.").arg(QDir::toNativeSeparators(name)));
    bFileBusy = false;
    return saved;
}

bool GTProject::LoadFile(const QString& name)
{
    if (bFileBusy)
        return false;
    // No tick plays or sends while the show is being replaced.
    bFileBusy = true;
    bool loaded = false;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
    {
        // Nothing was read: the show and its file stay as they were. No box sits under the splash.
        RestoreSplashScreen();
        Prompt()->Critical(CGTTranslate::GetGTWord(69),
                           QStringLiteral("The project %1 could not be opened:\n%2.")
                               .arg(QDir::toNativeSeparators(name), file.errorString()));
    }
    else
    {
        const bool splashShown = pSplashScreen != nullptr;
        ShowSplashScreen(QStringLiteral("Opening project '%1'...").arg(StrippedName(name)));
        QString path = name;
        loaded = theShow.Open(&file, path);
        file.close();
        if (!splashShown || !loaded)
            RestoreSplashScreen();
        if (loaded)
            SetCurrentFile(path);
        else
        {
            // The show was emptied on the way: it must not be saved over the file it failed to read.
            SetCurrentFile(QString());
            Prompt()->Critical(CGTTranslate::GetGTWord(69),
                               QStringLiteral("The project %1 could not be opened.\n\n%2")
                                   .arg(QDir::toNativeSeparators(name), theShow.strOpenError));
        }
    }
    InitDmxConfig();
    bFileBusy = false;
    return loaded;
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

GTProject* GTProject::FindMainWindow(const QString& name)
{
    const QString canonical = QFileInfo(name).canonicalFilePath();
    if (canonical.isEmpty())
        return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        auto* window = qobject_cast<GTProject*>(widget);
        if (window && window->strCurrentFile == canonical)
            return window;
    }
    return nullptr;
}

void GTProject::ShowSplashScreen(const QString& message)
{
    if (!pSplashScreen)
    {
        pSplashScreen = new CGTSplashScreen(QPixmap(QLatin1String(GTPictures::Splash)), Qt::AlignRight,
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
// Texts, theme, keys and dialogs

void GTProject::UpdateLanguage()
{
    pFileMenu->setTitle(CGTTranslate::GetGTWord(19));
    pToolsMenu->setTitle(CGTTranslate::GetGTWord(157));
    pHelpMenu->setTitle(CGTTranslate::GetGTWord(21));

    const auto label = [](QAction* action, int index)
    {
        const QString text = CGTTranslate::GetGTWord(index);
        action->setText(text);
        action->setToolTip(text);
    };
    label(newAct, 5);
    label(openAct, 6);
    label(saveAct, 7);
    label(saveAsAct, 8);
    label(printAct, 265);
    label(printPreviewAct, 267);
    label(savePatchAct, 268);
    label(closeAct, 9);
    label(dmxLevelsAct, 81);
    label(liveAct, 138);
    label(standAloneAct, 189);
    label(smartPhoneAct, bSmartPhoneServer ? 334 : 333);
    label(showIpAct, 335);
    label(optionsAct, 145);
    label(aboutAct, 11);
    label(shortCutsAct, 348);
    for (int k = 0; k < kManualCount; ++k)
        label(manualAct[k], 173 + k);

    if (bStandAloneMode)
    {
        if (pScrollSaWnd && pScrollSaWnd->pStandAloneWnd)
            pScrollSaWnd->pStandAloneWnd->UpdateLanguage();
    }
    else
    {
        if (pFixturesWnd)
            pFixturesWnd->UpdateLanguage();
        if (pScenesWnd)
            pScenesWnd->UpdateLanguage();
        if (pSceneStepsWnd)
            pSceneStepsWnd->UpdateLanguage();
        if (pProgramsWnd)
            pProgramsWnd->UpdateLanguage();
        if (pProgramStepsWnd)
            pProgramStepsWnd->UpdateLanguage();
        if (pEffectsWnd)
            pEffectsWnd->UpdateLanguage();
        if (pPresetsWnd)
            pPresetsWnd->UpdateLanguage();
        if (pChannelsWnd && pChannelsWnd->pChannelsWnd)
            pChannelsWnd->pChannelsWnd->UpdateLanguage();
        if (pSceneTabWidget)
        {
            pSceneTabWidget->setTabText(0, CGTTranslate::GetGTWord(26));
            pSceneTabWidget->setTabText(1, CGTTranslate::GetGTWord(271));
        }
        if (pPresetTabWidget)
        {
            pPresetTabWidget->setTabText(0, CGTTranslate::GetGTWord(35));
            pPresetTabWidget->setTabText(1, CGTTranslate::GetGTWord(33));
        }
    }
    if (pLiveWnd)
        pLiveWnd->UpdateLanguage();
}

void GTProject::UpdateThemeColor()
{
    themePalette = QPalette(iniFile.themeColor);
    themePalette.setColor(QPalette::AlternateBase, QColor(210, 218, 238));
    themePalette.setColor(QPalette::Highlight, QColor(255, 220, 110));
    themePalette.setColor(QPalette::HighlightedText, Qt::black);

    setPalette(themePalette);
    if (bStandAloneMode)
    {
        if (pScrollSaWnd)
            pScrollSaWnd->setPalette(themePalette);
    }
    else
    {
        const QList<QWidget*> panels = {pFixturesWnd,     pScenesWnd,  pSceneStepsWnd, pProgramsWnd,
                                        pProgramStepsWnd, pEffectsWnd, pPresetsWnd,    pChannelsWnd};
        for (QWidget* panel : panels)
            if (panel)
                panel->setPalette(themePalette);
    }
    if (pDmxLevelsDlg)
        pDmxLevelsDlg->setPalette(themePalette);
    if (pLiveWnd)
        pLiveWnd->setPalette(themePalette);
}

void GTProject::SetToolBarPosition(int position)
{
    nToolBarPosition = position;
    if (bStandAloneMode)
        return;
    if (pFixturesWnd)
        pFixturesWnd->SetToolBarPosition(position);
    if (pScenesWnd)
        pScenesWnd->SetToolBarPosition(position);
    if (pSceneStepsWnd)
        pSceneStepsWnd->SetToolBarPosition(position);
    if (pProgramsWnd)
        pProgramsWnd->SetToolBarPosition(position);
    if (pProgramStepsWnd)
        pProgramStepsWnd->SetToolBarPosition(position);
}

void GTProject::keyPressEvent(QKeyEvent* event)
{
    // The panels that take keys are gone while the stand-alone page is shown.
    if (bStandAloneMode)
        return;
    const int key = event->key();
    const bool command = event->modifiers().testFlag(Qt::ControlModifier);
    if (pFixturesWnd && pFixturesWnd->OnKeyPressed(key, command))
        return;
    CStepsWnd* steps = bProgramsMode ? pProgramStepsWnd.data() : pSceneStepsWnd.data();
    if (steps && steps->OnKeyPressed(key, command))
        return;
    if (bPresetsTab && pPresetsWnd && pPresetsWnd->pDmxPresetsWnd)
        pPresetsWnd->pDmxPresetsWnd->OnKeyPressed(key, command);
    // A key nobody took goes no further.
}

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

void GTProject::OnOptions()
{
    // The pages may rebuild what a show being written or the stand-alone page's writing still uses.
    if (IsBusy())
        return;
    const bool output = bDmxOutput;
    bDmxOutput = false;
    {
        COptionsDlg dialog(&usbManager, &midiManager, this);
        if (dialog.exec() == QDialog::Accepted)
        {
            dialog.pGeneralPage->Apply();
            dialog.pLivePage->Apply();
            dialog.pDevicePage->Apply();
            dialog.pMidiPage->Apply();
        }
    }
    // The levels and views follow settings that may have changed.
    if (!bStandAloneMode)
        ReselectActiveList();
    bDmxOutput = output;
}

namespace
{
// The file name of manual n in a language: its title (texts 173 to 182), in English with a language
// mark for the languages whose manuals carry English titles.
QString ManualName(int n, int language)
{
    const int index = n >= 1 && n <= 9 ? 173 + n : 173;
    QString name;
    switch (language)
    {
    case 8:
    case 9:
        name = CGTTranslate::GetGTWord(index, 0) + QStringLiteral(" cn");
        break;
    case 10:
        name = CGTTranslate::GetGTWord(index, 0) + QStringLiteral(" kr");
        break;
    case 11:
        name = CGTTranslate::GetGTWord(index, 0) + QStringLiteral(" jp");
        break;
    default:
        name = CGTTranslate::GetGTWord(index, language);
        break;
    }
    return name + QStringLiteral(".pdf");
}
} // namespace

QString GTProject::GetManual(int n) const
{
    return ManualName(n, CGTTranslate::GetLanguage());
}

void GTProject::StartManual(int n)
{
    static const char* const folders[] = {"En/", "Fr/", "De/", "Du/", "Es/", "It/",
                                          "Br/", "Cz/", "Cn/", "Cn/", "Kr/", "Jp/"};
    const int language = CGTTranslate::GetLanguage();
    const bool english = language < 1 || language > 11;
    QString path = CGTPaths::ManualsFolder() + QLatin1String(folders[english ? 0 : language]) + GetManual(n);
    // A language without this manual gets the English one.
    if (!QFileInfo::exists(path) && !english)
        path = CGTPaths::ManualsFolder() + QLatin1String(folders[0]) + ManualName(n, 0);
    if (QFileInfo::exists(path))
        Prompt()->OpenDocument(path);
    else
        Prompt()->Information(QStringLiteral("Info"), QStringLiteral("There is no manual..."));
}

void GTProject::OnManual1()
{
    StartManual(0);
}

void GTProject::OnManual2()
{
    StartManual(1);
}

void GTProject::OnManual3()
{
    StartManual(2);
}

void GTProject::OnManual4()
{
    StartManual(3);
}

void GTProject::OnManual5()
{
    StartManual(4);
}

void GTProject::OnManual6()
{
    StartManual(5);
}

void GTProject::OnManual7()
{
    StartManual(6);
}

void GTProject::OnManual8()
{
    StartManual(7);
}

void GTProject::OnManual9()
{
    StartManual(8);
}

void GTProject::OnManual10()
{
    StartManual(9);
}

// Printing, the patch listing and the smartphone server have their menu entries already; they do
// nothing yet.
void GTProject::Print() {}

void GTProject::PrintPreview() {}

void GTProject::PrintPatch(QPrinter*) {}

void GTProject::SavePatch() {}

void GTProject::ShowIP() {}

void GTProject::OnSmartPhoneServer() {}

// ---------------------------------------------------------------------------------------------
// Modes and panels

void GTProject::EnableFileActions(bool enable)
{
    for (QAction* action : {newAct, openAct, saveAct, saveAsAct, printAct, printPreviewAct, savePatchAct,
                            liveAct, standAloneAct})
        action->setEnabled(enable);
}

void GTProject::ReselectActiveList()
{
    if (bProgramsMode)
    {
        if (pProgramsWnd)
            pProgramsWnd->OnSelChanged();
    }
    else if (pScenesWnd)
        pScenesWnd->OnSelChanged();
}

void GTProject::EnableWindow(bool enable)
{
    EnableFileActions(enable);
    if (pFixturesWnd)
        pFixturesWnd->EnableWindow(enable);
    if (pScenesWnd)
        pScenesWnd->ToolAction(CScenesWnd::ActPlay)->setEnabled(enable);
    if (pProgramsWnd)
        pProgramsWnd->ToolAction(CProgramsWnd::ActPlay)->setEnabled(enable);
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

int GTProject::PtInSceneTab(const QPoint& point) const
{
    if (!pSceneTabWidget)
        return -1;
    const QTabBar* bar = pSceneTabWidget->tabBar();
    for (int tab = 0; tab < 2 && tab < bar->count(); ++tab)
        if (bar->tabRect(tab).translated(bar->pos()).contains(point))
            return tab;
    return -1;
}

void GTProject::OnTabSceneChanged(int index)
{
    // While the show plays the list that plays stays the active one; StopPlaying catches up.
    if (theShow.bPlaying)
        return;
    CDmxPresetsWnd* presets = pPresetsWnd ? pPresetsWnd->pDmxPresetsWnd : nullptr;
    CDmxChannelsWnd* channels = pChannelsWnd ? pChannelsWnd->pChannelsWnd : nullptr;
    bProgramsMode = index != 0;
    if (bProgramsMode)
    {
        if (presets)
            presets->ShowActivMode();
        if (channels)
            channels->ShowActivMode();
    }
    else
    {
        if (presets)
            presets->HideActivMode();
        if (channels)
            channels->HideActivMode();
    }
    ReselectActiveList();
    UpdateSelection();
}

void GTProject::OnTabPresetChanged(int index)
{
    bPresetsTab = index == 0;
    if (!bPresetsTab)
    {
        if (!pChannelsWnd || !pChannelsWnd->pChannelsWnd)
            return;
        pChannelsWnd->pChannelsWnd->UpdateDmxLevels();
        if (bProgramsMode)
            pChannelsWnd->pChannelsWnd->UpdateActivChannels();
        return;
    }
    if (!pPresetsWnd || !pPresetsWnd->pDmxPresetsWnd)
        return;
    pPresetsWnd->pDmxPresetsWnd->UpdateDmxLevels();
    theShow.UpdateSelection();
    if (bProgramsMode && pPresetsWnd)
        pPresetsWnd->pDmxPresetsWnd->UpdateActivChannels();
}

void GTProject::StandAlone()
{
    // Refused while live, and while a show or the interfaces' memory is being written.
    if (bLiveMode || IsBusy())
    {
        standAloneAct->setChecked(bStandAloneMode);
        return;
    }
    if (bStandAloneMode)
        HideStandAlone();
    else
        ShowStandAlone();
}

void GTProject::ShowStandAlone()
{
    bStandAloneMode = true;
    newAct->setEnabled(false);
    openAct->setEnabled(false);
    liveAct->setEnabled(false);
    standAloneAct->setChecked(true);
    // The show keeps the 2-D view's settings before the view goes.
    theShow.GetFixtViewParams();
    if (pPresetsWnd)
        nPresetsScrollPos = pPresetsWnd->GetScrollPos();
    if (pChannelsWnd)
        nChannelsScrollPos = pChannelsWnd->GetScrollPos();
    // The panels go at once, so that nothing reaches them any more.
    delete takeCentralWidget();
    pScrollSaWnd = new CScrollSaWnd(&usbManager, this);
    setCentralWidget(pScrollSaWnd);
}

void GTProject::HideStandAlone()
{
    bStandAloneMode = false;
    delete takeCentralWidget();
    CreateWindows();
    UpdateShow();
    // The new panels have their sizes only once they are laid out.
    QTimer::singleShot(0, this,
                       [this, presets = nPresetsScrollPos, channels = nChannelsScrollPos]
                       {
                           if (pPresetsWnd)
                               pPresetsWnd->SetScrollPos(presets);
                           if (pChannelsWnd)
                               pChannelsWnd->SetScrollPos(channels);
                       });
    if (pFixturesWnd)
        pFixturesWnd->UpdateSelection();
    newAct->setEnabled(true);
    openAct->setEnabled(true);
    liveAct->setEnabled(true);
    standAloneAct->setChecked(false);
}

void GTProject::DmxLevels()
{
    if (bDmxLevelsShown)
    {
        if (pDmxLevelsDlg)
            pDmxLevelsDlg->Close();
        else
            CloseDmxLevelsWnd();
        return;
    }
    if (!pDmxLevelsDlg)
    {
        pDmxLevelsDlg = new CDMXLevelsDlg(this);
        pDmxLevelsDlg->setPalette(themePalette);
    }
    pDmxLevelsDlg->show();
    dmxLevelsAct->setChecked(true);
    bDmxLevelsShown = true;
}

void GTProject::CloseDmxLevelsWnd()
{
    bDmxLevelsShown = false;
    // While live, the window is the live board's own.
    if (bLiveMode)
        pDmxLevelsDlg = nullptr;
    dmxLevelsAct->setChecked(false);
}

void GTProject::Live()
{
    if (bStandAloneMode)
        return;
    if (bLiveMode)
    {
        if (pLiveWnd)
            pLiveWnd->Close(false);
        return;
    }
    hide();
    theShow.ResetDmxLevels();
    if (!pLiveWnd)
        pLiveWnd = new CLiveWnd;
    pLiveWnd->Update(true);
    bLiveMode = true;
    theShow.liveOpt.bLiveMode = true;
    pLiveWnd->Start();
}

void GTProject::CloseLiveWnd()
{
    show();
    ReselectActiveList();
    bLiveMode = false;
    theShow.liveOpt.bLiveMode = false;
    // The live board handed the levels window back.
    if (bDmxLevelsShown)
        dmxLevelsAct->setChecked(true);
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
// Reports of the show, passed on to the panels that show that state.

void GTProject::StartPlaying(bool program, int ms)
{
    bProgramsMode = program;
    EnableFileActions(false);
    if (program)
    {
        if (pProgramsWnd)
            pProgramsWnd->StartPlaying();
        if (pProgramStepsWnd)
            pProgramStepsWnd->StartPlaying();
        if (pScenesWnd)
            pScenesWnd->setEnabled(false);
        if (pSceneStepsWnd)
            pSceneStepsWnd->setEnabled(false);
    }
    else
    {
        if (pScenesWnd)
            pScenesWnd->StartPlaying();
        if (pSceneStepsWnd)
            pSceneStepsWnd->StartPlaying();
        if (pProgramsWnd)
            pProgramsWnd->setEnabled(false);
        if (pProgramStepsWnd)
            pProgramStepsWnd->setEnabled(false);
    }
    if (pEffectsWnd)
        pEffectsWnd->StartPlaying();
    if (pFixturesWnd)
        pFixturesWnd->StartPlaying();
    UpdatePlayTime(ms);
}

void GTProject::StopPlaying()
{
    EnableFileActions(true);
    if (pFixturesWnd)
        pFixturesWnd->StopPlaying();
    if (pEffectsWnd)
        pEffectsWnd->StopPlaying();
    if (bProgramsMode)
    {
        if (pProgramsWnd)
            pProgramsWnd->StopPlaying();
        if (pProgramStepsWnd)
            pProgramStepsWnd->StopPlaying();
        if (pScenesWnd)
            pScenesWnd->setEnabled(true);
        if (pSceneStepsWnd)
            pSceneStepsWnd->setEnabled(true);
    }
    else
    {
        if (pScenesWnd)
            pScenesWnd->StopPlaying();
        if (pSceneStepsWnd)
            pSceneStepsWnd->StopPlaying();
        if (pProgramsWnd)
            pProgramsWnd->setEnabled(true);
        if (pProgramStepsWnd)
            pProgramStepsWnd->setEnabled(true);
    }
    UpdatePlayTime(0);
    // The tab may have changed while the show played.
    bProgramsMode = pSceneTabWidget && pSceneTabWidget->currentIndex() != 0;
}

void GTProject::UpdatePlayTime(int ms)
{
    if (!pTimeWidget)
        return;
    pTimeWidget->nTime = ms;
    pTimeWidget->update();
}

void GTProject::UpdateCurStep()
{
    if (CStepsWnd* steps = bProgramsMode ? pProgramStepsWnd.data() : pSceneStepsWnd.data())
        steps->UpdateCurStep();
}

void GTProject::UpdateCurScene()
{
    if (bProgramsMode)
    {
        if (pProgramsWnd)
            pProgramsWnd->UpdateCurProgram();
    }
    else if (pScenesWnd)
        pScenesWnd->UpdateCurScene();
}

void GTProject::LiveJump(bool, CScene*, CScene*) {}

void GTProject::LiveStopPlaying(bool, CScene*) {}

void GTProject::UpdateShow()
{
    if (bLiveMode || bStandAloneMode)
        return;
    if (pFixturesWnd)
        pFixturesWnd->UpdateShow();
    if (pScenesWnd)
        pScenesWnd->UpdateShow(false);
    if (pSceneStepsWnd)
        pSceneStepsWnd->UpdateShow();
    if (pProgramsWnd)
        pProgramsWnd->UpdateShow(false);
    if (pProgramStepsWnd)
        pProgramStepsWnd->UpdateShow();
    if (pEffectsWnd)
        pEffectsWnd->UpdateShow();
    {
        // The faders are set from the show without writing levels back.
        CShow::CLevelsBusyGuard busy(&theShow);
        if (pPresetsWnd)
            pPresetsWnd->UpdateShow();
        if (pChannelsWnd && pChannelsWnd->pChannelsWnd)
            pChannelsWnd->pChannelsWnd->UpdateShow();
    }
    ReselectActiveList();
}

void GTProject::ReleaseShow()
{
    for (CSceneListWnd* list :
         {static_cast<CSceneListWnd*>(pScenesWnd.data()), static_cast<CSceneListWnd*>(pProgramsWnd.data())})
    {
        if (list)
            list->ReleaseShow();
    }
    for (CStepsWnd* steps : {pSceneStepsWnd.data(), pProgramStepsWnd.data()})
    {
        if (steps)
            steps->ReleaseShow();
    }
    if (pChannelsWnd && pChannelsWnd->pChannelsWnd)
        pChannelsWnd->pChannelsWnd->ReleaseShow();
}

void GTProject::UpdateSelection()
{
    if (pEffectsWnd)
        pEffectsWnd->UpdateSelection();
    if (pPresetsWnd)
        pPresetsWnd->UpdateSelection();
}

void GTProject::UpdateDmxLevels()
{
    if (pFixturesWnd)
        pFixturesWnd->UpdateDmxLevels();
    if (bPresetsTab)
    {
        if (pPresetsWnd && pPresetsWnd->pDmxPresetsWnd)
            pPresetsWnd->pDmxPresetsWnd->UpdateDmxLevels();
    }
    else if (pChannelsWnd && pChannelsWnd->pChannelsWnd)
        pChannelsWnd->pChannelsWnd->UpdateDmxLevels();
}

void GTProject::UpdateActivChannels()
{
    if (!bProgramsMode)
        return;
    if (bPresetsTab)
    {
        theShow.UpdateActivMode();
        if (pPresetsWnd && pPresetsWnd->pDmxPresetsWnd)
            pPresetsWnd->pDmxPresetsWnd->UpdateActivChannels();
    }
    else if (pChannelsWnd && pChannelsWnd->pChannelsWnd)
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
