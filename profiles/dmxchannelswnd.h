#pragma once

#include "model/dmxbuffer.h"

#include <QWidget>

#include <array>

class CDmxSliderCtrl;
class CFixture;
class CGTChannel;
class QColor;

// The row of 512 channel faders of one universe in the Channels tab. Faders of patched fixtures
// are named after their channels and tinted per fixture; the faders of a 16-bit pair and of a
// colour group are linked. The faders are made once and relabelled in place.
class CDmxChannelsWnd : public QWidget
{
    Q_OBJECT

public:
    CDmxChannelsWnd(int universe, QWidget* parent = nullptr);

    // Relabels, recolours and relinks every fader from the patch.
    void UpdateShow();
    // Unlinks every fader from the show's fixtures, which are about to go.
    void ReleaseShow();
    // Shows the show's work levels without writing them back; only faders whose level differs move.
    void UpdateDmxLevels();
    // In programs mode, shows the current program's active channels on the toggles.
    void UpdateActivChannels();
    void ShowActivMode();
    void HideActivMode();
    // Shows another universe.
    void UpdateSelection(int universe);
    void UpdateLanguage() {}

    int nUniverse;
    int nNbFaders = DMX_UNIVERSE_SIZE;
    std::array<CDmxSliderCtrl*, DMX_UNIVERSE_SIZE> sliderArray{};

private:
    // Every fader back to a bare address at level 0, without writing anything.
    void ResetFaders();
    // The parts of UpdateShow, for a fixture of the universe whose channels all have faders: its
    // faders named and tinted, each 16-bit pair linked, each colour group and colour dimmer linked.
    bool HasFaders(const CFixture* fixture) const;
    // The fader of one of the fixture's channels; null for a channel outside the fixture.
    CDmxSliderCtrl* FaderOf(const CFixture* fixture, const CGTChannel* channel) const;
    void LabelFaders(CFixture* fixture, const QColor& light, const QColor& dark);
    void LinkPartners(const CFixture* fixture);
    void LinkColorGroups(const CFixture* fixture);
    void LinkColorDimmers(const CFixture* fixture);
    void SetActivModeVisible(bool visible);
};
