/*
 * Builds and runs the editor of the matrix animation effect. The constructor makes a
 * CMatrixAnimEffect and hands it to the generator, builds the controls from the effect's fields,
 * and lays them out in three columns. Only then are the signals connected, so the starting values
 * given to the controls fire no slot. Each slot writes one field of the effect, and most then have
 * the generator's frames recomputed and replayed in the preview. Choosing a pattern enables just
 * the controls that pattern uses and may force its colour count.
 */
#include "effects/matrixeffectwnd.h"

#include "base/picturenames.h"
#include "effects/editorparts.h"
#include "effects/engine/effectgenerator.h"
#include "effects/trichropreviewwnd.h"
#include "files/gttranslate.h"
#include "model/flagguard.h"
#include "model/matrix.h"
#include "model/show.h"
#include "widgets/colorchooser.h"
#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "widgets/sliderctrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// The controls of each pattern: direction button, fade, loop, vertical, and the colour count it
// fixes (-1: free).
struct PatternCtrls
{
    bool direction, fade, loop, vertical;
    int count;
};
constexpr PatternCtrls Patterns[8] = {
    {true, true, true, false, -1},  // Circles
    {true, true, true, false, -1},  // Rhombus
    {false, false, false, true, 2}, // Fountain
    {true, true, true, false, 2},   // Headlight
    {true, false, true, false, 3},  // Border Lines
    {true, true, true, true, -1},   // Rainbow
    {true, true, true, true, -1},   // Wave
    {true, true, true, true, -1},   // Wave 2
};
} // namespace

CMatrixEffectWnd::CMatrixEffectWnd(CEffectGenerator* generator, CMatrix* matrix, CColorPicker* picker,
                                   bool dimmerMode, QWidget* parent)
    : CEffectWnd(generator, parent), pMatrix(matrix), pColorPicker(picker)
{
    // The effect comes first: BuildCtrls reads its fields to give every control its starting
    // value.
    CreateEffect(dimmerMode);
    const CCtrlGroups groups = BuildCtrls(dimmerMode);
    LayOutCtrls(groups);
    ConnectCtrls();
    // Last, once the editor is whole: the pattern's controls and the first frames, then play.
    OnComboChanged(pEffect->nKind);
    if (pShow)
        pShow->StartEffectPlaying();
}

void CMatrixEffectWnd::CreateEffect(bool dimmerMode)
{
    pEffect = new CMatrixAnimEffect;
    ShapeMatrixEffect(pEffect, pMatrix, dimmerMode);
    if (!pGenerator->SetEffect(pEffect, eEffectTypeColor, eWChanLinear))
    {
        // The effects window fills one entry per pixel of the matrix; should they differ, the
        // editor still works on an effect of the generator's own entries.
        delete pEffect;
        // The fallback effect skips ShapeMatrixEffect; only its entry count and dimmer mode are
        // set before it goes to the generator.
        pEffect = new CMatrixAnimEffect;
        pEffect->nNbEntries = pGenerator->nEntries;
        pEffect->bDimmerMode = dimmerMode;
        pGenerator->SetEffect(pEffect, eEffectTypeColor, eWChanLinear);
    }
}

CMatrixEffectWnd::CCtrlGroups CMatrixEffectWnd::BuildCtrls(bool dimmerMode)
{
    CCtrlGroups groups;

    // The preview.
    pPreviewWnd = new CMatrixPreviewWnd(pGenerator, dimmerMode, this);
    // The preview plays at the effect's step time from the start, as OnSpeedValueChanged keeps it
    // later.
    pPreviewWnd->nStepTime = pEffect->nStepTime;
    groups.pPreview = MakePreviewBox(pPreviewWnd, this);

    // The picker starts on colour 0.
    if (pColorPicker)
        pColorPicker->pCircle->SetGTColor(pEffect->colorArray.value(0), true);

    // Ten colour cells, nCount of them shown.
    pColorChooser = MakeColorChooser(10, pEffect->nCount, pEffect->colorArray, this);
    groups.pColors = MakeGroupBox(TxtColors, pColorChooser, this);

    // The patterns.
    pKindCombo = new QComboBox(this);
    // Seven captions fill indices 0 to 6 in the same order as the Patterns rows, so a combo index
    // selects its row directly.
    for (int index : {TxtCircles, TxtRhombus, TxtFountain, TxtHeadlight, TxtBorderLines, TxtRainbow, TxtWave})
        pKindCombo->addItem(CGTTranslate::GetGTWord(index));
    // Index 7 reuses the Wave caption with " 2" appended, making eight entries to match
    // Patterns[8].
    pKindCombo->addItem(CGTTranslate::GetGTWord(TxtWave) + QStringLiteral(" 2"));
    pKindCombo->setCurrentIndex(pEffect->nKind);

    // The direction button.
    pDirButton = MakeDirectionButton(pEffect->bReverse, this);

    // The faders; "Num.", "Size", "Speed" and "Int." are fixed English captions.
    pNumCtrl = new CSliderCtrl(QStringLiteral("Num."), false, this);
    SetupEffectFader(pNumCtrl, 2, 10, pEffect->nCount);
    pSizeCtrl = new CSliderCtrl(QStringLiteral("Size"), false, this);
    // The size runs from 1 to the larger side of the matrix. For example, 16 rows by 32 columns
    // gives 1..32; a matrix with no rows or columns still gets 1..1.
    SetupEffectFader(pSizeCtrl, 1, qMax(1, qMax(pGenerator->nRows, pGenerator->nCols)), pEffect->nSize);
    pSpeedCtrl = new CSliderCtrl(QStringLiteral("Speed"), false, this);
    // The speed fader holds a speed derived from the step time with scale 20, not the step time
    // itself; OnSpeedValueChanged maps it back with the same scale.
    SetupEffectFader(pSpeedCtrl, 1, 20, SpeedOfStepTime(pEffect->nStepTime, 20));
    pIntensityCtrl = MakeIntensityFader(pEffect->nIntensity, this);
    groups.pIntensity = MakeGroupBox(TxtIntensity, pIntensityCtrl, this);

    // The Parameters group: the pattern and its direction above the faders.
    groups.pParameters = new QGroupBox(CGTTranslate::GetGTWord(TxtParameters), this);
    auto* paramLayout = new QVBoxLayout(groups.pParameters);
    auto* comboRow = new QHBoxLayout;
    comboRow->setSpacing(20);
    comboRow->addWidget(pKindCombo, 1);
    comboRow->addWidget(pDirButton);
    auto* faderRow = new QHBoxLayout;
    faderRow->addWidget(pNumCtrl);
    faderRow->addWidget(pSizeCtrl);
    faderRow->addWidget(pSpeedCtrl);
    faderRow->addStretch();
    paramLayout->addLayout(comboRow);
    paramLayout->addLayout(faderRow);

    // The options.
    pFadeCheck = new QCheckBox(CGTTranslate::GetGTWord(TxtFadeTransition), this);
    pFadeCheck->setChecked(pEffect->bFade);
    pComeBackCheck = new QCheckBox(CGTTranslate::GetGTWord(TxtLoop), this);
    pComeBackCheck->setChecked(pEffect->bComeBack);
    pVerticalCheck = new QCheckBox(CGTTranslate::GetGTWord(TxtVertical), this);
    pVerticalCheck->setChecked(pEffect->bVertical);
    groups.pProperties = MakeOptionsBox({pFadeCheck, pComeBackCheck, pVerticalCheck}, this);
    return groups;
}

void CMatrixEffectWnd::LayOutCtrls(const CCtrlGroups& groups)
{
    // Three columns: parameters and colours, preview and options, intensity.
    auto* main = new QHBoxLayout(this);
    // The middle column takes stretch 1 and, within it, the preview takes stretch 1, so extra room
    // goes to the preview. The stretches at the bottom of the left and right columns keep their
    // groups at the top.
    main->setContentsMargins(4, 4, 4, 4);
    main->setSpacing(6);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(groups.pParameters);
    left->addWidget(groups.pColors);
    left->addStretch();
    auto* middle = new QVBoxLayout;
    middle->setSpacing(4);
    middle->addWidget(groups.pPreview, 1);
    middle->addWidget(groups.pProperties);
    auto* right = new QVBoxLayout;
    right->addWidget(groups.pIntensity);
    right->addStretch();
    main->addLayout(left, 0);
    main->addLayout(middle, 1);
    main->addLayout(right, 0);
}

void CMatrixEffectWnd::ConnectCtrls()
{
    // The picker is optional; without one, the colour cells are never linked to a picker.
    if (pColorPicker)
        connect(pColorPicker, &CColorPicker::colorChanged, this, &CMatrixEffectWnd::OnColorChanged);
    connect(pColorChooser, &CColorChooser::selChanged, this, &CMatrixEffectWnd::OnSelColorChanged);
    connect(pKindCombo, &QComboBox::currentIndexChanged, this, &CMatrixEffectWnd::OnComboChanged);
    connect(pDirButton, &QPushButton::pressed, this, &CMatrixEffectWnd::OnSwitchDirection);
    connect(pNumCtrl, &CSliderCtrl::valueChanged, this, &CMatrixEffectWnd::OnNumValueChanged);
    connect(pSizeCtrl, &CSliderCtrl::valueChanged, this, &CMatrixEffectWnd::OnSizeValueChanged);
    connect(pSpeedCtrl, &CSliderCtrl::valueChanged, this, &CMatrixEffectWnd::OnSpeedValueChanged);
    connect(pIntensityCtrl, &CSliderCtrl::valueChanged, this, &CMatrixEffectWnd::OnIntensityChanged);
    connect(pFadeCheck, &QCheckBox::stateChanged, this, &CMatrixEffectWnd::OnCheckFade);
    connect(pComeBackCheck, &QCheckBox::stateChanged, this, &CMatrixEffectWnd::OnCheckComeBack);
    connect(pVerticalCheck, &QCheckBox::stateChanged, this, &CMatrixEffectWnd::OnCheckVertical);
}

CMatrixEffectWnd::~CMatrixEffectWnd() = default;

void CMatrixEffectWnd::OnTimer(int elapsedMs)
{
    pPreviewWnd->OnTimer(elapsedMs);
}

void CMatrixEffectWnd::UpdateEffect(bool restart)
{
    ReplayPreview(pGenerator, pPreviewWnd, restart);
}

void CMatrixEffectWnd::UpdateCtrls(bool direction, bool fade, bool loop, bool vertical, int fixedCount)
{
    // While bCtrlUpdate is held here, OnNumValueChanged ignores the fader change that
    // SetFaderValue may raise, so the forced count is not written back or replayed twice.
    const CFlagGuard ctrlUpdate(bCtrlUpdate);
    pDirButton->setEnabled(direction);
    pFadeCheck->setEnabled(fade);
    pComeBackCheck->setEnabled(loop);
    pVerticalCheck->setEnabled(vertical);
    // A free count leaves nCount and the visible cells as the user set them; only the fader is
    // enabled again.
    if (fixedCount == -1)
        pNumCtrl->setEnabled(true);
    else
    {
        // A forced count sets the effect, the fader and the number of visible cells together. For
        // example, Fountain forces 2: the fader shows 2 and is disabled, and two colour cells are
        // shown.
        pEffect->nCount = fixedCount;
        SetFaderValue(pNumCtrl, fixedCount);
        pColorChooser->SetVisibleColors(fixedCount);
        pNumCtrl->setEnabled(false);
    }
}

void CMatrixEffectWnd::OnComboChanged(int index)
{
    // nKind is stored before the range check, so an index such as -1 (an empty combo) is still
    // written to the effect.
    pEffect->nKind = index;
    // An unknown pattern is kept as it is and changes nothing else.
    if (index < 0 || index > 7)
        return;
    const PatternCtrls& p = Patterns[index];
    UpdateCtrls(p.direction, p.fade, p.loop, p.vertical, p.count);
    // A new pattern replays from the first frame; option changes below pass false so playback
    // continues from where it is.
    UpdateEffect(true);
}

void CMatrixEffectWnd::OnCheckFade(int state)
{
    pEffect->bFade = state == Qt::Checked;
    UpdateEffect(false);
}

void CMatrixEffectWnd::OnCheckComeBack(int state)
{
    pEffect->bComeBack = state == Qt::Checked;
    UpdateEffect(false);
}

void CMatrixEffectWnd::OnCheckVertical(int state)
{
    pEffect->bVertical = state == Qt::Checked;
    UpdateEffect(false);
}

void CMatrixEffectWnd::OnNumValueChanged(int value)
{
    // Ignores changes that UpdateCtrls itself makes to the fader.
    if (bCtrlUpdate)
        return;
    pEffect->nCount = value;
    pColorChooser->SetVisibleColors(value);
    UpdateEffect(false);
}

void CMatrixEffectWnd::OnSizeValueChanged(int value)
{
    pEffect->nSize = value;
    UpdateEffect(false);
}

void CMatrixEffectWnd::OnSpeedValueChanged(int value)
{
    // Speed changes only the step time, in both the effect and the preview; the frames are not
    // recomputed.
    pEffect->nStepTime = StepTimeOfSpeed(value, 20);
    pPreviewWnd->nStepTime = pEffect->nStepTime;
}

void CMatrixEffectWnd::OnIntensityChanged(int value)
{
    // The current saturation is passed unchanged, so only the intensity moves.
    ApplyIntensity(pGenerator, pPreviewWnd, pEffect, value, pEffect->nSaturation);
}

void CMatrixEffectWnd::OnSwitchDirection()
{
    pEffect->bReverse = !pEffect->bReverse;
    // The icon follows the new direction before the frames are recomputed.
    pDirButton->setIcon(DirectionIcon(pEffect->bReverse));
    UpdateEffect(false);
}

void CMatrixEffectWnd::OnColorChanged(uchar ucR, uchar ucG, uchar ucB, uchar ucW)
{
    // Skipped while bColorUpdate is set, the flag OnSelColorChanged hands to ShowCellInPicker
    // along with the chosen cell.
    if (bColorUpdate)
        return;
    // The picked colour goes into the selected chooser cells and into the effect's colorArray,
    // then the frames are replayed without restarting.
    ColorSelectedCells(pColorChooser, pEffect->colorArray, CGTColor(ucR, ucG, ucB, ucW));
    UpdateEffect(false);
}

void CMatrixEffectWnd::OnSelColorChanged(int iSel)
{
    ShowCellInPicker(pColorPicker, pColorChooser, iSel, bColorUpdate);
}
