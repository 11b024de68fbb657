#pragma once

#include "effects/effectwnd.h"

class CColorChooser;
class CColorPicker;
class CMatrix;
class CSliderCtrl;
class CTrichroEffect;
class CTrichroPreviewWnd;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

// The sequencer editor: one of five RGB patterns (Rainbow, Wave, Half wave, Random, Wagons), its
// colours, colour count, size, speed, direction and options, previewed at once on a strip (or, on
// a matrix, a grid) that also drives the fixtures.
class CTrichroEffectWnd : public CEffectWnd
{
    Q_OBJECT

public:
    CTrichroEffectWnd(CEffectGenerator* generator, CMatrix* matrix, CColorPicker* picker, bool dimmerMode,
                      QWidget* parent = nullptr);

    void OnTimer(int elapsedMs) override;
    // Recomputes the frames and plays them again, from the first when restart is set.
    void UpdateEffect(bool restart);
    // The controls a kind uses; count -1 leaves the colour count free, else forces it.
    void UpdateCtrls(bool direction, bool fade, bool loop, bool cont, int count);

    CTrichroEffect* pEffect = nullptr; // owned by the generator
    CTrichroPreviewWnd* pPreviewWnd = nullptr;
    bool bSettingColor = false;
    bool bUpdatingCtrls = false;
    QComboBox* pKindCombo = nullptr;
    QPushButton* pDirButton = nullptr;
    CSliderCtrl* pNumCtrl = nullptr;
    CSliderCtrl* pSizeCtrl = nullptr;
    CSliderCtrl* pSpeedCtrl = nullptr;
    CSliderCtrl* pIntensityCtrl = nullptr;
    QCheckBox* pFadeCheck = nullptr;
    QCheckBox* pLoopCheck = nullptr;
    QCheckBox* pContinueCheck = nullptr;
    CColorPicker* pColorPicker = nullptr; // not owned
    CColorChooser* pColorChooser = nullptr;

public slots:
    void OnComboChanged(int index);
    void OnCheckFade(int state);
    void OnCheckComeBack(int state);
    void OnCheckContinue(int state);
    void OnNumValueChanged(int value);
    void OnSizeValueChanged(int value);
    void OnSpeedValueChanged(int value);
    void OnIntensityChanged(int value);
    void OnSwitchDirection();
    void OnColorChanged(uchar ucR, uchar ucG, uchar ucB, uchar ucW);
    void OnSelColorChanged(int iSel);

private:
    // The group boxes BuildCtrls makes around its controls, for LayOutCtrls to place.
    struct CCtrlGroups
    {
        QGroupBox* pPreview = nullptr;
        QGroupBox* pColors = nullptr;
        QGroupBox* pProperties = nullptr;
        QGroupBox* pParameters = nullptr;
        QGroupBox* pIntensity = nullptr;
    };
    // The effect with the editor's defaults, handed to the generator.
    void CreateEffect(bool dimmerMode);
    CCtrlGroups BuildCtrls(CMatrix* matrix, bool dimmerMode);
    void LayOutCtrls(const CCtrlGroups& groups, bool matrix);
    void ConnectCtrls();
};
