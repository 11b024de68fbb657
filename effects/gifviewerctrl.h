#pragma once

#include "effects/gifanimation.h"

#include <QWidget>

class QLabel;

// One thumbnail of the GIF library: the animation in a 60 x 80 label, framed red when selected. The
// frames are decoded once, scaled to the label; the editor's tick moves them on (Advance).
class CGifViewerCtrl : public QWidget
{
    Q_OBJECT

public:
    CGifViewerCtrl(int index, const QString& file, QWidget* parent = nullptr);

    // Moves the animation on by ms at the file's own speed; true when another frame shows.
    bool Advance(int ms);

    int nIndex = 0;
    bool bSelected = false;
    QLabel* pLabel = nullptr;
    CGifAnimation animation;

signals:
    void selChanged(int iSel);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
