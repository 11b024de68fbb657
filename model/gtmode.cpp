/*
 * Owns a mode's channels and keeps every link between them inside the mode. Copying clones each
 * channel, which carries its source's partner pointers, so copy and assignment both end with
 * UpdateChannelsPtrs, which rebuilds the 16-bit, two-list and preset links from the stored
 * indexes.
 */
#include "model/gtmode.h"

#include "model/gtchannel.h"
#include "model/gtpreset.h"

CGTMode::CGTMode(const CGTMode& other)
{
    CopyMode(other);
    UpdateChannelsPtrs();
}

CGTMode& CGTMode::operator=(const CGTMode& other)
{
    if (this != &other)
    {
        // Release comes first because CopyMode appends to channelArray.
        Release();
        CopyMode(other);
        UpdateChannelsPtrs();
    }
    return *this;
}

CGTMode::~CGTMode()
{
    Release();
}

void CGTMode::CopyMode(const CGTMode& other)
{
    const QList<CGTChannel*> source = other.channelArray; // other may be this mode
    for (const CGTChannel* channel : source)
        channelArray.append(new CGTChannel(*channel));
}

void CGTMode::Release()
{
    qDeleteAll(channelArray);
    channelArray.clear();
}

void CGTMode::UpdateChannelsPtrs()
{
    const int n = channelArray.size();
    // Maps an index to the channel of this mode; -1 or any index past the list gives null.
    auto at = [this, n](int index) -> CGTChannel*
    { return index >= 0 && index < n ? channelArray[index] : nullptr; };
    // Forget every old link first: a copied channel may still point into its source, and a
    // partner link is set from the other channel of the pair.
    for (CGTChannel* channel : channelArray)
    {
        channel->p16BitsChannel = nullptr;
        channel->p2PresetsChannel = nullptr;
        if (channel->pPresets2Channel)
        {
            channel->pPresets2Channel->p16BitsChannel = nullptr;
            channel->pPresets2Channel->p2PresetsChannel = nullptr;
        }
    }
    for (CGTChannel* channel : channelArray)
    {
        if (channel->bMSB || channel->bLSB)
            channel->p16BitsChannel = at(channel->n16BitsIndex);
        if (channel->b2Presets)
        {
            if (CGTChannel* partner = at(channel->n2PresetsIndex))
            {
                channel->p2PresetsChannel = partner;
                // The two-list link is made both ways, and the partner is flagged from this side
                // of the pair.
                partner->p2PresetsChannel = channel;
                partner->b2PresetsPartner = true;
            }
        }
        // Only a coarse channel hands its fine channel to its presets; presets of a fine or 8-bit
        // channel get null, and the second list's presets get the same links as the first list's.
        CGTChannel* fine = channel->bMSB ? at(channel->n16BitsIndex) : nullptr;
        auto link = [&](const QList<CGTPreset*>& presets)
        {
            for (CGTPreset* preset : presets)
            {
                preset->pFineChannel = fine;
                preset->pTargetChannel = at(preset->nTarget);
            }
        };
        link(channel->presetArray);
        if (channel->pPresets2Channel)
            link(channel->pPresets2Channel->presetArray);
    }
}
