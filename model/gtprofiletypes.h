#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// Channel types of a fixture profile. Stored in profile files as a decimal number; a file may
// carry any number, so the enumeration has a fixed 32-bit base and unknown values are "Undef".
enum gtChannelType : qint32
{
    gtChannelUndef = 0,
    gtChannelPan = 1,
    gtChannelTilt = 2,
    gtChannelRollerX = 3,
    gtChannelRollerY = 4,
    gtChannelColorWheel = 5,
    gtChannelColorWheelRot = 6,
    gtChannelDimmer = 7,
    gtChannelGoboWheel = 8,
    gtChannelGoboRot = 9,
    gtChannelGoboIndex = 10,
    gtChannelGoboShake = 11,
    gtChannelGoboWheelRot = 12,
    gtChannelIris = 13,
    gtChannelZoom = 14,
    gtChannelShutter = 15,
    gtChannelFocus = 16,
    gtChannelFrost = 17,
    gtChannelSpeed = 18,
    gtChannelPrism = 19,
    gtChannelPrismRot = 20,
    gtChannelPrismIndex = 21,
    gtChannelLamp = 22,
    gtChannelFilter = 23,
    gtChannelSmoke = 24,
    gtChannelRed = 25,
    gtChannelGreen = 26,
    gtChannelBlue = 27,
    gtChannelCyan = 28,
    gtChannelMagenta = 29,
    gtChannelYellow = 30,
    gtChannelWhite = 31, // "White / Amber"
    gtChannelColorDimmer = 32,
    gtChannelMacro = 33,
    gtChannelControl = 34,
    gtChannelTypeCount = 35
};

// Kinds of presets. The kind decides the default parameter range, whether the preset may be the
// channel's default preset, its default DMX value and which parameters its file element keeps.
// Kinds named "...Level" and gtPresetSpeed2 are not offered by the preset catalogue; files may
// still carry them.
enum gtPresetType : qint32
{
    gtPresetPlain = 0,
    gtPresetColor = 1,
    gtPresetHalfColor = 2,
    gtPresetColorWheelRot = 3,
    gtPresetDimmer = 4,
    gtPresetDimmerLevel = 5,
    gtPresetDimmerPulse = 6,
    gtPresetGobo = 7,
    gtPresetGoboRot = 8,
    gtPresetGoboIndex = 9,
    gtPresetGoboShake = 10,
    gtPresetGoboWheelRot = 11,
    gtPresetIris = 12,
    gtPresetIrisLevel = 13,
    gtPresetIrisPulse = 14,
    gtPresetZoom = 15,
    gtPresetZoomLevel = 16,
    gtPresetLampOn = 17,
    gtPresetLampOff = 18,
    gtPresetShutterOpen = 19,
    gtPresetShutterClosed = 20,
    gtPresetStrob = 21,
    gtPresetFlash = 22,
    gtPresetBlackoutMoving = 23,
    gtPresetFocus = 24,
    gtPresetFocusLevel = 25,
    gtPresetFrost = 26,
    gtPresetFrostLevel = 27,
    gtPresetSpeed = 28,
    gtPresetSpeed2 = 29,
    gtPresetSpeedLevel = 30,
    gtPresetPrism = 31,
    gtPresetPrismRot = 32,
    gtPresetPrismIndex = 33,
    gtPresetFilter = 34,
    gtPresetFilterLevel = 35,
    gtPresetRollerRot = 36,
    gtPresetSmoke = 37,
    gtPresetSmokeLevel = 38,
    gtPresetFrostPulse = 39,
    gtPresetZoomPulse = 40,
    gtPresetTypeCount = 41
};

// The 2-D view's shape of a fixture.
enum gtShapeType : qint32
{
    gtShapeRect = 0,
    gtShapeCircle = 1,
    gtShapeHexa = 2,
    gtShapeTriangle = 3
};

// Which parameters a preset element of a profile file carries besides the common ones.
enum gtPresetFileGroup
{
    gtGroupNone,      // nothing more
    gtGroupColor,     // one colour
    gtGroupColors,    // two colours
    gtGroupRotTarget, // target, then the rotation parameters
    gtGroupRot,       // parameter range, level range, effect type, priority
    gtGroupMinMax,    // parameter minimum and maximum
    gtGroupMin,       // parameter minimum
    gtGroupGobo,      // colour, rotary, shake, self-rotary, index and rotation parameters
    gtGroupEffect,    // effect type, and parameter minimum when the type is above 0
    gtGroupPrism,     // prism type, rotary, self-rotary, index and rotation parameters
    gtGroupMinColor   // parameter minimum and colour
};

// What the live board's beam-on and blackout do to a channel of a type.
enum gtLightRole
{
    gtLightNone,        // neither touches it
    gtLightBeam,        // dimmer, iris, zoom, shutter, lamp: beam-on gives the default preset's level
    gtLightAdditive,    // red, green, blue, white / amber, colour dimmer: beam-on gives 255
    gtLightSubtractive, // cyan, magenta, yellow: beam-on gives 0, blackout 255
};

// Which of a profile's per-beam channel lists holds the channels of a type (a cyan channel stands
// in the red list, and so on).
enum gtBeamList
{
    gtListNone,
    gtListPan,
    gtListTilt,
    gtListRed,
    gtListGreen,
    gtListBlue,
    gtListWhite,
};

// The channel that counts a profile's beams: each beam has one of each kind that the profile has.
enum gtBeamPart
{
    gtPartNone,
    gtPartPosition, // pan or roller X
    gtPartDimmer,   // dimmer or colour dimmer
    gtPartShutter,
    gtPartColor, // red or cyan
    gtBeamPartCount
};

// Display name of a channel type; "Undef" for gtChannelUndef and for any value that names no type
// (negative, or gtChannelTypeCount and above).
QString GetChannelName(gtChannelType type);
// `folder` (used unchanged, so it ends with "/") followed by the type's icon file.
QString GetChannelIconPath(gtChannelType type, const QString& folder);

// Rules of the channel types; a value that names no type behaves as gtChannelUndef.
bool IsPanTiltChannelType(gtChannelType type);
bool IsColorChannelType(gtChannelType type);
bool CanChannelTypeHavePresets(gtChannelType type);
// White / Amber and Color Dimmer channels carry the colours of their levels 0 and 255.
bool HasChannelColorRange(gtChannelType type);
// The intensities a stand-alone interface's master dimmer scales: dimmer, red, green, blue,
// white / amber and colour dimmer.
bool IsMasterDimmedChannelType(gtChannelType type);
gtLightRole GetChannelLightRole(gtChannelType type);
gtBeamList GetChannelBeamList(gtChannelType type);
gtBeamPart GetChannelBeamPart(gtChannelType type);
// Red, cyan and pan head a group of the profile editor's palette (red, green, blue; cyan, magenta,
// yellow; pan, tilt), dropped as a whole: the group's types, empty for any other type.
QList<gtChannelType> GetChannelGroup(gtChannelType type);
// The profile editor's palette entry of a type: its group's name and icon for a group head, else
// its own name and its icon in the channel pictures.
QString GetChannelPaletteName(gtChannelType type);
QString GetChannelPaletteIcon(gtChannelType type);

// Rules of the preset kinds; a value that names no kind (negative, or gtPresetTypeCount and above)
// keeps only the common parameters in files (gtGroupNone) and may not be a default.
bool CanPresetTypeBeDefault(gtPresetType type);
bool IsPresetTypeDefaultAtEnd(gtPresetType type);
gtPresetFileGroup GetPresetFileGroup(gtPresetType type);
