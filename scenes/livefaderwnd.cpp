/*
 * A master fader pane that reads and writes one integer field of the show's live options through a
 * member pointer, so one class serves each such override. The spin box and slider run 0..100 and
 * start at 50. Moves of the control arrive through OnValueChanged and are written as they are,
 * while Increase, Decrease and OnDefault go through SetClampedValue, which writes the show first
 * and then moves the control. With no show loaded, reads give 50 and writes are dropped.
 */
#include "scenes/livefaderwnd.h"

#include "base/picturenames.h"
#include "files/gttranslate.h"
#include "model/show.h"
#include "widgets/gtslider.h"
#include "widgets/sliderctrl.h"
#include "widgets/titlewnd.h"
#include "widgets/widesliderstyle.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

CLiveFaderWnd::CLiveFaderWnd(int caption, int liveOptions::*field, QWidget* parent)
    : CLivePaneWnd(parent), m_nCaption(caption), m_field(field)
{
    // The caption index is kept in m_nCaption so UpdateLanguage can fetch the text again in
    // another language.
    pTitleWnd = new CTitleWnd(CGTTranslate::GetGTWord(caption), this);
    pSliderCtrl = new CSliderCtrl(QString(), true, this);
    pSliderCtrl->pSpinBox->setRange(0, 100);
    pSliderCtrl->pSlider->setRange(0, 100);
    pSliderCtrl->pSpinBox->setValue(50);
    pSliderCtrl->pSlider->setValue(50);
    // Connected only after the initial setValue(50) calls, so building the pane does not write 50
    // over an override already stored in the show.
    connect(pSliderCtrl, &CSliderCtrl::valueChanged, this, &CLiveFaderWnd::OnValueChanged);
    // Room to ride the fader by hand, however small the board's window.
    pSliderCtrl->pSlider->setMinimumHeight(MinTravel + CWideSliderStyle::CursorPixmap().height());
    auto* defaultButton = new QPushButton(this);
    defaultButton->setIcon(QIcon(QLatin1String(GTPictures::Default)));
    defaultButton->setFixedWidth(40);
    connect(defaultButton, &QPushButton::pressed, this, &CLiveFaderWnd::OnDefault);

    // Spacing then stretch keep the default button near the top, beside the slider.
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->addSpacing(20);
    column->addWidget(defaultButton);
    column->addStretch();
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(column);
    row->addWidget(pSliderCtrl);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->addWidget(pTitleWnd);
    outer->addLayout(row);
}

int CLiveFaderWnd::Value() const
{
    // Goes through the member pointer, so a speed pane and a dimmer pane read different fields of
    // the same liveOpt.
    return pShow ? pShow->liveOpt.*m_field : 50;
}

void CLiveFaderWnd::SetValue(int value)
{
    if (pShow)
        pShow->liveOpt.*m_field = value;
}

void CLiveFaderWnd::ShowValue(int value)
{
    // The fader echoes the value through OnValueChanged, which writes the same value again.
    if (pSliderCtrl->pSpinBox->value() != value)
        pSliderCtrl->pSpinBox->setValue(value);
}

void CLiveFaderWnd::SetClampedValue(int value)
{
    // Example: Value() is 95, Increase asks for 105, which is stored and shown as 100.
    value = std::clamp(value, 0, 100);
    SetValue(value);
    ShowValue(value);
}

void CLiveFaderWnd::Increase()
{
    SetClampedValue(Value() + 10);
}

void CLiveFaderWnd::Decrease()
{
    SetClampedValue(Value() - 10);
}

void CLiveFaderWnd::OnDefault()
{
    SetClampedValue(50);
}

void CLiveFaderWnd::OnValueChanged(int value)
{
    SetValue(value);
}

void CLiveFaderWnd::UpdateLanguage()
{
    pTitleWnd->strTitle = CGTTranslate::GetGTWord(m_nCaption);
    pTitleWnd->update();
}
