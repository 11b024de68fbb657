#pragma once

#include <QWidget>

class CFixtureProfile;
class CGTChannel;
class QMenu;

// The small square of a channel fader that shows what its level means: the mixed colour of the
// channel's colour group, the colour of a colour dimmer, or the icon of the preset whose range
// holds the level. A right click offers the channel's presets.
class CDmxPresetCtrl : public QWidget
{
    Q_OBJECT

public:
    CDmxPresetCtrl(int universe, QWidget* parent = nullptr);

    // The menu of the channel's presets, last preset first, each action carrying its preset's index;
    // null when the square has no channel or the channel no presets. The caller owns it.
    QMenu* CreatePresetMenu();
    // Takes the default level of the preset at that index and announces it; an index outside the
    // channel's presets is ignored.
    void ChoosePreset(int index);

    // Drawn where a preset picture is missing, so that a missing file never looks like a level.
    static QPixmap PlaceholderPixmap();

    uchar ucValue = 0;
    int nUniverse;
    // The colour group's addresses in nUniverse; -1 where there is none. A colour dimmer keeps
    // its own address in nRedAddr.
    int nRedAddr = -1;
    int nGreenAddr = -1;
    int nBlueAddr = -1;
    int nWhiteAddr = -1;
    bool bCMY = false;
    CGTChannel* pChannel = nullptr;      // not owned
    CFixtureProfile* pProfile = nullptr; // not owned

signals:
    void presetChanged(int value);

public slots:
    // A preset action of the menu was chosen.
    void OnContextMenu();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int Level(int address) const;
};
