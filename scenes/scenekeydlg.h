#pragma once

#include "model/scene.h"

#include <QDialog>

// Stands for the scene trigger dialog until it is built.
class CSceneKeyDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CSceneKeyDlg(QWidget* parent = nullptr);

    // MIDI learn: a message of the MIDI input while the dialog is open.
    void MidiEvent(eMidiCmdType type, int channel, int number, int value);
};
