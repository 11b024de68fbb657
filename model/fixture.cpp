/*
 * Holds a patched fixture and writes its levels in two ways: into the show's work DMX buffer at
 * the fixture's address plus the channel index, or into a CFixtureLevels step record by channel
 * index. Every write first asks HasSelectedBeams, so on multi-beam fixtures only the channels of
 * selected beams change, while a channel with no beam list always passes. The color, pan/tilt and
 * dimmer helpers walk the profile's parallel arrays group by group and test one channel per group
 * (red, pan, dimmer) for the whole group. The two dimmer paths convert between a 0..255 level and
 * the DMX range of the channel's preset, one in each direction.
 */
#include "model/fixture.h"

#include "model/dmxbuffer.h"
#include "model/fixturelevels.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/gtpreset.h"
#include "model/show.h"

// This constructor leaves the beam selection empty, so only channels without a beam list pass
// HasSelectedBeams.
CFixture::CFixture(int address, int universe)
    : nId(-1), nMatrixId(-1), nAddress(address), nUniverse(universe), nMatrixIndex(-1), bInvPan(false),
      bInvTilt(false), bDrawPicture(false), pItem(nullptr), pProfile(nullptr)
{
}

CFixture::CFixture(int address, int universe, int id, int matrixId, const QString& name,
                   CFixtureProfile* profile, bool invPan, bool invTilt, bool drawPicture, const QPoint& pos)
    : CPlanPlace(pos), nId(id), nMatrixId(matrixId), nAddress(address), nUniverse(universe), nMatrixIndex(-1),
      bInvPan(invPan), bInvTilt(invTilt), bDrawPicture(drawPicture), strName(name), pItem(nullptr),
      pProfile(profile)
{
    // One unselected flag per beam; a fixture without a profile counts as one beam.
    const int beams = profile ? profile->GetNbBeams() : 1;
    selBeamArray = QList<bool>(beams, false);
}

int CFixture::GetNbChannels() const
{
    return pProfile ? pProfile->nNbChannels : 1;
}

bool CFixture::HasSelectedBeams(const CGTChannel* channel) const
{
    if (!channel)
        return false;
    if (channel->beamArray.isEmpty())
        return true;
    for (char beam : channel->beamArray)
    {
        // Beam numbers are read as unsigned bytes; a number past the selection list counts as
        // unselected.
        const int b = uchar(beam);
        if (b < selBeamArray.size() && selBeamArray[b])
            return true;
    }
    return false;
}

void CFixture::WriteShowLevel(const CGTChannel* channel, uchar level)
{
    if (channel && pShow)
        GTDmxWrite(pShow->workDmxArray, pShow->nNbUniverses, nUniverse, nAddress + channel->nIndex, level);
}

void CFixture::SetShowChannelLevel(CGTChannel* channel, uchar level)
{
    if (HasSelectedBeams(channel))
        WriteShowLevel(channel, level);
}

void CFixture::SetShowColorLevels(uchar r, uchar g, uchar b, uchar w)
{
    if (!pProfile)
        return;
    const CFixtureProfile& p = *pProfile;
    for (int j = 0; j < p.nNbColors; ++j)
    {
        if (!HasSelectedBeams(p.redArray[j]))
            continue;
        // CMY fixtures take the inverse level: red 200 becomes 55. White is never inverted and is
        // written only when the profile has white channels.
        WriteShowLevel(p.redArray[j], p.bCMY ? 255 - r : r);
        WriteShowLevel(p.greenArray[j], p.bCMY ? 255 - g : g);
        WriteShowLevel(p.blueArray[j], p.bCMY ? 255 - b : b);
        if (p.bWhite)
            WriteShowLevel(p.whiteArray[j], w);
    }
}

void CFixture::SetShowPanTiltLevels(uchar pan, uchar tilt, uchar panFine, uchar tiltFine)
{
    if (!pProfile)
        return;
    const CFixtureProfile& p = *pProfile;
    for (int j = 0; j < p.nNbPanTilt; ++j)
    {
        if (!HasSelectedBeams(p.panArray[j]))
            continue;
        WriteShowLevel(p.panArray[j], pan);
        WriteShowLevel(p.tiltArray[j], tilt);
        // Fine channels are written only when the profile's pan and tilt are 16-bit.
        if (p.bPanTilt16)
        {
            WriteShowLevel(p.panFineArray[j], panFine);
            WriteShowLevel(p.tiltFineArray[j], tiltFine);
        }
    }
}

void CFixture::SetStepChannelLevel(CFixtureLevels* levels, CGTChannel* channel, uchar level)
{
    if (levels && HasSelectedBeams(channel))
        levels->SetLevel(channel->nIndex, level);
}

bool CFixture::SetStepColorLevel(CFixtureLevels* levels, int group, uchar r, uchar g, uchar b, uchar w)
{
    // group indexes the profile's color groups; an index out of range or a group of unselected
    // beams gives false and writes nothing.
    if (!levels || !pProfile || group < 0 || group >= pProfile->nNbColors ||
        !HasSelectedBeams(pProfile->redArray[group]))
        return false;
    levels->SetColorLevels(group, r, g, b, w);
    return true;
}

void CFixture::SetStepColorLevels(CFixtureLevels* levels, uchar r, uchar g, uchar b, uchar w)
{
    if (!pProfile)
        return;
    // Each group is tested on its own, so groups of unselected beams are skipped without notice.
    for (int j = 0; j < pProfile->nNbColors; ++j)
        SetStepColorLevel(levels, j, r, g, b, w);
}

bool CFixture::SetStepPanTiltLevel(CFixtureLevels* levels, int pair, uchar pan, uchar tilt, uchar panFine,
                                   uchar tiltFine)
{
    // pair indexes the profile's pan/tilt pairs, with the same refusals as the color form.
    if (!levels || !pProfile || pair < 0 || pair >= pProfile->nNbPanTilt ||
        !HasSelectedBeams(pProfile->panArray[pair]))
        return false;
    levels->SetPanTiltLevels(pair, pan, tilt, panFine, tiltFine);
    return true;
}

void CFixture::SetStepPanTiltLevels(CFixtureLevels* levels, uchar pan, uchar tilt, uchar panFine,
                                    uchar tiltFine)
{
    if (!pProfile)
        return;
    for (int j = 0; j < pProfile->nNbPanTilt; ++j)
        SetStepPanTiltLevel(levels, j, pan, tilt, panFine, tiltFine);
}

void CFixture::SetStepCommonDimmerLevels(CFixtureLevels* levels, uchar level, bool master)
{
    if (!levels || !pProfile)
        return;
    const QList<CGTChannel*>& channels = master ? pProfile->masterDimmerArray : pProfile->dimmerArray;
    const QList<CGTPreset*>& presets =
        master ? pProfile->masterDimmerPresetArray : pProfile->dimmerPresetArray;
    // Channels and presets are paired by index; when one list is longer, its extra entries are
    // ignored.
    for (int j = 0; j < channels.size() && j < presets.size(); ++j)
    {
        if (!HasSelectedBeams(channels[j]))
            continue;
        const int start = presets[j]->ucDmxStart;
        const int end = presets[j]->ucDmxEnd;
        // Maps the level into the preset's DMX range: start 10, end 200, level 128 gives 10 +
        // 128*190/255 = 105 with integer division; the range 0..255 passes the level through
        // unchanged.
        const int value = start == 0 && end == 255 ? level : start + level * (end - start) / 255;
        levels->SetLevel(channels[j]->nIndex, uchar(value));
    }
}

bool CFixture::SetStepDimmerLevel(CFixtureLevels* levels, int n, uchar level)
{
    if (!levels || !pProfile || n < 0 || n >= pProfile->dimmerArray.size() ||
        n >= pProfile->dimmerPresetArray.size() || !HasSelectedBeams(pProfile->dimmerArray[n]))
        return false;
    const int start = pProfile->dimmerPresetArray[n]->ucDmxStart;
    const int end = pProfile->dimmerPresetArray[n]->ucDmxEnd;
    // A level outside the preset's range gives the nearest end, never a wrapped value.
    const int value = start == end ? 255 : qBound(0, (level - start) * 255 / (end - start), 255);
    levels->SetLevel(pProfile->dimmerArray[n]->nIndex, uchar(value));
    return true;
}

void CFixture::SetStepDimmerLevels(CFixtureLevels* levels, uchar level)
{
    if (!pProfile)
        return;
    // Each dimmer is checked on its own, so the ones on unselected beams or without a preset are
    // skipped.
    for (int j = 0; j < pProfile->dimmerArray.size(); ++j)
        SetStepDimmerLevel(levels, j, level);
}
