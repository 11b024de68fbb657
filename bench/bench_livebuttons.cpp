// The live board's scenes pane with 500 buttons carrying their information (name, key and MIDI
// text, stand-alone indicators, fade, jump and loops): rebuilding it, as a jump or stop report may
// ask on any 25 ms tick (budget 5 ms), and repainting it after a scroll.
#include "bench/benchmain.h"
#include "files/inifile.h"
#include "model/scene.h"
#include "model/show.h"
#include "model/step.h"
#include "scenes/livebuttonswnd.h"
#include "tests/support/testshow.h"

#include <QScrollArea>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace
{
constexpr int BUTTONS = 500;

// Each benchmark builds its own LivePane. The pane is created as a member before the constructor
// body runs. The destructor clears the global ini pointer so it no longer points at this object's
// ini.
struct LivePane
{
    CIniFile ini;
    CTestShow t{4};
    QScrollArea area;
    CLiveButtonsWnd* pane = new CLiveButtonsWnd(false);

    LivePane()
    {
        // The global ini pointer is set to this object's ini before Init runs.
        pIniFile = &ini;
        for (int i = 0; i < BUTTONS; ++i)
        {
            CScene* scene = t.show.AddScene(i, QStringLiteral("Scene %1").arg(i + 1));
            auto* step = new CStep(scene, false);
            step->nWait = 1000;
            scene->stepArray.append(step);
            scene->nFade = 1500;
            // Loops cycle through 0 to 3, so scene 5 gets 1 loop.
            scene->nLoops = short(i % 4);
            scene->UpdateLen();
            scene->SetShortCut(QStringLiteral("A"));
            scene->nMidiType = eMidiNote;
            // MIDI notes wrap at 128, so scene 130 gets note 2. The remote runs 1 to 30, the
            // button 0 to 15 and the contact 0 to 3.
            scene->ucMidiNumber = uchar(i % 128);
            scene->UpdateStrMidiTrigger();
            scene->saTrigger.nButton = i % 16;
            scene->saTrigger.ucRemote = uchar(i % 30 + 1);
            scene->saTrigger.nContact = i % 4;
            scene->bAutoJump = i % 2 == 0;
        }
        // The pane is shown and sized within a 1200 x 800 area before Init. Pending events are
        // handled before and after Init, so timing starts with the pane settled.
        area.setWidget(pane);
        area.setWidgetResizable(true);
        area.resize(1200, 800);
        area.show();
        QApplication::processEvents();
        pane->Init();
        QApplication::processEvents();
    }
    ~LivePane() { pIniFile = nullptr; }
};

void BM_LivePaneRebuild(benchmark::State& state)
{
    LivePane live;
    for (auto _ : state)
        live.pane->UpdateRects();
    state.counters["buttons"] = live.pane->buttonArray.size();
    // The back buffer is counted at 4 bytes a pixel, so 1200 x 4000 gives 18,750 KB. It is 0 when
    // there is no buffer.
    state.counters["bufferKB"] =
        live.pane->pBackBuffer ? live.pane->pBackBuffer->width() * live.pane->pBackBuffer->height() * 4 / 1024
                               : 0;
}
BENCHMARK(BM_LivePaneRebuild)->Unit(benchmark::kMillisecond);

void BM_LivePaneScroll(benchmark::State& state)
{
    LivePane live;
    QScrollBar* bar = live.area.verticalScrollBar();
    int page = 0;
    for (auto _ : state)
    {
        // The value steps through ten pages, from 0 to 9 times the page step, then returns to the
        // top. QScrollBar clamps any value past its range.
        bar->setValue((page++ % 10) * bar->pageStep());
        live.pane->repaint();
    }
}
BENCHMARK(BM_LivePaneScroll)->Unit(benchmark::kMillisecond);
} // namespace

GT_BENCHMARK_MAIN();
