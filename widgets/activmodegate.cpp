/*
 * Keeps one replaceable check in a function-local static that starts as ShowCheck; IsOpen asks it,
 * and Install swaps it for every later caller.
 */
#include "widgets/activmodegate.h"

#include "model/scene.h"
#include "model/show.h"

namespace
{
std::function<bool()>& Check()
{
    static std::function<bool()> check = &CActivModeGate::ShowCheck;
    return check;
}
} // namespace

bool CActivModeGate::IsOpen()
{
    // Testing the function first keeps an empty check from being called.
    return Check() && Check()();
}

void CActivModeGate::Install(std::function<bool()> check)
{
    Check() = std::move(check);
}

bool CActivModeGate::ShowCheck()
{
    const CScene* scene = pShow ? pShow->pCurScene : nullptr;
    return scene && !pShow->bLevelsBusy && scene->bProgram &&
           (pShow->bEffectMode || !scene->stepArray.isEmpty());
}
