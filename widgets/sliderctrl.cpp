/*
 * Builds a fader column: a 0..255 spin box over a vertical 0..255 slider, with an optional caption
 * below. The two widgets are kept equal. Whichever one changes copies its value into the other
 * with bUpdating set, so the other's own valueChanged returns early. valueChanged is then emitted
 * once. Painting draws a diagonal gradient background in a grey frame, plus a frame around the
 * spin box.
 */
#include "widgets/sliderctrl.h"

#include "model/flagguard.h"
#include "widgets/gtslider.h"
#include "widgets/widesliderstyle.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QSpinBox>

CSliderCtrl::CSliderCtrl(const QString& caption, bool wide, QWidget* parent) : QWidget(parent)
{
    setFixedWidth(58);

    pSpinBox = new QSpinBox(this);
    pSpinBox->setFrame(false);
    pSpinBox->setRange(0, 255);
    pSpinBox->setAlignment(Qt::AlignLeft);
    pSpinBox->setFixedWidth(50);
    connect(pSpinBox, &QSpinBox::valueChanged, this, &CSliderCtrl::OnSpinBoxValueChanged);

    pSlider = new CGTSlider(Qt::Vertical, this);
    pSlider->setRange(0, 255);
    pSlider->setTickPosition(QSlider::NoTicks);
    // A wide fader gets a 40-pixel slider with its own drawing style; the plain one is 20 pixels
    // wide.
    pSlider->setFixedWidth(wide ? 40 : 20);
    if (wide)
    {
        // The slider owns its style, so the style lives exactly as long as the slider.
        auto* style = new CWideSliderStyle;
        style->setParent(pSlider);
        pSlider->setStyle(style);
    }
    connect(pSlider, &QSlider::valueChanged, this, &CSliderCtrl::OnSliderValueChanged);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    layout->addSpacing(2);
    auto* spinRow = new QHBoxLayout;
    spinRow->setContentsMargins(0, 0, 0, 0);
    spinRow->addWidget(pSpinBox);
    layout->addLayout(spinRow);
    auto* sliderRow = new QHBoxLayout;
    sliderRow->setContentsMargins(0, 0, 0, 0);
    sliderRow->addWidget(pSlider);
    layout->addLayout(sliderRow);
    if (!caption.isEmpty())
    {
        auto* label = new QLabel(caption, this);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
        layout->addWidget(label);
    }
    else
        layout->addSpacing(2);
}

void CSliderCtrl::OnSpinBoxValueChanged(int v)
{
    if (bUpdating)
        return;
    {
        // setValue fires the slider's valueChanged at once. With the flag set, that call hits the
        // early return instead of copying back. Example: typing 100 moves the slider to 100, and
        // valueChanged(100) goes out once.
        const CFlagGuard updating(bUpdating);
        pSlider->setValue(v);
    }
    emit valueChanged(v);
}

void CSliderCtrl::OnSliderValueChanged(int v)
{
    if (bUpdating)
        return;
    {
        const CFlagGuard updating(bUpdating);
        pSpinBox->setValue(v);
    }
    emit valueChanged(v);
}

void CSliderCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(160, 160, 160));
    // The gradient runs diagonally, from the top-left corner light to the bottom-right corner
    // dark.
    QLinearGradient gradient(0, 0, width() - 2, height() - 2);
    gradient.setColorAt(0, clrLight);
    gradient.setColorAt(1, clrDark);
    painter.setBrush(gradient);
    painter.drawRect(0, 0, width() - 1, height() - 1);

    painter.setBrush(Qt::NoBrush);
    const QRect box = pSpinBox->geometry();
    // The frame sits one pixel outside the spin box's geometry, because the box is built without a
    // frame of its own.
    painter.drawRect(box.left() - 1, box.top() - 1, box.width(), box.height());
}
