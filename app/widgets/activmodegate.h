#pragma once

#include <functional>

// Whether a click on an activation toggle may change the current program: the show answers (a
// program is current, its levels are not being written, and it has steps or an effect editor is
// open). The main window installs the show's answer; until then every click is refused.
class CActivModeGate
{
public:
    static bool IsOpen();
    // Installs the check; an empty function refuses every click again.
    static void Install(std::function<bool()> check);
};
