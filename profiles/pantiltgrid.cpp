/*
 * Draws and edits the 256 x 256 pad, turning 16-bit pan and tilt into pixels through the float
 * scales, with pan growing to the right and tilt growing upwards. Without an effect it holds one
 * point, the cursor: mouse drags move it and send its coarse bytes to the pad window. With an
 * effect, the effect's control point arrays are the data. Mouse edits write into them, UpdateShape
 * has the pan/tilt generator recompute the path, and UpdatePositions rebuilds both pixel lists and
 * sends the selected point to the pad. While the preview plays, a still picture made by Draw is
 * shown, and only the play marker is repainted over it.
 */
#include "profiles/pantiltgrid.h"

#include "base/picturenames.h"
#include "base/prompt.h"
#include "effects/engine/effectgenerator.h"
#include "model/show.h"
#include "profiles/pantiltwnd.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace
{
// The cursor, or the start cursor: loaded once, on first use, and kept for the life of the program.
const QPixmap& CursorPicture(bool start)
{
    // Both pixmaps are created on the first call and never deleted, so the references returned
    // here stay valid for every later paint.
    static const QPixmap* cursor = new QPixmap(QString::fromLatin1(GTPictures::PanTiltCursor));
    static const QPixmap* startCursor = new QPixmap(QString::fromLatin1(GTPictures::StartCursor));
    return start ? *startCursor : *cursor;
}

// A stretched or moved coordinate: truncated towards zero and limited to 0..65535; a value that is
// not a number keeps the old one.
int ScaledValue(double value, int old)
{
    // NaN or infinity keeps the point where it was. For example, -3.7 truncates to -3 and is then
    // bounded to 0, and 70000.2 becomes 65535.
    if (!std::isfinite(value))
        return old;
    return int(qBound(0.0, std::trunc(value), 65535.0));
}

// The cursor over each handle (nScaleFunc 0..9).
Qt::CursorShape ScaleCursor(int func)
{
    // Indexed by ScaleHandle: top and bottom get vertical arrows, left and right horizontal ones,
    // top-left and bottom-right one diagonal, top-right and bottom-left the other, and ScaleMove
    // the four-way cursor. Anything outside 0..9 falls back to the arrow.
    static constexpr Qt::CursorShape cursors[] = {
        Qt::ArrowCursor,     Qt::SizeVerCursor,   Qt::SizeVerCursor,   Qt::SizeHorCursor,
        Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeBDiagCursor,
        Qt::SizeFDiagCursor, Qt::SizeAllCursor};
    return func >= 0 && func <= CPanTiltGrid::ScaleMove ? cursors[func] : Qt::ArrowCursor;
}

// The edges of the box that a handle drags.
enum
{
    EdgeTop = 0x1,
    EdgeBottom = 0x2,
    EdgeLeft = 0x4,
    EdgeRight = 0x8
};

int HandleEdges(int func)
{
    // Also indexed by ScaleHandle. A corner sets one vertical and one horizontal bit, while
    // ScaleNone and ScaleMove set none, so StretchShape leaves both axes unchanged for them.
    static constexpr int edges[] = {0,
                                    EdgeTop,
                                    EdgeBottom,
                                    EdgeLeft,
                                    EdgeRight,
                                    EdgeTop | EdgeLeft,
                                    EdgeTop | EdgeRight,
                                    EdgeBottom | EdgeLeft,
                                    EdgeBottom | EdgeRight,
                                    0};
    return func >= 0 && func <= CPanTiltGrid::ScaleMove ? edges[func] : 0;
}

// One axis of a stretch: the anchor point keeps its value a, and every other control point moves in
// proportion, so that the box's edge at value `from` comes to value `to`. A shape flat on the axis
// (from equal to a) keeps it as it was.
void StretchAxis(QVector<int>& values, int count, int anchor, qint64 from, qint64 to)
{
    // A negative anchor means the handle does not drag this axis.
    if (anchor < 0)
        return;
    const qint64 a = anchor < values.size() ? values[anchor] : 0;
    if (from == a)
        return;
    // Worked example: anchor value a = 1000 and an edge going from 5000 to 9000 give f = 8000 /
    // 4000 = 2, so a point at 3000 goes to 1000 + 2000 * 2 = 5000. ScaledValue clamps results
    // outside 0..65535.
    const double f = double(to - a) / double(from - a);
    for (int i = 0; i < count; ++i)
    {
        if (i != anchor)
            values[i] = ScaledValue(double(a) + double(values[i] - a) * f, values[i]);
    }
}
} // namespace

// The dynamic_cast keeps the generator's effect only if it is a pan/tilt effect; otherwise pEffect
// stays null and the grid runs in cursor mode.
CPanTiltGrid::CPanTiltGrid(CEffectGenerator* generator, CPanTiltWnd* pad) : QWidget(pad), pPanTiltWnd(pad)
{
    if (generator)
    {
        pPanTiltGenerator = &generator->panTiltGenerator;
        pEffect = dynamic_cast<CPanTiltEffect*>(generator->pEffect);
    }
    if (pEffect && CtrlCount() > 0)
    {
        for (int i = 0; i < CtrlCount(); ++i)
            ctrlPtArray.append(ValueToPixel(pEffect->ctrlPanArray[i], pEffect->ctrlTiltArray[i]));
        // The path list is cut to the smallest of nNbPathPoints and the two path array sizes, so a
        // count larger than the arrays reads nothing past their ends. The cursor values start at
        // control point 0.
        const int paths = int(qMin(pEffect->pathPanArray.size(), pEffect->pathTiltArray.size()));
        for (int i = 0; i < qMin(pEffect->nNbPathPoints, paths); ++i)
            pathPtArray.append(ValueToPixel(pEffect->pathPanArray[i], pEffect->pathTiltArray[i]));
        nPan = pEffect->ctrlPanArray[0];
        nTilt = pEffect->ctrlTiltArray[0];
    }
    else
    {
        // An effect without control points is edited as no effect at all.
        pEffect = nullptr;
        // The single entry is the cursor at nPan and nTilt, 0 and 0 by default, which ValueToPixel
        // places at the left end of the bottom edge.
        ctrlPtArray.append(ValueToPixel(nPan, nTilt));
    }
    setFixedSize(szGrid);
    UpdateBackground();
}

CPanTiltGrid::~CPanTiltGrid() = default;

int CPanTiltGrid::CtrlCount() const
{
    if (!pEffect)
        return 0;
    // The usable count is the smallest of nNbCtrlPoints and the two array sizes, and never below
    // 0, so every index under it is valid in both arrays.
    return int(
        qMax<qsizetype>(0, qMin<qsizetype>(pEffect->nNbCtrlPoints, qMin(pEffect->ctrlPanArray.size(),
                                                                        pEffect->ctrlTiltArray.size()))));
}

QPoint CPanTiltGrid::ValueToPixel(int pan, int tilt) const
{
    // Tilt is flipped. With the default scale of 256/65535, pan 32768 and tilt 65535 map to about
    // (128, 0), the top middle, and tilt 0 maps to y = 256.
    return QPoint(int(float(pan) * fScaleX), int(float(szGrid.height()) - float(tilt) * fScaleY));
}

int CPanTiltGrid::PixelToPan(int x) const
{
    // Example: x = 128 gives 128 * 65535 / 256 ≈ 32767.5, truncated to 32767. A column left of 0
    // or past the right edge is clamped.
    return qBound(0, int(std::trunc(float(x) * fInvScaleX)), nMaxValue);
}

int CPanTiltGrid::PixelToTilt(int y) const
{
    // Row 0 is the top, so the clamped value is subtracted from the maximum: y = 0 gives tilt
    // 65535, and y = 256 gives 0.
    return nMaxValue - qBound(0, int(std::trunc(float(y) * fInvScaleY)), nMaxValue);
}

void CPanTiltGrid::SetPanTilt(uchar pan, uchar tilt, uchar finePan, uchar fineTilt)
{
    // The coarse byte is the high byte: coarse 128 with fine 64 gives 32832.
    SetPanTilt(pan * 256 + finePan, tilt * 256 + fineTilt);
}

void CPanTiltGrid::SetPanTilt(int pan16, int tilt16)
{
    nPan = qBound(0, pan16, nMaxValue);
    nTilt = qBound(0, tilt16, nMaxValue);
    // The value is written into the effect only in effect mode with a valid selection. In cursor
    // mode CtrlCount is 0, so only the cursor moves.
    if (nSelPoint >= 0 && nSelPoint < CtrlCount())
    {
        pEffect->ctrlPanArray[nSelPoint] = nPan;
        pEffect->ctrlTiltArray[nSelPoint] = nTilt;
    }
    UpdatePosition();
}

void CPanTiltGrid::UpdatePosition()
{
    if (nSelPoint >= 0 && nSelPoint < ctrlPtArray.size())
        ctrlPtArray[nSelPoint] = ValueToPixel(nPan, nTilt);
    // With an effect, UpdateShape recomputes the path and rebuilds every pixel list, which also
    // repaints; without one, a repaint is enough.
    if (pEffect)
        UpdateShape(true);
    else
        update();
}

void CPanTiltGrid::UpdateCurPos(bool noSignal)
{
    // The 16-bit values are split into the coarse and fine bytes the pad's faders take.
    const uchar pan = GetPan(), tilt = GetTilt(), finePan = GetMPan(), fineTilt = GetMTilt();
    // Both branches move the pad's faders and normally emit posChanged. SetPosNoSignal also holds
    // the pad's bNoSignal during the fader moves, and SetPos announces nothing while the pad's
    // bNoSignal is already set.
    if (noSignal)
        pPanTiltWnd->SetPosNoSignal(pan, tilt, finePan, fineTilt);
    else
        pPanTiltWnd->SetPos(pan, tilt, finePan, fineTilt);
    // While the preview plays it moves the fixtures itself.
    if (pEffect && !pPanTiltWnd->bPlaying && pPanTiltWnd->pShow)
        pPanTiltWnd->pShow->UpdatePanTiltEffectLevels(pan, tilt, finePan, fineTilt);
}

QPoint CPanTiltGrid::GetCursorPos(QPoint point) const
{
    // Limits the point to 0..width-1 and 0..height-1, so a drag outside the widget acts on its
    // border.
    return QPoint(qBound(0, point.x(), width() - 1), qBound(0, point.y(), height() - 1));
}

void CPanTiltGrid::UpdateBackground()
{
    // Drawn once into a pixmap so each paint only copies it. There are 50 light lines each way
    // spaced width/51 pixels apart (5 pixels for 256), then a darker cross and a frame.
    auto picture = std::make_unique<QPixmap>(szGrid);
    picture->fill(Qt::white);
    const int w = szGrid.width(), h = szGrid.height();
    const int step = w / 51;
    {
        QPainter painter(picture.get());
        painter.setPen(QPen(QColor(200, 200, 200), 1));
        for (int i = 1; i <= 50; ++i)
        {
            painter.drawLine(i * step, 0, i * step, h);
            painter.drawLine(0, i * step, w, i * step);
        }
        painter.setPen(QPen(QColor(160, 160, 160), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const int centre = 25 * step + 3;
        painter.drawLine(centre, 0, centre, h);
        painter.drawLine(0, centre, w, centre);
        painter.drawRect(0, 0, w - 1, h - 1);
    }
    // The unique_ptr frees the previous picture when the new one replaces it.
    pBackPixmap = std::move(picture);
    update();
}

// --- Preview ---

void CPanTiltGrid::UpdatePlayPos(uchar pan, uchar tilt, uchar finePan, uchar fineTilt)
{
    const QPoint previous = ptPlay;
    // The play position arrives as bytes and is rebuilt into 16-bit values before being mapped to
    // a pixel.
    ptPlay = ValueToPixel(pan * 256 + finePan, tilt * 256 + fineTilt);
    // Only the marker moves: the old and the new square are repainted, the still picture is not redrawn.
    if (ptPlay != previous)
    {
        // Each 10 x 10 square covers the 8 x 8 marker that paintEvent draws, so the marker's old
        // place is cleared and its new place drawn.
        update(QRect(previous - QPoint(5, 5), QSize(10, 10)));
        update(QRect(ptPlay - QPoint(5, 5), QSize(10, 10)));
    }
}

void CPanTiltGrid::StartPlaying()
{
    // The picture is made first, so the first paint after bPlaying is set finds the current shape.
    UpdatePlayBackground();
    bPlaying = true;
}

void CPanTiltGrid::StopPlaying()
{
    bPlaying = false;
    // The repaint lets the live Draw replace the still picture and removes the marker.
    update();
}

void CPanTiltGrid::UpdatePlayBackground()
{
    // Sized to the widget and painted through Draw exactly as a normal paint would be. It is kept
    // until the next call.
    auto picture = std::make_unique<QPixmap>(size());
    {
        QPainter painter(picture.get());
        Draw(&painter);
    }
    pPlayPixmap = std::move(picture);
    update();
}

void CPanTiltGrid::Repaint()
{
    // While playing, paintEvent shows the still picture, so a change must redraw that picture;
    // update alone would keep showing the old shape.
    if (bPlaying)
        UpdatePlayBackground();
    else
        update();
}

// --- Edit modes ---

void CPanTiltGrid::SetDefaultMode()
{
    nEditMode = EditSelect;
    // Mouse tracking is on only in move mode, where the cursor shape follows the handle under the
    // mouse without a button pressed.
    setMouseTracking(false);
    Repaint();
}

void CPanTiltGrid::SetStartMode()
{
    nEditMode = EditStart;
    // Selects the current start point, so Draw shows the start cursor on it.
    nSelPoint = nStartPoint;
    setMouseTracking(false);
    Repaint();
}

void CPanTiltGrid::SetMoveMode()
{
    nEditMode = EditMove;
    setMouseTracking(true);
    // Computes the box from the control points, which also repaints.
    UpdateMoveRect();
}

void CPanTiltGrid::SetAddMode()
{
    nEditMode = EditAdd;
    setMouseTracking(false);
    Repaint();
}

void CPanTiltGrid::SetRemoveMode()
{
    nEditMode = EditRemove;
    setMouseTracking(false);
    Repaint();
}

// --- Shape changes ---

void CPanTiltGrid::InitShape()
{
    if (!pEffect)
        return;
    // The generator rebuilds the effect's points first; the pixel lists and, in move mode, the box
    // are then taken from them.
    pPanTiltGenerator->InitShape();
    UpdatePositions();
    if (nEditMode == EditMove)
        UpdateMoveRect();
}

void CPanTiltGrid::UpdateShape(bool withMoveRect)
{
    if (!pEffect)
        return;
    // ScaleShape passes false because it has already set rcMove and the handles itself during the
    // drag.
    pPanTiltGenerator->UpdateShape();
    UpdatePositions();
    if (withMoveRect && nEditMode == EditMove)
        UpdateMoveRect();
}

void CPanTiltGrid::AddCtrlPoint(int pan, int tilt)
{
    if (!pEffect)
        return;
    // The generator returns the index of the new point, which becomes the selection.
    nSelPoint = pPanTiltGenerator->AddCtrlPoint(pan, tilt);
    UpdateShape(true);
}

void CPanTiltGrid::RemoveCtrlPoint(int index)
{
    if (!pEffect)
        return;
    nSelPoint = pPanTiltGenerator->RemoveCtrlPoint(index);
    // The generator returns the index to select after the removal. The start point falls back to 0
    // once it no longer exists.
    if (nStartPoint >= pEffect->nNbCtrlPoints)
        nStartPoint = 0;
    // The path is shorter now: a start index beyond its end would walk outside it.
    if (pEffect->nStartIndex < 0 || pEffect->nStartIndex >= pEffect->nNbPathPoints)
        pEffect->nStartIndex = 0;
    UpdateShape(true);
}

void CPanTiltGrid::UpdatePositions()
{
    if (!pEffect)
        return;
    const int count = CtrlCount();
    ctrlPtArray.clear();
    for (int i = 0; i < count; ++i)
        ctrlPtArray.append(ValueToPixel(pEffect->ctrlPanArray[i], pEffect->ctrlTiltArray[i]));
    pathPtArray.clear();
    const int paths = int(qMin<qsizetype>(pEffect->nNbPathPoints,
                                          qMin(pEffect->pathPanArray.size(), pEffect->pathTiltArray.size())));
    for (int i = 0; i < paths; ++i)
        pathPtArray.append(ValueToPixel(pEffect->pathPanArray[i], pEffect->pathTiltArray[i]));
    // A selection out of range, for example after a removal, falls back to point 0. With no
    // control points, nPan and nTilt keep their old values.
    if (nSelPoint < 0 || nSelPoint >= count)
        nSelPoint = 0;
    if (count > 0)
    {
        nPan = pEffect->ctrlPanArray[nSelPoint];
        nTilt = pEffect->ctrlTiltArray[nSelPoint];
    }
    // Sent to the pad through SetPosNoSignal, so the pad's fader slots do not feed the position
    // back into the grid.
    UpdateCurPos(true);
    Repaint();
}

void CPanTiltGrid::UpdateMoveRect()
{
    if (!pEffect)
        return;
    // The starting sides are beaten by any pixel, so the first point sets all four. The index of
    // each extreme point is kept as the anchor for stretching.
    int left = 65535, right = 0, top = 65535, bottom = 0;
    const int count = qMin(CtrlCount(), int(ctrlPtArray.size()));
    for (int i = 0; i < count; ++i)
    {
        const QPoint p = ctrlPtArray[i];
        if (p.x() < left)
        {
            left = p.x();
            nLeftPoint = i;
        }
        if (p.x() > right)
        {
            right = p.x();
            nRightPoint = i;
        }
        if (p.y() < top)
        {
            top = p.y();
            nTopPoint = i;
        }
        if (p.y() > bottom)
        {
            bottom = p.y();
            nBottomPoint = i;
        }
    }
    // A QRect made from two corners includes both of them, so right and bottom are set one pixel
    // short of the extreme points.
    rcMove = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    UpdateScaleRects();
    Repaint();
}

void CPanTiltGrid::UpdateScaleRects()
{
    const int x1 = rcMove.left(), y1 = rcMove.top(), x2 = rcMove.right(), y2 = rcMove.bottom();
    // Each corner handle is a 4 x 4 square centred on the corner, and each edge handle a 4-pixel
    // band along that edge. Indices 0..3 are the corners and 4..7 the edges, matching the funcs
    // table in SetScaleFunc.
    const auto around = [](int a1, int b1, int a2, int b2) { return QRect(QPoint(a1, b1), QPoint(a2, b2)); };
    rcScale[0] = around(x1 - 2, y1 - 2, x1 + 1, y1 + 1);
    rcScale[1] = around(x2 - 2, y1 - 2, x2 + 1, y1 + 1);
    rcScale[2] = around(x1 - 2, y2 - 2, x1 + 1, y2 + 1);
    rcScale[3] = around(x2 - 2, y2 - 2, x2 + 1, y2 + 1);
    rcScale[4] = around(x1 - 2, y1, x1 + 1, y2);
    rcScale[5] = around(x2 - 2, y1, x2 + 1, y2);
    rcScale[6] = around(x1, y1 - 2, x2, y1 + 1);
    rcScale[7] = around(x1, y2 - 2, x2, y2 + 1);
}

bool CPanTiltGrid::SetScaleFunc(QPoint point)
{
    // The handles in the order of rcScale: corners first, so that a corner wins over its edges.
    static constexpr int funcs[8] = {ScaleTopLeft, ScaleTopRight, ScaleBottomLeft, ScaleBottomRight,
                                     ScaleLeft,    ScaleRight,    ScaleTop,        ScaleBottom};
    int func = ScaleNone;
    for (int i = 0; i < 8 && func == ScaleNone; ++i)
        if (rcScale[i].contains(point))
            func = funcs[i];
    // Inside the box but off every handle means a move.
    if (func == ScaleNone && rcMove.contains(point))
        func = ScaleMove;
    // The cursor is changed only when the handle changes, since mouse tracking calls this on every
    // move.
    if (func != nScaleFunc)
    {
        nScaleFunc = func;
        setCursor(ScaleCursor(func));
    }
    return func != ScaleNone;
}

void CPanTiltGrid::ScaleShape(QPoint point)
{
    // Only handles 1..9 act; ScaleNone leaves the shape alone.
    if (!pEffect || nScaleFunc < ScaleTop || nScaleFunc > ScaleMove)
        return;
    const QPoint p = GetCursorPos(point);
    if (nScaleFunc == ScaleMove)
        MoveShape(p);
    else
        StretchShape(p);
    UpdateShape(false);
}

void CPanTiltGrid::MoveShape(QPoint p)
{
    const int w = width(), h = height();
    const double sx = 65535.0 / w, sy = 65535.0 / h;
    const int x1 = rcMove.left(), y1 = rcMove.top();
    // The box moves by the mouse's change since the last event and is then pushed back inside the
    // grid, so the shape cannot leave it.
    QRect box = rcMove.translated(p - ptLastCursor);
    if (box.top() < 0)
        box.moveTop(0);
    else if (box.bottom() > h - 1)
        box.moveBottom(h - 1);
    if (box.left() < 0)
        box.moveLeft(0);
    else if (box.right() > w - 1)
        box.moveRight(w - 1);
    rcMove = box;
    UpdateScaleRects();
    // The shift the box actually took, not the mouse's, is turned into values. Tilt uses y1 minus
    // the new top because rows grow downward. Example at width 256: a move of 3 pixels right and 2
    // up gives dPan = trunc(3 * 255.996) = 767 and dTilt = 511.
    const qint64 dPan = qint64(std::trunc((box.left() - x1) * sx));
    const qint64 dTilt = qint64(std::trunc((y1 - box.top()) * sy));
    QVector<int>& pans = pEffect->ctrlPanArray;
    QVector<int>& tilts = pEffect->ctrlTiltArray;
    const int count = CtrlCount();
    for (int i = 0; i < count; ++i)
    {
        // Each point is clamped on its own, so a point pushed past 0 or 65535 stops there while
        // the others keep moving.
        pans[i] = ScaledValue(double(pans[i] + dPan), pans[i]);
        tilts[i] = ScaledValue(double(tilts[i] + dTilt), tilts[i]);
    }
}

void CPanTiltGrid::StretchShape(QPoint p)
{
    const double sx = 65535.0 / width(), sy = 65535.0 / height();
    // The pan of a pixel column and the tilt of a pixel row.
    const auto P = [sx](int x) { return qint64(std::trunc(x * sx)); };
    // T flips rows as PixelToTilt does, so row 0 is tilt 65535.
    const auto T = [sy](int y) { return 65535 - qint64(std::trunc(y * sy)); };
    const int x1 = rcMove.left(), y1 = rcMove.top(), x2 = rcMove.right(), y2 = rcMove.bottom();
    const int edges = HandleEdges(nScaleFunc);
    // An edge stops 10 pixels short of the opposite one, whose extreme point is the axis's anchor.
    QRect box = rcMove;
    // An anchor of -1 leaves that axis unchanged in StretchAxis when the handle does not touch it.
    int tiltAnchor = -1, panAnchor = -1;
    qint64 tiltFrom = 0, tiltTo = 0, panFrom = 0, panTo = 0;
    if (edges & EdgeTop)
    {
        // Example at height 256: dragging the top edge from y 50 to 100 with the bottom at 200
        // gives a top of min(100, 190) = 100. Tilt is stretched about the lowest point, so the
        // edge's value goes from T(50) = 52736 to T(100) = 39936.
        box.setTop(qMin(p.y(), y2 - 10));
        tiltAnchor = nBottomPoint;
        tiltFrom = T(y1);
        tiltTo = T(box.top());
    }
    else if (edges & EdgeBottom)
    {
        box.setBottom(qMax(p.y(), y1 + 10));
        tiltAnchor = nTopPoint;
        tiltFrom = T(y2);
        tiltTo = T(box.bottom());
    }
    if (edges & EdgeLeft)
    {
        box.setLeft(qMin(p.x(), x2 - 10));
        panAnchor = nRightPoint;
        panFrom = P(x1);
        panTo = P(box.left());
    }
    else if (edges & EdgeRight)
    {
        box.setRight(qMax(p.x(), x1 + 10));
        panAnchor = nLeftPoint;
        panFrom = P(x2);
        panTo = P(box.right());
    }
    // rcMove takes the dragged box directly. The control points are recomputed from their values,
    // and their pixels follow after UpdateShape.
    rcMove = box;
    UpdateScaleRects();
    const int count = CtrlCount();
    StretchAxis(pEffect->ctrlTiltArray, count, tiltAnchor, tiltFrom, tiltTo);
    StretchAxis(pEffect->ctrlPanArray, count, panAnchor, panFrom, panTo);
}

// --- Mouse ---

int CPanTiltGrid::HitCtrlPoint(QPoint point) const
{
    // Each point's hit square is the 8 x 8 square Draw fills around it; where squares overlap, the
    // earliest point in the list wins.
    for (int i = 0; i < ctrlPtArray.size(); ++i)
        if (QRect(ctrlPtArray[i] - QPoint(4, 4), ctrlPtArray[i] + QPoint(3, 3)).contains(point))
            return i;
    return -1;
}

void CPanTiltGrid::mousePressEvent(QMouseEvent* event)
{
    if (!pEffect)
    {
        // In cursor mode a press only starts the drag; the cursor jumps on the first move, not on
        // the press.
        bMouseDown = true;
        return;
    }
    const QPoint point = event->position().toPoint();
    switch (nEditMode)
    {
    case EditAdd:
        // The pressed pixel becomes a new control point, with its values clamped to 0..65535.
        AddCtrlPoint(PixelToPan(point.x()), PixelToTilt(point.y()));
        break;
    case EditRemove:
    {
        const int hit = HitCtrlPoint(point);
        if (hit < 0)
            break;
        // A shape with 2 or fewer points refuses the removal and shows a message instead.
        if (pEffect->nNbCtrlPoints > 2)
            RemoveCtrlPoint(hit);
        else
            Prompt()->Information(QStringLiteral("Pan Tilt"),
                                  QStringLiteral("You must keep 2 points at least..."));
        break;
    }
    case EditMove:
        // The press stores its position and the handle under it. mouseMoveEvent does the drag
        // itself, measuring each move from ptLastCursor.
        ptLastCursor = GetCursorPos(point);
        SetScaleFunc(point);
        bMouseDown = true;
        break;
    default:
    {
        const int hit = HitCtrlPoint(point);
        // Select and Start modes: a hit picks the point and sends its position to the pad with a
        // signal. Only Select mode starts a drag, so in Start mode a click just sets the start
        // point.
        if (hit < 0 || hit >= CtrlCount())
            break;
        nSelPoint = hit;
        nPan = pEffect->ctrlPanArray[hit];
        nTilt = pEffect->ctrlTiltArray[hit];
        if (nEditMode == EditStart)
            nStartPoint = hit;
        UpdateCurPos(false);
        if (nEditMode == EditSelect)
            bMouseDown = true;
        Repaint();
        break;
    }
    }
}

void CPanTiltGrid::mouseReleaseEvent(QMouseEvent*)
{
    bMouseDown = false;
}

void CPanTiltGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (pEffect)
    {
        if (nEditMode == EditMove)
        {
            // With no button down, move mode only updates the handle and the cursor shape.
            if (!bMouseDown)
            {
                SetScaleFunc(point);
                return;
            }
            const QPoint p = GetCursorPos(point);
            ScaleShape(p);
            // The clamped point becomes the reference for the next move's change.
            ptLastCursor = p;
        }
        else if (nEditMode == EditSelect && bMouseDown && nSelPoint >= 0 && nSelPoint < CtrlCount())
        {
            // Dragging the selected point writes its new values into the effect; UpdatePosition
            // then recomputes the path.
            nPan = PixelToPan(point.x());
            nTilt = PixelToTilt(point.y());
            pEffect->ctrlPanArray[nSelPoint] = nPan;
            pEffect->ctrlTiltArray[nSelPoint] = nTilt;
            UpdatePosition();
        }
        return;
    }
    if (!bMouseDown)
        return;
    nPan = PixelToPan(point.x());
    nTilt = PixelToTilt(point.y());
    // The cursor stays inside the pad when the mouse leaves it.
    UpdatePosition();
    // A drag sets the coarse bytes: the fine faders follow to 0, and the move is announced once.
    pPanTiltWnd->SetPosNoSignal(uchar(nPan >> 8), uchar(nTilt >> 8), 0, 0);
}

// --- Painting ---

void CPanTiltGrid::Draw(QPainter* painter)
{
    if (pBackPixmap)
        painter->drawPixmap(0, 0, *pBackPixmap);
    if (!pEffect)
    {
        // Cursor mode draws only the grid and the 16 x 16 cursor picture centred on the point.
        if (nSelPoint >= 0 && nSelPoint < ctrlPtArray.size())
            painter->drawPixmap(ctrlPtArray[nSelPoint] - QPoint(8, 8), CursorPicture(false));
        return;
    }
    if (nEditMode == EditMove)
    {
        painter->setPen(QPen(QColor(0, 90, 160), 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rcMove);
        // The handles: the four corners and the middle of each edge, so the user sees where to grab.
        const QPoint centre = rcMove.center();
        for (QPoint p : {rcMove.topLeft(), rcMove.topRight(), rcMove.bottomLeft(), rcMove.bottomRight(),
                         QPoint(rcMove.left(), centre.y()), QPoint(rcMove.right(), centre.y()),
                         QPoint(centre.x(), rcMove.top()), QPoint(centre.x(), rcMove.bottom())})
            painter->fillRect(QRect(p - QPoint(2, 2), p + QPoint(1, 1)), QColor(0, 90, 160));
    }
    const QPen pathPen(QColor(100, 100, 100));
    painter->setPen(pathPen);
    const int paths = int(pathPtArray.size());
    for (int i = 0; i < paths; ++i)
        painter->drawLine(pathPtArray[i], pathPtArray[(i + 1) % paths]);
    painter->setBrush(QColor(138, 168, 228));
    for (const QPoint& p : pathPtArray)
        painter->drawRect(QRect(p - QPoint(2, 2), p + QPoint(1, 1)));
    painter->setPen(Qt::NoPen);
    // Control points are filled after the path so they sit on top of it. The selected point then
    // gets the cursor, or the start cursor in start mode.
    for (const QPoint& p : ctrlPtArray)
        painter->fillRect(QRect(p - QPoint(4, 4), p + QPoint(3, 3)), QColor(247, 182, 131));
    if (nSelPoint >= 0 && nSelPoint < ctrlPtArray.size())
        painter->drawPixmap(ctrlPtArray[nSelPoint] - QPoint(8, 8), CursorPicture(nEditMode == EditStart));
}

void CPanTiltGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // While playing, only the still picture and the red play marker are drawn.
    if (bPlaying && pPlayPixmap)
    {
        painter.drawPixmap(0, 0, *pPlayPixmap);
        painter.setPen(QColor(100, 100, 100));
        painter.setBrush(QColor(240, 20, 20));
        painter.drawRect(QRect(ptPlay - QPoint(4, 4), ptPlay + QPoint(3, 3)));
        return;
    }
    Draw(&painter);
}
