// The media editor's video source: the decoder process beside the program opens real clips made by
// ffmpeg (tests/effects/videoclips.h) under any name, shows their first picture at load, plays each
// picture for its own time, seeks (deep into a clip without key frames too) and ends in their true
// colours and shape, and every way the decoder can go wrong (a damaged file, a crash, a hang, a lie,
// a stream that stops, a long run of zeros, a playlist) gives a verdict while this process lives
// on.
#include "effects/videoprotocol/videoprotocol.h"
#include "effects/videosource.h"
#include "tests/effects/videoclips.h"
#include "tests/effects/videodecoderrig.h"
#include "tests/support/aviwriter.h"
#include "tests/support/testfiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <functional>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace VideoClips;

using namespace VideoDecoderRig;

namespace
{
// The resident memory of a process in kB.
qint64 ResidentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QStringLiteral("VmRSS:\\s+(\\d+) kB"));
    return line.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
}

// The largest difference of two pictures of one size on any primary of any pixel; 256 when their
// sizes differ.
int LargestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
        {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max(
                {largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
        }
    return largest;
}
} // namespace

class TestVideoSource : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        return WriteFileBytes(path, bytes) ? path : QString();
    }

    // A decoder of our own that sends these bytes and then listens; with `answerPlay`, it answers
    // the first request (a Play) and still sends no picture.
    QString FakeDecoder(const QByteArray& sent, bool answerPlay = false)
    {
        const QString script = dir.filePath("fake.sh");
        Write("fake.bin", sent);
        Write("done.bin", VideoProtocol::Message(VideoProtocol::Done));
        Write("fake.sh",
              QByteArray("#!/bin/sh\ncat \"$(dirname \"$0\")/fake.bin\"\n") +
                  (answerPlay ? "head -c 5 >/dev/null\ncat \"$(dirname \"$0\")/done.bin\"\n" : "") +
                  "exec cat >/dev/null\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return script;
    }

    // A decoder of our own that runs this shell script in the test's folder, with these files
    // beside it.
    QString ScriptedDecoder(const QByteArray& script, const QMap<QString, QByteArray>& files)
    {
        for (auto it = files.begin(); it != files.end(); ++it)
            Write(it.key(), it.value());
        const QString path = Write("scripted.sh", "#!/bin/sh\ncd \"$(dirname \"$0\")\"\n" + script);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // A first picture the fake decoders send: 8 x 6 of grey 0x7f.
    static QByteArray Picture(quint32 w = 8, quint32 h = 6, qsizetype bytes = 8 * 6 * 4, char level = '\x7f')
    {
        QByteArray payload(VideoProtocol::FrameHeaderBytes, '\0');
        qToLittleEndian<quint32>(w, payload.data());
        qToLittleEndian<quint32>(h, payload.data() + 4);
        return VideoProtocol::Message(VideoProtocol::Frame, payload + QByteArray(bytes, level));
    }

    // A copy of a clip of data/ in the test's folder, with a run of `zeros` zero bytes after its
    // first `at` bytes, or after its end.
    QString WithZeros(const QString& name, const char* clip, qint64 zeros, qint64 at = -1)
    {
        return VideoDecoderRig::WithZeros(dir.filePath(name), Path(clip), zeros, at);
    }

private slots:
    // Each codec's clip shows its first picture at load, before any Play, and a seek to each of its
    // colours while paused lands on the picture at or just before the time asked, in that colour
    // within a few levels (full-range MJPEG included).
    void firstPictureAndColoursWhilePaused_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::newRow("H.264") << "h264.avi";
        QTest::newRow("MPEG-4") << "mpeg4.avi";
        QTest::newRow("MJPEG 4:4:4 full range") << "mjpeg444.avi";
        QTest::newRow("MJPEG 4:2:2 full range") << "mjpeg422.avi";
    }

    void firstPictureAndColoursWhilePaused()
    {
        QFETCH(QString, clip);
        auto source = Decoder();
        QSignalSpy durations(source.get(), &CVideoSource::durationChanged);
        QVERIFY(Loaded(source.get(), Path(qPrintable(clip))));
        QCOMPARE(source->CurrentFrame().size(), QSize(64, 48));
        // Counted from the first picture, whatever delay the codec puts before it.
        QCOMPARE(source->Position(), qint64(0));
        QVERIFY2(Near(Centre(source->CurrentFrame()), SegmentColour(0)),
                 qPrintable(Describe(Centre(source->CurrentFrame()))));
        QTRY_VERIFY(durations.count() > 0);
        QVERIFY(qAbs(source->Duration() - DurationMs) <= 40);

        for (int segment = 7; segment >= 0; --segment)
        {
            const qint64 ms = SegmentMiddleMs(segment);
            QSignalSpy frames(source.get(), &CVideoSource::frameChanged);
            source->SetPosition(ms);
            QTRY_VERIFY_WITH_TIMEOUT(
                frames.count() > 0 && source->Position() > ms - 40 && source->Position() <= ms, WaitMs);
            const QRgb colour = Centre(source->CurrentFrame());
            QVERIFY2(Near(colour, SegmentColour(segment)),
                     qPrintable(QStringLiteral("segment %1: %2").arg(segment).arg(Describe(colour))));
        }
        QVERIFY(source->IsAvailable());
    }

    // Pictures in their display shape, scaled down to fit the box asked for, never up.
    void picturesFitTheBox_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("picture");
        QTest::newRow("as decoded") << "h264.avi" << QSize(640, 640) << QSize(64, 48);
        QTest::newRow("scaled down to fit") << "h264.avi" << QSize(32, 32) << QSize(32, 24);
        QTest::newRow("a wide clip in a narrow box") << "wide.avi" << QSize(398, 398) << QSize(398, 223);
        // A side below the smallest is asked as the smallest.
        QTest::newRow("a box a pixel wide") << "h264.avi" << QSize(1, 398) << QSize(4, 3);
        // 720 x 576 of pixels 64:45 wide: 16:9, not 5:4 (640 x 512).
        QTest::newRow("anamorphic 16:9") << "anamorphic.avi" << QSize(640, 640) << QSize(640, 360);
        QTest::newRow("anamorphic 16:9, narrow") << "anamorphic.avi" << QSize(398, 398) << QSize(398, 223);
        // Its height shrunk, never its width grown.
        QTest::newRow("anamorphic 16:9, large box")
            << "anamorphic.avi" << QSize(2000, 2000) << QSize(720, 405);
        // The container says 16:9 and the stream square pixels: the container's shape, as ffmpeg
        // shows it.
        QTest::newRow("16:9 by the container alone")
            << "container169.avi" << QSize(640, 640) << QSize(640, 360);
    }

    void picturesFitTheBox()
    {
        QFETCH(QString, clip);
        QFETCH(QSize, box);
        QFETCH(QSize, picture);
        auto source = Decoder();
        source->SetFrameSize(box);
        QVERIFY(Loaded(source.get(), Path(qPrintable(clip))));
        const QImage frame = source->CurrentFrame();
        QCOMPARE(frame.size(), picture);
        if (clip != "anamorphic.avi" && clip != "container169.avi")
            return;
        // Its light disc in the middle, as round as it was drawn: as wide as high, to a pixel or
        // two, and light only there (every row of the picture where it belongs).
        auto light = [&](int x, int y) { return qGray(frame.pixel(x, y)) > 128; };
        int wide = 0, high = 0;
        for (int x = 0; x < frame.width(); ++x)
            wide += light(x, frame.height() / 2);
        for (int y = 0; y < frame.height(); ++y)
            high += light(frame.width() / 2, y);
        QVERIFY2(high > frame.height() / 2 && qAbs(wide - high) <= 3,
                 qPrintable(QStringLiteral("%1 wide, %2 high").arg(wide).arg(high)));
        QVERIFY(light(frame.width() / 2, frame.height() / 2 - high / 2 + 2));
        QVERIFY(!light(frame.width() / 2, frame.height() / 2 - high / 2 - 3));
    }

    // Playing goes at the clip's pace; a seek while playing lands within a picture of the time asked
    // and playing goes on from there to the end; stopped, the first picture is back.
    void playsSeeksAndEnds()
    {
        auto source = Decoder();
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QVERIFY(Loaded(source.get(), Path("h264.avi")));
        CShownPictures shown(source.get());
        QElapsedTimer clock;
        clock.start();
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(source->Position() >= 400, WaitMs);
        // At the clip's pace, not as fast as it decodes.
        QVERIFY2(clock.elapsed() >= 300, qPrintable(QString::number(clock.elapsed())));
        const qint64 seekMs = SegmentMiddleMs(5);
        source->SetPosition(seekMs);
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0, WaitMs);

        // The first picture past the seek is the one asked for, red; playing went on from it.
        int landed = -1;
        for (int i = 0; i < shown.list.size() && landed < 0; ++i)
            if (shown.list[i].first >= seekMs - 40)
                landed = i;
        QVERIFY(landed > 0);
        QVERIFY2(shown.list[landed].first <= seekMs, qPrintable(QString::number(shown.list[landed].first)));
        QVERIFY(Near(shown.list[landed].second, SegmentColour(5)));
        // The clock ends at the duration.
        QCOMPARE(shown.list.last().first, DurationMs);
        QVERIFY(Near(shown.list.last().second, SegmentColour(7)));
        QCOMPARE(finished.count(), 1);

        source->Stop();
        QTRY_VERIFY_WITH_TIMEOUT(source->Position() == 0, WaitMs);
        QVERIFY(Near(Centre(source->CurrentFrame()), SegmentColour(0)));
        // Played again, it plays from the start.
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 1, WaitMs);
        QVERIFY(source->IsAvailable());
    }

    // The slider dragged: a flood of seeks ends on the newest, and far fewer pictures come than
    // seeks were asked; dragged to the end while playing, the video ends.
    void seeksAreCoalescedAndTheEndEnds()
    {
        auto source = Decoder();
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QVERIFY(Loaded(source.get(), Path("h264.avi")));
        QSignalSpy frames(source.get(), &CVideoSource::frameChanged);
        for (qint64 ms = 0; ms <= SegmentMiddleMs(6); ms += 10)
            source->SetPosition(ms);
        QTRY_VERIFY_WITH_TIMEOUT(source->Position() > SegmentMiddleMs(6) - 40, WaitMs);
        QTest::qWait(200);
        QVERIFY(Near(Centre(source->CurrentFrame()), SegmentColour(6)));
        QVERIFY2(frames.count() < 50, qPrintable(QString::number(frames.count())));

        source->Play();
        source->SetPosition(source->Duration());
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0, WaitMs);
        QVERIFY(Near(Centre(source->CurrentFrame()), SegmentColour(7)));
        QVERIFY(source->IsAvailable());
    }

    // Each seek is answered once, in the order asked (the seeks of a drag, which the decoder carries
    // together, too), after the position of the picture it landed on: in a clip of 2 pictures a
    // second, the one at or before the time asked. A stop, a move to the start, is answered there.
    // A video loaded again answers none of the seeks asked of the one before.
    void eachSeekIsAnsweredWhereItLanded()
    {
        QList<qint64> answers; // the position at each answer
        auto source = Decoder();
        connect(source.get(), &CVideoSource::seekAnswered, source.get(),
                [&answers, &source] { answers << source->Position(); });
        QVERIFY(Loaded(source.get(), Path("twopersecond.avi")));
        source->SetPosition(1250);
        QTRY_COMPARE_WITH_TIMEOUT(answers, QList<qint64>({1000}), WaitMs);
        for (qint64 ms : {300, 1400, 600, 1700})
            source->SetPosition(ms);
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 5, WaitMs);
        QCOMPARE(answers.last(), qint64(1500));
        source->Stop();
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 6, WaitMs);
        QCOMPARE(answers.last(), qint64(0));

        source->SetPosition(800);
        QVERIFY(Loaded(source.get(), Path("h264.avi")));
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(!source->Waiting(), WaitMs);
        QCOMPARE(answers.size(), 6);
        QVERIFY(source->IsAvailable());
    }

    // The path reaches the decoder as it is: each name opens that very file, even with a file
    // beside it whose name is the same letters in Latin-1 (a damaged one here).
    void namesOpenThatVeryFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("accent") << QStringLiteral("\u00e9.avi");
        QTest::newRow("accented folder") << QStringLiteral("Vid\u00e9os/clip.avi");
        QTest::newRow("CJK") << QStringLiteral("\u6620\u50cf.avi");
        QTest::newRow("quotes and a command") << QStringLiteral("it's \"$(touch pwned)\".avi");
        QTest::newRow("spaces") << QStringLiteral("my clip .avi");
        QTest::newRow("leading dash") << QStringLiteral("-i clip.avi");
    }

    void namesOpenThatVeryFile()
    {
        QFETCH(QString, name);
        const QString path = Write(name, ReadFileBytes(Path("mjpeg444.avi")));
        QVERIFY(!path.isEmpty());
        // The namesake: the name's bytes in Latin-1, where that differs from UTF-8.
        const QByteArray latin1 = QFile::encodeName(dir.path()) + '/' + name.toLatin1();
        const bool namesake = !name.contains(QChar(0x6620)) && latin1 != QFile::encodeName(path);
        if (namesake)
        {
            // Its folder too, when the folder's name is the one with the accent.
            ::mkdir(latin1.left(latin1.lastIndexOf('/')).constData(), 0700);
            const QByteArray damaged = ReadFileBytes(Path("damaged.avi"));
            const int fd = ::open(latin1.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, damaged.constData(), size_t(damaged.size())), ssize_t(damaged.size()));
            ::close(fd);
        }
        auto source = Decoder();
        QVERIFY(Loaded(source.get(), path));
        QVERIFY(Near(Centre(source->CurrentFrame()), SegmentColour(0)));
        QVERIFY(!QFile::exists(dir.filePath("pwned")));
        if (namesake)
        {
            ::unlink(latin1.constData());
            ::rmdir(latin1.left(latin1.lastIndexOf('/')).constData());
        }
    }

    // The decoder run by hand with a side below the smallest or above the largest refuses it, with
    // its usage.
    void decoderRefusesSidesOutOfBounds_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::newRow("a pixel wide") << "1"
                                      << "398";
        QTest::newRow("3 pixels high") << "398"
                                       << "3";
        QTest::newRow("wider than the largest") << "4097"
                                                << "398";
    }

    void decoderRefusesSidesOutOfBounds()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QProcess decoder;
        decoder.start(CDecoderVideoSource::DefaultProgram(), {width, height, Path("h264.avi")});
        QVERIFY(decoder.waitForStarted(WaitMs));
        // A decoder that took the sides ends here, with nothing more asked.
        decoder.closeWriteChannel();
        QVERIFY(decoder.waitForFinished(WaitMs));
        QCOMPARE(decoder.exitStatus(), QProcess::NormalExit);
        QCOMPARE(decoder.exitCode(), 2);
        QVERIFY(decoder.readAllStandardError().contains(QStringLiteral("sides %1 to %2")
                                                            .arg(VideoProtocol::MinSide)
                                                            .arg(VideoProtocol::MaxSide)
                                                            .toLatin1()));
    }

    // A file with no picture to show, a RIFF header that promises 4 GB of video, a decoder that is
    // not there: the video is unplayable from its load on, before any Play, and nothing else happens.
    void unplayableFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("missingDecoder");
        QTest::newRow("damaged") << Path("damaged.avi") << false;
        // 4 GB by its RIFF header, with pictures of 32767 x 32767 in 32 bits (4 GB each) and 16
        // bytes of them.
        QTest::newRow("4 GB promised")
            << Write("huge.avi", CAviWriter::Write(32767, 32767, {QByteArray(16, '\x7f')}, 0xfffffff0u))
            << false;
        QTest::newRow("not a video") << Write("text.avi", "These are not the pictures you are looking for.\n")
                                     << false;
        QTest::newRow("no decoder") << Path("h264.avi") << true;
    }

    void unplayableFiles()
    {
        QFETCH(QString, file);
        QFETCH(bool, missingDecoder);
        QVERIFY(!file.isEmpty());
        auto source = missingDecoder
                          ? std::make_unique<CDecoderVideoSource>(dir.filePath("GTVideoDecoder"), TestBoundMs)
                          : Decoder();
        QSignalSpy unplayable(source.get(), &CVideoSource::availabilityChanged);
        source->Load(file);
        QTRY_VERIFY_WITH_TIMEOUT(unplayable.count() > 0, WaitMs);
        QCOMPARE(unplayable.count(), 1);
        QVERIFY(!source->IsAvailable());
        QVERIFY(source->CurrentFrame().isNull());
        QCOMPARE(source->ProcessId(), qint64(0));
        // Further requests go nowhere.
        source->Play();
        source->SetPosition(100);
        QCOMPARE(unplayable.count(), 1);
    }

    void killedDecoderMidPlay()
    {
        auto source = Decoder();
        QSignalSpy unplayable(source.get(), &CVideoSource::availabilityChanged);
        source->SetFrameSize(QSize(64, 64));
        QVERIFY(Loaded(source.get(), Path("wide.avi")));
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(source->Position() > 200, WaitMs);
        const qint64 pid = source->ProcessId();
        QVERIFY(Alive(pid));
        QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
        QTRY_VERIFY_WITH_TIMEOUT(unplayable.count() > 0, WaitMs);
        QVERIFY(!source->IsAvailable());
        QCOMPARE(source->ProcessId(), qint64(0));
        // The next file is a fresh start.
        QVERIFY(Loaded(source.get(), Path("h264.avi")));
    }

    // A paused video sends nothing for as long as the user likes.
    void longPauseIsNoFailure()
    {
        auto source = Decoder();
        QSignalSpy unplayable(source.get(), &CVideoSource::availabilityChanged);
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        source->SetFrameSize(QSize(64, 64));
        QVERIFY(Loaded(source.get(), Path("wide.avi")));
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(source->Position() > 200, WaitMs);
        source->SetBound(500);
        source->Pause();
        QTest::qWait(1500);
        QVERIFY(source->IsAvailable());
        source->SetBound(TestBoundMs);
        const qint64 paused = source->Position();
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(source->Position() > paused + 200, WaitMs);
        QCOMPARE(unplayable.count(), 0);
        QCOMPARE(finished.count(), 0);
    }

    // Each picture is shown for its own time, from the container's header: a slide show plays all
    // its pictures, the last one of a clip at 2 a second has its half second, and the end comes at
    // the duration. The host's bound is shorter than a slide: the decoder keeps it told.
    void picturesHoldTheirOwnTime_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QList<QRgb>>("colours");
        QTest::addColumn<qint64>("pictureMs");
        QTest::newRow("slide show, a picture every 4 s")
            << "slides.avi" << QList<QRgb>{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)} << qint64(4000);
        QTest::newRow("2 pictures a second")
            << "twopersecond.avi"
            << QList<QRgb>{qRgb(255, 255, 255), qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 0)}
            << qint64(500);
    }

    void picturesHoldTheirOwnTime()
    {
        QFETCH(QString, clip);
        QFETCH(QList<QRgb>, colours);
        QFETCH(qint64, pictureMs);
        const qint64 durationMs = pictureMs * colours.size();
        QTest::failOnWarning(QRegularExpression(QStringLiteral("no word")));
        auto source = Decoder();
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QVERIFY(Loaded(source.get(), Path(qPrintable(clip))));
        QTRY_COMPARE(source->Duration(), durationMs);
        QVERIFY(Near(Centre(source->CurrentFrame()), colours[0]));
        source->SetBound(1000);
        CShownPictures shown(source.get());
        QElapsedTimer clock;
        clock.start();
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0, int(durationMs) + WaitMs);
        // Not before the last picture had its time.
        QVERIFY2(clock.elapsed() >= durationMs - 50, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(source->IsAvailable());
        // After the first, every picture at its time in its colour, then the end at the duration
        // with the last picture still on view.
        QCOMPARE(shown.list.size(), colours.size());
        for (int i = 1; i <= colours.size(); ++i)
        {
            const auto& [ms, colour] = shown.list[i - 1];
            QCOMPARE(ms, i * pictureMs);
            QVERIFY2(Near(colour, colours[qMin(i, colours.size() - 1)]), qPrintable(Describe(colour)));
        }
        QCOMPARE(source->Position(), durationMs);
    }

    // A deep seek into a clip with a single key frame decodes forward for longer than the bound, paused
    // and while playing, and lands on the asked picture; the clip stays playable. A seek broken off by
    // a newer one shows the picture it reached. Where such a seek is hardly longer than the bound,
    // there is nothing to try.
    void deepSeekKeepsTheClipPlayable()
    {
        auto source = Decoder();
        QSignalSpy unplayable(source.get(), &CVideoSource::availabilityChanged);
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        // 3840 x 2160 with a single key frame: a deep seek decodes some 200 large pictures.
        source->SetFrameSize(QSize(398, 398));
        QVERIFY(Loaded(source.get(), QFINDTESTDATA("../../bench/data/h264-2160p-longgop.avi")));
        // How long a seek takes to show the picture at or just before the time, -1 when it does not.
        auto lands = [&](qint64 ms)
        {
            QSignalSpy positions(source.get(), &CVideoSource::positionChanged);
            QElapsedTimer clock;
            clock.start();
            source->SetPosition(ms);
            const bool landed = QTest::qWaitFor(
                [&]
                {
                    for (const QList<QVariant>& position : positions)
                        if (position[0].toLongLong() > ms - 40 && position[0].toLongLong() <= ms)
                            return true;
                    return false;
                },
                WaitMs);
            return landed ? clock.elapsed() : qint64(-1);
        };
        const qint64 seekMs = 8500;
        const qint64 taken = lands(seekMs);
        QVERIFY(taken >= 0);
        // Half the seek's time, so that a slower build or a loaded machine, whose seeks take longer,
        // gets a longer bound, and no less than five times the decoder's word.
        const int boundMs = int(qMax<qint64>(5 * VideoProtocol::AliveMs, taken / 2));
        if (taken < 2 * boundMs)
            QSKIP(qPrintable(QStringLiteral("a deep seek takes %1 ms here, too short to try").arg(taken)));
        source->SetBound(boundMs);

        // Overtaken on its way by a seek further on: the pictures met on the way show, and decoding
        // goes on to the new time. Once the first picture on the way shows, the newer seek goes; a
        // seek that lands before any picture on the way showed leaves nothing to try.
        QVERIFY(lands(0) >= 0);
        QSignalSpy positions(source.get(), &CVideoSource::positionChanged);
        auto seen = [&](qint64 from, qint64 to)
        {
            for (const QList<QVariant>& position : positions)
                if (position[0].toLongLong() > from && position[0].toLongLong() <= to)
                    return true;
            return false;
        };
        source->SetPosition(seekMs);
        QVERIFY(QTest::qWaitFor([&] { return seen(0, seekMs); }, WaitMs));
        if (seen(seekMs - 40, seekMs))
            QSKIP("the deep seek landed before a picture on its way showed");
        QVERIFY(lands(seekMs + 800) >= 0);

        // Paused, back to before it: from the key frame again.
        QVERIFY(lands(seekMs - 3000) >= 0);
        // Playing: lands, and plays on from there.
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(source->Position() > seekMs - 2800, WaitMs);
        QVERIFY(lands(seekMs) >= 0);
        QTRY_VERIFY_WITH_TIMEOUT(source->Position() > seekMs + 200, WaitMs);
        QCOMPARE(unplayable.count(), 0);
        QCOMPARE(finished.count(), 0);
        QVERIFY(source->IsAvailable());
    }

    // The slider dragged over a paused clip with a single key frame, large pictures, and a host that
    // reads its decoder only now and then: the last seek lands, and the clip plays on.
    void sliderDragWithASlowHost()
    {
        auto source = Decoder();
        QSignalSpy unplayable(source.get(), &CVideoSource::availabilityChanged);
        source->SetFrameSize(QSize(1280, 720));
        QVERIFY(Loaded(source.get(), Path("longgop.avi")));
        source->SetBound(1000);
        const qint64 endMs = LongGopMs * 85 / 100;
        for (int step = 1; step <= 60; ++step)
        {
            source->SetPosition(endMs * step / 60);
            // Busy elsewhere, then one look at what came.
            QThread::msleep(50);
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY_WITH_TIMEOUT(source->Position() > endMs - 40 && source->Position() <= endMs, WaitMs);
        QCOMPARE(unplayable.count(), 0);
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(source->Position() > endMs + 200, WaitMs);
        QVERIFY(source->IsAvailable());
    }

    // Seeks a moment apart (the slider nudged by its keys), each landing on the picture on view: a
    // request that comes while the picture a seek landed on is made and sent is answered like the
    // others, also when it is the last. Large pictures into a small box: each takes a while to make.
    void seekAskedWhileALandingGoesOutIsAnswered()
    {
        auto source = Decoder();
        source->SetFrameSize(QSize(398, 398));
        QVERIFY(Loaded(source.get(), QFINDTESTDATA("../../bench/data/h264-2160p-longgop.avi")));
        source->SetPosition(1000);
        QTRY_VERIFY_WITH_TIMEOUT(!source->Waiting(), WaitMs);
        for (int nudge = 0; nudge < 20; ++nudge)
        {
            source->SetPosition(1001 + 2 * nudge);
            QCoreApplication::processEvents();
            QThread::usleep(1500);
            source->SetPosition(1002 + 2 * nudge);
            QCoreApplication::processEvents();
            QTRY_VERIFY_WITH_TIMEOUT(!source->Waiting() || !source->IsAvailable(), WaitMs);
            QVERIFY2(source->IsAvailable(), qPrintable(QStringLiteral("nudge %1").arg(nudge)));
        }
        QVERIFY(source->Position() > 960 && source->Position() <= 1040);
    }

    // A pause shortly after a deep seek asked while playing lets the seek land on the picture asked
    // for, and the clip stays there.
    void pauseDuringADeepSeekLands()
    {
        auto source = Decoder();
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QVERIFY(Loaded(source.get(), Path("longgop.avi")));
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(source->Position() > 200, WaitMs);
        const qint64 seekMs = 30000;
        source->SetPosition(seekMs);
        QTest::qWait(200);
        source->Pause();
        // 750 pictures decoded forward: long under a sanitizer on a busy machine.
        QTRY_VERIFY_WITH_TIMEOUT(source->Position() > seekMs - 40 && source->Position() <= seekMs,
                                 3 * WaitMs);
        QSignalSpy positions(source.get(), &CVideoSource::positionChanged);
        QTest::qWait(500);
        QCOMPARE(positions.count(), 0);
        QCOMPARE(finished.count(), 0);
        QVERIFY(source->IsAvailable());
    }

    // The slider dragged forward over a large clip with a single key frame, its seeks closer
    // together than the decoder can follow: the decoding goes on from where it got to instead of starting
    // again from the key frame at each seek, so the pictures met on the way show, each later than
    // the one before (never the clip's start again), and the drag lands on the last time asked;
    // while playing, the clip plays on from there.
    void dragKeepsItsProgress_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::newRow("paused") << false;
        QTest::newRow("playing") << true;
    }

    void dragKeepsItsProgress()
    {
        QFETCH(bool, playing);
        auto source = Decoder();
        // 3840 x 2160: a picture takes longer to decode than the drag's seeks are apart.
        source->SetFrameSize(QSize(398, 398));
        QVERIFY(Loaded(source.get(), QFINDTESTDATA("../../bench/data/h264-2160p-longgop.avi")));
        if (playing)
        {
            source->Play();
            QTRY_VERIFY_WITH_TIMEOUT(source->Position() > 100, WaitMs);
        }
        QSignalSpy positions(source.get(), &CVideoSource::positionChanged);
        const qint64 endMs = 8000;
        auto seenPast = [&](qint64 ms)
        {
            for (const QList<QVariant>& position : positions)
                if (position[0].toLongLong() > ms)
                    return true;
            return false;
        };
        for (int step = 1; step < 60; ++step)
        {
            source->SetPosition(endMs * step / 60);
            QTest::qWait(16);
        }
        // The hand goes on moving just short of the end until a picture past 2 s has shown on the
        // way: a decoding that started again from the key frame at each seek never gets there.
        QElapsedTimer clock;
        clock.start();
        for (int nudge = 0; !seenPast(2000) && clock.elapsed() < 3 * WaitMs; ++nudge)
        {
            source->SetPosition(endMs * 59 / 60 - nudge % 20);
            QTest::qWait(16);
        }
        QVERIFY2(seenPast(2000), "no picture past 2 s before the drag's last seek");
        source->SetPosition(endMs);
        const auto landed = [&]
        {
            for (const QList<QVariant>& position : positions)
                if (position[0].toLongLong() > endMs - 40 && position[0].toLongLong() <= endMs)
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(landed(), WaitMs);
        qint64 last = 0;
        int onTheWay = 0;
        for (const QList<QVariant>& position : positions)
        {
            const qint64 ms = position[0].toLongLong();
            if (ms > endMs - 40)
                break;
            QVERIFY2(ms >= last, qPrintable(QStringLiteral("%1 after %2").arg(ms).arg(last)));
            onTheWay += ms > 500 ? 1 : 0;
            last = ms;
        }
        QVERIFY(onTheWay > 0);
        if (playing)
            QTRY_VERIFY_WITH_TIMEOUT(source->Position() > endMs + 200, WaitMs);
        QVERIFY(source->IsAvailable());
    }

    // MPEG-TS has no index: a seek that its timestamps take past the key frame it needs goes again
    // from further back, so each seek shows the picture at or just before the time asked (in the
    // middle of an interval between key frames too), and Stop shows the first picture.
    void streamWithoutAnIndexSeeks()
    {
        auto source = Decoder();
        QVERIFY(Loaded(source.get(), Path("colours.ts")));
        QVERIFY(Near(Centre(source->CurrentFrame()), SegmentColour(0)));
        for (int segment : {5, 2, 6, 1, 4})
        {
            const qint64 ms = SegmentMiddleMs(segment);
            QSignalSpy frames(source.get(), &CVideoSource::frameChanged);
            source->SetPosition(ms);
            QTRY_VERIFY_WITH_TIMEOUT(
                frames.count() > 0 && source->Position() > ms - 40 && source->Position() <= ms, WaitMs);
            QVERIFY2(Near(Centre(source->CurrentFrame()), SegmentColour(segment)),
                     qPrintable(QStringLiteral("segment %1: %2")
                                    .arg(segment)
                                    .arg(Describe(Centre(source->CurrentFrame())))));
            QSignalSpy stopped(source.get(), &CVideoSource::frameChanged);
            source->Stop();
            QTRY_VERIFY_WITH_TIMEOUT(stopped.count() > 0 && source->Position() == 0, WaitMs);
            QVERIFY(Near(Centre(source->CurrentFrame()), SegmentColour(0)));
        }
    }

    // A stream that stops giving pictures of its own while playing has ended, the picture shown
    // stays, and the video can still be played. A real file whose second picture lies an hour past
    // its 4.16 s: the decoder shows the first until the duration, then ends it (with the host's
    // bound far shorter, and without the host judging). A decoder that answers Play and then says
    // nothing: the host's bound ends it.
    void frozenStreamEnds_data()
    {
        QTest::addColumn<bool>("fake");
        QTest::newRow("a picture an hour past the end") << false;
        QTest::newRow("silent decoder") << true;
    }

    void frozenStreamEnds()
    {
        QFETCH(bool, fake);
        auto source =
            fake ? std::make_unique<CDecoderVideoSource>(
                       FakeDecoder(Picture() + VideoProtocol::Message(VideoProtocol::Loaded), true), 1000)
                 : Decoder();
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QSignalSpy unplayable(source.get(), &CVideoSource::availabilityChanged);
        QVERIFY(Loaded(source.get(), fake ? Path("h264.avi") : Path("frozen.mp4")));
        const QRegularExpression hostVerdict(QStringLiteral("no word for 1000 ms"));
        if (fake)
            QTest::ignoreMessage(QtWarningMsg, hostVerdict);
        else
            QTest::failOnWarning(hostVerdict);
        source->SetBound(1000);
        QElapsedTimer clock;
        clock.start();
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0, WaitMs);
        if (!fake)
        {
            QVERIFY2(clock.elapsed() >= DurationMs - 50, qPrintable(QString::number(clock.elapsed())));
            QCOMPARE(source->Position(), DurationMs);
        }
        QCOMPARE(unplayable.count(), 0);
        QVERIFY(source->IsAvailable());
        QVERIFY(!source->CurrentFrame().isNull());
    }

    // A decoder that stops answering while playing (stopped here) ends the video for the host, which
    // pauses it: once it runs again, no picture comes after finished(), not even the slide due
    // next, and the video is still playable.
    void noPictureAfterTheHostEndsTheVideo()
    {
        auto source = Decoder();
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QVERIFY(Loaded(source.get(), Path("slides.avi")));
        source->SetBound(1000);
        source->Play();
        QTest::qWait(500);
        const qint64 pid = source->ProcessId();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no word for 1000 ms")));
        QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0, WaitMs);
        QSignalSpy frames(source.get(), &CVideoSource::frameChanged);
        QSignalSpy positions(source.get(), &CVideoSource::positionChanged);
        QCOMPARE(::kill(pid_t(pid), SIGCONT), 0);
        // Past the second slide's time.
        QTest::qWait(5000);
        QCOMPARE(frames.count(), 0);
        QCOMPARE(positions.count(), 0);
        QCOMPARE(finished.count(), 1);
        QVERIFY(source->IsAvailable());
        source->Stop();
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 0 && source->Position() == 0, WaitMs);
    }

    // A pre-allocated file: a good clip with its index, then a gigabyte of zeros. It opens and
    // plays; the reading scans the zeros for seconds meanwhile, and a stop asked then is answered at
    // once.
    void aStopInsideZerosIsAnswered_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::newRow("AVI") << "h264.avi";
        QTest::newRow("Matroska") << "colours.mkv";
    }

    void aStopInsideZerosIsAnswered()
    {
        QFETCH(QString, clip);
        const QString path = WithZeros("zeros" + clip, qPrintable(clip), qint64(1) << 30);
        QVERIFY(!path.isEmpty());
        auto source = Decoder();
        QSignalSpy unplayable(source.get(), &CVideoSource::availabilityChanged);
        QVERIFY(Loaded(source.get(), path));
        source->SetBound(1000);
        source->Play();
        // Near the end: the reading is in the zeros.
        QTRY_VERIFY_WITH_TIMEOUT(source->Position() >= DurationMs - 160, WaitMs);
        QElapsedTimer clock;
        clock.start();
        source->Stop();
        QTRY_VERIFY_WITH_TIMEOUT(source->Position() == 0, WaitMs);
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(Near(Centre(source->CurrentFrame()), SegmentColour(0)));
        QCOMPARE(unplayable.count(), 0);
    }

    // A recording followed by a gigabyte of zeros (pre-allocated, or never finished): it ends on
    // time, not after a scan of the zeros, with every picture shown, the last ones the codec held
    // back included.
    void aRecordingFollowedByZerosEndsOnTime()
    {
        const QString path = WithZeros("recording.avi", "fivepersecond.avi", qint64(1) << 30);
        QVERIFY(!path.isEmpty());
        auto source = Decoder();
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QVERIFY(Loaded(source.get(), path));
        QTRY_COMPARE(source->Duration(), qint64(1000));
        CShownPictures shown(source.get());
        QElapsedTimer clock;
        clock.start();
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0, WaitMs);
        QVERIFY2(clock.elapsed() <= 2000, qPrintable(QString::number(clock.elapsed())));
        const QList<QPair<qint64, QRgb>> expected = {{200, qRgb(255, 255, 0)},
                                                     {400, qRgb(0, 255, 255)},
                                                     {600, qRgb(255, 0, 0)},
                                                     {800, qRgb(0, 0, 255)},
                                                     {1000, qRgb(0, 0, 255)}};
        QCOMPARE(shown.list.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
        {
            QCOMPARE(shown.list[i].first, expected[i].first);
            QVERIFY2(Near(shown.list[i].second, expected[i].second, 16),
                     qPrintable(Describe(shown.list[i].second)));
        }
        QVERIFY(source->IsAvailable());
    }

    // An AVI with ten gigabytes of zeros in the middle of its pictures: its header no longer leads
    // to its index, which the opening then scans the zeros for. The decoder refuses it itself, once
    // the load has spent its processor time, before the host's bound would.
    void zerosInsideAnAviGiveAVerdict()
    {
        const QByteArray clip = ReadFileBytes(Path("h264.avi"));
        const QString path = WithZeros("inside.avi", "h264.avi", qint64(10) << 30, MiddleChunk(clip));
        QVERIFY(!path.isEmpty());
        QTest::failOnWarning(QRegularExpression(QStringLiteral("silent beyond its bound")));
        auto source = Decoder();
        QSignalSpy unplayable(source.get(), &CVideoSource::availabilityChanged);
        QSignalSpy frames(source.get(), &CVideoSource::frameChanged);
        source->Load(path);
        // Ten seconds of the decoder's processor time, longer on a busy machine.
        QTRY_VERIFY_WITH_TIMEOUT(unplayable.count() > 0, 120000);
        QCOMPARE(frames.count(), 0);
        QCOMPARE(source->ProcessId(), qint64(0));
    }

    // A header that says a quarter of the pictures the file holds (a recording whose header was
    // written before it stopped): every picture plays, to the file's real end, and the duration is
    // the file's real one: by the load where its index spans it, else growing as the pictures past
    // the header's come, a few times a second at most, so that the slider reaches every picture.
    void picturesPastAShortHeaderPlay_data()
    {
        QTest::addColumn<bool>("indexed");
        QTest::newRow("by its index") << true;
        QTest::newRow("without an index") << false;
    }

    void picturesPastAShortHeaderPlay()
    {
        QFETCH(bool, indexed);
        QString path = Path("shortheader.avi");
        if (!indexed)
        {
            // The same file cut before its index.
            const QByteArray clip = ReadFileBytes(path);
            path = Write("unindexed.avi", clip.left(clip.lastIndexOf("idx1")));
            QVERIFY(!path.isEmpty());
        }
        auto source = Decoder();
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QSignalSpy durations(source.get(), &CVideoSource::durationChanged);
        QVERIFY(Loaded(source.get(), path));
        QTRY_VERIFY(durations.count() > 0);
        // Without the index, what the header says.
        if (indexed)
            QCOMPARE(source->Duration(), DurationMs);
        else
            QVERIFY2(source->Duration() <= DurationMs / 4, qPrintable(QString::number(source->Duration())));
        CShownPictures shown(source.get());
        QElapsedTimer clock;
        clock.start();
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0, int(DurationMs) + WaitMs);
        QVERIFY2(clock.elapsed() >= DurationMs - 50, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(source->Position(), DurationMs);
        QCOMPARE(source->Duration(), DurationMs);
        if (!indexed)
            QVERIFY2(durations.count() > 1 && durations.count() <= 4 * clock.elapsed() / 1000 + 2,
                     qPrintable(QString::number(durations.count())));
        // Every colour came, in order, the last one at the end.
        int segment = 0;
        for (const auto& [ms, colour] : shown.list)
            if (segment < 7 && Near(colour, SegmentColour(segment + 1)))
                ++segment;
        QCOMPARE(segment, 7);
        QVERIFY(Near(shown.list.last().second, SegmentColour(7)));
        // The slider's end is the clip's: a seek there shows its last picture.
        source->SetPosition(source->Duration() - 40);
        QTRY_VERIFY_WITH_TIMEOUT(source->Position() == DurationMs - 40, WaitMs);
        QVERIFY(Near(Centre(source->CurrentFrame()), SegmentColour(7)));
    }

    // A playlist, a concatenation list or a list naming a FIFO, named .avi: nothing but media
    // containers is opened, so it cannot be played, and neither the clip nor the FIFO it names is
    // opened.
    void listsAreNotPlayed_data()
    {
        QTest::addColumn<QByteArray>("list");
        const QByteArray clip = QFile::encodeName(Path("h264.avi"));
        QTest::newRow("HLS") << "#EXTM3U\n#EXT-X-TARGETDURATION:5\n#EXTINF:4,\n" + clip +
                                    "\n#EXT-X-ENDLIST\n";
        QTest::newRow("HLS naming a FIFO")
            << QByteArray("#EXTM3U\n#EXT-X-TARGETDURATION:5\n#EXTINF:4,\nfifo.avi\n#EXT-X-ENDLIST\n");
        QTest::newRow("ffconcat") << QByteArray("ffconcat version 1.0\nfile fifo.avi\n");
    }

    void listsAreNotPlayed()
    {
        QFETCH(QByteArray, list);
        const QString fifo = dir.filePath("fifo.avi");
        QFile::remove(fifo);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString path = Write("list.avi", list);
        // Whether the FIFO has a reader, or one waiting in its open (which this lets through).
        auto opened = [&]
        {
            const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            return writer >= 0;
        };
        auto source = Decoder();
        QSignalSpy unplayable(source.get(), &CVideoSource::availabilityChanged);
        source->Load(path);
        bool fifoOpened = false;
        QVERIFY(QTest::qWaitFor(
            [&]
            {
                fifoOpened = fifoOpened || opened();
                return unplayable.count() > 0 || !source->CurrentFrame().isNull();
            },
            WaitMs));
        QVERIFY(!source->IsAvailable());
        QVERIFY(!fifoOpened);
    }

    // An editor that takes no picture for seconds: the decoder keeps only the newest, so its memory
    // stays flat (a queue of 1280 x 720 pictures would grow by some 90 MB a second).
    void slowReaderKeepsTheDecoderFlat()
    {
        // Freed memory is kept from reuse for a while under the address sanitizer: a small
        // quarantine lets the decoder's measure show what it holds.
        const QByteArray asan = qgetenv("ASAN_OPTIONS");
        qputenv("ASAN_OPTIONS", asan + ":quarantine_size_mb=4");
        auto source = Decoder();
        source->SetFrameSize(QSize(4096, 4096));
        const bool loaded = Loaded(source.get(), Path("wide.avi"));
        qputenv("ASAN_OPTIONS", asan);
        QVERIFY(loaded);
        QCOMPARE(source->CurrentFrame().size(), QSize(1280, 720));
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(source->Position() > 200, WaitMs);
        const qint64 pid = source->ProcessId();
        // This thread reads nothing now. The highest resident memory of a second, and of a second
        // two seconds later: a picture or two being made, written and waiting come and go (the
        // allocator hands large blocks back at once), a queue would only grow.
        auto peak = [&]
        {
            qint64 highest = 0;
            for (int i = 0; i < 20; ++i)
            {
                highest = qMax(highest, ResidentKb(pid));
                QThread::msleep(50);
            }
            return highest;
        };
        QThread::msleep(1000);
        const qint64 before = peak();
        QThread::msleep(1000);
        const qint64 after = peak();
        QVERIFY(before > 0);
        QVERIFY2(after - before < 16 * 1024,
                 qPrintable(QStringLiteral("%1 kB, then %2 kB").arg(before).arg(after)));
        // The editor reads again: the newest pictures come, and the video plays on.
        const qint64 position = source->Position();
        QTRY_VERIFY_WITH_TIMEOUT(source->Position() > position + 2000, WaitMs);
        QVERIFY(source->IsAvailable());
    }

    // A decoder that takes longer than the bound to start (a busy machine loading its libraries):
    // its bound counts from its start, with room for it, so a good clip is not refused.
    void aSlowStartIsNoFailure()
    {
        CDecoderVideoSource source(
            ScriptedDecoder("sleep 1.5\ncat first.bin\nexec cat >/dev/null\n",
                            {{"first.bin", Picture() + VideoProtocol::Message(VideoProtocol::Loaded)}}),
            500);
        QSignalSpy unplayable(&source, &CVideoSource::availabilityChanged);
        source.Load(Path("h264.avi"));
        QTRY_VERIFY_WITH_TIMEOUT(!source.CurrentFrame().isNull() || unplayable.count() > 0, WaitMs);
        QVERIFY(source.IsAvailable());
        QCOMPARE(source.CurrentFrame().size(), QSize(8, 6));
    }

    // Past the margin for its start, a decoder that has said nothing is judged by its progress: one
    // that works (busy in its own process), works too little for procfs's ticks to show it, or is
    // starved (runnable while busier work keeps its processor) goes on starting and opens its clip;
    // one that waits on something that never comes is refused, and so is one that works on without
    // a word past its cap of time (far from its cap of processor time), at that cap however far off
    // the next look would be.
    void aStartIsJudgedByItsProgress_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<int>("boundMs");
        QTest::addColumn<int>("wallMs");
        QTest::addColumn<QString>("refusal"); // the warning that refuses it, empty when it loads
        // Shell builtins only, so that the time is the stand-in's own (a child's is not counted):
        // busy for `hundredths` of a second by the clock of /proc/uptime.
        auto busy = [](int hundredths)
        {
            const QByteArray now = "read t x </proc/uptime; t=${t%.*}${t#*.}";
            return now + "; end=$((t + " + QByteArray::number(hundredths) + "))\nwhile [ $t -lt $end ]; do " +
                   now + "; done\n";
        };
        const int wall = CDecoderVideoSource::StartWallMs;
        QTest::newRow("busy") << busy(200) << 300 << wall << QString();
        // A few hundred microseconds of a fork at each short sleep: a tick every few looks.
        QTest::newRow("under a tick a look")
            << QByteArray("i=0\nwhile [ $i -lt 20 ]; do sleep 0.1; i=$((i + 1)); done\n") << 300 << wall
            << QString();
        // Busy at the lowest priority on one processor beside a busier stand-in: it waits for the
        // processor, for looks on end.
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        int cpu = 0;
        if (::sched_getaffinity(0, sizeof(cpus), &cpus) == 0)
            for (int c = 0; c < CPU_SETSIZE; ++c)
                cpu = CPU_ISSET(c, &cpus) ? c : cpu;
        const QByteArray pin = QByteArray::number(cpu);
        QTest::newRow("starved") << "taskset -c " + pin + " sh -c '" + busy(500).replace('\n', ';') +
                                        "' &\ntaskset -pc " + pin + " $$ >/dev/null\nchrt -i -p 0 $$\n" +
                                        busy(200) + "kill $!\n"
                                 << 300 << wall << QString();
        QTest::newRow("waiting") << QByteArray("sleep 3\n") << 300 << wall
                                 << "no word and no progress since the last look";
        QTest::newRow("busy for ever")
            << QByteArray("while :; do :; done\n") << 300 << 2000 << "no word within 2000 ms of its start";
        // The first look would come at 8200 ms.
        QTest::newRow("busy for ever, its cap before the first look")
            << QByteArray("while :; do :; done\n") << 8000 << 2000 << "no word within 2000 ms of its start";
        QTest::newRow("busy until a little under its cap") << busy(150) << 8000 << 2500 << QString();
    }

    void aStartIsJudgedByItsProgress()
    {
        QFETCH(QByteArray, start);
        QFETCH(int, boundMs);
        QFETCH(int, wallMs);
        QFETCH(QString, refusal);
        QMap<QString, QByteArray> files;
        files["first.bin"] = Picture() + VideoProtocol::Message(VideoProtocol::Loaded);
        CDecoderVideoSource source(ScriptedDecoder(start + "cat first.bin\nexec cat >/dev/null\n", files),
                                   boundMs, 200, wallMs);
        QSignalSpy unplayable(&source, &CVideoSource::availabilityChanged);
        if (!refusal.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(refusal));
        QElapsedTimer clock;
        clock.start();
        source.Load(Path("h264.avi"));
        QTRY_VERIFY_WITH_TIMEOUT(!source.CurrentFrame().isNull() || unplayable.count() > 0, WaitMs);
        QCOMPARE(source.IsAvailable(), refusal.isEmpty());
        // Refused at its cap of time: not before, nor at a look after it (with room for a loaded
        // machine).
        if (wallMs < CDecoderVideoSource::StartWallMs && !refusal.isEmpty())
            QVERIFY2(clock.elapsed() >= wallMs && clock.elapsed() < wallMs + 3000,
                     qPrintable(QString::number(clock.elapsed())));
    }

    // A decoder silent for the bound while playing: the host ends the video and pauses it. What the
    // decoder sent before it read that pause (a picture, a position, its own end) reaches nobody;
    // the picture it sends after its answer does.
    void noLateWordReachesTheEditor()
    {
        namespace Protocol = VideoProtocol;
        const QByteArray late = Picture(8, 6, 8 * 6 * 4, '\x40') +
                                Protocol::Message(Protocol::Position, Protocol::Int64(1000)) +
                                Protocol::Message(Protocol::Ended);
        QMap<QString, QByteArray> files;
        files["first.bin"] = Picture() + Protocol::Message(Protocol::Loaded);
        files["done.bin"] = Protocol::Message(Protocol::Done);
        files["late.bin"] = late;
        files["after.bin"] = Picture(8, 6, 8 * 6 * 4, '\x20');
        CDecoderVideoSource source(
            ScriptedDecoder("cat first.bin\nhead -c 5 >/dev/null\ncat done.bin\nhead -c 5 >/dev/null\n"
                            "cat late.bin done.bin after.bin\nexec cat >/dev/null\n",
                            files),
            500);
        QSignalSpy finished(&source, &CVideoSource::finished);
        QVERIFY(Loaded(&source, Path("h264.avi")));
        QSignalSpy frames(&source, &CVideoSource::frameChanged);
        QSignalSpy positions(&source, &CVideoSource::positionChanged);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no word for 500 ms")));
        source.Play();
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 0, WaitMs);
        QCOMPARE(frames.count(), 1);
        QCOMPARE(source.CurrentFrame().pixel(0, 0), 0xff202020u);
        QCOMPARE(positions.count(), 0);
        QCOMPARE(finished.count(), 1);
        QVERIFY(source.IsAvailable());
    }

    // A decoder that sends one message and then Loaded: only a well-formed picture no larger than
    // asked is taken, and Loaded counts only after a picture.
    void messagesOutOfBoundsAreRefused_data()
    {
        using namespace VideoProtocol;
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("taken");
        QTest::newRow("picture of 8 x 6") << Picture() << true;
        QTest::newRow("no picture") << QByteArray() << false;
        QTest::newRow("wider than asked") << Picture(9, 6, 9 * 6 * 4) << false;
        QTest::newRow("taller than asked") << Picture(8, 9, 8 * 9 * 4) << false;
        QTest::newRow("a byte short") << Picture(8, 6, 8 * 6 * 4 - 1) << false;
        QTest::newRow("a byte over") << Picture(4, 4, 4 * 4 * 4 + 1) << false;
        QTest::newRow("no width") << Picture(0, 6, 0) << false;
        QTest::newRow("wrapping size") << Picture(0x40000001u, 1, 4) << false;
        QByteArray huge = Message(Frame);
        qToLittleEndian<quint32>(0xffffffffu, huge.data() + 1);
        QTest::newRow("4 GB announced") << huge << false;
        QTest::newRow("unknown kind") << Message('?') << false;
        QTest::newRow("short position") << Message(Position, QByteArray(4, '\0')) << false;
        QTest::newRow("answer to nothing") << Picture() + Message(Done) << false;
        QTest::newRow("failure") << Message(Failed) << false;
    }

    void messagesOutOfBoundsAreRefused()
    {
        QFETCH(QByteArray, message);
        QFETCH(bool, taken);
        CDecoderVideoSource source(FakeDecoder(message + VideoProtocol::Message(VideoProtocol::Loaded)),
                                   TestBoundMs);
        QSignalSpy unplayable(&source, &CVideoSource::availabilityChanged);
        source.SetFrameSize(QSize(8, 8));
        source.Load(Path("h264.avi"));
        // Loaded is the load's answer: no request waits once it is taken.
        QTRY_VERIFY_WITH_TIMEOUT(unplayable.count() > 0 || !source.CurrentFrame().isNull(), 5000);
        QTest::qWait(100);
        QCOMPARE(source.IsAvailable(), taken);
        if (taken)
        {
            QCOMPARE(source.CurrentFrame().size(), QSize(8, 6));
            QCOMPARE(source.CurrentFrame().pixel(7, 5), 0x7f7f7f7fu | 0xff000000u);
        }
    }

    // The fake decoder answers its load (or not even that) and nothing more: a request left
    // waiting fails after the bound.
    void silentDecoderFails_data()
    {
        QTest::addColumn<QString>("request");
        QTest::newRow("load") << "";
        QTest::newRow("play") << "play";
        QTest::newRow("seek") << "seek";
    }

    void silentDecoderFails()
    {
        QFETCH(QString, request);
        CDecoderVideoSource source(
            FakeDecoder(request.isEmpty() ? QByteArray()
                                          : Picture() + VideoProtocol::Message(VideoProtocol::Loaded)),
            300);
        QSignalSpy unplayable(&source, &CVideoSource::availabilityChanged);
        source.Load(Path("h264.avi"));
        if (request == "play")
            source.Play();
        else if (request == "seek")
            source.SetPosition(200);
        // A decoder that never says a word has its start's margin too.
        QTRY_VERIFY_WITH_TIMEOUT(unplayable.count() > 0,
                                 request.isEmpty() ? CDecoderVideoSource::StartMarginMs + 5000 : 3000);
        QVERIFY(!source.IsAvailable());
    }

    // A 3840 x 2160 clip on a slow disk: one read of its first key frame, or of the picture after
    // it, takes 3 s without the processor. The clip waits for it, opens, and plays to its end.
    void aSlowReadAtTheLoadIsWaitedFor_data()
    {
        QTest::addColumn<int>("picture");
        QTest::newRow("the first key frame") << 0;
        QTest::newRow("the picture after it") << 1;
    }

    void aSlowReadAtTheLoadIsWaitedFor()
    {
        QFETCH(int, picture);
        const QString clip = QFINDTESTDATA("../../bench/data/h264-2160p.avi");
        // Inside the picture, past what the first read of the file takes of it (the reads of the
        // index at the file's end aside).
        const QByteArray read = "block:3@" + QByteArray::number(PictureChunk(clip, picture) + 4096) + '-' +
                                QByteArray::number(PictureChunk(clip, picture + 1));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Video decoder:")));
        CDecoderFaults faults(dir.path());
        auto source = Decoder();
        source->SetFrameSize(QSize(398, 398));
        QSignalSpy frames(source.get(), &CVideoSource::frameChanged);
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        faults.Load(source.get(), clip, {read, "", true, {}});
        QVERIFY2(LoadedAfter(source.get(), frames), qPrintable(faults.Report()));
        QVERIFY(faults.Began());
        QTRY_VERIFY_WITH_TIMEOUT(!source->Waiting(), WaitMs);
        QTRY_COMPARE(source->Duration(), qint64(400));
        CShownPictures shown(source.get());
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0 || !source->IsAvailable(), WaitMs);
        QVERIFY(source->IsAvailable());
        // To its end, in order: a machine that decodes such pictures slower than the video drops a
        // few late ones on the way, but the reading never ends the clip.
        QCOMPARE(source->Position(), qint64(400));
        QVERIFY(!shown.list.isEmpty());
        for (int i = 1; i < shown.list.size(); ++i)
            QVERIFY(shown.list[i].first > shown.list[i - 1].first);
        QCOMPARE(shown.list.last().first, qint64(400));
    }

    // A deep seek into a clip with a single key frame decodes forward from its start; one read on
    // the way takes 3 s without the processor (a network share). The seek waits for it and lands
    // on the picture asked for, and the clip plays on from there.
    void aSlowReadOnADeepSeeksWayIsWaitedFor()
    {
        const QString clip = Path("longgop.avi");
        const qint64 seekMs = 20000;
        // A picture halfway there, far past what the load reads ahead.
        const QByteArray read = "block:3@" + QByteArray::number(PictureChunk(clip, int(seekMs / 2 / 40)));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Video decoder:")));
        CDecoderFaults faults(dir.path());
        auto source = Decoder();
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QVERIFY(faults.LoadThenArm(source.get(), clip, {read, "", false, {}}));
        source->SetPosition(seekMs);
        // 500 pictures of 1280 x 720 decoded forward: long under a sanitizer on a busy machine.
        QTRY_VERIFY_WITH_TIMEOUT(!source->Waiting() || !source->IsAvailable(), 3 * WaitMs);
        QVERIFY2(source->Position() > seekMs - 40 && source->Position() <= seekMs,
                 qPrintable(QString::number(source->Position())));
        QVERIFY(faults.Ended());
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(source->Position() > seekMs + 1000 || finished.count() > 0, WaitMs);
        QCOMPARE(finished.count(), 0);
        QVERIFY(source->IsAvailable());
    }

    // A codec call that blocks for a minute (a codec waiting on a lock never given back), at the
    // load or while playing: the decoder falls silent, and the host's bound of 5 s gives its
    // verdict within 15 s of the call (while playing: the end, then the Pause left unanswered),
    // with no decoder left behind.
    void aBlockedCodecGetsAVerdict_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::newRow("at the load") << false;
        QTest::newRow("while playing") << true;
    }

    void aBlockedCodecGetsAVerdict()
    {
        QFETCH(bool, playing);
        const int boundMs = 5000;
        if (playing)
            QTest::ignoreMessage(
                QtWarningMsg,
                QRegularExpression(QStringLiteral("no word for %1 ms while playing").arg(boundMs)));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("silent beyond its bound")));
        CDecoderFaults faults(dir.path());
        auto source = Decoder(playing ? TestBoundMs : boundMs);
        QSignalSpy frames(source.get(), &CVideoSource::frameChanged);
        QSignalSpy unplayable(source.get(), &CVideoSource::availabilityChanged);
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        faults.Load(source.get(), Path("h264.avi"), {"", playing ? "block:60@5" : "block:60", !playing, {}});
        const qint64 pid = source->ProcessId();
        if (playing)
        {
            QVERIFY(LoadedAfter(source.get(), frames));
            QTRY_VERIFY_WITH_TIMEOUT(!source->Waiting(), WaitMs);
            source->SetBound(boundMs);
            faults.Arm();
            source->Play();
        }
        QVERIFY(QTest::qWaitFor([&] { return faults.Began(); }, WaitMs));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(QTest::qWaitFor([&] { return unplayable.count() > 0; }, 4 * boundMs));
        QVERIFY2(clock.elapsed() <= 15000 + 3000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(finished.count(), playing ? 1 : 0);
        QCOMPARE(source->ProcessId(), qint64(0));
        QTRY_VERIFY_WITH_TIMEOUT(!Alive(pid), WaitMs);
    }

    // The pacing loop held up between working out when the next picture falls due and going to
    // sleep (a loaded machine, a slow build), so that the picture is due before it sleeps: the
    // decoder's test hook makes each round that took no picture while playing let that time pass
    // first. A time already past is due at once: every picture comes, and the clip plays to its
    // end, on any build and any machine.
    void aPictureDueBeforeTheLoopSleepsIsShown()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Video decoder:")));
        CDecoderFaults faults(dir.path());
        auto source = Decoder();
        QSignalSpy frames(source.get(), &CVideoSource::frameChanged);
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        faults.Load(source.get(), Path("h264.avi"), {"", "", true, "late=30"});
        QVERIFY(LoadedAfter(source.get(), frames));
        QTRY_VERIFY_WITH_TIMEOUT(!source->Waiting(), WaitMs);
        source->SetBound(3000);
        CShownPictures shown(source.get());
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0 || !source->IsAvailable(), WaitMs);
        QVERIFY(source->IsAvailable());
        QCOMPARE(source->Position(), DurationMs);
        int segment = 0;
        for (const auto& [ms, colour] : shown.list)
            if (segment < 7 && Near(colour, SegmentColour(segment + 1)))
                ++segment;
        QCOMPARE(segment, 7);
    }

    // Far behind the clock at the end (the hook lets 1.5 s pass before each sleep), the pictures
    // of the last round are late and all but the first are dropped: the video ends on its last
    // picture all the same.
    void aVideoEndsOnItsLastPicture()
    {
        const QString path = RawClip(dir.filePath("late.avi"), QSize(320, 180), 50);
        QVERIFY(!path.isEmpty());
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Video decoder:")));
        CDecoderFaults faults(dir.path());
        auto source = Decoder();
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QVERIFY(faults.LoadThenArm(source.get(), path, {"", "", false, "late=1500"}));
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0 || !source->IsAvailable(), WaitMs);
        QVERIFY(source->IsAvailable());
        QCOMPARE(source->Position(), qint64(50 * RawPictureMs));
        QVERIFY2(Near(Centre(source->CurrentFrame()), RawColour(49)),
                 qPrintable(Describe(Centre(source->CurrentFrame()))));
    }

    // A read that blocks for good (a share that went away): blocked past the decoder's read bound
    // (shortened to 3 s here), a seek lands on what the reading got to, or on the picture on view,
    // and is answered then; so is playing, which ends on the pictures the decoding had. A seek whose
    // key frame was read before the block lands on it, though the codec still held it back. A Stop
    // after it is answered while the read is still blocked, on the picture on view. Once the read
    // returns, the decoder works again: a seek lands on the picture asked for, and the clip plays.
    void aReadBlockedForGoodGetsEveryRequestAnswered_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<int>("blocked");   // the picture whose read blocks
        QTest::addColumn<qint64>("seekMs"); // -1: playing
        QTest::newRow("a seek, no picture on the way") << "raw" << 40 << qint64(40 * RawPictureMs);
        QTest::newRow("a seek, pictures on the way") << "longgop" << 250 << qint64(20000);
        // noise.avi: its key frames at 0 and 1 s, 2 pictures a second; the one after the key frame
        // blocks.
        QTest::newRow("a seek, its key frame read") << "noise" << 3 << qint64(1500);
        QTest::newRow("playing") << "raw" << 25 << qint64(-1);
    }

    void aReadBlockedForGoodGetsEveryRequestAnswered()
    {
        QFETCH(QString, clip);
        QFETCH(int, blocked);
        QFETCH(qint64, seekMs);
        const QString path = clip == "raw"     ? RawClip(dir.filePath("blocked.avi"), QSize(640, 360), 50)
                             : clip == "noise" ? Path("noise.avi")
                                               : Path("longgop.avi");
        QVERIFY(!path.isEmpty());
        // Blocked long enough for the seek's and the Stop's answers to come while it lasts.
        const QByteArray read = "block:12@" + QByteArray::number(PictureChunk(path, blocked));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Video decoder:")));
        CDecoderFaults faults(dir.path());
        auto source = Decoder();
        source->SetFrameSize(QSize(160, 160));
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QSignalSpy unplayable(source.get(), &CVideoSource::availabilityChanged);
        QVERIFY(faults.LoadThenArm(source.get(), path, {read, "", false, "read-blocked=3000"}));
        if (seekMs >= 0)
        {
            source->SetPosition(seekMs);
            QVERIFY(
                QTest::qWaitFor([&] { return !source->Waiting() || unplayable.count() > 0; }, 3 * WaitMs));
            QVERIFY(source->IsAvailable());
            QVERIFY2(faults.Began() && !faults.Ended(), qPrintable(faults.Report()));
            QVERIFY(source->Position() < seekMs);
            // On the way to the key frame and past it, the pictures it got to: the last shows.
            if (clip == "longgop")
                QVERIFY2(source->Position() > 0, qPrintable(QString::number(source->Position())));
            if (clip == "noise")
                QCOMPARE(source->Position(), qint64(1000));
        }
        else
        {
            source->Play();
            QVERIFY(QTest::qWaitFor([&] { return finished.count() > 0 || unplayable.count() > 0; }, WaitMs));
            QVERIFY(source->IsAvailable());
            QVERIFY2(faults.Began() && !faults.Ended(), qPrintable(faults.Report()));
            QVERIFY(source->Position() < 2000);
        }
        if (clip == "raw")
            QVERIFY(Near(Centre(source->CurrentFrame()),
                         RawColour(RawPicture(qMax<qint64>(0, source->Position() - 1)))));
        // A Stop while the read is blocked: answered at once, on the picture on view.
        const qint64 onView = source->Position();
        QElapsedTimer clock;
        clock.start();
        source->Stop();
        QVERIFY(QTest::qWaitFor([&] { return !source->Waiting() || unplayable.count() > 0; }, WaitMs));
        const qint64 stopMs = clock.elapsed();
        QVERIFY(source->IsAvailable());
        QVERIFY2(!faults.Ended(),
                 qPrintable(QStringLiteral("the Stop waited for the read (%1 ms)").arg(stopMs)));
        const qint64 stopped = source->Position();
        QVERIFY(stopped <= onView);
        qInfo("A Stop behind the blocked read answered in %lld ms", stopMs);

        // The read returns: the decoder works again. Played where the Stop landed on the stalled
        // reading, it reads again and plays on from there.
        QVERIFY(QTest::qWaitFor([&] { return faults.Over(source.get()); }, 3 * WaitMs));
        const qsizetype ends = finished.count();
        source->Play();
        QVERIFY(QTest::qWaitFor(
            [&] {
                return source->Position() > stopped + 200 || finished.count() > ends ||
                       !source->IsAvailable();
            },
            WaitMs));
        QCOMPARE(finished.count(), ends);
        source->Pause();
        QTRY_VERIFY_WITH_TIMEOUT(!source->Waiting(), WaitMs);
        // (A seek asked right as the read returns may still find the reading stalled, and land on
        // the picture on view: the next one lands where asked.)
        const qint64 target = seekMs >= 0 ? seekMs : 40 * RawPictureMs;
        for (int tries = 0; tries < 3 && source->IsAvailable(); ++tries)
        {
            source->SetPosition(target);
            QVERIFY(
                QTest::qWaitFor([&] { return !source->Waiting() || unplayable.count() > 0; }, 3 * WaitMs));
            if (source->Position() != stopped)
                break;
        }
        QVERIFY(source->IsAvailable());
        QVERIFY2(source->Position() > target - 40 && source->Position() <= target,
                 qPrintable(QString::number(source->Position())));
        const qint64 landed = source->Position();
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(source->Position() > landed || finished.count() > 1, WaitMs);
        QVERIFY(source->IsAvailable());
    }

    // Reads that fail for ever (a share that hangs: each read waits 0.1 s and fails with EINTR),
    // broken off by every move: once the reading has stalled, the reads after a Stop's move deliver
    // no more, and the Stop is answered at once on the picture on view, not after the read bound
    // again.
    void aStopBehindReadsFailingForGoodIsAnsweredAtOnce()
    {
        const QString path = RawClip(dir.filePath("failing.avi"), QSize(640, 360), 50);
        QVERIFY(!path.isEmpty());
        const QByteArray read = "eintr:0.1@" + QByteArray::number(PictureChunk(path, 25));
        const int boundMs = 6000;
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Video decoder:")));
        CDecoderFaults faults(dir.path());
        auto source = Decoder();
        source->SetFrameSize(QSize(160, 160));
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QSignalSpy unplayable(source.get(), &CVideoSource::availabilityChanged);
        QVERIFY(faults.LoadThenArm(source.get(), path,
                                   {read, "", false, "read-blocked=" + QByteArray::number(boundMs)}));
        source->Play();
        QVERIFY(QTest::qWaitFor([&] { return finished.count() > 0 || unplayable.count() > 0; }, 3 * WaitMs));
        QVERIFY(source->IsAvailable());
        QVERIFY(faults.Began());
        // Time for the stalled stream's reading to be parked, its failing read broken off, so that
        // the Stop's move starts reads of its own. (Without it, the Stop may meet the old read, and
        // this tries less; never more.)
        QTest::qWait(1000);
        QElapsedTimer clock;
        clock.start();
        source->Stop();
        QVERIFY(QTest::qWaitFor([&] { return !source->Waiting() || unplayable.count() > 0; }, 3 * WaitMs));
        QVERIFY(source->IsAvailable());
        QVERIFY2(clock.elapsed() < boundMs / 2, qPrintable(QString::number(clock.elapsed())));
    }

    // The read after a clip's bytes blocks for good (a share gone once the clip was read): past its
    // end, the clip ends by the bound there (2 s), and every request after that is answered within a
    // second from the picture on view while the read stays blocked: a seek to the start, a Stop, and
    // Play, which ends again once its move's reading has been blocked for the grace of 500 ms
    // without delivering. Once the read returns, the clip plays from its start.
    void aStallPastTheEndLeavesEveryRequestAnswered()
    {
        const QString path = WithZeros("stalledend.mkv", "colours.mkv", qint64(3) << 20);
        QVERIFY(!path.isEmpty());
        const QByteArray read = "block:15@" + QByteArray::number(QFileInfo(Path("colours.mkv")).size());
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Video decoder:")));
        CDecoderFaults faults(dir.path());
        auto source = Decoder();
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QSignalSpy unplayable(source.get(), &CVideoSource::availabilityChanged);
        QVERIFY(faults.LoadThenArm(source.get(), path, {read, "", false, {}}));
        source->Play();
        QVERIFY(QTest::qWaitFor([&] { return finished.count() > 0 || unplayable.count() > 0; }, WaitMs));
        QVERIFY(source->IsAvailable());
        QVERIFY2(faults.Began() && !faults.Ended(), qPrintable(faults.Report()));
        QCOMPARE(source->Position(), DurationMs);
        const QList<QPair<QString, std::function<void()>>> requests = {
            {QStringLiteral("a seek to the start"), [&] { source->SetPosition(0); }},
            {QStringLiteral("a Stop"), [&] { source->Stop(); }},
            {QStringLiteral("Play"), [&] { source->Play(); }},
        };
        for (const auto& [what, ask] : requests)
        {
            QElapsedTimer clock;
            clock.start();
            ask();
            QVERIFY(QTest::qWaitFor([&] { return !source->Waiting() || unplayable.count() > 0; }, WaitMs));
            const qint64 answeredMs = clock.elapsed();
            QVERIFY(source->IsAvailable());
            QVERIFY2(!faults.Ended() && answeredMs < 1000,
                     qPrintable(QStringLiteral("%1 waited for the read (%2 ms)").arg(what).arg(answeredMs)));
            QVERIFY2(Near(Centre(source->CurrentFrame()), SegmentColour(7)), qPrintable(what));
            qInfo("%s after the stall past the end answered in %lld ms", qPrintable(what), answeredMs);
        }
        QVERIFY(QTest::qWaitFor([&] { return finished.count() > 1 || unplayable.count() > 0; }, WaitMs));
        QVERIFY2(!faults.Ended(), "Play waited for the read");

        QVERIFY(QTest::qWaitFor([&] { return faults.Over(source.get()); }, 3 * WaitMs));
        CShownPictures shown(source.get());
        source->Play();
        QVERIFY(QTest::qWaitFor(
            [&]
            {
                return (!shown.list.isEmpty() && shown.list.last().first >= SegmentMiddleMs(2)) ||
                       unplayable.count() > 0;
            },
            WaitMs));
        QVERIFY(source->IsAvailable());
        QVERIFY(Near(shown.list.first().second, SegmentColour(0)));
        QVERIFY(Near(Centre(source->CurrentFrame()), SegmentColour(2)));
    }

    // Playing ends where the reading stalls (a read blocked past the bound, shortened to 2 s here).
    // Once the read returns, a seek forward reads again and lands on the picture asked for, not on
    // the picture on view as if the clip really ended there.
    void aSeekAfterAStallReadsAgain()
    {
        const QString path = RawClip(dir.filePath("stall.avi"), QSize(640, 360), 50);
        QVERIFY(!path.isEmpty());
        const QByteArray read = "block:6@" + QByteArray::number(PictureChunk(path, 25));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Video decoder:")));
        CDecoderFaults faults(dir.path());
        auto source = Decoder();
        source->SetFrameSize(QSize(160, 160));
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QVERIFY(faults.LoadThenArm(source.get(), path, {read, "", false, "read-blocked=2000"}));
        source->Play();
        QVERIFY(QTest::qWaitFor([&] { return finished.count() > 0 || !source->IsAvailable(); }, WaitMs));
        QVERIFY(source->IsAvailable());
        QVERIFY2(source->Position() <= 25 * RawPictureMs, qPrintable(QString::number(source->Position())));
        QVERIFY(QTest::qWaitFor([&] { return faults.Over(source.get()); }, WaitMs));
        const qint64 target = 40 * RawPictureMs;
        source->SetPosition(target);
        QVERIFY(QTest::qWaitFor([&] { return !source->Waiting() || !source->IsAvailable(); }, WaitMs));
        QVERIFY(source->IsAvailable());
        QCOMPARE(source->Position(), target);
        QVERIFY(Near(Centre(source->CurrentFrame()), RawColour(40)));
    }

    // The stream ended while playing (its read blocked past the bound): the decoding drained that
    // serial. A seek after it decodes a clip with a single key frame forward to 24 s, and on the way
    // its reading holds up, under the bound, long enough for every packet read to be decoded; so
    // does it while playing on from there (slow reads). The verdict for the serial before is none
    // for the seek's, whose decoding goes on from the packets before (never started afresh mid-way,
    // which would lose the pictures it refers to): the seek lands on the very picture a decoder that
    // met no fault shows at 24 s, and playing holds and goes on past the second hold-up to the same
    // pictures as that decoder's.
    void aDrainedStreamLeavesTheNextSeekWhole()
    {
        const QString clip = Path("longgop.avi");
        // From picture 700 on, every read is slow, under the bound: whichever serial reads there
        // meets it.
        const QByteArray read = "block:6@" + QByteArray::number(PictureChunk(clip, 50)) + ",block:3@" +
                                QByteArray::number(PictureChunk(clip, 300)) + ",slow:3.5@" +
                                QByteArray::number(PictureChunk(clip, 700));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Video decoder:")));
        CDecoderFaults faults(dir.path());
        auto source = Decoder();
        source->SetFrameSize(QSize(320, 180));
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QVERIFY(faults.LoadThenArm(source.get(), clip, {read, "", false, "read-blocked=4000"}));
        source->Play();
        QVERIFY(QTest::qWaitFor([&] { return finished.count() > 0 || !source->IsAvailable(); }, WaitMs));
        QVERIFY(source->IsAvailable());
        QVERIFY(source->Position() < LongGopMs / 2);
        // The read returns; then the seek, whose reading holds up on its way.
        QVERIFY(QTest::qWaitFor([&] { return faults.Over(source.get()); }, WaitMs));
        const qint64 seekMs = 24000;
        source->SetPosition(seekMs);
        QVERIFY(QTest::qWaitFor([&] { return !source->Waiting() || !source->IsAvailable(); }, 3 * WaitMs));
        QVERIFY(source->IsAvailable());
        QVERIFY2(source->Position() > seekMs - 40 && source->Position() <= seekMs,
                 qPrintable(QString::number(source->Position())));
        QVERIFY2(faults.Report().count(QStringLiteral("ends")) == 2, qPrintable(faults.Report()));
        // The box (yellow, 160 pixels of the clip's 1280 x 720, from 200 down) at 150 pixels a second.
        const QImage picture = source->CurrentFrame();
        const double scale = picture.width() / 1280.0;
        const int x = int(((seekMs * 150 / 1000) % 1120 + 80) * scale);
        const int y = int(280 * scale);
        QVERIFY2(Near(picture.pixel(x, y), qRgb(255, 255, 0), 24), qPrintable(Describe(picture.pixel(x, y))));
        auto clean = Decoder();
        clean->SetFrameSize(QSize(320, 180));
        QVERIFY(Loaded(clean.get(), clip));
        auto cleanPictureAt = [&](qint64 ms)
        {
            clean->SetPosition(ms);
            return QTest::qWaitFor([&] { return !clean->Waiting() || !clean->IsAvailable(); }, 3 * WaitMs) &&
                           clean->IsAvailable() && clean->Position() == ms
                       ? clean->CurrentFrame()
                       : QImage();
        };
        QCOMPARE(LargestDifference(picture, cleanPictureAt(source->Position())), 0);

        // Playing on, the reading holds up again.
        source->Play();
        QVERIFY(
            QTest::qWaitFor([&] { return source->Position() >= 30000 || finished.count() > 1; }, 3 * WaitMs));
        QCOMPARE(finished.count(), 1);
        source->Pause();
        QVERIFY(QTest::qWaitFor([&] { return !source->Waiting() || !source->IsAvailable(); }, WaitMs));
        QVERIFY(source->IsAvailable());
        QVERIFY2(faults.Report().contains(QStringLiteral("read slow")), qPrintable(faults.Report()));
        QCOMPARE(LargestDifference(source->CurrentFrame(), cleanPictureAt(source->Position())), 0);
    }

    // A VP8 clip made with alternate reference frames, packets that give no picture (500 pictures in
    // 594 packets), whose last read takes 6 s without the processor: what the codec may still give
    // is counted as it is, so the clock holds for the next picture instead of taking the clip as
    // played past its end, and it plays to its end, the pictures after the hold in their own time.
    void packetsWithoutPicturesHoldAndPlayToTheEnd()
    {
        const QString clip = Path("vp8altref.webm");
        // The last read of the clip, some 0.8 s of it.
        const QByteArray read = "block:6@" + QByteArray::number(QFileInfo(clip).size() * 95 / 100);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Video decoder:")));
        CDecoderFaults faults(dir.path());
        auto source = Decoder();
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QVERIFY(faults.LoadThenArm(source.get(), clip, {read, "", false, {}}));
        QCOMPARE(source->Duration(), qint64(20000));
        CShownPictures shown(source.get());
        source->Play();
        QVERIFY(QTest::qWaitFor([&] { return finished.count() > 0 || !source->IsAvailable(); }, 3 * WaitMs));
        QVERIFY(source->IsAvailable());
        QVERIFY2(faults.Ended(), qPrintable(faults.Report()));
        QCOMPARE(source->Position(), qint64(20000));
        // The hold, and the pictures after it in their own time.
        int afterHold = 0;
        const qint64 longestHold = shown.LongestHold(&afterHold);
        QVERIFY2(longestHold >= 3000, qPrintable(QString::number(longestHold)));
        const qint64 videoAfter = shown.VideoFrom(afterHold);
        const qint64 wallAfter = shown.WallFrom(afterHold);
        QVERIFY2(
            videoAfter >= 400 && wallAfter >= videoAfter - 100,
            qPrintable(
                QStringLiteral("%1 ms of video after the hold in %2 ms").arg(videoAfter).arg(wallAfter)));
    }

    // An AVI whose rate is damaged (a scale of 4294967295 to a rate of 1: a picture every 136
    // years), which would hold each picture a minute, is refused by the decoder as unplayable.
    void aDamagedRateIsRefused()
    {
        const QString good = RawClip(dir.filePath("rate.avi"), QSize(64, 48), 50);
        QVERIFY(!good.isEmpty());
        QByteArray bytes = ReadFileBytes(good);
        const qsizetype strh = bytes.indexOf("strh");
        QVERIFY(strh > 0);
        // After the header's type, its handler, flags, priority and language, and initial frames.
        qToLittleEndian<quint32>(0xffffffffu, bytes.data() + strh + 8 + 20);
        qToLittleEndian<quint32>(1, bytes.data() + strh + 8 + 24);
        const QString damaged = Write("damagedrate.avi", bytes);
        auto source = Decoder();
        QSignalSpy unplayable(source.get(), &CVideoSource::availabilityChanged);
        QVERIFY(Loaded(source.get(), good));
        source->Load(damaged);
        QTRY_VERIFY_WITH_TIMEOUT(unplayable.count() > 0, WaitMs);
        QVERIFY(!source->IsAvailable());
        QVERIFY(source->CurrentFrame().isNull());
    }

    // A 2 s uncompressed 1280 x 720 AVI with its index, each picture a colour of its own: it plays
    // to its end every time, from its start or after a seek, however the reading of its large
    // pictures meets the first picture's coming.
    void anUncompressedClipPlaysWhole_data()
    {
        QTest::addColumn<qint64>("seekMs");
        QTest::newRow("from the start") << qint64(0);
        QTest::newRow("after a seek") << qint64(1000);
    }

    void anUncompressedClipPlaysWhole()
    {
        QFETCH(qint64, seekMs);
        const int pictures = 50;
        const qint64 durationMs = pictures * RawPictureMs;
        const QString clip = RawClip(dir.filePath("raw720.avi"), QSize(1280, 720), pictures);
        QVERIFY(!clip.isEmpty());
        auto source = Decoder();
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QVERIFY(Loaded(source.get(), clip));
        QTRY_COMPARE(source->Duration(), durationMs);
        for (int play = 0; play < 10; ++play)
        {
            if (seekMs > 0)
            {
                source->SetPosition(seekMs);
                QTRY_VERIFY_WITH_TIMEOUT(!source->Waiting(), WaitMs);
                QCOMPARE(source->Position(), seekMs);
            }
            const int ends = finished.count();
            QElapsedTimer clock;
            clock.start();
            source->Play();
            QTRY_VERIFY_WITH_TIMEOUT(finished.count() > ends || !source->IsAvailable(), WaitMs);
            const QString what = QStringLiteral("play %1: ended at %2 ms after %3 ms")
                                     .arg(play)
                                     .arg(source->Position())
                                     .arg(clock.elapsed());
            QVERIFY2(source->IsAvailable(), qPrintable(what));
            QVERIFY2(source->Position() == durationMs && clock.elapsed() >= durationMs - seekMs - 50,
                     qPrintable(what));
        }
    }

    // An uncompressed AVI as CAviWriter writes it: its index names each picture's chunk as a key
    // frame, and the decoder reads its length and finds each picture asked for (while paused), in
    // its colour and the right way up.
    void anUncompressedClipIsReadAsWritten()
    {
        const int pictures = 10;
        const QString clip = RawClip(dir.filePath("written.avi"), QSize(320, 240), pictures);
        QVERIFY(!clip.isEmpty());
        const QByteArray bytes = ReadFileBytes(clip);
        const qint64 movi = bytes.indexOf("movi");
        const qint64 index = bytes.lastIndexOf("idx1");
        QVERIFY(movi > 0 && index > movi);
        QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + index + 4), quint32(16 * pictures));
        for (int i = 0; i < pictures; ++i)
        {
            const char* entry = bytes.constData() + index + 8 + 16 * i;
            const qint64 chunk = movi + qFromLittleEndian<quint32>(entry + 8);
            QCOMPARE(QByteArray(entry, 4), QByteArray("00db"));
            QCOMPARE(qFromLittleEndian<quint32>(entry + 4), 0x10u);
            QCOMPARE(bytes.mid(chunk, 4), QByteArray("00db"));
            QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + chunk + 4), quint32(320 * 240 * 4));
            QCOMPARE(qFromLittleEndian<quint32>(entry + 12), quint32(320 * 240 * 4));
        }
        auto source = Decoder();
        QVERIFY(Loaded(source.get(), clip));
        QTRY_COMPARE(source->Duration(), qint64(pictures * RawPictureMs));
        for (int picture : {7, 2, 9, 0, 5})
        {
            source->SetPosition(picture * RawPictureMs);
            QTRY_VERIFY_WITH_TIMEOUT(!source->Waiting(), WaitMs);
            QCOMPARE(source->Position(), qint64(picture * RawPictureMs));
            const QImage frame = source->CurrentFrame();
            QCOMPARE(frame.size(), QSize(320, 240));
            QVERIFY2(Near(Centre(frame), RawColour(picture)), qPrintable(Describe(Centre(frame))));
            QCOMPARE(frame.pixel(160, 2), qRgb(255, 255, 255));
            QVERIFY(Near(frame.pixel(160, 237), RawColour(picture)));
        }
        QVERIFY(source->IsAvailable());
    }

    // A picture far taller than wide, shrunk into the box more than libswscale's slices can take
    // (320 x 32768 into the editor's box, or 320 x 65536 as a damaged header says): the decoder
    // does not crash. It shows the picture, or refuses the clip in its own words; this process and
    // the next load go on.
    void aPictureFarTallerThanWideDoesNotCrash_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("320 x 32768 into 398 x 398") << QSize(320, 32768) << QSize(398, 398) << QSize(3, 398);
        QTest::newRow("320 x 65536 into 640 x 640") << QSize(320, 65536) << QSize(640, 640) << QSize(3, 640);
    }

    void aPictureFarTallerThanWideDoesNotCrash()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, box);
        QFETCH(QSize, shown);
        const QString clip = RawClip(dir.filePath("tall.avi"), picture, 1);
        QVERIFY(!clip.isEmpty());
        auto source = Decoder();
        source->SetFrameSize(box);
        QSignalSpy frames(source.get(), &CVideoSource::frameChanged);
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        const QString messages = dir.filePath("decoder.txt");
        {
            CDecoderMessages redirected(messages);
            source->Load(clip);
        }
        if (LoadedAfter(source.get(), frames))
        {
            QCOMPARE(source->CurrentFrame().size(), shown);
            QVERIFY(Near(Centre(source->CurrentFrame()), RawColour(0)));
            source->Play();
            QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0 || !source->IsAvailable(), WaitMs);
            QVERIFY(source->IsAvailable());
        }
        else
        {
            // Refused in its own words, not crashed: a crash leaves no such words, and a sanitizer
            // says so.
            QTRY_VERIFY_WITH_TIMEOUT(!source->ProcessId(), WaitMs);
            const QString said = QString::fromUtf8(ReadFileBytes(messages));
            QVERIFY2(said.contains(QStringLiteral("GTVideoDecoder: the file cannot be played")) &&
                         !said.contains(QStringLiteral("Sanitizer")) &&
                         !said.contains(QStringLiteral("runtime error")),
                     qPrintable(said));
        }
        QVERIFY(Loaded(source.get(), Path("h264.avi")));
    }

    // MPEG-TS has no index: a seek into its last interval between key frames (at its key frame, or
    // inside) shows the picture at or just before the time asked, in its colour.
    void aSeekIntoTheLastKeyFrameIntervalOfAStreamWithoutAnIndex_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::newRow("its key frame") << qint64(4000);
        QTest::newRow("inside") << qint64(4100);
    }

    void aSeekIntoTheLastKeyFrameIntervalOfAStreamWithoutAnIndex()
    {
        QFETCH(qint64, ms);
        auto source = Decoder();
        QVERIFY(Loaded(source.get(), Path("colours.ts")));
        source->SetPosition(ms);
        QTRY_VERIFY_WITH_TIMEOUT(!source->Waiting(), WaitMs);
        QVERIFY2(source->Position() > ms - 40 && source->Position() <= ms,
                 qPrintable(QString::number(source->Position())));
        QVERIFY2(Near(Centre(source->CurrentFrame()), SegmentColour(7)),
                 qPrintable(Describe(Centre(source->CurrentFrame()))));
    }

    // A Matroska clip with ten gigabytes of zeros inside (a few pictures in, or halfway): playing
    // stops at the zeros, whose scan holds the picture; a stop asked during the scan shows the
    // first picture, however the move back meets the zeros.
    void aStopDuringAMatroskaScanShowsTheFirstPicture_data()
    {
        QTest::addColumn<int>("eighths");
        QTest::newRow("a few pictures in") << 3;
        QTest::newRow("halfway") << 4;
    }

    void aStopDuringAMatroskaScanShowsTheFirstPicture()
    {
        QFETCH(int, eighths);
        const QString clip = Path("colours.mkv");
        const QString path =
            WithZeros("inside.mkv", "colours.mkv", qint64(10) << 30, QFileInfo(clip).size() * eighths / 8);
        QVERIFY(!path.isEmpty());
        auto source = Decoder();
        QSignalSpy unplayable(source.get(), &CVideoSource::availabilityChanged);
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QVERIFY(Loaded(source.get(), path));
        QElapsedTimer sinceLastPicture;
        sinceLastPicture.start();
        connect(source.get(), &CVideoSource::positionChanged, this, [&] { sinceLastPicture.restart(); });
        source->Play();
        // The picture holds: the reading scans the zeros.
        QTRY_VERIFY_WITH_TIMEOUT(source->Position() > 0 && sinceLastPicture.elapsed() > 300, WaitMs);
        QCOMPARE(finished.count(), 0);
        QSignalSpy frames(source.get(), &CVideoSource::frameChanged);
        source->Stop();
        QTRY_VERIFY_WITH_TIMEOUT(!source->Waiting(), WaitMs);
        QVERIFY(frames.count() > 0);
        QCOMPARE(source->Position(), qint64(0));
        QVERIFY(Near(Centre(source->CurrentFrame()), SegmentColour(0)));
        QCOMPARE(unplayable.count(), 0);
    }

    void decoderMemoryIsCapped()
    {
        if (Sanitized)
            QSKIP("no memory limit in sanitizer builds");
        auto source = Decoder();
        source->Load(Path("h264.avi"));
        const qint64 pid = source->ProcessId();
        QVERIFY(pid > 0);
        QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
        QVERIFY(limits.open(QIODevice::ReadOnly));
        const QString data = QString::fromLatin1(limits.readAll());
        const QRegularExpression line(
            QStringLiteral("Max data size +%1 +%1 ").arg(CDecoderVideoSource::MemoryLimitBytes));
        QVERIFY2(data.contains(line), qPrintable(data));
    }
};

QTEST_MAIN(TestVideoSource)
#include "tst_videosource.moc"
