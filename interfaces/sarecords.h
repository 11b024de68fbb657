#pragma once

#include <QtGlobal>

// The records of a stand-alone memory as they travel in the frames' payload. Every multi-byte field
// is big-endian; dates, times and weekdays are packed as the firmware keeps them (see the packing
// functions of CUSBManager). Times of scenes and steps count in units of 40 ms.

// Channels stored per step and universe slot, by the 4-bit index the configuration record carries:
// one table for the one-universe family, one for the stand-alone family. 150 (not 160) is the
// stand-alone family's seventh entry, and its last three are all 512.
inline constexpr quint16 NB_SA_CHANNEL[16] = {0, 4, 8, 12, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 124, 132};
inline constexpr quint16 NB_FULL_SA_CHANNEL[16] = {0,   16,  32,  64,  96,  128, 150, 192,
                                                   224, 256, 320, 384, 448, 512, 512, 512};
// The same tables under the names the record encoder uses.
inline constexpr const quint16 (&Nb_Sa_Channels)[16] = NB_SA_CHANNEL;
inline constexpr const quint16 (&Nb_Full_Sa_Channels)[16] = NB_FULL_SA_CHANNEL;
// Bit of a DMX slot within its byte of the dimmer map.
inline constexpr uchar SA_DIMMER_BIT[8] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};

// Entries of the channel tables the stand-alone window offers: all 16 of the one-universe family,
// the first 14 (0 to 512) of the stand-alone family.
constexpr int kSaChannelEntries = 16;
constexpr int kFullSaChannelEntries = 14;

// Limits of each family: memory scenes, steps per memory scene.
constexpr int kSaScenes = 64;
constexpr int kSaSteps = 256;
constexpr int kFullSaScenes = 255;
constexpr int kFullSaSteps = 4096;
// Step times are capped at this many 40 ms units (43 minutes).
constexpr int kSaMaxTime = 64500;
// The summer-time table: one pair of dates per year from 2010.
constexpr int kSaFirstYear = 2010;
constexpr int kSaYears = 16;

// Configuration: channel indexes, scene count, start scene, flags (I/O, summer time, mode), slave
// number, then 16 pairs of packed summer-time start and end dates.
struct SaConfigPacket
{
    enum : int
    {
        kChannels = 0,
        kScenes = 1,
        kStartScene = 2,
        kFlags = 3,
        kSlave = 4,
        kSummerDates = 5,
        kShortSize = 5, // what the one-universe family reads back
        kSize = 69,
    };
    uchar data[kSize];
};

// Scene: number, fade, passes, jump target, automatic jump, step count, repeat interval, weekdays.
struct ScenePacket
{
    enum : int
    {
        kNumber = 0,
        kFade = 1,
        kLoops = 3,
        kJump = 4,
        kAutoJump = 5,
        kSteps = 6,
        kRepeat = 8,
        kWeekDays = 10,
        kSize = 11,
    };
    uchar data[kSize];
};

// Trigger: button and contact (4 bits each, value + 1, 0 none), DMX-in channel and level, remote
// code, start date and time, end date and time.
struct TriggerPacket
{
    enum : int
    {
        kButtonContact = 0,
        kDmxIn = 1,
        kRemote = 3,
        kStartDate = 4,
        kStartTime = 6,
        kEndDate = 8,
        kEndTime = 10,
        kSize = 12,
    };
    uchar data[kSize];
};

// Clock: date, its day bit, time (standard time).
struct ClockPacket
{
    enum : int
    {
        kDate = 0,
        kDay = 2,
        kTime = 3,
        kSize = 5,
    };
    uchar data[kSize];
};

// Step: fade and hold, then the levels of the slot's first c DMX channels.
namespace SaStepRecord
{
constexpr int kFade = 0;
constexpr int kHold = 2;
constexpr int kLevels = 4;
} // namespace SaStepRecord

constexpr int kSaMaxLevels = 512;  // levels of a step record: at most one universe
constexpr int kSaDimmerSize = 64;  // one bit per DMX slot of universe 1
constexpr int kSa16BitsSize = 512; // 128 pairs of 16-bit (coarse slot, fine slot)
constexpr int kSa16BitsPairs = 128;

// Commands of the stand-alone group (header byte 20).
enum : uchar
{
    kSaOpen = 0x10,
    kSaWriteConfig = 0x20,
    kSaReadConfig = 0x21,
    kSaWriteDimmer = 0x30,
    kSaReadDimmer = 0x31,
    kSaWrite16Bits = 0x40,
    kSaRead16Bits = 0x41,
    kSaWriteScene = 0x50,
    kSaReadScene = 0x51,
    kSaWriteTrigger = 0x60,
    kSaReadTrigger = 0x61,
    kSaWriteStep = 0x70,
    kSaReadStep = 0x71,
    kSaClose = 0x80,
    kSaReadStats = 0x90,
    kSaWriteClock = 0xA0,
    kSaReadClock = 0xA1,
    kSaReadMemorySize = 0xB0,
    kSaErase = 0xC0,
};

inline void PutSaWord(uchar* at, quint16 value)
{
    at[0] = uchar(value >> 8);
    at[1] = uchar(value);
}

inline quint16 GetSaWord(const uchar* at)
{
    return quint16(at[0] << 8 | at[1]);
}

inline quint32 GetSaLong(const uchar* at)
{
    return quint32(at[0]) << 24 | quint32(at[1]) << 16 | quint32(at[2]) << 8 | at[3];
}

// The fields of the stand-alone records, filled field by field before a record is encoded and
// decoded into after a read (one workspace for all devices: a record is built and sent before the
// next one is built). Dates and times are kept packed.
struct SaWorkspace
{
    // Configuration.
    int nNbChanU1 = 0;
    int nNbChanU2 = 0;
    int nChanIndexU1 = 13;
    int nChanIndexU2 = 13;
    int nNbScenes = 0;
    int nStartScene = 1; // memory number from 1; 0 none
    int nIOConfig = 1;
    int nMode = 1;
    int nSlaveNumber = 0;
    bool bSummerTime = false;
    quint16 usSummerDates[2 * kSaYears] = {}; // start, end of each slot
    // Scene.
    int nScene = 0; // memory number, also of the trigger and step records
    int nFade = 0;  // 40 ms units
    int nLoops = 0;
    int nJumpScene = 0;
    bool bAutoJump = false;
    int nNbSteps = 0;
    quint16 usRepeat = 0;
    uchar ucWeekDays = 0;
    // Trigger.
    int nButton = 0;  // button + 1, 0 none
    int nContact = 0; // contact + 1, 0 none
    quint16 usDmxIn = 0;
    uchar ucRemote = 0;
    quint16 usStartDate = 0;
    quint16 usStartTime = 0;
    quint16 usEndDate = 0;
    quint16 usEndTime = 0;
    // Step.
    int nStep = 0;
    int nStepFade = 0; // 40 ms units
    int nStepWait = 0;
    // Clock.
    quint16 usClockDate = 0;
    quint16 usClockTime = 0;
    uchar ucClockDay = 0;
    // Tables of the stand-alone family.
    uchar ucDimmer[kSaDimmerSize] = {};
    quint16 us16Bits[2 * kSa16BitsPairs] = {};
    // Memory.
    quint32 ulMemorySize = 0;
    quint32 ulMemoryStats[2] = {};
};
