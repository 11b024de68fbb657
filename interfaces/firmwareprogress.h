#pragma once

#include <QString>

// What a firmware update tells whoever shows it, while it runs on the caller's thread: each step's
// message, the image bytes sent so far, and a call now and then during its long waits, so that a
// window showing it can keep itself painted.
class CFirmwareProgress
{
public:
    virtual ~CFirmwareProgress() = default;

    virtual void Message(const QString& text) = 0;
    // `sent` of `total` image bytes are in the boot loader.
    virtual void Progress(int sent, int total) = 0;
    // About every 50 ms of a wait.
    virtual void Idle() {}
};
