/*
 * Keeps the path and a pixmap of the picture loaded from it, and paints the pixmap centred and
 * scaled to fit over grey, inside a light frame.
 */
#include "effects/pictureviewer.h"

#include "effects/engine/gifloader.h"

#include <QPainter>

CPictureViewer::CPictureViewer(QWidget* parent) : QWidget(parent) {}

void CPictureViewer::SetPicture(const QString& path)
{
    // The path is kept even if the load gives an empty picture; paintEvent then shows only the
    // grey and the frame.
    strPicture = path;
    // Through the engine's reader: its allocation limit keeps a hostile picture out.
    pixPicture = QPixmap::fromImage(LoadEffectPicture(path));
    update();
}

void CPictureViewer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), QColor(100, 100, 100));
    const int pw = pixPicture.width();
    const int ph = pixPicture.height();
    if (!strPicture.isEmpty() && pw > 0 && ph > 0 && w > 0 && h > 0)
    {
        QRect target;
        // A picture wider than the widget fills its width and is centred vertically; for example,
        // 400×200 in 300×300 gives height 150, top 75. qint64 keeps the product from overflowing.
        if (float(pw) / float(ph) > float(w) / float(h))
        {
            const int dh = int(qint64(ph) * w / pw);
            target = QRect(0, (h - dh) / 2, w, dh);
        }
        else
        {
            const int dw = int(qint64(pw) * h / ph);
            target = QRect((w - dw) / 2, 0, dw, h);
        }
        painter.drawPixmap(target, pixPicture);
    }
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(QRect(QPoint(0, 0), QPoint(w - 2, h - 2)));
}
