#include "effects/trichroeffectwnd.h"

#include "effects/editorparts.h"
#include "effects/engine/effectgenerator.h"
#include "effects/trichropreviewwnd.h"
#include "files/gttranslate.h"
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
    // 1-2. The effect with the editor's defaults, handed to the generator.
    pEffect = new CTrichroEffect;
    pEffect->nNbEntries = generator->nEntries;
    pEffect->bAllCMY = pShow && pShow->bSelCMY;
    pEffect->bHasWhite = pShow && pShow->bSelWhite;
    pEffect->bDimmerMode = dimmerMode;
    if (!generator->SetEffect(pEffect, eEffectTypeColor, eWChanLinear))
    {
        // Cannot happen with the entries the effects window just set; keep a usable editor anyway.
        delete pEffect;
        pEffect = new CTrichroEffect;
        pEffect->nNbEntries = 0;
        generator->nEntries = 0;
        generator->SetEffect(pEffect, eEffectTypeColor, eWChanLinear);
    }

    // 3. The preview.
    if (matrix)
    {
        generator->nRows = matrix->nPixelsY;
        generator->nCols = matrix->nPixelsX;
        pPreviewWnd = new CMatrixPreviewWnd(generator, dimmerMode);
    }
    else
        pPreviewWnd = new CTrichroPreviewWnd(generator, false, dimmerMode);
    pPreviewWnd->nStepTime = pEffect->nStepTime;
    QGroupBox* previewGroup = MakePreviewBox(pPreviewWnd, this, false);

    // 4. The picker lent by the presets panel.
    if (pColorPicker)
    {
        pColorPicker->pCircle->SetGTColor(pEffect->colorArray.value(0), true);
        connect(pColorPicker, &CColorPicker::colorChanged, this, &CTrichroEffectWnd::OnColorChanged);
    }

    // 5. The colour cells.
    pColorChooser = new CColorChooser(10, pEffect->nCount);
    for (int i = 0; i < pColorChooser->colorArray.size() && i < pEffect->colorArray.size(); ++i)
        pColorChooser->colorArray[i] = pEffect->colorArray[i];
    connect(pColorChooser, &CColorChooser::selChanged, this, &CTrichroEffectWnd::OnSelColorChanged);
    QGroupBox* colorsGroup = MakeGroupBox(TxtColors, pColorChooser, this);

    // 6-7. Kind and direction.
    pKindCombo = new QComboBox;
    for (int text : {TxtRainbow, TxtWave, TxtHalfWave, TxtRandom, TxtWagons})
        pKindCombo->addItem(QIcon(), Word(text));
    pKindCombo->setCurrentIndex(pEffect->nKind);
    connect(pKindCombo, &QComboBox::currentIndexChanged, this, &CTrichroEffectWnd::OnComboChanged);
    pDirButton = new QPushButton;
    pDirButton->setIcon(DirectionIcon(pEffect->bReverse));
    pDirButton->setFixedSize(32, 24);
    connect(pDirButton, &QPushButton::pressed, this, &CTrichroEffectWnd::OnSwitchDirection);

    // 8. The faders.
    const int entries = generator->nEntries;
    const int minSize = entries < 300 ? 1 : int(entries * 0.06);
    // The size never starts below what the fader allows; the effect follows the fader.
    pEffect->nSize = qMax(pEffect->nSize, minSize);
    pNumCtrl = new CSliderCtrl(QStringLiteral("Num."), false);
    SetupEffectFader(pNumCtrl, 2, 10, pEffect->nCount);
    pSizeCtrl = new CSliderCtrl(QStringLiteral("Size"), false);
    SetupEffectFader(pSizeCtrl, minSize, qMax(minSize, entries), pEffect->nSize);
    pSpeedCtrl = new CSliderCtrl(QStringLiteral("Speed"), false);
    SetupEffectFader(pSpeedCtrl, 1, 20, SpeedOfStepTime(pEffect->nStepTime, 20));
    pIntensityCtrl = MakeIntensityFader(pEffect->nIntensity, this);
    connect(pNumCtrl, &CSliderCtrl::valueChanged, this, &CTrichroEffectWnd::OnNumValueChanged);
    connect(pSizeCtrl, &CSliderCtrl::valueChanged, this, &CTrichroEffectWnd::OnSizeValueChanged);
    connect(pSpeedCtrl, &CSliderCtrl::valueChanged, this, &CTrichroEffectWnd::OnSpeedValueChanged);
    connect(pIntensityCtrl, &CSliderCtrl::valueChanged, this, &CTrichroEffectWnd::OnIntensityChanged);

    // 9. The options.
    pFadeCheck = new QCheckBox(Word(TxtFadeTransition));
    pLoopCheck = new QCheckBox(Word(TxtLoop));
    pContinueCheck = new QCheckBox(Word(TxtContinue));
    pFadeCheck->setChecked(pEffect->bFade);
    pLoopCheck->setChecked(pEffect->bComeBack);
    pContinueCheck->setChecked(pEffect->bContinue);
    connect(pFadeCheck, &QCheckBox::stateChanged, this, &CTrichroEffectWnd::OnCheckFade);
    connect(pLoopCheck, &QCheckBox::stateChanged, this, &CTrichroEffectWnd::OnCheckComeBack);
    connect(pContinueCheck, &QCheckBox::stateChanged, this, &CTrichroEffectWnd::OnCheckContinue);
    QGroupBox* propertiesGroup = MakeOptionsBox({pFadeCheck, pLoopCheck, pContinueCheck}, this);

    // 10. The layout.
    auto* parametersGroup = new QGroupBox(Word(TxtParameters));
    auto* parametersLayout = new QVBoxLayout(parametersGroup);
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
    QGroupBox* intensityGroup = MakeGroupBox(TxtIntensity, pIntensityCtrl, this);

    auto* layout = new QHBoxLayout(this);
    if (matrix)
    {
        auto* left = new QVBoxLayout;
        left->addWidget(parametersGroup);
        left->addWidget(colorsGroup);
        left->addStretch();
        auto* middle = new QVBoxLayout;
        middle->addWidget(previewGroup, 1);
        middle->addWidget(propertiesGroup);
        layout->addLayout(left);
        layout->addLayout(middle, 1);
    }
    else
    {
        previewGroup->setFixedHeight(70);
        auto* grid = new QGridLayout;
        grid->addWidget(previewGroup, 0, 0, 1, 2);
        grid->addWidget(parametersGroup, 1, 0, 2, 1);
        grid->addWidget(colorsGroup, 1, 1);
        grid->addWidget(propertiesGroup, 2, 1);
        grid->setRowStretch(3, 1);
        layout->addLayout(grid, 1);
    }
    layout->addWidget(intensityGroup);

    // 11. The controls of the kind, the frames, and the fixtures show the effect.
    OnComboChanged(pEffect->nKind);
    if (pShow)
        pShow->StartEffectPlaying();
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
    bUpdatingCtrls = true;
    pDirButton->setEnabled(direction);
    pFadeCheck->setEnabled(fade);
    pLoopCheck->setEnabled(loop);
    pContinueCheck->setEnabled(cont);
    if (count == -1)
        pNumCtrl->setEnabled(true);
    else
    {
        pEffect->nCount = count;
        SetFaderValue(pNumCtrl, count);
        pColorChooser->SetVisibleColors(count);
        pNumCtrl->setEnabled(false);
    }
    bUpdatingCtrls = false;
}

void CTrichroEffectWnd::OnComboChanged(int index)
{
    pEffect->nKind = index;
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
    UpdateEffect(true);
}

void CTrichroEffectWnd::OnCheckFade(int state)
{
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
    pEffect->nStepTime = StepTimeOfSpeed(value, 20);
    pPreviewWnd->nStepTime = pEffect->nStepTime;
}

void CTrichroEffectWnd::OnIntensityChanged(int value)
{
    ApplyIntensity(pGenerator, pPreviewWnd, pEffect, value, pEffect->nSaturation);
}

void CTrichroEffectWnd::OnSwitchDirection()
{
    pEffect->bReverse = !pEffect->bReverse;
    pDirButton->setIcon(DirectionIcon(pEffect->bReverse));
    UpdateEffect(false);
}

void CTrichroEffectWnd::OnColorChanged(uchar ucR, uchar ucG, uchar ucB, uchar ucW)
{
    if (bSettingColor)
        return;
    ColorSelectedCells(pColorChooser, pEffect->colorArray, CGTColor(ucR, ucG, ucB, ucW));
    UpdateEffect(false);
}

void CTrichroEffectWnd::OnSelColorChanged(int iSel)
{
    ShowCellInPicker(pColorPicker, pColorChooser, iSel, bSettingColor);
}
