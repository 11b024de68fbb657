#pragma once

#include <QWidget>

class CMidiManager;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The Midi page of the options: the MIDI input port, chosen here and opened on Apply, and the
// smartphone server, whose button starts or stops it at once, with the computer's address for the
// phone. Errors of the MIDI layer are shown here, where the user asked for MIDI.
class CMidiPage : public QWidget
{
    Q_OBJECT

public:
    // midi: the main window's MIDI manager (not owned).
    explicit CMidiPage(CMidiManager* midi = nullptr, QWidget* parent = nullptr);

    // Opens the chosen port, or closes the open one for the empty item.
    void Apply();
    void UpdateLanguage();

    QGroupBox* pMidiGroup;
    QLabel* pMidiLabel;
    QComboBox* pMidiCombo;
    QGroupBox* pPhonesGroup;
    QPushButton* pServerButton;
    QPushButton* pIpButton;

public slots:
    void ShowIP();
    void OnSmartPhoneServer();

private:
    void ShowMidiError(bool opening);
    static bool ServerRuns();

    CMidiManager* m_pMidi;
};
