#include "effects/videodecoder/player.h"

#include "effects/videodecoder/videotime.h"
#include "effects/videoprotocol/videoprotocol.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

using VideoTime::NowMs;

namespace
{
// A duration that grows with the pictures past it goes to the editor at most this often.
constexpr int64_t DurationEveryMs = 250;
// How far the clock runs on past the pictures the decoding has before it holds for the next.
constexpr int64_t HoldAfterMs = 500;

// What the other threads call to wake this one: a count on the event descriptor it polls.
std::function<void()> Waker(int fd)
{
    return [fd]
    {
        const uint64_t one = 1;
        (void)!::write(fd, &one, sizeof one);
    };
}
} // namespace

CPlayer::CPlayer(int boxWidth, int boxHeight, const CDecoderTestSettings& settings)
    : m_nWakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), m_liveness(settings.bounds),
      m_reader(m_liveness.Reading(), Waker(m_nWakeFd)),
      m_pictureDecoder(&m_reader, m_liveness.Decoding(), Waker(m_nWakeFd)),
      m_converter(boxWidth, boxHeight, [this] { Tick(); }), m_pShown(av_frame_alloc()),
      m_nLateMs(settings.nLateMs)
{
}

CPlayer::~CPlayer()
{
    av_frame_free(&m_pShown);
}

// The process leaves only by _exit, so no destructor runs at its end: a reading or decoding thread
// may be caught in a library call for good, and joining it would keep the process for ever. What
// must reach the editor before then is written out first (COutput::Drain).
void CPlayer::Quit(int code)
{
    ::_exit(code);
}

void CPlayer::Run(const char* path)
{
    if (m_nWakeFd < 0 || !m_pShown)
        Fail();
    ::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    m_reader.Start(path);
    // The decoder runs: the editor hears so at once.
    m_output.Send(VideoProtocol::Alive);
    for (;;)
    {
        // A request is judged by a look taken after it came: a read that has come back since the
        // look before (a share that answers again) is no longer taken for a blocked one.
        m_liveness.Look(m_bAsked);
        m_bAsked = false;
        // Caught in a library call, the decoder says nothing at all until the call returns: the
        // editor's bound then gives its verdict.
        if (!Stuck())
            Step();
        m_liveness.Waiting(m_phase);
        m_output.Flush();
        LetTheTimePass();
        pollfd fds[3] = {{STDIN_FILENO, POLLIN, 0}, {m_nWakeFd, POLLIN, 0}, {STDOUT_FILENO, POLLOUT, 0}};
        if (::poll(fds, m_output.Waiting() ? 3 : 2, WaitMs()) < 0 && errno != EINTR)
            Quit(0);
        uint64_t woken = 0;
        (void)!::read(m_nWakeFd, &woken, sizeof woken);
        ReadInput();
        KeepAlive();
    }
}

void CPlayer::Tick()
{
    ReadInput();
    m_output.Flush();
    KeepAlive();
}

void CPlayer::Step()
{
    m_phase = CLiveness::ePhase::Idle;
    m_bTook = false;
    if (m_state == eState::Loading)
        StepLoading();
    if (m_state != eState::Loading)
    {
        // A request may start a seek, and a seek that lands lets the requests behind it go on.
        // Requests also come in while a picture is made (Tick): a round that carried one goes
        // round again, so that none is left behind when the loop sleeps.
        for (;;)
        {
            const eState before = m_state;
            const bool carried = CarryRequests();
            if (m_state == eState::Seeking)
                StepSeeking();
            if (m_state == before && !carried)
                break;
        }
        if (m_state == eState::Playing)
            Advance();
        SendDuration(false);
    }
}

// The file's first picture, then its duration and Loaded; Failed when it has no picture to show.
void CPlayer::StepLoading()
{
    m_phase = CLiveness::ePhase::Open;
    if (!m_pInfo)
    {
        switch (m_reader.State())
        {
        case CReader::eOpen::Opening:
            break;
        case CReader::eOpen::Failed:
            Fail();
        case CReader::eOpen::Open:
            m_pInfo = &m_reader.Info();
            m_nSeekBaseTs = m_pInfo->nStartTs;
            m_liveness.CodecOpening();
            if (!m_pictureDecoder.Start())
                Fail();
            break;
        }
    }
    CPicture* first = m_pInfo ? NextPicture() : nullptr;
    if (m_bAtEnd)
        Fail();
    if (!first)
    {
        const CLiveness::eVerdict verdict = m_liveness.Judge(m_phase, m_nSerial);
        if (verdict == CLiveness::eVerdict::LoadFails)
            Fail();
        // A clip of a picture or two followed by a long run of what is no video still shows them.
        if (m_pInfo)
            EndStreamIf(verdict);
        return;
    }
    // Time 0 for a seek lies at the stream's start, or before it at its first picture's, so that a
    // seek never lands after the key frame it needs.
    if (first->nTs != AV_NOPTS_VALUE)
        m_nSeekBaseTs = std::min(m_nSeekBaseTs, first->nTs);
    // The duration counts from the first picture, like the positions: the header's, or the span of
    // the index where that is longer (a header written before the recording stopped).
    int64_t header = m_pInfo->nDurationMs;
    if (m_pInfo->bDurationFromZero && first->nTs != AV_NOPTS_VALUE)
        header = std::max<int64_t>(0, header - VideoTime::ToMs(first->nTs, m_pInfo->timeBase));
    m_nDurationMs = std::max(header, m_pInfo->nIndexMs);
    m_nDeclaredMs = m_nDurationMs;
    Take(first);
    if (!Show())
        Fail();
    SendDuration(true);
    m_output.Send(VideoProtocol::Loaded);
    m_state = eState::Paused;
    m_phase = CLiveness::ePhase::Idle;
}

// Shows each picture when its time has come; after the last one has had its time, the end.
void CPlayer::Advance()
{
    for (;;)
    {
        const int64_t now = ClockMs();
        CPicture* next = NextPicture();
        if (!next)
        {
            m_nDueMs = LLONG_MAX;
            if (m_bAtEnd)
            {
                const int64_t end = EndMs();
                if (now < end)
                {
                    m_nDueMs = end;
                    return;
                }
                m_state = eState::Paused;
                m_bEnded = true;
                // The video ends on its last picture, also where that came late and was dropped.
                if (!m_bShownSent)
                    Show();
                // The clock shows the end, of the length the editor knows.
                SendDuration(true);
                m_output.Send(VideoProtocol::Position, VideoProtocol::Int64(end));
                m_output.Send(VideoProtocol::Ended);
                return;
            }
            // The next picture is late: the reading or the decoding is held up (a slow disk, a
            // starved thread), or slower than the video. The clock runs on a little, so that a
            // decoding a little slow keeps the pace by dropping late pictures; then it holds, and
            // playing goes on from the next picture when it comes, in turn.
            const int64_t shownEnd = m_nShownMs + m_nShownHoldMs;
            const int64_t decodedEnd = shownEnd + m_pictureDecoder.Held() * m_pInfo->nFrameMs;
            if (now > decodedEnd + HoldAfterMs)
            {
                m_nOriginAt = NowMs() - (decodedEnd + HoldAfterMs);
                m_bHeld = true;
            }
            // Past the clip's real end, a reading that stalls (a recording followed by a long run
            // of zeros, a share gone after the clip's bytes) leaves the pictures the codec holds as
            // the last: once the pictures the decoding has reach the length the file declares,
            // less what its demuxer holds back until the next packet begins, or once the reading
            // has read all the file holds. Never on the clock, which runs ahead of the pictures,
            // nor on a length that only the pictures shown have grown.
            const bool readToLength =
                m_nDeclaredMs > 0 && decodedEnd + m_pInfo->nHeldBack * m_pInfo->nFrameMs >= m_nDeclaredMs;
            m_phase = readToLength || m_reader.AtFileEnd() ? CLiveness::ePhase::PastTheEnd
                                                           : CLiveness::ePhase::Playing;
            EndStreamIf(m_liveness.Judge(m_phase, m_nSerial));
            return;
        }
        // A picture is held no longer than MaxHoldMs, also while the next lies further away (a
        // damaged rate): the clock then goes on from the next.
        const int64_t due = std::min(next->nMs, m_nShownMs + VideoTime::MaxHoldMs);
        if (now < due)
        {
            m_nDueMs = due;
            return;
        }
        // Running late (a decoder slower than the video), pictures are dropped unconverted, but the
        // view still changes four times a second. The pictures the codec held at a stalled end come
        // late, and each is shown.
        const bool late = !m_bHeld && !next->bDrained && now > due + 2 * m_pInfo->nFrameMs;
        const int64_t ms = next->nMs;
        Take(next);
        m_bTook = true;
        // Early, or after a hold: the clock goes on from this picture.
        if (ms > now || m_bHeld)
            m_nOriginAt = NowMs() - ms;
        m_bHeld = false;
        if (!late || NowMs() - m_nLastSentAt > WayPictureMs)
            Show();
    }
}

CPicture* CPlayer::NextPicture()
{
    CFrameQueue& pictures = m_pictureDecoder.Pictures();
    while (!m_bAtEnd)
    {
        CPicture* picture = pictures.Peek();
        if (!picture)
            return nullptr;
        if (picture->nSerial != m_nSerial)
        {
            pictures.Pop();
            continue;
        }
        if (picture->bEnd)
        {
            pictures.Pop();
            m_bAtEnd = true;
            break;
        }
        // A picture far after the one before and past the file's duration (or, without one, far
        // after the one before alone) is not one of its pictures (frozen.mp4's hour): the stream
        // has ended.
        const int64_t duration = m_nDurationMs;
        if (m_bReached && picture->nMs > m_nReachedMs + VideoTime::MaxHoldMs &&
            (duration <= 0 || picture->nMs > duration + VideoTime::EndMarginMs))
        {
            m_bAtEnd = true;
            m_reader.Park(m_nSerial);
            break;
        }
        return picture;
    }
    return nullptr;
}

void CPlayer::Take(CPicture* picture)
{
    m_nShownMs = picture->nMs;
    m_nShownHoldMs = picture->nHoldMs;
    m_bShownSent = false;
    m_nReachedMs = picture->nMs;
    m_nReachedTs = picture->nTs;
    m_bReached = true;
    // A picture past the length known makes it longer: the file holds more than its header says.
    if (picture->nMs >= m_nDurationMs)
        m_nDurationMs = std::min(picture->nMs + picture->nHoldMs, VideoTime::MaxMs);
    if (picture->nMs >= m_nDeclaredMs)
        m_nDeclaredMs = 0;
    m_pictureDecoder.Pictures().Pop(m_pShown);
}

bool CPlayer::Show()
{
    const QByteArray message = m_converter.Message(
        m_pShown, m_nShownMs, CConverter::SampleAspect(m_pInfo->containerAspect, m_pShown));
    if (message.isEmpty())
        return false;
    m_output.Picture(message);
    // Out at once, so that pictures shown in a row are not replaced while they wait.
    m_output.Flush();
    m_bShownSent = true;
    m_nLastSentAt = NowMs();
    return true;
}

void CPlayer::SendDuration(bool now)
{
    if (m_nDurationMs == m_nSentDurationMs || (!now && NowMs() - m_nDurationSentAt < DurationEveryMs))
        return;
    m_output.Send(VideoProtocol::Duration, VideoProtocol::Int64(m_nDurationMs));
    m_nSentDurationMs = m_nDurationMs;
    m_nDurationSentAt = NowMs();
}

// When the video ends after the picture on view, the last: a picture holds no longer than the file
// lasts, unless it lies past the file's duration (a header that says less than the file holds).
int64_t CPlayer::EndMs() const
{
    const int64_t end = m_nShownMs + m_nShownHoldMs;
    return m_nDurationMs > m_nShownMs ? std::min(end, m_nDurationMs) : end;
}

int64_t CPlayer::ClockMs() const
{
    return NowMs() - m_nOriginAt;
}

// How long the loop may sleep: until a request or a picture comes, the next look at the threads,
// the next picture or the end falls due, or a grown duration may go; and no longer than the editor
// may go without word while the decoder works. A time already past is due now. Only a paused
// decoder with no library call under way and nothing more to send sleeps until something comes.
int CPlayer::WaitMs() const
{
    const int look = m_liveness.NextLookMs(m_phase);
    if (Stuck())
        return look;
    // A request read while a picture was made, that the round could not take any more.
    char kind = 0;
    qsizetype size = 0;
    if (m_state != eState::Loading &&
        (m_state == eState::Seeking ? MoveWaiting() : RequestAt(0, &kind, &size)))
        return 0;
    int64_t wait = m_state == eState::Paused ? -1 : VideoProtocol::AliveMs;
    if (m_state == eState::Playing && m_nDueMs != LLONG_MAX)
        wait = std::min(wait, std::max<int64_t>(0, m_nDueMs - ClockMs()));
    if (look >= 0)
        wait = wait < 0 ? look : std::min<int64_t>(wait, look);
    if (m_nDurationMs != m_nSentDurationMs)
        wait = wait < 0 ? DurationEveryMs : std::min(wait, DurationEveryMs);
    if (wait < 0)
        return -1;
    return int(std::clamp<int64_t>(wait, 0, VideoProtocol::AliveMs));
}

void CPlayer::LetTheTimePass() const
{
    if (m_nLateMs <= 0 || m_state != eState::Playing || m_bTook || m_nDueMs == LLONG_MAX)
        return;
    const int64_t late = m_nDueMs - ClockMs() + m_nLateMs;
    if (late > 0)
        ::usleep(useconds_t(late * 1000));
}

// Tells the editor that the decoder is at work when nothing else went out for a while (while
// something waits, the editor has it to read); a paused video has nothing to say, nor has a
// decoder caught in a library call.
void CPlayer::KeepAlive()
{
    if (m_state == eState::Paused || Stuck())
        return;
    if (!m_output.Waiting() && NowMs() - m_output.LastWriteMs() >= VideoProtocol::AliveMs)
    {
        m_output.Send(VideoProtocol::Alive);
        m_output.Flush();
    }
}

bool CPlayer::Stuck() const
{
    return m_liveness.Stuck(m_phase);
}

void CPlayer::Fail()
{
    std::fprintf(stderr, "GTVideoDecoder: the file cannot be played\n");
    m_output.Send(VideoProtocol::Failed);
    m_output.Drain();
    Quit(1);
}
