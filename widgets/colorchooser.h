#pragma once

#include "model/gtcolor.h"

#include <QList>
#include <QRect>
#include <QWidget>

// A row of colour cells, the first nNbVisible of them shown, with single selection or, with the
// Control key, several (kept in click order). The effect editors read and write colorArray and
// selArray directly; indexes outside the cells are ignored wherever they are used.
class CColorChooser : public QWidget
{
    Q_OBJECT

public:
    CColorChooser(int nbColors, int nbVisible, QWidget* parent = nullptr);

    void UpdateRects();
    void SetVisibleColors(int n);
    void SetSelectedColor(const CGTColor& color);

    int nNbColors = 0;
    int nNbVisible = 0;
    QList<QRect> rectArray;
    QList<CGTColor> colorArray;
    QList<int> selArray;
    // The effect editors know the number of cells by this name.
    const int& nCells = nNbColors;

signals:
    void selChanged(int iSel);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Cells that are both visible and laid out, whatever the lists were given.
    int ShownCells() const;
};
