// How the decoder and the editor tell a slow decoder from a stuck one. In each part of a clip's life
// (its load, a seek, playing, the clock past its end) the decoder process meets each way a library
// call can take long: a read that blocks without the processor (a USB disk spinning up, a network
// share), a read that scans a long run of zeros with it, a codec call that blocks, a codec call
// that spins, a thread starved of the processor. The faults are real, from the fault library
// preloaded into the decoder alone (videofaults/videofaults.cpp), and the verdict is the one the
// editor sees through the source: a slow decoder is waited for and goes on, a clip that cannot be
// played is refused by the decoder itself, and a stuck decoder falls silent and the host's bound
// judges it (with its warning), leaving no decoder process behind.
#include "effects/videosource.h"
#include "tests/effects/videoclips.h"
#include "tests/effects/videodecoderrig.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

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
// What a machine's load may add to a time the decoder keeps.
constexpr int LoadMarginMs = 3000;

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
    H264ZerosAfter, // h264.avi followed by a gigabyte of zeros
    MkvZerosInside, // colours.mkv with ten gigabytes of zeros in its middle
};

enum eOutcome
{
    Loads,     // the first picture and the load's answer
    Refused,   // the decoder's own verdict: it cannot be played (no word from the host's bound)
    Stuck,     // the host's bound: unplayable (while playing: finished, then unplayable)
    Lands,     // the seek lands on the picture asked for
    Answered,  // the seek is answered at once, at the picture the reading got to
    PlaysOn,   // the picture holds, then playing goes on to the end
    EndsOnTime // past the end, the clip ends without waiting on the fault
};

qint64 DurationOf(int clip)
{
    return clip == Raw || clip == RawWithHole ? RawDurationMs : DurationMs;
}

// The colour a clip shows at a time.
QRgb ColourAt(int clip, qint64 ms)
{
    if (clip == Raw || clip == RawWithHole)
        return RawColour(qMin(RawPicture(ms), RawPictures - 1));
    return SegmentColour(int(qMin<qint64>(ms / SegmentMs, 7)));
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
        clips[H264ZerosAfter] = WithZeros(dir.filePath("zerosafter.avi"), h264, qint64(1) << 30);
        clips[MkvZerosInside] =
            WithZeros(dir.filePath("zerosinside.mkv"), mkv, qint64(10) << 30, QFileInfo(mkv).size() / 2);
        for (const QString& clip : clips)
            QVERIFY(!clip.isEmpty());
    }

    // One cell of the table for each part of a clip's life and each kind of fault, with the verdict
    // it must get. The read faults act on the read of a picture the phase waits for: inside the
    // first picture past the load's first read (the reads of the index at the file's end aside), the
    // picture a seek asks for, a picture in the middle while playing, the read after the last packet
    // (the clock goes past the end while it waits). The codec faults act on the call of the load's
    // first packet, of the seek's first, of a packet a few pictures into playing, and on the call
    // that drains the codec at the end of the stream. The runs of zeros lie where that phase reads:
    // before the first picture (where the load looks for the index too), in a Matroska clip whose
    // seek reads on into them, between two pictures read while playing, after the clip.
    void slowIsToldFromStuck_data()
    {
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("clip");
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<QByteArray>("codec");
        QTest::addColumn<int>("outcome");
        const QString raw = clips[Raw];
        const QByteArray firstPicture =
            QByteArray::number(PictureChunk(raw, 0) + 4096) + '-' + QByteArray::number(PictureChunk(raw, 1));
        const QByteArray seekPicture = QByteArray::number(PictureChunk(raw, RawPicture(SeekTarget(Raw))));
        const QByteArray middlePicture = QByteArray::number(PictureChunk(raw, RawPictures / 2));
        const QByteArray afterLastPacket = QByteArray::number(QFileInfo(clips[H264]).size());
        auto row = [](const char* name, int phase, int clip, const QByteArray& read, const QByteArray& codec,
                      int outcome) { QTest::newRow(name) << phase << clip << read << codec << outcome; };

        row("open x blocked read", Open, Raw, "block:3@" + firstPicture, "", Loads);
        row("open x scanning read", Open, H264ZerosFirst, "", "", Refused);
        row("open x blocked codec", Open, H264, "", "block:60", Stuck);
        row("open x spinning codec", Open, H264, "", "spin:60", Refused);
        row("open x starved", Open, Raw, "starve:3@" + firstPicture, "", Loads);

        row("seek x blocked read", Seek, Raw, "block:3@" + seekPicture, "", Lands);
        row("seek x scanning read", Seek, MkvZerosInside, "", "", Answered);
        row("seek x blocked codec", Seek, H264, "", "block:60", Stuck);
        row("seek x spinning codec", Seek, H264, "", "spin:60", Stuck);
        row("seek x starved", Seek, Raw, "starve:3@" + seekPicture, "", Lands);

        row("playing x blocked read", Playing, Raw, "block:3@" + middlePicture, "", PlaysOn);
        row("playing x scanning read", Playing, RawWithHole, "", "", PlaysOn);
        row("playing x blocked codec", Playing, H264, "", "block:60@5", Stuck);
        row("playing x spinning codec", Playing, H264, "", "spin:60@5", Stuck);
        row("playing x starved", Playing, H264, "", "starve:3@5", PlaysOn);

        row("past the end x blocked read", PastTheEnd, H264, "block:60@" + afterLastPacket, "", EndsOnTime);
        row("past the end x scanning read", PastTheEnd, H264ZerosAfter, "", "", EndsOnTime);
        row("past the end x blocked codec", PastTheEnd, H264, "", "block:60@flush", Stuck);
        row("past the end x spinning codec", PastTheEnd, H264, "", "spin:60@flush", Stuck);
        row("past the end x starved", PastTheEnd, H264, "", "starve:3@flush", EndsOnTime);
    }

    void slowIsToldFromStuck()
    {
        QFETCH(int, phase);
        QFETCH(int, clip);
        QFETCH(QByteArray, read);
        QFETCH(QByteArray, codec);
        QFETCH(int, outcome);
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
        faults.Load(source.get(), clips[clip], {read, codec, phase == Open});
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
        // When each picture was shown.
        QList<qint64> shownAt;
        connect(source.get(), &CVideoSource::positionChanged, this, [&] { shownAt.append(clock.elapsed()); });
        if (phase == Seek)
            source->SetPosition(SeekTarget(clip));
        else if (playing)
            source->Play();

        switch (outcome)
        {
        case Loads:
            QVERIFY(QTest::qWaitFor(
                [&] { return (frames.count() > 0 && !source->Waiting()) || unplayable.count() > 0; },
                PlayWaitMs));
            QVERIFY2(source->IsAvailable(), "refused");
            QCOMPARE(source->Position(), qint64(0));
            QVERIFY(Near(Centre(source->CurrentFrame()), ColourAt(clip, 0)));
            break;
        case Refused:
            QVERIFY2(QTest::qWaitFor([&] { return unplayable.count() > 0; }, VerdictWaitMs), "no verdict");
            QCOMPARE(frames.count(), 0);
            break;
        case Stuck:
            QVERIFY2(QTest::qWaitFor([&] { return unplayable.count() > 0; }, VerdictWaitMs), "no verdict");
            // While playing, the host ends the video first, and pauses the decoder, which never answers.
            QCOMPARE(finished.count(), playing ? 1 : 0);
            break;
        case Lands:
        {
            const qint64 target = SeekTarget(clip);
            QVERIFY(
                QTest::qWaitFor([&] { return !source->Waiting() || unplayable.count() > 0; }, PlayWaitMs));
            QVERIFY2(source->IsAvailable(), "refused");
            QVERIFY2(source->Position() > target - 40 && source->Position() <= target,
                     qPrintable(QString::number(source->Position())));
            QVERIFY(Near(Centre(source->CurrentFrame()), ColourAt(clip, target)));
            break;
        }
        case Answered:
        {
            // On time, whatever the reading still scans.
            QVERIFY(QTest::qWaitFor([&] { return !source->Waiting() || unplayable.count() > 0; }, WaitMs));
            QVERIFY2(clock.elapsed() <= 500 + LoadMarginMs, qPrintable(QString::number(clock.elapsed())));
            QVERIFY2(source->IsAvailable(), "refused");
            QVERIFY(source->Position() <= SeekTarget(clip));
            QVERIFY(Near(Centre(source->CurrentFrame()), ColourAt(clip, source->Position())));
            break;
        }
        case PlaysOn:
        case EndsOnTime:
        {
            const qint64 duration = DurationOf(clip);
            QVERIFY(
                QTest::qWaitFor([&] { return finished.count() > 0 || unplayable.count() > 0; }, PlayWaitMs));
            QVERIFY2(source->IsAvailable(), "refused");
            // Not before its end, and at its end.
            QVERIFY2(clock.elapsed() >= duration - 50, qPrintable(QString::number(clock.elapsed())));
            QCOMPARE(source->Position(), duration);
            QVERIFY(!shown.list.isEmpty());
            // Past the end, a blocked read or a run of zeros is not waited for: the end comes within
            // a few seconds, long before the read would return.
            if (outcome == EndsOnTime && !codec.startsWith("starve"))
                QVERIFY2(clock.elapsed() <= duration + 2000 + LoadMarginMs,
                         qPrintable(QString::number(clock.elapsed())));
            if (clip == H264 || clip == H264ZerosAfter)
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
            qint64 longestHold = 0;
            int afterHold = 0;
            for (int i = 0; i < shown.list.size(); ++i)
            {
                const auto& [ms, colour] = shown.list[i];
                // Each picture in its own colour (the end's position shows whichever came last).
                const int picture = RawPicture(ms);
                QVERIFY2(picture >= RawPictures || Near(colour, RawColour(picture)),
                         qPrintable(QStringLiteral("at %1 ms: %2").arg(ms).arg(Describe(colour))));
                if (i > 0)
                {
                    QVERIFY(ms >= shown.list[i - 1].first);
                    if (shownAt[i] - shownAt[i - 1] > longestHold)
                    {
                        longestHold = shownAt[i] - shownAt[i - 1];
                        afterHold = i;
                    }
                }
                if (picture > HoleAfter && picture < RawPictures && !later.contains(picture))
                    later.append(picture);
            }
            QVERIFY(!later.isEmpty());
            if (read.startsWith("block"))
            {
                QVERIFY2(longestHold >= 1000, qPrintable(QString::number(longestHold)));
                const qint64 videoAfter = shown.list.last().first - shown.list[afterHold].first;
                const qint64 wallAfter = shownAt.last() - shownAt[afterHold];
                QVERIFY2(wallAfter >= videoAfter - 100,
                         qPrintable(QStringLiteral("%1 ms of video after the hold in %2 ms")
                                        .arg(videoAfter)
                                        .arg(wallAfter)));
            }
            break;
        }
        }

        // The fault acted (a starved thread waited for a processor, and barely ran).
        if (!read.isEmpty() || !codec.isEmpty())
            QVERIFY2(faults.Began(), "the fault never acted");
        if (read.startsWith("starve") || codec.startsWith("starve"))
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
