#pragma once

#include <QWidget>

// Stands for the content of the Presets panel until it is built: it takes the calls the main
// window makes.
class CDmxPresetsWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CDmxPresetsWnd(QWidget* parent = nullptr);

    void UpdateDmxLevels() {}
    void UpdateActivChannels() {}
    void ShowActivMode() {}
    void HideActivMode() {}
    // Digit keys focus a fader of the selection; true when the key was used.
    bool OnKeyPressed(int, bool) { return false; }
};
