/*
 * Serves the in-process emulated interfaces. CVirtualBackEnd keeps them as shared pointers in a
 * vector under its own mutex, lists the plugged ones whose product id matches, and opens each
 * through a CVirtualPort that marks the interface open for its lifetime. Each I/O call on a port
 * first waits through PassHold and then checks that the interface is still plugged, before
 * forwarding to CVirtualInterface. ConfigsFromSetting turns the environment setting into numbered
 * configurations, which Add appends.
 */
#include "interfaces/ftdi/virtualbackend.h"

namespace
{
using Lock = std::lock_guard<std::mutex>;

// Any other vendor id lists nothing and opens nothing.
const quint16 kVendor = 0x0403;
// The chip type the driver reports for a full-speed FIFO chip; the virtual ones say the same.
const quint32 kChipType = 5;

class CVirtualPort : public CFtPort
{
public:
    explicit CVirtualPort(std::shared_ptr<CVirtualInterface> device) : m_device(std::move(device))
    {
        // The open mark is what makes a second Open of the same interface fail, until this port is
        // deleted by FT_Close.
        m_device->SetOpen(true);
    }
    // The shared pointer keeps the interface alive for as long as the port exists, even after
    // RemoveAll has dropped it from the list.
    ~CVirtualPort() override { m_device->SetOpen(false); }

    // The time-outs are ignored; only whether the interface is still plugged is reported.
    FT_STATUS SetTimeouts(quint32, quint32) override { return Status(); }
    FT_STATUS SetUSBParameters(quint32 in, quint32 out) override
    {
        // Sizes are checked before the plugged state, so 32 gives FT_INVALID_PARAMETER even on a
        // plugged interface.
        return in < 64 || out < 64 ? FT_INVALID_PARAMETER : Status();
    }
    FT_STATUS Purge(quint32 mask) override
    {
        if (!Pass())
            return FT_IO_ERROR;
        if (mask & FT_PURGE_RX)
            m_device->PurgeToHost();
        return FT_OK;
    }
    FT_STATUS GetQueueStatus(quint32* queued) override
    {
        // -1 stands for both a failed pass and a negative Available, so each becomes FT_IO_ERROR.
        const int n = Pass() ? m_device->Available() : -1;
        if (n < 0)
            return FT_IO_ERROR;
        *queued = quint32(n);
        return FT_OK;
    }
    FT_STATUS Read(uchar* buffer, quint32 count, quint32* received) override
    {
        // Like the real driver with its read time-out: what is there now, no waiting for the rest
        // (nothing more can arrive while this thread waits).
        if (!Pass() || m_device->Available() < 0)
            return FT_IO_ERROR;
        // The count is clamped so the int cast cannot go negative, for example 0xFFFFFFFF becomes
        // 0x7FFFFFFF.
        const int n = m_device->Take(buffer, int(qMin<quint32>(count, quint32(0x7FFFFFFF))));
        if (n < 0)
            return FT_IO_ERROR;
        *received = quint32(n);
        return FT_OK;
    }
    FT_STATUS Write(const uchar* buffer, quint32 count, quint32* written) override
    {
        if (!Pass() || !m_device->Receive(buffer, int(count)))
            return FT_IO_ERROR;
        *written = count;
        return FT_OK;
    }
    FtDeviceInfo Info() const override
    {
        FtDeviceInfo info;
        const CVirtualInterface::Config& config = m_device->GetConfig();
        // Built from the configuration rather than from the listing, so ulLocId and nBackEndIndex
        // stay 0 here.
        info.ulFlags = FT_FLAGS_OPENED;
        info.ulType = kChipType;
        info.ulId = quint32(kVendor) << 16 | config.usPid;
        info.serialNumber = config.serialNumber;
        info.description = config.description;
        return info;
    }

private:
    FT_STATUS Status() const { return m_device->IsPlugged() ? FT_OK : FT_IO_ERROR; }
    // Held while the interface is; then whether it is there at all.
    bool Pass() const
    {
        m_device->PassHold();
        return m_device->IsPlugged();
    }

    std::shared_ptr<CVirtualInterface> m_device;
};
} // namespace

CVirtualBackEnd::CVirtualBackEnd() = default;
CVirtualBackEnd::~CVirtualBackEnd() = default;

QList<FtDeviceInfo> CVirtualBackEnd::List(quint16 vid, quint16 pid)
{
    Lock lock(m_mutex);
    QList<FtDeviceInfo> list;
    if (vid != kVendor)
        return list;
    for (size_t i = 0; i < m_interfaces.size(); ++i)
    {
        const CVirtualInterface& device = *m_interfaces[i];
        const CVirtualInterface::Config& config = device.GetConfig();
        if (config.usPid != pid || !device.IsPlugged())
            continue;
        FtDeviceInfo info;
        info.ulFlags = device.IsOpen() ? quint32(FT_FLAGS_OPENED) : 0u;
        info.ulType = kChipType;
        info.ulId = quint32(kVendor) << 16 | pid;
        // Position in the whole vector, skipped entries included, for example index 2 gives 0x102.
        info.ulLocId = quint32(0x100 + i);
        info.serialNumber = config.serialNumber;
        info.description = config.description;
        info.nBackEndIndex = int(i);
        list.append(info);
    }
    return list;
}

CFtPort* CVirtualBackEnd::Open(const FtDeviceInfo& device, quint16 vid, quint16 pid, FT_STATUS* status)
{
    Lock lock(m_mutex);
    *status = FT_DEVICE_NOT_FOUND;
    for (const std::shared_ptr<CVirtualInterface>& candidate : m_interfaces)
    {
        const CVirtualInterface::Config& config = candidate->GetConfig();
        // The first plugged interface with the same product id and serial is taken. An unplugged
        // one is skipped, so its result is FT_DEVICE_NOT_FOUND.
        if (vid != kVendor || config.usPid != pid || config.serialNumber != device.serialNumber ||
            !candidate->IsPlugged())
            continue;
        if (candidate->IsOpen())
        {
            *status = FT_DEVICE_NOT_OPENED;
            return nullptr;
        }
        *status = FT_OK;
        return new CVirtualPort(candidate);
    }
    return nullptr;
}

CVirtualInterface* CVirtualBackEnd::Add(const CVirtualInterface::Config& config)
{
    Lock lock(m_mutex);
    m_interfaces.push_back(std::make_shared<CVirtualInterface>(config));
    // Add does no duplicate check; FtAddVirtualInterfacesFromEnvironment calls Find first. The raw
    // pointer stays valid while the vector or an open port holds the interface.
    return m_interfaces.back().get();
}

CVirtualInterface::Config CVirtualBackEnd::NumberedConfig(int k, int family)
{
    CVirtualInterface::Config config;
    // k is padded to two digits, for example 3 gives GTVIRT03 and 12 gives GTVIRT12.
    config.serialNumber = QStringLiteral("GTVIRT%1").arg(k, 2, 10, QLatin1Char('0')).toLatin1();
    // Family 1 and family 2 choose the kind directly; any other family alternates by k, so k=1
    // takes the first branch and k=2 the second.
    if (family == 1 || (family != 2 && k % 2 == 1))
    {
        config.usPid = 0x9320;
        config.description = "Glow Tamer 1024 (virtual)";
        config.version = {{2, 0, 1, 5}};
        config.ulMemorySize = 131072;
    }
    else
    {
        config.usPid = 0x9321;
        config.description = "Glow Tamer Stand Alone 1024 (virtual)";
        config.version = {{1, 1, 2, 8}};
        config.ulMemorySize = 4194304;
    }
    return config;
}

QList<CVirtualInterface::Config> CVirtualBackEnd::ConfigsFromSetting(const QByteArray& value)
{
    const int kMost = 16;
    QList<CVirtualInterface::Config> configs;
    const QByteArray trimmed = value.trimmed().toLower();
    bool isCount = false;
    const int count = trimmed.toInt(&isCount);
    // A value that is just a number, for example 3, gives GTVIRT01 to GTVIRT03 with alternating
    // kinds; a number below 0 or above 16 gives an empty list.
    if (isCount)
    {
        if (count < 0 || count > kMost)
            return {};
        for (int k = 1; k <= count; ++k)
            configs.append(NumberedConfig(k));
        return configs;
    }
    const QList<QByteArray> entries = trimmed.split(',');
    // The 16-entry limit counts empty entries too, since they are skipped only later.
    if (entries.size() > kMost)
        return {};
    for (const QByteArray& entry : entries)
    {
        const QList<QByteArray> parts = entry.trimmed().split(':');
        const QByteArray family = parts[0].trimmed();
        // Numbering follows the entries kept so far, so "sa,,dmx" gives GTVIRT01 as sa and
        // GTVIRT02 as dmx. An empty value splits into one empty entry and yields no interfaces.
        const int k = int(configs.size()) + 1;
        CVirtualInterface::Config config;
        if (family == "1" || family == "dmx")
            config = NumberedConfig(k, 1);
        else if (family == "2" || family == "sa")
            config = NumberedConfig(k, 2);
        else if (family.isEmpty() && parts.size() == 1)
            continue;
        else
            return {};
        if (parts.size() > 2)
            return {};
        if (parts.size() == 2)
        {
            const QList<QByteArray> numbers = parts[1].trimmed().split('.');
            if (numbers.size() != 4)
                return {};
            for (int i = 0; i < 4; ++i)
            {
                bool ok = false;
                const int number = numbers[i].toInt(&ok);
                if (!ok || number < 0 || number > 255)
                    return {};
                config.version[size_t(i)] = uchar(number);
            }
        }
        configs.append(config);
    }
    return configs;
}

CVirtualInterface* CVirtualBackEnd::AddNumbered(int k, int family)
{
    return Add(NumberedConfig(k, family));
}

int CVirtualBackEnd::Count() const
{
    Lock lock(m_mutex);
    return int(m_interfaces.size());
}

CVirtualInterface* CVirtualBackEnd::At(int index) const
{
    Lock lock(m_mutex);
    // An index out of range gives null instead of failing.
    return index >= 0 && index < int(m_interfaces.size()) ? m_interfaces[size_t(index)].get() : nullptr;
}

CVirtualInterface* CVirtualBackEnd::Find(const QByteArray& serialNumber) const
{
    Lock lock(m_mutex);
    for (const std::shared_ptr<CVirtualInterface>& device : m_interfaces)
        if (device->GetConfig().serialNumber == serialNumber)
            return device.get();
    return nullptr;
}

void CVirtualBackEnd::RemoveAll()
{
    Lock lock(m_mutex);
    // Ports already open keep their interfaces through their own shared pointers; pointers handed
    // out by Add, At or Find for other interfaces become invalid.
    m_interfaces.clear();
}
