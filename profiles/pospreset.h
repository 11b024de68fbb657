#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QWidget>

class CPanTiltWnd;

// The stored positions of the pan/tilt pad: a strip of small squares, each with a dot where its
// position lies. A click recalls a position; the right button offers to save the pad's position
// there (in the settings too, for the first ten).
class CPosPreset : public QWidget
{
    Q_OBJECT

public:
    // The pad is the parent.
    CPosPreset(int count, CPanTiltWnd* pad);

    void UpdateRects();
    // Positions 0 .. min(nCount, 10) - 1 from the settings, limited to 0..65535.
    void UpdatePosPresets();
    // Saves the pad's position in square index; an index outside the strip is ignored.
    void SavePos(int index);

    int nCount;
    QList<QRect> rcArray;
    QList<QPoint> posArray;
    CPanTiltWnd* pPanTiltWnd; // not owned

public slots:
    // From the save menu's action, which carries the square's index.
    void OnSavePos();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
