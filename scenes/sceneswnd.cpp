/*
 * Constructs the scenes-tab table as the shared list window with program set false.
 */
#include "scenes/sceneswnd.h"

CScenesWnd::CScenesWnd(QWidget* parent) : CSceneListWnd(false, parent) {}
