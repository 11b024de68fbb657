/*
 * Helpers shared by the file-based matrix editors. TakeMatrixFileEffect gives a new effect fixed
 * defaults and hands it to the generator, trying again with the generator's entry count when the
 * first hand-over fails. The other two build parentless group boxes for the caller's layout to
 * place: the preview box, and the speed, intensity and saturation faders, returned through
 * out-pointers.
 */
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
    // Made without a parent; the layout it is added to gives it one.
    CSliderCtrl* fader = new CSliderCtrl(caption, false);
    SetupEffectFader(fader, low, high, value);
    return fader;
}
} // namespace

void TakeMatrixFileEffect(CEffectGenerator* generator, CMatrixColorEffect* effect, const CMatrix* matrix,
                          bool dimmerMode)
{
    ShapeMatrixEffect(effect, matrix, dimmerMode);
    effect->nIntensity = 100;
    effect->nSaturation = 0;
    effect->nStepTime = 120;
    // Unlike the matrix animation editor, the same effect object is kept on failure and only its
    // entry count changes.
    if (!generator->SetEffect(effect, eEffectTypeColor, eWChanLinear))
    {
        // The effects window sets one entry per pixel; should it not, the effect takes its count.
        effect->nNbEntries = generator->nEntries;
        generator->SetEffect(effect, eEffectTypeColor, eWChanLinear);
    }
}

QGroupBox* MakeMatrixPreviewGroup(CMatrixPreviewWnd* preview)
{
    // Passed no parent, so the group box belongs to whichever layout the caller adds it to.
    QGroupBox* group = MakePreviewBox(preview, nullptr, false);
    group->layout()->setContentsMargins(4, 4, 4, 4);
    return group;
}

QGroupBox* MakeSpeedIntSatGroup(const CColorEffect* effect, int stepTime, CSliderCtrl** speed,
                                CSliderCtrl** intensity, CSliderCtrl** saturation)
{
    *speed = Fader(CGTTranslate::GetGTWord(TxtSpeed), 1, 10, SpeedOfStepTime(stepTime, 10));
    *intensity = MakeIntensityFader(effect->nIntensity, nullptr);
    *saturation = Fader(QCoreApplication::translate("CEffectWnd", "Sat."), 0, 100, effect->nSaturation);
    const QString slash = QCoreApplication::translate("CEffectWnd", " / ");
    QGroupBox* group =
        new QGroupBox(CGTTranslate::GetGTWord(TxtSpeed) + slash + CGTTranslate::GetGTWord(TxtIntensity) +
                      slash + CGTTranslate::GetGTWord(TxtSaturation));
    // The fixed height keeps the three faders from growing with the window; the stretch after them
    // keeps them packed on the left.
    group->setFixedHeight(140);
    QHBoxLayout* layout = new QHBoxLayout(group);
    layout->setSpacing(2);
    layout->addWidget(*speed);
    layout->addWidget(*intensity);
    layout->addWidget(*saturation);
    layout->addStretch();
    return group;
}
