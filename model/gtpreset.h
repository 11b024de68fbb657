#pragma once

#include "model/gtprofiletypes.h"

#include <QColor>
#include <QString>

class CGTChannel;

// One preset of a channel: a DMX range with its kind, name, icon, colours and parameters.
class CGTPreset
{
public:
    CGTPreset();
    // A copy keeps the default mark only when its kind may be a default preset.
    CGTPreset(const CGTPreset& other);
    // Assignment copies every field as it is, the default mark included.
    CGTPreset& operator=(const CGTPreset& other);

    void InitPreset();
    // Copies every field, the two channel pointers included: they keep pointing into the source's
    // mode until the owning profile re-links them.
    void CopyParams(const CGTPreset& other);
    // The default parameter range of the kind; n matters only for zoom presets.
    void UpdateParams(int n);
    void SetDefaultValue();
    bool CanBeDefaultPreset() const;
    void CheckValidDefaultPreset();
    // Rescales a from a scale of b to a scale of c (a x c / b, truncated toward zero). A zero
    // scale gives 0; the result is clamped to the 32-bit range.
    static int ConvertParam(int a, int b, int c);
    bool IsSamePreset(const CGTPreset* other) const;

    gtPresetType nType;
    QString strName;
    QString strIcon; // relative to the program's picture folder
    int nIndex;      // position in the channel's list
    uchar ucDmxStart;
    uchar ucDmxEnd;
    uchar ucDmxDefault;
    bool bDefaultPreset;
    bool bShowDimmer;
    QColor clrColor;
    QColor clrColor2;
    int nTarget; // index of the target channel in the same mode, -1 none
    int nParamMin;
    int nParamMax;
    uchar ucLevelMin;
    uchar ucLevelMax;
    int nEffectType; // effect type; the prism type of prism presets
    uchar ucPriority;
    bool bRotary;
    bool bShake;
    bool bSelfRotary;
    uchar ucIndex;
    CGTChannel* pFineChannel;   // not owned: fine channel of a 16-bit coarse channel
    CGTChannel* pTargetChannel; // not owned: the channel at nTarget
};
