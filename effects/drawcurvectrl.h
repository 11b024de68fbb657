#pragma once

#include <QColor>
#include <QWidget>

#include <memory>

class QPixmap;

// The drawing of one curve of the curve effect: its 200 samples as a green line over a grey
// gradient, between a top and a bottom limit line with a dashed middle line, and, while the
// channel plays, a vertical line at the play position (x = frame).
class CDrawCurveCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CDrawCurveCtrl(QWidget* parent = nullptr);
    ~CDrawCurveCtrl() override;

    // Redraws the curve into the background; called once per change of the curve, never per tick.
    void UpdateBackground();
    void SetCurPos(int x);
    void StartPlaying();
    void StopPlaying();

    int nMinValue = 0;
    int nMaxValue = 65535;
    int nTop = 4;
    int nBottom = 78;
    int nNbPoints = 200;
    int nCurPos = 0;
    float fScale = 74.0f / float(nMaxValue - nMinValue);
    bool bPlaying = false;
    std::unique_ptr<QPixmap> pBackground;
    QColor clrDark{50, 50, 50};
    QColor clrLight{100, 100, 100};
    QColor clrCurve{0, 255, 0};
    QColor clrGrid{120, 120, 120};
    QColor clrPos{160, 160, 160};
    const unsigned int* pSamples = nullptr; // 200 samples; not owned

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int SampleY(int index) const;
};
