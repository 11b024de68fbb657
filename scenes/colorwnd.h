#pragma once

#include "model/gtcolor.h"
#include "scenes/livepanewnd.h"

class CColorPicker;
class CTitleWnd;
class QCheckBox;

// The live board's colour override: a check box that switches it and a compact RGBW picker whose
// colour it forces on the show. Moving the picker switches the override on.
class CColorWnd : public CLivePaneWnd
{
    Q_OBJECT

public:
    explicit CColorWnd(QWidget* parent = nullptr);

    // Writes the override colour.
    void SetColor(const CGTColor& colour);
    // Switches the override; on also writes the picker's colour.
    void SetColorState(bool on);
    void UpdateLanguage();

    CTitleWnd* pTitleWnd = nullptr;
    QCheckBox* pCheckBox = nullptr;
    CColorPicker* pColorPicker = nullptr;

public slots:
    void OnCheckColor(int state);
    void OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW);
};
