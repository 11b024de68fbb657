#include "app/midipage.h"

CMidiPage::CMidiPage(QWidget* parent) : QWidget(parent) {}
