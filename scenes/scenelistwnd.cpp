/*
 * The panel of one list of the show, scenes or programs: a toolbar (add, remove, play, cut, copy,
 * paste) and a table with one row per entry. Column kinds map to table positions through Column
 * and Kind, because the program table has no Jump column. UpdateShow rebuilds the rows from the
 * show's list, while AddItem and RemoveItem keep the rows, the Live check box indices and the list
 * in step. Edits come back through OnCelChanged, which writes into the entry of the edited row.
 * bUpdating, set by CFlagGuard around the panel's own table changes, keeps them from being taken
 * as user edits or selection changes; a selection change sets the show's current scene and
 * refreshes the steps panel and the toolbar.
 */
#include "scenes/scenelistwnd.h"

#include "base/picturenames.h"
#include "effects/effectswnd.h"
#include "files/gttranslate.h"
#include "files/inifile.h"
#include "model/flagguard.h"
#include "model/scene.h"
#include "model/show.h"
#include "model/timetext.h"
#include "scenes/programswnd.h"
#include "scenes/scenekeydlg.h"
#include "scenes/scenelistheaderview.h"
#include "scenes/scenelisttablewnd.h"
#include "scenes/sceneswnd.h"
#include "scenes/stepswnd.h"
#include "widgets/panelhost.h"
#include "widgets/toolbarplacement.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

namespace
{
// Each Live check box holds its row under this property; OnCheckLive reads it and RenumberLive
// keeps it current after inserts and removals.
const char* const kLiveIndex = "liveindex";

void SetModified()
{
    if (pMainWnd)
        pMainWnd->SetModified();
}

QTableWidgetItem* ReadOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    // Without ItemIsEditable the Len and Key cells can't be typed in; Key changes through the
    // dialog opened on a double click.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}
} // namespace

CSceneListWnd::CSceneListWnd(bool program, QWidget* parent) : QWidget(parent), bProgram(program)
{
    const char* const className = program ? "CProgramsWndClass" : "CScenesWndClass";
    if (objectName().isEmpty())
        setObjectName(QString::fromLatin1(className));
    if (program)
        resize(400, 300);
    else
    {
        resize(391, 273);
        setBaseSize(400, 300);
    }
    setWindowTitle(QCoreApplication::translate(className, program ? "CProgramsWnd" : "CScenesWnd"));
    setMinimumWidth(620);
    setAutoFillBackground(true);

    // The actions must exist before the table, since the loop below unchecks the column actions of
    // hidden columns, and CreateToolBar picks the tool actions.
    CreateActions();
    CreateToolBar();

    pTableWnd = new CSceneListTableWnd(this);
    pTableWnd->setItemDelegateForColumn(Column(ColFade), &timeDelegate);
    pTableWnd->setItemDelegateForColumn(Column(ColLoops), &loopDelegate);
    // For programs Column(ColJump) is -1, so only the scene table gets a jump delegate.
    if (!program)
        pTableWnd->setItemDelegateForColumn(Column(ColJump), &jumpDelegate);

    // One saved flag per column position; with no ini file this is null and every column shows.
    const bool* flags = ColumnFlags();
    for (int c = 0; c < ColumnCount(); ++c)
    {
        pTableWnd->setHorizontalHeaderItem(c, new QTableWidgetItem(HeaderText(Kind(c))));
        if (flags && !flags[c])
        {
            pTableWnd->setColumnHidden(c, true);
            actionArray[c]->setChecked(false);
        }
    }
    pTableWnd->SetDefaultColumnsSize();

    // The table's constructor installs a CSceneListHeaderView, so the cast holds.
    connect(static_cast<CSceneListHeaderView*>(pTableWnd->horizontalHeader()),
            &CSceneListHeaderView::menuHeader, this, &CSceneListWnd::OnMenuTable);
    connect(pTableWnd, &QTableWidget::itemSelectionChanged, this, &CSceneListWnd::OnTableSelChanged);
    connect(pTableWnd, &QTableWidget::cellChanged, this, &CSceneListWnd::OnCelChanged);
    connect(pTableWnd, &QTableWidget::cellDoubleClicked, this, &CSceneListWnd::OnCelDoubleClicked);

    pLayout = new QGridLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    // Places the toolbar and the table in the layout, at position 0 when there is no main window.
    SetToolBarPosition(pMainWnd ? pMainWnd->nToolBarPosition : 0);
}

CSceneListWnd::~CSceneListWnd()
{
    // The table goes first: its editors and items must not outlive the delegates held by value.
    delete pTableWnd;
    pTableWnd = nullptr;
    // The toolbar was made without a parent, so it is deleted explicitly.
    delete pToolBar;
    pToolBar = nullptr;
}

QSize CSceneListWnd::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    // During construction the parts may not exist yet.
    if (!pTableWnd || !pToolBar)
        return hint;
    const int table = pTableWnd->WholeWidth();
    const int bar = pToolBar->sizeHint().width();
    // A vertical toolbar stands beside the table, so the widths add up; otherwise the wider one
    // wins. Example: table 700 and bar 250 give 950 vertical, 700 horizontal.
    const int whole = pToolBar->orientation() == Qt::Vertical ? table + bar : std::max(table, bar);
    hint.setWidth(std::max(hint.width(), whole));
    return hint;
}

void CSceneListWnd::CreateActions()
{
    // The first ColumnCount entries of actionArray are the column toggles, indexed by column
    // position; the tool actions follow in the order of defs.
    for (int c = 0; c < ColumnCount(); ++c)
    {
        auto* action = new QAction(HeaderText(Kind(c)), this);
        action->setCheckable(true);
        action->setChecked(true);
        connect(action, &QAction::triggered, this, &CSceneListWnd::OnHideShowColumn);
        actionArray.append(action);
    }
    struct Def
    {
        int text;
        const char* icon;
        void (CSceneListWnd::*slot)();
    };
    // Same order as the tips in UpdateLanguage, which sets the text of ToolAction(eAction(a)) from
    // tips[a].
    static const Def defs[ActCount] = {{TxtAdd, GTPictures::AddScene, &CSceneListWnd::NewItem},
                                       {TxtRemove, GTPictures::DelScene, &CSceneListWnd::DelItem},
                                       {TxtPlay, GTPictures::Play, &CSceneListWnd::PlayItem},
                                       {TxtCut, GTPictures::Cut, &CSceneListWnd::CutItem},
                                       {TxtCopy, GTPictures::Copy, &CSceneListWnd::CopyItem},
                                       {TxtPaste, GTPictures::Paste, &CSceneListWnd::PasteItem}};
    for (const Def& def : defs)
    {
        auto* action = new QAction(QIcon(QLatin1String(def.icon)), CGTTranslate::GetGTWord(def.text), this);
        action->setToolTip(CGTTranslate::GetGTWord(def.text));
        // Only Add works before there is a current entry; UpdateToolBar enables the others.
        action->setEnabled(def.slot == &CSceneListWnd::NewItem);
        connect(action, &QAction::triggered, this, def.slot);
        actionArray.append(action);
    }
}

void CSceneListWnd::CreateToolBar()
{
    pToolBar = new QToolBar;
    pToolBar->setIconSize(QSize(32, 32));
    pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (eAction action : {ActAdd, ActPlay, ActRemove, ActCut, ActCopy, ActPaste})
        pToolBar->addAction(ToolAction(action));
}

int CSceneListWnd::Column(eColumn kind) const
{
    if (!bProgram)
        return int(kind);
    if (kind == ColJump)
        return -1;
    // For programs every kind after ColJump sits one position earlier; Kind undoes this.
    return kind < ColJump ? int(kind) : int(kind) - 1;
}

CSceneListWnd::eColumn CSceneListWnd::Kind(int column) const
{
    if (bProgram && column >= ColJump)
        return eColumn(column + 1);
    return eColumn(column);
}

QString CSceneListWnd::HeaderText(eColumn kind) const
{
    switch (kind)
    {
    case ColName:
        return CGTTranslate::GetGTWord(TxtName);
    case ColFade:
        // With language 0 the header reads a fixed text instead of the translated word.
        return CGTTranslate::GetLanguage() == 0 ? QStringLiteral("Cross fade time")
                                                : CGTTranslate::GetGTWord(TxtFadeTime);
    case ColLoops:
        return CGTTranslate::GetGTWord(TxtLoops);
    case ColJump:
        return CGTTranslate::GetGTWord(TxtJump);
    case ColLen:
        return CGTTranslate::GetGTWord(TxtDuration);
    case ColKey:
        return CGTTranslate::GetGTWord(TxtKey);
    case ColLive:
        break;
    }
    // ColLive, and any value outside the cases, reads "Live".
    return QStringLiteral("Live");
}

bool* CSceneListWnd::ColumnFlags() const
{
    if (!pIniFile)
        return nullptr;
    // The arrays belong to the ini file, so OnHideShowColumn's writes are kept there.
    return bProgram ? pIniFile->bPrgColumns : pIniFile->bSceColumns;
}

QList<CScene*>* CSceneListWnd::List() const
{
    // With no show, callers still get a list, emptied on each call.
    static QList<CScene*> none;
    if (!pShow)
    {
        none.clear();
        return &none;
    }
    return bProgram ? &pShow->programArray : &pShow->sceneArray;
}

CScene* CSceneListWnd::CurItem() const
{
    const int row = pTableWnd ? pTableWnd->currentRow() : -1;
    const QList<CScene*>* list = List();
    // Null when there is no current row or the row lies past the list.
    return row >= 0 && row < list->size() ? list->at(row) : nullptr;
}

CStepsWnd* CSceneListWnd::StepsWnd() const
{
    if (!pMainWnd)
        return nullptr;
    return bProgram ? pMainWnd->pProgramStepsWnd : pMainWnd->pSceneStepsWnd;
}

CSceneListWnd* CSceneListWnd::OtherWnd() const
{
    if (!pMainWnd)
        return nullptr;
    if (bProgram)
        return pMainWnd->pScenesWnd;
    return pMainWnd->pProgramsWnd;
}

void CSceneListWnd::keyPressEvent(QKeyEvent* event)
{
    // Ignored keys travel on to the main window, which handles the steps keys.
    event->ignore();
}

// ---------------------------------------------------------------------------------------------
// Rows

void CSceneListWnd::SetSceneItem(CScene* scene, int row)
{
    // The length is recomputed before its text is shown. The callers guard bUpdating, since
    // setItem raises cellChanged.
    scene->UpdateLen();
    pTableWnd->setItem(row, Column(ColName), new QTableWidgetItem(scene->GetName()));
    pTableWnd->setItem(row, Column(ColFade), new QTableWidgetItem(scene->GetStrFade()));
    pTableWnd->setItem(row, Column(ColLoops), new QTableWidgetItem(scene->GetStrLoop()));
    if (!bProgram)
        pTableWnd->setItem(row, Column(ColJump), new QTableWidgetItem(scene->GetStrJump()));
    pTableWnd->setItem(row, Column(ColLen), ReadOnlyItem(scene->GetStrLen()));
    pTableWnd->setItem(row, Column(ColKey), ReadOnlyItem(scene->GetStrTrigger()));
    // A new box per row; its row sits in a property, so inserts and removals can renumber it.
    auto* live = new QCheckBox;
    live->setProperty(kLiveIndex, row);
    live->setChecked(scene->bLive);
    connect(live, &QCheckBox::stateChanged, this, &CSceneListWnd::OnCheckLive);
    pTableWnd->setCellWidget(row, Column(ColLive), live);
}

void CSceneListWnd::SetLenItem(CScene* scene, int row)
{
    // Guarded itself, because UpdateLen calls it unguarded.
    const CFlagGuard updating(bUpdating);
    scene->UpdateLen();
    pTableWnd->setItem(row, Column(ColLen), ReadOnlyItem(scene->GetStrLen()));
}

void CSceneListWnd::RenumberLive(int from)
{
    for (int row = qMax(0, from); row < pTableWnd->rowCount(); ++row)
    {
        if (QWidget* live = pTableWnd->cellWidget(row, Column(ColLive)))
            live->setProperty(kLiveIndex, row);
    }
}

void CSceneListWnd::UpdateShow(int row)
{
    {
        const CFlagGuard updating(bUpdating);
        const QList<CScene*>& list = *List();
        // Emptied first, so that the Live check boxes of the old rows go too.
        pTableWnd->setRowCount(0);
        pTableWnd->setRowCount(int(list.size()));
        for (int r = 0; r < list.size(); ++r)
            SetSceneItem(list[r], r);
        if (!list.isEmpty())
            pTableWnd->setCurrentCell(qBound(0, row, int(list.size()) - 1), 0);
    }
    // Called once after the refill; the guard kept the refill's own selection changes from
    // reaching it.
    OnSelChanged();
}

void CSceneListWnd::ReleaseShow()
{
    const CFlagGuard updating(bUpdating);
    pTableWnd->setRowCount(0);
    // Add and Paste keep their state.
    for (eAction action : {ActRemove, ActPlay, ActCut, ActCopy})
        ToolAction(action)->setEnabled(false);
}

void CSceneListWnd::UpdateCur()
{
    if (!pShow)
        return;
    // When the current scene belongs to the other list, indexOf gives -1 and the selection stays.
    const int row = int(List()->indexOf(pShow->pCurScene));
    if (row >= 0)
        pTableWnd->setCurrentCell(row, 0);
}

void CSceneListWnd::UpdateLen()
{
    const int row = pTableWnd->currentRow();
    if (CScene* scene = CurItem())
        SetLenItem(scene, row);
    UpdateToolBar();
}

void CSceneListWnd::AddItem(int row, CScene* scene, bool resetLevels)
{
    if (!scene)
        return;
    // Example: a negative row inserts first, a row past the end appends.
    row = qBound(0, row, pTableWnd->rowCount());
    {
        const CFlagGuard updating(bUpdating);
        pTableWnd->insertRow(row);
        SetSceneItem(scene, row);
        // The rows pushed down need their Live indices raised.
        RenumberLive(row + 1);
        pTableWnd->setCurrentCell(row, 0);
    }
    OnSelChanged();
    // With resetLevels the show's DMX levels are reset and sent again.
    if (resetLevels && pShow)
    {
        pShow->ResetDmxLevels();
        pShow->UpdateDmxLevels(false);
    }
    // The effects offered depend on there being a current scene.
    if (pMainWnd && pMainWnd->pEffectsWnd)
        pMainWnd->pEffectsWnd->UpdateSelection();
    SetModified();
}

bool CSceneListWnd::RemoveItem(int row, bool bDelete, bool bNotify)
{
    if (!pShow)
        return false;
    bool jumpsChanged = false;
    // Only a scene removal can report cleared jumps.
    const bool removed =
        bProgram ? pShow->RemoveProgram(row, bDelete) : pShow->RemoveScene(row, jumpsChanged, bDelete);
    if (!removed)
        return false;
    const CFlagGuard updating(bUpdating);
    // The row above the removed one becomes current, or the first row when row 0 went.
    const int newRow = qMax(row - 1, 0);
    if (jumpsChanged)
    {
        // The cleared jumps show in a refilled table.
        UpdateShow(newRow);
    }
    else
    {
        // The guard keeps removeRow and setCurrentCell from reaching OnSelChanged through the
        // selection signal.
        pTableWnd->removeRow(row);
        RenumberLive(row);
        if (pTableWnd->rowCount() > 0)
            pTableWnd->setCurrentCell(newRow, 0);
        // With bNotify false the caller refreshes later, as the drops do through AddItem.
        if (bNotify)
            OnSelChanged();
    }
    if (bNotify)
        SetModified();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Toolbar and columns

void CSceneListWnd::SetToolBarPosition(int code)
{
    // Nothing happens before the layout exists or when the position is unchanged.
    if (!pLayout || code == nToolBarPosition)
        return;
    // GTPlaceToolBar returns the position now in effect.
    nToolBarPosition = GTPlaceToolBar(pLayout, pToolBar, pTableWnd, nToolBarPosition, code);
}

void CSceneListWnd::UpdateToolBar()
{
    // While playing, StartPlaying and StopPlaying set the action states.
    if (!pShow || pShow->bPlaying)
        return;
    CScene* scene = CurItem();
    ToolAction(ActRemove)->setEnabled(scene);
    ToolAction(ActCut)->setEnabled(scene);
    ToolAction(ActCopy)->setEnabled(scene);
    // Play needs a playable current entry and no effect mode.
    ToolAction(ActPlay)->setEnabled(scene && CShow::IsPlayable(scene) && !pShow->bEffectMode);
    // The clipboard is shared by both panels, which is why Cut and Copy refresh the other toolbar
    // too.
    ToolAction(ActPaste)->setEnabled(pShow->pClipboardScene);
}

void CSceneListWnd::StartPlaying()
{
    // The disabled table reads with the disabled text colour set in the table's palette.
    pTableWnd->setEnabled(false);
    for (eAction action : {ActAdd, ActRemove, ActCut, ActCopy, ActPaste})
        ToolAction(action)->setEnabled(false);
    // Play doubles as Stop: PlayItem stops while the show plays.
    ToolAction(ActPlay)->setIcon(QIcon(QLatin1String(GTPictures::Stop)));
}

void CSceneListWnd::StopPlaying()
{
    pTableWnd->setEnabled(true);
    for (eAction action : {ActAdd, ActRemove, ActCut, ActCopy, ActPaste})
        ToolAction(action)->setEnabled(true);
    ToolAction(ActPlay)->setIcon(QIcon(QLatin1String(GTPictures::Play)));
}

void CSceneListWnd::UpdateLanguage()
{
    static const int tips[ActCount] = {TxtAdd, TxtRemove, TxtPlay, TxtCut, TxtCopy, TxtPaste};
    for (int c = 0; c < ColumnCount(); ++c)
    {
        actionArray[c]->setText(HeaderText(Kind(c)));
        if (QTableWidgetItem* header = pTableWnd->horizontalHeaderItem(c))
            header->setText(HeaderText(Kind(c)));
    }
    for (int a = 0; a < ActCount; ++a)
    {
        ToolAction(eAction(a))->setText(CGTTranslate::GetGTWord(tips[a]));
        ToolAction(eAction(a))->setToolTip(CGTTranslate::GetGTWord(tips[a]));
    }
    // Refilled so the cell texts follow the new language too.
    UpdateShow(pTableWnd->currentRow());
}

// Every column's toggle is listed, whichever column was clicked.
void CSceneListWnd::OnMenuTable(int, QPoint point)
{
    QMenu menu(this);
    for (int c = 0; c < ColumnCount(); ++c)
        menu.addAction(actionArray[c]);
    menu.exec(point);
}

void CSceneListWnd::OnHideShowColumn()
{
    // The sender's place in actionArray is its column; tool actions give an index of ColumnCount
    // or more and are refused.
    const int column = int(actionArray.indexOf(qobject_cast<QAction*>(sender())));
    if (column < 0 || column >= ColumnCount())
        return;
    bool* flags = ColumnFlags();
    if (pTableWnd->isColumnHidden(column))
    {
        pTableWnd->setColumnHidden(column, false);
        pTableWnd->SetDefaultColumnsSize();
        actionArray[column]->setChecked(true);
        // The saved flag follows, so the column shows again next time.
        if (flags)
            flags[column] = true;
        return;
    }
    // Counts the visible columns.
    int visible = 0;
    for (int c = 0; c < ColumnCount(); ++c)
        visible += pTableWnd->isColumnHidden(c) ? 0 : 1;
    if (visible <= 1)
    {
        // The last visible column stays.
        actionArray[column]->setChecked(true);
        return;
    }
    pTableWnd->setColumnHidden(column, true);
    pTableWnd->SetDefaultColumnsSize();
    actionArray[column]->setChecked(false);
    if (flags)
        flags[column] = false;
}

// ---------------------------------------------------------------------------------------------
// Selection and cell edits

void CSceneListWnd::OnTableSelChanged()
{
    // The panel's own changes reselect once they are done.
    if (!bUpdating)
        OnSelChanged();
}

void CSceneListWnd::OnSelChanged()
{
    if (!pShow)
        return;
    // The show has one current entry, set from whichever list changed selection last.
    pShow->pCurScene = CurItem();
    if (CStepsWnd* steps = StepsWnd())
        steps->UpdateScene(0);
    if (bProgram && pMainWnd)
        pMainWnd->UpdateActivChannels();
    UpdateToolBar();
}

void CSceneListWnd::OnCelChanged(int iRow, int iColumn)
{
    QTableWidgetItem* item = pTableWnd->item(iRow, iColumn);
    const QList<CScene*>& list = *List();
    // The panel's own writes and rows outside the list are ignored.
    if (bUpdating || !item || iRow < 0 || iRow >= list.size())
        return;
    // The edit belongs to the entry of the edited row.
    CScene* scene = list[iRow];
    // The guard keeps the setText calls below from coming back here.
    const CFlagGuard updating(bUpdating);
    bool changed = false;
    switch (Kind(iColumn))
    {
    case ColName:
        scene->strName = item->text();
        changed = true;
        break;
    case ColFade:
        changed = EditFade(scene, item->text());
        // Rewritten from the entry: rejected input goes back to the stored value, accepted input
        // shows in its stored form.
        item->setText(scene->GetStrFade());
        break;
    case ColLoops:
        changed = EditLoops(scene, iRow, item->text());
        item->setText(scene->GetStrLoop());
        // A loop change changes the length and may change Play.
        SetLenItem(scene, iRow);
        UpdateToolBar();
        break;
    case ColJump:
        // The jump delegate puts its chosen code in UserRole.
        changed = EditJump(scene, iRow, item->data(Qt::UserRole));
        // The target travels with one edit only; the cell keeps the text.
        item->setData(Qt::UserRole, QVariant());
        item->setText(scene->GetStrJump());
        break;
    case ColLen:
    case ColKey:
    case ColLive:
        // These cells can't be typed in; a change is still marked modified.
        changed = true;
        break;
    }
    if (changed)
        SetModified();
}

bool CSceneListWnd::EditFade(CScene* scene, const QString& text)
{
    int ms = 0;
    // Unparsable text or an unchanged fade changes nothing.
    if (!GTParseTime(text, ms) || ms == scene->nFade)
        return false;
    scene->nFade = ms;
    return true;
}

bool CSceneListWnd::EditLoops(CScene* scene, int row, const QString& text)
{
    int loops = 0;
    // The "always loop" word stands for 0 loops.
    if (text != CGTTranslate::GetGTWord(TxtAlwaysLoop))
    {
        QString count = text;
        // Strips the word that follows the count, so "3 " plus the loops word gives "3".
        count.remove(QStringLiteral(" %1").arg(CGTTranslate::GetGTWord(TxtLoops)), Qt::CaseSensitive);
        bool ok = false;
        loops = count.toInt(&ok, 10);
        // The count is kept as a short, so it must lie between 0 and SHRT_MAX.
        if (!ok || loops < 0 || loops > SHRT_MAX)
            return false;
    }
    const bool changed = scene->nLoops != loops;
    scene->nLoops = short(loops);
    // A scene that loops for ever never gets to its jump.
    if (loops == 0 && (scene->bAutoJump || scene->pJumpScene))
    {
        scene->bAutoJump = false;
        scene->pJumpScene = nullptr;
        scene->nJump = -1;
        // The program table has no jump cell.
        if (QTableWidgetItem* jump = bProgram ? nullptr : pTableWnd->item(row, Column(ColJump)))
            jump->setText(QString());
        return true;
    }
    return changed;
}

bool CSceneListWnd::EditJump(CScene* scene, int row, const QVariant& target)
{
    bool ok = false;
    const int code = target.toInt(&ok);
    const QList<CScene*>& list = *List();
    // A scene that loops for ever can take no jump.
    if (!ok || scene->nLoops == 0)
        return false;
    // The delegate's two special codes set or clear bAutoJump with no target; any other code is a
    // list index.
    if (code == CComboJumpDelegate::kNextJump)
    {
        scene->bAutoJump = true;
        scene->pJumpScene = nullptr;
        scene->nJump = -1;
    }
    else if (code == CComboJumpDelegate::kNoJump)
    {
        scene->bAutoJump = false;
        scene->pJumpScene = nullptr;
        scene->nJump = -1;
    }
    else if (code >= 0 && code < list.size() && code != row)
    {
        scene->bAutoJump = false;
        scene->pJumpScene = list[code];
        scene->nJump = code;
    }
    else
        return false;
    return true;
}

void CSceneListWnd::OnCelDoubleClicked(int iRow, int iColumn)
{
    CScene* scene = CurItem();
    QTableWidgetItem* cell = pTableWnd->item(iRow, iColumn);
    // Only the Key column opens the dialog; the other cells are edited in place.
    if (bUpdating || Kind(iColumn) != ColKey || !scene || !cell)
        return;
    // The guard keeps table changes made while the dialog runs out of OnCelChanged.
    const CFlagGuard updating(bUpdating);
    CSceneKeyDlg dialog(scene, this);
    // MIDI learn reaches the dialog through the main window while it runs.
    if (pMainWnd)
        pMainWnd->pSceneKeyDlg = &dialog;
    // Modal before it shows: a window made modal once visible would not block the others.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    dialog.activateWindow();
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (pMainWnd)
        pMainWnd->pSceneKeyDlg = nullptr;
    if (!accepted)
        return;
    // On OK the dialog has written the trigger into the entry.
    cell->setText(scene->GetStrTrigger());
    // Scenes keep their shortcuts and MIDI triggers their own; programs may share them.
    if (!bProgram)
        pTableWnd->CheckFreeTriggers(scene);
    SetModified();
}

void CSceneListWnd::OnCheckLive(int state)
{
    const QList<CScene*>& list = *List();
    // The row comes from the box's property; with no sender nothing is done.
    const int index = sender() ? sender()->property(kLiveIndex).toInt() : -1;
    if (index < 0 || index >= list.size())
        return;
    list[index]->bLive = state == Qt::Checked;
    SetModified();
}

// ---------------------------------------------------------------------------------------------
// Toolbar actions

void CSceneListWnd::NewItem()
{
    if (!pShow)
        return;
    const int n = pTableWnd->rowCount();
    // Example: with four rows the new entry is named with the translated word and 5.
    const QString name =
        QStringLiteral("%1 %2").arg(CGTTranslate::GetGTWord(bProgram ? TxtProgram : TxtScene)).arg(n + 1);
    CScene* scene = bProgram ? pShow->AddProgram(n, name) : pShow->AddScene(n, name);
    // The first entry keeps what the stage shows; later ones start dark unless Control is held.
    const bool resetLevels =
        List()->size() > 1 && !(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier);
    if (resetLevels)
    {
        AddItem(n, scene, true);
        return;
    }
    // Selecting the new entry refreshes its steps panel, which rewrites the stage from the entry's
    // (missing) step: the levels the user set are put back afterwards.
    std::vector<std::array<uchar, DMX_UNIVERSE_SIZE>> kept(size_t(qMax(0, pShow->nNbUniverses)));
    for (size_t u = 0; u < kept.size(); ++u)
        std::copy_n(pShow->workDmxArray[u], DMX_UNIVERSE_SIZE, kept[u].begin());
    AddItem(n, scene, false);
    // Bounded by both counts in case the number of universes changed meanwhile.
    for (size_t u = 0; u < kept.size() && int(u) < pShow->nNbUniverses; ++u)
        std::copy(kept[u].begin(), kept[u].end(), pShow->workDmxArray[u]);
    // Sends the restored levels.
    pShow->UpdateDmxLevels(false);
}

void CSceneListWnd::DelItem()
{
    const int row = pTableWnd->currentRow();
    // With no current row nothing is removed.
    if (row >= 0)
        RemoveItem(row, true, true);
}

void CSceneListWnd::PlayItem()
{
    if (!pShow || pShow->bEffectMode)
        return;
    if (pShow->bPlaying)
    {
        // While playing, the Play action stops the show.
        pShow->StopPlaying(nullptr, false);
        return;
    }
    CScene* scene = CurItem();
    if (!scene)
        return;
    // Playing starts from this panel's current entry; bProgram says which list.
    pShow->pCurScene = scene;
    pShow->StartPlaying(bProgram, false);
}

void CSceneListWnd::CutItem()
{
    if (!pShow)
        return;
    // The old clipboard entry is deleted. The cut entry itself becomes the clipboard, so
    // RemoveItem keeps it alive with bDelete false.
    delete pShow->pClipboardScene;
    pShow->pClipboardScene = CurItem();
    if (!pShow->pClipboardScene)
        return;
    RemoveItem(pTableWnd->currentRow(), false, true);
    // This panel's toolbar is refreshed by RemoveItem; the other panel's Paste follows the shared
    // clipboard.
    if (CSceneListWnd* other = OtherWnd())
        other->UpdateToolBar();
}

void CSceneListWnd::CopyItem()
{
    if (!pShow)
        return;
    delete pShow->pClipboardScene;
    pShow->pClipboardScene = nullptr;
    if (CScene* scene = CurItem())
        pShow->pClipboardScene = new CScene(*scene, scene->strName);
    UpdateToolBar();
    if (CSceneListWnd* other = OtherWnd())
        other->UpdateToolBar();
}

void CSceneListWnd::PasteItem()
{
    if (!pShow || !pShow->pClipboardScene)
        return;
    CScene* clipboard = pShow->pClipboardScene;
    const int n = pTableWnd->rowCount();
    // The clipboard stays, so pasting can repeat, each paste with a free name, into either list.
    CScene* copy = new CScene(*clipboard, bProgram ? pShow->GetProgramName(clipboard->strName)
                                                   : pShow->GetSceneName(clipboard->strName));
    if (bProgram)
        pShow->AddProgram(n, copy);
    else
    {
        pShow->AddScene(n, copy);
        // A copy jumps only to a scene of the list.
        pShow->CheckJumpScene(copy);
    }
    // Pasting leaves the stage levels as they are.
    AddItem(n, copy, false);
}
