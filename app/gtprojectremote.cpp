// The main window: MIDI input and the smartphone server.
#include "app/gtproject.h"

#include "Common/SmartPhones/spserver.h"
#include "Common/SmartPhones/sprecords.h"
#include "base/prompt.h"
#include "files/gttranslate.h"
#include "model/playscene.h"
#include "scenes/livewnd.h"
#include "scenes/scenekeydlg.h"

#include <QAction>
#include <QNetworkInterface>

#include <algorithm>
#include <exception>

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

void GTProject::StartSmartPhoneServer()
{
    if (bSmartPhoneServer)
        return;
    if (!pSpServer)
    {
        try
        {
            pSpServer = new CSPServer(nSmartPhonePort);
        }
        catch (const std::exception& error)
        {
            // Most often another program holds the port.
            Prompt()->Critical(CGTTranslate::GetGTWord(TxtError),
                               QStringLiteral("The smartphone server cannot listen on port %1:\n%2.")
                                   .arg(nSmartPhonePort)
                                   .arg(QString::fromLocal8Bit(error.what())));
            return;
        }
    }
    // Queued, with the server as the context: what it reports reaches the GUI thread, and what is
    // still on its way when the server goes is dropped with it. The requests themselves wait in
    // the server, under its lock, until taken here.
    connect(
        pSpServer, &CSPServer::spserverinit, pSpServer, [this] { OnSmartPhoneMessageInit(); },
        Qt::QueuedConnection);
    connect(
        pSpServer, &CSPServer::spservermessage, pSpServer,
        [this]
        {
            for (const SPRequest& request : pSpServer->TakeRequests())
                OnSmartPhoneMessageReceived(request.typ, request);
        },
        Qt::QueuedConnection);
    connect(
        pSpServer, &CSPServer::spserverclose, pSpServer, [this] { OnSmartPhoneConnexionClose(); },
        Qt::QueuedConnection);
    // With the window as the context, since its handler deletes the server.
    connect(pSpServer, &CSPServer::spserverend, this, &GTProject::OnSmartPhoneServerEnded,
            Qt::QueuedConnection);
    pSpServer->SetKeepAlive(smartPhoneKeepAlive);
    pSpServer->Run();
    bSmartPhoneServer = true;
    LabelSmartPhoneAction();
}

void GTProject::StopSmartPhoneServer()
{
    if (!bSmartPhoneServer)
        return;
    // The remote's channel overrides live as long as its connection.
    OnSmartPhoneConnexionClose();
    if (pSpServer)
    {
        // Frees the port and waits for the server thread before the object goes.
        pSpServer->Stop();
        delete pSpServer;
        pSpServer = nullptr;
    }
    bSmartPhoneServer = false;
    LabelSmartPhoneAction();
}

void GTProject::OnSmartPhoneServerEnded()
{
    // Only the server that runs now counts: one the user stopped meanwhile is gone, and one started
    // since has not ended.
    if (!bSmartPhoneServer || !pSpServer)
        return;
    const QString why = pSpServer->FailureText();
    if (why.isEmpty())
        return;
    StopSmartPhoneServer();
    Prompt()->Critical(CGTTranslate::GetGTWord(TxtError),
                       QStringLiteral("The smartphone server stopped:\n%1.\nThe phone's forced channels are "
                                      "released; \"%2\" starts it again.")
                           .arg(why, CGTTranslate::GetGTWord(TxtStartPhoneServer)));
}

void GTProject::OnSmartPhoneServer()
{
    if (bSmartPhoneServer)
        StopSmartPhoneServer();
    else
        StartSmartPhoneServer();
}

void GTProject::LabelSmartPhoneAction()
{
    const QString text =
        CGTTranslate::GetGTWord(bSmartPhoneServer ? TxtStopPhoneServer : TxtStartPhoneServer);
    smartPhoneAct->setText(text);
    smartPhoneAct->setToolTip(text);
}

void GTProject::OnSmartPhoneMessageInit()
{
    if (!pSpServer)
        return;
    const auto playing = [this](const CScene* scene)
    {
        if (!scene->bProgram)
            return theShow.pPlayScene && theShow.pPlayScene->pScene == scene;
        return std::any_of(theShow.playProgramArray.begin(), theShow.playProgramArray.end(),
                           [scene](const CPlayScene* play) { return play->pScene == scene; });
    };
    // The live buttons that can play, with their index in the full list (so ids may have gaps).
    const auto buttons = [&](const QList<CScene*>& list, auto& into)
    {
        into.clear();
        for (int i = 0; i < list.size(); ++i)
        {
            const CScene* scene = list[i];
            if (scene->bLive && CShow::IsPlayable(scene))
                into.append({scene->strName.toUtf8(), i, scene->nLoops, playing(scene)});
        }
    };
    buttons(theShow.sceneArray, pSpServer->listScene);
    buttons(theShow.programArray, pSpServer->listProg);

    const liveOptions& live = theShow.liveOpt;
    Color& color = pSpServer->color;
    color.rgbw = theShow.HasWChannel();
    color.s = live.bColorOverride;
    color.r = live.ucRed;
    color.g = live.ucGreen;
    color.b = live.ucBlue;
    color.w = live.ucWhite;
    Command& command = pSpServer->command;
    command.bo = live.bBlackOut;
    command.white = live.bBeamOn;
    command.hold = theShow.bPause;
    command.dim = live.nDimmer;
    command.speed = live.nSpeed;
    pSpServer->AcceptConnection();
}

void GTProject::OnSmartPhoneMessageReceived(int type, const SPRequest& request)
{
    if (!pSpServer || type < 0)
        return;
    if (type <= 3)
    {
        // Scenes, programs, colour and masters act on the live board, only while it is open.
        if (bLiveMode && pLiveWnd)
            pLiveWnd->SmartPhoneEvent(type, request);
    }
    else if (type == 4)
    {
        // The show refuses an address or universe it has no buffer for; a level must be a byte.
        const Dmx& dmx = request.dmx;
        if (dmx.s && (dmx.level < 0 || dmx.level > 255))
            return;
        theShow.SetLiveDmxChan(dmx.univ, dmx.chan, dmx.level, dmx.s);
    }
}

void GTProject::OnSmartPhoneConnexionClose()
{
    if (!pSpServer)
        return;
    theShow.ClearLiveDmxChans();
}

QString GTProject::FirstPrivateIp(const QList<QHostAddress>& addresses)
{
    for (const QHostAddress& address : addresses)
    {
        bool ipv4 = false;
        const quint32 ip = address.toIPv4Address(&ipv4);
        if (!ipv4 || address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        // 10/8, 172.16/12, 192.168/16.
        if ((ip >> 24) == 10 || (ip >> 20) == 0xAC1 || (ip >> 16) == 0xC0A8)
            return address.toString();
    }
    return QString();
}

QString GTProject::GetIp()
{
    QList<QHostAddress> addresses;
    for (const QNetworkInterface& network : QNetworkInterface::allInterfaces())
        for (const QNetworkAddressEntry& entry : network.addressEntries())
            addresses.append(entry.ip());
    return FirstPrivateIp(addresses);
}

void GTProject::ShowIP()
{
    const QString ip = GetIp();
    Prompt()->Information(QStringLiteral("IP"), ip.isEmpty() ? QStringLiteral("Undefined...") : ip);
}
