#include "scenes/colorwnd.h"

#include "files/gttranslate.h"
#include "model/show.h"
#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "widgets/panelhost.h"
#include "widgets/titlewnd.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Builds the live board's colour pane and keeps the show's colour override in step with it. The
// check box, through SetColorState, sets liveOpt.bColorOverride, and switching it on copies the
// picker circle's current colour into liveOpt. Later picker moves in live mode write their colour
// there directly, switching the override on first if it is off. Every write is skipped while no
// show is loaded.
CColorWnd::CColorWnd(QWidget* parent) : CLivePaneWnd(parent)
{
    pTitleWnd = new CTitleWnd(CGTTranslate::GetGTWord(TxtColor), this);
    pCheckBox = new QCheckBox(CGTTranslate::GetGTWord(TxtLiveColor), this);
    // Set before the connect below, so the initial state calls no OnCheckColor.
    pCheckBox->setChecked(pShow && pShow->liveOpt.bColorOverride);
    connect(pCheckBox, &QCheckBox::stateChanged, this, &CColorWnd::OnCheckColor);
    pColorPicker = new CColorPicker(false, false, true, this);
    connect(pColorPicker, &CColorPicker::colorChanged, this, &CColorWnd::OnColorChanged);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(pColorPicker);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->addWidget(pTitleWnd);
    outer->addWidget(pCheckBox);
    outer->addLayout(row);
}

void CColorWnd::SetColor(const CGTColor& colour)
{
    if (!pShow)
        return;
    liveOptions& live = pShow->liveOpt;
    live.ucRed = colour.ucR;
    live.ucGreen = colour.ucG;
    live.ucBlue = colour.ucB;
    live.ucWhite = colour.ucW;
}

void CColorWnd::SetColorState(bool on)
{
    if (!pShow)
        return;
    pShow->liveOpt.bColorOverride = on;
    // Switching off leaves the last colour in liveOpt; only the flag changes.
    if (on)
        SetColor(pColorPicker->pCircle->GetGTColor());
}

void CColorWnd::OnCheckColor(int state)
{
    SetColorState(state == Qt::Checked);
}

void CColorWnd::OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW)
{
    // Colours reported while the board is being prepared are not the user's.
    if (!pShow || !pMainWnd || !pMainWnd->bLiveMode)
        return;
    if (!pShow->liveOpt.bColorOverride)
    {
        // Checking a box that is already checked emits no stateChanged, so in that case the
        // override is switched on directly.
        if (pCheckBox->isChecked())
            SetColorState(true);
        else
            pCheckBox->setChecked(true); // its stateChanged switches the override on
    }
    // Written after the override is on, so the reported colour is the one left in liveOpt even
    // when SetColorState wrote the circle's colour just before.
    SetColor(CGTColor(ucR, ucG, ucB, ucW));
}

// Only the texts change; the check state and the colour stay as they are.
void CColorWnd::UpdateLanguage()
{
    pTitleWnd->strTitle = CGTTranslate::GetGTWord(TxtColor);
    pTitleWnd->update();
    pCheckBox->setText(CGTTranslate::GetGTWord(TxtLiveColor));
}
