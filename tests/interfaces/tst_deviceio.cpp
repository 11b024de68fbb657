#include "tests/interfaces/usbfixture.h"

#include <QSignalSpy>
#include <QtTest>

// The interfaces' own threads under faults: a slow, silent, garbled or unplugged interface delays
// only itself. The tick hands over frames and returns; every other interface receives every tick's
// frame, or a newer one when its thread was busy, never an older one; and the faulty one comes back
// once the fault is gone. Time is the fake clock's: nothing here depends on how fast the machine is.
class TestDeviceIo : public QObject
{
    Q_OBJECT

    enum eFault
    {
        Slow,
        Silent,
        Garbage,
        Unplugged,
    };

    // Four one-port interfaces, each on its own universe, fed frames that carry their tick number.
    struct Rig : CUsbFixture
    {
        static constexpr int kCount = 4;
        QList<CVirtualInterface*> devices;
        uchar levels[kCount][512];
        const uchar* buffers[kCount];
        quint32 tick = 0;

        Rig()
        {
            for (int k = 0; k < kCount; ++k)
                devices.append(
                    Add(0x9320, "GTF0000" + QByteArray::number(k), "Glow Tamer 512", {{2, 0, 1, 5}}));
            if (OpenAll() != kCount)
                QTest::qFail("the interfaces did not open", __FILE__, __LINE__);
            manager.SortDevices();
            manager.SetDefaultUniverses(kCount);
            for (int u = 0; u < kCount; ++u)
                buffers[u] = levels[u];
        }

        // The next tick, handed over without waiting; bytes 0-3 of every universe name it.
        void Tick(bool readTriggers)
        {
            ++tick;
            for (int u = 0; u < kCount; ++u)
            {
                memset(levels[u], u, 512);
                memcpy(levels[u], &tick, sizeof tick);
            }
            manager.WriteDmxLevels(buffers, kCount, readTriggers);
        }

        // The ticks of the DMX frames an interface received, in the order they came.
        QList<quint32> TicksReceived(int k) const
        {
            QList<quint32> ticks;
            for (const CVirtualInterface::Frame& frame : devices[k]->Frames())
                if (frame.IsValid() &&
                    (frame.Group() == UsbPacket::kGroupDmx || frame.Group() == UsbPacket::kGroupDmxReadBack))
                {
                    quint32 t = 0;
                    memcpy(&t, frame.Payload().constData(), sizeof t);
                    ticks.append(t);
                }
            return ticks;
        }

        // Strictly newer each time: a frame is never older than one before it, nor sent twice.
        static bool Ascending(const QList<quint32>& ticks)
        {
            for (int i = 1; i < ticks.size(); ++i)
                if (ticks[i] <= ticks[i - 1])
                    return false;
            return true;
        }
    };

private slots:
    void faultyInterfaceDelaysOnlyItself_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("slow: held by the test") << int(Slow);
        QTest::newRow("silent: no reply") << int(Silent);
        QTest::newRow("unplugged, then plugged in sending garbage") << int(Garbage);
        QTest::newRow("unplugged and plugged in again") << int(Unplugged);
    }

    void faultyInterfaceDelaysOnlyItself()
    {
        QFETCH(int, fault);
        Rig r;
        CVirtualInterface* faulty = r.devices[0];
        const CGTDevice* record = r.manager.listDevices[0];
        QCOMPARE(record->SerialNumber(), faulty->GetConfig().serialNumber);
        QSignalSpy told(&r.manager, &CUSBManager::DeviceStateChanged);
        // Live, with the inputs read back every 8th tick: that is how silence shows.
        const bool live = true;

        switch (fault)
        {
        case Slow:
            faulty->Hold();
            r.Tick(live);
            // Its thread is now stuck inside a write, and stays there until released.
            QVERIFY(faulty->WaitUntilHeld());
            break;
        case Silent:
            faulty->SetFault(CVirtualInterface::FaultSilent);
            break;
        case Garbage:
        case Unplugged:
            faulty->Unplug();
            break;
        }
        // Each of these ticks returns at once: had one waited for the held interface, the test
        // would never get past it.
        for (int i = 0; i < 300; ++i)
            r.Tick(live);
        for (int k = 1; k < Rig::kCount; ++k)
        {
            QVERIFY(r.manager.WaitIdle(10000, k));
            const QList<quint32> ticks = r.TicksReceived(k);
            QVERIFY(Rig::Ascending(ticks));
            QCOMPARE(ticks.last(), r.tick);
        }

        // Its own thread finds out in its own time: closed after ten failed writes, or not
        // responding after a read-back without reply.
        if (fault != Slow)
        {
            for (int i = 0; i < 100 && record->nErrorCount >= 0; ++i)
            {
                r.Tick(live);
                QVERIFY(r.manager.WaitIdle(10000, 0));
            }
            QVERIFY(record->nErrorCount < 0);
            QCOMPARE(record->bNotResponding, fault == Silent);
            QCOMPARE(told.count(), 1);
        }
        if (fault == Garbage)
        {
            // Plugged in again, it answers the reopening with noise: it stays closed.
            faulty->SetFault(CVirtualInterface::FaultGarbage);
            faulty->Plug();
            for (int i = 0; i < 400; ++i)
            {
                r.Tick(live);
                QVERIFY(r.manager.WaitIdle(10000, 0));
            }
            QVERIFY(record->nErrorCount < 0);
        }
        // The fault goes: the interface is opened again (when it was closed) and gets the frames.
        switch (fault)
        {
        case Slow:
            faulty->Release();
            break;
        case Silent:
        case Garbage:
            faulty->SetFault(CVirtualInterface::FaultNone);
            break;
        case Unplugged:
            faulty->Plug();
            break;
        }
        bool back = false;
        for (int i = 0; i < 500 && !back; ++i)
        {
            r.Tick(live);
            QVERIFY(r.manager.WaitIdle());
            const QList<quint32> ticks = r.TicksReceived(0);
            back = record->nErrorCount >= 0 && !ticks.isEmpty() && ticks.last() == r.tick;
        }
        QVERIFY(back);
        QVERIFY(!record->bNotResponding);
        QVERIFY(Rig::Ascending(r.TicksReceived(0)));
        // Told when it went and when it came back; the slow one never went.
        QCOMPARE(told.count(), fault == Slow ? 0 : 2);
        for (int k = 1; k < Rig::kCount; ++k)
        {
            QVERIFY(Rig::Ascending(r.TicksReceived(k)));
            QCOMPARE(r.TicksReceived(k).last(), r.tick);
            QCOMPARE(r.manager.listDevices[k]->nErrorCount, 0);
        }
    }

    // Frames never queue up behind a busy thread: it takes the newest and drops the rest, and a
    // read-back asked for meanwhile is not lost.
    void busyThreadTakesTheNewestFrame()
    {
        Rig r;
        CVirtualInterface* slow = r.devices[0];
        slow->SetStandAloneInputs(7, 0, 0);
        slow->Hold();
        r.Tick(false);
        QVERIFY(slow->WaitUntilHeld());
        // The 8th of these asks for the inputs; the rest only bring newer levels.
        for (int i = 0; i < 10; ++i)
            r.Tick(true);
        slow->Release();
        QVERIFY(r.manager.WaitIdle());
        const QList<quint32> ticks = r.TicksReceived(0);
        QCOMPARE(ticks, (QList<quint32>{1, 11}));
        QCOMPARE(CUsbFixture::FramesOf(slow, UsbPacket::kGroupDmxReadBack).size(), 1);
        int heard = 0;
        for (const CSaTriggerInputs& inputs : r.manager.WriteDmxLevels(r.buffers, Rig::kCount, false))
            if (inputs.nDevice == 0)
            {
                QCOMPARE(inputs.ucButton, uchar(7));
                ++heard;
            }
        QCOMPARE(heard, 1);
    }

    // One count numbers every frame of every interface, whichever thread sends it. Interface A gets
    // its I/O thread's DMX frames and the manager's commands in turn, while B's thread sends at the
    // same time: no number is given twice, and A's numbers rise modulo 256 (B's frames leave gaps).
    void sequenceNumbersComeFromOneCount()
    {
        CUsbFixture f;
        CVirtualInterface* a = CUsbFixture::Add(0x9320, "GTQ00001", "Glow Tamer 512", {{2, 0, 1, 5}});
        CVirtualInterface* b = CUsbFixture::Add(0x9320, "GTQ00002", "Glow Tamer 512", {{2, 0, 1, 5}});
        QCOMPARE(f.OpenAll(), 2);
        f.manager.SortDevices();
        f.manager.SetDefaultUniverses(2);
        QCOMPARE(f.Virtual(0), a);
        uchar levels[2][512] = {};
        const uchar* buffers[2] = {levels[0], levels[1]};
        for (int i = 0; i < 70; ++i)
        {
            f.manager.WriteDmxLevels(buffers, 2, false);
            QVERIFY(f.manager.WaitIdle(10000, 0)); // A's frame is out, B's thread may still be sending
            QVERIFY(f.manager.WriteSpeedConfig(0));
        }
        QVERIFY(f.manager.WaitIdle());

        const QList<CVirtualInterface::Frame> framesA = a->Frames(), framesB = b->Frames();
        // Fewer than a lap of the count, so that every number must differ.
        QVERIFY(framesA.size() + framesB.size() < 256);
        QCOMPARE(CUsbFixture::FramesOf(a, UsbPacket::kGroupDmx).size(), 70);
        QVERIFY(!CUsbFixture::FramesOf(b, UsbPacket::kGroupDmx).isEmpty()); // a busy thread drops some
        QSet<int> numbers;
        for (const CVirtualInterface::Frame& frame : framesA + framesB)
        {
            QVERIFY2(!numbers.contains(frame.Sequence()), qPrintable(QString::number(frame.Sequence())));
            numbers.insert(frame.Sequence());
        }
        int lap = 0;
        for (int i = 1; i < framesA.size(); ++i)
            lap += (framesA[i].Sequence() - framesA[i - 1].Sequence()) & 0xFF;
        QVERIFY2(lap < 256, qPrintable(QString::number(lap)));
    }
};

QTEST_GUILESS_MAIN(TestDeviceIo)
#include "tst_deviceio.moc"
