#pragma once

// The configuration of one interface as the show keeps it, one entry per interface in device-index
// order: the directions of ports A and B (0 no DMX, 1 input, 2 output), their show universes, and
// the universes recorded on the interface's two stand-alone slots (-1 without stand-alone settings).
struct DeviceConfig
{
    int nModeA = 0;
    int nModeB = 0;
    int nUniverseA = 0;
    int nUniverseB = 0;
    int nUniverse1 = -1;
    int nUniverse2 = -1;
};
