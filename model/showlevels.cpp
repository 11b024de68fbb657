// Level editing from the panels, activation of program channels, and the selection summary.

#include "model/fixture.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/gtpreset.h"
#include "model/gtprofiletypes.h"
#include "model/scene.h"
#include "model/show.h"
#include "model/showlistener.h"
#include "model/step.h"

namespace
{
// The level scaled into a Dimmer preset's range: the level itself over the full range.
uchar ScaleDimmer(uchar level, const CGTPreset* preset)
{
    // Returns the level unchanged for a preset spanning 0 to 255; otherwise maps 0..255 linearly
    // onto start..end in integer arithmetic, rounding down. For example, start 10, end 110 and
    // level 128 give 10 + 12800 / 255 = 10 + 50 = 60, and level 255 gives exactly 110.
    const int start = preset->ucDmxStart;
    const int end = preset->ucDmxEnd;
    if (start == 0 && end == 255)
        return level;
    return uchar(start + level * (end - start) / 255);
}

// Returns the DMX default of the first preset in the channel's list marked as default, optionally
// passing over Dimmer presets. It returns -1 when none qualifies, and the write helper in
// SetDefaultFixtureLevels then leaves that channel untouched.
int FirstDefault(const CGTChannel* channel, bool skipDimmer)
{
    for (const CGTPreset* preset : channel->presetArray)
    {
        if (preset->bDefaultPreset && !(skipDimmer && preset->nType == gtPresetDimmer))
            return preset->ucDmxDefault;
    }
    return -1;
}

// Tells EditSelection whether to ask the listener to refresh the view levels once the edit is
// done.
enum class ViewLevels
{
    Update,
    Leave
};

// A preset edit of the selection: `fixtureEdit` on the show levels of each selected fixture, then,
// unless an effect editor owns the levels, `stepEdit` on each selected step of the current scene.
// The caller has checked that the edit may be made.
template <typename FixtureEdit, typename StepEdit>
void EditSelection(CShow& show, FixtureEdit fixtureEdit, StepEdit stepEdit, ViewLevels view)
{
    // Held for the whole edit. The Update methods return at once while bLevelsBusy is set, so
    // listener reactions to these edits cannot start a nested level edit.
    CShow::CLevelsBusyGuard busy(&show);
    for (CFixture* fixture : show.selFixtArray)
        fixtureEdit(fixture);
    // Without a current scene, or in effect mode, only the fixtures' show levels change and no
    // step is touched.
    if (show.pCurScene && !show.bEffectMode)
    {
        for (CStep* step : show.pCurScene->selStepArray)
            stepEdit(step);
    }
    if (view == ViewLevels::Update)
        show.Listener()->UpdateViewLevels();
    // The show is marked modified even when the selection is empty.
    show.Listener()->SetModified();
}
} // namespace

// Writes one raw universe/address level from a panel, then copies the new output into every
// selected step of the current scene.
void CShow::UpdateChannelLevel(int universe, int address, uchar level)
{
    if (bLevelsBusy)
        return;
    CLevelsBusyGuard busy(this);
    // When the write fails, nothing is marked as used and no step is edited.
    if (!GTDmxWrite(workDmxArray, nNbUniverses, universe, address, level))
        return;
    // The bound check keeps a universe beyond usedUniverseArray from being indexed.
    if (universe < usedUniverseArray.size())
        usedUniverseArray[universe] = true;
    if (!pCurScene || bEffectMode || pCurScene->selStepArray.isEmpty())
        return;
    // The fixture returned for this address is what each selected step reads its DMX levels from,
    // so the raw channel is recorded like a fixture channel.
    CFixture* raw = GetVirtualFixture(address, universe);
    for (CStep* step : pCurScene->selStepArray)
        step->ReadFixtureDmxLevels(pCurScene, raw);
    Listener()->SetModified();
}

// Sets one channel of a profiled fixture. It ignores channels whose type is currently driven by a
// colour, dimmer or pan/tilt effect.
void CShow::UpdateFixtChannelLevel(CFixture* fixture, CGTChannel* channel, uchar level)
{
    if (bLevelsBusy || !fixture || !channel)
        return;
    if ((bEffectColor && IsColorChannelType(channel->nType)) ||
        (bEffectDimmer && channel->nType == gtChannelDimmer) ||
        (bEffectPanTilt && IsPanTiltChannelType(channel->nType)))
        return;
    CLevelsBusyGuard busy(this);
    // The output address is the fixture's base address plus the channel's index within its
    // profile.
    GTDmxWrite(workDmxArray, nNbUniverses, fixture->nUniverse, fixture->nAddress + channel->nIndex, level);
    if (pCurScene && !bEffectMode && !pCurScene->selStepArray.isEmpty())
    {
        for (CStep* step : pCurScene->selStepArray)
            step->ReadFixtureDmxLevels(pCurScene, fixture);
        Listener()->SetModified();
    }
    // The view is refreshed even when no step was edited, but the show is only marked modified
    // when steps changed.
    Listener()->UpdateViewLevels();
}

void CShow::UpdatePresetLevels(CGTChannel* channel, uchar level)
{
    // Only dimmer channels are held back while the dimmer effect runs; other channel types go
    // through whatever effects are active.
    if (bLevelsBusy || !channel || (bEffectDimmer && channel->nType == gtChannelDimmer))
        return;
    EditSelection(
        *this, [&](CFixture* fixture) { fixture->SetShowChannelLevel(channel, level); },
        [&](CStep* step) { step->SetChannelDmxLevel(pCurScene, channel, level); }, ViewLevels::Update);
}

void CShow::UpdateColorPresetLevels(uchar r, uchar g, uchar b, uchar w)
{
    // Nothing is written while a colour effect owns the colour levels.
    if (bLevelsBusy || bEffectColor)
        return;
    EditSelection(
        *this, [&](CFixture* fixture) { fixture->SetShowColorLevels(r, g, b, w); },
        [&](CStep* step) { step->SetColorDmxLevels(pCurScene, r, g, b, w); }, ViewLevels::Update);
}

void CShow::UpdatePanTiltPresetLevels(uchar pan, uchar tilt, uchar panFine, uchar tiltFine)
{
    // Nothing is written while a pan/tilt effect owns the pan and tilt levels.
    if (bLevelsBusy || bEffectPanTilt)
        return;
    // The pad's own view follows it: no view refresh.
    EditSelection(
        *this, [&](CFixture* fixture) { fixture->SetShowPanTiltLevels(pan, tilt, panFine, tiltFine); },
        [&](CStep* step) { step->SetPanTiltDmxLevels(pCurScene, pan, tilt, panFine, tiltFine); },
        ViewLevels::Leave);
}

// Sets the common dimmer, or the master dimmer when master is true, for the whole selection.
// Fixtures receive the level scaled into each dimmer preset's range, while steps receive the
// unscaled level.
void CShow::UpdateCommonDimmerLevels(uchar level, bool master)
{
    if (bLevelsBusy || bEffectDimmer)
        return;
    const auto fixtureEdit = [&](CFixture* fixture)
    {
        const CFixtureProfile* p = fixture->pProfile;
        if (!p)
            return;
        const QList<CGTChannel*>& channels = master ? p->masterDimmerArray : p->dimmerArray;
        const QList<CGTPreset*>& presets = master ? p->masterDimmerPresetArray : p->dimmerPresetArray;
        // Channels and presets are paired by position, and extra entries on the longer list are
        // ignored.
        for (qsizetype j = 0; j < channels.size() && j < presets.size(); ++j)
            fixture->SetShowChannelLevel(channels[j], ScaleDimmer(level, presets[j]));
    };
    EditSelection(
        *this, fixtureEdit, [&](CStep* step) { step->SetCommonDimmerDmxLevels(pCurScene, level, master); },
        ViewLevels::Update);
}

// Applies an effect's pan/tilt output to the selected fixtures' show levels only. No step is
// edited, nothing is marked modified and the listener is not called.
void CShow::UpdatePanTiltEffectLevels(uchar pan, uchar tilt, uchar panFine, uchar tiltFine)
{
    if (bLevelsBusy)
        return;
    CLevelsBusyGuard busy(this);
    for (CFixture* fixture : selFixtArray)
        fixture->SetShowPanTiltLevels(pan, tilt, panFine, tiltFine);
}

// With rewrite, and outside effect mode, the work DMX buffer is cleared and refilled from the
// current step using liveOpt. In every non-busy case the listener is told to refresh its DMX
// levels.
void CShow::UpdateDmxLevels(bool rewrite)
{
    if (bLevelsBusy)
        return;
    CLevelsBusyGuard busy(this);
    if (rewrite && !bEffectMode)
    {
        ResetDmxLevels();
        if (pCurScene && pCurScene->pCurStep)
            pCurScene->pCurStep->WriteDmxLevels(workDmxArray, liveOpt);
    }
    Listener()->UpdateDmxLevels();
}

// Writes default levels straight into the work DMX buffer for one fixture; a fixture without a
// profile is left alone. redArray, greenArray, blueArray, panArray and tiltArray are indexed
// directly, so each must hold the profile's count of entries; the white and fine lists use
// value(), which yields a null pointer past their end.
void CShow::SetDefaultFixtureLevels(CFixture* fixture, bool colorFull, bool panTiltCentre, bool masterDimmer)
{
    const CFixtureProfile* p = fixture->pProfile;
    if (!p)
        return;
    // Null channels and negative levels are skipped, which is how a missing default from
    // FirstDefault is ignored.
    auto write = [this, fixture](const CGTChannel* channel, int level)
    {
        if (channel && level >= 0)
            GTDmxWrite(workDmxArray, nNbUniverses, fixture->nUniverse, fixture->nAddress + channel->nIndex,
                       uchar(level));
    };
    if (p->nNbColors > 0)
    {
        // Full colour on a CMY fixture is 0: its filters out.
        const int color = colorFull && !p->bCMY ? 255 : 0;
        for (int j = 0; j < p->nNbColors; ++j)
        {
            write(p->redArray[j], color);
            write(p->greenArray[j], color);
            write(p->blueArray[j], color);
            write(p->whiteArray.value(j), 255);
        }
    }
    if (p->nNbPanTilt > 0)
    {
        // Centred pan/tilt is 127, and fine channels get the same value as the coarse ones.
        const int level = panTiltCentre ? 127 : 0;
        for (int j = 0; j < p->nNbPanTilt; ++j)
        {
            write(p->panArray[j], level);
            write(p->tiltArray[j], level);
            if (p->bPanTilt16)
            {
                write(p->panFineArray.value(j), level);
                write(p->tiltFineArray.value(j), level);
            }
        }
    }
    // Without the master dimmer option, or on a profile without one, the other channels may take
    // their default from a Dimmer preset. Otherwise the master dimmers take their paired preset's
    // default, and Dimmer presets are skipped for the other channels.
    if (!masterDimmer || !p->bMasterDimmer)
    {
        for (const CGTChannel* channel : p->otherArray)
            write(channel, FirstDefault(channel, false));
        return;
    }
    for (qsizetype j = 0; j < p->masterDimmerArray.size() && j < p->masterDimmerPresetArray.size(); ++j)
        write(p->masterDimmerArray[j], p->masterDimmerPresetArray[j]->ucDmxDefault);
    for (const CGTChannel* channel : p->otherArray)
        write(channel, FirstDefault(channel, true));
}

// Applies the defaults to every selected fixture. An empty selection does nothing and does not
// mark the show modified.
void CShow::SetDefaultDmxLevels(bool colorFull, bool panTiltCentre, bool masterDimmer)
{
    if (selFixtArray.isEmpty())
        return;
    for (CFixture* fixture : selFixtArray)
        SetDefaultFixtureLevels(fixture, colorFull, panTiltCentre, masterDimmer);
    // A playing scene is never written into.
    if (pCurScene && !bEffectMode && !bPlaying && !pCurScene->selStepArray.isEmpty())
    {
        // The steps read the new defaults back from the DMX buffer, and the buffer is then rebuilt
        // from the current step.
        for (CStep* step : pCurScene->selStepArray)
            step->ReadDmxLevels(pCurScene);
        UpdateDmxLevels(true);
        Listener()->UpdateActivChannels();
    }
    else
        UpdateDmxLevels(false);
    Listener()->SetModified();
}

// Precondition: pCurScene is not null, since every caller checks it before calling. Asking for the
// state a channel already has does nothing.
void CShow::ChangeActivChannel(int universe, int address, bool on)
{
    // The driven channels are saved with the program: a change is an edit of the show.
    if (pCurScene->IsActivChannel(universe, address) == on)
        return;
    pCurScene->SetActivChannel(universe, address, on);
    // Marks the show modified only for a program scene, and only when the scene really took the
    // new state.
    if (pCurScene->bProgram && pCurScene->IsActivChannel(universe, address) == on)
        Listener()->SetModified();
}

// Turning a channel off also zeroes its output, while turning it on leaves the current level as it
// is.
void CShow::SetActivMode(int universe, int address, bool on)
{
    ChangeActivChannel(universe, address, on);
    if (!on)
        GTDmxWrite(workDmxArray, nNbUniverses, universe, address, 0);
}

// which equal to 0 means pan; any other value means tilt.
void CShow::SetSelectedPanTiltActivMode(int which, bool on)
{
    if (!pCurScene || bEffectMode)
        return;
    for (const CFixture* fixture : selFixtArray)
    {
        const CFixtureProfile* p = fixture->pProfile;
        if (!p)
            continue;
        for (int j = 0; j < p->nNbPanTilt; ++j)
        {
            const CGTChannel* channel = which == 0 ? p->panArray[j] : p->tiltArray[j];
            // Fine channels are only touched on 16-bit pan/tilt profiles.
            const CGTChannel* fine = !p->bPanTilt16 ? nullptr
                                     : which == 0   ? p->panFineArray.value(j)
                                                    : p->tiltFineArray.value(j);
            if (channel)
                SetActivMode(fixture->nUniverse, fixture->nAddress + channel->nIndex, on);
            if (fine)
                SetActivMode(fixture->nUniverse, fixture->nAddress + fine->nIndex, on);
        }
    }
}

void CShow::SetSelectedColorActivMode(int which, bool on)
{
    if (!pCurScene || bEffectMode)
        return;
    for (const CFixture* fixture : selFixtArray)
    {
        const CFixtureProfile* p = fixture->pProfile;
        if (!p)
            continue;
        // which 0, 1 and 2 select red, green and blue; any other value selects white, which
        // fixtures without white skip.
        const bool white = which < 0 || which > 2;
        if (white && !p->bWhite)
            continue;
        const QList<CGTChannel*>& channels = which == 0   ? p->redArray
                                             : which == 1 ? p->greenArray
                                             : which == 2 ? p->blueArray
                                                          : p->whiteArray;
        // Bounded by both the colour count and the list's length.
        for (int j = 0; j < p->nNbColors && j < channels.size(); ++j)
        {
            if (channels[j])
                SetActivMode(fixture->nUniverse, fixture->nAddress + channels[j]->nIndex, on);
        }
    }
}

// channel is an index relative to each fixture's address. The scene and effect mode checks happen
// per fixture in ResetChannelActivMode.
void CShow::ResetSelectedChannelsActivMode(int channel)
{
    for (CFixture* fixture : selFixtArray)
        ResetChannelActivMode(fixture, channel);
}

void CShow::ResetSelectedDimmersActivMode(bool master)
{
    if (!pCurScene || bEffectMode)
        return;
    for (CFixture* fixture : selFixtArray)
    {
        const CFixtureProfile* p = fixture->pProfile;
        if (!p)
            continue;
        for (const CGTChannel* dimmer : master ? p->masterDimmerArray : p->dimmerArray)
            ResetChannelActivMode(fixture, dimmer->nIndex);
    }
}

// Turns the channel off and, when the profile names a 16-bit partner for it, turns that partner
// off as well.
void CShow::ResetChannelActivMode(CFixture* fixture, int channel)
{
    if (!pCurScene || bEffectMode || !fixture)
        return;
    SetActivMode(fixture->nUniverse, fixture->nAddress + channel, false);
    const CGTChannel* ch = fixture->pProfile ? fixture->pProfile->GetChannel(channel) : nullptr;
    if (ch && ch->p16BitsChannel)
        SetActivMode(fixture->nUniverse, fixture->nAddress + ch->p16BitsChannel->nIndex, false);
}

void CShow::ResetChannelActivMode(int universe, int address)
{
    if (!pCurScene || bEffectMode)
        return;
    SetActivMode(universe, address, false);
}

// Activation is only allowed on a program scene, unlike the reset methods. Activating one colour
// channel also activates the companion colour channels that GetColorChannels reports, and negative
// indices mean none.
void CShow::SetChannelActivMode(CFixture* fixture, int channel)
{
    if (!pCurScene || !pCurScene->bProgram || bEffectMode || !fixture)
        return;
    const int u = fixture->nUniverse;
    const int a = fixture->nAddress;
    ChangeActivChannel(u, a + channel, true);
    const CFixtureProfile* p = fixture->pProfile;
    CGTChannel* ch = p ? p->GetChannel(channel) : nullptr;
    if (!ch)
        return;
    if (ch->p16BitsChannel)
        ChangeActivChannel(u, a + ch->p16BitsChannel->nIndex, true);
    if (IsColorChannelType(ch->nType))
    {
        int others[3];
        p->GetColorChannels(ch, others[0], others[1], others[2]);
        for (int other : others)
        {
            if (other >= 0)
                ChangeActivChannel(u, a + other, true);
        }
    }
}

void CShow::SetChannelActivMode(int universe, int address)
{
    if (!pCurScene || !pCurScene->bProgram || bEffectMode)
        return;
    ChangeActivChannel(universe, address, true);
}

// Summarises what the selection has in common for the panels, seeded from the first fixture.
// Colour, pan/tilt and same-profile stay true only while every fixture has them. White and 16-bit
// pan/tilt become true if any fixture has them, and CMY stays true only if all colour fixtures are
// CMY.
void CShow::UpdateSelection()
{
    bSelColor = bSelPanTilt = bSelSameProfile = bSelCMY = false;
    bSelWhite = bSelPanTilt16 = bSelDimmer = bSelMasterDimmer = false;
    pSelFixture = nullptr;
    pSelProfile = nullptr;
    if (!selFixtArray.isEmpty() && selFixtArray.first()->pProfile)
    {
        CFixture* f0 = selFixtArray.first();
        const CFixtureProfile* p0 = f0->pProfile;
        pSelFixture = f0;
        pSelProfile = f0->pProfile;
        bSelColor = p0->bColor;
        bSelPanTilt = p0->bPanTilt;
        bSelSameProfile = p0->bOther;
        if (p0->nNbColors > 0)
        {
            bSelWhite = p0->bWhite;
            bSelCMY = p0->bCMY;
        }
        if (bSelPanTilt)
            bSelPanTilt16 = p0->bPanTilt16;
        bool allDimmers = p0->bDimmer;
        bool allMasters = p0->bMasterDimmer;
        for (qsizetype i = 1; i < selFixtArray.size(); ++i)
        {
            // A fixture without a profile clears every shared function but leaves white, CMY and
            // 16-bit flags for the later clean-up.
            const CFixtureProfile* p = selFixtArray[i]->pProfile;
            if (!p)
            {
                // A raw channel has no function in common with anything.
                bSelColor = bSelPanTilt = bSelSameProfile = allDimmers = allMasters = false;
                continue;
            }
            allDimmers = allDimmers && p->bDimmer;
            allMasters = allMasters && p->bMasterDimmer;
            if (bSelColor)
            {
                if (p->nNbColors > 0)
                {
                    if (p->bWhite)
                        bSelWhite = true;
                    if (!p->bCMY)
                        bSelCMY = false;
                }
                else
                    bSelColor = false;
            }
            if (bSelPanTilt)
            {
                if (p->nNbPanTilt == 0)
                    bSelPanTilt = false;
                else if (p->bPanTilt16)
                    bSelPanTilt16 = true;
            }
            // The same profile means the same profile path and the same current mode.
            if (bSelSameProfile && (p->strPath != p0->strPath || p->nCurMode != p0->nCurMode))
                bSelSameProfile = false;
        }
        if (!bSelColor)
            bSelWhite = bSelCMY = false;
        if (!bSelPanTilt)
            bSelPanTilt16 = false;
        // With one common profile, bSelDimmer follows that profile and bSelMasterDimmer stays
        // false. Mixed profiles need every fixture to have a dimmer or master dimmer.
        if (bSelSameProfile)
            bSelDimmer = p0->bDimmer;
        else
        {
            bSelDimmer = allDimmers;
            bSelMasterDimmer = allMasters;
        }
    }
    // The activation summary is only recomputed in programs mode.
    if (Listener()->IsProgramsMode())
        UpdateActivMode();
    // Held while the panels refresh, so that the level updates they trigger during the refresh are
    // ignored.
    CLevelsBusyGuard busy(this);
    Listener()->UpdateSelection();
}

// Fills selActivModes with one slot per function: 0 to 3 for red, green, blue and white, 4 and 5
// for pan and tilt, 6 for dimmer and 7 for master dimmer. A slot holds 0 when the channel is
// active, 1 when it is not and 2 when the fixtures disagree. Only the first channel of each group
// is examined, and a slot no fixture examines stays 1.
void CShow::UpdateActivMode()
{
    if (!pCurScene || selFixtArray.isEmpty())
        return;
    for (int& mode : selActivModes)
        mode = 1;
    for (qsizetype i = 0; i < selFixtArray.size(); ++i)
    {
        const CFixture* fixture = selFixtArray[i];
        const CFixtureProfile* p = fixture->pProfile;
        if (!p)
            continue;
        const CGTChannel* examined[8] = {};
        if (bSelColor && p->nNbColors > 0)
        {
            examined[0] = p->redArray.value(0);
            examined[1] = p->greenArray.value(0);
            examined[2] = p->blueArray.value(0);
            if (p->bWhite)
                examined[3] = p->whiteArray.value(0);
        }
        if (bSelPanTilt && p->nNbPanTilt > 0)
        {
            examined[4] = p->panArray.value(0);
            examined[5] = p->tiltArray.value(0);
        }
        if (bSelDimmer)
            examined[6] = p->dimmerArray.value(0);
        if (bSelMasterDimmer)
            examined[7] = p->masterDimmerArray.value(0);
        for (int m = 0; m < 8; ++m)
        {
            if (!examined[m])
                continue;
            const int answer =
                pCurScene->IsActivChannel(fixture->nUniverse, fixture->nAddress + examined[m]->nIndex) ? 0
                                                                                                       : 1;
            // For example, red active on the first fixture and inactive on the second gives 0 and
            // then 2.
            if (i == 0)
                selActivModes[m] = answer;
            else if (answer != selActivModes[m])
                selActivModes[m] = 2;
        }
    }
}

// False when no matrix is selected. Otherwise true when every selected fixture belongs to a
// matrix, including when no fixture is selected.
bool CShow::OnlyMatrixIsSelected() const
{
    if (selMatrixArray.isEmpty())
        return false;
    return std::all_of(selFixtArray.begin(), selFixtArray.end(),
                       [](const CFixture* fixture) { return fixture->nMatrixId >= 0; });
}

void CShow::StartEffectPlaying()
{
    // Repeated starts do nothing, so the listener hears only one start.
    if (bEffectPlaying)
        return;
    bEffectPlaying = true;
    Listener()->StartViewPlaying();
}

void CShow::StopEffectPlaying()
{
    // Stopping when nothing plays does nothing, so the listener is not told twice.
    if (!bEffectPlaying)
        return;
    bEffectPlaying = false;
    Listener()->StopViewPlaying();
}
