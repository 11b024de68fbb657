/*
 * The steps panel under a scene or program table: a toolbar of step actions over a table of fade,
 * hold and running total for the show's current scene of the panel's kind. Table selection flows
 * into OnSelChanged, which copies the selected rows into the scene's selected steps and refreshes
 * the DMX levels. Cell edits flow into OnCelChanged, which writes a parsed time back to the step.
 * Each action edits the scene's step list first, then resizes and rewrites the table while
 * bUpdating is set, so the table's own signals are dropped, then reselects explicitly and has the
 * list table rework the scene's length.
 */
#include "scenes/stepswnd.h"

#include "base/picturenames.h"
#include "files/gttranslate.h"
#include "model/flagguard.h"
#include "model/scene.h"
#include "model/show.h"
#include "model/step.h"
#include "model/timetext.h"
#include "scenes/programswnd.h"
#include "scenes/sceneswnd.h"
#include "scenes/stepstablewnd.h"
#include "scenes/timestepdlg.h"
#include "widgets/panelhost.h"
#include "widgets/toolbarplacement.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QToolBar>

#include <vector>

namespace
{
// With no main window nothing is marked.
void SetModified()
{
    if (pMainWnd)
        pMainWnd->SetModified();
}

struct ActionDef
{
    const char* icon;
    int text;
    const char* keys;
};

// One entry per eAction in enum order. CreateActions and ActionText index this table by action
// value, so its order must follow the enum.
const ActionDef kActions[CStepsWnd::ActCount] = {{GTPictures::AddStep, TxtAdd, " (CTRL + 'M')"},
                                                 {GTPictures::DelStep, TxtRemove, " ('Delete')"},
                                                 {GTPictures::Time, TxtTime, ""},
                                                 {GTPictures::Cut, TxtCut, " (CTRL + 'X')"},
                                                 {GTPictures::Copy, TxtCopy, " (CTRL + 'C')"},
                                                 {GTPictures::Paste, TxtPaste, " (CTRL + 'V')"}};

QString ActionText(int action)
{
    // The shortcut hint is appended untranslated after the translated word, so the Add action
    // reads as its word followed by " (CTRL + 'M')".
    return CGTTranslate::GetGTWord(kActions[action].text) + QLatin1String(kActions[action].keys);
}
} // namespace

CStepsWnd::CStepsWnd(bool program, QWidget* parent) : QWidget(parent), bProgram(program)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CStepsWndClass"));
    setMinimumWidth(620);
    setAutoFillBackground(true);

    CreateActions();
    CreateToolBar();

    pTableWnd = new CStepsTableWnd(program, this);
    // Every cell, the total included, edits through the time delegate. The total column is kept
    // read-only by the item flags that SetStepItem gives it.
    pTableWnd->setItemDelegate(&timeDelegate);
    pTableWnd->setHorizontalHeaderLabels({CGTTranslate::GetGTWord(TxtFadeTime),
                                          CGTTranslate::GetGTWord(TxtHoldTime),
                                          CGTTranslate::GetGTWord(TxtTotal)});
    // Selection changes go through OnTableSelChanged, which drops those raised while bUpdating is
    // set.
    connect(pTableWnd, &QTableWidget::itemSelectionChanged, this, &CStepsWnd::OnTableSelChanged);
    connect(pTableWnd, &QTableWidget::cellChanged, this, &CStepsWnd::OnCelChanged);

    pLayout = new QGridLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    // The layout must exist first: SetToolBarPosition returns at once while pLayout is null, and
    // also when the code equals the current position.
    SetToolBarPosition(pMainWnd ? pMainWnd->nToolBarPosition : 0);
}

CStepsWnd::~CStepsWnd()
{
    // The table goes first: its editors must not outlive the delegate held by value.
    delete pTableWnd;
    pTableWnd = nullptr;
    // The toolbar was created without a parent, so this panel deletes it.
    delete pToolBar;
    pToolBar = nullptr;
}

void CStepsWnd::CreateActions()
{
    // Handlers are listed in eAction order, so handlers[a] pairs with kActions[a].
    void (CStepsWnd::*handlers[ActCount])() = {&CStepsWnd::NewStep,   &CStepsWnd::DelSteps,
                                               &CStepsWnd::TimeSteps, &CStepsWnd::CutSteps,
                                               &CStepsWnd::CopySteps, &CStepsWnd::PasteSteps};
    for (int a = 0; a < ActCount; ++a)
    {
        auto* action = new QAction(QIcon(QLatin1String(kActions[a].icon)), ActionText(a), this);
        action->setToolTip(ActionText(a));
        // Every action starts disabled; UpdateToolBar enables them once a scene of this kind is
        // current.
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, handlers[a]);
        actionArray[a] = action;
    }
}

void CStepsWnd::CreateToolBar()
{
    pToolBar = new QToolBar;
    pToolBar->setIconSize(QSize(32, 32));
    pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The toolbar order differs from the enum order: Time sits between Add and Remove.
    for (eAction action : {ActAdd, ActTime, ActRemove, ActCut, ActCopy, ActPaste})
        pToolBar->addAction(actionArray[action]);
}

CScene* CStepsWnd::CurScene() const
{
    // Only a current scene of this panel's kind counts, so the scenes panel shows nothing while a
    // program is current, and the reverse.
    CScene* scene = pShow ? pShow->pCurScene : nullptr;
    return scene && scene->bProgram == bProgram ? scene : nullptr;
}

int CStepsWnd::CurStepRow(CScene* scene) const
{
    // -1 when there is no scene or no current step, and also when indexOf does not find the step
    // in the list.
    return scene && scene->pCurStep ? int(scene->stepArray.indexOf(scene->pCurStep)) : -1;
}

void CStepsWnd::keyPressEvent(QKeyEvent* event)
{
    // Every key is ignored here, so it propagates to the parent widgets.
    event->ignore();
}

void CStepsWnd::SetToolBarPosition(int code)
{
    if (!pLayout || code == nToolBarPosition)
        return;
    // GTPlaceToolBar gets the old position and returns the one now in force. Storing it lets a
    // repeat of the same code be skipped.
    nToolBarPosition = GTPlaceToolBar(pLayout, pToolBar, pTableWnd, nToolBarPosition, code);
}

void CStepsWnd::UpdateLanguage()
{
    for (int a = 0; a < ActCount; ++a)
    {
        actionArray[a]->setText(ActionText(a));
        actionArray[a]->setToolTip(ActionText(a));
    }
    pTableWnd->setHorizontalHeaderLabels({CGTTranslate::GetGTWord(TxtFadeTime),
                                          CGTTranslate::GetGTWord(TxtHoldTime),
                                          CGTTranslate::GetGTWord(TxtTotal)});
}

void CStepsWnd::UpdateToolBar()
{
    CScene* scene = CurScene();
    const bool step = scene && scene->pCurStep;
    // Add needs only a scene. Remove, Time, Cut and Copy need a current step. Paste needs a scene
    // and something on the show's clipboard.
    actionArray[ActAdd]->setEnabled(scene);
    for (eAction action : {ActRemove, ActTime, ActCut, ActCopy})
        actionArray[action]->setEnabled(step);
    actionArray[ActPaste]->setEnabled(scene && pShow && !pShow->clipboardStepArray.isEmpty());
}

void CStepsWnd::UpdateOtherToolBar()
{
    if (!pMainWnd)
        return;
    // Both panels share the show's clipboard, so a copy or cut here changes whether the other
    // panel can paste. During playback the other panel is left alone, since StartPlaying keeps its
    // actions off.
    CStepsWnd* other = bProgram ? pMainWnd->pSceneStepsWnd : pMainWnd->pProgramStepsWnd;
    if (other && other != this && !(pShow && pShow->bPlaying))
        other->UpdateToolBar();
}

void CStepsWnd::UpdateSceneLen()
{
    if (!pMainWnd)
        return;
    // The length shows in the list table of the same kind, so that window reworks it.
    if (bProgram && pMainWnd->pProgramsWnd)
        pMainWnd->pProgramsWnd->UpdateProgramLen();
    else if (!bProgram && pMainWnd->pScenesWnd)
        pMainWnd->pScenesWnd->UpdateSceneLen();
}

// ---------------------------------------------------------------------------------------------
// Rows

void CStepsWnd::UpdateShow()
{
    // After the refill, row 0 is selected.
    UpdateScene(0);
}

void CStepsWnd::ReleaseShow()
{
    // The guard covers the row removal, so OnTableSelChanged ignores the signals it raises.
    const CFlagGuard updating(bUpdating);
    pTableWnd->setRowCount(0);
    for (QAction* action : actionArray)
        action->setEnabled(false);
}

// A negative row rewrites the cells but leaves the selection as it is and skips OnSelChanged, so
// the caller reselects; PasteSteps passes -1. Otherwise the row is clamped to the last row: row 9
// on a 4-step scene selects row 3. OnSelChanged runs after the guarded block.
void CStepsWnd::UpdateScene(int row)
{
    {
        const CFlagGuard updating(bUpdating);
        CScene* scene = CurScene();
        if (!scene)
        {
            pTableWnd->setRowCount(0);
            UpdateToolBar();
            return;
        }
        // The cells of rows kept are rewritten in place, which is what makes long scenes quick.
        pTableWnd->setRowCount(int(scene->stepArray.size()));
        UpdateStepItems(scene, 0);
        if (row < 0)
            return;
        pTableWnd->clearSelection();
        if (pTableWnd->rowCount() > 0)
            pTableWnd->setCurrentCell(qMin(row, pTableWnd->rowCount() - 1), 0);
    }
    OnSelChanged();
}

// Rewrites rows from first to the end, seeding the running total with scene->GetStepTime(first).
// Rows past either the step list or the table's row count are skipped.
void CStepsWnd::UpdateStepItems(CScene* scene, int first)
{
    if (!scene)
        return;
    const CFlagGuard updating(bUpdating);
    first = qMax(first, 0);
    qint64 total = scene->GetStepTime(first);
    const int rows = qMin(int(scene->stepArray.size()), pTableWnd->rowCount());
    for (int row = first; row < rows; ++row)
        SetStepItem(scene->stepArray[row], row, total);
}

void CStepsWnd::SetStepItem(CStep* step, int row, qint64& total)
{
    // Row 0 adds only its hold, while each later row adds fade plus hold, widened to qint64.
    // Starting from 0, the steps (fade 1000, hold 500) and (fade 2000, hold 300) give totals 500
    // and 2800.
    total += row == 0 ? step->nWait : qint64(step->nFade) + step->nWait;
    const QString texts[3] = {GTFormatTime(step->nFade), GTFormatTime(step->nWait), GTFormatTime(total)};
    for (int column = 0; column < 3; ++column)
    {
        if (QTableWidgetItem* item = pTableWnd->item(row, column))
        {
            // Text is set only when it differs, so unchanged cells emit no cellChanged.
            if (item->text() != texts[column])
                item->setText(texts[column]);
            continue;
        }
        auto* item = new QTableWidgetItem(texts[column]);
        // The total column is computed, so its new items are not editable.
        if (column == 2)
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        pTableWnd->setItem(row, column, item);
    }
}

// Follows playback: moves the current cell to the scene's current step and scrolls to it. This
// happens under the guard, so no selection handling follows. A row that is missing or outside the
// table is ignored.
void CStepsWnd::UpdateCurStep()
{
    CScene* scene = CurScene();
    const int row = CurStepRow(scene);
    if (row < 0 || row >= pTableWnd->rowCount())
        return;
    const CFlagGuard updating(bUpdating);
    pTableWnd->setCurrentCell(row, 0);
    pTableWnd->scrollToItem(pTableWnd->item(row, 0));
}

// ---------------------------------------------------------------------------------------------
// Selection and cell edits

void CStepsWnd::OnTableSelChanged()
{
    // The panel's own changes reselect once they are done.
    if (!bUpdating)
        OnSelChanged();
}

void CStepsWnd::OnSelChanged()
{
    if (!pShow || pShow->bPlaying)
        return;
    CScene* scene = CurScene();
    if (!scene)
    {
        UpdateToolBar();
        return;
    }
    scene->ResetSelectedSteps();
    // Rows in ascending order, so that the current step is the last selected row: Qt gives no
    // order of its own for selected items.
    const int rows = qMin(int(scene->stepArray.size()), pTableWnd->rowCount());
    // The ranges may overlap, so they are gathered into one flag per row before the steps are
    // added.
    std::vector<bool> selected(size_t(qMax(rows, 0)), false);
    const QItemSelection selection = pTableWnd->selectionModel()->selection();
    for (const QItemSelectionRange& range : selection)
    {
        // Only ranges that include column 0 count, which with whole-row selection is every
        // selected row.
        if (range.left() > 0 || range.right() < 0)
            continue;
        for (int row = qMax(range.top(), 0); row <= range.bottom() && row < rows; ++row)
            selected[size_t(row)] = true;
    }
    for (int row = 0; row < rows; ++row)
    {
        if (selected[size_t(row)])
            scene->AddSelectedStep(row);
    }
    pShow->UpdateDmxLevels(true);
    UpdateToolBar();
}

void CStepsWnd::OnCelChanged(int iRow, int iColumn)
{
    QTableWidgetItem* item = pTableWnd->item(iRow, iColumn);
    CScene* scene = CurScene();
    // Edits raised by the panel's own rewrites are ignored, as are rows outside the step list and
    // the total column.
    if (bUpdating || !item || !scene || iRow < 0 || iRow >= scene->stepArray.size() || iColumn > 1)
        return;
    // The edit belongs to the step of the edited row.
    CStep* step = scene->stepArray[iRow];
    const CFlagGuard updating(bUpdating);
    int ms = 0;
    // A reference to the edited field, fade for column 0 and hold for column 1, so one path writes
    // either.
    int& time = iColumn == 0 ? step->nFade : step->nWait;
    // Text that does not parse, or an unchanged time, only restores the step's formatted value.
    if (!GTParseTime(item->text(), ms) || ms == time)
    {
        // Nothing is written: the cell shows the step again.
        item->setText(GTFormatTime(time));
        return;
    }
    time = ms;
    // A step is never left zero long: with fade 0, setting the hold to 0 stores hold 40 instead.
    if (qint64(step->nFade) + step->nWait == 0)
        step->nWait = 40;
    // Only rows from the edited one down change their totals.
    UpdateStepItems(scene, iRow);
    UpdateSceneLen();
    SetModified();
}

// ---------------------------------------------------------------------------------------------
// Actions

void CStepsWnd::NewStep()
{
    CScene* scene = CurScene();
    if (!scene)
        return;
    {
        const CFlagGuard updating(bUpdating);
        // The new step goes after the current one, or at row 0 when none is current (-1 + 1),
        // clamped to the list size.
        const int row = qMin(CurStepRow(scene) + 1, int(scene->stepArray.size()));
        scene->AddStep(row, scene->pCurStep);
        pTableWnd->insertRow(row);
        UpdateStepItems(scene, row);
        pTableWnd->clearSelection();
        pTableWnd->setCurrentCell(row, 0);
        OnSelChanged();
        UpdateSceneLen();
        // A program that has just got its first step makes the main window update its active
        // channels.
        if (bProgram && scene->stepArray.size() == 1 && pMainWnd)
            pMainWnd->UpdateActivChannels();
    }
    SetModified();
}

void CStepsWnd::DelSteps()
{
    RemoveSteps(true);
}

void CStepsWnd::RemoveSteps(bool del)
{
    CScene* scene = CurScene();
    if (!scene)
        return;
    {
        const CFlagGuard updating(bUpdating);
        QList<int> rows;
        scene->RemoveSelectedSteps(rows, del);
        pTableWnd->setRowCount(int(scene->stepArray.size()));
        UpdateStepItems(scene, 0);
        // The new current row is the one above the first row reported removed: removing rows 3 to
        // 5 selects row 2. It is clamped to 0, and below to the last remaining row.
        const int newRow = rows.isEmpty() ? 0 : qMax(rows.first() - 1, 0);
        if (bProgram && scene->stepArray.isEmpty())
        {
            // A program without steps drives nothing.
            for (CChannelFlags& flags : scene->activChanArray)
                flags.fill(false);
            if (pMainWnd)
                pMainWnd->UpdateActivChannels();
        }
        pTableWnd->clearSelection();
        if (pTableWnd->rowCount() > 0)
            pTableWnd->setCurrentCell(qMin(newRow, pTableWnd->rowCount() - 1), 0);
        OnSelChanged();
        UpdateSceneLen();
    }
    SetModified();
}

void CStepsWnd::SelectAllSteps()
{
    // selectAll raises itemSelectionChanged with bUpdating clear, so OnSelChanged copies every row
    // into the scene's selection.
    pTableWnd->selectAll();
}

void CStepsWnd::TimeSteps()
{
    CScene* scene = CurScene();
    if (!scene || !scene->pCurStep)
        return;
    // The dialog opens on the current step, but its times go to every selected step.
    CTimeStepDlg dialog(scene->pCurStep, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    SetSelectedTimes(dialog.Fade(), dialog.Hold());
}

void CStepsWnd::SetSelectedTimes(int fade, int hold)
{
    CScene* scene = CurScene();
    if (!scene)
        return;
    // The same zero-length rule as a cell edit: fade 0 with hold 0 becomes hold 40.
    if (fade == 0 && hold == 0)
        hold = 40;
    {
        const CFlagGuard updating(bUpdating);
        for (CStep* step : scene->selStepArray)
        {
            step->nFade = fade;
            step->nWait = hold;
        }
        UpdateStepItems(scene, 0);
        UpdateSceneLen();
    }
    SetModified();
}

void CStepsWnd::ClearClipboard()
{
    if (!pShow)
        return;
    // The clipboard's steps are deleted before the list is cleared.
    qDeleteAll(pShow->clipboardStepArray);
    pShow->clipboardStepArray.clear();
}

void CStepsWnd::CopySteps()
{
    ClearClipboard();
    CScene* scene = CurScene();
    if (scene)
    {
        const CFlagGuard updating(bUpdating);
        // Copies of no scene's own: the clipboard outlives the scene they came from.
        for (CStep* step : scene->selStepArray)
            pShow->clipboardStepArray.append(new CStep(nullptr, step));
    }
    UpdateToolBar();
    UpdateOtherToolBar();
}

void CStepsWnd::CutSteps()
{
    ClearClipboard();
    CScene* scene = CurScene();
    if (!scene)
        return;
    // The copies are made before RemoveSteps takes the originals out of the scene.
    for (CStep* step : scene->selStepArray)
        pShow->clipboardStepArray.append(new CStep(nullptr, step));
    RemoveSteps(true);
    UpdateOtherToolBar();
}

void CStepsWnd::PasteSteps()
{
    CScene* scene = CurScene();
    if (!scene)
        return;
    {
        const CFlagGuard updating(bUpdating);
        // With no current step, pasting appends: the anchor becomes the last row, so the first
        // copy goes at anchor + 1. With 4 steps, current row 1 and 2 clipboard steps, the copies
        // land at rows 2 and 3, and row 3 becomes current.
        int anchor = CurStepRow(scene);
        if (anchor < 0)
            anchor = int(scene->stepArray.size()) - 1;
        const QList<CStep*>& clipboard = pShow->clipboardStepArray;
        for (int k = 0; k < clipboard.size(); ++k)
            scene->AddStep(anchor + 1 + k, clipboard[k]);
        anchor += int(clipboard.size());
        // -1 refreshes the rows without reselecting; the last pasted row is selected below.
        UpdateScene(-1);
        pTableWnd->clearSelection();
        if (anchor >= 0 && anchor < pTableWnd->rowCount())
            pTableWnd->setCurrentCell(anchor, 0);
        OnSelChanged();
        UpdateSceneLen();
        if (bProgram && pMainWnd)
            pMainWnd->UpdateActivChannels();
    }
    SetModified();
}

// ---------------------------------------------------------------------------------------------
// Playback and keys

void CStepsWnd::StartPlaying()
{
    // Playback locks the table and every action, and OnKeyPressed refuses keys while the show
    // plays.
    pTableWnd->setEnabled(false);
    for (QAction* action : actionArray)
        action->setEnabled(false);
}

void CStepsWnd::StopPlaying()
{
    pTableWnd->setEnabled(true);
    {
        // After playback the first row becomes current again; the guard keeps the table's signals
        // out until OnSelChanged runs once.
        const CFlagGuard updating(bUpdating);
        pTableWnd->clearSelection();
        if (pTableWnd->rowCount() > 0)
            pTableWnd->setCurrentCell(0, 0);
    }
    OnSelChanged();
    UpdateToolBar();
}

bool CStepsWnd::OnKeyPressed(int key, bool ctrl)
{
    // While the show plays, no key is handled, and false tells the caller the key was not taken.
    if (pShow && pShow->bPlaying)
        return false;
    // Delete acts without Control, while the other keys need it, matching
    // CStepsTableWnd::IsStepsKey.
    if (key == Qt::Key_Delete)
    {
        DelSteps();
        return true;
    }
    if (!ctrl)
        return false;
    switch (key)
    {
    case Qt::Key_A:
        SelectAllSteps();
        return true;
    case Qt::Key_C:
        CopySteps();
        return true;
    case Qt::Key_M:
        NewStep();
        return true;
    case Qt::Key_V:
        PasteSteps();
        return true;
    case Qt::Key_X:
        CutSteps();
        return true;
    default:
        return false;
    }
}
