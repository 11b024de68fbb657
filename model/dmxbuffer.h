#pragma once

#include <QtGlobal>

// A DMX universe: 512 channels, addressed 0 to 511.
constexpr int DMX_UNIVERSE_SIZE = 512;

// Every read and write of the per-universe DMX buffers (work, output, target, and the buffers of
// the stand-alone writer) goes through these helpers. A fixture patched past the end of its
// universe, or levels read for a universe the program has no buffers for, thus never reach outside
// a buffer: a write there is skipped and a read gives 0.
inline bool GTDmxInRange(int nbUniverses, int universe, int address)
{
    return universe >= 0 && universe < nbUniverses && address >= 0 && address < DMX_UNIVERSE_SIZE;
}

// Writes one level; false when the channel lies outside the buffers (nothing is written).
inline bool GTDmxWrite(uchar* const* buffers, int nbUniverses, int universe, int address, uchar level)
{
    if (!buffers || !GTDmxInRange(nbUniverses, universe, address) || !buffers[universe])
        return false;
    buffers[universe][address] = level;
    return true;
}

// Reads one level; 0 outside the buffers.
inline uchar GTDmxRead(const uchar* const* buffers, int nbUniverses, int universe, int address)
{
    if (!buffers || !GTDmxInRange(nbUniverses, universe, address) || !buffers[universe])
        return 0;
    return buffers[universe][address];
}
