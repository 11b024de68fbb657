#pragma once

#include "model/dmxbuffer.h"

#include <array>
#include <vector>

class CScene;

// One scene or program being played: the scene and the levels its next fade starts from, a
// snapshot of the show's work buffers taken when it starts, jumps, ends a step or ends a pass.
class CPlayScene
{
public:
    explicit CPlayScene(CScene* scene);
    CPlayScene(const CPlayScene&) = delete;
    CPlayScene& operator=(const CPlayScene&) = delete;

    // Copies every work buffer of the show into the snapshot.
    void MemDmxLevels();

    CScene* pScene;         // not owned
    uchar** memDmxArray;    // one 512-byte buffer per universe of the scene
    int nNbUniverses;       // buffers in memDmxArray
    qint64 nStartTick = -1; // the show's tick during which the instance was made

private:
    std::vector<std::array<uchar, DMX_UNIVERSE_SIZE>> m_buffers;
    std::vector<uchar*> m_table;
};
