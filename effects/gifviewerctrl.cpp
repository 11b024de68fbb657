#include "effects/gifviewerctrl.h"

#include "effects/engine/gifloader.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace
{
// Files that ask for no delay play at the pace viewers usually give them.
constexpr int MinDelay = 20;
constexpr int DefaultDelay = 100;
} // namespace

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

    const CGifFrames gif = CGifLoader::Load(file);
    for (int i = 0; i < gif.frameArray.size(); ++i)
    {
        const QImage& frame = gif.frameArray[i];
        frameArray << QPixmap::fromImage(
            frame.width() > 60 || frame.height() > 80
                ? frame.scaled(60, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                : frame);
        delayArray << (gif.delayArray[i] < MinDelay ? DefaultDelay : gif.delayArray[i]);
    }
    if (!frameArray.isEmpty())
        pLabel->setPixmap(frameArray.first());
}

bool CGifViewerCtrl::Advance(int ms)
{
    if (frameArray.size() < 2 || ms <= 0)
        return false;
    const int first = nFrame;
    nFrameTime += ms;
    while (nFrameTime >= delayArray[nFrame])
    {
        nFrameTime -= delayArray[nFrame];
        nFrame = (nFrame + 1) % int(frameArray.size());
    }
    if (nFrame == first)
        return false;
    pLabel->setPixmap(frameArray[nFrame]);
    return true;
}

void CGifViewerCtrl::mousePressEvent(QMouseEvent*)
{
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
