/*
 * Builds the pan/tilt pad: the grid, coarse X and Y faders, fine faders under them in 16-bit mode,
 * hidden activation toggles and, without an effect generator, position presets and a Center
 * button. Positions arriving from the faders or from callers go through SetPanTilt, which sets the
 * grid first, then moves the faders under bUpdating and, unless silenced, emits posChanged. The
 * grid reports its drags back through SetPos or SetPosNoSignal. With a generator, OnTimer plays
 * the effect: it steps the generator's frames, writes the blended pan and tilt into the show and
 * moves the grid's play marker.
 */
#include "profiles/pantiltwnd.h"

#include "effects/engine/effectgenerator.h"
#include "effects/engine/effectwriters.h"
#include "model/flagguard.h"
#include "profiles/controlvalues.h"
#include "profiles/pantiltgrid.h"
#include "profiles/pospreset.h"
#include "widgets/activmodegate.h"
#include "widgets/presetmodectrl.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace
{
CSliderCtrl* MakeFader(const QString& caption, QWidget* parent)
{
    return new CSliderCtrl(caption, false, parent);
}
} // namespace

CPanTiltWnd::CPanTiltWnd(bool sixteenBits, CEffectGenerator* generator, QWidget* parent)
    : QWidget(parent), b16Bits(sixteenBits), pGenerator(generator)
{
    pGrid = new CPanTiltGrid(generator, this);

    pPanSlider = MakeFader(QStringLiteral("X"), this);
    pTiltSlider = MakeFader(QStringLiteral("Y"), this);
    connect(pPanSlider, &CSliderCtrl::valueChanged, this, &CPanTiltWnd::OnPanValueChanged);
    connect(pTiltSlider, &CSliderCtrl::valueChanged, this, &CPanTiltWnd::OnTiltValueChanged);
    // Up and Down on X step Y; Left and Right on Y step X.
    pPanSlider->pSlider->pUpDownSlider = pTiltSlider->pSlider;
    pTiltSlider->pSlider->pLeftRightSlider = pPanSlider->pSlider;

    pPanModeCtrl = new CPresetModeCtrl(this);
    pTiltModeCtrl = new CPresetModeCtrl(this);
    pPanModeCtrl->setFixedWidth(58);
    pTiltModeCtrl->setFixedWidth(58);
    connect(pPanModeCtrl, &CPresetModeCtrl::modeChanged, this, &CPanTiltWnd::OnPanModeChanged);
    connect(pTiltModeCtrl, &CPresetModeCtrl::modeChanged, this, &CPanTiltWnd::OnTiltModeChanged);

    auto* faders = new QHBoxLayout;
    faders->setContentsMargins(0, 0, 0, 0);
    faders->setSpacing(2);
    // In 16-bit mode each coarse fader sits above its fine fader, in two columns.
    if (b16Bits)
    {
        pFinePanSlider = MakeFader(QStringLiteral("µX"), this);
        pFineTiltSlider = MakeFader(QStringLiteral("µY"), this);
        connect(pFinePanSlider, &CSliderCtrl::valueChanged, this, &CPanTiltWnd::OnMPanValueChanged);
        connect(pFineTiltSlider, &CSliderCtrl::valueChanged, this, &CPanTiltWnd::OnMTiltValueChanged);
        for (auto [coarse, fine] :
             {std::pair{pPanSlider, pFinePanSlider}, std::pair{pTiltSlider, pFineTiltSlider}})
        {
            auto* column = new QVBoxLayout;
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(2);
            column->addWidget(coarse);
            column->addWidget(fine);
            faders->addLayout(column);
        }
    }
    else
    {
        faders->addWidget(pPanSlider);
        faders->addWidget(pTiltSlider);
    }
    auto* toggles = new QHBoxLayout;
    toggles->setContentsMargins(0, 0, 0, 0);
    toggles->setSpacing(2);
    toggles->addWidget(pPanModeCtrl);
    toggles->addWidget(pTiltModeCtrl);
    auto* controls = new QVBoxLayout;
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(2);
    controls->addLayout(faders);
    controls->addLayout(toggles);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(6);
    top->addWidget(pGrid);
    top->addLayout(controls);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(6);
    outer->addLayout(top);
    // Presets and the Center button exist only without a generator. Otherwise pPosPreset stays
    // null, which UpdatePosPresets checks.
    if (!generator)
    {
        pPosPreset = new CPosPreset(10, this);
        UpdatePosPresets();
        pCenterButton = new QPushButton(QStringLiteral("Center"), this);
        pCenterButton->setFixedSize(118, 24);
        connect(pCenterButton, &QPushButton::pressed, this, &CPanTiltWnd::OnCenter);
        auto* bottom = new QHBoxLayout;
        bottom->setContentsMargins(0, 0, 0, 0);
        bottom->addWidget(pPosPreset);
        bottom->addWidget(pCenterButton);
        outer->addLayout(bottom);
    }
    outer->addStretch();

    // The toggles start hidden, and SetActivModeVisible(false) sizes the faders to take up their
    // room.
    pPanModeCtrl->hide();
    pTiltModeCtrl->hide();
    SetActivModeVisible(false);
    setFixedWidth(392);
    setMinimumHeight(generator ? 266 : 310);
    // With a generator, the faders start at the grid's selected position, sent through
    // SetPosNoSignal.
    if (generator)
        pGrid->UpdateCurPos(true);
}

void CPanTiltWnd::SetActivModeVisible(bool visible)
{
    pPanModeCtrl->setVisible(visible);
    pTiltModeCtrl->setVisible(visible);
    if (b16Bits)
    {
        // In 16-bit mode two faders share the column; showing the toggles shrinks each fader to
        // leave room for them.
        pPanSlider->setFixedHeight(visible ? 119 : 127);
        pTiltSlider->setFixedHeight(visible ? 119 : 127);
        pFinePanSlider->setFixedHeight(visible ? 118 : 127);
        pFineTiltSlider->setFixedHeight(visible ? 118 : 127);
    }
    else
    {
        pPanSlider->setFixedHeight(visible ? 239 : 256);
        pTiltSlider->setFixedHeight(visible ? 239 : 256);
    }
}

void CPanTiltWnd::MoveFaders(uchar pan, uchar tilt, uchar finePan, uchar fineTilt)
{
    // The guard holds bUpdating while the faders move, and the fader slots return early while it
    // is set.
    const CFlagGuard updating(bUpdating);
    SetFaderValue(pPanSlider, pan);
    SetFaderValue(pTiltSlider, tilt);
    if (b16Bits)
    {
        // The fine bytes are also stored, because the coarse fader slots pass them back into
        // SetPanTilt.
        ucFinePan = finePan;
        ucFineTilt = fineTilt;
        SetFaderValue(pFinePanSlider, finePan);
        SetFaderValue(pFineTiltSlider, fineTilt);
    }
}

void CPanTiltWnd::RefreshToggles()
{
    // Nothing happens unless the activation gate is open; when it is, both toggles are set to
    // state 0.
    if (!CActivModeGate::IsOpen())
        return;
    SetModeState(pPanModeCtrl, 0);
    SetModeState(pTiltModeCtrl, 0);
}

void CPanTiltWnd::SetPos(uchar pan, uchar tilt, uchar finePan, uchar fineTilt)
{
    MoveFaders(pan, tilt, finePan, fineTilt);
    // While bNoSignal is set, as during a silent SetPanTilt, the faders move but nothing is
    // announced.
    if (bNoSignal)
        return;
    RefreshToggles();
    emit posChanged(pan, tilt, finePan, fineTilt);
}

void CPanTiltWnd::SetPosNoSignal(uchar pan, uchar tilt, uchar finePan, uchar fineTilt)
{
    {
        // bNoSignal covers only the fader moves, so their slots do nothing; the toggles and
        // posChanged still follow.
        const CFlagGuard silent(bNoSignal);
        MoveFaders(pan, tilt, finePan, fineTilt);
    }
    RefreshToggles();
    emit posChanged(pan, tilt, finePan, fineTilt);
}

void CPanTiltWnd::SetPanTilt(uchar pan, uchar tilt, uchar finePan, uchar fineTilt, bool noSignal)
{
    // bNoSignal is set before the grid and fader update and cleared after it, so a silent call
    // stays silent through SetPos.
    bNoSignal = noSignal;
    pGrid->SetPanTilt(pan, tilt, finePan, fineTilt);
    SetPos(pan, tilt, finePan, fineTilt);
    bNoSignal = false;
}

void CPanTiltWnd::SetPanTilt(int pan16, int tilt16, bool noSignal)
{
    bNoSignal = noSignal;
    pGrid->SetPanTilt(pan16, tilt16);
    // The grid clamps the 16-bit values first, and the faders get the bytes it ends up with.
    SetPos(pGrid->GetPan(), pGrid->GetTilt(), pGrid->GetMPan(), pGrid->GetMTilt());
    bNoSignal = false;
}

void CPanTiltWnd::OnPanValueChanged(int value)
{
    if (bNoSignal || bUpdating)
        return;
    // The position is rebuilt from this fader's byte, the grid's coarse bytes and the stored fine
    // bytes.
    SetPanTilt(uchar(value), pGrid->GetTilt(), ucFinePan, ucFineTilt, false);
}

void CPanTiltWnd::OnTiltValueChanged(int value)
{
    if (bNoSignal || bUpdating)
        return;
    SetPanTilt(pGrid->GetPan(), uchar(value), ucFinePan, ucFineTilt, false);
}

void CPanTiltWnd::OnMPanValueChanged(int value)
{
    if (bNoSignal || bUpdating)
        return;
    SetPanTilt(pGrid->GetPan(), pGrid->GetTilt(), uchar(value), ucFineTilt, false);
}

void CPanTiltWnd::OnMTiltValueChanged(int value)
{
    if (bNoSignal || bUpdating)
        return;
    SetPanTilt(pGrid->GetPan(), pGrid->GetTilt(), ucFinePan, uchar(value), false);
}

void CPanTiltWnd::OnCenter()
{
    // 127 in all four bytes gives the 16-bit value 32639 on each axis.
    SetPanTilt(uchar(127), uchar(127), uchar(127), uchar(127), false);
}

void CPanTiltWnd::OnPanModeChanged(bool on)
{
    // Off: the pad shows pan 0 without announcing it; the show clears the levels itself.
    if (!on)
        SetPanTilt(uchar(0), pGrid->GetTilt(), uchar(0), ucFineTilt, true);
    // Pan is announced as axis 0 and tilt as axis 1, after the silent reset when switched off.
    emit modeChanged(0, on);
}

void CPanTiltWnd::OnTiltModeChanged(bool on)
{
    if (!on)
        SetPanTilt(pGrid->GetPan(), uchar(0), ucFinePan, uchar(0), true);
    emit modeChanged(1, on);
}

void CPanTiltWnd::SelectPanSlider()
{
    pPanSlider->pSlider->setFocus(Qt::OtherFocusReason);
}

void CPanTiltWnd::SelectTiltSlider()
{
    pTiltSlider->pSlider->setFocus(Qt::OtherFocusReason);
}

void CPanTiltWnd::UpdatePosPresets()
{
    if (pPosPreset)
        pPosPreset->UpdatePosPresets();
}

void CPanTiltWnd::Rewind()
{
    // Frame 0 blends towards frame 1 from its start.
    nCurFrame = 0;
    nNextFrame = 1;
    nElapsed = 0;
}

void CPanTiltWnd::StartPlaying(bool restart)
{
    // Without a generator there is nothing to play, and a start while already playing is ignored.
    if (bPlaying || !pGenerator)
        return;
    // A play that has reached the end starts again at frame 0; otherwise it resumes unless restart
    // is asked for.
    if (restart || nNextFrame >= pGenerator->nSteps)
        Rewind();
    pGrid->StartPlaying();
    bPlaying = true;
}

void CPanTiltWnd::StopPlaying()
{
    if (!bPlaying)
        return;
    bPlaying = false;
    pGrid->StopPlaying();
}

void CPanTiltWnd::UpdateShape(bool restart)
{
    pGrid->UpdateShape(true);
    // The frame counters reset when asked, or when the new shape has no more frames than the next
    // frame index.
    if (restart || (pGenerator && nNextFrame >= pGenerator->nSteps))
        Rewind();
}

void CPanTiltWnd::InitShape()
{
    pGrid->InitShape();
    Rewind();
}

void CPanTiltWnd::OnTimer(int ms)
{
    if (!bPlaying || !pGenerator || !pShow)
        return;
    const int frames = pGenerator->nSteps;
    if (frames < 1)
        return;
    // The frame count may have shrunk since the last tick: start again before reading any frame.
    if (nCurFrame < 0 || nNextFrame < 0 || nCurFrame >= frames || nNextFrame >= frames)
    {
        Rewind();
        // A single-frame effect blends frame 0 with itself.
        nNextFrame = frames > 1 ? 1 : 0;
    }
    // A step time of 0 would never move on and divide by zero: it plays as one tick.
    const int stepTime = nStepTime > 0 ? nStepTime : 40;
    // AdvanceEffectFrame moves the frame indices and the elapsed time on by ms. WriteEffectPanTilt
    // writes the blend into the show and fills first with four bytes, which go to the grid as pan,
    // tilt, fine pan and fine tilt.
    AdvanceEffectFrame(nCurFrame, nNextFrame, nElapsed, ms, frames, stepTime);
    uchar first[4];
    WriteEffectPanTilt(*pShow, pGenerator->panTiltFixtArray,
                       CEffectBlend{nCurFrame, nNextFrame, EffectBlendPos(nElapsed, stepTime)}, first);
    pGrid->UpdatePlayPos(first[0], first[1], first[2], first[3]);
}

void CPanTiltWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, width() - 1, height() - 1);
}
