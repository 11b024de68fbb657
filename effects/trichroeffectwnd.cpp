/*
 * Builds and runs the sequencer editor: the constructor creates a CTrichroEffect and hands it to
 * the generator, builds the controls from its fields, lays them out in one of two arrangements
 * (grid preview when a matrix is given, strip otherwise), wires the signals, then applies the
 * current kind. Each slot writes one field of pEffect and replays the preview through
 * UpdateEffect; speed alone only changes the step time. bUpdatingCtrls keeps the Num. fader from
 * feeding back while a kind forces the colour count, and bSettingColor makes OnColorChanged ignore
 * the picker while it is set.
 */
#include "effects/trichroeffectwnd.h"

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
#include "widgets/gtslider.h"
#include "widgets/sliderctrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

CTrichroEffectWnd::CTrichroEffectWnd(CEffectGenerator* generator, CMatrix* matrix, CColorPicker* picker,
                                     bool dimmerMode, QWidget* parent)
    : CEffectWnd(generator, parent), pColorPicker(picker)
{
    // The order matters: BuildCtrls reads pEffect and the generator's entries, which CreateEffect
    // sets up, and ConnectCtrls needs the widgets BuildCtrls makes.
    CreateEffect(dimmerMode);
    const CCtrlGroups groups = BuildCtrls(matrix, dimmerMode);
    LayOutCtrls(groups, matrix != nullptr);
    ConnectCtrls();
    // Last, once the editor is whole: the controls of the kind, the frames, and the fixtures show it.
    OnComboChanged(pEffect->nKind);
    if (pShow)
        pShow->StartEffectPlaying();
}

void CTrichroEffectWnd::CreateEffect(bool dimmerMode)
{
    pEffect = new CTrichroEffect;
    pEffect->nNbEntries = pGenerator->nEntries;
    // Without a show both flags stay false.
    pEffect->bAllCMY = pShow && pShow->bSelCMY;
    pEffect->bHasWhite = pShow && pShow->bSelWhite;
    pEffect->bDimmerMode = dimmerMode;
    if (!pGenerator->SetEffect(pEffect, eEffectTypeColor, eWChanLinear))
    {
        // Cannot happen with the entries the effects window just set; keep a usable editor anyway.
        delete pEffect;
        // The generator's entries are zeroed along with the effect's, so the two agree on an empty
        // effect.
        pEffect = new CTrichroEffect;
        pEffect->nNbEntries = 0;
        pGenerator->nEntries = 0;
        pGenerator->SetEffect(pEffect, eEffectTypeColor, eWChanLinear);
    }
}

CTrichroEffectWnd::CCtrlGroups CTrichroEffectWnd::BuildCtrls(CMatrix* matrix, bool dimmerMode)
{
    CCtrlGroups groups;

    // The preview.
    if (matrix)
    {
        // Written before the preview is made, because its constructor sizes itself from the
        // generator's rows and columns.
        pGenerator->nRows = matrix->nPixelsY;
        pGenerator->nCols = matrix->nPixelsX;
        pPreviewWnd = new CMatrixPreviewWnd(pGenerator, dimmerMode);
    }
    else
        pPreviewWnd = new CTrichroPreviewWnd(pGenerator, false, dimmerMode);
    // OnSpeedValueChanged keeps this copy equal to the effect's step time.
    pPreviewWnd->nStepTime = pEffect->nStepTime;
    groups.pPreview = MakePreviewBox(pPreviewWnd, this, false);

    // The picker lent by the presets panel starts on the first colour.
    if (pColorPicker)
        pColorPicker->pCircle->SetGTColor(pEffect->colorArray.value(0), true);

    // The colour cells.
    pColorChooser = MakeColorChooser(10, pEffect->nCount, pEffect->colorArray, nullptr);
    groups.pColors = MakeGroupBox(TxtColors, pColorChooser, this);

    // Kind and direction.
    pKindCombo = new QComboBox;
    // The item order is the index that nKind stores and OnComboChanged switches on: 0 Rainbow, 1
    // Wave, 2 Half wave, 3 Random, 4 Wagons.
    for (int text : {TxtRainbow, TxtWave, TxtHalfWave, TxtRandom, TxtWagons})
        pKindCombo->addItem(QIcon(), Word(text));
    // Set before ConnectCtrls, so it emits into no slot; the constructor calls OnComboChanged
    // itself.
    pKindCombo->setCurrentIndex(pEffect->nKind);
    pDirButton = MakeDirectionButton(pEffect->bReverse, nullptr);

    // The faders.
    const int entries = pGenerator->nEntries;
    // Under 300 entries the floor is 1; from 300 it jumps to 18 (300 × 0.06), and 1000 entries
    // give 60.
    const int minSize = entries < 300 ? 1 : int(entries * 0.06);
    // The size never starts below what the fader allows; the effect follows the fader.
    pEffect->nSize = qMax(pEffect->nSize, minSize);
    pNumCtrl = new CSliderCtrl(QStringLiteral("Num."), false);
    SetupEffectFader(pNumCtrl, 2, 10, pEffect->nCount);
    pSizeCtrl = new CSliderCtrl(QStringLiteral("Size"), false);
    // qMax keeps the range from inverting: with 0 entries the fader runs from 1 to 1.
    SetupEffectFader(pSizeCtrl, minSize, qMax(minSize, entries), pEffect->nSize);
    pSpeedCtrl = new CSliderCtrl(QStringLiteral("Speed"), false);
    // The fader runs 1 to 20; OnSpeedValueChanged turns it back with StepTimeOfSpeed and the same
    // 20.
    SetupEffectFader(pSpeedCtrl, 1, 20, SpeedOfStepTime(pEffect->nStepTime, 20));
    pIntensityCtrl = MakeIntensityFader(pEffect->nIntensity, this);

    // The options.
    pFadeCheck = new QCheckBox(Word(TxtFadeTransition));
    pLoopCheck = new QCheckBox(Word(TxtLoop));
    pContinueCheck = new QCheckBox(Word(TxtContinue));
    pFadeCheck->setChecked(pEffect->bFade);
    pLoopCheck->setChecked(pEffect->bComeBack);
    pContinueCheck->setChecked(pEffect->bContinue);
    groups.pProperties = MakeOptionsBox({pFadeCheck, pLoopCheck, pContinueCheck}, this);

    // The Parameters group: the kind and its direction above the faders; the intensity alone.
    groups.pParameters = new QGroupBox(Word(TxtParameters));
    auto* parametersLayout = new QVBoxLayout(groups.pParameters);
    auto* kindRow = new QHBoxLayout;
    kindRow->setSpacing(20);
    kindRow->addWidget(pKindCombo);
    kindRow->addWidget(pDirButton);
    kindRow->addStretch();
    auto* faderRow = new QHBoxLayout;
    faderRow->addWidget(pNumCtrl);
    faderRow->addWidget(pSizeCtrl);
    faderRow->addWidget(pSpeedCtrl);
    faderRow->addStretch();
    parametersLayout->addLayout(kindRow);
    parametersLayout->addLayout(faderRow);
    groups.pIntensity = MakeGroupBox(TxtIntensity, pIntensityCtrl, this);
    return groups;
}

void CTrichroEffectWnd::LayOutCtrls(const CCtrlGroups& groups, bool matrix)
{
    auto* layout = new QHBoxLayout(this);
    // On a matrix, parameters and colours stack on the left and the preview stretches above the
    // options in the middle.
    if (matrix)
    {
        auto* left = new QVBoxLayout;
        left->addWidget(groups.pParameters);
        left->addWidget(groups.pColors);
        left->addStretch();
        auto* middle = new QVBoxLayout;
        middle->addWidget(groups.pPreview, 1);
        middle->addWidget(groups.pProperties);
        layout->addLayout(left);
        layout->addLayout(middle, 1);
    }
    else
    {
        // On the strip, a 70-pixel preview spans the top; parameters fill rows 1 and 2 on the left
        // beside colours over options; the stretch in row 3 pushes them up.
        groups.pPreview->setFixedHeight(70);
        auto* grid = new QGridLayout;
        grid->addWidget(groups.pPreview, 0, 0, 1, 2);
        grid->addWidget(groups.pParameters, 1, 0, 2, 1);
        grid->addWidget(groups.pColors, 1, 1);
        grid->addWidget(groups.pProperties, 2, 1);
        grid->setRowStretch(3, 1);
        layout->addLayout(grid, 1);
    }
    // Added last, so intensity sits at the right edge in both arrangements.
    layout->addWidget(groups.pIntensity);
}

void CTrichroEffectWnd::ConnectCtrls()
{
    // The picker is optional; without it no picker colour reaches the cells.
    if (pColorPicker)
        connect(pColorPicker, &CColorPicker::colorChanged, this, &CTrichroEffectWnd::OnColorChanged);
    connect(pColorChooser, &CColorChooser::selChanged, this, &CTrichroEffectWnd::OnSelColorChanged);
    connect(pKindCombo, &QComboBox::currentIndexChanged, this, &CTrichroEffectWnd::OnComboChanged);
    connect(pDirButton, &QPushButton::pressed, this, &CTrichroEffectWnd::OnSwitchDirection);
    connect(pNumCtrl, &CSliderCtrl::valueChanged, this, &CTrichroEffectWnd::OnNumValueChanged);
    connect(pSizeCtrl, &CSliderCtrl::valueChanged, this, &CTrichroEffectWnd::OnSizeValueChanged);
    connect(pSpeedCtrl, &CSliderCtrl::valueChanged, this, &CTrichroEffectWnd::OnSpeedValueChanged);
    connect(pIntensityCtrl, &CSliderCtrl::valueChanged, this, &CTrichroEffectWnd::OnIntensityChanged);
    connect(pFadeCheck, &QCheckBox::stateChanged, this, &CTrichroEffectWnd::OnCheckFade);
    connect(pLoopCheck, &QCheckBox::stateChanged, this, &CTrichroEffectWnd::OnCheckComeBack);
    connect(pContinueCheck, &QCheckBox::stateChanged, this, &CTrichroEffectWnd::OnCheckContinue);
}

void CTrichroEffectWnd::OnTimer(int elapsedMs)
{
    pPreviewWnd->OnTimer(elapsedMs);
}

void CTrichroEffectWnd::UpdateEffect(bool restart)
{
    ReplayPreview(pGenerator, pPreviewWnd, restart);
}

void CTrichroEffectWnd::UpdateCtrls(bool direction, bool fade, bool loop, bool cont, int count)
{
    // OnNumValueChanged returns while bUpdatingCtrls is set, so the fader value forced below is
    // not written or recomputed a second time.
    const CFlagGuard updatingCtrls(bUpdatingCtrls);
    pDirButton->setEnabled(direction);
    pFadeCheck->setEnabled(fade);
    pLoopCheck->setEnabled(loop);
    pContinueCheck->setEnabled(cont);
    // -1 keeps the current count and frees the fader; any other count goes into the effect, the
    // fader and the visible cells before the fader is locked.
    if (count == -1)
        pNumCtrl->setEnabled(true);
    else
    {
        pEffect->nCount = count;
        SetFaderValue(pNumCtrl, count);
        pColorChooser->SetVisibleColors(count);
        pNumCtrl->setEnabled(false);
    }
}

void CTrichroEffectWnd::OnComboChanged(int index)
{
    pEffect->nKind = index;
    // Rainbow uses direction, fade and loop with a free count; Wave uses all four options with the
    // count forced to 2; Half wave, Random and Wagons use none. An index outside 0 to 4 is still
    // stored in nKind but nothing is recomputed.
    switch (index)
    {
    case 0:
        UpdateCtrls(true, true, true, false, -1);
        break;
    case 1:
        UpdateCtrls(true, true, true, true, 2);
        break;
    case 2:
    case 3:
    case 4:
        UpdateCtrls(false, false, false, false, -1);
        break;
    default:
        return;
    }
    // A new kind restarts from the first frame; the other slots pass false to keep the playing
    // position.
    UpdateEffect(true);
}

void CTrichroEffectWnd::OnCheckFade(int state)
{
    // Only a fully checked box counts; a partial state reads as off.
    pEffect->bFade = state == Qt::Checked;
    UpdateEffect(false);
}

void CTrichroEffectWnd::OnCheckComeBack(int state)
{
    pEffect->bComeBack = state == Qt::Checked;
    UpdateEffect(false);
}

void CTrichroEffectWnd::OnCheckContinue(int state)
{
    pEffect->bContinue = state == Qt::Checked;
    UpdateEffect(false);
}

void CTrichroEffectWnd::OnNumValueChanged(int value)
{
    if (bUpdatingCtrls)
        return;
    pEffect->nCount = value;
    pColorChooser->SetVisibleColors(value);
    UpdateEffect(false);
}

void CTrichroEffectWnd::OnSizeValueChanged(int value)
{
    pEffect->nSize = value;
    UpdateEffect(false);
}

void CTrichroEffectWnd::OnSpeedValueChanged(int value)
{
    // The frames do not change, so nothing is recomputed; the preview uses the new step time from
    // its next tick.
    pEffect->nStepTime = StepTimeOfSpeed(value, 20);
    pPreviewWnd->nStepTime = pEffect->nStepTime;
}

void CTrichroEffectWnd::OnIntensityChanged(int value)
{
    ApplyIntensity(pGenerator, pPreviewWnd, pEffect, value, pEffect->nSaturation);
}

void CTrichroEffectWnd::OnSwitchDirection()
{
    // The icon follows the flag, so button and effect stay in step.
    pEffect->bReverse = !pEffect->bReverse;
    pDirButton->setIcon(DirectionIcon(pEffect->bReverse));
    UpdateEffect(false);
}

void CTrichroEffectWnd::OnColorChanged(uchar ucR, uchar ucG, uchar ucB, uchar ucW)
{
    // While bSettingColor is set, a picker change is not written back into the cells.
    if (bSettingColor)
        return;
    ColorSelectedCells(pColorChooser, pEffect->colorArray, CGTColor(ucR, ucG, ucB, ucW));
    UpdateEffect(false);
}

void CTrichroEffectWnd::OnSelColorChanged(int iSel)
{
    ShowCellInPicker(pColorPicker, pColorChooser, iSel, bSettingColor);
}
