#include "effects/videodecoder/player.h"

#include "effects/videodecoder/videotime.h"

#include <algorithm>

using VideoTime::NowMs;

namespace
{
// How far before the time asked a seek that landed after it goes again; doubled each time.
constexpr int64_t FirstBackMs = 1000;
// In a file without an index, how far ahead a seek is reached by decoding on rather than by moving.
constexpr int64_t UnindexedAheadMs = 2000;
} // namespace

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
        // A move to the start (a Stop, Play after the end) goes straight there, never searching the
        // file for the time.
        MoveReader(m_seek.nTargetMs, TimestampOf(m_seek.nTargetMs) <= m_nSeekBaseTs
                                         ? CReader::eMove::Start
                                         : CReader::eMove::KeyFrame);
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
            {
                // A move that met the end before any picture (into the last stretch of a file
                // without an index, whose timestamps point past it) goes further back, as one that
                // lands late does; one whose reading stalled lands on what is on view.
                if (m_seek.bFresh && m_seek.to == CReader::eMove::KeyFrame && !m_bStalled)
                {
                    MoveBack();
                    continue;
                }
                Land();
                return;
            }
            m_phase = CLiveness::ePhase::Seek;
            const CLiveness::eVerdict verdict = m_liveness.Judge(m_phase, m_nSerial);
            // A move that scanned before its first picture (a container scanning a long run of
            // zeros for its place) goes again from the file's first byte, unless it went there;
            // else the seek lands on what it reached. Never behind a blocked read, which the new
            // move would wait on too.
            const bool fromFirstByte = m_seek.to == CReader::eMove::FirstByte ||
                                       (m_seek.to == CReader::eMove::Start && m_pInfo->bStartsAtFirstByte);
            if (verdict == CLiveness::eVerdict::ScanEnds && m_seek.bFresh && !fromFirstByte &&
                m_pInfo->bByteSeek)
                MoveReader(m_seek.nTargetMs, CReader::eMove::FirstByte);
            else
                EndStreamIf(verdict);
            return;
        }
        if (m_seek.bFresh)
        {
            m_seek.bFresh = false;
            // A container without an index may land after the time asked (at the key frame after
            // the place its timestamps point to), and a key frame whose index gives its decoding
            // time shows after it (B-frames in an AVI). A first picture without a timestamp of its
            // own (the last of such a clip, which the codec gives only once drained) does not say
            // where the move landed at all: timed after no picture, it would pass for the clip's
            // first. The reader goes further back, until a picture at or before the time comes
            // first, or it reads from the start.
            if ((picture->nMs > m_seek.nTargetMs || picture->nTs == AV_NOPTS_VALUE) &&
                m_seek.to == CReader::eMove::KeyFrame)
            {
                MoveBack();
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
        m_bHeld = false;
    }
    else
        m_state = eState::Paused;
}

void CPlayer::MoveBack()
{
    const int64_t back = m_seek.nTargetMs - m_seek.nBackMs;
    m_seek.nBackMs *= 2;
    MoveReader(back, back <= 0 ? CReader::eMove::Start : CReader::eMove::KeyFrame);
}

bool CPlayer::Reaches(int64_t ms) const
{
    // Where the reading stalled, nothing more comes without a move: it may read again by now.
    if (m_bStalled)
        return false;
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

void CPlayer::MoveReader(int64_t ms, CReader::eMove to)
{
    ++m_nSerial;
    m_bAtEnd = false;
    m_bStalled = false;
    m_bReached = false;
    m_seek.bFresh = true;
    m_seek.to = to;
    const bool start = to != CReader::eMove::KeyFrame;
    const int64_t ts = start ? m_nSeekBaseTs : TimestampOf(ms);
    // Until the move's pictures come, the reading stands at the key frame it goes to.
    const std::optional<int64_t> key = start ? std::nullopt : m_pInfo->KeyFrameAtOrBefore(ts);
    m_nReachedTs = key ? *key : ts;
    m_nReachedMs = start ? 0 : key ? MsOf(*key) : std::max<int64_t>(ms, 0);
    m_liveness.Moved();
    m_reader.Seek(m_nSerial, ts, to);
    m_pictureDecoder.Pictures().Wake();
}

void CPlayer::EndStreamIf(CLiveness::eVerdict verdict)
{
    if (verdict == CLiveness::eVerdict::Waits || verdict == CLiveness::eVerdict::LoadFails)
        return;
    if (verdict == CLiveness::eVerdict::BlockEnds)
    {
        m_bStalled = true;
        m_liveness.Stalled(m_nSerial);
    }
    m_pictureDecoder.Drain(m_nSerial);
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
    return VideoTime::SpanMs(ts, m_nSeekBaseTs, m_pInfo->timeBase);
}
