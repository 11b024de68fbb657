// The matrix editor and the fixture ID dialog on the largest grids one profile can fill in 32
// universes: 128 x 128 one-channel fixtures. Budgets: the grid built, renumbered in V5 and repainted
// (the 1600 x 1000 pixels a screen shows of it) in 300 ms; 16,384 ID cells sorted by universe and
// address, with the repaint of a view of them, in 20 ms.
#include "bench/benchmain.h"
#include "fixtures/assignidswnd.h"
#include "fixtures/drawfixture.h"
#include "fixtures/matrixwnd.h"
#include "tests/support/testshow.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

namespace
{
constexpr int kSide = 128;
constexpr int kCells = kSide * kSide;

void BM_MatrixBuildOrderPaint(benchmark::State& state)
{
    CTestShow test(32);
    CFixtureProfile* dimmer = test.Own(MakeTestProfile(QStringLiteral("D")));
    // What the editor shows of the grid at most: a 1600 x 1000 view of it.
    const QRect view(0, 0, 1600, 1000);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
    {
        CMatrixWnd wnd(dimmer, 0, 0, kSide, kSide);
        wnd.SetOrder(V5);
        QPainter painter(&image);
        wnd.render(&painter, QPoint(), QRegion(view));
    }
    state.counters["cells"] = kCells;
}
BENCHMARK(BM_MatrixBuildOrderPaint)->Unit(benchmark::kMillisecond);

void BM_AssignIdsSort(benchmark::State& state)
{
    CTestShow test(32);
    CFixtureProfile* dimmer = test.Own(MakeTestProfile(QStringLiteral("D")));
    std::vector<std::unique_ptr<CDrawFixture>> records;
    QList<CDrawFixture*> list;
    for (int i = 0; i < kCells; ++i)
    {
        // IDs in a scrambled order of the places, so that every sort moves most cells.
        const int place = (i * 7919) % kCells;
        records.push_back(std::make_unique<CDrawFixture>(dimmer, place / 512, place % 512, -1));
        records.back()->nId = i + 1;
        list.append(records.back().get());
    }
    CAssignIdsWnd wnd(list);
    const QRect view(0, 0, 600, 1000);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    bool ascending = true;
    for (auto _ : state)
    {
        wnd.SetOrder(ascending);
        ascending = !ascending;
        QPainter painter(&image);
        wnd.render(&painter, QPoint(), QRegion(view));
    }
    state.counters["cells"] = kCells;
}
BENCHMARK(BM_AssignIdsSort)->Unit(benchmark::kMillisecond);
} // namespace

GT_BENCHMARK_MAIN();
