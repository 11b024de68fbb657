#include "interfaces/saconfig.h"
#include "interfaces/samemorywriter.h"
#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "model/liveoptions.h"
#include "model/scene.h"
#include "model/step.h"
#include "tests/interfaces/usbfixture.h"
#include "tests/support/testshow.h"

#include <QtTest>
#include <functional>

namespace
{
// Interfaces, a show and a writer over them. The clock comes first and goes last.
struct CWriterFixture
{
    CUsbFixture usb;
    CTestShow t;
    CSaMemoryWriter writer;

    explicit CWriterFixture(int universes = 2) : t(universes), writer(&usb.manager, &t.show) {}

    // Opens virtual interfaces of these families (all of one family keep this order) and gives each
    // universe 1 on its first slot and universe 2 on its second, with the channels of the patch.
    bool Open(const QList<int>& families)
    {
        for (int k = 0; k < families.size(); ++k)
            FtVirtualBackEnd().AddNumbered(k + 1, families[k]);
        if (usb.OpenAll() != families.size())
            return false;
        for (CGTDevice* device : usb.manager.listDevices)
        {
            CSaConfig* config = device->pSaConfig;
            config->nUniverse1 = 0;
            config->nUniverse2 = t.show.nNbUniverses > 1 ? 1 : -1;
            config->nIOConfig = config->nUniverse2 >= 0 ? 1 : 0;
            config->nNbChanU1 = writer.GetNbSaChannels(0, device->nModel == 2);
            config->nNbChanU2 = writer.GetNbSaChannels(config->nUniverse2, device->nModel == 2);
        }
        return true;
    }
    CVirtualInterface* Virtual(int i) const { return usb.Virtual(i); }
    CSaConfig* Config(int i) const { return usb.manager.listDevices[i]->pSaConfig; }

    // A scene at the end of the list with steps of the given fixtures; step s gives channel c of
    // fixture f the level base + 40 s + 10 f + c.
    CScene* AddScene(const QString& name, bool memory, int steps, const QList<CFixture*>& fixtures = {},
                     int base = 1)
    {
        CScene* scene = t.show.AddScene(int(t.show.sceneArray.size()), name);
        scene->bMemory = memory;
        for (int s = 0; s < steps; ++s)
        {
            CStep* step = new CStep(scene, false);
            for (int f = 0; f < fixtures.size(); ++f)
            {
                CFixtureLevels* levels = new CFixtureLevels(fixtures[f], scene, false);
                for (int c = 0; c < levels->levelArray.size(); ++c)
                    levels->levelArray[c] = char(base + 40 * s + 10 * f + c);
                step->fixtLevelsArray.append(levels);
            }
            scene->stepArray.append(step);
        }
        return scene;
    }

    // The levels a step gives its universe, as the show plays them.
    QByteArray Rendered(CStep* step, int universe) const
    {
        QList<QByteArray> universes(t.show.nNbUniverses, QByteArray(512, '\0'));
        QList<uchar*> buffers;
        for (QByteArray& levels : universes)
            buffers.append(reinterpret_cast<uchar*>(levels.data()));
        step->WriteDmxLevels(buffers.data(), liveOptions());
        return universes[universe];
    }
};

// Records what the writer announces, and can act between two records.
struct CRecordingProgress : CSaWriteProgress
{
    QStringList scenes;
    int sent = 0;
    int total = 0;
    std::function<void()> between;

    void OnWriteScene(CScene* scene, int deviceIndex) override
    {
        scenes << QStringLiteral("%1@%2").arg(scene->GetName()).arg(deviceIndex);
    }
    void OnRecordWritten(int sentNow, int totalNow) override
    {
        QVERIFY(sentNow == sent + 1 && sentNow <= totalNow);
        sent = sentNow;
        total = totalNow;
        if (between)
            between();
    }
};
} // namespace

// Writing the show into stand-alone interfaces and reading it back from them.
class TestSaMemoryWriter : public QObject
{
    Q_OBJECT

private slots:
    void snapsChannelCountsOfAUniverse_data()
    {
        QTest::addColumn<int>("lastAddress");
        QTest::addColumn<int>("full");
        QTest::addColumn<int>("oneUniverse");
        QTest::newRow("100") << 100 << 128 << 112;
        QTest::newRow("140") << 140 << 150 << 132;
        QTest::newRow("a whole universe") << 512 << 512 << 132;
    }
    void snapsChannelCountsOfAUniverse()
    {
        QFETCH(int, lastAddress);
        QFETCH(int, full);
        QFETCH(int, oneUniverse);
        CWriterFixture f;
        f.t.Patch(f.t.Own(MakeTestProfile("R G B D")), lastAddress - 4);
        QCOMPARE(f.writer.GetNbSaChannels(0, true), full);
        QCOMPARE(f.writer.GetNbSaChannels(0, false), oneUniverse);
        QCOMPARE(f.writer.GetNbSaChannels(1, true), 0);  // nothing patched
        QCOMPARE(f.writer.GetNbSaChannels(-1, true), 0); // no universe
    }

    // The whole show into both families, read back record by record from the interfaces.
    void writesScenesTriggersAndStepsIntoEveryInterface()
    {
        CWriterFixture f;
        CFixture* spot = f.t.Patch(f.t.Own(MakeTestProfile("D R G B P~ T~")), 10, 0);
        CFixture* wash = f.t.Patch(f.t.Own(MakeTestProfile("R G B")), 100, 1);
        CScene* opening = f.AddScene("Opening", true, 2, {spot, wash});
        opening->stepArray[0]->nFade = 1000;
        opening->stepArray[0]->nWait = 3000000;
        opening->stepArray[1]->nFade = 39;
        opening->stepArray[1]->nWait = 3600000; // an hour: 64500 units, the most a step holds
        f.AddScene("Rehearsal", false, 1, {spot});
        f.AddScene("Empty", true, 0);
        CScene* finale = f.AddScene("Finale", true, 1, {spot, wash}, 100);
        finale->nFade = 2000;
        finale->nLoops = 256;
        finale->pJumpScene = opening;
        finale->bAutoJump = true;
        CTrigger& trigger = finale->saTrigger;
        trigger.nButton = 9;
        trigger.nContact = 14;
        trigger.ucRemote = 3;
        trigger.ucInChan = 5;
        trigger.ucInLevel = 100;
        trigger.bRepeat = true;
        trigger.timeRepeat = QTime(1, 30);
        trigger.bWeekDays[0] = trigger.bWeekDays[1] = true; // Sunday, Monday
        trigger.bStart = trigger.bEnd = true;
        trigger.dateStart = QDate(2026, 3, 2);
        trigger.timeStart = QTime(10, 15);
        trigger.dateEnd = QDate(2026, 3, 5);
        trigger.timeEnd = QTime(11, 0);
        QVERIFY(f.Open({1, 2}));
        f.usb.manager.saData.nStartScene = 2;

        CRecordingProgress progress;
        const CSaWriteReport report = f.writer.ApplyScenes(&progress);
        QCOMPARE(report.result, CSaWriteReport::Written);
        QCOMPARE(report.written, QList<int>({0, 1}));
        QVERIFY(report.wrappedSchedules.isEmpty()); // 2026 dates wrap, both alike
        QCOMPARE(progress.scenes, QStringList({"Opening@0", "Finale@0", "Opening@1", "Finale@1"}));
        // Configuration, scenes and triggers, steps of two slots; dimmer map and 16-bit table.
        QCOMPARE(progress.sent, (1 + 4 + 3 * 2) + (3 + 4 + 3 * 2));
        QCOMPARE(progress.total, progress.sent);

        for (int i = 0; i < 2; ++i)
        {
            CVirtualInterface* v = f.Virtual(i);
            const bool full = i == 1;
            QVERIFY(!v->IsStandAloneOpen());
            QCOMPARE(f.usb.manager.listDevices[i]->nPauseCount, 0);
            const CVirtualInterface::SaConfigRecord config = v->SaConfig();
            QCOMPARE(config.nScenes, 2);
            QCOMPARE(config.nStartScene, 2);
            QCOMPARE(config.nChanU1, full ? 32 : 24);   // last address 18
            QCOMPARE(config.nChanU2, full ? 128 : 112); // last address 103
            QCOMPARE(config.nIOConfig, 1);

            const CVirtualInterface::SaSceneRecord first = v->SaScene(1);
            QCOMPARE(first.nSteps, 2);
            QCOMPARE(first.nJump, 0);
            const CVirtualInterface::SaSceneRecord second = v->SaScene(2);
            QCOMPARE(second.nNumber, 2);
            QCOMPARE(second.nFade, 50);
            QCOMPARE(second.nLoops, 255); // never 0, which loops for ever
            QCOMPARE(second.nJump, 1);
            QVERIFY(second.bAutoJump);
            QCOMPARE(second.nSteps, 1);
            QCOMPARE(int(second.usRepeat), 0x011E);
            QCOMPARE(int(second.ucWeekDays), 0x41);
            QVERIFY(!v->SaScene(3).bWritten); // neither the empty scene nor the one out of memory

            QCOMPARE(v->StandAloneRecord(0x60, 0, 2).left(1).toHex(), QByteArray("af"));
            const CVirtualInterface::SaTriggerRecord t = v->SaTrigger(2);
            QCOMPARE(t.nButton, 9);
            QCOMPARE(t.nContact, 14);
            QCOMPARE(t.nRemote, 3);
            QCOMPARE(t.nInChan, 5);
            QCOMPARE(t.nInLevel, 100);
            QCOMPARE(int(t.usStartDate), 0x0201); // 2026 wraps to the first year
            QCOMPARE(t.StartTime(), QTime(10, 15));
            QCOMPARE(int(t.usEndDate), 0x0204);
            QCOMPARE(t.EndTime(), QTime(11, 0));
            const CVirtualInterface::SaTriggerRecord none = v->SaTrigger(1);
            QCOMPARE(none.nButton, -1);
            QCOMPARE(int(none.usStartDate), 0);

            const int fades[2] = {25, 0};
            for (int s = 0; s < 2; ++s)
            {
                const CVirtualInterface::SaStepRecord step = v->SaStep(0, 1, s);
                QCOMPARE(step.nFade, fades[s]);
                QCOMPARE(step.nHold, 64500);
                for (int slot = 0; slot < 2; ++slot)
                {
                    const QByteArray levels = v->SaStep(slot, 1, s).levels;
                    QCOMPARE(levels.size(), slot == 0 ? config.nChanU1 : config.nChanU2);
                    QCOMPARE(levels, f.Rendered(opening->stepArray[s], slot).left(levels.size()));
                }
            }
            QCOMPARE(v->SaStep(1, 2, 0).levels, f.Rendered(finale->stepArray[0], 1).left(config.nChanU2));
            QVERIFY(!v->SaStep(0, 2, 1).bWritten);
        }

        // Stand-alone family only: intensity channels of universe 1, and its 16-bit pairs.
        QVERIFY(f.Virtual(0)->SaDimmerMap().isEmpty());
        QCOMPARE(f.Virtual(1)->SaDimmerMap(),
                 QByteArray(1, '\0') + QByteArray(1, char(0x3C)) + QByteArray(62, '\0'));
        QCOMPARE(f.Virtual(1)->Sa16BitsPairs(), (QList<QPair<int, int>>{{15, 16}, {17, 18}}));

        // The same records through the manager's own reads.
        CUSBManager& m = f.usb.manager;
        m.saData.nScene = 2;
        QVERIFY(m.ReadStandAloneScene(1));
        QCOMPARE(m.saData.nLoops, 255);
        QCOMPARE(m.saData.nJumpScene, 1);
        QVERIFY(m.ReadStandAloneTrigger(1));
        QCOMPARE(m.saData.nButton, 10);
        uchar channel = 0;
        uchar level = 0;
        CUSBManager::GetSaDmxIn(m.saData.usDmxIn, channel, level);
        QCOMPARE(int(channel), 5);
        QCOMPARE(int(level), 100);
        m.saData.nScene = 1;
        m.saData.nStep = 1;
        uchar levels[512];
        QVERIFY(m.ReadStandAloneStep(1, 0, levels));
        QCOMPARE(m.saData.nStepWait, 64500);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(levels), 32),
                 f.Rendered(opening->stepArray[1], 0).left(32));
    }

    // Without universe 1 on the first slot, or without the 16-bit box, the tables stay empty.
    void leavesTheTablesEmptyForOtherUniverses()
    {
        CWriterFixture f;
        CFixture* spot = f.t.Patch(f.t.Own(MakeTestProfile("D P~")), 0, 0);
        f.AddScene("A", true, 1, {spot});
        QVERIFY(f.Open({2, 2}));
        f.Config(0)->b16Bits = false;
        f.Config(1)->nUniverse1 = 1;
        QCOMPARE(f.writer.ApplyScenes().result, CSaWriteReport::Written);
        QCOMPARE(int(uchar(f.Virtual(0)->SaDimmerMap()[0])), 0x01);
        QVERIFY(f.Virtual(0)->Sa16BitsPairs().isEmpty());
        QCOMPARE(f.Virtual(1)->SaDimmerMap(), QByteArray(64, '\0'));
        QVERIFY(f.Virtual(1)->Sa16BitsPairs().isEmpty());
    }

    void writesAsManyScenesAsEachFamilyHolds()
    {
        CWriterFixture f(1);
        CFixture* par = f.t.Patch(f.t.Own(MakeTestProfile("R G B")), 0, 0);
        for (int n = 1; n <= 70; ++n)
            f.AddScene(QString::number(n), true, 1, {par}, n);
        QVERIFY(f.Open({1, 2}));
        QCOMPARE(f.writer.ApplyScenes().result, CSaWriteReport::Written);
        QCOMPARE(f.Virtual(0)->SaConfig().nScenes, 64);
        QVERIFY(f.Virtual(0)->SaScene(64).bWritten);
        QVERIFY(!f.Virtual(0)->SaScene(65).bWritten);
        QCOMPARE(f.Virtual(1)->SaConfig().nScenes, 70);
        QCOMPARE(f.Virtual(1)->SaStep(0, 70, 0).levels.left(3), QByteArray::fromHex("464748"));
    }

    void numbersTheSlavesInDeviceOrder_data()
    {
        QTest::addColumn<QList<int>>("modes");
        QTest::addColumn<QList<int>>("slaves");
        QTest::newRow("master first") << QList<int>{0, 1, 1} << QList<int>{0, 1, 2};
        QTest::newRow("master between") << QList<int>{1, 0, 1} << QList<int>{1, 0, 2};
    }
    void numbersTheSlavesInDeviceOrder()
    {
        QFETCH(QList<int>, modes);
        QFETCH(QList<int>, slaves);
        CWriterFixture f(1);
        f.AddScene("A", true, 1);
        QVERIFY(f.Open({2, 2, 2}));
        for (int i = 0; i < 3; ++i)
            f.Config(i)->nMode = modes[i];
        QCOMPARE(f.writer.ApplyScenes().result, CSaWriteReport::Written);
        for (int i = 0; i < 3; ++i)
        {
            QCOMPARE(f.Virtual(i)->SaConfig().nMode, modes[i]);
            QCOMPARE(f.Virtual(i)->SaConfig().nSlave, slaves[i]);
        }
    }

    void makesTheFirstStandAloneInterfaceTheMaster()
    {
        CWriterFixture f(1);
        QVERIFY(f.Open({1, 2, 2}));
        for (int i = 0; i < 3; ++i)
            f.Config(i)->nMode = 1;
        f.writer.SetDefaultMaster();
        QCOMPARE(f.Config(0)->nMode, 1); // the one-universe family has no master
        QCOMPARE(f.Config(1)->nMode, 0);
        QCOMPARE(f.Config(2)->nMode, 1);
    }

    // A failed record ends the whole write: the interfaces before keep their new memory, the failing
    // one is closed, the ones after are not touched, and none stays paused.
    void stopsAtTheInterfaceThatFails()
    {
        CWriterFixture f(1);
        f.AddScene("A", true, 2);
        QVERIFY(f.Open({2, 2, 2}));
        f.Virtual(1)->FailAtRecord(4); // opening, configuration, dimmer map, 16-bit table
        const CSaWriteReport report = f.writer.ApplyScenes();
        QCOMPARE(report.result, CSaWriteReport::Failed);
        QCOMPARE(report.nDevice, 1);
        QCOMPARE(report.written, QList<int>{0});
        QVERIFY(f.Virtual(0)->SaScene(1).bWritten);
        QVERIFY(f.Virtual(1)->SaConfig().bWritten);
        QVERIFY(!f.Virtual(1)->SaScene(1).bWritten);
        QVERIFY(!f.Virtual(1)->IsStandAloneOpen());
        QCOMPARE(f.Virtual(2)->StandAloneRecordCount(), 0);
        for (const CGTDevice* device : f.usb.manager.listDevices)
            QCOMPARE(device->nPauseCount, 0);
    }

    // Interfaces that cannot be written are named; the others are written all the same.
    void namesTheInterfacesItCouldNotWrite()
    {
        CWriterFixture f(2);
        CFixture* a = f.t.Patch(f.t.Own(MakeTestProfile("D")), 0, 0);
        CFixture* b = f.t.Patch(f.t.Own(MakeTestProfile("D")), 0, 1);
        f.AddScene("A", true, 1, {a, b});
        QVERIFY(f.Open({2, 2, 2, 2, 2}));
        f.Virtual(0)->FailAtRecord(1); // the opening
        f.Config(1)->nUniverse1 = 2;   // past the show's two universes
        f.Config(2)->nUniverse2 = -1;  // second output without a universe
        // Opening, configuration, dimmer map, 16-bit table, scene, trigger, two step records: closing.
        f.Virtual(3)->FailAtRecord(9);
        const CSaWriteReport report = f.writer.ApplyScenes();
        QCOMPARE(report.result, CSaWriteReport::Written);
        QCOMPARE(report.notOpened, QList<int>{0});
        QCOMPARE(report.badUniverses, QList<int>({1, 2}));
        QCOMPARE(report.notClosed, QList<int>{3});
        QCOMPARE(report.written, QList<int>{4});
        QVERIFY(!f.Virtual(0)->SaConfig().bWritten);
        QCOMPARE(f.Virtual(1)->StandAloneRecordCount(), 0);
        QVERIFY(f.Virtual(3)->SaStep(1, 1, 0).bWritten);
        // The second output is not used: it needs no universe.
        f.Config(2)->nIOConfig = 2;
        QVERIFY(f.writer.CheckSaUniverses(f.usb.manager.listDevices[2], f.Config(2)));
    }

    void writesNothingWithoutEnoughMemory()
    {
        CWriterFixture f(1);
        f.AddScene("A", true, 10);
        QVERIFY(f.Open({2, 2}));
        f.Virtual(1)->SetMemorySize(4096); // the tables alone take that much
        CSaWriteReport report = f.writer.ApplyScenes();
        QCOMPARE(report.result, CSaWriteReport::NotEnoughMemory);
        QCOMPARE(report.nDevice, 1);
        QCOMPARE(f.Virtual(0)->StandAloneRecordCount(), 0);
        QCOMPARE(f.Config(1)->nMemorySize, quint64(4096));
        QCOMPARE(f.writer.GetMemoryGauge(1), 100);

        // An interface that does not tell its size is said not to answer.
        f.Virtual(1)->SetMemorySize(1 << 20);
        f.Virtual(1)->SetFault(CVirtualInterface::FaultBadSum);
        report = f.writer.ApplyScenes();
        QCOMPARE(report.result, CSaWriteReport::NoMemoryAnswer);
        QCOMPARE(report.nDevice, 1);
        QCOMPARE(f.Virtual(0)->StandAloneRecordCount(), 0);
        f.Virtual(1)->SetFault(CVirtualInterface::FaultNone);
        QCOMPARE(f.writer.ApplyScenes().result, CSaWriteReport::Written);
        QCOMPARE(f.writer.GetMemoryGauge(1), 1); // 4096 + 512 of 1 MB, at least 1
    }

    // The interface keeps standard time, and its clock runs on from what it was given.
    void writesTheClockInStandardTime()
    {
        CWriterFixture f(1);
        QVERIFY(f.Open({1, 2}));
        CSaConfig* config = f.Config(1);
        config->bSummerTime = true;
        config->dateDevice = QDate(2026, 7, 15);
        config->timeDevice = QTime(14, 0);
        QVERIFY(f.writer.ApplyDateTime().isEmpty());
        CVirtualInterface::SaClockRecord clock = f.Virtual(1)->SaClock();
        QCOMPARE(clock.Date(), QDate(2010, 7, 15)); // four bits of the year
        QCOMPARE(clock.Time(), QTime(13, 0));
        QCOMPARE(int(clock.ucDay), 0x04); // a Wednesday
        QVERIFY(f.Virtual(0)->StandAloneRecord(0xA0).isEmpty());

        f.usb.clock.Advance(11 * 3600 * 1000); // to 00:00 standard time, 01:00 summer time
        QVERIFY(f.writer.ReadSaClock(1, config));
        QCOMPARE(config->dateDevice, QDate(2026, 7, 16));
        QCOMPARE(config->timeDevice, QTime(1, 0));
        QCOMPARE(int(f.Virtual(1)->SaClock().ucDay), 0x08);

        // A date before 2010 is refused; setting the current time writes every stand-alone clock.
        config->dateDevice = QDate(2009, 12, 31);
        QCOMPARE(f.writer.ApplyDateTime(), QList<int>{1});
        const QDateTime now(QDate(2026, 1, 15), QTime(9, 41));
        QVERIFY(f.writer.ApplyCurrentDateTime(now).isEmpty());
        QCOMPARE(config->dateDevice, now.date());
        QCOMPARE(f.Virtual(1)->SaClock().Time(), QTime(9, 41)); // winter: no hour taken off
        QVERIFY(!f.writer.ReadSaClock(0, f.Config(0)));         // the one-universe family has no clock
    }

    // Schedules across the wrap are written as they are, and reported.
    void reportsSchedulesTheInterfaceSeesEndBeforeTheyStart()
    {
        CWriterFixture f(1);
        const struct
        {
            const char* name;
            QDate start;
            QDate end;
        } schedules[] = {
            {"New year", QDate(2025, 12, 20), QDate(2026, 1, 5)},
            {"Spring", QDate(2026, 3, 2), QDate(2026, 3, 5)},
            {"Far", QDate(2041, 12, 30), QDate(2042, 1, 2)},
            {"Backwards", QDate(2026, 5, 1), QDate(2026, 4, 1)},
        };
        for (const auto& schedule : schedules)
        {
            CTrigger& trigger = f.AddScene(schedule.name, true, 1)->saTrigger;
            trigger.bStart = trigger.bEnd = true;
            trigger.dateStart = schedule.start;
            trigger.timeStart = QTime(22, 0);
            trigger.dateEnd = schedule.end;
            trigger.timeEnd = QTime(6, 0);
        }
        QVERIFY(f.Open({2, 2}));
        const CSaWriteReport report = f.writer.ApplyScenes();
        QCOMPARE(report.wrappedSchedules, QStringList({"New year", "Far"}));
        const CVirtualInterface::SaTriggerRecord t = f.Virtual(1)->SaTrigger(1);
        QCOMPARE(int(t.usStartDate), 0xFB13);
        QCOMPARE(int(t.usEndDate), 0x0004);
    }

    // Between two records the interface is paused, and a second write is refused.
    void pausesTheInterfaceAndRefusesASecondWrite()
    {
        CWriterFixture f(1);
        f.AddScene("A", true, 3);
        QVERIFY(f.Open({2, 2}));
        CRecordingProgress progress;
        QList<bool> paused;
        CSaWriteReport::eResult nested = CSaWriteReport::Written;
        progress.between = [&]
        {
            paused << f.usb.manager.IsPaused(0) << f.usb.manager.IsPaused(1);
            nested = f.writer.ApplyScenes().result;
        };
        QCOMPARE(f.writer.ApplyScenes(&progress).result, CSaWriteReport::Written);
        QCOMPARE(nested, CSaWriteReport::Busy);
        QCOMPARE(paused.mid(0, 2), QList<bool>({true, false}));
        QCOMPARE(paused.mid(paused.size() - 2), QList<bool>({false, true}));
        QVERIFY(!f.usb.manager.IsPaused(0) && !f.usb.manager.IsPaused(1));
    }
};

QTEST_GUILESS_MAIN(TestSaMemoryWriter)
#include "tst_samemorywriter.moc"
