// The main window: the panel layout, the active list, the stand-alone page, the live board, the DMX levels
// window and the keys.
#include "app/gtproject.h"

#include "app/gtsplitbar.h"
#include "app/scenestabwidget.h"
#include "base/picturenames.h"
#include "effects/effectswnd.h"
#include "files/gttranslate.h"
#include "fixtures/fixtureswnd.h"
#include "interfaces/standalone/scrollsawnd.h"
#include "profiles/channelswnd.h"
#include "profiles/dmxchannelswnd.h"
#include "profiles/dmxlevelsdlg.h"
#include "profiles/dmxpresetswnd.h"
#include "profiles/presetswnd.h"
#include "scenes/livewnd.h"
#include "scenes/programswnd.h"
#include "scenes/sceneswnd.h"
#include "scenes/stepswnd.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QScreen>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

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
    // Half each, whatever size the lists were built with: on a small screen both toolbars then keep
    // their first actions.
    for (QSplitter* splitter : {scenesSplitter, programsSplitter})
        splitter->setSizes({1, 1});

    pSceneTabWidget = new CScenesTabWidget;
    pSceneTabWidget->addTab(scenesSplitter, QIcon(QLatin1String(GTPictures::ScenesTab)),
                            CGTTranslate::GetGTWord(TxtScenes));
    pSceneTabWidget->addTab(programsSplitter, QIcon(QLatin1String(GTPictures::ProgramsTab)),
                            CGTTranslate::GetGTWord(TxtPrograms));
    connect(pSceneTabWidget, &QTabWidget::currentChanged, this, &GTProject::OnTabSceneChanged);

    auto* topSplitter = new QSplitter(Qt::Horizontal);
    topSplitter->setHandleWidth(4);
    topSplitter->addWidget(pSceneTabWidget);
    topSplitter->addWidget(pFixturesWnd);
    // The lists keep the width their columns ask for (their size hint); the plan takes the rest.
    topSplitter->setStretchFactor(1, 1);

    pPresetTabWidget = new QTabWidget;
    pPresetTabWidget->addTab(pPresetsWnd, CGTTranslate::GetGTWord(TxtPresets));
    pPresetTabWidget->addTab(pChannelsWnd, CGTTranslate::GetGTWord(TxtChannels));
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

void GTProject::EffectStepsAdded(int row)
{
    if (bProgramsMode)
    {
        if (pProgramsWnd)
            pProgramsWnd->UpdateProgramLen();
    }
    else if (pScenesWnd)
        pScenesWnd->UpdateSceneLen();
    if (CStepsWnd* steps = bProgramsMode ? pProgramStepsWnd.data() : pSceneStepsWnd.data())
        steps->UpdateScene(row);
}

void GTProject::RestoreStepsLevels()
{
    if (CStepsWnd* steps = bProgramsMode ? pProgramStepsWnd.data() : pSceneStepsWnd.data())
        steps->OnSelChanged();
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

void GTProject::CloseMainWnd()
{
    close();
}

QRect GTProject::AvailableGeometry() const
{
    const QScreen* shown = screen();
    return shown ? shown->availableGeometry() : QRect();
}

void GTProject::CloseLiveWnd()
{
    // Out of live mode before anything writes the work levels again: the editor shows and edits the
    // steps as stored, never the board's last output (dimmed, blacked out, overridden, beam on),
    // which a level edit or a new step would otherwise copy into the show.
    bLiveMode = false;
    theShow.liveOpt.bLiveMode = false;
    theShow.ResetDmxLevels();
    show();
    ReselectActiveList();
    // The live board handed the levels window back; it shows in front of the main window, which
    // it could not while the main window was hidden.
    if (bDmxLevelsShown)
    {
        dmxLevelsAct->setChecked(true);
        if (pDmxLevelsDlg)
        {
            pDmxLevelsDlg->show();
            pDmxLevelsDlg->raise();
            pDmxLevelsDlg->activateWindow();
        }
    }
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
