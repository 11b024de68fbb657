#pragma once

#include "effects/effectwnd.h"

class CColorChooser;
class CColorPicker;
class CMatrix;
class CMatrixAnimEffect;
class CMatrixPreviewWnd;
class CSliderCtrl;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

// The editor of the matrix animation: one of eight patterns (circles, rhombus, fountain, headlight,
// border lines, rainbow, wave, wave 2) in chosen colours, count, size, speed and direction, with
// fade, loop and vertical options, previewed live on a grid of the matrix's pixels.
class CMatrixEffectWnd : public CEffectWnd
{
    Q_OBJECT

public:
    CMatrixEffectWnd(CEffectGenerator* generator, CMatrix* matrix, CColorPicker* picker, bool dimmerMode,
                     QWidget* parent = nullptr);
    ~CMatrixEffectWnd() override;

    void OnTimer(int elapsedMs) override;
    // Recomputes the frames and plays them again, from the first when restart is set.
    void UpdateEffect(bool restart);
    // The controls a pattern uses; fixedCount -1 leaves the colour count free, else forces it.
    void UpdateCtrls(bool direction, bool fade, bool loop, bool vertical, int fixedCount);

    CMatrixAnimEffect* pEffect = nullptr; // owned by the generator
    CMatrix* pMatrix = nullptr;           // not owned
    CMatrixPreviewWnd* pPreviewWnd = nullptr;
    bool bColorUpdate = false;
    bool bCtrlUpdate = false;
    QComboBox* pKindCombo = nullptr;
    QPushButton* pDirButton = nullptr;
    CSliderCtrl* pNumCtrl = nullptr;
    CSliderCtrl* pSizeCtrl = nullptr;
    CSliderCtrl* pSpeedCtrl = nullptr;
    CSliderCtrl* pIntensityCtrl = nullptr;
    QCheckBox* pFadeCheck = nullptr;
    QCheckBox* pComeBackCheck = nullptr;
    QCheckBox* pVerticalCheck = nullptr;
    CColorPicker* pColorPicker = nullptr; // not owned
    CColorChooser* pColorChooser = nullptr;

public slots:
    void OnComboChanged(int index);
    void OnCheckFade(int state);
    void OnCheckComeBack(int state);
    void OnCheckVertical(int state);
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
        QGroupBox* pIntensity = nullptr;
        QGroupBox* pParameters = nullptr;
        QGroupBox* pProperties = nullptr;
    };
    // The effect with the editor's defaults, handed to the generator.
    void CreateEffect(bool dimmerMode);
    CCtrlGroups BuildCtrls(bool dimmerMode);
    void LayOutCtrls(const CCtrlGroups& groups);
    void ConnectCtrls();
};
