// The main window: MIDI input and the smartphone server.
#include "app/gtproject.h"

#include "Common/SmartPhones/spserver.h"
#include "Common/SmartPhones/sprecords.h"
#include "scenes/livewnd.h"
#include "scenes/scenekeydlg.h"

void GTProject::InitMidi()
{
    connect(&midiManager, &CMidiManager::noteOn, this, &GTProject::OnNoteOn);
    connect(&midiManager, &CMidiManager::noteOff, this, &GTProject::OnNoteOff);
    connect(&midiManager, &CMidiManager::polyKeyPress, this, &GTProject::OnPolyKeyPress);
    connect(&midiManager, &CMidiManager::controlChange, this, &GTProject::OnControlChange);
    connect(&midiManager, &CMidiManager::programChange, this, &GTProject::OnProgramChange);
    connect(&midiManager, &CMidiManager::channelKeyPress, this, &GTProject::OnChannelKeyPress);
    connect(&midiManager, &CMidiManager::pitchWheel, this, &GTProject::OnPitchWheel);
    if (midiManager.InitMidi())
        midiManager.OpenPort(0);
}

void GTProject::OnSmartPhoneMessageReceived(int kind, const SPRequest& request)
{
    if (bSmartPhoneServer && bLiveMode && pLiveWnd && kind >= 0 && kind <= 3)
        pLiveWnd->SmartPhoneEvent(kind, request);
}

void GTProject::RouteMidi(int type, int channel, int number, int value)
{
    if (bLiveMode && pLiveWnd)
        pLiveWnd->MidiEvent(eMidiCmdType(type), channel, number, value);
    else if (pSceneKeyDlg)
        pSceneKeyDlg->MidiEvent(eMidiCmdType(type), channel, number, value);
}

void GTProject::OnNoteOn(uchar channel, uchar note, uchar)
{
    RouteMidi(eMidiNote, channel, note, 1);
}

void GTProject::OnNoteOff(uchar channel, uchar note, uchar)
{
    RouteMidi(eMidiNote, channel, note, 0);
}

void GTProject::OnControlChange(uchar channel, uchar controller, uchar value)
{
    RouteMidi(eMidiControlChange, channel, controller, value);
}

void GTProject::OnProgramChange(uchar channel, uchar program)
{
    RouteMidi(eMidiProgramChange, channel, program, -1);
}

void GTProject::OnPolyKeyPress(uchar, uchar, uchar) {}

void GTProject::OnChannelKeyPress(uchar, uchar) {}

void GTProject::OnPitchWheel(uchar, uchar) {}

void GTProject::StopSmartPhoneServer()
{
    if (!bSmartPhoneServer)
        return;
    // The remote's channel overrides live as long as its connection.
    theShow.ClearLiveDmxChans();
    if (pSpServer)
    {
        pSpServer->Stop();
        delete pSpServer;
        pSpServer = nullptr;
    }
    bSmartPhoneServer = false;
}

// The smartphone server has its menu entries already; they do nothing yet.
void GTProject::ShowIP() {}

void GTProject::OnSmartPhoneServer() {}
