#include "app/generalpage.h"

CGeneralPage::CGeneralPage(QWidget* parent) : QWidget(parent) {}
