#include "effects/videodecoder/callwatch.h"

#include <sys/syscall.h>
#include <unistd.h>

void CCallWatch::Attach()
{
    m_nTask = pid_t(::syscall(SYS_gettid));
}

void CCallWatch::Begin(int serial)
{
    // The serial is that of the call about to be marked under way.
    m_nSerial = serial;
    m_nCount.fetch_add(1);
}

void CCallWatch::End()
{
    m_nCount.fetch_add(1);
}

CCallWatch::CMarks CCallWatch::Marks() const
{
    CMarks marks;
    for (;;)
    {
        const uint64_t before = m_nCount.load();
        if (before % 2 == 0)
            return marks;
        marks.nSerial = m_nSerial.load();
        // The call ended (and maybe another began) meanwhile: look again.
        if (m_nCount.load() != before)
            continue;
        marks.bCall = true;
        marks.nCall = before;
        return marks;
    }
}
