// Arbitrary bytes as an "image/gt-preset" or "image/gt-channel" drop from another program: the
// readers must not crash, and whatever they accept must be within the tables, carry a safe icon
// path and a capped picture, and read back the same once written again.
#include "model/dragrecords.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte chooses the reader, so one corpus serves both.
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, int(size - 1));
    const auto pictureOk = [](const QImage& picture)
    {
        return picture.width() <= GTDragRecords::MaxPictureSide &&
               picture.height() <= GTDragRecords::MaxPictureSide;
    };
    if (data[0] & 1)
    {
        GTDragRecords::Channel record;
        if (!GTDragRecords::ReadChannel(bytes, record))
            return 0;
        if (record.type < 0 || record.type >= gtChannelTypeCount || !pictureOk(record.icon))
            abort();
        GTDragRecords::Channel again;
        if (!GTDragRecords::ReadChannel(GTDragRecords::WriteChannel(record), again) ||
            again.type != record.type || again.icon.size() != record.icon.size())
            abort();
        return 0;
    }
    GTDragRecords::Preset record;
    if (!GTDragRecords::ReadPreset(bytes, record))
        return 0;
    if (record.kind < 0 || record.kind >= gtPresetTypeCount || !GTDragRecords::IsSafeIconPath(record.icon) ||
        !pictureOk(record.picture))
        abort();
    GTDragRecords::Preset again;
    if (!GTDragRecords::ReadPreset(GTDragRecords::WritePreset(record), again) || again.kind != record.kind ||
        again.name != record.name || again.icon != record.icon || again.variant != record.variant ||
        again.rgb1 != record.rgb1 || again.rgb2 != record.rgb2)
        abort();
    return 0;
}
