#include "app/devicepage.h"

CDevicePage::CDevicePage(QWidget* parent) : QWidget(parent) {}
