// Arbitrary bytes as a show file. The first byte picks the form (modulo 3): 0 the rest is a ".vk2"
// file as it stands (zipped UTF-16 container), 1 the rest is XML text put into that container, 2
// the rest is XML text in the shifted ".gts" form. Opening must not crash; whatever it gives must
// stay inside the show's universes and addresses, hold only its own objects and one entry per fixture
// in a step, times the editors can enter, play into the buffers, save and open again to the same
// counts, play on, and survive the removal of every fixture.
#include "base/gtkeys.h"
#include "files/glowtamerfile.h"
#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "model/matrix.h"
#include "model/scene.h"
#include "model/show.h"
#include "model/step.h"
#include "model/timetext.h"
#include "tests/fuzz/nowaitclock.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace
{
QTemporaryDir* g_dir = nullptr;

bool InBuffers(const CShow& show, const CFixture* fixture)
{
    return GTDmxInRange(show.nNbUniverses, fixture->nUniverse, fixture->nAddress);
}

// The invariants of an opened show; a counts line for the comparison after a save.
QString Check(CShow& show)
{
    const QSet<CFixture*> patched(show.patchFixtArray.cbegin(), show.patchFixtArray.cend());
    const QSet<CFixture*> virtuals(show.virtualFixtArray.cbegin(), show.virtualFixtArray.cend());
    for (const CFixture* f : show.patchFixtArray)
        if (!InBuffers(show, f) || !f->pProfile || f->IsVirtual())
            abort();
    for (const CFixture* f : show.virtualFixtArray)
        if (!InBuffers(show, f) || !f->IsVirtual() || show.virtualFixtTable[f->nUniverse][f->nAddress] != f)
            abort();
    QSet<int> matrixIds;
    for (const CMatrix* m : show.matrixArray)
    {
        if (m->nSizeX <= 0 || m->nSizeY <= 0 || matrixIds.contains(m->nId) ||
            m->matrixFixtArray.size() != m->rectArray.size())
            abort();
        matrixIds.insert(m->nId);
        for (CFixture* f : m->matrixFixtArray)
            if (!patched.contains(f) || f->nMatrixId != m->nId)
                abort();
    }
    for (const CFixture* f : show.patchFixtArray)
        if (f->nMatrixId != -1 && !matrixIds.contains(f->nMatrixId))
            abort();
    int steps = 0, entries = 0;
    for (const QList<CScene*>* list : {&show.sceneArray, &show.programArray})
        for (CScene* scene : *list)
        {
            if (scene->pJumpScene && !show.sceneArray.contains(scene->pJumpScene))
                abort();
            if (scene->nFade < 0 || scene->nFade > GTMaxTimeMs)
                abort();
            for (CStep* step : scene->stepArray)
            {
                ++steps;
                // Times within what the editors enter; one entry per fixture.
                if (step->nFade < 0 || step->nFade > GTMaxTimeMs || step->nWait < 0 ||
                    step->nWait > GTMaxTimeMs)
                    abort();
                QSet<const CFixture*> seen;
                for (const CFixtureLevels* levels : step->fixtLevelsArray)
                {
                    ++entries;
                    if (!patched.contains(levels->pFixture) && !virtuals.contains(levels->pFixture))
                        abort();
                    if (seen.contains(levels->pFixture))
                        abort();
                    seen.insert(levels->pFixture);
                }
                step->WriteDmxLevels(show.workDmxArray, show.liveOpt);
            }
        }
    int members = 0;
    for (const CGroupShortCut* g : show.groupArray)
    {
        if (g->groupFixtArray.isEmpty() || g->groupFixtArray.size() != g->beamArray.size())
            abort();
        for (int i = 0; i < g->groupFixtArray.size(); ++i)
            if (!patched.contains(g->groupFixtArray[i]) ||
                g->beamArray[i].size() > g->groupFixtArray[i]->selBeamArray.size())
                abort();
        members += g->groupFixtArray.size();
    }
    for (const DeviceConfig& c : show.dmxConfigArray)
        for (int u : {c.nUniverseA, c.nUniverseB, c.nUniverse1, c.nUniverse2})
            if (u < -1 || u >= show.nNbUniverses)
                abort();
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
        .arg(show.patchFixtArray.size())
        .arg(show.matrixArray.size())
        .arg(show.sceneArray.size())
        .arg(show.programArray.size())
        .arg(steps)
        .arg(entries)
        .arg(show.groupArray.size())
        .arg(members);
}

// Plays what was read, in the editor and on the live board with long ticks, then takes every
// fixture out of the patch and writes every step again: nothing may point at a fixture that is gone.
void Exercise(CShow& show)
{
    if (!show.sceneArray.isEmpty())
    {
        show.pCurScene = show.sceneArray.first();
        if (show.StartPlaying(false, false))
        {
            for (int tick = 0; tick < 3; ++tick)
                show.OnTimer(25);
            show.StopPlaying(nullptr, false);
            show.OnTimer(25);
        }
        show.liveOpt.bLiveMode = true;
        if (show.StartPlaying(false, true))
        {
            show.pCurScene = show.programArray.value(0);
            show.StartPlaying(true, true);
            for (int tick = 0; tick < 3; ++tick)
                show.OnTimer(1 << 30);
            show.StopPlaying(nullptr, true);
            show.OnTimer(25);
        }
        show.liveOpt.bLiveMode = false;
    }
    QList<CFixture*> all = show.patchFixtArray;
    show.RemoveFixtures(all, true);
    for (const QList<CScene*>* list : {&show.sceneArray, &show.programArray})
        for (CScene* scene : *list)
            for (CStep* step : scene->stepArray)
                step->WriteDmxLevels(show.workDmxArray, show.liveOpt);
}

bool OpenPath(CShow& show, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        abort();
    QString current = path;
    const bool ok = show.Open(&file, current);
    if (ok != (current == path) || (!ok && (!show.patchFixtArray.isEmpty() || !show.sceneArray.isEmpty())))
        abort();
    return ok;
}

QByteArray Utf16Zip(const QByteArray& utf8)
{
    const QString text = QString::fromUtf8(utf8);
    QByteArray bytes("\xff\xfe", 2);
    for (QChar c : text)
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return qCompress(bytes);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static int argc = 1;
    static char name[] = "fuzz_show";
    static char* argv[] = {name, nullptr};
    // Profiles and button pictures are pictures: the reader needs a GUI application.
    static QGuiApplication* app = (qputenv("QT_QPA_PLATFORM", "offscreen"), new QGuiApplication(argc, argv));
    (void)app;
    // The warnings of damaged files would only flood the fuzzer's output.
    static const auto quiet =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    (void)quiet;
    static CNoWaitClock clock;
    CGTClock::Install(&clock);
    if (!g_dir)
        g_dir = new QTemporaryDir;

    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QByteArray bytes;
    QString path;
    switch (data[0] % 3)
    {
    case 0:
        bytes = rest;
        path = g_dir->filePath(QStringLiteral("fuzz.vk2"));
        break;
    case 1:
        bytes = Utf16Zip(rest);
        path = g_dir->filePath(QStringLiteral("fuzz.vk2"));
        break;
    default:
        bytes = rest;
        for (char& c : bytes)
            c = char(quint8(c) + GTKeys::ShiftOffset());
        path = g_dir->filePath(QStringLiteral("fuzz.gts"));
        break;
    }
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            abort();
    }

    CShow show;
    show.InitDmxArrays(4);
    CShow* previous = pShow;
    pShow = &show;
    if (OpenPath(show, path))
    {
        const QString counts = Check(show);
        const QString saved = g_dir->filePath(QStringLiteral("saved.vk2"));
        if (!show.Save(saved))
            abort();
        CShow again;
        again.InitDmxArrays(4);
        pShow = &again;
        if (!OpenPath(again, saved) || Check(again) != counts)
            abort();
        again.Release();
        pShow = &show;
        Exercise(show);
    }
    pShow = &show;
    show.Release();
    pShow = previous;
    CGTClock::Install(nullptr);
    return 0;
}
