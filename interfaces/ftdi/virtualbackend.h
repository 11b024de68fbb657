#pragma once

#include "interfaces/ftdi/ftbackend.h"
#include "interfaces/ftdi/virtualinterface.h"

#include <memory>
#include <mutex>
#include <vector>

// The virtual interfaces of the driver layer. They enumerate under the product id of their
// configuration (0x9320 or 0x9321, vendor 0x0403) after the real devices, with their own serial
// number and description, and open only once at a time like a real device. An unplugged one is not
// listed; its open handle fails every call until it is closed.
//
// The interfaces made from GT_VIRTUAL_INTERFACES are numbered k = 1..N: serial "GTVIRT" and k in
// two digits, of family 1 or 2:
// - family 1: product id 0x9320, description "Glow Tamer 1024 (virtual)", firmware 2.0.1.5 (two
//   ports, stand-alone memory of 128 KB with trigger inputs);
// - family 2: product id 0x9321, description "Glow Tamer Stand Alone 1024 (virtual)", firmware
//   1.1.2.8 (stand-alone family, two ports, 4 MB).
// The variable holds their count (odd k of family 1, even k of family 2) or a comma list of their
// families in order, each "1" (or "dmx") or "2" (or "sa"), optionally followed by ":" and the
// firmware version the interface reports: "1:2.0.1.4,2" gives a family-1 interface whose firmware
// can be updated, then a stand-alone one.
class CVirtualBackEnd : public CFtBackEnd
{
public:
    CVirtualBackEnd();
    ~CVirtualBackEnd() override;

    QList<FtDeviceInfo> List(quint16 vid, quint16 pid) override;
    CFtPort* Open(const FtDeviceInfo& device, quint16 vid, quint16 pid, FT_STATUS* status) override;

    // Adds an interface; the back end owns it (an open handle keeps it alive after RemoveAll).
    CVirtualInterface* Add(const CVirtualInterface::Config& config);
    // Adds interface number k (1-based) of the start-up set described above; family 0 takes it from
    // the parity of k.
    CVirtualInterface* AddNumbered(int k, int family = 0);
    static CVirtualInterface::Config NumberedConfig(int k, int family = 0);
    // The interfaces a value of GT_VIRTUAL_INTERFACES asks for, in order (at most 16); none for a
    // value that is neither a count nor such a list.
    static QList<CVirtualInterface::Config> ConfigsFromSetting(const QByteArray& value);
    int Count() const;
    CVirtualInterface* At(int index) const;
    CVirtualInterface* Find(const QByteArray& serialNumber) const;
    void RemoveAll();

private:
    mutable std::mutex m_mutex; // the list: the interfaces' threads reopen while tests add
    std::vector<std::shared_ptr<CVirtualInterface>> m_interfaces;
};
