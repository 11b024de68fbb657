/*
 * Joins the libftdi1 back end and the virtual back end behind one D2XX-shaped API. A single static
 * Driver holds both back ends, the last device-info snapshot and the set of open handles, all
 * under one recursive mutex. Listing puts real devices first, then virtual ones, each paired with
 * the back end that listed it, so that opening goes back to the right one. A handle is simply the
 * CFtPort pointer; it counts as valid only while it is in the open set, and each call on it checks
 * that set first.
 */
#include "interfaces/ftdi/ftdriver.h"

#include "interfaces/ftdi/libftdibackend.h"
#include "interfaces/ftdi/virtualbackend.h"

#include <QSet>

#include <mutex>

namespace
{
// Keeps the back end alongside the listed info so Driver::Open can hand the device back to the
// back end that found it.
struct ListedDevice
{
    CFtBackEnd* backEnd;
    FtDeviceInfo info;
};

// The product id each thread works on: the interfaces' threads reopen their devices while the GUI
// thread lists others.
thread_local quint16 t_usVid = 0x0403;
// Stays 0 until the thread calls FT_SetVIDPID, so each thread must select its product id before
// listing or opening.
thread_local quint16 t_usPid = 0;

// The lists and the set of open handles, shared by every thread under one lock. The calls on an
// open handle run outside it: a handle is driven by one thread at a time.
struct Driver
{
    std::recursive_mutex mutex;
    CLibFtdiBackEnd real;
    CVirtualBackEnd virtuals;
    bool bRealEnabled = true;
    bool bEnvironmentAdded = false;
    QList<ListedDevice> infoList; // built by FT_CreateDeviceInfoList
    QSet<CFtPort*> open;

    // Deletes any port still open when the static Driver is destroyed, which also closes its
    // device.
    ~Driver() { qDeleteAll(open); }

    // Builds a fresh list on each call; with bRealEnabled false the USB bus is never searched and
    // only virtual devices appear.
    QList<ListedDevice> List()
    {
        QList<ListedDevice> list;
        if (bRealEnabled)
            for (const FtDeviceInfo& info : real.List(t_usVid, t_usPid))
                list.append({&real, info});
        for (const FtDeviceInfo& info : virtuals.List(t_usVid, t_usPid))
            list.append({&virtuals, info});
        return list;
    }

    FT_STATUS Open(const ListedDevice& device, FT_HANDLE* handle)
    {
        FT_STATUS status = FT_DEVICE_NOT_FOUND;
        CFtPort* port = device.backEnd->Open(device.info, t_usVid, t_usPid, &status);
        if (!port)
            return status == FT_OK ? FT_DEVICE_NOT_OPENED : status;
        open.insert(port);
        *handle = port;
        return FT_OK;
    }
};

Driver& TheDriver()
{
    // Built on first use, so the first FT_ call made on any thread creates both back ends.
    static Driver driver;
    return driver;
}

using Lock = std::lock_guard<std::recursive_mutex>;

CFtPort* Port(FT_HANDLE handle)
{
    Lock lock(TheDriver().mutex);
    // A handle is accepted only if it is in the open set; a closed or never-opened pointer gives
    // null, which is never dereferenced. The lock is released before the caller drives the port.
    return handle && TheDriver().open.contains(handle) ? handle : nullptr;
}
} // namespace

FT_STATUS FT_SetVIDPID(quint32 vid, quint32 pid)
{
    // Values above 0xFFFF are rejected before either thread-local is changed, so on failure the
    // earlier selection stays in force.
    if (vid > 0xFFFF || pid > 0xFFFF)
        return FT_INVALID_PARAMETER;
    t_usVid = quint16(vid);
    t_usPid = quint16(pid);
    return FT_OK;
}

FT_STATUS FT_ListDevices(quint32* count)
{
    if (!count)
        return FT_INVALID_PARAMETER;
    Lock lock(TheDriver().mutex);
    *count = quint32(TheDriver().List().size());
    return FT_OK;
}

FT_STATUS FT_CreateDeviceInfoList(quint32* count)
{
    if (!count)
        return FT_INVALID_PARAMETER;
    Lock lock(TheDriver().mutex);
    TheDriver().infoList = TheDriver().List();
    *count = quint32(TheDriver().infoList.size());
    return FT_OK;
}

FT_STATUS FT_GetDeviceInfoDetail(quint32 index, FtDeviceInfo* info)
{
    Lock lock(TheDriver().mutex);
    // Reads the snapshot made by the last FT_CreateDeviceInfoList rather than the devices present
    // now; a null info and an out-of-range index both give FT_DEVICE_NOT_FOUND.
    const QList<ListedDevice>& list = TheDriver().infoList;
    if (!info || index >= quint32(list.size()))
        return FT_DEVICE_NOT_FOUND;
    *info = list[int(index)].info;
    return FT_OK;
}

FT_STATUS FT_Open(int index, FT_HANDLE* handle)
{
    if (!handle)
        return FT_INVALID_PARAMETER;
    *handle = nullptr;
    Lock lock(TheDriver().mutex);
    // Indexes a list built now, so an index matches FT_GetDeviceInfoDetail only while the set of
    // devices is unchanged.
    const QList<ListedDevice> list = TheDriver().List();
    if (index < 0 || index >= list.size())
        return FT_DEVICE_NOT_FOUND;
    return TheDriver().Open(list[index], handle);
}

FT_STATUS FT_OpenEx(const QByteArray& serialNumber, quint32 flags, FT_HANDLE* handle)
{
    // An empty serial is rejected, so a device listed without its strings can be opened only by
    // index.
    if (!handle || flags != FT_OPEN_BY_SERIAL_NUMBER || serialNumber.isEmpty())
        return FT_INVALID_PARAMETER;
    *handle = nullptr;
    Lock lock(TheDriver().mutex);
    // The first device listed with a matching serial is the one opened, real devices before
    // virtual ones.
    for (const ListedDevice& device : TheDriver().List())
        if (device.info.serialNumber == serialNumber)
            return TheDriver().Open(device, handle);
    return FT_DEVICE_NOT_FOUND;
}

FT_STATUS FT_Close(FT_HANDLE handle)
{
    {
        Lock lock(TheDriver().mutex);
        // Removing the handle under the lock makes a second close fail with FT_INVALID_HANDLE; the
        // delete then runs outside the lock.
        if (!handle || !TheDriver().open.remove(handle))
            return FT_INVALID_HANDLE;
    }
    delete handle;
    return FT_OK;
}

FT_STATUS FT_SetTimeouts(FT_HANDLE handle, quint32 readMs, quint32 writeMs)
{
    CFtPort* port = Port(handle);
    return port ? port->SetTimeouts(readMs, writeMs) : FT_INVALID_HANDLE;
}

FT_STATUS FT_SetUSBParameters(FT_HANDLE handle, quint32 inTransferSize, quint32 outTransferSize)
{
    CFtPort* port = Port(handle);
    return port ? port->SetUSBParameters(inTransferSize, outTransferSize) : FT_INVALID_HANDLE;
}

FT_STATUS FT_Purge(FT_HANDLE handle, quint32 mask)
{
    CFtPort* port = Port(handle);
    return port ? port->Purge(mask) : FT_INVALID_HANDLE;
}

FT_STATUS FT_GetQueueStatus(FT_HANDLE handle, quint32* queued)
{
    CFtPort* port = Port(handle);
    if (!port)
        return FT_INVALID_HANDLE;
    if (!queued)
        return FT_INVALID_PARAMETER;
    return port->GetQueueStatus(queued);
}

FT_STATUS FT_Read(FT_HANDLE handle, void* buffer, quint32 count, quint32* received)
{
    CFtPort* port = Port(handle);
    if (!port)
        return FT_INVALID_HANDLE;
    // A null buffer is allowed only when count is 0; received is zeroed first, so a port that
    // fails early reports 0 bytes.
    if (!received || (!buffer && count))
        return FT_INVALID_PARAMETER;
    *received = 0;
    return port->Read(static_cast<uchar*>(buffer), count, received);
}

FT_STATUS FT_Write(FT_HANDLE handle, const void* buffer, quint32 count, quint32* written)
{
    CFtPort* port = Port(handle);
    if (!port)
        return FT_INVALID_HANDLE;
    if (!written || (!buffer && count))
        return FT_INVALID_PARAMETER;
    *written = 0;
    return port->Write(static_cast<const uchar*>(buffer), count, written);
}

FT_STATUS FT_GetDeviceInfo(FT_HANDLE handle, FtDeviceInfo* info)
{
    CFtPort* port = Port(handle);
    if (!port)
        return FT_INVALID_HANDLE;
    if (!info)
        return FT_INVALID_PARAMETER;
    *info = port->Info();
    return FT_OK;
}

int FtAddVirtualInterfacesFromEnvironment()
{
    Driver& driver = TheDriver();
    Lock lock(driver.mutex);
    // The flag makes the environment variable be read at most once per run; a serial that is
    // already present, for example one added by a test, is skipped instead of being added twice.
    if (!driver.bEnvironmentAdded)
    {
        driver.bEnvironmentAdded = true;
        for (const CVirtualInterface::Config& config :
             CVirtualBackEnd::ConfigsFromSetting(qgetenv("GT_VIRTUAL_INTERFACES")))
            if (!driver.virtuals.Find(config.serialNumber))
                driver.virtuals.Add(config);
    }
    // Counts every virtual interface, including those added by other means.
    return driver.virtuals.Count();
}

CVirtualBackEnd& FtVirtualBackEnd()
{
    // Returned without the driver lock; the back end guards its own list with its own mutex.
    return TheDriver().virtuals;
}

void FtSetRealInterfacesEnabled(bool enabled)
{
    Lock lock(TheDriver().mutex);
    TheDriver().bRealEnabled = enabled;
}
