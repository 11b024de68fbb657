/*
 * Gives the device record its destructor, its setters for the fixed-size serial and description
 * arrays, and the stand-alone scene and step limits of each family.
 */
#include "interfaces/gtdevice.h"

#include "interfaces/sarecords.h"
#include "interfaces/saconfig.h"

CGTDevice::~CGTDevice()
{
    delete pSaConfig;
}

QByteArray CGTDevice::SerialNumber() const
{
    return QByteArray(szSerialNumber, int(qstrnlen(szSerialNumber, sizeof szSerialNumber)));
}

namespace
{
template <size_t N> void CopyString(char (&to)[N], const QByteArray& from)
{
    // At most N - 1 bytes are copied and the rest is zeroed, so the last byte is always NUL: a
    // 20-byte serial keeps its first 15.
    const size_t n = qMin(size_t(from.size()), N - 1);
    memcpy(to, from.constData(), n);
    memset(to + n, 0, N - n);
}
} // namespace

void CGTDevice::SetSerialNumber(const QByteArray& serial)
{
    CopyString(szSerialNumber, serial);
}

void CGTDevice::SetDescription(const QByteArray& description)
{
    CopyString(szDescription, description);
}

int CGTDevice::SaSceneLimit() const
{
    if (nModel == 2)
        return kFullSaScenes;
    return nModel == 1 && bStandAlone ? kSaScenes : 0;
}

int CGTDevice::SaStepLimit() const
{
    if (nModel == 2)
        return kFullSaSteps;
    return nModel == 1 && bStandAlone ? kSaSteps : 0;
}
