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
    manager.StampSequence();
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

// One tick's output on the GUI thread with 16 two-port interfaces (32 universes), on the real
// clock: the tick only hands each interface's thread a copy of its frames. Budget: 0.5 ms. The
// CPU time is the GUI thread's; the threads' own work runs beside it.
void BM_TickSixteenInterfaces(benchmark::State& state)
{
    FtSetRealInterfacesEnabled(false);
    FtVirtualBackEnd().RemoveAll();
    constexpr int kInterfaces = 16;
    constexpr int kUniverses = 2 * kInterfaces;
    for (int k = 1; k <= kInterfaces; ++k)
    {
        CVirtualInterface::Config config;
        config.serialNumber = "GTBENCH" + QByteArray::number(100 + k);
        config.description = "Glow Tamer 1024";
        FtVirtualBackEnd().Add(config)->SetRecordLimit(4);
    }
    {
        CUSBManager manager;
        // Every port opened first, one settle for all.
        manager.OpenPorts({CUSBManager::kPidDmx});
        manager.SetPid(CUSBManager::kPidDmx);
        while (manager.OpenDevice(int(manager.listDevices.size()), CUSBManager::kPidDmx))
            ;
        manager.ClosePorts();
        if (manager.listDevices.size() != kInterfaces)
        {
            state.SkipWithError("the virtual interfaces did not open");
            return;
        }
        manager.SetDefaultUniverses(kUniverses);
        static uchar levels[kUniverses][512];
        const uchar* buffers[kUniverses];
        for (int u = 0; u < kUniverses; ++u)
            buffers[u] = levels[u];
        for (auto _ : state)
        {
            for (int u = 0; u < kUniverses; ++u)
                ++levels[u][u];
            benchmark::DoNotOptimize(manager.WriteDmxLevels(buffers, kUniverses, false));
        }
        manager.WaitIdle();
        qint64 frames = 0;
        for (int k = 0; k < kInterfaces; ++k)
            frames += FtVirtualBackEnd().At(k)->FramesReceived();
        state.counters["frames_received"] = double(frames);
    }
    FtVirtualBackEnd().RemoveAll();
}
BENCHMARK(BM_TickSixteenInterfaces)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
