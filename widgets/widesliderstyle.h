#pragma once

#include <QCommonStyle>

// Draws a slider as a wide grey bar with a fader cap as handle. One instance per slider; the
// fader that makes it hands it to its slider, which deletes it.
class CWideSliderStyle : public QCommonStyle
{
    Q_OBJECT

public:
    CWideSliderStyle() = default;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    // The bar takes the whole width of the slider, so the cap sits centred on it; the handle is the
    // cap, as long as the cap is high, so that a press on the cap grabs it and the rest of the bar
    // pages.
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

    // The 40 by 16 fader cap, loaded once.
    static QPixmap CursorPixmap();
};
