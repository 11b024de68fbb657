// The profile tree of profile files and of the show file's profile library.
#include "files/gtfile.h"

#include "model/gtchannel.h"
#include "model/gtmode.h"
#include "model/gtpreset.h"
#include "model/gtprofile.h"

#include <cmath>
#include <limits>

namespace
{
// Beam positions are stored in hundredths of a cell, truncated toward zero.
int BeamCoordinate(float value)
{
    // Converting a float outside the int range to int is undefined behaviour, so the value is
    // clamped first. For example, 1.234 gives 123.4, which becomes 123, and 3e7 gives 3e9, which
    // becomes INT_MAX.
    const float scaled = value * 100.0f;
    // NaN has to be caught here, because the negated comparisons below are also true for NaN and
    // would turn it into INT_MIN.
    if (std::isnan(scaled))
        return 0;
    // 2147483648.0f is exactly 2^31 and can be represented as a float. Any value at or below
    // -2^31, including -infinity, gives INT_MIN; for -2^31 itself this is the same as the plain
    // conversion.
    if (!(scaled > -2147483648.0f))
        return std::numeric_limits<int>::min();
    // Values at or above 2^31, including +infinity, give INT_MAX. The largest float below 2^31 is
    // 2147483520, which still fits in an int.
    if (!(scaled < 2147483648.0f))
        return std::numeric_limits<int>::max();
    // The conversion truncates toward zero: 123.4 becomes 123, and -56.7 becomes -56.
    return int(scaled);
}
} // namespace

// Looks only under the cursor element, not under the root, and does not move the cursor. It
// returns true as soon as "GTProfile" exists, so callers must check whether the properties and
// modes handles are null.
bool CGTFile::InitProfileNodes()
{
    // With no cursor, the profile handle becomes null and the result is false.
    profileElement = curElement ? curElement->firstChild(QStringLiteral("GTProfile")) : nullptr;
    if (!profileElement)
        return false;
    // Either handle stays null when its element is missing. Each caller decides whether that is
    // fatal: ReadProfile needs the properties and ReadFast needs both.
    propertiesElement = profileElement->firstChild(QStringLiteral("GTProperties"));
    modesElement = profileElement->firstChild(QStringLiteral("GTModes"));
    return true;
}

// ---- Writing ----

void CGTFile::WriteProfile(CGTProfile* profile, bool allModes)
{
    // Nothing is written without a profile or a cursor. The caller's cursor is the parent that
    // "GTProfile" is appended to.
    if (!profile || !curElement)
        return;
    // Every AddNode below moves the cursor into the new tree, so the keeper is what returns the
    // caller's cursor to the parent afterwards.
    const CCursorKeeper keeper(curElement);
    // The order matters. InsertProperties needs profileElement, and WriteProperties puts its
    // attributes on whatever element the cursor is on, which InsertProperties has just left on
    // "GTProperties".
    InsertGTProfile();
    InsertProperties();
    WriteProperties(profile);
    // A profile file holds every mode, while the show library holds only the current one.
    if (allModes)
        WriteModes(profile);
    else
        WriteCurrentMode(profile);
}

void CGTFile::InsertGTProfile()
{
    // AddNode also moves the cursor to the new element.
    profileElement = AddNode(curElement, QStringLiteral("GTProfile"));
}

void CGTFile::InsertProperties()
{
    propertiesElement = AddNode(profileElement, QStringLiteral("GTProperties"));
}

// Each attribute goes on the cursor element, which must be "GTProperties" at this point. The shape
// is stored as its number.
void CGTFile::WriteProperties(const CGTProfile* profile)
{
    AddParam(QStringLiteral("GTFixtPath"), profile->strPath);
    AddParam(QStringLiteral("GTFixtType"), profile->nFixtType);
    AddParam(QStringLiteral("GTShapeType"), int(profile->nShapeType));
    AddParam(QStringLiteral("GTPictureIndex"), profile->nPictureIndex);
    AddParam(QStringLiteral("GTBeamOpening"), profile->nBeamOpening);
    AddParam(QStringLiteral("GTAmpliPan"), profile->nAmpliPan);
    AddParam(QStringLiteral("GTAmpliTilt"), profile->nAmpliTilt);
    AddParam(QStringLiteral("GTTimePan"), profile->nTimePan);
    AddParam(QStringLiteral("GTTimeTilt"), profile->nTimeTilt);
    AddParam(QStringLiteral("GTPanCenter"), profile->ucPanCenter);
    AddParam(QStringLiteral("GTTiltCenter"), profile->ucTiltCenter);
    // One beam or none means the whole fixture: no list.
    if (profile->beamPosArray.size() < 2)
        return;
    // InsertBeams leaves the cursor on "GTBeams", and each InsertBeam appends a "GTBeam" element
    // to it.
    InsertBeams(propertiesElement, int(profile->beamPosArray.size()));
    for (const CGTProfile::gtBeamPos& pos : profile->beamPosArray)
        InsertBeam(pos.x, pos.y);
}

// The parent is "GTProperties" for the profile's beam positions and "GTChannel" for a channel's
// beam list. "GTNbBeam" is written, but the reader counts the elements themselves.
void CGTFile::InsertBeams(CXmlElement* parent, int count)
{
    beamsElement = AddNode(parent, QStringLiteral("GTBeams"));
    AddParam(QStringLiteral("GTNbBeam"), count);
}

void CGTFile::InsertBeam(float x, float y)
{
    // beamsElement must already be set by InsertBeams. The coordinates then go on the new
    // "GTBeam". For example, x = 0.5 is written as "50".
    beamElement = AddNode(beamsElement, QStringLiteral("GTBeam"));
    AddParam(QStringLiteral("GTBeamPosX"), BeamCoordinate(x));
    AddParam(QStringLiteral("GTBeamPosY"), BeamCoordinate(y));
}

void CGTFile::InsertModes(int count)
{
    // The mode list hangs under profileElement, and the cursor moves onto it for the count.
    modesElement = AddNode(profileElement, QStringLiteral("GTModes"));
    AddParam(QStringLiteral("GTNbMode"), count);
}

void CGTFile::WriteModes(const CGTProfile* profile)
{
    // A mode without channels has no element, and reading leaves one empty mode after the last:
    // trailing empty modes are not counted, so that a profile keeps its count from save to save.
    qsizetype count = profile->modeArray.size();
    // For example, modes with 3, 0 and 0 channels give a count of 1, and a single empty mode keeps
    // a count of 1. The loop below still visits every mode, but an empty one writes no element
    // wherever it stands.
    while (count > 1 && profile->modeArray[count - 1]->channelArray.isEmpty())
        --count;
    InsertModes(int(count));
    for (const CGTMode* mode : profile->modeArray)
        WriteChannels(mode);
}

void CGTFile::WriteCurrentMode(const CGTProfile* profile)
{
    // The count is 1 even when nCurMode is out of range or the mode is empty. In those cases no
    // "GTMode" element follows.
    InsertModes(1);
    if (profile->nCurMode >= 0 && profile->nCurMode < profile->modeArray.size())
        WriteChannels(profile->modeArray[profile->nCurMode]);
}

void CGTFile::InsertMode(int count)
{
    // modesElement must already be set by InsertModes.
    modeElement = AddNode(modesElement, QStringLiteral("GTMode"));
    AddParam(QStringLiteral("GTNbChannel"), count);
}

void CGTFile::WriteChannels(const CGTMode* mode)
{
    // A null or empty mode leaves no "GTMode" element at all. This pairs with the trimmed count in
    // WriteModes.
    if (!mode || mode->channelArray.isEmpty())
        return;
    InsertMode(int(mode->channelArray.size()));
    for (const CGTChannel* channel : mode->channelArray)
    {
        // InsertChannel moves the cursor to the new "GTChannel". The attributes that follow land
        // there until the child lists are appended.
        InsertChannel(channel);
        AddParam(QStringLiteral("GTChannelName"), channel->strName);
        AddParam(QStringLiteral("GTChannelTypeIndex"), channel->nTypeIndex);
        // The reader applies the same test, so the colour bounds are read only for the types that
        // write them.
        if (HasChannelColorRange(channel->nType))
        {
            AddParam(QStringLiteral("GTChannelColorMin"), channel->clrColorMin);
            AddParam(QStringLiteral("GTChannelColorMax"), channel->clrColorMax);
        }
        // A 16-bit flag without a resolved partner is written as clear.
        if (channel->bMSB && channel->p16BitsChannel)
        {
            AddParam(QStringLiteral("GTChannelMSB"), true);
            AddParam(QStringLiteral("GTChannelLSB"), false);
            AddParam(QStringLiteral("GTChannel16BitsIndex"), channel->p16BitsChannel->nIndex);
        }
        else
        {
            AddParam(QStringLiteral("GTChannelMSB"), false);
            const bool fine = channel->bLSB && channel->p16BitsChannel;
            AddParam(QStringLiteral("GTChannelLSB"), fine);
            if (fine)
                AddParam(QStringLiteral("GTChannel16BitsIndex"), channel->p16BitsChannel->nIndex);
        }
        // These three steps each append their own children under channelElement through explicit
        // parents. WriteChannel2PresetsParams first puts the cursor back on the channel for its
        // attributes.
        WriteChannel2PresetsParams(channel);
        WriteChannelBeams(channel);
        // A fine (LSB) channel gets no presets, and ReadChannels skips them for such a channel in
        // the same way.
        if (!channel->bLSB)
        {
            InsertPresets(channel);
            WriteChannelPresets(channel);
            // "GTPresets2" holds the presets of pPresets2Channel. It is written only when the flag
            // is set and the pointer is not null, because InsertPresets2 dereferences that
            // pointer.
            if (channel->b2Presets && channel->pPresets2Channel)
            {
                InsertPresets2(channel);
                WriteChannelPresets2(channel);
            }
        }
    }
}

void CGTFile::InsertChannel(const CGTChannel* channel)
{
    channelElement = AddNode(modeElement, QStringLiteral("GTChannel"));
    AddParam(QStringLiteral("GTChannelType"), int(channel->nType));
}

void CGTFile::WriteChannel2PresetsParams(const CGTChannel* channel)
{
    // The cursor is already on the channel when WriteChannels calls this, but setting it again
    // makes the flag land on the channel wherever the cursor was left.
    curElement = channelElement;
    if (!channel->b2Presets || !channel->p2PresetsChannel)
    {
        AddParam(QStringLiteral("GTChannel2Presets"), false);
        return;
    }
    AddParam(QStringLiteral("GTChannel2Presets"), true);
    AddParam(QStringLiteral("GTChannel2PresetsIndex"), channel->p2PresetsChannel->nIndex);
    // The count written is nNbRanges itself, and it can exceed the lengths of the two arrays.
    InsertDmxRanges(channel->nNbRanges);
    // A range missing from the arrays is written as 0..0.
    auto at = [](const QByteArray& bytes, int i) { return i < bytes.size() ? uchar(bytes[i]) : uchar(0); };
    for (int i = 0; i < channel->nNbRanges; ++i)
        InsertDmxRange(at(channel->rangeMinArray, i), at(channel->rangeMaxArray, i));
}

void CGTFile::InsertDmxRanges(int count)
{
    // Appended under the channel. The cursor moves to the new list, which is where the count is
    // written.
    rangesElement = AddNode(channelElement, QStringLiteral("GTChannelDmxRanges"));
    AddParam(QStringLiteral("GTChannelNbRange"), count);
}

void CGTFile::InsertDmxRange(uchar min, uchar max)
{
    // No handle to the range is kept; the two bounds go on the new element through the cursor.
    AddNode(rangesElement, QStringLiteral("GTChannelDmxRange"));
    AddParam(QStringLiteral("GTChannelRangeMin"), min);
    AddParam(QStringLiteral("GTChannelRangeMax"), max);
}

void CGTFile::WriteChannelBeams(const CGTChannel* channel)
{
    if (channel->beamArray.isEmpty())
        return;
    // Channels without beams get no "GTBeams" element, and reading then leaves their list empty.
    InsertBeams(channelElement, int(channel->beamArray.size()));
    for (char beam : channel->beamArray)
    {
        AddNode(beamsElement, QStringLiteral("GTBeam"));
        // Written as a signed byte; read back as its low 8 bits.
        AddParam(QStringLiteral("GTBeamIndex"), int(qint8(beam)));
    }
}

void CGTFile::InsertPresets(const CGTChannel* channel)
{
    // "GTNbPreset" is informational; ReadChannelPresets counts the "GTPreset" elements instead.
    presetsElement = AddNode(channelElement, QStringLiteral("GTPresets"));
    AddParam(QStringLiteral("GTNbPreset"), int(channel->presetArray.size()));
}

void CGTFile::WriteChannelPresets(const CGTChannel* channel)
{
    for (const CGTPreset* preset : channel->presetArray)
        WritePreset(preset);
}

void CGTFile::InsertPresets2(const CGTChannel* channel)
{
    // presetsElement is reused so that WritePreset appends to this second list. The caller
    // guarantees that pPresets2Channel is not null.
    presetsElement = AddNode(channelElement, QStringLiteral("GTPresets2"));
    AddParam(QStringLiteral("GTNbPreset"), int(channel->pPresets2Channel->presetArray.size()));
}

void CGTFile::WriteChannelPresets2(const CGTChannel* channel)
{
    for (const CGTPreset* preset : channel->pPresets2Channel->presetArray)
        WritePreset(preset);
}

void CGTFile::InsertPreset(const CGTPreset* preset)
{
    // Appends to whichever list presetsElement was last set to, "GTPresets" or "GTPresets2".
    AddNode(presetsElement, QStringLiteral("GTPreset"));
    AddParam(QStringLiteral("GTPresetType"), int(preset->nType));
}

void CGTFile::WritePreset(const CGTPreset* preset)
{
    // InsertPreset leaves the cursor on the new "GTPreset", so every attribute below goes on it.
    InsertPreset(preset);
    AddParam(QStringLiteral("GTPresetName"), preset->strName);
    AddParam(QStringLiteral("GTPresetIcon"), preset->strIcon);
    AddParam(QStringLiteral("GTPresetDmxStart"), preset->ucDmxStart);
    AddParam(QStringLiteral("GTPresetDmxEnd"), preset->ucDmxEnd);
    AddParam(QStringLiteral("GTPresetDmxDefault"), preset->ucDmxDefault);
    AddParam(QStringLiteral("GTPresetShowDimmer"), preset->bShowDimmer);
    // The flag is written as set only when the preset can be a default. ReadPreset forces the flag
    // clear in the other case.
    AddParam(QStringLiteral("GTPresetDefaultPreset"), preset->bDefaultPreset && preset->CanBeDefaultPreset());
    // This switch must stay case for case in step with the one in ReadPreset. An attribute read
    // but never written keeps the preset's reset value.
    switch (GetPresetFileGroup(preset->nType))
    {
    case gtGroupNone:
        break;
    case gtGroupColor:
        AddParam(QStringLiteral("GTPresetColor"), preset->clrColor);
        break;
    case gtGroupColors:
        AddParam(QStringLiteral("GTPresetColor"), preset->clrColor);
        AddParam(QStringLiteral("GTPresetColor2"), preset->clrColor2);
        break;
    case gtGroupRotTarget:
        WriteRotPresetParams(preset, true);
        break;
    case gtGroupRot:
        WriteRotPresetParams(preset, false);
        break;
    case gtGroupMinMax:
        WritePresetParams(preset);
        break;
    case gtGroupMin:
        WritePresetParam(preset);
        break;
    case gtGroupGobo:
        WriteGoboParams(preset);
        break;
    case gtGroupEffect:
        // The parameter is written only for a positive effect type. For example, with type 0 the
        // preset carries "GTPresetEffectType" alone.
        AddParam(QStringLiteral("GTPresetEffectType"), preset->nEffectType);
        if (preset->nEffectType > 0)
            WritePresetParam(preset);
        break;
    case gtGroupPrism:
        WritePrismParams(preset);
        break;
    case gtGroupMinColor:
        WritePresetParam(preset);
        AddParam(QStringLiteral("GTPresetColor"), preset->clrColor);
        break;
    }
}

// Writes the target when asked, then the minimum and maximum parameters, the level bounds, the
// effect type and the priority. ReadRotPresetParams reads the same names.
void CGTFile::WriteRotPresetParams(const CGTPreset* preset, bool withTarget)
{
    if (withTarget)
        AddParam(QStringLiteral("GTPresetTarget"), preset->nTarget);
    WritePresetParams(preset);
    AddParam(QStringLiteral("GTPresetLevelMin"), preset->ucLevelMin);
    AddParam(QStringLiteral("GTPresetLevelMax"), preset->ucLevelMax);
    AddParam(QStringLiteral("GTPresetEffectType"), preset->nEffectType);
    AddParam(QStringLiteral("GTPresetPriority"), preset->ucPriority);
}

void CGTFile::WritePresetParams(const CGTPreset* preset)
{
    WritePresetParam(preset);
    AddParam(QStringLiteral("GTPresetParamMax"), preset->nParamMax);
}

void CGTFile::WritePresetParam(const CGTPreset* preset)
{
    AddParam(QStringLiteral("GTPresetParamMin"), preset->nParamMin);
}

// The attributes are nested. Rotary or shake adds the self-rotary flag, and self-rotary adds the
// index and the rotation set. For example, rotary 0, shake 1 and self-rotary 1 writes all of them.
void CGTFile::WriteGoboParams(const CGTPreset* preset)
{
    AddParam(QStringLiteral("GTPresetColor"), preset->clrColor);
    AddParam(QStringLiteral("GTPresetRotary"), preset->bRotary);
    AddParam(QStringLiteral("GTPresetShake"), preset->bShake);
    if (!preset->bRotary && !preset->bShake)
        return;
    AddParam(QStringLiteral("GTPresetSelfRotary"), preset->bSelfRotary);
    if (!preset->bSelfRotary)
        return;
    AddParam(QStringLiteral("GTPresetIndex"), preset->ucIndex);
    WriteRotPresetParams(preset, false);
}

void CGTFile::WritePrismParams(const CGTPreset* preset)
{
    // The prism type is kept in nEffectType. When self-rotary, WriteRotPresetParams writes the
    // same field a second time as "GTPresetEffectType".
    AddParam(QStringLiteral("GTPresetPrismType"), preset->nEffectType);
    AddParam(QStringLiteral("GTPresetRotary"), preset->bRotary);
    if (!preset->bRotary)
        return;
    AddParam(QStringLiteral("GTPresetSelfRotary"), preset->bSelfRotary);
    if (!preset->bSelfRotary)
        return;
    AddParam(QStringLiteral("GTPresetIndex"), preset->ucIndex);
    WriteRotPresetParams(preset, false);
}

// ---- Reading ----
// A missing attribute leaves the field as the reset profile, channel or preset has it; counts are
// not read, the elements themselves are counted.

bool CGTFile::ReadProfile(CGTProfile* profile)
{
    if (!profile)
        return false;
    // The reads below leave curElement on profile, channel and preset elements, and the keeper
    // puts the caller's cursor back on every return.
    const CCursorKeeper keeper(curElement);
    // A profile without "GTProperties" is refused. One without "GTModes" is accepted and keeps the
    // modes of the reset profile.
    if (!InitProfileNodes() || !propertiesElement)
        return false;
    ReadProperties(profile);
    if (modesElement)
        ReadModes(profile);
    return true;
}

void CGTFile::ReadProperties(CGTProfile* profile)
{
    curElement = propertiesElement;
    GetParam(QStringLiteral("GTFixtPath"), profile->strPath);
    GetParam(QStringLiteral("GTFixtType"), profile->nFixtType);
    // The shape goes through an int that starts from the current value, so a missing attribute
    // keeps the reset shape.
    int shape = profile->nShapeType;
    GetParam(QStringLiteral("GTShapeType"), shape);
    profile->nShapeType = gtShapeType(shape);
    GetParam(QStringLiteral("GTPictureIndex"), profile->nPictureIndex);
    GetParam(QStringLiteral("GTBeamOpening"), profile->nBeamOpening);
    GetParam(QStringLiteral("GTAmpliPan"), profile->nAmpliPan);
    GetParam(QStringLiteral("GTAmpliTilt"), profile->nAmpliTilt);
    GetParam(QStringLiteral("GTTimePan"), profile->nTimePan);
    GetParam(QStringLiteral("GTTimeTilt"), profile->nTimeTilt);
    GetParam(QStringLiteral("GTPanCenter"), profile->ucPanCenter);
    GetParam(QStringLiteral("GTTiltCenter"), profile->ucTiltCenter);
    // Runs after the path and the picture index are read, whether or not those attributes were
    // present.
    profile->UpdateProfilePicturePath();

    // The positions are rebuilt from the file. Without "GTBeams" the list is left empty.
    profile->beamPosArray.clear();
    beamsElement = propertiesElement->firstChild(QStringLiteral("GTBeams"));
    if (!beamsElement)
        return;
    // A missing coordinate repeats the beam before's.
    int x = 0;
    int y = 0;
    for (beamElement = beamsElement->firstChild(QStringLiteral("GTBeam")); beamElement;
         beamElement = beamElement->nextSibling(QStringLiteral("GTBeam")))
    {
        curElement = beamElement;
        GetParam(QStringLiteral("GTBeamPosX"), x);
        GetParam(QStringLiteral("GTBeamPosY"), y);
        // Hundredths back to cells: 150 becomes 1.5.
        profile->beamPosArray.append({float(x) / 100.0f, float(y) / 100.0f});
    }
}

void CGTFile::ReadModes(CGTProfile* profile)
{
    // The reset profile holds one empty mode: mode k takes the k-th "GTMode" and one empty mode
    // is left after the last.
    profile->nCurMode = -1;
    // Each pass appends a mode but fills mode k, so the reset profile's single mode is filled
    // first. For example, two "GTMode" elements leave three modes, the last one empty. This
    // depends on modeArray holding exactly one mode on entry.
    int k = 0;
    for (modeElement = modesElement->firstChild(QStringLiteral("GTMode")); modeElement;
         modeElement = modeElement->nextSibling(QStringLiteral("GTMode")), ++k)
    {
        profile->nCurMode = k;
        profile->modeArray.append(new CGTMode);
        ReadChannels(profile->modeArray[k]);
    }
    // The current mode ends at 0, including when the list has no "GTMode".
    profile->nCurMode = 0;
}

void CGTFile::ReadChannels(CGTMode* mode)
{
    int index = 0;
    for (channelElement = modeElement->firstChild(QStringLiteral("GTChannel")); channelElement;
         channelElement = channelElement->nextSibling(QStringLiteral("GTChannel")), ++index)
    {
        CGTChannel* channel = new CGTChannel;
        mode->channelArray.append(channel);
        // nIndex is the position among the "GTChannel" elements, which is what the writer stores
        // as a partner index. Here only the partner indices are kept; no partner pointer is set.
        channel->nIndex = index;
        curElement = channelElement;
        // Read through an int that starts from the current type, so a missing attribute keeps the
        // default.
        int type = channel->nType;
        GetParam(QStringLiteral("GTChannelType"), type);
        channel->nType = gtChannelType(type);
        // Every U+00C2 character is removed from a name that was read. Without the attribute, the
        // default name stays.
        if (GetParam(QStringLiteral("GTChannelName"), channel->strName))
            channel->strName.remove(QChar(0x00C2));
        GetParam(QStringLiteral("GTChannelTypeIndex"), channel->nTypeIndex);
        if (HasChannelColorRange(channel->nType))
        {
            GetParam(QStringLiteral("GTChannelColorMin"), channel->clrColorMin);
            GetParam(QStringLiteral("GTChannelColorMax"), channel->clrColorMax);
        }
        // The MSB flag is read first, and LSB is read only when MSB is clear, which matches the
        // writer. For example, a file with both set to "1" leaves bLSB at its default.
        GetParam(QStringLiteral("GTChannelMSB"), channel->bMSB);
        if (!channel->bMSB)
            GetParam(QStringLiteral("GTChannelLSB"), channel->bLSB);
        if (channel->bMSB || channel->bLSB)
            GetParam(QStringLiteral("GTChannel16BitsIndex"), channel->n16BitsIndex);
        ReadChannel2PresetsParams(channel);
        ReadChannelBeams(channel);
        // A fine channel has no presets, the same rule the writer keeps.
        if (channel->bLSB)
            continue;
        CXmlElement* presets = channelElement->firstChild(QStringLiteral("GTPresets"));
        // Without "GTPresets", the "GTPresets2" list is not looked at either.
        if (!presets)
            continue;
        ReadChannelPresets(presets, channel);
        // The second list is read only for a channel flagged with two presets. It goes into a new
        // CGTChannel that carries just those presets.
        CXmlElement* presets2 =
            channel->b2Presets ? channelElement->firstChild(QStringLiteral("GTPresets2")) : nullptr;
        if (presets2)
        {
            channel->pPresets2Channel = new CGTChannel;
            ReadChannelPresets(presets2, channel->pPresets2Channel);
        }
    }
}

void CGTFile::ReadChannel2PresetsParams(CGTChannel* channel)
{
    // The ranges loop below moves the cursor, so the channel's own attributes are read first.
    curElement = channelElement;
    GetParam(QStringLiteral("GTChannel2Presets"), channel->b2Presets);
    if (!channel->b2Presets)
        return;
    GetParam(QStringLiteral("GTChannel2PresetsIndex"), channel->n2PresetsIndex);
    rangesElement = channelElement->firstChild(QStringLiteral("GTChannelDmxRanges"));
    if (!rangesElement)
        return;
    // The ranges are counted as they are read, so the count always matches the two arrays.
    uchar min = 0;
    uchar max = 0;
    for (curElement = rangesElement->firstChild(QStringLiteral("GTChannelDmxRange")); curElement;
         curElement = curElement->nextSibling(QStringLiteral("GTChannelDmxRange")))
    {
        GetParam(QStringLiteral("GTChannelRangeMin"), min);
        GetParam(QStringLiteral("GTChannelRangeMax"), max);
        channel->rangeMinArray.append(char(min));
        channel->rangeMaxArray.append(char(max));
    }
    // Both arrays grow together, so one size gives the count. On a fresh channel both start empty.
    channel->nNbRanges = int(channel->rangeMinArray.size());
    // The loop ends with curElement null, so the cursor must go back to the channel before any
    // further attribute access.
    curElement = channelElement;
}

void CGTFile::ReadChannelBeams(CGTChannel* channel)
{
    CXmlElement* beams = channelElement->firstChild(QStringLiteral("GTBeams"));
    if (!beams)
        return;
    // A "GTBeam" without an index is skipped rather than repeated. A fresh zero is used for each
    // beam.
    beamsElement = beams;
    for (curElement = beams->firstChild(QStringLiteral("GTBeam")); curElement;
         curElement = curElement->nextSibling(QStringLiteral("GTBeam")))
    {
        uchar beam = 0;
        if (GetParam(QStringLiteral("GTBeamIndex"), beam))
            channel->beamArray.append(char(beam));
    }
    // The loop ends with curElement null, so the cursor goes back to the channel.
    curElement = channelElement;
}

void CGTFile::ReadChannelPresets(CXmlElement* presets, CGTChannel* channel)
{
    presetsElement = presets;
    int index = 0;
    for (CXmlElement* element = presets->firstChild(QStringLiteral("GTPreset")); element;
         element = element->nextSibling(QStringLiteral("GTPreset")), ++index)
    {
        CGTPreset* preset = new CGTPreset;
        channel->presetArray.append(preset);
        // nIndex is the position within this list, counted over every "GTPreset", including ones
        // whose attributes are missing.
        preset->nIndex = index;
        curElement = element;
        ReadPreset(preset);
    }
    // The loop leaves curElement on the last preset, so the cursor goes back to the channel before
    // the caller reads further.
    curElement = channelElement;
}

void CGTFile::ReadPreset(CGTPreset* preset)
{
    // The type starts at 0, not at the preset's current type, so a preset without "GTPresetType"
    // reads as type 0.
    int type = 0;
    GetParam(QStringLiteral("GTPresetType"), type);
    preset->nType = gtPresetType(type);
    GetParam(QStringLiteral("GTPresetName"), preset->strName);
    GetParam(QStringLiteral("GTPresetIcon"), preset->strIcon);
    GetParam(QStringLiteral("GTPresetDmxStart"), preset->ucDmxStart);
    GetParam(QStringLiteral("GTPresetDmxEnd"), preset->ucDmxEnd);
    GetParam(QStringLiteral("GTPresetDmxDefault"), preset->ucDmxDefault);
    GetParam(QStringLiteral("GTPresetShowDimmer"), preset->bShowDimmer);
    // Decided after nType is set from the file. A preset that cannot be a default always ends with
    // the flag clear, whatever the file says.
    if (preset->CanBeDefaultPreset())
        GetParam(QStringLiteral("GTPresetDefaultPreset"), preset->bDefaultPreset);
    else
        preset->bDefaultPreset = false;
    // This mirrors the switch in WritePreset: each group reads exactly the attribute names written
    // for it.
    switch (GetPresetFileGroup(preset->nType))
    {
    case gtGroupNone:
        break;
    case gtGroupColor:
        GetParam(QStringLiteral("GTPresetColor"), preset->clrColor);
        break;
    case gtGroupColors:
        GetParam(QStringLiteral("GTPresetColor"), preset->clrColor);
        GetParam(QStringLiteral("GTPresetColor2"), preset->clrColor2);
        break;
    case gtGroupRotTarget:
        ReadRotPresetParams(preset, true);
        break;
    case gtGroupRot:
        ReadRotPresetParams(preset, false);
        break;
    case gtGroupMinMax:
        ReadPresetParams(preset);
        break;
    case gtGroupMin:
        ReadPresetParam(preset);
        break;
    case gtGroupGobo:
        ReadGoboParams(preset);
        break;
    case gtGroupEffect:
        // The effect type has to be known before deciding whether "GTPresetParamMin" belongs to
        // this preset.
        GetParam(QStringLiteral("GTPresetEffectType"), preset->nEffectType);
        if (preset->nEffectType > 0)
            ReadPresetParam(preset);
        break;
    case gtGroupPrism:
        ReadPrismParams(preset);
        break;
    case gtGroupMinColor:
        ReadPresetParam(preset);
        GetParam(QStringLiteral("GTPresetColor"), preset->clrColor);
        break;
    }
}

// Reads the names that WriteRotPresetParams writes. Any that are missing keep the preset's reset
// values.
void CGTFile::ReadRotPresetParams(CGTPreset* preset, bool withTarget)
{
    if (withTarget)
        GetParam(QStringLiteral("GTPresetTarget"), preset->nTarget);
    ReadPresetParams(preset);
    GetParam(QStringLiteral("GTPresetLevelMin"), preset->ucLevelMin);
    GetParam(QStringLiteral("GTPresetLevelMax"), preset->ucLevelMax);
    GetParam(QStringLiteral("GTPresetEffectType"), preset->nEffectType);
    GetParam(QStringLiteral("GTPresetPriority"), preset->ucPriority);
}

void CGTFile::ReadPresetParams(CGTPreset* preset)
{
    ReadPresetParam(preset);
    GetParam(QStringLiteral("GTPresetParamMax"), preset->nParamMax);
}

void CGTFile::ReadPresetParam(CGTPreset* preset)
{
    GetParam(QStringLiteral("GTPresetParamMin"), preset->nParamMin);
}

void CGTFile::ReadGoboParams(CGTPreset* preset)
{
    GetParam(QStringLiteral("GTPresetColor"), preset->clrColor);
    GetParam(QStringLiteral("GTPresetRotary"), preset->bRotary);
    GetParam(QStringLiteral("GTPresetShake"), preset->bShake);
    if (!preset->bRotary && !preset->bShake)
        return;
    // Read only when rotary or shake is set, and the rotation set only when self-rotary is set,
    // following the nesting of WriteGoboParams.
    GetParam(QStringLiteral("GTPresetSelfRotary"), preset->bSelfRotary);
    if (!preset->bSelfRotary)
        return;
    GetParam(QStringLiteral("GTPresetIndex"), preset->ucIndex);
    ReadRotPresetParams(preset, false);
}

void CGTFile::ReadPrismParams(CGTPreset* preset)
{
    // The prism type fills nEffectType. For a self-rotary prism, ReadRotPresetParams then reads
    // "GTPresetEffectType" into the same field, which the writer fills from the same value.
    GetParam(QStringLiteral("GTPresetPrismType"), preset->nEffectType);
    GetParam(QStringLiteral("GTPresetRotary"), preset->bRotary);
    if (!preset->bRotary)
        return;
    GetParam(QStringLiteral("GTPresetSelfRotary"), preset->bSelfRotary);
    if (!preset->bSelfRotary)
        return;
    GetParam(QStringLiteral("GTPresetIndex"), preset->ucIndex);
    ReadRotPresetParams(preset, false);
}

// ---- Fast reading for profile lists and the patch ----

bool CGTFile::ReadFast(CGTProfile* profile)
{
    // Unlike ReadProfile, there is no cursor keeper here. The cursor moves to "GTProperties" and
    // fails there when "GTProfile" or "GTProperties" is missing.
    if (!profile || !InitProfileNodes() || !SeekProperties())
        return false;
    GetParam(QStringLiteral("GTFixtType"), profile->nFixtType);
    int shape = profile->nShapeType;
    GetParam(QStringLiteral("GTShapeType"), shape);
    profile->nShapeType = gtShapeType(shape);
    // The cursor ends on "GTModes" when this succeeds.
    if (!SeekModes())
        return false;
    // Each mode gets as many default channels as its element lists; nothing else is read.
    int k = 0;
    // Modes are appended and indexed as in ReadModes. For example, a mode with 4 "GTChannel"
    // elements gets 4 default channels, and the last mode is left empty.
    for (modeElement = modesElement->firstChild(QStringLiteral("GTMode")); modeElement;
         modeElement = modeElement->nextSibling(QStringLiteral("GTMode")), ++k)
    {
        profile->nCurMode = k;
        profile->modeArray.append(new CGTMode);
        CGTMode* mode = profile->modeArray[k];
        for (CXmlElement* channel = modeElement->firstChild(QStringLiteral("GTChannel")); channel;
             channel = channel->nextSibling(QStringLiteral("GTChannel")))
            mode->channelArray.append(new CGTChannel);
    }
    // The current mode ends at 0, as in ReadModes.
    profile->nCurMode = 0;
    return true;
}
