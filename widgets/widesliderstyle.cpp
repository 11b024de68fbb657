/*
 * Overrides only a slider's drawing and sizes in a common style; other complex controls go to the
 * base style. The metrics make the groove fill the slider's thickness and the handle as long as
 * the cap picture. The base style's subControlRect then places the handle, and drawComplexControl
 * draws the cap there over a grey bar centred in the groove. The cap picture is loaded once and
 * shared by every instance.
 */
#include "widgets/widesliderstyle.h"

#include "base/picturenames.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionSlider>

QPixmap CWideSliderStyle::CursorPixmap()
{
    // Loaded once and kept: a pixmap must not outlive the application object, so it is never freed.
    static const QPixmap* cursor = new QPixmap(QLatin1String(GTPictures::SliderCursor));
    return *cursor;
}

void CWideSliderStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                          QPainter* painter, const QWidget* widget) const
{
    if (control != CC_Slider)
    {
        QCommonStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // Nothing is drawn without a slider option, or when the handle is not among the sub-controls
    // asked for.
    if (!slider || !(slider->subControls & SC_SliderHandle))
        return;

    const QRect groove = subControlRect(CC_Slider, slider, SC_SliderGroove, widget);
    const QRect handle = subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
    // cx is the groove's centre column, and the bar spans cx - 8 to cx + 7, which is 16 pixels.
    // Example: a groove from 0 to 39 gives cx 19 and a bar from 11 to 26.
    const int cx = (groove.left() + groove.right()) / 2;

    painter->save();
    // The bar, 16 pixels wide, with a darker inner outline.
    const QRect bar(QPoint(cx - 8, groove.top()), QPoint(cx + 7, groove.bottom() - 1));
    painter->fillRect(bar, QColor(200, 200, 200));
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QColor(160, 160, 160));
    painter->drawRect(bar.left(), bar.top(), bar.width() - 1, bar.height() - 1);
    painter->setPen(QColor(100, 100, 100));
    painter->drawRect(cx - 7, groove.top() + 1, 13, groove.bottom() - groove.top() - 3);

    // The cap is the handle: drawn where a press grabs it, and never out of the groove.
    const QPixmap cap = CursorPixmap();
    // x puts the cap's left edge 19 pixels left of the handle's centre column, which centres the
    // 40-pixel cap. y clamps the cap's top so the whole cap stays between the groove's top and
    // bottom.
    const int x = (handle.left() + handle.right()) / 2 - 19;
    const int y = qBound(groove.top(), handle.top(), groove.bottom() + 1 - cap.height());
    painter->drawPixmap(x, y, cap);
    painter->restore();
}

int CWideSliderStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // Returning the slider's full thickness makes the groove as wide as the slider itself.
    if (metric == PM_SliderControlThickness || metric == PM_SliderThickness)
        if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option))
            return slider->orientation == Qt::Horizontal ? slider->rect.height() : slider->rect.width();
    if (metric == PM_SliderLength)
    {
        const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
        // The handle is as long as the cap is high on a vertical slider and as wide on a
        // horizontal one. Without a slider option the cap's height is used.
        return slider && slider->orientation == Qt::Horizontal ? CursorPixmap().width()
                                                               : CursorPixmap().height();
    }
    if (metric == PM_SliderTickmarkOffset)
        return 0;
    return QCommonStyle::pixelMetric(metric, option, widget);
}
