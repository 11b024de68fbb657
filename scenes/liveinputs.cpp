// The live board's remote inputs: MIDI, the smartphone and the stand-alone interfaces' inputs.

#include "Common/SmartPhones/sprecords.h"
#include "model/playscene.h"
#include "model/show.h"
#include "scenes/colorwnd.h"
#include "scenes/dimmerwnd.h"
#include "scenes/livebuttonswnd.h"
#include "scenes/livetoolbarwnd.h"
#include "scenes/livewnd.h"
#include "scenes/speedwnd.h"
#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"

#include <QCheckBox>

#include <algorithm>

// Calls match only for entries that have a button, since && stops at HasButton; with firstOnly the
// walk ends at the first entry for which match returns true, otherwise every entry is offered.
void CLiveWnd::ForEachMatch(const std::function<bool(CScene*, int)>& match, bool firstOnly, bool programs)
{
    if (!pShow)
        return;
    // A copy, so that nothing a match sets off can disturb the walk.
    const QList<CScene*> list = programs ? pShow->programArray : pShow->sceneArray;
    for (int i = 0; i < list.size(); ++i)
    {
        if (CLiveButtonsWnd::HasButton(list[i]) && match(list[i], i) && firstOnly)
            return;
    }
}

void CLiveWnd::MidiEvent(eMidiCmdType kind, int channel, int number, int value)
{
    // An entry matches only when its MIDI kind, channel and number all equal the message's; on a
    // match it is started or stopped by StartMidiScene.
    const auto match = [&](CScene* scene, int index)
    {
        if (scene->nMidiType != kind || scene->ucMidiChannel != channel || scene->ucMidiNumber != number)
            return false;
        StartMidiScene(scene, index, kind, value);
        return true;
    };
    // Among scenes only the first match reacts, while every matching program reacts.
    ForEachMatch(match, true, false);
    ForEachMatch(match, false, true);
}

void CLiveWnd::StartMidiScene(CScene* scene, int index, eMidiCmdType kind, int value)
{
    if (!scene)
        return;
    // The pane is chosen from the entry itself, so the index is looked up in the matching list's
    // pane.
    CLiveButtonsWnd* pane = scene->bProgram ? pProgramsWnd : pScenesWnd;
    switch (kind)
    {
    case eMidiNote:
    {
        // With ucMidiMin set to 1 a note acts as a held key: value 1 only starts and value 0
        // stops. Otherwise value 1 toggles and value 0 is ignored.
        const bool autoRelease = scene->ucMidiMin == 1;
        if (value == 1)
            pane->ShortCut(index, true, !autoRelease);
        else if (value == 0 && autoRelease)
            pane->ShortCut(index, false, true);
        break;
    }
    case eMidiControlChange:
        // Example: min 10 and max 100; value 64 starts the entry, value 5 stops it.
        if (value >= scene->ucMidiMin && value <= scene->ucMidiMax)
            pane->ShortCut(index, true, false);
        else
            pane->ShortCut(index, false, true);
        break;
    case eMidiProgramChange:
        pane->ShortCut(index, true, true);
        break;
    default:
        break;
    }
}

void CLiveWnd::SmartPhoneEvent(int kind, const SPRequest& request)
{
    if (!pShow)
        return;
    switch (kind)
    {
    case 0:
        // The id is used directly as the list index; s true only starts, s false only stops, so a
        // repeated request cannot toggle back.
        pScenesWnd->ShortCut(request.scene.id, request.scene.s, !request.scene.s);
        break;
    case 1:
        pProgramsWnd->ShortCut(request.prog.id, request.prog.s, !request.prog.s);
        break;
    case 2:
    {
        const Color& c = request.color;
        if (!c.s)
        {
            // Unchecking the box and clearing the colour state together turn the colour override
            // off.
            pColorWnd->pCheckBox->setChecked(false);
            pColorWnd->SetColorState(false);
            break;
        }
        // Out-of-range levels from the phone are held at the nearest level, never wrapped.
        const auto level = [](int v) { return uchar(std::clamp(v, 0, 255)); };
        pColorWnd->pColorPicker->pCircle->SetGTColor(CGTColor(level(c.r), level(c.g), level(c.b), level(c.w)),
                                                     false);
        break;
    }
    case 3:
    {
        const Command& c = request.command;
        const liveOptions& live = pShow->liveOpt;
        // The toolbar handlers toggle, so each is called only when the phone's state differs from
        // the show's; calling unconditionally would flip a state that already agrees.
        if (c.bo != live.bBlackOut)
            pToolBarWnd->OnBlackOut();
        if (c.white != live.bBeamOn)
            pToolBarWnd->OnBeamOn();
        if (c.hold != pShow->bPause)
            pToolBarWnd->OnPause();
        // next is an action rather than a state, so it fires each time a command carries it.
        if (c.next)
            pToolBarWnd->OnNext();
        // "prev" is not acted on: the phone has no previous-scene button of its own.
        pDimmerWnd->SetDimmerValue(c.dim);
        pSpeedWnd->SetSpeedValue(c.speed);
        break;
    }
    default:
        break;
    }
}

void CLiveWnd::StopMainScene()
{
    if (pShow && pShow->pPlayScene)
        pShow->StopPlaying(pShow->pPlayScene->pScene, true);
}

void CLiveWnd::PreviousScene()
{
    if (pShow && pShow->pPlayScene)
        pShow->PreviousScene(pShow->pPlayScene->pScene, false, true);
}

// Walks scenes only, not programs, and starts every scene whose stand-alone trigger the predicate
// selects; none is stopped here.
void CLiveWnd::StartSaScenes(const std::function<bool(const CTrigger&)>& selected)
{
    ForEachMatch(
        [&](CScene* scene, int index)
        {
            if (!selected(scene->saTrigger))
                return false;
            pScenesWnd->ShortCut(index, true, false);
            return true;
        },
        false, false);
}

void CLiveWnd::StandAloneTrigger(int device, uchar button, uchar remote, uchar contact)
{
    // Each interface has its own memories: one that reports nothing does not re-arm another's.
    SaMemories& mem = saMemories[device];
    // Only the first non-zero field of a report is handled, in the order button, remote, contact.
    if (button != 0)
    {
        // The same button reported again does nothing, so a held button fires once; it fires again
        // only after a different value or an all-zero report.
        if (button == mem.ucMemButton)
            return;
        mem.ucMemButton = button;
        if (button == 16)
            StopMainScene();
        else if (button == 17)
            PreviousScene();
        else if (button == 18)
            pToolBarWnd->OnNext();
        else
            StartSaScenes([button](const CTrigger& t) { return t.nButton + 1 == button; });
        return;
    }
    if (remote != 0)
    {
        if (remote == mem.ucMemRemote)
            return;
        mem.ucMemRemote = remote;
        switch (remote)
        {
        case 16:
            pToolBarWnd->OnPause();
            break;
        case 17:
            StopMainScene();
            break;
        case 18:
            pToolBarWnd->OnNext();
            break;
        case 19:
            PreviousScene();
            break;
        case 20:
            pSpeedWnd->IncreaseSpeed();
            break;
        case 21:
            pSpeedWnd->DecreaseSpeed();
            break;
        case 22:
            pDimmerWnd->IncreaseDimmer();
            break;
        case 23:
            pDimmerWnd->DecreaseDimmer();
            break;
        default:
            // Any remote code without a fixed action starts the scenes whose ucRemote equals it.
            StartSaScenes([remote](const CTrigger& t) { return t.ucRemote == remote; });
            break;
        }
        return;
    }
    if (contact == 0)
    {
        // An all-zero report clears this interface's memories, so the next press of the same input
        // fires again.
        mem = SaMemories();
        return;
    }
    if (contact == mem.ucMemContact)
        return;
    mem.ucMemContact = contact;
    // Contacts count from 1 against a 0-based nContact, as buttons do.
    StartSaScenes([contact](const CTrigger& t) { return t.nContact + 1 == contact; });
}
