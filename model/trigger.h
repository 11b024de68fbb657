#pragma once

#include <QDate>
#include <QTime>

// The stand-alone trigger of a scene: what starts it in an interface that plays on its own.
class CTrigger
{
public:
    CTrigger();

    int nButton;     // stand-alone button, -1 none
    int nContact;    // contact input, -1 none
    uchar ucRemote;  // remote-control code, 0 none
    uchar ucInChan;  // DMX-in channel, 0 none
    uchar ucInLevel; // DMX-in level, 0 none
    bool bRepeat;
    bool bStart;       // start date and time are set
    bool bEnd;         // end date and time are set
    bool bWeekDays[7]; // Sunday first
    QTime timeStart;
    QTime timeEnd;
    QTime timeRepeat;
    QDate dateStart;
    QDate dateEnd;
};
