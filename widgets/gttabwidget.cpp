/*
 * Constructs the tab widget; the header only exposes its tab bar.
 */
#include "widgets/gttabwidget.h"

CGTTabWidget::CGTTabWidget(QWidget* parent) : QTabWidget(parent) {}
