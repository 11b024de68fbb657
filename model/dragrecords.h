#pragma once

#include "model/gtprofiletypes.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// The two drag records of the profile editor, as Qt 4.8 data streams. They may come from another
// program, so the readers refuse anything out of the ordinary: a short or damaged stream, a kind
// or type outside its table, a picture that is not a PNG of at most MaxPictureSide pixels a side,
// an icon path that is not relative under "System/" or that climbs with "..".
namespace GTDragRecords
{
inline constexpr char PresetMime[] = "image/gt-preset";
inline constexpr char ChannelMime[] = "image/gt-channel";
inline constexpr int MaxPictureSide = 1024;

// A palette entry or a preset on its way to the presets column.
struct Preset
{
    QImage picture;
    gtPresetType kind = gtPresetPlain;
    QString name;
    QString icon;
    int variant = 0;
    int rgb1 = 0; // 0xAARRGGBB
    int rgb2 = 0;
};

// A channel type (from the channel-type list or a column of the row) with its icon.
struct Channel
{
    QImage icon;
    gtChannelType type = gtChannelUndef;
};

QByteArray WritePreset(const Preset& record);
bool ReadPreset(const QByteArray& data, Preset& record);
QByteArray WriteChannel(const Channel& record);
bool ReadChannel(const QByteArray& data, Channel& record);
// An icon path a record may carry: empty, or relative under "System/" without "..".
bool IsSafeIconPath(const QString& path);
} // namespace GTDragRecords
