/*
 * Allocates zeroed per-universe snapshot buffers for a played scene and fills them from the show's
 * work buffers.
 */
#include "model/playscene.h"

#include "model/scene.h"
#include "model/show.h"

#include <algorithm>
#include <cstring>

CPlayScene::CPlayScene(CScene* scene)
    : pScene(scene), memDmxArray(nullptr),
      nNbUniverses(scene ? qMin(scene->nNbUniverses, pShow ? pShow->nNbUniverses : 0) : 0),
      m_buffers(size_t(qMax(0, nNbUniverses)), std::array<uchar, DMX_UNIVERSE_SIZE>{}),
      m_table(m_buffers.size(), nullptr)
{
    // memDmxArray points into m_table, and m_table points into m_buffers. Neither vector is
    // resized afterwards, so the pointers stay valid.
    for (size_t u = 0; u < m_buffers.size(); ++u)
        m_table[u] = m_buffers[u].data();
    memDmxArray = m_table.data();
}

void CPlayScene::MemDmxLevels()
{
    // Without show work buffers the snapshot keeps its old levels.
    if (!pShow || !pShow->workDmxArray)
        return;
    const int universes = qMin(nNbUniverses, pShow->nNbUniverses);
    for (int u = 0; u < universes; ++u)
        std::memcpy(memDmxArray[u], pShow->workDmxArray[u], DMX_UNIVERSE_SIZE);
}
