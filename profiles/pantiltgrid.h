#pragma once

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QWidget>

#include <memory>

class CEffectGenerator;
class CPanTiltWnd;

// The XY pad of the pan/tilt pad: 256 x 256 pixels for pan (growing to the right) and tilt (growing
// upwards), each 0..65535. Dragging moves the cursor and sets the coarse bytes; the pad's faders and
// stored positions set it through SetPanTilt.
class CPanTiltGrid : public QWidget
{
    Q_OBJECT

public:
    // The pad is the parent.
    CPanTiltGrid(CEffectGenerator* generator, CPanTiltWnd* pad);
    ~CPanTiltGrid() override;

    void SetPanTilt(uchar pan, uchar tilt, uchar finePan, uchar fineTilt);
    void SetPanTilt(int pan16, int tilt16);
    uchar GetPan() const { return uchar(nPan >> 8); }
    uchar GetTilt() const { return uchar(nTilt >> 8); }
    uchar GetMPan() const { return uchar(nPan & 255); }
    uchar GetMTilt() const { return uchar(nTilt & 255); }
    // The position goes to the pad's faders, and is announced.
    void UpdateCurPos(bool noSignal);
    // The cursor follows nPan and nTilt.
    void UpdatePosition();
    void UpdateBackground();
    // A point limited to the grid.
    QPoint GetCursorPos(QPoint point) const;
    // The pixel of a position, and the position of a pixel (limited to 0..65535).
    QPoint ValueToPixel(int pan, int tilt) const;
    int PixelToPan(int x) const;
    int PixelToTilt(int y) const;

    int nSelPoint = 0;
    int nMaxValue = 65535;
    int nPan = 0;
    int nTilt = 0;
    bool bMouseDown = false;
    float fScaleX = 256.0f / 65535.0f;
    float fScaleY = 256.0f / 65535.0f;
    float fInvScaleX = 65535.0f / 256.0f;
    float fInvScaleY = 65535.0f / 256.0f;
    QSize szGrid{256, 256};
    std::unique_ptr<QPixmap> pBackPixmap;
    // Without an effect, one point: the cursor.
    QList<QPoint> ctrlPtArray;
    CPanTiltWnd* pPanTiltWnd; // not owned

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
