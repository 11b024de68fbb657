/*
 * Starts a trigger with no source, no repeat, no dates and no weekdays.
 */
#include "model/trigger.h"

CTrigger::CTrigger()
    : nButton(-1), nContact(-1), ucRemote(0), ucInChan(0), ucInLevel(0), bRepeat(false), bStart(false),
      bEnd(false), bWeekDays{false, false, false, false, false, false, false}
{
}
