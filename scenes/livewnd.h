#pragma once

#include "model/scene.h"

#include <QWidget>

// Stands for the full-screen live board until it is built: a top-level window that takes the
// calls the main window makes.
class CLiveWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CLiveWnd(QWidget* parent = nullptr);

    // Lays the board out from the show and the settings.
    void Update(bool) {}
    // Shows the board.
    void Start();
    // Closes the board and hands back to the main window; `ask` asks for the lock password first.
    void Close(bool ask);
    void UpdateLanguage() {}
    // The inputs read back from a stand-alone interface (0 none).
    void StandAloneTrigger(uchar button, uchar remote, uchar contact);
    // A MIDI message of the live input.
    void MidiEvent(eMidiCmdType type, int channel, int number, int value);
};
