/*
 * Keeps the generator for the editor; the base OnTimer does nothing.
 */
#include "effects/effectwnd.h"

CEffectWnd::CEffectWnd(CEffectGenerator* generator, QWidget* parent) : QWidget(parent), pGenerator(generator)
{
}

void CEffectWnd::OnTimer(int) {}
