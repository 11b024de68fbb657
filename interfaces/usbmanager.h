#pragma once

#include "interfaces/gtdevice.h"
#include "interfaces/usblink.h"
#include "interfaces/sarecords.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <map>
#include <memory>

class CDeviceIo;
struct CDeviceIoNews;
class CFirmwareProgress;
class QIODevice;

// The inputs of a stand-alone interface, read back with one of its DMX frames (0: none).
struct CSaTriggerInputs
{
    int nDevice = -1; // index in listDevices
    uchar ucButton = 0;
    uchar ucRemote = 0;
    uchar ucContact = 0;
};

// The program's gateway to its USB-DMX interfaces: the list of opened interfaces, the frame
// protocol (build, encipher, send, await and check the reply), DMX output, port directions, DMX
// timing and firmware version. Devices are addressed by their index in listDevices.
//
// Threads: each listed interface gets its own I/O thread (CDeviceIo) at the first WriteDmxLevels,
// which hands it a copy of its frames every tick and never waits for it; the thread writes them,
// reads the inputs back, counts failures, closes, reopens and probes the interface, and its results
// come back to the GUI thread (queued) into the device records, the inputs returned by the next
// WriteDmxLevels and the DeviceStateChanged signal. Every other exchange runs on the GUI thread with
// the manager's own buffers, one at a time, and first makes the device's thread stand aside
// (CIoPause), so that a device is never driven by two threads at once. A DMX frame is written
// without waiting; an exchange that expects a reply empties both driver queues first (a late answer
// to an earlier request is never taken for this one), then polls the driver with 1 ms sleeps for at
// most 5000 ms.
//
// How an opened interface is recognised (see RecogniseDevice):
// - family (nModel): from the product id it enumerates under: 0x9320 gives 1, 0x9321 gives 2;
// - stand-alone memory: always for family 2; for family 1 when the firmware version read at opening
//   is 2.0.0.0 or higher; stand-alone trigger inputs from the version (IsStandAloneTrigger);
// - second port: the device description (from the USB chip) names a two-universe model, i.e.
//   contains "1024" ("Glow Tamer 1024", "Glow Tamer Stand Alone 1024"); otherwise one port;
// - names: strDisplayName and strDeviceName are the description, or "Glow Tamer 512" /
//   "Glow Tamer Stand Alone" when the chip has none;
// - sorting: strSortKey is the display name, nSortKey the number that ends the serial number
//   (-1 without one), so that interfaces of one model come in the order of their serial numbers.
// When the version cannot be read (bad reply), the family-2 interface is still stand-alone, the
// family-1 interface is taken as a plain one, neither has trigger inputs, and the version shows
// "?.?.?.?".
class CUSBManager : public QObject, public CUsbLink
{
    Q_OBJECT

public:
    // The kind of interface the user names for one that does not answer, before its firmware update.
    enum eFirmwareVersion
    {
        FirmwareDmx = 1,        // family 1 without stand-alone memory
        FirmwareDmxSa = 2,      // family 1 with stand-alone memory
        FirmwareStandAlone = 3, // family 2
    };

    static constexpr ulong kVendorId = 0x0403;
    static constexpr ulong kPidDmx = 0x9320;
    static constexpr ulong kPidStandAlone = 0x9321;
    // The erase of the stand-alone memory waits without the usual limit; it still ends.
    static constexpr int kEraseTimeoutMs = 120000;
    static constexpr int kPauseMs = 40;
    static constexpr int kOpenSettleMs = 2000;
    static constexpr int kMaxFailedWrites = 10;
    // The output tick, and how many of them a closed interface waits before it is reopened.
    static constexpr int kTickMs = 25;
    static constexpr int kReopenCount = -200;

    CUSBManager();
    ~CUSBManager() override;
    CUSBManager(const CUSBManager&) = delete;
    CUSBManager& operator=(const CUSBManager&) = delete;

    // --- Exchanges of the GUI thread (the frame steps are CUsbLink's).
    int SendReceiveData(int index, bool waitReply, bool useTimeout);
    bool TransmitBuffer(int index, bool useTimeout = true);
    // Read request; a reply with fewer than minReplyLength payload bytes (an answer to some other
    // request) fails.
    bool ReceiveBuffer(int index, uchar command, int commandByte, uchar group, bool newHeader = true,
                       int minReplyLength = 0);

    // --- Driver.
    void SetPid(ulong pid);
    int GetNumberOfConnectedDevices();
    // Serial numbers of the connected devices of the current product id that are not in the list,
    // in driver order: what OpenDevice opens as new devices.
    QList<QByteArray> GetUnlistedSerialNumbers();
    // Opens a listed device by its serial number, or a new one by the serial number given.
    FT_HANDLE OpenComPort(int index, const QByteArray& serialNumber = QByteArray());
    // The driver steps of OpenComPort, for any thread: open by serial number, time-outs, transfer
    // sizes, purge.
    static FT_HANDLE OpenPortBySerial(const QByteArray& serialNumber);
    bool CloseComPort(FT_HANDLE handle);
    void GetDeviceInfos(int index);
    int GetSerialNumber(int index);

    // --- Devices.
    // index: a listed, closed device to reopen, or listDevices.size() for a new device, which is
    // the device of that serial number (the first unlisted one when none is given).
    bool OpenDevice(int index, ulong pid, const QByteArray& serialNumber = QByteArray());
    // Start-up: opens the ports of every connected, unlisted interface of these product ids, then
    // waits the settle once for all, from the last port opened. OpenDevice of a new device then
    // takes its port as it is, without a settle of its own; ClosePorts closes those not taken.
    void OpenPorts(const QList<ulong>& pids);
    void ClosePorts();
    bool CloseDevice(int index);
    void CloseAllDevices();
    void SortDevices();
    void SetDefaultUniverses(int universeCount);
    void ResetNbSaChannels();
    void AddStandAloneConfig(CGTDevice* device);
    int FindDevice(const QByteArray& serialNumber) const;
    // Port-direction byte for the device's port modes.
    static uchar InOutConfigByte(const CGTDevice& device);

    // --- Output, once per tick.
    // Sends each output port of the open interfaces its universe of the show's output buffers
    // (`universes` of them); a port off, set to input or to a universe the show lacks is skipped.
    // With `readTriggers` (the live board wants the stand-alone inputs) every 200 ms of ticks, an
    // interface that has inputs reads them back with its port A frame. A closed interface counts
    // ticks down and is reopened when kReopenCount is reached; one that stopped responding is probed
    // on the same cadence and reopened once it answers. All of it runs on the interfaces' threads:
    // this call only hands each one a copy of its frames (a paused one gets none). Returns the inputs
    // read back since the last call.
    QList<CSaTriggerInputs> WriteDmxLevels(const uchar* const* buffers, int universes, bool readTriggers);
    // Waits (real time, at most timeoutMs per thread) until every I/O thread (or only that of device
    // `index`) has handled the frames handed to it, then takes in their results; false when one was
    // still busy. For tests and tools: the program itself never waits for a device.
    bool WaitIdle(int timeoutMs = 10000, int index = -1);

    // --- Output and configuration.
    bool WriteDmxUniverse(int index, int port, bool readBack, const uchar* levels);
    bool ReadDmxUniverse(int index, int port, uchar* levels);
    bool OpenInterface(int index);
    bool CloseInterface(int index);
    bool WriteInOutCommand(int index);
    bool ReadInOutCommand(int index);
    bool WriteSpeedConfig(int index);
    bool ReadSpeedConfig(int index);

    // --- Firmware version.
    bool ReadFirmwareVersion(int index);
    bool IsFirmwareHigherOrEqual(uchar a, uchar b, uchar c, uchar d) const;
    bool IsStandAloneVK01() const;
    bool IsStandAloneTrigger(const CGTDevice* device) const;
    bool CanUpdateFirmware(int index);
    bool SetFirmwareVersion(CGTDevice* device, int kind);

    // --- Pausing a device's thread.
    // Makes the device's I/O thread stand still for the guard's life and hands its state over to
    // the device record: a long transfer on the GUI thread (stand-alone memory, firmware) then has
    // the interface to itself, and an interface chosen for a firmware update is left alone (no
    // output, no probe). Every exchange of the GUI thread takes one. Pauses nest; a device that left
    // the list meanwhile is simply forgotten.
    class CIoPause
    {
    public:
        CIoPause(CUSBManager& manager, int index);
        ~CIoPause();
        CIoPause(const CIoPause&) = delete;
        CIoPause& operator=(const CIoPause&) = delete;

    private:
        CUSBManager& m_manager;
        CGTDevice* m_pDevice;
    };
    bool IsPaused(int index) const { return IsValid(index) && listDevices[index]->nPauseCount > 0; }

    // --- Firmware update through the interface's serial boot loader (usbfirmware.cpp). The boot
    // request goes as one frame; from then on the boot loader's own packets travel plain: a size
    // byte (data + 2), the 8-bit sum of the data, the data, command byte first; it acknowledges
    // each with 0x00 0xCC, or 0x00 0x33 when it refuses it.
    static constexpr quint32 g_uiDownloadAddress = 0x2800;
    static constexpr int g_uiDataSize = 16; // image bytes per data packet
    static constexpr int kBootWaitMs = 2000;
    // How long one read of the boot loader's answer waits, and a status packet at most.
    static constexpr int kBootReadTimeoutMs = 2000;
    static constexpr int kBootPacketTimeoutMs = 5000;
    static constexpr int kBootRepeats = 3;
    // The image file for the device's kind, read from the working folder: "VK01.aeb", "VK01-SA.aeb"
    // (family 1 with stand-alone memory) or "VK02.aeb"; empty for any other family.
    static QString FirmwareImageName(const CGTDevice& device);
    // Sends the image to device index, reporting each step to progress (may be null). True only
    // when the whole image went in (the reset is then sent); false with errorText when the update
    // could not start (nothing was sent) or the download failed. Once the boot request is out, the
    // interface is closed whatever happened and left to the per-tick reopening, so that no frame
    // of the normal protocol ever reaches a boot loader; the device's output is paused meanwhile.
    bool UpdateFirmware(int index, QString& errorText, CFirmwareProgress* progress = nullptr);
    bool PutInterfaceInBootCode(FT_HANDLE handle);
    bool UpdateFlash(FT_HANDLE handle, QIODevice* file, quint32 address);
    bool SendPacket(FT_HANDLE handle, const uchar* data, int n, bool waitAck);
    bool SendCommand(FT_HANDLE handle, const uchar* data, int n);
    bool SendDownLoadCommand(FT_HANDLE handle, const uchar* data, int n);
    // count: the room in data on the way in, the data bytes received on the way out. A packet
    // longer than that room, with a wrong sum or a size byte below 2 fails, and nothing is stored
    // beyond the room.
    bool GetPacket(FT_HANDLE handle, uchar* data, int& count);
    bool AckPacket(FT_HANDLE handle);
    bool NakPacket(FT_HANDLE handle);
    static uchar CheckSum(const uchar* data, int n);
    bool WriteToPort(FT_HANDLE handle, const uchar* data, int n);
    // 0: the n bytes arrived; 2: gave up after timeoutMs (the bytes at hand are kept); -1: driver
    // error.
    int ReadFromPort(FT_HANDLE handle, uchar* data, int n, int timeoutMs = kBootReadTimeoutMs);
    // --- Stand-alone memory (usbstandalone.cpp). Each command sends or reads one record of the
    // workspace saData; true on success.
    bool OpenStandAlone(int index);
    bool CloseStandAlone(int index);
    bool WriteStandAloneConfig(int index);
    bool ReadStandAloneConfig(int index);
    bool WriteStandAloneDimmer(int index);
    bool ReadStandAloneDimmer(int index);
    bool WriteStandAlone16Bits(int index);
    bool ReadStandAlone16Bits(int index);
    bool WriteStandAloneScene(int index);
    bool ReadStandAloneScene(int index);
    bool WriteStandAloneTrigger(int index);
    bool ReadStandAloneTrigger(int index);
    // Slot 0 or 1; levels of the slot's channel count (none sent, and success, for a count of 0).
    bool WriteStandAloneStep(int index, int slot, const uchar* levels);
    bool ReadStandAloneStep(int index, int slot, uchar* levels);
    bool ReadStandAloneMemoryStats(int index);
    // Stand-alone family only.
    bool WriteStandAloneClock(int index);
    bool ReadStandAloneClock(int index);
    bool ReadStandAloneMemorySize(int index);
    bool EraseStandAloneMemory(int index);

    // Workspace to record and back. The full configuration carries the summer-time pairs.
    void EncodeSaConfigPacket(bool full);
    void DecodeSaConfigPacket(bool full);
    void EncodeScenePacket();
    void DecodeScenePacket();
    void EncodeTriggerPacket();
    void DecodeTriggerPacket();
    void EncodeClockPacket();
    void DecodeClockPacket();
    // Clears every scene and trigger field of the workspace.
    void InitSceneData();
    // Table index of a channel count, the count being replaced by that entry: the first entry at
    // least as large, the last one when none is.
    static int GetChannelIndex(int& count, bool full);

    // Packing. Dates keep the year in four bits from 2010 (later years wrap; before 2010 gives 0);
    // a packed value that is no valid date or time unpacks to a null one (false).
    static void SetSaDate(quint16& out, const QDate& date);
    static bool GetSaDate(quint16 packed, QDate& out);
    static void SetSaTime(quint16& out, const QTime& time);
    static bool GetSaTime(quint16 packed, QTime& out);
    static void SetSaDmxIn(quint16& out, uchar channel, uchar level);
    static void GetSaDmxIn(quint16 packed, uchar& channel, uchar& level);
    // Day bit of Qt's day number (1 Monday to 7 Sunday, 0 none), or of a set of days.
    static void SetSaDayOfWeek(uchar& out, int qtDay);
    static void SetSaDayOfWeek(uchar& out, bool mon, bool tue, bool wed, bool thu, bool fri, bool sat,
                               bool sun);
    // The date of the same day and month whose year has the low four bits a packed date keeps and
    // lies within eight years of the reference year: undoes the wrap of a date read back.
    static QDate UnwrapSaDate(const QDate& date, int referenceYear);

    // Memory an interface needs for the memory scenes of these step counts, in show order; c2 is -1
    // when the second slot is not used.
    static quint64 GetSaMemoryUsed(const CGTDevice* device, int c1, int c2, const QList<int>& stepCounts);

    // --- Summer time.
    void SetDefaultSummerDates();
    // Start and end of summer time in that year: the table for 2010 to 2025, else 25 March and
    // 25 October.
    void GetSummerDates(int year, QDate& start, QDate& end) const;
    bool IsSummerTime(const QDate& date) const;
    // In summer time, one hour on (add) or back.
    void ChangeHourIfSummerTime(QDate& date, QTime& time, bool add) const;
    static void AddHour(QDate& date, QTime& time);
    static void RemoveHour(QDate& date, QTime& time);
    // Packs the summer-time pairs for the years from today's to 15 years on: the pair of slot s is
    // that of the year whose four low bits (year - 2010) are s, so that the interface and the program
    // agree in every one of those years.
    void PackSummerDates(const QDate& today);

    QList<CGTDevice*> listDevices; // owned
    uchar ucFirmwareVersion[4] = {0, 0, 0, 0};
    QString strFirmwareVersion;
    QString strDeviceName;
    uchar ucInOutConfig = 0;
    uchar ucSpeedConfig[4] = {0, 0, 0, 0}; // break, mark after break, period, delay
    uchar ucSaTrigger[3] = {0, 0, 0};      // button, remote, contact of the last read-back
    int cptTrigger = 0;                    // nominal ms towards the next read-back of the inputs
    QDate summerDateArray[16];             // summer time starts, 2010 to 2025
    QDate winterDateArray[16];             // summer time ends

    // Stand-alone records: the workspace and the records last encoded or read.
    SaWorkspace saData;
    SaConfigPacket saConfigPacket;
    ScenePacket scenePacket;
    TriggerPacket triggerPacket;
    ClockPacket clockPacket;

signals:
    // A device's thread found it stopped answering, closed it after failed writes or opened it
    // again: its record now says so (open, closed or not responding).
    void DeviceStateChanged(int index);

private:
    struct CPreopenedPort
    {
        QByteArray serialNumber;
        FT_HANDLE handle;
    };

    bool IsValid(int index) const { return index >= 0 && index < listDevices.size(); }
    bool RecogniseDevice(int index, bool isNew);
    // The firmware update's reports: a step, a step that ends it (kept for the caller's error
    // text), and its waits.
    void FirmwareMessage(const QString& text);
    void FirmwareFailure(const QString& text);
    void FirmwareWait(int ms);
    bool CheckBootStatus(FT_HANDLE handle);
    bool SendSaRecord(int index, uchar command, const uchar* payload, int length, int slot = 0, int scene = 0,
                      int step = -1);
    bool ReadSaRecord(int index, uchar command, int minLength, int slot = 0, int scene = 0, int step = -1);
    bool IsFamily2(int index) const { return IsValid(index) && listDevices[index]->nModel == 2; }
    // The recognition from a version read (or not) at opening.
    void ApplyRecognition(int index, bool versionRead, bool isNew);
    void ApplyDeviceInfo(int index, const FtDeviceInfo& info);
    void SetFirmwareVersionText(bool read);

    // The I/O threads, by device record.
    CDeviceIo* StartIo(CGTDevice* device);
    void StopIo(CGTDevice* device);
    void StopAllIo();
    // Pause of the device's thread (first guard) with the hand-over of its state, and its return.
    void HandOver(CGTDevice* device);
    void HandBack(CGTDevice* device);
    // Called from the threads: asks the GUI thread, once, to take in their news.
    void PostNews();
    void CollectNews();
    void ApplyNews(CGTDevice* device, CDeviceIoNews& news);

    std::map<const CGTDevice*, std::unique_ptr<CDeviceIo>> m_io;
    std::atomic<bool> m_bNewsPosted{false};
    quint64 m_nTick = 0;
    QList<CSaTriggerInputs> m_pendingInputs;
    QList<CPreopenedPort> m_preopened;

    CFirmwareProgress* m_pFirmwareProgress = nullptr;
    QString m_strFirmwareFailure;
};
