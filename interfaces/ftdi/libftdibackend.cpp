/*
 * Gives access to real interfaces through libftdi1. List uses a short-lived context to enumerate
 * vid:pid devices, reading their strings and bus position. Open makes a context that the new
 * CLibFtdiPort owns and frees on destruction. Reads are buffered: Poll pulls at most 512 bytes
 * into m_rx, GetQueueStatus reports m_rx after one poll, and Read keeps polling until it has the
 * requested count or its read time-out has passed.
 */
#include "interfaces/ftdi/libftdibackend.h"

#include "base/gtclock.h"

#include <QDebug>
#include <ftdi.h>
#include <libusb.h>

namespace
{
// Poll reads are small and frequent; the chip's latency timer decides how soon a short reply is
// handed over, so it is set low.
const unsigned char kLatencyMs = 2;
const int kPollRead = 512;

class CLibFtdiPort : public CFtPort
{
public:
    // Takes ownership of the open context. The chip type comes from libftdi, and the opened flag
    // is added to whatever flags the listing had already set. The result of setting the latency
    // timer is not checked.
    CLibFtdiPort(ftdi_context* context, const FtDeviceInfo& info) : m_context(context), m_info(info)
    {
        m_info.ulType = quint32(context->type);
        m_info.ulFlags |= FT_FLAGS_OPENED;
        ftdi_set_latency_timer(m_context, kLatencyMs);
    }
    ~CLibFtdiPort() override
    {
        ftdi_usb_close(m_context);
        ftdi_free(m_context);
    }

    FT_STATUS SetTimeouts(quint32 readMs, quint32 writeMs) override
    {
        // Both time-outs are capped at 60000 ms; for example 100000 becomes 60000. The read value
        // is copied into m_nReadTimeout because Read runs its own timing loop.
        m_context->usb_read_timeout = int(qMin<quint32>(readMs, 60000));
        m_context->usb_write_timeout = int(qMin<quint32>(writeMs, 60000));
        m_nReadTimeout = m_context->usb_read_timeout;
        return FT_OK;
    }
    FT_STATUS SetUSBParameters(quint32 in, quint32 out) override
    {
        // If the read chunk size fails, the write chunk size is not attempted.
        if (ftdi_read_data_set_chunksize(m_context, in) < 0 ||
            ftdi_write_data_set_chunksize(m_context, out) < 0)
            return FT_IO_ERROR;
        return FT_OK;
    }
    FT_STATUS Purge(quint32 mask) override
    {
        if (mask & FT_PURGE_RX)
        {
            // Clears the local buffer along with the chip's queue; otherwise bytes already pulled
            // by Poll would still be there after a purge.
            m_rx.clear();
            if (ftdi_tciflush(m_context) < 0)
                return FT_IO_ERROR;
        }
        if ((mask & FT_PURGE_TX) && ftdi_tcoflush(m_context) < 0)
            return FT_IO_ERROR;
        return FT_OK;
    }
    FT_STATUS GetQueueStatus(quint32* queued) override
    {
        // Only one poll is made, so the count can lag behind what the chip holds; repeated calls
        // make it grow.
        if (!Poll())
            return FT_IO_ERROR;
        *queued = quint32(m_rx.size());
        return FT_OK;
    }
    FT_STATUS Read(uchar* buffer, quint32 count, quint32* received) override
    {
        CGTElapsed timer;
        timer.start();
        // The timer starts once per call and is never reset by progress. With count 10 and a 2000
        // ms time-out, if 4 bytes arrive and then nothing, Read returns 4 with FT_OK after about
        // 2000 ms. A count of 0 returns at once.
        while (quint32(m_rx.size()) < count)
        {
            const qsizetype before = m_rx.size();
            if (!Poll())
                return FT_IO_ERROR;
            if (m_rx.size() == before)
            {
                // The time-out is checked, and a 1 ms sleep taken, only after a poll that brought
                // nothing, so a steady stream is drained without delay.
                if (timer.elapsed() >= m_nReadTimeout)
                    break;
                GTSleep(1);
            }
        }
        const quint32 n = qMin<quint32>(count, quint32(m_rx.size()));
        memcpy(buffer, m_rx.constData(), n);
        // Bytes beyond count stay in m_rx for the next Read or GetQueueStatus.
        m_rx.remove(0, n);
        *received = n;
        return FT_OK;
    }
    FT_STATUS Write(const uchar* buffer, quint32 count, quint32* written) override
    {
        const int n = ftdi_write_data(m_context, buffer, int(count));
        if (n < 0)
            return FT_IO_ERROR;
        *written = quint32(n);
        return FT_OK;
    }
    FtDeviceInfo Info() const override { return m_info; }

private:
    bool Poll()
    {
        uchar chunk[kPollRead];
        // Each ftdi_read_data call is itself bounded by the context's usb_read_timeout set in
        // SetTimeouts; a return of 0 is a success with nothing appended.
        const int n = ftdi_read_data(m_context, chunk, kPollRead);
        if (n < 0)
            return false;
        m_rx.append(reinterpret_cast<const char*>(chunk), n);
        return true;
    }

    ftdi_context* m_context;
    FtDeviceInfo m_info;
    QByteArray m_rx;
    // The value used until SetTimeouts is called.
    int m_nReadTimeout = 2000;
};
} // namespace

QList<FtDeviceInfo> CLibFtdiBackEnd::List(quint16 vid, quint16 pid)
{
    QList<FtDeviceInfo> list;
    ftdi_context* context = ftdi_new();
    if (!context)
    {
        static bool reported = false;
        // The static flag keeps the message to a single line per process, however often the bus is
        // listed.
        if (!reported)
            qInfo("USB-DMX: the USB bus cannot be searched on this machine; only virtual interfaces are "
                  "listed.");
        reported = true;
        return list;
    }
    ftdi_device_list* devices = nullptr;
    const int found = ftdi_usb_find_all(context, &devices, vid, pid);
    int index = 0;
    // A negative result from ftdi_usb_find_all means found > 0 is false, so the loop is skipped.
    // index counts positions in libftdi's list and becomes nBackEndIndex.
    for (ftdi_device_list* d = devices; found > 0 && d; d = d->next, ++index)
    {
        char description[64] = {0};
        char serial[16] = {0};
        FtDeviceInfo info;
        // Without the rights to read its strings a device is still listed, to be opened by position.
        if (ftdi_usb_get_strings(context, d->dev, nullptr, 0, description, sizeof description, serial,
                                 sizeof serial) == 0)
        {
            // qstrnlen bounds each string by its buffer, so a string that fills it without a
            // terminator is still cut at 64 or 16 bytes.
            info.description = QByteArray(description, int(qstrnlen(description, sizeof description)));
            info.serialNumber = QByteArray(serial, int(qstrnlen(serial, sizeof serial)));
        }
        else
        {
            // libftdi1 does not say why it could not read the strings: a lack of rights is told
            // apart, so that the user learns how to give them.
            libusb_device_handle* handle = nullptr;
            // Only LIBUSB_ERROR_ACCESS sets a flag; a successful open is closed at once, and any
            // other error leaves the device listed with no flags and empty strings.
            const int opened = libusb_open(d->dev, &handle);
            if (opened == LIBUSB_ERROR_ACCESS)
                info.ulFlags |= FT_FLAGS_ACCESS_DENIED;
            else if (opened == 0)
                libusb_close(handle);
        }
        info.ulId = quint32(vid) << 16 | pid;
        // Bus in the upper bits and port in the lowest four, for example bus 1, port 4 gives 0x14.
        info.ulLocId = quint32(libusb_get_bus_number(d->dev)) << 4 | libusb_get_port_number(d->dev);
        info.nBackEndIndex = index;
        list.append(info);
    }
    if (devices)
        ftdi_list_free(&devices);
    ftdi_free(context);
    return list;
}

CFtPort* CLibFtdiBackEnd::Open(const FtDeviceInfo& device, quint16 vid, quint16 pid, FT_STATUS* status)
{
    ftdi_context* context = ftdi_new();
    if (!context)
    {
        *status = FT_INSUFFICIENT_RESOURCES;
        return nullptr;
    }
    const bool bySerial = !device.serialNumber.isEmpty();
    const int result = ftdi_usb_open_desc_index(context, vid, pid, nullptr,
                                                bySerial ? device.serialNumber.constData() : nullptr,
                                                bySerial ? 0u : unsigned(device.nBackEndIndex));
    if (result < 0)
    {
        *status = result == -3 ? FT_DEVICE_NOT_FOUND : FT_DEVICE_NOT_OPENED;
        ftdi_free(context);
        return nullptr;
    }
    *status = FT_OK;
    return new CLibFtdiPort(context, device);
}
