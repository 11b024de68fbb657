#pragma once

#include <QtGlobal>

// The live overrides of the show, written by the live board and the remote control and applied by
// playback and the step writers. Speed and dimmer run from 0 to 100, 50 being neutral.
struct liveOptions
{
    int nSpeed = 50;
    int nDimmer = 50;
    bool bLiveMode = false; // the live board is open and playback runs in live mode
    bool bBeamOn = false;
    bool bBlackOut = false;
    bool bColorOverride = false;
    uchar ucRed = 0;
    uchar ucGreen = 0;
    uchar ucBlue = 0;
    uchar ucWhite = 0;
};
