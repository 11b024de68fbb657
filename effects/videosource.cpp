#include "effects/videosource.h"

#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>

namespace
{
// QMediaPlayer into a QVideoSink: the sink keeps the newest frame, turned into a picture only when
// someone looks at it, and then only once.
class CMediaVideoSource : public CVideoSource
{
public:
    CMediaVideoSource()
    {
        player.setVideoSink(&sink);
        connect(&player, &QMediaPlayer::mediaStatusChanged, this,
                [this](QMediaPlayer::MediaStatus status)
                {
                    if (status == QMediaPlayer::EndOfMedia)
                        emit finished();
                });
        connect(&player, &QMediaPlayer::positionChanged, this, &CVideoSource::positionChanged);
        connect(&player, &QMediaPlayer::durationChanged, this, &CVideoSource::durationChanged);
        connect(&player, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error error)
                {
                    if (error == QMediaPlayer::NoError || bFailed)
                        return;
                    bFailed = true;
                    emit availabilityChanged();
                });
        connect(&sink, &QVideoSink::videoFrameChanged, this,
                [this](const QVideoFrame& f)
                {
                    frame = f;
                    picture = QImage();
                    emit frameChanged();
                });
    }

    bool IsAvailable() const override { return player.isAvailable() && !bFailed; }
    void Load(const QString& path) override
    {
        frame = QVideoFrame();
        picture = QImage();
        bFailed = false;
        player.setSource(QUrl::fromLocalFile(path));
    }
    void Play() override { player.play(); }
    void Pause() override { player.pause(); }
    void Stop() override { player.stop(); }
    qint64 Position() const override { return player.position(); }
    qint64 Duration() const override { return player.duration(); }
    void SetPosition(qint64 ms) override { player.setPosition(ms); }
    // Converted once per frame: the view paints it and a recording takes it from the same frame.
    QImage CurrentFrame() const override
    {
        if (picture.isNull() && frame.isValid())
            picture = frame.toImage();
        return picture;
    }

private:
    QMediaPlayer player;
    QVideoSink sink;
    QVideoFrame frame;
    mutable QImage picture;
    bool bFailed = false;
};

CVideoSource::Factory& InstalledFactory()
{
    static CVideoSource::Factory factory;
    return factory;
}
} // namespace

std::unique_ptr<CVideoSource> CVideoSource::Create()
{
    if (InstalledFactory())
        return InstalledFactory()();
    // Qt 6.4's GStreamer back end corrupts memory as soon as its decoders feed a video sink; the
    // FFmpeg back end, shipped in the same package, decodes into it soundly. Chosen before the first
    // player exists (Qt picks its back end once), unless the user named one.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    auto media = std::make_unique<CMediaVideoSource>();
    if (media->IsAvailable())
        return media;
    return std::make_unique<CNoVideoSource>();
}

void CVideoSource::SetFactory(Factory factory)
{
    InstalledFactory() = std::move(factory);
}

QImage ScaleVideoPicture(const QImage& picture, int cols, int rows)
{
    if (picture.isNull() || cols < 1 || rows < 1)
        return QImage();
    return picture.scaled(cols, rows, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB32);
}
