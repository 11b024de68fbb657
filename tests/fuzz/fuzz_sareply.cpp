// Stand-alone records as an interface answers them: the first byte picks the read (configuration,
// clock, scene, trigger, step, memory size), the rest is the payload of the reply.
#include "interfaces/saconfig.h"
#include "interfaces/samemorywriter.h"
#include "model/show.h"
#include "tests/fuzz/fuzzinterface.h"

#include <cstdint>
#include <cstdlib>

namespace
{
// The stand-alone family, with the writer that reads its settings.
struct Bench : CFuzzInterface
{
    CShow show;
    CSaMemoryWriter* writer = nullptr;

    Bench() : CFuzzInterface(CVirtualBackEnd::NumberedConfig(1, 2))
    {
        show.InitDmxArrays(1);
        writer = new CSaMemoryWriter(manager, &show);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Bench bench;
    if (size == 0)
        return 0;
    CUSBManager& m = *bench.manager;
    CSaConfig* config = m.listDevices[0]->pSaConfig;
    if (m.listDevices[0]->nErrorCount < 0)
        abort();
    const QByteArray payload(reinterpret_cast<const char*>(data + 1), int(qMin<size_t>(size - 1, 531)));
    bench.device->ScriptReply(bench.device->BuildFrame(QByteArray(UsbPacket::kHeaderSize, 0), payload));
    uchar levels[512];
    switch (data[0] % 6)
    {
    case 0:
        if (bench.writer->ReadSaConfig(0, config))
            FuzzCheck(config->nIOConfig >= 0 && config->nIOConfig <= 2);
        for (int i = 0; i < kSaYears; ++i)
            FuzzCheck(m.summerDateArray[i].isValid() && m.winterDateArray[i].isValid());
        break;
    case 1:
        if (bench.writer->ReadSaClock(0, config))
            FuzzCheck(config->dateDevice.isValid() && config->timeDevice.isValid());
        break;
    case 2:
        m.ReadStandAloneScene(0);
        break;
    case 3:
        m.ReadStandAloneTrigger(0);
        break;
    case 4:
        m.saData.nNbChanU1 = data[0];
        m.ReadStandAloneStep(0, 0, levels);
        break;
    case 5:
        bench.writer->ReadSaMemory(0, config);
        break;
    }
    return 0;
}
