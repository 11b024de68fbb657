/*
 * Holds one preset's fields and derives from its kind the parameter range, the default DMX level
 * and whether it may be the default preset. Copy construction and assignment both copy through
 * CopyParams, channel pointers included, but only construction clears a default mark the kind does
 * not allow. The kind-specific answers come from the preset tables through CanPresetTypeBeDefault
 * and IsPresetTypeDefaultAtEnd.
 */
#include "model/gtpreset.h"

#include <limits>

CGTPreset::CGTPreset()
{
    InitPreset();
}

CGTPreset::CGTPreset(const CGTPreset& other)
{
    // CopyParams writes every field, so no InitPreset is needed first.
    CopyParams(other);
    CheckValidDefaultPreset();
}

CGTPreset& CGTPreset::operator=(const CGTPreset& other)
{
    if (this != &other)
        CopyParams(other);
    return *this;
}

void CGTPreset::InitPreset()
{
    nType = gtPresetPlain;
    strName.clear();
    strIcon.clear();
    nIndex = 0;
    ucDmxStart = 0;
    ucDmxEnd = 0;
    ucDmxDefault = 0;
    bDefaultPreset = false;
    bShowDimmer = false;
    clrColor = QColor(Qt::white);
    clrColor2 = QColor(Qt::white);
    nTarget = -1;
    nParamMin = 0;
    nParamMax = 0;
    ucLevelMin = 0;
    ucLevelMax = 255;
    nEffectType = 0;
    ucPriority = 0;
    bRotary = false;
    bShake = false;
    bSelfRotary = false;
    ucIndex = 0;
    pFineChannel = nullptr;
    pTargetChannel = nullptr;
}

void CGTPreset::CopyParams(const CGTPreset& other)
{
    nType = other.nType;
    strName = other.strName;
    strIcon = other.strIcon;
    nIndex = other.nIndex;
    ucDmxStart = other.ucDmxStart;
    ucDmxEnd = other.ucDmxEnd;
    ucDmxDefault = other.ucDmxDefault;
    bDefaultPreset = other.bDefaultPreset;
    bShowDimmer = other.bShowDimmer;
    clrColor = other.clrColor;
    clrColor2 = other.clrColor2;
    nTarget = other.nTarget;
    nParamMin = other.nParamMin;
    nParamMax = other.nParamMax;
    ucLevelMin = other.ucLevelMin;
    ucLevelMax = other.ucLevelMax;
    nEffectType = other.nEffectType;
    ucPriority = other.ucPriority;
    bRotary = other.bRotary;
    bShake = other.bShake;
    bSelfRotary = other.bSelfRotary;
    ucIndex = other.ucIndex;
    pFineChannel = other.pFineChannel;
    pTargetChannel = other.pTargetChannel;
}

// The range lambda only ever sets bShowDimmer and never clears it, and the level kinds set only
// nParamMin, keeping the old maximum and flag. With n = 16 a zoom preset gets 0 to 16, and a zoom
// level preset a minimum of 8.
void CGTPreset::UpdateParams(int n)
{
    auto range = [this](int min, int max, bool showDimmer)
    {
        nParamMin = min;
        nParamMax = max;
        if (showDimmer)
            bShowDimmer = true;
    };
    switch (nType)
    {
    case gtPresetColorWheelRot:
    case gtPresetDimmer:
    case gtPresetDimmerPulse:
    case gtPresetGoboRot:
    case gtPresetGoboShake:
    case gtPresetGoboWheelRot:
    case gtPresetIris:
    case gtPresetIrisPulse:
    case gtPresetFocus:
    case gtPresetFrost:
    case gtPresetSpeed:
    case gtPresetSpeed2:
    case gtPresetPrismRot:
    case gtPresetRollerRot:
    case gtPresetSmoke:
    case gtPresetFrostPulse:
        range(0, 100, true);
        break;
    case gtPresetGoboIndex:
    case gtPresetPrismIndex:
        range(0, 720, true);
        break;
    case gtPresetZoom:
        range(0, n, true);
        break;
    case gtPresetStrob:
    case gtPresetFlash:
        range(0, 250, true);
        break;
    case gtPresetFilter:
        range(1, 22, true);
        break;
    case gtPresetLampOn:
    case gtPresetLampOff:
        // Lamp kinds get the fixed pair 10 and 10 and leave the dimmer hidden.
        range(10, 10, false);
        break;
    case gtPresetDimmerLevel:
    case gtPresetIrisLevel:
    case gtPresetFocusLevel:
    case gtPresetFrostLevel:
    case gtPresetSpeedLevel:
    case gtPresetSmokeLevel:
        nParamMin = 50;
        break;
    case gtPresetZoomLevel:
        nParamMin = n / 2;
        break;
    case gtPresetFilterLevel:
        nParamMin = 7;
        break;
    default:
        // Plain, colour, gobo, shutter, prism and zoom pulse kinds, and unknown kinds.
        range(0, 100, false);
        break;
    }
}

// Either the range end or the midpoint rounded down, summed in int so it cannot wrap: start 200
// and end 255 give 455 / 2 = 227.
void CGTPreset::SetDefaultValue()
{
    if (IsPresetTypeDefaultAtEnd(nType))
        ucDmxDefault = ucDmxEnd;
    else
        ucDmxDefault = static_cast<uchar>((int(ucDmxStart) + int(ucDmxEnd)) / 2);
}

bool CGTPreset::CanBeDefaultPreset() const
{
    return CanPresetTypeBeDefault(nType);
}

void CGTPreset::CheckValidDefaultPreset()
{
    if (!CanBeDefaultPreset())
        bDefaultPreset = false;
}

int CGTPreset::ConvertParam(int a, int b, int c)
{
    if (b == 0)
        return 0;
    // The product is taken in 64 bits so large scales cannot overflow before the division: 50 on a
    // scale of 100 to a scale of 255 gives 12750 / 100 = 127, and -5 x 3 / 2 gives -7.
    const qint64 value = qint64(a) * qint64(c) / qint64(b);
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(value);
}

// Two presets of one kind match on the fields that identify that kind; the DMX bounds never take
// part, so the same gobo at another range still matches.
bool CGTPreset::IsSamePreset(const CGTPreset* other) const
{
    if (!other || nType != other->nType)
        return false;
    switch (nType)
    {
    case gtPresetPlain:
        return strName == other->strName;
    case gtPresetColor:
        return clrColor == other->clrColor;
    case gtPresetHalfColor:
        return clrColor == other->clrColor && clrColor2 == other->clrColor2;
    case gtPresetGobo:
        return strIcon == other->strIcon && strName == other->strName;
    default:
        return nEffectType == other->nEffectType && strName == other->strName;
    }
}
