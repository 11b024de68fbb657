// The effects window: rendering the generator's effect into new steps of the current scene or
// program, one step per frame (the curve: merged into steps of whole multiples of 40 ms).
#include "effects/effectswnd.h"

#include "effects/effectwnd.h"
#include "effects/engine/effectwriters.h"
#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/matrix.h"
#include "model/scene.h"
#include "model/show.h"
#include "model/showlistener.h"
#include "model/step.h"
#include "widgets/panelhost.h"

#include <QApplication>
#include <QHash>

namespace
{
// The byte of a frame, 0 outside a record that was never filled.
inline uchar At(const QByteArray& array, int frame)
{
    // Any frame past the end of the array, including any frame of an empty array, reads as 0, so a
    // record with fewer frames than the generator's step count still renders its missing frames as
    // zero levels.
    return frame >= 0 && frame < array.size() ? uchar(array.constData()[frame]) : 0;
}

// A colour record's colour after intensity at a frame; a missing record is black.
CGTColor FrameColor(const QList<CColorEffectFixture*>& records, int r, int frame)
{
    // An index from EntryOf or GetBeamIndex that falls outside the records, such as -1, gives the
    // default colour instead of reading past the list.
    if (r < 0 || r >= records.size())
        return CGTColor();
    const CColorEffectFixture* record = records[r];
    return CGTColor(At(record->outRedArray, frame), At(record->outGreenArray, frame),
                    At(record->outBlueArray, frame), At(record->outWhiteArray, frame));
}

inline uchar DimmerLevel(const CGTColor& c)
{
    // Integer mean of red, green and blue; white is ignored. The sum is at most 765, so the mean
    // always fits a byte. For example, (255, 0, 0) gives 85.
    return uchar((c.ucR + c.ucG + c.ucB) / 3);
}

// One channel of a curve record into a step, by the channel's kind.
void SetCurveChannel(CFixture* fixture, CFixtureLevels* levels, const CGTChannel* channel, uchar coarse,
                     uchar fine)
{
    // A channel kind with a beam list in the profile writes every beam of that kind: coarse to the
    // coarse list, fine to the fine list if there is one. Otherwise only the channel with the same
    // nIndex in this fixture's own profile is written, with its 16-bit partner taking the fine
    // byte.
    const CFixtureProfile* profile = fixture->pProfile;
    if (!profile || !channel)
        return;
    const auto all = [&](const QList<CGTChannel*>& list, uchar level)
    {
        for (CGTChannel* c : list)
            fixture->SetStepChannelLevel(levels, c, level);
    };
    const gtBeamList list = GetChannelBeamList(channel->nType);
    if (const QList<CGTChannel*>* coarseList = profile->GetBeamList(list))
    {
        all(*coarseList, coarse);
        if (const QList<CGTChannel*>* fineList = profile->GetBeamFineList(list))
            all(*fineList, fine);
        // The early return keeps a kind that has beam lists from also being written through the
        // single-channel path below.
        return;
    }
    CGTChannel* own = profile->GetChannel(channel->nIndex);
    fixture->SetStepChannelLevel(levels, own, coarse);
    if (own && own->bMSB && own->p16BitsChannel)
        fixture->SetStepChannelLevel(levels, own->p16BitsChannel, fine);
}

// Every checked channel of the curve at one sample, from the records of one entry.
void SetCurveEffect(const CCurveEffect* effect, CFixture* fixture, CFixtureLevels* levels, int entry,
                    int sample)
{
    // A channel is skipped when it is unchecked or when checkArray or fixtArray is shorter than
    // channelArray. A skipped channel keeps the level the new step already holds.
    for (int c = 0; c < effect->channelArray.size(); ++c)
    {
        if (c >= effect->checkArray.size() || !effect->checkArray[c] || c >= effect->fixtArray.size())
            continue;
        const QList<CEffectFixture*>& records = effect->fixtArray[c];
        // fixtArray[c] holds one record per generator entry. A missing or null record leaves that
        // channel untouched for this fixture.
        if (entry < 0 || entry >= records.size() || !records[entry])
            continue;
        const CEffectFixture* record = records[entry];
        SetCurveChannel(fixture, levels, effect->channelArray[c], At(record->levelArray, sample),
                        At(record->fineLevelArray, sample));
    }
}
} // namespace

// A linear search that returns the lowest matching index. When entries are per beam, a fixture can
// own several entries and only its first one is found.
int CEffectsWnd::EntryOf(const CFixture* fixture) const
{
    for (int k = 0; k < generator.fixtArray.size(); ++k)
        if (generator.fixtArray[k] == fixture)
            return k;
    return -1;
}

QList<int> CEffectsWnd::SelectedMembers() const
{
    QList<int> members;
    // Without a matrix the list is empty.
    if (!pMatrix)
        return members;
    for (int m = 0; m < pMatrix->matrixFixtArray.size(); ++m)
    {
        const CFixture* fixture = pMatrix->matrixFixtArray[m];
        if (fixture && fixture->selBeamArray.contains(true))
            members << m;
    }
    return members;
}

void CEffectsWnd::AddStep(CScene* scene, int& p, CStep* step)
{
    // The post-increment leaves p just past the new step, so successive calls insert in order
    // right after one another. Each insert also makes the newest step the current one.
    scene->stepArray.insert(p++, step);
    scene->pCurStep = step;
}

// New steps go right after the current step, or at the end when there is none. For example, with 5
// steps and the current one at index 2, first is 3. If 3 steps are rendered, p ends at 6 and
// mid(3, 3) returns them.
QList<CStep*> CEffectsWnd::AddEffect()
{
    CScene* scene = pShow ? pShow->pCurScene : nullptr;
    // This return comes before the wait cursor is set. Every later path reaches
    // restoreOverrideCursor.
    if (!scene || !generator.pEffect)
        return {};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (pMainWnd && pMainWnd->pEffectWnd)
        pMainWnd->pEffectWnd->PrepareRendering();
    // This is taken before rendering, because rendering appends steps and would make an empty
    // program look non-empty.
    const bool wasProgram = scene->bProgram && !scene->stepArray.isEmpty();
    const int current = scene->pCurStep ? int(scene->stepArray.indexOf(scene->pCurStep)) : -1;
    const int first = current >= 0 ? current + 1 : int(scene->stepArray.size());
    int p = first;
    switch (generator.pEffect->nType)
    {
    case eEffectGradient:
        AddGradientSteps(scene, p);
        break;
    case eEffectSequencer:
        AddSequencerSteps(scene, p);
        break;
    case eEffectCurve:
        AddCurveSteps(scene, p);
        break;
    case eEffectPanTilt:
        AddPanTiltSteps(scene, p);
        break;
    case eEffectMatrixAnim:
    case eEffectMatrixGif:
    case eEffectMedia:
    case eEffectText:
        AddMatrixSteps(scene, p);
        break;
    }
    // The active-fixture check spans from the program's first step to the last new one. It runs
    // only when steps were added to a program that already had some.
    if (wasProgram && p > first)
        scene->CheckActivFixtures(scene->stepArray.first(), scene->stepArray[p - 1]);
    scene->UpdateLen();
    if (pMainWnd)
    {
        // p - 1 is the index of the last new step. When nothing was rendered it is first - 1.
        pMainWnd->EffectStepsAdded(p - 1);
        if (pShow->Listener()->IsProgramsMode())
            pMainWnd->UpdateActivChannels();
    }
    // The show is marked modified only if at least one step was added.
    if (p > first)
        pShow->Listener()->SetModified();
    QApplication::restoreOverrideCursor();
    return scene->stepArray.mid(first, p - first);
}

void CEffectsWnd::AddGradientSteps(CScene* scene, int& p)
{
    const auto* effect = static_cast<const CGradientEffect*>(generator.pEffect);
    const bool dynamic = effect->nMode == 1;
    // A static gradient renders at most one step: qMin(1, nSteps) is 1 for any positive step count
    // and stays at or below 0 otherwise.
    const int frames = dynamic ? generator.nSteps : qMin(1, generator.nSteps);
    const QList<CColorEffectFixture*>& records = generator.colorFixtArray;
    if (records.isEmpty())
        return;
    for (int i = 0; i < frames; ++i)
    {
        // In dynamic mode each step takes its frame's time from timeArray, with 0 past its end,
        // and a 0 third argument. The single static step takes 0 and nTotalTime instead.
        const int fade = dynamic ? (i < effect->timeArray.size() ? effect->timeArray[i] : 0) : 0;
        auto* step = new CStep(scene, fade, dynamic ? 0 : effect->nTotalTime, nullptr);
        for (CFixtureLevels* levels : step->fixtLevelsArray)
        {
            CFixture* fixture = levels->pFixture;
            // Each fixture takes the record of its own entry (on a matrix, its own cell).
            const int r = EntryOf(fixture);
            // Fixtures of the scene that are not generator entries are left as the new step built
            // them.
            if (r < 0)
                continue;
            const CGTColor c = FrameColor(records, r, i);
            if (bDimmerMode)
                fixture->SetStepDimmerLevels(levels, DimmerLevel(c));
            else
                fixture->SetStepColorLevels(levels, c.ucR, c.ucG, c.ucB, c.ucW);
        }
        AddStep(scene, p, step);
    }
}

void CEffectsWnd::AddSequencerSteps(CScene* scene, int& p)
{
    const auto* effect = static_cast<const CTrichroEffect*>(generator.pEffect);
    const QList<CColorEffectFixture*>& records = generator.colorFixtArray;
    const int frames = generator.nSteps;
    // On a matrix, rendering is refused when the count of members with a selected beam differs
    // from the count of selected fixtures, or when there are no frames.
    if (records.isEmpty() ||
        (pMatrix && (SelectedMembers().size() != pShow->selFixtArray.size() || frames == 0)))
        return;
    for (int i = 0; i < frames; ++i)
    {
        auto* step = new CStep(scene, effect->nStepTime, 0, nullptr);
        int r = 0;
        for (CFixtureLevels* levels : step->fixtLevelsArray)
        {
            CFixture* fixture = levels->pFixture;
            const CFixtureProfile* profile = fixture->pProfile;
            if (!profile)
                continue;
            const QList<CGTChannel*>& groups = bDimmerMode ? profile->dimmerArray : profile->redArray;
            // On a matrix each fixture takes the cells of its own beams.
            const int member = pMatrix ? int(pMatrix->matrixFixtArray.indexOf(fixture)) : -1;
            for (int g = 0; g < groups.size(); ++g)
            {
                // Off a matrix, r runs across all fixtures' groups in step order. It moves on only
                // when the setter reports the group as set, and it stops at the last record. For
                // example, 2 records and 3 set groups use records 0, 1, 1. On a matrix, the record
                // comes from the beam's cell instead, and r is unused.
                const int record = pMatrix ? pMatrix->GetBeamIndex(member, groups[g]) : r;
                const CGTColor c = FrameColor(records, record, i);
                const bool selected = bDimmerMode
                                          ? fixture->SetStepDimmerLevel(levels, g, DimmerLevel(c))
                                          : fixture->SetStepColorLevel(levels, g, c.ucR, c.ucG, c.ucB, c.ucW);
                if (selected && r < records.size() - 1)
                    ++r;
            }
        }
        AddStep(scene, p, step);
    }
}

void CEffectsWnd::AddMatrixSteps(CScene* scene, int& p)
{
    if (!pMatrix)
        return;
    const auto* effect = static_cast<const CMatrixColorEffect*>(generator.pEffect);
    const QList<CColorEffectFixture*>& records = generator.colorFixtArray;
    if (records.isEmpty())
        return;
    const QList<int> members = SelectedMembers();
    for (int i = 0; i < generator.nSteps; ++i)
    {
        auto* step = new CStep(scene, effect->nStepTime, 0, pMatrix);
        // The t-th levels of the step are paired with the t-th selected member by position. The
        // loop stops at the shorter of the two lists.
        for (int t = 0; t < members.size() && t < step->fixtLevelsArray.size(); ++t)
        {
            CFixtureLevels* levels = step->fixtLevelsArray[t];
            const CFixture* fixture = levels->pFixture;
            const CFixtureProfile* profile = fixture->pProfile;
            if (!profile)
                continue;
            // The matrix preview lights the same beams (IsEffectBeamRendered).
            const QList<CGTChannel*>& channels = bDimmerMode ? profile->dimmerArray : profile->redArray;
            for (int g = 0; g < channels.size(); ++g)
            {
                if (!IsEffectBeamRendered(fixture, g, bDimmerMode))
                    continue;
                const CGTColor c = FrameColor(records, pMatrix->GetBeamIndex(members[t], channels[g]), i);
                if (bDimmerMode)
                    levels->SetLevel(channels[g]->nIndex, DimmerLevel(c));
                else
                    levels->SetColorLevels(g, c.ucR, c.ucG, c.ucB, profile->bWhite ? c.ucW : 0);
            }
        }
        AddStep(scene, p, step);
    }
}

void CEffectsWnd::AddPanTiltSteps(CScene* scene, int& p)
{
    const auto* effect = static_cast<const CPanTiltEffect*>(generator.pEffect);
    const QList<CPanTiltEffectFixture*>& records = generator.panTiltFixtArray;
    if (records.isEmpty())
        return;
    for (int i = 0; i < generator.nSteps; ++i)
    {
        auto* step = new CStep(scene, effect->nStepTime, 0, nullptr);
        // As in the sequencer, r is shared by all pan/tilt heads of all fixtures. It advances only
        // when a head is set and stays at the last record, so records[r] is always in range
        // because the list is non-empty.
        int r = 0;
        for (CFixtureLevels* levels : step->fixtLevelsArray)
        {
            CFixture* fixture = levels->pFixture;
            if (!fixture->pProfile)
                continue;
            for (int n = 0; n < fixture->pProfile->nNbPanTilt; ++n)
            {
                const CPanTiltEffectFixture* record = records[r];
                if (fixture->SetStepPanTiltLevel(levels, n, At(record->panArray, i), At(record->tiltArray, i),
                                                 At(record->panFineArray, i), At(record->tiltFineArray, i)) &&
                    r < records.size() - 1)
                    ++r;
            }
        }
        AddStep(scene, p, step);
    }
}

void CEffectsWnd::AddCurveSteps(CScene* scene, int& p)
{
    const auto* effect = static_cast<const CCurveEffect*>(generator.pEffect);
    if (pMatrix && SelectedMembers().size() != pShow->selFixtArray.size())
        return;
    if (effect->nNbSteps <= 0)
        return;
    float total = 0.0f;
    int emitted = 0;
    float x = 0.0f;
    for (int s = 0; s < effect->nNbSteps; ++s)
    {
        total += effect->fStepTime;
        // Time is added up per source step, and whole multiples of 40 ms are cut from what has not
        // yet been emitted. The remainder carries over. For example, with fStepTime 25 the totals
        // are 25, 50, 75 and 100. These give d values of 0, 40, 0 and 40 (60 cut to 40), so
        // emitted ends at 80.
        const int d = int(total - float(emitted)) / 40 * 40;
        if (d > 0)
        {
            auto* step = new CStep(scene, d, 0, nullptr);
            for (CFixtureLevels* levels : step->fixtLevelsArray)
            {
                // Each fixture takes its own entry (on a matrix, its own fixture cell).
                const int entry = EntryOf(levels->pFixture);
                if (entry >= 0)
                    SetCurveEffect(effect, levels->pFixture, levels, entry, int(x));
            }
            AddStep(scene, p, step);
            emitted += d;
        }
        // x advances for every source step, emitted or not. The samples therefore spread over the
        // whole curve: 0, C/4, C/2 and 3C/4 for 4 steps, where C is CURVE_SAMPLES.
        x += float(CURVE_SAMPLES) / float(effect->nNbSteps);
    }
}
