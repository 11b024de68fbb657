#pragma once

// A show, a fake main window and the effects panel, for the tests of the panel, its previews and
// its editors.
#include "effects/effectswnd.h"
#include "model/dmxbuffer.h"
#include "model/fixture.h"
#include "model/matrix.h"
#include "model/scene.h"
#include "model/step.h"
#include "tests/support/fakepanelhost.h"
#include "tests/support/testshow.h"

#include <memory>

// Frame f of entry k holds red 10 f + k, green 100 + k, blue f, white 7.
inline void FillFrames(CEffectGenerator& g, int frames)
{
    g.nSteps = frames;
    for (int k = 0; k < g.colorFixtArray.size(); ++k)
    {
        CColorEffectFixture* r = g.colorFixtArray[k];
        for (QByteArray* a : {&r->outRedArray, &r->outGreenArray, &r->outBlueArray, &r->outWhiteArray})
            a->resize(frames);
        for (int f = 0; f < frames; ++f)
        {
            r->outRedArray[f] = char(10 * f + k);
            r->outGreenArray[f] = char(100 + k);
            r->outBlueArray[f] = char(f);
            r->outWhiteArray[f] = char(7);
        }
    }
}

// Hands the generator a new effect for its current entries.
template <class Effect> Effect* SetEffect(CEffectGenerator& g, eEffectType type)
{
    auto* effect = new Effect;
    effect->nNbEntries = g.nEntries;
    if (!g.SetEffect(effect, type, eWChanLinear))
    {
        delete effect;
        return nullptr;
    }
    return effect;
}

struct CEffectsRig
{
    CTestShow t{4};
    CFakePanelHost host;
    std::unique_ptr<CEffectsWnd> wnd = std::make_unique<CEffectsWnd>();

    uchar Work(const CFixture* fixture, int channel) const
    {
        return GTDmxRead(t.show.workDmxArray, t.show.nNbUniverses, fixture->nUniverse,
                         fixture->nAddress + channel);
    }
    void Select(const QList<CFixture*>& fixtures, const QList<CMatrix*>& matrices = {})
    {
        t.show.selFixtArray = fixtures;
        t.show.selMatrixArray = matrices;
        t.show.UpdateSelection();
        wnd->UpdateSelection();
    }
    // n fixtures of the profile, patched one after the other.
    QList<CFixture*> PatchRow(CFixtureProfile* profile, int n, int channels)
    {
        QList<CFixture*> fixtures;
        for (int i = 0; i < n; ++i)
            fixtures << t.Patch(profile, i * channels);
        return fixtures;
    }
    // A matrix of sizeX x sizeY cells of the profile (one beam cell is 20 x 20); members[i] is the
    // cell of the i-th member, in member order.
    CMatrix* MakeMatrix(CFixtureProfile* profile, int sizeX, int sizeY, const QList<int>& cells,
                        int beams = 1)
    {
        CMatrix* matrix = t.show.AddMatrix(profile, 1, sizeX, sizeY, nullptr);
        for (int i = 0; i < cells.size(); ++i)
        {
            CFixture* f =
                t.show.AddFixture(i * 8, 1, 100 + i, matrix->nId, QString(), profile, false, false, nullptr);
            f->selBeamArray.fill(true);
            f->nMatrixIndex = cells[i];
            matrix->matrixFixtArray.append(f);
            matrix->rectArray.append(
                QRect((cells[i] % sizeX) * 20 * beams, (cells[i] / sizeX) * 20, 20 * beams, 20));
        }
        return matrix;
    }
    // A scene with n steps, the current one at index current (-1: none).
    CScene* SceneWithSteps(int n, int current)
    {
        CScene* scene = t.show.AddScene(0, QStringLiteral("S"));
        for (int i = 0; i < n; ++i)
            scene->AddStep(i, nullptr);
        scene->pCurStep = current >= 0 ? scene->stepArray[current] : nullptr;
        return scene;
    }
};
