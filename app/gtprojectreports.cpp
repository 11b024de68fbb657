// The main window: the show's reports, passed on to the panels that show that state.
#include "app/gtproject.h"

#include "app/scenestabwidget.h"
#include "effects/effectswnd.h"
#include "fixtures/fixtureswnd.h"
#include "profiles/channelswnd.h"
#include "profiles/dmxchannelswnd.h"
#include "profiles/dmxpresetswnd.h"
#include "profiles/presetswnd.h"
#include "scenes/livebuttonswnd.h"
#include "scenes/livewnd.h"
#include "scenes/programswnd.h"
#include "scenes/sceneswnd.h"
#include "scenes/stepswnd.h"
#include "widgets/timewidget.h"

// Relays the show's playback and data changes from the main window to its panels, each held
// through a pointer that may be null and is checked before use. bProgramsMode is the shared state:
// StartPlaying sets it from its argument, StopPlaying first uses it to choose which list and steps
// panels to stop and which to re-enable, then resets it from the scene tab. The step, scene,
// channel and patch reports read it to pick the panel they go to. StartPlaying must come before
// StopPlaying, since stopping relies on the mode that starting recorded.
void GTProject::StartPlaying(bool program, int ms)
{
    // Recorded first so that StopPlaying and the current step and scene reports address the same
    // pair of panels this call starts.
    bProgramsMode = program;
    EnableFileActions(false);
    // Only the mode being played runs; the other mode's list and steps panels are disabled for the
    // length of the playback.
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
    // Shows the starting time; StopPlaying sets it back to zero.
    UpdatePlayTime(ms);
}

void GTProject::StopPlaying()
{
    EnableFileActions(true);
    if (pFixturesWnd)
        pFixturesWnd->StopPlaying();
    if (pEffectsWnd)
        pEffectsWnd->StopPlaying();
    // Uses the mode StartPlaying recorded, not the current tab, so the panels that were started
    // are the ones stopped and the disabled ones are re-enabled.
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
    // Without a time widget the call does nothing; otherwise nTime is set and a repaint is queued.
    if (!pTimeWidget)
        return;
    pTimeWidget->nTime = ms;
    pTimeWidget->update();
}

void GTProject::UpdateCurStep()
{
    // Goes to the steps panel of the current mode; a null pointer from either one is skipped.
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

void GTProject::LiveJump(bool programs, CScene* from, CScene* to)
{
    // programs picks which of the live window's two lists takes the jump from one scene to the
    // other.
    if (pLiveWnd)
        (programs ? pLiveWnd->pProgramsWnd : pLiveWnd->pScenesWnd)->Jump(from, to);
}

void GTProject::LiveStopPlaying(bool programs, CScene* scene)
{
    if (pLiveWnd)
        (programs ? pLiveWnd->pProgramsWnd : pLiveWnd->pScenesWnd)->StopPlaying(scene);
}

void GTProject::UpdateShow()
{
    // In live or stand-alone mode none of these panels is refreshed.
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
    if (pEffectsWnd)
        pEffectsWnd->ReleaseShow();
    if (pFixturesWnd)
        pFixturesWnd->ReleaseShow();
    // The two list panels have different types, so each is cast to CSceneListWnd* to form one list
    // for the loop; null entries are skipped.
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
    if (pPresetsWnd)
        pPresetsWnd->ReleaseShow();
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
    // DMX levels reach only the panel of the tab in front: the presets' DMX panel or the channels
    // panel.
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
    // Active channels are refreshed only in programs mode.
    if (!bProgramsMode)
        return;
    if (bPresetsTab)
    {
        // The show's active mode is recomputed before the presets panel is refreshed.
        theShow.UpdateActivMode();
        if (pPresetsWnd && pPresetsWnd->pDmxPresetsWnd)
            pPresetsWnd->pDmxPresetsWnd->UpdateActivChannels();
    }
    else if (pChannelsWnd && pChannelsWnd->pChannelsWnd)
        pChannelsWnd->pChannelsWnd->UpdateActivChannels();
}

// Unlike UpdateDmxLevels, only the fixtures view is refreshed.
void GTProject::UpdateViewLevels()
{
    if (pFixturesWnd)
        pFixturesWnd->UpdateDmxLevels();
}

void GTProject::StartViewPlaying()
{
    if (pFixturesWnd)
        pFixturesWnd->StartPlaying();
}

void GTProject::StopViewPlaying()
{
    if (pFixturesWnd)
        pFixturesWnd->StopPlaying();
}

void GTProject::SetModified()
{
    bModified = true;
}

void GTProject::PatchChanged()
{
    // The count is reset first, then the current mode's list runs its selection handler again.
    usbManager.ResetNbSaChannels();
    if (bProgramsMode)
    {
        if (pProgramsWnd)
            pProgramsWnd->OnSelChanged();
    }
    else if (pScenesWnd)
        pScenesWnd->OnSelChanged();
}

bool GTProject::IsProgramsMode() const
{
    return bProgramsMode;
}

bool GTProject::GetFixtViewParams(CFixtViewParams& params) const
{
    // Without a fixtures panel, params is left untouched and false is returned.
    if (!pFixturesWnd)
        return false;
    pFixturesWnd->GetViewParams(params);
    return true;
}
