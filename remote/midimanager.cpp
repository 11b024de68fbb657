/*
 * Keeps one MIDI input client and at most one open port, and turns the client's raw messages into
 * Qt signals. InitMidi rebuilds the client and reads the port names; OpenPort and CloseCurrentPort
 * then switch the port, and ReleaseMidi tears down callback, port and client in that order.
 * m_bReady records that a callback is installed and m_nPort the chosen port (-1 for none). Every
 * MIDI-layer call runs inside a try, so a CMidiError only reaches the debug output and, for
 * InitMidi and OpenPort, m_strLastError.
 */
#include "remote/midimanager.h"

#include "remote/midiinput.h"

#include <QDebug>

CMidiManager::CMidiManager(QObject* parent) : QObject(parent) {}

CMidiManager::~CMidiManager()
{
    ReleaseMidi();
}

void CMidiManager::Warn(const char* what)
{
    qWarning().noquote() << "MIDI:" << what;
}

void CMidiManager::ReleaseMidi()
{
    if (m_pMidiIn)
    {
        try
        {
            // The callback goes before the port closes, the reverse of OpenPort's order of setting
            // them up.
            if (m_bReady)
                m_pMidiIn->CancelCallback();
            m_bReady = false;
            if (m_nPort >= 0)
                m_pMidiIn->ClosePort();
        }
        catch (const CMidiError& error)
        {
            Warn(error.what());
        }
        // The client goes in any case; its destructor stops its thread before the manager can go.
        m_pMidiIn.reset();
    }
    // Also reached without a client, so a manager that never initialised still ends with port -1
    // and no names.
    m_bReady = false;
    m_nPort = -1;
    m_portNames.clear();
}

bool CMidiManager::InitMidi()
{
    ReleaseMidi();
    m_strLastError.clear();
    try
    {
        m_pMidiIn = CMidiInput::Create("RtMidi Input Client");
        const unsigned count = m_pMidiIn->PortCount();
        // With no input port the client is dropped at once and LastError stays empty, which tells
        // this case from a failure of the MIDI layer.
        if (count == 0)
        {
            ReleaseMidi();
            return false;
        }
        // Port names come as UTF-8 from the system's MIDI service.
        for (unsigned i = 0; i < count; ++i)
            m_portNames.append(QString::fromStdString(m_pMidiIn->PortName(i)));
        // True for all three drops SysEx, timing and active-sensing messages, so the callback only
        // sees messages that DispatchMessage can handle.
        m_pMidiIn->IgnoreTypes(true, true, true);
        return true;
    }
    catch (const CMidiError& error)
    {
        m_strLastError = QString::fromStdString(error.what());
        Warn(error.what());
        // A failure part way through, say in PortName, leaves some names appended; ReleaseMidi
        // clears them along with the client.
        ReleaseMidi();
        return false;
    }
}

bool CMidiManager::IsMidiReady() const
{
    return m_pMidiIn && m_bReady;
}

int CMidiManager::GetPortCount() const
{
    return m_portNames.size();
}

QString CMidiManager::GetPortName(int n) const
{
    return n >= 0 && n < m_portNames.size() ? m_portNames[n] : QString();
}

int CMidiManager::GetCurrentPort() const
{
    return m_nPort;
}

void CMidiManager::OpenPort(int n)
{
    if (!m_pMidiIn)
        return;
    m_strLastError.clear();
    try
    {
        // The system's list may have changed since the names were read.
        const int count = int(m_pMidiIn->PortCount());
        // Only a different port tears down the current one: asking again for port 2 while port 2
        // is open skips both branches and keeps its callback.
        if (m_bReady && n != m_nPort)
        {
            m_pMidiIn->CancelCallback();
            m_bReady = false;
            if (m_nPort >= 0)
                m_pMidiIn->ClosePort();
        }
        if (n >= 0 && n < count && n != m_nPort)
        {
            m_pMidiIn->OpenPort(unsigned(n), "RtMidi Input");
            m_pMidiIn->SetCallback(this);
            m_bReady = true;
        }
        // Kept even when out of range: n = 5 with 3 ports leaves nothing open and m_bReady false,
        // yet GetCurrentPort returns 5.
        m_nPort = n;
    }
    catch (const CMidiError& error)
    {
        m_strLastError = QString::fromStdString(error.what());
        Warn(error.what());
    }
}

void CMidiManager::CloseCurrentPort()
{
    if (!m_pMidiIn || m_nPort < 0)
        return;
    try
    {
        if (m_bReady)
            m_pMidiIn->CancelCallback();
        m_bReady = false;
        m_pMidiIn->ClosePort();
        m_nPort = -1;
    }
    catch (const CMidiError& error)
    {
        Warn(error.what());
    }
}

void CMidiManager::DispatchMessage(const unsigned char* bytes, size_t size)
{
    // A message needs a status byte and at least one data byte, so single-byte messages end here.
    if (!bytes || size < 2)
        return;
    // For example 0x93 splits into status 0x90 (note-on) and channel 3, counted from 0.
    const uchar status = bytes[0] & 0xF0;
    const uchar channel = bytes[0] & 0x0F;
    // Masking to 7 bits keeps every data value in 0 to 127, even for malformed bytes.
    const uchar d1 = bytes[1] & 0x7F;
    const uchar d2 = size >= 3 ? bytes[2] & 0x7F : 0;
    switch (status)
    {
    case 0x80:
        if (size >= 3)
            emit noteOff(channel, d1, d2);
        break;
    case 0x90:
        if (size >= 3)
        {
            // For example 0x90 0x3C 0x00 emits noteOff(0, 60, 0), not noteOn.
            if (d2 == 0)
                emit noteOff(channel, d1, d2);
            else
                emit noteOn(channel, d1, d2);
        }
        break;
    case 0xA0:
        if (size >= 3)
            emit polyKeyPress(channel, d1, d2);
        break;
    case 0xB0:
        if (size >= 3)
            emit controlChange(channel, d1, d2);
        break;
    // Program change and channel pressure carry a single data byte, so two bytes are enough for
    // them.
    case 0xC0:
        emit programChange(channel, d1);
        break;
    case 0xD0:
        emit channelKeyPress(channel, d1);
        break;
    // For example d1 = 0x10 and d2 = 0x41 give 0x41 * 128 + 0x10 = 0x2090, which the mask turns
    // into 0x90.
    case 0xE0:
        // Only the low 8 bits of the 14-bit bend reach the slot: the fine 7 bits and the lowest
        // bit of the coarse half.
        if (size >= 3)
            emit pitchWheel(channel, uchar((d2 * 128 + d1) & 0xFF));
        break;
    // Status nibbles below 0x80 (a data byte in first place) and 0xF0 system messages are dropped.
    default:
        break;
    }
}
