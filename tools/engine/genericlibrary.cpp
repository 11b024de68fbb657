/*
 * Builds the starter profiles in memory with the profile model and saves each one through
 * CFixtureProfile::SaveAs. kProfiles pairs each file name with a builder. FileNames lists the
 * names in table order. Write runs each builder on a fresh profile, sets picture index 0,
 * refreshes the picture path and the channel pointers, and saves. The builders fill only
 * modeArray[0], which they take to exist in a default-built profile. The channel and preset
 * helpers number each new item by its position, so the order of calls sets every index.
 */
#include "tools/engine/genericlibrary.h"

#include "base/picturenames.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/gtmode.h"
#include "model/gtpreset.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <memory>

namespace
{
// Fixture types and picture indexes of the profile model (LED/LEDn.png, MH/MHn.png).
constexpr int kTypeLed = 0;
constexpr int kTypeTrad = 1;
constexpr int kTypeMovingHead = 3;

// nIndex is the size before the append, so channels are numbered 0, 1, 2… in the order they are
// added.
CGTChannel* AddChannel(CGTMode* mode, gtChannelType type, const QString& name)
{
    auto* channel = new CGTChannel;
    channel->nType = type;
    channel->strName = name;
    channel->nIndex = mode->channelArray.size();
    mode->channelArray.append(channel);
    return channel;
}

// A coarse channel and its fine channel, paired as one 16-bit value.
void AddChannel16(CGTMode* mode, gtChannelType type, const QString& name)
{
    // Coarse first, then fine: for Pan as the first channel, coarse is 0 and fine is 1, and each
    // names the other through n16BitsIndex.
    CGTChannel* coarse = AddChannel(mode, type, name);
    // The fine channel takes the coarse name behind a micro sign.
    CGTChannel* fine = AddChannel(mode, type, QStringLiteral("\u00b5 ") + name);
    coarse->bMSB = true;
    coarse->n16BitsIndex = fine->nIndex;
    fine->bLSB = true;
    fine->n16BitsIndex = coarse->nIndex;
}

// Numbers the preset by position, like AddChannel. start and end are stored as uchar, so they must
// lie in 0..255.
CGTPreset* AddPreset(CGTChannel* channel, gtPresetType type, const QString& name, int start, int end)
{
    auto* preset = new CGTPreset;
    preset->nType = type;
    preset->strName = name;
    preset->nIndex = channel->presetArray.size();
    preset->ucDmxStart = uchar(start);
    preset->ucDmxEnd = uchar(end);
    // UpdateParams and SetDefaultValue run before the preset joins the channel.
    preset->UpdateParams(0);
    preset->SetDefaultValue();
    channel->presetArray.append(preset);
    return preset;
}

// The White / Amber and Color Dimmer channels show the colours of their levels 0 and 255.
void SetColorRange(CGTChannel* channel, const QColor& max)
{
    channel->clrColorMin = Qt::black;
    channel->clrColorMax = max;
}

void AddRgb(CGTMode* mode)
{
    SetColorRange(AddChannel(mode, gtChannelRed, QStringLiteral("Red")), Qt::red);
    SetColorRange(AddChannel(mode, gtChannelGreen, QStringLiteral("Green")), Qt::green);
    SetColorRange(AddChannel(mode, gtChannelBlue, QStringLiteral("Blue")), Qt::blue);
}

void BuildDimmer(CFixtureProfile& profile)
{
    profile.nFixtType = kTypeTrad;
    profile.nShapeType = gtShapeCircle;
    // One dimmer preset over the whole range 0..255.
    AddChannel(profile.modeArray[0], gtChannelDimmer, QStringLiteral("Dimmer"))
        ->AddDimmerPreset(0, 255, true);
}

void BuildRgb(CFixtureProfile& profile)
{
    profile.nFixtType = kTypeLed;
    profile.nShapeType = gtShapeCircle;
    AddRgb(profile.modeArray[0]);
}

void BuildRgbw(CFixtureProfile& profile)
{
    BuildRgb(profile);
    // White is appended after Red, Green and Blue, so its index is 3.
    SetColorRange(AddChannel(profile.modeArray[0], gtChannelWhite, QStringLiteral("White")), Qt::white);
}

// The channel layout comes out as Pan 0 and 1, Tilt 2 and 3, Dimmer 4, Shutter 5, Colour wheel 6,
// Gobo wheel 7.
void BuildMovingHead(CFixtureProfile& profile)
{
    profile.nFixtType = kTypeMovingHead;
    profile.nShapeType = gtShapeCircle;
    profile.nAmpliPan = 540;
    profile.nAmpliTilt = 270;
    CGTMode* mode = profile.modeArray[0];
    AddChannel16(mode, gtChannelPan, QStringLiteral("Pan"));
    AddChannel16(mode, gtChannelTilt, QStringLiteral("Tilt"));
    AddChannel(mode, gtChannelDimmer, QStringLiteral("Dimmer"))->AddDimmerPreset(0, 255, true);

    CGTChannel* shutter = AddChannel(mode, gtChannelShutter, QStringLiteral("Shutter"));
    // The three shutter ranges 0–31, 32–63 and 64–255 leave no level uncovered.
    AddPreset(shutter, gtPresetShutterClosed, QStringLiteral("Closed"), 0, 31)->strIcon =
        QLatin1String(GTPictures::PresetShutterClosed);
    CGTPreset* open = AddPreset(shutter, gtPresetShutterOpen, QStringLiteral("Open"), 32, 63);
    open->strIcon = QLatin1String(GTPictures::PresetShutterOpen);
    // Open is the shutter's default preset.
    open->bDefaultPreset = true;
    AddPreset(shutter, gtPresetStrob, QStringLiteral("Strobe"), 64, 255)->strIcon =
        QLatin1String(GTPictures::PresetShutterStrobe);

    // Eight slots of 32 levels on each wheel.
    struct Colour
    {
        const char* name;
        QRgb rgb;
    };
    static const Colour colours[8] = {{"White", 0xffffff},  {"Red", 0xff0000},    {"Orange", 0xff8000},
                                      {"Yellow", 0xffff00}, {"Green", 0x00ff00},  {"Cyan", 0x00ffff},
                                      {"Blue", 0x0000ff},   {"Magenta", 0xff00ff}};
    CGTChannel* wheel = AddChannel(mode, gtChannelColorWheel, QStringLiteral("Colour wheel"));
    // Slot i covers 32 * i to 32 * i + 31; for i = 7 that is 224..255, so the eight slots fill
    // 0..255 exactly.
    for (int i = 0; i < 8; ++i)
        AddPreset(wheel, gtPresetColor, QLatin1String(colours[i].name), 32 * i, 32 * i + 31)->clrColor =
            QColor(colours[i].rgb);

    CGTChannel* gobos = AddChannel(mode, gtChannelGoboWheel, QStringLiteral("Gobo wheel"));
    for (int i = 0; i < 8; ++i)
    {
        // Reads GTPictures::StarterGobos[0] to [7], so that array must hold at least eight
        // entries.
        const QString icon = QLatin1String(GTPictures::StarterGobos[i]);
        // The preset name is the icon's file name without folder or extension.
        AddPreset(gobos, gtPresetGobo, QFileInfo(icon).baseName(), 32 * i, 32 * i + 31)->strIcon = icon;
    }
}

struct Entry
{
    const char* file;
    std::function<void(CFixtureProfile&)> build;
};

// Table order is the order FileNames returns.
const Entry kProfiles[] = {
    {"Dimmer.vkp", BuildDimmer},
    {"RGB.vkp", BuildRgb},
    {"RGBW.vkp", BuildRgbw},
    {"Moving Head 16-bit.vkp", BuildMovingHead},
};
} // namespace

QStringList GenericLibrary::FileNames()
{
    QStringList names;
    for (const Entry& entry : kProfiles)
        names << QLatin1String(entry.file);
    return names;
}

bool GenericLibrary::Write(const QString& folder)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return false;
    bool ok = true;
    for (const Entry& entry : kProfiles)
    {
        CFixtureProfile profile;
        entry.build(profile);
        // Every profile gets picture index 0, and the picture path is then rebuilt from it.
        profile.nPictureIndex = 0;
        profile.UpdateProfilePicturePath();
        // Done once all channels exist, so no pointer is missing.
        profile.UpdateChannelsPtrs();
        // SaveAs is called before && ok is evaluated, so one failed save still lets every later
        // file be written.
        ok = profile.SaveAs(QDir(folder).filePath(QLatin1String(entry.file))) && ok;
    }
    // True only when every save succeeded.
    return ok;
}
