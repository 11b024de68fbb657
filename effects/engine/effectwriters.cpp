/*
 * Turns the generator's work records into writes to the show's work levels for one tick of an
 * effect preview. AdvanceEffectFrame moves the play position, EffectBlendPos gives the fraction
 * between frames, and each writer blends frame nCur into nNext of every record's buffers before
 * writing through GTDmxWrite. Colour, pan/tilt and curve previews each have their own writer. The
 * gradient and curve writers first ask IsEffectChannelRendered, so the preview matches what the
 * steps will hold, and they can collect the fixtures they touched. Reads past a buffer give 0
 * instead of failing.
 */
#include "effects/engine/effectwriters.h"

#include "effects/engine/effectmath.h"
#include "model/dmxbuffer.h"
#include "model/fixture.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/show.h"

namespace
{
// The byte of a frame, 0 past the end of a buffer that was never filled.
inline uchar FrameByte(const QByteArray& array, int frame)
{
    return frame >= 0 && frame < array.size() ? uchar(array.constData()[frame]) : 0;
}

// For example, with cur 100, next 200 and fT 0.25, the result is 200 x 0.25 + 100 x 0.75 = 125.
inline uchar Blend8(const QByteArray& array, const CEffectBlend& blend)
{
    return EffectByte(float(FrameByte(array, blend.nNext)) * blend.fT +
                      float(FrameByte(array, blend.nCur)) * (1.0f - blend.fT));
}

inline int Blend16(const QByteArray& coarse, const QByteArray& fine, const CEffectBlend& blend)
{
    // Coarse and fine make one 0..65535 value (coarse 1, fine 44 gives 300), so the fade is smooth
    // across coarse steps. The clamp keeps v >> 8 inside a byte.
    const float next = float(FrameByte(coarse, blend.nNext) * 256 + FrameByte(fine, blend.nNext));
    const float cur = float(FrameByte(coarse, blend.nCur) * 256 + FrameByte(fine, blend.nCur));
    const float v = next * blend.fT + cur * (1.0f - blend.fT);
    return !(v > 0.0f) ? 0 : v >= 65535.0f ? 65535 : int(v);
}

inline void Write(CShow& show, const CFixture* fixture, const CGTChannel* channel, uchar level)
{
    // A null channel (a missing fine channel, or an index past a profile list) is skipped. The
    // address is the fixture's start plus the channel's index.
    if (channel)
        GTDmxWrite(show.workDmxArray, show.nNbUniverses, fixture->nUniverse,
                   fixture->nAddress + channel->nIndex, level);
}

// The channel at index i of a profile list, null outside it.
inline const CGTChannel* At(const QList<CGTChannel*>& list, int i)
{
    return i >= 0 && i < list.size() ? list.at(i) : nullptr;
}

void WriteGroup(CShow& show, const CFixture* fixture, const CFixtureProfile* profile, int g,
                const CGTColor& color, bool dimmerMode)
{
    if (dimmerMode)
    {
        // Integer average of the three colours, at most 765 / 3 = 255. Pure red 255,0,0 gives 85.
        Write(show, fixture, At(profile->dimmerArray, g), uchar((color.ucR + color.ucG + color.ucB) / 3));
        return;
    }
    const CGTChannel* red = At(profile->redArray, g);
    // A group without a red channel counts as absent, so its green, blue and white are not written
    // either.
    if (!red)
        return;
    const bool cmy = profile->bCMY;
    // On CMY profiles a red of 200 is sent as 55.
    Write(show, fixture, red, cmy ? 255 - color.ucR : color.ucR);
    Write(show, fixture, At(profile->greenArray, g), cmy ? 255 - color.ucG : color.ucG);
    Write(show, fixture, At(profile->blueArray, g), cmy ? 255 - color.ucB : color.ucB);
    if (profile->bWhite)
        Write(show, fixture, At(profile->whiteArray, g), color.ucW);
}

// The coarse byte of a 16-bit pair writes both bytes when the record holds fine levels (a row
// computed for 8-bit fixtures has none); any other channel its level.
void WriteLevel(CShow& show, const CFixture* fixture, const CGTChannel* channel, const CEffectFixture& record,
                const CEffectBlend& blend)
{
    if (!channel)
        return;
    // A record computed without fine levels falls back to 8 bits and leaves the fine channel
    // untouched.
    if (channel->bMSB && !record.fineLevelArray.isEmpty())
    {
        const int v = Blend16(record.levelArray, record.fineLevelArray, blend);
        Write(show, fixture, channel, uchar(v >> 8));
        Write(show, fixture, channel->p16BitsChannel, uchar(v & 255));
    }
    else
        Write(show, fixture, channel, Blend8(record.levelArray, blend));
}
} // namespace

bool AdvanceEffectFrame(int& cur, int& next, int& elapsed, int ms, int frames, int stepTime)
{
    // With no frames the position cannot move. Otherwise, with stepTime 40, elapsed 30 and ms 25,
    // elapsed reaches 55, cur goes 2 to 3 of 4 frames, next wraps to 0, and the surplus 15 is
    // dropped.
    if (frames < 1)
        return false;
    elapsed += ms;
    if (elapsed < stepTime)
        return false;
    cur = (cur + 1) % frames;
    next = (cur + 1) % frames;
    elapsed = 0;
    return true;
}

float EffectBlendPos(int elapsed, int stepTime)
{
    // A step time of 0 or less would divide by zero, so the blend stays on the frame being left.
    if (stepTime <= 0)
        return 0.0f;
    return float(elapsed) / float(stepTime);
}

CGTColor BlendEffectColor(const CColorEffectFixture& record, const CEffectBlend& blend)
{
    // The shortest of the four buffers decides. If either frame lies outside it, the bounded
    // Blend8 path reads missing bytes as 0.
    const qsizetype frames = qMin(qMin(record.outRedArray.size(), record.outGreenArray.size()),
                                  qMin(record.outBlueArray.size(), record.outWhiteArray.size()));
    if (blend.nCur < 0 || blend.nNext < 0 || blend.nCur >= frames || blend.nNext >= frames)
        return CGTColor(Blend8(record.outRedArray, blend), Blend8(record.outGreenArray, blend),
                        Blend8(record.outBlueArray, blend), Blend8(record.outWhiteArray, blend));
    // Both frames inside every buffer: read them directly, as the tick does for every entry.
    const float t = blend.fT;
    const auto mix = [&](const QByteArray& a)
    {
        // Unchecked reads are valid here because both indices were checked against every buffer's
        // size above.
        const uchar* bytes = reinterpret_cast<const uchar*>(a.constData());
        return EffectByte(float(bytes[blend.nNext]) * t + float(bytes[blend.nCur]) * (1.0f - t));
    };
    return CGTColor(mix(record.outRedArray), mix(record.outGreenArray), mix(record.outBlueArray),
                    mix(record.outWhiteArray));
}

bool IsEffectChannelRendered(const CFixture* fixture, const CGTChannel* channel)
{
    const CFixtureProfile* profile = fixture ? fixture->pProfile : nullptr;
    // A null fixture, profile or channel counts as not rendered.
    return profile && channel && profile->IsSelected(channel, fixture->selBeamArray);
}

bool IsEffectBeamRendered(const CFixture* fixture, int beam, bool dimmerMode)
{
    const CFixtureProfile* profile = fixture ? fixture->pProfile : nullptr;
    if (!profile)
        return false;
    // A colour group is judged by its red channel alone, and a dimmer by its dimmer channel.
    return IsEffectChannelRendered(fixture, At(dimmerMode ? profile->dimmerArray : profile->redArray, beam));
}

void WriteEffectColor(CShow& show, const CFixture* fixture, int group, const CGTColor& color, bool dimmerMode)
{
    const CFixtureProfile* profile = fixture ? fixture->pProfile : nullptr;
    if (!profile)
        return;
    // Any negative group, not only -1, selects every group.
    if (group >= 0)
    {
        WriteGroup(show, fixture, profile, group, color, dimmerMode);
        return;
    }
    const int groups = dimmerMode ? profile->nNbDimmers : profile->nNbColors;
    for (int g = 0; g < groups; ++g)
        WriteGroup(show, fixture, profile, g, color, dimmerMode);
}

void WriteEffectBeamColors(CShow& show, const QList<CColorEffectFixture*>& records, const CEffectBlend& blend,
                           bool dimmerMode)
{
    // Records with a negative beam are skipped, so this writer never fills every group of a
    // fixture.
    for (const CColorEffectFixture* record : records)
        if (record->pFixture && record->nBeam >= 0)
            WriteEffectColor(show, record->pFixture, record->nBeam, BlendEffectColor(*record, blend),
                             dimmerMode);
}

void WriteEffectFixtureColors(CShow& show, const QList<CColorEffectFixture*>& records,
                              const CEffectBlend& blend, bool dimmerMode, QSet<const CFixture*>* written)
{
    for (const CColorEffectFixture* record : records)
    {
        const CFixture* fixture = record->pFixture;
        const CFixtureProfile* profile = fixture ? fixture->pProfile : nullptr;
        if (!profile)
            continue;
        const CGTColor color = BlendEffectColor(*record, blend);
        const int groups = dimmerMode ? profile->nNbDimmers : profile->nNbColors;
        bool any = false;
        for (int g = 0; g < groups; ++g)
        {
            // Groups outside the beam selection are skipped. The fixture joins written only if at
            // least one group was written.
            if (!IsEffectBeamRendered(fixture, g, dimmerMode))
                continue;
            WriteGroup(show, fixture, profile, g, color, dimmerMode);
            any = true;
        }
        if (any && written)
            written->insert(fixture);
    }
}

void WriteEffectPanTilt(CShow& show, const QList<CPanTiltEffectFixture*>& records, const CEffectBlend& blend,
                        uchar first[4])
{
    // Zeroed first, so first stays zeros when record 0 writes nothing, even if later records do
    // write.
    for (int i = 0; i < 4; ++i)
        first[i] = 0;
    for (int i = 0; i < records.size(); ++i)
    {
        const CPanTiltEffectFixture* record = records.at(i);
        const CFixture* fixture = record->pFixture;
        const CFixtureProfile* profile = fixture ? fixture->pProfile : nullptr;
        const int k = record->nBeam;
        const CGTChannel* pan = profile ? At(profile->panArray, k) : nullptr;
        const CGTChannel* tilt = profile ? At(profile->tiltArray, k) : nullptr;
        // A pair needs both pan and tilt channels, otherwise the record writes nothing.
        if (!pan || !tilt)
            continue;
        uchar bytes[4] = {0, 0, 0, 0};
        // The fine channels may be absent and are then skipped by Write, while first still
        // receives the fine bytes.
        if (profile->bPanTilt16)
        {
            const int pan16 = Blend16(record->panArray, record->panFineArray, blend);
            const int tilt16 = Blend16(record->tiltArray, record->tiltFineArray, blend);
            bytes[0] = uchar(pan16 >> 8);
            bytes[1] = uchar(tilt16 >> 8);
            bytes[2] = uchar(pan16 & 255);
            bytes[3] = uchar(tilt16 & 255);
            Write(show, fixture, At(profile->panFineArray, k), bytes[2]);
            Write(show, fixture, At(profile->tiltFineArray, k), bytes[3]);
        }
        else
        {
            bytes[0] = Blend8(record->panArray, blend);
            bytes[1] = Blend8(record->tiltArray, blend);
        }
        Write(show, fixture, pan, bytes[0]);
        Write(show, fixture, tilt, bytes[1]);
        // Only list index 0 fills first.
        if (i == 0)
            for (int b = 0; b < 4; ++b)
                first[b] = bytes[b];
    }
}

CCurveTargets CurveTargets(const CFixtureProfile& profile, const CGTChannel& channel)
{
    CCurveTargets targets;
    // The channel's type picks a profile list. Without such a list the row drives only the channel
    // itself.
    const gtBeamList list = GetChannelBeamList(channel.nType);
    targets.pList = profile.GetBeamList(list);
    if (!targets.pList)
    {
        targets.pSingle = &channel;
        targets.nCount = 1;
    }
    else
        targets.nCount = list == gtListPan || list == gtListTilt ? profile.nNbPanTilt : profile.nNbColors;
    return targets;
}

void WriteEffectChannel(CShow& show, const QList<CEffectFixture*>& records, const CGTChannel* channel,
                        const CEffectBlend& blend, QSet<const CFixture*>* written)
{
    if (!channel)
        return;
    for (const CEffectFixture* record : records)
    {
        const CFixture* fixture = record->pFixture;
        const CFixtureProfile* profile = fixture ? fixture->pProfile : nullptr;
        if (!profile)
            continue;
        // Targets are found per fixture, because each record's profile supplies its own list for
        // the row channel's kind.
        const CCurveTargets targets = CurveTargets(*profile, *channel);
        bool any = false;
        for (int i = 0; i < targets.nCount; ++i)
        {
            const CGTChannel* target = targets.At(i);
            // Null or unselected targets are skipped, and the fixture is recorded only once
            // something was written.
            if (!IsEffectChannelRendered(fixture, target))
                continue;
            WriteLevel(show, fixture, target, *record, blend);
            any = true;
        }
        if (any && written)
            written->insert(fixture);
    }
}
