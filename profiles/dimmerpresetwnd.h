#pragma once

#include "profiles/selpresetwnd.h"

// A pane that stands for several dimmers at once: its fader is a dimmer level of 0 to 255 that
// the show maps into each dimmer's Dimmer preset range. The list and the caption come from the
// pane's channel; the level shown and the activation followed are those of its level channel (the
// first real dimmer), read through that channel's Dimmer preset.
class CDimmerPresetWnd : public CSelPresetWnd
{
    Q_OBJECT

public:
    // master: the pane drives the master dimmers, else the per-beam dimmers. The channel is also
    // the level channel until SetLevelChannel.
    CDimmerPresetWnd(CGTChannel* channel, bool master, QWidget* parent = nullptr);

    // The dimmer whose level the pane shows, and its Dimmer preset.
    void SetLevelChannel(CGTChannel* channel, CGTPreset* preset);
    CGTChannel* GetLevelChannel() const override;
    // A DMX level of the level channel as a dimmer level: 0 and 255 at the ends of the Dimmer
    // preset's range, and beyond them.
    int DimmerLevel(int dmx) const;

    CGTPreset* pPreset = nullptr; // not owned
    bool bMaster;
    CGTChannel* pLevelChannel; // not owned

public slots:
    void OnPresetChanged(QListWidgetItem* item) override;
    void OnPresetValueChanged(int value) override;
    void OnPresetMValueChanged(int value) override;
    void OnActivModeChanged(bool on) override;

public:
    void UpdateDmxLevels(CFixture* fixture) override;
};
