/*
 * Checks that profiles survive writing and reading unchanged and that the writer and readers
 * follow their rules. RichProfile builds a profile that uses every file field, and the Compare
 * helpers match two profiles field by field, with linked channels compared by index. Written puts
 * a profile into a fresh document and At walks that tree, so single elements and attributes can be
 * checked. ReadXml feeds hand-written documents to the reader, and Shifted encodes damaged ones
 * for opening from disk. A QCOMPARE inside a void helper leaves only that helper, so callers check
 * QTest::currentTestFailed before going on.
 */
#include "base/gtkeys.h"
#include "files/gtfile.h"
#include "model/gtchannel.h"
#include "model/gtmode.h"
#include "model/gtpreset.h"
#include "model/gtprofile.h"
#include "tests/support/testfiles.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace
{
// Appends a new channel to the mode and returns it so callers can set more fields. The raw pointer
// goes into the mode's array, and nothing here frees it.
CGTChannel* AddChannel(CGTMode* mode, gtChannelType type, const QString& name)
{
    CGTChannel* channel = new CGTChannel;
    channel->nType = type;
    channel->strName = name;
    // nIndex is read before the append, so each channel's index equals its array position: the
    // first gets 0, the next 1, and so on.
    channel->nIndex = int(mode->channelArray.size());
    mode->channelArray.append(channel);
    return channel;
}

// Appends a preset to a channel. The icon path comes from the name, so "Open" gives
// "System/Presets/Open.png". start and end pass through uchar, so only 0 to 255 is kept as given,
// and every call here stays in that range.
CGTPreset* AddPreset(CGTChannel* channel, gtPresetType kind, int start, int end, const QString& name)
{
    CGTPreset* preset = new CGTPreset;
    preset->nType = kind;
    preset->strName = name;
    preset->strIcon = "System/Presets/" + name + ".png";
    preset->ucDmxStart = uchar(start);
    preset->ucDmxEnd = uchar(end);
    // Runs after the DMX bounds and type are stored and before the index is set. Callers may still
    // change the type afterwards, as the "N" preset below does.
    preset->SetDefaultValue();
    preset->nIndex = int(channel->presetArray.size());
    channel->presetArray.append(preset);
    return preset;
}

// Every field of a preset kept by its file group set to a value other than its default.
void SetRotation(CGTPreset* preset, int target)
{
    // target is the index of a channel in the same mode. In readerRules an index that names no
    // channel resolves to no target pointer, and -1 is used here where no target is wanted.
    preset->nTarget = target;
    preset->nParamMin = -20;
    preset->nParamMax = 720;
    preset->ucLevelMin = 10;
    preset->ucLevelMax = 240;
    preset->nEffectType = 3;
    preset->ucPriority = 1;
    preset->bShowDimmer = true;
}

// Two modes; mode 0: 16-bit pan, tilt, a gobo wheel with a second preset list chosen by the
// control channel, a per-beam dimmer pair, white and colour dimmer channels; mode 1: a control
// channel carrying one preset of every file group.
CGTProfile* RichProfile()
{
    // The argument is the folder prefix for fixture pictures. UpdateProfilePicturePath builds
    // strPicture from it together with the type and picture index set below.
    auto* profile = new CGTProfile(":/GTProject/Images/Fixtures/");
    profile->strPath = "Acme/Rich Spot.vkp";
    profile->nFixtType = 3;
    profile->nShapeType = gtShapeHexa;
    profile->nPictureIndex = 2;
    profile->nBeamOpening = 24;
    profile->nAmpliPan = 540;
    profile->nAmpliTilt = 270;
    profile->nTimePan = 1800;
    // A negative time checks that the sign survives the file.
    profile->nTimeTilt = -5;
    profile->ucPanCenter = 128;
    profile->ucTiltCenter = 200;
    // Positions are kept in the file as hundredths: 1.25 is written as 125, as the writer row
    // "beam position truncated" expects.
    profile->beamPosArray = {{0.5f, 0}, {1.25f, 3}};
    profile->UpdateProfilePicturePath();

    // A new profile already holds one empty mode, so mode 0 is filled in place and only mode 1 is
    // appended later.
    CGTMode* mode = profile->modeArray[0];
    CGTChannel* pan = AddChannel(mode, gtChannelPan, "Pan");
    CGTChannel* fine = AddChannel(mode, gtChannelPan, "Pan fine");
    // Pan (index 0) names its fine partner with n16BitsIndex 1, and the fine channel names pan
    // back with 0. The writer rows expect these as GTChannel16BitsIndex "1" on channel 0 and
    // GTChannelLSB "1" on channel 1.
    pan->bMSB = true;
    pan->n16BitsIndex = 1;
    pan->nTypeIndex = 4;
    fine->bLSB = true;
    fine->n16BitsIndex = 0;
    AddChannel(mode, gtChannelTilt, "Tilt");
    // The non-ASCII name checks that characters outside ASCII survive the file encoding.
    CGTChannel* gobo = AddChannel(mode, gtChannelGoboWheel, "Gobo µ");
    // n2PresetsIndex 4 is the position that the Control channel takes below (pan 0, fine 1, tilt
    // 2, gobo 3, control 4). The "unlinked" writer row shows that the flag is written only while
    // the pointer resolved from this index is set.
    gobo->b2Presets = true;
    gobo->n2PresetsIndex = 4;
    // Byte i of each array is range i: here range 0 runs from 0x00 to 0x7f (0 to 127) and range 1
    // from 0x80 to 0xff (128 to 255), matching the two presets below. The "ranges" writer row
    // reads 128 back from range 1.
    gobo->nNbRanges = 2;
    gobo->rangeMinArray = QByteArray::fromHex("0080");
    gobo->rangeMaxArray = QByteArray::fromHex("7fff");
    CGTPreset* open = AddPreset(gobo, gtPresetGobo, 0, 127, "Open");
    open->clrColor = QColor(10, 20, 30);
    AddPreset(gobo, gtPresetGoboShake, 128, 255, "Shake")->nTarget = 0;
    // The second list lives on a bare channel that belongs to no mode. Its one preset targets
    // channel 3, the gobo itself, which the "second list" writer row expects as GTPresetTarget
    // "3".
    gobo->pPresets2Channel = new CGTChannel;
    SetRotation(AddPreset(gobo->pPresets2Channel, gtPresetGoboRot, 0, 255, "Spin"), 3);
    CGTChannel* control = AddChannel(mode, gtChannelControl, "Control");
    AddPreset(control, gtPresetPlain, 0, 255, "Reset")->bDefaultPreset = true;
    // One dimmer per beam at indices 5 and 6. Each beamArray holds a single byte with the beam
    // number.
    for (int beam = 0; beam < 2; ++beam)
    {
        CGTChannel* dimmer = AddChannel(mode, gtChannelDimmer, QString("Dimmer %1").arg(beam + 1));
        dimmer->beamArray = QByteArray(1, char(beam));
        dimmer->AddDimmerPreset(0, 255, true);
    }
    // Master sits at index 7 with beams 0, 1 and 200. The writer turns 200 into 200 - 256 = -56.
    CGTChannel* master = AddChannel(mode, gtChannelDimmer, "Master");
    master->beamArray = QByteArray::fromHex("0001c8"); // 200: written as a signed byte
    // White sits at index 8. The writer packs the colour with red in the low byte and green in the
    // next, so (255, 128, 0) is written as 255 + 128 * 256 = 33023.
    CGTChannel* white = AddChannel(mode, gtChannelWhite, "Amber");
    white->clrColorMin = QColor(1, 2, 3);
    white->clrColorMax = QColor(255, 128, 0);
    white->bCommonKey = true; // not a file field: lost on reading
    // Index 9 makes ten channels in mode 0, the count the fast read reports.
    AddChannel(mode, gtChannelColorDimmer, "CD")->clrColorMax = QColor(0, 0, 255);

    // Mode 1 holds one channel with eleven presets (N, CO, CC, RT, R, MM, M, G, E, PR, MC at
    // indices 0 to 10). The writer rows reach presets 7, 8 and 9 by these positions.
    profile->modeArray.append(new CGTMode);
    CGTChannel* all = AddChannel(profile->modeArray[1], gtChannelMacro, "All kinds");
    AddPreset(all, gtPresetStrob, 0, 9, "N")->bShowDimmer = true; // group N is plain
    // The type is changed after AddPreset, so SetDefaultValue ran for the strobe type and not for
    // this one.
    all->presetArray.last()->nType = gtPresetShutterOpen;
    AddPreset(all, gtPresetColor, 10, 19, "CO")->clrColor = QColor(255, 0, 0);
    CGTPreset* cc = AddPreset(all, gtPresetHalfColor, 20, 29, "CC");
    cc->clrColor = QColor(0, 255, 0);
    cc->clrColor2 = QColor(0, 0, 255);
    SetRotation(AddPreset(all, gtPresetSpeed, 30, 39, "RT"), 0);
    SetRotation(AddPreset(all, gtPresetDimmerPulse, 40, 49, "R"), -1);
    all->presetArray.last()->bDefaultPreset = true;
    CGTPreset* mm = AddPreset(all, gtPresetIris, 50, 59, "MM");
    mm->nParamMin = 5;
    mm->nParamMax = 95;
    mm->bDefaultPreset = true;
    // Only nParamMin differs from the default, so the round trip checks that this field alone is
    // kept.
    AddPreset(all, gtPresetZoomLevel, 60, 69, "M")->nParamMin = 8;
    CGTPreset* g = AddPreset(all, gtPresetGobo, 70, 79, "G");
    SetRotation(g, -1);
    g->clrColor = QColor(9, 8, 7);
    g->bShake = true;
    g->bSelfRotary = true;
    g->ucIndex = 1;
    // Index 8 is a lamp preset with an effect type. The writer then keeps its parameter (30),
    // while the "defaults" setup shows that a lamp preset without an effect has none written.
    CGTPreset* e = AddPreset(all, gtPresetLampOn, 80, 89, "E");
    e->nEffectType = 2;
    e->nParamMin = 30;
    CGTPreset* pr = AddPreset(all, gtPresetPrism, 90, 99, "PR");
    SetRotation(pr, -1);
    pr->nEffectType = 5;
    pr->bRotary = true;
    pr->bSelfRotary = true;
    pr->ucIndex = 1;
    CGTPreset* mc = AddPreset(all, gtPresetFilterLevel, 100, 109, "MC");
    mc->nParamMin = 11;
    mc->clrColor = QColor(4, 5, 6);

    // Must run after every channel exists, because the pointer fields that the writer and the
    // comparisons use are filled from the stored indices. UpdateBeamPosMax sets fBeamMaxX/Y, which
    // CompareProperties checks.
    profile->UpdateChannelsPtrs();
    profile->UpdateBeamPosMax();
    return profile;
}

// Linked channels of two separate profiles are different objects, so they are compared by index; a
// missing link maps to -1 so that two nulls match.
int IndexOf(const CGTChannel* channel)
{
    return channel ? channel->nIndex : -1;
}

void ComparePreset(const CGTPreset* a, const CGTPreset* b)
{
    QCOMPARE(a->nType, b->nType);
    QCOMPARE(a->strName, b->strName);
    QCOMPARE(a->strIcon, b->strIcon);
    QCOMPARE(a->nIndex, b->nIndex);
    QCOMPARE(a->ucDmxStart, b->ucDmxStart);
    QCOMPARE(a->ucDmxEnd, b->ucDmxEnd);
    QCOMPARE(a->ucDmxDefault, b->ucDmxDefault);
    QCOMPARE(a->bDefaultPreset, b->bDefaultPreset);
    QCOMPARE(a->bShowDimmer, b->bShowDimmer);
    QCOMPARE(a->clrColor, b->clrColor);
    QCOMPARE(a->clrColor2, b->clrColor2);
    QCOMPARE(a->nTarget, b->nTarget);
    QCOMPARE(a->nParamMin, b->nParamMin);
    QCOMPARE(a->nParamMax, b->nParamMax);
    QCOMPARE(a->ucLevelMin, b->ucLevelMin);
    QCOMPARE(a->ucLevelMax, b->ucLevelMax);
    QCOMPARE(a->nEffectType, b->nEffectType);
    QCOMPARE(a->ucPriority, b->ucPriority);
    QCOMPARE(a->bRotary, b->bRotary);
    QCOMPARE(a->bShake, b->bShake);
    QCOMPARE(a->bSelfRotary, b->bSelfRotary);
    QCOMPARE(a->ucIndex, b->ucIndex);
    QCOMPARE(IndexOf(a->pFineChannel), IndexOf(b->pFineChannel));
    QCOMPARE(IndexOf(a->pTargetChannel), IndexOf(b->pTargetChannel));
}

// Sizes are compared first so that the loop indexes both lists only within range. The loop stops
// at the first failing preset, because QCOMPARE inside ComparePreset leaves only that helper.
void ComparePresets(const CGTChannel* a, const CGTChannel* b)
{
    QCOMPARE(a->presetArray.size(), b->presetArray.size());
    for (int i = 0; i < a->presetArray.size(); ++i)
    {
        ComparePreset(a->presetArray[i], b->presetArray[i]);
        if (QTest::currentTestFailed())
            return;
    }
}

// Everything a profile file keeps (bCommonKey and bGrouped are not file fields).
void CompareChannel(const CGTChannel* a, const CGTChannel* b)
{
    QCOMPARE(a->nType, b->nType);
    QCOMPARE(a->strName, b->strName);
    QCOMPARE(a->nIndex, b->nIndex);
    QCOMPARE(a->nTypeIndex, b->nTypeIndex);
    QCOMPARE(a->bMSB, b->bMSB);
    QCOMPARE(a->bLSB, b->bLSB);
    QCOMPARE(a->b2Presets, b->b2Presets);
    QCOMPARE(a->b2PresetsPartner, b->b2PresetsPartner);
    QCOMPARE(a->n16BitsIndex, b->n16BitsIndex);
    QCOMPARE(a->n2PresetsIndex, b->n2PresetsIndex);
    QCOMPARE(a->nNbRanges, b->nNbRanges);
    QCOMPARE(a->clrColorMin, b->clrColorMin);
    QCOMPARE(a->clrColorMax, b->clrColorMax);
    QCOMPARE(a->beamArray, b->beamArray);
    QCOMPARE(a->rangeMinArray, b->rangeMinArray);
    QCOMPARE(a->rangeMaxArray, b->rangeMaxArray);
    QCOMPARE(IndexOf(a->p16BitsChannel), IndexOf(b->p16BitsChannel));
    QCOMPARE(IndexOf(a->p2PresetsChannel), IndexOf(b->p2PresetsChannel));
    // This compares presence only: both lists are absent or both present. Once that passes, b's
    // pointer is known to be non-null wherever a's is, which the descent below relies on.
    QCOMPARE(!a->pPresets2Channel, !b->pPresets2Channel);
    ComparePresets(a, b);
    if (a->pPresets2Channel && !QTest::currentTestFailed())
        ComparePresets(a->pPresets2Channel, b->pPresets2Channel);
}

// strPath is compared too, so callers must give both profiles the same relative path first, as the
// second round-trip cycle does.
void CompareProperties(const CGTProfile* a, const CGTProfile* b)
{
    QCOMPARE(a->strPicture, b->strPicture);
    QCOMPARE(a->strPath, b->strPath);
    QCOMPARE(a->nCurMode, b->nCurMode);
    QCOMPARE(a->nPictureIndex, b->nPictureIndex);
    QCOMPARE(a->nBeamOpening, b->nBeamOpening);
    QCOMPARE(a->nAmpliPan, b->nAmpliPan);
    QCOMPARE(a->nAmpliTilt, b->nAmpliTilt);
    QCOMPARE(a->nTimePan, b->nTimePan);
    QCOMPARE(a->nTimeTilt, b->nTimeTilt);
    QCOMPARE(a->ucPanCenter, b->ucPanCenter);
    QCOMPARE(a->ucTiltCenter, b->ucTiltCenter);
    QCOMPARE(a->nFixtType, b->nFixtType);
    QCOMPARE(a->nShapeType, b->nShapeType);
    QCOMPARE(a->fBeamMaxX, b->fBeamMaxX);
    QCOMPARE(a->fBeamMaxY, b->fBeamMaxY);
    QCOMPARE(a->beamPosArray.size(), b->beamPosArray.size());
    for (int i = 0; i < a->beamPosArray.size(); ++i)
    {
        QCOMPARE(a->beamPosArray[i].x, b->beamPosArray[i].x);
        QCOMPARE(a->beamPosArray[i].y, b->beamPosArray[i].y);
    }
}

// The first `modes` modes of both profiles, channel by channel.
void CompareModes(const CGTProfile* a, const CGTProfile* b, int modes)
{
    // The guard keeps the loop from indexing past either array. Round trips pass 2 or 3 because
    // the reader adds one empty mode at the end.
    QVERIFY(a->modeArray.size() >= modes && b->modeArray.size() >= modes);
    for (int m = 0; m < modes; ++m)
    {
        const QList<CGTChannel*>& ca = a->modeArray[m]->channelArray;
        const QList<CGTChannel*>& cb = b->modeArray[m]->channelArray;
        QCOMPARE(ca.size(), cb.size());
        for (int c = 0; c < ca.size(); ++c)
        {
            CompareChannel(ca[c], cb[c]);
            if (QTest::currentTestFailed())
                return;
        }
    }
}

// The profile written into a fresh document, as the codec holds it.
struct Written
{
    // allModes false asks the writer for the current mode only, which the "current mode" rows
    // check.
    explicit Written(CGTProfile* profile, bool allModes = true) : file("1.0")
    {
        file.Init();
        file.WriteProfile(profile, allModes);
    }
    // The element at a path of tags, each optionally followed by [n] for its n-th occurrence.
    CXmlElement* At(const QString& path) const
    {
        // The walk starts at the document root, so a path begins with the root's child, for
        // example "GTProfile". Once a step is not found, every later step stays null and At
        // returns null.
        CXmlElement* element = file.rootElement;
        for (const QString& step : path.split('/'))
        {
            const qsizetype bracket = step.indexOf('[');
            const QString tag = bracket < 0 ? step : step.left(bracket);
            // For "GTChannel[3]" the bracket is at 9, mid gives "3]", chopped(1) leaves "3", and n
            // is 3. A step without a bracket means the first occurrence, 0.
            const int n = bracket < 0 ? 0 : step.mid(bracket + 1).chopped(1).toInt();
            element = element ? element->childAt(tag, n) : nullptr;
        }
        return element;
    }
    CGTFile file;
};

// The bytes of the shifted container for a document text.
QByteArray Shifted(QByteArray bytes)
{
    // Each byte is moved up by the shift offset, and the uchar cast makes the sum wrap within a
    // byte instead of overflowing char.
    for (char& c : bytes)
        c = char(uchar(uchar(c) + GTKeys::ShiftOffset()));
    return bytes;
}

// Reads a hand-written profile document.
bool ReadXml(const QByteArray& xml, CGTProfile* profile)
{
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    CGTFile file("1.0");
    QString error;
    // Read parses the XML and ReadProfile fills the profile. Either failing stops before the
    // pointers are resolved.
    if (!file.Read(&buffer, gtFileXml, error) || !file.ReadProfile(profile))
        return false;
    // Needed because readerRules checks the resolved pointers such as p16BitsChannel and
    // pTargetChannel, which the read alone leaves as indices.
    profile->UpdateChannelsPtrs();
    return true;
}
} // namespace

// Profile files: the tree, its writer rules, the readers and the file-level open and save.
class TestProfileFile : public QObject
{
    Q_OBJECT

private:
    // Shared by every slot for the whole run, so each test writes under names of its own.
    QTemporaryDir dir;

private slots:
    void richProfileRoundTrip()
    {
        std::unique_ptr<CGTProfile> rich(RichProfile());
        const QString first = dir.filePath("Profiles/Acme/Rich Spot.vkp");
        QVERIFY(QDir().mkpath(dir.filePath("Profiles/Acme")));
        // SaveAs keeps the path relative to the "Profiles" folder: ".../Profiles/Acme/Rich
        // Spot.vkp" becomes "Acme/Rich Spot.vkp". The ".vkp" suffix selects hexadecimal text,
        // whose fixed opening digits are checked next.
        QVERIFY(rich->SaveAs(first));
        QCOMPARE(rich->strPath, QString("Acme/Rich Spot.vkp"));
        QVERIFY(ReadFileBytes(first).startsWith("fffe3c00"));

        // The last argument false asks for a full read rather than the fast count-only read.
        CGTProfile reopened(first, ":/GTProject/Images/Fixtures/", false);
        QCOMPARE(reopened.modeArray.size(), 3); // the reader leaves one empty mode after the last
        QVERIFY(reopened.modeArray[2]->channelArray.isEmpty());
        CompareProperties(rich.get(), &reopened);
        CompareModes(rich.get(), &reopened, 2);
        if (QTest::currentTestFailed())
            return;
        // Channel 8 is the white channel whose bCommonKey was set; it reads back false because
        // that flag is not kept in the file.
        QVERIFY(!reopened.modeArray[0]->channelArray[8]->bCommonKey);

        // A second cycle changes nothing, not even the bytes of the file.
        const QString second = dir.filePath("Profiles/Acme/Second.vkp");
        // Gives the profile the same path it had when the first file was written, so the byte
        // comparison below sees the same input.
        reopened.strPath = "Acme/Rich Spot.vkp";
        QVERIFY(reopened.SaveAs(second));
        QCOMPARE(ReadFileBytes(second), ReadFileBytes(first));
        CGTProfile again(second, ":/GTProject/Images/Fixtures/", false);
        QCOMPARE(again.modeArray.size(), reopened.modeArray.size());
        reopened.strPath = again.strPath;
        CompareProperties(&reopened, &again);
        // All three modes are compared here, the reader's trailing empty one included, since both
        // profiles came from reading a file.
        CompareModes(&reopened, &again, 3);
    }

    // A ".gtp" suffix selects the shifted container, so the encoded bytes open as a full profile
    // with both modes plus the trailing empty one.
    void shiftedFilesAreReadByTheirSuffix()
    {
        std::unique_ptr<CGTProfile> rich(RichProfile());
        Written written(rich.get());
        const QString path = dir.filePath("Shifted.gtp");
        QVERIFY(WriteFileBytes(path, written.file.Encode(gtFileShifted)));
        CGTProfile profile(path, "F/", false);
        QCOMPARE(profile.modeArray.size(), 3);
        QCOMPARE(profile.modeArray[1]->channelArray[0]->presetArray.size(), 11);
        // The same bytes under another suffix are taken for hexadecimal text and refused.
        const QString other = dir.filePath("Shifted.vkp");
        QVERIFY(WriteFileBytes(other, written.file.Encode(gtFileShifted)));
        // The failed open still clears the profile it was called on, leaving the single empty mode
        // of a new profile.
        QVERIFY(!profile.Open(other, false));
        QCOMPARE(profile.modeArray.size(), 1);
    }

    void fastReadGivesCountsOnly()
    {
        std::unique_ptr<CGTProfile> rich(RichProfile());
        const QString path = dir.filePath("Fast.vkp");
        QVERIFY(rich->SaveAs(path));
        // The fast read keeps the type, the shape, the mode and channel counts and the full path
        // as given. Everything else keeps the defaults of a new profile, such as nAmpliPan 360.
        CGTProfile fast(path, "F/", true);
        QCOMPARE(fast.nFixtType, 3);
        QCOMPARE(fast.nShapeType, gtShapeHexa);
        QCOMPARE(fast.modeArray.size(), 3);
        QCOMPARE(fast.modeArray[0]->channelArray.size(), 10);
        QCOMPARE(fast.modeArray[1]->channelArray.size(), 1);
        QCOMPARE(fast.modeArray[2]->channelArray.size(), 0);
        QCOMPARE(fast.nCurMode, 0);
        QCOMPARE(fast.strPath, path);
        // Nothing else: properties keep their defaults, channels are blank.
        QVERIFY(fast.strPicture.isEmpty());
        QCOMPARE(fast.nAmpliPan, 360);
        QCOMPARE(fast.nPictureIndex, 0);
        QVERIFY(fast.beamPosArray.isEmpty());
        for (const CGTChannel* channel : fast.modeArray[0]->channelArray)
        {
            QCOMPARE(channel->nType, gtChannelUndef);
            QVERIFY(channel->strName.isEmpty());
            QCOMPARE(channel->nIndex, 0);
            QVERIFY(channel->presetArray.isEmpty());
            QVERIFY(!channel->pPresets2Channel && !channel->p16BitsChannel);
        }
    }

    // An empty attribute column means the row checks only whether the element exists; a null value
    // means the element or attribute must be absent.
    void writerRules_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("value"); // null: the element or attribute is absent
        const QString mode0 = "GTProfile/GTModes/GTMode/";
        QTest::newRow("fine channel has no presets") << "rich" << mode0 + "GTChannel[1]/GTPresets"
                                                     << "" << QString();
        QTest::newRow("coarse channel names its partner") << "rich" << mode0 + "GTChannel[0]"
                                                          << "GTChannel16BitsIndex"
                                                          << "1";
        QTest::newRow("fine channel names its partner") << "rich" << mode0 + "GTChannel[1]"
                                                        << "GTChannelLSB"
                                                        << "1";
        // The "unlinked" setup clears the resolved pointers but leaves bMSB and the indices set,
        // so these rows show the writer goes by the pointers: MSB is written 0 and no partner
        // index is written.
        QTest::newRow("unresolved 16-bit flag is cleared") << "unlinked" << mode0 + "GTChannel[0]"
                                                           << "GTChannelMSB"
                                                           << "0";
        QTest::newRow("unresolved 16-bit flag has no index") << "unlinked" << mode0 + "GTChannel[0]"
                                                             << "GTChannel16BitsIndex" << QString();
        QTest::newRow("unresolved two-list channel") << "unlinked" << mode0 + "GTChannel[3]"
                                                     << "GTChannel2Presets"
                                                     << "0";
        QTest::newRow("ranges") << "rich" << mode0 + "GTChannel[3]/GTChannelDmxRanges/GTChannelDmxRange[1]"
                                << "GTChannelRangeMin"
                                << "128";
        QTest::newRow("second list") << "rich" << mode0 + "GTChannel[3]/GTPresets2/GTPreset"
                                     << "GTPresetTarget"
                                     << "3";
        QTest::newRow("beam above 127 as a signed byte") << "rich" << mode0 + "GTChannel[7]/GTBeams/GTBeam[2]"
                                                         << "GTBeamIndex"
                                                         << "-56";
        QTest::newRow("no channel beams") << "rich" << mode0 + "GTChannel[0]/GTBeams"
                                          << "" << QString();
        QTest::newRow("colour of a white channel") << "rich" << mode0 + "GTChannel[8]"
                                                   << "GTChannelColorMax" << QString::number(255 + 128 * 256);
        QTest::newRow("no colours on other channels") << "rich" << mode0 + "GTChannel[0]"
                                                      << "GTChannelColorMin" << QString();
        QTest::newRow("beam position truncated") << "rich"
                                                 << "GTProfile/GTProperties/GTBeams/GTBeam[1]"
                                                 << "GTBeamPosX"
                                                 << "125";
        QTest::newRow("one beam: no beam list") << "one beam"
                                                << "GTProfile/GTProperties/GTBeams"
                                                << "" << QString();
        // Both presets carry bDefaultPreset, yet only the dimmer preset keeps the mark in the
        // file.
        QTest::newRow("default mark of a colour preset dropped")
            << "defaults" << mode0 + "GTChannel/GTPresets/GTPreset"
            << "GTPresetDefaultPreset"
            << "0";
        QTest::newRow("default mark of a dimmer preset kept")
            << "defaults" << mode0 + "GTChannel/GTPresets/GTPreset[1]"
            << "GTPresetDefaultPreset"
            << "1";
        // The lamp-off preset has nParamMin 7 but no effect type, so no parameter is written.
        QTest::newRow("lamp preset without effect has no parameter")
            << "defaults" << mode0 + "GTChannel/GTPresets/GTPreset[2]"
            << "GTPresetParamMin" << QString();
        QTest::newRow("lamp preset with effect has its parameter")
            << "rich"
            << "GTProfile/GTModes/GTMode[1]/GTChannel/GTPresets/GTPreset[8]"
            << "GTPresetParamMin"
            << "30";
        QTest::newRow("still gobo has no self-rotation")
            << "rich" << mode0 + "GTChannel[3]/GTPresets/GTPreset"
            << "GTPresetSelfRotary" << QString();
        QTest::newRow("shaking self-rotating gobo has rotation parameters")
            << "rich"
            << "GTProfile/GTModes/GTMode[1]/GTChannel/GTPresets/GTPreset[7]"
            << "GTPresetLevelMax"
            << "240";
        QTest::newRow("prism type") << "rich"
                                    << "GTProfile/GTModes/GTMode[1]/GTChannel/GTPresets/GTPreset[9]"
                                    << "GTPresetPrismType"
                                    << "5";
        // An empty profile still counts one mode, although its empty mode writes no element.
        QTest::newRow("empty profile counts its mode") << "empty"
                                                       << "GTProfile/GTModes"
                                                       << "GTNbMode"
                                                       << "1";
        QTest::newRow("empty mode has no element") << "empty"
                                                   << "GTProfile/GTModes/GTMode"
                                                   << "" << QString();
        // The rich profile's two modes plus an appended empty one give a count of 2, because a
        // trailing empty mode is not counted.
        QTest::newRow("trailing empty mode is not counted") << "trailing"
                                                            << "GTProfile/GTModes"
                                                            << "GTNbMode"
                                                            << "2";
        // With nCurMode 1 and allModes false, mode 1's channel "All kinds" is written as the only
        // mode, so it appears under the mode0 path and no second GTMode exists.
        QTest::newRow("show library: only the current mode") << "current mode"
                                                             << "GTProfile/GTModes"
                                                             << "GTNbMode"
                                                             << "1";
        QTest::newRow("show library: its channels") << "current mode" << mode0 + "GTChannel"
                                                    << "GTChannelName"
                                                    << "All kinds";
        QTest::newRow("show library: nothing more") << "current mode"
                                                    << "GTProfile/GTModes/GTMode[1]"
                                                    << "" << QString();
    }

    void writerRules()
    {
        QFETCH(QString, setup);
        QFETCH(QString, element);
        QFETCH(QString, attribute);
        QFETCH(QString, value);
        // These setups change a full profile; "one beam", "defaults" and "empty" start from a new
        // one.
        std::unique_ptr<CGTProfile> profile(setup == "rich" || setup == "unlinked" || setup == "trailing" ||
                                                    setup == "current mode"
                                                ? RichProfile()
                                                : new CGTProfile("F/"));
        bool allModes = true;
        if (setup == "unlinked")
        {
            for (CGTChannel* channel : profile->modeArray[0]->channelArray)
                channel->p16BitsChannel = channel->p2PresetsChannel = nullptr;
        }
        else if (setup == "one beam")
            profile->beamPosArray = {{4, 4}};
        else if (setup == "defaults")
        {
            CGTChannel* channel = AddChannel(profile->modeArray[0], gtChannelMacro, "x");
            AddPreset(channel, gtPresetColor, 0, 1, "colour")->bDefaultPreset = true;
            channel->AddDimmerPreset(2, 3, true);
            AddPreset(channel, gtPresetLampOff, 4, 5, "lamp")->nParamMin = 7;
        }
        else if (setup == "trailing")
            profile->modeArray.append(new CGTMode);
        else if (setup == "current mode")
        {
            profile->nCurMode = 1;
            allModes = false;
        }
        Written written(profile.get(), allModes);
        // The writer must return its cursor to the root after writing, or a later write into the
        // same document would land inside the profile.
        QCOMPARE(written.file.curElement, written.file.rootElement); // the cursor is back
        CXmlElement* found = written.At(element);
        if (attribute.isEmpty())
        {
            QCOMPARE(found != nullptr, !value.isNull());
            return;
        }
        QVERIFY2(found, qPrintable(element));
        // A null pointer means the attribute is absent. Comparing the nullness as well as the text
        // keeps an empty attribute from passing for a missing one.
        const QString* text = found->attribute(attribute);
        QCOMPARE(text ? *text : QString(), value);
        QCOMPARE(text == nullptr, value.isNull());
    }

    void readerRules()
    {
        CGTProfile profile("F/");
        QVERIFY(ReadXml(
            "<GTFile Version=\"1.0\"><GTProfile>"
            "<GTProperties GTFixtType=\"1\" GTPictureIndex=\"3\" GTPanCenter=\"300\">"
            "<GTBeams><GTBeam GTBeamPosX=\"150\" GTBeamPosY=\"-50\"/><GTBeam GTBeamPosY=\"7\"/></GTBeams>"
            "</GTProperties>"
            "<GTModes><GTMode>"
            "<GTChannel GTChannelName=\"A&#xC2;&#xB5;\" GTChannelMSB=\"1\" GTChannel16BitsIndex=\"9\">"
            "<GTBeams><GTBeam GTBeamIndex=\"-1\"/><GTBeam/><GTBeam GTBeamIndex=\"258\"/></GTBeams>"
            "<GTPresets><GTPreset GTPresetType=\"1\" GTPresetDefaultPreset=\"1\" GTPresetDmxEnd=\"511\"/>"
            "<GTPreset GTPresetType=\"8\" GTPresetTarget=\"-7\"/><GTPreset GTPresetType=\"8\" "
            "GTPresetTarget=\"1\"/></GTPresets>"
            "<GTPresets2><GTPreset/></GTPresets2>"
            "</GTChannel>"
            "<GTChannel GTChannelType=\"7\" GTChannel2Presets=\"1\" GTChannel2PresetsIndex=\"-3\">"
            "<GTChannelDmxRanges GTChannelNbRange=\"99\"><GTChannelDmxRange GTChannelRangeMin=\"5\"/>"
            "<GTChannelDmxRange GTChannelRangeMax=\"20\"/></GTChannelDmxRanges>"
            "<GTPresets2><GTPreset GTPresetName=\"second\"/></GTPresets2>"
            "</GTChannel>"
            "</GTMode></GTModes></GTProfile></GTFile>",
            &profile));
        // The picture path is built from GTFixtType 1 and GTPictureIndex 3 under the "F/" prefix.
        QCOMPARE(profile.strPicture, QString("F/TRAD/TRAD4.png"));
        // 300 does not fit the uchar field: 300 & 255 = 44 is kept.
        QCOMPARE(int(profile.ucPanCenter), 300 & 255);
        QCOMPARE(profile.nAmpliTilt, 220); // missing: the default stays
        QCOMPARE(profile.beamPosArray.size(), 2);
        // The second beam has no X, so it takes the 1.5 of the beam before; its Y of 7 hundredths
        // gives 0.07.
        QCOMPARE(profile.beamPosArray[1].x, 1.5f); // missing: the beam before's
        QCOMPARE(profile.beamPosArray[1].y, 0.07f);
        const QList<CGTChannel*>& ch = profile.modeArray[0]->channelArray;
        QCOMPARE(ch.size(), 2);
        // The two character references in the name read back as a single character, as the
        // expected value shows.
        QCOMPARE(ch[0]->strName, QString("A\u00B5"));
        // The beam indices -1, missing and 258 give the bytes ff and 02: -1 is kept as 0xff, 258 &
        // 255 = 2, and the beam without an index adds no byte.
        QCOMPARE(ch[0]->beamArray, QByteArray::fromHex("ff02"));
        // The partner index 9 names no channel in a mode of two, so no pointer is set.
        QVERIFY(!ch[0]->p16BitsChannel);   // partner index out of range
        QVERIFY(!ch[0]->pPresets2Channel); // no second list without the flag
        QCOMPARE(ch[0]->presetArray.size(), 3);
        // The default mark on the type 1 preset is dropped on reading, and its DMX end of 511
        // keeps only 511 & 255 = 255.
        QVERIFY(!ch[0]->presetArray[0]->bDefaultPreset);
        QCOMPARE(int(ch[0]->presetArray[0]->ucDmxEnd), 511 & 255);
        QVERIFY(!ch[0]->presetArray[0]->pFineChannel);
        // A target of -7 resolves to nothing, while a target of 1 resolves to the second channel.
        QVERIFY(!ch[0]->presetArray[1]->pTargetChannel);
        QCOMPARE(ch[0]->presetArray[2]->pTargetChannel, ch[1]);
        QCOMPARE(ch[0]->presetArray[2]->nIndex, 2);
        // Ranges are counted as read; a missing bound repeats the range before's.
        QCOMPARE(ch[1]->nNbRanges, 2);
        QCOMPARE(ch[1]->rangeMinArray, QByteArray::fromHex("0505"));
        QCOMPARE(ch[1]->rangeMaxArray, QByteArray::fromHex("0014"));
        // The index -3 resolves to nothing, so the two-list flag gets no partner pointer.
        QVERIFY(!ch[1]->p2PresetsChannel);
        QVERIFY(!ch[1]->pPresets2Channel); // a second list needs a first one
        QCOMPARE(ch[1]->nIndex, 1);
        // With no presets on the channel, a lookup by range and DMX value finds nothing.
        QVERIFY(!ch[1]->Get2RangePresetFromDmx(0, 200));
    }

    // Each document fails a different check: root tag, version, profile element, properties, or
    // well-formed XML. The fast rows show that the fast read also needs both the properties and
    // the modes.
    void openFailures_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("fast");
        QTest::newRow("wrong root") << QByteArray("<GTShow Version=\"1.0\"><GTProfile><GTProperties/>"
                                                  "<GTModes/></GTProfile></GTShow>")
                                    << false;
        QTest::newRow("other version") << QByteArray("<GTFile Version=\"2.0\"><GTProfile><GTProperties/>"
                                                     "<GTModes/></GTProfile></GTFile>")
                                       << false;
        QTest::newRow("no profile") << QByteArray("<GTFile/>") << false;
        QTest::newRow("no properties")
            << QByteArray("<GTFile><GTProfile><GTModes/></GTProfile></GTFile>") << false;
        QTest::newRow("fast, no properties")
            << QByteArray("<GTFile><GTProfile><GTModes/></GTProfile></GTFile>") << true;
        QTest::newRow("fast, no modes")
            << QByteArray("<GTFile><GTProfile><GTProperties GTFixtType=\"2\"/></GTProfile></GTFile>") << true;
        QTest::newRow("damaged") << QByteArray("<GTFile><GTProfile><GTPr") << false;
    }

    void openFailures()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, fast);
        const QString path = dir.filePath("Profiles/LED/Bad.gtp");
        QVERIFY(QDir().mkpath(dir.filePath("Profiles/LED")));
        // Written shifted under ".gtp" so that the suffix selects the shifted container and the
        // failure comes from the document itself.
        QVERIFY(WriteFileBytes(path, Shifted(xml)));
        std::unique_ptr<CGTProfile> profile(RichProfile());
        // A failed open resets the rich profile to one empty mode, fixture type 0 and no beams,
        // yet the relative path is still taken from the file name.
        QVERIFY(!profile->Open(path, fast));
        QCOMPARE(profile->modeArray.size(), 1);
        QVERIFY(profile->modeArray[0]->channelArray.isEmpty());
        QCOMPARE(profile->nFixtType, 0);
        QVERIFY(profile->beamPosArray.isEmpty());
        QCOMPARE(profile->strPath, QString("LED/Bad.gtp"));
    }

    void openMissingFileAndNullFile()
    {
        std::unique_ptr<CGTProfile> profile(RichProfile());
        // A missing file also clears the profile and still sets the relative path, "LED/Par.gtp"
        // from ".../a/Profiles/LED/Par.gtp".
        QVERIFY(!profile->Open(dir.filePath("a/Profiles/LED/Par.gtp"), false));
        QCOMPARE(profile->strPath, QString("LED/Par.gtp"));
        QCOMPARE(profile->modeArray.size(), 1);
        std::unique_ptr<CGTProfile> untouched(RichProfile());
        // Null devices are refused before anything changes, so the profile keeps both of its
        // modes.
        QVERIFY(!untouched->Open(static_cast<QFile*>(nullptr), false));
        QVERIFY(!untouched->SaveAs(static_cast<QIODevice*>(nullptr)));
        QCOMPARE(untouched->modeArray.size(), 2);
    }

    void failedSaveKeepsTheOldFile()
    {
        std::unique_ptr<CGTProfile> rich(RichProfile());
        // The tests run as root, so a read-only folder would not stop the write: a path whose
        // parent is a regular file does.
        const QString blocker = dir.filePath("Blocker.vkp");
        QVERIFY(rich->SaveAs(blocker));
        const QByteArray old = ReadFileBytes(blocker);
        // The save fails, but strPath is still set relative to the Profiles folder ("x.vkp") while
        // the blocker file keeps its bytes.
        QVERIFY(!rich->SaveAs(blocker + "/Profiles/x.vkp"));
        QCOMPARE(rich->strPath, QString("x.vkp"));
        QCOMPARE(ReadFileBytes(blocker), old);

        // A write that fails half-way (file size limit) leaves the old file as it was.
        CGTProfile empty("F/");
        const QString target = dir.filePath("Small.vkp");
        QVERIFY(empty.SaveAs(target));
        const QByteArray small = ReadFileBytes(target);
        QVERIFY(small.size() < 4096);
        // The file size limit of 4096 bytes is above the small file's size but below what the rich
        // profile needs. SIGXFSZ is ignored so that going over the limit makes the write fail
        // instead of ending the process.
        struct rlimit saved;
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        struct rlimit limit = saved;
        limit.rlim_cur = 4096;
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
        const bool saved4k = rich->SaveAs(target);
        // The limit and handler are restored before any check, since a failing QVERIFY returns at
        // once and would leave them in force for later tests.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(!saved4k);
        QCOMPARE(ReadFileBytes(target), small);
        // No sibling whose name starts with the target's name and a dot is left behind by the
        // failed save.
        QVERIFY(QDir(dir.path()).entryList({"Small.vkp.*"}, QDir::Files | QDir::Hidden).isEmpty());
    }
};

// Runs the tests under a core application only, since no widgets are needed.
QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_profilefile.moc"
