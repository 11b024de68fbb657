/*
 * Builds the program table as a scene list created with its flag true.
 */
#include "scenes/programswnd.h"

CProgramsWnd::CProgramsWnd(QWidget* parent) : CSceneListWnd(true, parent) {}
