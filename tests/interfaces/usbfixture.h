#pragma once

#include "interfaces/ftdi/ftdriver.h"
#include "interfaces/ftdi/virtualbackend.h"
#include "interfaces/usbmanager.h"
#include "tests/support/fakeclock.h"

#include <QList>
#include <QTest>

// A manager over virtual interfaces only, on a clock that never waits. The clock is made first and
// goes last, since the manager still talks to its interfaces while it closes them.
struct CUsbFixture
{
    CFakeClock clock;
    CUSBManager manager;

    CUsbFixture()
    {
        FtSetRealInterfacesEnabled(false);
        FtVirtualBackEnd().RemoveAll();
    }
    ~CUsbFixture()
    {
        manager.CloseAllDevices();
        FtVirtualBackEnd().RemoveAll();
    }

    static CVirtualInterface* Add(quint16 pid, const QByteArray& serial, const QByteArray& description,
                                  std::array<uchar, 4> version)
    {
        CVirtualInterface::Config config;
        config.usPid = pid;
        config.serialNumber = serial;
        config.description = description;
        config.version = version;
        return FtVirtualBackEnd().Add(config);
    }

    // Opens every connected, unlisted interface of both product ids; returns how many opened.
    int OpenAll()
    {
        int opened = 0;
        for (ulong pid : {CUSBManager::kPidDmx, CUSBManager::kPidStandAlone})
        {
            manager.SetPid(pid);
            for (const QByteArray& serial : manager.GetUnlistedSerialNumbers())
                if (manager.OpenDevice(int(manager.listDevices.size()), pid, serial))
                    ++opened;
        }
        return opened;
    }

    // One tick handed to the interfaces' threads, which are then waited for; returns the inputs
    // read back up to the tick before (the threads' results come in with the next call).
    QList<CSaTriggerInputs> Tick(const uchar* const* buffers, int universes, bool readTriggers)
    {
        const QList<CSaTriggerInputs> inputs = manager.WriteDmxLevels(buffers, universes, readTriggers);
        if (!manager.WaitIdle())
            QTest::qFail("an interface's thread is stuck", __FILE__, __LINE__);
        return inputs;
    }

    CVirtualInterface* Virtual(int deviceIndex) const
    {
        return FtVirtualBackEnd().Find(manager.listDevices[deviceIndex]->SerialNumber());
    }

    // Frames of one command group received by a virtual interface.
    static QList<CVirtualInterface::Frame> FramesOf(const CVirtualInterface* device, int group)
    {
        QList<CVirtualInterface::Frame> frames;
        for (const CVirtualInterface::Frame& frame : device->Frames())
            if (frame.Group() == group)
                frames.append(frame);
        return frames;
    }
};
