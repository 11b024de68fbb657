/*
 * Answers every question about a channel type or a preset kind from two constant tables indexed by
 * the enum value. Each channel row gives a display name, an icon file, rule bits, the light role,
 * the beam list, the beam part and, for the head of a palette group, that group; each preset row
 * gives rule bits and a file group. ChannelInfo sends an out-of-range type to row 0, while
 * PresetInfo returns null and the preset answers fall back to false and gtGroupNone. Each public
 * function reads one column.
 */
#include "model/gtprofiletypes.h"

#include "base/picturenames.h"

namespace
{
// Bits combined in a channel row's rules field; each is read by one public test, NoPresets through
// its negation in CanChannelTypeHavePresets.
enum ChannelRule
{
    PanTilt = 0x1,
    Colour = 0x2,
    NoPresets = 0x4,
    ColourRange = 0x8,
    MasterDimmed = 0x10
};

// A palette group: how many types from its head on, its name and its icon's path.
struct ChannelGroup
{
    // A group takes in its head and the size - 1 types that follow it in enum order, so its
    // members must sit in consecutive rows: the group of size 3 headed by Red covers Red, Green
    // and Blue.
    int size;
    const char* name;
    const char* icon;
};

const ChannelGroup kPanTilt{2, "Pan / Tilt", GTPictures::ChannelsXy};
const ChannelGroup kRgb{3, "RGB", GTPictures::ChannelsRgb};
const ChannelGroup kCmy{3, "CMY", GTPictures::ChannelsCmy};

struct ChannelTypeInfo
{
    const char* name;
    const char* icon;
    int rules;
    gtLightRole light;
    gtBeamList list;
    gtBeamPart part;
    const ChannelGroup* group; // null but for a group's head
};

// Row i describes the channel type of value i, so a new type needs its row at that same place;
// only the first type of a group points at the group.
const ChannelTypeInfo kChannelTypes[gtChannelTypeCount] = {
    {"Undef", "Undef.png", 0, gtLightNone, gtListNone, gtPartNone, nullptr},
    {"Pan", "Pan.png", PanTilt | NoPresets, gtLightNone, gtListPan, gtPartPosition, &kPanTilt},
    {"Tilt", "Tilt.png", PanTilt | NoPresets, gtLightNone, gtListTilt, gtPartNone, nullptr},
    {"Roller X", "RollerX.png", PanTilt | NoPresets, gtLightNone, gtListNone, gtPartPosition, nullptr},
    {"Roller Y", "RollerY.png", 0, gtLightNone, gtListNone, gtPartNone, nullptr},
    {"Color wheel", "ColorWheel.png", 0, gtLightNone, gtListNone, gtPartNone, nullptr},
    {"Color Wheel Rot", "ColorWheelRot.png", 0, gtLightNone, gtListNone, gtPartNone, nullptr},
    {"Dimmer", "Dimmer.png", MasterDimmed, gtLightBeam, gtListNone, gtPartDimmer, nullptr},
    {"Gobo wheel", "GoboWheel.png", 0, gtLightNone, gtListNone, gtPartNone, nullptr},
    {"Gobo Rot", "GoboRot.png", 0, gtLightNone, gtListNone, gtPartNone, nullptr},
    {"Gobo Index", "GoboIndex.png", 0, gtLightNone, gtListNone, gtPartNone, nullptr},
    {"Gobo Shake", "GoboShake.png", 0, gtLightNone, gtListNone, gtPartNone, nullptr},
    {"Gobo Wheel Rot", "GoboWheelRot.png", 0, gtLightNone, gtListNone, gtPartNone, nullptr},
    {"Iris", "Iris.png", 0, gtLightBeam, gtListNone, gtPartNone, nullptr},
    {"Zoom", "Zoom.png", 0, gtLightBeam, gtListNone, gtPartNone, nullptr},
    {"Shutter", "Shutter.png", 0, gtLightBeam, gtListNone, gtPartShutter, nullptr},
    {"Focus", "Focus.png", 0, gtLightNone, gtListNone, gtPartNone, nullptr},
    {"Frost", "Frost.png", 0, gtLightNone, gtListNone, gtPartNone, nullptr},
    {"Speed", "Speed.png", 0, gtLightNone, gtListNone, gtPartNone, nullptr},
    {"Prism", "Prism.png", 0, gtLightNone, gtListNone, gtPartNone, nullptr},
    {"Prism Rot", "PrismRot.png", 0, gtLightNone, gtListNone, gtPartNone, nullptr},
    {"Prism Index", "PrismIndex.png", 0, gtLightNone, gtListNone, gtPartNone, nullptr},
    {"Lamp", "Lamp.png", 0, gtLightBeam, gtListNone, gtPartNone, nullptr},
    {"Filter", "Filter.png", 0, gtLightNone, gtListNone, gtPartNone, nullptr},
    {"Smoke", "Smoke.png", 0, gtLightNone, gtListNone, gtPartNone, nullptr},
    {"Red", "Red.png", Colour | NoPresets | MasterDimmed, gtLightAdditive, gtListRed, gtPartColor, &kRgb},
    {"Green", "Green.png", Colour | NoPresets | MasterDimmed, gtLightAdditive, gtListGreen, gtPartNone,
     nullptr},
    {"Blue", "Blue.png", Colour | NoPresets | MasterDimmed, gtLightAdditive, gtListBlue, gtPartNone, nullptr},
    {"Cyan", "Cyan.png", Colour | NoPresets, gtLightSubtractive, gtListRed, gtPartColor, &kCmy},
    {"Magenta", "Magenta.png", Colour | NoPresets, gtLightSubtractive, gtListGreen, gtPartNone, nullptr},
    {"Yellow", "Yellow.png", Colour | NoPresets, gtLightSubtractive, gtListBlue, gtPartNone, nullptr},
    {"White / Amber", "White.png", Colour | NoPresets | ColourRange | MasterDimmed, gtLightAdditive,
     gtListWhite, gtPartNone, nullptr},
    {"Color Dimmer", "ColorDimmer.png", NoPresets | ColourRange | MasterDimmed, gtLightAdditive, gtListNone,
     gtPartDimmer, nullptr},
    {"Macro", "Macro.png", 0, gtLightNone, gtListNone, gtPartNone, nullptr},
    {"Control", "Control.png", 0, gtLightNone, gtListNone, gtPartNone, nullptr},
};

const ChannelTypeInfo& ChannelInfo(gtChannelType type)
{
    const int value = static_cast<int>(type);
    // Any value below 0 or past the table falls back to row 0, so -1, for example, reads as the
    // Undef row.
    return kChannelTypes[value >= 0 && value < gtChannelTypeCount ? value : 0];
}

// Bits of a preset row: CanBeDefault lets a preset keep its default mark through
// CheckValidDefaultPreset, and DefaultAtEnd makes SetDefaultValue take the range end instead of
// the midpoint.
enum PresetRule
{
    CanBeDefault = 0x1,
    DefaultAtEnd = 0x2
};

struct PresetKindInfo
{
    int rules;
    gtPresetFileGroup group;
};

// Row i describes the preset kind of value i. A row with both bits, like row 4, lets its presets
// stay default and puts their default level at the range end, a range of 0 to 255 giving 255.
const PresetKindInfo kPresetKinds[gtPresetTypeCount] = {
    {CanBeDefault, gtGroupNone},                  // 0 plain
    {0, gtGroupColor},                            // 1 colour
    {0, gtGroupColors},                           // 2 half colour
    {0, gtGroupRotTarget},                        // 3 colour wheel rotation
    {CanBeDefault | DefaultAtEnd, gtGroupMinMax}, // 4 dimmer
    {CanBeDefault, gtGroupMin},                   // 5
    {CanBeDefault, gtGroupRot},                   // 6 dimmer pulse
    {0, gtGroupGobo},                             // 7 gobo
    {0, gtGroupRotTarget},                        // 8 gobo rotation
    {0, gtGroupRotTarget},                        // 9 gobo index
    {0, gtGroupRotTarget},                        // 10 gobo shake
    {0, gtGroupRotTarget},                        // 11 gobo wheel rotation
    {CanBeDefault | DefaultAtEnd, gtGroupMinMax}, // 12 iris
    {CanBeDefault, gtGroupMin},                   // 13
    {0, gtGroupRot},                              // 14 iris pulse
    {CanBeDefault | DefaultAtEnd, gtGroupMinMax}, // 15 zoom
    {CanBeDefault, gtGroupMin},                   // 16
    {0, gtGroupEffect},                           // 17 lamp on
    {0, gtGroupEffect},                           // 18 lamp off
    {CanBeDefault, gtGroupNone},                  // 19 shutter open
    {CanBeDefault, gtGroupNone},                  // 20 shutter closed
    {0, gtGroupRot},                              // 21 strob
    {0, gtGroupRot},                              // 22 flash
    {0, gtGroupNone},                             // 23 blackout while moving
    {0, gtGroupNone},                             // 24 focus
    {0, gtGroupNone},                             // 25
    {CanBeDefault, gtGroupMinMax},                // 26 frost
    {CanBeDefault, gtGroupMin},                   // 27
    {0, gtGroupRotTarget},                        // 28 speed
    {0, gtGroupRotTarget},                        // 29
    {0, gtGroupRotTarget},                        // 30
    {0, gtGroupPrism},                            // 31 prism
    {0, gtGroupRotTarget},                        // 32 prism rotation
    {0, gtGroupRotTarget},                        // 33 prism index
    {0, gtGroupMinMax},                           // 34 filter
    {0, gtGroupMinColor},                         // 35
    {0, gtGroupRot},                              // 36 roller rotation
    {0, gtGroupMinMax},                           // 37 smoke
    {0, gtGroupMin},                              // 38
    {0, gtGroupRot},                              // 39 frost pulse
    {0, gtGroupNone},                             // 40 zoom pulse
};

const PresetKindInfo* PresetInfo(gtPresetType type)
{
    const int value = static_cast<int>(type);
    // Unlike ChannelInfo, an unknown kind gives null rather than a fallback row.
    return value >= 0 && value < gtPresetTypeCount ? &kPresetKinds[value] : nullptr;
}
} // namespace

QString GetChannelName(gtChannelType type)
{
    // An out-of-range type gives the name of row 0, Undef.
    return QString::fromUtf8(ChannelInfo(type).name);
}

QString GetChannelIconPath(gtChannelType type, const QString& folder)
{
    return folder + QString::fromUtf8(ChannelInfo(type).icon);
}

bool IsPanTiltChannelType(gtChannelType type)
{
    return ChannelInfo(type).rules & PanTilt;
}

bool IsColorChannelType(gtChannelType type)
{
    return ChannelInfo(type).rules & Colour;
}

// The one test answered by a missing bit: types without NoPresets, Undef included, may have
// presets.
bool CanChannelTypeHavePresets(gtChannelType type)
{
    return !(ChannelInfo(type).rules & NoPresets);
}

bool HasChannelColorRange(gtChannelType type)
{
    return ChannelInfo(type).rules & ColourRange;
}

bool IsMasterDimmedChannelType(gtChannelType type)
{
    return ChannelInfo(type).rules & MasterDimmed;
}

gtLightRole GetChannelLightRole(gtChannelType type)
{
    return ChannelInfo(type).light;
}

gtBeamList GetChannelBeamList(gtChannelType type)
{
    return ChannelInfo(type).list;
}

gtBeamPart GetChannelBeamPart(gtChannelType type)
{
    return ChannelInfo(type).part;
}

// Only a group's head gives a list, counted up from its own value: Red gives Red, Green and Blue,
// while Green, not a head, gives an empty list.
QList<gtChannelType> GetChannelGroup(gtChannelType type)
{
    QList<gtChannelType> group;
    const ChannelGroup* head = ChannelInfo(type).group;
    for (int i = 0; head && i < head->size; ++i)
        group.append(gtChannelType(type + i));
    return group;
}

QString GetChannelPaletteName(gtChannelType type)
{
    const ChannelTypeInfo& info = ChannelInfo(type);
    // A group's head is named after its group, such as RGB for Red; every other type keeps its own
    // name.
    return QString::fromUtf8(info.group ? info.group->name : info.name);
}

QString GetChannelPaletteIcon(gtChannelType type)
{
    const ChannelTypeInfo& info = ChannelInfo(type);
    // A group icon is returned as its stored path, while a single type's icon file is joined to
    // the channels folder, such as that folder followed by Dimmer.png.
    return info.group ? QString::fromUtf8(info.group->icon)
                      : GetChannelIconPath(type, QLatin1String(GTPictures::ChannelsFolder));
}

// Unknown kinds can never be default.
bool CanPresetTypeBeDefault(gtPresetType type)
{
    const PresetKindInfo* info = PresetInfo(type);
    return info && (info->rules & CanBeDefault);
}

bool IsPresetTypeDefaultAtEnd(gtPresetType type)
{
    const PresetKindInfo* info = PresetInfo(type);
    // False for unknown kinds, so SetDefaultValue gives them the midpoint.
    return info && (info->rules & DefaultAtEnd);
}

gtPresetFileGroup GetPresetFileGroup(gtPresetType type)
{
    const PresetKindInfo* info = PresetInfo(type);
    // Unknown kinds fall in gtGroupNone, as row 0 does.
    return info ? info->group : gtGroupNone;
}
