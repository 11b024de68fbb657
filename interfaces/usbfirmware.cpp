// The interface manager: firmware update through the interface's serial boot loader.
#include "base/gtclock.h"
#include "base/gtkeys.h"
#include "base/gtpaths.h"
#include "interfaces/firmwareprogress.h"
#include "interfaces/usbmanager.h"

#include <QFile>
#include <cstring>

using namespace UsbPacket;

namespace
{
// Boot-loader commands and answers.
enum : uchar
{
    kBootDownload = 0x21,
    kBootGetStatus = 0x23,
    kBootSendData = 0x24,
    kBootReset = 0x25,
    // kBootAck and kBootNak are one-byte answers to a packet, written by AckPacket and NakPacket
    // and looked for in SendPacket's acknowledge reads. kBootSuccess is the only status
    // CheckBootStatus accepts.
    kBootAck = 0xCC,
    kBootNak = 0x33,
    kBootSuccess = 0x40,
};
// Acknowledge reads that bring only "not yet" before a send counts as timed out.
const int kMaxZeroAnswers = 65535;
// Largest packet the size byte can announce, and its data.
const int kMaxBootPacket = 255;
} // namespace

// ---------------------------------------------------------------------------------------------
// Update

QString CUSBManager::FirmwareImageName(const CGTDevice& device)
{
    // Model 1 has separate images for stand-alone use and otherwise. Any model other than 1 or 2
    // gets an empty name, which UpdateFirmware reports as unknown.
    if (device.nModel == 1)
        return device.bStandAlone ? QStringLiteral("VK01-SA.aeb") : QStringLiteral("VK01.aeb");
    if (device.nModel == 2)
        return QStringLiteral("VK02.aeb");
    return QString();
}

bool CUSBManager::UpdateFirmware(int index, QString& errorText, CFirmwareProgress* progress)
{
    if (!IsValid(index))
    {
        errorText = QStringLiteral("Device is not connected");
        return false;
    }
    CGTDevice* device = listDevices[index];
    // The device's thread stands still from here on and its record holds the latest state.
    const CIoPause pause(*this, index);
    // Refused when there is no open handle, or when the error count is negative while the device
    // is not flagged as not responding.
    if ((device->nErrorCount < 0 && !device->bNotResponding) || !device->ftHandle)
    {
        errorText = QStringLiteral("Device is not responding");
        return false;
    }
    const QString name = FirmwareImageName(*device);
    if (name.isEmpty())
    {
        errorText = QStringLiteral("Unknown type of device");
        return false;
    }
    // An empty image would leave the interface with no firmware at all.
    QFile file(CGTPaths::WorkFolder() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0)
    {
        errorText = QStringLiteral("Failed to open binary file");
        return false;
    }

    // The progress sink is used only during this call and cleared below. The failure text is reset
    // so that only this run's first failure is reported.
    m_pFirmwareProgress = progress;
    m_strFirmwareFailure.clear();
    FT_HANDLE handle = device->ftHandle;
    const bool downloaded = UpdateFlash(handle, &file, g_uiDownloadAddress);
    if (downloaded)
    {
        // After a full download the boot loader gets time, then a reset command sent without
        // waiting for an acknowledgement.
        FirmwareWait(kBootWaitMs);
        const uchar reset = kBootReset;
        SendPacket(handle, &reset, 1, false);
        FirmwareMessage(QStringLiteral("Successfully downloaded to device"));
    }
    else
        FirmwareMessage(QStringLiteral("Failed to download device"));
    file.close();
    FirmwareWait(kBootWaitMs);

    // In its boot loader or running the new firmware, the interface starts afresh: closed
    // here, it is reopened by the per-tick output like any interface that failed.
    device->bNotResponding = false;
    device->nErrorCount = -1;
    CloseDevice(int(listDevices.indexOf(device)));
    m_pFirmwareProgress = nullptr;
    // The first recorded failure, if any, goes on a line above the general message.
    if (!downloaded)
    {
        errorText = QStringLiteral("Failed to download device");
        if (!m_strFirmwareFailure.isEmpty())
            errorText.prepend(m_strFirmwareFailure + QLatin1Char('\n'));
    }
    return downloaded;
}

bool CUSBManager::PutInterfaceInBootCode(FT_HANDLE handle)
{
    const QByteArray code = GTKeys::BootRequestCode();
    InitTransmitBuffer(kBootRequest, kFirmwareCommand, kGroupFirmware, quint16(code.size()));
    memcpy(ucTxBuffer + kPayload, code.constData(), size_t(code.size()));
    StampSequence();
    EncryptUsbPacket();
    SetTxChecksum();
    return SendDataToHardware(handle);
}

bool CUSBManager::UpdateFlash(FT_HANDLE handle, QIODevice* file, quint32 address)
{
    if (!file)
        return false;
    const qint64 expected = file->size();
    const QByteArray image = file->readAll();
    // An empty image fails, and so does a read that returns fewer bytes than the file size.
    if (image.isEmpty() || image.size() != expected)
        return false;
    const int total = int(image.size());

    FirmwareMessage(QStringLiteral("Initializing Interface"));
    if (!PutInterfaceInBootCode(handle))
        return false;
    FirmwareWait(kBootWaitMs);
    if (!FlushUsbBuffers(handle))
        FirmwareMessage(QStringLiteral("Failed to Flush Buffers"));

    FirmwareMessage(QStringLiteral("Erasing Flash..."));
    const quint32 size = quint32(total);
    // The command byte, then the flash address and the image size, each as 4 bytes most
    // significant first; a size of 128,000 (0x0001F400) goes out as 00 01 F4 00.
    const uchar download[9] = {kBootDownload,       uchar(address >> 24), uchar(address >> 16),
                               uchar(address >> 8), uchar(address),       uchar(size >> 24),
                               uchar(size >> 16),   uchar(size >> 8),     uchar(size)};
    if (!SendDownLoadCommand(handle, download, int(sizeof download)))
        return false;
    FirmwareMessage(QStringLiteral("...Succeeded"));

    uchar packet[1 + g_uiDataSize];
    int sent = 0;
    while (sent < total)
    {
        FirmwareMessage(QStringLiteral("Uploading... (Remaining Bytes: %1)").arg(total - sent));
        if (m_pFirmwareProgress)
            m_pFirmwareProgress->Progress(sent, total);
        // Chunks of g_uiDataSize bytes follow the send-data command byte, and only the last one
        // can be shorter. Each goes through SendCommand, so it must be acknowledged and report
        // success before the next one is sent.
        const int chunk = qMin(g_uiDataSize, total - sent);
        packet[0] = kBootSendData;
        memcpy(packet + 1, image.constData() + sent, size_t(chunk));
        if (!SendCommand(handle, packet, chunk + 1))
        {
            FirmwareFailure(QStringLiteral("Failed to Send Packet data"));
            return false;
        }
        sent += chunk;
    }
    FirmwareMessage(QStringLiteral("Uploading... (Remaining Bytes: 0)"));
    if (m_pFirmwareProgress)
        m_pFirmwareProgress->Progress(total, total);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Boot-loader packets

bool CUSBManager::SendPacket(FT_HANDLE handle, const uchar* data, int n, bool waitAck)
{
    // A packet is [n + 2][sum of data][data], so n is at most kMaxBootPacket - 2 = 253. Sending 01
    // 02 03 writes 05 06 01 02 03.
    if (n < 0 || n > kMaxBootPacket - 2)
        return false;
    uchar packet[kMaxBootPacket];
    packet[0] = uchar(n + 2);
    packet[1] = CheckSum(data, n);
    memcpy(packet + 2, data, size_t(n));
    // After a timed-out acknowledge the buffers are flushed and the packet is written again. With
    // repeats counting from 0, there are kBootRepeats + 1 attempts in all.
    for (int repeats = 0;; ++repeats)
    {
        if (!WriteToPort(handle, packet, n + 2))
            return false;
        if (!waitAck)
            return true;
        // The second byte of each pair answers: 0 not yet, 0xCC taken, anything else refused.
        for (int zeros = 0; zeros < kMaxZeroAnswers; ++zeros)
        {
            uchar answer[2] = {0, 0};
            const int read = ReadFromPort(handle, answer, 2);
            // ReadFromPort gives -1 on a driver error, 2 when its timeout passed before both bytes
            // came (ending this attempt), and 0 when both arrived.
            if (read < 0)
                return false;
            if (read == 2)
                break;
            if (answer[1] == kBootAck)
                return true;
            // Any other non-zero answer byte, kBootNak included, is a refusal and ends the send
            // without a retry.
            if (answer[1] != 0)
                return false;
        }
        FirmwareMessage(QStringLiteral("Timeout Error - Retrying"));
        if (repeats == kBootRepeats)
            return false;
        if (!FlushUsbBuffers(handle))
        {
            FirmwareMessage(QStringLiteral("Failed to Flush Buffers"));
            return false;
        }
    }
}

bool CUSBManager::SendCommand(FT_HANDLE handle, const uchar* data, int n)
{
    return SendPacket(handle, data, n, true) && CheckBootStatus(handle);
}

bool CUSBManager::SendDownLoadCommand(FT_HANDLE handle, const uchar* data, int n)
{
    if (!SendPacket(handle, data, n, true))
        return false;
    // The boot loader erases the flash meanwhile.
    FirmwareWait(kBootWaitMs);
    return CheckBootStatus(handle);
}

bool CUSBManager::CheckBootStatus(FT_HANDLE handle)
{
    const uchar getStatus = kBootGetStatus;
    // Asks for status, then reads the one-byte answer packet. Each failure is recorded, so the
    // first cause reaches UpdateFirmware's error text.
    if (!SendPacket(handle, &getStatus, 1, true))
    {
        FirmwareFailure(QStringLiteral("Failed to Get Status"));
        return false;
    }
    uchar status = 0;
    int count = 1;
    if (!GetPacket(handle, &status, count) || count < 1)
    {
        FirmwareFailure(QStringLiteral("Failed to Get Packet"));
        return false;
    }
    if (status != kBootSuccess)
    {
        FirmwareFailure(QStringLiteral("Failed to get download command Return Code: %1").arg(status));
        return false;
    }
    return true;
}

bool CUSBManager::GetPacket(FT_HANDLE handle, uchar* data, int& count)
{
    // count carries the room in data on entry and the received length on return, and stays 0
    // unless a packet is taken.
    const int room = qMax(0, count);
    count = 0;
    // The size byte: zeros before it are the boot loader's "not yet".
    uchar size = 0;
    CGTElapsed waited;
    waited.start();
    for (;;)
    {
        // The wait for a size byte is capped at kBootPacketTimeoutMs in all, and each read at
        // kBootReadTimeoutMs or whatever is left of that cap.
        const qint64 left = kBootPacketTimeoutMs - waited.elapsed();
        if (left <= 0)
            return false;
        const int read = ReadFromPort(handle, &size, 1, int(qMin<qint64>(left, kBootReadTimeoutMs)));
        if (read < 0)
            return false;
        // Only a byte that arrived (0) and is non-zero ends the wait; a timed-out read (2) or a
        // zero byte loops again.
        if (read == 0 && size != 0)
            break;
    }
    // Too short to hold its own size and sum: no packet.
    if (size < 2)
        return false;
    uchar sum = 0;
    if (ReadFromPort(handle, &sum, 1) < 0)
        return false;
    // Bytes that did not come in time stay 0 and the sum decides.
    uchar received[kMaxBootPacket] = {};
    const int n = size - 2;
    if (n > 0 && ReadFromPort(handle, received, n) < 0)
        return false;
    // A wrong sum, or a packet longer than the caller's room, is answered with NAK and leaves data
    // untouched. A good one is copied, and the result is whether the ACK could be written.
    if (CheckSum(received, n) != sum || n > room)
    {
        NakPacket(handle);
        return false;
    }
    memcpy(data, received, size_t(n));
    count = n;
    return AckPacket(handle);
}

bool CUSBManager::AckPacket(FT_HANDLE handle)
{
    const uchar ack = kBootAck;
    return WriteToPort(handle, &ack, 1);
}

bool CUSBManager::NakPacket(FT_HANDLE handle)
{
    const uchar nak = kBootNak;
    return WriteToPort(handle, &nak, 1);
}

uchar CUSBManager::CheckSum(const uchar* data, int n)
{
    uchar sum = 0;
    // The sum is taken modulo 256: bytes 0x80 and 0x90 give 0x10.
    for (int i = 0; i < n; ++i)
        sum = uchar(sum + data[i]);
    return sum;
}

bool CUSBManager::WriteToPort(FT_HANDLE handle, const uchar* data, int n)
{
    quint32 written = 0;
    // A write the driver cuts short fails just as a driver error does.
    return FT_Write(handle, data, quint32(n), &written) == FT_OK && written == quint32(n);
}

int CUSBManager::ReadFromPort(FT_HANDLE handle, uchar* data, int n, int timeoutMs)
{
    int received = 0;
    CGTElapsed waited;
    waited.start();
    while (received < n)
    {
        quint32 queued = 0;
        if (FT_GetQueueStatus(handle, &queued) != FT_OK)
            return -1;
        if (queued > 0)
        {
            // Reads only what is queued, up to what is still missing. The deadline is checked only
            // while the queue is empty, so a read that keeps finding data does not time out.
            const quint32 wanted = qMin(queued, quint32(n - received));
            quint32 got = 0;
            if (FT_Read(handle, data + received, wanted, &got) != FT_OK)
                return -1;
            // Taking the smaller count keeps received from passing n if the driver reports more
            // than was asked.
            received += int(qMin(got, wanted));
            continue;
        }
        if (waited.elapsed() >= timeoutMs)
            return 2;
        GTSleep(1);
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Reports

void CUSBManager::FirmwareMessage(const QString& text)
{
    if (m_pFirmwareProgress)
        m_pFirmwareProgress->Message(text);
}

void CUSBManager::FirmwareFailure(const QString& text)
{
    // The first failure says why; those after it follow from it.
    if (m_strFirmwareFailure.isEmpty())
        m_strFirmwareFailure = text;
    FirmwareMessage(text);
}

void CUSBManager::FirmwareWait(int ms)
{
    // Waits in slices of at most 50 ms and calls Idle after each; 120 ms runs as 50, 50 and 20
    // with three Idle calls, and 0 or less does not wait at all.
    const int kSlice = 50;
    for (int left = ms; left > 0; left -= kSlice)
    {
        GTSleep(qMin(kSlice, left));
        if (m_pFirmwareProgress)
            m_pFirmwareProgress->Idle();
    }
}
