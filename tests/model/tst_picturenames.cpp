#include "base/picturenames.h"
#include "model/gtprofile.h"
#include "model/gtprofiletypes.h"

#include <QDir>
#include <QImageReader>
#include <QtTest>

// Every picture the program names exists and reads: compiled in, or in the working-folder tree the
// build places beside the program. A picture that is missing only shows as a blank at run time.
class TestPictureNames : public QObject
{
    Q_OBJECT

    // The shipped working folder of the source tree.
    static QString WorkFolder()
    {
        return QDir::cleanPath(qEnvironmentVariable("GT_TEST_DATA") +
                               QStringLiteral("/resources/WorkFolder"));
    }

    static QString Located(const QString& path)
    {
        return path.startsWith(QLatin1String(":/")) ? path : WorkFolder() + QLatin1Char('/') + path;
    }

private slots:
    void everyPictureExists_data()
    {
        QTest::addColumn<QString>("path");
        for (const char* path : GTPictures::All)
            QTest::newRow(path) << QString::fromLatin1(path);
        // Every animation of the GIF library.
        for (const char* folder : GTPictures::GifEffectFolders)
        {
            const QStringList gifs = QDir(Located(folder)).entryList({QStringLiteral("*.gif")}, QDir::Files);
            QVERIFY2(!gifs.isEmpty(), folder);
            for (const QString& gif : gifs)
                QTest::newRow(qPrintable(gif)) << QStringLiteral("%1/%2").arg(folder, gif);
        }
        // The channel-type icons, by the profile model's own table.
        for (int type = -1; type <= 35; ++type)
        {
            const QString path =
                GetChannelIconPath(gtChannelType(type), QString::fromLatin1(GTPictures::ChannelsFolder));
            QTest::newRow(qPrintable(QStringLiteral("channel type %1").arg(type))) << path;
        }
        // The channel editor's fixed palettes.
        const auto addPalette = [](const auto& table)
        {
            for (const GTPictures::PresetPaletteEntry& entry : table)
                QTest::newRow(entry.icon) << QString::fromLatin1(entry.icon);
        };
        addPalette(GTPictures::BeamPresets);
        addPalette(GTPictures::RotationPresets);
        addPalette(GTPictures::PrismPresets);
        addPalette(GTPictures::ColorWheelPresets);
        addPalette(GTPictures::OtherPresets);
        // The fixture pictures: the picture set of each fixture type, by the profile's own path.
        const int counts[] = {7, 4, 2, 5, 1, 4};
        for (int type = 0; type < 6; ++type)
        {
            for (int index = 0; index < counts[type]; ++index)
            {
                CGTProfile profile(QString::fromLatin1(GTPictures::FixturesFolder));
                profile.nFixtType = type;
                profile.nPictureIndex = index;
                profile.UpdateProfilePicturePath();
                QTest::newRow(qPrintable(profile.strPicture)) << profile.strPicture;
            }
        }
    }

    void everyPictureExists()
    {
        QFETCH(QString, path);
        QImageReader reader(Located(path));
        QVERIFY2(reader.canRead(), qPrintable(Located(path)));
        QVERIFY(!reader.read().isNull());
    }

    // Each gobo folder of the palettes ships a few pictures.
    void goboFolders()
    {
        for (const char* sub : {"", "/Classic", "/Color", "/Filter", "/Glass"})
        {
            const QDir dir(WorkFolder() + QLatin1Char('/') + QLatin1String(GTPictures::GobosFolder) +
                           QLatin1String(sub));
            QVERIFY2(dir.entryList({QStringLiteral("*.png")}, QDir::Files).size() >= 2,
                     qPrintable(dir.path()));
        }
    }

    // The pictures are of the sizes their users draw them at.
    void sizes()
    {
        QCOMPARE(QImageReader(GTPictures::SliderCursor).size(), QSize(40, 16));
        QCOMPARE(QImageReader(GTPictures::Xlr).size(), QSize(32, 32));
        const QSize live[3] = {QSize(160, 80), QSize(160, 40), QSize(200, 100)};
        for (int size = 0; size < 3; ++size)
            for (int kind = 0; kind < 3; ++kind)
                QCOMPARE(QImageReader(GTPictures::LiveButtons[size][kind]).size(), live[size]);
    }
};

QTEST_MAIN(TestPictureNames)
#include "tst_picturenames.moc"
