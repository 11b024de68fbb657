#include "model/show.h"

#include "files/keymap.h"
#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "model/fixtureprofile.h"
#include "model/matrix.h"
#include "model/playscene.h"
#include "model/scene.h"
#include "model/showlistener.h"
#include "model/step.h"

#include <QHash>

#include <algorithm>

// The global show; it stays null until something assigns it.
CShow* pShow = nullptr;

// Seven stand-alone scene colours, picked by an index taken modulo 7 in GetSaSceneColor.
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
    // With no window there are no program views, so the show behaves as if it is in scene mode.
    bool IsProgramsMode() const override { return false; }
    // Returning false makes CShow::GetFixtViewParams leave every scene-view field as it is.
    bool GetFixtViewParams(CFixtViewParams&) const override { return false; }
};

// A single shared instance, returned by Listener() whenever m_pListener is null.
CSilentShowListener g_silentListener;
} // namespace

// Four universes are assumed, but no buffers exist yet: workDmxArray stays null until
// InitDmxArrays runs, so ResetDmxLevels does nothing before then.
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
    // Release deletes everything the show owns.
    Release();
}

void CShow::SetListener(CShowListener* listener)
{
    // Passing nullptr switches back to the silent listener. The show only stores the pointer;
    // nothing here deletes it.
    m_pListener = listener;
}

CShowListener* CShow::Listener() const
{
    return m_pListener ? m_pListener : &g_silentListener;
}

// Fade operations are dropped first because the buffers they may point into are about to be
// replaced.
void CShow::InitDmxArrays(int n)
{
    InvalidateFadeOps();
    // A negative count becomes 0; the three table pointers then coincide and no universe has a
    // buffer.
    nNbUniverses = qMax(0, n);
    usedUniverseArray = QList<bool>(nNbUniverses, false);
    // There are three buffers of DMX_UNIVERSE_SIZE bytes per universe, all zeroed, held in one
    // vector. For n = 2 the tables are [work0, work1, out0, out1, target0, target1].
    m_dmxBuffers.assign(size_t(nNbUniverses) * 3, std::array<uchar, DMX_UNIVERSE_SIZE>{});
    m_dmxTables.assign(size_t(nNbUniverses) * 3, nullptr);
    // Each table entry points into m_dmxBuffers and stays valid only until the next assign.
    for (size_t i = 0; i < m_dmxTables.size(); ++i)
        m_dmxTables[i] = m_dmxBuffers[i].data();
    workDmxArray = m_dmxTables.data();
    // Continuing the n = 2 example, outDmxArray is the table start plus 2 and targetDmxArray is
    // the start plus 4. The code then indexes each of them by universe.
    outDmxArray = workDmxArray + nNbUniverses;
    targetDmxArray = outDmxArray + nNbUniverses;
    // Steps may already hold virtual fixtures: they stay, and those that fit are found again.
    virtualFixtTable.assign(size_t(nNbUniverses), std::array<CFixture*, DMX_UNIVERSE_SIZE>{});
    // A virtual fixture whose universe or address no longer fits stays in virtualFixtArray, but it
    // gets no table slot.
    for (CFixture* fixture : virtualFixtArray)
    {
        if (GTDmxInRange(nNbUniverses, fixture->nUniverse, fixture->nAddress))
            virtualFixtTable[fixture->nUniverse][fixture->nAddress] = fixture;
    }
}

// Playback is torn down before the scenes it plays are deleted.
void CShow::Release()
{
    InvalidateFadeOps();
    // Nothing may play a scene that is about to go.
    delete pPlayScene;
    pPlayScene = nullptr;
    qDeleteAll(playProgramArray);
    playProgramArray.clear();
    // Only null entries of the stop list survive.
    stopSceneArray.removeIf([](const CScene* scene) { return scene != nullptr; });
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
    // The clipboard scene and steps were deleted above, so nothing can paste a scene or fixture
    // that is gone.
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
    // Rows are emptied but kept, so the universe count from InitDmxArrays survives a release.
    for (auto& row : virtualFixtTable)
        row.fill(nullptr);
    invertFixtArray.clear();
    bInvertFixt = false;
    dmxConfigArray.clear();
    liveDmxChanArray.clear();
    // This zeroes the work levels of universes still marked used; usedUniverseArray is not reset
    // here.
    ResetDmxLevels();
}

// The listener is told before the objects go. UpdateShow then finds empty fixture lists, so every
// universe ends up unused.
void CShow::New()
{
    Listener()->ReleaseShow();
    Release();
    UpdateShow(true);
    Listener()->UpdateShow();
}

// Clears the selection summary, optionally re-sorts the patch, then marks each universe that holds
// a patch or virtual fixture.
void CShow::UpdateShow(bool sort)
{
    InvalidateFadeOps();
    bSelColor = bSelPanTilt = bSelSameProfile = bSelCMY = false;
    bSelWhite = bSelPanTilt16 = bSelDimmer = bSelMasterDimmer = false;
    pSelFixture = nullptr;
    pSelProfile = nullptr;
    if (sort)
        SortFixtArray();
    usedUniverseArray.fill(false);
    auto mark = [this](const CFixture* fixture)
    {
        // A fixture on a universe outside usedUniverseArray is not marked.
        if (fixture->nUniverse >= 0 && fixture->nUniverse < usedUniverseArray.size())
            usedUniverseArray[fixture->nUniverse] = true;
    };
    for (const CFixture* fixture : patchFixtArray)
        mark(fixture);
    for (const CFixture* fixture : virtualFixtArray)
        mark(fixture);
}

// Only work buffers of used universes are zeroed; the out and target buffers are left alone.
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

// Insertion sort by universe, then address. Because of the <=, a fixture with the same key goes
// after the ones already placed, so equal keys keep their order. For example, (0,10)a, (0,1),
// (0,10)b becomes (0,1), (0,10)a, (0,10)b.
void CShow::SortFixtArray()
{
    InvalidateFadeOps();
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

// Note the argument order: address first. A fixture is created on first request and reused
// afterwards; the show owns it, and Release deletes it. Out-of-range input gives null.
CFixture* CShow::GetVirtualFixture(int address, int universe)
{
    if (!GTDmxInRange(int(virtualFixtTable.size()), universe, address))
        return nullptr;
    CFixture*& slot = virtualFixtTable[universe][address];
    if (!slot)
    {
        slot = new CFixture(address, universe);
        InvalidateFadeOps();
        virtualFixtArray.append(slot);
        if (universe < usedUniverseArray.size())
            usedUniverseArray[universe] = true;
    }
    return slot;
}

// The index is clamped: with three scenes, 99 appends at 3 and -1 inserts at 0. The new scene
// becomes the current one.
CScene* CShow::AddScene(int index, const QString& name)
{
    CScene* scene = new CScene(name, false);
    sceneArray.insert(std::clamp<qsizetype>(index, 0, sceneArray.size()), scene);
    pCurScene = scene;
    return scene;
}

CScene* CShow::AddProgram(int index, const QString& name)
{
    CScene* program = new CScene(name, true);
    programArray.insert(std::clamp<qsizetype>(index, 0, programArray.size()), program);
    pCurScene = program;
    return program;
}

// Takes an existing scene into the scene list, converting a program first; null is ignored.
void CShow::AddScene(int index, CScene* scene)
{
    if (!scene)
        return;
    if (scene->bProgram)
        scene->SwitchToScene();
    pCurScene = scene;
    sceneArray.insert(std::clamp<qsizetype>(index, 0, sceneArray.size()), scene);
}

// The mirror of the above: a plain scene is converted to a program before it is inserted.
void CShow::AddProgram(int index, CScene* scene)
{
    if (!scene)
        return;
    if (!scene->bProgram)
        scene->SwitchToProgram();
    pCurScene = scene;
    programArray.insert(std::clamp<qsizetype>(index, 0, programArray.size()), scene);
}

// A fixture with inverted pan or tilt is also listed in invertFixtArray, and bInvertFixt tells
// whether any such fixture exists.
CFixture* CShow::AppendFixture(CFixture* fixture)
{
    InvalidateFadeOps();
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
    // The fixture is created as non-virtual, at a default position.
    return AppendFixture(
        new CFixture(address, universe, id, matrixId, name, profile, invPan, invTilt, false, QPoint()));
}

CMatrix* CShow::AddMatrix(CFixtureProfile* profile, int id, int sizeX, int sizeY, std::nullptr_t)
{
    CMatrix* matrix = new CMatrix(profile, id, sizeX, sizeY, false, QPoint());
    matrixArray.append(matrix);
    return matrix;
}

// Never below 4; beyond that it is the highest used universe plus one. For example, if only
// universe 5 of 6 is used the result is 6; if only universe 1 is used it is 4.
int CShow::GetNbUniversesUsed() const
{
    int count = 4;
    for (int u = 4; u < usedUniverseArray.size(); ++u)
    {
        if (usedUniverseArray[u])
            count = u + 1;
    }
    return count;
}

// Returns one past the last patched channel of the universe, or 0 when it is empty. A fixture at
// 10 with 6 channels gives 16.
int CShow::GetMaxChannel(int universe) const
{
    int end = 0;
    for (const CFixture* fixture : patchFixtArray)
    {
        if (fixture->nUniverse == universe)
            end = qMax(end, fixture->nAddress + fixture->GetNbChannels());
    }
    return end;
}

// Only patch fixtures occupy addresses; virtual fixtures never block one.
bool CShow::IsAddrFree(int address, int universe) const
{
    for (const CFixture* fixture : patchFixtArray)
    {
        if (fixture->nUniverse == universe && address >= fixture->nAddress &&
            address < fixture->nAddress + fixture->GetNbChannels())
            return false;
    }
    return true;
}

// A scene is playable when its first pass has length, or when it has loop length and nLoops is not
// exactly 1. With nFirstLen 0 and nLoopLen 500, nLoops 1 is unplayable while 0 or 2 is playable.
bool CShow::IsPlayable(const CScene* scene)
{
    return scene && (scene->nFirstLen > 0 || (scene->nLoopLen > 0 && scene->nLoops != 1));
}

void CShow::ForgetPlayingScene(CScene* scene)
{
    // This is checked before anything is deleted, because afterwards there is no trace left of
    // what was playing.
    const bool played = (pPlayScene && pPlayScene->pScene == scene) ||
                        std::any_of(playProgramArray.begin(), playProgramArray.end(),
                                    [scene](const CPlayScene* play) { return play->pScene == scene; });
    if (pPlayScene && pPlayScene->pScene == scene)
    {
        delete pPlayScene;
        pPlayScene = nullptr;
    }
    DeletePlayPrograms(scene);
    stopSceneArray.removeAll(scene);
    if (pCurScene == scene)
        pCurScene = nullptr;
    // When that was the last thing playing, playback ends at the next tick as after a stop.
    if (played && bPlaying && !pPlayScene && playProgramArray.isEmpty())
        StopPlaying(nullptr, liveOpt.bLiveMode);
}

void CShow::DeletePlayPrograms(CScene* scene)
{
    // The loop walks backwards so that takeAt does not skip the entry that shifts into the freed
    // slot.
    for (qsizetype i = playProgramArray.size() - 1; i >= 0; --i)
    {
        if (playProgramArray[i]->pScene == scene)
            delete playProgramArray.takeAt(i);
    }
}

// jumpsChanged is only ever set to true, so the caller must start it at false. With destroy false,
// the scene leaves the list but is not deleted and its playback is not touched; the caller keeps
// it.
bool CShow::RemoveScene(int index, bool& jumpsChanged, bool destroy)
{
    if (index < 0 || index >= sceneArray.size())
        return false;
    CScene* removed = sceneArray[index];
    auto dropJump = [removed](CScene* scene)
    {
        // The removed scene's own jump is skipped here; for a cut scene, CheckJumpScene below
        // drops it if its target is gone.
        if (!scene || scene == removed || scene->pJumpScene != removed)
            return false;
        scene->pJumpScene = nullptr;
        scene->nJump = -1;
        scene->bAutoJump = false;
        return true;
    };
    for (CScene* scene : sceneArray)
    {
        if (dropJump(scene))
            jumpsChanged = true;
    }
    if (pDefaultStartScene == removed)
        pDefaultStartScene = nullptr;
    sceneArray.removeAt(index);
    // A pasted copy must not bring the jump back, nor a cut scene's jump to itself.
    CheckJumpScene(pClipboardScene);
    if (destroy)
    {
        ForgetPlayingScene(removed);
        delete removed;
    }
    return true;
}

// Programs carry no jumps, so only playback needs forgetting before deletion.
bool CShow::RemoveProgram(int index, bool destroy)
{
    if (index < 0 || index >= programArray.size())
        return false;
    CScene* removed = programArray.takeAt(index);
    if (destroy)
    {
        ForgetPlayingScene(removed);
        delete removed;
    }
    return true;
}

// Returns true only when a jump was cleared because its target is no longer in the scene list;
// null or jump-free scenes give false.
bool CShow::CheckJumpScene(CScene* scene)
{
    if (!scene || !scene->pJumpScene || sceneArray.contains(scene->pJumpScene))
        return false;
    scene->pJumpScene = nullptr;
    scene->nJump = -1;
    scene->bAutoJump = false;
    return true;
}

CScene* CShow::GetScene(const QString& name) const
{
    for (CScene* scene : sceneArray)
    {
        if (scene->strName == name)
            return scene;
    }
    return nullptr;
}

// Appends _copy_N with the first free N. If "Intro" and "Intro_copy_1" are taken, the result is
// "Intro_copy_2".
QString CShow::GetFreeName(const QList<CScene*>& list, const QString& name) const
{
    auto used = [&list](const QString& candidate)
    {
        return std::any_of(list.begin(), list.end(),
                           [&candidate](const CScene* scene) { return scene->strName == candidate; });
    };
    if (!used(name))
        return name;
    for (int n = 1;; ++n)
    {
        const QString candidate = name + QStringLiteral("_copy_%1").arg(n);
        if (!used(candidate))
            return candidate;
    }
}

QString CShow::GetSceneName(const QString& name) const
{
    return GetFreeName(sceneArray, name);
}

QString CShow::GetProgramName(const QString& name) const
{
    return GetFreeName(programArray, name);
}

// Finds the lowest live-board cell no other entry in the list holds. Out-of-range indexes do
// nothing.
void CShow::InitPos(QList<CScene*>& list, int index)
{
    if (index < 0 || index >= list.size())
        return;
    CScene* scene = list[index];
    // The cells the others hold, once: a pane of hundreds of new buttons stays quick to place.
    std::vector<bool> taken(list.size() + 1, false);
    for (const CScene* other : list)
    {
        if (other != scene && other->nPosition >= 0 && other->nPosition < int(taken.size()))
            taken[other->nPosition] = true;
    }
    // For example, others at 0, 1 and 3 in a list of four give position 2.
    scene->nPosition = int(std::find(taken.begin(), taken.end(), false) - taken.begin());
}

void CShow::InitScenePos(int index)
{
    InitPos(sceneArray, index);
}

void CShow::InitProgramPos(int index)
{
    InitPos(programArray, index);
}

int CShow::CountLive(const QList<CScene*>& list) const
{
    // Only entries flagged live that can actually play are counted.
    return int(std::count_if(list.begin(), list.end(),
                             [](const CScene* scene) { return scene->bLive && IsPlayable(scene); }));
}

int CShow::GetNbLiveScenes() const
{
    return CountLive(sceneArray);
}

int CShow::GetNbLivePrograms() const
{
    return CountLive(programArray);
}

// Refreshes nIndex, then turns each pJumpScene into its list index for saving.
void CShow::UpdateScenesIndexes()
{
    for (int i = 0; i < sceneArray.size(); ++i)
        sceneArray[i]->nIndex = i;
    QHash<const CScene*, int> indexes;
    for (int i = 0; i < sceneArray.size(); ++i)
        indexes.insert(sceneArray[i], i);
    // A target outside the list (a cut scene) is no jump.
    for (CScene* scene : sceneArray)
        scene->nJump = scene->pJumpScene ? indexes.value(scene->pJumpScene, -1) : -1;
}

// The reverse of the nJump step, after loading. An out-of-range nJump leaves pJumpScene unchanged.
void CShow::SetJumpScenes()
{
    for (CScene* scene : sceneArray)
    {
        if (scene->nJump >= 0 && scene->nJump < sceneArray.size())
            scene->pJumpScene = sceneArray[scene->nJump];
    }
}

// Takes any shortcut or MIDI trigger of scene away from every other scene and records each changed
// index.
void CShow::CheckFreeTriggers(CScene* scene, QList<int>& changed)
{
    if (!scene)
        return;
    for (int i = 0; i < sceneArray.size(); ++i)
    {
        CScene* other = sceneArray[i];
        if (other == scene)
            continue;
        if (other->nShortCut >= 0 && other->nShortCut == scene->nShortCut)
        {
            other->nShortCut = -1;
            other->strShortCut.clear();
            changed.append(i);
        }
        // Only scenes with a MIDI trigger of the same type, channel and number conflict.
        if (other->nMidiType <= 0 || other->nMidiType != scene->nMidiType ||
            other->ucMidiChannel != scene->ucMidiChannel || other->ucMidiNumber != scene->ucMidiNumber)
            continue;
        if (other->nMidiType == eMidiControlChange)
        {
            // Ranges that do not meet leave each other alone.
            if (other->ucMidiMax < scene->ucMidiMin || other->ucMidiMin > scene->ucMidiMax)
                continue;
            // Overlapping control-change ranges are trimmed. Take other 0-100 and scene 50-127:
            // other becomes 0-50. Other 100-127 with scene 0-110 becomes 110-127. A range lying
            // inside scene's range is dropped.
            if (other->ucMidiMin < scene->ucMidiMin)
                other->ucMidiMax = scene->ucMidiMin;
            else if (other->ucMidiMax > scene->ucMidiMax)
                other->ucMidiMin = scene->ucMidiMax;
            else
                other->nMidiType = eMidiNone;
        }
        else
            other->nMidiType = eMidiNone;
        // A dropped trigger is zeroed entirely and its display text is cleared.
        if (other->nMidiType == eMidiNone)
        {
            other->ucMidiChannel = other->ucMidiNumber = other->ucMidiMin = other->ucMidiMax = 0;
            other->strMidi.clear();
        }
        changed.append(i);
    }
}

// Removes patch fixtures from the scenes, programs, clipboard, groups, matrices and selection,
// then deletes them. Input not in the patch, null or repeated, is ignored.
void CShow::RemoveFixtures(QList<CFixture*>& fixtures, bool fromMatrices)
{
    // Only fixtures of the patch are ours to delete, each once.
    QList<CFixture*> removed;
    for (CFixture* fixture : fixtures)
    {
        if (fixture && patchFixtArray.contains(fixture) && !removed.contains(fixture))
            removed.append(fixture);
    }
    if (removed.isEmpty())
        return;
    InvalidateFadeOps();
    // Scenes are converted while the fixtures still exist.
    for (CScene* scene : sceneArray)
        scene->RemoveFixtures(removed);
    for (CScene* scene : programArray)
        scene->RemoveFixtures(removed);
    if (pClipboardScene)
        pClipboardScene->RemoveFixtures(removed);
    // Copied steps are converted as the scenes' steps are, so a paste brings back what the scenes
    // kept and never a fixture that is gone.
    for (CStep* step : clipboardStepArray)
        step->RemoveFixtures(removed, nullptr);
    // beamArray runs parallel to groupFixtArray, so the same index is removed from both. A group
    // left with no fixtures is deleted.
    for (qsizetype g = groupArray.size() - 1; g >= 0; --g)
    {
        CGroupShortCut* group = groupArray[g];
        for (qsizetype i = group->groupFixtArray.size() - 1; i >= 0; --i)
        {
            if (!removed.contains(group->groupFixtArray[i]))
                continue;
            group->groupFixtArray.removeAt(i);
            if (i < group->beamArray.size())
                group->beamArray.removeAt(i);
        }
        if (group->groupFixtArray.isEmpty())
            delete groupArray.takeAt(g);
    }
    for (CFixture* fixture : removed)
    {
        if (invertFixtArray.removeAll(fixture) > 0)
            bInvertFixt = !invertFixtArray.isEmpty();
        // Matrices are only touched when fromMatrices is set; a matrix left empty is unselected
        // and deleted.
        if (fromMatrices && fixture->nMatrixId >= 0)
        {
            for (qsizetype m = 0; m < matrixArray.size(); ++m)
            {
                CMatrix* matrix = matrixArray[m];
                if (matrix->nId != fixture->nMatrixId || !matrix->matrixFixtArray.contains(fixture))
                    continue;
                matrix->matrixFixtArray.removeOne(fixture);
                if (matrix->matrixFixtArray.isEmpty())
                {
                    selMatrixArray.removeAll(matrix);
                    matrixArray.removeAt(m);
                    delete matrix;
                }
                break;
            }
        }
        selFixtArray.removeAll(fixture);
        if (pSelFixture == fixture)
        {
            pSelFixture = nullptr;
            pSelProfile = nullptr;
        }
        patchFixtArray.removeOne(fixture);
        delete fixture;
    }
}

CFixture* CShow::GetFixtureFromID(int id) const
{
    for (CFixture* fixture : patchFixtArray)
    {
        if (fixture->nId == id)
            return fixture;
    }
    return nullptr;
}

// Only scenes and programs are updated; the clipboard is not.
void CShow::PatchFixturesOnFreeSpaces(QList<CFixture*>& fixtures)
{
    if (fixtures.isEmpty())
        return;
    for (CScene* scene : sceneArray)
        scene->PatchFixturesOnFreeSpaces(fixtures);
    for (CScene* scene : programArray)
        scene->PatchFixturesOnFreeSpaces(fixtures);
}

// Only programs keep active-channel flags, so only they follow an address move. The lists run in
// parallel, one entry per moved block.
void CShow::UpdateAddresses(QList<int>& oldUniverses, QList<int>& oldAddresses, QList<int>& newUniverses,
                            QList<int>& newAddresses, QList<int>& counts)
{
    if (newAddresses.isEmpty())
        return;
    for (CScene* program : programArray)
        program->UpdateActivChannels(oldUniverses, oldAddresses, newUniverses, newAddresses, counts);
}

bool CShow::HasWChannel() const
{
    return std::any_of(patchFixtArray.begin(), patchFixtArray.end(),
                       [](const CFixture* fixture)
                       { return fixture->pProfile && fixture->pProfile->bWhite; });
}

// False when nothing is selected. Every given fixture must be selected, and beams are compared
// only over the shorter of the two beam lists. A fixture without a beams entry is checked for
// membership alone.
bool CShow::AllSelected(QList<CFixture*>& fixtures, QList<CSelectedBeam>& beams) const
{
    if (selFixtArray.isEmpty())
        return false;
    for (qsizetype i = 0; i < fixtures.size(); ++i)
    {
        CFixture* fixture = fixtures[i];
        if (!selFixtArray.contains(fixture))
            return false;
        if (i >= beams.size())
            continue;
        const qsizetype n = qMin(fixture->selBeamArray.size(), beams[i].size());
        for (qsizetype b = 0; b < n; ++b)
        {
            if (fixture->selBeamArray[b] != beams[i][b])
                return false;
        }
    }
    return true;
}

void CShow::GetFixtViewParams()
{
    CFixtViewParams params;
    // The silent listener answers false, so without a window nothing here changes.
    if (!Listener()->GetFixtViewParams(params))
        return;
    sceneRect = params.sceneRect;
    fSceneZoom = params.fZoom;
    bSceneMoveLocked = params.bMoveLocked;
    bSceneDrawGrid = params.bDrawGrid;
    bSceneMagnetGrid = params.bMagnetGrid;
    clrSceneBack = params.clrBack;
    bSceneDrawImageBack = params.bDrawImageBack;
    strSceneImageBack = params.strImageBack;
    nSceneImageMode = params.nImageMode;
    // Each fixture's matrix is found by its id, the first matrix of the list holding it.
    QHash<int, CMatrix*> matrices;
    for (CMatrix* matrix : matrixArray)
    {
        if (!matrices.contains(matrix->nId))
            matrices.insert(matrix->nId, matrix);
        matrix->ptPos = matrix->GetPos();
    }
    for (CFixture* fixture : patchFixtArray)
    {
        CMatrix* matrix = fixture->nMatrixId >= 0 ? matrices.value(fixture->nMatrixId) : nullptr;
        fixture->ptPos = matrix ? matrix->GetFixturePos(fixture) : fixture->GetPos();
    }
}

// The matrix's fixtures stay in the patch; only the matrix and its selection entry go.
void CShow::RemoveMatrix(CMatrix* matrix)
{
    if (!matrix || !matrixArray.removeOne(matrix))
        return;
    selMatrixArray.removeAll(matrix);
    delete matrix;
}

CMatrix* CShow::GetMatrixFromID(int id) const
{
    for (CMatrix* matrix : matrixArray)
    {
        if (matrix->nId == id)
            return matrix;
    }
    return nullptr;
}

// Returns the first "Untitled<n>.vkp" that no loaded profile uses.
QString CShow::GetFreeProfilePath() const
{
    for (int n = 1;; ++n)
    {
        const QString path = QStringLiteral("Untitled%1.vkp").arg(n);
        const bool used =
            std::any_of(profileArray.begin(), profileArray.end(),
                        [&path](const CFixtureProfile* profile) { return profile->strPath == path; });
        if (!used)
            return path;
    }
}

// Binds the current selection and its beams to a key. Nothing happens with an empty selection or
// an unknown key name. An existing group for that key is overwritten.
void CShow::AddGroupShortCut(const QString& keyName)
{
    const QMap<QString, int>& keys = GTKeyMap();
    if (selFixtArray.isEmpty() || !keys.contains(keyName))
        return;
    CGroupShortCut* group = nullptr;
    for (CGroupShortCut* existing : groupArray)
    {
        if (existing->strKey == keyName)
        {
            group = existing;
            break;
        }
    }
    if (!group)
    {
        group = new CGroupShortCut;
        group->nKey = keys.value(keyName);
        group->strKey = keyName;
        qsizetype at = 0;
        // New groups are inserted in key-name order, after any with an equal name.
        while (at < groupArray.size() && groupArray[at]->strKey <= keyName)
            ++at;
        groupArray.insert(at, group);
    }
    group->groupFixtArray = selFixtArray;
    group->beamArray.clear();
    for (const CFixture* fixture : group->groupFixtArray)
        group->beamArray.append(fixture->selBeamArray);
}

void CShow::RemoveGroupShortCut(const QString& keyName)
{
    for (qsizetype g = 0; g < groupArray.size(); ++g)
    {
        if (groupArray[g]->strKey == keyName)
        {
            delete groupArray.takeAt(g);
            return;
        }
    }
}

// An unknown key name leaves the group with no key (-1 and empty text).
void CShow::SetGroupShortCut(CGroupShortCut* group, const QString& keyName)
{
    if (!group)
        return;
    const QMap<QString, int>& keys = GTKeyMap();
    const auto found = keys.constFind(keyName);
    if (found != keys.constEnd())
    {
        group->nKey = found.value();
        group->strKey = keyName;
    }
    else
    {
        group->nKey = -1;
        group->strKey.clear();
    }
}

namespace
{
// A stand-alone memory scene is a scene, not a program, flagged bMemory, with at least one step.
bool IsSaMemScene(const CScene* scene)
{
    return !scene->bProgram && scene->bMemory && !scene->stepArray.isEmpty();
}

// The n-th scene of the list that passes the test, or null.
template <class Test> CScene* NthScene(const QList<CScene*>& list, int n, Test test)
{
    // n is zero-based and counts only matches: n = 1 returns the second scene that passes the
    // test.
    if (n < 0)
        return nullptr;
    for (CScene* scene : list)
    {
        if (test(scene) && n-- == 0)
            return scene;
    }
    return nullptr;
}
} // namespace

int CShow::GetNbSaMemScenes() const
{
    return int(std::count_if(sceneArray.begin(), sceneArray.end(), IsSaMemScene));
}

CScene* CShow::GetSaMemScene(int n) const
{
    return NthScene(sceneArray, n, IsSaMemScene);
}

CScene* CShow::GetSaNoMemScene(int n) const
{
    return NthScene(sceneArray, n,
                    [](const CScene* scene) { return !scene->stepArray.isEmpty() && !IsSaMemScene(scene); });
}

CScene* CShow::GetSaScene(int n) const
{
    return NthScene(sceneArray, n, [](const CScene* scene) { return !scene->stepArray.isEmpty(); });
}

// Returns the 1-based number among memory scenes, or 0 for null or a non-memory scene.
int CShow::GetSaMemSceneIndex(CScene* scene) const
{
    if (!scene || !IsSaMemScene(scene))
        return 0;
    int number = 0;
    for (const CScene* entry : sceneArray)
    {
        if (IsSaMemScene(entry))
            ++number;
        if (entry == scene)
            return number;
    }
    return 0;
}

// Searches forward from the scene, wrapping round and skipping the scene itself. The result is the
// 1-based list position, not a memory number. With five scenes, the scene at 3 and the only memory
// scene at 1, it checks 4, 0, 1 and returns 2. An absent scene gives 0.
int CShow::GetNextSaMemSceneIndex(CScene* scene) const
{
    const qsizetype at = scene ? sceneArray.indexOf(scene) : -1;
    if (at < 0)
        return 0;
    const qsizetype n = sceneArray.size();
    for (qsizetype k = 1; k < n; ++k)
    {
        const qsizetype pos = (at + k) % n;
        if (IsSaMemScene(sceneArray[pos]))
            return int(pos) + 1;
    }
    return 0;
}

QColor CShow::GetSaSceneColor(int n) const
{
    // A negative n takes the first colour.
    return saClrArray[n < 0 ? 0 : n % 7];
}

QColor CShow::GetSaSceneColor(CScene* scene) const
{
    const qsizetype at = scene ? sceneArray.indexOf(scene) : -1;
    // The colour follows the scene's list position modulo 7; a scene not in the list gets the
    // first colour.
    return saClrArray[at < 0 ? 0 : at % 7];
}

// Adds, updates or removes a forced level for one channel; the level is clamped to 0-255.
// Out-of-range channels return false. Switching one off puts the work level back on the output.
bool CShow::SetLiveDmxChan(int universe, int address, int level, bool on)
{
    if (!GTDmxInRange(nNbUniverses, universe, address))
        return false;
    // Only the GUI thread touches the list; the flag keeps the output stage off it meanwhile.
    Q_ASSERT(!bLiveDmxChanBusy);
    bLiveDmxChanBusy = true;
    auto entry = std::find_if(liveDmxChanArray.begin(), liveDmxChanArray.end(),
                              [&](const LiveDmxChan& chan)
                              { return chan.sUniverse == universe && chan.sAddress == address; });
    if (on)
    {
        const uchar value = uchar(qBound(0, level, 255));
        if (entry != liveDmxChanArray.end())
            entry->ucLevel = value;
        else
            liveDmxChanArray.append(LiveDmxChan{short(address), short(universe), value});
    }
    else if (entry != liveDmxChanArray.end())
    {
        liveDmxChanArray.erase(entry);
        RestoreOutputLevel(universe, address);
    }
    bLiveDmxChanBusy = false;
    return true;
}

// Each forced channel gets its work level back before the list is emptied.
void CShow::ClearLiveDmxChans()
{
    Q_ASSERT(!bLiveDmxChanBusy);
    bLiveDmxChanBusy = true;
    for (const LiveDmxChan& chan : liveDmxChanArray)
        RestoreOutputLevel(chan.sUniverse, chan.sAddress);
    liveDmxChanArray.clear();
    bLiveDmxChanBusy = false;
}

// Copies the work level of one channel to the output, when both buffers exist and the channel is
// in range.
void CShow::RestoreOutputLevel(int universe, int address)
{
    // The output stage refreshes only the universes that fixtures use; a channel forced in another
    // one would keep its forced level after the override has gone.
    if (workDmxArray && outDmxArray && GTDmxInRange(nNbUniverses, universe, address))
        outDmxArray[universe][address] = workDmxArray[universe][address];
}
