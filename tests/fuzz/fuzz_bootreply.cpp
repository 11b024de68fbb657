// Answers of an interface's boot loader as the firmware update reads them: the first byte picks the
// reading (a status packet into a room of 0 to 7 bytes, or the acknowledge of a packet sent), the
// rest is what the boot loader sends.
#include "base/gtclock.h"
#include "interfaces/ftdi/ftdriver.h"
#include "interfaces/ftdi/virtualbackend.h"
#include "interfaces/usbmanager.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
class CNoWaitClock : public CGTClock
{
public:
    qint64 Elapsed() const override { return m_now; }
    void Sleep(int ms) override { m_now += ms > 0 ? ms : 0; }
    QDateTime CurrentDateTime() const override { return QDateTime(QDate(2026, 1, 15), QTime(12, 0)); }

private:
    qint64 m_now = 0;
};

struct Bench
{
    CNoWaitClock clock;
    CUSBManager* manager = nullptr;
    CVirtualInterface* device = nullptr;

    Bench()
    {
        CGTClock::Install(&clock);
        FtSetRealInterfacesEnabled(false);
        CVirtualInterface::Config config;
        config.serialNumber = "GTBOOT01";
        device = FtVirtualBackEnd().Add(config);
        device->SetRecordLimit(1);
        manager = new CUSBManager;
        manager->SetPid(CUSBManager::kPidDmx);
        if (!manager->OpenDevice(0, CUSBManager::kPidDmx) ||
            !manager->PutInterfaceInBootCode(manager->listDevices[0]->ftHandle))
            abort();
        // Nothing answers but the bytes of each input.
        device->SetBootFault(CVirtualInterface::BootFaultSilent);
    }
};

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Bench bench;
    if (size == 0)
        return 0;
    CUSBManager& m = *bench.manager;
    FT_HANDLE handle = m.listDevices[0]->ftHandle;
    bench.device->PurgeToHost();
    bench.device->InjectBytes(QByteArray(reinterpret_cast<const char*>(data + 1), int(size - 1)));

    if (data[0] & 0x80)
    {
        const uchar command = 0x23;
        m.SendPacket(handle, &command, 1, true);
        return 0;
    }
    // The room, with guard bytes after it that must stay as they are.
    const int room = data[0] & 7;
    uchar buffer[8 + 16];
    memset(buffer, 0xA5, sizeof buffer);
    int count = room;
    const bool ok = m.GetPacket(handle, buffer, count);
    Check(count >= 0 && count <= room);
    Check(ok || count == 0);
    for (size_t i = size_t(room); i < sizeof buffer; ++i)
        Check(buffer[i] == 0xA5);
    return 0;
}
