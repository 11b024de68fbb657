/*
 * A strip of small squares, one per stored pan/tilt position, laid out and hit-tested from
 * rcArray. posArray holds each square's 16-bit pan and tilt, loaded from the settings object
 * pIniFile by UpdatePosPresets. A click on a square other than with the right button recalls that
 * position into the pad through CPanTiltWnd::SetPanTilt. A right click opens a save menu whose
 * action carries the square's index back to OnSavePos, which passes it to SavePos; SavePos copies
 * the grid's current nPan and nTilt into that square.
 */
#include "profiles/pospreset.h"

#include "files/gttranslate.h"
#include "files/inifile.h"
#include "profiles/pantiltgrid.h"
#include "profiles/pantiltwnd.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace
{
constexpr int kSquare = 20;
// Stored positions span the full 16-bit range, and 0..65535 maps across one square.
constexpr int kMaxValue = 65535;
// The settings keep ten positions.
constexpr int kSettingsCount = 10;
} // namespace

// A negative count becomes 0. The minimum width of 25 px per square plus 5 is exactly what
// UpdateRects needs for 5 px gaps; for example, 10 squares need 255 px.
CPosPreset::CPosPreset(int count, CPanTiltWnd* pad) : QWidget(pad), nCount(qMax(0, count)), pPanTiltWnd(pad)
{
    for (int i = 0; i < nCount; ++i)
    {
        rcArray.append(QRect());
        posArray.append(QPoint(0, 0));
    }
    setMinimumWidth(nCount * 25 + 5);
    setFixedHeight(22);
    UpdateRects();
}

void CPosPreset::UpdateRects()
{
    // The free width is shared into nCount + 1 equal gaps. For example, width 255 and 10 squares
    // give gap (255 - 200) / 11 = 5, so square i starts at x = 5 + 25 i. The height of 22 gives
    // top (22 - 20) / 2 = 1.
    const int gap = (width() - kSquare * nCount) / (nCount + 1);
    const int top = (height() - kSquare) / 2;
    for (int i = 0; i < nCount; ++i)
        rcArray[i] = QRect(gap + i * (gap + kSquare), top, kSquare, kSquare);
}

void CPosPreset::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateRects();
}

void CPosPreset::UpdatePosPresets()
{
    // Without a settings object, the positions in memory stay as they are.
    if (!pIniFile)
        return;
    // Only the first ten squares come from the settings, and values outside 0..65535 are clamped.
    for (int i = 0; i < qMin(nCount, kSettingsCount); ++i)
    {
        const QPoint& p = pIniFile->posPresets[i];
        posArray[i] = QPoint(qBound(0, p.x(), kMaxValue), qBound(0, p.y(), kMaxValue));
    }
    update();
}

void CPosPreset::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPen axis(QColor(160, 160, 160), 2);
    const QPen frame(QColor(160, 160, 160), 1);
    for (int i = 0; i < nCount; ++i)
    {
        const QRect& r = rcArray[i];
        const int x1 = r.left(), y1 = r.top();
        painter.fillRect(r, Qt::white);
        painter.setPen(axis);
        painter.drawLine(x1 + 10, y1, x1 + 10, r.bottom());
        painter.drawLine(x1, y1 + 10, r.right(), y1 + 10);
        painter.setPen(frame);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(x1 - 1, y1 - 1), QPoint(r.right(), r.bottom())));
        // The position is scaled to the square's 20 px, with tilt growing upwards. For example,
        // pan 32768 gives 32768 * 20 / 65535 = 10, so x = x1 + 8. Tilt 32768 gives y = y1 + 18 -
        // 10 = y1 + 8.
        const int x = x1 + posArray[i].x() * kSquare / kMaxValue - 2;
        const int y = y1 + 18 - posArray[i].y() * kSquare / kMaxValue;
        painter.setPen(Qt::red);
        painter.setBrush(Qt::red);
        painter.drawEllipse(QRect(QPoint(x, y), QPoint(x + 2, y + 2)));
    }
}

void CPosPreset::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    int index = -1;
    for (int i = 0; i < nCount; ++i)
    {
        if (rcArray[i].contains(point))
        {
            index = i;
            break;
        }
    }
    // Clicks between squares, or with no pad, do nothing.
    if (index < 0 || !pPanTiltWnd)
        return;
    if (event->button() != Qt::RightButton)
    {
        // The left and middle buttons both recall. noSignal is false, so the pad announces the new
        // position.
        pPanTiltWnd->SetPanTilt(posArray[index].x(), posArray[index].y(), false);
        update();
        return;
    }
    // Not modal: the action calls back when chosen, and the menu goes when it closes.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* save = menu->addAction(QIcon(QStringLiteral(":/GTProject/Images/Icons/Save.png")),
                                    CGTTranslate::GetGTWord(TxtSave));
    save->setData(index);
    connect(save, &QAction::triggered, this, &CPosPreset::OnSavePos);
    menu->popup(event->globalPosition().toPoint());
}

void CPosPreset::OnSavePos()
{
    const auto* action = qobject_cast<QAction*>(sender());
    if (action)
        SavePos(action->data().toInt());
}

void CPosPreset::SavePos(int index)
{
    if (index < 0 || index >= nCount || !pPanTiltWnd)
        return;
    // Saves the grid's current 16-bit position, not what the faders show.
    const QPoint position(pPanTiltWnd->pGrid->nPan, pPanTiltWnd->pGrid->nTilt);
    posArray[index] = position;
    // Squares past the tenth are kept only in memory.
    if (index < kSettingsCount && pIniFile)
        pIniFile->posPresets[index] = position;
    update();
}
