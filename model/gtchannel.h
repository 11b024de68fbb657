#pragma once

#include "model/gtprofiletypes.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

class CGTPreset;

// One channel of a mode: its type, name, 16-bit pairing, second preset list and presets.
class CGTChannel
{
public:
    CGTChannel();
    // A deep copy: presets and second preset list are copied; the partner pointers are copied as
    // they are (a profile or mode copy re-links them to its own channels).
    CGTChannel(const CGTChannel& other);
    CGTChannel& operator=(const CGTChannel& other);
    ~CGTChannel();

    // Resets the scalar fields, name, colours, partner pointers and beams. The presets, the
    // range arrays and the owned second preset list are kept.
    void InitChannel();
    void CopyParams(const CGTChannel& other);
    void CopyChannel(const CGTChannel& other);
    // Deletes the presets and the second preset list.
    void Release();

    void AddDimmerPreset(uchar start, uchar end, bool isDefault);

    bool CanHavePresets() const { return CanChannelTypeHavePresets(nType); }
    bool IsColorChannel() const { return IsColorChannelType(nType); }
    bool IsPanTiltChannel() const { return IsPanTiltChannelType(nType); }
    bool IsBeamChannel(int nbBeams) const;
    bool IsMasterChannel(int nbBeams) const;
    bool IsCommonChannel(const CGTChannel* other, bool byBeam, int nbBeams) const;

    CGTPreset* GetPresetFromDmx(uchar level) const;
    // The preset of this list when the partner's level lies in one of the channel's ranges,
    // else the preset of the second list.
    CGTPreset* Get2RangePresetFromDmx(uchar level, uchar partnerLevel) const;
    bool SamePresets(const CGTChannel* other) const;

    gtChannelType nType;
    QString strName;
    int nIndex;     // offset in the mode, equal to the position in its list
    int nTypeIndex; // kept in files, compared by IsCommonChannel
    bool bMSB;      // coarse byte of a 16-bit pair
    bool bLSB;      // fine byte of a 16-bit pair
    bool bGrouped;  // set by the patch classification; never saved
    bool b2Presets; // a second preset list is chosen by the level of a partner channel
    bool b2PresetsPartner;
    bool bCommonKey;
    int n16BitsIndex;
    int n2PresetsIndex;
    int nNbRanges;
    QColor clrColorMin;
    QColor clrColorMax;
    QByteArray beamArray; // beams driven; empty = the whole fixture
    QByteArray rangeMinArray;
    QByteArray rangeMaxArray;
    CGTChannel* pPresets2Channel;  // owned: holds only the second preset list
    CGTChannel* p16BitsChannel;    // not owned
    CGTChannel* p2PresetsChannel;  // not owned
    QList<CGTPreset*> presetArray; // owned
};
