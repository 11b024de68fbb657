#include "effects/videosource.h"

#include "base/gtregularfile.h"
#include "effects/videoprotocol/taskcounts.h"
#include "effects/videoprotocol/videoprotocol.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>

// Sanitizer builds reserve terabytes of shadow memory, which no memory limit lets through.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define GT_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define GT_SANITIZED 1
#endif
#endif
#ifndef GT_SANITIZED
#define GT_SANITIZED 0
#endif

namespace
{
CVideoSource::Factory& InstalledFactory()
{
    static CVideoSource::Factory factory;
    return factory;
}

// Runs in the decoder's process between fork and exec: system calls only.
void LimitDecoder()
{
#if !GT_SANITIZED
    const rlimit limit{rlim_t(CDecoderVideoSource::MemoryLimitBytes),
                       rlim_t(CDecoderVideoSource::MemoryLimitBytes)};
    ::setrlimit(RLIMIT_DATA, &limit);
#endif
    // A decoder whose editor died goes with it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}

// Keeps the killed decoders until each reports its end, when it is reaped; only a decoder still
// running as the application goes is waited for, then.
class CReaper : public QObject
{
public:
    static void Take(QProcess* process)
    {
        static CReaper* reaper = new CReaper(QCoreApplication::instance());
        process->setParent(reaper);
        if (process->state() == QProcess::NotRunning)
        {
            process->deleteLater();
            return;
        }
        connect(process, &QProcess::finished, process, &QObject::deleteLater);
        process->kill();
    }

private:
    using QObject::QObject;
    ~CReaper() override
    {
        for (QProcess* process : findChildren<QProcess*>(Qt::FindDirectChildrenOnly))
            process->waitForFinished(1000);
    }
};

// The payload length each message kind must have; -1 for a picture (checked on its own), -2 for
// an unknown kind.
qint64 PayloadLength(char kind)
{
    switch (kind)
    {
    case VideoProtocol::Loaded:
    case VideoProtocol::Ended:
    case VideoProtocol::Failed:
    case VideoProtocol::Done:
    case VideoProtocol::Alive:
        return 0;
    case VideoProtocol::Duration:
    case VideoProtocol::Position:
        return 8;
    case VideoProtocol::Frame:
        return -1;
    default:
        return -2;
    }
}
} // namespace

std::unique_ptr<CVideoSource> CVideoSource::Create()
{
    if (InstalledFactory())
        return InstalledFactory()();
    return std::make_unique<CDecoderVideoSource>();
}

void CVideoSource::SetFactory(Factory factory)
{
    InstalledFactory() = std::move(factory);
}

QString CDecoderVideoSource::DefaultProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/GTVideoDecoder");
}

CDecoderVideoSource::CDecoderVideoSource(const QString& program, int boundMs, int startMarginMs,
                                         int startWallMs)
    : m_strProgram(program), m_nBoundMs(boundMs), m_nStartMarginMs(startMarginMs),
      m_nStartWallMs(startWallMs), m_pAnswerTimer(new QTimer(this)), m_pFrameTimer(new QTimer(this))
{
    m_pAnswerTimer->setSingleShot(true);
    connect(m_pAnswerTimer, &QTimer::timeout, this, &CDecoderVideoSource::AnswerOverdue);
    m_pFrameTimer->setSingleShot(true);
    connect(m_pFrameTimer, &QTimer::timeout, this, &CDecoderVideoSource::Frozen);
    SetBound(boundMs);
}

CDecoderVideoSource::~CDecoderVideoSource()
{
    End();
}

void CDecoderVideoSource::SetBound(int ms)
{
    m_nBoundMs = ms;
    m_pAnswerTimer->setInterval(ms);
    m_pFrameTimer->setInterval(ms);
}

void CDecoderVideoSource::SetFrameSize(const QSize& size)
{
    // The decoder refuses a side of a few pixels (of no use, and its scaler fails on it).
    if (size.isValid() && !size.isEmpty())
        m_frameSize = size.expandedTo(QSize(VideoProtocol::MinSide, VideoProtocol::MinSide))
                          .boundedTo(QSize(VideoProtocol::MaxSide, VideoProtocol::MaxSide));
}

void CDecoderVideoSource::Load(const QString& path)
{
    End();
    m_bFailed = false;
    m_bHadFrame = false;
    m_nPosition = 0;
    m_nDuration = 0;
    m_frame = QImage();
    // A FIFO or a device would keep the decoder waiting on its open for ever.
    if (!GTIsRegularFile(path))
    {
        Fail();
        return;
    }
    m_process = std::make_unique<QProcess>();
    QProcess* process = m_process.get();
    process->setProgram(m_strProgram);
    // The path made absolute, so that no file name reads as an option of Qt's.
    process->setArguments({QString::number(m_frameSize.width()), QString::number(m_frameSize.height()),
                           QFileInfo(path).absoluteFilePath()});
    // What the decoder has to say goes where the program's own messages go.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setChildProcessModifier(LimitDecoder);
    connect(process, &QProcess::readyReadStandardOutput, this, &CDecoderVideoSource::ReadMessages);
    connect(process, &QProcess::finished, this, &CDecoderVideoSource::Fail);
    connect(process, &QProcess::errorOccurred, this, &CDecoderVideoSource::Fail);
    // The load is the first request: the decoder answers once the file is open and its first
    // picture sent. Its bound counts from the decoder's start, with room for a process that
    // starts slowly on a busy machine; one that never starts is refused all the same.
    connect(process, &QProcess::started, this,
            [this]
            {
                m_startClock.start();
                if (!m_bHeard && Waiting())
                    m_pAnswerTimer->start(StartLookMs(m_nBoundMs + m_nStartMarginMs));
            });
    m_bLoadPending = true;
    m_bHeard = false;
    m_startClock.start();
    m_startLook = TaskCounts::CSnapshot();
    m_pAnswerTimer->start(StartLookMs(m_nBoundMs + m_nStartMarginMs));
    process->start();
}

void CDecoderVideoSource::Play()
{
    if (!m_process)
        return;
    Request(VideoProtocol::Play);
    // Pictures are due from the moment the file is open.
    m_bPlaying = true;
    if (m_bLoaded)
        m_pFrameTimer->start();
}

void CDecoderVideoSource::Pause()
{
    StopPlaying();
    Request(VideoProtocol::Pause);
}

void CDecoderVideoSource::Stop()
{
    StopPlaying();
    Request(VideoProtocol::Stop);
}

void CDecoderVideoSource::StopPlaying()
{
    m_bPlaying = false;
    m_pFrameTimer->stop();
}

// No word from the decoder for the bound while playing: it is stuck, and the video has ended. The
// decoder is paused too, and whatever it sent before it heard so is not shown.
void CDecoderVideoSource::Frozen()
{
    if (!m_bPlaying)
        return;
    qWarning("Video decoder: no word for %d ms while playing, taken as the end", m_nBoundMs);
    StopPlaying();
    Request(VideoProtocol::Pause);
    m_nHeldAnswers = int(m_pending.size());
    emit finished();
}

void CDecoderVideoSource::SetPosition(qint64 ms)
{
    Request(VideoProtocol::Seek, VideoProtocol::Int64(ms));
}

void CDecoderVideoSource::Close()
{
    End();
}

qint64 CDecoderVideoSource::ProcessId() const
{
    return m_process ? m_process->processId() : 0;
}

void CDecoderVideoSource::Request(char kind, const QByteArray& payload)
{
    if (!m_process)
        return;
    m_process->write(VideoProtocol::Message(kind, payload));
    const bool idle = !Waiting();
    m_pending.push_back(kind);
    if (idle)
        m_pAnswerTimer->start(m_bHeard ? m_nBoundMs : m_nBoundMs + m_nStartMarginMs);
}

// No word for the bound while a request waits: the decoder is stuck or gone. One that has said
// nothing yet may still be starting on a busy machine, and gets another bound unless it is refused.
void CDecoderVideoSource::AnswerOverdue()
{
    if (!m_bHeard && m_process)
    {
        const QString refused = StartRefused();
        if (refused.isEmpty())
        {
            m_pAnswerTimer->start(StartLookMs(m_nBoundMs));
            return;
        }
        qWarning("Video decoder: no word %s, taken as stuck", qPrintable(refused));
        Fail();
        return;
    }
    qWarning("Video decoder: silent beyond its bound while a request waited, taken as stuck");
    Fail();
}

// The wait for the next look at a decoder that has said nothing yet: `ms`, but no further than its
// cap of time, so that one still silent then is refused then.
int CDecoderVideoSource::StartLookMs(int ms) const
{
    return int(qBound(qint64(0), m_nStartWallMs - m_startClock.elapsed(), qint64(ms)));
}

// Why a decoder that has said nothing yet is refused at this look, empty while it goes on starting.
// Busier work may starve it while it loads its libraries and opens the file, so any progress since
// the last look counts (TaskCounts::Compare), in the scheduler's nanoseconds (procfs's 10 ms ticks
// would take one that gets less than a tick a look for dead): time on a processor, or waiting for
// one, or a thread runnable now. Only one that waits on something else is refused, or one that
// spins without a word or crawls on for ever.
QString CDecoderVideoSource::StartRefused()
{
    if (m_startClock.elapsed() >= m_nStartWallMs)
        return QStringLiteral("within %1 ms of its start").arg(m_nStartWallMs);
    const qint64 pid = m_process->processId();
    const TaskCounts::CSnapshot look = pid > 0 ? TaskCounts::Snapshot(pid) : TaskCounts::CSnapshot();
    if (look.tasks.empty())
        return QStringLiteral("and its progress cannot be read");
    const TaskCounts::CProgress progress = TaskCounts::Compare(m_startLook, look);
    if (progress.nCpuNs / 1000000 >= StartCpuMs)
        return QStringLiteral("in %1 ms of its processor time").arg(StartCpuMs);
    if (!progress.bProgressed)
        return QStringLiteral("and no progress since the last look");
    m_startLook = look;
    return QString();
}

// An answer came: Loaded for the load, Done for the oldest request waiting.
void CDecoderVideoSource::Answered(char answer)
{
    char kind = answer;
    if (answer == VideoProtocol::Done)
    {
        if (m_pending.empty())
        {
            qWarning("Video decoder: an answer to nothing asked");
            Fail();
            return;
        }
        kind = m_pending.front();
        m_pending.pop_front();
        if (m_nHeldAnswers > 0)
            --m_nHeldAnswers;
    }
    else
        m_bLoadPending = false;
    if (!Waiting())
        m_pAnswerTimer->stop();
    // Also for a seek whose picture was let go (the video taken as ended): the position stays that
    // of the picture on view. A stop is a move to the start.
    if (kind == VideoProtocol::Seek || kind == VideoProtocol::Stop)
        emit seekAnswered();
}

// Whatever comes from the decoder shows it alive, a part of a large picture included: the request
// waiting and the playing video get the whole bound again.
void CDecoderVideoSource::Heard()
{
    m_bHeard = true;
    if (Waiting())
        m_pAnswerTimer->start(m_nBoundMs);
    if (m_bPlaying && m_bLoaded)
        m_pFrameTimer->start();
}

void CDecoderVideoSource::ReadMessages()
{
    if (m_process && m_process->bytesAvailable() > 0)
        Heard();
    // Each step may end the decoder (Fail): the loop then stops at once.
    while (m_process && !m_bFailed)
    {
        QProcess* process = m_process.get();
        if (m_nLength < 0)
        {
            if (process->bytesAvailable() < VideoProtocol::HeaderBytes)
                return;
            char header[VideoProtocol::HeaderBytes];
            process->read(header, VideoProtocol::HeaderBytes);
            m_cKind = header[0];
            m_nLength = qFromLittleEndian<quint32>(header + 1);
            const qint64 expected = PayloadLength(m_cKind);
            const qint64 largestFrame =
                VideoProtocol::FrameHeaderBytes + qint64(m_frameSize.width()) * m_frameSize.height() * 4;
            if (expected == -2 || (expected >= 0 && m_nLength != expected) ||
                (expected == -1 && (m_nLength < VideoProtocol::FrameHeaderBytes || m_nLength > largestFrame)))
            {
                qWarning("Video decoder: a message of kind %d and %lld bytes refused", int(m_cKind),
                         m_nLength);
                Fail();
                return;
            }
        }
        if (m_cKind == VideoProtocol::Frame)
        {
            if (!ReadFrame())
                return;
            continue;
        }
        if (process->bytesAvailable() < m_nLength)
            return;
        m_nLength = -1;
        switch (m_cKind)
        {
        case VideoProtocol::Duration:
        case VideoProtocol::Position:
        {
            char value[8];
            process->read(value, 8);
            const qint64 ms = qMax(qint64(0), qFromLittleEndian<qint64>(value));
            if (m_cKind == VideoProtocol::Position && m_nHeldAnswers > 0)
                break;
            if (m_cKind == VideoProtocol::Duration)
            {
                m_nDuration = ms;
                emit durationChanged(ms);
            }
            else
            {
                m_nPosition = ms;
                emit positionChanged(ms);
            }
            break;
        }
        case VideoProtocol::Loaded:
            // Loaded comes after the first picture: a file that shows nothing cannot be played.
            if (m_bLoaded || !m_bHadFrame)
            {
                qWarning("Video decoder: %s", m_bLoaded ? "loaded twice" : "loaded without a picture");
                Fail();
                return;
            }
            m_bLoaded = true;
            if (m_bPlaying)
                m_pFrameTimer->start();
            Answered(VideoProtocol::Loaded);
            break;
        case VideoProtocol::Done:
            Answered(VideoProtocol::Done);
            break;
        case VideoProtocol::Alive:
            break;
        case VideoProtocol::Ended:
            // A file that ends before its first picture has nothing to show (a header that
            // promises pictures too large to decode, say).
            if (m_bHadFrame)
            {
                // Unless the video was taken as ended already.
                if (m_nHeldAnswers == 0)
                {
                    StopPlaying();
                    emit finished();
                }
                break;
            }
            qWarning("Video decoder: the file ended without a picture");
            Fail();
            return;
        case VideoProtocol::Failed:
            Fail();
            return;
        }
    }
}

// A picture exactly as announced: no larger than asked and width x height x 4 bytes. Its pixels go
// from the pipe into its image as they come, so that a large picture is never copied whole at once;
// true once it is complete.
bool CDecoderVideoSource::ReadFrame()
{
    QProcess* process = m_process.get();
    if (m_nPixelBytes < 0)
    {
        if (process->bytesAvailable() < VideoProtocol::FrameHeaderBytes)
            return false;
        char header[VideoProtocol::FrameHeaderBytes];
        process->read(header, VideoProtocol::FrameHeaderBytes);
        const qint64 width = qFromLittleEndian<quint32>(header);
        const qint64 height = qFromLittleEndian<quint32>(header + 4);
        const qint64 bytes = m_nLength - VideoProtocol::FrameHeaderBytes;
        if (width < 1 || height < 1 || width > m_frameSize.width() || height > m_frameSize.height() ||
            bytes != width * height * 4)
        {
            qWarning("Video decoder: a picture of %lld x %lld in %lld bytes refused", width, height, bytes);
            Fail();
            return false;
        }
        m_nPixelBytes = bytes;
        m_nPixelsRead = 0;
        // Sent before the decoder heard that the video was taken as ended: let go.
        if (m_nHeldAnswers == 0)
        {
            m_incoming = QImage(int(width), int(height), QImage::Format_RGB32);
            // 32-bit rows are never padded: the pixels are one block.
            if (m_incoming.isNull() || m_incoming.sizeInBytes() != bytes)
            {
                Fail();
                return false;
            }
        }
    }
    const qint64 chunk = qMin(process->bytesAvailable(), m_nPixelBytes - m_nPixelsRead);
    if (chunk > 0)
    {
        const qint64 taken =
            m_incoming.isNull()
                ? process->skip(chunk)
                : process->read(reinterpret_cast<char*>(m_incoming.bits()) + m_nPixelsRead, chunk);
        if (taken != chunk)
        {
            Fail();
            return false;
        }
        m_nPixelsRead += chunk;
    }
    if (m_nPixelsRead < m_nPixelBytes)
        return false;
    m_nLength = -1;
    m_nPixelBytes = -1;
    if (m_incoming.isNull())
        return true;
    m_frame = std::move(m_incoming);
    m_incoming = QImage();
    m_bHadFrame = true;
    if (m_bPlaying && m_bLoaded)
        m_pFrameTimer->start();
    emit frameChanged();
    return true;
}

void CDecoderVideoSource::Fail()
{
    if (m_bFailed)
        return;
    m_bFailed = true;
    End();
    m_frame = QImage();
    emit availabilityChanged();
}

// Nothing of the decoder needs keeping: it is killed, and its process object goes once the process
// reports its end (it is reaped then), so the GUI thread never waits on it; this source may be gone
// by then. May be called from the process object's own signals.
void CDecoderVideoSource::End()
{
    m_pAnswerTimer->stop();
    StopPlaying();
    m_pending.clear();
    m_bLoadPending = false;
    m_nHeldAnswers = 0;
    m_nLength = -1;
    m_nPixelBytes = -1;
    m_incoming = QImage();
    m_bLoaded = false;
    if (!m_process)
        return;
    disconnect(m_process.get(), nullptr, this, nullptr);
    CReaper::Take(m_process.release());
}

QImage ScaleVideoPicture(const QImage& picture, int cols, int rows)
{
    if (picture.isNull() || cols < 1 || rows < 1)
        return QImage();
    return picture.scaled(cols, rows, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB32);
}
