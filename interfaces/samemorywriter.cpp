/*
 * Writes the show's memory scenes into the stand-alone memory of each interface that has one, and
 * reads back that memory's settings, clock and size. ApplyScenes first checks that every such
 * interface has room and counts the records it will send, for progress. Then, for each interface,
 * it opens the memory and writes the configuration, and for family 2 also the dimmer map and
 * 16-bit table. Each memory scene follows as a scene record, a trigger record and its step
 * records, and then the memory is closed. Each record is staged in the manager's shared saData
 * workspace before the manager call that sends it. Clock writes go separately through
 * ApplyDateTime and ApplyCurrentDateTime, for family 2 only.
 */
#include "interfaces/samemorywriter.h"

#include "base/gtclock.h"
#include "interfaces/saconfig.h"
#include "interfaces/usbmanager.h"
#include "model/dmxbuffer.h"
#include "model/fixture.h"
#include "model/fixtureprofile.h"
#include "model/flagguard.h"
#include "model/gtchannel.h"
#include "model/gtprofiletypes.h"
#include "model/liveoptions.h"
#include "model/scene.h"
#include "model/show.h"
#include "model/step.h"

#include <vector>

namespace
{
bool IsMemoryScene(const CScene* scene)
{
    // A memory scene is marked for memory, is not a program and has at least one step, so an empty
    // one is never written nor counted.
    return scene && !scene->bProgram && scene->bMemory && !scene->stepArray.isEmpty();
}

// A time in 40 ms units, as the interface stores it.
int SaUnits(int ms)
{
    // Truncates to whole 40 ms units and clamps to 0..kSaMaxTime: 130 ms gives 3, and a negative
    // time gives 0.
    return qBound(0, ms / 40, kSaMaxTime);
}
} // namespace

CSaMemoryWriter::CSaMemoryWriter(CUSBManager* manager, CShow* show) : m_pManager(manager), m_pShow(show) {}

// ---------------------------------------------------------------------------------------------
// Settings of the interfaces

int CSaMemoryWriter::GetNbSaChannels(int universe, bool full) const
{
    if (universe < 0 || !m_pShow)
        return 0;
    // GetChannelIndex turns the highest used channel, in place, into the value for the family's
    // table (full for family 2); a negative universe or no show gives 0.
    int count = m_pShow->GetMaxChannel(universe);
    CUSBManager::GetChannelIndex(count, full);
    return count;
}

void CSaMemoryWriter::SetDefaultMaster()
{
    // Only the first family-2 interface with stand-alone memory is made master; the others keep
    // their mode.
    for (CGTDevice* device : m_pManager->listDevices)
        if (device->HasSaMemory() && device->nModel == 2)
        {
            device->pSaConfig->nMode = 0;
            return;
        }
}

bool CSaMemoryWriter::ReadSaConfig(int index, CSaConfig* config)
{
    if (!config || index < 0 || index >= m_pManager->listDevices.size())
        return false;
    const CGTDevice* device = m_pManager->listDevices[index];
    // Keeps the device's I/O paused until this function returns.
    CUSBManager::CIoPause pause(*m_pManager, index);
    if (!m_pManager->ReadStandAloneConfig(index))
        return false;
    const SaWorkspace& sa = m_pManager->saData;
    // A flags byte of 0xFF in the configuration packet means an erased memory, so defaults are
    // used instead of decoding saData, and the summer dates are reset.
    if (m_pManager->saConfigPacket.data[SaConfigPacket::kFlags] == 0xFF)
    {
        // An erased memory.
        config->nMode = 0;
        config->nIOConfig = 0;
        config->bSummerTime = false;
        m_pManager->SetDefaultSummerDates();
        return true;
    }
    // Only family 2 keeps a mode and a summer-time flag; family 1 always reads as master without
    // summer time.
    if (device->nModel == 2)
    {
        config->nMode = sa.nMode;
        config->bSummerTime = sa.bSummerTime;
    }
    else
    {
        config->nMode = 0;
        config->bSummerTime = false;
    }
    // A value above 2 is none of the known second-port settings and reads as 0 (not used).
    config->nIOConfig = sa.nIOConfig > 2 ? 0 : sa.nIOConfig;
    return true;
}

bool CSaMemoryWriter::ReadSaClock(int index, CSaConfig* config)
{
    if (!config)
        return false;
    CUSBManager::CIoPause pause(*m_pManager, index);
    if (!m_pManager->ReadStandAloneClock(index))
        return false;
    QDate date;
    QTime time;
    // A clock that holds no real date or time (a blank or damaged memory) counts as absent.
    if (!CUSBManager::GetSaDate(m_pManager->saData.usClockDate, date) ||
        !CUSBManager::GetSaTime(m_pManager->saData.usClockTime, time))
        return false;
    // The interface keeps four bits of the year: the year meant is the one nearest to this one.
    date = CUSBManager::UnwrapSaDate(date, CGTClock::Current()->CurrentDateTime().date().year());
    // The stored clock keeps standard time; the call with true undoes the conversion that
    // WriteSaClock makes with false.
    if (config->bSummerTime)
        m_pManager->ChangeHourIfSummerTime(date, time, true);
    config->dateDevice = date;
    config->timeDevice = time;
    return true;
}

bool CSaMemoryWriter::ReadSaMemory(int index, CSaConfig* config)
{
    CUSBManager::CIoPause pause(*m_pManager, index);
    if (!config || !m_pManager->ReadStandAloneMemorySize(index))
        return false;
    // Only the size is read here; nMemoryUsed comes from the show through UpdateDeviceMemoryUsed.
    config->nMemorySize = m_pManager->saData.ulMemorySize;
    return true;
}

void CSaMemoryWriter::UpdateDeviceMemoryUsed(CGTDevice* device, CSaConfig* config)
{
    if (!device || !config)
        return;
    // One entry per memory scene, in show order, each its full step count.
    QList<int> counts;
    for (const CScene* scene : m_pShow->sceneArray)
        if (IsMemoryScene(scene))
            counts.append(int(scene->stepArray.size()));
    const int c2 = device->bSecondPort && config->nUniverse2 >= 0 ? config->nNbChanU2 : -1;
    config->nMemoryUsed = CUSBManager::GetSaMemoryUsed(device, config->nNbChanU1, c2, counts);
}

int CSaMemoryWriter::GetMemoryGauge(int index)
{
    if (index < 0 || index >= m_pManager->listDevices.size())
        return 0;
    CGTDevice* device = m_pManager->listDevices[index];
    // No memory or a zero size reads 0, which also keeps the division below from dividing by zero.
    if (!device->HasSaMemory() || device->pSaConfig->nMemorySize == 0)
        return 0;
    CSaConfig* config = device->pSaConfig;
    UpdateDeviceMemoryUsed(device, config);
    // Full or over-full memory reads 100; anything below that reads at least 1, even when nothing
    // is used. For example, 65536 of 131072 bytes gives 50.
    if (config->nMemoryUsed >= config->nMemorySize)
        return 100;
    return qMax(1, int(config->nMemoryUsed * 100 / config->nMemorySize));
}

bool CSaMemoryWriter::CheckAvailableMemory(CSaWriteReport* report)
{
    // Stops at the first interface that gives no size or has less memory than the show needs, and
    // reports its index; interfaces after it are not checked.
    for (int i = 0; i < m_pManager->listDevices.size(); ++i)
    {
        CGTDevice* device = m_pManager->listDevices[i];
        if (!device->HasSaMemory())
            continue;
        CSaWriteReport::eResult failure = CSaWriteReport::Written;
        // Reading the size also refreshes the nMemorySize that the gauge divides by.
        if (!ReadSaMemory(i, device->pSaConfig))
            failure = CSaWriteReport::NoMemoryAnswer;
        else
        {
            UpdateDeviceMemoryUsed(device, device->pSaConfig);
            if (device->pSaConfig->nMemorySize < device->pSaConfig->nMemoryUsed)
                failure = CSaWriteReport::NotEnoughMemory;
        }
        if (failure != CSaWriteReport::Written)
        {
            if (report)
            {
                report->result = failure;
                report->nDevice = i;
            }
            return false;
        }
    }
    return true;
}

bool CSaMemoryWriter::CheckSaUniverses(const CGTDevice* device, const CSaConfig* config) const
{
    if (!device || !config)
        return false;
    const int universes = m_pShow->nNbUniverses;
    // The first slot must name a universe of the show: with 2 universes, only 0 or 1.
    if (config->nUniverse1 < 0 || config->nUniverse1 >= universes)
        return false;
    if (!device->bSecondPort)
        return true;
    // The second slot may be unused, but never name a universe the show does not have; as a second
    // output it must name one.
    if (config->nUniverse2 < -1 || config->nUniverse2 >= universes)
        return false;
    // With a second port, nUniverse2 == -1 passes unless nIOConfig is 1. So -1 with configuration
    // 2 passes, and -1 with configuration 1 fails.
    return config->nUniverse2 >= 0 || config->nIOConfig != 1;
}

// ---------------------------------------------------------------------------------------------
// Records

bool CSaMemoryWriter::WriteSaConfig(int index, CGTDevice* device, CSaConfig* config)
{
    if (!device || !config)
        return false;
    SaWorkspace& sa = m_pManager->saData;
    sa.nNbChanU1 = config->nNbChanU1;
    sa.nNbChanU2 = config->nNbChanU2;
    // The scene count is capped at the family's limit, the same limit ApplyScenes stops writing
    // at.
    sa.nNbScenes = qMin(m_pShow->GetNbSaMemScenes(), device->SaSceneLimit());
    // Without a second port, the I/O configuration is always written as 0.
    sa.nIOConfig = device->bSecondPort ? config->nIOConfig : 0;
    sa.nMode = config->nMode;
    // Masters get 0. Each slave gets the next value of nSlaveNumber, which ApplyScenes resets to
    // 1, so slaves are numbered 1, 2, 3 in the order their configurations are staged.
    sa.nSlaveNumber = config->nMode == 0 ? 0 : nSlaveNumber++;
    sa.bSummerTime = config->bSummerTime;
    if (!m_pManager->WriteStandAloneConfig(index))
        return false;
    // A record counts as sent only after the manager reports success.
    RecordSent();
    return true;
}

bool CSaMemoryWriter::WriteSaDimmer(int index, CSaConfig* config)
{
    if (!config)
        return false;
    uchar* map = m_pManager->saData.ucDimmer;
    // The map holds one bit per DMX slot, eight slots per byte, and is cleared first.
    memset(map, 0, kSaDimmerSize);
    // Only universe 0 is scanned, and only fixtures patched in it; any other first universe sends
    // the cleared map.
    if (config->nUniverse1 == 0)
        for (const CFixture* fixture : m_pShow->patchFixtArray)
        {
            if (fixture->nUniverse != 0 || !fixture->pProfile)
                continue;
            for (int i = 0; i < fixture->GetNbChannels(); ++i)
            {
                const CGTChannel* channel = fixture->pProfile->GetChannel(i);
                const int slot = channel ? fixture->nAddress + channel->nIndex : -1;
                // The fine (LSB) byte of a pair is skipped. The slot is 0-based: a fixture at
                // address 10 with the channel at index 2 gives slot 12, which sets bit
                // SA_DIMMER_BIT[4] of byte 1.
                if (channel && IsMasterDimmedChannelType(channel->nType) && !channel->bLSB && slot >= 0 &&
                    slot < DMX_UNIVERSE_SIZE)
                    map[slot / 8] |= SA_DIMMER_BIT[slot % 8];
            }
        }
    if (!m_pManager->WriteStandAloneDimmer(index))
        return false;
    RecordSent();
    return true;
}

bool CSaMemoryWriter::WriteSa16Bits(int index, CSaConfig* config)
{
    if (!config)
        return false;
    quint16* table = m_pManager->saData.us16Bits;
    // sizeof of the array member, not of the pointer, so the whole table is cleared.
    memset(table, 0, sizeof m_pManager->saData.us16Bits);
    int pairs = 0;
    if (config->nUniverse1 == 0 && config->b16Bits)
        for (const CFixture* fixture : m_pShow->patchFixtArray)
        {
            if (fixture->nUniverse != 0 || !fixture->pProfile)
                continue;
            // Once kSa16BitsPairs pairs are stored, further channels add nothing.
            for (int i = 0; i < fixture->GetNbChannels() && pairs < kSa16BitsPairs; ++i)
            {
                const CGTChannel* channel = fixture->pProfile->GetChannel(i);
                if (!channel || !channel->bMSB || !channel->p16BitsChannel)
                    continue;
                // Each pair holds 1-based slots, coarse then fine: a fixture at address 0 with
                // coarse index 3 and fine index 4 stores 4, 5.
                table[2 * pairs] = quint16(fixture->nAddress + channel->nIndex + 1);
                table[2 * pairs + 1] = quint16(fixture->nAddress + channel->p16BitsChannel->nIndex + 1);
                ++pairs;
            }
        }
    if (!m_pManager->WriteStandAlone16Bits(index))
        return false;
    RecordSent();
    return true;
}

bool CSaMemoryWriter::WriteSaScene(int index, CGTDevice* device, CSaConfig* config, CScene* scene, int number)
{
    if (!device || !config || !scene)
        return false;
    m_pManager->InitSceneData();
    SaWorkspace& sa = m_pManager->saData;
    // Steps beyond the family's limit are dropped, here and in the step loop below.
    const int steps = qMin(int(scene->stepArray.size()), device->SaStepLimit());
    const CTrigger& trigger = scene->saTrigger;

    sa.nScene = number;
    sa.nStep = 0;
    sa.nFade = SaUnits(scene->nFade);
    // More passes than the record holds play as many as it holds, never for ever.
    sa.nLoops = qBound(0, int(scene->nLoops), 255);
    sa.nJumpScene = m_pShow->GetSaMemSceneIndex(scene->pJumpScene);
    sa.bAutoJump = scene->bAutoJump;
    sa.nNbSteps = steps;
    if (trigger.bRepeat)
        CUSBManager::SetSaTime(sa.usRepeat, trigger.timeRepeat);
    const bool* days = trigger.bWeekDays; // Sunday first
    // The trigger's days start on Sunday, so Monday to Saturday are passed first and days[0] goes
    // last.
    CUSBManager::SetSaDayOfWeek(sa.ucWeekDays, days[1], days[2], days[3], days[4], days[5], days[6], days[0]);
    if (!m_pManager->WriteStandAloneScene(index))
        return false;
    RecordSent();

    // Buttons 0..9 and contacts 0..14 are stored 1-based, with 0 meaning none: button 3 stores 4,
    // while -1 or 10 stores 0.
    sa.nButton = trigger.nButton >= 0 && trigger.nButton <= 9 ? trigger.nButton + 1 : 0;
    sa.nContact = trigger.nContact >= 0 && trigger.nContact <= 14 ? trigger.nContact + 1 : 0;
    CUSBManager::SetSaDmxIn(sa.usDmxIn, trigger.ucInChan, trigger.ucInLevel);
    sa.ucRemote = trigger.ucRemote;
    if (trigger.bStart)
    {
        CUSBManager::SetSaDate(sa.usStartDate, trigger.dateStart);
        CUSBManager::SetSaTime(sa.usStartTime, trigger.timeStart);
    }
    if (trigger.bEnd)
    {
        CUSBManager::SetSaDate(sa.usEndDate, trigger.dateEnd);
        CUSBManager::SetSaTime(sa.usEndTime, trigger.timeEnd);
    }
    // The scene is noted before the trigger is sent, so it is listed even when that write fails.
    if (IsWrappedSchedule(trigger))
        NoteWrappedSchedule(scene);
    if (!m_pManager->WriteStandAloneTrigger(index))
        return false;
    RecordSent();

    const int universes = m_pShow->nNbUniverses;
    const int u1 = config->nUniverse1;
    const int u2 = device->bSecondPort ? config->nUniverse2 : -1;
    // Checked after the scene and trigger records are sent; a bad universe stops here, before any
    // step.
    if (u1 < 0 || u1 >= universes || u2 >= universes)
        return false;
    // One zeroed buffer of DMX_UNIVERSE_SIZE bytes per show universe, reached through buffers so
    // that WriteDmxLevels can fill any universe a step touches.
    std::vector<uchar> storage(size_t(universes) * DMX_UNIVERSE_SIZE, 0);
    std::vector<uchar*> buffers(size_t(universes), nullptr);
    for (int u = 0; u < universes; ++u)
        buffers[size_t(u)] = storage.data() + size_t(u) * DMX_UNIVERSE_SIZE;
    const liveOptions neutral; // speed and dimmer 50, every override off
    for (int i = 0; i < steps; ++i)
    {
        CStep* step = scene->stepArray[i];
        sa.nStep = i;
        sa.nStepFade = SaUnits(step->nFade);
        sa.nStepWait = SaUnits(step->nWait);
        // Cleared for each step, so channels a step does not set are stored at 0 rather than at
        // the previous step's level.
        std::fill(storage.begin(), storage.end(), uchar(0));
        step->WriteDmxLevels(buffers.data(), neutral);
        // Slot 0 is written only when it has channels, and slot 1 only when it also has a
        // universe; each is a record of its own.
        if (sa.nNbChanU1 > 0)
        {
            if (!m_pManager->WriteStandAloneStep(index, 0, buffers[size_t(u1)]))
                return false;
            RecordSent();
        }
        if (u2 >= 0 && sa.nNbChanU2 > 0)
        {
            if (!m_pManager->WriteStandAloneStep(index, 1, buffers[size_t(u2)]))
                return false;
            RecordSent();
        }
    }
    return true;
}

bool CSaMemoryWriter::WriteSaClock(int index)
{
    if (index < 0 || index >= m_pManager->listDevices.size())
        return false;
    const CSaConfig* config = m_pManager->listDevices[index]->pSaConfig;
    // An invalid date, or one before kSaFirstYear, is refused without touching the interface.
    if (!config || !config->dateDevice.isValid() || config->dateDevice.year() < kSaFirstYear)
        return false;
    QDate date = config->dateDevice;
    // A missing or invalid time is written as midnight.
    QTime time = config->timeDevice.isValid() ? config->timeDevice : QTime(0, 0);
    // The interface keeps standard time.
    if (config->bSummerTime)
        m_pManager->ChangeHourIfSummerTime(date, time, false);
    SaWorkspace& sa = m_pManager->saData;
    CUSBManager::SetSaDate(sa.usClockDate, date);
    CUSBManager::SetSaTime(sa.usClockTime, time);
    // Qt's dayOfWeek gives 1 for Monday through 7 for Sunday.
    CUSBManager::SetSaDayOfWeek(sa.ucClockDay, date.dayOfWeek());
    // The workspace is filled before the pause is taken, so the pause covers only the write.
    CUSBManager::CIoPause pause(*m_pManager, index);
    return m_pManager->WriteStandAloneClock(index);
}

// ---------------------------------------------------------------------------------------------
// Writing

int CSaMemoryWriter::PlannedRecords(const CGTDevice* device, const CSaConfig* config) const
{
    int c1 = config->nNbChanU1;
    int c2 = config->nNbChanU2;
    const bool full = device->nModel == 2;
    CUSBManager::GetChannelIndex(c1, full);
    CUSBManager::GetChannelIndex(c2, full);
    const int stepSlots =
        (c1 > 0 ? 1 : 0) + (device->bSecondPort && config->nUniverse2 >= 0 && c2 > 0 ? 1 : 0);
    // Family 2 sends the configuration, the dimmer map and the 16-bit table; family 1 sends the
    // configuration only.
    int records = full ? 3 : 1;
    int scenes = 0;
    for (const CScene* scene : m_pShow->sceneArray)
    {
        if (!IsMemoryScene(scene))
            continue;
        // Counting stops at the family's scene limit, where ApplyScenes also stops writing.
        if (++scenes > device->SaSceneLimit())
            break;
        // Each scene adds a scene and a trigger record, plus one step record per step and used
        // slot: 5 steps with both slots give 2 + 2 × 5 = 12.
        records += 2 + stepSlots * qMin(int(scene->stepArray.size()), device->SaStepLimit());
    }
    return records;
}

void CSaMemoryWriter::RecordSent()
{
    ++m_nSent;
    if (m_pProgress)
        m_pProgress->OnRecordWritten(m_nSent, qMax(m_nSent, m_nTotal));
}

bool CSaMemoryWriter::IsWrappedSchedule(const CTrigger& trigger)
{
    if (!trigger.bStart || !trigger.bEnd)
        return false;
    // A missing time counts as midnight in the comparison of real times.
    const QDateTime start(trigger.dateStart, trigger.timeStart.isValid() ? trigger.timeStart : QTime(0, 0));
    const QDateTime end(trigger.dateEnd, trigger.timeEnd.isValid() ? trigger.timeEnd : QTime(0, 0));
    // Only a schedule whose real end is not before its start goes on to the packed check.
    if (!start.isValid() || !end.isValid() || end < start)
        return false;
    quint16 startDate = 0, startTime = 0, endDate = 0, endTime = 0;
    CUSBManager::SetSaDate(startDate, trigger.dateStart);
    CUSBManager::SetSaTime(startTime, trigger.timeStart);
    CUSBManager::SetSaDate(endDate, trigger.dateEnd);
    CUSBManager::SetSaTime(endTime, trigger.timeEnd);
    // Compares the packed forms, with the date high and the time low. It is true when packing puts
    // the end before the start although the real end is later, for instance when the stored year's
    // four bits wrap between the two dates.
    return (quint32(endDate) << 16 | endTime) < (quint32(startDate) << 16 | startTime);
}

void CSaMemoryWriter::NoteWrappedSchedule(const CScene* scene)
{
    // Each scene name is listed once, however many interfaces it is written to.
    if (m_pReport && !m_pReport->wrappedSchedules.contains(scene->GetName()))
        m_pReport->wrappedSchedules.append(scene->GetName());
}

CSaWriteReport CSaMemoryWriter::ApplyScenes(CSaWriteProgress* progress)
{
    CSaWriteReport report;
    // A call made while a write is running returns Busy at once.
    if (m_bWriting)
    {
        report.result = CSaWriteReport::Busy;
        return report;
    }
    CFlagGuard writing(m_bWriting);
    // Nothing is written unless every interface with memory has room.
    if (!CheckAvailableMemory(&report))
        return report;

    // Slave numbering restarts at 1 for each run.
    nSlaveNumber = 1;
    m_pProgress = progress;
    m_pReport = &report;
    m_nSent = 0;
    m_nTotal = 0;
    const QList<CGTDevice*>& devices = m_pManager->listDevices;
    // The total counts only interfaces that will be tried; one that then fails to open has its
    // share taken off.
    for (const CGTDevice* device : devices)
        if (device->HasSaMemory() && CheckSaUniverses(device, device->pSaConfig))
            m_nTotal += PlannedRecords(device, device->pSaConfig);

    for (int i = 0; i < devices.size(); ++i)
    {
        CGTDevice* device = devices[i];
        if (!device->HasSaMemory())
            continue;
        CSaConfig* config = device->pSaConfig;
        if (!CheckSaUniverses(device, config))
        {
            report.badUniverses.append(i);
            continue;
        }
        // This device's I/O stays paused for the rest of this iteration.
        CUSBManager::CIoPause pause(*m_pManager, i);
        if (!m_pManager->OpenStandAlone(i))
        {
            report.notOpened.append(i);
            m_nTotal -= PlannedRecords(device, config);
            continue;
        }
        bool ok = WriteSaConfig(i, device, config);
        if (ok && device->nModel == 2)
            ok = WriteSaDimmer(i, config) && WriteSa16Bits(i, config);
        const int limit = device->SaSceneLimit();
        int number = 1;
        // number counts memory scenes from 1. The loop ends at the first failure or once the
        // family's scene limit is reached.
        for (int s = 0; ok && s < m_pShow->sceneArray.size() && number <= limit; ++s)
        {
            CScene* scene = m_pShow->sceneArray[s];
            if (!IsMemoryScene(scene))
                continue;
            if (progress)
                progress->OnWriteScene(scene, i);
            ok = WriteSaScene(i, device, config, scene, number);
            ++number;
        }
        if (!ok)
        {
            // A failure closes the memory and ends the whole run, so interfaces after this one are
            // not written.
            ErrorWritting(i);
            report.result = CSaWriteReport::Failed;
            report.nDevice = i;
            break;
        }
        // A memory written but not closed is reported apart from a written one.
        if (m_pManager->CloseStandAlone(i))
            report.written.append(i);
        else
            report.notClosed.append(i);
    }
    // m_pReport points at this local report, so it is cleared before the report is returned.
    m_pProgress = nullptr;
    m_pReport = nullptr;
    return report;
}

void CSaMemoryWriter::ErrorWritting(int index)
{
    // The result of the close is not checked.
    m_pManager->CloseStandAlone(index);
}

QList<int> CSaMemoryWriter::ApplyCurrentDateTime(const QDateTime& now)
{
    QList<int> failed;
    for (int i = 0; i < m_pManager->listDevices.size(); ++i)
    {
        CGTDevice* device = m_pManager->listDevices[i];
        if (!device->HasSaMemory() || device->nModel != 2)
            continue;
        // The settings take the new date and time even when the write below fails.
        device->pSaConfig->timeDevice = now.time();
        device->pSaConfig->dateDevice = now.date();
        if (!WriteSaClock(i))
            failed.append(i);
    }
    return failed;
}

QList<int> CSaMemoryWriter::ApplyDateTime()
{
    QList<int> failed;
    for (int i = 0; i < m_pManager->listDevices.size(); ++i)
    {
        const CGTDevice* device = m_pManager->listDevices[i];
        // Writes the date and time already held in each family-2 interface's settings, and returns
        // the indexes that failed.
        if (device->HasSaMemory() && device->nModel == 2 && !WriteSaClock(i))
            failed.append(i);
    }
    return failed;
}
