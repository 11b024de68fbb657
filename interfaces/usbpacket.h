#pragma once

#include <QtGlobal>

// Layout of the frame exchanged with the interfaces, both ways: 8 sync bytes, the payload length
// (16 bits, little-endian), a 16-byte header block, the payload, and the low 24 bits of the sum of
// all bytes before it (big-endian). The header block and each whole 16-byte block of the payload
// are AES-128 enciphered, the rest travels plain.
namespace UsbPacket
{
constexpr int kBufferSize = 560;                     // transmit and receive buffers
constexpr int kHeaderSize = 26;                      // sync, length, header block
constexpr int kOverhead = kHeaderSize + 3;           // header and sum
constexpr int kMaxPayload = kBufferSize - kOverhead; // 531
constexpr uchar kSync[8] = {0x55, 0xAA, 0x55, 0x11, 0x00, 0x55, 0xAA, 0xFF};

// Byte offsets.
enum : int
{
    kLength = 8,
    kSequence = 10,
    kPort = 12,
    kDirection = 13,
    kGroup = 14,
    kConfigCommand = 15,
    kConfigValue = 16,
    kFirmwareCommand = 19,
    kStandAloneCommand = 20,
    kScene = 21,
    kStep = 22,
    kPayload = 26,
};

// Direction byte.
enum : uchar
{
    kHostWrites = 0x20,
    kHostReads = 0x10,
};

// Command groups.
enum : uchar
{
    kGroupDmx = 0x10,
    kGroupDmxReadBack = 0x12,
    kGroupConfig = 0x30,
    kGroupFirmware = 0x40,
    kGroupStandAlone = 0x50,
};

// Commands of the configuration group (byte 15) and the firmware group (byte 19).
enum : uchar
{
    kOpenInterface = 0x80,
    kCloseInterface = 0x82,
    kWriteSpeedConfig = 0x50,
    kReadSpeedConfig = 0x51,
    kWriteInOut = 0x60,
    kReadInOut = 0x61,
    kReadFirmwareVersion = 0x41,
    kBootRequest = 0x10,
};

inline quint32 Sum(const uchar* data, int count)
{
    quint32 sum = 0;
    for (int i = 0; i < count; ++i)
        sum += data[i];
    return sum;
}

inline int PayloadLength(const uchar* frame)
{
    return frame[kLength] | frame[kLength + 1] << 8;
}
} // namespace UsbPacket
