#include "remote/midimanager.h"

#include <QDebug>

#include <rtmidi/RtMidi.h>

namespace
{
void MidiCallback(double, std::vector<unsigned char>* message, void* user)
{
    if (message && user)
        static_cast<CMidiManager*>(user)->DispatchMessage(message->data(), message->size());
}
} // namespace

CMidiManager::CMidiManager(QObject* parent) : QObject(parent) {}

CMidiManager::~CMidiManager()
{
    ReleaseMidi();
}

void CMidiManager::ReleaseMidi()
{
    if (!m_pMidiIn)
        return;
    try
    {
        m_pMidiIn->cancelCallback();
        if (m_nPort >= 0)
            m_pMidiIn->closePort();
    }
    catch (const RtMidiError& error)
    {
        qWarning().noquote() << "MIDI:" << QString::fromStdString(error.getMessage());
    }
    delete m_pMidiIn;
    m_pMidiIn = nullptr;
    m_nPort = -1;
    m_bReady = false;
    m_portNames.clear();
}

bool CMidiManager::InitMidi()
{
    ReleaseMidi();
    try
    {
        m_pMidiIn = new RtMidiIn(RtMidi::UNSPECIFIED, "RtMidi Input Client");
        const unsigned int count = m_pMidiIn->getPortCount();
        for (unsigned int i = 0; i < count; ++i)
            m_portNames.append(QString::fromStdString(m_pMidiIn->getPortName(i)));
        if (m_portNames.isEmpty())
        {
            ReleaseMidi();
            return false;
        }
        m_pMidiIn->ignoreTypes(true, true, true);
        return true;
    }
    catch (const RtMidiError& error)
    {
        qWarning().noquote() << "MIDI input unavailable:" << QString::fromStdString(error.getMessage());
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
    try
    {
        if (m_nPort >= 0 && n != m_nPort)
        {
            m_pMidiIn->cancelCallback();
            m_pMidiIn->closePort();
            m_bReady = false;
        }
        if (n >= 0 && n < m_portNames.size() && n != m_nPort)
        {
            m_pMidiIn->openPort(unsigned(n), "RtMidi Input");
            m_pMidiIn->setCallback(&MidiCallback, this);
            m_bReady = true;
        }
        m_nPort = n;
    }
    catch (const RtMidiError& error)
    {
        qWarning().noquote() << "MIDI port" << n
                             << "could not be opened:" << QString::fromStdString(error.getMessage());
    }
}

void CMidiManager::CloseCurrentPort()
{
    if (!m_pMidiIn || m_nPort < 0)
        return;
    try
    {
        m_pMidiIn->cancelCallback();
        m_pMidiIn->closePort();
    }
    catch (const RtMidiError& error)
    {
        qWarning().noquote() << "MIDI:" << QString::fromStdString(error.getMessage());
    }
    m_nPort = -1;
    m_bReady = false;
}

void CMidiManager::DispatchMessage(const unsigned char* bytes, size_t size)
{
    if (!bytes || size < 2)
        return;
    const uchar status = bytes[0] & 0xF0;
    const uchar channel = bytes[0] & 0x0F;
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
    case 0xC0:
        emit programChange(channel, d1);
        break;
    case 0xD0:
        emit channelKeyPress(channel, d1);
        break;
    case 0xE0:
        // The coarse half of the bend.
        if (size >= 3)
            emit pitchWheel(channel, d2);
        break;
    default:
        break;
    }
}
