#pragma once

#include "effects/effectwnd.h"
#include "effects/engine/effect.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QTime>
#include <QVector>

class CDrawCurveCtrl;
class CFullDirectionCtrl;
class CGTChannel;
class CGTTimeEdit;
class CMatrix;
class CSliderCtrl;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QTableWidget;

// The editor of the curve effect: channels of the selection (colours, pan and tilt, or every
// channel of a common profile) follow a sine, square, triangle or pulse curve over a total time,
// in 25 to 200 steps; on a matrix the curve also travels across the cells in one of nine
// directions. The table lists the offered channels with a check box each; the selected row is the
// one the controls edit. Each change is computed at once by the shared generator and kept in the
// row's work records; every tick writes the blended levels of every checked row straight into the
// show's work levels, on the channels of the selected beams only, which the steps will hold.
class CCurveEffectWnd : public CEffectWnd
{
    Q_OBJECT

public:
    CCurveEffectWnd(CEffectGenerator* generator, CMatrix* matrix, QWidget* parent = nullptr);
    ~CCurveEffectWnd() override;

    void OnTimer(int elapsedMs) override;

    // Computes the current row and copies its frames into the row's records; with redraw the
    // drawing is refreshed and the play position goes back to the start when restart is set or it
    // lies past the frames.
    void UpdateEffect(bool redraw, bool restart);
    // Computes every checked row (the generator computes only the current one).
    void UpdateAllEffect(bool restart);
    void InitPlayPos();
    // The check box of a table row, null outside the table.
    QCheckBox* CheckBox(int row) const;

    CCurveEffect* pEffect = nullptr; // owned by the generator
    QComboBox* pCurveCombo = nullptr;
    CGTTimeEdit* pTotalTimeEdit = nullptr;
    QTableWidget* pTable = nullptr;
    CDrawCurveCtrl* pDrawCtrl = nullptr;
    CFullDirectionCtrl* pDirCtrl = nullptr;
    CSliderCtrl* pPhiSlider = nullptr;
    CSliderCtrl* pPrecSlider = nullptr;
    CSliderCtrl* pAmpliSlider = nullptr;
    CSliderCtrl* pPhaseSlider = nullptr;
    CSliderCtrl* pRatioSlider = nullptr;
    CSliderCtrl* pOffsetSlider = nullptr;
    int nCurFrame = 0;
    int nNextFrame = 1;
    float fPos = 0.0f;
    float fElapsed = 0.0f;
    int nNbChannels = 0;
    bool bUpdating = true;
    // The work levels of every universe as they were when the editor opened, 512 bytes each.
    QVector<QByteArray> savedDmxArray;
    QList<CGTChannel*> channelArray; // not owned

public slots:
    void OnCurveChanged(int index);
    void OnTimeChanged(QTime time);
    void OnSelChanged();
    void OnCheckCurve(int state);
    void OnDirectionChanged(eFullDirection eDir);
    void OnPhiChanged(int value);
    void OnPrecChanged(int value);
    void OnAmpliChanged(int value);
    void OnPhaseChanged(int value);
    void OnRatioChanged(int value);
    void OnOffsetChanged(int value);

private:
    // The group boxes BuildCtrls makes around its controls, for LayOutCtrls to place; precision has
    // a group of its own on a matrix only.
    struct CCtrlGroups
    {
        QGroupBox* pCurve = nullptr;
        QGroupBox* pDuration = nullptr;
        QGroupBox* pPhasing = nullptr;
        QGroupBox* pPrecision = nullptr;
    };
    // The work levels of every universe as they are when the editor opens, into savedDmxArray.
    void SaveWorkLevels();
    // The effect, one parameter record, sample buffer and record list per table row.
    void CreateEffect(CMatrix* matrix);
    CCtrlGroups BuildCtrls(bool matrix);
    void LayOutCtrls(const CCtrlGroups& groups);
    void ConnectCtrls();
    // The table of the offered channels, one row each, and channelArray.
    void CreateTable();
    void AddChannel(int row, CGTChannel* channel);
    void AddEffectFixture(int row, CGTChannel* channel);
    // The current row's parameters, null while there is none.
    curveEffectParam* CurParam();
    // Stores one parameter of the current row and computes the row (not while the controls are set).
    void SetParam(int curveEffectParam::*field, int value);
    // Shows the current row's parameters in the controls (each only where it differs).
    void ShowParams();
    // Puts back the opening levels of the channels a row drives, on every fixture of the effect.
    void RestoreLevels(int row);
    void SetDefaultLevels(const CFixture* fixture, const CGTChannel* channel);
    void WriteDmxLevels(float t, int row);

    // The rows whose fixtures writtenFixtSet holds: a row writes the same fixtures on every tick,
    // so they are noted on its first, which keeps the hashing off the later ticks.
    QSet<int> m_notedRows;
};
