// Replies of an interface as the manager reads them: the first byte gives how many bytes arrive
// per driver poll (0: all at once), the rest is what the interface sends.
#include "tests/fuzz/fuzzinterface.h"

#include <cstdint>

namespace
{
CVirtualInterface::Config FuzzConfig()
{
    CVirtualInterface::Config config;
    config.serialNumber = "GTFUZZ01";
    return config;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CFuzzInterface bench(FuzzConfig());
    if (size == 0)
        return 0;
    CUSBManager& m = *bench.manager;
    FT_HANDLE handle = m.listDevices[0]->ftHandle;

    m.nRxCount = 0;
    m.nRxExpected = UsbPacket::kOverhead;
    m.bRxSynced = false;
    m.bRxComplete = false;
    bench.device->PurgeToHost();
    bench.device->SetDeliveryChunk(data[0] & 0x3F);
    bench.device->InjectBytes(QByteArray(reinterpret_cast<const char*>(data + 1), int(size - 1)));

    int result = CUSBManager::UsbIncomplete;
    for (size_t polls = 0; polls < size + 2 && result == CUSBManager::UsbIncomplete; ++polls)
    {
        result = m.GetReply(handle);
        FuzzCheck(m.nRxCount >= 0 && m.nRxCount <= UsbPacket::kBufferSize);
        FuzzCheck(m.nRxExpected <= UsbPacket::kBufferSize);
    }
    if (result == CUSBManager::UsbOk)
    {
        const int n = UsbPacket::PayloadLength(m.ucRxBuffer);
        FuzzCheck(n <= UsbPacket::kMaxPayload);
        unsigned sum = 0;
        for (int i = 0; i < n; ++i)
            sum += m.RxPayload()[i];
        FuzzCheck(sum <= 255u * UsbPacket::kMaxPayload);
    }
    return 0;
}
