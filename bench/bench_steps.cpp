// The steps table on a scene of 5,000 steps (an effect renders one step per frame): filling it from
// empty (budget 100 ms), refilling it from another scene as long, and scrolling it a page at a time
// with a repaint.
#include "bench/benchmain.h"
#include "model/scene.h"
#include "model/show.h"
#include "model/step.h"
#include "scenes/stepstablewnd.h"
#include "scenes/stepswnd.h"
#include "tests/support/testshow.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace
{
constexpr int STEPS = 5000;

// The scene is added at the index equal to the current scene count, so a second call lands after
// the first. Waits vary: with wait 1000, step 9 gets 1000 + 2 x 40 = 1080.
CScene* LongScene(CTestShow& t, const QString& name, int wait)
{
    CScene* scene = t.show.AddScene(int(t.show.sceneArray.size()), name);
    for (int s = 0; s < STEPS; ++s)
    {
        CStep* step = new CStep(scene, false);
        step->nFade = 40;
        step->nWait = wait + s % 7 * 40;
        scene->stepArray.append(step);
    }
    return scene;
}

void BM_FillSteps(benchmark::State& state)
{
    CTestShow t(4);
    t.show.pCurScene = LongScene(t, "Effect", 0);
    CStepsWnd wnd(false, nullptr);
    for (auto _ : state)
    {
        state.PauseTiming();
        // Rows are emptied outside the timed part, so each timed UpdateScene fills the table from
        // zero rows.
        wnd.pTableWnd->setRowCount(0);
        state.ResumeTiming();
        wnd.UpdateScene(0);
    }
    // Reports the row count left by the last fill.
    state.counters["rows"] = wnd.pTableWnd->rowCount();
}
BENCHMARK(BM_FillSteps)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RefillSteps(benchmark::State& state)
{
    CTestShow t(4);
    CScene* scenes[2] = {LongScene(t, "A", 0), LongScene(t, "B", 1000)};
    CStepsWnd wnd(false, nullptr);
    int n = 0;
    for (auto _ : state)
    {
        // Alternates between A and B, two scenes of equal length whose waits differ, so every call
        // switches scenes.
        t.show.pCurScene = scenes[n++ % 2];
        wnd.UpdateScene(0);
    }
}
BENCHMARK(BM_RefillSteps)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ScrollSteps(benchmark::State& state)
{
    CTestShow t(4);
    t.show.pCurScene = LongScene(t, "Effect", 0);
    CStepsWnd wnd(false, nullptr);
    wnd.resize(700, 400);
    wnd.UpdateScene(0);
    // The image matches the window size, so each render covers the whole widget.
    QImage image(wnd.size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = wnd.pTableWnd->verticalScrollBar();
    int page = 0;
    for (auto _ : state)
    {
        // The bar value moves by 15 each iteration and wraps at STEPS. For example, page 334 gives
        // 5010 % 5000 = 10.
        bar->setValue((page++ * 15) % STEPS);
        QPainter painter(&image);
        wnd.render(&painter);
    }
}
BENCHMARK(BM_ScrollSteps)->Unit(benchmark::kMillisecond);
} // namespace

GT_BENCHMARK_MAIN()
