/*
 * Keeps one fixture's per-channel levels for a step and turns them into DMX output. Levels come in
 * from the show's work buffer (ReadDmxLevels), by copy, or through the setters. In a program
 * scene, channels given levels are also flagged active in the scene, together with their 16-bit
 * partner and colour group, and only flagged channels are played. WriteDmxLevels writes the stored
 * levels, scaled by the live dimmer, into the per-universe buffers. In live mode it then lays
 * blackout or colour override on top and flags each channel so written as direct in the scene.
 */
#include "model/fixturelevels.h"

#include "model/dmxbuffer.h"
#include "model/fixture.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/gtprofiletypes.h"
#include "model/liveoptions.h"
#include "model/scene.h"
#include "model/show.h"

#include <algorithm>

namespace
{
// The show's universe count, 0 without a show, so that buffer lookups against it then find no
// universe.
int ShowUniverses()
{
    return pShow ? pShow->nNbUniverses : 0;
}

} // namespace

// nNbChannels is declared before levelArray, so it is initialised first; the level array is sized
// from it, and reordering the members would size it from an uninitialised count.
CFixtureLevels::CFixtureLevels(CFixture* fixture, CScene* scene, bool read)
    : nNbChannels(fixture ? fixture->GetNbChannels() : 0), pFixture(fixture),
      pProfile(fixture ? fixture->pProfile : nullptr), pScene(scene), levelArray(qMax(0, nNbChannels), '\0')
{
    if (read)
        ReadDmxLevels();
}

CFixtureLevels::CFixtureLevels(CFixtureLevels* src, CScene* scene)
    : nNbChannels(src->nNbChannels), pFixture(src->pFixture), pProfile(src->pProfile), pScene(scene),
      levelArray(src->levelArray)
{
    UpdateActivChannels();
}

bool CFixtureLevels::ReadDmxLevels()
{
    // Without a fixture or show the levels are left as they were and false is returned.
    if (!pFixture || !pShow)
        return false;
    // The array is cut or extended to the channel count before every channel is overwritten, so
    // longer levels read from a show file are dropped here.
    levelArray.resize(qMax(0, nNbChannels));
    for (int i = 0; i < nNbChannels; ++i)
        levelArray[i] = char(
            GTDmxRead(pShow->workDmxArray, pShow->nNbUniverses, pFixture->nUniverse, pFixture->nAddress + i));
    return UpdateActivChannels();
}

bool CFixtureLevels::UpdateActivChannels()
{
    // Outside a program nothing is tracked, so the result is false.
    if (!pScene || !pScene->bProgram || !pFixture)
        return false;
    bool activated = false;
    // Only channels present both in the fixture and in the stored levels are checked.
    const int n = qMin<qsizetype>(nNbChannels, levelArray.size());
    for (int i = 0; i < n; ++i)
    {
        // Already active channels are skipped, so true means that at least one new channel was
        // activated; zero levels never activate here.
        if (levelArray[i] != 0 && !pScene->IsActivChannel(pFixture->nUniverse, pFixture->nAddress + i))
        {
            UpdateActivChannel(i);
            activated = true;
        }
    }
    return activated;
}

void CFixtureLevels::UpdateActivChannel(int i)
{
    if (!pScene || !pFixture)
        return;
    const int u = pFixture->nUniverse;
    const int a = pFixture->nAddress;
    pScene->SetActivChannel(u, a + i, true);
    if (!pProfile)
        return;
    // Partner and group indexes are channel indexes relative to the fixture's address, like i.
    CGTChannel* channel = pProfile->GetChannel(i);
    if (!channel)
        return;
    if (channel->p16BitsChannel)
        pScene->SetActivChannel(u, a + channel->p16BitsChannel->nIndex, true);
    // A colour channel drags its whole group: setting only red activates green, blue and, when the
    // profile has whites, white too; GetColorChannels gives -1 for absent members.
    if (IsColorChannelType(channel->nType))
    {
        int others[3];
        pProfile->GetColorChannels(channel, others[0], others[1], others[2]);
        for (int other : others)
        {
            if (other >= 0)
                pScene->SetActivChannel(u, a + other, true);
        }
    }
}

void CFixtureLevels::SetLevel(int i, uchar level)
{
    // No fixture reaches past one universe: an index beyond it is no channel.
    if (i < 0 || i >= DMX_UNIVERSE_SIZE)
        return;
    // A level array of 3 bytes given i = 5 grows to 6 bytes, with bytes 3 and 4 set to 0.
    if (levelArray.size() <= i)
        levelArray.resize(i + 1, '\0');
    levelArray[i] = char(level);
    // Activation does not depend on the level, so setting 0 still makes a program play the
    // channel, as 0.
    if (pScene && pScene->bProgram && pFixture &&
        !pScene->IsActivChannel(pFixture->nUniverse, pFixture->nAddress + i))
        UpdateActivChannel(i);
}

void CFixtureLevels::SetPanTiltLevels(int n, uchar pan, uchar tilt, uchar panFine, uchar tiltFine)
{
    // n is the pan/tilt pair index, 0..nNbPanTilt-1; an index out of range, or a virtual fixture,
    // writes nothing.
    if (!pProfile || n < 0 || n >= pProfile->nNbPanTilt)
        return;
    SetLevel(pProfile->panArray[n]->nIndex, pan);
    SetLevel(pProfile->tiltArray[n]->nIndex, tilt);
    // Fine channels are written only when the profile is flagged 16-bit and the pair has that fine
    // channel.
    if (pProfile->bPanTilt16)
    {
        if (pProfile->panFineArray[n])
            SetLevel(pProfile->panFineArray[n]->nIndex, panFine);
        if (pProfile->tiltFineArray[n])
            SetLevel(pProfile->tiltFineArray[n]->nIndex, tiltFine);
    }
}

void CFixtureLevels::SetColorLevels(int n, uchar r, uchar g, uchar b, uchar w)
{
    if (!pProfile || n < 0 || n >= pProfile->nNbColors)
        return;
    // Subtractive groups store the inverse, so callers always pass RGB: r = 200 stores cyan 55.
    const bool cmy = pProfile->bCMY;
    SetLevel(pProfile->redArray[n]->nIndex, cmy ? 255 - r : r);
    SetLevel(pProfile->greenArray[n]->nIndex, cmy ? 255 - g : g);
    SetLevel(pProfile->blueArray[n]->nIndex, cmy ? 255 - b : b);
    // White is written as given, never inverted.
    if (pProfile->bWhite && pProfile->whiteArray[n])
        SetLevel(pProfile->whiteArray[n]->nIndex, w);
}

void CFixtureLevels::WriteDmxLevels(uchar** buffers, const liveOptions& options)
{
    if (!pFixture)
        return;
    WriteStoredLevels(buffers, options);
    // Outside live mode only stored levels are written; in live mode blackout wins over colour
    // override, and both come after the stored levels so they replace them.
    if (!options.bLiveMode)
        return;
    if (options.bBlackOut)
        WriteBlackOut(buffers);
    else if (options.bColorOverride && pProfile && pProfile->bColor && pProfile->nNbColors > 0 &&
             pFixture->nId >= -1)
        WriteColorOverride(buffers, options);
}

void CFixtureLevels::WriteStoredLevels(uchar** buffers, const liveOptions& options)
{
    const int u = pFixture->nUniverse;
    const int a = pFixture->nAddress;
    const int n = nNbChannels;
    const bool program = pScene && pScene->bProgram;

    // Played on every tick for every fixture: the flags and the buffer of the fixture's universe
    // are looked up once, and only the channels inside the universe are visited.
    int first = 0;
    int end = 0;
    // Clipping to the 512-channel universe: address 510 with 4 channels gives first = 0 and end =
    // 2, so only channels 0 and 1 are visited; an address at or past the end leaves end = first =
    // 0.
    if (a > -n && a < DMX_UNIVERSE_SIZE)
    {
        first = qMax(0, -a);
        end = qMin(n, DMX_UNIVERSE_SIZE - a);
    }
    CChannelFlags* directFlags =
        pScene && u >= 0 && u < int(pScene->directChanArray.size()) ? &pScene->directChanArray[u] : nullptr;
    // Outside a program activeFlags stays null and every channel is played; in a program a
    // universe without flags plays nothing.
    const CChannelFlags* activeFlags = !program ? nullptr
                                       : u >= 0 && u < int(pScene->activChanArray.size())
                                           ? &pScene->activChanArray[u]
                                           : nullptr;
    // A universe outside the show's count gets no buffer, and the loop writes nothing.
    uchar* buffer = buffers && u >= 0 && u < ShowUniverses() ? buffers[u] : nullptr;
    // This fixture's direct marks are cleared before writing, so after the overrides only channels
    // they rewrote on this tick stay marked.
    if (directFlags && end > first)
        std::fill(directFlags->begin() + a + first, directFlags->begin() + a + end, false);

    // Outside live mode the dimmer is pinned at 50, the neutral value, so levels pass unchanged.
    const int dimmer = options.bLiveMode ? qBound(0, options.nDimmer, 100) : 50;
    // Only profiled fixtures are dimmed; a virtual fixture's raw channel never is.
    const bool dim = dimmer != 50 && pProfile && pFixture->nId >= -1;
    // Channels past the stored levels are written as 0.
    const int stored = qMin<int>(end, int(levelArray.size()));
    const uchar* levels = reinterpret_cast<const uchar*>(levelArray.constData());
    for (int i = first; buffer && i < end; ++i)
    {
        if (program && (!activeFlags || !(*activeFlags)[a + i]))
            continue;
        int v = i < stored ? levels[i] : 0;
        if (dim && v != 0)
        {
            const CGTChannel* channel = pProfile->GetChannel(i);
            // Only grouped channels follow the dimmer: colour groups and their matched white, and
            // dimmers with a Dimmer preset.
            if (channel && channel->bGrouped)
            {
                // Below 50 levels scale toward 0: v = 200 at dimmer 25 gives 100. Above 50 they
                // move toward 255: v = 100 at dimmer 75 gives 100 + 77 = 177.
                if (dimmer < 50)
                    v = int(float(v) * (float(dimmer) / 50.0f));
                else
                    v = v + int(float(255 - v) * (float(dimmer - 50) / 50.0f));
            }
        }
        buffer[a + i] = uchar(qBound(0, v, 255));
    }
}

void CFixtureLevels::WriteBlackOut(uchar** buffers)
{
    const int universes = ShowUniverses();
    const int u = pFixture->nUniverse;
    const int a = pFixture->nAddress;
    // A virtual fixture has one raw channel, forced to 0.
    if (!pProfile)
    {
        GTDmxWrite(buffers, universes, u, a, 0);
        MarkDirect(0);
        return;
    }
    for (int i = 0; i < nNbChannels; ++i)
    {
        const CGTChannel* channel = pProfile->GetChannel(i);
        if (!channel)
            continue;
        // Beam and additive channels go to 0 and subtractive ones to 255, so CMY filters close
        // fully; channels with no light role keep their stored level and are not marked direct.
        switch (GetChannelLightRole(channel->nType))
        {
        case gtLightBeam:
        case gtLightAdditive:
            GTDmxWrite(buffers, universes, u, a + i, 0);
            break;
        case gtLightSubtractive:
            GTDmxWrite(buffers, universes, u, a + i, 255);
            break;
        case gtLightNone:
            continue;
        }
        MarkDirect(i);
    }
}

void CFixtureLevels::WriteColorOverride(uchar** buffers, const liveOptions& options)
{
    const int universes = ShowUniverses();
    const int u = pFixture->nUniverse;
    const int a = pFixture->nAddress;
    const bool program = pScene && pScene->bProgram;
    const bool cmy = pProfile->bCMY;
    auto write = [&](const CGTChannel* channel, uchar level)
    {
        // In a program only active channels are overridden; absent members such as a null white
        // are skipped.
        if (!channel || (program && !pScene->IsActivChannel(u, a + channel->nIndex)))
            return;
        GTDmxWrite(buffers, universes, u, a + channel->nIndex, level);
        MarkDirect(channel->nIndex);
    };
    // Every colour group gets the same override colour, inverted for CMY as in SetColorLevels.
    for (int j = 0; j < pProfile->nNbColors; ++j)
    {
        write(pProfile->redArray[j], cmy ? 255 - options.ucRed : options.ucRed);
        write(pProfile->greenArray[j], cmy ? 255 - options.ucGreen : options.ucGreen);
        write(pProfile->blueArray[j], cmy ? 255 - options.ucBlue : options.ucBlue);
        if (pProfile->bWhite)
            write(pProfile->whiteArray[j], options.ucWhite);
    }
}

void CFixtureLevels::MarkDirect(int i)
{
    // Without a scene nothing is marked.
    if (pScene)
        pScene->SetDirectChannel(pFixture->nUniverse, pFixture->nAddress + i, true);
}
