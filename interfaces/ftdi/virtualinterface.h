#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>

// An in-process emulation of the firmware of one USB-DMX interface, reached through the driver
// layer like a real one. It reads the byte stream the program writes, finds each frame, checks its
// sum, deciphers it, checks its header and answers as the firmware does: an empty acknowledge for
// writes, the data asked for by reads, nothing for plain DMX frames and the boot request. It keeps
// the last levels of each output port, the port directions, the DMX timing codes, and its
// stand-alone records by kind, universe slot, scene and step. Every frame it receives is recorded
// (the last RecordLimit() of them) so that a test can compare it with what the program sent, and it
// can be told to misbehave.
//
// Its stand-alone memory decodes the records it holds as the firmware reads them (SaConfig,
// SaScene, ...). A fresh or erased memory answers a configuration read with 0xFF bytes. Its clock
// runs on from the last value written, on the program's clock; before any write it shows the
// program's date and time. The stand-alone family (product id 0x9321) has the clock, the dimmer map
// and the 16-bit table.
//
// Frame layout as the firmware reads it: 8 sync bytes, 16-bit little-endian payload length, a
// 16-byte header block (sequence, port, direction, group, command bytes, scene, step, 0x02 0x01),
// the payload, then the 24-bit big-endian sum of everything before it. The header block and every
// whole 16-byte payload block are AES-128 enciphered (ECB), the rest travels plain.
//
// A later stage of the firmware (the boot loader) takes the byte stream over after a boot request
// carrying the right code: from then on bytes go to ReceiveBootLoaderBytes, which a subclass extends.
//
// The host side is driven by the interface's I/O thread while tests set faults and read the state
// from theirs: every member locks the interface (the lock is recursive, so a subclass may call the
// public members from HandleFrame).
class CVirtualInterface
{
public:
    enum eFault
    {
        FaultNone,
        FaultSilent,        // no reply at all
        FaultBadSum,        // a reply whose sum is wrong
        FaultShortReply,    // a reply cut short before its sum: it never completes
        FaultOverLongReply, // a reply whose length field announces 65535 payload bytes
        FaultEndlessReply,  // a reply that starts well and then streams bytes for ever
        FaultUnplugOnReply, // the interface is pulled out instead of answering
        FaultGarbage,       // line noise instead of each reply: no frame in it at all
    };

    struct Config
    {
        quint16 usPid = 0x9320;
        QByteArray serialNumber = "GTVIRT01";
        QByteArray description = "Glow Tamer 1024 (virtual)";
        std::array<uchar, 4> version{{2, 0, 1, 5}};
        quint32 ulMemorySize = 131072; // stand-alone memory, bytes
    };

    // One frame as received.
    struct Frame
    {
        QByteArray wire;  // as it came over the wire
        QByteArray plain; // deciphered; empty when the sum or the length was wrong
        QString error;    // why the firmware refused it; empty for a good frame

        bool IsValid() const { return error.isEmpty(); }
        int Header(int offset) const;
        int Length() const { return Header(8) | Header(9) << 8; }
        int Sequence() const { return Header(10); }
        int Port() const { return Header(12); }
        int Direction() const { return Header(13); }
        int Group() const { return Header(14); }
        int ConfigCommand() const { return Header(15); }
        int ConfigValue() const { return Header(16); }
        int FirmwareCommand() const { return Header(19); }
        int StandAloneCommand() const { return Header(20); }
        int Scene() const { return Header(21); }
        int Step() const { return Header(22) << 8 | Header(23); }
        QByteArray Payload() const { return plain.mid(26); }
    };

    explicit CVirtualInterface(const Config& config);
    virtual ~CVirtualInterface();

    // Fixed from construction.
    const Config& GetConfig() const { return m_config; }

    // --- Host side, used by the driver layer.
    bool IsPlugged() const;
    bool IsOpen() const;
    void SetOpen(bool open);
    // Called by the driver layer at the start of every read, write, queue poll and purge: waits
    // there while the interface is held (Hold).
    // Bytes the host writes; false when the interface is unplugged.
    bool Receive(const uchar* data, int count);
    // Bytes the host can read now; -1 when unplugged.
    int Available();
    int Take(uchar* out, int count);
    void PurgeToHost();
    void PassHold();

    // --- Firmware state.
    // Last levels sent to an output port (0 = A, 1 = B), 512 bytes.
    QByteArray OutputLevels(int port) const;
    // Levels a read request of an input port returns.
    void SetInputLevels(int port, const QByteArray& levels);
    bool IsInterfaceOpen() const;
    uchar InOutConfig() const;
    QByteArray SpeedConfig() const;
    // Inputs returned (once) by the next DMX frame with read-back: button, remote, contact.
    void SetStandAloneInputs(uchar button, uchar remote, uchar contact);
    bool IsStandAloneOpen() const { return m_bStandAloneOpen; }
    // Stand-alone record written by command (the write code: 0x20 configuration, 0x30 dimmer map,
    // 0x40 16-bit table, 0x50 scene, 0x60 trigger, 0x70 step, 0xA0 clock) for a universe slot
    // (header byte 12), scene and step; empty when never written.
    QByteArray StandAloneRecord(int command, int slot = 0, int scene = 0, int step = 0) const;
    int StandAloneRecordCount() const;
    // --- Boot loader. After a boot request it takes the byte stream: packets of a size byte (data
    // + 2), the 8-bit sum of the data and the data, command byte first, each answered 0x00 0xCC,
    // or 0x00 0x33 for a bad sum. Download (0x21: address and size, big-endian) starts a new image,
    // send data (0x24) appends to it, get status (0x23) answers a status packet (0x40 success)
    // that the host acknowledges with one byte, and reset (0x25) starts the firmware again; the
    // image stays. Zero bytes between packets are ignored.
    enum eBootFault
    {
        BootFaultNone,
        BootFaultSilent,          // no answer at all
        BootFaultRefuse,          // every packet answered 0x00 0x33
        BootFaultBadStatus,       // status 0x41 (unknown command) whatever happened
        BootFaultOverLongStatus,  // a status packet of 16 data bytes
        BootFaultShortSizeStatus, // a status packet whose size byte is 1
    };
    bool IsInBootLoader() const;
    // Every byte the boot loader received.
    QByteArray BootLoaderBytes() const;
    // The data of each packet it took, in order, those with a bad sum included.
    QList<QByteArray> BootPackets() const;
    // The image of the last download, and the size it announced.
    QByteArray BootImage() const;
    int BootImageSize() const;
    quint32 BootAddress() const;
    int BootResets() const;
    // From packet `from` (1: the first after the boot request, resends included) on, the boot
    // loader misbehaves.
    void SetBootFault(eBootFault fault, int from = 1);

    // --- Test controls (faults: the silent one lasts until SetFault(FaultNone) releases it).
    QList<Frame> Frames() const;
    // --- Stand-alone memory as the firmware reads it. Dates unpack with the year in four bits from
    // 2010; a packed value that is no valid date or time gives a null one (the raw words are kept).
    struct SaConfigRecord
    {
        bool bWritten = false;
        int nChanU1 = 0; // channels per step of each universe slot, from the family's table
        int nChanU2 = 0;
        int nScenes = 0;
        int nStartScene = 0;
        int nIOConfig = 0;
        bool bSummerTime = false;
        int nMode = 0;
        int nSlave = 0;
        quint16 usSummer[32] = {}; // start, end of each year slot
        QDate SummerStart(int slot) const;
        QDate SummerEnd(int slot) const;
    };
    struct SaSceneRecord
    {
        bool bWritten = false;
        int nNumber = 0;
        int nFade = 0; // 40 ms units
        int nLoops = 0;
        int nJump = 0;
        bool bAutoJump = false;
        int nSteps = 0;
        quint16 usRepeat = 0;
        uchar ucWeekDays = 0;
    };
    struct SaTriggerRecord
    {
        bool bWritten = false;
        int nButton = -1; // 0-based, -1 none
        int nContact = -1;
        int nInChan = 0;
        int nInLevel = 0;
        int nRemote = 0;
        quint16 usStartDate = 0;
        quint16 usStartTime = 0;
        quint16 usEndDate = 0;
        quint16 usEndTime = 0;
        QDate StartDate() const;
        QTime StartTime() const;
        QDate EndDate() const;
        QTime EndTime() const;
    };
    struct SaStepRecord
    {
        bool bWritten = false;
        int nFade = 0; // 40 ms units
        int nHold = 0;
        QByteArray levels;
    };
    struct SaClockRecord
    {
        quint16 usDate = 0;
        quint16 usTime = 0;
        uchar ucDay = 0;
        QDate Date() const;
        QTime Time() const;
    };
    static QDate UnpackDate(quint16 packed);
    static QTime UnpackTime(quint16 packed);
    bool IsStandAloneFamily() const { return m_config.usPid == 0x9321; }
    SaConfigRecord SaConfig() const;
    SaSceneRecord SaScene(int number) const;
    SaTriggerRecord SaTrigger(int number) const;
    // Slot 0 or 1, step from 0.
    SaStepRecord SaStep(int slot, int scene, int step) const;
    // The clock as it reads now.
    SaClockRecord SaClock() const;
    QByteArray SaDimmerMap() const { return StandAloneRecord(0x30); }
    // (coarse, fine) 1-based DMX slots, up to the first empty entry.
    QList<QPair<int, int>> Sa16BitsPairs() const;
    void SetMemorySize(quint32 bytes);
    // The n-th stand-alone write from now on (1 the next one; opening and closing the memory count,
    // as do the configuration, dimmer map, 16-bit table, scene, trigger, step and clock records) is
    // refused: nothing changes and the answer carries the fault.
    void FailAtRecord(int n, eFault fault = FaultBadSum);

    // Frames received since the start or the last ClearFrames, including those no longer kept.
    qint64 FramesReceived() const;
    void ClearFrames();
    // Frames kept; the oldest go first, so that a long demonstration run stays small.
    int RecordLimit() const;
    void SetRecordLimit(int frames);
    void SetFault(eFault fault);
    eFault Fault() const;
    // Pulled out: not listed, every call on an open handle fails until it is plugged in again.
    void Unplug();
    void Plug();
    // A slow interface: from Hold to Release the host's next read, write, queue poll or purge does
    // not come back (the thread driving it is held there), and the reply it waits for neither.
    // WaitUntilHeld waits (real time, at most timeoutMs) until a call is held; false if none came.
    void Hold();
    void Release();
    bool WaitUntilHeld(int timeoutMs = 10000);
    // Bytes put in the queue to the host at once, as a late or stray reply would be.
    void InjectBytes(const QByteArray& bytes);
    // The next reply is replaced by these bytes (once).
    void ScriptReply(const QByteArray& bytes);
    // Replies become readable this many clock milliseconds after the request.
    void SetReplyDelay(int ms);
    // At most this many more bytes become readable per queue poll (0: all at once).
    void SetDeliveryChunk(int bytes);

    // Builds a frame as the firmware sends it (header block taken from a deciphered request or
    // zero), for tests that need well-formed replies of their own.
    QByteArray BuildFrame(const QByteArray& plainHeader, const QByteArray& payload) const;

protected:
    // Acts on a good frame; answers with Reply when the command has an answer.
    virtual void HandleFrame(const Frame& frame);
    // Bytes that reach the boot loader once the firmware has handed over.
    virtual void ReceiveBootLoaderBytes(const QByteArray& bytes);
    // Queues a reply to request with the given payload, honouring the fault set.
    void Reply(const Frame& request, const QByteArray& payload, int headerByte16 = -1);
    void QueueToHost(const QByteArray& bytes);

    mutable std::recursive_mutex m_mutex;

private:
    void ParseInput();
    void StartBootLoader();
    void HandleBootPacket(const QByteArray& data, bool sumOk);
    void Record(const Frame& frame);
    QString CheckFrame(Frame& frame) const;
    void HandleStandAlone(const Frame& frame);
    QByteArray ClockBytes() const;

    struct Pending
    {
        qint64 readyAt;
        QByteArray bytes;
    };
    struct Cipher;

    Config m_config;
    std::unique_ptr<Cipher> m_cipher;
    bool m_bPlugged = true;
    bool m_bOpen = false;
    QByteArray m_fromHost;
    QByteArray m_toHost;
    int m_nVisible = 0;
    QList<Pending> m_pending;
    bool m_bEndless = false;

    QByteArray m_levels[2];
    QByteArray m_inputLevels[2];
    bool m_bInterfaceOpen = false;
    uchar m_ucInOutConfig = 0x30;
    QByteArray m_speedConfig;
    uchar m_ucInputs[3] = {0, 0, 0};
    bool m_bStandAloneOpen = false;
    QMap<quint64, QByteArray> m_memory;
    bool m_bInBootLoader = false;
    QByteArray m_bootBytes;
    QByteArray m_bootInput;
    QList<QByteArray> m_bootPackets;
    QByteArray m_bootImage;
    int m_nBootImageSize = 0;
    quint32 m_uiBootAddress = 0;
    int m_nBootResets = 0;
    uchar m_ucBootStatus = 0x40;
    bool m_bBootAwaitsAck = false;
    eBootFault m_bootFault = BootFaultNone;
    int m_nBootFaultFrom = 1;
    QDateTime m_clockWritten; // as the firmware decoded it, year from the four bits
    uchar m_ucClockDay = 0;
    qint64 m_nClockWrittenAt = 0;
    bool m_bClockSet = false;
    int m_nFailAtRecord = 0;
    eFault m_failFault = FaultNone;

    QList<Frame> m_frames;
    qint64 m_nFramesReceived = 0;
    int m_nRecordLimit = 10000;
    eFault m_fault = FaultNone;
    QByteArray m_scriptedReply;
    bool m_bScripted = false;
    int m_nReplyDelay = 0;
    int m_nDeliveryChunk = 0;

    std::mutex m_holdMutex;
    std::condition_variable m_holdChanged;
    bool m_bHeld = false;
    int m_nHeldCalls = 0;
};
