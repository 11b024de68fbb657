/*
 * Holds one channel of a mode with the presets it owns and an owned second channel that carries
 * only a second preset list. Copy and assignment go through Release and CopyChannel, which copies
 * the fields with CopyParams and then clones every preset and the second list, leaving the partner
 * pointers for the owning mode to re-link. Level lookups return the first preset whose DMX range
 * holds a level, and Get2RangePresetFromDmx picks the list by the partner channel's level.
 */
#include "model/gtchannel.h"

#include "base/picturenames.h"
#include "model/gtpreset.h"

#include <algorithm>

// InitChannel leaves pPresets2Channel alone, so it is nulled here first; Release and CopyChannel
// delete whatever it holds.
CGTChannel::CGTChannel() : pPresets2Channel(nullptr)
{
    InitChannel();
}

CGTChannel::CGTChannel(const CGTChannel& other) : pPresets2Channel(nullptr)
{
    InitChannel();
    CopyChannel(other);
}

CGTChannel& CGTChannel::operator=(const CGTChannel& other)
{
    if (this != &other)
    {
        // Release comes first because CopyChannel appends to presetArray and would otherwise keep
        // the old presets in front of the copies.
        Release();
        CopyChannel(other);
    }
    return *this;
}

CGTChannel::~CGTChannel()
{
    Release();
}

void CGTChannel::InitChannel()
{
    nType = gtChannelUndef;
    strName.clear();
    nIndex = 0;
    nTypeIndex = 0;
    bMSB = false;
    bLSB = false;
    bGrouped = false;
    b2Presets = false;
    b2PresetsPartner = false;
    bCommonKey = false;
    n16BitsIndex = -1;
    n2PresetsIndex = -1;
    nNbRanges = 0;
    clrColorMin = QColor(Qt::black);
    clrColorMax = QColor(Qt::white);
    beamArray.clear();
    p16BitsChannel = nullptr;
    p2PresetsChannel = nullptr;
}

void CGTChannel::CopyParams(const CGTChannel& other)
{
    strName = other.strName;
    nType = other.nType;
    nIndex = other.nIndex;
    nTypeIndex = other.nTypeIndex;
    bMSB = other.bMSB;
    bLSB = other.bLSB;
    bGrouped = other.bGrouped;
    b2Presets = other.b2Presets;
    b2PresetsPartner = other.b2PresetsPartner;
    bCommonKey = other.bCommonKey;
    n16BitsIndex = other.n16BitsIndex;
    n2PresetsIndex = other.n2PresetsIndex;
    nNbRanges = other.nNbRanges;
    p16BitsChannel = other.p16BitsChannel;
    p2PresetsChannel = other.p2PresetsChannel;
    clrColorMin = other.clrColorMin;
    clrColorMax = other.clrColorMax;
    beamArray = other.beamArray;
    // The range arrays are copied only when the source counts ranges; a count of 0 leaves both
    // empty here.
    rangeMinArray.clear();
    rangeMaxArray.clear();
    if (nNbRanges > 0)
    {
        rangeMinArray = other.rangeMinArray;
        rangeMaxArray = other.rangeMaxArray;
    }
}

void CGTChannel::CopyChannel(const CGTChannel& other)
{
    CopyParams(other);
    const QList<CGTPreset*> source = other.presetArray; // other may be this channel
    for (const CGTPreset* preset : source)
        presetArray.append(new CGTPreset(*preset));
    // Build the new second list before dropping ours: other may be our own second list.
    CGTChannel* second =
        b2Presets && other.pPresets2Channel ? new CGTChannel(*other.pPresets2Channel) : nullptr;
    delete pPresets2Channel;
    pPresets2Channel = second;
}

void CGTChannel::Release()
{
    delete pPresets2Channel;
    pPresets2Channel = nullptr;
    qDeleteAll(presetArray);
    presetArray.clear();
}

// SetDefaultValue reads only the kind and the DMX bounds, so it can run before UpdateParams, which
// gives dimmer kinds the parameter range 0 to 100 with bShowDimmer set; the 16 matters only for
// zoom kinds.
void CGTChannel::AddDimmerPreset(uchar start, uchar end, bool isDefault)
{
    CGTPreset* preset = new CGTPreset;
    preset->nType = gtPresetDimmer;
    preset->strName = QStringLiteral("Dimmer");
    preset->strIcon = QLatin1String(GTPictures::PresetDimmer);
    preset->ucDmxStart = start;
    preset->ucDmxEnd = end;
    preset->bDefaultPreset = isDefault;
    preset->SetDefaultValue();
    preset->nEffectType = 0;
    preset->UpdateParams(16);
    presetArray.append(preset);
}

// True only for a list of one beam on a fixture of several: a one-beam list gives true with 4
// beams and false with 1 beam.
bool CGTChannel::IsBeamChannel(int nbBeams) const
{
    return beamArray.size() == 1 && nbBeams > 1;
}

// An empty list drives the whole fixture, which counts as a master channel only when the fixture
// has several beams.
bool CGTChannel::IsMasterChannel(int nbBeams) const
{
    return beamArray.size() > 1 || (beamArray.isEmpty() && nbBeams > 1);
}

// Type and common-key flag must match; an equal type index then suffices, and otherwise only a
// by-beam comparison matches, and only when this channel drives one beam or the fixture has one.
bool CGTChannel::IsCommonChannel(const CGTChannel* other, bool byBeam, int nbBeams) const
{
    if (!other || nType != other->nType || bCommonKey != other->bCommonKey)
        return false;
    if (nTypeIndex == other->nTypeIndex)
        return true;
    return byBeam && (beamArray.size() == 1 || nbBeams == 1);
}

// When ranges overlap, the first preset in list order wins; a level outside every range gives
// null.
CGTPreset* CGTChannel::GetPresetFromDmx(uchar level) const
{
    for (CGTPreset* preset : presetArray)
        if (preset->ucDmxStart <= level && level <= preset->ucDmxEnd)
            return preset;
    return nullptr;
}

CGTPreset* CGTChannel::Get2RangePresetFromDmx(uchar level, uchar partnerLevel) const
{
    // The range count may disagree with the arrays after an edit: only ranges held by both count.
    const int count = std::min<qsizetype>({qsizetype(nNbRanges), rangeMinArray.size(), rangeMaxArray.size()});
    for (int i = 0; i < count; ++i)
    {
        // QByteArray holds chars, so the casts make stored bytes above 127 compare as 128 to 255
        // rather than as negative numbers.
        if (uchar(rangeMinArray[i]) <= partnerLevel && partnerLevel <= uchar(rangeMaxArray[i]))
            return GetPresetFromDmx(level);
    }
    // No range holds the partner level: the second list answers, or null when there is none.
    return pPresets2Channel ? pPresets2Channel->GetPresetFromDmx(level) : nullptr;
}

// Only the DMX bounds count, position by position: the same ranges in another order differ,
// whatever the kinds and names.
bool CGTChannel::SamePresets(const CGTChannel* other) const
{
    if (!other || presetArray.size() != other->presetArray.size())
        return false;
    for (int i = 0; i < presetArray.size(); ++i)
    {
        if (presetArray[i]->ucDmxStart != other->presetArray[i]->ucDmxStart ||
            presetArray[i]->ucDmxEnd != other->presetArray[i]->ucDmxEnd)
            return false;
    }
    return true;
}
