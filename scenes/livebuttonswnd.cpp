/*
 * Draws the live board's grid of scene or program buttons and turns clicks, shortcuts and drags on
 * it into playing and moving. Init reads the settings, UpdateRects gives each live, playable list
 * entry a cell from its stored nPosition, and Render paints only the visible part into a back
 * buffer that paintEvent copies to the screen. buttonArray and rectArray run in parallel (a list
 * index and a cell per button), while playArray holds the list indexes drawn as playing.
 * PlayScene, StopScene and ClearPlayingScenes maintain playArray, and a shift-drag swaps a button
 * with whatever holds the target cell.
 */
#include "scenes/livebuttonswnd.h"

#include "base/picturenames.h"
#include "files/inifile.h"
#include "files/picturefile.h"
#include "model/show.h"
#include "scenes/soundplayer.h"
#include "widgets/panelhost.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QFile>
#include <QFont>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>

namespace
{
// The pictures and fonts of the panes, made on first use and shared by both panes for the life of
// the process.
struct LivePaneArt
{
    // Each three-entry array is indexed by SizeIndex: 0 for the default size, 1 for small, 2 for
    // big.
    QPixmap gridOff[3]; // free cells while dragging, by button size
    QPixmap gridOn[3];  // the target cell
    QPixmap sceneDrag[3];
    QPixmap programDrag[3];
    QPixmap fade, loop, jump, button, remote, contact;
    QFont nameFont{QStringLiteral("Arial"), 14};
    QFont infoFont{QStringLiteral("Arial"), 12};
};

const LivePaneArt& Art()
{
    // Loaded on the first call, not when the program starts.
    static const LivePaneArt* art = []
    {
        auto* a = new LivePaneArt;
        for (int size = 0; size < 3; ++size)
        {
            a->gridOff[size].load(QLatin1String(GTPictures::LiveGridOff[size]));
            a->gridOn[size].load(QLatin1String(GTPictures::LiveGridOn[size]));
            a->sceneDrag[size].load(QLatin1String(GTPictures::LiveButtons[size][0]));
            a->programDrag[size].load(QLatin1String(GTPictures::LiveButtons[size][1]));
        }
        a->fade.load(QLatin1String(GTPictures::LiveFade));
        a->loop.load(QLatin1String(GTPictures::LiveLoop));
        a->jump.load(QLatin1String(GTPictures::LiveJump));
        a->button.load(QLatin1String(GTPictures::SaButtonLive));
        a->remote.load(QLatin1String(GTPictures::SaRemoteLive));
        a->contact.load(QLatin1String(GTPictures::SaContactLive));
        return a;
    }();
    return *art;
}

int SizeIndex(eLiveButtonSize size)
{
    // Any other value, eLiveButtonDefault included, maps to 0.
    return size == eLiveButtonSmall ? 1 : size == eLiveButtonBig ? 2 : 0;
}

} // namespace

CLiveButtonsWnd::CLiveButtonsWnd(bool programs, QWidget* parent) : QWidget(parent), bPrograms(programs)
{
    setAcceptDrops(true);
}

CLiveButtonsWnd::~CLiveButtonsWnd()
{
    StopSound();
}

bool CLiveButtonsWnd::HasButton(const CScene* scene)
{
    // A button needs bLive and a scene the show counts as playable; a null scene has none.
    return scene && scene->bLive && CShow::IsPlayable(scene);
}

const QList<CScene*>& CLiveButtonsWnd::List() const
{
    // A static empty list, so callers may keep the reference while no show is loaded.
    static const QList<CScene*> none;
    if (!pShow)
        return none;
    return bPrograms ? pShow->programArray : pShow->sceneArray;
}

bool CLiveButtonsWnd::HasButton(int index) const
{
    const QList<CScene*>& list = List();
    return index >= 0 && index < list.size() && HasButton(list[index]);
}

int CLiveButtonsWnd::Columns() const
{
    // Whole cells only: a 500 px wide pane with 168 px buttons has 2 columns.
    return width() / nButtonWidth;
}

int CLiveButtonsWnd::Rows() const
{
    return height() / nButtonHeight;
}

void CLiveButtonsWnd::Init()
{
    // These defaults hold without a settings file: no background picture, and the current button
    // size.
    bool flag = false;
    QString path;
    int mode = 0;
    if (pIniFile)
    {
        flag = bPrograms ? pIniFile->bProgImage : pIniFile->bSceneImage;
        path = bPrograms ? pIniFile->strProgImage : pIniFile->strSceneImage;
        mode = bPrograms ? pIniFile->nProgImageMode : pIniFile->nSceneImageMode;
        bShowInfos = pIniFile->bLiveInfos;
        const int size = pIniFile->nButtonSize;
        // An unknown stored size falls back to the default, so SizeIndex and the cell table always
        // see a known value.
        nButtonSize =
            size == eLiveButtonSmall || size == eLiveButtonBig ? eLiveButtonSize(size) : eLiveButtonDefault;
    }
    if (flag && !path.isEmpty())
    {
        // The path comes from the settings file: read within sane bounds, never from a FIFO or a
        // device; a damaged or huge file gives no picture.
        pixBackground = GTLoadPixmap(path);
        nBackMode = mode;
        bBackImage = true;
    }
    else
        bBackImage = false;
    // Cell sizes by SizeIndex: default 168x88, small 168x48, big 208x108. The button is drawn 4 px
    // inside the cell on each side.
    static const QSize cells[3] = {{168, 88}, {168, 48}, {208, 108}};
    nButtonWidth = cells[SizeIndex(nButtonSize)].width();
    nButtonHeight = cells[SizeIndex(nButtonSize)].height();
    // A 48 px cell leaves no room for the info lines under the name.
    if (nButtonSize == eLiveButtonSmall)
        bShowInfos = false;
    // Room for one column plus the margins, so the layout never shrinks Columns() to 0.
    setMinimumWidth(nButtonWidth + 8);
    bInit = true;
    // Init forgets every playing mark; only a later start or jump sets them again.
    playArray.clear();
    UpdateRects();
}

void CLiveButtonsWnd::UpdateRects()
{
    buttonArray.clear();
    rectArray.clear();
    int bottom = 0;
    const QList<CScene*>& list = List();
    const int columns = Columns();
    // With no whole cell in the pane no button gets a cell, so clicks find none.
    if (!list.isEmpty() && columns >= 1 && Rows() >= 1)
    {
        for (int i = 0; i < list.size(); ++i)
        {
            CScene* scene = list[i];
            if (!HasButton(scene))
                continue;
            buttonArray.append(i);
            // A scene with no position yet asks the show to place it; any negative value is first
            // set to -1.
            if (scene->nPosition < 0 && pShow)
            {
                scene->nPosition = -1;
                bPrograms ? pShow->InitProgramPos(i) : pShow->InitScenePos(i);
            }
            // A position still negative after placing counts as cell 0. With 3 columns, position 7
            // is row 2, column 1: at (168, 176) for default cells.
            const int position = std::max(0, scene->nPosition);
            const int row = position / columns;
            const QRect cell((position % columns) * nButtonWidth, row * nButtonHeight, nButtonWidth,
                             nButtonHeight);
            rectArray.append(cell);
            bottom = std::max(bottom, cell.bottom() + 1);
        }
    }
    // With no buttons the previous minimum height stays; bottom is one past the lowest cell.
    if (bottom > 0)
        setMinimumHeight(bottom);
    UpdateBackground();
}

void CLiveButtonsWnd::UpdateBackground()
{
    // Only what can be seen is drawn, so that the buffer never grows with the pane's height.
    Render(visibleRegion().boundingRect());
    update();
}

void CLiveButtonsWnd::Render(const QRect& wanted)
{
    // Clipped to the widget; m_rcBuffer records what the buffer holds, for paintEvent's coverage
    // test.
    const QRect area = wanted & rect();
    m_rcBuffer = area;
    if (area.isEmpty())
    {
        // An empty area, as for a hidden pane, frees the buffer; paintEvent renders again when
        // something is wanted.
        pBackBuffer.reset();
        return;
    }
    pBackBuffer = std::make_unique<QPixmap>(area.size());
    QPainter painter(pBackBuffer.get());
    // Translated so that everything below draws in widget coordinates while landing at the
    // buffer's origin.
    painter.translate(-area.topLeft());
    painter.fillRect(area, QColor(220, 220, 220));
    DrawBackImage(painter);
    // Before Init only the background is drawn.
    if (!bInit)
        return;
    const LivePaneArt& art = Art();
    const int s = SizeIndex(nButtonSize);
    if (bDragging)
    {
        const int columns = Columns(), rows = Rows();
        // Rows start at the first one touching the area: area.top() 200 with 88 px rows starts at
        // row 2. Columns are all drawn, and the buffer clips them.
        for (int r = std::max(0, area.top() / nButtonHeight); r < rows && r * nButtonHeight <= area.bottom();
             ++r)
            for (int c = 0; c < columns; ++c)
                painter.drawPixmap(c * nButtonWidth + 4, r * nButtonHeight + 4, art.gridOff[s]);
    }
    const QList<CScene*>& list = List();
    for (int k = 0; k < buttonArray.size(); ++k)
    {
        const QRect& cell = rectArray[k];
        // Cells outside the area are skipped, as is an entry no longer in the list.
        if (!cell.intersects(area) || buttonArray[k] >= list.size())
            continue;
        CScene* scene = list[buttonArray[k]];
        scene->DrawButton(&painter, cell.adjusted(4, 4, -4, -4), nButtonSize,
                          playArray.contains(buttonArray[k]));
        DrawButtonInfos(painter, scene, cell);
    }
}

void CLiveButtonsWnd::DrawBackImage(QPainter& painter)
{
    if (!bBackImage || pixBackground.isNull())
        return;
    // Mode 1 fits the whole picture and keeps its aspect, mode 2 centres it unscaled, and any
    // other mode stretches it over the pane. The sizes are the whole widget's, so the picture
    // stays in place whichever area is rendered.
    const int W = width(), H = height();
    const int pw = pixBackground.width(), ph = pixBackground.height();
    switch (nBackMode)
    {
    case 1:
    {
        // Pane 800x400 and picture 400x400 give sx 2 and sy 1, so the width becomes 400 and the
        // picture sits at x 200 with bars on both sides.
        const double sx = double(W) / pw, sy = double(H) / ph;
        if (sx >= sy)
        {
            const int w = int(pw * sy);
            painter.drawPixmap(QRect((W - w) / 2, 0, w, H), pixBackground);
        }
        else
        {
            const int h = int(ph * sx);
            painter.drawPixmap(QRect(0, (H - h) / 2, W, h), pixBackground);
        }
        break;
    }
    case 2:
        // A picture larger than the pane gets negative offsets and shows its centre.
        painter.drawPixmap((W - pw) / 2, (H - ph) / 2, pixBackground);
        break;
    default:
        painter.drawPixmap(QRect(0, 0, W, H), pixBackground);
        break;
    }
}

void CLiveButtonsWnd::DrawButtonInfos(QPainter& painter, CScene* scene, const QRect& cell)
{
    const LivePaneArt& art = Art();
    const QRect text = cell.adjusted(10, 10, -10, -10);
    const int mid = (text.top() + text.bottom()) / 2;
    painter.setPen(Qt::black);
    painter.setFont(art.nameFont);
    // Without infos only the name is drawn, centred; when bDefaultButPic is set it keeps to the
    // upper part, ending 5 px below mid.
    if (!bShowInfos)
    {
        QRect name = text;
        if (scene->bDefaultButPic)
            name.setBottom(mid + 5);
        painter.drawText(name, Qt::AlignCenter, scene->strName);
        return;
    }
    const CTrigger& trigger = scene->saTrigger;
    // A keyboard shortcut, a MIDI type, a button, a remote or a contact each counts as a trigger.
    const bool hasTrigger = scene->nShortCut >= 0 || scene->nMidiType > 0 || trigger.nButton >= 0 ||
                            trigger.ucRemote != 0 || trigger.nContact >= 0;
    QRect name = text;
    // For a default cell at the origin the text spans 10 to 77 and mid is 43. Without a trigger
    // the name ends at 48; with one it ends at (10 + 48) / 2 = 29, leaving room for the trigger
    // line.
    name.setBottom(hasTrigger ? (text.top() + mid + 5) / 2 : mid + 5);
    painter.drawText(name, Qt::AlignCenter, scene->strName);
    painter.setFont(art.infoFont);
    if (hasTrigger)
    {
        // The trigger line sits right under the name, indented 8 px and moved down by the name's
        // height less one.
        QRect info = name.translated(8, name.bottom() - name.top());
        painter.drawText(info, Qt::AlignLeft | Qt::AlignTop, scene->GetStrTrigger());
        // Moved to the right edge; each indicator steps 16 px left for its number and 16 more for
        // its icon, so contact, remote and button read from right to left.
        info.translate(cell.width() - 20, 0);
        const auto indicator = [&](const QString& number, const QPixmap& icon)
        {
            info.translate(-16, 0);
            painter.drawText(info, Qt::AlignLeft | Qt::AlignVCenter, number);
            info.translate(-16, 0);
            painter.drawPixmap(info.left(), info.top(), icon);
        };
        if (trigger.nContact >= 0)
            indicator(QString::number(trigger.nContact + 1), art.contact);
        if (trigger.ucRemote != 0)
            indicator(QString::number(trigger.ucRemote), art.remote);
        if (trigger.nButton >= 0)
            indicator(QString::number(trigger.nButton + 1), art.button);
    }
    // The bottom line, 20 px high, holds the fade on the left and the loops on the right.
    QRect fade(QPoint(text.left() + 4, text.bottom() - 20), QPoint(text.right() + 4, text.bottom() - 1));
    painter.drawPixmap(fade.left(), fade.top(), art.fade);
    fade.translate(16, 0);
    painter.drawText(fade, Qt::AlignLeft | Qt::AlignVCenter, scene->GetStrFadeLive());
    // From near the right edge each item steps left, so the jump icon (only when a jump is set),
    // the loop count and the loop icon read right to left. An nLoops of 0 or less shows "oo".
    fade.translate(cell.width() - 60, 0);
    if (scene->bAutoJump || scene->pJumpScene)
    {
        painter.drawPixmap(fade.left(), fade.top(), art.jump);
        fade.translate(-22, 0);
    }
    painter.drawText(fade, Qt::AlignLeft | Qt::AlignVCenter,
                     scene->nLoops > 0 ? QString::number(scene->nLoops) : QStringLiteral("oo"));
    fade.translate(-16, 0);
    painter.drawPixmap(fade.left(), fade.top(), art.loop);
}

void CLiveButtonsWnd::paintEvent(QPaintEvent* event)
{
    // Scrolled or shown: render what is asked for when the buffer does not cover it, never more
    // than can be seen (all of it only for a pane drawn off screen).
    QRect wanted = event->rect() & rect();
    const QRect visible = visibleRegion().boundingRect();
    if (!visible.isEmpty())
        wanted = visible;
    // Rendered again only when the buffer misses part of the wanted rect, such as rows newly
    // scrolled into view.
    if (!m_rcBuffer.contains(wanted))
        Render(wanted);
    QPainter painter(this);
    if (pBackBuffer)
        painter.drawPixmap(m_rcBuffer.topLeft(), *pBackBuffer);
    // The target cell is drawn over the buffer here, so a drag move needs only update(), not a new
    // render.
    if (bDragging && rectTarget.isValid())
        painter.drawPixmap(rectTarget.left() + 4, rectTarget.top() + 4, Art().gridOn[SizeIndex(nButtonSize)]);
}

void CLiveButtonsWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Columns change with the width, so the cells are recomputed and the background rendered
    // again.
    UpdateRects();
}

// ---------------------------------------------------------------------------------------------
// Playing

void CLiveButtonsWnd::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    for (int k = 0; k < rectArray.size(); ++k)
    {
        if (!rectArray[k].contains(point))
            continue;
        // Shift starts a move; a plain click toggles, stopping a playing entry and starting any
        // other.
        if (event->modifiers() & Qt::ShiftModifier)
            StartDrag(k, point);
        else if (playArray.contains(buttonArray[k]))
            StopPlayingScene(buttonArray[k]);
        else
            StartPlayingScene(buttonArray[k]);
        return;
    }
}

void CLiveButtonsWnd::StartPlayingScene(int index)
{
    // -1 stands for the first button in list order.
    if (index == -1)
    {
        if (buttonArray.isEmpty())
            return;
        index = buttonArray.first();
    }
    const QList<CScene*>& list = List();
    if (!pShow || index < 0 || index >= list.size())
        return;
    // The scenes pane clears all its marks before a start; the programs pane keeps its other
    // marks.
    if (!bPrograms)
        ClearPlayingScenes();
    // pCurScene is set before StartPlaying; the mark and the sound follow only when it returns
    // true.
    pShow->pCurScene = list[index];
    if (pShow->StartPlaying(bPrograms, true))
        PlayScene(index);
    UpdateBackground();
}

void CLiveButtonsWnd::StopPlayingScene(int index)
{
    const QList<CScene*>& list = List();
    if (!pShow || index < 0 || index >= list.size())
        return;
    // Only the show and the sound are stopped here; the mark stays in playArray until StopScene or
    // ClearPlayingScenes removes it.
    pShow->StopPlaying(list[index], true);
    StopSound();
}

void CLiveButtonsWnd::PlayScene(int index)
{
    playArray.append(index);
    const QList<CScene*>& list = List();
    // The mark is added for programs too, but programs get no sound.
    if (bPrograms || index < 0 || index >= list.size())
        return;
    const CScene* scene = list[index];
    // Sound plays only when the file exists; a player that Create cannot make plays nothing.
    if (scene->bPlaySound && !scene->strSound.isEmpty() && QFile::exists(scene->strSound))
    {
        // Replaces any earlier player.
        pMediaObject = CSoundPlayer::Create();
        if (pMediaObject)
            pMediaObject->Play(scene->strSound);
    }
}

void CLiveButtonsWnd::StopScene(int k)
{
    // k is a position in playArray, not a list index; -1 (not playing) only stops the sound.
    if (k >= 0 && k < playArray.size())
        playArray.removeAt(k);
    StopSound();
}

void CLiveButtonsWnd::ClearPlayingScenes()
{
    playArray.clear();
    StopSound();
}

void CLiveButtonsWnd::StopSound()
{
    // The programs pane never holds a player.
    if (bPrograms || !pMediaObject)
        return;
    pMediaObject->Stop();
    pMediaObject.reset();
}

void CLiveButtonsWnd::ShortCut(int index, bool start, bool stop)
{
    // Only entries with a button react: start on a playing entry does nothing, and with start and
    // stop both true the call toggles.
    if (!HasButton(index))
        return;
    const bool playing = playArray.contains(index);
    if (!playing && start)
        StartPlayingScene(index);
    else if (playing && stop)
        StopPlayingScene(index);
}

void CLiveButtonsWnd::StopPlaying(CScene* scene)
{
    const QList<CScene*>& list = List();
    // The programs pane unmarks just that program; the scenes pane, where each start clears the
    // others, clears all its marks.
    if (bPrograms && scene)
    {
        const int index = int(list.indexOf(scene));
        if (HasButton(index))
            StopScene(int(playArray.indexOf(index)));
    }
    else
        ClearPlayingScenes();
    UpdateBackground();
}

void CLiveButtonsWnd::Jump(CScene* from, CScene* to)
{
    const QList<CScene*>& list = List();
    if (bPrograms)
    {
        const int index = int(list.indexOf(from));
        if (from && HasButton(index))
            StopScene(int(playArray.indexOf(index)));
    }
    else
        ClearPlayingScenes();
    // A null target, or one without a button here, leaves only the stop part done.
    const int target = to ? int(list.indexOf(to)) : -1;
    if (HasButton(target))
        PlayScene(target);
    UpdateBackground();
}

// ---------------------------------------------------------------------------------------------
// Moving a button

int CLiveButtonsWnd::FindItem(const QRect& rect) const
{
    // Buttons match by exact cell rectangle, built on the same grid as TargetSquare's; an empty
    // cell gives -1.
    return int(rectArray.indexOf(rect));
}

QRect CLiveButtonsWnd::TargetSquare(const QPoint& point) const
{
    // Negative coordinates would truncate toward zero into cell 0, so they are rejected.
    if (point.x() < 0 || point.y() < 0)
        return QRect();
    const QRect cell((point.x() / nButtonWidth) * nButtonWidth, (point.y() / nButtonHeight) * nButtonHeight,
                     nButtonWidth, nButtonHeight);
    // Only whole cells inside the pane are targets, matching Columns and Rows.
    if (cell.right() >= width() || cell.bottom() >= height())
        return QRect();
    return cell;
}

bool CLiveButtonsWnd::IsOwnDrag(const QDropEvent* event) const
{
    // A drag from another widget of this program is refused; one from outside (no source) can only
    // move a button while this pane's own drag runs, which nDragIndex tells.
    return event->mimeData()->hasFormat(MimeType()) && (event->source() == this || !event->source());
}

QString CLiveButtonsWnd::MimeType() const
{
    return bPrograms ? QStringLiteral("image/gt-progbut") : QStringLiteral("image/gt-scenebut");
}

void CLiveButtonsWnd::StartDrag(int k, const QPoint& point)
{
    const QList<CScene*>& list = List();
    if (k < 0 || k >= buttonArray.size() || buttonArray[k] >= list.size())
        return;
    const CScene* scene = list[buttonArray[k]];
    auto* mime = new QMimeData;
    // Only the format matters: it tells the scene pane's drags from the program pane's.
    mime->setData(MimeType(), QByteArray());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setHotSpot(point - rectArray[k].topLeft());
    const int s = SizeIndex(nButtonSize);
    // When bNoButPic is set the button drags the stock image for its size and pane.
    drag->setPixmap(scene->bNoButPic
                        ? (bPrograms ? Art().programDrag[s] : Art().sceneDrag[s])
                        : scene->pixButPic.scaled(nButtonWidth - 4, nButtonHeight - 4, Qt::IgnoreAspectRatio,
                                                  Qt::FastTransformation));
    // List index of the dragged entry, read by dropEvent.
    nDragIndex = buttonArray[k];
    bDragging = true;
    UpdateBackground();
    // exec runs the drag to its end; an accepted move has already been tidied up in dropEvent, and
    // any other ending is tidied up here.
    if (drag->exec(Qt::MoveAction) != Qt::MoveAction)
        EndDrag();
    // Whatever happened, this drag is over: no later drop may move the button again.
    nDragIndex = -1;
}

void CLiveButtonsWnd::EndDrag()
{
    rectTarget = QRect();
    bDragging = false;
    UpdateBackground();
}

void CLiveButtonsWnd::dragEnterEvent(QDragEnterEvent* event)
{
    // Entering shows the grid of free cells, which needs a new render.
    if (IsOwnDrag(event))
    {
        bDragging = true;
        UpdateBackground();
        event->accept();
    }
    else
        event->ignore();
}

void CLiveButtonsWnd::dragMoveEvent(QDragMoveEvent* event)
{
    if (IsOwnDrag(event))
    {
        // A point outside the whole-cell grid gives an invalid target and no highlight.
        rectTarget = TargetSquare(event->position().toPoint());
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
    else
    {
        rectTarget = QRect();
        event->ignore();
    }
    update();
}

void CLiveButtonsWnd::dragLeaveEvent(QDragLeaveEvent* event)
{
    // Leaving hides the grid; entering again draws it once more.
    EndDrag();
    event->accept();
}

void CLiveButtonsWnd::dropEvent(QDropEvent* event)
{
    if (!IsOwnDrag(event))
    {
        EndDrag();
        event->ignore();
        return;
    }
    const QRect target = TargetSquare(event->position().toPoint());
    const QList<CScene*>& list = List();
    if (nDragIndex >= 0 && nDragIndex < list.size() && target.isValid())
    {
        // A target at (336, 88) with 3 columns of 168x88 cells is row 1, column 2, so cell 5.
        const int cell = (target.top() / nButtonHeight) * Columns() + target.left() / nButtonWidth;
        CScene* dragged = list[nDragIndex];
        const int f = FindItem(target);
        // The button already in that cell takes the dragged one's old position, so the two swap;
        // dropping on its own cell changes nothing.
        if (f >= 0 && buttonArray[f] < list.size())
            list[buttonArray[f]]->nPosition = dragged->nPosition;
        dragged->nPosition = cell;
        if (pMainWnd)
            pMainWnd->SetModified();
    }
    // The drag state is cleared here as well, because the drop arrives before exec returns in
    // StartDrag.
    nDragIndex = -1;
    rectTarget = QRect();
    bDragging = false;
    // Recomputes the cells from the new positions and renders again without the grid.
    UpdateRects();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}
