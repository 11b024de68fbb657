#pragma once

#include <QByteArray>

#include <cstdint>
#include <deque>

// What goes to the editor: messages and pictures in the order given, with at most one picture
// waiting; a newer picture replaces the one waiting, which leaves its place in the order. So the
// decoder's memory stays flat whatever the editor's pace. Nothing waits on the editor: a busy
// editor costs dropped pictures, never a decoder that cannot answer.
class COutput
{
public:
    COutput();

    void Picture(const QByteArray& message);
    void Send(char kind, const QByteArray& payload = QByteArray());
    bool Waiting() const { return m_nWritten < m_writing.size() || !m_queue.empty(); }
    // When something last went out.
    int64_t LastWriteMs() const { return m_nLastWriteMs; }

    // Writes what the pipe takes now.
    void Flush();
    // Waits until everything is written (the last words before leaving).
    void Drain();

private:
    struct CItem
    {
        QByteArray bytes;
        bool bPicture;
    };
    std::deque<CItem> m_queue;
    QByteArray m_writing;
    qsizetype m_nWritten = 0;
    int64_t m_nLastWriteMs = 0;
};
