#pragma once

#include "interfaces/ftdi/ftbackend.h"

// The USB driver layer of the interfaces: a small API shaped like the vendor's D2XX driver, served
// by two back ends: the USB bus through libftdi1 (real interfaces) and the virtual interfaces, an
// in-process emulation of the interface firmware. Real devices are listed first, then the virtual
// ones; both are listed, opened and driven the same way.
//
// A handle is valid from a successful FT_Open/FT_OpenEx to its FT_Close; a handle that is not open
// (closed already, or never opened) gives FT_INVALID_HANDLE, never a crash.
// Any thread may call these functions; one handle is driven by one thread at a time (the calls on
// it are not serialised), and the product id chosen by FT_SetVIDPID is the calling thread's own.
class CFtPort;
class CVirtualBackEnd;
using FT_HANDLE = CFtPort*;

// Selects the vendor and product id that the listing and FT_Open(index) work on.
FT_STATUS FT_SetVIDPID(quint32 vid, quint32 pid);
// Number of devices of the selected product id (the FT_LIST_NUMBER_ONLY form of D2XX).
FT_STATUS FT_ListDevices(quint32* count);
// Builds the list that FT_GetDeviceInfoDetail reads; gives its length.
FT_STATUS FT_CreateDeviceInfoList(quint32* count);
FT_STATUS FT_GetDeviceInfoDetail(quint32 index, FtDeviceInfo* info);

// Opens device index of the selected product id.
FT_STATUS FT_Open(int index, FT_HANDLE* handle);
// Opens a device by its serial number (flags FT_OPEN_BY_SERIAL_NUMBER, the only form supported),
// among the devices of the selected product id.
FT_STATUS FT_OpenEx(const QByteArray& serialNumber, quint32 flags, FT_HANDLE* handle);
FT_STATUS FT_Close(FT_HANDLE handle);

FT_STATUS FT_SetTimeouts(FT_HANDLE handle, quint32 readMs, quint32 writeMs);
FT_STATUS FT_SetUSBParameters(FT_HANDLE handle, quint32 inTransferSize, quint32 outTransferSize);
FT_STATUS FT_Purge(FT_HANDLE handle, quint32 mask);
FT_STATUS FT_GetQueueStatus(FT_HANDLE handle, quint32* queued);
FT_STATUS FT_Read(FT_HANDLE handle, void* buffer, quint32 count, quint32* received);
FT_STATUS FT_Write(FT_HANDLE handle, const void* buffer, quint32 count, quint32* written);
// Type, USB id, serial number and description of an open device.
FT_STATUS FT_GetDeviceInfo(FT_HANDLE handle, FtDeviceInfo* info);

// Adds the virtual interfaces asked for by the environment variable GT_VIRTUAL_INTERFACES (their
// count, 0 to 16, or a list of their families and firmware versions, see CVirtualBackEnd), once per
// run; called when the interfaces are opened. Returns how many virtual interfaces exist afterwards.
int FtAddVirtualInterfacesFromEnvironment();
// The virtual interfaces, for tests and for the start-up above.
CVirtualBackEnd& FtVirtualBackEnd();
// Whether the USB bus is searched at all; tests switch it off so that a connected interface on the
// machine running them cannot change their outcome.
void FtSetRealInterfacesEnabled(bool enabled);
