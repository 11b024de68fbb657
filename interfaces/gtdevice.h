#pragma once

#include "interfaces/ftdi/ftdriver.h"

#include <QString>

class CSaConfig;

// One opened interface, owned by the manager's device list.
class CGTDevice
{
public:
    CGTDevice() = default;
    ~CGTDevice();
    CGTDevice(const CGTDevice&) = delete;
    CGTDevice& operator=(const CGTDevice&) = delete;

    FT_HANDLE ftHandle = nullptr;
    quint32 ulFtId = 0;    // vendor << 16 | product
    quint32 ulFtType = 0;  // chip type
    quint32 ulFtLocId = 0; // location on the bus
    char szSerialNumber[16] = {0};
    char szDescription[64] = {0};
    ulong ulPid = 0;
    int nModel = 0; // family: 1 (product 0x9320) or 2 (product 0x9321, stand-alone)
    bool bSecondPort = false;
    bool bStandAlone = false;
    bool bSaTrigger = false;
    bool bNotResponding = false;
    int nErrorCount = 0; // >= 0 open, counting failed writes; < 0 closed
    int nSortKey = -1;
    int nUniverseA = 0;
    int nUniverseB = -1;
    QString strSortKey;
    QString strDisplayName;
    int nModeA = 0; // 0 no DMX, 1 input, 2 output
    int nModeB = 0;
    CSaConfig* pSaConfig = nullptr; // owned
    int nPauseCount = 0;            // output paused while above 0 (CUSBManager::CIoPause)

    bool IsOpen() const { return nErrorCount >= 0; }
    // Open, with stand-alone memory and its settings.
    bool HasSaMemory() const { return IsOpen() && bStandAlone && pSaConfig; }
    // Memory scenes and steps per scene the interface holds; 0 without stand-alone memory.
    int SaSceneLimit() const;
    int SaStepLimit() const;

    // The serial number as stored (at most 15 characters, NUL-terminated).
    QByteArray SerialNumber() const;
    void SetSerialNumber(const QByteArray& serial);
    void SetDescription(const QByteArray& description);
};
