#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

class CMidiManager;

// An error of the MIDI layer, with its message.
class CMidiError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The MIDI input client as the MIDI manager uses it: RtMidi's in the program, a scripted one in
// tests. Every call may raise CMidiError.
class CMidiInput
{
public:
    virtual ~CMidiInput() = default;

    virtual unsigned PortCount() = 0;
    virtual std::string PortName(unsigned port) = 0;
    virtual void OpenPort(unsigned port, const std::string& name) = 0;
    virtual void ClosePort() = 0;
    // Each message then goes to manager->DispatchMessage, on the MIDI layer's thread.
    virtual void SetCallback(CMidiManager* manager) = 0;
    virtual void CancelCallback() = 0;
    virtual void IgnoreTypes(bool sysex, bool timing, bool activeSensing) = 0;

    // Makes the input client; tests replace the maker (an empty one brings RtMidi back).
    using Factory = std::function<std::unique_ptr<CMidiInput>(const std::string& clientName)>;
    static void SetFactory(Factory factory);
    static std::unique_ptr<CMidiInput> Create(const std::string& clientName);
};
