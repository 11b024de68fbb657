/*
 * Sorts the channels of a profile's current mode by function so that setters and DMX output can
 * address colour groups, pan/tilt pairs and dimmers per beam. InitChannels walks the mode in
 * channel order: it numbers each channel, pairs pan with tilt, and gathers red, green and blue (or
 * cyan, magenta and yellow) into groups. Channels without beam list go to the other and dimmer
 * lists. CheckValidChannels then drops colour, pan/tilt and dimmer classifications whose group
 * count differs from the beam count, and only afterwards are whites matched to the surviving
 * colour groups. Entry j of the red, green, blue and white lists forms one group, as entry j of
 * pan and tilt forms one pair.
 */
#include "model/fixtureprofile.h"

#include "base/picturenames.h"
#include "files/picturefile.h"
#include "model/channelpixmaps.h"
#include "model/gtchannel.h"
#include "model/gtmode.h"
#include "model/gtpreset.h"

namespace
{
const QString FIXTURES_FOLDER = QLatin1String(GTPictures::FixturesFolder);
}

CFixtureProfile::CFixtureProfile() : CGTProfile(FIXTURES_FOLDER)
{
    Init();
}

CFixtureProfile::CFixtureProfile(const QString& path) : CGTProfile(path, FIXTURES_FOLDER, false)
{
    Init();
}

// Only the base part is copied, so the classification lists start empty; InitChannels rebuilds
// them from the copy's current mode.
CFixtureProfile::CFixtureProfile(const CFixtureProfile& other) : CGTProfile(other)
{
    Init();
    InitChannels();
}

CFixtureProfile::~CFixtureProfile()
{
    // The channel pixmaps are the only owned entries; every other list holds borrowed pointers.
    qDeleteAll(pixmapsArray);
}

// Only counts and flags are reset here, not the lists, which is why InitChannels pairs it with
// ClearChannelLists.
void CFixtureProfile::Init()
{
    nNbChannels = 0;
    nNbColors = 0;
    nNbPanTilt = 0;
    nNbDimmers = 0;
    nNbMasterDimmers = 0;
    nNbColorDimmers = 0;
    nNbOthers = 0;
    bColor = false;
    bPanTilt = false;
    bOther = false;
    bDimmer = false;
    bMasterDimmer = false;
    bColorDimmer = false;
    bCMY = false;
    bWhite = false;
    bPanTilt16 = false;
}

void CFixtureProfile::ClearColors()
{
    bColor = false;
    bCMY = false;
    bWhite = false;
    nNbColors = 0;
    redArray.clear();
    greenArray.clear();
    blueArray.clear();
    whiteArray.clear();
}

void CFixtureProfile::ClearChannelLists()
{
    ClearColors();
    panArray.clear();
    panFineArray.clear();
    tiltArray.clear();
    tiltFineArray.clear();
    otherArray.clear();
    otherFineArray.clear();
    dimmerArray.clear();
    dimmerPresetArray.clear();
    masterDimmerArray.clear();
    masterDimmerPresetArray.clear();
    colorDimmerArray.clear();
    qDeleteAll(pixmapsArray);
    pixmapsArray.clear();
}

int CFixtureProfile::GetNbBeams() const
{
    // An empty beamPosArray means a single-beam fixture, so the count is never below 1.
    return beamPosArray.isEmpty() ? 1 : int(beamPosArray.size());
}

CGTChannel* CFixtureProfile::GetChannel(int index) const
{
    // An invalid current mode yields null for every index.
    if (nCurMode < 0 || nCurMode >= modeArray.size())
        return nullptr;
    const QList<CGTChannel*>& channels = modeArray[nCurMode]->channelArray;
    return index >= 0 && index < channels.size() ? channels[index] : nullptr;
}

void CFixtureProfile::InitChannels()
{
    // Counts must always match their lists: classifying again starts from empty lists.
    Init();
    ClearChannelLists();

    const bool validMode = nCurMode >= 0 && nCurMode < modeArray.size();
    // Without a valid mode the list is empty, leaving every count and nNbChannels at 0.
    const QList<CGTChannel*> channels = validMode ? modeArray[nCurMode]->channelArray : QList<CGTChannel*>();
    nNbChannels = channels.size();
    const int beamCount = GetNbBeams();

    CGTChannel* pan = nullptr;
    CGTChannel* tilt = nullptr;
    // The red, green and blue (cyan, magenta and yellow) channel of the beam being gathered.
    CGTChannel* rgb[3] = {};
    CGTChannel* cmy[3] = {};
    QList<CGTChannel*> whites;

    for (int i = 0; i < channels.size(); ++i)
    {
        CGTChannel* channel = channels[i];
        channel->nIndex = i;
        // Beam numbers past the beam count are dropped first, so later beam matching sees only
        // existing beams.
        CheckBeams(channel, beamCount);
        // Fine (LSB) halves are not classified; they are reached through their coarse channel's
        // p16BitsChannel.
        if (channel->bLSB)
            continue;
        const gtBeamList list = GetChannelBeamList(channel->nType);
        switch (list)
        {
        // Pan and tilt pair in channel order, whichever comes first waiting for the other: pan,
        // tilt, pan, tilt gives two pairs, while a second pan before any tilt replaces the waiting
        // one.
        case gtListPan:
            if (AddPanTiltChannels(channel, tilt))
                pan = tilt = nullptr;
            else
                pan = channel;
            break;
        case gtListTilt:
            if (AddPanTiltChannels(pan, channel))
                pan = tilt = nullptr;
            else
                tilt = channel;
            break;
        case gtListRed:
        case gtListGreen:
        case gtListBlue:
            // Subtractive colours collect in cmy, additive ones in rgb, at their offset from
            // gtListRed; a group is added once all three slots are filled, then the slots are
            // emptied.
            if (GetChannelLightRole(channel->nType) == gtLightSubtractive)
            {
                cmy[list - gtListRed] = channel;
                // Additive and subtractive groups never mix: once one kind is added the other is
                // refused and its slots stay filled until overwritten.
                if (AddCMYChannels(cmy[0], cmy[1], cmy[2]))
                    cmy[0] = cmy[1] = cmy[2] = nullptr;
            }
            else
            {
                rgb[list - gtListRed] = channel;
                if (AddRGBChannels(rgb[0], rgb[1], rgb[2]))
                    rgb[0] = rgb[1] = rgb[2] = nullptr;
            }
            break;
        case gtListWhite:
            // Whites wait until the colour groups are final.
            whites.append(channel);
            break;
        case gtListNone:
            // Channels of no beam list become other channels, and possibly dimmers.
            AddChannel(channel);
            break;
        }
    }
    // Validation runs before white matching, so whites attach only to surviving colour groups; if
    // colours were cleared, nNbColors is 0 and SetWChannels returns at once.
    CheckValidChannels();
    SetWChannels(whites);
    UpdatePicture();
}

void CFixtureProfile::Update()
{
    UpdateChannelsPtrs();
    UpdateBeamPosMax();
    InitChannels();
}

void CFixtureProfile::CheckBeams(CGTChannel* channel, int beamCount)
{
    if (!channel)
        return;
    // Walking backwards keeps indexes valid while entries are removed; beam bytes are read
    // unsigned.
    for (int i = channel->beamArray.size() - 1; i >= 0; --i)
    {
        if (uchar(channel->beamArray[i]) >= beamCount)
            channel->beamArray.remove(i, 1);
    }
}

bool CFixtureProfile::HasSameBeams(CGTChannel* a, int na, CGTChannel* b, int nb) const
{
    // True when each of a's first na beams is among b's first nb; na <= 0 is always true. Beams
    // {0,1} against {1,0,2} with na = nb = 2: {1,0} holds both, so true.
    if (na <= 0)
        return true;
    if (nb <= 0 || !a || !b)
        return false;
    na = qMin<qsizetype>(na, a->beamArray.size());
    nb = qMin<qsizetype>(nb, b->beamArray.size());
    const QByteArray others = b->beamArray.left(nb);
    for (int i = 0; i < na; ++i)
    {
        if (!others.contains(a->beamArray[i]))
            return false;
    }
    return true;
}

bool CFixtureProfile::AddRGBChannels(CGTChannel* r, CGTChannel* g, CGTChannel* b)
{
    // Refused while the profile holds CMY groups, so a profile stays all-additive or
    // all-subtractive.
    if (!r || !g || !b || bCMY)
        return false;
    r->bGrouped = g->bGrouped = b->bGrouped = true;
    redArray.append(r);
    greenArray.append(g);
    blueArray.append(b);
    // A null white keeps whiteArray parallel to the colour lists until SetWChannels fills it.
    whiteArray.append(nullptr);
    bColor = true;
    ++nNbColors;
    return true;
}

bool CFixtureProfile::AddCMYChannels(CGTChannel* c, CGTChannel* m, CGTChannel* y)
{
    if (!c || !m || !y || (bColor && !bCMY))
        return false;
    c->bGrouped = m->bGrouped = y->bGrouped = true;
    // CMY groups share the red, green and blue lists (cyan, magenta, yellow in that order); bCMY
    // makes the level writers invert them.
    redArray.append(c);
    greenArray.append(m);
    blueArray.append(y);
    whiteArray.append(nullptr);
    bColor = true;
    bCMY = true;
    ++nNbColors;
    return true;
}

bool CFixtureProfile::AddPanTiltChannels(CGTChannel* pan, CGTChannel* tilt)
{
    if (!pan || !tilt)
        return false;
    panArray.append(pan);
    panFineArray.append(pan->p16BitsChannel);
    tiltArray.append(tilt);
    tiltFineArray.append(tilt->p16BitsChannel);
    bPanTilt = true;
    // Set from each added pair, so the last pair decides; the writers also check each fine
    // pointer.
    bPanTilt16 = pan->p16BitsChannel && tilt->p16BitsChannel;
    ++nNbPanTilt;
    return true;
}

void CFixtureProfile::AddChannel(CGTChannel* channel)
{
    if (!channel)
        return;
    otherArray.append(channel);
    otherFineArray.append(channel->p16BitsChannel);
    // One pixmap set per other channel keeps pixmapsArray parallel to otherArray.
    pixmapsArray.append(new CChannelPixmaps(channel));
    bOther = true;
    ++nNbOthers;
    // Presets are numbered by their position in the channel.
    for (int i = 0; i < channel->presetArray.size(); ++i)
        channel->presetArray[i]->nIndex = i;

    // A Dimmer channel counts as a dimmer only with a Dimmer preset, the first one found, whose
    // range the fixture's dimmer setters use; without one it stays an ungrouped other channel.
    if (channel->nType == gtChannelDimmer)
    {
        CGTPreset* dimmerPreset = nullptr;
        for (CGTPreset* preset : channel->presetArray)
        {
            if (preset->nType == gtPresetDimmer)
            {
                dimmerPreset = preset;
                break;
            }
        }
        if (!dimmerPreset)
            return;
        channel->bGrouped = true;
        // Master dimmers are kept apart from per-beam dimmers and are not checked against the beam
        // count in CheckValidChannels.
        if (channel->IsMasterChannel(GetNbBeams()))
        {
            masterDimmerArray.append(channel);
            masterDimmerPresetArray.append(dimmerPreset);
            bMasterDimmer = true;
            ++nNbMasterDimmers;
        }
        else
        {
            dimmerArray.append(channel);
            dimmerPresetArray.append(dimmerPreset);
            bDimmer = true;
            ++nNbDimmers;
        }
    }
    else if (channel->nType == gtChannelColorDimmer)
    {
        // Colour dimmers need no preset and are not grouped, so the live dimmer leaves them.
        colorDimmerArray.append(channel);
        bColorDimmer = true;
        ++nNbColorDimmers;
    }
}

void CFixtureProfile::CheckValidChannels()
{
    // A classification must cover every beam; groups that do not are dropped.
    const int beamCount = GetNbBeams();
    // A 4-beam fixture with 3 RGB groups loses all colour classification; those channels are not
    // moved to the other list.
    if (bColor && nNbColors != beamCount)
        ClearColors();
    if (bPanTilt && nNbPanTilt != beamCount)
    {
        bPanTilt = false;
        bPanTilt16 = false;
        nNbPanTilt = 0;
        panArray.clear();
        panFineArray.clear();
        tiltArray.clear();
        tiltFineArray.clear();
    }
    if (bDimmer && nNbDimmers != beamCount)
    {
        bDimmer = false;
        nNbDimmers = 0;
        dimmerArray.clear();
        dimmerPresetArray.clear();
    }
}

void CFixtureProfile::SetWChannels(QList<CGTChannel*>& whites)
{
    // Whites are used only when there is exactly one per colour group.
    if (whites.isEmpty() || whites.size() != nNbColors)
        return;
    for (CGTChannel* white : whites)
    {
        const int n = white->beamArray.size();
        for (int j = 0; j < nNbColors; ++j)
        {
            // Each white goes to the first free group whose red lists as many beams, all of them
            // among the white's; a white without beam list matches a group whose red has none.
            if (whiteArray[j] || redArray[j]->beamArray.size() != n)
                continue;
            if (n > 0 && !HasSameBeams(redArray[j], n, white, n))
                continue;
            whiteArray[j] = white;
            // A matched white belongs to its colour group: the live dimmer scales it with the others.
            white->bGrouped = true;
            bWhite = true;
            break;
        }
    }
    // bWhite holds only when every group got a white; otherwise the matches stay in whiteArray,
    // but GetColorChannels and the writers ignore them.
    if (whiteArray.contains(nullptr))
        bWhite = false;
}

void CFixtureProfile::GetColorChannels(CGTChannel* channel, int& a, int& b, int& c) const
{
    a = b = c = -1;
    const gtBeamList own = channel ? GetChannelBeamList(channel->nType) : gtListNone;
    // A white channel counts as a group member only when bWhite is set.
    if (own < gtListRed || (own == gtListWhite && !bWhite))
        return;
    // j is the group index: the channel's position in its own list.
    const int j = int(GetBeamList(own)->indexOf(channel));
    if (j < 0)
        return;
    // The other lists of the group, in the order red, green, blue, white.
    int* const out[3] = {&a, &b, &c};
    int k = 0;
    for (const gtBeamList list : {gtListRed, gtListGreen, gtListBlue, gtListWhite})
    {
        if (list == own)
            continue;
        // For the green channel of group 1, a, b and c take the indexes of red[1], blue[1] and
        // white[1], with c = -1 without whites.
        const CGTChannel* other = list == gtListWhite && !bWhite ? nullptr : (*GetBeamList(list))[j];
        *out[k++] = other ? other->nIndex : -1;
    }
}

const QList<CGTChannel*>* CFixtureProfile::GetBeamList(gtBeamList list) const
{
    switch (list)
    {
    case gtListPan:
        return &panArray;
    case gtListTilt:
        return &tiltArray;
    case gtListRed:
        return &redArray;
    case gtListGreen:
        return &greenArray;
    case gtListBlue:
        return &blueArray;
    case gtListWhite:
        return &whiteArray;
    case gtListNone:
        break;
    }
    return nullptr;
}

const QList<CGTChannel*>* CFixtureProfile::GetBeamFineList(gtBeamList list) const
{
    // Only pan and tilt have fine lists.
    return list == gtListPan ? &panFineArray : list == gtListTilt ? &tiltFineArray : nullptr;
}

bool CFixtureProfile::IsSelected(const CGTChannel* channel, const QList<bool>& selection) const
{
    if (!channel)
        return false;
    // A channel without beam list drives every beam, so any selected beam selects it; beam numbers
    // past the selection count as unselected.
    if (channel->beamArray.isEmpty())
        return selection.contains(true);
    for (char beam : channel->beamArray)
    {
        const int b = uchar(beam);
        if (b < selection.size() && selection[b])
            return true;
    }
    return false;
}

void CFixtureProfile::UpdatePicture()
{
    // An empty picture name keeps the previous pixmap.
    if (!strPicture.isEmpty())
        pixPicture = GTLoadPixmap(strPicture);
}

QPixmap CFixtureProfile::GetPixmap(CGTChannel* channel, CGTPreset* preset) const
{
    // Only other channels have pixmaps; colour, pan and tilt channels, like unknown ones, get the
    // undefined pixmap.
    for (const CChannelPixmaps* pixmaps : pixmapsArray)
    {
        if (pixmaps->pChannel == channel)
            return pixmaps->GetPixmap(preset);
    }
    return CChannelPixmaps::UndefPixmap();
}
