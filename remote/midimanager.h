#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class CMidiInput;

// MIDI input from one port. The messages arrive on the MIDI layer's own thread and leave as
// signals, which reach slots on the GUI thread as queued calls. A note-on with velocity 0 is a
// note-off. Errors of the MIDI layer (no MIDI system on the machine, a port that cannot be opened)
// go to the debug output, so that no box interrupts the program's start; LastError keeps the last
// one for whoever asked on the user's behalf (the Midi page shows it).
class CMidiManager : public QObject
{
    Q_OBJECT

public:
    explicit CMidiManager(QObject* parent = nullptr);
    ~CMidiManager() override;

    // Drops the current input and makes a new one with the names of its input ports; false when the
    // MIDI layer fails or there is no input port.
    bool InitMidi();
    bool IsMidiReady() const;
    int GetPortCount() const;
    QString GetPortName(int n) const;
    int GetCurrentPort() const;
    // Opens port n (closing another open one); n outside the ports leaves none open but is kept as
    // the current port. An error leaves the current port as it was.
    void OpenPort(int n);
    void CloseCurrentPort();
    // The MIDI layer's error in the last InitMidi or OpenPort, empty when it went well.
    QString LastError() const { return m_strLastError; }

    // Turns one raw MIDI message into its signal; messages of other kinds are ignored.
    void DispatchMessage(const unsigned char* bytes, size_t size);

signals:
    void noteOn(uchar channel, uchar note, uchar velocity);
    void noteOff(uchar channel, uchar note, uchar velocity);
    void polyKeyPress(uchar channel, uchar note, uchar value);
    void controlChange(uchar channel, uchar controller, uchar value);
    void programChange(uchar channel, uchar program);
    void channelKeyPress(uchar channel, uchar value);
    void pitchWheel(uchar channel, uchar value);

private:
    void ReleaseMidi();
    void Warn(const char* what);

    std::unique_ptr<CMidiInput> m_pMidiIn;
    int m_nPort = -1;
    bool m_bReady = false;
    QStringList m_portNames;
    QString m_strLastError;
};
