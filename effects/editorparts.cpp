/*
 * Builds the controls and runs the small steps the effect editors share: faders, group boxes,
 * direction buttons and colour cells, the conversion between speed and step time, the shaping of a
 * matrix effect, and replays of the preview around the generator. The helpers keep no state of
 * their own: callers pass in each fader, chooser, picker or generator. The preview helpers stop
 * the preview before touching the generator and start it again afterwards.
 */
#include "effects/editorparts.h"

#include "effects/engine/effect.h"
#include "effects/engine/effectgenerator.h"
#include "effects/trichropreviewwnd.h"
#include "base/picturenames.h"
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
#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

void SetupEffectFader(CSliderCtrl* fader, int low, int high, int value)
{
    // The range goes in before the value, because a spin box clamps a value to its current range
    // and would otherwise cut off a value outside the old one.
    fader->pSpinBox->setRange(low, high);
    fader->pSlider->setRange(low, high);
    SetFaderValue(fader, value);
}

void SetFaderValue(CSliderCtrl* fader, int value)
{
    if (fader->pSpinBox->value() != value)
        fader->pSpinBox->setValue(value);
}

CSliderCtrl* MakeIntensityFader(int value, QWidget* parent)
{
    auto* fader = new CSliderCtrl(QStringLiteral("Int."), false, parent);
    SetupEffectFader(fader, 10, 100, value);
    return fader;
}

QGroupBox* MakeGroupBox(int word, QWidget* content, QWidget* parent)
{
    auto* box = new QGroupBox(CGTTranslate::GetGTWord(word), parent);
    (new QVBoxLayout(box))->addWidget(content);
    return box;
}

QGroupBox* MakePreviewBox(QWidget* preview, QWidget* parent, bool framed)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignCenter);
    if (!framed)
        scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(preview);
    return MakeGroupBox(TxtPreview, scroll, parent);
}

QGroupBox* MakeOptionsBox(std::initializer_list<QCheckBox*> checks, QWidget* parent)
{
    auto* box = new QGroupBox(CGTTranslate::GetGTWord(TxtProperties), parent);
    box->setFixedHeight(100);
    auto* layout = new QVBoxLayout(box);
    for (QCheckBox* check : checks)
        layout->addWidget(check);
    return box;
}

QIcon DirectionIcon(bool reverse)
{
    return QIcon(QString::fromLatin1(reverse ? GTPictures::DirLeft : GTPictures::DirRight));
}

QPushButton* MakeDirectionButton(bool reverse, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setIcon(DirectionIcon(reverse));
    button->setFixedSize(32, 24);
    return button;
}

CColorChooser* MakeColorChooser(int cells, int visible, const QList<CGTColor>& colors, QWidget* parent)
{
    auto* chooser = new CColorChooser(cells, visible, parent);
    // Copies only as many colours as both lists hold; any further cell keeps the chooser's own
    // colour.
    for (int i = 0; i < chooser->colorArray.size() && i < colors.size(); ++i)
        chooser->colorArray[i] = colors[i];
    return chooser;
}

int StepTimeOfSpeed(int speed, int top)
{
    // With top 10, speed 10 gives 40 ms and speed 1 gives 400 ms.
    return (top + 1 - speed) * 40;
}

int SpeedOfStepTime(int stepTime, int top)
{
    // Inverse of StepTimeOfSpeed. Integer division drops any remainder, so with top 10 a step time
    // of 100 ms gives speed 9.
    return top + 1 - stepTime / 40;
}

void ShapeMatrixEffect(CMatrixColorEffect* effect, const CMatrix* matrix, bool dimmerMode)
{
    // Without a matrix the effect gets zero entries, rows and columns; without a show both colour
    // flags are off.
    const int cols = matrix ? matrix->nPixelsX : 0;
    const int rows = matrix ? matrix->nPixelsY : 0;
    effect->nNbEntries = cols * rows;
    effect->bAllCMY = pShow && pShow->bSelCMY;
    effect->bHasWhite = pShow && pShow->bSelWhite;
    effect->bDimmerMode = dimmerMode;
    effect->nRows = rows;
    effect->nCols = cols;
}

void ReplayPreview(CEffectGenerator* generator, CTrichroPreviewWnd* preview, bool restart)
{
    preview->StopPlaying();
    generator->ComputeEffect();
    preview->StartPlaying(restart);
}

void ApplyIntensity(CEffectGenerator* generator, CTrichroPreviewWnd* preview, CColorEffect* effect,
                    int intensity, int saturation)
{
    preview->StopPlaying();
    effect->nIntensity = intensity;
    effect->nSaturation = saturation;
    generator->UpdateEffectIntensity();
    preview->StartPlaying(false);
}

void ColorSelectedCells(CColorChooser* chooser, QList<CGTColor>& effectColors, const CGTColor& color)
{
    // Each list checks the cell against its own size, so a cell beyond one list still colours the
    // other.
    for (int cell : chooser->selArray)
    {
        if (cell >= 0 && cell < chooser->colorArray.size())
            chooser->colorArray[cell] = color;
        if (cell >= 0 && cell < effectColors.size())
            effectColors[cell] = color;
    }
    chooser->update();
}

void ShowCellInPicker(CColorPicker* picker, const CColorChooser* chooser, int cell, bool& busy)
{
    if (!picker)
        return;
    const CFlagGuard settingColor(busy);
    // QList::value gives a default colour for a cell outside the chooser, so no index is checked
    // here. The guard keeps busy set until this call returns.
    picker->pCircle->SetGTColor(chooser->colorArray.value(cell), true);
}
