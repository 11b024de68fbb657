// A clip's ends, where its reading meets the edges of the file and of a share: a seek onto its last
// pictures lands on them in every codec and container (also where the last key frame shows after
// the pictures before it), a move back to its start goes by its index, an end on a share that goes
// wrong past its bytes leaves Stop, a seek to the start and Play answered at once on the first
// picture, and the reader keeps its own rules: offsets past 4 GB, a file cut short while it plays,
// a stall that recovered on a share that stays slow. The clips are real (tests/effects/videoclips.h),
// the faults from the fault library preloaded into the decoder alone (tests/effects/videodecoderrig.h).
#include "effects/videosource.h"
#include "tests/effects/videoclips.h"
#include "tests/effects/videodecoderrig.h"
#include "tests/support/testfiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace VideoClips;
using namespace VideoDecoderRig;

class TestVideoEnds : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Whether the request to `source` is answered, with the stream still there.
    static bool Answered(CDecoderVideoSource* source)
    {
        return QTest::qWaitFor([&] { return !source->Waiting(); }, WaitMs) && source->IsAvailable();
    }

    // Seeks `source` to `target`: empty when the seek is answered on the picture at `lands`, else
    // what happened.
    static QString Lands(CDecoderVideoSource* source, qint64 target, qint64 lands)
    {
        source->SetPosition(target);
        if (!Answered(source))
            return QStringLiteral("a seek to %1 was not answered").arg(target);
        if (source->Position() != lands)
            return QStringLiteral("a seek to %1 landed at %2").arg(target).arg(source->Position());
        return QString();
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // The stall recovered (the read came back), but the share stays slow, each read a second: a
    // seek then waits for its slow reads as for any reading, and lands on its target, instead of
    // meeting the stall again once the move's grace has passed.
    void aSeekAfterAStallOnASlowShareLandsOnItsTarget()
    {
        const int pictures = 100;
        const QString path = RawClip(dir.filePath("slowstall.avi"), QSize(64, 48), pictures);
        QVERIFY(!path.isEmpty());
        const QByteArray read = "block:4@" + QByteArray::number(PictureChunk(path, 80)) + ",slow:1@" +
                                QByteArray::number(PictureChunk(path, 81));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Video decoder:")));
        CDecoderFaults faults(dir.path());
        auto source = Decoder();
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QVERIFY(faults.LoadThenArm(source.get(), path, {read, "", false, "read-blocked=2000"}));
        source->Play();
        QVERIFY(QTest::qWaitFor([&] { return finished.count() > 0 || !source->IsAvailable(); }, WaitMs));
        QVERIFY(source->IsAvailable());
        QVERIFY2(faults.Began() && !faults.Ended(), qPrintable(faults.Report()));
        const qint64 target = 90 * RawPictureMs;
        QVERIFY2(source->Position() < target, qPrintable(QString::number(source->Position())));
        QVERIFY(QTest::qWaitFor([&] { return faults.Over(source.get()); }, WaitMs));
        source->SetPosition(target);
        QVERIFY(QTest::qWaitFor([&] { return !source->Waiting() || !source->IsAvailable(); }, WaitMs));
        QVERIFY(source->IsAvailable());
        QVERIFY2(faults.Report().contains(QStringLiteral("read slow")), qPrintable(faults.Report()));
        QCOMPARE(source->Position(), target);
        QVERIFY(Near(Centre(source->CurrentFrame()), RawColour(90)));
    }

    // A seek onto a clip's last pictures, paused and playing, lands on the picture at or just before
    // the time asked, in every codec and container, also where the last key frame lies among them
    // and its decoding time is not its showing time (B-frames in an AVI and in MPEG-PS, in a 6 s
    // clip), and where it lies seconds before them in a clip without an index (MPEG-TS with a key
    // frame every 5 s: a move that lands past the time goes back a second, then twice as far each
    // time, until it lands before it; going back a second each time, it would land past it again
    // and again): the last picture's time, between the last two pictures, past the last picture but
    // before the length, the third picture from the end. Playing ends there at the clip's end. A
    // seek to 2000 and Play after each work as ever.
    void aSeekOntoTheLastPicturesLandsOnThem_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<qint64>("durationMs");
        QTest::addColumn<bool>("playing");
        for (const char* clip : {"mpeg4.avi", "mpeg2.avi", "mpeg2.mpg", "h264.avi", "mjpeg.avi", "h264.ts"})
            for (int seconds : {6, 10})
                for (bool playing : {false, true})
                {
                    const QString name = QStringLiteral("last%1-%2").arg(seconds).arg(QLatin1String(clip));
                    QTest::newRow(qPrintable(name + (playing ? ", playing" : ", paused")))
                        << name << qint64(seconds) * 1000 << playing;
                }
    }

    void aSeekOntoTheLastPicturesLandsOnThem()
    {
        QFETCH(QString, clip);
        QFETCH(qint64, durationMs);
        QFETCH(bool, playing);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Video decoder:")));
        auto source = Decoder();
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QVERIFY(Loaded(source.get(), Path(qPrintable(clip))));
        QTRY_COMPARE_WITH_TIMEOUT(source->Duration(), durationMs, WaitMs);
        const qint64 last = durationMs - RawPictureMs;
        // The last picture's time, between the last two, past the last but before the length, and
        // the third picture from the end.
        const QList<QPair<qint64, qint64>> seeks = {{last, last},
                                                    {last - 20, last - RawPictureMs},
                                                    {durationMs - 10, last},
                                                    {last - 2 * RawPictureMs, last - 2 * RawPictureMs}};
        for (const auto& [target, lands] : seeks)
        {
            const QString what = QStringLiteral("a seek to %1").arg(target);
            if (playing)
            {
                source->SetPosition(durationMs - 1500);
                source->Play();
                QVERIFY2(Answered(source.get()), qPrintable(what));
            }
            const qsizetype ends = finished.count();
            CShownPictures shown(source.get());
            source->SetPosition(target);
            QVERIFY2(Answered(source.get()), qPrintable(what));
            if (playing)
            {
                // Landed, then on to the end.
                QVERIFY2(QTest::qWaitFor([&] { return finished.count() > ends; }, WaitMs), qPrintable(what));
                QList<qint64> times;
                QStringList said;
                for (const auto& [ms, colour] : shown.list)
                {
                    times.append(ms);
                    said.append(QString::number(ms));
                }
                const QString seen = what + QStringLiteral(": shown ") + said.join(QLatin1Char(' '));
                const qsizetype landed = times.indexOf(lands);
                QVERIFY2(landed >= 0, qPrintable(seen));
                QVERIFY2(std::is_sorted(times.begin() + landed, times.end()) && times.last() == durationMs,
                         qPrintable(seen));
            }
            else
                QVERIFY2(source->Position() == lands,
                         qPrintable(what + QStringLiteral(": landed at %1").arg(source->Position())));
            QVERIFY(!source->CurrentFrame().isNull());
            const QString missed = Lands(source.get(), 2000, 2000);
            QVERIFY2(missed.isEmpty(), qPrintable(what + QStringLiteral(", then ") + missed));
            const qsizetype before = finished.count();
            source->Play();
            QVERIFY2(QTest::qWaitFor([&] { return source->Position() >= 2200 || finished.count() > before; },
                                     WaitMs),
                     qPrintable(what));
            QVERIFY2(finished.count() == before && source->IsAvailable(),
                     qPrintable(what + QStringLiteral(", then Play: ended at %1").arg(source->Position())));
            source->Pause();
            QVERIFY2(Answered(source.get()), qPrintable(what));
        }
    }

    // In an AVI with B-frames, the index gives a key frame its decoding time, which is before its
    // showing time: a seek to a picture just before the second key frame shows finds that key frame
    // after the time asked, and moves back to the clip's start, decoding forward from there. The move
    // to the start goes by the clip's index: read from its first byte, an AVI's times would count
    // on from where its reading was (here, 2 s).
    void aSeekBackToTheStartsKeyFrameIntervalLandsThere_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::newRow("MPEG-4 part 2") << "last6-mpeg4.avi";
        QTest::newRow("MPEG-2") << "last6-mpeg2.avi";
    }

    void aSeekBackToTheStartsKeyFrameIntervalLandsThere()
    {
        QFETCH(QString, clip);
        auto source = Decoder();
        QVERIFY(Loaded(source.get(), Path(qPrintable(clip))));
        for (const auto& [target, lands] :
             {QPair<qint64, qint64>{2000, 2000}, {540, 520}, {2000, 2000}, {580, 560}})
        {
            const QString missed = Lands(source.get(), target, lands);
            QVERIFY2(missed.isEmpty(), qPrintable(missed));
        }
    }

    // An MPEG-TS clip followed by a run of zeros (a recording on a pre-allocated file): its demuxer
    // gives up looking for its next packet in the zeros (EAGAIN) while it still holds one of the
    // clip's last; the reading asks it again, so that packet comes out at the file's end, and a seek
    // onto the last pictures lands on each of them.
    void aTsClipFollowedByZerosKeepsItsLastPictures()
    {
        const QString path = WithZeros(dir.filePath("zerostail.ts"), Path("colours.ts"), qint64(3) << 20);
        QVERIFY(!path.isEmpty());
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Video decoder:")));
        auto source = Decoder();
        QVERIFY(Loaded(source.get(), path));
        for (const qint64 target : {DurationMs - 2 * RawPictureMs, DurationMs - RawPictureMs, qint64(0)})
        {
            const QString missed = Lands(source.get(), target, target);
            QVERIFY2(missed.isEmpty(), qPrintable(missed));
            QVERIFY(Near(Centre(source->CurrentFrame()), SegmentColour(target > 0 ? 7 : 0)));
        }
    }

    // An MPEG-TS clip ended on a share that goes wrong past its bytes: reads a second late each, reads
    // that come back empty, reads that fail with EAGAIN (each after 0.4 s), all for good. After the
    // end, a Stop, a seek to the start and Play (each after an end of its own) are each answered
    // within a second (or one slow read), on the first picture: a move to the start reads the
    // file's start, never searching the file for the time through the part that goes wrong. Asked
    // at once, a request after the EAGAIN end meets the reading still in its failing read: the
    // stall it ended on waits the grace after a move, within which that read returns and the
    // reading leaves for the move.
    void anEndOnAShareGoingWrongAnswersAtOnce_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<int>("slowMs");
        QTest::newRow("slow reads") << QByteArray("slow:1") << 1000;
        QTest::newRow("empty reads") << QByteArray("empty:300") << 0;
        QTest::newRow("EAGAIN") << QByteArray("eagain:0.4") << 0;
    }

    void anEndOnAShareGoingWrongAnswersAtOnce()
    {
        QFETCH(QByteArray, kind);
        QFETCH(int, slowMs);
        const QString path = WithZeros(dir.filePath("wrongafter.ts"), Path("colours.ts"), qint64(3) << 20);
        QVERIFY(!path.isEmpty());
        const QByteArray read = kind + '@' + QByteArray::number(QFileInfo(Path("colours.ts")).size()) + '-' +
                                QByteArray::number(QFileInfo(path).size());
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Video decoder:")));
        CDecoderFaults faults(dir.path());
        auto source = Decoder();
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QSignalSpy unplayable(source.get(), &CVideoSource::availabilityChanged);
        QVERIFY(faults.LoadThenArm(source.get(), path, {read, "", false, {}}));
        const QList<QPair<QString, std::function<void()>>> requests = {
            {QStringLiteral("a Stop"), [&] { source->Stop(); }},
            {QStringLiteral("a seek to the start"), [&] { source->SetPosition(0); }},
            {QStringLiteral("Play"), [&] { source->Play(); }},
        };
        for (const auto& [what, ask] : requests)
        {
            // Played to its end, from the start.
            const qsizetype ends = finished.count();
            source->SetPosition(0);
            source->Play();
            QVERIFY(QTest::qWaitFor([&] { return finished.count() > ends || unplayable.count() > 0; },
                                    3 * WaitMs));
            QVERIFY(source->IsAvailable());
            QVERIFY2(faults.Began(), qPrintable(faults.Report()));
            CShownPictures shown(source.get());
            QElapsedTimer clock;
            clock.start();
            ask();
            QVERIFY(
                QTest::qWaitFor([&] { return !source->Waiting() || unplayable.count() > 0; }, 3 * WaitMs));
            const qint64 answeredMs = clock.elapsed();
            QVERIFY(source->IsAvailable());
            qInfo("%s after the end answered in %lld ms", qPrintable(what), answeredMs);
            QVERIFY2(answeredMs < 1000 + slowMs,
                     qPrintable(QStringLiteral("%1 answered in %2 ms").arg(what).arg(answeredMs)));
            QVERIFY2(!shown.list.isEmpty() && shown.list.first().first == 0 &&
                         Near(shown.list.first().second, SegmentColour(0)),
                     qPrintable(what));
            source->Pause();
            QVERIFY(QTest::qWaitFor([&] { return !source->Waiting() || unplayable.count() > 0; }, WaitMs));
        }
    }

    // A clip whose index lies past 4 GB (an MP4 whose index follows 5 GB of free space, a hole of a
    // sparse file): the reader's offsets are 64-bit, so it opens, seeks and plays.
    void anIndexPastFourGigabytesIsRead()
    {
        const QByteArray mp4 = ReadFileBytes(Path("noise.mp4"));
        const qsizetype moov = mp4.indexOf("moov") - 4;
        QVERIFY(moov > 0);
        const qint64 gap = qint64(5) << 30;
        // A box of a 64-bit size: a size of 1, its type, then the size.
        QByteArray free(16, '\0');
        qToBigEndian<quint32>(1, free.data());
        free.replace(4, 4, "free");
        qToBigEndian<quint64>(quint64(16 + gap), free.data() + 8);
        const QString path = dir.filePath("index5g.mp4");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write(mp4.left(moov) + free) == moov + 16);
        QVERIFY(file.resize(moov + 16 + gap) && file.seek(moov + 16 + gap));
        QVERIFY(file.write(mp4.mid(moov)) == mp4.size() - moov);
        file.close();
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Video decoder:")));
        auto source = Decoder();
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QVERIFY(Loaded(source.get(), path));
        QTRY_COMPARE_WITH_TIMEOUT(source->Duration(), qint64(4000), WaitMs);
        const QString missed = Lands(source.get(), 2000, 2000);
        QVERIFY2(missed.isEmpty(), qPrintable(missed));
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0 || !source->IsAvailable(), WaitMs);
        QVERIFY(source->IsAvailable());
        QCOMPARE(source->Position(), qint64(4000));
    }

    // A clip cut short while it plays (a recording's copy truncated, a share's file replaced): the
    // read at its new end sees its size again and ends there at once, instead of waiting for bytes
    // that its old size promised.
    void aClipCutShortWhilePlayingEndsAtItsNewEnd()
    {
        const int pictures = 100;
        const int kept = 85;
        const QString path = RawClip(dir.filePath("cutshort.avi"), QSize(64, 48), pictures);
        QVERIFY(!path.isEmpty());
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Video decoder:")));
        auto source = Decoder();
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QVERIFY(Loaded(source.get(), path));
        QElapsedTimer clock;
        clock.start();
        source->Play();
        QVERIFY(QFile::resize(path, PictureChunk(path, kept)));
        QVERIFY(QTest::qWaitFor([&] { return finished.count() > 0 || !source->IsAvailable(); }, WaitMs));
        QVERIFY(source->IsAvailable());
        QCOMPARE(source->Position(), qint64(kept * RawPictureMs));
        QVERIFY2(clock.elapsed() < kept * RawPictureMs + 2000, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_MAIN(TestVideoEnds)
#include "tst_videoends.moc"
