// The starter library shipped in the working folder: what its profiles are once opened, the
// pictures they name, and that the committed files are what the generator writes.
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/gtmode.h"
#include "model/gtpreset.h"
#include "tools/engine/genericlibrary.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace
{
QString ShippedFolder()
{
    return QDir::cleanPath(qEnvironmentVariable("GT_TEST_DATA") + "/resources/WorkFolder");
}

QString LibraryFolder()
{
    return ShippedFolder() + "/Profiles/" + QLatin1String(GenericLibrary::Folder);
}

// The default preset of a channel, or null.
const CGTPreset* DefaultPreset(const CGTChannel* channel)
{
    for (const CGTPreset* preset : channel->presetArray)
        if (preset->bDefaultPreset)
            return preset;
    return nullptr;
}
} // namespace

class TestGenericLibrary : public QObject
{
    Q_OBJECT

private slots:
    void profilesClassify_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("colourGroups");
        QTest::addColumn<bool>("white");
        QTest::addColumn<bool>("panTilt16");
        QTest::addColumn<int>("dimmers");
        // Channel name, then its default preset's name ("" for none), for the channels that have one.
        QTest::addColumn<QStringList>("defaults");
        QTest::newRow("Dimmer") << "Dimmer.vkp" << 1 << 0 << false << false << 1
                                << QStringList{"Dimmer", "Dimmer"};
        QTest::newRow("RGB") << "RGB.vkp" << 3 << 1 << false << false << 0 << QStringList{};
        QTest::newRow("RGBW") << "RGBW.vkp" << 4 << 1 << true << false << 0 << QStringList{};
        QTest::newRow("Moving head") << "Moving Head 16-bit.vkp" << 8 << 0 << false << true << 1
                                     << QStringList{"Dimmer", "Dimmer", "Shutter", "Open"};
    }

    void profilesClassify()
    {
        QFETCH(QString, file);
        QFETCH(int, channels);
        QFETCH(int, colourGroups);
        QFETCH(bool, white);
        QFETCH(bool, panTilt16);
        QFETCH(int, dimmers);
        QFETCH(QStringList, defaults);
        const QString path = LibraryFolder() + '/' + file;
        CFixtureProfile profile(path);
        // One mode (reading leaves an empty one after the last).
        QCOMPARE(profile.modeArray.value(1) ? profile.modeArray[1]->channelArray.size() : 0, 0);
        profile.Update();
        QCOMPARE(profile.nNbChannels, channels);
        QCOMPARE(profile.nNbColors, colourGroups);
        QCOMPARE(profile.bWhite, white);
        QCOMPARE(profile.bPanTilt16, panTilt16);
        QCOMPARE(profile.bPanTilt, panTilt16);
        QCOMPARE(profile.nNbDimmers, dimmers);
        if (white)
            QCOMPARE(profile.whiteArray.value(0), profile.GetChannel(3));
        QStringList found;
        for (const CGTChannel* channel : profile.modeArray[0]->channelArray)
            if (const CGTPreset* preset = DefaultPreset(channel))
                found << channel->strName << preset->strName;
        QCOMPARE(found, defaults);
    }

    // The moving head's wheels: eight colours of kind 1 and eight gobos of kind 7, open first, in
    // slots of 32 levels; pan and tilt each a coarse channel followed by its fine one.
    void movingHeadWheels()
    {
        CFixtureProfile profile(LibraryFolder() + "/Moving Head 16-bit.vkp");
        profile.Update();
        const QList<CGTChannel*>& channels = profile.modeArray[0]->channelArray;
        QStringList names;
        for (const CGTChannel* channel : channels)
            names << channel->strName;
        QCOMPARE(names, QStringList({"Pan", "\u00b5 Pan", "Tilt", "\u00b5 Tilt", "Dimmer", "Shutter",
                                     "Colour wheel", "Gobo wheel"}));
        QCOMPARE(profile.panArray.value(0), channels[0]);
        QCOMPARE(profile.panFineArray.value(0), channels[1]);
        QCOMPARE(profile.tiltArray.value(0), channels[2]);
        QCOMPARE(profile.tiltFineArray.value(0), channels[3]);
        const QList<QPair<int, gtPresetType>> wheels = {{6, gtPresetColor}, {7, gtPresetGobo}};
        for (const auto& [index, kind] : wheels)
        {
            const QList<CGTPreset*>& presets = channels[index]->presetArray;
            QCOMPARE(presets.size(), 8);
            for (int i = 0; i < 8; ++i)
            {
                QCOMPARE(presets[i]->nType, kind);
                QCOMPARE(int(presets[i]->ucDmxStart), 32 * i);
                QCOMPARE(int(presets[i]->ucDmxEnd), 32 * i + 31);
            }
        }
        QCOMPARE(channels[6]->presetArray[1]->clrColor, QColor(Qt::red));
        QCOMPARE(channels[7]->presetArray[0]->strName, QString("Open"));
        QCOMPARE(channels[5]->presetArray.size(), 3);
    }

    // Every picture a profile of the library names ships in the working folder tree.
    void picturesShip()
    {
        const QStringList files = QDir(LibraryFolder()).entryList(QDir::Files);
        QVERIFY(!files.isEmpty());
        int pictures = 0;
        for (const QString& file : files)
        {
            CFixtureProfile profile(LibraryFolder() + '/' + file);
            for (const CGTChannel* channel : profile.modeArray[0]->channelArray)
                for (const CGTPreset* preset : channel->presetArray)
                {
                    if (preset->nType == gtPresetColor)
                        continue;
                    QVERIFY2(!preset->strIcon.isEmpty(), qPrintable(file + ": " + preset->strName));
                    QVERIFY2(QFile::exists(ShippedFolder() + '/' + preset->strIcon),
                             qPrintable(preset->strIcon));
                    ++pictures;
                }
        }
        QCOMPARE(pictures, 1 + 1 + 3 + 8);
    }

    // The committed files are exactly what the generator writes, and nothing else is in the folder.
    void generatorWritesTheCommittedFiles()
    {
        QTemporaryDir dir;
        QVERIFY(GenericLibrary::Write(dir.path()));
        const QStringList written = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(QDir(LibraryFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                 written);
        QCOMPARE(written.size(), GenericLibrary::FileNames().size());
        for (const QString& file : written)
            QVERIFY2(ReadFileBytes(dir.filePath(file)) == ReadFileBytes(LibraryFolder() + '/' + file),
                     qPrintable(file));
    }
};

QTEST_MAIN(TestGenericLibrary)
#include "tst_genericlibrary.moc"
