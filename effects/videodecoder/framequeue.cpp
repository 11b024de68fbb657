/*
 * Passes decoded pictures from the decoding thread to the pacing loop through a fixed ring of
 * places, guarded by one mutex. Each place keeps its own AVFrame for the queue's life, and
 * pictures move their frame references into and out of it, so nothing is allocated per picture.
 * Put blocks on m_room until a Pop, Wake or Close notifies it.
 */
#include "effects/videodecoder/framequeue.h"

CFrameQueue::CFrameQueue(int places, std::function<void()> wake)
    : m_wake(std::move(wake)), m_places(size_t(places))
{
    for (CPicture& place : m_places)
        place.pFrame = av_frame_alloc();
}

CFrameQueue::~CFrameQueue()
{
    for (CPicture& place : m_places)
        av_frame_free(&place.pFrame);
}

bool CFrameQueue::Put(const CPicture& picture, AVFrame* frame, const std::function<bool()>& stale)
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_room.wait(lock, [&] { return m_bClosed || stale() || m_nCount < m_places.size(); });
        CPicture& place = m_places[(m_nFirst + m_nCount) % m_places.size()];
        AVFrame* own = place.pFrame;
        if (m_bClosed || stale() || !own)
        {
            if (frame)
                av_frame_unref(frame);
            return false;
        }
        place = picture;
        // Copying the picture overwrote pFrame, so the place's own frame is put back before it
        // takes the caller's reference.
        place.pFrame = own;
        av_frame_unref(own);
        if (frame)
            av_frame_move_ref(own, frame);
        ++m_nCount;
    }
    m_wake();
    return true;
}

CPicture* CFrameQueue::Peek()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nCount > 0 ? &m_places[m_nFirst] : nullptr;
}

void CFrameQueue::Pop(AVFrame* into)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_nCount == 0)
            return;
        AVFrame* frame = m_places[m_nFirst].pFrame;
        if (into)
        {
            av_frame_unref(into);
            av_frame_move_ref(into, frame);
        }
        else
            av_frame_unref(frame);
        m_nFirst = (m_nFirst + 1) % m_places.size();
        --m_nCount;
    }
    m_room.notify_all();
}

void CFrameQueue::Wake()
{
    {
        // Taking the lock first means a Put between its stale check and its wait cannot miss this
        // notify.
        std::lock_guard<std::mutex> lock(m_mutex);
    }
    m_room.notify_all();
}

void CFrameQueue::Close()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bClosed = true;
    }
    m_room.notify_all();
}
