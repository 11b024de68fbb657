// How the decoder and the editor tell a slow decoder from a stuck one. In each part of a clip's
// life (its load, a seek, playing, past its end once its pictures are read) the decoder process
// meets each way a library call can take long: a read that blocks without the processor (a USB disk
// spinning up, a network share), reads that keep failing with EINTR or EAGAIN (a share that hangs),
// a read that scans a long run of zeros with the processor, a read that spins without reading (a
// demuxer caught in a loop), a codec call that blocks, a codec call that spins, a thread starved of
// the processor by busy processes beside it. The faults are real, from the fault library preloaded
// into the decoder alone (videofaults/videofaults.cpp), and the verdict is the one the editor sees
// through the source: a slow decoder is waited for and goes on, a stream that stalls ends on what
// it has, a clip that cannot be played is refused by the decoder itself, and a stuck decoder falls
// silent and the host's bound judges it (with its warning), leaving no decoder process behind. Each
// bound on the wall is tried a little under and a little over, most with the decoder's bounds
// shortened (its test settings) and the defaults where they are short; the bounds on processor time
// are judged by the decoder's processor time, never by the wall.
#include "effects/videosource.h"
#include "tests/effects/videoclips.h"
#include "tests/effects/videodecoderrig.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace VideoClips;
using namespace VideoDecoderRig;

namespace
{
// The host's bound the table is tried with, so that a stuck decoder's verdict comes within 15 s,
// while playing too: 2 s to be found stuck, the bound for finished(), the bound for the Pause sent
// then, which a stuck decoder never answers.
constexpr int HostBoundMs = 5000;
// Generous, for a loaded machine under a sanitizer: a verdict (a stuck decoder's, or the decoder's
// own after 10 s of its processor time), and a clip played to its end after a fault.
constexpr int VerdictWaitMs = 45000;
constexpr int PlayWaitMs = 60000;

// The read bound the table is mostly tried with, and a shorter one for the starved reads, which
// starve longer than it.
const QByteArray ShortReadBound = "read-blocked=3000";
const QByteArray ShorterReadBound = "read-blocked=2000";

// A run of zeros after a clip, as a share or a disk may hold after a recording: enough that a
// container whose length is read from its last timestamps still finds them.
constexpr qint64 TailBytes = qint64(3) << 20;

// The uncompressed clip: pictures large enough that little of it is read ahead, so that a read held
// up while playing holds the picture.
const QSize RawSize(640, 360);
constexpr int RawPictures = 50;
constexpr qint64 RawDurationMs = RawPictures * RawPictureMs;
// The copy with a run of zeros inside: read at some 85 MB a second, a scan of seconds.
constexpr int HoleAfter = 25;
constexpr quint32 HoleBytes = 512u << 20;

enum ePhase
{
    Open,
    Seek,
    Playing,
    PastTheEnd,
};

enum eClip
{
    Raw,            // the uncompressed clip
    RawWithHole,    // the same with zeros after picture HoleAfter, counted by its index
    H264,           // h264.avi
    H264ZerosFirst, // h264.avi with ten gigabytes of zeros before its first picture
    Unindexed,      // the same without its index (a recording never finished): no scan at its open
    H264ZerosAfter, // h264.avi followed by ten gigabytes of zeros
    MkvZerosInside, // colours.mkv with ten gigabytes of zeros in its middle
    RawNoLength,    // the uncompressed clip as a recording never finished: no length, no index
    RawShortLength, // the same whose headers say a quarter of its pictures
    TsZerosAfter,   // colours.ts followed by a few megabytes of zeros
    PsZerosAfter,   // colours.mpg (MPEG-PS) followed by the same
    MkvZerosAfter,  // colours.mkv followed by the same
    RawHalfLength,  // the uncompressed clip twice as long, whose headers say half of it, no index
    RawSmall,       // the uncompressed clip twice as long in small pictures, many to a read
    NoiseMp4,       // noise.mp4
    NoiseMkv,       // noise.mkv
};

enum eOutcome
{
    Loads,      // the first picture and the load's answer
    Refused,    // the decoder's own verdict: it cannot be played (no word from the host's bound)
    Stuck,      // the host's bound: unplayable (while playing: finished, then unplayable)
    Lands,      // the seek lands on the picture asked for
    Answered,   // the seek is answered on the picture the reading got to (or the one on view)
    PlaysOn,    // the picture holds, then playing goes on to the end
    EndsEarly,  // playing ends before the clip's end, on the pictures the decoding had
    EndsOnTime, // past the end, the clip ends
};

// When the verdict comes, beside the fault.
enum eWhen
{
    Whenever,
    AfterTheFault, // only once the fault is over: it was waited for
    WhileTheFault, // while the fault lasts: it was not waited for
};

// The long uncompressed clips.
constexpr int LongPictures = 2 * RawPictures;
// noise.mp4 and noise.mkv: 4 s of noise, 25 pictures a second; the offset of the last picture's
// packet in each (ffprobe -show_packets), which a read in their last half second takes in.
constexpr int NoisePictures = 100;
constexpr qint64 NoiseMp4LastPacket = 299839;
constexpr qint64 NoiseMkvLastPacket = 301053;

bool IsRaw(int clip)
{
    return clip == Raw || clip == RawWithHole || clip == RawNoLength || clip == RawShortLength ||
           clip == RawHalfLength || clip == RawSmall;
}

// How many pictures a clip of its own colour each, or of noise, holds; 0 for the eight colours.
int PicturesOf(int clip)
{
    if (clip == RawHalfLength || clip == RawSmall)
        return LongPictures;
    if (clip == NoiseMp4 || clip == NoiseMkv)
        return NoisePictures;
    return IsRaw(clip) ? RawPictures : 0;
}

qint64 DurationOf(int clip)
{
    return PicturesOf(clip) > 0 ? PicturesOf(clip) * RawPictureMs : DurationMs;
}

// The colour a clip shows at a time.
QRgb ColourAt(int clip, qint64 ms)
{
    if (IsRaw(clip))
        return RawColour(qMin(RawPicture(ms), PicturesOf(clip) - 1));
    return SegmentColour(int(qMin<qint64>(ms / SegmentMs, 7)));
}

// An AVI as a recording never finished leaves it: its list of pictures of no stated size and
// without the index after it, and its headers saying `pictures` pictures (-1: as they were).
QByteArray Unfinished(QByteArray avi, qint64 pictures = -1)
{
    const qsizetype movi = avi.indexOf("movi");
    const qsizetype index = avi.indexOf("idx1");
    if (movi <= 4 || index <= movi)
        return QByteArray();
    avi.truncate(index);
    qToLittleEndian<quint32>(0, avi.data() + movi - 4);
    if (pictures >= 0)
    {
        // The main header's total of pictures, and the stream header's length.
        qToLittleEndian<quint32>(quint32(pictures), avi.data() + avi.indexOf("avih") + 8 + 16);
        qToLittleEndian<quint32>(quint32(pictures), avi.data() + avi.indexOf("strh") + 8 + 32);
    }
    return avi;
}

// The time a seek asks for: a picture far ahead of what is read ahead at the load.
qint64 SeekTarget(int clip)
{
    return clip == Raw ? 40 * RawPictureMs : SegmentMiddleMs(6);
}
} // namespace

class TestVideoLiveness : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QMap<int, QString> clips;

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        const QString h264 = Path("h264.avi");
        const QString mkv = Path("colours.mkv");
        clips[Raw] = RawClip(dir.filePath("raw.avi"), RawSize, RawPictures);
        clips[RawWithHole] = RawClip(dir.filePath("hole.avi"), RawSize, RawPictures, HoleAfter, HoleBytes);
        clips[H264] = h264;
        clips[H264ZerosFirst] =
            WithZeros(dir.filePath("zerosfirst.avi"), h264, qint64(10) << 30, PictureChunk(h264, 0));
        // Its list of pictures of no stated size and without the index after it: the demuxer looks
        // for an index at the file's end, finds none, and scans the zeros only once the file is
        // open, for the first picture.
        const QString unindexedPath = dir.filePath("unindexed.avi");
        QVERIFY(WriteFileBytes(unindexedPath, Unfinished(ReadFileBytes(h264))));
        clips[Unindexed] = WithZeros(dir.filePath("unindexedzerosfirst.avi"), unindexedPath, qint64(10) << 30,
                                     PictureChunk(unindexedPath, 0));
        clips[H264ZerosAfter] = WithZeros(dir.filePath("zerosafter.avi"), h264, qint64(10) << 30);
        clips[MkvZerosInside] =
            WithZeros(dir.filePath("zerosinside.mkv"), mkv, qint64(10) << 30, QFileInfo(mkv).size() / 2);
        const QByteArray raw = ReadFileBytes(clips[Raw]);
        const QString noLength = dir.filePath("nolength.avi");
        const QString shortLength = dir.filePath("shortlength.avi");
        if (WriteFileBytes(noLength, Unfinished(raw, 0)))
            clips[RawNoLength] = noLength;
        if (WriteFileBytes(shortLength, Unfinished(raw, RawPictures / 4)))
            clips[RawShortLength] = shortLength;
        clips[TsZerosAfter] = WithZeros(dir.filePath("zerosafter.ts"), Path("colours.ts"), TailBytes);
        clips[PsZerosAfter] = WithZeros(dir.filePath("zerosafter.mpg"), Path("colours.mpg"), TailBytes);
        clips[MkvZerosAfter] = WithZeros(dir.filePath("zerosafter.mkv"), mkv, TailBytes);
        const QString halfLength = dir.filePath("halflength.avi");
        if (WriteFileBytes(halfLength,
                           Unfinished(ReadFileBytes(RawClip(dir.filePath("long.avi"), RawSize, LongPictures)),
                                      LongPictures / 2)))
            clips[RawHalfLength] = halfLength;
        clips[RawSmall] = RawClip(dir.filePath("small.avi"), QSize(64, 48), LongPictures);
        clips[NoiseMp4] = Path("noise.mp4");
        clips[NoiseMkv] = Path("noise.mkv");
        for (const QString& clip : clips)
            QVERIFY(!clip.isEmpty());
    }

    // One cell of the table for each part of a clip's life and each kind of fault, with the verdict it
    // must get, and a bound on the wall tried a little under and a little over. The read faults act on
    // the read of a picture the phase waits for: inside the first picture past the load's first read
    // (the reads of the index at the file's end aside), the picture a seek asks for, a picture in the
    // middle while playing (and among the last pictures, where the clock runs on past the length while
    // the pictures have not reached it), the read after the last packet (past the end once the pictures
    // are read). The codec faults act on the call of the load's first packet, of the seek's first, of a
    // packet a few pictures into playing, and on the call that drains the codec at the end of the
    // stream. The runs of zeros lie where that phase reads: before the first picture (where the load
    // looks for the index too), in a Matroska clip whose seek reads on into them, between two pictures
    // read while playing, after the clip; a scan is judged by the decoder's processor time, which a
    // scan through them would take many seconds of.
    void slowIsToldFromStuck_data()
    {
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("clip");
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<QByteArray>("codec");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("when");
        QTest::addColumn<int>("cpuMs");  // the decoder's processor time the verdict comes within
        QTest::addColumn<int>("wallMs"); // and the wall time, from the request
        QTest::addColumn<int>("holdMs"); // the least the view holds before the end, past the end
        QTest::addColumn<bool>("whole"); // every picture from the hold to the end is shown
        const QString raw = clips[Raw];
        const QByteArray firstPicture =
            QByteArray::number(PictureChunk(raw, 0) + 4096) + '-' + QByteArray::number(PictureChunk(raw, 1));
        const QByteArray seekPicture = QByteArray::number(PictureChunk(raw, RawPicture(SeekTarget(Raw))));
        const QByteArray middlePicture = QByteArray::number(PictureChunk(raw, RawPictures / 2));
        const QByteArray afterLastPacket = QByteArray::number(QFileInfo(clips[H264]).size());
        const QByteArray rawEnd = QByteArray::number(QFileInfo(raw).size());
        const QByteArray noLengthEnd = QByteArray::number(QFileInfo(clips[RawNoLength]).size());
        auto after = [](const char* clip) { return QByteArray::number(QFileInfo(Path(clip)).size()); };
        // A scan's verdict within this much of the decoder's processor time, with room for its start
        // and its pictures under a sanitizer; a scan through the zeros takes far longer.
        const int scanCpuMs = 4000;
        auto row = [](const char* name, int phase, int clip, const QByteArray& read, const QByteArray& codec,
                      const QByteArray& settings, int outcome, int when = Whenever, int cpuMs = 0,
                      int wallMs = 0, int holdMs = 0, bool whole = false)
        {
            QTest::newRow(name) << phase << clip << read << codec << settings << outcome << when << cpuMs
                                << wallMs << holdMs << whole;
        };
        // The bound past the end counts from the phase's beginning, not from the stall's: the view
        // holds that long on the pictures the decoding had before the clip ends.
        const int endHoldMs = 1900;

        row("open x blocked read", Open, Raw, "block:2@" + firstPicture, "", ShortReadBound, Loads,
            AfterTheFault);
        row("open x blocked read past the bound", Open, Raw, "block:10@" + firstPicture, "", ShortReadBound,
            Refused, WhileTheFault);
        row("open x blocked read, the real bound", Open, Raw, "block:20@" + firstPicture, "", "", Loads,
            AfterTheFault);
        row("open x reads failing with EINTR", Open, Raw, "eintr:0.1@" + firstPicture, "", ShortReadBound,
            Refused);
        // A read that comes back with nothing before the file's end delivers nothing, as a blocked one.
        row("open x reads returning nothing", Open, Raw, "empty:1.5@" + firstPicture, "", ShortReadBound,
            Loads, AfterTheFault);
        row("open x reads returning nothing past the bound", Open, Raw, "empty:10@" + firstPicture, "",
            ShortReadBound, Refused, WhileTheFault);
        // The load's own bound of processor time far away: the scan's rule gives the verdict. While
        // the file opens (an index looked for in the zeros), the load's bound does.
        row("open x scanning read", Open, Unindexed, "", "", "load-cpu=600000", Refused, Whenever, scanCpuMs);
        row("open x scanning read while the file opens", Open, H264ZerosFirst, "", "", "load-cpu=3000",
            Refused, Whenever, 3000 + scanCpuMs);
        row("open x blocked codec", Open, H264, "", "block:60", "", Stuck);
        row("open x spinning codec", Open, H264, "", "spin:60", "", Refused);
        row("open x spinning codec within the load's bound", Open, H264, "", "spin:2", "load-cpu=6000", Loads,
            AfterTheFault);
        row("open x spinning codec past the load's bound", Open, H264, "", "spin:10", "load-cpu=6000",
            Refused, WhileTheFault);
        row("open x starved read", Open, Raw, "starve:5@" + firstPicture, "", ShorterReadBound, Loads,
            AfterTheFault);

        row("seek x blocked read", Seek, Raw, "block:2@" + seekPicture, "", ShortReadBound, Lands,
            AfterTheFault);
        row("seek x blocked read past the bound", Seek, Raw, "block:10@" + seekPicture, "", ShortReadBound,
            Answered, WhileTheFault);
        row("seek x reads failing with EINTR", Seek, Raw, "eintr:0.1@" + seekPicture, "", ShortReadBound,
            Answered);
        row("seek x scanning read", Seek, MkvZerosInside, "", "", "", Answered, Whenever, scanCpuMs);
        // A longer scan's bound: the move that scanned goes again from the first byte, one scan more
        // (where moving further back, a second at a time, scans again at every move).
        row("seek x scanning read, a longer bound", Seek, MkvZerosInside, "", "", "scan-cpu=1000", Answered,
            Whenever, scanCpuMs);
        row("seek x blocked codec", Seek, H264, "", "block:60", "", Stuck);
        row("seek x spinning codec", Seek, H264, "", "spin:60", "", Stuck);
        row("seek x starved read", Seek, Raw, "starve:5@" + seekPicture, "", ShorterReadBound, Lands,
            AfterTheFault);
        // Starved at its own priority among busy processes: it gets a slice now and then.
        row("seek x crowded read", Seek, Raw, "crowd:5@" + seekPicture, "", ShorterReadBound, Lands,
            AfterTheFault);

        row("playing x blocked read", Playing, Raw, "block:2@" + middlePicture, "", ShortReadBound, PlaysOn,
            AfterTheFault);
        row("playing x blocked read past the bound", Playing, Raw, "block:10@" + middlePicture, "",
            ShortReadBound, EndsEarly, WhileTheFault);
        row("playing x reads failing with EINTR", Playing, Raw, "eintr:0.1@" + middlePicture, "",
            ShortReadBound, EndsEarly);
        row("playing x reads failing with EAGAIN", Playing, Raw, "eagain:0.1@" + middlePicture, "",
            ShortReadBound, EndsEarly);
        // Failing at once, for ever: each is tried again after a pause, so the reading is blocked,
        // not a spin that would make the decoder stuck (and silent) after 5 s of its processor time.
        row("playing x reads failing with EINTR at once", Playing, Raw, "eintr:0@" + middlePicture, "",
            "read-blocked=6000", EndsEarly, Whenever, 2500);
        // Reads that fail so for a while, then deliver: tried again, they play the clip whole.
        row("playing x reads failing with EINTR for a while", Playing, Raw, "eintr-for:1@" + middlePicture,
            "", ShortReadBound, PlaysOn, AfterTheFault);
        row("playing x reads failing with EAGAIN for a while", Playing, Raw, "eagain-for:1@" + middlePicture,
            "", ShortReadBound, PlaysOn, AfterTheFault);
        row("playing x reads returning nothing", Playing, Raw, "empty:1.5@" + middlePicture, "",
            ShortReadBound, PlaysOn, AfterTheFault);
        // Past the bound, with little of the processor: each empty read is tried again after a pause.
        row("playing x reads returning nothing past the bound", Playing, Raw, "empty:10@" + middlePicture, "",
            ShortReadBound, EndsEarly, WhileTheFault, 2500);
        // A clip that declares no length, or too short a one, is not past its end before its reading
        // ends: a read blocked in its middle longer than the bound past the end is waited for.
        row("playing x blocked read, no length", Playing, RawNoLength, "block:5@" + middlePicture, "", "",
            PlaysOn, AfterTheFault);
        row("playing x blocked read, too short a length", Playing, RawShortLength, "block:5@" + middlePicture,
            "", "", PlaysOn, AfterTheFault);
        // Blocked just before the length its headers say (half of it): the clock holds there, and
        // runs on past that length, but the pictures have not reached it.
        row("playing x blocked read just before too short a length", Playing, RawHalfLength,
            "block:4@" + QByteArray::number(PictureChunk(clips[RawHalfLength], LongPictures / 2 - 4)), "", "",
            PlaysOn, AfterTheFault, 0, 0, 0, true);
        // A stall among a clip's last pictures (in its last half second) is playing's, however the
        // clock runs on past the length meanwhile: held, then every picture plays.
        row("playing x blocked read in the last half second, AVI", Playing, Raw,
            "block:6@" + QByteArray::number(PictureChunk(raw, RawPictures - 4)), "", "", PlaysOn,
            AfterTheFault, 0, 0, 0, true);
        row("playing x blocked read in the last half second, MP4", Playing, NoiseMp4,
            "block:6~" + QByteArray::number(NoiseMp4LastPacket), "", "", PlaysOn, AfterTheFault, 0, 0, 0,
            true);
        row("playing x blocked read in the last half second, Matroska", Playing, NoiseMkv,
            "block:6~" + QByteArray::number(NoiseMkvLastPacket), "", "", PlaysOn, AfterTheFault, 0, 0, 0,
            true);
        // A slow share from 85 % of the clip on: each read 2.5 s late, a few pictures to a read.
        row("playing x slow reads in the last pictures", Playing, RawSmall,
            "slow:2.5@" + QByteArray::number(PictureChunk(clips[RawSmall], LongPictures * 85 / 100)), "", "",
            PlaysOn, Whenever, 0, 0, 0, true);
        row("playing x scanning read", Playing, RawWithHole, "", "", "", PlaysOn);
        // A demuxer caught in a loop that reads nothing.
        row("playing x spinning read", Playing, Raw, "spin:60@" + middlePicture, "", "", Stuck);
        row("playing x blocked codec", Playing, H264, "", "block:60@5", "", Stuck);
        row("playing x spinning codec", Playing, H264, "", "spin:60@5", "", Stuck);
        row("playing x starved codec", Playing, H264, "", "starve:4@5", "", PlaysOn, AfterTheFault);
        // Longer than the codec's bound and the host's after it.
        row("playing x starved codec, long", Playing, H264, "", "starve:9@5", "", PlaysOn, AfterTheFault);
        row("playing x starved read", Playing, Raw, "starve:5@" + middlePicture, "", ShorterReadBound,
            PlaysOn, AfterTheFault);
        row("playing x crowded read", Playing, Raw, "crowd:5@" + middlePicture, "", ShorterReadBound, PlaysOn,
            AfterTheFault);

        // Past the end, the real bound of 2 s, from the phase's beginning. The uncompressed clip's
        // read after its last picture begins about a second before its end, little being read
        // ahead: blocked 1.4 s it is waited for; blocked 6 s it is not, and the view holds 2 s on
        // the last picture first.
        row("past the end x blocked read", PastTheEnd, Raw, "block:1.4@" + rawEnd, "", "", EndsOnTime,
            AfterTheFault);
        row("past the end x blocked read past the bound", PastTheEnd, Raw, "block:6@" + rawEnd, "", "",
            EndsOnTime, WhileTheFault, 0, 0, endHoldMs);
        // Read whole at once: blocked from the start of playing.
        row("past the end x blocked read for long", PastTheEnd, H264, "block:12@" + afterLastPacket, "", "",
            EndsOnTime, WhileTheFault, 0, 0, endHoldMs);
        row("past the end x reads failing with EINTR", PastTheEnd, H264, "eintr:0.1@" + afterLastPacket, "",
            "", EndsOnTime);
        // Without a length, past the end once the reading has read all the file holds.
        row("past the end x blocked read, no length", PastTheEnd, RawNoLength, "block:6@" + noLengthEnd, "",
            "", EndsOnTime, WhileTheFault, 0, 0, endHoldMs);
        // MPEG-TS and MPEG-PS keep their last packet until the next begins: past the length they
        // declare, the clip ends all the same.
        row("past the end x blocked read, MPEG-TS", PastTheEnd, TsZerosAfter,
            "block:20@" + after("colours.ts"), "", "", EndsOnTime, WhileTheFault);
        row("past the end x blocked read, MPEG-PS", PastTheEnd, PsZerosAfter,
            "block:20@" + after("colours.mpg"), "", "", EndsOnTime, WhileTheFault);
        // A barren read: a slow share reading what follows the clip, each read delivering, a second
        // late, bytes that make no packet (some 100 s of them), from long before the clock reaches
        // the end: the 2 s count from there.
        row("past the end x barren read, a slow share", PastTheEnd, MkvZerosAfter,
            "slow:1@" + after("colours.mkv"), "", "", EndsOnTime, Whenever, 0, int(DurationMs) + 10000,
            endHoldMs);
        row("past the end x scanning read", PastTheEnd, H264ZerosAfter, "", "", "", EndsOnTime, Whenever,
            scanCpuMs);
        row("past the end x blocked codec", PastTheEnd, H264, "", "block:60@flush", "", Stuck);
        row("past the end x spinning codec", PastTheEnd, H264, "", "spin:60@flush", "", Stuck);
        row("past the end x starved codec", PastTheEnd, H264, "", "starve:4@flush", "", EndsOnTime,
            AfterTheFault);
        row("past the end x starved read", PastTheEnd, H264, "starve:4@" + afterLastPacket, "", "",
            EndsOnTime, AfterTheFault);
    }

    void slowIsToldFromStuck()
    {
        QFETCH(int, phase);
        QFETCH(int, clip);
        QFETCH(QByteArray, read);
        QFETCH(QByteArray, codec);
        QFETCH(QByteArray, settings);
        QFETCH(int, outcome);
        QFETCH(int, when);
        QFETCH(int, cpuMs);
        QFETCH(int, wallMs);
        QFETCH(int, holdMs);
        QFETCH(bool, whole);
        const bool playing = phase == Playing || phase == PastTheEnd;
        // A stuck decoder is judged by the host's bound alone, with its warnings; any other verdict
        // comes without them.
        if (outcome == Stuck)
        {
            if (playing)
                QTest::ignoreMessage(
                    QtWarningMsg,
                    QRegularExpression(QStringLiteral("no word for %1 ms while playing").arg(HostBoundMs)));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("silent beyond its bound")));
        }
        else
            QTest::failOnWarning(QRegularExpression(QStringLiteral("^Video decoder:")));

        CDecoderFaults faults(dir.path());
        auto source = Decoder(phase == Open ? HostBoundMs : TestBoundMs);
        // Small pictures: what is tried is the decoder's waiting, not the pipe's throughput.
        source->SetFrameSize(QSize(160, 160));
        QSignalSpy frames(source.get(), &CVideoSource::frameChanged);
        QSignalSpy unplayable(source.get(), &CVideoSource::availabilityChanged);
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        faults.Load(source.get(), clips[clip], {read, codec, phase == Open, settings});
        const qint64 pid = source->ProcessId();
        QVERIFY(pid > 0);
        if (phase != Open)
        {
            QVERIFY(LoadedAfter(source.get(), frames));
            QTRY_VERIFY_WITH_TIMEOUT(!source->Waiting(), WaitMs);
            source->SetBound(HostBoundMs);
            faults.Arm();
        }
        CShownPictures shown(source.get());
        QElapsedTimer clock;
        clock.start();
        const qint64 cpuBefore = cpuMs > 0 ? CpuMsOf(pid) : 0;
        if (phase == Seek)
            source->SetPosition(SeekTarget(clip));
        else if (playing)
            source->Play();

        // Waits for the verdict; with a bound of processor time, no longer than the decoder spends it.
        qint64 cpuSpent = 0;
        auto verdict = [&](const std::function<bool()>& done, int waitMs)
        {
            return QTest::qWaitFor(
                       [&]
                       {
                           const qint64 cpu = cpuMs > 0 ? CpuMsOf(pid) : -1;
                           if (cpu >= 0)
                               cpuSpent = cpu - cpuBefore;
                           return done() || cpuSpent > cpuMs;
                       },
                       waitMs) &&
                   done();
        };
        auto answered = [&] { return !source->Waiting() || unplayable.count() > 0; };
        auto ended = [&] { return finished.count() > 0 || unplayable.count() > 0; };
        auto refused = [&] { return unplayable.count() > 0; };
        bool came = false;
        switch (outcome)
        {
        case Loads:
            came =
                verdict([&] { return (frames.count() > 0 && !source->Waiting()) || refused(); }, PlayWaitMs);
            break;
        case Refused:
        case Stuck:
            came = verdict(refused, VerdictWaitMs);
            break;
        case Lands:
        case Answered:
            came = verdict(answered, PlayWaitMs);
            break;
        case PlaysOn:
        case EndsEarly:
        case EndsOnTime:
            came = verdict(ended, PlayWaitMs);
            break;
        }
        // Whether the fault was over when the verdict came, and how long it took.
        const bool faultOver = faults.Ended();
        const qint64 verdictMs = clock.elapsed();
        QVERIFY2(came, qPrintable(cpuMs > 0 && cpuSpent > cpuMs
                                      ? QStringLiteral("no verdict within %1 ms of processor time").arg(cpuMs)
                                      : QStringLiteral("no verdict")));
        if (cpuMs > 0)
            QVERIFY2(cpuSpent <= cpuMs, qPrintable(QString::number(cpuSpent)));
        if (wallMs > 0)
            QVERIFY2(verdictMs <= wallMs, qPrintable(QString::number(verdictMs)));
        if (when == AfterTheFault)
            QVERIFY2(faultOver, "the verdict came before the fault was over");
        if (when == WhileTheFault)
            QVERIFY2(!faultOver, "the fault was waited for");

        switch (outcome)
        {
        case Loads:
            QVERIFY2(source->IsAvailable(), "refused");
            QCOMPARE(source->Position(), qint64(0));
            QVERIFY(Near(Centre(source->CurrentFrame()), ColourAt(clip, 0)));
            break;
        case Refused:
            QCOMPARE(frames.count(), 0);
            break;
        case Stuck:
            // While playing, the host ends the video first, and pauses the decoder, which never answers.
            QCOMPARE(finished.count(), playing ? 1 : 0);
            break;
        case Lands:
        {
            const qint64 target = SeekTarget(clip);
            QVERIFY2(source->IsAvailable(), "refused");
            QVERIFY2(source->Position() > target - 40 && source->Position() <= target,
                     qPrintable(QString::number(source->Position())));
            QVERIFY(Near(Centre(source->CurrentFrame()), ColourAt(clip, target)));
            break;
        }
        case Answered:
            QVERIFY2(source->IsAvailable(), "refused");
            QVERIFY(source->Position() <= SeekTarget(clip));
            QVERIFY(Near(Centre(source->CurrentFrame()), ColourAt(clip, source->Position())));
            break;
        case EndsEarly:
            // On the pictures the decoding had, each in its own colour, in order.
            QVERIFY2(source->IsAvailable(), "refused");
            QVERIFY2(source->Position() < DurationOf(clip), qPrintable(QString::number(source->Position())));
            QVERIFY(!shown.list.isEmpty());
            for (int i = 0; i < shown.list.size(); ++i)
            {
                // The end's position is that of the last picture's end.
                const bool end = i == shown.list.size() - 1;
                const int picture = RawPicture(shown.list[i].first - (end ? 1 : 0));
                QVERIFY(i == 0 || shown.list[i].first >= shown.list[i - 1].first);
                QVERIFY2(picture >= PicturesOf(clip) || Near(shown.list[i].second, RawColour(picture)),
                         qPrintable(QStringLiteral("at %1 ms").arg(shown.list[i].first)));
            }
            break;
        case PlaysOn:
        case EndsOnTime:
        {
            const qint64 duration = DurationOf(clip);
            QVERIFY2(source->IsAvailable(), "refused");
            // Not before its end, and at its end; MPEG-TS and MPEG-PS at the end of the last picture
            // they gave, up to two short of it (their demuxer and its parser held the rest back).
            const qint64 heldBack = clip == TsZerosAfter || clip == PsZerosAfter ? 2 * 40 : 0;
            QVERIFY2(clock.elapsed() >= duration - 50, qPrintable(QString::number(clock.elapsed())));
            QVERIFY2(source->Position() >= duration - heldBack && source->Position() <= duration,
                     qPrintable(QString::number(source->Position())));
            QVERIFY(!shown.list.isEmpty());
            int afterHold = 0;
            const qint64 longestHold = shown.LongestHold(&afterHold);
            QVERIFY2(longestHold >= holdMs, qPrintable(QStringLiteral("held %1 ms").arg(longestHold)));
            if (whole)
            {
                // From the picture on view as the fault began, every picture to the end, in turn: none
                // cut, none dropped. Not from the longest hold: on a loaded machine, that may be a
                // hiccup before the fault.
                const qint64 beganAt = faults.BeganAtMs();
                QVERIFY2(beganAt >= 0, qPrintable(faults.Report()));
                const int from = shown.OnViewAt(beganAt);
                QSet<qint64> times;
                QStringList seen;
                for (int i = 0; i < shown.list.size(); ++i)
                {
                    times.insert(shown.list[i].first);
                    if (i >= from)
                        seen.append(QString::number(shown.list[i].first));
                }
                for (qint64 ms = shown.list[from].first; ms < duration; ms += RawPictureMs)
                    QVERIFY2(times.contains(ms), qPrintable(QStringLiteral("no picture at %1 ms (shown: %2)")
                                                                .arg(ms)
                                                                .arg(seen.join(QLatin1Char(' ')))));
            }
            if (!IsRaw(clip) && PicturesOf(clip) > 0)
                break;
            if (!IsRaw(clip))
            {
                // The last colour at the end; past the end, nothing was lost on the way: every
                // colour, in order.
                QVERIFY(Near(shown.list.last().second, ColourAt(clip, duration)));
                if (outcome != EndsOnTime)
                    break;
                int segment = 0;
                for (const auto& [ms, colour] : shown.list)
                    if (segment < 7 && Near(colour, SegmentColour(segment + 1)))
                        ++segment;
                QCOMPARE(segment, 7);
                break;
            }
            // Playing went on after the hold. After a blocked read, the picture held for most of the
            // read (little is read ahead), and the clock held with it: the pictures after the hold
            // take their own time to the end (a clock that ran on meanwhile would find them all
            // late and end at once; a loaded machine only makes them later).
            QList<int> later;
            for (int i = 0; i < shown.list.size(); ++i)
            {
                const auto& [ms, colour] = shown.list[i];
                // Each picture in its own colour (the end's position shows whichever came last).
                const int picture = RawPicture(ms);
                QVERIFY2(picture >= PicturesOf(clip) || Near(colour, RawColour(picture)),
                         qPrintable(QStringLiteral("at %1 ms: %2").arg(ms).arg(Describe(colour))));
                QVERIFY(i == 0 || ms >= shown.list[i - 1].first);
                if (picture > HoleAfter && picture < PicturesOf(clip) && !later.contains(picture))
                    later.append(picture);
            }
            QVERIFY(!later.isEmpty());
            if (read.startsWith("block") && outcome == PlaysOn)
            {
                QVERIFY2(longestHold >= 1000, qPrintable(QString::number(longestHold)));
                QVERIFY2(shown.WallFrom(afterHold) >= shown.VideoFrom(afterHold) - 100,
                         qPrintable(QStringLiteral("%1 ms of video after the hold in %2 ms")
                                        .arg(shown.VideoFrom(afterHold))
                                        .arg(shown.WallFrom(afterHold))));
            }
            break;
        }
        }

        // The fault acted (a starved thread waited for a processor, and barely ran).
        if (!read.isEmpty() || !codec.isEmpty())
            QVERIFY2(faults.Began(), "the fault never acted");
        if (read.startsWith("starve") || codec.startsWith("starve") || read.startsWith("crowd"))
        {
            const QRegularExpressionMatch starved =
                QRegularExpression(QStringLiteral("ran (\\d+) ms, waited for a processor (\\d+) ms"))
                    .match(faults.Report());
            QVERIFY2(starved.hasMatch(), qPrintable(faults.Report()));
            QVERIFY2(starved.captured(1).toInt() < 1000 && starved.captured(2).toInt() > 1500,
                     qPrintable(faults.Report()));
        }
        // After a verdict, no decoder is left; nor after the source goes.
        if (outcome == Refused || outcome == Stuck)
            QCOMPARE(source->ProcessId(), qint64(0));
        source.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!Alive(pid), WaitMs);
    }
};

QTEST_MAIN(TestVideoLiveness)
#include "tst_videoliveness.moc"
