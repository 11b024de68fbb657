// Playback: the tick that turns the playing scene and programs into the show's work buffers.

#include "files/inifile.h"
#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/gtmode.h"
#include "model/playscene.h"
#include "model/scene.h"
#include "model/show.h"
#include "model/showlistener.h"
#include "model/step.h"
#include "model/timetext.h"

#include <cstring>

namespace
{
int Speed(int speed)
{
    // Speed runs from 0 to 100; outside, the clock would run backwards.
    return qBound(0, speed, 100);
}

// A fade fraction: how far the fade is at time t (with the look-ahead) of a fade of len ms.
float Fraction(qint64 t, int len)
{
    return qBound(0.0f, float(t) / float(len), 1.0f);
}

// Advances a play clock; it stops at the largest time rather than wrap into the negative.
void Advance(int& clock, int ms)
{
    clock = GTClampToInt(qint64(clock) + ms);
}

// One 8-bit fade. A channel whose start and target agree holds that level exactly: the
// single-precision mix would otherwise turn a steady 255 into 254.
inline uchar Fade8(uchar target, uchar from, float x)
{
    if (target == from)
        return target;
    return uchar(qBound(0, int(float(target) * x + float(from) * (1.0f - x)), 255));
}

inline int Fade16(int target, int from, float x)
{
    if (target == from)
        return target;
    return qBound(0, int(float(target) * x + float(from) * (1.0f - x)), 65535);
}

bool StepEnded(const CScene* scene, const CStep* step)
{
    return qint64(scene->nStepTime) >= qint64(step->nFade) + step->nWait;
}
} // namespace

int CShow::GetSpeedAdvance(int ms, int speed)
{
    const int s = Speed(speed);
    if (s == 50)
        return ms;
    // In 64 bits: a tick after a long stall (a suspended machine) brings a large ms.
    if (s < 50)
        return GTClampToInt(qint64(ms) * (s * 95 / 50 + 5) / 100);
    return GTClampToInt(qint64(ms) + (s * 360 - 18000) / 50);
}

int CShow::GetLookAhead(int speed)
{
    const int s = Speed(speed);
    if (s == 50)
        return 40;
    if (s < 50)
        return ((s * 95 / 50) * 40 + 200) / 100;
    return (s * 360 - 18000) / 50 + 40;
}

CPlayScene* CShow::NewPlayScene(CScene* scene)
{
    CPlayScene* play = new CPlayScene(scene);
    play->nStartTick = m_nTick;
    return play;
}

void CShow::ReportCurStep()
{
    if (pIniFile && pIniFile->bPlaySteps)
        Listener()->UpdateCurStep();
}

void CShow::OnTimer(int ms)
{
    ++m_nTick;
    if (bStopRequest)
        StopPlayingTimer();
    if (!bPlaying || bPause)
        return;
    ResetDmxLevels();
    if (!liveOpt.bLiveMode)
    {
        PlayEdit(pPlayScene, ms);
        return;
    }
    PlayLive(pPlayScene, ms, false);
    // A jump of one program replaces instances; those made in this tick play from the next one,
    // and those deleted are skipped.
    const QList<CPlayScene*> programs = playProgramArray;
    for (CPlayScene* play : programs)
    {
        if (playProgramArray.contains(play) && play->nStartTick != m_nTick)
            PlayLive(play, ms, true);
    }
    if (liveOpt.bBeamOn)
        WriteBeamOn();
}

bool CShow::StartPlaying(bool program, bool live)
{
    if (!IsPlayable(pCurScene))
        return false;
    // The patch does not change while the show plays: its fades are worked out at the start.
    InvalidateFadeOps();
    CScene* scene = pCurScene;
    if (live && program)
    {
        CPlayScene* play = NewPlayScene(scene);
        playProgramArray.append(play);
        scene->StartPlaying(true);
        play->MemDmxLevels();
    }
    else
    {
        delete pPlayScene;
        pPlayScene = NewPlayScene(scene);
        scene->StartPlaying(live);
        if (!live && scene->pCurStep)
            scene->pCurStep->WriteDmxLevels(workDmxArray, liveOpt);
        pPlayScene->MemDmxLevels();
    }
    // Set before the panels hear of it, so that controls they refresh write nothing back.
    bLevelsBusy = true;
    bPlaying = true;
    if (!live)
        Listener()->StartPlaying(program, scene->nPassTime40);
    return true;
}

void CShow::StopPlaying(CScene* scene, bool live)
{
    stopSceneArray.append(scene);
    bStopLive = live;
    bStopRequest = true;
}

void CShow::StopPlayingTimer()
{
    // Index-based: a report may queue another stop meanwhile.
    for (qsizetype i = 0; i < stopSceneArray.size(); ++i)
    {
        if (StopPlayingScene(stopSceneArray[i]))
            break;
    }
    stopSceneArray.clear();
    bStopRequest = false;
    bStopLive = false;
}

bool CShow::StopPlayingScene(CScene* scene)
{
    if (!scene)
    {
        bPlaying = false;
        bLevelsBusy = false;
        delete pPlayScene;
        pPlayScene = nullptr;
        if (bStopLive)
        {
            qDeleteAll(playProgramArray);
            playProgramArray.clear();
        }
        else
            Listener()->StopPlaying();
        return true;
    }
    if (pPlayScene && pPlayScene->pScene == scene)
    {
        delete pPlayScene;
        pPlayScene = nullptr;
        Listener()->LiveStopPlaying(false, scene);
    }
    else
    {
        for (qsizetype i = 0; i < playProgramArray.size(); ++i)
        {
            if (playProgramArray[i]->pScene == scene)
            {
                delete playProgramArray.takeAt(i);
                break;
            }
        }
        Listener()->LiveStopPlaying(true, scene);
    }
    if (pPlayScene || !playProgramArray.isEmpty())
        return false;
    bPlaying = false;
    bLevelsBusy = false;
    ResetDmxLevels();
    return true;
}

void CShow::JumpScene(CScene* scene, bool programs, bool live)
{
    if (!scene || !scene->pJumpScene)
        return;
    pCurScene = scene->pJumpScene;
    JumpPlaying(scene, programs, live);
}

void CShow::NextScene(CScene* scene, bool programs, bool live)
{
    MoveToScene(scene, programs, live, 1);
}

void CShow::PreviousScene(CScene* scene, bool programs, bool live)
{
    MoveToScene(scene, programs, live, -1);
}

void CShow::MoveToScene(CScene* scene, bool programs, bool live, int direction)
{
    const QList<CScene*>& list = programs ? programArray : sceneArray;
    const qsizetype at = scene ? list.indexOf(scene) : -1;
    if (at < 0)
        return;
    const qsizetype n = list.size();
    // The neighbour in the list, wrapping; on the live board the nearest playable live one.
    auto neighbour = [&](qsizetype k) { return list[((at + direction * k) % n + n) % n]; };
    if (!live)
        pCurScene = neighbour(1);
    else
    {
        for (qsizetype k = 1; k <= n; ++k)
        {
            CScene* candidate = neighbour(k);
            if (candidate->bLive && IsPlayable(candidate))
            {
                pCurScene = candidate;
                break;
            }
        }
    }
    JumpPlaying(scene, programs, live);
}

void CShow::JumpPlaying(CScene* from, bool programs, bool live)
{
    CScene* target = pCurScene;
    if (live && target && !target->bLive)
    {
        pCurScene = from;
        StopPlaying(from, true);
        return;
    }
    if (!IsPlayable(target))
    {
        pCurScene = from;
        if (live)
            StopPlaying(from, true);
        else
            StopPlaying(nullptr, false);
        return;
    }
    if (live && programs)
    {
        DeletePlayPrograms(from);
        CPlayScene* play = NewPlayScene(target);
        target->StartPlaying(true);
        play->MemDmxLevels();
        playProgramArray.append(play);
        Listener()->LiveJump(true, from, target);
        return;
    }
    delete pPlayScene;
    pPlayScene = NewPlayScene(target);
    target->StartPlaying(true);
    pPlayScene->MemDmxLevels();
    if (live)
        Listener()->LiveJump(false, from, target);
    else
        Listener()->UpdateCurScene();
}

void CShow::PlayLive(CPlayScene* play, int ms, bool program)
{
    if (!play || !play->pScene || !play->pScene->pCurStep)
        return;
    CScene* scene = play->pScene;
    CStep* step = scene->pCurStep;
    const int advance = GetSpeedAdvance(ms, liveOpt.nSpeed);
    if (scene->nFade > 0 && scene->nFadeTime < scene->nFade)
    {
        WriteFadingDmxLevels(play, step,
                             Fraction(qint64(scene->nFadeTime) + GetLookAhead(liveOpt.nSpeed), scene->nFade));
        Advance(scene->nFadeTime, advance);
        if (scene->nFadeTime >= scene->nFade)
            play->MemDmxLevels();
        return;
    }
    PlayScene(play, step);
    Advance(scene->nPassTime, advance);
    scene->UpdateStepTime();
    if (scene->nPassTime40 >= scene->nLoopLen)
    {
        play->MemDmxLevels();
        if (scene->nLoops <= 0)
        {
            scene->Restart();
            return;
        }
        ++scene->nLoopCount;
        scene->nPassTime40 = 0;
        scene->nPassTime = 0;
        if (scene->nLoopCount < scene->nLoops && scene->nLoopLen != 0)
            scene->Restart();
        // A jump deletes this instance: nothing may touch it afterwards.
        else if (scene->bAutoJump)
            NextScene(scene, program, true);
        else if (scene->pJumpScene)
            JumpScene(scene, program, true);
        else
            StopPlaying(scene, false);
        return;
    }
    if (StepEnded(scene, step))
    {
        play->MemDmxLevels();
        scene->UpdateCurStep();
    }
}

void CShow::PlayEdit(CPlayScene* play, int ms)
{
    if (!play || !play->pScene || !play->pScene->pCurStep)
        return;
    CScene* scene = play->pScene;
    CStep* step = scene->pCurStep;
    if (scene->nFade > 0 && scene->nFadeTime < scene->nFade)
    {
        WriteFadingDmxLevels(play, step, Fraction(qint64(scene->nFadeTime) + 40, scene->nFade));
        Advance(scene->nFadeTime, ms);
        if (scene->nFadeTime >= scene->nFade)
            play->MemDmxLevels();
        Listener()->UpdatePlayTime(scene->nFadeTime / 40 * 40);
        return;
    }
    PlayScene(play, step);
    Advance(scene->nPassTime, ms);
    scene->UpdateStepTime();
    if (scene->nPassTime40 >= scene->nLoopLen)
    {
        play->MemDmxLevels();
        bool restarted = false;
        if (scene->nLoops <= 0)
        {
            scene->Restart();
            restarted = true;
        }
        else
        {
            ++scene->nLoopCount;
            scene->nPassTime40 = 0;
            scene->nPassTime = 0;
            if (scene->nLoopCount < scene->nLoops && scene->nLoopLen != 0)
            {
                scene->Restart();
                restarted = true;
            }
            else if (scene->bAutoJump)
            {
                NextScene(scene, Listener()->IsProgramsMode(), false);
                return;
            }
            else if (scene->pJumpScene)
            {
                JumpScene(scene, Listener()->IsProgramsMode(), false);
                return;
            }
            else
                StopPlaying(nullptr, false);
        }
        if (restarted)
            ReportCurStep();
    }
    else if (StepEnded(scene, step))
    {
        play->MemDmxLevels();
        scene->UpdateCurStep();
        ReportCurStep();
    }
    Listener()->UpdatePlayTime(scene->nPassTime40);
}

void CShow::PlayScene(CPlayScene* play, CStep* step)
{
    if (!play || !play->pScene || !step)
        return;
    const CScene* scene = play->pScene;
    if (scene->nStepTime >= step->nFade)
        step->WriteDmxLevels(workDmxArray, liveOpt);
    else
        WriteFadingDmxLevels(play, step,
                             Fraction(qint64(scene->nStepTime) + GetLookAhead(liveOpt.nSpeed), step->nFade));
}

void CShow::WriteFadingDmxLevels(CPlayScene* play, CStep* step, float x)
{
    if (!step || !play || !play->pScene || !targetDmxArray)
        return;
    for (int u = 0; u < nNbUniverses; ++u)
        std::memset(targetDmxArray[u], 0, DMX_UNIVERSE_SIZE);
    step->WriteDmxLevels(targetDmxArray, liveOpt);
    if (play->pScene->bProgram)
        WriteActivFadingDmxLevels(play, step, x);
    else
        WriteAllFadingDmxLevels(play, step, x);
}

void CShow::WriteAllFadingDmxLevels(CPlayScene* play, CStep* step, float x)
{
    Q_UNUSED(step);
    if (!m_bFadeOpsValid)
    {
        m_fadeOps.clear();
        for (const CFixture* fixture : virtualFixtArray)
            AppendFadeOps(fixture, m_fadeOps);
        for (const CFixture* fixture : patchFixtArray)
            AppendFadeOps(fixture, m_fadeOps);
        m_bFadeOpsValid = true;
    }
    WriteFadeOps(m_fadeOps, play, x, false);
}

void CShow::WriteActivFadingDmxLevels(CPlayScene* play, CStep* step, float x)
{
    if (!step)
        return;
    for (const CFixtureLevels* levels : step->fixtLevelsArray)
    {
        CFixture* fixture = levels->pFixture;
        if (fixture && fixture->IsVirtual())
            WriteVirtualFixtFadingDmxLevels(fixture, play, x, true);
        else
            WriteFixtureFadingDmxLevels(fixture, play, x, true);
    }
}

void CShow::WriteFixtureFadingDmxLevels(CFixture* fixture, CPlayScene* play, float x, bool onlyActive)
{
    if (!fixture)
        return;
    m_fixtureOps.clear();
    AppendFadeOps(fixture, m_fixtureOps);
    WriteFadeOps(m_fixtureOps, play, x, onlyActive);
}

void CShow::WriteVirtualFixtFadingDmxLevels(CFixture* fixture, CPlayScene* play, float x, bool onlyActive)
{
    WriteFixtureFadingDmxLevels(fixture, play, x, onlyActive);
}

void CShow::AppendFadeOps(const CFixture* fixture, std::vector<CFadeOp>& ops) const
{
    const int u = fixture->nUniverse;
    const int address = fixture->nAddress;
    if (u < 0 || u >= nNbUniverses)
        return;
    const CFixtureProfile* profile = fixture->pProfile;
    if (!profile)
    {
        // A raw channel: one 8-bit channel at its address.
        if (GTDmxInRange(nNbUniverses, u, address))
            ops.push_back({qint16(u), qint16(address), -1});
        return;
    }
    if (profile->nCurMode < 0 || profile->nCurMode >= profile->modeArray.size())
        return;
    const QList<CGTChannel*>& channels = profile->modeArray[profile->nCurMode]->channelArray;
    const int count = qMin(int(channels.size()), fixture->GetNbChannels());
    for (int i = 0; i < count; ++i)
    {
        const CGTChannel* channel = channels[i];
        const qint64 a = qint64(address) + i;
        // A fine byte fades with its coarse byte, never on its own.
        if (channel->bLSB || a < 0)
            continue;
        if (a >= DMX_UNIVERSE_SIZE)
            break;
        qint64 fine = -1;
        if (channel->bMSB && channel->p16BitsChannel)
        {
            fine = qint64(address) + channel->p16BitsChannel->nIndex;
            if (fine < 0 || fine >= DMX_UNIVERSE_SIZE)
                fine = -1;
        }
        ops.push_back({qint16(u), qint16(a), qint16(fine)});
    }
}

void CShow::WriteFadeOps(const std::vector<CFadeOp>& ops, CPlayScene* play, float x, bool onlyActive)
{
    if (!play || !play->pScene || !workDmxArray)
        return;
    const CScene* scene = play->pScene;
    const int universes = qMin(qMin(nNbUniverses, play->nNbUniverses),
                               qMin(int(scene->directChanArray.size()), int(scene->activChanArray.size())));
    int u = -1;
    uchar* work = nullptr;
    const uchar* target = nullptr;
    const uchar* from = nullptr;
    const CChannelFlags* direct = nullptr;
    const CChannelFlags* active = nullptr;
    for (const CFadeOp& op : ops)
    {
        if (op.universe != u)
        {
            u = op.universe;
            if (u >= universes)
            {
                work = nullptr;
                continue;
            }
            work = workDmxArray[u];
            target = targetDmxArray[u];
            from = play->memDmxArray[u];
            direct = &scene->directChanArray[u];
            active = &scene->activChanArray[u];
        }
        if (!work)
            continue;
        const int a = op.address;
        const int fine = op.fine;
        // Blackout and colour override act at once, even during a fade.
        if ((*direct)[a])
        {
            work[a] = target[a];
            if (fine >= 0)
                work[fine] = target[fine];
            continue;
        }
        if (onlyActive && !(*active)[a])
            continue;
        if (fine < 0)
        {
            work[a] = Fade8(target[a], from[a], x);
            continue;
        }
        const int v = Fade16(target[a] * 256 + target[fine], from[a] * 256 + from[fine], x);
        work[a] = uchar(v / 256);
        work[fine] = uchar(v % 256);
    }
}
