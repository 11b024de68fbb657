/*
 * A preset pane that acts on all selected dimmers together. Its fader value goes to the show as a
 * common dimmer level, either master or per-beam, and is not written to one channel. Levels read
 * back from a fixture are turned from the level channel's DMX value into that 0 to 255 scale
 * through the Dimmer preset's range. bNoSignal stops writes while the fader is being set from
 * code.
 */
#include "profiles/dimmerpresetwnd.h"

#include "model/gtchannel.h"
#include "model/gtpreset.h"
#include "model/show.h"
#include "profiles/controlvalues.h"
#include "profiles/selpresetslist.h"

#include <QSpinBox>

namespace
{
// The channel's Dimmer preset; the first preset when it has none.
CGTPreset* DimmerPreset(const CGTChannel* channel)
{
    if (!channel)
        return nullptr;
    for (CGTPreset* preset : channel->presetArray)
    {
        if (preset->nType == gtPresetDimmer)
            return preset;
    }
    // With no presets, value(0) yields null, so DimmerLevel falls back to the range 0..255.
    return channel->presetArray.value(0);
}
} // namespace

CDimmerPresetWnd::CDimmerPresetWnd(CGTChannel* channel, bool master, QWidget* parent)
    : CSelPresetWnd(channel, nullptr, parent), pPreset(DimmerPreset(channel)), bMaster(master),
      pLevelChannel(channel)
{
}

void CDimmerPresetWnd::SetLevelChannel(CGTChannel* channel, CGTPreset* preset)
{
    pLevelChannel = channel;
    pPreset = preset;
}

CGTChannel* CDimmerPresetWnd::GetLevelChannel() const
{
    return pLevelChannel;
}

int CDimmerPresetWnd::DimmerLevel(int dmx) const
{
    const int start = pPreset ? pPreset->ucDmxStart : 0;
    const int end = pPreset ? pPreset->ucDmxEnd : 255;
    // A one-value range would divide by zero, so it maps to full level.
    if (start == end)
        return 255;
    // With a range of 10..200, DMX 105 gives 95 * 255 / 190 = 127. DMX 5 comes out negative and is
    // clamped to 0.
    return qBound(0, (dmx - start) * 255 / (end - start), 255);
}

void CDimmerPresetWnd::OnPresetChanged(QListWidgetItem* item)
{
    if (!item || !pList)
        return;
    // Clicking the current item again deselects it and drops the fader to 0.
    if (item == pCurItem)
    {
        pCurItem = nullptr;
        pList->clearSelection();
        SetFaderValue(pSlider, 0);
        SetFineAfterChoice(0);
        return;
    }
    pCurItem = item;
    // Whichever preset was clicked, the dimmer level that gives the Dimmer preset's default.
    SetFaderValue(pSlider, DimmerLevel(pPreset ? pPreset->ucDmxDefault : 255));
    SetFineAfterChoice(127);
}

void CDimmerPresetWnd::OnPresetValueChanged(int value)
{
    if (bNoSignal || !pShow)
        return;
    pShow->UpdateCommonDimmerLevels(uchar(value), bMaster);
    RefreshToggle();
}

void CDimmerPresetWnd::OnPresetMValueChanged(int) {}

void CDimmerPresetWnd::OnActivModeChanged(bool on)
{
    if (!pShow)
        return;
    // The pane stands for every dimmer of the selection, whatever profile and index each has.
    if (on)
    {
        pShow->UpdateCommonDimmerLevels(uchar(pSlider->pSpinBox->value()), bMaster);
        return;
    }
    // While bNoSignal is set, OnPresetValueChanged ignores the fader's drop to 0, so only
    // ResetSelectedDimmersActivMode acts on the dimmers.
    bNoSignal = true;
    pCurItem = nullptr;
    if (pList)
        pList->clearSelection();
    SetFaderValue(pSlider, 0);
    pShow->ResetSelectedDimmersActivMode(bMaster);
    bNoSignal = false;
}

void CDimmerPresetWnd::UpdateDmxLevels(CFixture* fixture)
{
    bNoSignal = true;
    SetFaderValue(pSlider, DimmerLevel(FixtureLevel(fixture, pLevelChannel)));
    bNoSignal = false;
}
