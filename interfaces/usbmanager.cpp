/*
 * Keeps the list of interface records (listDevices) and runs the GUI thread's exchanges with them
 * through the CUsbLink frame steps and buffers. Each record in the list is also given a CDeviceIo
 * thread (m_io) by WriteDmxLevels, which posts it the DMX levels once per tick. A GUI exchange
 * must hold a CIoPause: the first pause hands the thread's handle and error state over to the
 * record, and the last one hands them back and resumes the thread. Threads report reopenings,
 * state changes and read-back inputs as news. PostNews queues a single CollectNews onto the
 * manager's own thread, which applies the news to the records and emits DeviceStateChanged. In
 * nErrorCount, 0 or more means open and counts failed writes in a row, and -1 means closed or not
 * responding.
 */
#include "interfaces/usbmanager.h"

#include "base/gtclock.h"
#include "interfaces/deviceio.h"
#include "interfaces/saconfig.h"

#include <QDebug>
#include <QRegularExpression>
#include <cstring>

using namespace UsbPacket;

CUSBManager::CUSBManager()
{
    // The date tables are filled once, when the manager is built.
    SetDefaultSummerDates();
}

CUSBManager::~CUSBManager()
{
    // CloseAllDevices stops every I/O thread first. Only then are the ports still pre-opened but
    // never taken closed.
    CloseAllDevices();
    ClosePorts();
}

// ---------------------------------------------------------------------------------------------
// Exchanges of the GUI thread

int CUSBManager::SendReceiveData(int index, bool waitReply, bool useTimeout)
{
    if (!IsValid(index))
        return UsbNotSent;
    // The device's own thread stands aside meanwhile.
    CIoPause pause(*this, index);
    // The record is read after the pause, because HandOver has just copied the thread's handle and
    // error count into it.
    CGTDevice* device = listDevices[index];
    if (device->nErrorCount < 0 || usTxLength > kMaxPayload)
        return UsbNotSent;
    // useTimeout chooses kReplyTimeoutMs (5000) or kEraseTimeoutMs.
    switch (Exchange(device->ftHandle, waitReply, useTimeout ? kReplyTimeoutMs : kEraseTimeoutMs))
    {
    case ExchangeOk:
        device->nErrorCount = 0;
        return UsbOk;
    case ExchangeNotSent:
        // Each refused write counts. After kMaxFailedWrites in a row, the record is marked closed,
        // and CloseDevice then only closes its port and keeps the record.
        if (++device->nErrorCount >= kMaxFailedWrites)
        {
            device->nErrorCount = -1;
            CloseDevice(index);
        }
        return UsbNotSent;
    case ExchangeBadReply:
        // A broken reply still shows that the interface is there, so the count starts over.
        device->nErrorCount = 0;
        return UsbNoReply;
    case ExchangeTimedOut:
    case ExchangeInterrupted:
        break;
    }
    // A time-out or an interruption marks the device not responding and closed but keeps its
    // handle, so StateOf reports it as 2.
    device->bNotResponding = true;
    device->nErrorCount = -1;
    return UsbNoReply;
}

bool CUSBManager::TransmitBuffer(int index, bool useTimeout)
{
    // The reply is always awaited. The pause of kPauseMs follows only a success.
    if (SendReceiveData(index, true, useTimeout) != UsbOk)
        return false;
    GTSleep(kPauseMs);
    return true;
}

bool CUSBManager::ReceiveBuffer(int index, uchar command, int commandByte, uchar group, bool newHeader,
                                int minReplyLength)
{
    // With newHeader false, header bytes the caller wrote beforehand are kept. minReplyLength is
    // compared with the payload length that the reply's header declares.
    if (newHeader)
        SetGenericTransmitBuffer();
    SetReadRequest(command, commandByte, group);
    if (SendReceiveData(index, true, true) != UsbOk)
        return false;
    if (RxPayloadLength() < minReplyLength)
        return false;
    GTSleep(kPauseMs);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Driver

void CUSBManager::SetPid(ulong pid)
{
    // Later listing and opening calls of the driver look for this vendor and product id.
    FT_SetVIDPID(quint32(kVendorId), quint32(pid));
}

int CUSBManager::GetNumberOfConnectedDevices()
{
    quint32 count = 0;
    // A driver failure counts as no device.
    return FT_ListDevices(&count) == FT_OK ? int(count) : 0;
}

int CUSBManager::FindDevice(const QByteArray& serialNumber) const
{
    // The serial is cut to what the record's field can hold without its terminator, so a longer
    // serial still matches its stored form. An empty serial matches nothing.
    const QByteArray stored = serialNumber.left(int(sizeof CGTDevice::szSerialNumber) - 1);
    for (int i = 0; i < listDevices.size(); ++i)
        if (!stored.isEmpty() && listDevices[i]->SerialNumber() == stored)
            return i;
    return -1;
}

int CUSBManager::CountAccessDenied()
{
    int denied = 0;
    // Both product ids are tried in turn, so the driver is left set to kPidStandAlone. Callers
    // that rely on SetPid must set it again.
    for (const ulong pid : {kPidDmx, kPidStandAlone})
    {
        FT_SetVIDPID(quint32(kVendorId), quint32(pid));
        quint32 count = 0;
        if (FT_CreateDeviceInfoList(&count) != FT_OK)
            continue;
        for (quint32 i = 0; i < count; ++i)
        {
            FtDeviceInfo info;
            if (FT_GetDeviceInfoDetail(i, &info) == FT_OK && (info.ulFlags & FT_FLAGS_ACCESS_DENIED))
                ++denied;
        }
    }
    return denied;
}

QString CUSBManager::AccessDeniedMessage(int count)
{
    return QStringLiteral(
               "%1 Glow Tamer interface(s) connected, but this user may not open them.\n"
               "Install the udev rule scripts/udev/60-glowtamer.rules with \"sudo scripts/setup\", "
               "then unplug and plug the interfaces again (README, section \"Interfaces for a "
               "normal user\").")
        .arg(count);
}

QList<QByteArray> CUSBManager::GetUnlistedSerialNumbers()
{
    // Serials are listed for the product id set last. Duplicates and devices already in
    // listDevices are skipped.
    QList<QByteArray> serials;
    quint32 count = 0;
    if (FT_CreateDeviceInfoList(&count) != FT_OK)
        return serials;
    for (quint32 i = 0; i < count; ++i)
    {
        FtDeviceInfo info;
        // A device whose serial number cannot be read cannot be reopened either: it is left alone.
        if (FT_GetDeviceInfoDetail(i, &info) == FT_OK && !info.serialNumber.isEmpty() &&
            FindDevice(info.serialNumber) < 0 && !serials.contains(info.serialNumber))
            serials.append(info.serialNumber);
    }
    return serials;
}

FT_HANDLE CUSBManager::OpenComPort(int index, const QByteArray& serialNumber)
{
    // A listed index always uses the record's serial and ignores the argument.
    return OpenPortBySerial(IsValid(index) ? listDevices[index]->SerialNumber() : serialNumber);
}

FT_HANDLE CUSBManager::OpenPortBySerial(const QByteArray& serial)
{
    if (serial.isEmpty())
        return nullptr;
    FT_HANDLE handle = nullptr;
    if (FT_OpenEx(serial, FT_OPEN_BY_SERIAL_NUMBER, &handle) != FT_OK || !handle)
        return nullptr;
    // 2000 ms read and write time-outs and 576-byte USB transfers. If either setting fails, the
    // handle is closed and null is returned. The result of the purge that follows is not checked.
    if (FT_SetTimeouts(handle, 2000, 2000) != FT_OK || FT_SetUSBParameters(handle, 576, 576) != FT_OK)
    {
        FT_Close(handle);
        return nullptr;
    }
    FT_Purge(handle, FT_PURGE_RX | FT_PURGE_TX);
    return handle;
}

bool CUSBManager::CloseComPort(FT_HANDLE handle)
{
    return FT_Close(handle) == FT_OK;
}

void CUSBManager::GetDeviceInfos(int index)
{
    if (!IsValid(index))
        return;
    FtDeviceInfo info;
    if (FT_GetDeviceInfo(listDevices[index]->ftHandle, &info) == FT_OK)
        ApplyDeviceInfo(index, info);
}

void CUSBManager::ApplyDeviceInfo(int index, const FtDeviceInfo& info)
{
    CGTDevice* device = listDevices[index];
    device->ulFtType = info.ulType;
    device->ulFtId = info.ulId;
    device->ulFtLocId = info.ulLocId;
    // A serial the record already holds is kept when the driver reports none.
    if (!info.serialNumber.isEmpty())
        device->SetSerialNumber(info.serialNumber);
    device->SetDescription(info.description);
    qDebug().nospace() << " Device = " << index << " Flags = " << Qt::hex << info.ulFlags
                       << " Type = " << info.ulType << " ID = " << info.ulId << " LocId = " << info.ulLocId
                       << " SerialNumber = " << device->szSerialNumber
                       << " Description = " << device->szDescription
                       << " Handle = " << static_cast<const void*>(device->ftHandle)
                       << " Dev Handle = " << static_cast<const void*>(device->ftHandle);
}

int CUSBManager::GetSerialNumber(int index)
{
    // index is a position in the driver's device list, not in listDevices. The serial is read as
    // decimal: "12345" gives 12345, while "A1" or any failure gives 0.
    quint32 count = 0;
    FtDeviceInfo info;
    if (index < 0 || FT_CreateDeviceInfoList(&count) != FT_OK ||
        FT_GetDeviceInfoDetail(quint32(index), &info) != FT_OK)
        return 0;
    bool ok = false;
    const int number = info.serialNumber.toInt(&ok, 10);
    return ok ? number : 0;
}

// ---------------------------------------------------------------------------------------------
// Devices

bool CUSBManager::OpenDevice(int index, ulong pid, const QByteArray& serialNumber)
{
    // index is either a listed record to reopen or exactly listDevices.size() for a new record;
    // anything else is refused.
    const bool listed = IsValid(index);
    if (!listed && index != listDevices.size())
        return false;
    CGTDevice* device = listed ? listDevices[index] : nullptr;
    // A listed device's thread stands still meanwhile, and its state is the record's.
    std::unique_ptr<CIoPause> pause(listed ? new CIoPause(*this, index) : nullptr);
    QByteArray serial = serialNumber;
    FT_HANDLE handle = nullptr;
    if (device)
    {
        // Only a closed record (-1) can be reopened.
        if (device->nErrorCount >= 0)
            return false;
        // The reset comes first because SendReceiveData refuses a record whose nErrorCount is
        // below 0, and the open and recognition exchanges below need it.
        device->nErrorCount = 0;
        device->bNotResponding = false;
        // A device that stopped answering still holds its handle: give it up before reopening.
        if (device->ftHandle)
        {
            CloseComPort(device->ftHandle);
            device->ftHandle = nullptr;
        }
    }
    else
    {
        // Without a serial, the first unlisted device is taken.
        if (serial.isEmpty())
        {
            const QList<QByteArray> unlisted = GetUnlistedSerialNumbers();
            if (unlisted.isEmpty())
                return false;
            serial = unlisted.first();
        }
        if (FindDevice(serial) >= 0)
            return false; // never opened twice
        // A port opened and settled beforehand (OpenPorts).
        for (int k = 0; k < m_preopened.size(); ++k)
            if (m_preopened[k].serialNumber == serial)
                handle = m_preopened.takeAt(k).handle;
    }

    // A pre-opened port has already waited its settle time in OpenPorts, so only a port opened
    // fresh sleeps here.
    if (!handle)
    {
        handle = OpenComPort(index, serial);
        if (!handle)
        {
            if (device)
                device->nErrorCount = -1;
            return false;
        }
        GTSleep(kOpenSettleMs);
    }

    if (device)
        device->ftHandle = handle;
    else
    {
        device = new CGTDevice;
        device->ftHandle = handle;
        device->ulPid = pid;
        device->SetSerialNumber(serial);
        listDevices.append(device);
    }
    // For a new record, index equals the old list size, which is where the append just put it.
    GetDeviceInfos(index);

    // isNew is true only for a new record, so its port modes are set to their defaults.
    if (OpenInterface(index) && RecogniseDevice(index, !listed))
        return true;
    // This also holds for a new record: it stays in the list, closed by SendReceiveData, with its
    // handle.
    if (device->bNotResponding)
        return false; // kept with its handle so that its firmware can be updated
    CloseComPort(device->ftHandle);
    device->ftHandle = nullptr;
    // A listed record stays, closed. A new one is taken out of the list and deleted.
    if (listed)
        device->nErrorCount = -1;
    else
    {
        listDevices.removeAt(index);
        delete device;
    }
    return false;
}

void CUSBManager::OpenPorts(const QList<ulong>& pids)
{
    CGTElapsed clock;
    clock.start();
    qint64 lastOpened = -1;
    for (ulong pid : pids)
    {
        SetPid(pid);
        for (const QByteArray& serial : GetUnlistedSerialNumbers())
        {
            bool known = false;
            for (const CPreopenedPort& port : m_preopened)
                known = known || port.serialNumber == serial;
            if (known)
                continue;
            if (FT_HANDLE handle = OpenPortBySerial(serial))
            {
                m_preopened.append({serial, handle});
                lastOpened = clock.elapsed();
            }
        }
    }
    // Each port gets its whole settle, counted from the last one opened.
    if (lastOpened >= 0)
        GTSleep(int(qMax<qint64>(0, lastOpened + kOpenSettleMs - clock.elapsed())));
}

void CUSBManager::ClosePorts()
{
    // Ports that no OpenDevice took are closed and forgotten.
    for (const CPreopenedPort& port : m_preopened)
        CloseComPort(port.handle);
    m_preopened.clear();
}

bool CUSBManager::RecogniseDevice(int index, bool isNew)
{
    listDevices[index]->nModel = listDevices[index]->ulPid == kPidStandAlone ? 2 : 1;
    const bool versionRead = ReadFirmwareVersion(index);
    // An unreadable version on a device that still answers is not a failure: recognition goes on
    // without it.
    if (!versionRead && listDevices[index]->bNotResponding)
        return false;
    ApplyRecognition(index, versionRead, isNew);
    return true;
}

void CUSBManager::ApplyRecognition(int index, bool versionRead, bool isNew)
{
    CGTDevice* device = listDevices[index];
    device->nModel = device->ulPid == kPidStandAlone ? 2 : 1;
    const QString description = QString::fromLatin1(device->szDescription).trimmed();
    // A description containing "1024" marks an interface with a second port.
    device->bSecondPort = description.contains(QLatin1String("1024"));
    // IsStandAloneVK01 looks at ucFirmwareVersion, which is shared, so this has to follow the
    // version read of this same device.
    const bool standAlone = device->nModel == 2 || (versionRead && IsStandAloneVK01());
    // An existing configuration is kept. A device that is not stand-alone loses its configuration.
    if (standAlone && !device->pSaConfig)
        AddStandAloneConfig(device);
    else if (!standAlone)
    {
        delete device->pSaConfig;
        device->pSaConfig = nullptr;
    }
    device->bStandAlone = standAlone;
    device->bSaTrigger = versionRead && IsStandAloneTrigger(device);

    if (!description.isEmpty())
        device->strDisplayName = description;
    else
        device->strDisplayName =
            device->nModel == 2 ? QStringLiteral("Glow Tamer Stand Alone") : QStringLiteral("Glow Tamer 512");
    // strDeviceName always holds the name of the device recognised last.
    strDeviceName = device->strDisplayName;
    device->strSortKey = device->strDisplayName;
    // Up to 9 trailing digits of the serial give the secondary sort key, which keeps toInt within
    // int: "AB00123" gives 123, and a serial without digits gives -1.
    static const QRegularExpression trailingNumber(QStringLiteral("(\\d{1,9})$"));
    const QRegularExpressionMatch match = trailingNumber.match(QString::fromLatin1(device->SerialNumber()));
    device->nSortKey = match.hasMatch() ? match.captured(1).toInt() : -1;

    if (isNew)
    {
        // Mode 2 is the mode that WriteDmxLevels sends levels for; port B gets 0 when the
        // interface has no second port.
        device->nModeA = 2;
        device->nModeB = device->bSecondPort ? 2 : 0;
    }
}

bool CUSBManager::CloseDevice(int index)
{
    if (!IsValid(index))
        return false;
    CGTDevice* device = listDevices[index];
    // The record holds the device's latest state while its thread stands still.
    CIoPause pause(*this, index);
    // A closed record only loses its port; it stays in the list.
    if (device->nErrorCount < 0)
    {
        const bool closed = CloseComPort(device->ftHandle);
        device->ftHandle = nullptr;
        return closed;
    }
    // If the interface does not acknowledge the close, nothing changes.
    if (!CloseInterface(index))
        return false;
    // The pause is held here, so StopIo does not hand over a second time.
    StopIo(device);
    FT_HANDLE handle = device->ftHandle;
    listDevices.removeAt(index);
    delete device;
    return CloseComPort(handle);
}

void CUSBManager::CloseAllDevices()
{
    // The threads stop before any handle closes, so no thread writes to a closed port.
    StopAllIo();
    for (int i = 0; i < listDevices.size(); ++i)
    {
        CGTDevice* device = listDevices[i];
        // Only open devices are told to close their interface.
        if (device->nErrorCount >= 0)
            CloseInterface(i);
        // Closed and not-responding devices may still hold a handle: it goes too.
        if (device->ftHandle)
            CloseComPort(device->ftHandle);
        device->ftHandle = nullptr;
    }
    qDeleteAll(listDevices);
    listDevices.clear();
}

void CUSBManager::SortDevices()
{
    // Insertion sort by display name, then by the serial's trailing number. A device goes after
    // every device with equal keys, so ties keep their order.
    if (listDevices.size() < 2)
        return;
    QList<CGTDevice*> sorted;
    for (CGTDevice* device : listDevices)
    {
        int at = 0;
        while (at < sorted.size())
        {
            const CGTDevice* placed = sorted[at];
            if (placed->strSortKey > device->strSortKey ||
                (placed->strSortKey == device->strSortKey && placed->nSortKey > device->nSortKey))
                break;
            ++at;
        }
        sorted.insert(at, device);
    }
    listDevices = sorted;
}

void CUSBManager::SetDefaultUniverses(int universeCount)
{
    // A show has at least one universe; anything less would divide by zero.
    const int n = qMax(1, universeCount);
    int universe = 0;
    for (CGTDevice* device : listDevices)
    {
        device->nUniverseA = universe;
        universe = (universe + 1) % n;
        if (device->bSecondPort)
        {
            device->nUniverseB = universe;
            universe = (universe + 1) % n;
        }
        // Stand-alone configurations mirror the universes just assigned.
        if (device->bStandAlone && device->pSaConfig)
        {
            device->pSaConfig->nUniverse1 = device->nUniverseA;
            if (device->bSecondPort)
                device->pSaConfig->nUniverse2 = device->nUniverseB;
        }
    }
}

void CUSBManager::ResetNbSaChannels()
{
    for (CGTDevice* device : listDevices)
        if (device->nErrorCount >= 0 && device->bStandAlone && device->pSaConfig)
        {
            device->pSaConfig->nNbChanU1 = 0;
            device->pSaConfig->nNbChanU2 = 0;
        }
}

void CUSBManager::AddStandAloneConfig(CGTDevice* device)
{
    if (!device)
        return;
    device->bStandAlone = true;
    // Any existing configuration is replaced. Two-port devices get nIOConfig 1. The trigger test
    // uses the firmware version read last.
    delete device->pSaConfig;
    device->pSaConfig = new CSaConfig;
    if (device->bSecondPort)
        device->pSaConfig->nIOConfig = 1;
    device->bSaTrigger = IsStandAloneTrigger(device);
}

uchar CUSBManager::InOutConfigByte(const CGTDevice& device)
{
    // Mode 1 counts as input. A two-port device whose port B is in mode 1 or 2 gives 0x40 plus 2
    // if A is an input, plus 1 if B is an input: A=1 and B=2 give 0x42. Any other device gives
    // 0x30, plus 1 if A is an input.
    const bool aIn = device.nModeA == 1;
    if (device.bSecondPort && (device.nModeB == 1 || device.nModeB == 2))
        return uchar(0x40 + (aIn ? 2 : 0) + (device.nModeB == 1 ? 1 : 0));
    return uchar(0x30 + (aIn ? 1 : 0));
}

// ---------------------------------------------------------------------------------------------
// Output, once per tick

QList<CSaTriggerInputs> CUSBManager::WriteDmxLevels(const uchar* const* buffers, int universes,
                                                    bool readTriggers)
{
    // News is collected first, so the records reflect what the threads last reported before frames
    // are posted.
    CollectNews();
    ++m_nTick;
    // Every 8th tick while asked, counted in nominal milliseconds.
    bool readBack = false;
    if (readTriggers)
    {
        // The read-back falls on the first multiple of kTickMs above 199, and the counter then
        // starts again from 0.
        cptTrigger += kTickMs;
        if (cptTrigger > 199)
        {
            cptTrigger = 0;
            readBack = true;
        }
    }
    // Threads of records that left the list some other way than through the manager.
    for (auto it = m_io.begin(); it != m_io.end();)
    {
        // A paused thread is erased and its handle closed afterwards, taken from its state before
        // the erase.
        if (listDevices.contains(const_cast<CGTDevice*>(it->first)))
            ++it;
        else
        {
            it->second->Pause();
            FT_HANDLE handle = it->second->State().handle;
            it = m_io.erase(it);
            if (handle)
                CloseComPort(handle);
        }
    }
    const auto universeOf = [buffers, universes](int mode, int universe)
    { return buffers && mode == 2 && universe >= 0 && universe < universes ? buffers[universe] : nullptr; };
    CDeviceFrames frames;
    // One frame set serves all devices, and the bPort flags tell which level arrays are valid for
    // each device.
    frames.tick = m_nTick;
    for (CGTDevice* device : listDevices)
    {
        // A long transfer has the interface: no output meanwhile.
        if (device->nPauseCount > 0)
            continue;
        const auto it = m_io.find(device);
        // A record without a thread gets one on its first tick.
        CDeviceIo* io = it != m_io.end() ? it->second.get() : StartIo(device);
        const uchar* a = universeOf(device->nModeA, device->nUniverseA);
        const uchar* b = universeOf(device->nModeB, device->nUniverseB);
        frames.bPortA = a != nullptr;
        frames.bPortB = b != nullptr;
        // A read-back rides only on a port-A frame, and only for devices that support triggers.
        frames.bReadBack = a && readBack && device->bSaTrigger;
        if (a)
            memcpy(frames.levelsA, a, 512);
        if (b)
            memcpy(frames.levelsB, b, 512);
        // Closed and silent interfaces get their ticks too: they count them towards reopening.
        io->Post(frames);
    }
    // Returns the inputs gathered since the last tick and empties the list.
    return std::exchange(m_pendingInputs, {});
}

bool CUSBManager::WaitIdle(int timeoutMs, int index)
{
    // Each thread is waited on even after another has timed out, because the call comes before `&&
    // idle`. An index below 0 means all threads, and an invalid index means none.
    bool idle = true;
    for (auto& entry : m_io)
        if (index < 0 || (IsValid(index) && entry.first == listDevices[index]))
            idle = entry.second->WaitIdle(timeoutMs) && idle;
    CollectNews();
    return idle;
}

// ---------------------------------------------------------------------------------------------
// The interfaces' threads

CDeviceIo* CUSBManager::StartIo(CGTDevice* device)
{
    // The thread starts from the record's own state. The callback lets the thread announce its
    // news.
    CDeviceIoState state;
    state.handle = device->ftHandle;
    state.nErrorCount = device->nErrorCount;
    state.bNotResponding = device->bNotResponding;
    state.ulPid = device->ulPid;
    state.serialNumber = device->SerialNumber();
    auto io = std::make_unique<CDeviceIo>(state, m_nTick - 1, [this] { PostNews(); });
    return (m_io[device] = std::move(io)).get();
}

void CUSBManager::StopIo(CGTDevice* device)
{
    const auto it = m_io.find(device);
    if (it == m_io.end())
        return;
    // A paused record has already been handed over, so it is not handed over again.
    if (device->nPauseCount == 0)
        HandOver(device);
    m_io.erase(it);
}

void CUSBManager::StopAllIo()
{
    for (CGTDevice* device : listDevices)
        StopIo(device);
    // Clearing also drops threads whose records are no longer listed.
    m_io.clear();
}

void CUSBManager::HandOver(CGTDevice* device)
{
    const auto it = m_io.find(device);
    if (it == m_io.end())
        return;
    CDeviceIo* io = it->second.get();
    // The thread is paused before its state is read. Pending news is applied first, so the state
    // copied afterwards is the thread's latest.
    io->Pause();
    CDeviceIoNews news;
    if (io->TakeNews(news))
        ApplyNews(device, news);
    const CDeviceIoState& state = io->State();
    device->ftHandle = state.handle;
    device->nErrorCount = state.nErrorCount;
    device->bNotResponding = state.bNotResponding;
}

void CUSBManager::HandBack(CGTDevice* device)
{
    const auto it = m_io.find(device);
    if (it == m_io.end())
        return;
    // The product id and serial go back too, since reopening or SetFirmwareVersion may have
    // changed them. The thread resumes at the current tick.
    CDeviceIoState& state = it->second->State();
    state.handle = device->ftHandle;
    state.nErrorCount = device->nErrorCount;
    state.bNotResponding = device->bNotResponding;
    state.ulPid = device->ulPid;
    state.serialNumber = device->SerialNumber();
    it->second->Resume(m_nTick);
}

void CUSBManager::PostNews()
{
    // exchange(true) queues only one CollectNews however many threads post. CollectNews clears the
    // flag before reading, so news posted during collection is queued again.
    if (!m_bNewsPosted.exchange(true))
        QMetaObject::invokeMethod(
            this, [this] { CollectNews(); }, Qt::QueuedConnection);
}

void CUSBManager::CollectNews()
{
    m_bNewsPosted = false;
    // A copy of the list is walked, so changes to listDevices during the loop do not affect it.
    for (CGTDevice* device : QList<CGTDevice*>(listDevices))
    {
        const auto it = m_io.find(device);
        CDeviceIoNews news;
        if (it != m_io.end() && it->second->TakeNews(news))
            ApplyNews(device, news);
    }
}

namespace
{
// Open, closed, not responding: what the user is told about.
int StateOf(const CGTDevice* device)
{
    // Maps a record to the state the user sees: 0 for open, 1 for closed and 2 for not responding.
    return device->nErrorCount >= 0 ? 0 : device->bNotResponding ? 2 : 1;
}
} // namespace

void CUSBManager::ApplyNews(CGTDevice* device, CDeviceIoNews& news)
{
    // News for a record that has left the list is dropped.
    const int index = int(listDevices.indexOf(device));
    if (index < 0)
        return;
    const int before = StateOf(device);
    // A read-back that failed reports no input, and nothing to the board: it keeps its memory of
    // what this interface reported last, so a button held through a bad answer does not fire again.
    for (const CDeviceIoNews::CReadBack& answer : news.inputs)
    {
        // ucSaTrigger always takes the latest read-back. m_pendingInputs gets only answered ones,
        // tagged with the device's current position in the list.
        memcpy(ucSaTrigger, answer.inputs.data(), 3);
        if (answer.bAnswered)
            m_pendingInputs.append({index, answer.inputs[0], answer.inputs[1], answer.inputs[2]});
    }
    if (news.bReopened)
    {
        if (news.bInfoRead)
            ApplyDeviceInfo(index, news.info);
        if (news.bVersionRead)
            memcpy(ucFirmwareVersion, news.ucVersion, 4);
        SetFirmwareVersionText(news.bVersionRead);
        ApplyRecognition(index, news.bVersionRead, false);
    }
    if (news.bStateChanged)
    {
        device->ftHandle = news.state.handle;
        device->nErrorCount = news.state.nErrorCount;
        device->bNotResponding = news.state.bNotResponding;
    }
    // The signal is emitted only when the three-way state actually changed.
    if (StateOf(device) != before)
        emit DeviceStateChanged(index);
}

CUSBManager::CIoPause::CIoPause(CUSBManager& manager, int index)
    : m_manager(manager), m_pDevice(manager.IsValid(index) ? manager.listDevices[index] : nullptr)
{
    // Only the first of nested pauses hands over; for example, CloseDevice called from
    // SendReceiveData only raises the count.
    if (m_pDevice && m_pDevice->nPauseCount++ == 0)
        m_manager.HandOver(m_pDevice);
}

CUSBManager::CIoPause::~CIoPause()
{
    // A record that has left the list is not touched. The last pause to end gives the state back
    // and resumes the thread.
    if (m_pDevice && m_manager.listDevices.contains(m_pDevice) && --m_pDevice->nPauseCount == 0)
        m_manager.HandBack(m_pDevice);
}

// ---------------------------------------------------------------------------------------------
// Output and configuration

bool CUSBManager::WriteDmxUniverse(int index, int port, bool readBack, const uchar* levels)
{
    if (!IsValid(index) || (port != 0 && port != 1) || !levels)
        return false;
    BuildDmxFrame(port, readBack, levels);
    // Without read-back, no reply is awaited.
    if (!readBack)
        return SendReceiveData(index, false, true) == UsbOk;
    // A failed read-back reports no input rather than repeating the last one.
    memset(ucSaTrigger, 0, sizeof ucSaTrigger);
    // A reply with fewer than 3 payload bytes counts as a failure, and the inputs stay zero.
    if (SendReceiveData(index, true, true) != UsbOk || RxPayloadLength() < 3)
        return false;
    memcpy(ucSaTrigger, RxPayload(), 3);
    return true;
}

bool CUSBManager::ReadDmxUniverse(int index, int port, uchar* levels)
{
    if (!IsValid(index) || (port != 0 && port != 1) || !levels)
        return false;
    SetGenericTransmitBuffer();
    // The port byte survives because ReceiveBuffer is called with newHeader false. The reply must
    // carry all 512 levels.
    ucTxBuffer[kPort] = uchar(port + 1);
    if (!ReceiveBuffer(index, 0, kConfigCommand, kGroupDmx, false, 512))
        return false;
    memcpy(levels, RxPayload(), 512);
    return true;
}

bool CUSBManager::OpenInterface(int index)
{
    InitTransmitBuffer(kOpenInterface, kConfigCommand, kGroupConfig, 0);
    return TransmitBuffer(index);
}

bool CUSBManager::CloseInterface(int index)
{
    InitTransmitBuffer(kCloseInterface, kConfigCommand, kGroupConfig, 0);
    return TransmitBuffer(index);
}

bool CUSBManager::WriteInOutCommand(int index)
{
    InitTransmitBuffer(kWriteInOut, kConfigCommand, kGroupConfig, 0);
    // The value is written after InitTransmitBuffer, which resets the header.
    ucTxBuffer[kConfigValue] = ucInOutConfig;
    return TransmitBuffer(index);
}

bool CUSBManager::ReadInOutCommand(int index)
{
    if (!ReceiveBuffer(index, kReadInOut, kConfigCommand, kGroupConfig))
        return false;
    // The value is taken from the same header offset in the reply.
    ucInOutConfig = ucRxBuffer[kConfigValue];
    return true;
}

bool CUSBManager::WriteSpeedConfig(int index)
{
    InitTransmitBuffer(kWriteSpeedConfig, kConfigCommand, kGroupConfig, 16);
    // The payload is 16 bytes: the 4 speed bytes followed by zeros.
    memset(ucTxBuffer + kPayload, 0, 16);
    memcpy(ucTxBuffer + kPayload, ucSpeedConfig, 4);
    return TransmitBuffer(index);
}

bool CUSBManager::ReadSpeedConfig(int index)
{
    if (!ReceiveBuffer(index, kReadSpeedConfig, kConfigCommand, kGroupConfig, true, 4))
        return false;
    memcpy(ucSpeedConfig, RxPayload(), 4);
    // The shortest mark after break the interfaces make is code 85.
    if (ucSpeedConfig[1] < 85)
        ucSpeedConfig[1] = 85;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Firmware version

bool CUSBManager::ReadFirmwareVersion(int index)
{
    // The reply must carry at least 4 payload bytes. If the read fails, ucFirmwareVersion keeps
    // its previous value.
    const bool read = ReceiveBuffer(index, kReadFirmwareVersion, kFirmwareCommand, kGroupFirmware, true, 4);
    if (read)
        memcpy(ucFirmwareVersion, RxPayload(), 4);
    SetFirmwareVersionText(read);
    return read;
}

void CUSBManager::SetFirmwareVersionText(bool read)
{
    strFirmwareVersion = read ? QStringLiteral("%1.%2.%3.%4")
                                    .arg(ucFirmwareVersion[0])
                                    .arg(ucFirmwareVersion[1])
                                    .arg(ucFirmwareVersion[2])
                                    .arg(ucFirmwareVersion[3])
                              : QStringLiteral("?.?.?.?");
}

bool CUSBManager::IsFirmwareHigherOrEqual(uchar a, uchar b, uchar c, uchar d) const
{
    const uchar wanted[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i)
        if (ucFirmwareVersion[i] != wanted[i])
            return ucFirmwareVersion[i] > wanted[i];
    return true;
}

bool CUSBManager::IsStandAloneVK01() const
{
    return IsFirmwareHigherOrEqual(2, 0, 0, 0);
}

bool CUSBManager::IsStandAloneTrigger(const CGTDevice* device) const
{
    if (!device)
        return false;
    // Each model has its own threshold; any other model has no trigger.
    if (device->nModel == 1)
        return IsFirmwareHigherOrEqual(2, 0, 1, 1);
    if (device->nModel == 2)
        return IsFirmwareHigherOrEqual(1, 1, 2, 0);
    return false;
}

bool CUSBManager::CanUpdateFirmware(int index)
{
    if (!IsValid(index) || !ReadFirmwareVersion(index))
        return false;
    const CGTDevice* device = listDevices[index];
    if (device->nModel == 1)
        return IsStandAloneVK01() ? !IsFirmwareHigherOrEqual(2, 0, 1, 5)
                                  : !IsFirmwareHigherOrEqual(1, 0, 0, 6);
    if (device->nModel == 2)
        return !IsFirmwareHigherOrEqual(1, 1, 2, 8);
    return false;
}

bool CUSBManager::SetFirmwareVersion(CGTDevice* device, int kind)
{
    // Only a not-responding record can be retyped, and an unknown kind is refused. The new product
    // id reaches the thread at HandBack.
    if (!device || !device->bNotResponding)
        return false;
    switch (kind)
    {
    case FirmwareDmx:
        device->nModel = 1;
        device->ulPid = kPidDmx;
        device->bStandAlone = false;
        return true;
    case FirmwareDmxSa:
        device->nModel = 1;
        device->ulPid = kPidDmx;
        device->bStandAlone = true;
        return true;
    case FirmwareStandAlone:
        device->nModel = 2;
        device->ulPid = kPidStandAlone;
        device->bStandAlone = true;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Summer time

void CUSBManager::SetDefaultSummerDates()
{
    // Day of March and of October for 2010 to 2025.
    static const int starts[16] = {28, 27, 25, 31, 30, 29, 27, 26, 25, 31, 29, 28, 27, 26, 31, 30};
    static const int ends[16] = {31, 30, 28, 27, 26, 25, 30, 31, 28, 27, 25, 31, 30, 29, 27, 26};
    // Index i stands for the year 2010 + i, with the days taken in March and October.
    for (int i = 0; i < 16; ++i)
    {
        summerDateArray[i] = QDate(2010 + i, 3, starts[i]);
        winterDateArray[i] = QDate(2010 + i, 10, ends[i]);
    }
}
