#pragma once

#include "files/inifile.h"
#include "model/scene.h"
#include "model/show.h"
#include "model/step.h"
#include "scenes/livebuttonswnd.h"
#include "scenes/livewnd.h"
#include "scenes/soundplayer.h"
#include "tests/support/fakepanelhost.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testshow.h"

#include <QStringList>

#include <memory>

// A listener that, like the main window, passes the show's live reports on to the board's panes.
class CLiveForwarder : public CRecordingShowListener
{
public:
    void LiveJump(bool programs, CScene* from, CScene* to) override
    {
        CRecordingShowListener::LiveJump(programs, from, to);
        if (pBoard)
            (programs ? pBoard->pProgramsWnd : pBoard->pScenesWnd)->Jump(from, to);
    }
    void LiveStopPlaying(bool programs, CScene* scene) override
    {
        CRecordingShowListener::LiveStopPlaying(programs, scene);
        if (pBoard)
            (programs ? pBoard->pProgramsWnd : pBoard->pScenesWnd)->StopPlaying(scene);
    }
    CLiveWnd* pBoard = nullptr;
};

// A sound player that only records what it is asked, in the fixture's list.
class CRecordingSound : public CSoundPlayer
{
public:
    explicit CRecordingSound(QStringList& log) : m_log(log) {}
    void Play(const QString& path) override { m_log << "play " + path; }
    void Stop() override { m_log << "stop"; }

private:
    QStringList& m_log;
};

// A show, the settings, a fake main window, scripted prompts and recorded sounds for the live board;
// the board itself is made by Open, as the main window's Live action makes it.
struct CLiveFixture
{
    CIniFile ini;
    CTestShow test;
    CLiveForwarder forwarder;
    CFakePanelHost host;
    CScriptedPrompt prompt;
    QStringList sounds;
    std::unique_ptr<CLiveWnd> board;

    CLiveFixture()
    {
        pIniFile = &ini;
        test.show.SetListener(&forwarder);
        CSoundPlayer::SetFactory([this] { return std::make_unique<CRecordingSound>(sounds); });
    }
    ~CLiveFixture()
    {
        board.reset();
        CSoundPlayer::SetFactory({});
        test.show.SetListener(&test.listener);
        pIniFile = nullptr;
    }

    CShow& show() { return test.show; }

    // A scene or program at the end of its list, with one step of wait ms (0: not playable).
    CScene* Add(const QString& name, bool program = false, int wait = 1000)
    {
        CShow& s = show();
        CScene* scene = program ? s.AddProgram(int(s.programArray.size()), name)
                                : s.AddScene(int(s.sceneArray.size()), name);
        if (wait > 0)
        {
            auto* step = new CStep(scene, false);
            step->nFade = 0;
            step->nWait = wait;
            scene->stepArray.append(step);
        }
        scene->UpdateLen();
        return scene;
    }

    // The main window's Live action: board made once, laid out, live mode on, started.
    CLiveWnd* Open()
    {
        if (!board)
        {
            board = std::make_unique<CLiveWnd>();
            forwarder.pBoard = board.get();
        }
        board->Update(true);
        host.bLiveMode = true;
        show().liveOpt.bLiveMode = true;
        board->Start();
        return board.get();
    }

    // One tick of the show.
    void Tick(int ms = 25) { show().OnTimer(ms); }

    CLiveButtonsWnd* scenes() { return board->pScenesWnd; }
    CLiveButtonsWnd* programs() { return board->pProgramsWnd; }
};
