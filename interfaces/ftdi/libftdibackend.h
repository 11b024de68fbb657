#pragma once

#include "interfaces/ftdi/ftbackend.h"

// Real interfaces on the USB bus, through libftdi1. libftdi1 reads only when asked, so the queue
// count that the protocol polls is emulated: each poll makes one short read into a buffer of the
// port, and reads are served from that buffer first.
class CLibFtdiBackEnd : public CFtBackEnd
{
public:
    QList<FtDeviceInfo> List(quint16 vid, quint16 pid) override;
    CFtPort* Open(const FtDeviceInfo& device, quint16 vid, quint16 pid, FT_STATUS* status) override;
};
