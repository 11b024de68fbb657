/*
 * Builds the colour picker in one of two layouts and wires its controls to the wheel, which holds
 * the colour. The full layout has faders, toggles, preset rows and a small wheel; the compact one
 * has an optional white fader and a big wheel. A fader move goes through OnComponentChanged into
 * CColorCircle::SetColor, and the wheel's colorSet comes back to SetColorValue, which clears the
 * toggles and emits colorChanged. Guards on bTracking and on equal values stop the wheel's own
 * writes to the faders from coming back as new changes. The automatic-white choice is read from
 * and stored in the settings through pIniFile.
 */
#include "widgets/colorpicker.h"

#include "files/gttranslate.h"
#include "files/inifile.h"
#include "model/scene.h"
#include "model/show.h"
#include "widgets/colorcircle.h"
#include "widgets/colorpreset.h"
#include "widgets/gtslider.h"
#include "widgets/presetmodectrl.h"
#include "widgets/sliderctrl.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{
// Background colours of the red, green, blue (or cyan, magenta, yellow) and white faders.
struct FaderColours
{
    QColor back;
    QColor light;
};
constexpr int kFaderCount = 4;
// Rows are in fader order red, green, blue, white, matching the faders array built in the
// constructor.
const FaderColours kRgbColours[kFaderCount] = {{{255, 58, 74}, {255, 166, 176}},
                                               {{102, 255, 64}, {176, 255, 150}},
                                               {{80, 112, 255}, {152, 176, 255}},
                                               {{220, 220, 220}, {255, 255, 255}}};
const FaderColours kCmyColours[kFaderCount] = {{{122, 230, 255}, {188, 240, 255}},
                                               {{255, 96, 236}, {255, 176, 255}},
                                               {{255, 246, 88}, {255, 242, 192}},
                                               {{220, 220, 220}, {255, 255, 255}}};

// Spin box and slider both get the 0..255 range of one colour part.
CSliderCtrl* MakeFader(bool wide, QWidget* parent)
{
    auto* fader = new CSliderCtrl(QString(), wide, parent);
    fader->pSpinBox->setRange(0, 255);
    fader->pSlider->setRange(0, 255);
    return fader;
}

bool AutoWSetting()
{
    // Without a settings object, automatic white counts as off.
    return pIniFile && pIniFile->bWChanAuto;
}
} // namespace

CColorPicker::CColorPicker(bool full, bool cmy, bool withW, QWidget* parent)
    : QWidget(parent), bCMY(cmy), bWithW(withW), m_bFull(full)
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(6, 6, 2, 6);
    outer->setSpacing(0);
    const FaderColours* colours = cmy ? kCmyColours : kRgbColours;
    if (full)
    {
        pSliderR = MakeFader(false, this);
        pSliderG = MakeFader(false, this);
        pSliderB = MakeFader(false, this);
        if (withW)
            pSliderW = MakeFader(false, this);
        // pSliderW is still null without white, so the loop below skips the fourth slot and no
        // white toggle is made (pModeW stays null).
        CSliderCtrl* faders[kFaderCount] = {pSliderR, pSliderG, pSliderB, pSliderW};
        auto* faderRow = new QHBoxLayout;
        faderRow->setSpacing(2);
        auto* modeRow = new QHBoxLayout;
        modeRow->setSpacing(2);
        // Pointers to the members, so that the loop stores each new toggle in the member that
        // matches its fader.
        CPresetModeCtrl** modes[kFaderCount] = {&pModeR, &pModeG, &pModeB, &pModeW};
        for (int i = 0; i < kFaderCount; ++i)
        {
            if (!faders[i])
                continue;
            faders[i]->clrBack = colours[i].back;
            faders[i]->clrBackLight = colours[i].light;
            faderRow->addWidget(faders[i]);
            *modes[i] = new CPresetModeCtrl(this);
            (*modes[i])->setFixedWidth(58);
            modeRow->addWidget(*modes[i]);
        }
        auto* left = new QVBoxLayout;
        left->setSpacing(2);
        left->addLayout(faderRow);
        left->addLayout(modeRow);
        if (withW)
        {
            auto* withCheck = new QVBoxLayout;
            withCheck->setSpacing(6);
            withCheck->addLayout(left);
            // The check box starts as the settings say.
            pCheckWAuto = new QCheckBox(CGTTranslate::GetGTWord(TxtAutomaticWhiteChannel), this);
            pCheckWAuto->setChecked(AutoWSetting());
            withCheck->addWidget(pCheckWAuto);
            outer->addLayout(withCheck);
        }
        else
            outer->addLayout(left);

        // The small wheel gets all four faders so that it can write them when the colour changes.
        pCircle = new CColorCircle(cmy, false, pSliderR, pSliderG, pSliderB, pSliderW, this);
        pFixedPresets = new CColorPreset(8, false, this);
        const QColor fixed[8] = {{255, 0, 0}, {255, 0, 255}, {0, 0, 255},     {0, 255, 255},
                                 {0, 255, 0}, {255, 255, 0}, {255, 255, 255}, {0, 0, 0}};
        for (int i = 0; i < 8; ++i)
            pFixedPresets->colorArray[i] = fixed[i];
        pSavedPresets = new CColorPreset(8, true, this);
        // Both rows need the picker to reach its wheel on a click or a save.
        pFixedPresets->pPicker = pSavedPresets->pPicker = this;
        auto* right = new QVBoxLayout;
        right->setSpacing(0);
        right->addWidget(pFixedPresets);
        right->addWidget(pCircle);
        auto* savedRow = new QHBoxLayout;
        savedRow->addWidget(pSavedPresets);
        savedRow->addSpacing(8);
        right->addLayout(savedRow);
        right->addStretch();
        outer->addLayout(right);
        // Fills the saved row from the settings.
        UpdateColorPresets();
        // The same widths are used again by ShowWChannel.
        setFixedWidth(withW ? 478 : 400);
        setMinimumHeight(238);
    }
    else
    {
        if (withW)
        {
            pSliderW = MakeFader(true, this);
            outer->addWidget(pSliderW);
        }
        // Only the white fader is passed, so the red, green and blue connections below are
        // skipped.
        pCircle = new CColorCircle(cmy, true, nullptr, nullptr, nullptr, pSliderW, this);
        outer->addWidget(pCircle);
        setFixedWidth(withW ? 390 : 350);
    }
    connect(pCircle, &CColorCircle::colorSet, this, &CColorPicker::SetColorValue);
    // Each connection is made only for a control this layout created.
    if (pSliderR)
        connect(pSliderR, &CSliderCtrl::valueChanged, this, &CColorPicker::OnRValueChanged);
    if (pSliderG)
        connect(pSliderG, &CSliderCtrl::valueChanged, this, &CColorPicker::OnGValueChanged);
    if (pSliderB)
        connect(pSliderB, &CSliderCtrl::valueChanged, this, &CColorPicker::OnBValueChanged);
    if (pSliderW)
        connect(pSliderW, &CSliderCtrl::valueChanged, this, &CColorPicker::OnWValueChanged);
    if (pModeR)
        connect(pModeR, &CPresetModeCtrl::modeChanged, this, &CColorPicker::OnRModeChanged);
    if (pModeG)
        connect(pModeG, &CPresetModeCtrl::modeChanged, this, &CColorPicker::OnGModeChanged);
    if (pModeB)
        connect(pModeB, &CPresetModeCtrl::modeChanged, this, &CColorPicker::OnBModeChanged);
    if (pModeW)
        connect(pModeW, &CPresetModeCtrl::modeChanged, this, &CColorPicker::OnWModeChanged);
    if (pCheckWAuto)
        connect(pCheckWAuto, &QCheckBox::stateChanged, this, &CColorPicker::OnCheckWChanAuto);
    // The Presets tab shows the toggles on the programs tab only.
    for (CPresetModeCtrl* mode : {pModeR, pModeG, pModeB, pModeW})
        if (mode)
            mode->hide();
    // bSilent is set around ApplyAutoW so that its SetRGBValues writes the faders but reports
    // nothing while the picker is built.
    if (withW && AutoWSetting())
    {
        pCircle->bSilent = true; // nothing is reported while the picker is being built
        ApplyAutoW(true);
        pCircle->bSilent = false;
    }
    // Comes after bSilent is cleared, because SetColor is ignored while a silent set is in
    // progress.
    pCircle->SetColor(Qt::white, true);
}

void CColorPicker::ApplyAutoW(bool automatic)
{
    // The wheel's white mode changes, SetRGBValues rewrites the faders and reports unless silent,
    // and ComputeRects and update redraw the wheel. The white fader is disabled while white is
    // automatic.
    pCircle->nAutoW = automatic ? eWChanLinear : eWChanOff;
    pCircle->SetRGBValues();
    pCircle->ComputeRects();
    pCircle->update();
    if (pSliderW)
        pSliderW->setEnabled(!automatic);
}

void CColorPicker::SetColorValue(uchar r, uchar g, uchar b, uchar w)
{
    // With no show there is no current program, and the toggles are left alone.
    CScene* program = pShow ? pShow->pCurScene : nullptr;
    // Only the full picker has toggles (pModeR). They are reset only when the current scene is a
    // program, the levels are not busy and either effect mode is on or the program has steps. Each
    // toggle whose nActiv is not 0 is set to 0 and repainted.
    if (pModeR && program && program->bProgram && !pShow->bLevelsBusy &&
        (pShow->bEffectMode || !program->stepArray.isEmpty()))
    {
        for (CPresetModeCtrl* mode : {pModeR, pModeG, pModeB, pModeW})
        {
            if (mode && mode->nActiv != 0)
            {
                mode->nActiv = 0;
                mode->update();
            }
        }
    }
    // Emitted in every case, whatever the toggles did.
    emit colorChanged(r, g, b, w);
}

void CColorPicker::OnComponentChanged(int component, int value)
{
    // While the wheel is dragged it writes the faders itself, and their signals must not set the
    // colour a second time.
    if (pCircle->bTracking)
        return; // the faders follow the wheel
    // A CMY fader shows the inverse level: a cyan fader at 200 stands for red 55.
    const int level = bCMY ? 255 - value : value;
    int rgb[3] = {pCircle->rgb.r, pCircle->rgb.g, pCircle->rgb.b};
    // A fader written from the wheel echoes the colour the wheel holds already.
    if (rgb[component] == level)
        return;
    rgb[component] = level;
    // Not silent, so the wheel reports the change through colorSet.
    pCircle->SetColor(QColor(rgb[0], rgb[1], rgb[2]), false);
}

void CColorPicker::OnRValueChanged(int value)
{
    OnComponentChanged(0, value);
}

void CColorPicker::OnGValueChanged(int value)
{
    OnComponentChanged(1, value);
}

void CColorPicker::OnBValueChanged(int value)
{
    OnComponentChanged(2, value);
}

void CColorPicker::OnWValueChanged(int value)
{
    // Skipped during a drag and when the fader only echoes the white the wheel already holds.
    if (pCircle->bTracking || pCircle->ucW == value)
        return;
    pCircle->ucW = uchar(value);
    // Sets the held RGB again, so that the new white is applied and reported.
    pCircle->SetColor(pCircle->GetColor(), false);
}

void CColorPicker::OnModeChanged(int component, bool on)
{
    if (!on && !pCircle->bTracking)
    {
        // The component goes to its "off" level without a report.
        const int off = bCMY ? 255 : 0;
        int rgb[3] = {pCircle->rgb.r, pCircle->rgb.g, pCircle->rgb.b};
        // Components 0..2 change red, green or blue; any other value changes white.
        if (component < 3)
            rgb[component] = off;
        else
            pCircle->ucW = 0; // before the set, so that the white fader shows it too
        // Silent: no colorSet and no colorChanged, only the modeChanged below.
        pCircle->SetColor(QColor(rgb[0], rgb[1], rgb[2]), true);
    }
    // Emitted both when a toggle goes on and when it goes off.
    emit modeChanged(component, on);
}

void CColorPicker::OnRModeChanged(bool on)
{
    OnModeChanged(0, on);
}

void CColorPicker::OnGModeChanged(bool on)
{
    OnModeChanged(1, on);
}

void CColorPicker::OnBModeChanged(bool on)
{
    OnModeChanged(2, on);
}

void CColorPicker::OnWModeChanged(bool on)
{
    OnModeChanged(3, on);
}

void CColorPicker::OnCheckWChanAuto(int state)
{
    // Any state other than Checked, partially checked included, counts as off.
    const bool automatic = state == Qt::Checked;
    // Stored so that AutoWSetting gives the same answer to pickers built later and to
    // ShowWChannel.
    if (pIniFile)
        pIniFile->bWChanAuto = automatic;
    ApplyAutoW(automatic);
}

void CColorPicker::ShowWChannel(bool show)
{
    // Only pickers built with white have a white fader to show.
    if (!bWithW || !pSliderW)
        return;
    if (show)
    {
        pSliderW->show();
        // Automatic white is applied again from the settings, because it may have changed
        // elsewhere while the fader was hidden.
        ApplyAutoW(AutoWSetting());
        setFixedWidth(m_bFull ? 478 : 390);
    }
    else
    {
        pSliderW->hide();
        setFixedWidth(m_bFull ? 400 : 350);
    }
}

void CColorPicker::UpdateColorPresets()
{
    if (!pSavedPresets || !pIniFile)
        return;
    // The settings hold at most 10 saved colours; the row of 8 copies the first 8.
    for (int i = 0; i < qMin(pSavedPresets->nCount, 10); ++i)
        pSavedPresets->colorArray[i] = pIniFile->clrPresets[i];
    pSavedPresets->update();
}

void CColorPicker::UpdateLanguage()
{
    if (pCheckWAuto)
        pCheckWAuto->setText(CGTTranslate::GetGTWord(TxtAutomaticWhiteChannel));
}

void CColorPicker::SelectSlider()
{
    if (!pSliderR || !pSliderG || !pSliderB)
        return;
    // The focus goes red to green to blue. Focus on blue, or on none of the three, goes to red.
    if (pSliderR->pSlider->hasFocus())
        pSliderG->pSlider->setFocus();
    else if (pSliderG->pSlider->hasFocus())
        pSliderB->pSlider->setFocus();
    else
        pSliderR->pSlider->setFocus();
}

void CColorPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(160, 160, 160));
    // The -2 keeps the whole outline inside the widget.
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 2, height() - 2)));
}
