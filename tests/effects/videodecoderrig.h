#pragma once

// What the tests of the real video decoder share: the source the program makes, a load waited for,
// the pictures shown, copies of clips with runs of zeros, and decoders that meet faults (a slow
// read, a share that hangs, a codec caught in a call, a starved thread) from the fault library
// preloaded into them alone (tests/effects/videofaults/videofaults.cpp), with the decoder's test
// settings (its liveness bounds shortened, GT_VIDEO_DECODER_TEST).
#include "effects/videoprotocol/taskcounts.h"
#include "effects/videosource.h"
#include "tests/effects/videoclips.h"
#include "tests/support/aviwriter.h"
#include "tests/support/testfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <memory>

namespace VideoDecoderRig
{
// Where the bound is not what is tried: a sanitizer build of the decoder takes a second or more to
// start and open a file on a loaded machine, and cannot say it is alive before it runs. The tests
// that try a short bound set it once the clip is loaded; the fake decoders answer at once and get
// a short one.
constexpr int TestBoundMs = 20000;
constexpr int WaitMs = 20000;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitized = true;
#else
constexpr bool AddressSanitized = false;
#endif

// The source the program makes: the decoder beside the running program.
inline std::unique_ptr<CDecoderVideoSource> Decoder(int boundMs = TestBoundMs)
{
    std::unique_ptr<CVideoSource> source = CVideoSource::Create();
    auto* decoder = dynamic_cast<CDecoderVideoSource*>(source.get());
    if (!decoder)
        qFatal("no decoder source: a test installed a factory");
    source.release();
    decoder->SetBound(boundMs);
    return std::unique_ptr<CDecoderVideoSource>(decoder);
}

// Waits for the verdict of a load under way: true when its first picture came.
inline bool LoadedAfter(CDecoderVideoSource* source, QSignalSpy& frames, int waitMs = WaitMs)
{
    return QTest::qWaitFor([&] { return frames.count() > 0 || !source->IsAvailable(); }, waitMs) &&
           source->IsAvailable();
}

// Loads a file and waits for its verdict: true when its first picture came.
inline bool Loaded(CDecoderVideoSource* source, const QString& path)
{
    QSignalSpy frames(source, &CVideoSource::frameChanged);
    source->Load(path);
    return LoadedAfter(source, frames);
}

inline bool Alive(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

// Whether no thread of the process is on a processor or waiting for one: a thread that a fault held
// up in a call has gone on from it and sleeps again, waiting for work, however busy the machine.
inline bool Asleep(qint64 pid)
{
    const std::vector<int64_t> tasks = TaskCounts::Tasks(pid);
    for (int64_t task : tasks)
    {
        TaskCounts::CCounts counts;
        if (TaskCounts::Read(pid, task, &counts) && counts.bRunnable)
            return false;
    }
    return !tasks.empty();
}

// The processor time a process has had, its ended threads' included, in ms (procfs's clock ticks);
// -1 once it cannot be read (the process is gone).
inline qint64 CpuMsOf(qint64 pid)
{
    const int64_t ns = pid > 0 ? TaskCounts::ProcessTicksCpuNs(pid) : -1;
    return ns < 0 ? -1 : ns / 1000000;
}

// Every picture shown, with its time and when it came (ms on a clock started with this): taken as
// its position comes, which follows the picture.
struct CShownPictures
{
    QList<QPair<qint64, QRgb>> list;
    QList<qint64> at;
    QElapsedTimer clock;
    QMetaObject::Connection connection;

    explicit CShownPictures(CVideoSource* source)
    {
        clock.start();
        connection = QObject::connect(source, &CVideoSource::positionChanged, source,
                                      [this, source](qint64 ms)
                                      {
                                          list.append({ms, VideoClips::Centre(source->CurrentFrame())});
                                          at.append(clock.elapsed());
                                      });
    }

    // The longest a picture held on the wall, and the index of the picture after that hold.
    qint64 LongestHold(int* after) const
    {
        qint64 longest = 0;
        *after = 0;
        for (int i = 1; i < at.size(); ++i)
            if (at[i] - at[i - 1] > longest)
            {
                longest = at[i] - at[i - 1];
                *after = i;
            }
        return longest;
    }
    // The index of the picture on view at `monotonicMs` of the monotonic clock (the one QElapsedTimer
    // reads on Linux): the last whose position had come by then; 0 when none had.
    int OnViewAt(qint64 monotonicMs) const
    {
        const auto after = std::upper_bound(at.begin(), at.end(), monotonicMs - clock.msecsSinceReference());
        return std::max(0, int(after - at.begin()) - 1);
    }
    // From picture `from` on: how much of the video came, and in how long on the wall.
    qint64 VideoFrom(int from) const { return list.last().first - list[from].first; }
    qint64 WallFrom(int from) const { return at.last() - at[from]; }
    ~CShownPictures() { QObject::disconnect(connection); }
    CShownPictures(const CShownPictures&) = delete;
    CShownPictures& operator=(const CShownPictures&) = delete;
};

// A copy of a clip at `path` with a run of `zeros` zero bytes (a hole of a sparse file) after its
// first `at` bytes, or after its end; empty when it cannot be written.
inline QString WithZeros(const QString& path, const QString& clip, qint64 zeros, qint64 at = -1)
{
    const QByteArray bytes = ReadFileBytes(clip);
    const qint64 head = at < 0 ? bytes.size() : at;
    QFile file(path);
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.left(head)) != head || !file.resize(head + zeros) || !file.seek(head + zeros) ||
        file.write(bytes.mid(head)) != bytes.size() - head)
        return QString();
    return path;
}

// Where the chunk of an AVI's movi list that lies around its middle begins.
inline qint64 MiddleChunk(const QByteArray& avi)
{
    qint64 at = avi.indexOf("movi") + 4;
    const qint64 middle = at + (avi.size() - at) / 2;
    while (at < middle && at + 8 <= avi.size())
    {
        const qint64 size = qFromLittleEndian<quint32>(avi.constData() + at + 4);
        at += 8 + size + (size & 1);
    }
    return at;
}

// Where the chunk of picture `n` (from 0) of an AVI file's movi list begins, read from its chunks'
// headers; -1 when it has fewer.
inline qint64 PictureChunk(const QString& avi, int n)
{
    QFile file(avi);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    qint64 at = file.read(64 << 10).indexOf("movi");
    if (at < 0)
        return -1;
    for (at += 4; file.seek(at); --n)
    {
        const QByteArray header = file.read(8);
        if (header.size() < 8)
            return -1;
        if (n == 0)
            return at;
        const qint64 size = qFromLittleEndian<quint32>(header.constData() + 4);
        at += 8 + size + (size & 1);
    }
    return -1;
}

// While it lives, what a decoder started meanwhile writes on its standard error (which it shares
// with this process) goes to a file: its own words, and a sanitizer's report if it crashes.
class CDecoderMessages
{
public:
    explicit CDecoderMessages(const QString& path) : m_nSaved(::dup(STDERR_FILENO))
    {
        const int fd =
            ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0)
        {
            ::dup2(fd, STDERR_FILENO);
            ::close(fd);
        }
    }
    ~CDecoderMessages()
    {
        ::dup2(m_nSaved, STDERR_FILENO);
        ::close(m_nSaved);
    }
    CDecoderMessages(const CDecoderMessages&) = delete;
    CDecoderMessages& operator=(const CDecoderMessages&) = delete;

private:
    int m_nSaved;
};

// Uncompressed clips written by the tests, 25 pictures a second: each picture one colour of its
// own, so that every picture shown tells which it is, under a white band along its top (its top
// eighth), so that its way up shows.
constexpr int RawPictureMs = 40;

inline QRgb RawColour(int picture)
{
    return qRgb(40 + picture * 97 % 200, 40 + picture * 53 % 200, 40 + picture * 151 % 200);
}

// The picture a time of such a clip shows.
inline int RawPicture(qint64 ms)
{
    return int(ms / RawPictureMs);
}

// Writes such a clip of `count` pictures of `size` at `path` (with a hole of `holeBytes` zeros
// after picture `holeAfter`, CAviWriter::WriteClip); empty when it cannot be written.
inline QString RawClip(const QString& path, const QSize& size, int count, int holeAfter = -1,
                       quint32 holeBytes = 0)
{
    auto picture = [&](int i)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(RawColour(i));
        for (int y = 0; y < size.height() / 8; ++y)
            std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)), size.width(), qRgb(255, 255, 255));
        return image;
    };
    return CAviWriter::WriteClip(path, quint32(size.width()), quint32(size.height()), count,
                                 1000 / RawPictureMs, picture, holeAfter, holeBytes)
               ? path
               : QString();
}

// The faults a decoder meets, as the fault library reads them: `read` its GT_FAULT_READ
// (<kind>:<seconds>[@<offset>], several separated by commas), `codec` its GT_FAULT_CODEC
// (<kind>:<seconds>[@<n>|@flush]). Not `armed`: they act only once Arm() is called (right before
// the seek or the play they are for). `settings`: the decoder's GT_VIDEO_DECODER_TEST (its
// liveness bounds, such as "read-blocked=3000").
struct CFaults
{
    QByteArray read;
    QByteArray codec;
    bool armed = true;
    QByteArray settings;
};

// Loads clips in decoders that meet faults: the fault library is preloaded into the decoder alone,
// for the clip loaded, with its arm and report files in `folder`.
class CDecoderFaults
{
public:
    explicit CDecoderFaults(const QString& folder)
        : m_armPath(QDir(folder).filePath(QStringLiteral("faults.arm"))),
          m_reportPath(QDir(folder).filePath(QStringLiteral("faults.report")))
    {
    }

    // Beside the tests, as the decoder is.
    static QString Library()
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/libgtvideofaults.so");
    }

    // Starts loading `path` in `source`, whose decoder meets `faults`. The decoder's process takes
    // the environment as it starts, within Load; this process's own is given back at once.
    void Load(CDecoderVideoSource* source, const QString& path, const CFaults& faults)
    {
        QFile::remove(m_armPath);
        QFile::remove(m_reportPath);
        if (faults.armed)
            Arm();
        const QByteArray preload = qgetenv("LD_PRELOAD");
        const QByteArray asan = qgetenv("ASAN_OPTIONS");
        const QList<QPair<const char*, QByteArray>> settings = {
            {"LD_PRELOAD", QFile::encodeName(Library()) + (preload.isEmpty() ? "" : ":" + preload)},
            // The library comes before the sanitizer's runtime, which would refuse to start so.
            {"ASAN_OPTIONS", AddressSanitized ? asan + ":verify_asan_link_order=0" : asan},
            {"GT_FAULT_FILE", QFile::encodeName(path)},
            {"GT_FAULT_ARM", QFile::encodeName(m_armPath)},
            {"GT_FAULT_REPORT", QFile::encodeName(m_reportPath)},
            {"GT_FAULT_READ", faults.read},
            {"GT_FAULT_CODEC", faults.codec},
            {"GT_VIDEO_DECODER_TEST", faults.settings},
        };
        QList<QPair<bool, QByteArray>> saved;
        for (const auto& [name, value] : settings)
        {
            saved.append({qEnvironmentVariableIsSet(name), qgetenv(name)});
            qputenv(name, value);
        }
        source->Load(path);
        for (int i = 0; i < settings.size(); ++i)
        {
            if (saved[i].first)
                qputenv(settings[i].first, saved[i].second);
            else
                qunsetenv(settings[i].first);
        }
    }

    // Loads `path` in `source` with `faults` not armed yet, waits for the load and its answer, then
    // arms them: true when all went so.
    bool LoadThenArm(CDecoderVideoSource* source, const QString& path, CFaults faults)
    {
        QSignalSpy frames(source, &CVideoSource::frameChanged);
        faults.armed = false;
        Load(source, path, faults);
        if (!LoadedAfter(source, frames) || !QTest::qWaitFor([&] { return !source->Waiting(); }, WaitMs))
            return false;
        Arm();
        return true;
    }

    // The faults act from now on.
    void Arm() const { WriteFileBytes(m_armPath, QByteArray()); }

    // What the faults did: a line as each began, and as it ended.
    QString Report() const { return QString::fromUtf8(ReadFileBytes(m_reportPath)); }
    bool Began() const { return Report().contains(QStringLiteral("begins")); }
    bool Ended() const { return Report().contains(QStringLiteral("ends")); }
    // When the first fault began, in ms of the monotonic clock; -1 before one did.
    qint64 BeganAtMs() const
    {
        const QRegularExpressionMatch began =
            QRegularExpression(QStringLiteral("begins, ([0-9.]+) s on the monotonic clock")).match(Report());
        return began.hasMatch() ? qRound64(began.captured(1).toDouble() * 1000) : -1;
    }
    // A fault ended, and the thread it held up has gone on from the call (every thread of the
    // decoder `source` sleeps): what the decoder does next no longer meets the call. A thread that
    // a busy machine keeps from going on would still be in it.
    bool Over(const CDecoderVideoSource* source) const { return Ended() && Asleep(source->ProcessId()); }

private:
    QString m_armPath;
    QString m_reportPath;
};
} // namespace VideoDecoderRig
