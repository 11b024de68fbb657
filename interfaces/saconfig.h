#pragma once

#include <QDate>
#include <QTime>

// Stand-alone settings of one interface with stand-alone memory, owned by its device record.
// Copyable member by member.
class CSaConfig
{
public:
    CSaConfig();

    int nMode = 0;     // 0 master, 1 slave
    int nIOConfig = 0; // second port: 0 not used, 1 second output, 2 DMX input
    int nUniverse1 = 0;
    int nUniverse2 = -1;
    int nNbChanU1 = 0; // channels per step of each slot; 0 = not yet computed
    int nNbChanU2 = 0;
    bool b16Bits = true;
    bool bSummerTime = false;
    quint64 nMemorySize = 0;
    quint64 nMemoryUsed = 0;
    QTime timeDevice;
    QDate dateDevice;
};
