/*
 * Builds one profile's row of channel panes: master dimmers first, then per-beam dimmers, then
 * every other channel. AddDimmer chooses between one combined pane and one pane per channel. A
 * synthetic Dimmer channel is made when the combined dimmers' presets differ in range. The panel
 * remembers the profile's path and mode, and fans level, toggle-visibility and activation updates
 * out to every pane in presetWndArray. The destructor deletes the panes before the owned synthetic
 * channel that some of them may point to.
 */
#include "profiles/selpresetswnd.h"

#include "files/gttranslate.h"
#include "model/fixture.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/gtpreset.h"
#include "model/scene.h"
#include "model/show.h"
#include "profiles/dimmerpresetwnd.h"
#include "widgets/presetmodectrl.h"

#include <QBoxLayout>

CSelPresetsWnd::CSelPresetsWnd(CFixture* fixture, QWidget* parent) : QWidget(parent)
{
    CFixtureProfile* profile = fixture ? fixture->pProfile : nullptr;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (profile)
    {
        // The path and mode saved here are what a panel is matched by.
        nProfileMode = profile->nCurMode;
        strProfilePath = profile->strPath;
        AddDimmer(profile, row, true);
        AddDimmer(profile, row, false);
        // Each remaining channel gets a plain pane, in the profile's order.
        for (CGTChannel* channel : profile->otherArray)
        {
            // The classified dimmers have their panes already; a Dimmer-type channel that is in
            // neither list (no Dimmer preset) still gets one of its own.
            if (channel->nType == gtChannelDimmer &&
                (profile->dimmerArray.contains(channel) || profile->masterDimmerArray.contains(channel)))
                continue;
            auto* pane = new CSelPresetWnd(channel, profile, this);
            presetWndArray.append(pane);
            row->addWidget(pane);
        }
    }
    // The stretch keeps the panes packed to the left.
    row->addStretch();
}

CSelPresetsWnd::~CSelPresetsWnd()
{
    // The panes go before the channel some of them show.
    qDeleteAll(presetWndArray);
    // pDimmerChannel is a member, so it is destroyed only after this body has run.
    presetWndArray.clear();
}

void CSelPresetsWnd::AddDimmer(CFixtureProfile* profile, QHBoxLayout* layout, bool master)
{
    const QList<CGTChannel*>& channels = master ? profile->masterDimmerArray : profile->dimmerArray;
    const QList<CGTPreset*>& presets = master ? profile->masterDimmerPresetArray : profile->dimmerPresetArray;
    // Only pairs with both a channel and a preset count. With 3 dimmers and 2 Dimmer presets, n is
    // 2.
    const int n = int(qMin(channels.size(), presets.size()));
    // Nothing is added when the profile lacks this dimmer kind or no pair exists.
    if (!(master ? profile->bMasterDimmer : profile->bDimmer) || n == 0)
        return;
    bool combined = false;
    // Combining needs at least two dimmers, each with the same presets as the first.
    if (n >= 2)
    {
        combined = true;
        for (int i = 1; i < n && combined; ++i)
            combined = channels[i]->SamePresets(channels[0]);
        if (combined)
        {
            for (int j = 1; j < n; ++j)
            {
                // Only the Dimmer presets' start and end are compared. A single differing pair is
                // enough to need the 0..255 synthetic channel.
                if (presets[j]->ucDmxStart != presets[0]->ucDmxStart ||
                    presets[j]->ucDmxEnd != presets[0]->ucDmxEnd)
                {
                    // The synthetic channel is created once per panel and then shared by the
                    // master and per-beam calls.
                    if (!pDimmerChannel)
                    {
                        pDimmerChannel = std::make_unique<CGTChannel>();
                        pDimmerChannel->nType = gtChannelDimmer;
                        pDimmerChannel->strName = CGTTranslate::GetGTWord(TxtDimmer);
                        pDimmerChannel->AddDimmerPreset(0, 255, true);
                    }
                    break;
                }
            }
        }
    }
    if (combined)
    {
        auto* pane = new CDimmerPresetWnd(pDimmerChannel ? pDimmerChannel.get() : channels[0], master, this);
        // The level shown is the first dimmer's, through its own Dimmer preset.
        pane->SetLevelChannel(channels[0], presets[0]);
        presetWndArray.append(pane);
        layout->addWidget(pane);
        return;
    }
    // When the dimmers are not combined, each pair gets its own plain pane.
    for (int i = 0; i < n; ++i)
    {
        auto* pane = new CSelPresetWnd(channels[i], profile, this);
        presetWndArray.append(pane);
        layout->addWidget(pane);
    }
}

// Only the first matching pane is focused; a type with no pane does nothing.
void CSelPresetsWnd::SelectSlider(int type)
{
    for (CSelPresetWnd* pane : presetWndArray)
    {
        if (pane->pChannel && pane->pChannel->nType == type)
        {
            pane->SelectSlider();
            return;
        }
    }
}

void CSelPresetsWnd::UpdateDmxLevels(CFixture* fixture)
{
    for (CSelPresetWnd* pane : presetWndArray)
        pane->UpdateDmxLevels(fixture);
}

void CSelPresetsWnd::ShowActivMode()
{
    for (CSelPresetWnd* pane : presetWndArray)
        pane->pModeCtrl->show();
}

void CSelPresetsWnd::HideActivMode()
{
    for (CSelPresetWnd* pane : presetWndArray)
        pane->pModeCtrl->hide();
}

// Each pane's toggle becomes 0 when its channel is active in the current scene for every selected
// fixture, 1 when inactive for all of them, and 2 when mixed. Without a scene or a selection,
// every toggle shows 1.
void CSelPresetsWnd::UpdateActivChannels()
{
    const CScene* scene = pShow ? pShow->pCurScene : nullptr;
    if (!scene || pShow->selFixtArray.isEmpty())
    {
        for (CSelPresetWnd* pane : presetWndArray)
            pane->SetActivState(1);
        return;
    }
    for (CSelPresetWnd* pane : presetWndArray)
    {
        const CGTChannel* channel = pane->GetLevelChannel();
        int state = -1;
        for (const CFixture* fixture : pShow->selFixtArray)
        {
            // The channel's address is the fixture's base address plus the channel index. A pane
            // with no channel counts as inactive.
            const int mode =
                channel && scene->IsActivChannel(fixture->nUniverse, fixture->nAddress + channel->nIndex) ? 0
                                                                                                          : 1;
            if (state < 0)
                state = mode;
            else if (state != mode)
            {
                // Mixed as soon as one fixture differs. For example, with three fixtures active,
                // active, inactive, the state goes 0, 0, then 2, and the loop stops.
                state = 2;
                break;
            }
        }
        pane->SetActivState(state);
    }
}
