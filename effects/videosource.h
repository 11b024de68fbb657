#pragma once

#include <QImage>
#include <QObject>

#include <functional>
#include <memory>

// Where the media editor's video comes from: Qt Multimedia, or nothing when it has no working back
// end (and in the tests, which install a scripted source through SetFactory).
class CVideoSource : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<std::unique_ptr<CVideoSource>()>;

    // A new source of the installed factory; by default Qt Multimedia when it can play.
    static std::unique_ptr<CVideoSource> Create();
    // Replaces the factory; an empty one brings the default back.
    static void SetFactory(Factory factory);

    // False when no video can be played at all, or the loaded one cannot.
    virtual bool IsAvailable() const = 0;
    virtual void Load(const QString& path) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual qint64 Position() const = 0; // ms
    virtual qint64 Duration() const = 0; // ms
    virtual void SetPosition(qint64 ms) = 0;
    // The picture shown now, null when there is none.
    virtual QImage CurrentFrame() const = 0;

signals:
    void finished();
    void positionChanged(qint64 ms);
    void durationChanged(qint64 ms);
    void frameChanged();
    // The loaded video turned out unplayable (no decoder, a damaged file).
    void availabilityChanged();
};

// Plays nothing.
class CNoVideoSource : public CVideoSource
{
    Q_OBJECT

public:
    bool IsAvailable() const override { return false; }
    void Load(const QString&) override {}
    void Play() override {}
    void Pause() override {}
    void Stop() override {}
    qint64 Position() const override { return 0; }
    qint64 Duration() const override { return 0; }
    void SetPosition(qint64) override {}
    QImage CurrentFrame() const override { return QImage(); }
};

// A recorded video picture scaled at once to the matrix's pixel grid, so that a long recording
// takes kilobytes; null for a null picture.
QImage ScaleVideoPicture(const QImage& picture, int cols, int rows);
