#pragma once

#include "model/deviceconfig.h"
#include "model/dmxbuffer.h"
#include "model/groupshortcut.h"
#include "model/livedmxchan.h"
#include "model/liveoptions.h"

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
class CMatrix;
class CMatrixItem;
class CPlayScene;
class CScene;
class CShowListener;
class CStep;
class QFile;
class QIODevice;
struct CShowFileState;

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

private:
    // The sections of a show file, each on the document's cursor.
    void WriteParams(CGlowTamerFile& doc);
    void WritePatch(CGlowTamerFile& doc);
    void WriteFixture(CGlowTamerFile& doc, CFixture* fixture);
    void WriteScenes(CGlowTamerFile& doc, bool programs, CShowFileState& state);
    void WriteTrigger(CGlowTamerFile& doc, CScene* scene);
    void WriteStep(CGlowTamerFile& doc, CStep* step, bool& first, CShowFileState& state);
    void WriteGroups(CGlowTamerFile& doc);
    void ReadParams(CGlowTamerFile& doc, CShowFileState& state);
    bool ReadPatch(CGlowTamerFile& doc, CShowFileState& state);
    CFixture* ReadFixture(CGlowTamerFile& doc, CFixtureProfile* profile, CShowFileState& state);
    void ReadScenes(CGlowTamerFile& doc, bool programs, CShowFileState& state);
    void ReadTrigger(CGlowTamerFile& doc, CScene* scene);
    void ReadStep(CGlowTamerFile& doc, CScene* scene, CStep* step, bool& first, CShowFileState& state);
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

    CShowListener* m_pListener = nullptr;
    std::vector<std::array<uchar, DMX_UNIVERSE_SIZE>> m_dmxBuffers; // work, output, target
    std::vector<uchar*> m_dmxTables;                                // the three pointer tables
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
