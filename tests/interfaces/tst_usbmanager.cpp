/*
 * Drives CUSBManager against virtual interfaces registered through CUsbFixture::Add, each given a
 * product id, serial, description and firmware version, and checks what the manager derives from
 * them and what it sends. Most tests open the registered interfaces with OpenAll, then inspect the
 * records in listDevices and the bytes each CVirtualInterface received, reached through f.Virtual
 * with the same index. Some tests skip opening and push bare records from Record straight into
 * listDevices, so sorting and universe assignment are exercised alone. The fixture's clock lets
 * tests check how long the manager slept. The last test switches to the real USB bus and only runs
 * when no matching interface is plugged in.
 */
#include "interfaces/ftdi/libftdibackend.h"
#include "interfaces/saconfig.h"
#include "tests/interfaces/usbfixture.h"

#include <QtTest>

// Opening, recognising, ordering, configuring and feeding the interfaces.
class TestUsbManager : public QObject
{
    Q_OBJECT

    static CGTDevice* Record(const QString& key, int number, bool secondPort = false)
    {
        // Builds a record by hand that is never opened and carries only the two sort keys and the
        // second-port flag; the sorting and universe tests append such records straight into
        // listDevices.
        CGTDevice* device = new CGTDevice;
        device->strSortKey = key;
        device->nSortKey = number;
        device->bSecondPort = secondPort;
        return device;
    }

private slots:
    void opensEveryInterfaceOfBothProductIdsOnce()
    {
        CUsbFixture f;
        // Three interfaces over both product ids, registered out of sorted order; the version
        // quadruple given to Add is the firmware version the manager reads at open, as
        // firmwareVersions shows.
        CUsbFixture::Add(0x9320, "GTB00002", "Glow Tamer 512", {{1, 0, 0, 6}});
        CUsbFixture::Add(0x9321, "GTS00007", "Glow Tamer Stand Alone 1024", {{1, 1, 2, 8}});
        CUsbFixture::Add(0x9320, "GTB00001", "Glow Tamer 1024 SA", {{2, 0, 1, 5}});

        // OpenAll returns how many interfaces it newly opened, so a second call finds none left;
        // opening GTS00007 by serial also fails because it is already listed, and the list stays
        // at three.
        QCOMPARE(f.OpenAll(), 3);
        QCOMPARE(f.OpenAll(), 0); // nothing is opened twice
        f.manager.SetPid(CUSBManager::kPidStandAlone);
        QVERIFY(!f.manager.OpenDevice(3, CUSBManager::kPidStandAlone, "GTS00007"));
        QCOMPARE(f.manager.listDevices.size(), 3);

        // Sorting puts GTB00001 before GTB00002 and the stand-alone product last;
        // SetDefaultUniverses then hands out universes in list order, so it follows the sort.
        f.manager.SortDevices();
        f.manager.SetDefaultUniverses(8);
        const QList<CGTDevice*>& d = f.manager.listDevices;
        QCOMPARE(d[0]->strDisplayName, QString("Glow Tamer 1024 SA"));
        QCOMPARE(d[1]->strDisplayName, QString("Glow Tamer 512"));
        QCOMPARE(d[2]->strDisplayName, QString("Glow Tamer Stand Alone 1024"));
        QCOMPARE(d[1]->SerialNumber(), QByteArray("GTB00002"));
        // The expected sort number 2 matches the digits of the serial GTB00002.
        QCOMPARE(d[1]->nSortKey, 2);

        // Family from the product id, second port from the description, the rest from the version.
        QCOMPARE(d[0]->nModel, 1);
        QCOMPARE(d[0]->bSecondPort, true);
        QCOMPARE(d[0]->bStandAlone, true);
        QVERIFY(d[0]->pSaConfig);
        QCOMPARE(d[0]->pSaConfig->nIOConfig, 1);
        QCOMPARE(d[0]->bSaTrigger, true);
        QCOMPARE(d[1]->nModel, 1);
        QCOMPARE(d[1]->bSecondPort, false);
        QCOMPARE(d[1]->bStandAlone, false);
        QVERIFY(!d[1]->pSaConfig);
        QCOMPARE(d[1]->bSaTrigger, false);
        QCOMPARE(d[2]->nModel, 2);
        QCOMPARE(d[2]->ulPid, CUSBManager::kPidStandAlone);
        QCOMPARE(d[2]->bStandAlone, true);
        QCOMPARE(d[2]->bSaTrigger, true);

        // Opening sets port A to mode 2 (output) and port B to 2 only when the interface has a
        // second port; the one-port d[1] keeps 0 on B.
        QCOMPARE(d[0]->nModeA, 2);
        QCOMPARE(d[0]->nModeB, 2);
        QCOMPARE(d[1]->nModeA, 2);
        QCOMPARE(d[1]->nModeB, 0);
        // With 8 universes the existing ports are numbered in sorted order: d[0] takes 0 and 1,
        // d[1] takes 2 on A and -1 for its missing B, d[2] takes 3 and 4, and its stand-alone
        // config copies that pair.
        QCOMPARE(d[0]->nUniverseA, 0);
        QCOMPARE(d[0]->nUniverseB, 1);
        QCOMPARE(d[1]->nUniverseA, 2);
        QCOMPARE(d[1]->nUniverseB, -1);
        QCOMPARE(d[2]->nUniverseA, 3);
        QCOMPARE(d[2]->nUniverseB, 4);
        QCOMPARE(d[2]->pSaConfig->nUniverse1, 3);
        QCOMPARE(d[2]->pSaConfig->nUniverse2, 4);
        for (int i = 0; i < 3; ++i)
        {
            // IsInterfaceOpen reports the interface's own open state, checked here separately from
            // the driver handle that IsOpen reports elsewhere.
            QCOMPARE(d[i]->nErrorCount, 0);
            QVERIFY(f.Virtual(i)->IsInterfaceOpen());
        }
        // ulFtId holds the vendor 0x0403 in its high 16 bits and the product id 0x9321 in its low
        // 16.
        QCOMPARE(d[2]->ulFtId, quint32(0x04039321));
    }

    // The string key orders first and the number second; the two A2 records must keep their
    // relative order, so the sort has to be stable.
    void sortsByKeysKeepingTies()
    {
        CUsbFixture f;
        QList<CGTDevice*>& list = f.manager.listDevices;
        list << Record("B", 1) << Record("A", 2) << Record("A", 1) << Record("A", 2);
        // The earlier of the two equal A2 records, which must still precede the other after
        // sorting.
        CGTDevice* firstA2 = list[1];
        f.manager.SortDevices();
        QCOMPARE(list[0]->strSortKey + QString::number(list[0]->nSortKey), QString("A1"));
        QCOMPARE(list[1], firstA2);
        QCOMPARE(list[2]->strSortKey + QString::number(list[2]->nSortKey), QString("A2"));
        QCOMPARE(list[3]->strSortKey, QString("B"));
    }

    // Three records: a and c have one port, b has a second port and a stand-alone config. Expected
    // values are A then B per record. Existing ports are numbered 0, 1, 2, 3 in list order and
    // wrap modulo the count, e.g. with 2 universes they get 0, 1, 0, 1; a count of zero or below
    // acts as one, so every port gets 0, and a missing B is always -1.
    void defaultUniverses_data()
    {
        QTest::addColumn<int>("universes");
        QTest::addColumn<QList<int>>("expected"); // A, B of each device
        QTest::newRow("4 universes") << 4 << QList<int>{0, -1, 1, 2, 3, -1};
        QTest::newRow("2 universes") << 2 << QList<int>{0, -1, 1, 0, 1, -1};
        QTest::newRow("1 universe") << 1 << QList<int>{0, -1, 0, 0, 0, -1};
        QTest::newRow("no universe is taken as one") << 0 << QList<int>{0, -1, 0, 0, 0, -1};
        QTest::newRow("negative count") << -3 << QList<int>{0, -1, 0, 0, 0, -1};
    }

    void defaultUniverses()
    {
        QFETCH(int, universes);
        QFETCH(QList<int>, expected);
        CUsbFixture f;
        QList<CGTDevice*>& list = f.manager.listDevices;
        list << Record("a", 1) << Record("b", 1, true) << Record("c", 1);
        // Gives b a stand-alone config so the test can check that its two universes follow b's A
        // and B.
        f.manager.AddStandAloneConfig(list[1]);
        f.manager.SetDefaultUniverses(universes);
        for (int i = 0; i < 3; ++i)
        {
            QCOMPARE(list[i]->nUniverseA, expected[2 * i]);
            QCOMPARE(list[i]->nUniverseB, expected[2 * i + 1]);
        }
        QCOMPARE(list[1]->pSaConfig->nUniverse1, expected[2]);
        QCOMPARE(list[1]->pSaConfig->nUniverse2, expected[3]);
    }

    // Modes are 2 out, 1 in, 0 no DMX. With one port, or with B at 0, the byte is 0x30, plus 1
    // when A is input. With both ports in use it is 0x40, plus 2 when A is input and plus 1 when B
    // is input; A at 0 counts as output, so no DMX on A with B input gives 0x41. B's mode is
    // ignored on a one-port interface (one port, in: 0x31).
    void portDirectionBytes_data()
    {
        QTest::addColumn<bool>("secondPort");
        QTest::addColumn<int>("modeA");
        QTest::addColumn<int>("modeB");
        QTest::addColumn<int>("expected");
        QTest::newRow("one port, out") << false << 2 << 0 << 0x30;
        QTest::newRow("one port, no DMX") << false << 0 << 0 << 0x30;
        QTest::newRow("one port, in") << false << 1 << 2 << 0x31;
        QTest::newRow("two ports, out, B unused") << true << 2 << 0 << 0x30;
        QTest::newRow("two ports, in, B unused") << true << 1 << 0 << 0x31;
        QTest::newRow("two ports, out out") << true << 2 << 2 << 0x40;
        QTest::newRow("two ports, out in") << true << 2 << 1 << 0x41;
        QTest::newRow("two ports, in out") << true << 1 << 2 << 0x42;
        QTest::newRow("two ports, in in") << true << 1 << 1 << 0x43;
        QTest::newRow("two ports, no DMX, in") << true << 0 << 1 << 0x41;
    }

    void portDirectionBytes()
    {
        QFETCH(bool, secondPort);
        QFETCH(int, modeA);
        QFETCH(int, modeB);
        QFETCH(int, expected);
        CUsbFixture f;
        // Only the description decides the second port here; the version is one where the
        // interface opens normally.
        CUsbFixture::Add(0x9320, "GTP00001", secondPort ? "Glow Tamer 1024" : "Glow Tamer 512",
                         {{2, 0, 1, 5}});
        QCOMPARE(f.OpenAll(), 1);
        CGTDevice* device = f.manager.listDevices[0];
        device->nModeA = modeA;
        device->nModeB = modeB;
        // The byte computed from the record is written to the interface, cleared, then read back,
        // so the round trip must return the same value.
        f.manager.ucInOutConfig = CUSBManager::InOutConfigByte(*device);
        QCOMPARE(int(f.manager.ucInOutConfig), expected);
        QVERIFY(f.manager.WriteInOutCommand(0));
        QCOMPARE(int(f.Virtual(0)->InOutConfig()), expected);
        f.manager.ucInOutConfig = 0;
        QVERIFY(f.manager.ReadInOutCommand(0));
        QCOMPARE(int(f.manager.ucInOutConfig), expected);
    }

    // Four timing codes are written; the interface stores a 16-byte block holding them followed by
    // twelve zero bytes.
    void dmxTimingCodes()
    {
        CUsbFixture f;
        CUsbFixture::Add(0x9320, "GTP00001", "Glow Tamer 512", {{2, 0, 1, 5}});
        QCOMPARE(f.OpenAll(), 1);
        CUSBManager& m = f.manager;
        const uchar codes[4] = {10, 90, 3, 7};
        memcpy(m.ucSpeedConfig, codes, 4);
        QVERIFY(m.WriteSpeedConfig(0));
        QCOMPARE(f.Virtual(0)->SpeedConfig(), QByteArray("\x0A\x5A\x03\x07", 4) + QByteArray(12, 0));
        memset(m.ucSpeedConfig, 0, 4);
        QVERIFY(m.ReadSpeedConfig(0));
        QCOMPARE(QByteArray(reinterpret_cast<char*>(m.ucSpeedConfig), 4), QByteArray("\x0A\x5A\x03\x07", 4));
        // A mark after break below the shortest code is read as the shortest.
        for (int mab : {84, 0, 85})
        {
            // 84 and 0 both come back as 85, while 85 itself comes back unchanged.
            m.ucSpeedConfig[1] = uchar(mab);
            QVERIFY(m.WriteSpeedConfig(0));
            QVERIFY(m.ReadSpeedConfig(0));
            QCOMPARE(int(m.ucSpeedConfig[1]), 85);
        }
    }

    // One universe per output port, as the tick sends them: no reply awaited, no pause.
    void outputPerPortEqualsWhatTheInterfaceReceived()
    {
        CUsbFixture f;
        CUsbFixture::Add(0x9320, "GTP00001", "Glow Tamer 1024", {{2, 0, 1, 5}});
        CUsbFixture::Add(0x9321, "GTS00001", "Glow Tamer Stand Alone 1024", {{1, 1, 2, 8}});
        QCOMPARE(f.OpenAll(), 2);
        uchar universes[4][512];
        // Each universe gets a distinct pattern, u*31+i, so a port fed the wrong universe is
        // caught.
        for (int u = 0; u < 4; ++u)
            for (int i = 0; i < 512; ++i)
                universes[u][i] = uchar(u * 31 + i);
        // Output writes must not sleep: the clock's slept total stays at this value across all
        // four writes.
        const qint64 slept = f.clock.Slept();
        for (int i = 0; i < 2; ++i)
        {
            QVERIFY(f.manager.WriteDmxUniverse(i, 0, false, universes[2 * i]));
            QVERIFY(f.manager.WriteDmxUniverse(i, 1, false, universes[2 * i + 1]));
        }
        QCOMPARE(f.clock.Slept(), slept);
        for (int i = 0; i < 2; ++i)
            for (int port = 0; port < 2; ++port)
                QCOMPARE(f.Virtual(i)->OutputLevels(port),
                         QByteArray(reinterpret_cast<const char*>(universes[2 * i + port]), 512));
        // Port 2 does not exist and interface index 2 is beyond the two opened; both writes are
        // refused.
        QVERIFY(!f.manager.WriteDmxUniverse(0, 2, false, universes[0]));
        QVERIFY(!f.manager.WriteDmxUniverse(2, 0, false, universes[0]));
    }

    void readBackReturnsTheStandAloneInputs()
    {
        CUsbFixture f;
        CVirtualInterface* device =
            CUsbFixture::Add(0x9321, "GTS00001", "Glow Tamer Stand Alone", {{1, 1, 2, 8}});
        QCOMPARE(f.OpenAll(), 1);
        const uchar levels[512] = {0};
        device->SetStandAloneInputs(3, 5, 7);
        // With read-back set, the write also fills ucSaTrigger with the three input bytes the
        // virtual interface holds, here 3, 5 and 7.
        QVERIFY(f.manager.WriteDmxUniverse(0, 0, true, levels));
        QCOMPARE(QByteArray(reinterpret_cast<char*>(f.manager.ucSaTrigger), 3), QByteArray("\x03\x05\x07"));
        // A failed read-back reports no input rather than the last one again.
        device->SetStandAloneInputs(3, 5, 7);
        device->SetFault(CVirtualInterface::FaultBadSum);
        // The bad sum makes the write itself report failure, besides clearing the inputs.
        QVERIFY(!f.manager.WriteDmxUniverse(0, 0, true, levels));
        QCOMPARE(QByteArray(reinterpret_cast<char*>(f.manager.ucSaTrigger), 3), QByteArray(3, 0));
    }

    // The tick's one call: each output port gets its universe, a port off, set to input or on a
    // universe the show lacks gets nothing, and the inputs come back with port A every 8th tick
    // (handed on by the call after the thread read them).
    void tickSendsEachPortItsUniverseAndReadsTheInputs()
    {
        CUsbFixture f;
        CVirtualInterface* device = CUsbFixture::Add(0x9320, "GTA001", "Glow Tamer 1024", {{2, 0, 1, 5}});
        QCOMPARE(f.OpenAll(), 1);
        CGTDevice* record = f.manager.listDevices[0];
        // Both ports output and crossed over: A plays universe 1 (bytes of 11) and B universe 0
        // (bytes of 10), as checked after the ticks.
        record->nModeA = record->nModeB = 2;
        record->nUniverseA = 1;
        record->nUniverseB = 0;
        uchar levels[2][512];
        for (int u = 0; u < 2; ++u)
            memset(levels[u], 10 + u, 512);
        const uchar* buffers[2] = {levels[0], levels[1]};
        device->SetStandAloneInputs(3, 0, 1);
        // The first seven ticks send no read-back request; the eighth sends one and stores the
        // inputs in ucSaTrigger but still returns an empty list, and the ninth returns them,
        // tagged with device index 0.
        for (int tick = 0; tick < 7; ++tick)
            QVERIFY(f.Tick(buffers, 2, true).isEmpty());
        QCOMPARE(CUsbFixture::FramesOf(device, UsbPacket::kGroupDmxReadBack).size(), 0);
        QVERIFY(f.Tick(buffers, 2, true).isEmpty());
        QCOMPARE(CUsbFixture::FramesOf(device, UsbPacket::kGroupDmxReadBack).size(), 1);
        QCOMPARE(f.manager.ucSaTrigger[0], uchar(3));
        const QList<CSaTriggerInputs> inputs = f.Tick(buffers, 2, true);
        QCOMPARE(inputs.size(), 1);
        QCOMPARE(inputs[0].nDevice, 0);
        QCOMPARE(inputs[0].ucButton, uchar(3));
        QCOMPARE(inputs[0].ucRemote, uchar(0));
        QCOMPARE(inputs[0].ucContact, uchar(1));
        QCOMPARE(device->OutputLevels(0), QByteArray(512, 11));
        QCOMPARE(device->OutputLevels(1), QByteArray(512, 10));
        // Not asked for: never read back.
        for (int tick = 0; tick < 8; ++tick)
            QVERIFY(f.Tick(buffers, 2, false).isEmpty());
        QCOMPARE(CUsbFixture::FramesOf(device, UsbPacket::kGroupDmxReadBack).size(), 1);

        // Port A is now input and port B points at universe 2, which the two buffers lack, so
        // neither port gets a DMX frame; a null buffer array sends nothing either.
        record->nModeA = 1;
        record->nUniverseB = 2;
        device->ClearFrames();
        f.Tick(buffers, 2, false);
        f.Tick(nullptr, 2, false);
        QCOMPARE(CUsbFixture::FramesOf(device, UsbPacket::kGroupDmx).size(), 0);
    }

    // Ten failed writes close an interface; it is reopened at the same index with its settings.
    void closedAfterWriteErrorsAndReopened()
    {
        CUsbFixture f;
        CVirtualInterface* device = CUsbFixture::Add(0x9320, "GTP00001", "Glow Tamer 1024", {{2, 0, 1, 5}});
        QCOMPARE(f.OpenAll(), 1);
        CGTDevice* record = f.manager.listDevices[0];
        record->nModeA = 1;
        record->nUniverseA = 3;
        const uchar levels[512] = {0};
        // With the interface unplugged every write fails; the tenth consecutive failure closes it,
        // which shows as nErrorCount -1.
        device->Unplug();
        for (int i = 0; i < 10; ++i)
            f.manager.WriteDmxUniverse(0, 0, false, levels);
        QCOMPARE(record->nErrorCount, -1);
        QVERIFY(!device->IsOpen());
        // Reopening fails while unplugged but leaves the record listed and still marked closed.
        QVERIFY(!f.manager.OpenDevice(0, record->ulPid)); // still unplugged
        QCOMPARE(record->nErrorCount, -1);
        QCOMPARE(f.manager.listDevices.size(), 1);

        // Once plugged back, OpenDevice after SetPid reuses the same record at index 0, clears its
        // error count and keeps the mode and universe set before the failures.
        device->Plug();
        f.manager.SetPid(record->ulPid);
        QVERIFY(f.manager.OpenDevice(0, record->ulPid));
        QCOMPARE(f.manager.listDevices.size(), 1);
        QCOMPARE(f.manager.listDevices[0], record);
        QCOMPARE(record->nErrorCount, 0);
        QCOMPARE(record->nModeA, 1);
        QCOMPARE(record->nUniverseA, 3);
        QVERIFY(f.manager.WriteDmxUniverse(0, 0, false, levels));
        // An open device is not opened again.
        QVERIFY(!f.manager.OpenDevice(0, record->ulPid));
        QCOMPARE(record->nErrorCount, 0);
    }

    // An interface that does not answer keeps its record and handle (for a firmware update); closing
    // everything still gives its handle back.
    void notRespondingInterface()
    {
        CUsbFixture f;
        CVirtualInterface* silent = CUsbFixture::Add(0x9320, "GTP00001", "Glow Tamer 512", {{2, 0, 1, 5}});
        CVirtualInterface* good = CUsbFixture::Add(0x9320, "GTP00002", "Glow Tamer 512", {{2, 0, 1, 5}});
        CVirtualInterface* broken = CUsbFixture::Add(0x9320, "GTP00003", "Glow Tamer 512", {{2, 0, 1, 5}});
        // silent never answers and broken answers with a bad sum; only good counts as newly
        // opened.
        silent->SetFault(CVirtualInterface::FaultSilent);
        broken->SetFault(CVirtualInterface::FaultBadSum);
        QCOMPARE(f.OpenAll(), 1);
        QCOMPARE(f.manager.listDevices.size(), 2); // the broken one is not kept
        CGTDevice* record = f.manager.listDevices[0];
        QCOMPARE(record->SerialNumber(), QByteArray("GTP00001"));
        // The silent interface stays listed first, marked not responding with nErrorCount -1 and
        // its handle still open, and writes to it fail.
        QVERIFY(record->bNotResponding);
        QCOMPARE(record->nErrorCount, -1);
        QVERIFY(silent->IsOpen());
        QVERIFY(!broken->IsOpen());
        const uchar levels[512] = {0};
        QVERIFY(!f.manager.WriteDmxUniverse(0, 0, false, levels));

        // Setting a firmware version is refused for the responding interface and accepted for the
        // not-responding one; the stand-alone firmware turns it into model 2 with the stand-alone
        // product id, and 4 is refused as a value.
        QVERIFY(!f.manager.SetFirmwareVersion(f.manager.listDevices[1], CUSBManager::FirmwareStandAlone));
        QVERIFY(f.manager.SetFirmwareVersion(record, CUSBManager::FirmwareStandAlone));
        QCOMPARE(record->nModel, 2);
        QCOMPARE(record->ulPid, CUSBManager::kPidStandAlone);
        QVERIFY(!f.manager.SetFirmwareVersion(record, 4));

        // Clearing first leaves the close command as the only frame: CloseAllDevices sends 0x82 to
        // the responding interface, releases both handles and empties the list.
        good->ClearFrames();
        f.manager.CloseAllDevices();
        QVERIFY(f.manager.listDevices.isEmpty());
        QVERIFY(!silent->IsOpen());
        QVERIFY(!good->IsOpen());
        QCOMPARE(good->Frames().size(), 1);
        QCOMPARE(good->Frames()[0].ConfigCommand(), 0x82);
        QVERIFY(!good->IsInterfaceOpen());
    }

    void closeDevice()
    {
        CUsbFixture f;
        CVirtualInterface* device = CUsbFixture::Add(0x9320, "GTP00001", "Glow Tamer 512", {{2, 0, 1, 5}});
        QCOMPARE(f.OpenAll(), 1);
        // Index 1 is out of range with one device listed.
        QVERIFY(!f.manager.CloseDevice(1));
        device->SetFault(CVirtualInterface::FaultBadSum);
        QVERIFY(!f.manager.CloseDevice(0)); // the interface refused: nothing else happens
        QCOMPARE(f.manager.listDevices.size(), 1);
        device->SetFault(CVirtualInterface::FaultNone);
        // A successful close removes the record and closes both the driver handle and the
        // interface side.
        QVERIFY(f.manager.CloseDevice(0));
        QVERIFY(f.manager.listDevices.isEmpty());
        QVERIFY(!device->IsOpen());
        QVERIFY(!device->IsInterfaceOpen());
    }

    void firmwareVersions_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("canUpdate");
        QTest::addColumn<bool>("standAlone");
        QTest::addColumn<bool>("trigger");
        QTest::newRow("family 1, 2.0.1.4") << 0x9320 << "2.0.1.4" << true << true << true;
        QTest::newRow("family 1, 2.0.1.5") << 0x9320 << "2.0.1.5" << false << true << true;
        QTest::newRow("family 1, 2.0.1.0") << 0x9320 << "2.0.1.0" << true << true << false;
        QTest::newRow("family 1, 1.0.0.5") << 0x9320 << "1.0.0.5" << true << false << false;
        QTest::newRow("family 1, 1.0.0.6") << 0x9320 << "1.0.0.6" << false << false << false;
        QTest::newRow("family 2, 1.1.2.7") << 0x9321 << "1.1.2.7" << true << true << true;
        QTest::newRow("family 2, 1.1.2.8") << 0x9321 << "1.1.2.8" << false << true << true;
        QTest::newRow("family 2, 1.1.1.9") << 0x9321 << "1.1.1.9" << true << true << false;
    }

    void firmwareVersions()
    {
        QFETCH(int, pid);
        QFETCH(QString, version);
        QFETCH(bool, canUpdate);
        QFETCH(bool, standAlone);
        QFETCH(bool, trigger);
        CUsbFixture f;
        const QStringList parts = version.split('.');
        // The version string is split into the four bytes the virtual interface reports.
        CUsbFixture::Add(quint16(pid), "GTP00001", "Glow Tamer 512",
                         {{uchar(parts[0].toInt()), uchar(parts[1].toInt()), uchar(parts[2].toInt()),
                           uchar(parts[3].toInt())}});
        QCOMPARE(f.OpenAll(), 1);
        // The manager keeps the last version read as a dotted string, and the device name from the
        // description.
        QCOMPARE(f.manager.strFirmwareVersion, version);
        QCOMPARE(f.manager.strDeviceName, QString("Glow Tamer 512"));
        const CGTDevice* device = f.manager.listDevices[0];
        QCOMPARE(device->bStandAlone, standAlone);
        // A stand-alone config exists exactly when the record is stand-alone.
        QCOMPARE(device->pSaConfig != nullptr, standAlone);
        QCOMPARE(device->bSaTrigger, trigger);
        QCOMPARE(f.manager.CanUpdateFirmware(0), canUpdate);
    }

    // The start-up set of virtual interfaces: both open, and each holds every frame sent, in order.
    void virtualInterfacesFromTheEnvironment()
    {
        CUsbFixture f;
        qputenv("GT_VIRTUAL_INTERFACES", "2");
        // A second call with the same count still reports 2, and OpenAll later finds only two, so
        // repeating it adds no duplicates.
        QCOMPARE(FtAddVirtualInterfacesFromEnvironment(), 2);
        QCOMPARE(FtAddVirtualInterfacesFromEnvironment(), 2);
        qunsetenv("GT_VIRTUAL_INTERFACES");
        QCOMPARE(f.OpenAll(), 2);
        const QList<CGTDevice*>& d = f.manager.listDevices;
        // Both come up with a second port, stand-alone and trigger, the first as model 1 and the
        // second as model 2.
        QCOMPARE(d[0]->SerialNumber(), QByteArray("GTVIRT01"));
        QCOMPARE(d[0]->nModel, 1);
        QCOMPARE(d[1]->SerialNumber(), QByteArray("GTVIRT02"));
        QCOMPARE(d[1]->nModel, 2);
        for (int i = 0; i < 2; ++i)
        {
            QVERIFY(d[i]->bSecondPort);
            QVERIFY(d[i]->bStandAlone);
            QVERIFY(d[i]->bSaTrigger);
            // Frames from opening are cleared so only the DMX frames below are counted.
            f.Virtual(i)->ClearFrames();
        }

        QList<QByteArray> sent[2];
        uchar universe[512];
        // One hundred frames per interface alternate between port index 0 and 1, each with its own
        // pattern per frame and interface.
        for (int frame = 0; frame < 100; ++frame)
            for (int i = 0; i < 2; ++i)
            {
                for (int c = 0; c < 512; ++c)
                    universe[c] = uchar(frame * 3 + c * (i + 1));
                QVERIFY(f.manager.WriteDmxUniverse(i, frame % 2, false, universe));
                sent[i].append(QByteArray(reinterpret_cast<const char*>(universe), 512));
            }
        for (int i = 0; i < 2; ++i)
        {
            const QList<CVirtualInterface::Frame> frames = f.Virtual(i)->Frames();
            QCOMPARE(frames.size(), 100);
            for (int frame = 0; frame < 100; ++frame)
            {
                QVERIFY(frames[frame].IsValid());
                // Port indices 0 and 1 appear in the frame as 1 and 2.
                QCOMPARE(frames[frame].Port(), frame % 2 + 1);
                QCOMPARE(frames[frame].Payload(), sent[i][frame]);
            }
            // The last frame per port wins: frame 98 went to port A and frame 99 to port B.
            QCOMPARE(f.Virtual(i)->OutputLevels(0), sent[i][98]);
            QCOMPARE(f.Virtual(i)->OutputLevels(1), sent[i][99]);
        }
    }

    // Without hardware the USB bus lists nothing, and says so without failing.
    void realBusWithoutHardware()
    {
        // Lists both product ids under vendor 0x0403 on the real bus; any result means hardware is
        // present and emptiness cannot be expected.
        CLibFtdiBackEnd bus;
        const QList<FtDeviceInfo> dmx = bus.List(0x0403, 0x9320);
        const QList<FtDeviceInfo> standAlone = bus.List(0x0403, 0x9321);
        if (!dmx.isEmpty() || !standAlone.isEmpty())
            QSKIP("an interface is connected to this machine");

        CFakeClock clock;
        // Virtual interfaces are removed and real ones enabled so the manager sees only the bus;
        // real ones are disabled again at the end.
        FtVirtualBackEnd().RemoveAll();
        FtSetRealInterfacesEnabled(true);
        CUSBManager manager;
        manager.SetPid(CUSBManager::kPidDmx);
        // With nothing connected the count is 0, no unlisted serial shows up, and opening by index
        // or by serial fails without crashing.
        QCOMPARE(manager.GetNumberOfConnectedDevices(), 0);
        QVERIFY(manager.GetUnlistedSerialNumbers().isEmpty());
        QVERIFY(!manager.OpenDevice(0, CUSBManager::kPidDmx));
        QVERIFY(!manager.OpenDevice(0, CUSBManager::kPidDmx, "FT000001"));
        FtSetRealInterfacesEnabled(false);
    }
};

QTEST_GUILESS_MAIN(TestUsbManager)
#include "tst_usbmanager.moc"
