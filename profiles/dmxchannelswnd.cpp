/*
 * Drives one universe's faders in the Channels tab from the patch. UpdateShow first resets every
 * fader, then walks the patched fixtures in order. For each fixture that fits, it tints and names
 * the fixture's faders, links coarse and fine pairs and colour groups, and points the preset
 * squares at the channel addresses they paint from. UpdateSelection moves the faders to another
 * universe and reruns that pass before loading levels. UpdateDmxLevels and UpdateActivChannels
 * only refresh levels and toggles.
 */
#include "profiles/dmxchannelswnd.h"

#include "model/fixture.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/scene.h"
#include "model/show.h"
#include "model/showlistener.h"
#include "profiles/dmxpresetctrl.h"
#include "profiles/dmxsliderctrl.h"
#include "widgets/slidermodectrl.h"

#include <QBoxLayout>
#include <QLabel>

namespace
{
// The two shades handed to a fader's SetColors.
struct CColorPair
{
    QColor light;
    QColor dark;
};

// Used for every address that no fixture of this universe covers.
const CColorPair kNoFixture{QColor(240, 240, 255), QColor(200, 200, 215)};
// Neighbouring fixtures take the two pairs in turn, so that their borders show.
const CColorPair kFixturePairs[2] = {{QColor(246, 226, 255), QColor(186, 166, 225)},
                                     {QColor(204, 231, 240), QColor(154, 191, 180)}};
} // namespace

CDmxChannelsWnd::CDmxChannelsWnd(int universe, QWidget* parent) : QWidget(parent), nUniverse(universe)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (int i = 0; i < DMX_UNIVERSE_SIZE; ++i)
    {
        // Each fader keeps its channel index for good; only its universe, fixture and links change
        // later.
        sliderArray[i] = new CDmxSliderCtrl(universe, short(i), this);
        layout->addWidget(sliderArray[i]);
    }
    // The stretch keeps the faders packed at the left when the row is wider than they need.
    layout->addStretch();
}

void CDmxChannelsWnd::ReleaseShow()
{
    ResetFaders();
    update();
}

void CDmxChannelsWnd::ResetFaders()
{
    for (int i = 0; i < nNbFaders; ++i)
    {
        CDmxSliderCtrl* fader = sliderArray[i];
        fader->pFixture = nullptr;
        fader->pChannel = nullptr;
        // Every link is cleared, so no fader keeps pointing at a fixture's faders after that
        // fixture is gone; ReleaseShow relies on this.
        fader->pPartner = fader->pGroup1 = fader->pGroup2 = fader->pGroup3 = nullptr;
        // The group addresses go too: a square never paints from an earlier fixture's channels.
        CDmxPresetCtrl* square = fader->pPresetCtrl;
        square->pChannel = nullptr;
        square->pProfile = nullptr;
        square->nRedAddr = square->nGreenAddr = square->nBlueAddr = square->nWhiteAddr = -1;
        square->bCMY = false;
        square->update();
        if (!fader->pNameLabel->text().isEmpty())
            fader->pNameLabel->clear();
        fader->SetColors(kNoFixture.light, kNoFixture.dark);
        fader->SetLevelSilently(0);
    }
}

void CDmxChannelsWnd::UpdateShow()
{
    ResetFaders();
    if (pShow)
    {
        // The pair index flips only for fixtures that get faders. With A and C on this universe
        // and B on another, A takes pair 0 and C takes pair 1.
        int pair = 0;
        for (CFixture* fixture : pShow->patchFixtArray)
        {
            if (!HasFaders(fixture))
                continue;
            const CColorPair& colors = kFixturePairs[pair];
            LabelFaders(fixture, colors.light, colors.dark);
            LinkPartners(fixture);
            // LinkColorGroups runs after LinkPartners because it clears pPartner on its members;
            // in the other order, 16-bit colour faders would stay partnered.
            if (fixture->pProfile->bColor)
                LinkColorGroups(fixture);
            if (fixture->pProfile->bColorDimmer)
                LinkColorDimmers(fixture);
            pair = 1 - pair;
        }
    }
    // This runs even without a show, and then returns at once.
    UpdateActivChannels();
    update();
}

bool CDmxChannelsWnd::HasFaders(const CFixture* fixture) const
{
    const CFixtureProfile* profile = fixture->pProfile;
    if (!profile || fixture->nUniverse != nUniverse)
        return false;
    // Only a fixture whose channels all lie within the universe.
    const int address = fixture->nAddress;
    const int count = profile->nNbChannels;
    // The addresses count from 0 into sliderArray. A 16-channel fixture at 496 ends exactly at 512
    // and is shown; at 500 it would overrun and gets no faders.
    return address >= 0 && count >= 0 && address + count <= nNbFaders;
}

CDmxSliderCtrl* CDmxChannelsWnd::FaderOf(const CFixture* fixture, const CGTChannel* channel) const
{
    // A null channel, which includes a colour array that is shorter than nNbColors, or an index
    // outside the fixture gives no fader. With HasFaders passed, the index stays inside the array.
    if (!channel || channel->nIndex < 0 || channel->nIndex >= fixture->pProfile->nNbChannels)
        return nullptr;
    return sliderArray[fixture->nAddress + channel->nIndex];
}

void CDmxChannelsWnd::LabelFaders(CFixture* fixture, const QColor& light, const QColor& dark)
{
    CFixtureProfile* profile = fixture->pProfile;
    for (int k = 0; k < profile->nNbChannels; ++k)
    {
        CGTChannel* channel = profile->GetChannel(k);
        // A missing channel leaves its fader in the reset state.
        if (!channel)
            continue;
        CDmxSliderCtrl* fader = sliderArray[fixture->nAddress + k];
        fader->pFixture = fixture;
        fader->pChannel = channel;
        fader->pPresetCtrl->pChannel = channel;
        fader->pPresetCtrl->pProfile = profile;
        // Only the first six characters of the channel name are shown.
        fader->pNameLabel->setText(channel->strName.left(6));
        fader->SetColors(light, dark);
    }
}

void CDmxChannelsWnd::LinkPartners(const CFixture* fixture)
{
    const CFixtureProfile* profile = fixture->pProfile;
    for (int k = 0; k < profile->nNbChannels; ++k)
    {
        const CGTChannel* channel = profile->GetChannel(k);
        // Only a coarse channel that names a fine channel starts a link, and both sides are set at
        // once, so the link always goes both ways.
        if (!channel || !channel->bMSB || !channel->p16BitsChannel)
            continue;
        CDmxSliderCtrl* coarse = sliderArray[fixture->nAddress + k];
        // A channel that names itself as its fine half is not linked to itself.
        if (CDmxSliderCtrl* fine = FaderOf(fixture, channel->p16BitsChannel); fine && fine != coarse)
        {
            coarse->pPartner = fine;
            fine->pPartner = coarse;
        }
    }
}

void CDmxChannelsWnd::LinkColorGroups(const CFixture* fixture)
{
    const CFixtureProfile* profile = fixture->pProfile;
    for (int i = 0; i < profile->nNbColors; ++i)
    {
        CDmxSliderCtrl* r = FaderOf(fixture, profile->redArray.value(i));
        CDmxSliderCtrl* g = FaderOf(fixture, profile->greenArray.value(i));
        CDmxSliderCtrl* b = FaderOf(fixture, profile->blueArray.value(i));
        CDmxSliderCtrl* w = profile->bWhite ? FaderOf(fixture, profile->whiteArray.value(i)) : nullptr;
        // A group needs red, green and blue; white is optional, and without it pGroup3 stays null.
        if (!r || !g || !b)
            continue;
        r->pGroup1 = g, r->pGroup2 = b, r->pGroup3 = w;
        g->pGroup1 = r, g->pGroup2 = b, g->pGroup3 = w;
        b->pGroup1 = r, b->pGroup2 = g, b->pGroup3 = w;
        if (w)
            w->pGroup1 = r, w->pGroup2 = g, w->pGroup3 = b;
        // A colour fader is linked to its group, not to its 16-bit partner.
        for (CDmxSliderCtrl* member : {r, g, b, w})
        {
            if (!member)
                continue;
            member->pPartner = nullptr;
            CDmxPresetCtrl* square = member->pPresetCtrl;
            // Every member's square gets the same group addresses, whichever member it belongs to.
            square->nRedAddr = r->nChannel;
            square->nGreenAddr = g->nChannel;
            square->nBlueAddr = b->nChannel;
            square->nWhiteAddr = w ? w->nChannel : -1;
            square->bCMY = profile->bCMY;
        }
    }
}

void CDmxChannelsWnd::LinkColorDimmers(const CFixture* fixture)
{
    // A colour dimmer's square shows its own level between the channel's two colours.
    for (const CGTChannel* channel : fixture->pProfile->colorDimmerArray)
    {
        if (CDmxSliderCtrl* fader = FaderOf(fixture, channel))
            fader->pPresetCtrl->nRedAddr = fader->nChannel;
    }
}

void CDmxChannelsWnd::UpdateDmxLevels()
{
    for (int i = 0; i < nNbFaders; ++i)
    {
        // Without a show, every fader shows 0.
        const int level = pShow ? GTDmxRead(pShow->workDmxArray, pShow->nNbUniverses, nUniverse, i) : 0;
        sliderArray[i]->SetLevelSilently(level);
    }
}

void CDmxChannelsWnd::UpdateActivChannels()
{
    // Outside programs mode the toggles are left as they are.
    if (!pShow || !pShow->Listener()->IsProgramsMode())
        return;
    const CScene* scene = pShow->pCurScene;
    for (int i = 0; i < nNbFaders; ++i)
        sliderArray[i]->SetActiv(scene && scene->IsActivChannel(nUniverse, i));
}

void CDmxChannelsWnd::ShowActivMode()
{
    SetActivModeVisible(true);
}

void CDmxChannelsWnd::HideActivMode()
{
    SetActivModeVisible(false);
}

void CDmxChannelsWnd::SetActivModeVisible(bool visible)
{
    for (int i = 0; i < nNbFaders; ++i)
        sliderArray[i]->pModeCtrl->setVisible(visible);
}

void CDmxChannelsWnd::UpdateSelection(int universe)
{
    // nUniverse must change before UpdateShow, because HasFaders compares each fixture's universe
    // against it.
    nUniverse = universe;
    for (int i = 0; i < nNbFaders; ++i)
    {
        sliderArray[i]->nUniverse = universe;
        sliderArray[i]->pPresetCtrl->nUniverse = universe;
    }
    UpdateShow();
    // Levels are loaded after relabelling, so the faders show the new universe's work levels.
    UpdateDmxLevels();
}
