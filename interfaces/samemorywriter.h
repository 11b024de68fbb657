#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>

class CGTDevice;
class CSaConfig;
class CScene;
class CShow;
class CTrigger;
class CUSBManager;

// Whoever shows the progress of a write: told before each memory scene and after every record.
// Both run on the writing thread, between two records, while the written interface is paused.
class CSaWriteProgress
{
public:
    virtual ~CSaWriteProgress() = default;
    virtual void OnWriteScene(CScene* scene, int deviceIndex) = 0;
    virtual void OnRecordWritten(int sent, int total) = 0;
};

// How a write of the stand-alone memories went. Devices are given by their index in the manager's
// list.
struct CSaWriteReport
{
    enum eResult
    {
        Written,         // every interface that could be opened was written
        NotEnoughMemory, // nothing written: nDevice has too little memory
        NoMemoryAnswer,  // nothing written: nDevice did not tell its memory size
        Failed,          // a record to nDevice failed; those before it were written
        Busy,            // a write was already running
    };
    eResult result = Written;
    int nDevice = -1;
    QList<int> written;           // written and closed
    QList<int> notOpened;         // skipped: the interface refused to open its memory
    QList<int> notClosed;         // written, but the interface did not confirm the end of the write
    QList<int> badUniverses;      // skipped: a universe slot names no universe of the show
    QStringList wrappedSchedules; // scenes whose schedule the interface sees end before it starts
};

// Renders the show's memory scenes into stand-alone records and writes them, with the
// configuration, the dimmer map, the 16-bit table and the clock, into the interfaces; also gives the
// channel counts of the patch, the default master and the memory estimate. It has no window: the
// stand-alone window forwards its routines of the same names here and words the outcome.
//
// Memory scenes are the show's scenes with the memory flag and at least one step, numbered from 1
// in show order. Every device is paused (CUSBManager::CIoPause) while it is read or written.
class CSaMemoryWriter
{
public:
    CSaMemoryWriter(CUSBManager* manager, CShow* show);

    // Channels per step for a universe: its highest used address snapped up to the first table entry
    // at least as large (the last entry when none is); 0 for a negative universe.
    int GetNbSaChannels(int universe, bool full) const;
    // Makes the first open stand-alone-family device the master.
    void SetDefaultMaster();
    // The stored settings of an interface into config (its mode, second port use, summer time); a
    // blank memory gives a master with one output and no summer time, and resets the summer dates.
    bool ReadSaConfig(int index, CSaConfig* config);
    // The clock of a stand-alone-family interface into config, in local time.
    bool ReadSaClock(int index, CSaConfig* config);
    // Reads the memory size into config.
    bool ReadSaMemory(int index, CSaConfig* config);
    void UpdateDeviceMemoryUsed(CGTDevice* device, CSaConfig* config);
    // The memory gauge, 0 to 100, of a device (0 when it has no size read).
    int GetMemoryGauge(int index);
    // Reads every interface's memory size and compares it with the estimate. False, with the device
    // and the reason in report, when one has too little or did not answer.
    bool CheckAvailableMemory(CSaWriteReport* report = nullptr);
    // Whether the universe slots of an interface name universes of the show.
    bool CheckSaUniverses(const CGTDevice* device, const CSaConfig* config) const;

    bool WriteSaConfig(int index, CGTDevice* device, CSaConfig* config);
    bool WriteSaDimmer(int index, CSaConfig* config);
    bool WriteSa16Bits(int index, CSaConfig* config);
    bool WriteSaScene(int index, CGTDevice* device, CSaConfig* config, CScene* scene, int number);
    bool WriteSaClock(int index);

    // "Save in Memory": every open stand-alone interface, in list order. The start scene is the one
    // already in the manager's workspace.
    CSaWriteReport ApplyScenes(CSaWriteProgress* progress = nullptr);
    // Ends the write of a device after a failed record.
    void ErrorWritting(int index);
    // Gives every stand-alone-family device that date and time and writes the clocks; gives the
    // devices whose clock was not written.
    QList<int> ApplyCurrentDateTime(const QDateTime& now);
    // Writes each stand-alone-family device's own clock settings.
    QList<int> ApplyDateTime();

    // A schedule whose start and end lie on both sides of the turn of the interfaces' 16-year cycle
    // of dates: the interface sees its end before its start.
    static bool IsWrappedSchedule(const CTrigger& trigger);

    bool IsWriting() const { return m_bWriting; }
    // Next slave number of the running write.
    int nSlaveNumber = 1;

private:
    int PlannedRecords(const CGTDevice* device, const CSaConfig* config) const;
    void RecordSent();
    void NoteWrappedSchedule(const CScene* scene);

    CUSBManager* m_pManager;
    CShow* m_pShow;
    bool m_bWriting = false;
    CSaWriteProgress* m_pProgress = nullptr;
    CSaWriteReport* m_pReport = nullptr;
    int m_nSent = 0;
    int m_nTotal = 0;
};
