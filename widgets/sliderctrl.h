#pragma once

#include <QColor>
#include <QWidget>

class QSpinBox;
class CGTSlider;

// The standard fader: a number box above a vertical slider, both 0..255 and kept equal, with an
// optional caption below. Owners set its value through pSpinBox and give pSlider the focus.
class CSliderCtrl : public QWidget
{
    Q_OBJECT

public:
    CSliderCtrl(const QString& caption, bool wide, QWidget* parent = nullptr);

    QColor clrDark{200, 200, 215};
    QColor clrLight{240, 240, 255};
    // The colour windows know the two background colours by these names.
    QColor& clrBack = clrDark;
    QColor& clrBackLight = clrLight;

    QSpinBox* pSpinBox = nullptr;
    CGTSlider* pSlider = nullptr;

signals:
    // Once per change of the value, whichever of the two widgets changed.
    void valueChanged(int value);

public slots:
    void OnSpinBoxValueChanged(int v);
    void OnSliderValueChanged(int v);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Set while one inner widget is copied into the other, so the copy is not announced again.
    bool bUpdating = false;
};
