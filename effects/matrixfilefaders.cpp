#include "effects/matrixfilefaders.h"

#include "effects/engine/effectgenerator.h"
#include "effects/trichropreviewwnd.h"
#include "files/gttranslate.h"
#include "model/matrix.h"
#include "model/show.h"
#include "widgets/gtslider.h"
#include "widgets/sliderctrl.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{
CSliderCtrl* Fader(const QString& caption, int low, int high, int value)
{
    CSliderCtrl* fader = new CSliderCtrl(caption, false);
    fader->pSpinBox->setRange(low, high);
    fader->pSlider->setRange(low, high);
    SetFaderValue(fader, value);
    return fader;
}
} // namespace

void TakeMatrixFileEffect(CEffectGenerator* generator, CMatrixColorEffect* effect, const CMatrix* matrix,
                          bool dimmerMode)
{
    effect->nNbEntries = matrix->nPixelsX * matrix->nPixelsY;
    effect->bAllCMY = pShow && pShow->bSelCMY;
    effect->bHasWhite = pShow && pShow->bSelWhite;
    effect->bDimmerMode = dimmerMode;
    effect->nIntensity = 100;
    effect->nSaturation = 0;
    effect->nRows = matrix->nPixelsY;
    effect->nCols = matrix->nPixelsX;
    effect->nStepTime = 120;
    if (!generator->SetEffect(effect, eEffectTypeColor, eWChanLinear))
    {
        // The effects window sets one entry per pixel; should it not, the effect takes its count.
        effect->nNbEntries = generator->nEntries;
        generator->SetEffect(effect, eEffectTypeColor, eWChanLinear);
    }
}

QGroupBox* MakeMatrixPreviewGroup(CMatrixPreviewWnd* preview)
{
    QScrollArea* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(preview);
    QGroupBox* group = new QGroupBox(CGTTranslate::GetGTWord(215));
    QVBoxLayout* layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(scroll);
    return group;
}

QGroupBox* MakeSpeedIntSatGroup(const CColorEffect* effect, int stepTime, CSliderCtrl** speed,
                                CSliderCtrl** intensity, CSliderCtrl** saturation)
{
    *speed = Fader(CGTTranslate::GetGTWord(110), 1, 10, 11 - stepTime / 40);
    *intensity = Fader(QCoreApplication::translate("CEffectWnd", "Int."), 10, 100, effect->nIntensity);
    *saturation = Fader(QCoreApplication::translate("CEffectWnd", "Sat."), 0, 100, effect->nSaturation);
    const QString slash = QCoreApplication::translate("CEffectWnd", " / ");
    QGroupBox* group = new QGroupBox(CGTTranslate::GetGTWord(110) + slash + CGTTranslate::GetGTWord(284) +
                                     slash + CGTTranslate::GetGTWord(285));
    group->setFixedHeight(140);
    QHBoxLayout* layout = new QHBoxLayout(group);
    layout->setSpacing(2);
    layout->addWidget(*speed);
    layout->addWidget(*intensity);
    layout->addWidget(*saturation);
    layout->addStretch();
    return group;
}

void SetFaderValue(CSliderCtrl* fader, int value)
{
    if (fader->pSpinBox->value() != value)
        fader->pSpinBox->setValue(value);
}

void ApplyIntensity(CEffectGenerator* generator, CMatrixPreviewWnd* preview, CColorEffect* effect,
                    int intensity, int saturation)
{
    preview->StopPlaying();
    effect->nIntensity = intensity;
    effect->nSaturation = saturation;
    generator->UpdateEffectIntensity();
    preview->StartPlaying(false);
}
