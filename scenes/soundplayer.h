#pragma once

#include <QString>

#include <functional>
#include <memory>

// Plays one sound file once, for the live board's scene sounds. The program plays through the
// multimedia framework; tests install a factory of their own. Nothing is ever shown: a file that
// cannot be played, or a machine without audio, plays nothing.
class CSoundPlayer
{
public:
    virtual ~CSoundPlayer() = default;
    virtual void Play(const QString& path) = 0;
    virtual void Stop() = 0;

    using Factory = std::function<std::unique_ptr<CSoundPlayer>()>;
    // A new player from the installed factory.
    static std::unique_ptr<CSoundPlayer> Create();
    // Installs a factory; an empty one goes back to the multimedia player.
    static void SetFactory(Factory factory);
};
