#pragma once

#include "effects/effectwnd.h"

#include <QTime>
#include <memory>

class CColorPicker;
class CGTTimeEdit;
class CGradientCtrl;
class CGradientEffect;
class CSliderCtrl;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The editor of the gradient effect: colour pegs on a gradient bar, spread once over the selected
// fixtures (static) or run through by every fixture over the total time (dynamic). It has no
// preview of its own: each tick it writes the effect's current colours straight into the show's
// work levels, so the fixtures and the 2-D view show it live; only on the selected beams, which
// the steps will hold (on a matrix the unselected members stay as they were).
class CGradientEffectWnd : public CEffectWnd
{
    Q_OBJECT

public:
    CGradientEffectWnd(CEffectGenerator* generator, CColorPicker* picker, bool dimmerMode,
                       QWidget* parent = nullptr);
    ~CGradientEffectWnd() override;

    void OnTimer(int elapsedMs) override;
    // Recomputes the effect; in dynamic mode playback goes back to the first frame when restart is
    // set or the position lies past the (fewer) frames.
    void UpdateEffect(bool restart);

    CGradientEffect* pEffect = nullptr;
    int nCurFrame = 0;
    int nNextFrame = 1;
    int nFrameTime = 40;
    int nElapsed = 0;
    bool bBusy = false;
    bool bSettingColor = false;
    CGTTimeEdit* pTimeEdit = nullptr;
    QPushButton* pDeleteButton = nullptr;
    CGradientCtrl* pGradientCtrl = nullptr;
    CSliderCtrl* pIntensityCtrl = nullptr;
    CColorPicker* pColorPicker = nullptr; // not owned
    QRadioButton* pStaticButton = nullptr;
    QRadioButton* pDynamicButton = nullptr;

public slots:
    void OnSelPegChanged(int iPeg);
    void OnSelPegMoved(int iPeg);
    void OnColorChanged(uchar ucR, uchar ucG, uchar ucB, uchar ucW);
    void OnTimeChanged(const QTime& time);
    void OnIntensityChanged(int value);
    void OnClickedStatic(bool checked);
    void OnClickedDynamic(bool checked);
    void OnDelete();

private:
    // The group boxes (and the hint) BuildCtrls makes around its controls, for LayOutCtrls to place.
    struct CCtrlGroups
    {
        QGroupBox* pDuration = nullptr;
        QGroupBox* pType = nullptr;
        QGroupBox* pIntensity = nullptr;
        QLabel* pHint = nullptr;
    };
    // The effect with the editor's defaults, handed to the generator (or kept when it refuses it).
    void CreateEffect(bool dimmerMode);
    CCtrlGroups BuildCtrls();
    void LayOutCtrls(const CCtrlGroups& groups);
    void ConnectCtrls();
    // The position back to the first frame of the dynamic loop.
    void Rewind();
    // Set when the generator refused the effect: the editor then keeps it.
    std::unique_ptr<CGradientEffect> m_pRefused;
    // Every tick writes the same fixtures: writtenFixtSet notes them on the first one, which keeps
    // the hashing off the later ticks.
    bool m_bWrittenNoted = false;
};
