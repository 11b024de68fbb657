/*
 * Builds the Device page of the options and keeps it in step with the interface manager's device
 * list. With no listed device, the constructor shows one message label and leaves every other
 * widget pointer null; otherwise it builds the list and the firmware, timing and port groups.
 * bActive records which case holds. Choosing a row sets nCurDevice and runs UpdateCurrentDevice,
 * which holds or frees the device's thread through HoldChosenDevice and then reads firmware,
 * timing and ports into the controls. Each Apply button writes to the device at once through
 * manager fields, while the stand-alone trigger check is only stored by Apply. A firmware update
 * blocks inside UpdateFirmware and ends with Init rebuilding the list.
 */
#include "app/devicepage.h"

#include "app/firmwareversiondlg.h"
#include "app/firmwarewnd.h"
#include "app/gtproject.h"
#include "base/prompt.h"
#include "files/gttranslate.h"
#include "files/inifile.h"
#include "interfaces/usbmanager.h"
#include "model/show.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Text ids for the four timing labels, in the same order as the constructor's speedCombos array
// (break, MAB, period, delay); UpdateLanguage pairs them with the labels by index.
const int kSpeedTexts[4] = {TxtBreak, TxtMab, TxtPeriod, TxtDelay};

QLabel* RightLabel()
{
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QPushButton* ApplyButton()
{
    auto* button = new QPushButton;
    button->setFixedSize(160, 50);
    return button;
}

// Any index outside the box, including -1 from a failed lookup, clears the box to no selection;
// for example, universe 7 in a box of 4 items selects nothing.
void Select(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}
} // namespace

CDevicePage::CDevicePage(CUSBManager* manager, QWidget* parent) : QWidget(parent), pUSBManager(manager)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Decided once here: with no listed device none of the controls below are built, so the
    // methods that use them return early while bActive is false.
    bActive = pUSBManager && !pUSBManager->listDevices.isEmpty();
    if (!bActive)
    {
        // Interfaces this user may not open are not "no device": the label says how to open them.
        const int denied = CUSBManager::CountAccessDenied();
        pNoDeviceLabel =
            new QLabel(denied > 0 ? CUSBManager::AccessDeniedMessage(denied)
                                  : tr("!! %1 !!").arg(CGTTranslate::GetGTWord(TxtNoConnectedDevice)));
        pNoDeviceLabel->setWordWrap(true);
        pNoDeviceLabel->setAlignment(Qt::AlignCenter);
        layout->addWidget(pNoDeviceLabel);
        return;
    }

    pDeviceList = new QListWidget;
    pDeviceList->setAlternatingRowColors(true);
    // A device line is longer than the page is wide: it wraps at its blanks rather than running off
    // to the right.
    pDeviceList->setWordWrap(true);
    pDeviceList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (pMainWnd)
        pDeviceList->setPalette(pMainWnd->themePalette);
    connect(pDeviceList, &QListWidget::currentItemChanged, this, &CDevicePage::OnDeviceChanged);
    // Queued: the report may come from inside an exchange of this page.
    connect(pUSBManager, &CUSBManager::DeviceStateChanged, this, &CDevicePage::OnDeviceStateChanged,
            Qt::QueuedConnection);

    // Firmware.
    pFirmwareGroup = new QGroupBox;
    pVersionLabel = RightLabel();
    pVersionEdit = new QLineEdit;
    pVersionEdit->setReadOnly(true);
    pVersionEdit->setEnabled(false);
    pVersionEdit->setAlignment(Qt::AlignCenter);
    pUpdateButton = new QPushButton;
    connect(pUpdateButton, &QPushButton::pressed, this, &CDevicePage::UpdateFirmware);
    auto* firmwareLayout = new QHBoxLayout(pFirmwareGroup);
    firmwareLayout->addWidget(pVersionLabel);
    firmwareLayout->addWidget(pVersionEdit);
    firmwareLayout->addWidget(pUpdateButton);

    // Timing.
    pSpeedGroup = new QGroupBox;
    pBreakCombo = new QComboBox;
    pMabCombo = new QComboBox;
    pPeriodCombo = new QComboBox;
    pDelayCombo = new QComboBox;
    pSpeedApplyButton = ApplyButton();
    pDefaultButton = new QPushButton;
    connect(pSpeedApplyButton, &QPushButton::pressed, this, &CDevicePage::UpdateSpeedConfig);
    connect(pDefaultButton, &QPushButton::pressed, this, &CDevicePage::DefaultSpeed);
    auto* speedLayout = new QGridLayout(pSpeedGroup);
    // Places two label and combo pairs per row: i / 2 is the row and (i % 2) * 2 the label's
    // column. Break and MAB fill row 0, period and delay fill row 1, and the combos sit in columns
    // 1 and 3.
    QComboBox* const speedCombos[4] = {pBreakCombo, pMabCombo, pPeriodCombo, pDelayCombo};
    for (int i = 0; i < 4; ++i)
    {
        pSpeedLabels[i] = RightLabel();
        speedLayout->addWidget(pSpeedLabels[i], i / 2, (i % 2) * 2);
        speedLayout->addWidget(speedCombos[i], i / 2, (i % 2) * 2 + 1);
        // Any timing change runs UpdateSpeedApply again, which enables Apply only while all four
        // boxes show an entry.
        connect(speedCombos[i], &QComboBox::currentIndexChanged, this, &CDevicePage::UpdateSpeedApply);
    }
    // Apply spans rows 0 and 1 of column 4; Default sits below it in row 2.
    speedLayout->addWidget(pSpeedApplyButton, 0, 4, 2, 1);
    speedLayout->addWidget(pDefaultButton, 2, 4);
    // Runs after the index-changed connections, so filling each box triggers UpdateSpeedApply;
    // pSpeedApplyButton already exists by then.
    FillSpeedConfig();

    // Ports.
    pDmxGroup = new QGroupBox;
    pDmxALabel = RightLabel();
    pDmxBLabel = RightLabel();
    pPortACombo = new QComboBox;
    // Item order encodes the mode: port A items 0 and 1 stand for nModeA 1 and 2, and port B adds
    // item 2 for nModeB 0. UpdateCurrentDevice and UpdateDmxConfig translate in both directions.
    pPortACombo->addItems({tr("In"), tr("Out")});
    pPortBCombo = new QComboBox;
    pPortBCombo->addItems({tr("In"), tr("Out"), tr("No DMX")});
    pUniverseACombo = new QComboBox;
    pUniverseBCombo = new QComboBox;
    // Without a show, four universes are offered; item u stands for universe index u and is shown
    // as u + 1.
    const int universes = pShow ? pShow->nNbUniverses : 4;
    for (int u = 0; u < universes; ++u)
    {
        const QString text = QStringLiteral("%1 %2").arg(CGTTranslate::GetGTWord(TxtDmxUniverse)).arg(u + 1);
        pUniverseACombo->addItem(text);
        pUniverseBCombo->addItem(text);
    }
    pDmxApplyButton = ApplyButton();
    connect(pDmxApplyButton, &QPushButton::pressed, this, &CDevicePage::UpdateDmxConfig);
    auto* dmxLayout = new QGridLayout(pDmxGroup);
    dmxLayout->addWidget(pDmxALabel, 0, 0);
    dmxLayout->addWidget(pPortACombo, 0, 1);
    dmxLayout->addWidget(pUniverseACombo, 0, 2);
    dmxLayout->addWidget(pDmxBLabel, 1, 0);
    dmxLayout->addWidget(pPortBCombo, 1, 1);
    dmxLayout->addWidget(pUniverseBCombo, 1, 2);
    dmxLayout->addWidget(pDmxApplyButton, 0, 3, 2, 1);

    pSaTriggersCheck = new QCheckBox;
    // Unchecked when there is no settings file object.
    pSaTriggersCheck->setChecked(pIniFile && pIniFile->bSaTriggers);

    layout->addWidget(pDeviceList);
    layout->addWidget(pFirmwareGroup);
    layout->addWidget(pSpeedGroup);
    layout->addWidget(pDmxGroup);
    layout->addWidget(pSaTriggersCheck);
    layout->addStretch(1);
    UpdateLanguage();
    // Comes last because it needs every control built above; it fills the list and loads the
    // chosen device.
    Init();
}

CDevicePage::~CDevicePage()
{
    // Deletes the firmware window and releases the pause, so a paused device's thread is let go
    // when the page goes away.
    CloseFirmwareWnd();
    pUpdatePause.reset();
}

void CDevicePage::FillSpeedConfig()
{
    // Shown values are truncated; a code gives an entry only when its value differs from the last
    // entry's. Integer arithmetic keeps the truncation exact.
    breakCodes.clear();
    mabCodes.clear();
    periodCodes.clear();
    pBreakCombo->clear();
    pMabCombo->clear();
    pPeriodCombo->clear();
    pDelayCombo->clear();
    const QString us = QStringLiteral("%1 ") + QChar(0x00B5) + QStringLiteral("s");
    int last = -1;
    // Break: each code adds 0.7, so neighbouring codes can share a value. Code 0 gives 90 and code
    // 1 gives 7 / 10 + 90 = 90 too, so code 1 is skipped; code 2 gives 91. Entry i of the box is
    // breakCodes[i].
    for (int code = 0; code < 256; ++code)
    {
        const int value = code * 7 / 10 + 90;
        if (value == last)
            continue;
        last = value;
        breakCodes.append(uchar(code));
        pBreakCombo->addItem(us.arg(value));
    }
    last = -1;
    // MAB codes start at 85, which gives 20. Each step adds 1.33, so codes 85 to 89 give 20, 21,
    // 22, 23 and 25, and no two codes share a value. Codes below 85 have no entry, so a device
    // reporting one shows an empty box.
    for (int code = 85; code < 256; ++code)
    {
        const int value = (code - 85) * 133 / 100 + 20;
        if (value == last)
            continue;
        last = value;
        mabCodes.append(uchar(code));
        pMabCombo->addItem(us.arg(value));
    }
    // Period: 25 + 2 × code gives odd millisecond values. Up to 40 ms (codes 0 to 7, 25 to 39 ms)
    // every code is kept; above that only multiples of 5 are kept. For example, code 8 (41 ms) is
    // skipped and code 10 (45 ms) is kept.
    for (int code = 0; code < 256; ++code)
    {
        const int value = 25 + 2 * code;
        if (value > 40 && value % 5 != 0)
            continue;
        periodCodes.append(uchar(code));
        pPeriodCombo->addItem(QStringLiteral("%1 ms").arg(value));
    }
    // The delay entry index equals the code and is shown one higher (code 0 as 1, code 255 as
    // 256), so no code list is kept for it.
    for (int code = 0; code < 256; ++code)
        pDelayCombo->addItem(QString::number(code + 1));
}

void CDevicePage::Init()
{
    if (!bActive)
        return;
    // Blocks currentItemChanged while the list is rebuilt; UpdateCurrentDevice is called once
    // directly instead of through OnDeviceChanged.
    const QSignalBlocker blocker(pDeviceList);
    pDeviceList->clear();
    strNameArray.clear();
    for (int i = 0; i < pUSBManager->listDevices.size(); ++i)
    {
        const CGTDevice* device = pUSBManager->listDevices[i];
        // Only open devices add a name, so once a device before it is closed, an index in
        // strNameArray no longer matches its row.
        if (device->nErrorCount >= 0)
            strNameArray.append(device->strDisplayName);
        auto* item = new QListWidgetItem(DeviceText(i), pDeviceList);
        // A long row is wider than the page: its tip shows it whole.
        item->setToolTip(item->text());
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    // nCurDevice survives a rebuild and falls back to row 0 when the list has shrunk below it.
    if (nCurDevice >= pDeviceList->count())
        nCurDevice = 0;
    pDeviceList->setCurrentRow(nCurDevice);
    UpdateCurrentDevice();
}

QString CDevicePage::DeviceText(int index) const
{
    // Returns an empty string when there is no manager or the index is out of range.
    if (!pUSBManager || index < 0 || index >= pUSBManager->listDevices.size())
        return QString();
    const CGTDevice* device = pUSBManager->listDevices[index];
    const QString number = QString::number(index + 1);
    // A negative nErrorCount marks a device that is not open. Its row gives only its number and
    // whether it stopped answering or was disconnected.
    if (device->nErrorCount < 0)
        return tr("Device #%1 : %2")
            .arg(number,
                 CGTTranslate::GetGTWord(device->bNotResponding ? TxtNotResponding : TxtDisconnected));

    // Mode 1 means In; any other port A mode reads as Out. For port B, a mode other than 1 or 2
    // leaves B out of the text. Example: two ports, nModeA 1, nModeB 2, universes 0 and 3 read "A
    // In B Out" with universes 1 and 4.
    const bool aIn = device->nModeA == 1;
    QString direction;
    QString ports;
    const QString universe = CGTTranslate::GetGTWord(TxtDmxUniverse);
    if (!device->bSecondPort)
    {
        direction = aIn ? tr("A In") : tr("A Out");
        ports = tr("# %1 %2").arg(universe, QString::number(device->nUniverseA + 1));
    }
    else
    {
        if (aIn)
            direction = device->nModeB == 1   ? tr("AB In")
                        : device->nModeB == 2 ? tr("A In B Out")
                                              : tr("A In");
        else
            direction = device->nModeB == 1   ? tr("A Out B In")
                        : device->nModeB == 2 ? tr("AB Out")
                                              : tr("A Out");
        ports = tr("# %1 %2 | # %3 %4")
                    .arg(universe, QString::number(device->nUniverseA + 1), universe,
                         QString::number(device->nUniverseB + 1));
    }
    // The device's own name: the list of open devices would name the wrong one after a closed one.
    return tr("Device #%1 : %2 | %3 | %4").arg(number, device->strDisplayName, direction, ports);
}

bool CDevicePage::IsCurrentOpen() const
{
    // The checks run in this order so the list is indexed only after bActive and the bounds hold;
    // open means nErrorCount is not negative.
    return bActive && nCurDevice >= 0 && nCurDevice < pUSBManager->listDevices.size() &&
           pUSBManager->listDevices[nCurDevice]->nErrorCount >= 0;
}

void CDevicePage::OnDeviceChanged(QListWidgetItem* item)
{
    if (!item)
        return;
    const int row = pDeviceList->row(item);
    // Choosing the row already current does nothing, which avoids reading from the device a second
    // time.
    if (row < 0 || row >= pUSBManager->listDevices.size() || row == nCurDevice)
        return;
    nCurDevice = row;
    UpdateCurrentDevice();
}

void CDevicePage::EnableControls(bool enable)
{
    // Neither the timing Apply nor the firmware Update button is here: UpdateSpeedApply and
    // ReadFirmwareVersion set them, or the closed-device branch of UpdateCurrentDevice does.
    for (QWidget* widget : std::initializer_list<QWidget*>{pBreakCombo, pMabCombo, pPeriodCombo, pDelayCombo,
                                                           pDefaultButton, pPortACombo, pUniverseACombo,
                                                           pPortBCombo, pUniverseBCombo, pDmxApplyButton})
        widget->setEnabled(enable);
}

void CDevicePage::HoldChosenDevice()
{
    const bool valid = bActive && nCurDevice >= 0 && nCurDevice < pUSBManager->listDevices.size();
    const CGTDevice* device = valid ? pUSBManager->listDevices[nCurDevice] : nullptr;
    // The pause belongs to one device. Choosing another device, or the paused record leaving the
    // manager's list, releases it before anything else happens.
    if (device != pPausedDevice || !pUSBManager->listDevices.contains(pPausedDevice))
    {
        pUpdatePause.reset();
        pPausedDevice = nullptr;
    }
    if (!device)
        return;
    // The pause brings the record up to date with what the thread knew; a device that answers
    // again goes back to its thread.
    if (!pUpdatePause)
        pUpdatePause = std::make_unique<CUSBManager::CIoPause>(*pUSBManager, nCurDevice);
    pPausedDevice = device;
    // bNotResponding is read only after the pause is in place, so it reflects the updated record.
    // A device that answers is let go at once, so the pause stays held only for one that does not.
    if (!device->bNotResponding)
    {
        pUpdatePause.reset();
        pPausedDevice = nullptr;
    }
}

void CDevicePage::OnDeviceStateChanged(int index)
{
    // Reports that arrive during a firmware update are dropped, since UpdateFirmware rebuilds the
    // whole list with Init when it ends; the index must also name an existing row.
    if (!bActive || bUpdatingFirmware || index < 0 || index >= pDeviceList->count())
        return;
    UpdateRowText(index);
    if (index == nCurDevice)
        UpdateCurrentDevice();
}

void CDevicePage::UpdateCurrentDevice()
{
    if (!bActive)
        return;
    // Runs first so that nErrorCount and bNotResponding, read below, are current for this device.
    HoldChosenDevice();
    if (IsCurrentOpen())
    {
        const CGTDevice* device = pUSBManager->listDevices[nCurDevice];
        EnableControls(true);
        ReadFirmwareVersion();
        ReadSpeedConfig();
        // Maps the device mode back to a port item: 1 to In, 2 to Out, anything else to no
        // selection.
        Select(pPortACombo, device->nModeA == 1 ? 0 : device->nModeA == 2 ? 1 : -1);
        Select(pUniverseACombo, device->nUniverseA);
        if (device->bSecondPort)
        {
            // Port B adds mode 0 as item 2, "No DMX"; an unknown mode shows nothing.
            Select(pPortBCombo, device->nModeB == 1   ? 0
                                : device->nModeB == 2 ? 1
                                : device->nModeB == 0 ? 2
                                                      : -1);
            Select(pUniverseBCombo, device->nUniverseB);
        }
        else
        {
            Select(pPortBCombo, -1);
            Select(pUniverseBCombo, -1);
            // A single-port device has no B settings, so its boxes are emptied and disabled after
            // EnableControls(true) has enabled them.
            pPortBCombo->setEnabled(false);
            pUniverseBCombo->setEnabled(false);
        }
    }
    else
    {
        EnableControls(false);
        for (QComboBox* combo : {pBreakCombo, pMabCombo, pPeriodCombo, pDelayCombo, pPortACombo,
                                 pUniverseACombo, pPortBCombo, pUniverseBCombo})
            Select(combo, -1);
        pVersionEdit->clear();
        // A device that does not answer may still take new firmware.
        const bool valid = nCurDevice >= 0 && nCurDevice < pUSBManager->listDevices.size();
        // For a closed device only the Update button can stay enabled, and only when the device is
        // listed as not responding; a disconnected one leaves it off.
        pUpdateButton->setEnabled(valid && pUSBManager->listDevices[nCurDevice]->bNotResponding);
    }
    // Runs last because every branch above changes the timing selections or whether the device is
    // open.
    UpdateSpeedApply();
}

void CDevicePage::UpdateSpeedApply()
{
    if (!bActive)
        return;
    const bool chosen = pBreakCombo->currentIndex() >= 0 && pMabCombo->currentIndex() >= 0 &&
                        pPeriodCombo->currentIndex() >= 0 && pDelayCombo->currentIndex() >= 0;
    pSpeedApplyButton->setEnabled(chosen && IsCurrentOpen());
}

void CDevicePage::ReadFirmwareVersion()
{
    // The version shown is the manager's single strFirmwareVersion field, not a value kept per
    // device.
    pUpdateButton->setEnabled(pUSBManager->CanUpdateFirmware(nCurDevice));
    pVersionEdit->setText(pUSBManager->strFirmwareVersion);
}

void CDevicePage::ReadSpeedConfig()
{
    // A failed read clears all four boxes, which keeps the timing Apply off through
    // UpdateSpeedApply.
    if (!pUSBManager->ReadSpeedConfig(nCurDevice))
    {
        for (QComboBox* combo : {pBreakCombo, pMabCombo, pPeriodCombo, pDelayCombo})
            Select(combo, -1);
        return;
    }
    // A code without an entry of its own selects nothing.
    Select(pBreakCombo, int(breakCodes.indexOf(pUSBManager->ucSpeedConfig[0])));
    Select(pMabCombo, int(mabCodes.indexOf(pUSBManager->ucSpeedConfig[1])));
    // For example, period code 8 (41 ms) has no entry, so indexOf gives -1 and the box stays
    // empty.
    Select(pPeriodCombo, int(periodCodes.indexOf(pUSBManager->ucSpeedConfig[2])));
    Select(pDelayCombo, pUSBManager->ucSpeedConfig[3]);
}

void CDevicePage::DefaultSpeed()
{
    // Selects entry 0 of each box: break code 0 (90 µs), MAB code 85 (20 µs), period code 0 (25
    // ms) and delay 1. Nothing is sent until the timing Apply is pressed.
    for (QComboBox* combo : {pBreakCombo, pMabCombo, pPeriodCombo, pDelayCombo})
        combo->setCurrentIndex(0);
}

void CDevicePage::UpdateSpeedConfig()
{
    const int breakEntry = pBreakCombo->currentIndex();
    const int mabEntry = pMabCombo->currentIndex();
    const int periodEntry = pPeriodCombo->currentIndex();
    const int delayEntry = pDelayCombo->currentIndex();
    // An empty choice has no code to send.
    if (!IsCurrentOpen() || breakEntry < 0 || mabEntry < 0 || periodEntry < 0 || delayEntry < 0)
        return;
    // Puts the four codes into ucSpeedConfig in the order break, MAB, period, delay, the same
    // order ReadSpeedConfig reads them, before WriteSpeedConfig sends them for nCurDevice.
    pUSBManager->ucSpeedConfig[0] = breakCodes[breakEntry];
    pUSBManager->ucSpeedConfig[1] = mabCodes[mabEntry];
    pUSBManager->ucSpeedConfig[2] = periodCodes[periodEntry];
    pUSBManager->ucSpeedConfig[3] = uchar(delayEntry);
    pUSBManager->WriteSpeedConfig(nCurDevice);
}

void CDevicePage::UpdateDmxConfig()
{
    if (!IsCurrentOpen())
        return;
    // Changes the device record itself, so DeviceText shows the new directions and universes
    // straight away.
    CGTDevice* device = pUSBManager->listDevices[nCurDevice];
    // A box that shows nothing keeps what the device has.
    if (pUniverseACombo->currentIndex() >= 0)
        device->nUniverseA = pUniverseACombo->currentIndex();
    if (pUniverseBCombo->currentIndex() >= 0)
        device->nUniverseB = pUniverseBCombo->currentIndex();
    const int portA = pPortACombo->currentIndex();
    if (portA >= 0)
        device->nModeA = portA == 0 ? 1 : 2;
    if (device->bSecondPort && pPortBCombo->currentIndex() >= 0)
    {
        // Reverses the port B item order: In is 1, Out is 2 and No DMX is 0. Single-port devices
        // skip this and keep their nModeB.
        static const int modesB[3] = {1, 2, 0};
        device->nModeB = modesB[pPortBCombo->currentIndex()];
    }
    // Builds the byte from the whole updated record, then WriteInOutCommand sends it; on success
    // only the current row's text is refreshed.
    pUSBManager->ucInOutConfig = CUSBManager::InOutConfigByte(*device);
    if (pUSBManager->WriteInOutCommand(nCurDevice))
        UpdateCurrentDeviceText();
    else
        Prompt()->Critical(
            CGTTranslate::GetGTWord(TxtError),
            tr("Device #%1 : %2")
                .arg(QString::number(nCurDevice + 1), CGTTranslate::GetGTWord(TxtNotResponding)));
    // The main window saves the DMX setup and marks the project modified after the write, whether
    // or not the device answered.
    if (GTProject* window = GetMainWnd())
    {
        window->SaveDmxConfig();
        window->SetModified();
    }
}

void CDevicePage::UpdateCurrentDeviceText()
{
    UpdateRowText(nCurDevice);
}

void CDevicePage::UpdateRowText(int row)
{
    // item() returns null for a row outside the list, so an invalid row does nothing.
    if (QListWidgetItem* item = pDeviceList->item(row))
    {
        item->setText(DeviceText(row));
        item->setToolTip(item->text());
    }
}

void CDevicePage::ShowFirmwareWnd()
{
    // Creates the window once and reuses it while it exists; after CloseFirmwareWnd deletes it,
    // the QPointer reads null and the next call creates a new one.
    if (!pFirmwareWnd)
        pFirmwareWnd = new CFirmwareWnd(this);
    pFirmwareWnd->show();
    // Idle processes pending events, so the window is painted before the caller blocks in the
    // update.
    pFirmwareWnd->Idle();
}

void CDevicePage::CloseFirmwareWnd()
{
    if (!pFirmwareWnd)
        return;
    pFirmwareWnd->hide();
    // Deleted at once; the QPointer becomes null, so ShowFirmwareWnd builds a fresh window next
    // time.
    delete pFirmwareWnd.data();
}

void CDevicePage::UpdateFirmware()
{
    // A second press while an update runs, or an invalid device index, does nothing.
    if (bUpdatingFirmware || !bActive || nCurDevice < 0 || nCurDevice >= pUSBManager->listDevices.size())
        return;
    CGTDevice* device = pUSBManager->listDevices[nCurDevice];
    // A device that does not answer cannot report its kind, so the user picks it in
    // CFirmwareVersionDlg. Cancelling, or a failed SetFirmwareVersion, ends here with nothing
    // started. A device that answers only gets the unplug warning.
    if (device->bNotResponding)
    {
        CFirmwareVersionDlg dialog(this);
        if (dialog.exec() != QDialog::Accepted ||
            !pUSBManager->SetFirmwareVersion(device, dialog.nFirmwareVersion))
            return;
    }
    else
        Prompt()->Message(CPromptService::IconWarning, tr("Glow Tamer"),
                          CGTTranslate::GetGTWord(TxtFirmwareUnplugWarning), CPromptService::Ok);

    // bUpdatingFirmware spans the blocking UpdateFirmware call: meanwhile OnDeviceStateChanged
    // drops reports and IsUpdatingFirmware keeps the options open. The window passed in receives
    // the progress reports.
    bUpdatingFirmware = true;
    ShowFirmwareWnd();
    QString errorText;
    const bool updated = pUSBManager->UpdateFirmware(nCurDevice, errorText, pFirmwareWnd.data());
    CloseFirmwareWnd();
    bUpdatingFirmware = false;
    // On failure, the message shown is the error text the manager filled in.
    Prompt()->Information(tr("Glow Tamer"),
                          updated ? CGTTranslate::GetGTWord(TxtReconnectAfterFirmware) : errorText);
    // The interface was closed after the update: its row and the controls say so.
    Init();
}

void CDevicePage::Apply()
{
    // Only the stand-alone trigger check is stored here; the device settings were already sent by
    // their own Apply buttons.
    if (!bActive || !pIniFile)
        return;
    pIniFile->bSaTriggers = pSaTriggersCheck->isChecked();
}

void CDevicePage::UpdateLanguage()
{
    // Without a device only the message label exists, and it is not retranslated here.
    if (!bActive)
        return;
    const QString colon = tr(" :");
    pFirmwareGroup->setTitle(tr("Firmware"));
    pVersionLabel->setText(CGTTranslate::GetGTWord(TxtVersion) + colon);
    pUpdateButton->setText(CGTTranslate::GetGTWord(TxtUpdateFirmware));
    pSpeedGroup->setTitle(CGTTranslate::GetGTWord(TxtSpeed));
    // Labels follow kSpeedTexts, so label i names the combo placed beside it in the constructor.
    for (int i = 0; i < 4; ++i)
        pSpeedLabels[i]->setText(CGTTranslate::GetGTWord(kSpeedTexts[i]) + colon);
    pSpeedApplyButton->setText(CGTTranslate::GetGTWord(TxtApply));
    pDefaultButton->setText(CGTTranslate::GetGTWord(TxtDefault));
    pDmxGroup->setTitle(tr("DMX"));
    pDmxALabel->setText(tr("DMX A :"));
    pDmxBLabel->setText(tr("DMX B :"));
    pDmxApplyButton->setText(CGTTranslate::GetGTWord(TxtApply));
    pSaTriggersCheck->setText(CGTTranslate::GetGTWord(TxtApplySaTriggersInLive));
}
