#pragma once

#include <QList>
#include <QWidget>

#include <memory>

class CColorPicker;
class CDimmerPresetWnd;
class CGTChannel;
class CPanTiltWnd;
class CSelPresetsWnd;
class QHBoxLayout;

// The content of the Presets tab: a row of the controls the selection calls for. A colour picker
// (RGB or CMY, with or without white) when every selected fixture has colour, a pan/tilt pad (8- or
// 16-bit) when every one has pan and tilt, then the preset panel of their common profile or, for
// mixed profiles, the "Master Dim." and "Dimmer" panes. The pickers, pads and dimmer panes are built
// once; the preset panels are kept per profile path and mode. Every control writes into all
// selected fixtures; in programs mode each shows and switches its channels' activation.
class CDmxPresetsWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CDmxPresetsWnd(QWidget* parent = nullptr);
    ~CDmxPresetsWnd() override;

    // Fills the row from the show's selection summary.
    void AddPresets();
    // Empties the row; the panels stay kept.
    void Clear();
    // Forgets every kept panel.
    void ReleasePresetsWnd();
    // The first selected fixture's levels on the shown controls, written nowhere.
    void UpdateDmxLevels();
    // Programs mode: the toggles of the shown controls from the selection's activation.
    void UpdateActivChannels();
    void ShowActivMode();
    void HideActivMode();
    // Digit keys give the focus to a fader of the selection; never takes the key from others.
    bool OnKeyPressed(int key, bool ctrl);
    // For the effects window: the pad out of the row and back, a picker lent to the colour editors.
    void ShowPanTiltWnd();
    void HidePanTiltWnd();
    void ShowColorPicker();
    void HideColorPicker();
    void UpdateLanguage();

    QHBoxLayout* pLayout = nullptr;
    // Indexed by CMY x 2 + white.
    QList<CColorPicker*> pickerArray;
    // 0 the 8-bit pad, 1 the 16-bit pad.
    QList<CPanTiltWnd*> panTiltArray;
    QList<CSelPresetsWnd*> presetsWndArray; // owned
    CDimmerPresetWnd* pDimmerWnd = nullptr;
    CDimmerPresetWnd* pMasterDimmerWnd = nullptr;
    int nCurPresetsWnd = -1;
    bool bShowColor = false;
    bool bShowPanTilt = false;
    bool bShowDimmer = false;
    bool bShowMasterDimmer = false;
    CColorPicker* pCurColorPicker = nullptr;
    CPanTiltWnd* pCurPanTiltWnd = nullptr;
    CDimmerPresetWnd* pCurDimmerWnd = nullptr;
    CDimmerPresetWnd* pCurMasterDimmerWnd = nullptr;

public slots:
    void OnColorChanged(uchar r, uchar g, uchar b, uchar w);
    void OnPanTiltChanged(uchar pan, uchar tilt, uchar finePan, uchar fineTilt);
    void OnColorModeChanged(int channel, bool active);
    void OnPanTiltModeChanged(int channel, bool active);

private:
    CSelPresetsWnd* CurrentPanel() const;
    // Programs mode on every prebuilt and kept control, shown or not.
    void SetActivModeVisible(bool visible);
    // Puts a control at the front of the row, or takes it out.
    void Insert(QWidget* control, int position);
    void Remove(QWidget* control);

    // The channels of the "Dimmer" and "Master Dim." panes.
    std::unique_ptr<CGTChannel> m_pDimmerChannel;
    std::unique_ptr<CGTChannel> m_pMasterDimmerChannel;
    // The picker in the row was put there by ShowColorPicker, not by the selection.
    bool m_bLentPicker = false;
};
