// Answers of an interface's boot loader as the firmware update reads them: the first byte picks the
// reading (a status packet into a room of 0 to 7 bytes, or the acknowledge of a packet sent), the
// rest is what the boot loader sends.
#include "tests/fuzz/fuzzinterface.h"

#include <cstdint>
#include <cstring>

namespace
{
CVirtualInterface::Config FuzzConfig()
{
    CVirtualInterface::Config config;
    config.serialNumber = "GTBOOT01";
    return config;
}

// The interface in its boot loader, which answers nothing but the bytes of each input.
struct CBootBench : CFuzzInterface
{
    CBootBench() : CFuzzInterface(FuzzConfig())
    {
        if (!manager->PutInterfaceInBootCode(manager->listDevices[0]->ftHandle))
            abort();
        device->SetBootFault(CVirtualInterface::BootFaultSilent);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CBootBench bench;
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
    FuzzCheck(count >= 0 && count <= room);
    FuzzCheck(ok || count == 0);
    for (size_t i = size_t(room); i < sizeof buffer; ++i)
        FuzzCheck(buffer[i] == 0xA5);
    return 0;
}
