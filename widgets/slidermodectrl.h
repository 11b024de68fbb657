#pragma once

#include <QColor>
#include <QWidget>

// The on/off toggle of a fader's activation in the current program.
class CSliderModeCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CSliderModeCtrl(QWidget* parent = nullptr);

    bool bActiv = false;
    QColor clrDark{200, 200, 215};
    QColor clrLight{240, 240, 255};

signals:
    void modeChanged(bool bActiv);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
