// Output stage: the buffers sent to the interfaces, and the beam-on levels of the live board.

#include "model/fixture.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/gtmode.h"
#include "model/gtpreset.h"
#include "model/gtprofiletypes.h"
#include "model/show.h"

#include <cstring>

namespace
{
// Beam-on gives a dimmer, iris, zoom, shutter or lamp channel its default preset's level, 255
// without one.
int DefaultPresetLevel(const CGTChannel* channel)
{
    for (const CGTPreset* preset : channel->presetArray)
    {
        if (preset->bDefaultPreset)
            return preset->ucDmxDefault;
    }
    return 255;
}
} // namespace

void CShow::WriteDmxLevels()
{
    if (!workDmxArray)
        return;
    for (int u = 0; u < nNbUniverses && u < usedUniverseArray.size(); ++u)
    {
        if (usedUniverseArray[u])
            std::memcpy(outDmxArray[u], workDmxArray[u], DMX_UNIVERSE_SIZE);
    }

    if (bInvertFixt)
    {
        auto invert = [this](const CFixture* fixture, const CGTChannel* channel)
        {
            if (!channel)
                return;
            const int a = fixture->nAddress + channel->nIndex;
            if (GTDmxInRange(nNbUniverses, fixture->nUniverse, a))
                outDmxArray[fixture->nUniverse][a] = uchar(255 - workDmxArray[fixture->nUniverse][a]);
        };
        for (const CFixture* fixture : invertFixtArray)
        {
            const CFixtureProfile* p = fixture->pProfile;
            if (!p)
                continue;
            for (int j = 0; j < p->nNbPanTilt; ++j)
            {
                if (fixture->bInvPan)
                {
                    invert(fixture, p->panArray[j]);
                    if (p->bPanTilt16)
                        invert(fixture, p->panFineArray[j]);
                }
                if (fixture->bInvTilt)
                {
                    invert(fixture, p->tiltArray[j]);
                    if (p->bPanTilt16)
                        invert(fixture, p->tiltFineArray[j]);
                }
            }
        }
    }

    // The remote's overrides come last; while a writer holds the list they wait for the next tick.
    if (!liveDmxChanArray.isEmpty() && !bLiveDmxChanBusy)
    {
        bLiveDmxChanBusy = true;
        for (const LiveDmxChan& chan : liveDmxChanArray)
            GTDmxWrite(outDmxArray, nNbUniverses, chan.sUniverse, chan.sAddress, chan.ucLevel);
        bLiveDmxChanBusy = false;
    }
}

void CShow::WriteBeamOn()
{
    for (const CFixture* fixture : patchFixtArray)
    {
        const CFixtureProfile* p = fixture->pProfile;
        if (!p || p->nCurMode < 0 || p->nCurMode >= p->modeArray.size())
            continue;
        for (const CGTChannel* channel : p->modeArray[p->nCurMode]->channelArray)
        {
            int level = 0;
            switch (GetChannelLightRole(channel->nType))
            {
            case gtLightNone:
                continue;
            case gtLightBeam:
                level = DefaultPresetLevel(channel);
                break;
            case gtLightAdditive:
                level = 255;
                break;
            case gtLightSubtractive:
                level = 0;
                break;
            }
            GTDmxWrite(workDmxArray, nNbUniverses, fixture->nUniverse, fixture->nAddress + channel->nIndex,
                       uchar(level));
        }
    }
}
