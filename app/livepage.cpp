#include "app/livepage.h"

CLivePage::CLivePage(QWidget* parent) : QWidget(parent) {}
