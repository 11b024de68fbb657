#include "effects/videodecoder/output.h"

#include "effects/videodecoder/videotime.h"
#include "effects/videoprotocol/videoprotocol.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace
{
// The pipe to the editor holds a whole picture of the editor's usual box and the answers behind it,
// so an answer does not wait on the editor reading a picture.
constexpr int PipeBytes = 1 << 20;
} // namespace

COutput::COutput()
{
    ::fcntl(STDOUT_FILENO, F_SETFL, ::fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
    // Where the system allows it (the editor's box fits then).
    ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, PipeBytes);
    m_nLastWriteMs = VideoTime::NowMs();
}

void COutput::Picture(const QByteArray& message)
{
    if (message.isEmpty())
        return;
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it)
        if (it->bPicture)
        {
            m_queue.erase(it);
            break;
        }
    m_queue.push_back({message, true});
}

void COutput::Send(char kind, const QByteArray& payload)
{
    m_queue.push_back({VideoProtocol::Message(kind, payload), false});
}

// Writes what the pipe takes now.
void COutput::Flush()
{
    for (;;)
    {
        if (m_nWritten == m_writing.size())
        {
            m_writing.clear();
            m_nWritten = 0;
            if (m_queue.empty())
                return;
            // A picture alone, or the messages up to the next picture together.
            const bool picture = m_queue.front().bPicture;
            m_writing = std::move(m_queue.front().bytes);
            m_queue.pop_front();
            while (!picture && !m_queue.empty() && !m_queue.front().bPicture)
            {
                m_writing += m_queue.front().bytes;
                m_queue.pop_front();
            }
        }
        const ssize_t n =
            ::write(STDOUT_FILENO, m_writing.constData() + m_nWritten, size_t(m_writing.size() - m_nWritten));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (n < 0)
            ::_exit(0); // the editor is gone
        m_nWritten += qsizetype(n);
        m_nLastWriteMs = VideoTime::NowMs();
    }
}

// Waits until everything is written (the last words before leaving).
void COutput::Drain()
{
    while (Waiting())
    {
        Flush();
        pollfd out{STDOUT_FILENO, POLLOUT, 0};
        if (Waiting())
            ::poll(&out, 1, 1000);
    }
}
