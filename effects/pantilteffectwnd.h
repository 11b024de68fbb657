#pragma once

#include "effects/effectwnd.h"

#include <QTime>
#include <memory>

class CGTTimeEdit;
class CPanTiltEffect;
class CPanTiltWnd;
class CSliderCtrl;
class QAction;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QToolBar;

// The editor of the pan/tilt effect: the selected moving heads and scanners follow a closed path
// drawn on a pan/tilt pad of its own (lines, curves or random points, edited in five modes), with a
// step time, a phasing between fixtures, a precision (path points per control point) and a
// direction. Nothing is computed while the preview is stopped: changes only mark the effect, and
// Play (or rendering) computes it once; while playing every change recomputes it at once.
class CPanTiltEffectWnd : public CEffectWnd
{
    Q_OBJECT

public:
    CPanTiltEffectWnd(CEffectGenerator* generator, QWidget* parent = nullptr);
    ~CPanTiltEffectWnd() override;

    void OnTimer(int elapsedMs) override;
    void PrepareRendering() override;

    // While playing: recompute now; while stopped: mark for the next Play. Then the total time.
    void UpdateEffect();
    void UpdateTimeTotal();
    // Asks the number of control points and rebuilds the shape of nShape.
    void InitShape();
    void UpdateShape(bool restart);

    CPanTiltEffect* pEffect = nullptr;
    QAction* pPlayAction = nullptr;
    QAction* pDirAction = nullptr;
    QAction* pDefaultAction = nullptr;
    QAction* pStartAction = nullptr;
    QAction* pMoveAction = nullptr;
    QAction* pAddAction = nullptr;
    QAction* pRemoveAction = nullptr;
    QToolBar* pToolBar = nullptr;
    CGTTimeEdit* pStepTimeEdit = nullptr;
    // The total reads through the program's time text, so a total of an hour or more shows its hours.
    QLineEdit* pTotalTimeEdit = nullptr;
    CSliderCtrl* pPhiSlider = nullptr;
    CSliderCtrl* pPrecSlider = nullptr;
    QRadioButton* pLinesButton = nullptr;
    QRadioButton* pCurvesButton = nullptr;
    QRadioButton* pRandomButton = nullptr;
    CPanTiltWnd* pPanTiltWnd = nullptr;
    bool bPlaying = false;
    bool bModified = true;
    // How many times the effect was computed (each computation spans every frame of every fixture).
    int nComputed = 0;

public slots:
    void Play();
    void SwitchDirection();
    void DefaultMode();
    void StartMode();
    void MoveMode();
    void AddMode();
    void RemoveMode();
    void OnClickedLines(bool checked);
    void OnClickedCurves(bool checked);
    void OnClickedRandom(bool checked);
    void OnPhiSliderMoved(int value);
    void OnPrecValueChanged(int value);
    void OnTimeChanged(QTime time);
    void OnPanTiltChanged(uchar pan, uchar tilt, uchar finePan, uchar fineTilt);

private:
    // The group boxes BuildCtrls makes around its controls, for LayOutCtrls to place.
    struct CCtrlGroups
    {
        QGroupBox* pDuration = nullptr;
        QGroupBox* pType = nullptr;
    };
    // The effect with the editor's defaults, handed to the generator (or kept when it refuses it).
    void CreateEffect();
    CCtrlGroups BuildCtrls();
    void LayOutCtrls(const CCtrlGroups& groups);
    void ConnectCtrls();
    void ComputeEffect();
    // One mode action on, the four others off.
    void CheckMode(QAction* mode);
    // Set while the editor itself changes the shape: the pad's position report that follows is not
    // a separate edit.
    bool bUpdating = false;
    // Set when the generator refused the effect: the editor then keeps it and computes nothing.
    std::unique_ptr<CPanTiltEffect> m_pRefused;
};
