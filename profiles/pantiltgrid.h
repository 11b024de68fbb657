#pragma once

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <memory>

class CEffectGenerator;
class CPanTiltEffect;
class CPanTiltGenerator;
class CPanTiltWnd;
class QPainter;

// The XY pad of the pan/tilt pad: 256 x 256 pixels for pan (growing to the right) and tilt (growing
// upwards), each 0..65535. Dragging moves the cursor and sets the coarse bytes; the pad's faders and
// stored positions set it through SetPanTilt.
// Built with the effect generator, it shows and edits the shape of the pan/tilt effect instead: its
// control points (selected, dragged, added, removed, the start point chosen) and the whole shape
// moved or stretched by its bounding box; every change recomputes the effect's path.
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

    // The preview: the marker at a position, and the still picture of the shape it runs over.
    void UpdatePlayPos(uchar pan, uchar tilt, uchar finePan, uchar fineTilt);
    void StartPlaying();
    void StopPlaying();

    // Edit modes, chosen by the effect editor.
    enum EditMode
    {
        EditSelect = 0,
        EditStart = 1,
        EditMove = 2,
        EditAdd = 3,
        EditRemove = 4,
    };
    void SetDefaultMode();
    void SetStartMode();
    void SetMoveMode();
    void SetAddMode();
    void SetRemoveMode();

    // The handles of the bounding box in move mode (nScaleFunc): an edge or a corner stretches the
    // shape, the inside moves it.
    enum ScaleHandle
    {
        ScaleNone = 0,
        ScaleTop = 1,
        ScaleBottom = 2,
        ScaleLeft = 3,
        ScaleRight = 4,
        ScaleTopLeft = 5,
        ScaleTopRight = 6,
        ScaleBottomLeft = 7,
        ScaleBottomRight = 8,
        ScaleMove = 9,
    };

    // Shape changes; each does nothing without an effect.
    void InitShape();
    void UpdateShape(bool withMoveRect);
    void AddCtrlPoint(int pan, int tilt);
    void RemoveCtrlPoint(int index);
    // The pixel lists from the effect, the selected point announced.
    void UpdatePositions();
    // The bounding box of the control points and its handles.
    void UpdateMoveRect();
    void UpdateScaleRects();
    // The handle (or the inside of the box) under a point; false elsewhere.
    bool SetScaleFunc(QPoint point);
    // Stretches or moves the shape by the handle being dragged, to a point of the grid.
    void ScaleShape(QPoint point);
    void Draw(QPainter* painter);
    void UpdatePlayBackground();

    int nSelPoint = 0;
    int nStartPoint = 0;
    int nMaxValue = 65535;
    int nPan = 0;
    int nTilt = 0;
    int nLeftPoint = 0;
    int nRightPoint = 0;
    int nTopPoint = 0;
    int nBottomPoint = 0;
    bool bMouseDown = false;
    bool bPlaying = false;
    float fScaleX = 256.0f / 65535.0f;
    float fScaleY = 256.0f / 65535.0f;
    float fInvScaleX = 65535.0f / 256.0f;
    float fInvScaleY = 65535.0f / 256.0f;
    int nEditMode = EditSelect;
    int nScaleFunc = ScaleMove;
    QSize szGrid{256, 256};
    std::unique_ptr<QPixmap> pBackPixmap;
    std::unique_ptr<QPixmap> pPlayPixmap;
    CPanTiltGenerator* pPanTiltGenerator = nullptr; // not owned
    CPanTiltEffect* pEffect = nullptr;              // not owned; null without an effect
    // Without an effect, one point: the cursor.
    QList<QPoint> ctrlPtArray;
    QList<QPoint> pathPtArray;
    QPoint ptPlay;
    QPoint ptLastCursor;
    QRect rcMove;
    QRect rcScale[8];
    CPanTiltWnd* pPanTiltWnd; // not owned

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The first control point whose hit square holds a point, -1 for none.
    int HitCtrlPoint(QPoint point) const;
    // The two kinds of ScaleShape, to a point of the grid.
    void MoveShape(QPoint p);
    void StretchShape(QPoint p);
    int CtrlCount() const;
    void Repaint();
};
