/*
 * Scene tables of the stand-alone page, and the delegates that paint their cells. Each table keeps
 * its scenes in rowScenes, and SceneAt reads it so that a delegate finds a cell's scene by row.
 * The colour delegate fills the scene colour under the normal text; the properties delegate draws
 * fade, loops, jump and one icon per set trigger. Drags between the page's two tables are
 * coordinated through the page's nDragSource: startDrag sets 2 for the memory table and 1 for the
 * other. A table accepts only a drag its partner started, and the drop asks the page to move its
 * current scene into or out of memory.
 */
#include "interfaces/standalone/satablewnd.h"

#include "base/picturenames.h"
#include "interfaces/standalone/standalonewnd.h"
#include "model/scene.h"
#include "model/show.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QPainter>

namespace
{
// The pictures of the properties cell, loaded once.
struct CPropertyPictures
{
    QPixmap fade{QLatin1String(GTPictures::SaFade)};
    QPixmap loop{QLatin1String(GTPictures::SaLoop)};
    QPixmap jump{QLatin1String(GTPictures::SaJump)};
    QPixmap button{QLatin1String(GTPictures::SaSmallButton)};
    QPixmap remote{QLatin1String(GTPictures::SaRemote)};
    QPixmap contact{QLatin1String(GTPictures::SaContact)};
    QPixmap dmxIn{QLatin1String(GTPictures::SaDmxIn)};
    QPixmap repeat{QLatin1String(GTPictures::SaRepeat)};
    QPixmap clock{QLatin1String(GTPictures::SaClock)};
    QFont font{QStringLiteral("Arial"), 8};
};

// Loaded on first use and shared by every delegate.
const CPropertyPictures& Pictures()
{
    static const CPropertyPictures pictures;
    return pictures;
}

// The scene of the row a delegate paints, from its table's row list.
CScene* SceneOfCell(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Works only when the view painting the cell is a CSaTableWnd. Otherwise, or for a row past
    // rowScenes, it gives null, and the delegates then paint no scene.
    const auto* table = qobject_cast<const CSaTableWnd*>(option.widget);
    return table ? table->SceneAt(index.row()) : nullptr;
}
} // namespace

// Fills the whole cell first, so a row without a scene is still painted. Text and icons sit at
// fixed offsets from the left: fade at 4 and 20, loops at 74 and 90, jump at 110. The trigger
// icons step by 20 pixels from the right edge, so they follow the cell however wide it stretches.
void DrawProperties(CScene* scene, QPainter* painter, const QStyleOptionViewItem& option, const QColor& color)
{
    const QRect& cell = option.rect;
    if (option.state & QStyle::State_Selected)
    {
        // The window is active: Active colours. It is inactive but enabled: Inactive. Anything
        // else: Disabled.
        const QPalette::ColorGroup group = option.state & QStyle::State_Active    ? QPalette::Active
                                           : option.state & QStyle::State_Enabled ? QPalette::Inactive
                                                                                  : QPalette::Disabled;
        painter->fillRect(cell, option.palette.brush(group, QPalette::Highlight));
    }
    else
        painter->fillRect(cell, color);
    if (!scene)
        return;
    const CPropertyPictures& pictures = Pictures();
    painter->save();
    painter->setFont(pictures.font);
    const int left = cell.left();
    const int top = cell.top() + 1;
    const int right = cell.right();
    const int align = Qt::AlignLeft | Qt::AlignVCenter;
    painter->drawPixmap(left + 4, top, pictures.fade);
    painter->drawText(cell.translated(20, 1), align, scene->GetStrFadeLive());
    painter->drawPixmap(left + 74, top, pictures.loop);
    // A loop count below 1 is shown as oo rather than as a number.
    painter->drawText(cell.translated(90, 1), align,
                      scene->nLoops < 1 ? QStringLiteral("oo") : QString::number(scene->nLoops));
    if (scene->bAutoJump || scene->pJumpScene)
        painter->drawPixmap(left + 110, top, pictures.jump);
    const CTrigger& trigger = scene->saTrigger;
    // Button and contact use -1 for none, so 0 is a set trigger; remote and DMX-in channel use 0
    // for none.
    if (trigger.nButton >= 0)
        painter->drawPixmap(right - 118, top, pictures.button);
    if (trigger.ucRemote != 0)
        painter->drawPixmap(right - 98, top, pictures.remote);
    if (trigger.nContact >= 0)
        painter->drawPixmap(right - 78, top, pictures.contact);
    if (trigger.ucInChan != 0)
        painter->drawPixmap(right - 58, top, pictures.dmxIn);
    if (trigger.bRepeat)
        painter->drawPixmap(right - 38, top, pictures.repeat);
    if (trigger.bStart)
        painter->drawPixmap(right - 18, top, pictures.clock);
    painter->restore();
}

void CSaSceneColorDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    // The scene colour goes down before the base paint, so the standard text and selection are
    // drawn over it.
    if (CScene* scene = SceneOfCell(option, index); scene && pShow)
        painter->fillRect(option.rect, pShow->GetSaSceneColor(scene));
    QStyledItemDelegate::paint(painter, option, index);
}

void CSaScenePropertiesDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    // Paints the cell entirely itself; with no scene or no show the fill is white.
    CScene* scene = SceneOfCell(option, index);
    DrawProperties(scene, painter, option,
                   scene && pShow ? pShow->GetSaSceneColor(scene) : QColor(Qt::white));
}

// ---------------------------------------------------------------------------------------------

CSaTableWnd::CSaTableWnd(bool memory, QWidget* parent)
    : QTableWidget(0, 3, parent), bMemory(memory), pStandAloneWnd(qobject_cast<CStandAloneWnd*>(parent))
{
    setAlternatingRowColors(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setMinimumSectionSize(20);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultSectionSize(100);
    horizontalHeader()->setMinimumSectionSize(20);
    // The third column starts at 235 pixels and, as the last section, stretches to the table's
    // fixed 480-pixel width.
    horizontalHeader()->resizeSection(2, 235);
    setFixedWidth(480);
}

CScene* CSaTableWnd::SceneAt(int row) const
{
    // An out-of-range row gives null rather than failing, so a delegate may ask for any row.
    return row >= 0 && row < rowScenes.size() ? rowScenes[row] : nullptr;
}

void CSaTableWnd::startDrag(Qt::DropActions supportedActions)
{
    if (!pStandAloneWnd)
        return;
    // The base startDrag blocks until the drag is dropped or cancelled, so the flag covers exactly
    // this drag.
    pStandAloneWnd->nDragSource = bMemory ? 2 : 1;
    QTableWidget::startDrag(supportedActions);
    // The drag is over, wherever it ended: a later drag from outside must not pass for one of ours.
    pStandAloneWnd->nDragSource = 0;
}

bool CSaTableWnd::FromOtherTable(const QDropEvent* event) const
{
    // The memory table accepts only 1 and the other table only 2, so a drag back onto its own
    // table is refused.
    if (!pStandAloneWnd || pStandAloneWnd->nDragSource != (bMemory ? 1 : 2))
        return false;
    // Within this program the source is known: it must be the page's other table.
    if (const QObject* source = event->source())
    {
        const auto* table = qobject_cast<const CSaTableWnd*>(source);
        return table && table != this && table->pStandAloneWnd == pStandAloneWnd;
    }
    return true;
}

void CSaTableWnd::dragEnterEvent(QDragEnterEvent* event)
{
    if (FromOtherTable(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CSaTableWnd::dragMoveEvent(QDragMoveEvent* event)
{
    if (FromOtherTable(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CSaTableWnd::dropEvent(QDropEvent* event)
{
    // The payload is not read: what moves is the page's current scene, the row the drag started from.
    const bool accepted = FromOtherTable(event);
    // The flag is cleared as soon as a drop arrives, whether or not it is accepted; the source's
    // startDrag clears it again on return.
    if (pStandAloneWnd)
        pStandAloneWnd->nDragSource = 0;
    if (!accepted)
    {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The target's bMemory gives the scene's new place: a drop on the memory table passes true.
    pStandAloneWnd->SetCurSceneMemory(bMemory);
}
