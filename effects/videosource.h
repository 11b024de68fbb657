#pragma once

#include "effects/videoprotocol/taskcounts.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QSize>

#include <deque>
#include <functional>
#include <memory>

class QProcess;
class QTimer;

// Where the media editor's video comes from: the decoder process beside the program (and in the
// tests, which install a scripted source through SetFactory).
class CVideoSource : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<std::unique_ptr<CVideoSource>()>;

    // A new source of the installed factory; by default the decoder process.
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
    // The largest picture wanted, asked before Load; a source may give smaller ones.
    virtual void SetFrameSize(const QSize&) {}
    // Lets the loaded video go, with whatever decodes it.
    virtual void Close() {}

signals:
    void finished();
    void positionChanged(qint64 ms);
    // A seek asked by SetPosition, or the move back to the start that Stop asks, was carried out:
    // Position() is now that of the picture it landed on, however far before the time asked that
    // lies (a clip of few pictures a second). One for each seek and each stop, in the order asked,
    // unless the video is loaded again, closed or fails first.
    void seekAnswered();
    void durationChanged(qint64 ms);
    // A new picture is on view; its time follows (positionChanged). A position that comes without
    // one (the end of the video) moves only the clock.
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

// Video decoded by GTVideoDecoder, a process of its own beside the program, so that a damaged file
// takes down only that process. At load the decoder sends the first picture, so a file is judged
// before any Play. The decoder judges the video's time and its end (finished); while it works or
// waits for a picture due later, it says it is alive. This side judges only whether it answers: the
// loaded video becomes unplayable (availabilityChanged) when the decoder is missing, ends or
// crashes, sends nothing for the bound while a request (the load with its first picture, play,
// pause, stop, seek) waits, or sends anything out of bounds. A playing video whose decoder sends
// nothing for the bound has ended (finished), and the decoder is paused. A paused or stopped video
// sends nothing and is fine.
class CDecoderVideoSource : public CVideoSource
{
    Q_OBJECT

public:
    // How long the decoder may keep the editor waiting.
    static constexpr int AnswerBoundMs = 3000;
    // What a decoder starting on a busy machine (loading its libraries) may take beyond the bound
    // before its first word: it cannot say it is alive before it runs.
    static constexpr int StartMarginMs = 10000;
    // Past that margin, a decoder that made progress since the last look (it ran, or waited for a
    // processor that busier work kept) gets another bound, until it has spent this much processor
    // time without a word...
    static constexpr int StartCpuMs = 10000;
    // ...or this long has passed since its start: a decoder that crawls on for ever is refused too,
    // at this time (the last look is never later).
    static constexpr int StartWallMs = 60000;
    // What the decoder may allocate, so that a file whose header promises gigabytes cannot take the
    // machine's memory. Not applied in sanitizer builds: their shadow memory, reserved at start, is
    // far beyond any such limit.
    static constexpr qint64 MemoryLimitBytes = qint64(2) << 30;
    // The picture box asked for until the editor asks for another.
    static constexpr int DefaultFrameSide = 640;

    // GTVideoDecoder beside the program.
    static QString DefaultProgram();

    explicit CDecoderVideoSource(const QString& program = DefaultProgram(), int boundMs = AnswerBoundMs,
                                 int startMarginMs = StartMarginMs, int startWallMs = StartWallMs);
    ~CDecoderVideoSource() override;

    bool IsAvailable() const override { return !m_bFailed; }
    void Load(const QString& path) override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    qint64 Position() const override { return m_nPosition; }
    qint64 Duration() const override { return m_nDuration; }
    void SetPosition(qint64 ms) override;
    QImage CurrentFrame() const override { return m_frame; }
    void SetFrameSize(const QSize& size) override;
    void Close() override;

    // How long the decoder may keep the editor waiting, from the next request or picture awaited on.
    void SetBound(int ms);
    // The running decoder's process id, 0 when none runs.
    qint64 ProcessId() const;
    // Whether a request (the load included) still waits for its answer.
    bool Waiting() const { return m_bLoadPending || !m_pending.empty(); }

private:
    void Request(char kind, const QByteArray& payload = QByteArray());
    void Answered(char kind);
    int StartLookMs(int ms) const;
    QString StartRefused();
    void ReadMessages();
    bool ReadFrame();
    void Heard();
    void StopPlaying();
    void Frozen();
    void AnswerOverdue();
    void Fail();
    void End();

    QString m_strProgram;
    int m_nBoundMs;
    int m_nStartMarginMs;
    int m_nStartWallMs;
    QSize m_frameSize{DefaultFrameSide, DefaultFrameSide};
    std::unique_ptr<QProcess> m_process;
    QTimer* m_pAnswerTimer; // runs while a request waits for its answer, from one word to the next
    QTimer* m_pFrameTimer;  // runs while playing, from one word to the next
    // The kinds of the requests not answered yet, in the order asked (Done answers them in that
    // order), and whether the load waits for its own answer (Loaded).
    std::deque<char> m_pending;
    bool m_bLoadPending = false;
    // Answers still to come before pictures are shown again: those sent before the decoder heard
    // that the video was taken as ended are not.
    int m_nHeldAnswers = 0;
    char m_cKind = 0;      // the message whose payload is awaited
    qint64 m_nLength = -1; // its length, -1 while a header is awaited
    bool m_bHeard = false; // the running decoder said something
    // While it has said nothing: since when it runs, and how its tasks were seen at the last look.
    QElapsedTimer m_startClock;
    TaskCounts::CSnapshot m_startLook;
    // The picture coming in, its pixels read as they come; none while it is let go.
    QImage m_incoming;
    qint64 m_nPixelBytes = -1; // its pixels' bytes, -1 while its size is awaited
    qint64 m_nPixelsRead = 0;
    bool m_bLoaded = false;   // the decoder has the file open
    bool m_bPlaying = false;  // played, and not paused, stopped or ended since
    bool m_bHadFrame = false; // a picture came since the load
    bool m_bFailed = false;
    qint64 m_nPosition = 0;
    qint64 m_nDuration = 0;
    QImage m_frame;
};

// A recorded video picture scaled at once to the matrix's pixel grid, so that a long recording
// takes kilobytes; null for a null picture.
QImage ScaleVideoPicture(const QImage& picture, int cols, int rows);
