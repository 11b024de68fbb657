#pragma once

#include "model/scene.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// How one scene or program is called up and shown on the live board: its keyboard shortcut, its
// MIDI trigger (with MIDI learn while the dialog is open), its button picture and, for a scene, the
// sound played when the board starts it. Nothing reaches the entry before OK.
class CSceneKeyDlg : public QDialog
{
    Q_OBJECT

public:
    CSceneKeyDlg(CScene* scene, QWidget* parent = nullptr);

    // MIDI learn: kind 1 note (on or off), 2 control change, 3 program change; the dialog takes the
    // kind, channel and number. value is not used.
    void MidiEvent(eMidiCmdType kind, int channel, int number, int value);

    CScene* pScene;
    int nMidiType;
    QLabel* pChannelLabel = nullptr;
    QLabel* pValueLabel = nullptr;
    QLabel* pMinLabel = nullptr;
    QLabel* pMaxLabel = nullptr;
    QRadioButton* pRadioNone = nullptr;
    QRadioButton* pRadioNote = nullptr;
    QRadioButton* pRadioCtrl = nullptr;
    QRadioButton* pRadioProg = nullptr;
    QComboBox* pShortCutCombo = nullptr;
    QComboBox* pChannelCombo = nullptr;
    QComboBox* pValueCombo = nullptr;
    QComboBox* pMinCombo = nullptr;
    QComboBox* pMaxCombo = nullptr;
    QCheckBox* pAutoReleaseCheck = nullptr;
    QCheckBox* pDefaultButPicCheck = nullptr;
    QPushButton* pButPicBrowse = nullptr;
    QLineEdit* pButPicEdit = nullptr;
    QCheckBox* pPlaySoundCheck = nullptr; // scenes only
    QPushButton* pSoundBrowse = nullptr;  // scenes only
    QLineEdit* pSoundEdit = nullptr;      // scenes only

public slots:
    void OnShortCutChanged(int nIndex);
    void OnRadioNone();
    void OnRadioNote();
    void OnRadioCtrl();
    void OnRadioProg();
    void OnCheckDefaultButPic(int state);
    void OnBrowseButtonPic();
    void OnCheckPlaySound(int state);
    void OnBrowseSound();
    void OnOk();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The four MIDI lists and the auto release box for a kind, from what the scene stores.
    void ShowMidiKind(int kind);
    void CheckRadio(int kind);
};
