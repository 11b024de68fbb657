#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// Results of the driver calls, with the values and meanings of the vendor's D2XX driver so that the
// calling code reads the same whichever back end serves the device.
using FT_STATUS = int;
enum : FT_STATUS
{
    FT_OK = 0,
    FT_INVALID_HANDLE = 1,
    FT_DEVICE_NOT_FOUND = 2,
    FT_DEVICE_NOT_OPENED = 3,
    FT_IO_ERROR = 4,
    FT_INSUFFICIENT_RESOURCES = 5,
    FT_INVALID_PARAMETER = 6,
    FT_OTHER_ERROR = 18,
};

// Purge masks and open flags.
enum : quint32
{
    FT_PURGE_RX = 1,
    FT_PURGE_TX = 2,
    FT_OPEN_BY_SERIAL_NUMBER = 1,
    FT_LIST_NUMBER_ONLY = 0x80000000u,
};

// Device-info flags.
enum : quint32
{
    FT_FLAGS_OPENED = 1,
    FT_FLAGS_HISPEED = 2,
    // Ours: the device is on the bus but this user may not open it (no udev rule, not in the
    // plugdev group); it cannot be opened until the rights are given and it is plugged again.
    FT_FLAGS_ACCESS_DENIED = 0x100,
};

// One enumerated device, as a back end lists it.
struct FtDeviceInfo
{
    quint32 ulFlags = 0;
    quint32 ulType = 0;  // chip type
    quint32 ulId = 0;    // vendor id << 16 | product id
    quint32 ulLocId = 0; // bus and port of the device
    QByteArray serialNumber;
    QByteArray description;
    int nBackEndIndex = 0; // position in its back end's own list, to open a device without serial
};

// An open device. Every call is non-blocking except Read, which waits for the bytes asked for at
// most the read time-out, and Write, which waits at most the write time-out.
class CFtPort
{
public:
    virtual ~CFtPort() = default;

    virtual FT_STATUS SetTimeouts(quint32 readMs, quint32 writeMs) = 0;
    virtual FT_STATUS SetUSBParameters(quint32 inTransferSize, quint32 outTransferSize) = 0;
    virtual FT_STATUS Purge(quint32 mask) = 0;
    virtual FT_STATUS GetQueueStatus(quint32* queued) = 0;
    virtual FT_STATUS Read(uchar* buffer, quint32 count, quint32* received) = 0;
    virtual FT_STATUS Write(const uchar* buffer, quint32 count, quint32* written) = 0;
    virtual FtDeviceInfo Info() const = 0;
};

// A source of devices: the USB bus through libftdi1, or the in-process virtual interfaces.
class CFtBackEnd
{
public:
    virtual ~CFtBackEnd() = default;

    // Devices that enumerate under vid:pid, in a stable order.
    virtual QList<FtDeviceInfo> List(quint16 vid, quint16 pid) = 0;
    // Opens a device of the last list; null with status set on failure (already open, gone...).
    virtual CFtPort* Open(const FtDeviceInfo& device, quint16 vid, quint16 pid, FT_STATUS* status) = 0;
};
