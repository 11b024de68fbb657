// Start-up of the main window with four virtual interfaces on the real clock, as
// GT_VIRTUAL_INTERFACES=4 gives them: from making the window to its being shown and its event loop
// taking input (the splash may still show its list of interfaces). Budget: 3 s. The settle of the
// opened interfaces (2 s, once for all of them) is most of it.
#include "app/gtproject.h"
#include "base/gtpaths.h"
#include "bench/benchmain.h"
#include "interfaces/ftdi/ftdriver.h"
#include "interfaces/ftdi/virtualbackend.h"
#include "tests/support/scriptedprompt.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

namespace
{
void BM_StartUpFourInterfaces(benchmark::State& state)
{
    qputenv("GT_VIRTUAL_INTERFACES", "4");
    FtSetRealInterfacesEnabled(false);
    QTemporaryDir dir;
    CGTPaths::SetWorkFolder(dir.path());
    CGTPaths::SetSettingsFile(dir.filePath(QStringLiteral("GTP.ini")));
    CScriptedPrompt prompt;
    int devices = 0;
    for (auto _ : state)
    {
        QElapsedTimer timer;
        timer.start();
        auto* window = new GTProject(QString());
        window->showMaximized();
        // Shown, and an event posted now is handled: the window takes input.
        while (!window->windowHandle() || !window->windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        devices = int(window->usbManager.listDevices.size());
        delete window;
    }
    state.counters["interfaces"] = devices;
    if (devices != 4)
        state.SkipWithError("the four virtual interfaces were not opened");
    if (!prompt.questions().isEmpty())
        state.SkipWithError(qPrintable(QStringLiteral("asked: ") + prompt.questions().first().text));
    FtVirtualBackEnd().RemoveAll();
    CGTPaths::Reset();
}
BENCHMARK(BM_StartUpFourInterfaces)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
} // namespace

GT_BENCHMARK_MAIN()
