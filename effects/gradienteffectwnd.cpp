/*
 * Builds the gradient editor and keeps its effect, the gradient bar and the show in step. The
 * constructor makes the effect and hands it to the generator, builds, lays out and connects the
 * controls, then loads the first peg's colour, computes the effect and starts the show playing.
 * Every edit ends in UpdateEffect, which copies the bar's pegs into the effect, recomputes unless
 * the generator refused it, and rewinds dynamic playback when needed. OnTimer writes the current
 * colours into the show, skipping ticks while bBusy is set during a recompute.
 */
#include "effects/gradienteffectwnd.h"

#include "base/picturenames.h"
#include "effects/editorparts.h"
#include "effects/engine/effectgenerator.h"
#include "effects/engine/effectwriters.h"
#include "effects/gradientctrl.h"
#include "files/gttranslate.h"
#include "model/flagguard.h"
#include "model/show.h"
#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "widgets/gttimeedit.h"
#include "widgets/sliderctrl.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CGradientEffectWnd::CGradientEffectWnd(CEffectGenerator* generator, CColorPicker* picker, bool dimmerMode,
                                       QWidget* parent)
    : CEffectWnd(generator, parent), pColorPicker(picker)
{
    // BuildCtrls reads pEffect and ConnectCtrls needs the controls, so this order is fixed.
    CreateEffect(dimmerMode);
    const CCtrlGroups groups = BuildCtrls();
    LayOutCtrls(groups);
    ConnectCtrls();
    // Last, once the editor is whole: the first peg, the frames, then play.
    OnSelPegChanged(0);
    // Restart, so dynamic playback begins at the first frame.
    UpdateEffect(true);
    if (pShow)
        pShow->StartEffectPlaying();
}

void CGradientEffectWnd::CreateEffect(bool dimmerMode)
{
    auto* effect = new CGradientEffect;
    effect->nNbEntries = pGenerator ? pGenerator->nEntries : 0;
    effect->bAllCMY = pShow && pShow->bSelCMY;
    effect->bHasWhite = pShow && pShow->bSelWhite;
    effect->bDimmerMode = dimmerMode;
    pEffect = effect;
    // When refused, or with no generator, m_pRefused owns the effect so it is deleted with the
    // editor, and no call here computes it.
    if (!pGenerator || !pGenerator->SetEffect(effect, eEffectTypeColor, eWChanLinear))
        m_pRefused.reset(effect);
}

CGradientEffectWnd::CCtrlGroups CGradientEffectWnd::BuildCtrls()
{
    CCtrlGroups groups;

    if (pColorPicker)
        pColorPicker->pCircle->SetGTColor(pEffect->colorArray.value(0), true);

    pTimeEdit = new CGTTimeEdit(this, true);
    pTimeEdit->setTime(QTime(0, 0).addMSecs(pEffect->nTotalTime));
    groups.pDuration = new QGroupBox(CGTTranslate::GetGTWord(TxtDuration), this);
    groups.pDuration->setFixedWidth(200);
    (new QVBoxLayout(groups.pDuration))->addWidget(pTimeEdit);

    pStaticButton = new QRadioButton(CGTTranslate::GetGTWord(TxtStatic), this);
    pDynamicButton = new QRadioButton(CGTTranslate::GetGTWord(TxtDynamic), this);
    (pEffect->nMode == 1 ? pDynamicButton : pStaticButton)->setChecked(true);

    pDeleteButton = new QPushButton(this);
    pDeleteButton->setIcon(QIcon(QString::fromLatin1(GTPictures::Remove)));
    pDeleteButton->setIconSize(QSize(32, 32));
    pDeleteButton->setFixedSize(48, 48);
    groups.pType = new QGroupBox(CGTTranslate::GetGTWord(TxtType), this);
    auto* typeLayout = new QHBoxLayout(groups.pType);
    auto* radios = new QVBoxLayout;
    radios->addWidget(pStaticButton);
    radios->addWidget(pDynamicButton);
    typeLayout->addLayout(radios);
    typeLayout->addStretch();
    typeLayout->addWidget(pDeleteButton);

    pIntensityCtrl = MakeIntensityFader(pEffect->nIntensity, this);
    groups.pIntensity = MakeGroupBox(TxtIntensity, pIntensityCtrl, this);

    pGradientCtrl = new CGradientCtrl(this);
    pGradientCtrl->UpdateFromEffect(pEffect);

    groups.pHint = new QLabel(CGTTranslate::GetGTWord(TxtGradientHint), this);
    groups.pHint->setAlignment(Qt::AlignCenter);
    groups.pHint->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    groups.pHint->setFixedHeight(60);
    groups.pHint->setWordWrap(true);
    return groups;
}

void CGradientEffectWnd::LayOutCtrls(const CCtrlGroups& groups)
{
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    auto* row = new QHBoxLayout;
    row->addWidget(groups.pDuration);
    row->addWidget(groups.pType);
    left->addLayout(row);
    left->addWidget(pGradientCtrl);
    left->addWidget(groups.pHint);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(groups.pIntensity);
    right->addStretch();
    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(right);
}

void CGradientEffectWnd::ConnectCtrls()
{
    if (pColorPicker)
        connect(pColorPicker, &CColorPicker::colorChanged, this, &CGradientEffectWnd::OnColorChanged);
    connect(pTimeEdit, &CGTTimeEdit::timeChanged, this, &CGradientEffectWnd::OnTimeChanged);
    connect(pStaticButton, &QRadioButton::clicked, this, &CGradientEffectWnd::OnClickedStatic);
    connect(pDynamicButton, &QRadioButton::clicked, this, &CGradientEffectWnd::OnClickedDynamic);
    connect(pDeleteButton, &QPushButton::pressed, this, &CGradientEffectWnd::OnDelete);
    connect(pIntensityCtrl, &CSliderCtrl::valueChanged, this, &CGradientEffectWnd::OnIntensityChanged);
    connect(pGradientCtrl, &CGradientCtrl::pegChanged, this, &CGradientEffectWnd::OnSelPegChanged);
    connect(pGradientCtrl, &CGradientCtrl::pegMoved, this, &CGradientEffectWnd::OnSelPegMoved);
}

CGradientEffectWnd::~CGradientEffectWnd() = default;

void CGradientEffectWnd::Rewind()
{
    nCurFrame = 0;
    nNextFrame = 1;
    nElapsed = 0;
    // The duration of the first transition, from frame 0 to 1; 0 when the effect has fewer than
    // two times.
    nFrameTime = pEffect->timeArray.value(1, 0);
}

void CGradientEffectWnd::UpdateEffect(bool restart)
{
    const CFlagGuard busy(bBusy);
    pGradientCtrl->UpdateEffect(pEffect);
    if (!m_pRefused)
        pGenerator->ComputeEffect();
    if (pEffect->nMode == 1)
    {
        // A refused effect counts as no frames, so dynamic mode always rewinds.
        const int frames = m_pRefused ? 0 : pGenerator->nSteps;
        // Pegs deleted since: either index may lie past the frames now.
        if (restart || nNextFrame >= frames || nCurFrame >= frames)
            Rewind();
    }
}

void CGradientEffectWnd::OnTimer(int elapsedMs)
{
    if (bBusy || m_pRefused || !pShow)
        return;
    // In static mode the blend keeps its defaults; only dynamic mode sets the frames and position.
    CEffectBlend blend;
    if (pEffect->nMode == 1)
    {
        const int frames = pGenerator->nSteps;
        if (frames < 1)
            return;
        if (nCurFrame >= frames || nNextFrame >= frames)
            Rewind();
        // On a frame change, the new next frame's time paces the following transition.
        if (AdvanceEffectFrame(nCurFrame, nNextFrame, nElapsed, elapsedMs, frames, nFrameTime))
            nFrameTime = pEffect->timeArray.value(nNextFrame, 0);
        blend.nCur = nCurFrame;
        blend.nNext = nNextFrame;
        // A frame time of 0 (two pegs closer than a tick, or a total of 0) holds the frame being left.
        blend.fT = EffectBlendPos(nElapsed, nFrameTime);
    }
    WriteEffectFixtureColors(*pShow, pGenerator->colorFixtArray, blend, pEffect->bDimmerMode,
                             m_bWrittenNoted ? nullptr : &writtenFixtSet);
    m_bWrittenNoted = true;
}

void CGradientEffectWnd::OnSelPegChanged(int iPeg)
{
    // No picker or no selection (-1) leaves nothing to edit, so delete is disabled.
    if (!pColorPicker || iPeg < 0)
    {
        pDeleteButton->setEnabled(false);
        return;
    }
    const int sel = pGradientCtrl->nSelPeg;
    {
        // While set, OnColorChanged ignores the picker's echo, so showing a peg's colour neither
        // writes it back nor recomputes.
        const CFlagGuard settingColor(bSettingColor);
        pColorPicker->pCircle->SetGTColor(pGradientCtrl->pegColorArray.value(sel, CGTColor(0, 0, 0, 0)),
                                          true);
    }
    // End pegs cannot be deleted: with three pegs, only index 1 enables the button.
    pDeleteButton->setEnabled(iPeg > 0 && iPeg < pGradientCtrl->pegPosArray.size() - 1);
}

void CGradientEffectWnd::OnSelPegMoved(int)
{
    UpdateEffect(false);
}

void CGradientEffectWnd::OnColorChanged(uchar ucR, uchar ucG, uchar ucB, uchar ucW)
{
    if (bSettingColor)
        return;
    const int sel = pGradientCtrl->nSelPeg;
    // With no peg selected the colour is not stored, but the effect is still recomputed.
    if (sel >= 0 && sel < pGradientCtrl->pegColorArray.size())
    {
        pGradientCtrl->pegColorArray[sel] = CGTColor(ucR, ucG, ucB, ucW);
        pGradientCtrl->update();
    }
    UpdateEffect(false);
}

void CGradientEffectWnd::OnTimeChanged(const QTime& time)
{
    // A duration of 00:01:00 gives 60000 ms, for both the bar's scale and the effect.
    const int total = time.msecsSinceStartOfDay();
    pGradientCtrl->nTotalTime = total;
    pGradientCtrl->UpdateTimeRange();
    pEffect->nTotalTime = total;
    UpdateEffect(false);
}

void CGradientEffectWnd::OnIntensityChanged(int value)
{
    // Intensity alone calls only UpdateEffectIntensity, not ComputeEffect.
    const CFlagGuard busy(bBusy);
    pEffect->nIntensity = value;
    if (!m_pRefused)
        pGenerator->UpdateEffectIntensity();
}

void CGradientEffectWnd::OnClickedStatic(bool)
{
    pEffect->nMode = 0;
    // A mode change restarts playback at frame 0.
    UpdateEffect(true);
}

void CGradientEffectWnd::OnClickedDynamic(bool)
{
    pEffect->nMode = 1;
    UpdateEffect(true);
}

void CGradientEffectWnd::OnDelete()
{
    CGradientCtrl* bar = pGradientCtrl;
    const int sel = bar->nSelPeg;
    // The shortest list bounds the index; end pegs are never removed, and all three lists lose the
    // same entry so they stay parallel.
    const int n =
        int(qMin(bar->pegPosArray.size(), qMin(bar->pegColorArray.size(), bar->pegRectArray.size())));
    if (sel > 0 && sel < n - 1)
    {
        bar->nSelPeg = -1;
        bar->pegPosArray.removeAt(sel);
        bar->pegColorArray.removeAt(sel);
        bar->pegRectArray.removeAt(sel);
        bar->update();
    }
    UpdateEffect(false);
}
