// The USB output path of the 25 ms tick: one 512-level frame per output port, built, enciphered
// and summed; and the same frames written through the driver layer to a virtual interface.
#include "interfaces/ftdi/ftdriver.h"
#include "interfaces/ftdi/virtualbackend.h"
#include "interfaces/usbmanager.h"
#include "tests/support/fakeclock.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace
{
void BuildOutputFrame(CUSBManager& manager, const uchar* levels)
{
    manager.InitTransmitBuffer(0, UsbPacket::kConfigCommand, UsbPacket::kGroupDmx, 512);
    manager.ucTxBuffer[UsbPacket::kPort] = 1;
    memcpy(manager.ucTxBuffer + UsbPacket::kPayload, levels, 512);
    manager.EncryptUsbPacket();
    manager.SetTxChecksum();
}

void BM_BuildAndEncipherOutputFrame(benchmark::State& state)
{
    CUSBManager manager;
    uchar levels[512];
    for (int i = 0; i < 512; ++i)
        levels[i] = uchar(i);
    for (auto _ : state)
    {
        BuildOutputFrame(manager, levels);
        benchmark::DoNotOptimize(manager.ucTxBuffer);
    }
}
BENCHMARK(BM_BuildAndEncipherOutputFrame);

// Budget: 64 output ports in well under one millisecond of the 25 ms tick.
void BM_SixtyFourPortsPerTick(benchmark::State& state)
{
    CUSBManager manager;
    uchar levels[64][512];
    for (int p = 0; p < 64; ++p)
        for (int i = 0; i < 512; ++i)
            levels[p][i] = uchar(p + i);
    for (auto _ : state)
        for (int p = 0; p < 64; ++p)
        {
            BuildOutputFrame(manager, levels[p]);
            benchmark::DoNotOptimize(manager.ucTxBuffer);
        }
}
BENCHMARK(BM_SixtyFourPortsPerTick)->Unit(benchmark::kMicrosecond);

// The whole write to a virtual interface, which also deciphers and checks what it receives.
void BM_WriteDmxUniverseToVirtualInterface(benchmark::State& state)
{
    CFakeClock clock;
    FtSetRealInterfacesEnabled(false);
    CVirtualInterface::Config config;
    config.serialNumber = "GTBENCH1";
    CVirtualInterface* device = FtVirtualBackEnd().Add(config);
    device->SetRecordLimit(16);
    {
        CUSBManager manager;
        manager.SetPid(CUSBManager::kPidDmx);
        if (!manager.OpenDevice(0, CUSBManager::kPidDmx))
        {
            state.SkipWithError("virtual interface did not open");
            return;
        }
        uchar levels[512] = {0};
        for (auto _ : state)
        {
            ++levels[0];
            benchmark::DoNotOptimize(manager.WriteDmxUniverse(0, 0, false, levels));
        }
    }
    FtVirtualBackEnd().RemoveAll();
}
BENCHMARK(BM_WriteDmxUniverseToVirtualInterface);
} // namespace

BENCHMARK_MAIN();
