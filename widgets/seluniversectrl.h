#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

// A column of universe cells; a click on another cell selects that universe.
class CSelUniverseCtrl : public QWidget
{
    Q_OBJECT

public:
    CSelUniverseCtrl(int nbUniverses, QWidget* parent = nullptr);

    int GetMinHeight() const { return 22 * nNbUniverses; }
    // The XLR socket drawn in each cell, 32 by 32, loaded once.
    static QPixmap XlrPixmap();

    int nCurUniverse = 0;
    int nNbUniverses = 0;
    QList<QRect> rectArray;

signals:
    // The 0-based index of the newly selected universe.
    void universeChanged(int nIndex);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
