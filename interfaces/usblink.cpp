/*
 * Builds, sends and receives the framed packets of one conversation with an interface through the
 * FTDI driver. A frame is built in ucTxBuffer by SetGenericTransmitBuffer followed by
 * InitTransmitBuffer, SetReadRequest or BuildDmxFrame. Exchange then stamps the sequence number,
 * enciphers the payload, appends a three-byte sum and writes the frame. When a reply is wanted,
 * Exchange resets the receive fields and polls GetReply. GetReply reads whatever the driver has
 * queued into ucRxBuffer, realigns it on the sync bytes, waits for the length the header declares
 * plus the overhead, checks the sum and deciphers the payload. nRxCount, nRxExpected, bRxSynced
 * and bRxComplete carry that state from one poll to the next.
 */
#include "interfaces/usblink.h"

#include "base/gtclock.h"

#include <cstring>

using namespace UsbPacket;

CUsbLink::CUsbLink()
{
    // Both buffers start zeroed, so bytes that no builder sets hold zero before the first frame.
    memset(ucTxBuffer, 0, sizeof ucTxBuffer);
    memset(ucRxBuffer, 0, sizeof ucRxBuffer);
}

CUsbLink::~CUsbLink() = default;

void CUsbLink::SetGenericTransmitBuffer()
{
    memcpy(ucTxBuffer, kSync, sizeof kSync);
    ucTxBuffer[kLength] = 0;
    ucTxBuffer[kLength + 1] = 0;
    // Clearing up to offset 23 keeps a command byte left by an earlier frame out of the next one.
    memset(ucTxBuffer + kSequence, 0, 24 - kSequence);
    ucTxBuffer[24] = 0x02;
    ucTxBuffer[25] = 0x01;
}

void CUsbLink::InitTransmitBuffer(uchar command, int commandByte, uchar group, quint16 length)
{
    SetGenericTransmitBuffer();
    // usTxLength drives the sum, the cipher and the write length. The header stores it low byte
    // first: 512 gives 0x00 then 0x02.
    usTxLength = length;
    ucTxBuffer[kLength] = uchar(length & 0xFF);
    ucTxBuffer[kLength + 1] = uchar(length >> 8);
    ucTxBuffer[kDirection] = kHostWrites;
    ucTxBuffer[kGroup] = group;
    // A commandByte outside the range writes no command, and that byte stays zero from
    // SetGenericTransmitBuffer.
    if (commandByte >= kConfigCommand && commandByte <= kStandAloneCommand)
        ucTxBuffer[commandByte] = command;
}

void CUsbLink::SetReadRequest(uchar command, int commandByte, uchar group)
{
    // Other header bytes are left as they are, so a port byte written beforehand, as
    // ReadDmxUniverse does, survives.
    usTxLength = 0;
    ucTxBuffer[kLength] = 0;
    ucTxBuffer[kLength + 1] = 0;
    ucTxBuffer[kDirection] = kHostReads;
    ucTxBuffer[kGroup] = group;
    if (commandByte >= kConfigCommand && commandByte <= kStandAloneCommand)
        ucTxBuffer[commandByte] = command;
}

void CUsbLink::BuildDmxFrame(int port, bool readBack, const uchar* levels)
{
    InitTransmitBuffer(0, kConfigCommand, readBack ? kGroupDmxReadBack : kGroupDmx, 512);
    // Ports are 1-based on the wire: port 0 gives 1 and port 1 gives 2.
    ucTxBuffer[kPort] = uchar(port + 1);
    memcpy(ucTxBuffer + kPayload, levels, 512);
}

void CUsbLink::StampSequence()
{
    // The increment on the atomic gives each frame its own number even when threads send at once,
    // and it wraps modulo 256.
    ucTxBuffer[kSequence] = ++ucSequence;
}

void CUsbLink::SetTxChecksum()
{
    // The clamp keeps the sum and its three bytes inside the buffer. Only the low 24 bits are
    // stored, high byte first, right after the payload: a sum of 0x012345 gives 01 23 45.
    const int n = qMin<int>(usTxLength, kMaxPayload);
    const quint32 sum = Sum(ucTxBuffer, kHeaderSize + n);
    ucTxBuffer[kHeaderSize + n] = uchar(sum >> 16);
    ucTxBuffer[kHeaderSize + n + 1] = uchar(sum >> 8);
    ucTxBuffer[kHeaderSize + n + 2] = uchar(sum);
}

bool CUsbLink::GetRxChecksum() const
{
    // The length comes from the reply's own header. If it is too large, the frame is refused
    // before anything past the buffer is read.
    const int n = PayloadLength(ucRxBuffer);
    if (n > kMaxPayload)
        return false;
    const quint32 sum = Sum(ucRxBuffer, kHeaderSize + n);
    return ucRxBuffer[kHeaderSize + n] == uchar(sum >> 16) &&
           ucRxBuffer[kHeaderSize + n + 1] == uchar(sum >> 8) &&
           ucRxBuffer[kHeaderSize + n + 2] == uchar(sum);
}

void CUsbLink::EncryptUsbPacket()
{
    // Exchange runs this after the sequence stamp and before the sum, so the sum covers the
    // enciphered bytes.
    m_cipher.Encrypt(ucTxBuffer, qMin<int>(usTxLength, kMaxPayload));
}

void CUsbLink::DecryptUsbPacket()
{
    const int n = PayloadLength(ucRxBuffer);
    if (n <= kMaxPayload)
        m_cipher.Decrypt(ucRxBuffer, n);
}

bool CUsbLink::SendDataToHardware(FT_HANDLE handle)
{
    // The frame written is the overhead plus the payload, clamped the same way as the sum.
    const quint32 length = quint32(kOverhead + qMin<int>(usTxLength, kMaxPayload));
    quint32 written = 0;
    // A short write (the driver's write time-out) is a failed write, not a sent frame.
    return FT_Write(handle, ucTxBuffer, length, &written) == FT_OK && written == length;
}

bool CUsbLink::ReadQueued(FT_HANDLE handle)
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
    // nRxCount grows by at most `wanted`, so it never passes kBufferSize.
    nRxCount += int(qMin(received, wanted));
    return true;
}

bool CUsbLink::ReceiveDataFromHardware(FT_HANDLE handle)
{
    if (!bRxSynced)
    {
        if (!ReadQueued(handle))
            return false;
        // The start of the buffer is judged only once more than 10 bytes have arrived; until then,
        // the call returns true and GetReply reports the reply as incomplete.
        if (nRxCount > 10)
        {
            // Stray bytes before the reply are dropped up to the first 0x55 0xAA pair, also when
            // they start with a lone 0x55.
            if (ucRxBuffer[0] != kSync[0] || ucRxBuffer[1] != kSync[1])
            {
                // If no pair is found, the buffer stays unchanged, and the check below then drops
                // everything.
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
    // A frame that synced in this call is read again straight away.
    if (bRxSynced && nRxCount < nRxExpected && !ReadQueued(handle))
        return false;
    if (bRxSynced && nRxCount >= nRxExpected)
    {
        // A bad sum makes GetReply report UsbNoReply, and Exchange reports ExchangeBadReply.
        if (!GetRxChecksum())
            return false;
        bRxComplete = true;
    }
    return true;
}

int CUsbLink::GetReply(FT_HANDLE handle)
{
    if (!ReceiveDataFromHardware(handle))
        return UsbNoReply;
    if (!bRxComplete)
        return UsbIncomplete;
    // The flag is cleared so that the payload is deciphered only once.
    bRxComplete = false;
    DecryptUsbPacket();
    return UsbOk;
}

bool CUsbLink::FlushUsbBuffers(FT_HANDLE handle)
{
    return FT_Purge(handle, FT_PURGE_RX | FT_PURGE_TX) == FT_OK;
}

CUsbLink::eExchange CUsbLink::Exchange(FT_HANDLE handle, bool waitReply, qint64 limitMs,
                                       const std::atomic<bool>* interrupt)
{
    // An oversized frame is refused before the stamp, so it uses up no sequence number.
    if (usTxLength > kMaxPayload)
        return ExchangeNotSent;
    StampSequence();
    EncryptUsbPacket();
    SetTxChecksum();
    // The flush happens only when a reply is awaited, and before the write. If the flush fails,
    // nothing is written.
    if ((waitReply && !FlushUsbBuffers(handle)) || !SendDataToHardware(handle))
        return ExchangeNotSent;
    if (!waitReply)
        return ExchangeOk;
    // The receive state from any earlier exchange is reset here.
    nRxExpected = kOverhead;
    nRxCount = 0;
    bRxSynced = false;
    bRxComplete = false;
    CGTElapsed timer;
    timer.start();
    for (;;)
    {
        const int result = GetReply(handle);
        if (result == UsbOk)
            return ExchangeOk;
        if (result != UsbIncomplete)
            return ExchangeBadReply;
        // The time is checked only after a poll, so even a limitMs of 0 gets one poll.
        if (timer.elapsed() >= limitMs)
            return ExchangeTimedOut;
        if (interrupt && interrupt->load())
            return ExchangeInterrupted;
        GTSleep(1);
    }
}
