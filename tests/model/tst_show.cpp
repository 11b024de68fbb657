#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "model/fixtureprofile.h"
#include "model/matrix.h"
#include "model/scene.h"
#include "model/step.h"
#include "tests/support/testshow.h"

#include <QtTest>

// The show container: buffers, virtual fixtures, adding scenes, programs, fixtures and matrices,
// sorting the patch, and emptying the show.
class TestShow : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        CShow show;
        QCOMPARE(show.nNbUniverses, 4);
        QCOMPARE(show.workDmxArray, nullptr);
        QCOMPARE(show.GetVirtualFixture(0, 0), nullptr); // no buffers yet
        QCOMPARE(show.liveOpt.nSpeed, 50);
        QCOMPARE(show.liveOpt.nDimmer, 50);
        QCOMPARE(show.selActivModes[7], 1);
        QCOMPARE(show.clrSceneBack, QColor(Qt::white));
        QCOMPARE(show.nDefaultStartScene, -1);
        QCOMPARE(saClrArray[2], QColor(240, 158, 159));
        // Reports without a listener go nowhere.
        show.New();
        QVERIFY(!show.Listener()->IsProgramsMode());
        CFixtViewParams params;
        QVERIFY(!show.Listener()->GetFixtViewParams(params));
    }

    void buffers()
    {
        CTestShow t(6);
        QCOMPARE(t.show.nNbUniverses, 6);
        QCOMPARE(t.show.usedUniverseArray.size(), 6);
        for (int u = 0; u < 6; ++u)
        {
            for (uchar** buffers : {t.show.workDmxArray, t.show.outDmxArray, t.show.targetDmxArray})
            {
                QVERIFY(buffers[u]);
                QCOMPARE(buffers[u][0], uchar(0));
                buffers[u][511] = uchar(u + 1); // every byte is ours
            }
        }
        QVERIFY(t.show.workDmxArray[5] != t.show.outDmxArray[5]);
        QCOMPARE(t.show.targetDmxArray[5][511], uchar(6));
    }

    void virtualFixtures()
    {
        CTestShow t;
        CFixture* raw = t.show.GetVirtualFixture(511, 3);
        QVERIFY(raw);
        QCOMPARE(raw->nId, -1);
        QCOMPARE(raw->nMatrixId, -1);
        QCOMPARE(raw->GetNbChannels(), 1);
        QVERIFY(raw->selBeamArray.isEmpty());
        QCOMPARE(t.show.GetVirtualFixture(511, 3), raw);
        QCOMPARE(t.show.virtualFixtArray, QList<CFixture*>{raw});
        QVERIFY(t.show.usedUniverseArray[3]);
        QCOMPARE(t.show.GetVirtualFixture(512, 0), nullptr);
        QCOMPARE(t.show.GetVirtualFixture(-1, 0), nullptr);
        QCOMPARE(t.show.GetVirtualFixture(0, 4), nullptr);
        QCOMPARE(t.show.GetVirtualFixture(0, -1), nullptr);
        QCOMPARE(t.show.virtualFixtArray.size(), 1);
        // Used universes are recomputed from the patch and the virtual fixtures.
        t.show.usedUniverseArray.fill(false);
        t.show.UpdateShow(false);
        QCOMPARE(t.show.usedUniverseArray, QList<bool>({false, false, false, true}));
    }

    void scenesAndPrograms()
    {
        CTestShow t;
        CScene* a = t.show.AddScene(0, "A");
        CScene* b = t.show.AddScene(0, "B");
        CScene* c = t.show.AddScene(1, "C");
        QCOMPARE(t.show.sceneArray, QList<CScene*>({b, c, a}));
        QCOMPARE(t.show.pCurScene, c);
        QVERIFY(!c->bProgram);
        QCOMPARE(int(c->activChanArray.size()), 4);
        CScene* p = t.show.AddProgram(0, "P");
        QVERIFY(p->bProgram);
        QCOMPARE(t.show.pCurScene, p);
        QCOMPARE(t.show.programArray, QList<CScene*>{p});

        // Moving a scene into the programs activates its channels; back again clears them.
        CFixture* raw = t.show.GetVirtualFixture(7, 1);
        CStep* step = new CStep(a, false);
        CFixtureLevels* levels = new CFixtureLevels(raw, a, false);
        levels->levelArray[0] = 9;
        step->fixtLevelsArray.append(levels);
        a->stepArray.append(step);
        a->bAutoJump = true;
        t.show.sceneArray.removeOne(a);
        t.show.AddProgram(1, a);
        QVERIFY(a->bProgram && !a->bAutoJump);
        QVERIFY(a->IsActivChannel(1, 7));
        QCOMPARE(t.show.programArray, QList<CScene*>({p, a}));
        QCOMPARE(t.show.pCurScene, a);
        t.show.programArray.removeOne(a);
        t.show.AddScene(99, a); // a position past the end appends
        QVERIFY(!a->bProgram);
        QVERIFY(!a->IsActivChannel(1, 7));
        QCOMPARE(t.show.sceneArray.last(), a);
        t.show.AddScene(0, nullptr);
        t.show.AddProgram(0, nullptr);
        QCOMPARE(t.show.pCurScene, a);
        QCOMPARE(t.show.sceneArray.size(), 3);
    }

    void fixturesAndMatrices()
    {
        CTestShow t;
        CFixtureProfile* profile = t.Own(MakeTestProfile("R@0 G@0 B@0 R@1 G@1 B@1", 2));
        CFixture* f = t.show.AddFixture(20, 1, 3, -1, "Par", profile, true, false, nullptr);
        QCOMPARE(f->nAddress, 20);
        QCOMPARE(f->nUniverse, 1);
        QCOMPARE(f->nId, 3);
        QCOMPARE(f->strName, QString("Par"));
        QCOMPARE(f->nMatrixIndex, -1);
        QCOMPARE(f->selBeamArray, QList<bool>({false, false}));
        QCOMPARE(f->pItem, nullptr);
        QCOMPARE(t.show.patchFixtArray, QList<CFixture*>{f});
        QCOMPARE(t.show.invertFixtArray, QList<CFixture*>{f});
        QVERIFY(t.show.bInvertFixt);
        CFixture* plain = t.show.AddFixture(0, 0, 4, -1, "Par", profile, false, false, nullptr);
        QCOMPARE(t.show.invertFixtArray.size(), 1);

        CMatrix* m = t.show.AddMatrix(profile, 8, 3, 2, nullptr);
        QCOMPARE(m->nId, 8);
        QCOMPARE(m->nPixelsX, 6); // two beams across
        QCOMPARE(m->nPixelsY, 2);
        QVERIFY(m->matrixFixtArray.isEmpty() && m->rectArray.isEmpty());
        QCOMPARE(t.show.matrixArray, QList<CMatrix*>{m});

        // A file-form fixture keeps its position and picture flag.
        CFixture read(5, 0, 9, 8, "Read", profile, false, true, true, QPoint(40, 60));
        QCOMPARE(read.ptPos, QPoint(40, 60));
        QVERIFY(read.bDrawPicture && read.bInvTilt);
        QCOMPARE(read.nMatrixId, 8);
        Q_UNUSED(plain);
    }

    void sortPatch()
    {
        CTestShow t;
        CFixtureProfile* profile = t.Own(MakeTestProfile("X"));
        QList<CFixture*> f;
        const QList<QPair<int, int>> places{{1, 5}, {0, 9}, {1, 0}, {0, 9}, {0, 2}}; // (universe, address)
        for (const auto& [universe, address] : places)
            f << t.show.AddFixture(address, universe, f.size(), -1, QString(), profile, false, false,
                                   nullptr);
        t.show.bSelColor = t.show.bSelMasterDimmer = true;
        t.show.pSelFixture = f[0];
        t.show.selActivModes[0] = 2;
        t.show.UpdateShow(true);
        QCOMPARE(t.show.patchFixtArray, QList<CFixture*>({f[4], f[1], f[3], f[2], f[0]}));
        QVERIFY(!t.show.bSelColor && !t.show.bSelMasterDimmer);
        QCOMPARE(t.show.pSelFixture, nullptr);
        QCOMPARE(t.show.selActivModes[0], 2); // not part of the summary that is cleared
        QCOMPARE(t.show.usedUniverseArray, QList<bool>({true, true, false, false}));
        t.show.UpdateShow(false);
        QCOMPARE(t.show.patchFixtArray.first(), f[4]);
    }

    void resetLevels()
    {
        CTestShow t;
        t.Patch(t.Own(MakeTestProfile("X")), 0, 1);
        for (int u = 0; u < 4; ++u)
            t.show.workDmxArray[u][100] = 5;
        t.show.outDmxArray[1][100] = 5;
        t.show.ResetDmxLevels();
        QCOMPARE(t.show.workDmxArray[1][100], uchar(0));
        QCOMPARE(t.show.workDmxArray[0][100], uchar(5)); // unused universes are left alone
        QCOMPARE(t.show.outDmxArray[1][100], uchar(5));
    }

    void releaseAndNew()
    {
        CTestShow t;
        CFixtureProfile* profile = t.Own(MakeTestProfile("X X"));
        CFixture* f = t.Patch(profile, 0);
        t.show.AddFixture(5, 0, 2, -1, QString(), profile, true, true, nullptr);
        t.show.AddMatrix(profile, 1, 1, 1, nullptr);
        CScene* scene = t.show.AddScene(0, "S");
        t.show.selFixtArray = {f};
        scene->AddStep(0, nullptr);
        t.show.AddProgram(0, "P")->AddStep(0, nullptr);
        t.show.pClipboardScene = new CScene(*scene, "clip");
        t.show.clipboardStepArray.append(new CStep(scene, scene->stepArray[0]));
        t.show.pDefaultStartScene = scene;
        t.show.nDefaultStartScene = 0;
        t.show.groupArray.append(new CGroupShortCut);
        t.show.dmxConfigArray.append(DeviceConfig());
        t.show.liveDmxChanArray.append(LiveDmxChan());
        t.show.GetVirtualFixture(3, 2);
        t.show.workDmxArray[0][0] = 9;
        t.show.liveOpt.nDimmer = 80;
        t.show.bSceneDrawGrid = true;

        t.listener.Clear();
        t.show.New();
        QVERIFY(t.show.sceneArray.isEmpty() && t.show.programArray.isEmpty());
        QVERIFY(t.show.patchFixtArray.isEmpty() && t.show.matrixArray.isEmpty());
        QVERIFY(t.show.profileArray.isEmpty() && t.show.groupArray.isEmpty());
        QVERIFY(t.show.virtualFixtArray.isEmpty() && t.show.invertFixtArray.isEmpty());
        QVERIFY(t.show.selFixtArray.isEmpty() && !t.show.bInvertFixt);
        QVERIFY(t.show.dmxConfigArray.isEmpty() && t.show.liveDmxChanArray.isEmpty());
        QVERIFY(t.show.clipboardStepArray.isEmpty());
        QCOMPARE(t.show.pClipboardScene, nullptr);
        QCOMPARE(t.show.pCurScene, nullptr);
        QCOMPARE(t.show.pDefaultStartScene, nullptr);
        QCOMPARE(t.show.nDefaultStartScene, -1);
        QCOMPARE(t.show.workDmxArray[0][0], uchar(0));
        QCOMPARE(t.show.usedUniverseArray, QList<bool>(4, false));
        // Live options and view settings belong to the session, not the show content.
        QCOMPARE(t.show.liveOpt.nDimmer, 80);
        QVERIFY(t.show.bSceneDrawGrid);
        QCOMPARE(t.listener.calls, QStringList{"UpdateShow()"});
        // A virtual fixture can be made again after the show was emptied.
        QVERIFY(t.show.GetVirtualFixture(3, 2));
    }

    void virtualFixturesSurviveNewBuffers()
    {
        CTestShow t;
        CFixture* kept = t.show.GetVirtualFixture(10, 1);
        CFixture* outside = t.show.GetVirtualFixture(10, 3);
        t.show.InitDmxArrays(2);
        QCOMPARE(t.show.GetVirtualFixture(10, 1), kept);
        QCOMPARE(t.show.virtualFixtArray, QList<CFixture*>({kept, outside}));
        QCOMPARE(t.show.GetVirtualFixture(10, 3), nullptr);
    }
};

QTEST_MAIN(TestShow)
#include "tst_show.moc"
