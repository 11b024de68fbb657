#pragma once

#include "effects/videodecoder/converter.h"
#include "effects/videodecoder/liveness.h"
#include "effects/videodecoder/output.h"
#include "effects/videodecoder/picturedecoder.h"
#include "effects/videodecoder/reader.h"
#include "effects/videodecoder/testsettings.h"

#include <QByteArray>

#include <cstdint>

// The process's own thread: it carries out the editor's requests, paces the pictures by their
// timestamps against a monotonic clock, moves through the file for seeks, and sends the pictures
// and answers. The reading and the decoding run on threads of their own (CReader, CPictureDecoder),
// so nothing here waits on the file: a picture that falls due, the end and every answer come on
// time whatever a read or a scan of the file is doing. What a wait for the file comes to is the
// liveness unit's to say (CLiveness).
//
// Its parts: player.cpp the loop, the load and the pace; playerrequests.cpp the editor's requests
// and what goes back; playerseek.cpp the seeks.
class CPlayer
{
public:
    CPlayer(int boxWidth, int boxHeight, const CDecoderTestSettings& settings = CDecoderTestSettings());
    ~CPlayer();
    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;

    // Opens the file, sends its first picture, duration and Loaded (or Failed), then serves the
    // editor until it goes.
    [[noreturn]] void Run(const char* path);

private:
    enum class eState
    {
        Loading, // waiting for the first picture
        Paused,  // a picture on view and the clock stopped: paused, stopped, or played to its end
        Playing, // the clock runs: each picture is shown at its time
        Seeking, // moving to a time; the clock waits, and runs on from the picture landed on when
                 // the seek was asked while playing (or Play came meanwhile)
    };

    // A seek under way: pictures up to its time are taken in turn, and the last of them shows.
    struct CSeek
    {
        int64_t nTargetMs = 0;
        int nAnswers = 0;    // the requests answered once it lands
        bool bFresh = false; // the reader was moved and no picture of its move came yet
        CReader::eMove to = CReader::eMove::KeyFrame; // where it was moved
        int64_t nBackMs = 0; // how far before the time the next move goes, when one lands late
    };

    // While seeking (a long decode forward, the slider dragged) and while playing late, a picture is
    // shown at most this often.
    static constexpr int64_t WayPictureMs = 250;

    // player.cpp
    // The converter's call between the slices of a large picture.
    void Tick();
    void Step();
    void StepLoading();
    void Advance();
    // The next picture of the current serial, nullptr when none is ready; the end of the stream is
    // noted (m_bAtEnd) on the way.
    CPicture* NextPicture();
    // The picture becomes the one on view (shown or not yet).
    void Take(CPicture* picture);
    bool Show();
    // Sends the duration when it grew, at most every DurationEveryMs unless `now`.
    void SendDuration(bool now);
    int64_t EndMs() const;
    int64_t ClockMs() const;
    int WaitMs() const;
    // The tests' hook (CDecoderTestSettings::nLateMs): a round that took no picture while playing
    // lets the next picture's time pass before the loop sleeps.
    void LetTheTimePass() const;
    void KeepAlive();
    bool Stuck() const;
    [[noreturn]] void Fail();
    [[noreturn]] static void Quit(int code);

    // playerrequests.cpp
    bool CarryRequests();
    void ReadInput();
    bool RequestAt(qsizetype at, char* kind, qsizetype* size) const;
    bool MoveWaiting() const;
    void Answer(int count);

    // playerseek.cpp
    void StartSeek(int64_t ms, int answers);
    void StepSeeking();
    void Land();
    // The seek's move reached the pictures after its time, or none at all (the end of a file
    // without an index): it moves further back.
    void MoveBack();
    // Whether the pictures under way lead to `ms` without moving the reader back to a key frame.
    bool Reaches(int64_t ms) const;
    // Moves the reader to the key frame at or before `ms`, or to the start, for a new serial.
    void MoveReader(int64_t ms, CReader::eMove to);
    // What the liveness unit said of the wait for the current serial's pictures: the stream ends
    // after the pictures the codec holds when it says so.
    void EndStreamIf(CLiveness::eVerdict verdict);
    int64_t TimestampOf(int64_t ms) const;
    int64_t MsOf(int64_t ts) const;

    int m_nWakeFd = -1; // written by the other threads when a picture comes or the file opens
    CLiveness m_liveness;
    CReader m_reader;
    CPictureDecoder m_pictureDecoder;
    CConverter m_converter;
    COutput m_output;
    QByteArray m_in;       // what the editor sent and is not carried out yet
    bool m_bAsked = false; // the editor sent something since the threads were last looked at

    eState m_state = eState::Loading;
    CLiveness::ePhase m_phase = CLiveness::ePhase::Open; // what the loop waits for from the file
    const CStreamInfo* m_pInfo = nullptr;                // once the file is open
    int64_t m_nSeekBaseTs = 0; // where time 0 lies for a seek: before the first picture
    int64_t m_nDurationMs = 0; // from the first picture; grows with the pictures past it
    // The length the file declares (its header's or its index's), 0 when it declares none or a
    // picture came at or past it: the clip's real end is then known only once its reading ends.
    int64_t m_nDeclaredMs = 0;
    int64_t m_nSentDurationMs = -1;
    int64_t m_nDurationSentAt = 0;

    // The picture on view.
    AVFrame* m_pShown = nullptr;
    int64_t m_nShownMs = 0;
    int64_t m_nShownHoldMs = 0;
    bool m_bShownSent = false; // the picture on view went to the editor (since the seek began)
    int64_t m_nLastSentAt = 0; // when a picture last went to the editor

    // Where the pictures of the current serial have got to.
    int m_nSerial = 0;
    int64_t m_nReachedMs = 0;
    int64_t m_nReachedTs = 0;
    bool m_bReached = false; // a picture of the serial was taken
    bool m_bAtEnd = false;   // the serial gives no picture after the last taken
    bool m_bStalled = false; // its stream was ended because the reading stalled (blocked)

    bool m_bEnded = false; // played to the end, and not moved since
    bool m_bPlayAfter = false;
    int64_t m_nWayAfterMs = 0; // while seeking, pictures after this one are on the way
    CSeek m_seek;
    int64_t m_nOriginAt = 0; // while playing, when the video's time 0 was on the clock
    int64_t m_nDueMs = 0;    // while playing, when the next picture or the end falls due
    bool m_bHeld = false;    // while playing, the clock holds for a late picture
    bool m_bTook = false;    // this round of the loop took a picture while playing
    int m_nLateMs = 0;       // the tests' hook, 0 when off
};
