#include "model/step.h"

#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "model/matrix.h"
#include "model/scene.h"
#include "model/show.h"

namespace
{
QList<CFixture*> SelectedFixtures()
{
    return pShow ? pShow->selFixtArray : QList<CFixture*>();
}
} // namespace

CStep::CStep(CScene* scene, bool fromSelection) : nFade(0), nWait(1000)
{
    if (!fromSelection)
        return;
    for (CFixture* fixture : SelectedFixtures())
    {
        if (fixture)
            fixtLevelsArray.append(new CFixtureLevels(fixture, scene, true));
    }
}

CStep::CStep(CScene* scene, int fade, int wait, CMatrix* matrix) : nFade(fade), nWait(wait)
{
    const QList<CFixture*> fixtures = matrix ? matrix->matrixFixtArray : SelectedFixtures();
    for (CFixture* fixture : fixtures)
    {
        if (!fixture || (matrix && !fixture->selBeamArray.contains(true)))
            continue;
        fixtLevelsArray.append(new CFixtureLevels(fixture, scene, true));
    }
}

CStep::CStep(CScene* scene, CStep* src) : nFade(src ? src->nFade : 0), nWait(src ? src->nWait : 1000)
{
    if (!src)
        return;
    for (CFixtureLevels* levels : src->fixtLevelsArray)
        fixtLevelsArray.append(new CFixtureLevels(levels, scene));
}

CStep::~CStep()
{
    qDeleteAll(fixtLevelsArray);
}

void CStep::RemoveFixtures(const QList<CFixture*>& fixtures, CScene* scene)
{
    for (CFixture* fixture : fixtures)
    {
        if (!fixture)
            continue;
        // Every entry of the fixture goes, not only the first: none may keep pointing at it.
        for (qsizetype pos = 0; pos < fixtLevelsArray.size();)
        {
            CFixtureLevels* old = fixtLevelsArray[pos];
            if (old->pFixture != fixture)
            {
                ++pos;
                continue;
            }
            fixtLevelsArray.removeAt(pos);
            // The levels stay as raw channel levels at the fixture's addresses.
            for (int l = 0; l < fixture->GetNbChannels(); ++l)
            {
                CFixture* raw =
                    pShow ? pShow->GetVirtualFixture(fixture->nAddress + l, fixture->nUniverse) : nullptr;
                if (!raw)
                    continue;
                // One entry per channel too. Of two, the later in the list is the one the output
                // showed: an entry after this place keeps its level, one before it gives way.
                const qsizetype existing = IndexOf(raw);
                if (existing >= pos)
                    continue;
                if (existing >= 0)
                {
                    delete fixtLevelsArray.takeAt(existing);
                    --pos;
                }
                CFixtureLevels* levels = new CFixtureLevels(raw, scene, false);
                levels->levelArray[0] = char(old->GetLevel(l));
                fixtLevelsArray.insert(pos++, levels);
            }
            delete old;
        }
    }
}

qsizetype CStep::IndexOf(const CFixture* fixture) const
{
    for (qsizetype i = 0; i < fixtLevelsArray.size(); ++i)
    {
        if (fixtLevelsArray[i]->pFixture == fixture)
            return i;
    }
    return -1;
}

CFixtureLevels* CStep::GetFixtureLevels(const CFixture* fixture) const
{
    const qsizetype i = IndexOf(fixture);
    return i >= 0 ? fixtLevelsArray[i] : nullptr;
}

void CStep::AddFixtureLevels(CFixture* fixture, CScene* scene)
{
    if (!fixture)
        return;
    CFixtureLevels* levels = new CFixtureLevels(fixture, scene, false);
    fixtLevelsArray.append(levels);
    if (levels->ReadDmxLevels() && scene)
        scene->CheckActivFixture(fixture);
}

void CStep::ReadDmxLevels(CScene* scene)
{
    for (CFixture* fixture : SelectedFixtures())
        ReadFixtureDmxLevels(scene, fixture);
}

void CStep::ReadFixtureDmxLevels(CScene* scene, CFixture* fixture)
{
    if (!fixture)
        return;
    if (CFixtureLevels* levels = GetFixtureLevels(fixture))
        levels->ReadDmxLevels();
    else
        AddFixtureLevels(fixture, scene);
}

void CStep::SetPanTiltDmxLevels(CScene* scene, uchar pan, uchar tilt, uchar panFine, uchar tiltFine)
{
    for (CFixture* fixture : SelectedFixtures())
    {
        if (!fixture)
            continue;
        if (CFixtureLevels* levels = GetFixtureLevels(fixture))
            fixture->SetStepPanTiltLevels(levels, pan, tilt, panFine, tiltFine);
        else
            AddFixtureLevels(fixture, scene);
    }
}

void CStep::SetColorDmxLevels(CScene* scene, uchar r, uchar g, uchar b, uchar w)
{
    for (CFixture* fixture : SelectedFixtures())
    {
        if (!fixture)
            continue;
        if (CFixtureLevels* levels = GetFixtureLevels(fixture))
            fixture->SetStepColorLevels(levels, r, g, b, w);
        else
            AddFixtureLevels(fixture, scene);
    }
}

void CStep::SetCommonDimmerDmxLevels(CScene* scene, uchar level, bool master)
{
    for (CFixture* fixture : SelectedFixtures())
    {
        if (!fixture)
            continue;
        if (CFixtureLevels* levels = GetFixtureLevels(fixture))
            fixture->SetStepCommonDimmerLevels(levels, level, master);
        else
            AddFixtureLevels(fixture, scene);
    }
}

void CStep::SetChannelDmxLevel(CScene* scene, CGTChannel* channel, uchar level)
{
    for (CFixture* fixture : SelectedFixtures())
    {
        if (!fixture)
            continue;
        if (CFixtureLevels* levels = GetFixtureLevels(fixture))
            fixture->SetStepChannelLevel(levels, channel, level);
        else
            AddFixtureLevels(fixture, scene);
    }
}

void CStep::WriteDmxLevels(uchar** buffers, const liveOptions& options)
{
    for (CFixtureLevels* levels : fixtLevelsArray)
        levels->WriteDmxLevels(buffers, options);
}
