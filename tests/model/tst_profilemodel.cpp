/*
 * Exercises the profile model: channels hold preset lists, modes hold channels and profiles hold
 * modes. The helpers build channels and presets directly, setting each nIndex to the list
 * position. FillLinkedMode builds one mode whose channels refer to one another only through index
 * fields. Those indexes become pointers only when UpdateChannelsPtrs runs on the mode or profile,
 * so the link tests call it after filling and again after changing an index. Other tests cover
 * preset lookup by DMX value, beam and common-channel rules, copies that must not point into their
 * source, and the picture and path helpers.
 */
#include "model/gtchannel.h"
#include "model/gtmode.h"
#include "model/gtpreset.h"
#include "model/gtprofile.h"

#include <QtTest>

namespace
{
CGTPreset* AddPreset(CGTChannel* channel, gtPresetType kind, int start, int end, const QString& name)
{
    CGTPreset* preset = new CGTPreset;
    preset->nType = kind;
    preset->ucDmxStart = uchar(start);
    preset->ucDmxEnd = uchar(end);
    preset->strName = name;
    // nIndex is read before the append, so it equals the preset's position in the list; AddChannel
    // numbers channels the same way.
    preset->nIndex = channel->presetArray.size();
    channel->presetArray.append(preset);
    return preset;
}

CGTChannel* AddChannel(CGTMode* mode, gtChannelType type, const QString& name)
{
    CGTChannel* channel = new CGTChannel;
    channel->nType = type;
    channel->strName = name;
    channel->nIndex = mode->channelArray.size();
    mode->channelArray.append(channel);
    return channel;
}

// A mode of four channels: a 16-bit pan (coarse 0, fine 1), a gobo wheel (2) with a second preset
// list chosen by the control channel (3), whose rotation preset targets channel 0.
void FillLinkedMode(CGTMode* mode)
{
    CGTChannel* pan = AddChannel(mode, gtChannelPan, "Pan");
    CGTChannel* fine = AddChannel(mode, gtChannelPan, "Pan fine");
    CGTChannel* gobo = AddChannel(mode, gtChannelGoboWheel, "Gobo");
    AddChannel(mode, gtChannelControl, "Control");
    // The coarse and fine halves name each other by index: 0 points at 1, and 1 points back at 0.
    pan->bMSB = true;
    pan->n16BitsIndex = 1;
    AddPreset(pan, gtPresetPlain, 0, 255, "Move");
    fine->bLSB = true;
    fine->n16BitsIndex = 0;
    // Channel 2 switches between its preset lists through channel 3. A control value inside the
    // one range, 0-127, selects the first list, as presetLookups shows for Get2RangePresetFromDmx.
    gobo->b2Presets = true;
    gobo->n2PresetsIndex = 3;
    gobo->nNbRanges = 1;
    gobo->rangeMinArray = QByteArray(1, char(0));
    gobo->rangeMaxArray = QByteArray(1, char(127));
    CGTPreset* rot = AddPreset(gobo, gtPresetGoboRot, 0, 99, "Rot");
    // Targets are channel indexes. Open has no target set and must resolve to no channel.
    rot->nTarget = 0;
    AddPreset(gobo, gtPresetGobo, 100, 255, "Open");
    // The second list lives in a separate channel object held by the gobo channel, not in the
    // mode's channel list. Its preset targets channel 3.
    gobo->pPresets2Channel = new CGTChannel;
    CGTPreset* second = AddPreset(gobo->pPresets2Channel, gtPresetGoboShake, 0, 255, "Shake");
    second->nTarget = 3;
}
} // namespace

// The profile model: channels, modes and profiles, their copies and the partner links.
class TestProfileModel : public QObject
{
    Q_OBJECT

private slots:
    void emptyProfile()
    {
        // A new profile starts with one empty mode and with the default beam opening and pan/tilt
        // amplitudes.
        CGTProfile profile(":/GTProject/Images/Fixtures/");
        QCOMPARE(profile.modeArray.size(), 1);
        QVERIFY(profile.modeArray[0]->channelArray.isEmpty());
        QCOMPARE(profile.nBeamOpening, 16);
        QCOMPARE(profile.nAmpliPan, 360);
        QCOMPARE(profile.nAmpliTilt, 220);
        QCOMPARE(int(profile.ucPanCenter), 127);
        // InitProfile(true) drops the extra mode, leaving one. It sets the current mode back to 0
        // and keeps the folder given to the constructor.
        profile.modeArray.append(new CGTMode);
        profile.nCurMode = 1;
        profile.InitProfile(true);
        QCOMPARE(profile.modeArray.size(), 1);
        QCOMPARE(profile.nCurMode, 0);
        QCOMPARE(profile.strFolder, QString(":/GTProject/Images/Fixtures/"));
    }

    void presetLookups()
    {
        CGTChannel channel;
        // A and B overlap on 50-100. GetPresetFromDmx returns the first match in list order, and
        // null when no preset covers the value.
        AddPreset(&channel, gtPresetPlain, 0, 100, "A");
        AddPreset(&channel, gtPresetPlain, 50, 150, "B");
        QCOMPARE(channel.GetPresetFromDmx(75)->strName, QString("A")); // first in list order
        QCOMPARE(channel.GetPresetFromDmx(150)->strName, QString("B"));
        QVERIFY(!channel.GetPresetFromDmx(200));

        channel.b2Presets = true;
        channel.nNbRanges = 2;
        channel.rangeMinArray = QByteArray::fromHex("0080");
        channel.rangeMaxArray = QByteArray::fromHex("10ff"); // 0..16 and 128..255
        // The second argument is the control channel's value. 200 lies in the second control
        // range, so the first list answers with A. 50 lies in neither range, so the second list is
        // used, which gives null until that list exists.
        QCOMPARE(channel.Get2RangePresetFromDmx(75, 200)->strName, QString("A"));
        QVERIFY(!channel.Get2RangePresetFromDmx(75, 50)); // no second list
        channel.pPresets2Channel = new CGTChannel;
        AddPreset(channel.pPresets2Channel, gtPresetPlain, 0, 255, "Second");
        QCOMPARE(channel.Get2RangePresetFromDmx(75, 50)->strName, QString("Second"));
        // A range count larger than the arrays reads no byte beyond them.
        channel.nNbRanges = 40;
        // With the oversized count, 10 still counts as inside the ranges and 50 still counts as
        // outside them.
        QCOMPARE(channel.Get2RangePresetFromDmx(75, 10)->strName, QString("A"));
        QCOMPARE(channel.Get2RangePresetFromDmx(75, 50)->strName, QString("Second"));
    }

    void dimmerPreset()
    {
        CGTChannel channel;
        channel.AddDimmerPreset(10, 200, true);
        // value(0) yields null on an empty list, so a missing preset fails the QVERIFY instead of
        // crashing.
        const CGTPreset* preset = channel.presetArray.value(0);
        QVERIFY(preset);
        QCOMPARE(preset->nType, gtPresetDimmer);
        QCOMPARE(preset->strName, QString("Dimmer"));
        QCOMPARE(preset->strIcon, QString("System/Presets/Dimmer/Dimmer.png"));
        QCOMPARE(int(preset->ucDmxDefault), 200);
        QVERIFY(preset->bDefaultPreset);
        QVERIFY(preset->bShowDimmer);
        QCOMPARE(preset->nParamMin, 0);
        QCOMPARE(preset->nParamMax, 100);
    }

    void beamRules_data()
    {
        QTest::addColumn<QByteArray>("beams");
        QTest::addColumn<int>("nbBeams");
        QTest::addColumn<bool>("beam");
        QTest::addColumn<bool>("master");
        // An empty beam array means the channel covers the whole fixture. The rows expect a beam
        // channel only when it lists exactly one beam of a fixture with several. They expect a
        // master channel when the fixture has several beams and the channel covers the whole
        // fixture or more than one beam.
        QTest::newRow("whole fixture, one beam") << QByteArray() << 1 << false << false;
        QTest::newRow("whole fixture, four beams") << QByteArray() << 4 << false << true;
        QTest::newRow("one beam of four") << QByteArray(1, 2) << 4 << true << false;
        QTest::newRow("one beam of one") << QByteArray(1, 0) << 1 << false << false;
        QTest::newRow("two beams") << QByteArray::fromHex("0001") << 4 << false << true;
    }

    void beamRules()
    {
        QFETCH(QByteArray, beams);
        QFETCH(int, nbBeams);
        QFETCH(bool, beam);
        QFETCH(bool, master);
        CGTChannel channel;
        channel.beamArray = beams;
        QCOMPARE(channel.IsBeamChannel(nbBeams), beam);
        QCOMPARE(channel.IsMasterChannel(nbBeams), master);
    }

    void commonChannel()
    {
        CGTChannel a, b;
        a.nType = b.nType = gtChannelDimmer;
        a.nTypeIndex = b.nTypeIndex = 2;
        // Channels with equal type and type index are common unless the other channel carries
        // bCommonKey.
        QVERIFY(a.IsCommonChannel(&b, false, 4));
        b.bCommonKey = true;
        QVERIFY(!a.IsCommonChannel(&b, false, 4));
        b.bCommonKey = false;
        b.nTypeIndex = 3;
        // Different type indexes are refused with the second argument false. With it true they are
        // refused for four beams while a is no beam channel, and accepted for one beam or once a
        // lists a beam.
        QVERIFY(!a.IsCommonChannel(&b, false, 4));
        QVERIFY(!a.IsCommonChannel(&b, true, 4));
        QVERIFY(a.IsCommonChannel(&b, true, 1));
        a.beamArray = QByteArray(1, 1);
        QVERIFY(a.IsCommonChannel(&b, true, 4));
        // A different channel type, or a null channel, is refused here.
        b.nType = gtChannelIris;
        QVERIFY(!a.IsCommonChannel(&b, true, 1));
        QVERIFY(!a.IsCommonChannel(nullptr, true, 1));
    }

    void samePresets()
    {
        CGTChannel a, b;
        AddPreset(&a, gtPresetPlain, 0, 10, "x");
        AddPreset(&b, gtPresetStrob, 0, 10, "y");
        // Only the ranges are compared: the kinds and names differ here yet the lists match. A
        // different end, a different preset count or a null channel does not match.
        QVERIFY(a.SamePresets(&b));
        b.presetArray[0]->ucDmxEnd = 11;
        QVERIFY(!a.SamePresets(&b));
        AddPreset(&a, gtPresetPlain, 11, 20, "z");
        QVERIFY(!a.SamePresets(&b));
        QVERIFY(!a.SamePresets(nullptr));
    }

    void channelCopyIsDeep()
    {
        CGTMode mode;
        FillLinkedMode(&mode);
        // The links are resolved first, so the copy has partner pointers to carry.
        mode.UpdateChannelsPtrs();
        CGTChannel* gobo = mode.channelArray[2];
        gobo->beamArray = QByteArray::fromHex("0102");
        gobo->bCommonKey = true;

        // The copy clones every preset and the second-list channel instead of sharing them. It
        // copies the beam and range arrays and the common key as values.
        CGTChannel copy(*gobo);
        QCOMPARE(copy.presetArray.size(), 2);
        QVERIFY(copy.presetArray[0] != gobo->presetArray[0]);
        QVERIFY(copy.pPresets2Channel && copy.pPresets2Channel != gobo->pPresets2Channel);
        QCOMPARE(copy.pPresets2Channel->presetArray[0]->strName, QString("Shake"));
        QCOMPARE(copy.beamArray, gobo->beamArray);
        QCOMPARE(copy.rangeMaxArray, gobo->rangeMaxArray);
        QVERIFY(copy.bCommonKey);
        // A lone channel copy keeps its partner links as they are.
        QCOMPARE(copy.p2PresetsChannel, mode.channelArray[3]);

        // Without ranges the copy holds none; without the flag no second list.
        gobo->nNbRanges = 0;
        gobo->b2Presets = false;
        CGTChannel assigned;
        AddPreset(&assigned, gtPresetPlain, 0, 1, "dropped");
        // Assignment replaces the target's own presets, so "dropped" is gone and the two gobo
        // presets remain.
        assigned = *gobo;
        QVERIFY(assigned.rangeMinArray.isEmpty());
        QVERIFY(!assigned.pPresets2Channel);
        QCOMPARE(assigned.presetArray.size(), 2);
        assigned = assigned; // self-assignment keeps everything
        QCOMPARE(assigned.presetArray.size(), 2);
    }

    void relinkResolvesIndexes()
    {
        CGTProfile profile("");
        FillLinkedMode(profile.modeArray[0]);
        profile.UpdateChannelsPtrs();
        const QList<CGTChannel*>& ch = profile.modeArray[0]->channelArray;
        // Each 16-bit half points at the other, and the coarse channel's preset gets the fine
        // channel as pFineChannel. The two-list link is set on both channels, with
        // b2PresetsPartner marking the control side.
        QCOMPARE(ch[0]->p16BitsChannel, ch[1]);
        QCOMPARE(ch[1]->p16BitsChannel, ch[0]);
        QCOMPARE(ch[0]->presetArray[0]->pFineChannel, ch[1]);
        QCOMPARE(ch[2]->p2PresetsChannel, ch[3]);
        QCOMPARE(ch[3]->p2PresetsChannel, ch[2]);
        QVERIFY(ch[3]->b2PresetsPartner);
        // Preset targets resolve through nTarget in both lists: Rot goes to channel 0, and Shake
        // in the second list goes to channel 3.
        QCOMPARE(ch[2]->presetArray[0]->pTargetChannel, ch[0]);
        QVERIFY(!ch[2]->presetArray[1]->pTargetChannel);
        QCOMPARE(ch[2]->pPresets2Channel->presetArray[0]->pTargetChannel, ch[3]);

        // Indexes out of range clear the links instead of keeping stale ones.
        ch[0]->n16BitsIndex = 9;
        ch[2]->n2PresetsIndex = -4;
        ch[2]->presetArray[0]->nTarget = 4;
        // With four channels the valid indexes are 0 to 3, so 9, -4 and 4 all fall outside. The
        // partner side of the two-list link, channel 3, is cleared as well.
        profile.UpdateChannelsPtrs();
        QVERIFY(!ch[0]->p16BitsChannel);
        QVERIFY(!ch[0]->presetArray[0]->pFineChannel);
        QVERIFY(!ch[2]->p2PresetsChannel);
        QVERIFY(!ch[3]->p2PresetsChannel);
        QVERIFY(!ch[2]->presetArray[0]->pTargetChannel);
    }

    // Run under AddressSanitizer: any link of a copy into its deleted source is reported.
    void copyOutlivesItsSource()
    {
        // The source has two linked modes with the second one current. The copies must carry the
        // mode count, the current mode and the beam positions as well as the links.
        auto* source = new CGTProfile(":/f/");
        FillLinkedMode(source->modeArray[0]);
        source->modeArray.append(new CGTMode);
        FillLinkedMode(source->modeArray[1]);
        source->nCurMode = 1;
        source->beamPosArray = {{0, 0}, {2.5f, 1}};
        source->UpdateChannelsPtrs();

        // A copy, an assignment and a lone mode copy are all taken before the source is deleted.
        // Every link checked afterwards is either compared against the copy's own channels or
        // dereferenced.
        CGTProfile copy(*source);
        CGTProfile assigned("");
        assigned = *source;
        CGTMode modeCopy(*source->modeArray[0]);
        delete source;

        for (CGTProfile* profile : {&copy, &assigned})
        {
            QCOMPARE(profile->modeArray.size(), 2);
            QCOMPARE(profile->nCurMode, 1);
            QCOMPARE(profile->strFolder, QString(":/f/"));
            QCOMPARE(profile->beamPosArray.size(), 2);
            for (CGTMode* mode : profile->modeArray)
            {
                const QList<CGTChannel*>& ch = mode->channelArray;
                // Names are read through the links, so a pointer left in the freed source would be
                // read after deletion.
                QCOMPARE(ch[0]->p16BitsChannel->strName, QString("Pan fine"));
                QCOMPARE(ch[1]->p16BitsChannel, ch[0]);
                QCOMPARE(ch[0]->presetArray[0]->pFineChannel, ch[1]);
                QCOMPARE(ch[2]->p2PresetsChannel, ch[3]);
                QCOMPARE(ch[3]->p2PresetsChannel->strName, QString("Gobo"));
                QCOMPARE(ch[2]->presetArray[0]->pTargetChannel, ch[0]);
                QCOMPARE(ch[2]->pPresets2Channel->presetArray[0]->pTargetChannel->strName,
                         QString("Control"));
            }
        }
        // A mode copied on its own links its channels to itself, unlike the lone channel copy in
        // channelCopyIsDeep.
        const QList<CGTChannel*>& ch = modeCopy.channelArray;
        QCOMPARE(ch[0]->p16BitsChannel, ch[1]);
        QCOMPARE(ch[2]->pPresets2Channel->presetArray[0]->pTargetChannel, ch[3]);
    }

    void beamExtent()
    {
        CGTProfile profile("");
        profile.fBeamMaxX = 7;
        profile.fBeamMaxY = 8;
        profile.beamPosArray = {{3, 1}};
        // With a single beam position, the stored extents stay as they were, 7 and 8.
        profile.UpdateBeamPosMax();
        QCOMPARE(profile.fBeamMaxX, 7.0f);
        QCOMPARE(profile.fBeamMaxY, 8.0f);
        profile.beamPosArray = {{-1, -2}, {-3, 4}, {-0.5f, -6}};
        // With three positions the extents become the largest x and the largest y, even when
        // negative: -0.5 out of -1, -3 and -0.5, and 4 out of -2, 4 and -6.
        profile.UpdateBeamPosMax();
        QCOMPARE(profile.fBeamMaxX, -0.5f);
        QCOMPARE(profile.fBeamMaxY, 4.0f);
    }

    void picturePath_data()
    {
        QTest::addColumn<int>("fixtType");
        QTest::addColumn<int>("pictureIndex");
        QTest::addColumn<QString>("picture");
        // The path is the folder, then a subfolder and file prefix chosen by fixture type, then
        // the one-based picture number: type 0 with index 6 gives F/LED/LED7.png. Types 0 to 4
        // have their own names, with the laser sharing the OTHER folder; 9 and -1 fall back to
        // OTHER.
        QTest::newRow("led") << 0 << 6 << "F/LED/LED7.png";
        QTest::newRow("trad") << 1 << 0 << "F/TRAD/TRAD1.png";
        QTest::newRow("scan") << 2 << 1 << "F/SCAN/SCAN2.png";
        QTest::newRow("moving head") << 3 << 4 << "F/MH/MH5.png";
        QTest::newRow("laser") << 4 << 0 << "F/OTHER/LASER1.png";
        QTest::newRow("other") << 9 << 3 << "F/OTHER/OTHER4.png";
        QTest::newRow("negative type") << -1 << 0 << "F/OTHER/OTHER1.png";
    }

    void picturePath()
    {
        QFETCH(int, fixtType);
        QFETCH(int, pictureIndex);
        QFETCH(QString, picture);
        CGTProfile profile("F/");
        profile.nFixtType = fixtType;
        profile.nPictureIndex = pictureIndex;
        profile.UpdateProfilePicturePath();
        QCOMPARE(profile.strPicture, picture);
    }

    void paths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("name");
        // ProfilePath keeps what follows the last "Profiles/". A path with no such marker,
        // including a lower-case one, is left unchanged. GetName takes the file name up to its
        // first dot.
        QTest::newRow("library") << "/a/Profiles/LED/Par.gtp"
                                 << "LED/Par.gtp"
                                 << "Par";
        QTest::newRow("no marker") << "/a/profiles/LED/Par.gtp"
                                   << "/a/profiles/LED/Par.gtp"
                                   << "Par";
        QTest::newRow("last marker") << "x/Profiles/y/Profiles/z.vkp"
                                     << "z.vkp"
                                     << "z";
        QTest::newRow("first dot") << "LED/Par64.b.vkp"
                                   << "LED/Par64.b.vkp"
                                   << "Par64";
    }

    void paths()
    {
        QFETCH(QString, path);
        QFETCH(QString, relative);
        QFETCH(QString, name);
        QCOMPARE(CGTProfile::ProfilePath(path), relative);
        CGTProfile profile("");
        profile.strPath = relative;
        // GetPath hands back strPath as it was set.
        QCOMPARE(profile.GetPath(), relative);
        QCOMPARE(profile.GetName(), name);
    }
};

// Runs the slots with a QCoreApplication; the moc include provides the meta-object code for the
// class above.
QTEST_GUILESS_MAIN(TestProfileModel)
#include "tst_profilemodel.moc"
