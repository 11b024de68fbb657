#include "profiles/pantiltgrid.h"

#include "profiles/pantiltwnd.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

CPanTiltGrid::CPanTiltGrid(CEffectGenerator*, CPanTiltWnd* pad) : QWidget(pad), pPanTiltWnd(pad)
{
    ctrlPtArray.append(ValueToPixel(nPan, nTilt));
    setFixedSize(szGrid);
    UpdateBackground();
}

CPanTiltGrid::~CPanTiltGrid() = default;

QPoint CPanTiltGrid::ValueToPixel(int pan, int tilt) const
{
    return QPoint(int(float(pan) * fScaleX), int(float(szGrid.height()) - float(tilt) * fScaleY));
}

int CPanTiltGrid::PixelToPan(int x) const
{
    return qBound(0, int(std::trunc(float(x) * fInvScaleX)), nMaxValue);
}

int CPanTiltGrid::PixelToTilt(int y) const
{
    return nMaxValue - qBound(0, int(std::trunc(float(y) * fInvScaleY)), nMaxValue);
}

void CPanTiltGrid::SetPanTilt(uchar pan, uchar tilt, uchar finePan, uchar fineTilt)
{
    SetPanTilt(pan * 256 + finePan, tilt * 256 + fineTilt);
}

void CPanTiltGrid::SetPanTilt(int pan16, int tilt16)
{
    nPan = qBound(0, pan16, nMaxValue);
    nTilt = qBound(0, tilt16, nMaxValue);
    UpdatePosition();
}

void CPanTiltGrid::UpdatePosition()
{
    if (nSelPoint >= 0 && nSelPoint < ctrlPtArray.size())
        ctrlPtArray[nSelPoint] = ValueToPixel(nPan, nTilt);
    update();
}

void CPanTiltGrid::UpdateCurPos(bool noSignal)
{
    const uchar pan = GetPan(), tilt = GetTilt(), finePan = GetMPan(), fineTilt = GetMTilt();
    if (noSignal)
        pPanTiltWnd->SetPosNoSignal(pan, tilt, finePan, fineTilt);
    else
        pPanTiltWnd->SetPos(pan, tilt, finePan, fineTilt);
}

QPoint CPanTiltGrid::GetCursorPos(QPoint point) const
{
    return QPoint(qBound(0, point.x(), width() - 1), qBound(0, point.y(), height() - 1));
}

void CPanTiltGrid::UpdateBackground()
{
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
    pBackPixmap = std::move(picture);
    update();
}

void CPanTiltGrid::mousePressEvent(QMouseEvent*)
{
    bMouseDown = true;
}

void CPanTiltGrid::mouseReleaseEvent(QMouseEvent*)
{
    bMouseDown = false;
}

void CPanTiltGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (!bMouseDown)
        return;
    const QPoint point = event->position().toPoint();
    nPan = PixelToPan(point.x());
    nTilt = PixelToTilt(point.y());
    // The cursor stays inside the pad when the mouse leaves it.
    UpdatePosition();
    // A drag sets the coarse bytes: the fine faders follow to 0, and the move is announced once.
    pPanTiltWnd->SetPosNoSignal(uchar(nPan >> 8), uchar(nTilt >> 8), 0, 0);
}

void CPanTiltGrid::paintEvent(QPaintEvent*)
{
    static const QPixmap* cursor = new QPixmap(QStringLiteral(":/GTProject/Images/Icons/Cursor.png"));
    QPainter painter(this);
    if (pBackPixmap)
        painter.drawPixmap(0, 0, *pBackPixmap);
    if (nSelPoint >= 0 && nSelPoint < ctrlPtArray.size())
        painter.drawPixmap(ctrlPtArray[nSelPoint] - QPoint(8, 8), *cursor);
}
