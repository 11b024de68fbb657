#pragma once

#include "effects/editorparts.h"

class CColorEffect;
class CEffectGenerator;
class CMatrix;
class CMatrixColorEffect;
class CMatrixPreviewWnd;
class CSliderCtrl;
class QGroupBox;

// The parts the GIF and media editors share beyond effects/editorparts.h: the preview in its group
// box, and the "Speed / Intensity / Saturation" faders.

// Gives a new effect the editors' defaults for the matrix (one entry per pixel, 120 ms a frame,
// full intensity, the selection's colour flags) and hands it to the generator, which owns it.
void TakeMatrixFileEffect(CEffectGenerator* generator, CMatrixColorEffect* effect, const CMatrix* matrix,
                          bool dimmerMode);

// The preview centred in a scroll area inside the group box "Preview".
QGroupBox* MakeMatrixPreviewGroup(CMatrixPreviewWnd* preview);

// The three faders (speed 1..10 from the step time, intensity 10..100, saturation 0..100) side by
// side in their group box of height 140.
QGroupBox* MakeSpeedIntSatGroup(const CColorEffect* effect, int stepTime, CSliderCtrl** speed,
                                CSliderCtrl** intensity, CSliderCtrl** saturation);
