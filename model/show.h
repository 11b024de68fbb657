#pragma once

#include "model/flagguard.h"
#include "model/deviceconfig.h"
#include "model/dmxbuffer.h"
#include "model/groupshortcut.h"
#include "model/livedmxchan.h"
#include "model/liveoptions.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

#include <array>
#include <cstddef>
#include <vector>

class CFixture;
class CFixtureItem;
class CGlowTamerFile;
class CFixtureProfile;
class CGTChannel;
class CMatrix;
class CMatrixItem;
class CPlayScene;
class CScene;
class CShowListener;
class CStep;
class QFile;
class QIODevice;
struct CShowFileState;
struct CShowTextPart;
class CXmlElement;

// Seven colours that tell the stand-alone memory scenes apart.
extern const QColor saClrArray[7];

// The one show of the program: it owns every object of the show (scenes, programs, patched and
// virtual fixtures, matrices, profiles, groups, clipboard), the interface configuration, the live
// options, the remote channel overrides, the 2-D view settings, and the per-universe DMX buffers
// where playback and editing meet. Reached everywhere through pShow.
class CShow
{
public:
    CShow();
    CShow(const CShow&) = delete;
    CShow& operator=(const CShow&) = delete;
    ~CShow();

    // The windows hear of the show through one listener (not owned); without one, reports go
    // nowhere and questions get neutral answers.
    void SetListener(CShowListener* listener);
    CShowListener* Listener() const;

    // Show files (showfile.cpp). Save writes the zipped UTF-16 form; the path form goes through a
    // temporary file, so a failed save returns false and leaves the old file as it was. Open empties
    // the show and reads the file in the form its suffix calls for; when the file cannot be used it
    // returns false, leaves an empty show and clears path (the caller's current file name), so that a
    // later save cannot put the empty show over the file.
    bool Save(const QString& path);
    bool Save(QIODevice* device);
    bool Open(QFile* file, QString& path);
    void WriteShow(CGlowTamerFile& doc);
    bool ReadShow(CGlowTamerFile& doc);
    // Why the last Open failed, in plain words for the error box; empty after one that succeeded.
    QString strOpenError;

    // The most a show file may hold. A file past one of them is refused, with the limit named,
    // before anything of it is built: each scene, step and fixture costs memory and time.
    static constexpr int MaxScenes = 65536;
    static constexpr int MaxPrograms = 65536;
    static constexpr int MaxSteps = 4194304; // in all scenes and programs together
    static constexpr int MaxFixtures = 65536;
    static constexpr int MaxMatrices = 16384;
    static constexpr int MaxGroups = 4096;

private:
    // The sections of a show file, each on the document's cursor.
    void WriteParams(CGlowTamerFile& doc);
    void WritePatch(CGlowTamerFile& doc);
    void WriteFixture(CGlowTamerFile& doc, CFixture* fixture);
    void WriteScenes(CGlowTamerFile& doc, bool programs, CShowFileState& state);
    // A scene goes to a CGlowTamerFile, or straight to a CShowTextWriter, through the same builders.
    template <class Doc> void WriteScene(Doc& doc, CScene* scene, bool programs, CShowFileState& state);
    template <class Doc> void WriteTrigger(Doc& doc, CScene* scene);
    template <class Doc> void WriteStep(Doc& doc, CStep* step, bool& first, CShowFileState& state);
    // The file's bytes: the text written without its tree, and deflated, on the writer threads.
    QByteArray WriteShowZip();
    // One writer thread's piece of that text: parts first to last (not included).
    void WriteTextPiece(QString& text, const std::vector<CShowTextPart>& parts, size_t first, size_t last,
                        const CGlowTamerFile& head, const CGlowTamerFile& tail);
    void PrepareWrite();
    void WriteGroups(CGlowTamerFile& doc);
    void ReadParams(CGlowTamerFile& doc, CShowFileState& state);
    bool ReadPatch(CGlowTamerFile& doc, CShowFileState& state);
    // One "GTFixtures" group of the patch: its library's profile, its matrix, its fixtures.
    void ReadFixtureGroup(CGlowTamerFile& doc, CXmlElement* group, CXmlElement* library,
                          CShowFileState& state);
    // The patch needs more universes than the program was started with: the user may have the count
    // raised for the next start, and strOpenError says why the show was not opened.
    void RefusePatchUniverses(int largestUniverse);
    bool CheckCounts(CGlowTamerFile& doc);
    CFixture* ReadFixture(CGlowTamerFile& doc, CFixtureProfile* profile, CShowFileState& state);
    void ReadScenes(CGlowTamerFile& doc, bool programs, CShowFileState& state);
    // The values of a scene element that scenes and programs share, on the cursor.
    void ReadSceneParams(CGlowTamerFile& doc, CScene* scene);
    // A program's active channels, from its "GTActivUniverses".
    void ReadActivUniverses(CGlowTamerFile& doc, CXmlElement* element, CScene* scene);
    void ReadSteps(CGlowTamerFile& doc, CXmlElement* element, CScene* scene, CShowFileState& state);
    // Jump indexes of the scenes read become scenes.
    void ResolveJumps();
    void ReadTrigger(CGlowTamerFile& doc, CScene* scene);
    void ReadStep(CGlowTamerFile& doc, CScene* scene, CStep* step, bool& first, CShowFileState& state);
    // A step's levels in either form: "SData" (a list of ids that later steps may share, and the
    // levels of them all in one compressed text) or the older "GTStepFixts".
    void ReadStepData(CGlowTamerFile& doc, CXmlElement* data, CScene* scene, CShowFileState& state);
    void ReadStepIds(const QString& text, CShowFileState& state);
    void ReadStepFixts(CGlowTamerFile& doc, CXmlElement* element, CScene* scene, CShowFileState& state);
    void ReadGroups(CGlowTamerFile& doc, CShowFileState& state);

public:
    // Allocates, for n universes, the used flags, the work, output and target buffers and the
    // virtual-fixture table; clears the flags, the work and the output buffers.
    void InitDmxArrays(int n);
    // Empties the show.
    void Release();
    // An empty show, and the panels told.
    void New();
    // Clears the selection summary, sorts the patch when asked, and recomputes the used universes.
    void UpdateShow(bool sort);
    // Clears the work buffer of every used universe.
    void ResetDmxLevels();
    // Sorts the patch by universe, then address, keeping the order of equal places.
    void SortFixtArray();

    // The virtual fixture of a raw DMX channel, created on first use; null outside the universes
    // and addresses of the buffers.
    CFixture* GetVirtualFixture(int address, int universe);

    // A new scene (program) at index of its list, made the current scene.
    CScene* AddScene(int index, const QString& name);
    CScene* AddProgram(int index, const QString& name);
    // An existing object, turned into a scene (program) when it is not one; null does nothing.
    void AddScene(int index, CScene* scene);
    void AddProgram(int index, CScene* scene);

    // A fixture patched from the add-fixtures dialog, bound to its 2-D item.
    template <class Item>
    CFixture* AddFixture(int address, int universe, int id, int matrixId, const QString& name,
                         CFixtureProfile* profile, bool invPan, bool invTilt, Item* item);
    CFixture* AddFixture(int address, int universe, int id, int matrixId, const QString& name,
                         CFixtureProfile* profile, bool invPan, bool invTilt, std::nullptr_t);
    // A matrix made in the patch dialog, bound to its 2-D item.
    template <class Item>
    CMatrix* AddMatrix(CFixtureProfile* profile, int id, int sizeX, int sizeY, Item* item);
    CMatrix* AddMatrix(CFixtureProfile* profile, int id, int sizeX, int sizeY, std::nullptr_t);

    // Universes.
    // The highest used universe plus 1, never less than 4.
    int GetNbUniversesUsed() const;
    // The end (address + channel count) of the last patched fixture of the universe; 0 without one.
    int GetMaxChannel(int universe) const;
    bool IsAddrFree(int address, int universe) const;

    // Scenes and programs.
    // A scene (program) plays when its first pass lasts, or when it loops over a pass that lasts.
    static bool IsPlayable(const CScene* scene);
    // Takes the entry out of its list (deleting it when asked); the scenes that jumped to a removed
    // scene lose their jump and jumpsChanged is set. False for an index out of range.
    bool RemoveScene(int index, bool& jumpsChanged, bool destroy);
    bool RemoveProgram(int index, bool destroy);
    // A scene may only jump to a scene of the list: a jump to anything else (a removed scene, the
    // clipboard's own scene) is cleared. True when it was.
    bool CheckJumpScene(CScene* scene);
    CScene* GetScene(const QString& name) const;
    // The name, or the name with "_copy_N" added when the list already has it.
    QString GetSceneName(const QString& name) const;
    QString GetProgramName(const QString& name) const;
    // Gives the entry the first live-board cell that no other entry of its list holds.
    void InitScenePos(int index);
    void InitProgramPos(int index);
    int GetNbLiveScenes() const;
    int GetNbLivePrograms() const;
    // Jump targets as list indexes before saving, and back to pointers after loading.
    void UpdateScenesIndexes();
    void SetJumpScenes();
    // Keeps the scene's shortcut and MIDI trigger its own: other scenes sharing them lose them (or
    // have their control-change range cut back); their list positions are appended to changed.
    void CheckFreeTriggers(CScene* scene, QList<int>& changed);

    // Fixtures.
    // Takes the patched fixtures out of the show and deletes them; their step levels stay as raw
    // channel levels. With fromMatrices, their matrices lose them too (an emptied matrix goes).
    void RemoveFixtures(QList<CFixture*>& fixtures, bool fromMatrices);
    CFixture* GetFixtureFromID(int id) const;
    // After fixtures were patched where steps held raw channel levels.
    void PatchFixturesOnFreeSpaces(QList<CFixture*>& fixtures);
    // After fixtures moved: the programs move their driven channels with them.
    void UpdateAddresses(QList<int>& oldUniverses, QList<int>& oldAddresses, QList<int>& newUniverses,
                         QList<int>& newAddresses, QList<int>& counts);
    bool HasWChannel() const;
    // Whether exactly this group of fixtures and beams is selected.
    bool AllSelected(QList<CFixture*>& fixtures, QList<CSelectedBeam>& beams) const;
    // Takes the settings of the 2-D view and the places of the fixtures and matrices, to be saved.
    void GetFixtViewParams();

    // Matrices.
    void RemoveMatrix(CMatrix* matrix);
    CMatrix* GetMatrixFromID(int id) const;

    // Profiles.
    QString GetFreeProfilePath() const;

    // Groups.
    // Stores the selection under a key of the key map.
    void AddGroupShortCut(const QString& keyName);
    void RemoveGroupShortCut(const QString& keyName);
    void SetGroupShortCut(CGroupShortCut* group, const QString& keyName);

    // Stand-alone memory scenes: scenes with the memory flag and at least one step.
    int GetNbSaMemScenes() const;
    CScene* GetSaMemScene(int n) const;
    CScene* GetSaNoMemScene(int n) const;
    CScene* GetSaScene(int n) const;
    int GetSaMemSceneIndex(CScene* scene) const;
    int GetNextSaMemSceneIndex(CScene* scene) const;
    QColor GetSaSceneColor(int n) const;
    QColor GetSaSceneColor(CScene* scene) const;

    // Remote channel overrides: sets (on) or removes the override of one channel; a channel
    // outside the buffers is refused. Clearing drops them all.
    bool SetLiveDmxChan(int universe, int address, int level, bool on);
    void ClearLiveDmxChans();
    // The output level of one channel back to its work level, as if no override had been there.
    void RestoreOutputLevel(int universe, int address);

    // Playback.
    // One tick of ms elapsed milliseconds.
    void OnTimer(int ms);
    // Starts the current scene (program): in the editor from its selected step, on the live board
    // from its first step. False when there is none or it does not play.
    bool StartPlaying(bool program, bool live);
    // Queues a stop of the scene's play instance (null: of everything) for the next tick.
    void StopPlaying(CScene* scene, bool live);
    void StopPlayingTimer();
    // True when nothing plays any more.
    bool StopPlayingScene(CScene* scene);
    void JumpScene(CScene* scene, bool programs, bool live);
    void NextScene(CScene* scene, bool programs, bool live);
    void PreviousScene(CScene* scene, bool programs, bool live);
    void JumpPlaying(CScene* from, bool programs, bool live);
    void MoveToScene(CScene* scene, bool programs, bool live, int direction);
    void PlayEdit(CPlayScene* play, int ms);
    void PlayLive(CPlayScene* play, int ms, bool program);
    void PlayScene(CPlayScene* play, CStep* step);
    void WriteFadingDmxLevels(CPlayScene* play, CStep* step, float x);
    void WriteAllFadingDmxLevels(CPlayScene* play, CStep* step, float x);
    void WriteActivFadingDmxLevels(CPlayScene* play, CStep* step, float x);
    void WriteFixtureFadingDmxLevels(CFixture* fixture, CPlayScene* play, float x, bool onlyActive);
    void WriteVirtualFixtFadingDmxLevels(CFixture* fixture, CPlayScene* play, float x, bool onlyActive);
    // The clock advance for ms elapsed, and how far a fade looks ahead, at a live speed.
    static int GetSpeedAdvance(int ms, int speed);
    static int GetLookAhead(int speed);

    // Output stage.
    // Builds the output buffers: work levels, pan/tilt inversion, remote overrides.
    void WriteDmxLevels();
    // Opens every fixture in full white in the work buffers.
    void WriteBeamOn();

    // Level editing. Every edit is ignored while bLevelsBusy is set.
    void UpdateChannelLevel(int universe, int address, uchar level);
    void UpdateFixtChannelLevel(CFixture* fixture, CGTChannel* channel, uchar level);
    void UpdatePresetLevels(CGTChannel* channel, uchar level);
    void UpdateColorPresetLevels(uchar r, uchar g, uchar b, uchar w);
    void UpdatePanTiltPresetLevels(uchar pan, uchar tilt, uchar panFine, uchar tiltFine);
    void UpdateCommonDimmerLevels(uchar level, bool master);
    void UpdatePanTiltEffectLevels(uchar pan, uchar tilt, uchar panFine, uchar tiltFine);
    // Rewrites the work buffers from the current step when asked, then refreshes the level views.
    void UpdateDmxLevels(bool rewrite);
    void SetDefaultDmxLevels(bool colorFull, bool panTiltCentre, bool masterDimmer);
    // Activation of the channels of the current program.
    void SetSelectedPanTiltActivMode(int which, bool on);
    void SetSelectedColorActivMode(int which, bool on);
    void ResetSelectedChannelsActivMode(int channel);
    // Every dimmer (master dimmer with master) of every selected fixture, each at its own index in
    // its own profile, leaves the current program and goes to 0.
    void ResetSelectedDimmersActivMode(bool master);
    void ResetChannelActivMode(CFixture* fixture, int channel);
    void ResetChannelActivMode(int universe, int address);
    // Marks a channel that a fader just wrote active in the current program, with its 16-bit
    // partner and, for a colour channel, its colour group: a level of 0 is held by the program too.
    void SetChannelActivMode(CFixture* fixture, int channel);
    void SetChannelActivMode(int universe, int address);
    // The selection summary, then the panels told.
    void UpdateSelection();
    void UpdateActivMode();
    bool OnlyMatrixIsSelected() const;
    void StartEffectPlaying();
    void StopEffectPlaying();

    // Holds bLevelsBusy for its lifetime and gives it back its previous value, so that a refresh
    // of the panels inside a playing show never clears the flag that playback set.
    class CLevelsBusyGuard : public CFlagGuard
    {
    public:
        explicit CLevelsBusyGuard(CShow* show) : CFlagGuard(show->bLevelsBusy) {}
    };

    CScene* pCurScene;
    CPlayScene* pPlayScene;              // owned
    QList<CPlayScene*> playProgramArray; // owned
    bool bStopRequest;
    bool bStopLive;
    QList<CScene*> stopSceneArray;
    bool bInvertFixt;
    QList<CFixture*> invertFixtArray; // not owned
    bool bPlaying;
    bool bPause;
    bool bLevelsBusy;
    bool bEffectColor;
    bool bEffectDimmer;
    bool bEffectPanTilt;
    bool bEffectMode;
    bool bEffectPlaying;
    liveOptions liveOpt;
    int nNbUniverses;
    int nDefaultStartScene;
    CScene* pDefaultStartScene;
    CScene* pClipboardScene;                                                // owned
    QList<CStep*> clipboardStepArray;                                       // owned
    QList<bool> usedUniverseArray;                                          // per universe
    uchar** workDmxArray;                                                   // per universe, 512 bytes each
    uchar** outDmxArray;                                                    // per universe, 512 bytes each
    uchar** targetDmxArray;                                                 // per universe, 512 bytes each
    std::vector<std::array<CFixture*, DMX_UNIVERSE_SIZE>> virtualFixtTable; // per universe and address
    // Selection summary.
    bool bSelColor;
    bool bSelPanTilt;
    bool bSelSameProfile;
    bool bSelCMY;
    bool bSelWhite;
    bool bSelPanTilt16;
    bool bSelDimmer;
    bool bSelMasterDimmer;
    CFixture* pSelFixture;
    CFixtureProfile* pSelProfile;
    int selActivModes[8];
    QList<CScene*> sceneArray;               // owned
    QList<CScene*> programArray;             // owned
    QList<CFixture*> patchFixtArray;         // owned
    QList<CFixture*> virtualFixtArray;       // owned, in creation order
    QList<CMatrix*> matrixArray;             // owned
    QList<CFixture*> selFixtArray;           // not owned
    QList<CMatrix*> selMatrixArray;          // not owned
    QList<CFixtureProfile*> profileArray;    // owned
    QList<CFixtureProfile*> newProfileArray; // not owned
    QList<CGroupShortCut*> groupArray;       // owned
    QList<DeviceConfig> dmxConfigArray;
    QList<LiveDmxChan> liveDmxChanArray;
    bool bLiveDmxChanBusy;
    bool bSceneMoveLocked;
    bool bSceneDrawGrid;
    bool bSceneMagnetGrid;
    bool bSceneDrawImageBack;
    float fSceneZoom;
    QRect sceneRect;
    QColor clrSceneBack;
    QString strSceneImageBack;
    int nSceneImageMode;

private:
    CFixture* AppendFixture(CFixture* fixture);
    // Deletes the play instances of a scene that leaves the show and forgets its queued stops.
    void ForgetPlayingScene(CScene* scene);
    CPlayScene* NewPlayScene(CScene* scene);
    void DeletePlayPrograms(CScene* scene);
    void ReportCurStep();
    QString GetFreeName(const QList<CScene*>& list, const QString& name) const;
    void InitPos(QList<CScene*>& list, int index);
    int CountLive(const QList<CScene*>& list) const;
    void SetActivMode(int universe, int address, bool on);
    // Sets one driven channel of the current program; a change marks the show modified.
    void ChangeActivChannel(int universe, int address, bool on);
    void SetDefaultFixtureLevels(CFixture* fixture, bool colorFull, bool panTiltCentre, bool masterDimmer);

    // One channel to fade: an 8-bit channel, or the coarse byte of a 16-bit pair with its fine
    // byte (-1 without). Worked out from the patch once, not on every tick.
    struct CFadeOp
    {
        qint16 universe;
        qint16 address;
        qint16 fine;
    };
    void AppendFadeOps(const CFixture* fixture, std::vector<CFadeOp>& ops) const;
    void WriteFadeOps(const std::vector<CFadeOp>& ops, CPlayScene* play, float x, bool onlyActive);
    // The patch changed: the fades of the scenes are worked out again before the next one.
    void InvalidateFadeOps() { m_bFadeOpsValid = false; }

    CShowListener* m_pListener = nullptr;
    std::vector<std::array<uchar, DMX_UNIVERSE_SIZE>> m_dmxBuffers; // work, output, target
    std::vector<uchar*> m_dmxTables;                                // the three pointer tables
    qint64 m_nTick = 0;             // ticks played, to tell the instances a tick started from those it made
    std::vector<CFadeOp> m_fadeOps; // every channel of every virtual, then patched fixture
    bool m_bFadeOpsValid = false;
    std::vector<CFadeOp> m_fixtureOps; // the channels of one fixture, reused
};

// The show of the program, held by the main window.
extern CShow* pShow;

// Implementation of the item-bound operations: the item's type is complete where they are called.
#include "model/fixture.h"
#include "model/matrix.h"

template <class Item>
CFixture* CShow::AddFixture(int address, int universe, int id, int matrixId, const QString& name,
                            CFixtureProfile* profile, bool invPan, bool invTilt, Item* item)
{
    return AppendFixture(new CFixture(address, universe, id, matrixId, name, profile, invPan, invTilt, item));
}

template <class Item>
CMatrix* CShow::AddMatrix(CFixtureProfile* profile, int id, int sizeX, int sizeY, Item* item)
{
    CMatrix* matrix = AddMatrix(profile, id, sizeX, sizeY, nullptr);
    matrix->SetItem(item);
    return matrix;
}
