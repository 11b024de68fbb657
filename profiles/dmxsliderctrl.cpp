/*
 * Builds one fader column for a DMX channel: a name, a preset square, a spin box, a vertical
 * slider, an activation toggle and the channel number. The slider, spin box and square keep each
 * other in step through bUpdating, so a change made on one reaches the others without echoing
 * back. UpdateValue then writes the level to the show, as a fixture channel when pChannel is set
 * or as a raw universe channel otherwise. bNoFeedback lets SetLevelSilently move the controls
 * without writing to the show. The pGroup and pPartner pointers link faders whose squares or
 * toggles depend on one another.
 */
#include "profiles/dmxsliderctrl.h"

#include "model/flagguard.h"
#include "model/gtchannel.h"
#include "model/show.h"
#include "profiles/dmxpresetctrl.h"
#include "widgets/activmodegate.h"
#include "widgets/gtslider.h"
#include "widgets/slidermodectrl.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QSpinBox>

CDmxSliderCtrl::CDmxSliderCtrl(int universe, short channel, QWidget* parent)
    : QWidget(parent), nChannel(channel), nUniverse(universe)
{
    setFixedWidth(54);

    pPresetCtrl = new CDmxPresetCtrl(universe, this);
    connect(pPresetCtrl, &CDmxPresetCtrl::presetChanged, this, &CDmxSliderCtrl::OnPresetValueChanged);

    pSpinBox = new QSpinBox(this);
    pSpinBox->setFrame(false);
    pSpinBox->setRange(0, 255);
    pSpinBox->setAlignment(Qt::AlignLeft);
    pSpinBox->setFixedWidth(50);
    connect(pSpinBox, &QSpinBox::valueChanged, this, &CDmxSliderCtrl::OnSpinBoxValueChanged);

    pSlider = new CGTSlider(Qt::Vertical, this);
    pSlider->setRange(0, 255);
    pSlider->setTickPosition(QSlider::TicksBothSides);
    pSlider->setTickInterval(25);
    pSlider->setFixedWidth(54);
    connect(pSlider, &QSlider::valueChanged, this, &CDmxSliderCtrl::OnSliderValueChanged);

    pNameLabel = new QLabel(this);
    pNameLabel->setAlignment(Qt::AlignCenter);
    pNameLabel->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);

    // Shown 1-based, so channel 0 is labelled 1.
    pChannelLabel = new QLabel(QStringLiteral("%1").arg(channel + 1), this);
    pChannelLabel->setAlignment(Qt::AlignCenter);
    pChannelLabel->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);

    pModeCtrl = new CSliderModeCtrl(this);
    connect(pModeCtrl, &CSliderModeCtrl::modeChanged, this, &CDmxSliderCtrl::OnActivModeChanged);
    pModeCtrl->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(pNameLabel);
    auto* squareRow = new QHBoxLayout;
    squareRow->setContentsMargins(2, 0, 2, 0);
    squareRow->addWidget(pPresetCtrl);
    layout->addLayout(squareRow);
    auto* spinRow = new QHBoxLayout;
    spinRow->setContentsMargins(2, 0, 2, 2);
    spinRow->addWidget(pSpinBox);
    layout->addLayout(spinRow);
    layout->addWidget(pSlider);
    auto* bottom = new QVBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    bottom->addWidget(pModeCtrl);
    bottom->addWidget(pChannelLabel);
    layout->addLayout(bottom);
}

void CDmxSliderCtrl::OnSliderValueChanged(int v)
{
    // Set while this fader moves the spin box, so the spin box's handler returns at once and the
    // level is sent only once.
    if (bUpdating)
        return;
    {
        const CFlagGuard updating(bUpdating);
        pSpinBox->setValue(v);
    }
    // The square takes the level directly, so it repaints with the matching preset or colour.
    pPresetCtrl->ucValue = uchar(v);
    pPresetCtrl->update();
    UpdateValue(v);
}

void CDmxSliderCtrl::OnSpinBoxValueChanged(int v)
{
    if (bUpdating)
        return;
    {
        const CFlagGuard updating(bUpdating);
        pSlider->setValue(v);
    }
    pPresetCtrl->ucValue = uchar(v);
    pPresetCtrl->update();
    UpdateValue(v);
}

// The square already holds the level from ChoosePreset, so only the spin box and slider are set,
// both under the flag so neither handler fires.
void CDmxSliderCtrl::OnPresetValueChanged(int v)
{
    {
        const CFlagGuard updating(bUpdating);
        pSpinBox->setValue(v);
        pSlider->setValue(v);
    }
    UpdateValue(v);
}

void CDmxSliderCtrl::UpdateValue(int level)
{
    if (pChannel)
    {
        // A colour square shows the whole group's colour.
        for (CDmxSliderCtrl* member : {pGroup1, pGroup2, pGroup3})
        {
            if (member)
                member->pPresetCtrl->update();
        }
    }
    // Squares still repaint on a silent change, but nothing is written to the show.
    if (bNoFeedback || !pShow)
        return;
    if (pChannel)
        pShow->UpdateFixtChannelLevel(pFixture, pChannel, uchar(level));
    else
        pShow->UpdateChannelLevel(nUniverse, nChannel, uchar(level));
    // While the gate is open, moving a fader also switches its activation on.
    if (CActivModeGate::IsOpen())
        ActivateToggles();
}

void CDmxSliderCtrl::ActivateToggles()
{
    SetActiv(true);
    if (!pChannel)
    {
        pShow->SetChannelActivMode(nUniverse, nChannel);
        return;
    }
    // A partner is activated alone. Without one, every group member is activated.
    if (pPartner)
        pPartner->SetActiv(true);
    else
    {
        for (CDmxSliderCtrl* member : {pGroup1, pGroup2, pGroup3})
        {
            if (member)
                member->SetActiv(true);
        }
    }
    pShow->SetChannelActivMode(pFixture, pChannel->nIndex);
}

void CDmxSliderCtrl::OnActivModeChanged(bool on)
{
    if (on)
    {
        // Switching on resends the current level, so the show gets it again.
        UpdateValue(pSpinBox->value());
        return;
    }
    // Switching off zeroes the fader without writing the zero, then resets the channel's
    // activation. Only the partner's toggle follows; group members keep theirs.
    SetLevelSilently(0);
    if (!pShow)
        return;
    if (pChannel)
        pShow->ResetChannelActivMode(pFixture, pChannel->nIndex);
    else
        pShow->ResetChannelActivMode(nUniverse, nChannel);
    if (pPartner)
        pPartner->SetActiv(false);
}

void CDmxSliderCtrl::SetLevelSilently(int level)
{
    // At the same value the spin box emits nothing, so there is nothing to silence.
    if (pSpinBox->value() == level)
        return;
    const CFlagGuard silent(bNoFeedback);
    // The change still flows through OnSpinBoxValueChanged to the slider and square, and
    // UpdateValue stops at bNoFeedback.
    pSpinBox->setValue(level);
}

void CDmxSliderCtrl::SetColors(const QColor& light, const QColor& dark)
{
    // Unchanged colours skip both repaints.
    if (clrBackLight == light && clrBack == dark)
        return;
    clrBackLight = light;
    clrBack = dark;
    pModeCtrl->clrLight = light;
    pModeCtrl->clrDark = dark;
    update();
    pModeCtrl->update();
}

void CDmxSliderCtrl::SetActiv(bool on)
{
    if (pModeCtrl->bActiv == on)
        return;
    pModeCtrl->bActiv = on;
    pModeCtrl->update();
}

void CDmxSliderCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, width(), height());
    gradient.setColorAt(0, clrBackLight);
    gradient.setColorAt(1, clrBack);
    painter.fillRect(rect(), gradient);

    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(Qt::NoBrush);
    const QRect box = pSpinBox->geometry();
    // Draws a one-pixel frame around the spin box, which has its own frame turned off.
    painter.drawRect(box.left() - 1, box.top() - 1, box.width() + 1, box.height() + 1);
}
