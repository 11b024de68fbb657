/*
 * One clickable thumbnail: a label inside a 2-pixel margin shows the animation's current frame,
 * and a click marks it selected and reports its index.
 */
#include "effects/gifviewerctrl.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

CGifViewerCtrl::CGifViewerCtrl(int index, const QString& file, QWidget* parent)
    : QWidget(parent), nIndex(index)
{
    setFixedSize(64, 84);
    pLabel = new QLabel(this);
    pLabel->setFixedSize(60, 80);
    pLabel->setAlignment(Qt::AlignCenter);
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(pLabel);

    // Frames are scaled to the label's size, so the label must be sized first; a file with no
    // frames leaves the label blank.
    animation.Load(file, pLabel->size());
    if (!animation.frameArray.isEmpty())
        pLabel->setPixmap(animation.Current());
}

bool CGifViewerCtrl::Advance(int ms)
{
    if (!animation.Advance(ms))
        return false;
    pLabel->setPixmap(animation.Current());
    return true;
}

void CGifViewerCtrl::mousePressEvent(QMouseEvent*)
{
    // A click on an already selected thumbnail emits nothing; nothing in this class clears
    // bSelected.
    if (bSelected)
        return;
    bSelected = true;
    repaint();
    emit selChanged(nIndex);
}

void CGifViewerCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(bSelected ? QColor(255, 0, 0) : QColor(50, 50, 50), 2, Qt::SolidLine));
    painter.drawRect(QRect(QPoint(1, 1), QPoint(width() - 2, height() - 2)));
}
