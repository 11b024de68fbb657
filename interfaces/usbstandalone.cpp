// The stand-alone memory of the interfaces: the commands that move its records, the record encoders
// and decoders, the packing of dates and times, summer time and the memory estimate.
#include "interfaces/usbmanager.h"

#include "base/gtclock.h"

#include <cstring>

using namespace UsbPacket;

namespace
{
// The full form selects Nb_Full_Sa_Channels; GetChannelIndex and the config decoder read 16
// entries from whichever table is returned.
const quint16* ChannelTable(bool full)
{
    return full ? Nb_Full_Sa_Channels : Nb_Sa_Channels;
}

// Rounds up to whole 512-byte pages.
quint64 Pages(quint64 bytes)
{
    // Adding 511 before the integer division rounds any remainder up: 600 bytes give 1024, 512
    // stays 512, 0 stays 0.
    return (bytes + 511) / 512 * 512;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Commands

bool CUSBManager::SendSaRecord(int index, uchar command, const uchar* payload, int length, int slot,
                               int scene, int step)
{
    // A bad device index or a payload that is negative or above kMaxPayload is refused before the
    // shared transmit buffer is touched.
    if (!IsValid(index) || length < 0 || length > kMaxPayload)
        return false;
    InitTransmitBuffer(command, kStandAloneCommand, kGroupStandAlone, quint16(length));
    if (length > 0)
        memcpy(ucTxBuffer + kPayload, payload, size_t(length));
    // Slot and scene are cast to one byte each, so only their low 8 bits reach the interface.
    ucTxBuffer[kPort] = uchar(slot);
    ucTxBuffer[kScene] = uchar(scene);
    // A negative step leaves the step field as the buffer initialization set it; otherwise the
    // step goes high byte first, so step 300 gives 0x01 then 0x2C.
    if (step >= 0)
    {
        ucTxBuffer[kStep] = uchar(step >> 8);
        ucTxBuffer[kStep + 1] = uchar(step);
    }
    return TransmitBuffer(index);
}

bool CUSBManager::ReadSaRecord(int index, uchar command, int minLength, int slot, int scene, int step)
{
    if (!IsValid(index))
        return false;
    // A read sends the same slot, scene and step addressing as a write but with no payload;
    // minLength is the payload size the caller copies from RxPayload once this returns true.
    SetGenericTransmitBuffer();
    ucTxBuffer[kPort] = uchar(slot);
    ucTxBuffer[kScene] = uchar(scene);
    if (step >= 0)
    {
        ucTxBuffer[kStep] = uchar(step >> 8);
        ucTxBuffer[kStep + 1] = uchar(step);
    }
    return ReceiveBuffer(index, command, kStandAloneCommand, kGroupStandAlone, false, minLength);
}

bool CUSBManager::OpenStandAlone(int index)
{
    // Open and close carry no payload; EraseStandAloneMemory places its erase command between
    // them.
    return SendSaRecord(index, kSaOpen, nullptr, 0);
}

bool CUSBManager::CloseStandAlone(int index)
{
    return SendSaRecord(index, kSaClose, nullptr, 0);
}

bool CUSBManager::WriteStandAloneConfig(int index)
{
    if (!IsValid(index))
        return false;
    const bool full = IsFamily2(index);
    // Encoding rounds nNbChanU1 and nNbChanU2 up to table values, which the step commands then use
    // as their level counts.
    EncodeSaConfigPacket(full);
    // The full packet size is sent whatever the family; only the read uses the short size for
    // interfaces that are not of family 2.
    return SendSaRecord(index, kSaWriteConfig, saConfigPacket.data, SaConfigPacket::kSize);
}

bool CUSBManager::ReadStandAloneConfig(int index)
{
    const bool full = IsFamily2(index);
    if (!ReadSaRecord(index, kSaReadConfig, full ? SaConfigPacket::kSize : SaConfigPacket::kShortSize))
        return false;
    // Only as many bytes as the family returns are copied, so on the short form the rest of
    // saConfigPacket keeps its earlier contents.
    memcpy(saConfigPacket.data, RxPayload(), full ? SaConfigPacket::kSize : SaConfigPacket::kShortSize);
    DecodeSaConfigPacket(full);
    return true;
}

bool CUSBManager::WriteStandAloneDimmer(int index)
{
    return SendSaRecord(index, kSaWriteDimmer, saData.ucDimmer, kSaDimmerSize);
}

bool CUSBManager::ReadStandAloneDimmer(int index)
{
    if (!ReadSaRecord(index, kSaReadDimmer, kSaDimmerSize))
        return false;
    memcpy(saData.ucDimmer, RxPayload(), kSaDimmerSize);
    return true;
}

bool CUSBManager::WriteStandAlone16Bits(int index)
{
    uchar table[kSa16BitsSize];
    // Each of the 2 * kSa16BitsPairs values takes two bytes written by PutSaWord, in order.
    for (int i = 0; i < 2 * kSa16BitsPairs; ++i)
        PutSaWord(table + 2 * i, saData.us16Bits[i]);
    return SendSaRecord(index, kSaWrite16Bits, table, kSa16BitsSize);
}

bool CUSBManager::ReadStandAlone16Bits(int index)
{
    if (!ReadSaRecord(index, kSaRead16Bits, kSa16BitsSize))
        return false;
    for (int i = 0; i < 2 * kSa16BitsPairs; ++i)
        saData.us16Bits[i] = GetSaWord(RxPayload() + 2 * i);
    return true;
}

bool CUSBManager::WriteStandAloneScene(int index)
{
    EncodeScenePacket();
    // The scene number goes into the header's scene field as well as into the packet, so
    // saData.nScene must be set before the call.
    return SendSaRecord(index, kSaWriteScene, scenePacket.data, ScenePacket::kSize, 0, saData.nScene);
}

bool CUSBManager::ReadStandAloneScene(int index)
{
    // The scene asked for is saData.nScene; DecodeScenePacket then overwrites it with the number
    // the interface returns.
    if (!ReadSaRecord(index, kSaReadScene, ScenePacket::kSize, 0, saData.nScene))
        return false;
    memcpy(scenePacket.data, RxPayload(), ScenePacket::kSize);
    DecodeScenePacket();
    return true;
}

bool CUSBManager::WriteStandAloneTrigger(int index)
{
    EncodeTriggerPacket();
    // Trigger records are addressed by scene on slot 0, like scene records.
    return SendSaRecord(index, kSaWriteTrigger, triggerPacket.data, TriggerPacket::kSize, 0, saData.nScene);
}

bool CUSBManager::ReadStandAloneTrigger(int index)
{
    if (!ReadSaRecord(index, kSaReadTrigger, TriggerPacket::kSize, 0, saData.nScene))
        return false;
    memcpy(triggerPacket.data, RxPayload(), TriggerPacket::kSize);
    DecodeTriggerPacket();
    return true;
}

bool CUSBManager::WriteStandAloneStep(int index, int slot, const uchar* levels)
{
    // Slots 0 and 1 go out as ports 1 and 2; any other slot or a null level array is refused.
    if (!IsValid(index) || (slot != 0 && slot != 1) || !levels)
        return false;
    // The level count is the slot's configured channel count clamped to 0..kSaMaxLevels; it equals
    // the table value only after EncodeSaConfigPacket has rounded it.
    const int count = qBound(0, slot == 0 ? saData.nNbChanU1 : saData.nNbChanU2, kSaMaxLevels);
    // A slot without channels sends nothing and reports success.
    if (count == 0)
        return true;
    uchar record[SaStepRecord::kLevels + kSaMaxLevels];
    // Fade and hold are clamped to 0..kSaMaxTime and stored as words ahead of the levels, so the
    // record is only as long as that header plus count levels.
    PutSaWord(record + SaStepRecord::kFade, quint16(qBound(0, saData.nStepFade, kSaMaxTime)));
    PutSaWord(record + SaStepRecord::kHold, quint16(qBound(0, saData.nStepWait, kSaMaxTime)));
    memcpy(record + SaStepRecord::kLevels, levels, size_t(count));
    return SendSaRecord(index, kSaWriteStep, record, SaStepRecord::kLevels + count, slot + 1, saData.nScene,
                        saData.nStep);
}

bool CUSBManager::ReadStandAloneStep(int index, int slot, uchar* levels)
{
    if (!IsValid(index) || (slot != 0 && slot != 1) || !levels)
        return false;
    const int count = qBound(0, slot == 0 ? saData.nNbChanU1 : saData.nNbChanU2, kSaMaxLevels);
    // levels must have room for count bytes; the reply must hold the fade and hold words plus that
    // many levels.
    if (!ReadSaRecord(index, kSaReadStep, SaStepRecord::kLevels + count, slot + 1, saData.nScene,
                      saData.nStep))
        return false;
    // The step's fade and hold replace the values in saData that a following write would send.
    saData.nStepFade = GetSaWord(RxPayload() + SaStepRecord::kFade);
    saData.nStepWait = GetSaWord(RxPayload() + SaStepRecord::kHold);
    memcpy(levels, RxPayload() + SaStepRecord::kLevels, size_t(count));
    return true;
}

bool CUSBManager::ReadStandAloneMemoryStats(int index)
{
    // The reply holds two 32-bit values, read at offsets 0 and 4.
    if (!ReadSaRecord(index, kSaReadStats, 8))
        return false;
    saData.ulMemoryStats[0] = GetSaLong(RxPayload());
    saData.ulMemoryStats[1] = GetSaLong(RxPayload() + 4);
    return true;
}

bool CUSBManager::WriteStandAloneClock(int index)
{
    // Only family-2 interfaces have a clock; other families fail without anything being sent.
    if (!IsFamily2(index))
        return false;
    EncodeClockPacket();
    return SendSaRecord(index, kSaWriteClock, clockPacket.data, ClockPacket::kSize);
}

bool CUSBManager::ReadStandAloneClock(int index)
{
    if (!IsFamily2(index) || !ReadSaRecord(index, kSaReadClock, ClockPacket::kSize))
        return false;
    memcpy(clockPacket.data, RxPayload(), ClockPacket::kSize);
    DecodeClockPacket();
    return true;
}

bool CUSBManager::ReadStandAloneMemorySize(int index)
{
    if (!ReadSaRecord(index, kSaReadMemorySize, 4))
        return false;
    saData.ulMemorySize = GetSaLong(RxPayload());
    return true;
}

bool CUSBManager::EraseStandAloneMemory(int index)
{
    // The erase must come between an open and a close; a failed open or erase returns at once and
    // no close is sent.
    if (!OpenStandAlone(index))
        return false;
    InitTransmitBuffer(kSaErase, kStandAloneCommand, kGroupStandAlone, 0);
    if (!TransmitBuffer(index, false))
        return false;
    return CloseStandAlone(index);
}

// ---------------------------------------------------------------------------------------------
// Records

int CUSBManager::GetChannelIndex(int& count, bool full)
{
    const quint16* table = ChannelTable(full);
    // Returns the first of the 16 entries not below count and rounds the caller's count up to it
    // through the reference; the index fits the four bits the config packet stores it in.
    for (int i = 0; i < 16; ++i)
        if (table[i] >= count)
        {
            count = table[i];
            return i;
        }
    // More than the interface stores: the largest entry, so that the configuration and the step
    // records always agree on the count.
    count = table[15];
    return 15;
}

void CUSBManager::EncodeSaConfigPacket(bool full)
{
    uchar* p = saConfigPacket.data;
    saData.nChanIndexU1 = GetChannelIndex(saData.nNbChanU1, full);
    saData.nChanIndexU2 = GetChannelIndex(saData.nNbChanU2, full);
    // U1's index fills the high nibble and U2's the low one: indices 3 and 1 give 0x31.
    p[SaConfigPacket::kChannels] = uchar(saData.nChanIndexU1 << 4 | saData.nChanIndexU2);
    // Values above 255 are stored as 255, negative ones as 0.
    p[SaConfigPacket::kScenes] = uchar(qBound(0, saData.nNbScenes, 255));
    p[SaConfigPacket::kStartScene] = uchar(qBound(0, saData.nStartScene, 255));
    // Bits 7-6 hold the two low bits of nIOConfig, bit 5 the summer flag, bit 4 the low bit of
    // nMode: IO 2, summer on, mode 1 give 0xB0.
    p[SaConfigPacket::kFlags] =
        uchar((saData.nIOConfig & 3) << 6 | (saData.bSummerTime ? 0x20 : 0) | (saData.nMode & 1) << 4);
    p[SaConfigPacket::kSlave] = uchar(qBound(0, saData.nSlaveNumber, 255));
    // The one-universe family keeps whatever pairs were packed last.
    if (full)
        PackSummerDates(CGTClock::Current()->CurrentDateTime().date());
    // Each year slot takes two words, the summer start and then the summer end.
    for (int i = 0; i < 2 * kSaYears; ++i)
        PutSaWord(p + SaConfigPacket::kSummerDates + 2 * i, saData.usSummerDates[i]);
}

void CUSBManager::DecodeSaConfigPacket(bool full)
{
    const uchar* p = saConfigPacket.data;
    const quint16* table = ChannelTable(full);
    // Each nibble indexes the family's table, so the channel counts read back are always table
    // values.
    saData.nChanIndexU1 = p[SaConfigPacket::kChannels] >> 4;
    saData.nChanIndexU2 = p[SaConfigPacket::kChannels] & 0x0F;
    saData.nNbChanU1 = table[saData.nChanIndexU1];
    saData.nNbChanU2 = table[saData.nChanIndexU2];
    saData.nNbScenes = p[SaConfigPacket::kScenes];
    saData.nStartScene = p[SaConfigPacket::kStartScene];
    const uchar flags = p[SaConfigPacket::kFlags];
    // 0xB0 splits back into IO 2, summer on, mode 1.
    saData.nIOConfig = flags >> 6;
    saData.bSummerTime = flags & 0x20;
    saData.nMode = flags >> 4 & 1;
    saData.nSlaveNumber = p[SaConfigPacket::kSlave];
    // A blank memory (flags 0xFF) holds no dates; the others are taken only when every one of them
    // is a real date, so a damaged record cannot put a null date in the table.
    if (!full || !saData.bSummerTime || flags == 0xFF)
        return;
    QDate dates[2 * kSaYears];
    quint16 packed[2 * kSaYears];
    // All dates are decoded into locals first; saData and the date arrays change only once every
    // word has passed GetSaDate.
    for (int i = 0; i < 2 * kSaYears; ++i)
    {
        packed[i] = GetSaWord(p + SaConfigPacket::kSummerDates + 2 * i);
        if (!GetSaDate(packed[i], dates[i]))
            return;
    }
    memcpy(saData.usSummerDates, packed, sizeof packed);
    for (int i = 0; i < kSaYears; ++i)
    {
        // Even entries are summer starts and odd entries summer ends, one pair per year slot.
        summerDateArray[i] = dates[2 * i];
        winterDateArray[i] = dates[2 * i + 1];
    }
}

void CUSBManager::EncodeScenePacket()
{
    uchar* p = scenePacket.data;
    // Scene, loops and jump target are cut to their low byte, while fade and step count are
    // clamped to 0..65535.
    p[ScenePacket::kNumber] = uchar(saData.nScene);
    PutSaWord(p + ScenePacket::kFade, quint16(qBound(0, saData.nFade, 0xFFFF)));
    p[ScenePacket::kLoops] = uchar(saData.nLoops);
    p[ScenePacket::kJump] = uchar(saData.nJumpScene);
    p[ScenePacket::kAutoJump] = saData.bAutoJump ? 1 : 0;
    PutSaWord(p + ScenePacket::kSteps, quint16(qBound(0, saData.nNbSteps, 0xFFFF)));
    PutSaWord(p + ScenePacket::kRepeat, saData.usRepeat);
    p[ScenePacket::kWeekDays] = saData.ucWeekDays;
}

void CUSBManager::DecodeScenePacket()
{
    const uchar* p = scenePacket.data;
    // Each field is read from the offset EncodeScenePacket writes it to.
    saData.nScene = p[ScenePacket::kNumber];
    saData.nFade = GetSaWord(p + ScenePacket::kFade);
    saData.nLoops = p[ScenePacket::kLoops];
    saData.nJumpScene = p[ScenePacket::kJump];
    saData.bAutoJump = p[ScenePacket::kAutoJump] != 0;
    saData.nNbSteps = GetSaWord(p + ScenePacket::kSteps);
    saData.usRepeat = GetSaWord(p + ScenePacket::kRepeat);
    saData.ucWeekDays = p[ScenePacket::kWeekDays];
}

void CUSBManager::EncodeTriggerPacket()
{
    uchar* p = triggerPacket.data;
    // Button and contact share one byte, four bits each: button 3 and contact 5 give 0x35; higher
    // bits of either value are dropped.
    p[TriggerPacket::kButtonContact] = uchar((saData.nButton & 0x0F) << 4 | (saData.nContact & 0x0F));
    PutSaWord(p + TriggerPacket::kDmxIn, saData.usDmxIn);
    p[TriggerPacket::kRemote] = saData.ucRemote;
    PutSaWord(p + TriggerPacket::kStartDate, saData.usStartDate);
    PutSaWord(p + TriggerPacket::kStartTime, saData.usStartTime);
    PutSaWord(p + TriggerPacket::kEndDate, saData.usEndDate);
    PutSaWord(p + TriggerPacket::kEndTime, saData.usEndTime);
}

void CUSBManager::DecodeTriggerPacket()
{
    const uchar* p = triggerPacket.data;
    // Splitting the nibbles back gives values of 0..15 only.
    saData.nButton = p[TriggerPacket::kButtonContact] >> 4;
    saData.nContact = p[TriggerPacket::kButtonContact] & 0x0F;
    saData.usDmxIn = GetSaWord(p + TriggerPacket::kDmxIn);
    saData.ucRemote = p[TriggerPacket::kRemote];
    saData.usStartDate = GetSaWord(p + TriggerPacket::kStartDate);
    saData.usStartTime = GetSaWord(p + TriggerPacket::kStartTime);
    saData.usEndDate = GetSaWord(p + TriggerPacket::kEndDate);
    saData.usEndTime = GetSaWord(p + TriggerPacket::kEndTime);
}

void CUSBManager::EncodeClockPacket()
{
    uchar* p = clockPacket.data;
    // Date and time are kept in their packed forms, as SetSaDate and SetSaTime produce them.
    PutSaWord(p + ClockPacket::kDate, saData.usClockDate);
    p[ClockPacket::kDay] = saData.ucClockDay;
    PutSaWord(p + ClockPacket::kTime, saData.usClockTime);
}

void CUSBManager::DecodeClockPacket()
{
    const uchar* p = clockPacket.data;
    saData.usClockDate = GetSaWord(p + ClockPacket::kDate);
    saData.ucClockDay = p[ClockPacket::kDay];
    saData.usClockTime = GetSaWord(p + ClockPacket::kTime);
}

void CUSBManager::InitSceneData()
{
    // Only the scene and trigger fields are cleared; the configuration, step and clock fields are
    // left as they are.
    saData.nScene = 0;
    saData.nFade = 0;
    saData.nLoops = 0;
    saData.nJumpScene = 0;
    saData.bAutoJump = false;
    saData.nNbSteps = 0;
    saData.usRepeat = 0;
    saData.ucWeekDays = 0;
    saData.nButton = 0;
    saData.nContact = 0;
    saData.usDmxIn = 0;
    saData.ucRemote = 0;
    saData.usStartDate = 0;
    saData.usStartTime = 0;
    saData.usEndDate = 0;
    saData.usEndTime = 0;
}

// ---------------------------------------------------------------------------------------------
// Packing

void CUSBManager::SetSaDate(quint16& out, const QDate& date)
{
    // Invalid dates and years before kSaFirstYear pack to 0.
    if (!date.isValid() || date.year() < kSaFirstYear)
    {
        out = 0;
        return;
    }
    // The word holds four bits of year offset, then month-1 and day-1: two years after
    // kSaFirstYear, March 25 packs as (2<<12)|(2<<8)|24 = 0x2218. Years 16 apart pack alike, and
    // UnwrapSaDate restores the year.
    out = quint16(((date.year() - kSaFirstYear) & 0x0F) << 12 | (date.month() - 1) << 8 | (date.day() - 1));
}

bool CUSBManager::GetSaDate(quint16 packed, QDate& out)
{
    // The month is bits 8-11 plus one and the day the low byte plus one; months 13 to 16 or a day
    // past the month's end give a null date and false.
    const int month = (packed >> 8 & 0x0F) + 1;
    const int day = (packed & 0xFF) + 1;
    out = QDate::isValid(kSaFirstYear + (packed >> 12), month, day)
              ? QDate(kSaFirstYear + (packed >> 12), month, day)
              : QDate();
    return out.isValid();
}

void CUSBManager::SetSaTime(quint16& out, const QTime& time)
{
    // Hour in the high byte, minute in the low: 18:30 packs as 0x121E, and seconds are dropped.
    out = time.isValid() ? quint16(time.hour() << 8 | time.minute()) : 0;
}

bool CUSBManager::GetSaTime(quint16 packed, QTime& out)
{
    // A high byte above 23 or a low byte above 59 gives a null time and false.
    out = QTime::isValid(packed >> 8, packed & 0xFF, 0) ? QTime(packed >> 8, packed & 0xFF) : QTime();
    return out.isValid();
}

void CUSBManager::SetSaDmxIn(quint16& out, uchar channel, uchar level)
{
    // Channel in the high byte, level in the low: channel 10 at level 255 gives 0x0AFF.
    out = quint16(channel << 8 | level);
}

void CUSBManager::GetSaDmxIn(quint16 packed, uchar& channel, uchar& level)
{
    channel = uchar(packed >> 8);
    level = uchar(packed);
}

void CUSBManager::SetSaDayOfWeek(uchar& out, int qtDay)
{
    // Qt numbers the days from Monday 1 to Sunday 7, and day d sets bit d-1: Wednesday gives 0x04,
    // and a day out of range gives no bit.
    out = qtDay >= 1 && qtDay <= 7 ? uchar(1 << (qtDay - 1)) : 0;
}

void CUSBManager::SetSaDayOfWeek(uchar& out, bool mon, bool tue, bool wed, bool thu, bool fri, bool sat,
                                 bool sun)
{
    const bool days[7] = {mon, tue, wed, thu, fri, sat, sun};
    // Monday is bit 0 and Sunday bit 6, as in the single-day form: Monday and Friday give 0x11.
    out = 0;
    for (int i = 0; i < 7; ++i)
        if (days[i])
            out |= uchar(1 << i);
}

QDate CUSBManager::UnwrapSaDate(const QDate& date, int referenceYear)
{
    if (!date.isValid())
        return date;
    // Picks the year in referenceYear-8 .. referenceYear+7 whose offset from kSaFirstYear has the
    // date's four low bits: with reference kSaFirstYear+20 and bits 3, the result is
    // kSaFirstYear+19.
    const int bits = (date.year() - kSaFirstYear) & 0x0F;
    const int lowest = referenceYear - 8;
    const int year = lowest + (((bits - (lowest - kSaFirstYear)) % 16) + 16) % 16;
    // The day is clamped to the month's length in the new year, so February 29 becomes February 28
    // in a non-leap year; an invalid result returns the date unchanged.
    const QDate unwrapped(year, date.month(), qMin(date.day(), QDate(year, date.month(), 1).daysInMonth()));
    return unwrapped.isValid() ? unwrapped : date;
}

// ---------------------------------------------------------------------------------------------
// Memory estimate

quint64 CUSBManager::GetSaMemoryUsed(const CGTDevice* device, int c1, int c2, const QList<int>& stepCounts)
{
    // Estimates the stand-alone memory in bytes as a fixed header plus one block per scene; model
    // 2 uses the full-family limits and layout.
    if (!device)
        return 0;
    const bool full = device->nModel == 2;
    const quint64 maxSteps = quint64(full ? kFullSaSteps : kSaSteps);
    const int maxScenes = full ? kFullSaScenes : kSaScenes;
    // The second slot counts only when c2 is positive; each step then costs c1 + 4 bytes for the
    // first slot and c2 + 4 for the second.
    const bool twoSlots = c2 > 0;
    const quint64 n1 = quint64(qMax(0, c1)) + 4;
    const quint64 n2 = quint64(qMax(0, c2)) + 4;
    // Model 2 starts at 4096 bytes; the others start at c1 + 20, or at c1 + c2 + 24 with two
    // slots.
    quint64 total = full ? 4096 : (twoSlots ? quint64(qMax(0, c1) + c2 + 24) : quint64(qMax(0, c1) + 20));
    // Scenes past the family maximum and steps past the per-scene maximum are not counted.
    const int scenes = qMin(int(stepCounts.size()), maxScenes);
    for (int i = 0; i < scenes; ++i)
    {
        const quint64 s = qMin(quint64(qMax(0, stepCounts[i])), maxSteps);
        const quint64 t = twoSlots ? n2 * s : 0;
        // Model 2 rounds each scene up to 512-byte pages: c1 = 12, one slot and 10 steps give
        // 16*10 + 23 = 183, so one page and a total of 4608. The other family adds 16 bytes per
        // scene without rounding, giving 32 + 176 = 208.
        total += full ? Pages(n1 * s + 23 + t) : n1 * s + 16 + t;
    }
    return total;
}

// ---------------------------------------------------------------------------------------------
// Summer time

void CUSBManager::GetSummerDates(int year, QDate& start, QDate& end) const
{
    const int slot = year - kSaFirstYear;
    // The table covers kSaYears years from kSaFirstYear and is used only when both dates of the
    // year are valid; other years fall back to March 25 to October 25.
    if (slot >= 0 && slot < kSaYears && summerDateArray[slot].isValid() && winterDateArray[slot].isValid())
    {
        start = summerDateArray[slot];
        end = winterDateArray[slot];
        return;
    }
    start = QDate(year, 3, 25);
    end = QDate(year, 10, 25);
}

bool CUSBManager::IsSummerTime(const QDate& date) const
{
    if (!date.isValid())
        return false;
    QDate start;
    QDate end;
    GetSummerDates(date.year(), start, end);
    const int month = date.month();
    const int day = date.day();
    // Summer runs from the start day inclusive to the end day exclusive: with March 25 to October
    // 25, March 25 and October 24 are in summer and October 25 is not.
    return (month > start.month() && month < end.month()) || (month == start.month() && day >= start.day()) ||
           (month == end.month() && day < end.day());
}

void CUSBManager::ChangeHourIfSummerTime(QDate& date, QTime& time, bool add) const
{
    // The date before the shift decides, so a time moved across midnight keeps the summer state of
    // its original day.
    if (!IsSummerTime(date))
        return;
    if (add)
        AddHour(date, time);
    else
        RemoveHour(date, time);
}

void CUSBManager::AddHour(QDate& date, QTime& time)
{
    if (!time.isValid())
        return;
    // 23:xx rolls over to 00:xx of the next day; minutes and seconds are kept.
    if (time.hour() == 23)
        date = date.addDays(1);
    time = QTime((time.hour() + 1) % 24, time.minute(), time.second());
}

void CUSBManager::RemoveHour(QDate& date, QTime& time)
{
    if (!time.isValid())
        return;
    // 00:xx rolls back to 23:xx of the previous day; adding 23 modulo 24 keeps the hour from going
    // negative.
    if (time.hour() == 0)
        date = date.addDays(-1);
    time = QTime((time.hour() + 23) % 24, time.minute(), time.second());
}

void CUSBManager::PackSummerDates(const QDate& today)
{
    // An invalid date packs as if the current year were kSaFirstYear.
    const int thisYear = today.isValid() ? today.year() : kSaFirstYear;
    for (int slot = 0; slot < kSaYears; ++slot)
    {
        // Slot s gets the year in thisYear .. thisYear+kSaYears-1 whose offset from kSaFirstYear
        // equals s modulo kSaYears, so the current year keeps its own slot and the later years
        // wrap around; years past the table's range take the default dates from GetSummerDates.
        const int year = thisYear + (((slot - (thisYear - kSaFirstYear)) % kSaYears) + kSaYears) % kSaYears;
        QDate start;
        QDate end;
        GetSummerDates(year, start, end);
        // The table's dates keep their day and month in the year they stand for.
        SetSaDate(saData.usSummerDates[2 * slot], QDate(year, start.month(), start.day()));
        SetSaDate(saData.usSummerDates[2 * slot + 1], QDate(year, end.month(), end.day()));
    }
}
