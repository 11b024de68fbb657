#pragma once

#include "effects/effectwnd.h"

class CGifEffectsTab;
class CMatrix;
class CMatrixGifEffect;
class CMatrixPreviewWnd;
class CSliderCtrl;
class QGroupBox;
class QTabWidget;

// The editor of the animated GIF effect on a matrix: the library's animations as live thumbnails on
// five tabs, speed, intensity and saturation, and the live preview.
class CGifEffectWnd : public CEffectWnd
{
    Q_OBJECT

public:
    CGifEffectWnd(CEffectGenerator* generator, CMatrix* matrix, bool dimmerMode, QWidget* parent = nullptr);

    void OnTimer(int elapsedMs) override;

    CMatrixGifEffect* pEffect = nullptr; // owned by the generator
    CMatrix* pMatrix = nullptr;          // not owned
    CMatrixPreviewWnd* pPreviewWnd = nullptr;
    QTabWidget* pTabWidget = nullptr;
    CSliderCtrl* pSpeedCtrl = nullptr;
    CSliderCtrl* pIntensityCtrl = nullptr;
    CSliderCtrl* pSaturationCtrl = nullptr;
    CGifEffectsTab* pParticlesTab = nullptr;
    CGifEffectsTab* pSpiralsTab = nullptr;
    CGifEffectsTab* pAnimTab = nullptr;
    CGifEffectsTab* pNeonTab = nullptr;
    CGifEffectsTab* pOthersTab = nullptr;

public slots:
    void OnSelChanged(QString sFile);
    void OnSpeedValueChanged(int value);
    void OnIntensityChanged(int value);
    void OnSaturationChanged(int value);

private:
    // The group boxes BuildCtrls makes around its controls, for LayOutCtrls to place.
    struct CCtrlGroups
    {
        QGroupBox* pPreview = nullptr;
        QGroupBox* pFaders = nullptr;
    };
    CCtrlGroups BuildCtrls(bool dimmerMode);
    void LayOutCtrls(const CCtrlGroups& groups);
    void ConnectCtrls();
};
