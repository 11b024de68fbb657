#include "profiles/dmxpresetswnd.h"

CDmxPresetsWnd::CDmxPresetsWnd(QWidget* parent) : QWidget(parent) {}
