#pragma once

#include "remote/midiinput.h"
#include "remote/midimanager.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The MIDI system for tests: its input ports, errors to raise, and what the manager did with it.
// Installed as the MIDI input maker for the life of the object.
struct CFakeMidiSystem
{
    QStringList ports;
    QString createError; // raised when the input client is made
    QString openError;   // raised when a port is opened
    int openPort = -1;   // the port open now
    CMidiManager* callback = nullptr;
    QStringList log; // "open N", "close", "callback", "cancel"

    CFakeMidiSystem()
    {
        CMidiInput::SetFactory(
            [this](const std::string&) -> std::unique_ptr<CMidiInput>
            {
                if (!createError.isEmpty())
                    throw CMidiError(createError.toStdString());
                return std::make_unique<Input>(this);
            });
    }
    ~CFakeMidiSystem() { CMidiInput::SetFactory({}); }
    CFakeMidiSystem(const CFakeMidiSystem&) = delete;
    CFakeMidiSystem& operator=(const CFakeMidiSystem&) = delete;

    // A message arriving on the open port.
    void Send(const QByteArray& bytes)
    {
        const std::vector<unsigned char> message(bytes.begin(), bytes.end());
        if (callback)
            callback->DispatchMessage(message.data(), message.size());
    }

private:
    class Input : public CMidiInput
    {
    public:
        explicit Input(CFakeMidiSystem* system) : m_system(system) {}
        ~Input() override { m_system->callback = nullptr; }
        unsigned PortCount() override { return unsigned(m_system->ports.size()); }
        std::string PortName(unsigned port) override
        {
            return m_system->ports.value(int(port)).toStdString();
        }
        void OpenPort(unsigned port, const std::string&) override
        {
            if (!m_system->openError.isEmpty())
                throw CMidiError(m_system->openError.toStdString());
            m_system->openPort = int(port);
            m_system->log << QString("open %1").arg(port);
        }
        void ClosePort() override
        {
            m_system->openPort = -1;
            m_system->log << "close";
        }
        void SetCallback(CMidiManager* manager) override
        {
            m_system->callback = manager;
            m_system->log << "callback";
        }
        void CancelCallback() override
        {
            m_system->callback = nullptr;
            m_system->log << "cancel";
        }
        void IgnoreTypes(bool, bool, bool) override {}

    private:
        CFakeMidiSystem* m_system;
    };
};
