#pragma once

#include <QtGlobal>

// A level forced on one DMX channel by the remote control; applied last by the output stage.
struct LiveDmxChan
{
    short sAddress = 0; // 0-based
    short sUniverse = 0;
    uchar ucLevel = 0;
};
