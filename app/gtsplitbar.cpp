/*
 * A narrow bar, fixed at 11 pixels wide, that reports each press through gtSplitPressed and then
 * flips its arrow; resizeEvent places an arrow box in the vertical middle and paintEvent draws the
 * left or right picture in it.
 */
#include "app/gtsplitbar.h"

#include "base/picturenames.h"
#include <QPainter>
#include <QPixmap>

namespace
{
const QPixmap& Arrow(bool right)
{
    // Loaded once, kept for the life of the process.
    static const QPixmap pixLeft(QLatin1String(GTPictures::SmallLeft));
    static const QPixmap pixRight(QLatin1String(GTPictures::SmallRight));
    return right ? pixRight : pixLeft;
}
} // namespace

CGTSplitBar::CGTSplitBar(QWidget* parent) : QWidget(parent)
{
    setFixedWidth(11);
}

void CGTSplitBar::mousePressEvent(QMouseEvent*)
{
    emit gtSplitPressed();
    bArrowRight = !bArrowRight;
    update();
}

void CGTSplitBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (bArrowRight)
        painter.drawPixmap(rectArrow.left() - 3, rectArrow.top(), Arrow(true));
    else
        painter.drawPixmap(rectArrow.left() - 2, rectArrow.top(), Arrow(false));
}

void CGTSplitBar::resizeEvent(QResizeEvent*)
{
    // Example: height 100 gives top 44.
    const int top = (height() - 11) / 2;
    rectArrow = QRect(QPoint(0, top), QPoint(width() - 1, top + 11));
}
