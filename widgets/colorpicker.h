#pragma once

#include <QWidget>

class CColorCircle;
class CColorPreset;
class CPresetModeCtrl;
class CSliderCtrl;
class QCheckBox;

// The RGBW colour picker used everywhere a colour is chosen. The full picker has red, green and
// blue faders (cyan, magenta, yellow when cmy), their activation toggles, a fixed and a saved preset
// row and a small wheel; the compact one (the live board's) a big wheel. withW adds a white fader
// and, on the full picker, the automatic-white check box. The wheel (pCircle) holds the colour;
// every change made by the user or by a set that is not silent is reported with colorChanged.
class CColorPicker : public QWidget
{
    Q_OBJECT

public:
    CColorPicker(bool full, bool cmy, bool withW, QWidget* parent = nullptr);

    // Called by the wheel for every reported change: lights the toggles where the current program
    // takes the colour, then reports it.
    void SetColorValue(uchar r, uchar g, uchar b, uchar w);
    // Pickers built with white only: shows the white fader (automatic white as the settings say) and
    // reports the colour, or hides it.
    void ShowWChannel(bool show);
    void UpdateColorPresets();
    void UpdateLanguage();
    // The keyboard focus moves red, green, blue, red...
    void SelectSlider();

    CColorCircle* pCircle = nullptr;
    CSliderCtrl* pSliderR = nullptr;
    CSliderCtrl* pSliderG = nullptr;
    CSliderCtrl* pSliderB = nullptr;
    CSliderCtrl* pSliderW = nullptr;
    CPresetModeCtrl* pModeR = nullptr;
    CPresetModeCtrl* pModeG = nullptr;
    CPresetModeCtrl* pModeB = nullptr;
    CPresetModeCtrl* pModeW = nullptr;
    QCheckBox* pCheckWAuto = nullptr;
    CColorPreset* pFixedPresets = nullptr;
    CColorPreset* pSavedPresets = nullptr;
    bool bCMY;
    bool bWithW;

signals:
    void colorChanged(uchar ucR, uchar ucG, uchar ucB, uchar ucW);
    // iChan 0 red, 1 green, 2 blue, 3 white.
    void modeChanged(int iChan, bool bActiv);

public slots:
    void OnRValueChanged(int value);
    void OnGValueChanged(int value);
    void OnBValueChanged(int value);
    void OnWValueChanged(int value);
    void OnRModeChanged(bool on);
    void OnGModeChanged(bool on);
    void OnBModeChanged(bool on);
    void OnWModeChanged(bool on);
    void OnCheckWChanAuto(int state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A fader moved component (0 red, 1 green, 2 blue) to a fader value.
    void OnComponentChanged(int component, int value);
    // A toggle of component (0..3) switched.
    void OnModeChanged(int component, bool on);
    // Automatic white as the settings say, and the white fader enabled only without it.
    void ApplyAutoW(bool automatic);
    const bool m_bFull;
};
