#pragma once

#include <QList>

class CGTChannel;

// One mode of a profile: its channels in DMX order.
class CGTMode
{
public:
    CGTMode() = default;
    // A copy holds copies of the channels, linked to each other and never to the source's.
    CGTMode(const CGTMode& other);
    CGTMode& operator=(const CGTMode& other);
    ~CGTMode();

    void CopyMode(const CGTMode& other);
    void Release();
    // Points every partner pointer of the mode's channels and presets at the channel of this mode
    // its index names, or at nothing when the index is out of range.
    void UpdateChannelsPtrs();

    QList<CGTChannel*> channelArray; // owned
};
