#include "effects/effectwnd.h"

CEffectWnd::CEffectWnd(QWidget* parent) : QWidget(parent) {}

void CEffectWnd::OnTimer(int) {}
