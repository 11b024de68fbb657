#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class CScene;

// The largest scene of the 2-D view, in scene units a side.
constexpr int MAX_SCENE_SIZE = 10000;

// The settings of the 2-D view that the show keeps and saves.
struct CFixtViewParams
{
    QRect sceneRect;
    float fZoom = 1.0f;
    bool bMoveLocked = false;
    bool bDrawGrid = false;
    bool bMagnetGrid = false;
    bool bDrawImageBack = false;
    QColor clrBack = Qt::white;
    QString strImageBack;
    int nImageMode = 0;
};

// The show never calls a window: everything it has to tell the windows, and the little it has to
// ask them, goes through this one interface. The main window implements it and forwards each report
// to the panels that show that state; tests install a recording one. All calls come on the GUI
// thread.
class CShowListener
{
public:
    virtual ~CShowListener() = default;

    // Playback in the editor started: `program` tells whether a program plays; `ms` is the play
    // position for the toolbar clock.
    virtual void StartPlaying(bool program, int ms) = 0;
    // Playback in the editor ended.
    virtual void StopPlaying() = 0;
    // The play position of the toolbar clock, after every tick in the editor.
    virtual void UpdatePlayTime(int ms) = 0;
    // In the editor: the playing scene moved to another step or began a new pass; the steps panel
    // of the active list selects the scene's current step.
    virtual void UpdateCurStep() = 0;
    // In the editor: playback jumped; the active list selects the show's current scene.
    virtual void UpdateCurScene() = 0;

    // On the live board: a scene (programs false) or program (programs true) jumped from one entry
    // to another.
    virtual void LiveJump(bool programs, CScene* from, CScene* to) = 0;
    // On the live board: the main scene (programs false) or a program stopped; null for every one.
    virtual void LiveStopPlaying(bool programs, CScene* scene) = 0;

    // The show was replaced (new or loaded): every panel rebuilds from it.
    virtual void UpdateShow() = 0;
    // The show is about to delete everything it holds, to be renewed or read from a file: panels
    // drop their pointers into it now, since questions and messages may come before UpdateShow.
    virtual void ReleaseShow() {}
    // A question or a warning is about to be asked while a show opens: the splash screen goes first,
    // or the box would sit under it and take no input.
    virtual void RestoreSplashScreen() {}
    // The fixture selection summary changed.
    virtual void UpdateSelection() = 0;
    // The work levels changed: faders, presets and the 2-D view follow.
    virtual void UpdateDmxLevels() = 0;
    // The active channels of the current program changed.
    virtual void UpdateActivChannels() = 0;
    // The work levels changed under the 2-D view only (it repaints in live colours).
    virtual void UpdateViewLevels() = 0;
    // An effect preview starts or stops: the 2-D view draws live levels meanwhile.
    virtual void StartViewPlaying() = 0;
    virtual void StopViewPlaying() = 0;
    // The show was edited.
    virtual void SetModified() = 0;

    // The programs tab is the active list.
    virtual bool IsProgramsMode() const = 0;
    // Fills params from the 2-D view; false when there is no view.
    virtual bool GetFixtViewParams(CFixtViewParams& params) const = 0;
};
