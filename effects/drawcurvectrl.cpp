/*
 * Draws one curve into a cached pixmap and paints that pixmap, a play-position line and a grey
 * border on each repaint. UpdateBackground builds the picture from pSamples, nNbPoints and the
 * value scale. SetCurPos moves only the position line, and only between StartPlaying and
 * StopPlaying.
 */
#include "effects/drawcurvectrl.h"

#include "effects/engine/effect.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

CDrawCurveCtrl::CDrawCurveCtrl(QWidget* parent) : QWidget(parent)
{
    setFixedSize(CURVE_SAMPLES, 82);
}

CDrawCurveCtrl::~CDrawCurveCtrl() = default;

// Maps a sample to a y between nTop and nBottom, with larger values drawn higher. A missing sample
// or an index out of range reads as 0. With the default limits, 65535 gives 78 - 74 = 4 (nTop) and
// 32767 gives 41.
int CDrawCurveCtrl::SampleY(int index) const
{
    const unsigned int s = pSamples && index >= 0 && index < CURVE_SAMPLES ? pSamples[index] : 0;
    const float y = float(nBottom) - (float(qint64(s) - nMinValue) * fScale);
    return qBound(nTop, int(y), nBottom);
}

void CDrawCurveCtrl::UpdateBackground()
{
    auto pixmap = std::make_unique<QPixmap>(size());
    QPainter painter(pixmap.get());
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0.0, clrLight);
    gradient.setColorAt(0.5, clrDark);
    gradient.setColorAt(1.0, clrLight);
    painter.fillRect(rect(), gradient);

    QPen dashed(clrGrid, 1, Qt::DashLine);
    painter.setPen(dashed);
    const int middle = (height() - 1) / 2;
    painter.drawLine(0, middle, width(), middle);
    painter.setPen(QPen(clrGrid, 1));
    painter.drawLine(0, nTop, width(), nTop);
    painter.drawLine(0, nBottom, width(), nBottom);

    if (pSamples && nNbPoints > 0)
    {
        painter.setPen(QPen(clrCurve, 1));
        // The curve is drawn as nNbPoints segments across the width, each ending at the sample
        // under its own x. With 200 samples and 25 points the step is 8, so the segments end at x
        // = 8, 16 ... 192, and the last one ends at 199.
        const float step = float(CURVE_SAMPLES) / float(nNbPoints);
        QPoint from(0, SampleY(0));
        for (int i = 0; i < nNbPoints; ++i)
        {
            // The last segment closes the loop on sample 0 at the right edge.
            const bool last = i == nNbPoints - 1;
            const int x = last ? CURVE_SAMPLES - 1 : int(float(i + 1) * step);
            const QPoint to(x, SampleY(last ? 0 : x));
            painter.drawLine(from, to);
            from = to;
        }
    }
    painter.end();
    pBackground = std::move(pixmap);
    update();
}

void CDrawCurveCtrl::SetCurPos(int x)
{
    if (!bPlaying || x == nCurPos)
        return;
    nCurPos = x;
    update();
}

void CDrawCurveCtrl::StartPlaying()
{
    if (bPlaying)
        return;
    // Playing always restarts from the left edge, and a new position is drawn only while playing.
    nCurPos = 0;
    bPlaying = true;
    update();
}

void CDrawCurveCtrl::StopPlaying()
{
    if (!bPlaying)
        return;
    bPlaying = false;
    update();
}

void CDrawCurveCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (pBackground)
        painter.drawPixmap(0, 0, *pBackground);
    if (bPlaying)
    {
        painter.setPen(clrPos);
        painter.drawLine(nCurPos, 0, nCurPos, height() - 1);
    }
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(0, 0, width() - 1, height() - 1);
}
