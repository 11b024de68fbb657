#pragma once

#include <QWidget>

// The on/off toggle of a preset's activation in the current program.
class CPresetModeCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CPresetModeCtrl(QWidget* parent = nullptr);

    // 0 on, 1 off, anything else mixed. Owners write it and call update().
    int nActiv = 1;
    // The preset windows know the state by this name.
    int& nState = nActiv;

signals:
    void modeChanged(bool bActiv);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
