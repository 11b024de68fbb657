#pragma once

#include "model/gtcolor.h"

#include <QIcon>
#include <QList>
#include <initializer_list>

class CColorChooser;
class CColorEffect;
class CColorPicker;
class CEffectGenerator;
class CMatrix;
class CMatrixColorEffect;
class CSliderCtrl;
class CTrichroPreviewWnd;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QWidget;

// Pieces the effect editors build alike.

// Both halves of a fader take the range; the value is set (through the spin box) only when it
// differs, so an unchanged value is not announced.
void SetupEffectFader(CSliderCtrl* fader, int low, int high, int value);
// The value alone, likewise set only when it differs.
void SetFaderValue(CSliderCtrl* fader, int value);
// The "Int." fader, 10 to 100 (no text index holds the caption: it stays in English).
CSliderCtrl* MakeIntensityFader(int value, QWidget* parent);
// A group box captioned with text index word, holding content alone.
QGroupBox* MakeGroupBox(int word, QWidget* content, QWidget* parent);
// The "Preview" group: the preview in a scroll area that resizes and centres it.
QGroupBox* MakePreviewBox(QWidget* preview, QWidget* parent, bool framed = true);
// The "Properties" group of option boxes, one under the other.
QGroupBox* MakeOptionsBox(std::initializer_list<QCheckBox*> checks, QWidget* parent);
// The direction button's picture: left when reversed.
QIcon DirectionIcon(bool reverse);
// The direction button of the pattern editors: no text, the direction's picture, 32 x 24.
QPushButton* MakeDirectionButton(bool reverse, QWidget* parent);
// The colour cells, the first visible of them shown, holding the effect's colours in order.
CColorChooser* MakeColorChooser(int cells, int visible, const QList<CGTColor>& colors, QWidget* parent);

// The speed faders run 1 (slowest) to top; each step is 40 ms per frame less.
int StepTimeOfSpeed(int speed, int top);
int SpeedOfStepTime(int stepTime, int top);

// Shapes a matrix effect after the matrix (one entry per pixel, none without a matrix) and gives it
// the selection's colour flags and the dimmer mode.
void ShapeMatrixEffect(CMatrixColorEffect* effect, const CMatrix* matrix, bool dimmerMode);

// Recomputes the frames and plays them again, from the first when restart is set.
void ReplayPreview(CEffectGenerator* generator, CTrichroPreviewWnd* preview, bool restart);
// Intensity and saturation are applied to the frames there are (nothing is computed or read again);
// the preview keeps its place.
void ApplyIntensity(CEffectGenerator* generator, CTrichroPreviewWnd* preview, CColorEffect* effect,
                    int intensity, int saturation);
// The picked colour into the chooser's selected cells and the same cells of the effect's colours.
void ColorSelectedCells(CColorChooser* chooser, QList<CGTColor>& effectColors, const CGTColor& color);
// Shows the chooser's cell in the picker (if any); busy is set meanwhile so the editor ignores the
// picker's echo.
void ShowCellInPicker(CColorPicker* picker, const CColorChooser* chooser, int cell, bool& busy);
