#pragma once

#include "interfaces/ftdi/ftdriver.h"
#include "interfaces/usbcipher.h"
#include "interfaces/usbpacket.h"

#include <atomic>

// The frame side of a conversation with one interface at a time: the transmit and receive buffers,
// the sequence counter, the receive state and the cipher, with the steps that build, encipher, send,
// await and check a frame. The interface manager holds one for the exchanges of the GUI thread, and
// each interface's I/O thread holds its own, so that two threads never share a buffer.
class CUsbLink
{
public:
    // Results of an exchange.
    enum eUsbResult
    {
        UsbOk = 0,
        UsbIncomplete = 1, // the reply is still arriving
        UsbNotSent = 2,
        UsbNoReply = 3, // no valid reply: driver error, bad frame, bad sum or time-out
    };
    // How one exchange on a handle ended (Exchange).
    enum eExchange
    {
        ExchangeOk,
        ExchangeNotSent,     // the driver refused the frame: a failed write
        ExchangeBadReply,    // driver error while reading, a broken frame or a bad sum
        ExchangeTimedOut,    // no whole reply within the limit
        ExchangeInterrupted, // given up on request before the reply came
    };

    static constexpr int kReplyTimeoutMs = 5000;

    CUsbLink();
    ~CUsbLink();
    CUsbLink(const CUsbLink&) = delete;
    CUsbLink& operator=(const CUsbLink&) = delete;

    // The header's fixed bytes; the sequence number is written when the frame is sent.
    void SetGenericTransmitBuffer();
    // commandByte: 15 (configuration), 19 (firmware) or 20 (stand-alone).
    void InitTransmitBuffer(uchar command, int commandByte, uchar group, quint16 length);
    // The header of a read request (no payload) after the caller's SetGenericTransmitBuffer.
    void SetReadRequest(uchar command, int commandByte, uchar group);
    // A DMX frame of 512 levels for port 0 (A) or 1 (B), with or without read-back of the inputs.
    void BuildDmxFrame(int port, bool readBack, const uchar* levels);
    void SetTxChecksum();
    bool GetRxChecksum() const;
    void EncryptUsbPacket();
    void DecryptUsbPacket();
    bool SendDataToHardware(FT_HANDLE handle);
    bool ReceiveDataFromHardware(FT_HANDLE handle);
    int GetReply(FT_HANDLE handle);
    bool FlushUsbBuffers(FT_HANDLE handle);
    // Numbers, enciphers and sends the frame built, then, when a reply is wanted, empties the driver queues
    // first (a late answer to an earlier request is never taken for this one) and polls the driver
    // with 1 ms sleeps for at most limitMs. `interrupt`, when given and set, ends the wait early.
    eExchange Exchange(FT_HANDLE handle, bool waitReply, qint64 limitMs,
                       const std::atomic<bool>* interrupt = nullptr);
    // Payload byte k of the last reply.
    const uchar* RxPayload() const { return ucRxBuffer + UsbPacket::kPayload; }
    int RxPayloadLength() const { return UsbPacket::PayloadLength(ucRxBuffer); }

    // Writes the next sequence number into the frame built. Taken as the frame goes out, while its
    // interface is this thread's alone, so that one interface's frames carry rising numbers whichever
    // thread sends them.
    void StampSequence();

    uchar ucTxBuffer[UsbPacket::kBufferSize];
    uchar ucRxBuffer[UsbPacket::kBufferSize];
    quint16 usTxLength = 0;
    // One count for every frame of every interface and thread: the first frame carries 1, 255 is
    // followed by 0, and nothing resets it.
    static inline std::atomic<uchar> ucSequence{0};
    int nRxCount = 0;
    int nRxExpected = UsbPacket::kOverhead;
    bool bRxSynced = false;
    bool bRxComplete = false;

private:
    bool ReadQueued(FT_HANDLE handle);

    CUsbCipher m_cipher;
};
