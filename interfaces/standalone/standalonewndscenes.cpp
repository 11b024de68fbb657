// The stand-alone page's scene tables: which scenes go into the interfaces' memory, in show order,
// and which of them starts when an interface is switched on.

#include "base/picturenames.h"
#include "base/prompt.h"
#include "files/gttranslate.h"
#include "interfaces/gtdevice.h"
#include "interfaces/standalone/sabuttons.h"
#include "interfaces/standalone/standalonewnd.h"
#include "interfaces/usbmanager.h"
#include "model/flagguard.h"
#include "model/scene.h"
#include "model/show.h"
#include "widgets/panelhost.h"
#include "widgets/titlewnd.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{
// A scene counts as a memory scene only while it is flagged and has steps. Scenes without steps
// appear in neither table, and they are never counted toward an interface's memory numbering here.
bool IsMemoryScene(const CScene* scene)
{
    return scene->bMemory && !scene->stepArray.isEmpty();
}

// Scenes an interface of a family holds, and steps per scene.
int SceneLimit(const CGTDevice* device)
{
    // nModel 2 allows 255 scenes; any other model allows 64. FillTables warns against the smallest
    // limit among the open interfaces.
    return device->nModel == 2 ? 255 : 64;
}
int StepLimit(const CGTDevice* device)
{
    // nModel 2 allows 4096 steps per scene; any other model allows 256. NbStepsMaxMsg compares
    // each scene's step count against these.
    return device->nModel == 2 ? 4096 : 256;
}

// A one-universe interface holds 64 scenes: its start scene must be one of them.
constexpr int kSa1StartScenes = 64;
// This caps the start-scene list for interfaces that are not one-universe. Memory scenes past this
// count are not offered.
constexpr int kStartScenes = 255;
} // namespace

// ---------------------------------------------------------------------------------------------
// Layout

void CStandAloneWnd::CreateScenePanes()
{
    // Each pane is a zero-margin column added to the splitter in call order, so the available
    // scenes sit before the memory scenes.
    auto pane = [this]
    {
        auto* widget = new QWidget(pSplitter);
        auto* box = new QVBoxLayout(widget);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        pSplitter->addWidget(widget);
        return widget;
    };
    // The name and length columns share the colour delegate. The third, empty column is drawn by
    // the properties delegate. The delegates are members of the page, and the tables only point to
    // them.
    auto setUp = [this](CSaTableWnd* table, QStyledItemDelegate& color, QStyledItemDelegate& properties)
    {
        table->setItemDelegateForColumn(0, &color);
        table->setItemDelegateForColumn(1, &color);
        table->setItemDelegateForColumn(2, &properties);
    };

    QWidget* available = pane();
    pScenesTitle = new CTitleWnd(QString(), available);
    pScenesTitle->setFixedWidth(480);
    pSceneTable = new CSaTableWnd(false, this);
    setUp(pSceneTable, noMemSceneColorDelegate, noMemScenePropertiesDelegate);
    available->layout()->addWidget(pScenesTitle);
    available->layout()->addWidget(pSceneTable);

    QWidget* memory = pane();
    pMemoryToolBar = new QToolBar(memory);
    pMemoryToolBar->setIconSize(QSize(16, 16));
    pMemoryToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    pMemoryToolBar->setFixedWidth(480);
    // The actions are created with an icon and no text.
    auto action = [this](const char* picture)
    { return pMemoryToolBar->addAction(QIcon(QLatin1String(picture)), QString()); };
    pClearMemoryAct = action(GTPictures::SaClearMemory);
    pSceneUpAct = action(GTPictures::SaSceneUp);
    pSceneDownAct = action(GTPictures::SaSceneDown);
    pAllScenesDownAct = action(GTPictures::SaAllScenesDown);
    pPatchButtonsAct = action(GTPictures::SaSmallButton);
    pPatchRemotesAct = action(GTPictures::SaRemote);
    pPatchContactsAct = action(GTPictures::SaContact);
    // The memory title goes into the tool bar after the actions and expands to fill the width they
    // leave.
    pMemoryTitle = new CTitleWnd(QString(), pMemoryToolBar);
    pMemoryTitle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    pMemoryToolBar->addWidget(pMemoryTitle);
    pMemoryTable = new CSaTableWnd(true, this);
    setUp(pMemoryTable, memSceneColorDelegate, memScenePropertiesDelegate);
    memory->layout()->addWidget(pMemoryToolBar);
    memory->layout()->addWidget(pMemoryTable);
}

// Every pointer connected here, including the default-scene combo, must already exist. The trigger
// editor's connections are made at the end through ConnectTriggers.
void CStandAloneWnd::ConnectScenes()
{
    connect(pSceneTable, &QTableWidget::itemSelectionChanged, this, &CStandAloneWnd::OnSelSceneChanged);
    connect(pMemoryTable, &QTableWidget::itemSelectionChanged, this, &CStandAloneWnd::OnSelMemoryChanged);
    connect(pClearMemoryAct, &QAction::triggered, this, &CStandAloneWnd::OnClearMemory);
    connect(pSceneUpAct, &QAction::triggered, this, &CStandAloneWnd::OnSceneUp);
    connect(pSceneDownAct, &QAction::triggered, this, &CStandAloneWnd::OnSceneDown);
    connect(pAllScenesDownAct, &QAction::triggered, this, &CStandAloneWnd::OnAllScenesDown);
    connect(pPatchButtonsAct, &QAction::triggered, this, &CStandAloneWnd::OnPatchAllButtons);
    connect(pPatchRemotesAct, &QAction::triggered, this, &CStandAloneWnd::OnPatchAllRemotes);
    connect(pPatchContactsAct, &QAction::triggered, this, &CStandAloneWnd::OnPatchAllContacts);
    connect(pDefaultSceneCombo, &QComboBox::currentIndexChanged, this,
            &CStandAloneWnd::OnDefaultSceneChanged);
    ConnectTriggers();
}

// ---------------------------------------------------------------------------------------------
// Filling the tables

void CStandAloneWnd::FillTables(bool selectMemory, bool checkLimit, bool initial)
{
    // bUpdating is held by the guard for the whole refill. clearSelection and setCurrentCell then
    // emit selection signals that OnSelTableChanged ignores, so pCurSaScene is not replaced row by
    // row.
    const CFlagGuard updating(bUpdating);
    QList<CScene*> others;
    QList<CScene*> memory;
    // Scenes with steps are split by their flag and keep show order. Row numbers therefore follow
    // the order of the show's scenes.
    if (pShow)
        for (CScene* scene : pShow->sceneArray)
            if (!scene->stepArray.isEmpty())
                (scene->bMemory ? memory : others).append(scene);
    pSceneTable->rowScenes = others;
    pMemoryTable->rowScenes = memory;
    for (CSaTableWnd* table : {pSceneTable, pMemoryTable})
    {
        table->clearSelection();
        table->setRowCount(int(table->rowScenes.size()));
        for (int row = 0; row < table->rowScenes.size(); ++row)
            SetSceneItem(row, table->rowScenes[row], table);
        // Lengths of hours do not fit the usual width: the column grows so that none is cut.
        table->resizeColumnToContents(1);
        table->setColumnWidth(1, qMax(100, table->columnWidth(1)));
    }

    // Outside the first fill, selectMemory picks the table. On the first fill, the requested table
    // is used unless it is empty and the other is not. Example: initial, selectMemory false, no
    // scenes outside memory and three in it: the memory table is chosen.
    CSaTableWnd* chosen;
    if (!initial)
        chosen = selectMemory ? pMemoryTable : pSceneTable;
    else if (!selectMemory)
        chosen = others.isEmpty() && !memory.isEmpty() ? pMemoryTable : pSceneTable;
    else
        chosen = memory.isEmpty() && !others.isEmpty() ? pSceneTable : pMemoryTable;
    CSaTableWnd* other = chosen == pMemoryTable ? pSceneTable : pMemoryTable;
    other->clearSelection();
    // The current scene's row; in the chosen table only, where another scene could sit at that row.
    const int row = initial ? 0 : pCurSaScene ? int(chosen->rowScenes.indexOf(pCurSaScene)) : -1;
    if (row >= 0 && row < chosen->rowCount())
    {
        chosen->setCurrentCell(row, 0);
        // The current scene is only filled in when there was none. The ignored selection signal
        // does not refresh the trigger editor here.
        if (!pCurSaScene)
            pCurSaScene = chosen->SceneAt(row);
    }

    UpdateMemoryButtons();
    UpdateSaveButton();

    // Only the first interface with stand-alone memory whose limit is below the memory count
    // warns. Example: 70 memory scenes and an interface limited to 64 produce one warning with XXX
    // replaced by 64.
    if (checkLimit)
        for (const CGTDevice* device : pUSBManager->listDevices)
        {
            if (!device->HasSaMemory())
                continue;
            const int limit = SceneLimit(device);
            if (limit < memory.size())
            {
                Prompt()->Warning(CGTTranslate::GetGTWord(TxtWarning),
                                  CGTTranslate::GetGTWord(TxtScenesLimited)
                                      .replace(QLatin1String("XXX"), QString::number(limit)));
                break;
            }
        }
}

// The three cells can be selected, dragged and dropped, but not edited. The third cell is left
// empty for the properties delegate to draw.
void CStandAloneWnd::SetSceneItem(int row, CScene* scene, CSaTableWnd* table)
{
    const Qt::ItemFlags flags =
        Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
    const QString texts[3] = {scene->GetName(), scene->GetStrLen(), QString()};
    for (int column = 0; column < 3; ++column)
    {
        auto* item = new QTableWidgetItem(texts[column]);
        item->setFlags(flags);
        table->setItem(row, column, item);
    }
}

// The table is chosen by the same rule FillTables uses to split the scenes, so the row lookup
// searches the list the scene was placed in. A scene in neither table is skipped.
void CStandAloneWnd::UpdateScenesProperties(CScene* scene)
{
    if (!scene)
        return;
    CSaTableWnd* table = IsMemoryScene(scene) ? pMemoryTable : pSceneTable;
    const int row = int(table->rowScenes.indexOf(scene));
    if (row < 0)
        return;
    // A new item makes the view paint the cell again with the scene's present trigger.
    auto* item = new QTableWidgetItem;
    // The new cell copies the row's flags so that it stays selectable and draggable like the row's
    // other cells.
    item->setFlags(table->item(row, 0) ? table->item(row, 0)->flags() : Qt::ItemIsEnabled);
    table->setItem(row, 2, item);
}

// "Up" takes a memory scene out of memory and "Down" puts one in. Each is enabled only for a
// current scene on the matching side.
void CStandAloneWnd::UpdateMemoryButtons()
{
    pClearMemoryAct->setEnabled(pMemoryTable->rowCount() > 0);
    pSceneUpAct->setEnabled(pCurSaScene && pCurSaScene->bMemory);
    pSceneDownAct->setEnabled(pCurSaScene && !pCurSaScene->bMemory);
}

// ---------------------------------------------------------------------------------------------
// Selecting and moving scenes

void CStandAloneWnd::OnSelTableChanged(CSaTableWnd* table, CSaTableWnd* other)
{
    // Ignored while the page fills or writes. The guard stops the other table's clearSelection
    // from running this again for that table.
    if (bUpdating)
        return;
    const CFlagGuard updating(bUpdating);
    other->clearSelection();
    pCurSaScene = table->SceneAt(table->currentRow());
    UpdateCurrentScene();
}

void CStandAloneWnd::OnSelSceneChanged()
{
    OnSelTableChanged(pSceneTable, pMemoryTable);
}

void CStandAloneWnd::OnSelMemoryChanged()
{
    OnSelTableChanged(pMemoryTable, pSceneTable);
}

void CStandAloneWnd::OnSceneUp()
{
    SetCurSceneMemory(false);
}

void CStandAloneWnd::OnSceneDown()
{
    SetCurSceneMemory(true);
}

void CStandAloneWnd::OnAllScenesDown()
{
    SetAllScenesMemory(false, false, false);
}

// A scene leaving the memory loses its memory button and every trigger, and the editor shows this
// before the refill. A scene entering it may warn about its steps, and the refill checks the scene
// limit and selects the scene in the memory table.
void CStandAloneWnd::SetCurSceneMemory(bool toMemory)
{
    if (!pCurSaScene || bUpdating)
        return;
    pCurSaScene->bMemory = toMemory;
    if (toMemory)
        NbStepsMaxMsg(pCurSaScene);
    else
    {
        pSaButtons->ResetSceneTrigger(pCurSaScene, true);
        ResetSceneTriggers(pCurSaScene);
        UpdateCurrentScene();
    }
    FillTables(toMemory, toMemory, false);
    // The memory numbering has changed, so the start-scene list and its number are rebuilt.
    FillDefaultScenes();
    UpdateMemorySize(nCurDevice);
    Refresh();
}

// n is the scene's position among all scenes with steps, counting those already in memory. The
// first 10 get buttons 0–9, remote codes 1–10 and contacts 0–14, up to the first 15 for contacts.
// When an option is off, the first loop leaves that value as it was.
void CStandAloneWnd::SetAllScenesMemory(bool buttons, bool remotes, bool contacts)
{
    if (!pShow || bUpdating)
        return;
    // Only scenes newly brought into memory are checked for steps, and at most one warning is
    // shown.
    bool checkSteps = true;
    int n = 0;
    QList<CScene*> patched;
    for (CScene* scene : pShow->sceneArray)
    {
        if (scene->stepArray.isEmpty())
            continue;
        if (!scene->bMemory)
        {
            scene->bMemory = true;
            // One warning is enough.
            if (checkSteps && NbStepsMaxMsg(scene))
                checkSteps = false;
        }
        CTrigger& trigger = scene->saTrigger;
        if (buttons && n < 10)
            trigger.nButton = n;
        if (remotes && n < 10)
            trigger.ucRemote = uchar(n + 1);
        if (contacts && n < 15)
            trigger.nContact = n;
        patched.append(scene);
        ++n;
    }
    // The scenes after the patched ones keep their value unless it was just given to another: the
    // interface must never find two scenes on one button, code or contact.
    const int buttonsGiven = buttons ? qMin(n, 10) : 0;
    const int remotesGiven = remotes ? qMin(n, 10) : 0;
    const int contactsGiven = contacts ? qMin(n, 15) : 0;
    for (int i = 0; i < pShow->sceneArray.size(); ++i)
    {
        CScene* scene = pShow->sceneArray[i];
        const int at = int(patched.indexOf(scene));
        CTrigger& trigger = scene->saTrigger;
        if ((at < 0 || at >= 10) && trigger.nButton >= 0 && trigger.nButton < buttonsGiven)
            trigger.nButton = -1;
        if ((at < 0 || at >= 10) && trigger.ucRemote >= 1 && trigger.ucRemote <= remotesGiven)
            trigger.ucRemote = 0;
        if ((at < 0 || at >= 15) && trigger.nContact >= 0 && trigger.nContact < contactsGiven)
            trigger.nContact = -1;
    }
    // The memory buttons are redrawn only when buttons were given.
    if (buttons)
        pSaButtons->Update(true);
    FillTables(true, true, false);
    FillDefaultScenes();
    UpdateMemorySize(nCurDevice);
    UpdateCurrentScene();
    Refresh();
}

// Only a scene outside memory is brought in. The refill selects it in the memory table.
void CStandAloneWnd::EnsureCurSceneMemory()
{
    if (!pCurSaScene || pCurSaScene->bMemory || !pShow)
        return;
    // The start scene by its number, so that it stays the same scene once this one is numbered.
    pShow->pDefaultStartScene = pShow->GetSaMemScene(pUSBManager->saData.nStartScene - 1);
    pCurSaScene->bMemory = true;
    NbStepsMaxMsg(pCurSaScene);
    FillTables(true, true, false);
    FillDefaultScenes();
    UpdateMemorySize(nCurDevice);
    Refresh();
}

// Clears the button, contact, remote code, DMX-in channel, repeat and start flag. The end, week
// days, DMX-in level and dates are left as they are.
void CStandAloneWnd::ResetSceneTriggers(CScene* scene)
{
    if (!scene)
        return;
    CTrigger& trigger = scene->saTrigger;
    trigger.nButton = -1;
    trigger.nContact = -1;
    trigger.ucRemote = 0;
    trigger.ucInChan = 0;
    trigger.bRepeat = false;
    trigger.bStart = false;
}

// Each memory scene leaves memory and loses its triggers. The memory buttons are all reset, and
// the editor is updated before the tables are refilled with the selection in the available-scenes
// table.
void CStandAloneWnd::OnClearMemory()
{
    if (bUpdating || !pShow)
        return;
    for (CScene* scene : pShow->sceneArray)
        if (scene->bMemory)
        {
            scene->bMemory = false;
            ResetSceneTriggers(scene);
        }
    pSaButtons->ResetAllTriggers();
    UpdateCurrentScene();
    FillTables(false, false, false);
    FillDefaultScenes();
    UpdateMemorySize(nCurDevice);
    Refresh();
}

// Only the first interface with stand-alone memory whose step limit is below the scene's step
// count warns. Example: a 300-step scene and an interface limited to 256 give one warning naming
// 256.
bool CStandAloneWnd::NbStepsMaxMsg(CScene* scene)
{
    if (!scene)
        return false;
    for (const CGTDevice* device : pUSBManager->listDevices)
    {
        if (!device->HasSaMemory())
            continue;
        const int limit = StepLimit(device);
        if (limit < scene->stepArray.size())
        {
            Prompt()->Warning(CGTTranslate::GetGTWord(TxtWarning),
                              CGTTranslate::GetGTWord(TxtStepsLimited)
                                  .replace(QLatin1String("XXX"), QString::number(limit)));
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Default start scene: a memory number in the manager's configuration record (0 none), kept in
// step with the show's scene.

void CStandAloneWnd::InitDefaultStartScene()
{
    // With a start scene set, the number is taken from that scene. The scene is then looked up
    // again at number − 1, so the number and the scene agree afterwards.
    if (!pShow)
        return;
    int& number = pUSBManager->saData.nStartScene;
    if (pShow->pDefaultStartScene)
        number = pShow->GetSaMemSceneIndex(pShow->pDefaultStartScene);
    else if (bSa1Device && number == 0)
        number = 1;
    pShow->pDefaultStartScene = pShow->GetSaMemScene(number - 1);
}

void CStandAloneWnd::FillDefaultScenes()
{
    if (!pShow)
        return;
    // A one-universe interface always has a start scene.
    if (bSa1Device && !pShow->pDefaultStartScene)
        InitDefaultStartScene();
    CScene* noted = pShow->pDefaultStartScene;
    {
        // Signals are blocked so that clearing and adding items does not run OnDefaultSceneChanged
        // partway through. It is called once after the list is complete.
        const QSignalBlocker blocker(pDefaultSceneCombo);
        pDefaultSceneCombo->clear();
        // The blank first item means no start scene. That makes the item index equal the number
        // for these interfaces, while for one-universe interfaces the item index is number − 1.
        if (!bSa1Device)
            pDefaultSceneCombo->addItem(QString());
        const int limit = bSa1Device ? kSa1StartScenes : kStartScenes;
        int current = 0;
        int listed = 0;
        for (CScene* scene : pShow->sceneArray)
        {
            if (!IsMemoryScene(scene))
                continue;
            // Listing stops at the limit. Example: with the 64 cap, the 65th memory scene and any
            // after it are not added.
            if (listed++ == limit)
                break;
            // current is the index the scene's item is about to take. If the noted scene is not
            // listed, it stays 0: the blank item, or the first scene for a one-universe interface.
            if (scene == noted)
                current = pDefaultSceneCombo->count();
            pDefaultSceneCombo->addItem(scene->GetName());
        }
        // A one-universe interface with no memory scenes leaves an empty list at −1.
        // OnDefaultSceneChanged then returns without changing the number.
        pDefaultSceneCombo->setCurrentIndex(pDefaultSceneCombo->count() > 0 ? current : -1);
    }
    // The number and the scene follow the item shown.
    OnDefaultSceneChanged(pDefaultSceneCombo->currentIndex());
}

void CStandAloneWnd::OnDefaultSceneChanged(int index)
{
    if (index < 0 || !pShow)
        return;
    int& number = pUSBManager->saData.nStartScene;
    const int before = number;
    CScene* const previous = pShow->pDefaultStartScene;
    // Example: the third memory scene is item 3 with a blank item, and item 2 without one. Both
    // give number 3 and the scene at index 2.
    number = index + (bSa1Device ? 1 : 0);
    pShow->pDefaultStartScene = pShow->GetSaMemScene(number - 1);
    // Refilling the list passes here too; only a real change modifies the show.
    if ((number != before || pShow->pDefaultStartScene != previous) && pMainWnd)
        pMainWnd->SetModified();
}

void CStandAloneWnd::ShowStartScene()
{
    const int number = pUSBManager->saData.nStartScene;
    // This maps the number to the item index by the inverse of OnDefaultSceneChanged, with number
    // 0 on a one-universe interface going to the first item. The combo is not blocked, so a
    // changed item runs OnDefaultSceneChanged.
    pDefaultSceneCombo->setCurrentIndex(bSa1Device ? qMax(number - 1, 0) : number);
}
