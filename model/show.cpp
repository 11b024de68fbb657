#include "model/show.h"

#include "model/fixture.h"
#include "model/fixtureprofile.h"
#include "model/matrix.h"
#include "model/scene.h"
#include "model/showlistener.h"
#include "model/step.h"

#include <algorithm>

CShow* pShow = nullptr;

const QColor saClrArray[7] = {QColor(138, 168, 228), QColor(186, 166, 225), QColor(240, 158, 159),
                              QColor(216, 171, 192), QColor(154, 191, 180), QColor(189, 205, 159),
                              QColor(247, 182, 131)};

namespace
{
// Stands in while no window listens: reports go nowhere, questions get neutral answers.
class CSilentShowListener : public CShowListener
{
public:
    void StartPlaying(bool, int) override {}
    void StopPlaying() override {}
    void UpdatePlayTime(int) override {}
    void UpdateCurStep() override {}
    void UpdateCurScene() override {}
    void LiveJump(bool, CScene*, CScene*) override {}
    void LiveStopPlaying(bool, CScene*) override {}
    void UpdateShow() override {}
    void UpdateSelection() override {}
    void UpdateDmxLevels() override {}
    void UpdateActivChannels() override {}
    void UpdateViewLevels() override {}
    void StartViewPlaying() override {}
    void StopViewPlaying() override {}
    void SetModified() override {}
    bool IsProgramsMode() const override { return false; }
    bool GetFixtViewParams(CFixtViewParams&) const override { return false; }
};

CSilentShowListener g_silentListener;
} // namespace

CShow::CShow()
    : pCurScene(nullptr), pPlayScene(nullptr), bStopRequest(false), bStopLive(false), bInvertFixt(false),
      bPlaying(false), bPause(false), bLevelsBusy(false), bEffectColor(false), bEffectDimmer(false),
      bEffectPanTilt(false), bEffectMode(false), bEffectPlaying(false), nNbUniverses(4),
      nDefaultStartScene(-1), pDefaultStartScene(nullptr), pClipboardScene(nullptr), workDmxArray(nullptr),
      outDmxArray(nullptr), targetDmxArray(nullptr), bSelColor(false), bSelPanTilt(false),
      bSelSameProfile(false), bSelCMY(false), bSelWhite(false), bSelPanTilt16(false), bSelDimmer(false),
      bSelMasterDimmer(false), pSelFixture(nullptr),
      pSelProfile(nullptr), selActivModes{1, 1, 1, 1, 1, 1, 1, 1}, bLiveDmxChanBusy(false),
      bSceneMoveLocked(false), bSceneDrawGrid(false), bSceneMagnetGrid(false), bSceneDrawImageBack(false),
      fSceneZoom(1.0f), clrSceneBack(Qt::white), nSceneImageMode(0)
{
}

CShow::~CShow()
{
    Release();
}

void CShow::SetListener(CShowListener* listener)
{
    m_pListener = listener;
}

CShowListener* CShow::Listener() const
{
    return m_pListener ? m_pListener : &g_silentListener;
}

void CShow::InitDmxArrays(int n)
{
    nNbUniverses = qMax(0, n);
    usedUniverseArray = QList<bool>(nNbUniverses, false);
    m_dmxBuffers.assign(size_t(nNbUniverses) * 3, std::array<uchar, DMX_UNIVERSE_SIZE>{});
    m_dmxTables.assign(size_t(nNbUniverses) * 3, nullptr);
    for (size_t i = 0; i < m_dmxTables.size(); ++i)
        m_dmxTables[i] = m_dmxBuffers[i].data();
    workDmxArray = m_dmxTables.data();
    outDmxArray = workDmxArray + nNbUniverses;
    targetDmxArray = outDmxArray + nNbUniverses;
    // Steps may already hold virtual fixtures: they stay, and those that fit are found again.
    virtualFixtTable.assign(size_t(nNbUniverses), std::array<CFixture*, DMX_UNIVERSE_SIZE>{});
    for (CFixture* fixture : virtualFixtArray)
    {
        if (GTDmxInRange(nNbUniverses, fixture->nUniverse, fixture->nAddress))
            virtualFixtTable[fixture->nUniverse][fixture->nAddress] = fixture;
    }
}

void CShow::Release()
{
    selFixtArray.clear();
    selMatrixArray.clear();
    pCurScene = nullptr;
    pDefaultStartScene = nullptr;
    nDefaultStartScene = -1;
    delete pClipboardScene;
    pClipboardScene = nullptr;
    qDeleteAll(clipboardStepArray);
    clipboardStepArray.clear();
    qDeleteAll(profileArray);
    profileArray.clear();
    qDeleteAll(sceneArray);
    sceneArray.clear();
    qDeleteAll(programArray);
    programArray.clear();
    qDeleteAll(patchFixtArray);
    patchFixtArray.clear();
    qDeleteAll(matrixArray);
    matrixArray.clear();
    qDeleteAll(groupArray);
    groupArray.clear();
    qDeleteAll(virtualFixtArray);
    virtualFixtArray.clear();
    for (auto& row : virtualFixtTable)
        row.fill(nullptr);
    invertFixtArray.clear();
    bInvertFixt = false;
    dmxConfigArray.clear();
    liveDmxChanArray.clear();
    ResetDmxLevels();
}

void CShow::New()
{
    Release();
    UpdateShow(true);
    Listener()->UpdateShow();
}

void CShow::UpdateShow(bool sort)
{
    bSelColor = bSelPanTilt = bSelSameProfile = bSelCMY = false;
    bSelWhite = bSelPanTilt16 = bSelDimmer = bSelMasterDimmer = false;
    pSelFixture = nullptr;
    pSelProfile = nullptr;
    if (sort)
        SortFixtArray();
    usedUniverseArray.fill(false);
    auto mark = [this](const CFixture* fixture)
    {
        if (fixture->nUniverse >= 0 && fixture->nUniverse < usedUniverseArray.size())
            usedUniverseArray[fixture->nUniverse] = true;
    };
    for (const CFixture* fixture : patchFixtArray)
        mark(fixture);
    for (const CFixture* fixture : virtualFixtArray)
        mark(fixture);
}

void CShow::ResetDmxLevels()
{
    if (!workDmxArray)
        return;
    for (int u = 0; u < nNbUniverses && u < usedUniverseArray.size(); ++u)
    {
        if (usedUniverseArray[u])
            std::fill_n(workDmxArray[u], DMX_UNIVERSE_SIZE, uchar(0));
    }
}

void CShow::SortFixtArray()
{
    QList<CFixture*> sorted;
    for (CFixture* fixture : patchFixtArray)
    {
        qsizetype at = 0;
        while (at < sorted.size() &&
               (sorted[at]->nUniverse < fixture->nUniverse ||
                (sorted[at]->nUniverse == fixture->nUniverse && sorted[at]->nAddress <= fixture->nAddress)))
            ++at;
        sorted.insert(at, fixture);
    }
    patchFixtArray = sorted;
}

CFixture* CShow::GetVirtualFixture(int address, int universe)
{
    if (!GTDmxInRange(int(virtualFixtTable.size()), universe, address))
        return nullptr;
    CFixture*& slot = virtualFixtTable[universe][address];
    if (!slot)
    {
        slot = new CFixture(address, universe);
        virtualFixtArray.append(slot);
        if (universe < usedUniverseArray.size())
            usedUniverseArray[universe] = true;
    }
    return slot;
}

CScene* CShow::AddScene(int index, const QString& name)
{
    CScene* scene = new CScene(name, false);
    sceneArray.insert(std::clamp<qsizetype>(0, index, sceneArray.size()), scene);
    pCurScene = scene;
    return scene;
}

CScene* CShow::AddProgram(int index, const QString& name)
{
    CScene* program = new CScene(name, true);
    programArray.insert(std::clamp<qsizetype>(0, index, programArray.size()), program);
    pCurScene = program;
    return program;
}

void CShow::AddScene(int index, CScene* scene)
{
    if (!scene)
        return;
    if (scene->bProgram)
        scene->SwitchToScene();
    pCurScene = scene;
    sceneArray.insert(std::clamp<qsizetype>(0, index, sceneArray.size()), scene);
}

void CShow::AddProgram(int index, CScene* scene)
{
    if (!scene)
        return;
    if (!scene->bProgram)
        scene->SwitchToProgram();
    pCurScene = scene;
    programArray.insert(std::clamp<qsizetype>(0, index, programArray.size()), scene);
}

CFixture* CShow::AppendFixture(CFixture* fixture)
{
    patchFixtArray.append(fixture);
    if (fixture->bInvPan || fixture->bInvTilt)
    {
        invertFixtArray.append(fixture);
        bInvertFixt = true;
    }
    return fixture;
}

CFixture* CShow::AddFixture(int address, int universe, int id, int matrixId, const QString& name,
                            CFixtureProfile* profile, bool invPan, bool invTilt, std::nullptr_t)
{
    return AppendFixture(
        new CFixture(address, universe, id, matrixId, name, profile, invPan, invTilt, false, QPoint()));
}

CMatrix* CShow::AddMatrix(CFixtureProfile* profile, int id, int sizeX, int sizeY, std::nullptr_t)
{
    CMatrix* matrix = new CMatrix(profile, id, sizeX, sizeY, false, QPoint());
    matrixArray.append(matrix);
    return matrix;
}
