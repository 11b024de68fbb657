/*
 * Creates sound players from one factory held in a function-local static, which Create and
 * SetFactory share. With no factory installed, Create returns a player that sends a local file
 * through its own audio output.
 */
#include "scenes/soundplayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace
{
class CMediaSoundPlayer : public CSoundPlayer
{
public:
    void Play(const QString& path) override
    {
        // Without an audio device there is nothing to play on.
        if (QMediaDevices::defaultAudioOutput().isNull())
            return;
        m_player.setAudioOutput(&m_output);
        m_player.setSource(QUrl::fromLocalFile(path));
        m_player.play();
    }
    void Stop() override { m_player.stop(); }

private:
    QAudioOutput m_output;
    QMediaPlayer m_player;
};

CSoundPlayer::Factory& InstalledFactory()
{
    // A function-local static is built on first use, so reading or installing the factory never
    // depends on the order in which static objects across files are initialised.
    static CSoundPlayer::Factory factory;
    return factory;
}
} // namespace

std::unique_ptr<CSoundPlayer> CSoundPlayer::Create()
{
    // An empty std::function converts to false, so the multimedia player is made.
    if (InstalledFactory())
        return InstalledFactory()();
    return std::make_unique<CMediaSoundPlayer>();
}

void CSoundPlayer::SetFactory(Factory factory)
{
    InstalledFactory() = std::move(factory);
}
