#pragma once

#include "model/gtcolor.h"
#include "widgets/colormath.h"

#include <QColor>
#include <QRect>
#include <QWidget>

class CSliderCtrl;

// The hue and saturation wheel of the colour picker, with a brightness bar and a swatch on its
// right. It holds the picker's colour (RGB and white), mirrors it on the faders it is given and
// reports every change that is not silent with colorSet. Dragging on the wheel sets hue and
// saturation, on the bar the value.
class CColorCircle : public QWidget
{
    Q_OBJECT

public:
    // Any fader may be null. Starts at white, with white 0.
    CColorCircle(bool cmy, bool big, CSliderCtrl* r, CSliderCtrl* g, CSliderCtrl* b, CSliderCtrl* w,
                 QWidget* parent = nullptr);

    // The RGBW colour taken as it is (white too).
    void SetGTColor(const CGTColor& colour, bool silent);
    // Red, green and blue only; ignored while a silent set is in progress.
    void SetColor(const QColor& colour, bool silent);
    CGTColor GetGTColor() const;
    QColor GetColor() const;

    // Writes the faders (only those whose value differs) and, unless silent, reports the colour.
    void SetRGBValues();
    // Geometry: the whole of it on a resize, the cursor and the brightness mark after a change.
    void UpdateRects();
    void ComputeRects();
    bool InCircle(const QPoint& point) const;
    // On the brightness bar, or on its mark wherever it is drawn (at full and no brightness the
    // mark reaches past the bar's ends).
    bool InBright(const QPoint& point) const;
    bool InBrightMark(const QPoint& point) const;
    // A tracked mouse point: hue and saturation on the wheel, value on the bar.
    void TrackPoint(const QPoint& point);

    int nTrackZone = 0; // 0 nothing, 1 the wheel, 2 the brightness bar
    // A press on the brightness mark: the pointer's y and the value at the press. The drag adds
    // the pointer's vertical move to that value, so that the mark keeps its place under the
    // pointer and a sideways move leaves the value as it was.
    bool bMarkGrabbed = false;
    int nGrabY = 0;
    int nGrabValue = 0;
    int nRadius;
    bool bCMY;
    bool bWithW;
    bool bBig;
    bool bTracking = false;
    bool bSilent = false;
    uchar ucW = 0;
    QPoint ptCenter;
    QPoint ptCursor;
    QRect rcArea;
    QRect rcSwatch;
    QRect rcBright;
    QRect rcBrightMark;
    RGBColor rgb{255, 255, 255};
    HSVColor hsv;
    int nAutoW = eWChanOff;
    CSliderCtrl* pSliderR;
    CSliderCtrl* pSliderG;
    CSliderCtrl* pSliderB;
    CSliderCtrl* pSliderW;

signals:
    // A change to report: the picker passes it on as its colorChanged.
    void colorSet(uchar r, uchar g, uchar b, uchar w);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The common end of both setters.
    void Apply(bool silent);
};
