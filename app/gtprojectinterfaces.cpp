// The main window: the interfaces and the 25 ms tick.
#include "app/gtproject.h"

#include "app/gtsplashscreen.h"
#include "base/prompt.h"
#include "effects/effectwnd.h"
#include "files/gttranslate.h"
#include "fixtures/fixtureswnd.h"
#include "interfaces/ftdi/ftdriver.h"
#include "interfaces/saconfig.h"
#include "profiles/dmxlevelsdlg.h"
#include "scenes/livewnd.h"

#include <QLabel>
#include <QStatusBar>

namespace
{
// How long the interfaces found stay on the splash, or the news that there is none; the program
// goes on meanwhile.
const int kDevicesShownMs = 4000;
const int kNoDeviceShownMs = 2000;
// How long "Connected" stays in the status line.
const int kDeviceBackShownMs = 10000;

// "Device #n : Connected." and the like, the words of the device list.
QString DeviceLine(int index, const CGTDevice* device)
{
    const int word = device->nErrorCount >= 0 ? TxtConnected
                     : device->bNotResponding ? TxtNotResponding
                                              : TxtDisconnected;
    return QStringLiteral("Device #%1 : %2.").arg(index + 1).arg(CGTTranslate::GetGTWord(word));
}
} // namespace

void GTProject::OpenInterfaces()
{
    const bool splashShown = pSplashScreen != nullptr;
    QString message = QStringLiteral("Device(s) open :");
    ShowSplashScreen(QStringLiteral("Opening Device(s)..."));
    FtAddVirtualInterfacesFromEnvironment();
    // Every port is opened first and the settle waited once for all, then each interface is asked
    // for its information in turn.
    usbManager.OpenPorts({CUSBManager::kPidDmx, CUSBManager::kPidStandAlone});
    const bool dmx = OpenDevices(CUSBManager::kPidDmx, message);
    const bool standAlone = OpenDevices(CUSBManager::kPidStandAlone, message);
    usbManager.ClosePorts();
    // Interfaces this user may not open are told apart from no interface at all.
    const int denied = CUSBManager::CountAccessDenied();
    if (denied > 0)
    {
        const QString text = CUSBManager::AccessDeniedMessage(denied);
        pSplashScreen->ShowMessage(text);
        Prompt()->Warning(CGTTranslate::GetGTWord(TxtWarning), text);
    }
    if (dmx || standAlone)
    {
        SortDevices();
        pSplashScreen->ShowMessage(message);
        pSplashScreen->Linger(kDevicesShownMs);
    }
    else
    {
        pSplashScreen->ShowMessage(denied > 0 ? CUSBManager::AccessDeniedMessage(denied)
                                              : tr("No connected Device."));
        pSplashScreen->Linger(kNoDeviceShownMs);
    }
    if (!splashShown)
        RestoreSplashScreenAfterList();
    UpdateDeviceStatus();
}

bool GTProject::OpenDevices(ulong pid, QString& message)
{
    usbManager.SetPid(pid);
    if (usbManager.GetNumberOfConnectedDevices() == 0)
        return false;
    // Every connected interface of this product id that is not in the list yet, each appended in
    // turn (those of the other product id may already be listed before them).
    const int unlisted = int(usbManager.GetUnlistedSerialNumbers().size());
    bool opened = false;
    for (int k = 0; k < unlisted; ++k)
    {
        const bool ok = OpenDevice(int(usbManager.listDevices.size()), pid, message);
        if (pSplashScreen)
            pSplashScreen->ShowMessage(message);
        if (!ok)
            break;
        opened = true;
    }
    return opened;
}

bool GTProject::OpenDevice(int index, ulong pid, QString& message)
{
    if (usbManager.OpenDevice(index, pid))
    {
        message += QStringLiteral("\n- %1 (%2)").arg(usbManager.strDeviceName, usbManager.strFirmwareVersion);
        return true;
    }
    if (index >= 0 && index < usbManager.listDevices.size() && usbManager.listDevices[index]->bNotResponding)
    {
        // Kept in the list, so that its firmware can still be updated; the scan goes on.
        message =
            QStringLiteral("Device #%1 : %2.").arg(index + 1).arg(CGTTranslate::GetGTWord(TxtNotResponding));
        return true;
    }
    return false;
}

void GTProject::SortDevices()
{
    usbManager.SortDevices();
    usbManager.SetDefaultUniverses(theShow.nNbUniverses);
}

void GTProject::InitDeviceConfig(int index)
{
    if (index < 0 || index >= usbManager.listDevices.size())
        return;
    CGTDevice* device = usbManager.listDevices[index];
    if (index < theShow.dmxConfigArray.size())
    {
        // The configuration comes from a file: values out of range keep the interface's own.
        const DeviceConfig& config = theShow.dmxConfigArray[index];
        const auto validMode = [](int mode) { return mode >= 0 && mode <= 2; };
        const auto validUniverse = [this](int universe)
        { return universe >= -1 && universe < theShow.nNbUniverses; };
        if (config.nModeA != 0 && validMode(config.nModeA))
            device->nModeA = config.nModeA;
        if (device->bSecondPort && validMode(config.nModeB))
            device->nModeB = config.nModeB;
        if (validUniverse(config.nUniverseA))
            device->nUniverseA = config.nUniverseA;
        if (device->bSecondPort && validUniverse(config.nUniverseB))
            device->nUniverseB = config.nUniverseB;
        if (device->bStandAlone && device->pSaConfig)
        {
            if (validUniverse(config.nUniverse1))
                device->pSaConfig->nUniverse1 = config.nUniverse1;
            if (device->bSecondPort && validUniverse(config.nUniverse2))
                device->pSaConfig->nUniverse2 = config.nUniverse2;
        }
    }
    usbManager.ucInOutConfig = CUSBManager::InOutConfigByte(*device);
    usbManager.WriteInOutCommand(index);
}

void GTProject::InitDmxConfig()
{
    for (int i = 0; i < usbManager.listDevices.size(); ++i)
        InitDeviceConfig(i);
    bDmxOutput = !usbManager.listDevices.isEmpty();
}

void GTProject::SaveDmxConfig()
{
    const int entries = int(theShow.dmxConfigArray.size());
    for (int i = 0; i < usbManager.listDevices.size(); ++i)
    {
        const CGTDevice* device = usbManager.listDevices[i];
        DeviceConfig config;
        config.nModeA = device->nModeA;
        config.nModeB = device->nModeB;
        config.nUniverseA = device->nUniverseA;
        config.nUniverseB = device->nUniverseB;
        config.nUniverse1 = device->pSaConfig ? device->pSaConfig->nUniverse1 : -1;
        config.nUniverse2 = device->pSaConfig ? device->pSaConfig->nUniverse2 : -1;
        if (i < entries)
            theShow.dmxConfigArray[i] = config;
        else
            theShow.dmxConfigArray.append(config);
    }
}

void GTProject::CloseInterfaces()
{
    if (usbManager.listDevices.isEmpty())
        return;
    bDmxOutput = false;
    usbManager.CloseAllDevices();
}

void GTProject::UpdateDeviceStatus()
{
    if (!pDeviceStatus)
        return;
    QStringList lines;
    for (int i = 0; i < usbManager.listDevices.size(); ++i)
        if (usbManager.listDevices[i]->nErrorCount < 0)
            lines.append(DeviceLine(i, usbManager.listDevices[i]));
    pDeviceStatus->setText(lines.join(QStringLiteral("  ")));
}

void GTProject::OnDeviceStateChanged(int index)
{
    if (index < 0 || index >= usbManager.listDevices.size())
        return;
    const CGTDevice* device = usbManager.listDevices[index];
    const QString line = DeviceLine(index, device);
    // Never a box during a show: one line on the splash while it is up, else in the status bar.
    if (pSplashScreen)
        pSplashScreen->AddLine(line);
    UpdateDeviceStatus();
    if (device->nErrorCount >= 0)
        statusBar()->showMessage(line, kDeviceBackShownMs);
    else
        statusBar()->clearMessage();
}

void GTProject::OnOpenInterfaces()
{
    OpenInterfaces();
    bDmxOutput = !usbManager.listDevices.isEmpty();
}

void GTProject::OnCloseInterfaces()
{
    CloseInterfaces();
}

void GTProject::OnTimer()
{
    // Real elapsed time, so that playback keeps pace whatever the timer's jitter.
    const int ms = int(tickClock.restart());
    if (bStandAloneMode || bFileBusy)
        return;
    if (!bPatchDialogOpen)
    {
        if (pEffectWnd)
            pEffectWnd->OnTimer(ms);
        else
            theShow.OnTimer(ms);
        theShow.WriteDmxLevels();
        if (pFixturesWnd)
            pFixturesWnd->OnTimer(ms);
    }
    if (bDmxLevelsShown && pDmxLevelsDlg)
        pDmxLevelsDlg->OnTimer();
    if (bDmxOutput)
        WriteDmxLevels();
}

void GTProject::WriteDmxLevels()
{
    const QList<CSaTriggerInputs> inputs = usbManager.WriteDmxLevels(
        theShow.outDmxArray, theShow.nNbUniverses, bLiveMode && iniFile.bSaTriggers);
    if (!pLiveWnd)
        return;
    for (const CSaTriggerInputs& input : inputs)
        pLiveWnd->StandAloneTrigger(input.nDevice, input.ucButton, input.ucRemote, input.ucContact);
}
