/*
 * Lays out a row of cells evenly across the widget, paints the shown ones with their colours,
 * dashes the selected ones and turns clicks into selection changes. The constructor starts every
 * cell white with a zero fourth component and selects cell 0. Resizing recomputes the layout, and
 * SetVisibleColors drops selections that hidden cells held.
 */
#include "widgets/colorchooser.h"

#include <QMouseEvent>
#include <QPainter>

CColorChooser::CColorChooser(int nbColors, int nbVisible, QWidget* parent) : QWidget(parent)
{
    nNbColors = qMax(0, nbColors);
    nNbVisible = qBound(0, nbVisible, nNbColors);
    for (int i = 0; i < nNbColors; i++)
    {
        colorArray.append(CGTColor(255, 255, 255, 0));
        rectArray.append(QRect());
    }
    selArray.append(0);
    // Each cell takes 21 pixels plus a margin of 5: four cells make the widget 89 wide.
    setFixedSize(nNbColors * 21 + 5, 33);
    UpdateRects();
}

void CColorChooser::UpdateRects()
{
    const int n = nNbColors;
    if (n <= 0)
        return;
    // The free width is shared between the n+1 gaps: 89 wide with 4 cells gives gap (89-64)/5 = 5,
    // so cells start at 5, 26, 47 and 68, each 16 by 21, with top (33-21)/2 = 6.
    const int gap = (width() - 16 * n) / (n + 1);
    const int top = (height() - 21) / 2;
    rectArray.resize(n);
    for (int i = 0; i < n; i++)
    {
        const int left = gap + i * (16 + gap);
        rectArray[i] = QRect(QPoint(left, top), QPoint(left + 15, top + 20));
    }
}

int CColorChooser::ShownCells() const
{
    return qBound(0, qMin(nNbVisible, nNbColors), int(rectArray.size()));
}

void CColorChooser::SetVisibleColors(int n)
{
    nNbVisible = qBound(0, n, nNbColors);
    // Walking backwards keeps removeAt from skipping the entry after a removed one.
    for (int i = selArray.size() - 1; i >= 0; i--)
        if (selArray[i] >= nNbVisible || selArray[i] < 0)
            selArray.removeAt(i);
    // The selection is never left empty: cell 0 is chosen and announced.
    if (selArray.isEmpty())
    {
        selArray.append(0);
        emit selChanged(0);
    }
    update();
}

void CColorChooser::SetSelectedColor(const CGTColor& color)
{
    for (int index : selArray)
        if (index >= 0 && index < colorArray.size())
            colorArray[index] = color;
    update();
}

void CColorChooser::mousePressEvent(QMouseEvent* event)
{
    const int shown = ShownCells();
    for (int i = 0; i < shown; i++)
    {
        if (!rectArray[i].contains(event->position().toPoint()))
            continue;
        // Without Control a click replaces the selection; with it the cell is appended, even when
        // it is already there.
        if (!(event->modifiers() & Qt::ControlModifier))
            selArray.clear();
        selArray.append(i);
        emit selChanged(i);
        update();
        return;
    }
}

void CColorChooser::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int shown = ShownCells();
    painter.setPen(QColor(160, 160, 160));
    for (int i = 0; i < shown; i++)
    {
        const CGTColor c = i < colorArray.size() ? colorArray[i] : CGTColor(255, 255, 255);
        painter.fillRect(rectArray[i], QColor(c.ucR, c.ucG, c.ucB));
        painter.drawRect(rectArray[i]);
    }
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    for (int index : selArray)
        if (index >= 0 && index < shown)
            painter.drawRect(rectArray[index]);
}

void CColorChooser::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateRects();
}
