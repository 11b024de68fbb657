/*
 * Draws and edits the gradient bar. Peg positions, colours and rectangles are parallel lists
 * indexed alike; UpdateFromEffect and AddPeg change all three together, and paintEvent draws only
 * as many pegs as the shortest list holds. The time scale is painted once into pTimePixmap:
 * UpdateTimeRange picks the step from the total time, RefreshTime drops the picture, and the next
 * paint rebuilds it through DrawTime and ScaleLabels. resizeEvent sets the three bands, places the
 * pegs and rescales the time.
 */
#include "effects/gradientctrl.h"

#include "effects/engine/effect.h"
#include "files/inifile.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace
{
const QColor SelectionColor(229, 121, 72);

// Only the first three components are drawn; the fourth is dropped.
QColor ToQColor(const CGTColor& c)
{
    return QColor(c.ucR, c.ucG, c.ucB);
}

// A label from its parts: h and m are -1 when absent, s the seconds as written, zero whether they are 0.
QString Compose(int h, int m, const QString& s, bool zero)
{
    // Absent parts are skipped, and zero seconds are left out when a larger unit shows: h -1, m 2,
    // s "0" gives "2m"; h 1, m -1, s "5" gives "1h 5s".
    if (h < 0 && m < 0)
        return QStringLiteral("%1s").arg(s);
    if (h < 0)
        return zero ? QStringLiteral("%1m").arg(m) : QStringLiteral("%1m %2s").arg(m).arg(s);
    if (m < 0)
        return zero ? QStringLiteral("%1h").arg(h) : QStringLiteral("%1h %2s").arg(h).arg(s);
    return zero ? QStringLiteral("%1h %2m").arg(h).arg(m)
                : QStringLiteral("%1h %2m %3s").arg(h).arg(m).arg(s);
}
} // namespace

CGradientCtrl::CGradientCtrl(QWidget* parent) : QWidget(parent)
{
    bgColor = pIniFile ? pIniFile->themeColor : QColor(240, 240, 255);
    setMinimumWidth(80);
    setFixedHeight(90);
}

CGradientCtrl::~CGradientCtrl()
{
    delete pTimePixmap;
}

QRect CGradientCtrl::PegRect(double pos) const
{
    const int left = rcPegs.left();
    // A 10-pixel box centred on the position across the lane, 10 rows high above the lane's bottom
    // row: a lane from 10 to 209 and pos 0.5 give x = 10 + 100 - 5 = 105, so columns 105 to 114.
    const int x = left + int((rcPegs.right() - left + 1) * pos) - 5;
    return QRect(QPoint(x, rcPegs.bottom() - 10), QPoint(x + 9, rcPegs.bottom() - 1));
}

void CGradientCtrl::UpdateFromEffect(CGradientEffect* effect)
{
    if (!effect)
        return;
    // A peg list that breaks the invariants (two pegs at least, parallel lists) is not taken.
    if (effect->colorArray.size() >= 2 && effect->colorArray.size() == effect->posArray.size())
    {
        pegColorArray = effect->colorArray;
        pegPosArray = effect->posArray;
        pegRectArray.clear();
        for (double pos : pegPosArray)
            pegRectArray.append(PegRect(pos));
    }
    // The total time is taken even when the peg lists are refused.
    nTotalTime = effect->nTotalTime;
    UpdateTimeRange();
}

void CGradientCtrl::UpdateEffect(CGradientEffect* effect) const
{
    if (!effect)
        return;
    // Only the pegs go back; the editor writes the total time to the effect itself.
    effect->colorArray = pegColorArray;
    effect->posArray = pegPosArray;
}

void CGradientCtrl::AddPeg(double pos, const CGTColor& color)
{
    if (pegPosArray.size() < 2)
        return;
    // The search starts at 1, so a new peg never goes before the first; it lands before the first
    // peg past pos, and a pos at or beyond the last position adds nothing.
    for (int i = 1; i < pegPosArray.size(); ++i)
    {
        if (pegPosArray.at(i) > pos)
        {
            pegPosArray.insert(i, pos);
            pegColorArray.insert(i, color);
            pegRectArray.insert(i, PegRect(pos));
            nSelPeg = i;
            emit pegChanged(i);
            update();
            return;
        }
    }
}

void CGradientCtrl::UpdateTimeRange()
{
    struct Row
    {
        int upTo, step, div;
    };
    static constexpr Row rows[] = {
        {4999, 200, 5},     {9999, 400, 5},      {19999, 1000, 5},     {119999, 5000, 5},
        {359999, 15000, 5}, {1199999, 60000, 6}, {7199999, 300000, 5}, {21599999, 900000, 5},
    };
    nScaleStep = 3600000;
    nScaleDiv = 6;
    // The first row whose limit reaches the total wins: 60000 ms falls under 119999, so a label
    // every 5000 ms with 5 divisions; totals past the last row keep the hourly step with 6
    // divisions.
    for (const Row& row : rows)
        if (nTotalTime <= row.upTo)
        {
            nScaleStep = row.step;
            nScaleDiv = row.div;
            break;
        }
    // A total of 0 (the time editor allows it) leaves the scale empty rather than dividing by it.
    fScaleStepPx = nTotalTime > 0 ? float(rcTime.width()) * float(nScaleStep) / float(nTotalTime) : 0.0f;
    // With a 200-pixel scale and 60000 ms: 200 x 5000 / 60000 gives about 16.7 pixels a step and
    // 3.3 a division.
    fScaleDivPx = fScaleStepPx / float(nScaleDiv);
    RefreshTime();
}

void CGradientCtrl::RefreshTime()
{
    delete pTimePixmap;
    // Null marks the picture stale; paintEvent redraws it on the next paint.
    pTimePixmap = nullptr;
    update();
}

QList<CGradientCtrl::ScaleLabel> CGradientCtrl::ScaleLabels(int width, int height) const
{
    QList<ScaleLabel> labels;
    // Steps under a pixel would draw nothing readable and loop for long.
    if (!(fScaleStepPx >= 1.0f))
        return labels;
    // Labels run to n + 1 so the divisions after the last whole step still reach the edge; labels
    // whose box leaves the scale are kept for those ticks but marked not drawn.
    const int n = int(float(width) / fScaleStepPx);
    float x = 0.0f;
    for (int i = 0; i <= n + 1; ++i, x += fScaleStepPx)
    {
        ScaleLabel label;
        label.x = int(x);
        // Each box spans one step centred on its tick, so with steps of 2 pixels or more the first
        // label, at 0, starts left of the scale and is not drawn.
        const int x1 = int(x - 0.5f * fScaleStepPx);
        label.rect = QRect(QPoint(x1, 2), QPoint(x1 + int(fScaleStepPx) - 1, height - 6));
        label.drawn = label.rect.left() >= 0 && label.rect.right() <= width - 1 && label.rect.top() >= 0 &&
                      label.rect.bottom() <= height - 1;
        // Whole-second steps use the integer form (step 5000, i 13: 65 s, "1m 5s"); shorter steps
        // use the float form (step 200, i 3: "0.6s").
        if (nScaleStep >= 1000)
            FormatTime(label.text, i * (nScaleStep / 1000));
        else
            FormatTime(label.text, float(i * nScaleStep / 1000.0));
        labels.append(label);
    }
    return labels;
}

void CGradientCtrl::DrawTime()
{
    delete pTimePixmap;
    // At least one pixel keeps the picture valid before the first resize, while rcTime is still
    // empty.
    const int w = qMax(1, rcTime.width());
    const int h = qMax(1, rcTime.height());
    pTimePixmap = new QPixmap(w, h);
    pTimePixmap->fill(QColor(200, 200, 200));
    QPainter p(pTimePixmap);
    p.setPen(Qt::black);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(7);
    p.setFont(font);
    const QList<ScaleLabel> labels = ScaleLabels(w, h);
    for (const ScaleLabel& label : labels)
    {
        if (label.drawn)
        {
            p.drawText(label.rect, Qt::AlignCenter, label.text);
            p.drawLine(label.x, h - 6, label.x, h - 1);
        }
        // Division ticks are drawn whether or not their label is, each clipped to the picture.
        for (int d = 1; d < nScaleDiv; ++d)
        {
            const int tx = int(float(label.x) + float(d) * fScaleDivPx);
            if (tx >= 0 && tx < w)
                p.drawLine(tx, h - 4, tx, h - 1);
        }
    }
    p.drawRect(0, 0, w - 1, h - 1);
}

void CGradientCtrl::FormatTime(QString& text, int seconds)
{
    // 3600 gives "1h", 90 gives "1m 30s", 0 gives "0s".
    int rest = seconds;
    int h = -1, m = -1;
    if (rest >= 3600)
    {
        h = rest / 3600;
        rest %= 3600;
    }
    if (rest >= 60)
    {
        m = rest / 60;
        rest %= 60;
    }
    text = Compose(h, m, QString::number(rest), rest == 0);
}

void CGradientCtrl::FormatTime(QString& text, float seconds)
{
    float rest = seconds;
    int h = -1, m = -1;
    if (rest >= 3600.0f)
    {
        h = int(rest / 3600.0f);
        rest -= float(h) * 3600.0f;
    }
    if (rest >= 60.0f)
    {
        m = int(rest / 60.0f);
        rest -= float(m) * 60.0f;
    }
    text = Compose(h, m, QString::number(rest, 'g', 6), rest == 0.0f);
}

void CGradientCtrl::resizeEvent(QResizeEvent*)
{
    const int w = width();
    const int h = height();
    // Time scale from y 10 to 30, peg lane 31 to 51, gradient band 52 to 11 above the bottom, all
    // with 10-pixel side margins.
    rcTime = QRect(QPoint(10, 10), QPoint(w - 11, 30));
    rcPegs = QRect(QPoint(10, 31), QPoint(w - 11, 51));
    rcGradient = QRect(QPoint(10, 52), QPoint(w - 11, h - 11));
    const int n = int(pegRectArray.size());
    for (int i = 0; i < n; ++i)
    {
        // The end pegs sit at the lane's ends whatever their stored positions; inner pegs follow
        // theirs.
        if (i == 0)
            pegRectArray[i] = QRect(QPoint(5, 41), QPoint(14, 50));
        else if (i == n - 1)
            pegRectArray[i] = QRect(QPoint(w - 11 - 5, 41), QPoint(w - 11 + 4, 50));
        else
            pegRectArray[i] = PegRect(pegPosArray.value(i));
    }
    // A new width changes the pixels per step, so the scale is recomputed and its picture dropped.
    UpdateTimeRange();
}

void CGradientCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), bgColor);
    if (!pTimePixmap)
        DrawTime();
    p.drawPixmap(rcTime.topLeft(), *pTimePixmap);

    const int n = int(qMin(pegRectArray.size(), qMin(pegColorArray.size(), pegPosArray.size())));
    p.setPen(Qt::black);
    for (int i = 0; i < n; ++i)
        if (i != nSelPeg)
        {
            p.setBrush(ToQColor(pegColorArray.at(i)));
            p.drawEllipse(pegRectArray.at(i));
        }

    QLinearGradient gradient(rcGradient.left(), 0, rcGradient.right(), 0);
    for (int i = 0; i < n; ++i)
        gradient.setColorAt(qBound(0.0, pegPosArray.at(i), 1.0), ToQColor(pegColorArray.at(i)));
    p.fillRect(rcGradient, gradient);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rcGradient);

    if (nSelPeg >= 0 && nSelPeg < n)
    {
        const QRect& r = pegRectArray.at(nSelPeg);
        const int x = (r.left() + r.right()) / 2 + 1;
        p.setPen(SelectionColor);
        p.drawLine(x, rcTime.top() + 1, x, rcGradient.bottom() - 1);
        p.setBrush(ToQColor(pegColorArray.at(nSelPeg)));
        p.drawEllipse(r);
    }

    p.setBrush(Qt::NoBrush);
    p.setPen(QColor(160, 160, 160));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CGradientCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    const int n = int(pegRectArray.size());
    for (int i = 0; i < n; ++i)
    {
        if (!pegRectArray.at(i).contains(pt))
            continue;
        nSelPeg = i;
        // Only inner pegs drag, within bounds 7 pixels right of the left neighbour's box and 6
        // pixels left of the right neighbour's box.
        if (i > 0 && i < n - 1)
        {
            bDragging = true;
            nDragMinX = pegRectArray.at(i - 1).right() + 7;
            nDragMaxX = pegRectArray.at(i + 1).left() - 6;
        }
        emit pegChanged(i);
        update();
        return;
    }
    // A click outside every peg clears the selection, reporting -1 only when something was
    // selected.
    if (nSelPeg != -1)
    {
        nSelPeg = -1;
        emit pegChanged(-1);
        update();
    }
}

void CGradientCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const int i = nSelPeg;
    if (!bDragging || i <= 0 || i >= pegPosArray.size() - 1 || i >= pegRectArray.size())
        return;
    // Neighbours closer than the drag margins leave no room: the peg stays, so the order holds.
    if (nDragMinX > nDragMaxX)
        return;
    const int x = qBound(nDragMinX, int(event->position().x()), nDragMaxX);
    const double pos = double(x - rcPegs.left()) / double(rcPegs.right() - rcPegs.left() + 1);
    pegPosArray[i] = pos;
    pegRectArray[i] = PegRect(pos);
    emit pegMoved(i);
    update();
}

void CGradientCtrl::mouseReleaseEvent(QMouseEvent*)
{
    bDragging = false;
    update();
}

void CGradientCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int x = int(event->position().x());
    const int left = rcPegs.left();
    const int right = rcPegs.right();
    if (x > left && x < right)
        AddPeg(double(x - left) / double(right - left + 1), CGTColor(255, 255, 255, 0));
}
