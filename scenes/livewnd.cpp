#include "scenes/livewnd.h"

#include "widgets/panelhost.h"

CLiveWnd::CLiveWnd(QWidget* parent) : QWidget(parent) {}

void CLiveWnd::Start()
{
    show();
}

void CLiveWnd::Close(bool)
{
    hide();
    if (pMainWnd)
        pMainWnd->CloseLiveWnd();
}

void CLiveWnd::StandAloneTrigger(uchar, uchar, uchar) {}

void CLiveWnd::MidiEvent(eMidiCmdType, int, int, int) {}
