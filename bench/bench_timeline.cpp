// One paint of the stand-alone calendar's time line over a full memory: 255 scenes scheduled every
// weekday with a one-minute repeat since 2010, in the year view and the month view (budget 10 ms
// each: the line is rebuilt on every mouse move of a slider or cursor drag). A third show repeats
// every scene every two hours, endlessly, since 2010: years of repetitions before the window.
#include "bench/benchmain.h"
#include "interfaces/standalone/satimeline.h"
#include "interfaces/standalone/timelinectrl.h"
#include "interfaces/standalone/timescalectrl.h"
#include "model/scene.h"
#include "model/show.h"
#include "model/step.h"
#include "tests/support/testshow.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace
{
constexpr int SCENES = 255;

void FillShow(CTestShow& t, bool weekdays)
{
    for (int i = 0; i < SCENES; ++i)
    {
        CScene* scene = t.show.AddScene(i, QString("Scene %1").arg(i + 1));
        scene->stepArray.append(new CStep(scene, 0, 30000, nullptr));
        scene->UpdateLen();
        scene->nLoops = weekdays ? 1 : 0;
        scene->bMemory = true;
        CTrigger& trigger = scene->saTrigger;
        trigger.bStart = true;
        trigger.dateStart = QDate(2010, 1, 4).addDays(i % 7);
        trigger.timeStart = QTime(8, 0).addSecs(60 * i);
        trigger.bRepeat = true;
        trigger.timeRepeat = weekdays ? QTime(0, 1) : QTime(2, 0);
        for (int day = 1; weekdays && day <= 5; ++day)
            trigger.bWeekDays[day] = true;
    }
}

void PaintTimeLine(benchmark::State& state, bool weekdays, int zoomIns)
{
    CTestShow t(4);
    FillShow(t, weekdays);
    CSaTimeLine strip;
    strip.resize(1400, 200);
    strip.show();
    for (int i = 0; i < zoomIns; ++i)
        strip.OnZoomIn();
    CTimeLineCtrl* line = strip.pTimeLine;
    QImage image(line->size(), QImage::Format_ARGB32_Premultiplied);
    size_t entries = 0;
    for (auto _ : state)
    {
        QPainter painter(&image);
        line->render(&painter);
    }
    entries = line->GetEntries().size();
    state.counters["entries"] = double(entries);
    state.counters["width"] = line->width();
}

void BM_TimeLineYear(benchmark::State& state)
{
    PaintTimeLine(state, true, 0);
}
BENCHMARK(BM_TimeLineYear)->Unit(benchmark::kMillisecond);

void BM_TimeLineMonth(benchmark::State& state)
{
    PaintTimeLine(state, true, 1);
}
BENCHMARK(BM_TimeLineMonth)->Unit(benchmark::kMillisecond);

void BM_TimeLineRepeatsSince2010(benchmark::State& state)
{
    PaintTimeLine(state, false, 1);
}
BENCHMARK(BM_TimeLineRepeatsSince2010)->Unit(benchmark::kMillisecond);
} // namespace

GT_BENCHMARK_MAIN()
