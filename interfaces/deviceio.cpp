#include "interfaces/deviceio.h"

#include "base/gtclock.h"
#include "interfaces/usbmanager.h"

#include <cstring>

using namespace UsbPacket;

CDeviceIo::CDeviceIo(const CDeviceIoState& state, quint64 lastTick, std::function<void()> onNews)
    : m_state(state), m_nLastTick(lastTick), m_onNews(std::move(onNews))
{
    m_thread = std::thread([this] { Run(); });
}

CDeviceIo::~CDeviceIo()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
        m_interrupt = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void CDeviceIo::Post(const CDeviceFrames& frames)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A read-back asked for by a frame that is dropped still happens, with the newer levels.
        const bool readBack = m_bMail && m_mail.bReadBack;
        m_mail = frames;
        m_mail.bReadBack = m_mail.bReadBack || readBack;
        m_bMail = true;
    }
    m_wake.notify_one();
}

void CDeviceIo::Pause()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_bPause = true;
    m_interrupt = true;
    m_wake.notify_one();
    m_changed.wait(lock, [this] { return m_bParked; });
}

void CDeviceIo::Resume(quint64 lastTick)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_nLastTick = lastTick;
        m_bPause = false;
        // Going on from now: a wait for idleness must not take the thread for still standing.
        m_bParked = false;
        m_interrupt = m_bStop;
        // Frames posted before the pause are older than anything the state now says.
        m_bMail = false;
    }
    m_wake.notify_one();
}

bool CDeviceIo::TakeNews(CDeviceIoNews& news)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_news.IsEmpty())
        return false;
    news = std::move(m_news);
    m_news = CDeviceIoNews();
    return true;
}

bool CDeviceIo::WaitIdle(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [this] { return m_bParked || (!m_bMail && !m_bBusy); });
}

void CDeviceIo::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        m_wake.wait(lock, [this] { return m_bStop || m_bPause || m_bMail; });
        if (m_bStop)
            break;
        if (m_bPause)
        {
            m_bParked = true;
            m_changed.notify_all();
            m_wake.wait(lock, [this] { return m_bStop || !m_bParked; });
            continue;
        }
        const CDeviceFrames frames = m_mail;
        m_bMail = false;
        m_bBusy = true;
        lock.unlock();
        Handle(frames);
        lock.lock();
        m_bBusy = false;
        m_changed.notify_all();
    }
    m_bParked = true;
    m_changed.notify_all();
}

void CDeviceIo::Handle(const CDeviceFrames& frames)
{
    const qint64 ticks = qint64(frames.tick - m_nLastTick);
    m_nLastTick = frames.tick;
    CDeviceIoState& s = m_state;
    if (s.nErrorCount >= 0)
    {
        if (frames.bPortA)
            Send(0, frames.bReadBack, frames.levelsA);
        if (frames.bPortB && s.nErrorCount >= 0)
            Send(1, false, frames.levelsB);
        return;
    }
    // Closed, or not responding: counted down once per tick, then reopened or probed.
    s.nErrorCount = int(qMax<qint64>(CUSBManager::kReopenCount, s.nErrorCount - ticks));
    if (s.nErrorCount > CUSBManager::kReopenCount)
        return;
    if (s.bNotResponding)
        Probe();
    else
        Reopen();
}

void CDeviceIo::Send(int port, bool readBack, const uchar* levels)
{
    CDeviceIoState& s = m_state;
    m_link.BuildDmxFrame(port, readBack, levels);
    CDeviceIoNews::CReadBack answer;
    const CUsbLink::eExchange result =
        m_link.Exchange(s.handle, readBack, CUsbLink::kReplyTimeoutMs, &m_interrupt);
    switch (result)
    {
    case CUsbLink::ExchangeOk:
        s.nErrorCount = 0;
        if (readBack && m_link.RxPayloadLength() >= 3)
        {
            answer.bAnswered = true;
            memcpy(answer.inputs.data(), m_link.RxPayload(), 3);
        }
        break;
    case CUsbLink::ExchangeNotSent:
        if (++s.nErrorCount >= CUSBManager::kMaxFailedWrites)
        {
            s.nErrorCount = -1;
            CloseHandle();
            StateChanged();
        }
        break;
    case CUsbLink::ExchangeBadReply:
        s.nErrorCount = 0;
        break;
    case CUsbLink::ExchangeTimedOut:
        // Kept open, so that a firmware update can still reach it, and probed from now on.
        s.bNotResponding = true;
        s.nErrorCount = -1;
        StateChanged();
        break;
    case CUsbLink::ExchangeInterrupted:
        break;
    }
    if (readBack && result != CUsbLink::ExchangeInterrupted)
        Publish([&answer](CDeviceIoNews& news) { news.inputs.append(answer); });
}

FT_HANDLE CDeviceIo::OpenPort()
{
    // The product id is the calling thread's own choice in the driver layer.
    FT_SetVIDPID(quint32(CUSBManager::kVendorId), quint32(m_state.ulPid));
    FT_HANDLE handle = CUSBManager::OpenPortBySerial(m_state.serialNumber);
    if (!handle)
        return nullptr;
    CGTElapsed settle;
    settle.start();
    for (qint64 left = CUSBManager::kOpenSettleMs; left > 0;
         left = CUSBManager::kOpenSettleMs - settle.elapsed())
    {
        if (m_interrupt)
        {
            FT_Close(handle);
            return nullptr;
        }
        GTSleep(int(qMin<qint64>(left, 10)));
    }
    return handle;
}

void CDeviceIo::CloseHandle()
{
    if (m_state.handle)
        FT_Close(m_state.handle);
    m_state.handle = nullptr;
}

CUsbLink::eExchange CDeviceIo::Transmit()
{
    const CUsbLink::eExchange result =
        m_link.Exchange(m_state.handle, true, CUsbLink::kReplyTimeoutMs, &m_interrupt);
    if (result == CUsbLink::ExchangeOk)
        GTSleep(CUSBManager::kPauseMs);
    return result;
}

CUsbLink::eExchange CDeviceIo::ReadVersion(uchar version[4])
{
    m_link.SetGenericTransmitBuffer();
    m_link.SetReadRequest(kReadFirmwareVersion, kFirmwareCommand, kGroupFirmware);
    CUsbLink::eExchange result = Transmit();
    if (result == CUsbLink::ExchangeOk && m_link.RxPayloadLength() < 4)
        result = CUsbLink::ExchangeBadReply; // an answer to some other request
    if (result == CUsbLink::ExchangeOk)
        memcpy(version, m_link.RxPayload(), 4);
    return result;
}

void CDeviceIo::Reopen()
{
    // As CUSBManager::OpenDevice opens a listed device again, on this thread.
    CDeviceIoState& s = m_state;
    const bool wasNotResponding = s.bNotResponding;
    CloseHandle();
    s.nErrorCount = 0;
    s.bNotResponding = false;
    s.handle = OpenPort();
    if (!s.handle)
    {
        // Stopped for a pause: tried again as soon as the thread goes on.
        s.nErrorCount = m_interrupt ? CUSBManager::kReopenCount : -1;
        if (wasNotResponding)
            StateChanged();
        return;
    }
    FtDeviceInfo info;
    const bool infoRead = FT_GetDeviceInfo(s.handle, &info) == FT_OK;
    m_link.InitTransmitBuffer(kOpenInterface, kConfigCommand, kGroupConfig, 0);
    CUsbLink::eExchange result = Transmit();
    uchar version[4] = {0, 0, 0, 0};
    bool versionRead = false;
    if (result == CUsbLink::ExchangeOk)
    {
        const CUsbLink::eExchange read = ReadVersion(version);
        versionRead = read == CUsbLink::ExchangeOk;
        // A version that times out makes the interface one that does not answer; a broken reply
        // leaves it open with the version unknown.
        if (read == CUsbLink::ExchangeTimedOut || read == CUsbLink::ExchangeInterrupted)
            result = read;
    }
    if (result == CUsbLink::ExchangeOk)
    {
        Publish(
            [&](CDeviceIoNews& news)
            {
                news.bReopened = true;
                news.bInfoRead = infoRead;
                news.info = info;
                news.bVersionRead = versionRead;
                memcpy(news.ucVersion, version, 4);
            });
        StateChanged();
        return;
    }
    if (result == CUsbLink::ExchangeTimedOut)
    {
        // Kept with its handle for a firmware update, and probed again.
        s.bNotResponding = true;
        s.nErrorCount = -1;
        StateChanged();
        return;
    }
    CloseHandle();
    s.nErrorCount = result == CUsbLink::ExchangeInterrupted ? CUSBManager::kReopenCount : -1;
    if (wasNotResponding)
        StateChanged();
}

void CDeviceIo::Probe()
{
    // Only the opening's information request, never DMX: the interface is reopened once it answers.
    CDeviceIoState& s = m_state;
    if (!s.handle)
    {
        s.handle = OpenPort();
        if (!s.handle)
        {
            s.nErrorCount = m_interrupt ? CUSBManager::kReopenCount : -1;
            return;
        }
    }
    uchar version[4];
    const CUsbLink::eExchange result = ReadVersion(version);
    if (result == CUsbLink::ExchangeOk)
    {
        Reopen();
        return;
    }
    // Gone from the bus: its port is opened afresh by the next probe.
    if (result == CUsbLink::ExchangeNotSent)
        CloseHandle();
    s.nErrorCount = result == CUsbLink::ExchangeInterrupted ? CUSBManager::kReopenCount : -1;
}

void CDeviceIo::StateChanged()
{
    const CDeviceIoState state = m_state;
    Publish(
        [&state](CDeviceIoNews& news)
        {
            news.bStateChanged = true;
            news.state = state;
        });
}

void CDeviceIo::Publish(const std::function<void(CDeviceIoNews&)>& fill)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        fill(m_news);
    }
    if (m_onNews)
        m_onNews();
}
