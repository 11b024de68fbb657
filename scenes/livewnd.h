#pragma once

#include "model/scene.h"

#include <QDialog>
#include <QMap>

#include <functional>

class CColorWnd;
class CDimmerWnd;
class CLiveButtonsWnd;
class CLiveToolBarWnd;
class CSpeedWnd;
class QPushButton;
class QScrollArea;
struct SPRequest;

// The live board: the performance surface that takes the main window's place while a show is
// played live. It holds the scenes pane and the programs pane of big buttons, the master controls
// (colour, toolbar, dimmer, speed) and four window buttons; maps the keyboard, MIDI, smartphone and
// stand-alone inputs onto them; takes the DMX levels window over while open; and can lock the way
// back to the editor behind a password. Built once by the main window and reused.
class CLiveWnd : public QDialog
{
    Q_OBJECT

public:
    explicit CLiveWnd(QWidget* parent = nullptr);

    // full: the panes and controls shown, from the show and the settings. Always: the window mode.
    void Update(bool full);
    // Begins an opening: levels window over to the board, panes initialised, start mode applied.
    void Start();
    // Ends an opening; with ask, a locked board first asks for its password and stays open when
    // the answer is cancelled or wrong.
    void Close(bool ask);
    // Moves a shown DMX levels window onto the board (or, closing, back to the main window).
    void ShowDmxLevels();
    void UpdateLanguage();

    // Remote inputs.
    // kind: 1 note (value 1 on, 0 off), 2 control change (value), 3 program change.
    void MidiEvent(eMidiCmdType kind, int channel, int number, int value);
    void StartMidiScene(CScene* scene, int index, eMidiCmdType kind, int value);
    // A smartphone request of kind 0 to 3, as a copy of what the server received.
    void SmartPhoneEvent(int kind, const SPRequest& request);
    // The inputs one interface reported (0 none); each acts once when it changes to non-zero.
    void StandAloneTrigger(int device, uchar button, uchar remote, uchar contact);

    QScrollArea* pScenesArea = nullptr;
    QScrollArea* pProgramsArea = nullptr;
    CLiveButtonsWnd* pScenesWnd = nullptr;
    CLiveButtonsWnd* pProgramsWnd = nullptr;
    CColorWnd* pColorWnd = nullptr;
    CLiveToolBarWnd* pToolBarWnd = nullptr;
    CDimmerWnd* pDimmerWnd = nullptr;
    CSpeedWnd* pSpeedWnd = nullptr;
    QPushButton* pMinimizeButton = nullptr;
    QPushButton* pMaximizeButton = nullptr;
    QPushButton* pExitButton = nullptr;
    QPushButton* pCloseButton = nullptr;
    bool bScenes = false;
    bool bPrograms = false;
    bool bMaximized = true;

    // The last non-zero stand-alone inputs of each interface, kept across openings.
    struct SaMemories
    {
        uchar ucMemButton = 0;
        uchar ucMemRemote = 0;
        uchar ucMemContact = 0;
    };
    QMap<int, SaMemories> saMemories;

public slots:
    void OnMinimize();
    void OnMaximize();
    void OnQuit();
    void OnClose();
    // Every other way of leaving (the window manager's close, Escape of the dialog) asks too.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Keeps the focus rules for every child, also those added later, and ends number box edits.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The windowed board's place and size on a screen of that available area, within a window
    // manager's frame of those margins.
    QRect WindowedGeometry(const QRect& area, const QMargins& frame) const;
    // Places the windowed board again when the window manager has given it a new frame.
    void PlaceInFrame();
    // Focus policies of root and its children, so that the keys reach the board.
    void KeepKeysForTheBoard(QWidget* root);
    // Moves a shown DMX levels window to a new parent (the board, or the main window).
    void MoveDmxLevels(QWidget* parent);
    // After the board's window was made anew, shows its levels window in front of it again.
    void KeepDmxLevelsInFront();
    // Offers each entry of the scene (or program) list that has a button, with its index, to
    // match, which acts on it and tells whether it matched; with firstOnly the first match ends it.
    void ForEachMatch(const std::function<bool(CScene*, int)>& match, bool firstOnly, bool programs);
    // Stand-alone commands: stop the main playing scene, go to the previous one.
    void StopMainScene();
    void PreviousScene();
    // Starts (only) every scene with a button whose stand-alone trigger the input selects.
    void StartSaScenes(const std::function<bool(const CTrigger&)>& selected);

    // Set while the board hides itself, so that the hide is not taken for a user's close.
    bool bUpdating = false;
    // The available area the board was last placed on, and the margins of the window manager's
    // frame that the windowed board was last placed within.
    QRect rcPlacedOn;
    QMargins mgFrame;
};
