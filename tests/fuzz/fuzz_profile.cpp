// Arbitrary bytes as a profile file. The first byte chooses the suffix (bit 0: ".gtp" shifted,
// else ".vkp" hexadecimal UTF-16) and the reading (bit 1: fast); the rest is the file. Opening must
// not crash, must leave at least one mode and links only within each mode, and a fully read
// profile must save and read back with the same channels in each mode.
#include "files/gtfile.h"
#include "model/gtchannel.h"
#include "model/gtmode.h"
#include "model/gtpreset.h"
#include "model/gtprofile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace
{
QTemporaryDir* g_dir = nullptr;

void CheckLinks(const CGTProfile& profile)
{
    for (const CGTMode* mode : profile.modeArray)
    {
        auto inMode = [mode](const CGTChannel* channel)
        { return !channel || mode->channelArray.contains(const_cast<CGTChannel*>(channel)); };
        for (const CGTChannel* channel : mode->channelArray)
        {
            if (!inMode(channel->p16BitsChannel) || !inMode(channel->p2PresetsChannel))
                abort();
            QList<CGTPreset*> presets = channel->presetArray;
            if (channel->pPresets2Channel)
                presets += channel->pPresets2Channel->presetArray;
            for (const CGTPreset* preset : presets)
                if (!inMode(preset->pFineChannel) || !inMode(preset->pTargetChannel))
                    abort();
            for (int level = 0; level < 256; level += 51)
                channel->Get2RangePresetFromDmx(uchar(level), uchar(255 - level));
        }
    }
}

QList<qsizetype> ChannelCounts(const CGTProfile& profile)
{
    QList<qsizetype> counts;
    for (const CGTMode* mode : profile.modeArray)
        if (!mode->channelArray.isEmpty())
            counts.append(mode->channelArray.size());
    return counts;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    if (!g_dir)
        g_dir = new QTemporaryDir;
    const bool shifted = data[0] & 1;
    const bool fast = data[0] & 2;
    const QString path = g_dir->filePath(shifted ? "Profiles/LED/Fuzz.gtp" : "Profiles/LED/Fuzz.vkp");
    QDir().mkpath(QFileInfo(path).path());
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            abort();
        file.write(reinterpret_cast<const char*>(data + 1), qint64(size - 1));
    }

    CGTProfile profile(path, "F/", fast);
    if (profile.modeArray.isEmpty() || profile.strPath != (shifted ? "LED/Fuzz.gtp" : "LED/Fuzz.vkp"))
        abort();
    if (fast)
        return 0;
    CheckLinks(profile);
    CGTProfile copy(profile);
    CheckLinks(copy);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!profile.SaveAs(&buffer))
        abort();
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    CGTFile document("1.0");
    QString error;
    CGTProfile again("F/");
    if (!document.Read(&buffer, gtFileHexUtf16, error) || !document.ReadProfile(&again))
        abort();
    again.UpdateChannelsPtrs();
    if (ChannelCounts(again) != ChannelCounts(profile))
        abort();
    return 0;
}
