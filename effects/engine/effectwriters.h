#pragma once

#include "effects/engine/effect.h"
#include "model/gtcolor.h"

#include <QList>
#include <QSet>

class CFixture;
class CFixtureProfile;
class CGTChannel;
class CShow;

// What one tick of an open effect editor writes into the show's work levels: a blend of two
// frames of the generator's work records. Every write goes through the DMX bounds helper; a record
// without fixture, or whose beam lies outside its profile's lists, writes nothing.

// A moment between two frames: frame nCur fading into frame nNext, fT of the way (0..1).
struct CEffectBlend
{
    int nCur = 0;
    int nNext = 0;
    float fT = 0.0f;
};

// Moves a play position on by ms at stepTime ms per frame over a loop of frames frames: once the
// time spent reaches stepTime the next frame begins and the surplus is dropped. True when it moved.
bool AdvanceEffectFrame(int& cur, int& next, int& elapsed, int ms, int frames, int stepTime);
// How far the position is between its two frames; 0 (the frame being left) for a step time of 0.
float EffectBlendPos(int elapsed, int stepTime);

// One record's colour (after intensity) at the moment: each byte trunc(next x t + cur x (1 - t)).
CGTColor BlendEffectColor(const CColorEffectFixture& record, const CEffectBlend& blend);

// A colour on a fixture: colour group `group` (every group when group is -1), red, green and blue
// inverted on a CMY profile, white (never inverted) where the profile has white channels; in
// dimmer mode dimmer `group` (every dimmer when -1) takes (R + G + B) / 3 instead.
void WriteEffectColor(CShow& show, const CFixture* fixture, int group, const CGTColor& color,
                      bool dimmerMode);

// Whether rendering an effect into steps writes this channel of the fixture: the channel is covered
// by the fixture's beam selection (a fixture outside the selection has none selected, and no step
// holds it). The previews of a matrix, the gradient and the curve write only such channels, so
// that they show what the steps will hold.
bool IsEffectChannelRendered(const CFixture* fixture, const CGTChannel* channel);
// The same for dimmer `beam` (dimmer mode) or colour group `beam`, by its red channel.
bool IsEffectBeamRendered(const CFixture* fixture, int beam, bool dimmerMode);

// The colour previews: each record's colour into its fixture's group (or dimmer) nBeam.
void WriteEffectBeamColors(CShow& show, const QList<CColorEffectFixture*>& records, const CEffectBlend& blend,
                           bool dimmerMode);
// The gradient: each record's colour into every colour group (or dimmer) of its fixture that the
// rendering writes (IsEffectBeamRendered). Every fixture written goes into written when given.
void WriteEffectFixtureColors(CShow& show, const QList<CColorEffectFixture*>& records,
                              const CEffectBlend& blend, bool dimmerMode,
                              QSet<const CFixture*>* written = nullptr);

// The pan/tilt preview: pair nBeam of each record's fixture, 16-bit where the profile has fine
// pan/tilt (a pair without fine channel gets its coarse byte only). first receives pan, tilt, fine
// pan and fine tilt as written for the first record (zeros when it wrote nothing).
void WriteEffectPanTilt(CShow& show, const QList<CPanTiltEffectFixture*>& records, const CEffectBlend& blend,
                        uchar first[4]);

// The channels a curve row drives on one fixture: the first nCount of a profile list (every pan,
// tilt or colour channel of the row channel's kind), or, for any other kind, the row channel itself.
struct CCurveTargets
{
    const QList<CGTChannel*>* pList = nullptr;
    const CGTChannel* pSingle = nullptr;
    int nCount = 0;

    // Channel i, null where the profile's list is shorter (a missing white channel).
    const CGTChannel* At(int i) const
    {
        if (pSingle)
            return i == 0 ? pSingle : nullptr;
        return pList && i >= 0 && i < pList->size() ? pList->at(i) : nullptr;
    }
};
CCurveTargets CurveTargets(const CFixtureProfile& profile, const CGTChannel& channel);

// The curve preview of one channel row: on each record's fixture every pan, tilt or colour channel
// of the row channel's kind, or, for any other kind, the row channel itself, each where the
// rendering writes it (IsEffectChannelRendered); the coarse byte of a 16-bit pair also sets its
// fine channel. Every fixture written goes into written when given.
void WriteEffectChannel(CShow& show, const QList<CEffectFixture*>& records, const CGTChannel* channel,
                        const CEffectBlend& blend, QSet<const CFixture*>* written = nullptr);
