/*
 * Keeps the installed check in a function-local static; an empty check makes IsOpen false.
 */
#include "app/widgets/activmodegate.h"

namespace
{
std::function<bool()>& Check()
{
    static std::function<bool()> check;
    return check;
}
} // namespace

bool CActivModeGate::IsOpen()
{
    return Check() && Check()();
}

void CActivModeGate::Install(std::function<bool()> check)
{
    Check() = std::move(check);
}
