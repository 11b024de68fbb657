#pragma once

#include <QList>
#include <QPixmap>

class CGTChannel;
class CGTPreset;

// The 24 x 24 preset icons of one channel, for the preset buttons of the editors.
class CChannelPixmaps
{
public:
    explicit CChannelPixmaps(CGTChannel* channel);

    // The icon of the preset among the first nNbPresets presets of the channel; the fallback icon
    // when the preset is not there.
    QPixmap GetPixmap(CGTPreset* preset) const;

    // "System/Presets/Undef.png" of the working folder, loaded once.
    static QPixmap UndefPixmap();

    int nNbPresets;
    CGTChannel* pChannel; // not owned
    QList<QPixmap> pixmapArray;
};
