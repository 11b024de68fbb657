#pragma once

#include "widgets/gtslider.h"
#include "widgets/presetmodectrl.h"
#include "widgets/sliderctrl.h"

#include <QSpinBox>

// The preset controls set a fader through its spin box, and only when the value differs, so that
// a refresh that changes nothing announces nothing.
inline void SetFaderValue(CSliderCtrl* fader, int value)
{
    if (fader && fader->pSpinBox->value() != value)
        fader->pSpinBox->setValue(value);
}

// The spin box and the slider take the same range; a value outside it is pulled in (and announced).
inline void SetFaderRange(CSliderCtrl* fader, int minimum, int maximum)
{
    if (!fader || (fader->pSpinBox->minimum() == minimum && fader->pSpinBox->maximum() == maximum &&
                   fader->pSlider->minimum() == minimum && fader->pSlider->maximum() == maximum))
        return;
    fader->pSpinBox->setRange(minimum, maximum);
    fader->pSlider->setRange(minimum, maximum);
}

// An activation toggle shows a state (0 on, 1 off, 2 mixed), repainted only when it changes.
inline void SetModeState(CPresetModeCtrl* mode, int state)
{
    if (!mode || mode->nState == state)
        return;
    mode->nState = state;
    mode->update();
}
