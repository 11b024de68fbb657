/*
 * Supplies the MIDI input client the manager uses: by default an adapter over RtMidi's input that
 * runs each call through Guard, so an RtMidiError leaves as a CMidiError with the same message.
 * Create asks the function-local factory first and falls back to the adapter only when that
 * factory is empty. The adapter hands RtMidi the manager given to SetCallback as user data, and
 * its callback passes each message's bytes to that manager's DispatchMessage.
 */
#include "remote/midiinput.h"

#include "remote/midimanager.h"

#include <rtmidi/RtMidi.h>

#include <vector>

namespace
{
// RtMidi's input, its errors turned into ours.
class CRtMidiInput : public CMidiInput
{
public:
    explicit CRtMidiInput(const std::string& clientName)
    {
        // RtMidi::UNSPECIFIED lets RtMidi choose the system's MIDI API; a failure here leaves the
        // constructor as a CMidiError, so no half-built adapter escapes.
        Guard([&] { m_input = std::make_unique<RtMidiIn>(RtMidi::UNSPECIFIED, clientName); });
    }

    unsigned PortCount() override
    {
        unsigned count = 0;
        Guard([&] { count = m_input->getPortCount(); });
        return count;
    }
    std::string PortName(unsigned port) override
    {
        std::string name;
        Guard([&] { name = m_input->getPortName(port); });
        return name;
    }
    void OpenPort(unsigned port, const std::string& name) override
    {
        Guard([&] { m_input->openPort(port, name); });
    }
    void ClosePort() override
    {
        Guard([&] { m_input->closePort(); });
    }
    void SetCallback(CMidiManager* manager) override
    {
        Guard([&] { m_input->setCallback(&CRtMidiInput::Callback, manager); });
    }
    void CancelCallback() override
    {
        Guard([&] { m_input->cancelCallback(); });
    }
    void IgnoreTypes(bool sysex, bool timing, bool activeSensing) override
    {
        Guard([&] { m_input->ignoreTypes(sysex, timing, activeSensing); });
    }

private:
    // Only RtMidiError is translated; any other exception passes through unchanged.
    template <typename Call> static void Guard(Call call)
    {
        try
        {
            call();
        }
        catch (const RtMidiError& error)
        {
            throw CMidiError(error.getMessage());
        }
    }

    // Runs on RtMidi's thread; the time stamp is dropped, and a null message or user pointer is
    // ignored.
    static void Callback(double, std::vector<unsigned char>* message, void* user)
    {
        if (message && user)
            static_cast<CMidiManager*>(user)->DispatchMessage(message->data(), message->size());
    }

    std::unique_ptr<RtMidiIn> m_input;
};

// A function-local static, so the factory exists on the first SetFactory or Create call, whatever
// the order of static initialisation.
CMidiInput::Factory& CurrentFactory()
{
    static CMidiInput::Factory factory;
    return factory;
}
} // namespace

void CMidiInput::SetFactory(Factory factory)
{
    CurrentFactory() = std::move(factory);
}

std::unique_ptr<CMidiInput> CMidiInput::Create(const std::string& clientName)
{
    if (CurrentFactory())
        return CurrentFactory()(clientName);
    return std::make_unique<CRtMidiInput>(clientName);
}
