#pragma once

#include "interfaces/ftdi/ftdriver.h"
#include "interfaces/usblink.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// What an interface's I/O thread knows of its device, with the meanings of CGTDevice's fields.
struct CDeviceIoState
{
    FT_HANDLE handle = nullptr;
    int nErrorCount = 0;
    bool bNotResponding = false;
    ulong ulPid = 0;
    QByteArray serialNumber;
};

// One tick's frames for one interface: the levels of each output port (a port without them sends
// nothing), and whether port A reads the stand-alone inputs back.
struct CDeviceFrames
{
    quint64 tick = 0;
    bool bPortA = false;
    bool bPortB = false;
    bool bReadBack = false;
    uchar levelsA[512];
    uchar levelsB[512];
};

// What the thread hands back to the GUI thread, gathered since it was last taken.
struct CDeviceIoNews
{
    bool bStateChanged = false; // `state` is the thread's latest
    CDeviceIoState state;
    bool bReopened = false; // the interface was opened again: its driver information and version
    bool bInfoRead = false; // else `info` is empty: the record keeps what it had
    FtDeviceInfo info;
    bool bVersionRead = false;
    uchar ucVersion[4] = {0, 0, 0, 0};
    // Each read-back of the stand-alone inputs, oldest first: button, remote, contact, or none
    // when it got no good answer.
    struct CReadBack
    {
        bool bAnswered = false;
        std::array<uchar, 3> inputs = {0, 0, 0};
    };
    QList<CReadBack> inputs;

    bool IsEmpty() const { return !bStateChanged && !bReopened && inputs.isEmpty(); }
};

// The I/O thread of one interface, owned by the interface manager. The GUI thread hands it each
// tick's frames (Post); the thread does the exchange: the frames, the read-back of the inputs, the
// reply wait, the failure count and the closing after ten failed writes, the reopening 199 ticks
// after a closing and, for an interface that stopped answering, the probe on the same cadence that
// reopens it once it answers. A thread still busy when the next frames come takes the newest ones;
// the older are dropped (an interface keeps the last levels anyway), and a read-back asked for in
// between is kept. Results go back as news (TakeNews) and a call of onNews, from the thread.
//
// The thread never touches the show or the device record: the manager copies the record's state in
// when it starts the thread and at every Resume, and out at every Pause, while the thread stands
// still.
class CDeviceIo
{
public:
    CDeviceIo(const CDeviceIoState& state, quint64 lastTick, std::function<void()> onNews);
    // Stops the thread: a reply wait or a settle in progress ends early.
    ~CDeviceIo();
    CDeviceIo(const CDeviceIo&) = delete;
    CDeviceIo& operator=(const CDeviceIo&) = delete;

    // Hands over the frames of a tick without waiting for the thread.
    void Post(const CDeviceFrames& frames);
    // Makes the thread stand still and waits until it does: it gives up a reply wait or a settle in
    // progress (a write already started ends first). Until Resume, State() may be read and changed.
    void Pause();
    // Lets the thread go on from `lastTick` (ticks while it stood still do not count).
    void Resume(quint64 lastTick);
    CDeviceIoState& State() { return m_state; }
    // Moves the news gathered so far into `news`; false when there was none.
    bool TakeNews(CDeviceIoNews& news);
    // Waits until the thread has handled every frame posted, or stands still; false when
    // `timeoutMs` of real time passed first.
    bool WaitIdle(int timeoutMs);

private:
    void Run();
    void Handle(const CDeviceFrames& frames);
    void Send(int port, bool readBack, const uchar* levels);
    void Reopen();
    void Probe();
    // Opens the port by serial number and waits its settle; null when either failed.
    FT_HANDLE OpenPort();
    // A configuration exchange with its reply, then the pause after a good one.
    CUsbLink::eExchange Transmit();
    CUsbLink::eExchange ReadVersion(uchar version[4]);
    void CloseHandle();
    void StateChanged();
    void Publish(const std::function<void(CDeviceIoNews&)>& fill);

    CDeviceIoState m_state;
    quint64 m_nLastTick;
    CUsbLink m_link;
    std::function<void()> m_onNews;

    std::mutex m_mutex;
    std::condition_variable m_wake;    // the thread: frames, a pause or the stop
    std::condition_variable m_changed; // the GUI thread: idle, or standing still
    CDeviceFrames m_mail;
    bool m_bMail = false;
    bool m_bBusy = false;
    bool m_bPause = false;
    bool m_bParked = false;
    bool m_bStop = false;
    std::atomic<bool> m_interrupt{false};
    CDeviceIoNews m_news;
    std::thread m_thread;
};
