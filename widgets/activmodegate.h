#pragma once

#include <functional>

// Whether a click on an activation toggle may change the current program. By default the show
// answers (ShowCheck); tests install answers of their own.
class CActivModeGate
{
public:
    static bool IsOpen();
    // Installs the check; an empty function refuses every click.
    static void Install(std::function<bool()> check);
    // The show's answer: a program is current, the show is not writing levels (nor playing), and
    // the program has steps or an effect editor is open. No show, no click.
    static bool ShowCheck();
};
