#pragma once

#include "model/dmxbuffer.h"

#include <QRect>
#include <QSize>
#include <QWidget>

#include <array>
#include <memory>

class QPixmap;

// The grid of the DMX levels monitor: the 512 output levels of one universe, 32 columns by 16
// rows, each a bar that grows from the bottom of its cell. Grid lines and channel numbers are
// drawn once per resize into a picture; each refresh only paints the bars.
class CDMXLevelsWnd : public QWidget
{
    Q_OBJECT

public:
    CDMXLevelsWnd(int universe, QWidget* parent = nullptr);
    ~CDMXLevelsWnd() override;

    // Copies the output levels of the universe shown and repaints.
    void UpdateLevels();
    // The universe to show from the next refresh on.
    void SetUniverse(int universe) { nUniverse = universe; }
    // Draws the grid lines and channel numbers for the current cell size.
    void UpdateBackground();
    // The number band at the bottom of the channel's cell, in grid coordinates.
    QRect GetGridChannelRect(int channel) const;
    // The part of the channel's cell that its bar fills at 255, in widget coordinates.
    QRect GetRectItem(int channel) const;

    int nUniverse;
    bool bNumbers = true;
    int nCellW = -1;
    int nCellH = -1;
    QSize szGrid{-1, -1};
    int nOffX = -1;
    int nOffY = -1;
    std::unique_ptr<QPixmap> pBackground;
    std::array<uchar, DMX_UNIVERSE_SIZE> levelArray{};

    static constexpr int kColumns = 32;
    static constexpr int kRows = 16;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
