#pragma once

#include <QWidget>

#include <memory>

class CChannelPixmaps;
class CFixture;
class CFixtureProfile;
class CGTChannel;
class CGTPreset;
class CPresetModeCtrl;
class CSelPresetsList;
class CSliderCtrl;
class QLabel;
class QListWidgetItem;

// A preset pane of the Presets tab: one channel of the selected fixtures, with its name, its
// presets as a column of icons (the last preset at the top), a fader (an MSB and an LSB fader for
// the coarse byte of a 16-bit pair) and, in programs mode, the toggle of the channel's activation.
// Choosing a preset limits the fader to its range and moves it to its default; every fader move is
// written at once into all selected fixtures and the selected steps.
class CSelPresetWnd : public QWidget
{
    Q_OBJECT

public:
    // Without a profile the icons come from the presets' own picture files.
    CSelPresetWnd(CGTChannel* channel, CFixtureProfile* profile, QWidget* parent = nullptr);
    ~CSelPresetWnd() override;

    void SelectSlider();
    // One icon item at the end of the list.
    void AddPresetButton(CGTPreset* preset, CFixtureProfile* profile);
    // The channel whose level and activation the pane shows.
    virtual CGTChannel* GetLevelChannel() const;
    // Shows an activation state (0 on, 1 off, 2 mixed), repainting only on a change.
    void SetActivState(int state);

    CSelPresetsList* pList = nullptr;
    CSliderCtrl* pSlider = nullptr;
    CSliderCtrl* pMSlider = nullptr;
    CPresetModeCtrl* pModeCtrl = nullptr;
    QListWidgetItem* pCurItem = nullptr;
    bool bNoSignal = false;
    CGTChannel* pChannel; // not owned
    QLabel* pCaption = nullptr;

public slots:
    virtual void OnPresetChanged(QListWidgetItem* item);
    virtual void OnPresetValueChanged(int value);
    virtual void OnPresetMValueChanged(int value);
    virtual void OnActivModeChanged(bool on);

public:
    // Shows the fixture's levels of the channel without writing anything back.
    virtual void UpdateDmxLevels(CFixture* fixture);

protected:
    void paintEvent(QPaintEvent* event) override;
    // After a write in a program that takes it, the toggle shows "on".
    void RefreshToggle();
    // The fine fader follows a choice: 127 for a preset, 0 when none is chosen.
    void SetFineAfterChoice(int value);
    // The fixture's work level of a channel; 0 outside the buffers.
    static int FixtureLevel(const CFixture* fixture, const CGTChannel* channel);

private:
    // Icons for a pane without a profile, made on first use.
    std::unique_ptr<CChannelPixmaps> m_pPixmaps;
};
