#pragma once

#include "scenes/scenelistwnd.h"

// The program table of the programs tab.
class CProgramsWnd : public CSceneListWnd
{
    Q_OBJECT

public:
    explicit CProgramsWnd(QWidget* parent = nullptr);

    // Playback jumped to the show's current program.
    void UpdateCurProgram() { UpdateCur(); }
    void UpdateProgramLen() { UpdateLen(); }
    void AddProgram(int row, CScene* scene, bool resetLevels) { AddItem(row, scene, resetLevels); }
    bool RemoveProgram(int row, bool bDelete, bool bNotify) { return RemoveItem(row, bDelete, bNotify); }
};
