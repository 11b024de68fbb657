#pragma once

#include <QPalette>
#include <QPointer>
#include <QRect>
#include <QString>

class CChannelsWnd;
class CDMXLevelsDlg;
class CEffectWnd;
class CEffectsWnd;
class CPresetsWnd;
class CProgramsWnd;
class CSceneKeyDlg;
class CScenesWnd;
class CStepsWnd;

// What the panels ask of the main window, declared below them so that no panel includes the main
// window: the main window implements it and tests install a small fake. The members are the
// window's state that the panels read and set directly; the services tell the window what happened
// in a panel, and the window passes it on to whoever shows that state. A panel of one folder
// reaches the others of its folder through the pointers here; the type of each pointer is only
// declared, so a panel uses one only when it may include that panel's header.
class CPanelHost
{
public:
    virtual ~CPanelHost() = default;

    // The show has unsaved changes.
    virtual void SetModified() = 0;
    // In programs mode, the activation marks of the faders of the shown tab again.
    virtual void UpdateActivChannels() = 0;
    // The DMX levels window closed.
    virtual void CloseDmxLevelsWnd() = 0;
    // The live board closed: the main window shows again.
    virtual void CloseLiveWnd() = 0;
    // The live board's "Close": the main window closes too (asking to save a modified show).
    virtual void CloseMainWnd() = 0;
    // The available desktop area of the screen that shows the main window.
    virtual QRect AvailableGeometry() const = 0;
    // A message of a long operation on the splash screen, shown until RestoreSplashScreen.
    virtual void ShowSplashScreen(const QString& message) = 0;
    virtual void RestoreSplashScreen() = 0;
    // The patch changed (the add-fixtures dialog was accepted): the stand-alone interfaces count
    // their channels again and the current scene or program list refreshes its selection.
    virtual void PatchChanged() = 0;
    // An effect editor opens (false) or closes (true): the commands that would leave it are
    // disabled meanwhile.
    virtual void EnableWindow(bool enable) = 0;
    // The effects window inserted steps into the current scene or program: the active list's length
    // again and its steps table refilled with row selected.
    virtual void EffectStepsAdded(int row) = 0;
    // An effect editor closed without rendering: the active steps table puts its selected steps'
    // levels back.
    virtual void RestoreStepsLevels() = 0;

    // The tool bar position code given to each panel when it is built.
    int nToolBarPosition = 4;
    // The palette of the theme; dialogs and lists copy it when they are built.
    QPalette themePalette;
    // Makes themePalette from the theme colour of the settings.
    void SetThemeColor(const QColor& color);
    // The row being dragged between the scene and program tables: source 0 none, 1 scene,
    // 2 program; index -1 none.
    int nDragSource = 0;
    int nDragIndex = -1;
    // The add-fixtures or fixture ID dialog is open: the tick neither plays nor touches the plan.
    bool bPatchDialogOpen = false;
    // The live board is open.
    bool bLiveMode = false;
    // The DMX levels window is shown; the live board takes it over while it is open.
    bool bDmxLevelsShown = false;
    QPointer<CDMXLevelsDlg> pDmxLevelsDlg;
    // The trigger dialog while the scene or program table runs it, for MIDI learn.
    QPointer<CSceneKeyDlg> pSceneKeyDlg;
    // The open effect editor, set and deleted by the effects window; while it is set the tick
    // previews the effect instead of playing the show.
    QPointer<CEffectWnd> pEffectWnd;

    // The panels; they go while the stand-alone page is shown, so every use checks for one.
    QPointer<CScenesWnd> pScenesWnd;
    QPointer<CStepsWnd> pSceneStepsWnd;
    QPointer<CProgramsWnd> pProgramsWnd;
    QPointer<CStepsWnd> pProgramStepsWnd;
    QPointer<CEffectsWnd> pEffectsWnd;
    QPointer<CPresetsWnd> pPresetsWnd;
    QPointer<CChannelsWnd> pChannelsWnd;
};

// The main window, set by its constructor before any panel exists; tests set their fake host.
extern CPanelHost* pMainWnd;
