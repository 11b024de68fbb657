#pragma once

#include <QWidget>

class CEffectGenerator;
class CPanTiltGrid;
class CPosPreset;
class CPresetModeCtrl;
class CShow;
class CSliderCtrl;
class QPushButton;

// The pan/tilt pad: an XY pad, X (pan) and Y (tilt) faders (and fine faders µX and µY on the 16-bit
// pad), the activation toggles of programs mode, a Center button and ten stored positions. It
// writes nothing into the show: every change of position is announced with posChanged (coarse
// pan, coarse tilt, fine pan, fine tilt) and every toggle with modeChanged (0 pan, 1 tilt).
class CPanTiltWnd : public QWidget
{
    Q_OBJECT

public:
    // Without a generator the pad has the Center button and the stored positions.
    CPanTiltWnd(bool b16Bits, CEffectGenerator* generator, QWidget* parent = nullptr);

    // Moves the faders and announces the position (unless bNoSignal is set).
    void SetPos(uchar pan, uchar tilt, uchar finePan, uchar fineTilt);
    // Moves the faders without their slots reacting, then announces the position once.
    void SetPosNoSignal(uchar pan, uchar tilt, uchar finePan, uchar fineTilt);
    // Moves the grid and the faders; with noSignal nothing is announced.
    void SetPanTilt(uchar pan, uchar tilt, uchar finePan, uchar fineTilt, bool noSignal);
    void SetPanTilt(int pan16, int tilt16, bool noSignal);
    void SelectPanSlider();
    void SelectTiltSlider();
    // The stored positions from the settings again.
    void UpdatePosPresets();
    // Programs mode: the toggles shown and the faders shortened to leave them room, or the reverse.
    void SetActivModeVisible(bool visible);

    // The live preview (with a generator): the generated path played into the fixtures' work
    // levels, frame nCurFrame fading into nNextFrame at nStepTime ms a frame.
    void StartPlaying(bool restart);
    void StopPlaying();
    void OnTimer(int ms);
    // Shape changes from the editor; they rewind the preview.
    void UpdateShape(bool restart);
    void InitShape();

    int nCurFrame = 0;
    int nNextFrame = 1;
    int nStepTime = 40;
    int nElapsed = 0;
    bool bPlaying = false;
    // The show the preview writes into and the selected fixtures follow (set by the effect editor).
    CShow* pShow = nullptr; // not owned
    bool b16Bits;
    bool bNoSignal = false;
    uchar ucFinePan = 0;
    uchar ucFineTilt = 0;
    CPanTiltGrid* pGrid = nullptr;
    CSliderCtrl* pPanSlider = nullptr;
    CSliderCtrl* pFinePanSlider = nullptr;
    CSliderCtrl* pTiltSlider = nullptr;
    CSliderCtrl* pFineTiltSlider = nullptr;
    CPresetModeCtrl* pPanModeCtrl = nullptr;
    CPresetModeCtrl* pTiltModeCtrl = nullptr;
    CPosPreset* pPosPreset = nullptr;
    QPushButton* pCenterButton = nullptr;
    CEffectGenerator* pGenerator; // not owned

signals:
    void posChanged(uchar ucPan, uchar ucTilt, uchar ucMPan, uchar ucMTilt);
    void modeChanged(int iChan, bool bActiv);

public slots:
    void OnCenter();
    void OnPanValueChanged(int value);
    void OnMPanValueChanged(int value);
    void OnTiltValueChanged(int value);
    void OnMTiltValueChanged(int value);
    void OnPanModeChanged(bool on);
    void OnTiltModeChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The faders show the position; set while the pad moves them, so their slots stay quiet.
    void MoveFaders(uchar pan, uchar tilt, uchar finePan, uchar fineTilt);
    // After a change in a program that takes it, both toggles show "on".
    void RefreshToggles();
    void Rewind();
    // Set while the pad moves its own faders (MoveFaders).
    bool bUpdating = false;
};
