#pragma once

class CSliderCtrl;
class QGroupBox;
class QWidget;

// Pieces the gradient, matrix and text editors build alike.

// Both halves of a fader take the range; the value is set (through the spin box) only when it
// differs, so an unchanged value is not announced.
void SetupEffectFader(CSliderCtrl* fader, int low, int high, int value);
// The "Preview" group: the preview in a scroll area that resizes and centres it.
QGroupBox* MakePreviewBox(QWidget* preview, QWidget* parent);
