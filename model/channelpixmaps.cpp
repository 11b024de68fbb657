/*
 * Builds one 24-pixel icon per preset of a channel, in the constructor only, and hands them out by
 * preset pointer. Color presets get a square filled with their color, with its right half in the
 * second color for half-color presets, and a grey outline. Other presets load their icon file, or
 * the shared undefined-preset icon when they have none or it fails to load. Presets added to the
 * channel later have no icon of their own until a new object is built.
 */
#include "model/channelpixmaps.h"

#include "base/picturenames.h"
#include "base/gtpaths.h"
#include "files/picturefile.h"
#include "model/gtchannel.h"
#include "model/gtpreset.h"

#include <QDir>
#include <QPainter>

namespace
{
constexpr int ICON_SIZE = 24;

// Icon paths are relative to the working folder; absolute and resource paths are used as they are.
QString IconFile(const QString& path)
{
    // A leading ':' marks a Qt resource path; any other relative path is joined to the working
    // folder.
    if (path.startsWith(QLatin1Char(':')) || QDir::isAbsolutePath(path))
        return path;
    return CGTPaths::WorkFolder() + QLatin1Char('/') + path;
}

void Outline(QPixmap& pixmap)
{
    QPainter painter(&pixmap);
    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, ICON_SIZE - 2, ICON_SIZE - 2);
}
} // namespace

QPixmap CChannelPixmaps::UndefPixmap()
{
    // Kept for the life of the process: a pixmap must not outlive the application object.
    static const QPixmap* undef = new QPixmap(GTLoadPixmap(IconFile(QLatin1String(GTPictures::PresetUndef))));
    // Every caller gets a copy of the one pixmap loaded on the first call.
    return *undef;
}

CChannelPixmaps::CChannelPixmaps(CGTChannel* channel) : nNbPresets(0), pChannel(channel)
{
    if (!channel)
        return;
    nNbPresets = channel->presetArray.size();
    for (const CGTPreset* preset : channel->presetArray)
    {
        QPixmap pixmap;
        // The outline is drawn over the fill, so both color kinds get the same grey border.
        if (preset->nType == gtPresetColor || preset->nType == gtPresetHalfColor)
        {
            pixmap = QPixmap(ICON_SIZE, ICON_SIZE);
            pixmap.fill(preset->clrColor);
            if (preset->nType == gtPresetHalfColor)
            {
                QPainter painter(&pixmap);
                painter.fillRect(ICON_SIZE / 2, 0, ICON_SIZE / 2, ICON_SIZE, preset->clrColor2);
            }
            Outline(pixmap);
        }
        else
        {
            if (!preset->strIcon.isEmpty())
                pixmap = GTLoadPixmap(IconFile(preset->strIcon));
            if (pixmap.isNull())
                pixmap = UndefPixmap();
        }
        pixmapArray.append(pixmap);
    }
}

QPixmap CChannelPixmaps::GetPixmap(CGTPreset* preset) const
{
    if (pChannel && preset)
    {
        // The scan stops at the shortest of the three lengths, so it cannot index past pixmapArray
        // if the channel's preset list changed after construction; a preset beyond that point gets
        // the fallback icon.
        const int n = qMin<qsizetype>(nNbPresets, qMin(pChannel->presetArray.size(), pixmapArray.size()));
        for (int i = 0; i < n; ++i)
        {
            if (pChannel->presetArray[i] == preset)
                return pixmapArray[i];
        }
    }
    return UndefPixmap();
}
