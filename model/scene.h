#pragma once

#include "model/dmxbuffer.h"
#include "model/trigger.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QTime>

#include <array>
#include <vector>

class CFixture;
class CStep;
class QPainter;
class QRect;

// The kind of a scene's MIDI trigger.
enum eMidiCmdType
{
    eMidiNone = 0,
    eMidiNote = 1,
    eMidiControlChange = 2,
    eMidiProgramChange = 3
};

// The size of a live-board button: 0 default (168 x 88), 1 small (168 x 48), 2 big (208 x 108).
enum eLiveButtonSize
{
    eLiveButtonDefault = 0,
    eLiveButtonSmall = 1,
    eLiveButtonBig = 2
};

// One flag per DMX channel of one universe.
using CChannelFlags = std::array<bool, DMX_UNIVERSE_SIZE>;

// An entry of the show's scene list or program list: its steps, how its loop plays and ends, how
// the live board shows and triggers it, its stand-alone trigger, and its own play clock. A program
// (bProgram) drives only its active channels and plays on top of the main scene.
class CScene
{
public:
    // The universe count comes from the show.
    CScene(const QString& name, bool program);
    // A copy under a new name, with copies of the steps and the active channels; no triggers,
    // position, selection or clock.
    CScene(const CScene& src, const QString& name);
    CScene(const CScene&) = delete;
    CScene& operator=(const CScene&) = delete;
    ~CScene();

    // Deletes the steps and frees the flag arrays.
    void Release();
    void SwitchToProgram();
    void SwitchToScene();

    // Flags of one channel; a channel outside the arrays is never active and is not stored.
    bool IsActivChannel(int universe, int address) const;
    void SetActivChannel(int universe, int address, bool on);
    bool IsDirectChannel(int universe, int address) const;
    void SetDirectChannel(int universe, int address, bool on);

    // Steps and selection.
    void AddStep(int index, CStep* src);
    void RemoveSelectedSteps(QList<int>& indexes, bool del);
    void AddSelectedStep(int n);
    void ResetSelectedSteps();
    void CheckActivFixture(CFixture* fixture);
    void CheckActivFixtures(CStep* a, CStep* b);

    // Fixtures and addresses, after the patch changed.
    void RemoveFixtures(QList<CFixture*>& fixtures);
    void PatchFixturesOnFreeSpaces(QList<CFixture*>& fixtures);
    void UpdateActivChannels(QList<int>& oldUniverses, QList<int>& oldAddresses, QList<int>& newUniverses,
                             QList<int>& newAddresses, QList<int>& counts);

    // Play clock.
    void UpdateLen();
    void StartPlaying(bool fromFirst);
    void Restart();
    void UpdateStepTime();
    int UpdateCurStep();
    int GetCurTime() const;
    int GetStepTime(int n) const;
    QTime GetFullLen() const;
    QTime GetLoopsLen() const;

    // Names and display texts.
    QString GetName() const { return strName; }
    QString GetStrShortcut() const { return strShortCut; }
    QString GetStrMidi() const { return strMidi; }
    QString GetStrJump() const;
    QString GetStrLoop() const;
    QString GetStrFade() const;
    QString GetStrFadeLive() const;
    QString GetStrLen() const;
    QString GetStrTrigger() const;

    // Triggers.
    void SetShortCut(const QString& name);
    QString SaveMidiTrigger() const;
    void SetMidiTrigger(const QString& text);
    void UpdateStrMidiTrigger();
    bool HasLiveTrigger() const;
    bool HasSaTrigger() const;

    // Live button.
    void UpdateButtonPic();
    void DrawButton(QPainter* painter, const QRect& rect, eLiveButtonSize size, bool selected);

    int nFirstLen; // ms: wait of step 0 plus fade + wait of every later step
    int nLoopLen;  // ms: nFirstLen plus the fade of step 0
    int nCurStep;
    int nCurStepEnd; // pass time at which the current step ends
    CStep* pCurStep; // playing: the current step; editing: the step selected last
    int nNbUniverses;
    int nFade;        // scene fade-in, played instead of step 0's fade at the start
    int nIndex;       // position in the scene list, refreshed before saving
    short nLoopCount; // passes completed while playing
    short nLoops;     // passes; 0 loops for ever
    bool bProgram;
    bool bLive;
    bool bDefaultButPic;
    bool bNoButPic;
    bool bPlaySound;
    int nPassTime40; // pass time rounded down to 40 ms
    int nPassTime;
    int nStepStart;
    int nStepTime;
    int nFadeTime;
    QString strName;
    QString strButPic;
    QString strSound;
    int nPosition; // live-board cell, -1 none
    QPixmap pixButPic;
    QPixmap pixSelButPic;
    int nShortCut; // key code, -1 none
    QString strShortCut;
    uchar ucMidiChannel;
    uchar ucMidiNumber;
    uchar ucMidiMin; // control change: lowest value that starts; note: 1 = note-off stops
    uchar ucMidiMax;
    int nMidiType; // eMidiCmdType
    QString strMidi;
    bool bAutoJump;
    int nJump;          // list index of pJumpScene, the file form
    CScene* pJumpScene; // not owned
    bool bMemory;       // written into the stand-alone memory
    CTrigger saTrigger;
    QList<CStep*> stepArray;                    // owned, in play order
    QList<CStep*> selStepArray;                 // not owned
    std::vector<CChannelFlags> activChanArray;  // programs: the channels driven, per universe
    std::vector<CChannelFlags> directChanArray; // channels written without fade this tick

private:
    void AllocFlags();
    static int StepLen(const CStep* step);
};
