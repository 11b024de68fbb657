/*
 * Draws a hue and saturation wheel, a brightness bar and a swatch, and keeps an RGB colour and its
 * HSV form in step with up to four faders. Dragging on the wheel sets hue and saturation from
 * angle and distance, dragging on the bar sets the value; both convert HSV to RGB, write the
 * faders through SetRGBValues and emit colorSet. Colours set from outside go through Apply, which
 * keeps bSilent set while it runs, so colorSet is held back when silent and a SetColor arriving
 * meanwhile is dropped.
 */
#include "widgets/colorcircle.h"

#include "base/picturenames.h"
#include "model/mergecolor.h"
#include "widgets/sliderctrl.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

namespace
{
// The two wheel pictures, loaded on the first paint and shared by every wheel for the life of the
// process.
const QPixmap& WheelPicture(bool big)
{
    // Index 1 holds the big wheel, index 0 the small one.
    static const QPixmap* pictures[2] = {nullptr, nullptr};
    const QPixmap*& picture = pictures[big ? 1 : 0];
    if (!picture)
        picture = new QPixmap(QLatin1String(big ? GTPictures::ColorWheelWide : GTPictures::ColorWheel));
    return *picture;
}

// Writes a fader's number box only when it shows another value, which also ends the echo between
// the faders and the wheel.
void ShowValue(CSliderCtrl* slider, int value)
{
    if (slider && slider->pSpinBox->value() != value)
        slider->pSpinBox->setValue(value);
}
} // namespace

CColorCircle::CColorCircle(bool cmy, bool big, CSliderCtrl* r, CSliderCtrl* g, CSliderCtrl* b, CSliderCtrl* w,
                           QWidget* parent)
    : QWidget(parent), nRadius(big ? 120 : 80), bCMY(cmy), bWithW(w != nullptr), bBig(big), pSliderR(r),
      pSliderG(g), pSliderB(b), pSliderW(w)
{
    setMinimumSize(big ? QSize(260, 260) : QSize(180, 180));
    // The HSV form is derived now so that UpdateRects can place the cursor and the brightness
    // mark.
    hsv = rgb.toHSV();
    UpdateRects();
}

void CColorCircle::SetGTColor(const CGTColor& colour, bool silent)
{
    rgb = RGBColor{colour.ucR, colour.ucG, colour.ucB};
    ucW = colour.ucW;
    hsv = rgb.toHSV();
    Apply(silent);
}

void CColorCircle::SetColor(const QColor& colour, bool silent)
{
    if (bSilent)
        return;
    rgb = RGBColor{colour.red(), colour.green(), colour.blue()};
    hsv = rgb.toHSV();
    Apply(silent);
}

void CColorCircle::Apply(bool silent)
{
    // bSilent only matters to SetRGBValues and to SetColor during the calls below; it is cleared
    // before Apply returns.
    bSilent = silent;
    SetRGBValues();
    ComputeRects();
    update();
    bSilent = false;
}

CGTColor CColorCircle::GetGTColor() const
{
    return CGTColor(uchar(rgb.r), uchar(rgb.g), uchar(rgb.b), ucW);
}

QColor CColorCircle::GetColor() const
{
    return QColor(rgb.r, rgb.g, rgb.b);
}

void CColorCircle::SetRGBValues()
{
    // In CMY mode the faders show the complement: a red of 200 shows as 55.
    const auto shown = [this](int component) { return bCMY ? 255 - component : component; };
    ShowValue(pSliderR, shown(rgb.r));
    ShowValue(pSliderG, shown(rgb.g));
    ShowValue(pSliderB, shown(rgb.b));
    if (pSliderW)
    {
        // Unless automatic white is off, the white level is recomputed from the RGB values;
        // otherwise the last ucW stays.
        if (nAutoW != eWChanOff)
            ucW = GetWValue(uchar(rgb.r), uchar(rgb.g), uchar(rgb.b), eWChanMode(nAutoW));
        ShowValue(pSliderW, ucW);
    }
    if (!bSilent)
        emit colorSet(uchar(rgb.r), uchar(rgb.g), uchar(rgb.b), ucW);
}

void CColorCircle::UpdateRects()
{
    const int r = nRadius;
    // The centre sits 15 pixels left of the middle to leave room for the swatch and bar on the
    // right; rcArea spans the circle and that column.
    ptCenter = QPoint(width() / 2 - 15, height() / 2);
    const int cx = ptCenter.x(), cy = ptCenter.y();
    rcArea = QRect(QPoint(cx - r, cy - r), QPoint(cx + r + 29, cy + r - 1));
    rcSwatch = QRect(QPoint(cx + r + 4, cy - r), QPoint(cx + r + 33, cy - r + 29));
    rcBright = QRect(QPoint(cx + r + 9, cy - r + 39), QPoint(cx + r + 28, cy + r - 2));
    ComputeRects();
}

void CColorCircle::ComputeRects()
{
    ptCursor = PtFromAngle(hsv.h, hsv.s, nRadius, ptCenter);
    // The mark's centre line rises with the value: with a radius of 120 the bar is 200 high, so a
    // value of 128 gives y0 = bottom - int(128/255*200) = bottom - 100.
    const int y0 = rcBright.bottom() - int(hsv.v / 255.0 * rcBright.height());
    rcBrightMark = QRect(QPoint(rcBright.left(), y0 - 3), QPoint(rcBright.right(), y0 + 4));
}

bool CColorCircle::InCircle(const QPoint& point) const
{
    return Distance(point, ptCenter) <= nRadius;
}

bool CColorCircle::InBright(const QPoint& point) const
{
    return rcBright.contains(point) || InBrightMark(point);
}

bool CColorCircle::InBrightMark(const QPoint& point) const
{
    // The mark is stroked around rcBrightMark, a pixel beyond it on each side when antialiased.
    return rcBrightMark.adjusted(-1, -1, 1, 1).contains(point);
}

void CColorCircle::TrackPoint(const QPoint& point)
{
    if (nTrackZone == 1)
    {
        // The angle becomes degrees and negative ones wrap, so the hue lies in 0 to 359.
        int h = int(AngleFromPoint(point, ptCenter) * 180 / M_PI);
        if (h < 0)
            h += 360;
        hsv.h = h;
        // Saturation grows with distance from the centre, capped at 255 on the rim: 60 pixels out
        // on a radius of 120 gives 127.
        hsv.s = std::min(255, int(Distance(point, ptCenter) * 255.0 / nRadius));
    }
    else if (nTrackZone == 2)
    {
        const int height = std::max(1, rcBright.height());
        if (bMarkGrabbed)
        {
            // The pointer's vertical move, in the values the bar spans over it; up raises the value.
            const int move = int(std::lround((nGrabY - point.y()) * 255.0 / height));
            hsv.v = std::clamp(nGrabValue + move, 0, 255);
        }
        else
            hsv.v = std::clamp(((rcBright.bottom() - point.y()) * 255) / height, 0, 255);
    }
    else
        return;
    rgb = hsv.toRGB();
    SetRGBValues();
    ComputeRects();
    update();
}

void CColorCircle::mousePressEvent(QMouseEvent* event)
{
    bTracking = true;
    const QPoint point = event->position().toPoint();
    nTrackZone = 0;
    bMarkGrabbed = false;
    // The mark is tested before rcArea because at low values it reaches below the area's bottom
    // edge.
    if (InBrightMark(point))
    {
        // The mark is a fader's cap: pressed, it keeps the value, and it follows the pointer from
        // where it was taken.
        nTrackZone = 2;
        bMarkGrabbed = true;
        nGrabY = point.y();
        nGrabValue = hsv.v;
        return;
    }
    // Outside the area no zone is set, so moves until the next press change nothing.
    if (!rcArea.contains(point))
        return;
    // The wheel wins: the bar is only tried for points outside the circle.
    if (InCircle(point))
        nTrackZone = 1;
    else if (InBright(point))
        nTrackZone = 2;
    if (nTrackZone != 0)
        TrackPoint(point);
}

void CColorCircle::mouseMoveEvent(QMouseEvent* event)
{
    if (bTracking && nTrackZone != 0)
        TrackPoint(event->position().toPoint());
}

void CColorCircle::mouseReleaseEvent(QMouseEvent*)
{
    // The zone is kept, but moves are ignored until the next press sets bTracking again.
    bTracking = false;
}

void CColorCircle::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateRects();
}

void CColorCircle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(ptCenter.x() - nRadius, ptCenter.y() - nRadius, WheelPicture(bBig));
    painter.setPen(Qt::black);

    const QColor colour = GetColor();
    // With a white fader the swatch shows the colour merged with its white level.
    painter.fillRect(rcSwatch, bWithW ? MergeColor(colour, QColor(ucW, ucW, ucW), true) : colour);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rcSwatch);

    // The bar runs from the current hue and saturation at full brightness at its top-left corner
    // to black at its bottom-right.
    const RGBColor top = HSVColor{hsv.h, hsv.s, 255}.toRGB();
    QLinearGradient gradient(rcBright.topLeft(), rcBright.bottomRight());
    gradient.setColorAt(0, QColor(top.r, top.g, top.b));
    gradient.setColorAt(1, Qt::black);
    painter.fillRect(rcBright, gradient);
    painter.drawRect(rcBright);
    painter.drawRect(rcBrightMark);

    // The cursor is an 8 by 8 ring around ptCursor.
    painter.drawEllipse(QRect(ptCursor - QPoint(4, 4), ptCursor + QPoint(3, 3)));
}
