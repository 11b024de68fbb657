#pragma once

#include <QPointer>
#include <QSlider>

// The program's slider: + and - step by 5, and the arrow keys can be handed to a neighbouring
// slider (the pan/tilt pad links its X and Y faders this way).
class CGTSlider : public QSlider
{
    Q_OBJECT

public:
    explicit CGTSlider(Qt::Orientation orientation, QWidget* parent = nullptr);
    explicit CGTSlider(QWidget* parent = nullptr);

    // The slider value under a pixel position along the slider.
    int pixelToValue(int pos) const;

    // Sliders that Left/Right and Up/Down act on; not owned. They clear themselves when the
    // neighbour goes away, and while unset the arrows act on this slider.
    QPointer<QAbstractSlider> pLeftRightSlider;
    QPointer<QAbstractSlider> pUpDownSlider;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
