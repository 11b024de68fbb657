/*
 * Only the constructor is defined here; it hands parent to QTabWidget.
 */
#include "app/widgets/gttabwidget.h"

CGTTabWidget::CGTTabWidget(QWidget* parent) : QTabWidget(parent) {}
