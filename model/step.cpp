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

// The entry of each selected fixture gets `write(fixture, levels)`; a fixture without an entry gets
// one with the work levels the caller has already set.
// The entries usually follow the selection's order, so each search starts after the last entry
// found: a large selection costs one pass over the step instead of one pass per fixture.
template <typename Write> void WriteSelected(CStep& step, CScene* scene, Write write)
{
    QList<CFixtureLevels*>& entries = step.fixtLevelsArray;
    qsizetype next = 0;
    for (CFixture* fixture : SelectedFixtures())
    {
        if (!fixture)
            continue;
        const qsizetype count = entries.size();
        qsizetype found = -1;
        for (qsizetype k = 0; k < count; ++k)
        {
            const qsizetype i = (next + k) % count;
            if (entries[i]->pFixture == fixture)
            {
                found = i;
                break;
            }
        }
        if (found >= 0)
        {
            write(fixture, entries[found]);
            next = found + 1;
        }
        else
            step.AddFixtureLevels(fixture, scene);
    }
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
    WriteSelected(*this, scene,
                  [&](CFixture* fixture, CFixtureLevels* levels)
                  { fixture->SetStepPanTiltLevels(levels, pan, tilt, panFine, tiltFine); });
}

void CStep::SetColorDmxLevels(CScene* scene, uchar r, uchar g, uchar b, uchar w)
{
    WriteSelected(*this, scene,
                  [&](CFixture* fixture, CFixtureLevels* levels)
                  { fixture->SetStepColorLevels(levels, r, g, b, w); });
}

void CStep::SetCommonDimmerDmxLevels(CScene* scene, uchar level, bool master)
{
    WriteSelected(*this, scene,
                  [&](CFixture* fixture, CFixtureLevels* levels)
                  { fixture->SetStepCommonDimmerLevels(levels, level, master); });
}

void CStep::SetChannelDmxLevel(CScene* scene, CGTChannel* channel, uchar level)
{
    WriteSelected(*this, scene,
                  [&](CFixture* fixture, CFixtureLevels* levels)
                  { fixture->SetStepChannelLevel(levels, channel, level); });
}

void CStep::WriteDmxLevels(uchar** buffers, const liveOptions& options)
{
    for (CFixtureLevels* levels : fixtLevelsArray)
        levels->WriteDmxLevels(buffers, options);
}
