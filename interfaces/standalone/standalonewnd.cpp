/*
 * Builds and drives the stand-alone page: the list of open interfaces, the settings and clock of
 * the selected one, the scene tables, the write row and the calendar strip. nCurDevice is an index
 * into the USB manager's device list; the setting slots write into that device's CSaConfig through
 * GetSaConfig or GetFullSaConfig, which give null while bUpdating is set, so the page can fill its
 * own controls without writing back. Reading the configuration, clock and memory of an interface,
 * writing scenes and setting clocks all go through m_pWriter. During a scene write CInputHold
 * keeps user input back, OnRecordWritten lets the page repaint, and ShowWriteReport turns the
 * writer's report into warnings.
 */
#include "interfaces/standalone/standalonewnd.h"

#include "base/picturenames.h"
#include "base/gtclock.h"
#include "base/prompt.h"
#include "files/gttranslate.h"
#include "files/inifile.h"
#include "interfaces/saconfig.h"
#include "interfaces/standalone/satimeline.h"
#include "interfaces/standalone/summerdatesdlg.h"
#include "interfaces/standalone/timelinectrl.h"
#include "interfaces/usbmanager.h"
#include "model/flagguard.h"
#include "model/scene.h"
#include "model/show.h"
#include "widgets/gthouredit.h"
#include "widgets/panelhost.h"
#include "widgets/titlewnd.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <memory>
#include <vector>

namespace
{
// Keys, clicks and the like that arrive while the memory is written wait until it is over: they are
// held back here and posted again when the hold ends. Moves of the mouse are simply dropped.
class CInputHold : public QObject
{
public:
    // An event filter on the application object sees the events of every object before they are
    // delivered.
    CInputHold() { QCoreApplication::instance()->installEventFilter(this); }
    ~CInputHold() override
    {
        // The filter goes first, so the events posted below are not caught and held again.
        QCoreApplication::instance()->removeEventFilter(this);
        // Held events are posted in the order they arrived; those whose receiver was destroyed
        // meanwhile are skipped, and their copy is freed with the list.
        for (Held& held : m_held)
            if (held.receiver)
                QCoreApplication::postEvent(held.receiver, held.event.release());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type())
        {
        case QEvent::MouseMove:
        case QEvent::HoverMove:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::TabletMove:
            // Returning true stops delivery, so these events are lost.
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            // A copy is kept because the event handed to the filter belongs to its sender and is
            // gone once the filter returns.
            m_held.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
            return true;
        default:
            // Everything else, painting and timers included, goes through during the hold.
            return false;
        }
    }

private:
    struct Held
    {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    std::vector<Held> m_held;
};

// Appended to the translated text of most labels.
const QString kLabelSuffix = QStringLiteral(" :");
} // namespace

// ---------------------------------------------------------------------------------------------
// Device list

CSaDeviceList::CSaDeviceList(QWidget* parent) : QListWidget(parent)
{
    setDragEnabled(false);
    setDropIndicatorShown(true);
    setAlternatingRowColors(true);
    // The main window can be absent; the list keeps its default palette then.
    if (pMainWnd)
        setPalette(pMainWnd->themePalette);
}

void CSaDeviceList::dragEnterEvent(QDragEnterEvent* event)
{
    // Nothing can be dropped on the device list.
    event->ignore();
}

void CSaDeviceList::dropEvent(QDropEvent* event)
{
    event->ignore();
}

// ---------------------------------------------------------------------------------------------
// Construction

CStandAloneWnd::CStandAloneWnd(CUSBManager* manager, QWidget* parent)
    : QWidget(parent), pUSBManager(manager), m_pWriter(new CSaMemoryWriter(manager, pShow))
{
    // The layout comes first since every later step uses its widgets. FillDeviceList sets
    // nCurDevice, which UpdateCurrentDevice reads. Connect comes after all filling, so none of it
    // reaches the slots, and bUpdating is cleared only at the very end.
    CreateLayout();
    UpdateLanguage();
    FillDeviceList();
    FillTables(false, false, true);
    InitDefaultStartScene();
    FillDefaultScenes();
    UpdateCurrentDevice();
    UpdateCurrentScene();
    UpdateSaTriggersState();
    UpdateSaveButton();
    Connect();
    bUpdating = false;
}

CStandAloneWnd::~CStandAloneWnd()
{
    // The tables go before the delegates they paint with.
    delete pSceneTable;
    delete pMemoryTable;
}

// The label starts empty: its text id and suffix are kept at the same index in three lists, and
// UpdateLanguage sets the text from them.
QLabel* CStandAloneWnd::AddLabel(int text, const QString& suffix)
{
    auto* label = new QLabel(this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labels << label;
    m_labelTexts << text;
    m_labelSuffixes << suffix;
    return label;
}

void CStandAloneWnd::CreateLayout()
{
    // Label text ids are used as they stand; the default suffix is " :".
    auto label = [this](int text, const QString& suffix = kLabelSuffix) { return AddLabel(text, suffix); };
    auto combo = [this](int width = 0)
    {
        auto* c = new QComboBox(this);
        if (width > 0)
            c->setFixedWidth(width);
        return c;
    };

    // Left column: the interfaces. The scene tables take the panes below them.
    pSplitter = new QSplitter(Qt::Vertical, this);
    pSplitter->setHandleWidth(4);
    auto* devicesPane = new QWidget(pSplitter);
    auto* devicesBox = new QVBoxLayout(devicesPane);
    devicesBox->setContentsMargins(0, 0, 0, 0);
    devicesBox->setSpacing(0);
    pDevicesTitle = new CTitleWnd(QString(), devicesPane);
    pDevicesTitle->setFixedWidth(480);
    pDeviceList = new CSaDeviceList(devicesPane);
    pDeviceList->setFixedWidth(480);
    devicesBox->addWidget(pDevicesTitle);
    devicesBox->addWidget(pDeviceList);
    pSplitter->addWidget(devicesPane);
    CreateScenePanes();

    // Device group.
    pDeviceGroup = new QGroupBox(this);
    pDeviceGroup->setFixedHeight(230);
    auto* device = new QGridLayout(pDeviceGroup);
    device->setSpacing(6);
    device->setContentsMargins(4, 4, 4, 4);
    pModeCombo = combo(200);
    pModeCombo->addItems({QStringLiteral("Master"), QStringLiteral("Slave")});
    pIOConfigCombo = combo(200);
    pIOConfigCombo->addItems({QStringLiteral("DMX 1 Out"), QStringLiteral("DMX 1 Out / DMX 2 Out"),
                              QStringLiteral("DMX 1 Out / DMX 2 In")});
    pUniverse1Combo = combo();
    pUniverse2Combo = combo();
    // One entry per universe of the show, numbered from U1, so combo index 0 is the first
    // universe; with no show both lists stay empty.
    for (int u = 1; pShow && u <= pShow->nNbUniverses; ++u)
    {
        pUniverse1Combo->addItem(QStringLiteral("U%1").arg(u));
        pUniverse2Combo->addItem(QStringLiteral("U%1").arg(u));
    }
    pNbChanU1Combo = combo();
    pNbChanU2Combo = combo();
    p16BitsCheck = new QCheckBox(this);
    pSummerTimeCheck = new QCheckBox(this);
    pSaTriggersCheck = new QCheckBox(this);
    device->addWidget(label(TxtMasterSlave), 0, 0);
    device->addWidget(pModeCombo, 0, 1, 1, 3, Qt::AlignLeft);
    device->addWidget(label(TxtInOutConfig), 1, 0);
    device->addWidget(pIOConfigCombo, 1, 1, 1, 3, Qt::AlignLeft);
    pDefaultSceneCombo = combo(200);
    device->addWidget(label(TxtDefaultStartScene), 2, 0);
    device->addWidget(pDefaultSceneCombo, 2, 1, 1, 3, Qt::AlignLeft);
    // The same text id serves both universe rows; only the suffix tells them apart.
    device->addWidget(label(TxtDmxUniverse, QStringLiteral(" 1 :")), 3, 0);
    device->addWidget(pUniverse1Combo, 3, 1);
    device->addWidget(label(TxtChannels), 3, 2);
    device->addWidget(pNbChanU1Combo, 3, 3);
    device->addWidget(label(TxtDmxUniverse, QStringLiteral(" 2 :")), 4, 0);
    device->addWidget(pUniverse2Combo, 4, 1);
    device->addWidget(label(TxtChannels), 4, 2);
    device->addWidget(pNbChanU2Combo, 4, 3);
    device->addWidget(p16BitsCheck, 5, 0, 1, 4);
    device->addWidget(pSummerTimeCheck, 6, 0, 1, 4);
    device->addWidget(pSaTriggersCheck, 7, 0, 1, 4);

    // Clock group.
    pClockGroup = new QGroupBox(this);
    pClockGroup->setFixedHeight(230);
    auto* clock = new QGridLayout(pClockGroup);
    clock->setSpacing(6);
    clock->setContentsMargins(4, 4, 4, 4);
    m_pTimeLabel = label(TxtTime);
    pTimeEdit = new CGTHourEdit(this);
    pCalendar = new QCalendarWidget(this);
    pCalendar->setFixedSize(265, 170);
    pCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap(QLatin1String(GTPictures::SaTrigger)));
    picture->setAlignment(Qt::AlignCenter);
    pUpdateTimeButton = new QPushButton(this);
    pCurrentTimeButton = new QPushButton(this);
    clock->addWidget(m_pTimeLabel, 0, 0);
    clock->addWidget(pTimeEdit, 0, 1, Qt::AlignLeft);
    clock->addWidget(pCalendar, 1, 0, 1, 2);
    auto* clockButtons = new QVBoxLayout;
    clockButtons->addWidget(picture, 1);
    clockButtons->addWidget(pUpdateTimeButton);
    clockButtons->addWidget(pCurrentTimeButton);
    // The picture and the two clock buttons share the third column across both rows of the group.
    clock->addLayout(clockButtons, 0, 2, 2, 1);

    // Write row.
    pSaveButton = new QPushButton(this);
    pSaveButton->setFixedWidth(327);
    pMemoryGauge = new QProgressBar(this);
    pMemoryGauge->setFixedWidth(536);
    pMemoryGauge->setRange(0, 100);
    pMemoryGauge->setValue(0);
    pWriteProgress = new QProgressBar(this);
    pWriteProgress->setFormat(QStringLiteral("%v / %m"));
    pWriteProgress->setFixedWidth(160);
    // Its place is kept while it is hidden, so that nothing moves when a write starts.
    QSizePolicy policy = pWriteProgress->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    pWriteProgress->setSizePolicy(policy);
    pWriteProgress->hide();
    auto* write = new QHBoxLayout;
    write->setSpacing(12);
    write->addWidget(pSaveButton);
    write->addWidget(pMemoryGauge);
    write->addWidget(pWriteProgress);
    write->addStretch();

    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    grid->addWidget(pDeviceGroup, 0, 0);
    grid->addWidget(pClockGroup, 0, 1);
    CreateTriggerGroup();
    grid->addWidget(pTriggerGroup, 1, 0, 1, 2);
    // The empty row 3 takes spare height and column 2 spare width, keeping the groups packed at
    // the top left.
    grid->setRowStretch(3, 1);
    grid->addLayout(write, 2, 0, 1, 3);
    grid->setColumnStretch(2, 1);

    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(pSplitter);
    // The grid takes the width the splitter leaves.
    row->addLayout(grid, 1);
    pSaTimeLine = new CSaTimeLine(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 0, 4, 4);
    outer->setSpacing(6);
    outer->addLayout(row, 1);
    outer->addWidget(pSaTimeLine);
}

void CStandAloneWnd::Connect()
{
    // Only a click on an item changes the interface shown.
    connect(pDeviceList, &QListWidget::itemClicked, this, &CStandAloneWnd::OnDeviceChanged);
    connect(pModeCombo, &QComboBox::currentIndexChanged, this, &CStandAloneWnd::OnModeChanged);
    connect(pIOConfigCombo, &QComboBox::currentIndexChanged, this, &CStandAloneWnd::OnIOConfigChanged);
    connect(pUniverse1Combo, &QComboBox::currentIndexChanged, this, &CStandAloneWnd::OnUniverse1Changed);
    connect(pUniverse2Combo, &QComboBox::currentIndexChanged, this, &CStandAloneWnd::OnUniverse2Changed);
    connect(pNbChanU1Combo, &QComboBox::currentIndexChanged, this, &CStandAloneWnd::OnNbChanU1Changed);
    connect(pNbChanU2Combo, &QComboBox::currentIndexChanged, this, &CStandAloneWnd::OnNbChanU2Changed);
    connect(p16BitsCheck, &QCheckBox::stateChanged, this, &CStandAloneWnd::OnCheck16Bits);
    connect(pSummerTimeCheck, &QCheckBox::stateChanged, this, &CStandAloneWnd::OnCheckSummerTime);
    connect(pSaTriggersCheck, &QCheckBox::stateChanged, this, &CStandAloneWnd::OnCheckSaTriggers);
    connect(pTimeEdit, &CGTHourEdit::timeChanged, this, &CStandAloneWnd::OnTimeDeviceChanged);
    connect(pCalendar, &QCalendarWidget::selectionChanged, this, &CStandAloneWnd::OnDateDeviceChanged);
    connect(pCalendar, &QCalendarWidget::currentPageChanged, this, &CStandAloneWnd::OnPageDeviceChanged);
    connect(pUpdateTimeButton, &QPushButton::pressed, this, &CStandAloneWnd::ApplyDateTime);
    connect(pCurrentTimeButton, &QPushButton::pressed, this, &CStandAloneWnd::ApplyCurrentDateTime);
    connect(pSaveButton, &QPushButton::pressed, this, &CStandAloneWnd::ApplyScenes);
    ConnectScenes();
}

void CStandAloneWnd::UpdateLanguage()
{
    // Each label is rebuilt from its text id and suffix, so a change of language keeps the
    // suffixes.
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(CGTTranslate::GetGTWord(m_labelTexts[i]) + m_labelSuffixes[i]);
    p16BitsCheck->setText(CGTTranslate::GetGTWord(TxtApply16Bits));
    pSummerTimeCheck->setText(CGTTranslate::GetGTWord(TxtSummerWinterTime));
    pSaTriggersCheck->setText(CGTTranslate::GetGTWord(TxtApplySaTriggersInLive));
    pUpdateTimeButton->setText(CGTTranslate::GetGTWord(TxtUpdateDateAndTime));
    pCurrentTimeButton->setText(CGTTranslate::GetGTWord(TxtSetCurrentDateAndTime));
    pDeviceGroup->setTitle(CGTTranslate::GetGTWord(TxtDevice));
    pClockGroup->setTitle(CGTTranslate::GetGTWord(TxtClock));
    pSaveButton->setText(CGTTranslate::GetGTWord(TxtSaveInMemory));
    pDevicesTitle->strTitle = CGTTranslate::GetGTWord(TxtDevices);
    pDevicesTitle->update();
    UpdateSceneLanguage();
}

void CStandAloneWnd::UpdateSaTriggersState()
{
    const CFlagGuard updating(bUpdating);
    // Ticked only when an ini file is loaded and its flag is set.
    pSaTriggersCheck->setChecked(pIniFile && pIniFile->bSaTriggers);
}

void CStandAloneWnd::Refresh()
{
    // The trigger time line is repainted unless an interface without the full model is present;
    // the show is marked modified either way.
    if (!bSa1Device && pSaTimeLine)
        pSaTimeLine->pTimeLine->update();
    if (pMainWnd)
        pMainWnd->SetModified();
}

// ---------------------------------------------------------------------------------------------
// The interfaces and their settings

QString CStandAloneWnd::DeviceName(int index) const
{
    // The number is the device's position in the whole device list plus one; an index outside the
    // list gives an empty name.
    const QList<CGTDevice*>& devices = pUSBManager->listDevices;
    const QString name = index >= 0 && index < devices.size() ? devices[index]->strDisplayName : QString();
    return QStringLiteral("Device #%1 : %2").arg(index + 1).arg(name);
}

void CStandAloneWnd::FillDeviceList()
{
    // Every flag is rebuilt from the devices open now.
    bNoDevice = true;
    bSaDevice = bSa2Device = bSa1Device = bDmxInTrigger = false;
    pDeviceList->clear();
    bool masterFound = false;
    int shown = 0;
    const QList<CGTDevice*>& devices = pUSBManager->listDevices;
    for (int i = 0; i < devices.size(); ++i)
    {
        CGTDevice* device = devices[i];
        // Closed devices are not listed.
        if (!device->IsOpen())
            continue;
        bNoDevice = false;
        auto* item = new QListWidgetItem(
            QStringLiteral("Device #%1 : %2").arg(++shown).arg(device->strDisplayName), pDeviceList);
        // The row keeps the device's index in the manager's list, since rows skip closed devices
        // and cannot be used as that index.
        item->setData(Qt::UserRole, i);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        if (!device->HasSaMemory())
        {
            // A device without stand-alone memory is listed greyed but can still be selected.
            item->setBackground(QColor(220, 220, 220));
            continue;
        }
        // Model 2 is what the page treats as the full model; every other model with memory counts
        // as the smaller one.
        const bool full = device->nModel == 2;
        bSaDevice = true;
        if (full)
        {
            bSa2Device = true;
            bDmxInTrigger = bDmxInTrigger || device->bSecondPort;
        }
        else
            bSa1Device = true;
        CSaConfig* config = device->pSaConfig;
        // What cannot be read leaves the settings as they are.
        m_pWriter->ReadSaConfig(i, config);
        if (full)
            m_pWriter->ReadSaClock(i, config);
        // A zero count is replaced by the default for the configured universe and model.
        if (config->nNbChanU1 == 0)
            config->nNbChanU1 = GetNbSaChannels(config->nUniverse1, full);
        if (config->nNbChanU2 == 0)
            config->nNbChanU2 = GetNbSaChannels(config->nUniverse2, full);
        // One master among the stand-alone family: the first one found.
        if (full && config->nMode == 0)
        {
            // A later full master is made a slave: with two masters found, the second gets mode 1.
            if (masterFound)
                config->nMode = 1;
            masterFound = true;
        }
    }
    if (bSaDevice)
    {
        // Full devices but no master among them: the writer picks one.
        if (!masterFound && bSa2Device)
            SetDefaultMaster();
        if (pDeviceList->count() > 0)
        {
            // The first listed device is selected; nCurDevice keeps its old value when no
            // stand-alone device was found.
            pDeviceList->setCurrentRow(0);
            nCurDevice = pDeviceList->item(0)->data(Qt::UserRole).toInt();
        }
    }
    // Without an interface every kind of trigger can be edited.
    if (bNoDevice)
        bDmxInTrigger = true;
}

void CStandAloneWnd::OnDeviceChanged(QListWidgetItem* item)
{
    if (!item)
        return;
    nCurDevice = item->data(Qt::UserRole).toInt();
    UpdateCurrentDevice();
}

void CStandAloneWnd::FillChannels(bool full)
{
    // Both channel combos get the same entries as the model's table, so a combo index is also an
    // index into that table, which OnNbChanU1Changed and OnNbChanU2Changed rely on.
    const quint16* table = full ? NB_FULL_SA_CHANNEL : NB_SA_CHANNEL;
    const int entries = full ? kFullSaChannelEntries : kSaChannelEntries;
    for (QComboBox* combo : {pNbChanU1Combo, pNbChanU2Combo})
    {
        combo->clear();
        for (int i = 0; i < entries; ++i)
            combo->addItem(QString::number(table[i]));
    }
}

void CStandAloneWnd::SelectChannels(QComboBox* combo, int count)
{
    // A count not in the list gives -1, which clears the selection.
    combo->setCurrentIndex(combo->findText(QString::number(count)));
}

void CStandAloneWnd::ShowDeviceClock(const CSaConfig* config)
{
    pTimeEdit->setTime(config ? config->timeDevice : QTime(0, 0));
    // An invalid date leaves the calendar's selection as it was.
    if (config && config->dateDevice.isValid())
        pCalendar->setSelectedDate(config->dateDevice);
}

void CStandAloneWnd::SetDeviceControlsEnabled(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{
             pModeCombo, pIOConfigCombo, pUniverse1Combo, pUniverse2Combo, pNbChanU1Combo, pNbChanU2Combo,
             p16BitsCheck, pSummerTimeCheck, pTimeEdit, pCalendar, pUpdateTimeButton, pCurrentTimeButton})
        control->setEnabled(enabled);
}

void CStandAloneWnd::UpdateCurrentDevice()
{
    // While the controls are set below, their change signals reach the slots, but GetSaConfig
    // gives them null and nothing is written.
    const CFlagGuard updating(bUpdating);
    const QList<CGTDevice*>& devices = pUSBManager->listDevices;
    CGTDevice* device = nCurDevice >= 0 && nCurDevice < devices.size() ? devices[nCurDevice] : nullptr;
    // No device, or one without memory: every control is cleared and disabled and the gauge set to
    // 0.
    if (!device || !device->HasSaMemory())
    {
        for (QComboBox* combo :
             {pModeCombo, pIOConfigCombo, pUniverse1Combo, pUniverse2Combo, pNbChanU1Combo, pNbChanU2Combo})
            combo->setCurrentIndex(-1);
        p16BitsCheck->setChecked(false);
        pSummerTimeCheck->setChecked(false);
        pTimeEdit->setTime(QTime(0, 0));
        SetDeviceControlsEnabled(false);
        pMemoryGauge->setValue(0);
        return;
    }
    // The device's own record: GetSaConfig gives nothing while the page fills its controls.
    CSaConfig* config = device->pSaConfig;
    const bool full = device->nModel == 2;
    // The device's memory is read before the gauge is computed from it.
    ReadSaMemory(nCurDevice, config);
    UpdateMemorySize(nCurDevice);
    ShowStartScene();
    // Everything is disabled first; the lines below enable what this model and port layout allow.
    SetDeviceControlsEnabled(false);
    // The universe is chosen before the channel list is refilled; FillChannels changes only the
    // channel combos.
    pUniverse1Combo->setCurrentIndex(config->nUniverse1);
    FillChannels(full);
    SelectChannels(pNbChanU1Combo, config->nNbChanU1);
    if (full)
    {
        pModeCombo->setCurrentIndex(config->nMode);
        p16BitsCheck->setChecked(config->b16Bits);
        pSummerTimeCheck->setChecked(config->bSummerTime);
        ShowDeviceClock(config);
        // A master is made a slave only by making another interface the master.
        pModeCombo->setEnabled(config->nMode != 0);
    }
    else
    {
        // The smaller model has no mode, 16-bit setting or summer time.
        pModeCombo->setCurrentIndex(-1);
        p16BitsCheck->setChecked(false);
        pSummerTimeCheck->setChecked(false);
    }
    pUniverse1Combo->setEnabled(true);
    pNbChanU1Combo->setEnabled(true);
    // The clock and the 16-bit and summer-time settings exist only on the full model.
    for (QWidget* control : std::initializer_list<QWidget*>{p16BitsCheck, pSummerTimeCheck, pTimeEdit,
                                                            pCalendar, pUpdateTimeButton, pCurrentTimeButton})
        control->setEnabled(full);
    // The port configuration applies only to a full device with a second port.
    if (full && device->bSecondPort)
    {
        pIOConfigCombo->setCurrentIndex(config->nIOConfig);
        pIOConfigCombo->setEnabled(true);
        // Index 2 is the "DMX 2 In" layout: the second universe is an input of 512 channels with
        // no universe to choose.
        if (config->nIOConfig == 2)
        {
            config->nNbChanU2 = 512;
            pUniverse2Combo->setCurrentIndex(-1);
        }
        else
            pUniverse2Combo->setCurrentIndex(config->nUniverse2);
        SelectChannels(pNbChanU2Combo, config->nNbChanU2);
        // The second universe can be chosen only in the "DMX 2 Out" layout, index 1.
        pUniverse2Combo->setEnabled(config->nIOConfig == 1);
        pNbChanU2Combo->setEnabled(config->nIOConfig == 1);
    }
    else
    {
        // Shown as the single-output layout; the second universe controls stay cleared and
        // disabled.
        pIOConfigCombo->setCurrentIndex(0);
        pUniverse2Combo->setCurrentIndex(-1);
        pNbChanU2Combo->setCurrentIndex(-1);
    }
}

CSaConfig* CStandAloneWnd::GetSaConfig(int index) const
{
    // Null while the page fills its controls, for an index outside the list and for a device
    // without memory; the slots take null as "write nothing".
    if (bUpdating || index < 0 || index >= pUSBManager->listDevices.size())
        return nullptr;
    const CGTDevice* device = pUSBManager->listDevices[index];
    return device->HasSaMemory() ? device->pSaConfig : nullptr;
}

CSaConfig* CStandAloneWnd::GetFullSaConfig(int index) const
{
    CSaConfig* config = GetSaConfig(index);
    // Only devices of model 2.
    return config && pUSBManager->listDevices[index]->nModel == 2 ? config : nullptr;
}

int CStandAloneWnd::GetNbSaChannels(int universe, bool full) const
{
    return m_pWriter->GetNbSaChannels(universe, full);
}

void CStandAloneWnd::SetDefaultMaster()
{
    m_pWriter->SetDefaultMaster();
}

bool CStandAloneWnd::ReadSaMemory(int index, CSaConfig* config)
{
    return m_pWriter->ReadSaMemory(index, config);
}

void CStandAloneWnd::UpdateMemorySize(int index)
{
    pMemoryGauge->setValue(m_pWriter->GetMemoryGauge(index));
}

void CStandAloneWnd::OnModeChanged(int index)
{
    CSaConfig* config = GetFullSaConfig(nCurDevice);
    // Index -1 comes from clearing the combo and is not a mode.
    if (!config || index < 0)
        return;
    config->nMode = index;
    // Choosing slave needs nothing more.
    if (index != 0)
        return;
    // At most one master.
    pModeCombo->setEnabled(false);
    const QList<CGTDevice*>& devices = pUSBManager->listDevices;
    for (int i = 0; i < devices.size(); ++i)
        if (i != nCurDevice && devices[i]->HasSaMemory() && devices[i]->nModel == 2)
            devices[i]->pSaConfig->nMode = 1;
}

void CStandAloneWnd::OnIOConfigChanged(int index)
{
    // Unlike the mode slot, any device with memory is accepted here.
    CSaConfig* config = GetSaConfig(nCurDevice);
    if (!config || index < 0)
        return;
    config->nIOConfig = index;
    if (index == 2)
    {
        // The second port is an input: the whole universe comes in.
        config->nNbChanU2 = 512;
        // The guard keeps the selection from reaching OnNbChanU2Changed, which would look the
        // count up again.
        const CFlagGuard updating(bUpdating);
        SelectChannels(pNbChanU2Combo, 512);
    }
    // Only index 1 lets the second universe and its channels be chosen.
    pUniverse2Combo->setEnabled(index == 1);
    pNbChanU2Combo->setEnabled(index == 1);
}

void CStandAloneWnd::OnUniverse1Changed(int index)
{
    CSaConfig* config = GetSaConfig(nCurDevice);
    if (!config || index < 0)
        return;
    config->nUniverse1 = index;
    // A new universe resets the channel count to that universe's default for the model, and the
    // gauge is recomputed from the new count.
    config->nNbChanU1 = GetNbSaChannels(index, pUSBManager->listDevices[nCurDevice]->nModel == 2);
    {
        const CFlagGuard updating(bUpdating);
        // Showing the new count must not come back through OnNbChanU1Changed.
        SelectChannels(pNbChanU1Combo, config->nNbChanU1);
    }
    UpdateMemorySize(nCurDevice);
}

void CStandAloneWnd::OnUniverse2Changed(int index)
{
    CSaConfig* config = GetSaConfig(nCurDevice);
    if (!config || index < 0)
        return;
    config->nUniverse2 = index;
    config->nNbChanU2 = GetNbSaChannels(index, pUSBManager->listDevices[nCurDevice]->nModel == 2);
    {
        const CFlagGuard updating(bUpdating);
        SelectChannels(pNbChanU2Combo, config->nNbChanU2);
    }
    UpdateMemorySize(nCurDevice);
}

void CStandAloneWnd::OnNbChanU1Changed(int index)
{
    CSaConfig* config = GetSaConfig(nCurDevice);
    if (!config || index < 0 || index > 15)
        return;
    // The index maps to the model's table, the same one FillChannels filled the combo from.
    config->nNbChanU1 =
        pUSBManager->listDevices[nCurDevice]->nModel == 2 ? NB_FULL_SA_CHANNEL[index] : NB_SA_CHANNEL[index];
    UpdateMemorySize(nCurDevice);
}

void CStandAloneWnd::OnNbChanU2Changed(int index)
{
    CSaConfig* config = GetSaConfig(nCurDevice);
    if (!config || index < 0 || index > 15)
        return;
    config->nNbChanU2 =
        pUSBManager->listDevices[nCurDevice]->nModel == 2 ? NB_FULL_SA_CHANNEL[index] : NB_SA_CHANNEL[index];
    UpdateMemorySize(nCurDevice);
}

void CStandAloneWnd::OnCheck16Bits(int state)
{
    if (CSaConfig* config = GetFullSaConfig(nCurDevice))
        config->b16Bits = state == Qt::Checked;
}

void CStandAloneWnd::OnCheckSummerTime(int state)
{
    CSaConfig* config = GetFullSaConfig(nCurDevice);
    if (!config)
        return;
    const bool ticked = state == Qt::Checked;
    if (ticked)
    {
        // Ticking asks for the summer and winter dates first.
        CSummerDatesDlg dialog(pUSBManager, this);
        if (dialog.exec() != QDialog::Accepted)
        {
            // Cancelling leaves summer time off on the device.
            config->bSummerTime = false;
            // Unticked without coming back here: the clock shown keeps its hour.
            const CFlagGuard updating(bUpdating);
            pSummerTimeCheck->setChecked(false);
            return;
        }
        // The dates of all kSaYears years go to the USB manager, shared by every interface rather
        // than kept per device.
        for (int i = 0; i < kSaYears; ++i)
        {
            pUSBManager->summerDateArray[i] = dialog.summerDateArray[i];
            pUSBManager->winterDateArray[i] = dialog.winterDateArray[i];
        }
    }
    config->bSummerTime = ticked;
    // The device clock is shifted for the new state, whether ticked or unticked.
    pUSBManager->ChangeHourIfSummerTime(config->dateDevice, config->timeDevice, ticked);
    // Showing the shifted clock would otherwise reach the time and date slots and store it again.
    const CFlagGuard updating(bUpdating);
    ShowDeviceClock(config);
}

void CStandAloneWnd::OnCheckSaTriggers(int state)
{
    if (pIniFile)
        pIniFile->bSaTriggers = state == Qt::Checked;
}

void CStandAloneWnd::OnTimeDeviceChanged(QTime time)
{
    if (CSaConfig* config = GetFullSaConfig(nCurDevice))
        config->timeDevice = time;
}

void CStandAloneWnd::OnDateDeviceChanged()
{
    if (CSaConfig* config = GetFullSaConfig(nCurDevice))
        config->dateDevice = pCalendar->selectedDate();
}

void CStandAloneWnd::OnPageDeviceChanged(int year, int month)
{
    SelectSameDayOnPage(pCalendar, year, month);
}

// ---------------------------------------------------------------------------------------------
// Writing

void CStandAloneWnd::UpdateSaveButton()
{
    // Writing needs a stand-alone interface, a show and at least one memory scene.
    pSaveButton->setEnabled(bSaDevice && pShow && pShow->GetNbSaMemScenes() > 0);
}

void CStandAloneWnd::ApplyScenes()
{
    // Ignored while the page is filling or another write or clock setting is under way.
    if (bUpdating)
        return;
    CSaWriteReport report;
    {
        // The guard and the input hold last for the whole write; the hold, declared second, ends
        // first, so the held input is posted again only once the filter is gone.
        const CFlagGuard updating(bUpdating);
        const CInputHold hold;
        pSaveButton->setEnabled(false);
        // Repainted at once because no event loop runs until the write ends.
        pSaveButton->repaint();
        if (pMainWnd)
            pMainWnd->ShowSplashScreen(QStringLiteral("Writting Memory..."));
        // A range of 0 to 1 until OnRecordWritten sets the real total.
        pWriteProgress->setRange(0, 1);
        pWriteProgress->setValue(0);
        pWriteProgress->show();
        report = m_pWriter->ApplyScenes(this);
        if (report.result == CSaWriteReport::Failed && pMainWnd)
        {
            pMainWnd->ShowSplashScreen(tr("!! Error while writting memory !!"));
            // The error stays on the splash screen for 2 seconds before it is restored.
            GTSleep(2000);
        }
        if (pMainWnd)
            pMainWnd->RestoreSplashScreen();
        pWriteProgress->hide();
        UpdateSaveButton();
        pSaveButton->repaint();
    }
    // With the guard released, the gauge and the report reflect the memory just written.
    UpdateMemorySize(nCurDevice);
    ShowWriteReport(report);
}

void CStandAloneWnd::OnWriteScene(CScene* scene, int deviceIndex)
{
    QString name = scene->GetName();
    // Long names are cut to their first 10 characters: a 12-character name shows as 10 characters
    // and "...".
    if (name.size() > 10)
        name = name.left(10) + tr("...");
    if (pMainWnd)
        pMainWnd->ShowSplashScreen(tr("Writting Scene '%1' in Device #%2").arg(name).arg(deviceIndex + 1));
}

void CStandAloneWnd::OnRecordWritten(int sent, int total)
{
    // The total is set on every record, since the writer gives it only with progress.
    pWriteProgress->setMaximum(total);
    pWriteProgress->setValue(sent);
    pWriteProgress->repaint();
    // Paint only: the held input waits for the end of the write.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CStandAloneWnd::ShowWriteReport(const CSaWriteReport& report)
{
    const QString title = CGTTranslate::GetGTWord(TxtWarning);
    switch (report.result)
    {
    // Running out of memory or a missing memory answer gives a single warning and nothing more.
    case CSaWriteReport::NotEnoughMemory:
        Prompt()->Warning(title, tr("Not enough memory to write the entire show"));
        return;
    case CSaWriteReport::NoMemoryAnswer:
        Prompt()->Warning(title, tr("%1 did not answer when asked for its memory size: nothing was written.")
                                     .arg(DeviceName(report.nDevice)));
        return;
    // Busy gives no message.
    case CSaWriteReport::Busy:
        return;
    case CSaWriteReport::Written:
    case CSaWriteReport::Failed:
        break;
    }
    // One line per device, each with its name and number.
    auto names = [this](const QList<int>& devices)
    {
        QStringList list;
        for (int index : devices)
            list << QStringLiteral("- ") + DeviceName(index);
        return list.join(QLatin1Char('\n'));
    };
    QStringList notes;
    if (!report.badUniverses.isEmpty())
        notes << tr("Not written: a stand-alone universe of these interfaces is not a universe of the "
                    "show.\n%1")
                     .arg(names(report.badUniverses));
    if (!report.notOpened.isEmpty())
        notes << tr("Not written: these interfaces refused to open their memory.\n%1")
                     .arg(names(report.notOpened));
    if (!report.notClosed.isEmpty())
        notes << tr("These interfaces did not confirm the end of the writing: their memory may be "
                    "incomplete.\n%1")
                     .arg(names(report.notClosed));
    if (!report.wrappedSchedules.isEmpty())
    {
        QStringList scenes;
        for (const QString& scene : report.wrappedSchedules)
            scenes << QStringLiteral("- ") + scene;
        notes
            << tr("The interfaces count the years in cycles of 16, from 2010 to 2025, then again from 2026. "
                  "The schedules of these scenes start before the turn of a cycle and end after it: the "
                  "interfaces will see their end before their start.\n%1")
                   .arg(scenes.join(QLatin1Char('\n')));
    }
    // All notes go into one warning, separated by blank lines; a write with no notes shows
    // nothing.
    if (!notes.isEmpty())
        Prompt()->Warning(title, notes.join(QStringLiteral("\n\n")));
}

void CStandAloneWnd::ReportClockFailures(const QList<int>& failed)
{
    // No warning when every clock was set.
    if (failed.isEmpty())
        return;
    QStringList list;
    for (int index : failed)
        list << QStringLiteral("- ") + DeviceName(index);
    Prompt()->Warning(CGTTranslate::GetGTWord(TxtWarning),
                      tr("The clock of these interfaces was not set:\n%1").arg(list.join(QLatin1Char('\n'))));
}

void CStandAloneWnd::ApplyDateTime()
{
    if (bUpdating)
        return;
    QList<int> failed;
    {
        // The guard blocks the other apply slots while the clocks are set.
        const CFlagGuard updating(bUpdating);
        failed = m_pWriter->ApplyDateTime();
    }
    // The warning is shown after the guard is released.
    ReportClockFailures(failed);
}

void CStandAloneWnd::ApplyCurrentDateTime()
{
    if (bUpdating)
        return;
    QList<int> failed;
    {
        const CFlagGuard updating(bUpdating);
        // The same instant is sent to the interfaces and then shown.
        const QDateTime now = CGTClock::Current()->CurrentDateTime();
        failed = m_pWriter->ApplyCurrentDateTime(now);
        // With the guard set, these controls' change signals do not write into the current
        // device's stored date and time.
        pTimeEdit->setTime(now.time());
        pCalendar->setSelectedDate(now.date());
    }
    ReportClockFailures(failed);
}
