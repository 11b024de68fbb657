#include "interfaces/usbmanager.h"

#include "base/gtclock.h"
#include "interfaces/saconfig.h"

#include <QDebug>
#include <QRegularExpression>
#include <cstring>

using namespace UsbPacket;

CUSBManager::CUSBManager()
{
    memset(ucTxBuffer, 0, sizeof ucTxBuffer);
    memset(ucRxBuffer, 0, sizeof ucRxBuffer);
    SetDefaultSummerDates();
}

CUSBManager::~CUSBManager()
{
    CloseAllDevices();
}

// ---------------------------------------------------------------------------------------------
// Frames

void CUSBManager::SetGenericTransmitBuffer()
{
    ++ucSequence;
    memcpy(ucTxBuffer, kSync, sizeof kSync);
    ucTxBuffer[kLength] = 0;
    ucTxBuffer[kLength + 1] = 0;
    ucTxBuffer[kSequence] = ucSequence;
    memset(ucTxBuffer + kSequence + 1, 0, 24 - (kSequence + 1));
    ucTxBuffer[24] = 0x02;
    ucTxBuffer[25] = 0x01;
}

void CUSBManager::InitTransmitBuffer(uchar command, int commandByte, uchar group, quint16 length)
{
    SetGenericTransmitBuffer();
    usTxLength = length;
    ucTxBuffer[kLength] = uchar(length & 0xFF);
    ucTxBuffer[kLength + 1] = uchar(length >> 8);
    ucTxBuffer[kDirection] = kHostWrites;
    ucTxBuffer[kGroup] = group;
    if (commandByte >= kConfigCommand && commandByte <= kStandAloneCommand)
        ucTxBuffer[commandByte] = command;
}

void CUSBManager::SetTxChecksum()
{
    const int n = qMin<int>(usTxLength, kMaxPayload);
    const quint32 sum = Sum(ucTxBuffer, kHeaderSize + n);
    ucTxBuffer[kHeaderSize + n] = uchar(sum >> 16);
    ucTxBuffer[kHeaderSize + n + 1] = uchar(sum >> 8);
    ucTxBuffer[kHeaderSize + n + 2] = uchar(sum);
}

bool CUSBManager::GetRxChecksum() const
{
    const int n = PayloadLength(ucRxBuffer);
    if (n > kMaxPayload)
        return false;
    const quint32 sum = Sum(ucRxBuffer, kHeaderSize + n);
    return ucRxBuffer[kHeaderSize + n] == uchar(sum >> 16) &&
           ucRxBuffer[kHeaderSize + n + 1] == uchar(sum >> 8) &&
           ucRxBuffer[kHeaderSize + n + 2] == uchar(sum);
}

void CUSBManager::EncryptUsbPacket()
{
    m_cipher.Encrypt(ucTxBuffer, qMin<int>(usTxLength, kMaxPayload));
}

void CUSBManager::DecryptUsbPacket()
{
    const int n = PayloadLength(ucRxBuffer);
    if (n <= kMaxPayload)
        m_cipher.Decrypt(ucRxBuffer, n);
}

bool CUSBManager::SendDataToHardware(FT_HANDLE handle)
{
    const quint32 length = quint32(kOverhead + qMin<int>(usTxLength, kMaxPayload));
    quint32 written = 0;
    // A short write (the driver's write time-out) is a failed write, not a sent frame.
    return FT_Write(handle, ucTxBuffer, length, &written) == FT_OK && written == length;
}

bool CUSBManager::ReadQueued(FT_HANDLE handle)
{
    quint32 queued = 0;
    if (FT_GetQueueStatus(handle, &queued) != FT_OK)
        return false;
    // Never more than the buffer still holds; what does not fit stays queued and is purged
    // before the next exchange.
    const quint32 room = quint32(kBufferSize - nRxCount);
    const quint32 wanted = qMin(queued, room);
    if (wanted == 0)
        return true;
    quint32 received = 0;
    if (FT_Read(handle, ucRxBuffer + nRxCount, wanted, &received) != FT_OK)
        return false;
    nRxCount += int(qMin(received, wanted));
    return true;
}

bool CUSBManager::ReceiveDataFromHardware(FT_HANDLE handle)
{
    if (!bRxSynced)
    {
        if (!ReadQueued(handle))
            return false;
        if (nRxCount > 10)
        {
            // Stray bytes before the reply are dropped up to the first 0x55 0xAA pair, also when
            // they start with a lone 0x55.
            if (ucRxBuffer[0] != kSync[0] || ucRxBuffer[1] != kSync[1])
            {
                for (int i = 1; i + 1 < nRxCount; ++i)
                    if (ucRxBuffer[i] == kSync[0] && ucRxBuffer[i + 1] == kSync[1])
                    {
                        memmove(ucRxBuffer, ucRxBuffer + i, size_t(nRxCount - i));
                        nRxCount -= i;
                        break;
                    }
                // A realigned frame is judged once its sync and length have arrived, never on
                // bytes left over from before.
                if (nRxCount < 10 && ucRxBuffer[0] == kSync[0])
                    return true;
            }
            if (memcmp(ucRxBuffer, kSync, sizeof kSync) != 0)
            {
                nRxCount = 0;
                return false;
            }
            const int n = PayloadLength(ucRxBuffer);
            if (n > kMaxPayload)
            {
                // More than the buffer holds: a broken reply, refused before anything is stored.
                nRxCount = 0;
                return false;
            }
            bRxSynced = true;
            nRxExpected = kOverhead + n;
        }
    }
    if (bRxSynced && nRxCount < nRxExpected && !ReadQueued(handle))
        return false;
    if (bRxSynced && nRxCount >= nRxExpected)
    {
        if (!GetRxChecksum())
            return false;
        bRxComplete = true;
    }
    return true;
}

int CUSBManager::GetReply(FT_HANDLE handle)
{
    if (!ReceiveDataFromHardware(handle))
        return UsbNoReply;
    if (!bRxComplete)
        return UsbIncomplete;
    bRxComplete = false;
    DecryptUsbPacket();
    return UsbOk;
}

int CUSBManager::SendReceiveData(int index, bool waitReply, bool useTimeout)
{
    if (!IsValid(index))
        return UsbNotSent;
    CGTDevice* device = listDevices[index];
    if (device->nErrorCount < 0 || usTxLength > kMaxPayload)
        return UsbNotSent;
    EncryptUsbPacket();
    SetTxChecksum();
    const bool sent =
        (!waitReply || FlushUsbBuffers(device->ftHandle)) && SendDataToHardware(device->ftHandle);
    if (!sent)
    {
        if (++device->nErrorCount >= kMaxFailedWrites)
        {
            device->nErrorCount = -1;
            CloseDevice(index);
        }
        return UsbNotSent;
    }
    if (!waitReply)
    {
        device->nErrorCount = 0;
        return UsbOk;
    }
    nRxExpected = kOverhead;
    nRxCount = 0;
    bRxSynced = false;
    bRxComplete = false;
    const qint64 limit = useTimeout ? kReplyTimeoutMs : kEraseTimeoutMs;
    CGTElapsed timer;
    timer.start();
    for (;;)
    {
        const int result = GetReply(device->ftHandle);
        if (result != UsbIncomplete)
        {
            device->nErrorCount = 0;
            return result;
        }
        if (timer.elapsed() >= limit)
        {
            device->bNotResponding = true;
            device->nErrorCount = -1;
            return UsbNoReply;
        }
        GTSleep(1);
    }
}

bool CUSBManager::TransmitBuffer(int index, bool useTimeout)
{
    if (SendReceiveData(index, true, useTimeout) != UsbOk)
        return false;
    GTSleep(kPauseMs);
    return true;
}

bool CUSBManager::ReceiveBuffer(int index, uchar command, int commandByte, uchar group, bool newHeader,
                                int minReplyLength)
{
    if (newHeader)
        SetGenericTransmitBuffer();
    usTxLength = 0;
    ucTxBuffer[kLength] = 0;
    ucTxBuffer[kLength + 1] = 0;
    ucTxBuffer[kDirection] = kHostReads;
    ucTxBuffer[kGroup] = group;
    if (commandByte >= kConfigCommand && commandByte <= kStandAloneCommand)
        ucTxBuffer[commandByte] = command;
    if (SendReceiveData(index, true, true) != UsbOk)
        return false;
    if (PayloadLength(ucRxBuffer) < minReplyLength)
        return false;
    GTSleep(kPauseMs);
    return true;
}

bool CUSBManager::FlushUsbBuffers(FT_HANDLE handle)
{
    return FT_Purge(handle, FT_PURGE_RX | FT_PURGE_TX) == FT_OK;
}

// ---------------------------------------------------------------------------------------------
// Driver

void CUSBManager::SetPid(ulong pid)
{
    FT_SetVIDPID(quint32(kVendorId), quint32(pid));
}

int CUSBManager::GetNumberOfConnectedDevices()
{
    quint32 count = 0;
    return FT_ListDevices(&count) == FT_OK ? int(count) : 0;
}

int CUSBManager::FindDevice(const QByteArray& serialNumber) const
{
    const QByteArray stored = serialNumber.left(int(sizeof CGTDevice::szSerialNumber) - 1);
    for (int i = 0; i < listDevices.size(); ++i)
        if (!stored.isEmpty() && listDevices[i]->SerialNumber() == stored)
            return i;
    return -1;
}

int CUSBManager::CountAccessDenied()
{
    int denied = 0;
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
    const QByteArray serial = IsValid(index) ? listDevices[index]->SerialNumber() : serialNumber;
    if (serial.isEmpty())
        return nullptr;
    FT_HANDLE handle = nullptr;
    if (FT_OpenEx(serial, FT_OPEN_BY_SERIAL_NUMBER, &handle) != FT_OK || !handle)
        return nullptr;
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
    CGTDevice* device = listDevices[index];
    FtDeviceInfo info;
    if (FT_GetDeviceInfo(device->ftHandle, &info) != FT_OK)
        return;
    device->ulFtType = info.ulType;
    device->ulFtId = info.ulId;
    device->ulFtLocId = info.ulLocId;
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
    const bool listed = IsValid(index);
    if (!listed && index != listDevices.size())
        return false;
    CGTDevice* device = listed ? listDevices[index] : nullptr;
    QByteArray serial = serialNumber;
    if (device)
    {
        if (device->nErrorCount >= 0)
            return false;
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
        if (serial.isEmpty())
        {
            const QList<QByteArray> unlisted = GetUnlistedSerialNumbers();
            if (unlisted.isEmpty())
                return false;
            serial = unlisted.first();
        }
        if (FindDevice(serial) >= 0)
            return false; // never opened twice
    }

    FT_HANDLE handle = OpenComPort(index, serial);
    if (!handle)
    {
        if (device)
            device->nErrorCount = -1;
        return false;
    }
    GTSleep(kOpenSettleMs);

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
    GetDeviceInfos(index);

    if (OpenInterface(index) && RecogniseDevice(index, !listed))
        return true;
    if (device->bNotResponding)
        return false; // kept with its handle so that its firmware can be updated
    CloseComPort(device->ftHandle);
    device->ftHandle = nullptr;
    if (listed)
        device->nErrorCount = -1;
    else
    {
        listDevices.removeAt(index);
        delete device;
    }
    return false;
}

bool CUSBManager::RecogniseDevice(int index, bool isNew)
{
    CGTDevice* device = listDevices[index];
    device->nModel = device->ulPid == kPidStandAlone ? 2 : 1;
    const bool versionRead = ReadFirmwareVersion(index);
    if (!versionRead && device->bNotResponding)
        return false;

    const QString description = QString::fromLatin1(device->szDescription).trimmed();
    device->bSecondPort = description.contains(QLatin1String("1024"));
    const bool standAlone = device->nModel == 2 || (versionRead && IsStandAloneVK01());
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
    strDeviceName = device->strDisplayName;
    device->strSortKey = device->strDisplayName;
    static const QRegularExpression trailingNumber(QStringLiteral("(\\d{1,9})$"));
    const QRegularExpressionMatch match = trailingNumber.match(QString::fromLatin1(device->SerialNumber()));
    device->nSortKey = match.hasMatch() ? match.captured(1).toInt() : -1;

    if (isNew)
    {
        device->nModeA = 2;
        device->nModeB = device->bSecondPort ? 2 : 0;
    }
    return true;
}

bool CUSBManager::CloseDevice(int index)
{
    if (!IsValid(index))
        return false;
    CGTDevice* device = listDevices[index];
    if (device->nErrorCount < 0)
    {
        const bool closed = CloseComPort(device->ftHandle);
        device->ftHandle = nullptr;
        return closed;
    }
    if (!CloseInterface(index))
        return false;
    FT_HANDLE handle = device->ftHandle;
    listDevices.removeAt(index);
    delete device;
    return CloseComPort(handle);
}

void CUSBManager::CloseAllDevices()
{
    for (int i = 0; i < listDevices.size(); ++i)
    {
        CGTDevice* device = listDevices[i];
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
    delete device->pSaConfig;
    device->pSaConfig = new CSaConfig;
    if (device->bSecondPort)
        device->pSaConfig->nIOConfig = 1;
    device->bSaTrigger = IsStandAloneTrigger(device);
}

uchar CUSBManager::InOutConfigByte(const CGTDevice& device)
{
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
    // Every 8th tick while asked, counted in nominal milliseconds.
    bool readBack = false;
    if (readTriggers)
    {
        cptTrigger += kTickMs;
        if (cptTrigger > 199)
        {
            cptTrigger = 0;
            readBack = true;
        }
    }
    QList<CSaTriggerInputs> inputs;
    const auto universeOf = [buffers, universes](int mode, int universe)
    { return buffers && mode == 2 && universe >= 0 && universe < universes ? buffers[universe] : nullptr; };
    for (int i = 0; i < listDevices.size(); ++i)
    {
        CGTDevice* device = listDevices[i];
        // A paused device belongs to a long transfer (firmware, stand-alone memory) meanwhile.
        if (device->nPauseCount > 0)
            continue;
        if (device->nErrorCount >= 0)
        {
            // Failed writes are counted, and the interface closed after too many, by the exchange.
            if (const uchar* levels = universeOf(device->nModeA, device->nUniverseA))
            {
                // A read-back that fails reports nothing: the board keeps its memory of what this
                // interface reported last, so a button held through a bad answer does not fire again.
                const bool triggers = readBack && device->bSaTrigger;
                if (WriteDmxUniverse(i, 0, triggers, levels) && triggers)
                    inputs.append({i, ucSaTrigger[0], ucSaTrigger[1], ucSaTrigger[2]});
            }
            if (const uchar* levels = universeOf(device->nModeB, device->nUniverseB))
                WriteDmxUniverse(i, 1, false, levels);
        }
        else if (!device->bNotResponding && --device->nErrorCount <= kReopenCount)
        {
            SetPid(device->ulPid);
            OpenDevice(i, device->ulPid);
            // One reopening per tick: the others wait for the next one.
            break;
        }
    }
    return inputs;
}

// ---------------------------------------------------------------------------------------------
// Output and configuration

bool CUSBManager::WriteDmxUniverse(int index, int port, bool readBack, const uchar* levels)
{
    if (!IsValid(index) || (port != 0 && port != 1) || !levels)
        return false;
    InitTransmitBuffer(0, kConfigCommand, readBack ? kGroupDmxReadBack : kGroupDmx, 512);
    ucTxBuffer[kPort] = uchar(port + 1);
    memcpy(ucTxBuffer + kPayload, levels, 512);
    if (!readBack)
        return SendReceiveData(index, false, true) == UsbOk;
    // A failed read-back reports no input rather than repeating the last one.
    memset(ucSaTrigger, 0, sizeof ucSaTrigger);
    if (SendReceiveData(index, true, true) != UsbOk || PayloadLength(ucRxBuffer) < 3)
        return false;
    memcpy(ucSaTrigger, RxPayload(), 3);
    return true;
}

bool CUSBManager::ReadDmxUniverse(int index, int port, uchar* levels)
{
    if (!IsValid(index) || (port != 0 && port != 1) || !levels)
        return false;
    SetGenericTransmitBuffer();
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
    ucTxBuffer[kConfigValue] = ucInOutConfig;
    return TransmitBuffer(index);
}

bool CUSBManager::ReadInOutCommand(int index)
{
    if (!ReceiveBuffer(index, kReadInOut, kConfigCommand, kGroupConfig))
        return false;
    ucInOutConfig = ucRxBuffer[kConfigValue];
    return true;
}

bool CUSBManager::WriteSpeedConfig(int index)
{
    InitTransmitBuffer(kWriteSpeedConfig, kConfigCommand, kGroupConfig, 16);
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
    if (!ReceiveBuffer(index, kReadFirmwareVersion, kFirmwareCommand, kGroupFirmware, true, 4))
    {
        strFirmwareVersion = QStringLiteral("?.?.?.?");
        return false;
    }
    memcpy(ucFirmwareVersion, RxPayload(), 4);
    strFirmwareVersion = QStringLiteral("%1.%2.%3.%4")
                             .arg(ucFirmwareVersion[0])
                             .arg(ucFirmwareVersion[1])
                             .arg(ucFirmwareVersion[2])
                             .arg(ucFirmwareVersion[3]);
    return true;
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
    for (int i = 0; i < 16; ++i)
    {
        summerDateArray[i] = QDate(2010 + i, 3, starts[i]);
        winterDateArray[i] = QDate(2010 + i, 10, ends[i]);
    }
}
