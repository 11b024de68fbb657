// The media editor's video source: the decoder process beside the program plays a real file into
// pictures, and every way the decoder can go wrong (a damaged file, a crash, a hang, a lie) leaves the
// video unplayable while this process lives on. data/bars.mp4 is one second of colour bars, 64 x 48
// at 25 frames a second, made with GStreamer's test source and MPEG-4 encoder; data/bad.avi is 2459
// bytes of it from byte 65 on, which crashes Qt Multimedia's FFmpeg back end when played.
#include "effects/videoprotocol/videoprotocol.h"
#include "effects/videosource.h"
#include "tests/support/aviwriter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

namespace
{
// Where the bound is not what is tried: a sanitizer build of the decoder takes a second or more to
// open a file on a loaded machine. The fake decoders below answer at once and get a short one.
constexpr int TestBoundMs = 20000;

std::unique_ptr<CDecoderVideoSource> Decoder(int boundMs = TestBoundMs)
{
    return std::make_unique<CDecoderVideoSource>(QStringLiteral(GT_VIDEO_DECODER), boundMs);
}

// Waits for the first picture after Play; false when the video failed instead.
bool FirstPicture(CDecoderVideoSource* source)
{
    QSignalSpy frames(source, &CVideoSource::frameChanged);
    return QTest::qWaitFor([&] { return frames.count() > 0 || !source->IsAvailable(); }, 10000) &&
           source->IsAvailable();
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

bool Alive(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}
} // namespace

class TestVideoSource : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return file.fileName();
    }

    // Ten seconds of small pictures: it does not end while a test looks at it.
    QString LongVideo() { return Write("long.avi", CAviWriter::Write(8, 6, 250)); }

    // A decoder of our own that sends these bytes and then listens.
    QString FakeDecoder(const QByteArray& sent)
    {
        const QString script = dir.filePath("fake.sh");
        Write("fake.bin", sent);
        Write("fake.sh", "#!/bin/sh\ncat \"$(dirname \"$0\")/fake.bin\"\nexec cat >/dev/null\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return script;
    }

private slots:
    void playsSeeksAndEnds_data()
    {
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("picture");
        QTest::newRow("as decoded") << QSize(640, 640) << QSize(64, 48);
        QTest::newRow("scaled down to fit") << QSize(32, 32) << QSize(32, 24);
    }

    void playsSeeksAndEnds()
    {
        QFETCH(QSize, box);
        QFETCH(QSize, picture);
        const QString path = QFINDTESTDATA("data/bars.mp4");
        QVERIFY(!path.isEmpty());
        auto source = Decoder();
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        QSignalSpy durations(source.get(), &CVideoSource::durationChanged);
        source->SetFrameSize(box);
        source->Load(path);
        source->Play();
        QVERIFY(FirstPicture(source.get()));
        const QImage frame = source->CurrentFrame();
        QCOMPARE(frame.size(), picture);
        // The bars scaled to an 8 x 6 matrix: several colours across the top row.
        const QImage cells = ScaleVideoPicture(frame, 8, 6);
        QSet<QRgb> colours;
        for (int x = 0; x < 8; ++x)
            colours.insert(cells.pixel(x, 0));
        QVERIFY2(colours.size() >= 4, qPrintable(QString::number(colours.size())));
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0, 10000);
        QVERIFY(durations.count() > 0);
        QVERIFY(source->Duration() > 0);

        // Stopped, it can be moved and played to its end again.
        source->Stop();
        source->SetPosition(20);
        QTRY_COMPARE_WITH_TIMEOUT(source->Position(), qint64(20), 5000);
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 1, 10000);
        QVERIFY(source->IsAvailable());
    }

    // The damaged file, a RIFF header that promises 4 GB of video, a decoder that is not there:
    // the video becomes unplayable and nothing else happens.
    void unplayableFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("missingDecoder");
        QTest::newRow("damaged") << QFINDTESTDATA("data/bad.avi") << false;
        // 4 GB by its RIFF header, with pictures of 32767 x 32767 in 32 bits (4 GB each) and 16
        // bytes of them.
        QTest::newRow("4 GB promised")
            << Write("huge.avi", CAviWriter::Write(32767, 32767, {QByteArray(16, '\x7f')}, 0xfffffff0u))
            << false;
        QTest::newRow("no decoder") << QFINDTESTDATA("data/bars.mp4") << true;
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
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(unplayable.count() > 0, 10000);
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
        source->Load(LongVideo());
        source->Play();
        QVERIFY(FirstPicture(source.get()));
        const qint64 pid = source->ProcessId();
        QVERIFY(Alive(pid));
        QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
        QTRY_VERIFY_WITH_TIMEOUT(unplayable.count() > 0, 5000);
        QVERIFY(!source->IsAvailable());
        QCOMPARE(source->ProcessId(), qint64(0));
        // The next file is a fresh start.
        source->Load(QFINDTESTDATA("data/bars.mp4"));
        QVERIFY(source->IsAvailable());
        source->Play();
        QVERIFY(FirstPicture(source.get()));
    }

    // A paused video sends nothing for as long as the user likes.
    void longPauseIsNoFailure()
    {
        auto source = Decoder();
        QSignalSpy unplayable(source.get(), &CVideoSource::availabilityChanged);
        source->Load(LongVideo());
        source->Play();
        QVERIFY(FirstPicture(source.get()));
        source->SetBound(500);
        source->Pause();
        QTest::qWait(1500);
        QVERIFY(source->IsAvailable());
        source->SetBound(TestBoundMs);
        source->Play();
        QVERIFY(FirstPicture(source.get()));
        QCOMPARE(unplayable.count(), 0);
        QVERIFY(source->IsAvailable());
    }

    // A decoder that answers its load and then sends one message: only a well-formed picture no
    // larger than asked is taken.
    void messagesOutOfBoundsAreRefused_data()
    {
        using namespace VideoProtocol;
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("taken");
        auto frame = [](quint32 w, quint32 h, qsizetype bytes)
        {
            QByteArray payload(FrameHeaderBytes, '\0');
            qToLittleEndian<quint32>(w, payload.data());
            qToLittleEndian<quint32>(h, payload.data() + 4);
            return Message(Frame, payload + QByteArray(bytes, '\x7f'));
        };
        QTest::newRow("picture of 8 x 6") << frame(8, 6, 8 * 6 * 4) << true;
        QTest::newRow("wider than asked") << frame(9, 6, 9 * 6 * 4) << false;
        QTest::newRow("taller than asked") << frame(8, 9, 8 * 9 * 4) << false;
        QTest::newRow("a byte short") << frame(8, 6, 8 * 6 * 4 - 1) << false;
        QTest::newRow("a byte over") << frame(4, 4, 4 * 4 * 4 + 1) << false;
        QTest::newRow("no width") << frame(0, 6, 0) << false;
        QTest::newRow("wrapping size") << frame(0x40000001u, 1, 4) << false;
        QByteArray huge = Message(Frame);
        qToLittleEndian<quint32>(0xffffffffu, huge.data() + 1);
        QTest::newRow("4 GB announced") << huge << false;
        QTest::newRow("unknown kind") << Message('?') << false;
        QTest::newRow("short position") << Message(Position, QByteArray(4, '\0')) << false;
        QTest::newRow("answer to nothing") << Message(Done) << false;
        QTest::newRow("failure") << Message(Failed) << false;
    }

    void messagesOutOfBoundsAreRefused()
    {
        QFETCH(QByteArray, message);
        QFETCH(bool, taken);
        CDecoderVideoSource source(FakeDecoder(VideoProtocol::Message(VideoProtocol::Loaded) + message),
                                   TestBoundMs);
        QSignalSpy frames(&source, &CVideoSource::frameChanged);
        QSignalSpy unplayable(&source, &CVideoSource::availabilityChanged);
        source.SetFrameSize(QSize(8, 8));
        source.Load(QFINDTESTDATA("data/bars.mp4"));
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() + unplayable.count() > 0, 5000);
        QCOMPARE(source.IsAvailable(), taken);
        QCOMPARE(frames.count(), taken ? 1 : 0);
        if (taken)
        {
            QCOMPARE(source.CurrentFrame().size(), QSize(8, 6));
            QCOMPARE(source.CurrentFrame().pixel(7, 5), 0x7f7f7f7fu | 0xff000000u);
        }
    }

    // The fake decoder answers its load and nothing more: a request left waiting fails after the
    // bound, as does a Play that brings no picture.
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
            FakeDecoder(request.isEmpty() ? QByteArray() : VideoProtocol::Message(VideoProtocol::Loaded)),
            300);
        QSignalSpy unplayable(&source, &CVideoSource::availabilityChanged);
        source.Load(QFINDTESTDATA("data/bars.mp4"));
        if (request == "play")
            source.Play();
        else if (request == "seek")
            source.SetPosition(200);
        QTRY_VERIFY_WITH_TIMEOUT(unplayable.count() > 0, 3000);
        QVERIFY(!source.IsAvailable());
    }

    void decoderMemoryIsCapped()
    {
        if (Sanitized)
            QSKIP("no memory limit in sanitizer builds");
        auto source = Decoder();
        source->Load(QFINDTESTDATA("data/bars.mp4"));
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
