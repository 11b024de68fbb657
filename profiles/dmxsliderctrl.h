#pragma once

#include <QColor>
#include <QWidget>

class CDmxPresetCtrl;
class CFixture;
class CGTChannel;
class CGTSlider;
class CSliderModeCtrl;
class QLabel;
class QSpinBox;

// One fader of the Channels tab: one DMX address of one universe, with the name of the fixture
// channel patched there, the level as a number and a slider, the square that shows what the level
// means, and the toggle of the address's activation in the current program. Moving it writes the
// level into the show. The Channels tab sets the public fields and links the faders of a 16-bit
// pair and of a colour group to each other.
class CDmxSliderCtrl : public QWidget
{
    Q_OBJECT

public:
    CDmxSliderCtrl(int universe, short channel, QWidget* parent = nullptr);

    // Writes the level into the show (unless bNoFeedback is set) and, in a program, switches the
    // toggles of this fader and of its partner or colour group on.
    void UpdateValue(int level);
    // Shows a level without writing it into the show; nothing happens when it is already shown.
    void SetLevelSilently(int level);
    // The background pair, given to the toggle too.
    void SetColors(const QColor& light, const QColor& dark);
    // Switches the toggle, repainting it only when it changes.
    void SetActiv(bool on);

    short nChannel;
    int nUniverse;
    bool bNoFeedback = false;
    QColor clrBack{200, 200, 215};
    QColor clrBackLight{240, 240, 255};
    QSpinBox* pSpinBox = nullptr;
    CGTSlider* pSlider = nullptr;
    CSliderModeCtrl* pModeCtrl = nullptr;
    QLabel* pNameLabel = nullptr;
    QLabel* pChannelLabel = nullptr;
    CFixture* pFixture = nullptr;   // not owned
    CGTChannel* pChannel = nullptr; // not owned
    CDmxSliderCtrl* pPartner = nullptr;
    CDmxSliderCtrl* pGroup1 = nullptr;
    CDmxSliderCtrl* pGroup2 = nullptr;
    CDmxSliderCtrl* pGroup3 = nullptr;
    CDmxPresetCtrl* pPresetCtrl = nullptr;

public slots:
    void OnSliderValueChanged(int v);
    void OnSpinBoxValueChanged(int v);
    void OnPresetValueChanged(int v);
    void OnActivModeChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Switches the toggles on after a write in a program, and tells the program so.
    void ActivateToggles();

    // Set while the slider and the spin box are copied into each other, so that one move writes once.
    bool bUpdating = false;
};
