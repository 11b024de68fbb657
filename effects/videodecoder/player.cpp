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
// A load that gives no first picture within this much of the decoder's processor time is refused:
// the decoder's own bound, while it keeps the editor told that it is at work. Counted in processor
// time, so that what a file demands is bounded, not how busy the machine is: a decoder that busier
// work starves still opens a good clip.
constexpr int64_t LoadBoundMs = 10000;
// A picture later than the file's duration by more than this, and far after the one before, is not
// one of its pictures: the stream has ended there.
constexpr int64_t EndMarginMs = 1000;
// While seeking (a long decode forward, the slider dragged), a picture met on the way is shown at
// most this often.
constexpr int64_t WayPictureMs = 250;
// How far before the time asked a seek that landed after it goes again; doubled each time.
constexpr int64_t FirstBackMs = 1000;
// In a file without an index, how far ahead a seek is reached by decoding on rather than by moving.
constexpr int64_t UnindexedAheadMs = 2000;
// A read or a move of the file that has taken this much of the reading's processor time, with
// nothing left to decode, has stalled (in a long run of what is no video): while playing past the
// file's end, and while a seek waits, so that it is answered on time.
constexpr int64_t PlayStallMs = 100;
constexpr int64_t SeekStallMs = 300;

[[noreturn]] void Quit(int code)
{
    ::_exit(code);
}

// The processor time the whole process has had, in ms.
int64_t ProcessCpuMs()
{
    timespec time{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time) != 0)
        return 0;
    return int64_t(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
}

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

CPlayer::CPlayer(int boxWidth, int boxHeight)
    : m_nWakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), m_reader(Waker(m_nWakeFd)),
      m_decoder(&m_reader, Waker(m_nWakeFd)), m_converter(boxWidth, boxHeight, [this] { Tick(); }),
      m_pShown(av_frame_alloc())
{
}

CPlayer::~CPlayer()
{
    av_frame_free(&m_pShown);
}

void CPlayer::Run(const char* path)
{
    if (m_nWakeFd < 0 || !m_pShown)
        Fail();
    ::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    m_nLoadBoundAt = ProcessCpuMs() + LoadBoundMs;
    m_reader.Start(path);
    // The decoder runs: the editor hears so at once.
    m_output.Send(VideoProtocol::Alive);
    for (;;)
    {
        Step();
        m_output.Flush();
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
    m_nStallMs = 0;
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
    }
    // The stall is watched only while a picture is awaited for it, once the decoding runs.
    if (m_pInfo)
        m_decoder.EndWhenStalled(m_nStallMs > 0 ? m_nSerial : -1, m_nStallMs);
}

// The file's first picture, then its duration and Loaded; Failed when it has no picture to show in
// time.
void CPlayer::StepLoading()
{
    if (ProcessCpuMs() >= m_nLoadBoundAt)
        Fail();
    if (!m_pInfo)
    {
        switch (m_reader.State())
        {
        case CReader::eOpen::Opening:
            return;
        case CReader::eOpen::Failed:
            Fail();
        case CReader::eOpen::Open:
            m_pInfo = &m_reader.Info();
            m_nSeekBaseTs = m_pInfo->nStartTs;
            if (!m_decoder.Start())
                Fail();
            break;
        }
    }
    CPicture* first = NextPicture();
    if (m_bAtEnd)
        Fail();
    if (!first)
    {
        // A clip of a picture or two followed by a long run of what is no video still shows them.
        m_nStallMs = SeekStallMs;
        return;
    }
    // Time 0 for a seek lies at the stream's start, or before it at its first picture's, so that a
    // seek never lands after the key frame it needs.
    if (first->nTs != AV_NOPTS_VALUE)
        m_nSeekBaseTs = std::min(m_nSeekBaseTs, first->nTs);
    // The duration counts from the first picture, like the positions.
    m_nDurationMs = m_pInfo->nDurationMs;
    if (m_pInfo->bDurationFromZero && first->nTs != AV_NOPTS_VALUE)
        m_nDurationMs = std::max<int64_t>(0, m_nDurationMs - VideoTime::ToMs(first->nTs, m_pInfo->timeBase));
    Take(first);
    if (!Show())
        Fail();
    m_output.Send(VideoProtocol::Duration, VideoProtocol::Int64(m_nDurationMs));
    m_output.Send(VideoProtocol::Loaded);
    m_state = eState::Paused;
}

// The requests in the order asked. A seek under way lands before the requests behind it are carried,
// unless a newer seek or a stop waits behind it: that takes the seek's place (on from where it got
// to), and the requests before it are carried at once. True when any was carried.
bool CPlayer::CarryRequests()
{
    char kind = 0;
    qsizetype size = 0;
    bool carried = false;
    while (RequestAt(0, &kind, &size))
    {
        if (m_state == eState::Seeking)
        {
            if (!MoveWaiting())
                return carried;
            Answer(m_seek.nAnswers);
            m_seek.nAnswers = 0;
        }
        if (kind == VideoProtocol::Seek)
        {
            // Seeks in a row (the slider being dragged) go to the newest time, answered together.
            int seeks = 0;
            int64_t ms = 0;
            while (RequestAt(0, &kind, &size) && kind == VideoProtocol::Seek)
            {
                if (size != VideoProtocol::HeaderBytes + 8)
                    Quit(2);
                ms = qFromLittleEndian<qint64>(m_in.constData() + VideoProtocol::HeaderBytes);
                m_in.remove(0, size);
                ++seeks;
            }
            carried = true;
            StartSeek(ms, seeks);
            continue;
        }
        if (size != VideoProtocol::HeaderBytes)
            Quit(2);
        m_in.remove(0, size);
        carried = true;
        switch (kind)
        {
        case VideoProtocol::Play:
            if (m_state == eState::Seeking)
                m_bPlayAfter = true;
            else if (m_state == eState::Paused && m_bEnded)
            {
                // Played again after its end, the video starts over.
                StartSeek(0, 1);
                m_bPlayAfter = true;
                continue;
            }
            else if (m_state == eState::Paused)
            {
                m_state = eState::Playing;
                m_nOriginAt = NowMs() - m_nShownMs;
            }
            break;
        case VideoProtocol::Pause:
            // The clock stops; a seek under way lands on its picture.
            if (m_state == eState::Seeking)
                m_bPlayAfter = false;
            else if (m_state == eState::Playing)
                m_state = eState::Paused;
            break;
        case VideoProtocol::Stop:
            if (m_state == eState::Playing)
                m_state = eState::Paused;
            m_bPlayAfter = false;
            StartSeek(0, 1);
            continue;
        default:
            Quit(2);
        }
        Answer(1);
    }
    return carried;
}

void CPlayer::StartSeek(int64_t ms, int answers)
{
    if (m_state != eState::Seeking)
    {
        m_bPlayAfter = m_state == eState::Playing;
        // Pictures met on the way are those after the one on view (never a stretch of the clip
        // before it, from the key frame of a seek back).
        m_nWayAfterMs = m_nShownMs;
    }
    m_state = eState::Seeking;
    m_bEnded = false;
    // A seek shows the picture it lands on, also the one on view: the editor may have let it go
    // (what comes before the answer to its pause, once it took the video as ended).
    m_bShownSent = false;
    m_seek.nTargetMs = std::clamp<int64_t>(ms, 0, VideoTime::MaxMs);
    m_seek.nAnswers = answers;
    if (!Reaches(m_seek.nTargetMs))
    {
        m_seek.nBackMs = FirstBackMs;
        MoveReader(m_seek.nTargetMs, false);
    }
}

// Takes the pictures up to the seek's time; the last of them shows, and the one after it stays
// for playing on.
void CPlayer::StepSeeking()
{
    for (;;)
    {
        CPicture* picture = NextPicture();
        if (!picture)
        {
            if (m_bAtEnd)
                Land();
            else
                m_nStallMs = SeekStallMs;
            return;
        }
        if (m_seek.bFresh)
        {
            m_seek.bFresh = false;
            // A container without an index may land after the time asked (at the key frame after
            // the place its timestamps point to): the reader goes further back, until the picture
            // at or before the time comes or it reads from the file's start.
            if (picture->nMs > m_seek.nTargetMs && !m_seek.bFromStart)
            {
                const int64_t back = m_seek.nTargetMs - m_seek.nBackMs;
                m_seek.nBackMs *= 2;
                MoveReader(back, back <= 0);
                continue;
            }
        }
        if (picture->nMs > m_seek.nTargetMs && m_bReached)
        {
            Land();
            return;
        }
        Take(picture);
        if (m_nShownMs >= m_seek.nTargetMs)
        {
            Land();
            return;
        }
        if (m_nShownMs > m_nWayAfterMs && NowMs() - m_nLastSentAt >= WayPictureMs)
            Show();
    }
}

void CPlayer::Land()
{
    if (!m_bShownSent)
        Show();
    Answer(m_seek.nAnswers);
    m_seek.nAnswers = 0;
    if (m_bPlayAfter)
    {
        // Playing goes on from the picture landed on.
        m_state = eState::Playing;
        m_nOriginAt = NowMs() - m_nShownMs;
    }
    else
        m_state = eState::Paused;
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
                // The clock shows the end.
                m_output.Send(VideoProtocol::Position, VideoProtocol::Int64(end));
                m_output.Send(VideoProtocol::Ended);
                return;
            }
            // Past the last picture's time and the file's, with nothing decoded: where the reading
            // has stalled in what is no video (a recording followed by a long run of zeros), the
            // pictures the codec holds are the last.
            if (now >= std::max(m_nShownMs + m_nShownHoldMs, m_nDurationMs))
                m_nStallMs = PlayStallMs;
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
        const bool late = !next->bDrained && now > due + 2 * m_pInfo->nFrameMs;
        const int64_t ms = next->nMs;
        Take(next);
        if (ms > now)
            m_nOriginAt = NowMs() - ms;
        if (!late || NowMs() - m_nLastSentAt > WayPictureMs)
            Show();
    }
}

CPicture* CPlayer::NextPicture()
{
    CFrameQueue& pictures = m_decoder.Pictures();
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
            (duration <= 0 || picture->nMs > duration + EndMarginMs))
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
    m_decoder.Pictures().Pop(m_pShown);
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

bool CPlayer::Reaches(int64_t ms) const
{
    if (m_bAtEnd)
        return m_bReached && ms >= m_nReachedMs;
    if (ms < m_nReachedMs || m_nReachedTs == AV_NOPTS_VALUE)
        return false;
    // No key frame between where the pictures have got to and the time: decoding on is no longer
    // than starting again from that key frame.
    if (const std::optional<int64_t> key = m_pInfo->KeyFrameAtOrBefore(TimestampOf(ms)))
        return *key <= m_nReachedTs;
    return ms - m_nReachedMs <= UnindexedAheadMs;
}

void CPlayer::MoveReader(int64_t ms, bool fromStart)
{
    ++m_nSerial;
    m_bAtEnd = false;
    m_bReached = false;
    m_seek.bFresh = true;
    m_seek.bFromStart = fromStart;
    const int64_t ts = fromStart ? m_nSeekBaseTs : TimestampOf(ms);
    // Until the move's pictures come, the reading stands at the key frame it goes to.
    const std::optional<int64_t> key = fromStart ? std::nullopt : m_pInfo->KeyFrameAtOrBefore(ts);
    m_nReachedTs = key ? *key : ts;
    m_nReachedMs = fromStart ? 0 : key ? MsOf(*key) : std::max<int64_t>(ms, 0);
    m_reader.Seek(m_nSerial, ts, fromStart);
    m_decoder.Pictures().Wake();
}

// Where to seek for the picture at `ms`: counted from the stream's start, before its first
// picture's delay, so a seek never lands after the key frame it needs (in a file without an index,
// every picture counts as one).
int64_t CPlayer::TimestampOf(int64_t ms) const
{
    int64_t ts = m_nSeekBaseTs;
    if (m_pInfo->bTimed &&
        __builtin_add_overflow(m_nSeekBaseTs,
                               av_rescale_q_rnd(std::clamp<int64_t>(ms, 0, VideoTime::MaxMs),
                                                AVRational{1, 1000}, m_pInfo->timeBase, AV_ROUND_DOWN),
                               &ts))
        ts = m_nSeekBaseTs;
    return ts;
}

int64_t CPlayer::MsOf(int64_t ts) const
{
    int64_t since = 0;
    if (__builtin_sub_overflow(ts, m_nSeekBaseTs, &since))
        return 0;
    return VideoTime::ToMs(since, m_pInfo->timeBase);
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

// How long the loop may sleep: until a request, a picture or the end of the bound for the load, or
// until the next picture or the end is due, and no longer than the editor may go without word
// while the decoder works.
int CPlayer::WaitMs() const
{
    // A request read while a picture was made, that the round could not take any more.
    char kind = 0;
    qsizetype size = 0;
    if (m_state != eState::Loading &&
        (m_state == eState::Seeking ? MoveWaiting() : RequestAt(0, &kind, &size)))
        return 0;
    int64_t wait = VideoProtocol::AliveMs;
    switch (m_state)
    {
    case eState::Paused:
        return -1;
    case eState::Loading:
    case eState::Seeking:
        break;
    case eState::Playing:
        if (m_nDueMs != LLONG_MAX)
            wait = std::min(wait, m_nDueMs - ClockMs());
        break;
    }
    return int(std::clamp<int64_t>(wait, 0, VideoProtocol::AliveMs));
}

// Reads whatever the editor has sent, without waiting.
void CPlayer::ReadInput()
{
    char buffer[4096];
    for (;;)
    {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n > 0)
        {
            m_in.append(buffer, qsizetype(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        Quit(0); // the editor closed the pipe or is gone
    }
}

// Tells the editor that the decoder is at work when nothing else went out for a while (while
// something waits, the editor has it to read); a paused video has nothing to say.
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

// A reading or decoding thread caught in one library call (a codec in a loop over a damaged file,
// a read that waits on the system for ever) is stuck: the decoder is not at work any more.
bool CPlayer::Stuck() const
{
    return m_reader.Stuck() || m_decoder.Stuck();
}

// The kind of the complete request at `at` of what was read and its size; false when it is not all
// there yet.
bool CPlayer::RequestAt(qsizetype at, char* kind, qsizetype* size) const
{
    if (m_in.size() - at < VideoProtocol::HeaderBytes)
        return false;
    const quint32 length = qFromLittleEndian<quint32>(m_in.constData() + at + 1);
    if (length > 8)
        Quit(2);
    *size = VideoProtocol::HeaderBytes + qsizetype(length);
    if (m_in.size() - at < *size)
        return false;
    *kind = m_in[at];
    return true;
}

// Whether a seek or a stop waits among the requests.
bool CPlayer::MoveWaiting() const
{
    char kind = 0;
    qsizetype size = 0;
    for (qsizetype at = 0; RequestAt(at, &kind, &size); at += size)
        if (kind == VideoProtocol::Seek || kind == VideoProtocol::Stop)
            return true;
    return false;
}

void CPlayer::Answer(int count)
{
    for (int i = 0; i < count; ++i)
        m_output.Send(VideoProtocol::Done);
}

void CPlayer::Fail()
{
    std::fprintf(stderr, "GTVideoDecoder: the file cannot be played\n");
    m_output.Send(VideoProtocol::Failed);
    m_output.Drain();
    Quit(1);
}
