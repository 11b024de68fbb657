#pragma once

#include "interfaces/ftdi/ftdriver.h"
#include "interfaces/ftdi/virtualbackend.h"
#include "interfaces/usbmanager.h"
#include "tests/fuzz/nowaitclock.h"

#include <cstdlib>

// One virtual interface opened by a manager on a clock that never waits, for the targets that feed
// the manager replies. Made once per run and kept to the end.
struct CFuzzInterface
{
    CNoWaitClock clock;
    CUSBManager* manager = nullptr;
    CVirtualInterface* device = nullptr;

    explicit CFuzzInterface(const CVirtualInterface::Config& config)
    {
        CGTClock::Install(&clock);
        FtSetRealInterfacesEnabled(false);
        device = FtVirtualBackEnd().Add(config);
        device->SetRecordLimit(1);
        manager = new CUSBManager;
        manager->SetPid(config.usPid);
        if (!manager->OpenDevice(0, config.usPid))
            abort();
    }
};

// A broken invariant stops the run where the fuzzer sees it.
inline void FuzzCheck(bool condition)
{
    if (!condition)
        __builtin_trap();
}
