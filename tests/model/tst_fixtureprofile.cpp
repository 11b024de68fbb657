/*
 * Tests how a fixture profile sorts the channels of its first mode into colour groups, pan/tilt
 * pairs, dimmers, master dimmers, colour dimmers and others, and how it builds preset icons for
 * the others. Profiles come from MakeTestProfile channel strings. Classification fills counts,
 * per-kind lists and flags that must agree, and calling InitChannels again rebuilds them from
 * scratch. initTestCase points the work folder at a temporary tree that holds a fallback icon and
 * one gobo icon, which presetIcons tells apart by pixel colour; cleanupTestCase resets the paths.
 */
#include "base/gtpaths.h"
#include "model/channelpixmaps.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/gtmode.h"
#include "model/gtpreset.h"
#include "tests/support/testshow.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The classification of a profile's channels into colour groups, pan/tilt pairs, dimmers and
// other channels, and the preset icons of the other channels.
class TestFixtureProfile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_work;

    // A 24x24 image of one colour, so the source of an icon can be told by sampling a single
    // pixel.
    static QImage Filled(const QColor& color)
    {
        QImage image(24, 24, QImage::Format_ARGB32);
        image.fill(color);
        return image;
    }

private slots:
    void initTestCase()
    {
        // A working folder with the fallback icon and one preset icon.
        QVERIFY(m_work.isValid());
        QVERIFY(QDir(m_work.path()).mkpath("System/Presets/Gobo"));
        // Undef.png in green is the fallback icon; Star.png in magenta is the only gobo icon that
        // exists.
        QVERIFY(Filled(Qt::green).save(m_work.filePath("System/Presets/Undef.png")));
        QVERIFY(Filled(Qt::magenta).save(m_work.filePath("System/Presets/Gobo/Star.png")));
        CGTPaths::SetWorkFolder(m_work.path());
    }

    void cleanupTestCase() { CGTPaths::Reset(); }

    // A colour group counts only when all its members are found, and there is one group per beam.
    // Surplus groups on a one-beam fixture are dropped without becoming others. In "R G C M Y B"
    // the CMY group completes at Y before B arrives, so the RGB group is refused. White applies
    // only with one white per group, so two whites for three groups leave bWhite false.
    void classify_data()
    {
        QTest::addColumn<QString>("channels");
        QTest::addColumn<int>("beams");
        QTest::addColumn<QList<int>>(
            "counts"); // colours, pan/tilt, dimmers, master dimmers, colour dimmers, others
        QTest::addColumn<QString>("flags"); // C = CMY, W = white, 6 = 16-bit pan/tilt

        QTest::newRow("rgb") << "R G B" << 0 << QList<int>{1, 0, 0, 0, 0, 0} << "";
        QTest::newRow("rgb in any order") << "B R G" << 0 << QList<int>{1, 0, 0, 0, 0, 0} << "";
        QTest::newRow("two groups, two beams") << "R G B R G B" << 2 << QList<int>{2, 0, 0, 0, 0, 0} << "";
        QTest::newRow("two groups, one beam: dropped, not others")
            << "R G B R G B" << 0 << QList<int>{0, 0, 0, 0, 0, 0} << "";
        QTest::newRow("incomplete group stays unclassified")
            << "R G X" << 0 << QList<int>{0, 0, 0, 0, 0, 1} << "";
        QTest::newRow("cmy completes first, rgb refused")
            << "R G C M Y B" << 0 << QList<int>{1, 0, 0, 0, 0, 0} << "C";
        QTest::newRow("rgbw") << "R G B W" << 0 << QList<int>{1, 0, 0, 0, 0, 0} << "W";
        QTest::newRow("cmy with white") << "C M Y W" << 0 << QList<int>{1, 0, 0, 0, 0, 0} << "CW";
        QTest::newRow("two whites for three groups")
            << "R G B R G B R G B W W" << 3 << QList<int>{3, 0, 0, 0, 0, 0} << "";
        // 16-bit pan/tilt needs a fine channel on both axes.
        QTest::newRow("pan tilt, only pan fine") << "P~ T" << 0 << QList<int>{0, 1, 0, 0, 0, 0} << "";
        QTest::newRow("pan tilt 16 bit") << "T~ P~" << 0 << QList<int>{0, 1, 0, 0, 0, 0} << "6";
        QTest::newRow("two pairs on one beam: dropped")
            << "P T P T" << 0 << QList<int>{0, 0, 0, 0, 0, 0} << "";
        // A dimmer counts under its own kind and again as an other channel. The lowercase d has no
        // dimmer preset and counts only as an other. On two beams, a dimmer that covers both beams
        // is a master; on four beams, a lone per-beam dimmer is dropped from the dimmers.
        QTest::newRow("dimmer without dimmer preset") << "d" << 0 << QList<int>{0, 0, 0, 0, 0, 1} << "";
        QTest::newRow("dimmer of a one-beam fixture") << "D" << 0 << QList<int>{0, 0, 1, 0, 0, 1} << "";
        QTest::newRow("dimmer without beams on two beams is master")
            << "D" << 2 << QList<int>{0, 0, 0, 1, 0, 1} << "";
        QTest::newRow("dimmer of beams 0 and 1 is master")
            << "D@0,1" << 2 << QList<int>{0, 0, 0, 1, 0, 1} << "";
        QTest::newRow("one per-beam dimmer of four: dropped, still other")
            << "D@0" << 4 << QList<int>{0, 0, 0, 0, 0, 1} << "";
        QTest::newRow("four per-beam dimmers")
            << "D@0 D@1 D@2 D@3" << 4 << QList<int>{0, 0, 4, 0, 0, 4} << "";
        QTest::newRow("colour dimmer") << "K" << 0 << QList<int>{0, 0, 0, 0, 1, 1} << "";
        // D, X and S make the three others.
        QTest::newRow("moving head") << "D P~ T~ R G B W X S" << 0 << QList<int>{1, 1, 1, 0, 0, 3} << "W6";
    }

    void classify()
    {
        QFETCH(QString, channels);
        QFETCH(int, beams);
        QFETCH(QList<int>, counts);
        QFETCH(QString, flags);
        std::unique_ptr<CFixtureProfile> p(MakeTestProfile(channels, beams));
        const QList<int> actual{p->nNbColors,        p->nNbPanTilt,      p->nNbDimmers,
                                p->nNbMasterDimmers, p->nNbColorDimmers, p->nNbOthers};
        QCOMPARE(actual, counts);
        // Counts and lists agree, flags follow the counts.
        QCOMPARE(p->redArray.size(), p->nNbColors);
        QCOMPARE(p->whiteArray.size(), p->nNbColors);
        QCOMPARE(p->panFineArray.size(), p->nNbPanTilt);
        QCOMPARE(p->dimmerPresetArray.size(), p->nNbDimmers);
        QCOMPARE(p->masterDimmerPresetArray.size(), p->nNbMasterDimmers);
        QCOMPARE(p->pixmapsArray.size(), p->nNbOthers);
        QCOMPARE(p->bColor, p->nNbColors > 0);
        QCOMPARE(p->bPanTilt, p->nNbPanTilt > 0);
        QCOMPARE(p->bDimmer, p->nNbDimmers > 0);
        QCOMPARE(p->bMasterDimmer, p->nNbMasterDimmers > 0);
        QCOMPARE(p->bOther, p->nNbOthers > 0);
        QCOMPARE(p->bCMY, flags.contains('C'));
        QCOMPARE(p->bWhite, flags.contains('W'));
        QCOMPARE(p->bPanTilt16, flags.contains('6'));
        QCOMPARE(p->nNbChannels, p->modeArray[0]->channelArray.size());
        // Classifying again gives the same lists, not doubled ones.
        p->InitChannels();
        QCOMPARE(p->nNbOthers, counts[5]);
        QCOMPARE(p->otherArray.size(), counts[5]);
        QCOMPARE(p->redArray.size(), counts[0]);
    }

    void groupsAndPartners()
    {
        // Two beams; the whites are listed in the other order than the groups they belong to.
        std::unique_ptr<CFixtureProfile> p(MakeTestProfile("R@0 G@0 B@0 W@1 R@1 G@1 B@1 W@0", 2, true));
        QVERIFY(p->bWhite);
        // Whites are matched to groups by beam, not by order: whiteArray[0] is W@0 at index 7 and
        // whiteArray[1] is W@1 at index 3.
        QCOMPARE(p->whiteArray[0]->nIndex, 7);
        QCOMPARE(p->whiteArray[1]->nIndex, 3);
        QVERIFY(p->whiteArray[0]->bGrouped);
        QVERIFY(p->redArray[0]->bGrouped);

        int a, b, c;
        // Given one member of a colour group, GetColorChannels returns the indices of the other
        // three: for green of beam 1 these are red 4, blue 6 and white 3. For a white it returns
        // its group's red, green and blue.
        p->GetColorChannels(p->greenArray[1], a, b, c);
        QCOMPARE(QList<int>({a, b, c}), QList<int>({4, 6, 3}));
        p->GetColorChannels(p->whiteArray[0], a, b, c);
        QCOMPARE(QList<int>({a, b, c}), QList<int>({0, 1, 2}));

        // A ~ channel takes the next index as its fine channel, so pan is at 1 with fine at 2 and
        // tilt at 3 with fine at 4. Pan is not a colour channel, so GetColorChannels returns -1
        // for all three.
        std::unique_ptr<CFixtureProfile> head(MakeTestProfile("X P~ T~", 0, true));
        QVERIFY(!head->panArray[0]->bGrouped);
        QCOMPARE(head->panFineArray[0]->nIndex, 2);
        QCOMPARE(head->tiltFineArray[0]->nIndex, 4);
        head->GetColorChannels(head->panArray[0], a, b, c);
        QCOMPARE(QList<int>({a, b, c}), QList<int>({-1, -1, -1}));
    }

    void beamChecks()
    {
        // Beam numbers past the fixture's beam count are dropped; the rest keep their listed
        // order.
        std::unique_ptr<CFixtureProfile> p(MakeTestProfile("X@1,7,0 X", 2, true));
        CGTChannel* listed = p->otherArray[0];
        CGTChannel* whole = p->otherArray[1];
        QCOMPARE(listed->beamArray, QByteArray("\x01\x00", 2)); // beam 7 of two is dropped

        // A channel with a beam list is selected when any beam on its list is selected; a channel
        // without a list is selected when any beam at all is selected.
        QVERIFY(p->IsSelected(listed, {false, true}));
        QVERIFY(!p->IsSelected(listed, {false, false}));
        QVERIFY(!p->IsSelected(listed, {false})); // beam 1 lies past the selection
        QVERIFY(p->IsSelected(whole, {false, true}));
        QVERIFY(!p->IsSelected(whole, {false, false}));

        QVERIFY(p->HasSameBeams(listed, 0, whole, 0));
        QVERIFY(!p->HasSameBeams(listed, 1, whole, 0));
        QVERIFY(p->HasSameBeams(whole, 0, listed, 2));
        CGTChannel other;
        other.beamArray = QByteArray("\x00\x01\x03", 3);
        QVERIFY(p->HasSameBeams(listed, 2, &other, 2));
        QVERIFY(!p->HasSameBeams(listed, 2, &other, 1));
    }

    void copyIsClassified()
    {
        std::unique_ptr<CFixtureProfile> source(MakeTestProfile("D R G B W X", 0, true));
        // The copy is classified on its own. Its counts and flags match the source's, and its
        // lists point at channels and presets of the copy's own mode, not the source's.
        CFixtureProfile copy(*source);
        QCOMPARE(copy.nNbColors, 1);
        QVERIFY(copy.bWhite);
        QCOMPARE(copy.nNbDimmers, 1);
        QCOMPARE(copy.nNbOthers, 2);
        // The copy's lists point into its own mode.
        const QList<CGTChannel*>& own = copy.modeArray[0]->channelArray;
        QVERIFY(own.contains(copy.redArray[0]));
        QVERIFY(own.contains(copy.dimmerArray[0]));
        QVERIFY(copy.dimmerArray[0]->presetArray.contains(copy.dimmerPresetArray[0]));
        QVERIFY(!source->modeArray[0]->channelArray.contains(copy.otherArray[1]));
    }

    void presetIcons()
    {
        // The presets are added straight to the first channel, and InitChannels is called again so
        // that icons are built for them. The gobo is the third preset, hence nIndex 2.
        std::unique_ptr<CFixtureProfile> p(MakeTestProfile("X X", 0, false));
        CGTChannel* wheel = p->modeArray[0]->channelArray[0];
        auto add = [&](gtPresetType kind, const QColor& c1, const QColor& c2, const QString& icon)
        {
            CGTPreset* preset = new CGTPreset;
            preset->nType = kind;
            preset->clrColor = c1;
            preset->clrColor2 = c2;
            preset->strIcon = icon;
            wheel->presetArray.append(preset);
            return preset;
        };
        CGTPreset* one = add(gtPresetColor, Qt::red, Qt::blue, QString());
        CGTPreset* two = add(gtPresetHalfColor, Qt::red, Qt::blue, QString());
        CGTPreset* gobo = add(gtPresetGobo, Qt::white, Qt::white, "System/Presets/Gobo/Star.png");
        CGTPreset* missing = add(gtPresetGobo, Qt::white, Qt::white, "System/Presets/Gobo/None.png");
        p->InitChannels();
        QCOMPARE(gobo->nIndex, 2);

        // Sampled points tell the drawn preset colour from the grey (160,160,160) background; the
        // half-colour icon switches from red to blue between x 11 and 12.
        const QColor grey(160, 160, 160);
        QImage image = p->GetPixmap(wheel, one).toImage();
        QCOMPARE(image.size(), QSize(24, 24));
        QCOMPARE(image.pixelColor(0, 0), grey);
        QCOMPARE(image.pixelColor(22, 22), grey);
        QCOMPARE(image.pixelColor(10, 10), QColor(Qt::red));
        QCOMPARE(image.pixelColor(23, 23), QColor(Qt::red));
        image = p->GetPixmap(wheel, two).toImage();
        QCOMPARE(image.pixelColor(11, 10), QColor(Qt::red));
        QCOMPARE(image.pixelColor(12, 10), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(22, 5), grey);
        // A gobo preset loads its icon file from the work folder; a path that does not exist gives
        // the green fallback.
        QCOMPARE(p->GetPixmap(wheel, gobo).toImage().pixelColor(5, 5), QColor(Qt::magenta));
        QCOMPARE(p->GetPixmap(wheel, missing).toImage().pixelColor(5, 5), QColor(Qt::green));
        // A preset of another channel, or a channel the profile does not hold: the fallback icon.
        CGTPreset stranger;
        QCOMPARE(p->GetPixmap(wheel, &stranger).toImage().pixelColor(5, 5), QColor(Qt::green));
        CGTChannel outsider;
        QCOMPARE(p->GetPixmap(&outsider, one).toImage().pixelColor(5, 5), QColor(Qt::green));
    }
};

QTEST_MAIN(TestFixtureProfile)
#include "tst_fixtureprofile.moc"
