#pragma once

#include "effects/engine/effectgenerator.h"
#include "model/fixture.h"
#include "tests/support/testshow.h"

// The largest rig the effects are measured on: every universe holds 170 fixtures of one profile
// (three channels each), patched in universe and address order.
inline QList<CFixture*> PatchRig(CTestShow& t, CFixtureProfile* profile, int universes, int perUniverse = 170,
                                 int channels = 3)
{
    QList<CFixture*> fixtures;
    for (int u = 0; u < universes; ++u)
        for (int f = 0; f < perUniverse; ++f)
        {
            CFixture* fixture = t.show.AddFixture(f * channels, u, int(fixtures.size()) + 1, -1, QString(),
                                                  profile, false, false, nullptr);
            fixture->selBeamArray.fill(true);
            fixtures << fixture;
        }
    t.show.UpdateShow(true);
    return fixtures;
}

// One entry per fixture, beam 0, as the effects window fills them.
inline void SetEntries(CEffectGenerator& g, const QList<CFixture*>& fixtures)
{
    g.fixtArray = QVector<CFixture*>(fixtures.begin(), fixtures.end());
    g.beamArray = QVector<int>(fixtures.size(), 0);
    g.nEntries = int(fixtures.size());
}

// Colour 0 black, then nine colours easily told apart.
inline QList<CGTColor> Palette()
{
    QList<CGTColor> colors{CGTColor(0, 0, 0, 0)};
    for (int i = 1; i < 10; ++i)
        colors << CGTColor(uchar(i * 20), 255, uchar(200 - i * 10), uchar(i));
    return colors;
}
