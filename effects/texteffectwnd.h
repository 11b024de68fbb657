#pragma once

#include "effects/effectwnd.h"
#include "effects/engine/effect.h"

class CColorChooser;
class CColorPicker;
class CDirectionCtrl;
class CMatrix;
class CMatrixPreviewWnd;
class CSliderCtrl;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The editor of the text effect: a text drawn on the pixel matrix, still or scrolling left, right,
// up or down, with its font, text and background colours, offsets, speed and intensity, previewed
// live on a grid of the matrix's pixels.
class CTextEffectWnd : public CEffectWnd
{
    Q_OBJECT

public:
    CTextEffectWnd(CEffectGenerator* generator, CMatrix* matrix, CColorPicker* picker, bool dimmerMode,
                   QWidget* parent = nullptr);
    ~CTextEffectWnd() override;

    void OnTimer(int elapsedMs) override;
    // Recomputes the frames and plays them again, from the first when restart is set.
    void UpdateEffect(bool restart);
    // The offset on the scroll axis is 0 and cannot be changed; the other one is free.
    void UpdateOffset();

    CMatrixTextEffect* pEffect = nullptr; // owned by the generator
    CMatrix* pMatrix = nullptr;           // not owned
    CMatrixPreviewWnd* pPreviewWnd = nullptr;
    bool bUpdating = false;
    QLineEdit* pTextEdit = nullptr;
    QPushButton* pFontButton = nullptr;
    QSpinBox* pHorzOffsetSpin = nullptr;
    QSpinBox* pVertOffsetSpin = nullptr;
    CSliderCtrl* pSpeedCtrl = nullptr;
    CSliderCtrl* pIntensityCtrl = nullptr;
    CDirectionCtrl* pDirectionCtrl = nullptr;
    CColorPicker* pColorPicker = nullptr; // not owned
    CColorChooser* pColorChooser = nullptr;

public slots:
    void OnTextEdited(const QString& text);
    void OnFont();
    void OnHorzOffsetChanged(int value);
    void OnVertOffsetChanged(int value);
    void OnSpeedValueChanged(int value);
    void OnIntensityChanged(int value);
    void OnDirectionChanged(eDirection eDir);
    void OnColorChanged(uchar ucR, uchar ucG, uchar ucB, uchar ucW);
    void OnSelColorChanged(int iSel);

private:
    // The group boxes BuildCtrls makes around its controls, for LayOutCtrls to place.
    struct CCtrlGroups
    {
        QGroupBox* pPreview = nullptr;
        QGroupBox* pText = nullptr;
        QGroupBox* pColors = nullptr;
        QGroupBox* pOffset = nullptr;
        QGroupBox* pMotion = nullptr;
    };
    // The effect with the editor's defaults, handed to the generator and computed.
    void CreateEffect(bool dimmerMode);
    CCtrlGroups BuildCtrls(bool dimmerMode);
    void LayOutCtrls(const CCtrlGroups& groups);
    void ConnectCtrls();
};
