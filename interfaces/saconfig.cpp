/*
 * Starts the device date and time at the program clock's current moment.
 */
#include "interfaces/saconfig.h"

#include "base/gtclock.h"

CSaConfig::CSaConfig()
{
    const QDateTime now = CGTClock::Current()->CurrentDateTime();
    timeDevice = now.time();
    dateDevice = now.date();
}
