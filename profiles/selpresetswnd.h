#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class CFixture;
class CFixtureProfile;
class CGTChannel;
class CSelPresetWnd;
class QHBoxLayout;

// The preset panel of one profile in one mode: the panes of its master dimmers, then of its
// per-beam dimmers (one combined pane where they share their presets), then of its other
// channels. The Presets tab keeps one per profile path and mode.
class CSelPresetsWnd : public QWidget
{
    Q_OBJECT

public:
    // The panel of the fixture's profile in its current mode.
    explicit CSelPresetsWnd(CFixture* fixture, QWidget* parent = nullptr);
    ~CSelPresetsWnd() override;

    // The first pane whose channel has this type takes the keyboard focus.
    void SelectSlider(int type);
    void UpdateDmxLevels(CFixture* fixture);
    void ShowActivMode();
    void HideActivMode();
    // Every toggle from the current program's activation of the selected fixtures' channels.
    void UpdateActivChannels();
    void AddDimmer(CFixtureProfile* profile, QHBoxLayout* layout, bool master);

    int nProfileMode = 0;
    QString strProfilePath;
    // The "Dimmer" channel of combined panes whose dimmers have different ranges; owned.
    std::unique_ptr<CGTChannel> pDimmerChannel;
    QList<CSelPresetWnd*> presetWndArray;
};
