#include "effects/matrixeffectwnd.h"

#include "base/picturenames.h"
#include "effects/editorparts.h"
#include "effects/engine/effectgenerator.h"
#include "effects/trichropreviewwnd.h"
#include "files/gttranslate.h"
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
    // 1. The effect with the editor's defaults, handed to the generator.
    pEffect = new CMatrixAnimEffect;
    ShapeMatrixEffect(pEffect, matrix, dimmerMode);
    if (!generator->SetEffect(pEffect, eEffectTypeColor, eWChanLinear))
    {
        // The effects window fills one entry per pixel of the matrix; should they differ, the
        // editor still works on an effect of the generator's own entries.
        delete pEffect;
        pEffect = new CMatrixAnimEffect;
        pEffect->nNbEntries = generator->nEntries;
        pEffect->bDimmerMode = dimmerMode;
        generator->SetEffect(pEffect, eEffectTypeColor, eWChanLinear);
    }

    // 2. The preview.
    pPreviewWnd = new CMatrixPreviewWnd(generator, dimmerMode, this);
    pPreviewWnd->nStepTime = pEffect->nStepTime;
    QGroupBox* previewBox = MakePreviewBox(pPreviewWnd, this);

    // 3. The picker starts on colour 0.
    if (pColorPicker)
    {
        pColorPicker->pCircle->SetGTColor(pEffect->colorArray.value(0), true);
        connect(pColorPicker, &CColorPicker::colorChanged, this, &CMatrixEffectWnd::OnColorChanged);
    }

    // 4. Ten colour cells, nCount of them shown.
    pColorChooser = new CColorChooser(10, pEffect->nCount, this);
    for (int i = 0; i < pColorChooser->colorArray.size() && i < pEffect->colorArray.size(); ++i)
        pColorChooser->colorArray[i] = pEffect->colorArray.at(i);
    connect(pColorChooser, &CColorChooser::selChanged, this, &CMatrixEffectWnd::OnSelColorChanged);
    QGroupBox* colorsBox = MakeGroupBox(TxtColors, pColorChooser, this);

    // 5. The patterns.
    pKindCombo = new QComboBox(this);
    for (int index : {TxtCircles, TxtRhombus, TxtFountain, TxtHeadlight, TxtBorderLines, TxtRainbow, TxtWave})
        pKindCombo->addItem(CGTTranslate::GetGTWord(index));
    pKindCombo->addItem(CGTTranslate::GetGTWord(TxtWave) + QStringLiteral(" 2"));
    pKindCombo->setCurrentIndex(pEffect->nKind);
    connect(pKindCombo, &QComboBox::currentIndexChanged, this, &CMatrixEffectWnd::OnComboChanged);

    // 6. The direction button.
    pDirButton = new QPushButton(this);
    pDirButton->setIcon(DirectionIcon(pEffect->bReverse));
    pDirButton->setFixedSize(32, 24);
    connect(pDirButton, &QPushButton::pressed, this, &CMatrixEffectWnd::OnSwitchDirection);

    // 7. The faders; "Num.", "Size", "Speed" and "Int." are fixed English captions.
    pNumCtrl = new CSliderCtrl(QStringLiteral("Num."), false, this);
    SetupEffectFader(pNumCtrl, 2, 10, pEffect->nCount);
    connect(pNumCtrl, &CSliderCtrl::valueChanged, this, &CMatrixEffectWnd::OnNumValueChanged);
    pSizeCtrl = new CSliderCtrl(QStringLiteral("Size"), false, this);
    SetupEffectFader(pSizeCtrl, 1, qMax(1, qMax(generator->nRows, generator->nCols)), pEffect->nSize);
    connect(pSizeCtrl, &CSliderCtrl::valueChanged, this, &CMatrixEffectWnd::OnSizeValueChanged);
    pSpeedCtrl = new CSliderCtrl(QStringLiteral("Speed"), false, this);
    SetupEffectFader(pSpeedCtrl, 1, 20, SpeedOfStepTime(pEffect->nStepTime, 20));
    connect(pSpeedCtrl, &CSliderCtrl::valueChanged, this, &CMatrixEffectWnd::OnSpeedValueChanged);
    pIntensityCtrl = MakeIntensityFader(pEffect->nIntensity, this);
    connect(pIntensityCtrl, &CSliderCtrl::valueChanged, this, &CMatrixEffectWnd::OnIntensityChanged);
    QGroupBox* intensityBox = MakeGroupBox(TxtIntensity, pIntensityCtrl, this);

    auto* paramBox = new QGroupBox(CGTTranslate::GetGTWord(TxtParameters), this);
    auto* paramLayout = new QVBoxLayout(paramBox);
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

    // 8. The options.
    pFadeCheck = new QCheckBox(CGTTranslate::GetGTWord(TxtFadeTransition), this);
    pFadeCheck->setChecked(pEffect->bFade);
    connect(pFadeCheck, &QCheckBox::stateChanged, this, &CMatrixEffectWnd::OnCheckFade);
    pComeBackCheck = new QCheckBox(CGTTranslate::GetGTWord(TxtLoop), this);
    pComeBackCheck->setChecked(pEffect->bComeBack);
    connect(pComeBackCheck, &QCheckBox::stateChanged, this, &CMatrixEffectWnd::OnCheckComeBack);
    pVerticalCheck = new QCheckBox(CGTTranslate::GetGTWord(TxtVertical), this);
    pVerticalCheck->setChecked(pEffect->bVertical);
    connect(pVerticalCheck, &QCheckBox::stateChanged, this, &CMatrixEffectWnd::OnCheckVertical);
    QGroupBox* propBox = MakeOptionsBox({pFadeCheck, pComeBackCheck, pVerticalCheck}, this);

    // 9. Three columns: parameters and colours, preview and options, intensity.
    auto* main = new QHBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    main->setSpacing(6);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(paramBox);
    left->addWidget(colorsBox);
    left->addStretch();
    auto* middle = new QVBoxLayout;
    middle->setSpacing(4);
    middle->addWidget(previewBox, 1);
    middle->addWidget(propBox);
    auto* right = new QVBoxLayout;
    right->addWidget(intensityBox);
    right->addStretch();
    main->addLayout(left, 0);
    main->addLayout(middle, 1);
    main->addLayout(right, 0);

    // 10. The pattern's controls and the first frames, then play.
    OnComboChanged(pEffect->nKind);
    if (pShow)
        pShow->StartEffectPlaying();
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
    bCtrlUpdate = true;
    pDirButton->setEnabled(direction);
    pFadeCheck->setEnabled(fade);
    pComeBackCheck->setEnabled(loop);
    pVerticalCheck->setEnabled(vertical);
    if (fixedCount == -1)
        pNumCtrl->setEnabled(true);
    else
    {
        pEffect->nCount = fixedCount;
        SetFaderValue(pNumCtrl, fixedCount);
        pColorChooser->SetVisibleColors(fixedCount);
        pNumCtrl->setEnabled(false);
    }
    bCtrlUpdate = false;
}

void CMatrixEffectWnd::OnComboChanged(int index)
{
    pEffect->nKind = index;
    // An unknown pattern is kept as it is and changes nothing else.
    if (index < 0 || index > 7)
        return;
    const PatternCtrls& p = Patterns[index];
    UpdateCtrls(p.direction, p.fade, p.loop, p.vertical, p.count);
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
    pEffect->nStepTime = StepTimeOfSpeed(value, 20);
    pPreviewWnd->nStepTime = pEffect->nStepTime;
}

void CMatrixEffectWnd::OnIntensityChanged(int value)
{
    ApplyIntensity(pGenerator, pPreviewWnd, pEffect, value, pEffect->nSaturation);
}

void CMatrixEffectWnd::OnSwitchDirection()
{
    pEffect->bReverse = !pEffect->bReverse;
    pDirButton->setIcon(DirectionIcon(pEffect->bReverse));
    UpdateEffect(false);
}

void CMatrixEffectWnd::OnColorChanged(uchar ucR, uchar ucG, uchar ucB, uchar ucW)
{
    if (bColorUpdate)
        return;
    ColorSelectedCells(pColorChooser, pEffect->colorArray, CGTColor(ucR, ucG, ucB, ucW));
    UpdateEffect(false);
}

void CMatrixEffectWnd::OnSelColorChanged(int iSel)
{
    ShowCellInPicker(pColorPicker, pColorChooser, iSel, bColorUpdate);
}
