#pragma once

class QGridLayout;
class QToolBar;
class QWidget;

// Puts a panel's tool bar above (0), below (1), left of (2 or 5) or right of (any other code) its
// table and returns the position code the panel keeps. A layout without those widgets yet (current
// position below 0) only gets them added. The tool bar keeps a one-pixel margin around its buttons.
int GTPlaceToolBar(QGridLayout* layout, QToolBar* toolBar, QWidget* table, int current, int code);
