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
struct CColorPair
{
    QColor light;
    QColor dark;
};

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
        sliderArray[i] = new CDmxSliderCtrl(universe, short(i), this);
        layout->addWidget(sliderArray[i]);
    }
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
        int pair = 0;
        for (CFixture* fixture : pShow->patchFixtArray)
        {
            CFixtureProfile* profile = fixture->pProfile;
            if (!profile || fixture->nUniverse != nUniverse)
                continue;
            const int address = fixture->nAddress;
            const int count = profile->nNbChannels;
            // Only a fixture whose channels all lie within the universe.
            if (address < 0 || count < 0 || address + count > nNbFaders)
                continue;
            const CColorPair& colors = kFixturePairs[pair];
            // The fader of one of this fixture's channels; null for a channel outside the fixture.
            auto faderOf = [&](const CGTChannel* channel) -> CDmxSliderCtrl*
            {
                if (!channel || channel->nIndex < 0 || channel->nIndex >= count)
                    return nullptr;
                return sliderArray[address + channel->nIndex];
            };

            for (int k = 0; k < count; ++k)
            {
                CGTChannel* channel = profile->GetChannel(k);
                if (!channel)
                    continue;
                CDmxSliderCtrl* fader = sliderArray[address + k];
                fader->pFixture = fixture;
                fader->pChannel = channel;
                fader->pPresetCtrl->pChannel = channel;
                fader->pPresetCtrl->pProfile = profile;
                fader->pNameLabel->setText(channel->strName.left(6));
                fader->SetColors(colors.light, colors.dark);
            }
            for (int k = 0; k < count; ++k)
            {
                const CGTChannel* channel = profile->GetChannel(k);
                if (!channel || !channel->bMSB || !channel->p16BitsChannel)
                    continue;
                CDmxSliderCtrl* coarse = sliderArray[address + k];
                if (CDmxSliderCtrl* fine = faderOf(channel->p16BitsChannel); fine && fine != coarse)
                {
                    coarse->pPartner = fine;
                    fine->pPartner = coarse;
                }
            }
            if (profile->bColor)
            {
                for (int i = 0; i < profile->nNbColors; ++i)
                {
                    CDmxSliderCtrl* r = faderOf(profile->redArray.value(i));
                    CDmxSliderCtrl* g = faderOf(profile->greenArray.value(i));
                    CDmxSliderCtrl* b = faderOf(profile->blueArray.value(i));
                    CDmxSliderCtrl* w = profile->bWhite ? faderOf(profile->whiteArray.value(i)) : nullptr;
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
                        square->nRedAddr = r->nChannel;
                        square->nGreenAddr = g->nChannel;
                        square->nBlueAddr = b->nChannel;
                        square->nWhiteAddr = w ? w->nChannel : -1;
                        square->bCMY = profile->bCMY;
                    }
                }
            }
            if (profile->bColorDimmer)
            {
                for (const CGTChannel* channel : profile->colorDimmerArray)
                {
                    if (CDmxSliderCtrl* fader = faderOf(channel))
                        fader->pPresetCtrl->nRedAddr = fader->nChannel;
                }
            }
            pair = 1 - pair;
        }
    }
    UpdateActivChannels();
    update();
}

void CDmxChannelsWnd::UpdateDmxLevels()
{
    for (int i = 0; i < nNbFaders; ++i)
    {
        const int level = pShow ? GTDmxRead(pShow->workDmxArray, pShow->nNbUniverses, nUniverse, i) : 0;
        sliderArray[i]->SetLevelSilently(level);
    }
}

void CDmxChannelsWnd::UpdateActivChannels()
{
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
    nUniverse = universe;
    for (int i = 0; i < nNbFaders; ++i)
    {
        sliderArray[i]->nUniverse = universe;
        sliderArray[i]->pPresetCtrl->nUniverse = universe;
    }
    UpdateShow();
    UpdateDmxLevels();
}
