#include "widgets/panelhost.h"

CPanelHost* pMainWnd = nullptr;
