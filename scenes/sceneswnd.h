#pragma once

#include "scenes/scenelistwnd.h"

// The scene table of the scenes tab.
class CScenesWnd : public CSceneListWnd
{
    Q_OBJECT

public:
    explicit CScenesWnd(QWidget* parent = nullptr);

    // Playback jumped to the show's current scene.
    void UpdateCurScene() { UpdateCur(); }
    void UpdateSceneLen() { UpdateLen(); }
    void AddScene(int row, CScene* scene, bool resetLevels) { AddItem(row, scene, resetLevels); }
    bool RemoveScene(int row, bool bDelete, bool bNotify) { return RemoveItem(row, bDelete, bNotify); }
};
