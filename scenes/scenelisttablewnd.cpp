/*
 * The table of one scene or program list: it sets up row dragging, single-row selection and a
 * tinted alternate row colour, green for programs and blue for scenes. A drag records its kind and
 * list position in the main window: nDragSource is 1 for a scene and 2 for a program, and
 * nDragIndex is the row. startDrag clears both once the drag returns. dropEvent reads them and
 * hands the drop to DropOwn when the dragged kind matches this table, else to DropOther. Both
 * either move the entry (remove it, then add it at DropRow) or, with Control held, add a copy
 * under a free name, and then let the panel's AddItem show it. CheckFreeTriggers rewrites the Key
 * cells of the scenes whose triggers the show has cleared.
 */
#include "scenes/scenelisttablewnd.h"

#include "model/flagguard.h"
#include "model/scene.h"
#include "model/show.h"
#include "scenes/scenelistheaderview.h"
#include "scenes/scenelistwnd.h"
#include "scenes/stepstablewnd.h"
#include "scenes/stepswnd.h"
#include "widgets/panelhost.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

// Starts with no rows and with the panel's column count; pScenesWnd gives the list, the kind and
// the column mapping.
CSceneListTableWnd::CSceneListTableWnd(CSceneListWnd* parent)
    : QTableWidget(0, parent->ColumnCount(), parent), pScenesWnd(parent)
{
    // The panel casts horizontalHeader() to CSceneListHeaderView to connect menuHeader, so the
    // header must stay of that class.
    setHorizontalHeader(new CSceneListHeaderView(Qt::Horizontal));
    setAlternatingRowColors(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(20);
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultSectionSize(97);
    horizontalHeader()->setMinimumSectionSize(20);
    QPalette colours = palette();
    const QBrush alternate(parent->bProgram ? QColor(180, 255, 180) : QColor(180, 180, 255));
    // The tint goes into all three groups, so it stays while the window is inactive or the table
    // is disabled during playback.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setBrush(group, QPalette::AlternateBase, alternate);
    // While playback locks the table its rows must still read on the coloured ones.
    colours.setColor(QPalette::Disabled, QPalette::Text, QColor(90, 90, 110));
    setPalette(colours);
}

CSceneListTableWnd::~CSceneListTableWnd() = default;

void CSceneListTableWnd::SetDefaultColumnsSize()
{
    // One width per column position. The program table has no Jump column, so its list is one
    // shorter.
    static const int sceneWidths[7] = {97, 110, 97, 97, 110, 40, 20};
    static const int programWidths[6] = {97, 117, 97, 174, 60, 20};
    const int* widths = pScenesWnd->bProgram ? programWidths : sceneWidths;
    // Hidden columns get their width too, so a column shown again comes back at its default width.
    for (int c = 0; c < pScenesWnd->ColumnCount(); ++c)
        setColumnWidth(c, widths[c]);
}

int CSceneListTableWnd::WholeWidth() const
{
    const QHeaderView* header = horizontalHeader();
    // Starts from the frame on both sides plus the vertical scroll bar.
    int width = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    int last = -1;
    for (int c = 0; c < columnCount(); ++c)
    {
        if (isColumnHidden(c))
            continue;
        // A column's width is added only once the next visible column is found, so the last
        // visible one is held back. Example: with 0, 1 and 2 visible and 3 hidden, sections 0 and
        // 1 add their sizes and 2 adds its size hint.
        if (last >= 0)
            width += header->sectionSize(last);
        last = c;
    }
    // The last section is stretched over whatever is left, so its own width says nothing: it asks
    // for room for its header text.
    if (last >= 0)
        width += header->sectionSizeHint(last);
    return width;
}

void CSceneListTableWnd::BeginDrag()
{
    if (!pMainWnd)
        return;
    // These codes are what dropEvent tells apart.
    pMainWnd->nDragSource = pScenesWnd->bProgram ? 2 : 1;
    // -1 when the current row has no entry; both drop paths refuse a negative index.
    pMainWnd->nDragIndex = pScenesWnd->CurItem() ? currentRow() : -1;
}

void CSceneListTableWnd::startDrag(Qt::DropActions supportedActions)
{
    // Must run before the base call, because that call runs the whole drag, drop included, and
    // returns only when the drag is over.
    BeginDrag();
    // The drop, if any, is over when the drag returns: a drag let go anywhere else must not be
    // taken for a row by a later drop.
    QTableWidget::startDrag(supportedActions);
    if (pMainWnd)
    {
        pMainWnd->nDragSource = 0;
        pMainWnd->nDragIndex = -1;
    }
}

void CSceneListTableWnd::keyPressEvent(QKeyEvent* event)
{
    // Ignored keys travel up to the panel, which ignores them too, so they reach the main window.
    if (CStepsTableWnd::IsStepsKey(event->key(), event->modifiers()))
    {
        event->ignore();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void CSceneListTableWnd::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags started by one of the list tables have a source recorded; any other drag finds 0
    // and is refused.
    if (pMainWnd && pMainWnd->nDragSource != 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void CSceneListTableWnd::dragMoveEvent(QDragMoveEvent* event)
{
    // The base scrolls and draws the drop mark; whether the drop is taken is ours to say.
    QTableWidget::dragMoveEvent(event);
    if (pMainWnd && pMainWnd->nDragSource != 0)
        event->accept();
    else
        event->ignore();
}

void CSceneListTableWnd::dropEvent(QDropEvent* event)
{
    const int source = pMainWnd ? pMainWnd->nDragSource : 0;
    // Any other code means no list drag is in progress.
    if (source != 1 && source != 2)
    {
        event->ignore();
        return;
    }
    // Example: a scene (source 1) dropped on the program table goes to DropScene, which sends it
    // to DropOther because this table holds programs.
    const bool taken = source == 1 ? DropScene(event) : DropProgram(event);
    // Cleared whatever the result, so a refused drop leaves no stale row either.
    pMainWnd->nDragSource = 0;
    pMainWnd->nDragIndex = -1;
    if (taken)
    {
        // Taken as a copy: the source table must not remove the dragged row itself, the panels
        // have already moved it.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
    else
        event->ignore();
}

bool CSceneListTableWnd::DropScene(QDropEvent* event)
{
    // A scene dropped on the scene table is a reorder; dropped on the program table it changes
    // kind.
    return pScenesWnd->bProgram ? DropOther(event) : DropOwn(event);
}

bool CSceneListTableWnd::DropProgram(QDropEvent* event)
{
    return pScenesWnd->bProgram ? DropOwn(event) : DropOther(event);
}

int CSceneListTableWnd::DropRow(const QPoint& point) const
{
    const int row = rowAt(point.y());
    // rowAt gives -1 below the last row, so the entry is appended. Example: a drop on row 2 gives
    // 3; a drop on an empty table gives 0.
    return row >= 0 ? row + 1 : int(pScenesWnd->List()->size());
}

bool CSceneListTableWnd::DropOwn(QDropEvent* event)
{
    if (!pShow || !pMainWnd)
        return false;
    const bool program = pScenesWnd->bProgram;
    QList<CScene*>& list = *pScenesWnd->List();
    const int index = pMainWnd->nDragIndex;
    // The recorded row must still lie inside the list.
    if (index < 0 || index >= list.size())
        return false;
    int target = DropRow(event->position().toPoint());
    // Dropping on the row just above the dragged one gives a target equal to its own position, so
    // nothing is done.
    if (target == index)
        return false;
    CScene* scene = list[index];
    // With Control the original stays in place and a copy under a free name from the show is
    // added.
    if (event->modifiers() & Qt::ControlModifier)
        scene = new CScene(*scene, program ? pShow->GetProgramName(scene->strName)
                                           : pShow->GetSceneName(scene->strName));
    else
    {
        // bDelete false keeps the object alive for re-adding. bNotify false skips the selection
        // refresh and the modified mark, which AddItem does afterwards.
        if (!pScenesWnd->RemoveItem(index, false, false))
            return false;
        // The removal moved the later rows up by one. Example: index 1 dropped on row 4 gives
        // target 5, which becomes 4 and lands right after the row it was dropped on.
        if (index < target)
            --target;
    }
    // The show's list takes the entry before the table row, because AddItem's selection refresh
    // reads the current entry from that list.
    if (program)
        pShow->AddProgram(target, scene);
    else
        pShow->AddScene(target, scene);
    pScenesWnd->AddItem(target, scene, false);
    return true;
}

bool CSceneListTableWnd::DropOther(QDropEvent* event)
{
    if (!pShow || !pMainWnd)
        return false;
    const bool program = pScenesWnd->bProgram;
    // The dragged entry sits in the other kind's list of the show.
    QList<CScene*>& from = program ? pShow->sceneArray : pShow->programArray;
    const int index = pMainWnd->nDragIndex;
    if (index < 0 || index >= from.size())
        return false;
    // No shift is needed, because the entry leaves a different list.
    const int target = DropRow(event->position().toPoint());
    CScene* scene = from[index];
    CSceneListWnd* other = pScenesWnd->OtherWnd();
    if (event->modifiers() & Qt::ControlModifier)
    {
        scene = new CScene(*scene, program ? pShow->GetProgramName(scene->strName)
                                           : pShow->GetSceneName(scene->strName));
        // A copy that becomes a scene makes the other scenes give up its shortcut and MIDI
        // trigger.
        if (!program)
            CheckFreeTriggers(scene);
    }
    else
    {
        // A program that becomes a scene keeps its triggers: the scenes give them up.
        if (!program)
            CheckFreeTriggers(scene);
        bool removed = false;
        if (other)
            removed = other->RemoveItem(index, false, false);
        else
        {
            // RemoveScene needs the flag, but with no other panel there is no table to refill.
            bool jumpsChanged = false;
            removed =
                program ? pShow->RemoveScene(index, jumpsChanged, false) : pShow->RemoveProgram(index, false);
        }
        if (!removed)
            return false;
    }
    if (program)
        pShow->AddProgram(target, scene);
    else
        pShow->AddScene(target, scene);
    pScenesWnd->AddItem(target, scene, false);
    // The other steps panel showed the entry that left its list.
    if (other && other->StepsWnd())
        other->StepsWnd()->UpdateScene(-1);
    return true;
}

void CSceneListTableWnd::CheckFreeTriggers(CScene* scene)
{
    // Only a scene with a live trigger can clash with others.
    if (!pShow || !scene || !scene->HasLiveTrigger())
        return;
    QList<int> changed;
    // The show fills changed with the indices of the scenes whose triggers it cleared.
    pShow->CheckFreeTriggers(scene, changed);
    const int keyColumn = pScenesWnd->Column(CSceneListWnd::ColKey);
    // Rewriting the cells under the flag keeps OnCelChanged from taking them for user edits.
    const CFlagGuard updating(pScenesWnd->bUpdating);
    for (int index : changed)
    {
        QTableWidgetItem* cell = item(index, keyColumn);
        // Called only for the scene table here, so a scene index is also its row.
        if (cell && index < pShow->sceneArray.size())
            cell->setText(pShow->sceneArray[index]->GetStrTrigger());
    }
}
