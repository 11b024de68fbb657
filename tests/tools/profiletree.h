#pragma once

#include "files/gtfile.h"
#include "base/gtpaths.h"
#include "model/gtchannel.h"
#include "model/gtmode.h"
#include "model/gtpreset.h"
#include "model/gtprofile.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// A temporary working folder holding a few current preset pictures, and profile trees made with the
// program's own writers: ".vkp" profiles through SaveAs, old ".gtp" ones as the XML of the profile
// writer shifted by the Encode file tool.
struct CProfileTree
{
    QTemporaryDir dir;

    CProfileTree()
    {
        CGTPaths::SetWorkFolder(dir.path());
        for (const char* picture : {"System/Gobos/Classic/Classic0001.png", "System/Presets/Undef.png"})
            Write(picture, "png");
    }
    ~CProfileTree() { CGTPaths::Reset(); }

    QString Path(const QString& relative) const { return dir.filePath(relative); }

    void Write(const QString& relative, const QByteArray& bytes) const
    {
        QVERIFY(WriteFileBytes(Path(relative), bytes));
    }

    QByteArray Read(const QString& relative) const { return ReadFileBytes(Path(relative)); }

    // A gobo channel with one preset per picture and, when `second` is given, a control channel
    // whose level chooses a second preset list holding those pictures.
    static void Fill(CGTProfile& profile, const QStringList& pictures, const QStringList& second)
    {
        CGTMode* mode = profile.modeArray.first();
        auto addChannel = [mode](gtChannelType type)
        {
            auto* channel = new CGTChannel;
            channel->nType = type;
            channel->nIndex = int(mode->channelArray.size());
            mode->channelArray.append(channel);
            return channel;
        };
        auto addPresets = [](CGTChannel* channel, const QStringList& icons)
        {
            for (const QString& icon : icons)
            {
                auto* preset = new CGTPreset;
                preset->nType = gtPresetGobo;
                preset->strName = QStringLiteral("Gobo");
                preset->strIcon = icon;
                preset->nIndex = int(channel->presetArray.size());
                channel->presetArray.append(preset);
            }
        };
        CGTChannel* gobo = addChannel(gtChannelGoboWheel);
        addPresets(gobo, pictures);
        if (!second.isEmpty())
        {
            addChannel(gtChannelControl);
            gobo->b2Presets = true;
            gobo->n2PresetsIndex = 1;
            gobo->nNbRanges = 1;
            gobo->rangeMinArray = QByteArray(1, char(0));
            gobo->rangeMaxArray = QByteArray(1, char(127));
            gobo->pPresets2Channel = new CGTChannel;
            addPresets(gobo->pPresets2Channel, second);
        }
        profile.UpdateChannelsPtrs();
    }

    // A profile naming the pictures, at `relative`: a ".gtp" suffix in any letter case gives the old
    // shifted form.
    void Profile(const QString& relative, const QStringList& pictures, const QStringList& second = {}) const
    {
        CGTProfile profile(QStringLiteral(":/GTProject/Images/Fixtures/"));
        Fill(profile, pictures, second);
        const QString path = Path(relative);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        if (QFileInfo(path).suffix().toLower() != QLatin1String("gtp"))
        {
            QVERIFY(profile.SaveAs(path));
            return;
        }
        const QString xml = Path(QStringLiteral("scratch/Old.xml"));
        QVERIFY(QDir().mkpath(QFileInfo(xml).path()));
        CGTFile document(QStringLiteral("1.0"));
        document.Init();
        document.WriteProfile(&profile, true);
        QVERIFY(document.WriteFile(xml, gtFileXml));
        QVERIFY(CGTFile::EncodeFile(xml));
        QFile::remove(path);
        QVERIFY(QFile::rename(Path(QStringLiteral("scratch/Old_enc.xml")), path));
    }

    // The preset pictures of the profile at `relative` as the program opens it, first list then second;
    // "unreadable" when it does not open.
    QStringList Pictures(const QString& relative) const
    {
        CGTProfile profile(QStringLiteral(":/GTProject/Images/Fixtures/"));
        if (!profile.Open(Path(relative), false))
            return {QStringLiteral("unreadable")};
        return Pictures(profile);
    }

    // The preset pictures of an opened profile, first list then second.
    static QStringList Pictures(const CGTProfile& profile)
    {
        QStringList pictures;
        for (const CGTChannel* channel : profile.modeArray.first()->channelArray)
        {
            for (const CGTPreset* preset : channel->presetArray)
                pictures << preset->strIcon;
            if (channel->pPresets2Channel)
                for (const CGTPreset* preset : channel->pPresets2Channel->presetArray)
                    pictures << preset->strIcon;
        }
        return pictures;
    }
};
