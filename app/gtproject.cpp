// The main window: start-up and shut-down.
#include "app/gtproject.h"

#include "app/gtsplashscreen.h"
#include "app/scenestabwidget.h"
#include "base/gtpaths.h"
#include "base/picturenames.h"
#include "base/prompt.h"
#include "effects/effectswnd.h"
#include "effects/effectwnd.h"
#include "files/gttranslate.h"
#include "files/keymap.h"
#include "fixtures/fixtureswnd.h"
#include "interfaces/standalone/scrollsawnd.h"
#include "profiles/channelswnd.h"
#include "profiles/dmxlevelsdlg.h"
#include "profiles/presetswnd.h"
#include "scenes/livewnd.h"
#include "scenes/programswnd.h"
#include "scenes/scenekeydlg.h"
#include "scenes/sceneswnd.h"
#include "scenes/stepswnd.h"
#include "widgets/timewidget.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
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
    connect(&usbManager, &CUSBManager::DeviceStateChanged, this, &GTProject::OnDeviceStateChanged);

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
    RestoreSplashScreenAfterList();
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
        Prompt()->Warning(CGTTranslate::GetGTWord(TxtWarning),
                          QStringLiteral("The settings could not be saved to %1.").arg(iniFile.strPath));

    // The windows go while the show, the settings and the managers they use still exist.
    theShow.SetListener(nullptr);
    disconnect(&usbManager, nullptr, this, nullptr);
    delete pDmxLevelsDlg.data();
    delete pLiveWnd.data();
    pSceneKeyDlg = nullptr;
    pEffectWnd = nullptr;
    if (pSplashScreen)
        pSplashScreen->StopLinger();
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
    pDeviceStatus = nullptr;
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

void GTProject::Init()
{
    CGTTranslate::SetResFolder(QStringLiteral(":/GTProject/Resources/"));
    // The settings resolve their live shortcuts through the key map: it comes first.
    InitKeyMap();
    iniFile.Read();
    // The file dialogs start in Projects/; a fresh working folder has none yet. A folder that cannot
    // be written leaves them where the system puts them.
    QDir().mkpath(CGTPaths::ProjectsFolder());
    theShow.InitDmxArrays(iniFile.nNbUniverses);
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateWindows();
    // The news of the interfaces; a bar from the start, so that it never shifts the panels mid-show.
    pDeviceStatus = new QLabel(this);
    statusBar()->addWidget(pDeviceStatus, 1);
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

void GTProject::ShowSplashScreen(const QString& message)
{
    if (!pSplashScreen)
    {
        pSplashScreen = new CGTSplashScreen(QPixmap(QLatin1String(GTPictures::Splash)), Qt::AlignRight,
                                            Qt::black, QRect(), QRect());
        // Queued: a click ends the pause inside the splash's own event handler.
        connect(pSplashScreen, &CGTSplashScreen::lingerEnded, this, &GTProject::OnSplashLingerEnded,
                Qt::QueuedConnection);
        pSplashScreen->show();
    }
    // Someone else needs it now: it stays until they are done.
    bSplashClosing = false;
    pSplashScreen->ShowMessage(message);
}

void GTProject::OnSplashLingerEnded()
{
    if (bSplashClosing)
        RestoreSplashScreen();
}

void GTProject::RestoreSplashScreenAfterList()
{
    // Its pause (the list of interfaces) runs while the program goes on; it closes at the end.
    if (pSplashScreen && pSplashScreen->IsLingering())
    {
        pSplashScreen->ShowMessage(pSplashScreen->LingerMessage());
        bSplashClosing = true;
        return;
    }
    RestoreSplashScreen();
}

void GTProject::RestoreSplashScreen()
{
    if (!pSplashScreen)
        return;
    pSplashScreen->StopLinger();
    bSplashClosing = false;
    pSplashScreen->close();
    delete pSplashScreen;
    pSplashScreen = nullptr;
}
