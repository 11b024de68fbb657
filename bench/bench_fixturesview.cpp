// One live repaint of the 2-D plan while a show plays: a full rig of 32 universes of 170 RGB
// fixtures placed in rows as the patch places new fixtures, seen whole (zoom 0.25) and at zoom 1,
// and a 32 x 32 pixel matrix of RGB cells. Budgets: 10 ms, 5 ms and 3 ms on a 1600 x 1000 view.
#include "bench/benchmain.h"
#include "fixtures/fixtureitem.h"
#include "fixtures/fixturesview.h"
#include "fixtures/matrixitem.h"
#include "model/fixture.h"
#include "model/fixtureprofile.h"
#include "model/matrix.h"
#include "tests/support/testshow.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace
{
constexpr int kUniverses = 32;
constexpr int kPerUniverse = 170;
const QRect kExposed(0, 0, 1600, 1000);

// Work levels that change from fixture to fixture.
void FillLevels(CShow& show)
{
    for (int u = 0; u < show.nNbUniverses; ++u)
    {
        for (int a = 0; a < DMX_UNIVERSE_SIZE; ++a)
            show.workDmxArray[u][a] = uchar((a * 37 + u * 11) & 0xff);
    }
}

void RunRepaint(benchmark::State& state, CFixturesView& view)
{
    QImage image(kExposed.size(), QImage::Format_ARGB32_Premultiplied);
    view.bPlaying = true;
    for (auto _ : state)
    {
        QPainter p(&image);
        view.Render(&p, kExposed);
    }
}

// The rig, placed in rows of the length the patch gives n new fixtures: max(c, n / c) with c the
// integer square root, from (20, 20) edge to edge.
void BM_DrawLiveRig(benchmark::State& state)
{
    const float zoom = float(state.range(0)) / 100.0f;
    CTestShow test(kUniverses);
    CFixtureProfile* rgb = test.Own(MakeTestProfile(QStringLiteral("R G B")));
    CFixturesView view(false, zoom);
    const int n = kUniverses * kPerUniverse;
    const int c = int(std::sqrt(double(n)));
    const int row = qMax(c, n / c);
    for (int i = 0; i < n; ++i)
    {
        CFixture* fixture = test.show.AddFixture(3 * (i % kPerUniverse), i / kPerUniverse, i + 1, -1,
                                                 QString(), rgb, false, false, nullptr);
        auto* item = new CFixtureItem(fixture, false);
        item->rect.moveTopLeft(QPoint(20 + 20 * (i % row), 20 + 20 * (i / row)));
        fixture->SetItem(item);
        view.AddFixtureItem(item);
    }
    // The scene fills the 1600 x 1000 view at this zoom, or holds the rig when that is larger.
    const QRect extent = view.GetMinRect();
    view.SetSceneSize(qMax(extent.right() + 21, int(float(kExposed.width()) / zoom)),
                      qMax(extent.bottom() + 21, int(float(kExposed.height()) / zoom)));
    FillLevels(test.show);
    RunRepaint(state, view);
    state.counters["fixtures"] = n;
}
BENCHMARK(BM_DrawLiveRig)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_DrawLiveMatrix32(benchmark::State& state)
{
    CTestShow test(8);
    CFixtureProfile* rgb = test.Own(MakeTestProfile(QStringLiteral("R G B")));
    CMatrix* matrix = test.show.AddMatrix(rgb, 1, 32, 32, nullptr);
    for (int i = 0; i < 32 * 32; ++i)
    {
        CFixture* member = test.show.AddFixture(3 * (i % kPerUniverse), i / kPerUniverse, i + 1, 1, QString(),
                                                rgb, false, false, nullptr);
        matrix->matrixFixtArray.append(member);
        matrix->rectArray.append(QRect(20 * (i % 32), 20 * (i / 32), 20, 20));
    }
    CFixturesView view(false, 1.0f);
    view.SetSceneSize(800, 800);
    auto* item = new CMatrixItem(matrix);
    item->rect.moveTopLeft(QPoint(20, 20));
    item->InitMatrix(matrix);
    matrix->SetItem(item);
    view.AddMatrixItem(item);
    FillLevels(test.show);
    RunRepaint(state, view);
}
BENCHMARK(BM_DrawLiveMatrix32)->Unit(benchmark::kMillisecond);
} // namespace

GT_BENCHMARK_MAIN();
