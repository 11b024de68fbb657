// The media editor's video decoder: GTVideoDecoder WIDTH HEIGHT FILE. Qt Multimedia opens the file
// here, in a process of its own, so that a damaged file that crashes or hangs the decoder takes down
// only this process; the editor then shows the video as unplayable. It answers the editor's
// requests on its standard input and sends the file's pictures, scaled down to fit in WIDTH x
// HEIGHT, on its standard output (effects/videoprotocol/videoprotocol.h).
#include "effects/videoprotocol/videoprotocol.h"

#include <QGuiApplication>
#include <QImage>
#include <QMediaPlayer>
#include <QSocketNotifier>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/eventfd.h>
#include <mutex>
#include <unistd.h>

namespace
{
class CDecoder : public QObject
{
public:
    CDecoder(const QSize& box, const QString& path)
        : m_box(box), m_nWakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
          m_input(STDIN_FILENO, QSocketNotifier::Read), m_output(STDOUT_FILENO, QSocketNotifier::Write),
          m_wake(m_nWakeFd, QSocketNotifier::Read)
    {
        // Nothing waits on the editor: a busy editor costs dropped pictures, never a blocked decoder
        // that could not answer its requests.
        ::fcntl(STDOUT_FILENO, F_SETFL, ::fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
        m_output.setEnabled(false);
        connect(&m_input, &QSocketNotifier::activated, this, &CDecoder::ReadRequests);
        connect(&m_output, &QSocketNotifier::activated, this, &CDecoder::Flush);
        connect(&m_wake, &QSocketNotifier::activated, this,
                [this]
                {
                    eventfd_t count;
                    ::eventfd_read(m_nWakeFd, &count);
                    Flush();
                });

        m_player.setVideoSink(&m_sink);
        connect(&m_player, &QMediaPlayer::mediaStatusChanged, this,
                [this](QMediaPlayer::MediaStatus status)
                {
                    if (status == QMediaPlayer::LoadedMedia && !m_bLoaded)
                    {
                        m_bLoaded = true;
                        Send(VideoProtocol::Loaded);
                    }
                    else if (status == QMediaPlayer::EndOfMedia)
                        Send(VideoProtocol::Ended);
                    else if (status == QMediaPlayer::InvalidMedia)
                        Send(VideoProtocol::Failed);
                });
        connect(&m_player, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error error, const QString& text)
                {
                    if (error == QMediaPlayer::NoError)
                        return;
                    qWarning("GTVideoDecoder: %s", qPrintable(text));
                    Send(VideoProtocol::Failed);
                });
        connect(&m_player, &QMediaPlayer::durationChanged, this,
                [this](qint64 ms) { Send(VideoProtocol::Duration, VideoProtocol::Int64(ms)); });
        connect(&m_player, &QMediaPlayer::positionChanged, this,
                [this](qint64 ms) { Send(VideoProtocol::Position, VideoProtocol::Int64(ms)); });
        // The back end reports pictures on its render thread: the newest is kept, under a standard
        // lock, and sent from this thread when the pipe takes it. What wakes this thread carries
        // nothing.
        connect(
            &m_sink, &QVideoSink::videoFrameChanged, &m_sink,
            [this](const QVideoFrame& frame)
            {
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_newest = frame;
                    if (m_bPosted)
                        return;
                    m_bPosted = true;
                }
                ::eventfd_write(m_nWakeFd, 1);
            },
            Qt::DirectConnection);
        m_player.setSource(QUrl::fromLocalFile(path));
    }

private:
    // The picture waiting goes first: the editor learns of the end of the file after its last
    // picture.
    void Send(char kind, const QByteArray& payload = QByteArray())
    {
        TakeNewestPicture();
        m_out += VideoProtocol::Message(kind, payload);
        Flush();
    }

    // Writes what the pipe takes; once the messages are out, the newest picture follows.
    void Flush()
    {
        for (;;)
        {
            if (m_out.isEmpty() && !TakeNewestPicture())
                break;
            const ssize_t n = ::write(STDOUT_FILENO, m_out.constData(), size_t(m_out.size()));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            {
                m_output.setEnabled(true);
                return;
            }
            if (n < 0)
                ::_exit(0); // the editor is gone
            m_out.remove(0, qsizetype(n));
        }
        m_output.setEnabled(false);
    }

    bool TakeNewestPicture()
    {
        QVideoFrame frame;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            frame = m_newest;
            m_newest = QVideoFrame();
            m_bPosted = false;
        }
        if (!frame.isValid())
            return false;
        QImage picture = frame.toImage();
        if (picture.isNull())
            return false;
        if (picture.width() > m_box.width() || picture.height() > m_box.height())
            picture = picture.scaled(m_box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        picture = picture.convertToFormat(QImage::Format_RGB32);
        if (picture.isNull())
            return false;
        QByteArray payload(VideoProtocol::FrameHeaderBytes, Qt::Uninitialized);
        qToLittleEndian<quint32>(quint32(picture.width()), payload.data());
        qToLittleEndian<quint32>(quint32(picture.height()), payload.data() + 4);
        const qsizetype rowBytes = qsizetype(picture.width()) * 4;
        payload.reserve(VideoProtocol::FrameHeaderBytes + rowBytes * picture.height());
        for (int y = 0; y < picture.height(); ++y)
            payload.append(reinterpret_cast<const char*>(picture.constScanLine(y)), rowBytes);
        m_out += VideoProtocol::Message(VideoProtocol::Frame, payload);
        return true;
    }

    void ReadRequests()
    {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        if (n <= 0)
            ::_exit(0); // the editor closed the pipe or is gone
        m_in.append(buffer, qsizetype(n));
        while (m_in.size() >= VideoProtocol::HeaderBytes)
        {
            const quint32 length = qFromLittleEndian<quint32>(m_in.constData() + 1);
            if (length > 8)
                ::_exit(2);
            if (m_in.size() < VideoProtocol::HeaderBytes + qsizetype(length))
                break;
            const char kind = m_in[0];
            const QByteArray payload = m_in.mid(VideoProtocol::HeaderBytes, qsizetype(length));
            m_in.remove(0, VideoProtocol::HeaderBytes + qsizetype(length));
            Carry(kind, payload);
        }
    }

    void Carry(char kind, const QByteArray& payload)
    {
        switch (kind)
        {
        case VideoProtocol::Play:
            m_player.play();
            break;
        case VideoProtocol::Pause:
            m_player.pause();
            break;
        case VideoProtocol::Stop:
            m_player.stop();
            break;
        case VideoProtocol::Seek:
            if (payload.size() != 8)
                ::_exit(2);
            m_player.setPosition(qFromLittleEndian<qint64>(payload.constData()));
            break;
        default:
            ::_exit(2);
        }
        Send(VideoProtocol::Done);
    }

    QSize m_box;
    const int m_nWakeFd; // an event counter the render thread bumps when a picture waits
    QSocketNotifier m_input;
    QSocketNotifier m_output;
    QSocketNotifier m_wake;
    QMediaPlayer m_player;
    QVideoSink m_sink;
    QByteArray m_in;
    QByteArray m_out;
    bool m_bLoaded = false;
    std::mutex m_mutex; // guards the two below, written on the back end's thread
    QVideoFrame m_newest;
    bool m_bPosted = false;
};
} // namespace

int main(int argc, char** argv)
{
    // Qt 6.4's GStreamer back end corrupts memory as soon as its decoders feed a video sink; the
    // FFmpeg back end, shipped in the same package, decodes into it soundly. Chosen before the
    // player exists (Qt picks its back end once), unless the user named one.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    // Qt turns video frames into pictures through its GUI module; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A write to a closed pipe fails with EPIPE instead of killing the process unannounced.
    ::signal(SIGPIPE, SIG_IGN);
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool okWidth = false, okHeight = false;
    const int width = args.value(1).toInt(&okWidth);
    const int height = args.value(2).toInt(&okHeight);
    if (args.size() != 4 || !okWidth || !okHeight || width < 1 || height < 1 ||
        width > VideoProtocol::MaxSide || height > VideoProtocol::MaxSide)
    {
        qWarning("usage: GTVideoDecoder WIDTH HEIGHT FILE (sides 1 to %d)", VideoProtocol::MaxSide);
        return 2;
    }
    CDecoder decoder(QSize(width, height), args[3]);
    return app.exec();
}
