#include "effects/videodecoder/player.h"

#include "effects/videodecoder/videotime.h"
#include "effects/videoprotocol/videoprotocol.h"

#include <cerrno>
#include <unistd.h>

// The editor's requests, carried out in the order asked, each answered by Done.

using VideoTime::NowMs;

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
            else if (m_state == eState::Paused && (m_bEnded || (m_bAtEnd && m_bStalled)))
            {
                // Played again after its end, the video starts over. Where the reading stalled,
                // it moves again to the picture on view and plays on from there once the reading
                // delivers again (at once to the end while it does not).
                StartSeek(m_bEnded ? 0 : m_nShownMs, 1);
                m_bPlayAfter = true;
                continue;
            }
            else if (m_state == eState::Paused)
            {
                m_state = eState::Playing;
                m_nOriginAt = NowMs() - m_nShownMs;
                m_bHeld = false;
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
            m_bAsked = true;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        Quit(0); // the editor closed the pipe or is gone
    }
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
