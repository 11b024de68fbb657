#include "scenes/livewnd.h"

CLiveWnd::CLiveWnd(QWidget* parent) : QWidget(parent) {}

void CLiveWnd::Close(bool)
{
    close();
}

void CLiveWnd::StandAloneTrigger(uchar, uchar, uchar) {}

void CLiveWnd::MidiEvent(eMidiCmdType, int, int, int) {}
