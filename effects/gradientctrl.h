#pragma once

#include "model/gtcolor.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

class CGradientEffect;
class QPixmap;

// The gradient bar: colour pegs at positions 0 to 1 over a gradient band, under a time scale that
// labels the positions with times of the effect's total duration. A click selects a peg, the inner
// pegs drag between their neighbours, a double click adds a white peg; the end pegs stay at 0 and
// 1. The gradient editor reads and writes the peg lists, the selection and the total time directly.
class CGradientCtrl : public QWidget
{
    Q_OBJECT

public:
    // One label of the time scale, in the scale picture's coordinates.
    struct ScaleLabel
    {
        QString text;
        QRect rect;
        int x = 0;
        bool drawn = false; // the box lies wholly inside the scale
    };

    explicit CGradientCtrl(QWidget* parent = nullptr);
    ~CGradientCtrl() override;

    void UpdateFromEffect(CGradientEffect* effect);
    void UpdateEffect(CGradientEffect* effect) const;
    void AddPeg(double pos, const CGTColor& color);
    void UpdateTimeRange();
    void RefreshTime();
    void DrawTime();
    // The labels of a scale of the given size, as DrawTime lays them out; none when the scale is
    // empty (a total time of 0, or steps narrower than a pixel).
    QList<ScaleLabel> ScaleLabels(int width, int height) const;
    // The rectangle of a peg at position pos by the lane's geometry.
    QRect PegRect(double pos) const;

    static void FormatTime(QString& text, int seconds);
    static void FormatTime(QString& text, float seconds);

    int nSelPeg = 0;
    int nTotalTime = 60000;
    int nScaleStep = 200;
    int nScaleDiv = 5;
    float fScaleStepPx = 5.0f;
    float fScaleDivPx = 1.0f;
    bool bDragging = false;
    int nDragMinX = -1;
    int nDragMaxX = -1;
    QRect rcTime;
    QRect rcPegs;
    QRect rcGradient;
    QPixmap* pTimePixmap = nullptr;
    QList<QRect> pegRectArray{QRect(), QRect()};
    QList<CGTColor> pegColorArray{CGTColor(0, 0, 0, 0), CGTColor(255, 255, 255, 0)};
    QList<double> pegPosArray{0.0, 1.0};
    QColor bgColor;

signals:
    void pegChanged(int iPeg);
    void pegMoved(int iPeg);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
