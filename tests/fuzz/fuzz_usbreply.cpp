// Replies of an interface as the manager reads them: the first byte gives how many bytes arrive
// per driver poll (0: all at once), the rest is what the interface sends.
#include "base/gtclock.h"
#include "interfaces/ftdi/ftdriver.h"
#include "interfaces/ftdi/virtualbackend.h"
#include "interfaces/usbmanager.h"

#include <cstdint>
#include <cstdlib>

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
        config.serialNumber = "GTFUZZ01";
        device = FtVirtualBackEnd().Add(config);
        device->SetRecordLimit(1);
        manager = new CUSBManager;
        manager->SetPid(CUSBManager::kPidDmx);
        if (!manager->OpenDevice(0, CUSBManager::kPidDmx))
            abort();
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
        Check(m.nRxCount >= 0 && m.nRxCount <= UsbPacket::kBufferSize);
        Check(m.nRxExpected <= UsbPacket::kBufferSize);
    }
    if (result == CUSBManager::UsbOk)
    {
        const int n = UsbPacket::PayloadLength(m.ucRxBuffer);
        Check(n <= UsbPacket::kMaxPayload);
        unsigned sum = 0;
        for (int i = 0; i < n; ++i)
            sum += m.RxPayload()[i];
        Check(sum <= 255u * UsbPacket::kMaxPayload);
    }
    return 0;
}
