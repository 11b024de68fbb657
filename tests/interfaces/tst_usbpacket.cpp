#include "tests/interfaces/usbfixture.h"

#include <QtTest>

// The frames the manager builds, as the firmware emulation reads them, and the replies it accepts
// or refuses.
class TestUsbPacket : public QObject
{
    Q_OBJECT

    enum eCommand
    {
        // Selects which manager call frameLayout makes; the values travel through the test data as
        // int.
        OpenIf,
        CloseIf,
        WriteInOut,
        ReadInOut,
        WriteSpeed,
        ReadSpeed,
        ReadVersion,
        DmxA,
        DmxB,
        DmxReadBack,
        ReadDmx,
    };

    // Rebuilt in init and released in cleanup, so each test gets a new manager and interface.
    std::unique_ptr<CUsbFixture> f;
    CVirtualInterface* device = nullptr;

    // Builds a read request of the firmware version without sending it.
    void BuildVersionRequest()
    {
        // Resets the buffer's fixed fields first; the fields set below then mark it as a host read
        // of the firmware version, and zero length means no payload.
        f->manager.SetGenericTransmitBuffer();
        f->manager.usTxLength = 0;
        f->manager.ucTxBuffer[UsbPacket::kDirection] = UsbPacket::kHostReads;
        f->manager.ucTxBuffer[UsbPacket::kGroup] = UsbPacket::kGroupFirmware;
        f->manager.ucTxBuffer[UsbPacket::kFirmwareCommand] = UsbPacket::kReadFirmwareVersion;
    }

    QByteArray VersionReply(uchar a, uchar b, uchar c, uchar d) const
    {
        // Header bytes 13, 14 and 19 get 0x10, 0x40 and 0x41, the direction, group and command
        // values frameLayout expects of a version request; BuildFrame wraps the header and the
        // four version bytes into a reply.
        QByteArray header(26, 0);
        header[13] = 0x10;
        header[14] = 0x40;
        header[19] = 0x41;
        const char version[4] = {char(a), char(b), char(c), char(d)};
        return device->BuildFrame(header, QByteArray(version, 4));
    }

private slots:
    void init()
    {
        f.reset(new CUsbFixture);
        device = CUsbFixture::Add(0x9320, "GTP00001", "Glow Tamer 1024", {{2, 0, 1, 5}});
        QCOMPARE(f->OpenAll(), 1);
        // Frames from opening are cleared so each test sees only its own.
        device->ClearFrames();
    }
    void cleanup() { f.reset(); }

    void frameLayout_data()
    {
        // Per command: direction, group, which header byte carries the command (0 for none) and
        // its value, the port as numbered in the frame, the payload length and header byte 16.
        // Writes use direction 0x20 and reads 0x10; configuration commands use group 0x30 with the
        // command at byte 15, the version read group 0x40 with it at byte 19, DMX group 0x10 and
        // DMX with read-back 0x12.
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("commandByte"); // 0: none
        QTest::addColumn<int>("commandValue");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("configValue");

        QTest::newRow("open interface") << int(OpenIf) << 0x20 << 0x30 << 15 << 0x80 << 0 << 0 << 0;
        QTest::newRow("close interface") << int(CloseIf) << 0x20 << 0x30 << 15 << 0x82 << 0 << 0 << 0;
        QTest::newRow("write port directions")
            << int(WriteInOut) << 0x20 << 0x30 << 15 << 0x60 << 0 << 0 << 0x41;
        QTest::newRow("read port directions") << int(ReadInOut) << 0x10 << 0x30 << 15 << 0x61 << 0 << 0 << 0;
        QTest::newRow("write DMX timing") << int(WriteSpeed) << 0x20 << 0x30 << 15 << 0x50 << 0 << 16 << 0;
        QTest::newRow("read DMX timing") << int(ReadSpeed) << 0x10 << 0x30 << 15 << 0x51 << 0 << 0 << 0;
        QTest::newRow("read firmware version")
            << int(ReadVersion) << 0x10 << 0x40 << 19 << 0x41 << 0 << 0 << 0;
        QTest::newRow("DMX port A") << int(DmxA) << 0x20 << 0x10 << 0 << 0 << 1 << 512 << 0;
        QTest::newRow("DMX port B") << int(DmxB) << 0x20 << 0x10 << 0 << 0 << 2 << 512 << 0;
        QTest::newRow("DMX with read-back") << int(DmxReadBack) << 0x20 << 0x12 << 0 << 0 << 1 << 512 << 0;
        QTest::newRow("read DMX input") << int(ReadDmx) << 0x10 << 0x10 << 0 << 0 << 2 << 0 << 0;
    }

    void frameLayout()
    {
        QFETCH(int, command);
        QFETCH(int, direction);
        QFETCH(int, group);
        QFETCH(int, commandByte);
        QFETCH(int, commandValue);
        QFETCH(int, port);
        QFETCH(int, length);
        QFETCH(int, configValue);

        CUSBManager& m = f->manager;
        uchar levels[512];
        for (int i = 0; i < 512; ++i)
            levels[i] = uchar(i * 7);
        // The sequence is a byte raised once per frame, so the frame must carry this value plus
        // one, wrapped to a byte.
        const uchar sequenceBefore = m.ucSequence;
        bool ok = false;
        switch (command)
        {
        case OpenIf:
            ok = m.OpenInterface(0);
            break;
        case CloseIf:
            ok = m.CloseInterface(0);
            break;
        case WriteInOut:
            m.ucInOutConfig = 0x41;
            ok = m.WriteInOutCommand(0);
            break;
        case ReadInOut:
            ok = m.ReadInOutCommand(0);
            break;
        case WriteSpeed:
            ok = m.WriteSpeedConfig(0);
            break;
        case ReadSpeed:
            ok = m.ReadSpeedConfig(0);
            break;
        case ReadVersion:
            ok = m.ReadFirmwareVersion(0);
            break;
        case DmxA:
            ok = m.WriteDmxUniverse(0, 0, false, levels);
            break;
        case DmxB:
            ok = m.WriteDmxUniverse(0, 1, false, levels);
            break;
        case DmxReadBack:
            ok = m.WriteDmxUniverse(0, 0, true, levels);
            break;
        case ReadDmx:
            ok = m.ReadDmxUniverse(0, 1, levels);
            break;
        }
        QVERIFY(ok);

        const QList<CVirtualInterface::Frame> frames = device->Frames();
        QCOMPARE(frames.size(), 1);
        const CVirtualInterface::Frame& frame = frames.first();
        QVERIFY2(frame.IsValid(), qPrintable(frame.error));
        // Each frame is 26 bytes of sync, length and header, then the payload, then three sum
        // bytes.
        QCOMPARE(frame.wire.size(), 29 + length);
        QCOMPARE(frame.Length(), length);
        QCOMPARE(frame.Sequence(), int(uchar(sequenceBefore + 1)));
        QCOMPARE(frame.Direction(), direction);
        QCOMPARE(frame.Group(), group);
        QCOMPARE(frame.Port(), port);
        // Bytes 11, 24 and 25 are fixed, and of bytes 15 to 23 only the command byte and byte 16,
        // the port-direction value, may be non-zero.
        QCOMPARE(frame.Header(11), 0);
        QCOMPARE(frame.Header(24), 0x02);
        QCOMPARE(frame.Header(25), 0x01);
        for (int b : {15, 16, 17, 18, 19, 20, 21, 22, 23})
        {
            int expected = b == commandByte ? commandValue : 0;
            if (b == 16)
                expected = configValue;
            QCOMPARE(frame.Header(b), expected);
        }
        // Sync and length travel plain, the header block enciphered.
        QCOMPARE(frame.wire.left(10), frame.plain.left(10));
        QVERIFY(frame.wire.mid(10, 16) != frame.plain.mid(10, 16));
        // Only the DMX commands carry the 512 levels; the two read commands send an empty payload.
        if (command == DmxA || command == DmxB || command == DmxReadBack)
            QCOMPARE(frame.Payload(), QByteArray(reinterpret_cast<const char*>(levels), 512));
    }

    void cipherRangesAndSum_data()
    {
        // Lengths around the 16-byte block size: 11 has no whole block, 16 exactly one, 69 four
        // blocks (64 bytes) and 5 left over, 512 has 32.
        QTest::addColumn<int>("length");
        QTest::newRow("empty") << 0;
        QTest::newRow("scene record, all plain") << 11;
        QTest::newRow("one whole block") << 16;
        QTest::newRow("configuration record, 64 enciphered and 5 plain") << 69;
        QTest::newRow("step record of 132 channels") << 4 + 132;
        QTest::newRow("DMX universe, 32 blocks") << 512;
        QTest::newRow("largest payload") << UsbPacket::kMaxPayload;
    }

    void cipherRangesAndSum()
    {
        QFETCH(int, length);
        CUSBManager& m = f->manager;
        QByteArray payload(length, 0);
        // A varying pattern, so each enciphered block can be seen to differ from its plain bytes.
        for (int i = 0; i < length; ++i)
            payload[i] = char(i * 13 + 1);
        // A stand-alone group frame carries the payload; the virtual interface keeps it as the
        // record under 0x20, checked at the end.
        m.InitTransmitBuffer(0x20, 20, UsbPacket::kGroupStandAlone, quint16(length));
        memcpy(m.ucTxBuffer + UsbPacket::kPayload, payload.constData(), size_t(length));
        QVERIFY(m.TransmitBuffer(0));

        const CVirtualInterface::Frame frame = device->Frames().last();
        QVERIFY2(frame.IsValid(), qPrintable(frame.error));
        QCOMPARE(frame.Payload(), payload);
        QCOMPARE(frame.wire[8], char(length & 0xFF)); // little-endian length
        QCOMPARE(frame.wire[9], char(length >> 8));
        const QByteArray wirePayload = frame.wire.mid(26, length);
        // Only whole 16-byte blocks are enciphered and the length%16 tail goes plain, e.g. for 69
        // the first 64 bytes differ and the last 5 match.
        const int blocks = length / 16;
        for (int i = 0; i < blocks; ++i)
            QVERIFY2(wirePayload.mid(16 * i, 16) != payload.mid(16 * i, 16), qPrintable(QString::number(i)));
        QCOMPARE(wirePayload.mid(16 * blocks), payload.mid(16 * blocks));
        // Sum of the bytes as sent, big-endian, low 24 bits.
        quint32 sum = 0;
        // Adds the bytes from the sync up to the payload's end as they went out, that is after
        // enciphering.
        for (int i = 0; i < 26 + length; ++i)
            sum += uchar(frame.wire[i]);
        QCOMPARE(uchar(frame.wire[26 + length]), uchar(sum >> 16));
        QCOMPARE(uchar(frame.wire[27 + length]), uchar(sum >> 8));
        QCOMPARE(uchar(frame.wire[28 + length]), uchar(sum));
        QCOMPARE(device->StandAloneRecord(0x20), payload);
    }

    void sequenceWrapsAfter255()
    {
        const uchar levels[512] = {0};
        CUsbLink::ucSequence = 0; // as the program starts
        for (int i = 0; i < 257; ++i)
            QVERIFY(f->manager.WriteDmxUniverse(0, 0, false, levels));
        const QList<CVirtualInterface::Frame> frames = device->Frames();
        // The first frame after the reset carries 1 and the 255th carries 255; the counter then
        // wraps to 0 rather than skipping it, and goes on with 1.
        QCOMPARE(frames[0].Sequence(), 1);
        QCOMPARE(frames[254].Sequence(), 255);
        QCOMPARE(frames[255].Sequence(), 0);
        QCOMPARE(frames[256].Sequence(), 1);
    }

    void replyRealignedAfterJunk_data()
    {
        QTest::addColumn<QByteArray>("junk");
        QTest::addColumn<int>("chunk");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("one stray byte") << QByteArray("\x01", 1) << 0 << true;
        QTest::newRow("stray bytes with a lone 0x55") << QByteArray("\x55\x01\x55\x02", 4) << 0 << true;
        QTest::newRow("many stray bytes") << QByteArray(40, char(0x33)) << 0 << true;
        QTest::newRow("stray bytes, reply in pieces") << QByteArray(12, char(0x11)) << 5 << true;
        QTest::newRow("stray bytes, reply byte by byte") << QByteArray(3, char(0x22)) << 1 << true;
        QTest::newRow("a false start of sync") << QByteArray("\x07\x55\xAA\x00\x00", 5) << 0 << false;
    }

    void replyRealignedAfterJunk()
    {
        QFETCH(QByteArray, junk);
        QFETCH(int, chunk);
        QFETCH(bool, accepted);
        device->SetDeliveryChunk(chunk);
        device->ScriptReply(junk + VersionReply(3, 1, 4, 1));
        QCOMPARE(f->manager.ReadFirmwareVersion(0), accepted);
        const CGTDevice* d = f->manager.listDevices[0];
        // Neither skipped junk nor the refused case counts an error or marks the device not
        // responding; a failed read leaves the version string as ?.?.?.?.
        QCOMPARE(d->bNotResponding, false);
        QCOMPARE(d->nErrorCount, 0);
        QCOMPARE(f->manager.strFirmwareVersion, accepted ? QString("3.1.4.1") : QString("?.?.?.?"));
    }

    // Every way an exchange fails, with what it leaves of the device.
    void failureResults_data()
    {
        // Result 2 covers requests that never leave (bad index, closed record, failing driver
        // write) and result 3 requests sent without an acceptable reply. Only the failing write
        // raises the error count; no reply or a cut-short one sets it to -1 and not responding,
        // and only those two wait the full reply timeout.
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("errorCount");
        QTest::addColumn<bool>("notResponding");
        QTest::addColumn<bool>("waitedFull");

        QTest::newRow("index out of range") << "index" << 2 << 0 << false << false;
        QTest::newRow("device closed") << "closed" << 2 << -3 << false << false;
        QTest::newRow("driver write fails") << "unplugged" << 2 << 1 << false << false;
        QTest::newRow("driver read fails") << "unplugOnReply" << 3 << 0 << false << false;
        QTest::newRow("no sync pattern") << "noSync" << 3 << 0 << false << false;
        QTest::newRow("bad sum") << "badSum" << 3 << 0 << false << false;
        QTest::newRow("over-long length field") << "overLong" << 3 << 0 << false << false;
        QTest::newRow("reply that never ends") << "endless" << 3 << 0 << false << false;
        QTest::newRow("no reply") << "silent" << 3 << -1 << true << true;
        QTest::newRow("reply cut short") << "short" << 3 << -1 << true << true;
    }

    void failureResults()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        QFETCH(int, errorCount);
        QFETCH(bool, notResponding);
        QFETCH(bool, waitedFull);

        CGTDevice* d = f->manager.listDevices[0];
        int index = 0;
        if (how == "index")
            index = 1;
        else if (how == "closed")
            d->nErrorCount = -3;
        else if (how == "unplugged")
            device->Unplug();
        else if (how == "unplugOnReply")
            device->SetFault(CVirtualInterface::FaultUnplugOnReply);
        else if (how == "noSync")
            device->ScriptReply(QByteArray(40, char(0x55)));
        else if (how == "badSum")
            device->SetFault(CVirtualInterface::FaultBadSum);
        else if (how == "overLong")
            device->SetFault(CVirtualInterface::FaultOverLongReply);
        else if (how == "endless")
            device->SetFault(CVirtualInterface::FaultEndlessReply);
        else if (how == "silent")
            device->SetFault(CVirtualInterface::FaultSilent);
        else if (how == "short")
            device->SetFault(CVirtualInterface::FaultShortReply);

        // The request is built by hand so the same frame meets every fault.
        BuildVersionRequest();
        const qint64 start = f->clock.Elapsed();
        QCOMPARE(f->manager.SendReceiveData(index, true, true), result);
        QCOMPARE(d->nErrorCount, errorCount);
        QCOMPARE(d->bNotResponding, notResponding);
        const qint64 waited = f->clock.Elapsed() - start;
        if (waitedFull)
            QCOMPARE(waited, qint64(CUSBManager::kReplyTimeoutMs));
        else
            QVERIFY(waited < 100);
        // Even with over-long or endless replies the receive counters stay within the buffer.
        QVERIFY(f->manager.nRxCount <= UsbPacket::kBufferSize);
        QVERIFY(f->manager.nRxExpected <= UsbPacket::kBufferSize);
        // Undoes Unplug for the cases that used it.
        device->Plug();
    }

    // A reply that answers another request (an acknowledge without data) is not read as a version,
    // and the version bytes of the last good read stay.
    void replyToAnotherRequestFails()
    {
        QVERIFY(f->manager.ReadFirmwareVersion(0));
        QByteArray header(26, 0);
        device->ScriptReply(device->BuildFrame(header, QByteArray()));
        QVERIFY(!f->manager.ReadFirmwareVersion(0));
        QCOMPARE(f->manager.strFirmwareVersion, QString("?.?.?.?"));
        QCOMPARE(f->manager.ucFirmwareVersion[3], uchar(5));
        QVERIFY(f->manager.IsFirmwareHigherOrEqual(2, 0, 1, 5));
        QCOMPARE(f->manager.listDevices[0]->nErrorCount, 0);
        // Three bytes of stand-alone inputs are not a DMX timing reply either.
        device->ScriptReply(device->BuildFrame(header, QByteArray("\x01\x02\x03", 3)));
        QVERIFY(!f->manager.ReadSpeedConfig(0));
    }

    // A late answer to an earlier request, waiting in the queue, is purged before the next request.
    void lateReplyIsNotTakenAsTheAnswer()
    {
        device->InjectBytes(VersionReply(9, 9, 9, 9));
        QVERIFY(f->manager.ReadFirmwareVersion(0));
        QCOMPARE(f->manager.strFirmwareVersion, QString("2.0.1.5"));
    }

    void waitingSleepsInsteadOfSpinning()
    {
        // The reply comes 30 ms after the request, by the fixture's clock.
        device->SetReplyDelay(30);
        const qint64 before = f->clock.Slept();
        QVERIFY(f->manager.ReadFirmwareVersion(0));
        // 30 ms of 1 ms polls, then the pause after a good exchange.
        QCOMPARE(f->clock.Slept() - before, qint64(30 + CUSBManager::kPauseMs));
    }

    void tenConsecutiveFailedWritesCloseTheDevice()
    {
        const uchar levels[512] = {0};
        CGTDevice* d = f->manager.listDevices[0];
        device->Unplug();
        // Nine failures count up to 9 without closing, and one good write resets the count to 0.
        for (int i = 0; i < 9; ++i)
            QVERIFY(!f->manager.WriteDmxUniverse(0, 0, false, levels));
        QCOMPARE(d->nErrorCount, 9);
        device->Plug();
        QVERIFY(f->manager.WriteDmxUniverse(0, 0, false, levels));
        QCOMPARE(d->nErrorCount, 0);
        device->Unplug();
        for (int i = 0; i < 9; ++i)
            QVERIFY(!f->manager.WriteDmxUniverse(0, 0, false, levels));
        // After nine more failures the handle is still held; the tenth closes it and sets -1,
        // keeps the record listed and does not mark it not responding.
        QVERIFY(d->ftHandle);
        QVERIFY(!f->manager.WriteDmxUniverse(0, 0, false, levels));
        QCOMPARE(d->nErrorCount, -1);
        QVERIFY(!d->ftHandle);
        QVERIFY(!d->bNotResponding);
        QCOMPARE(f->manager.listDevices.size(), 1);
        // Closed: nothing more is sent.
        QCOMPARE(f->manager.SendReceiveData(0, false, true), int(CUSBManager::UsbNotSent));
    }
};

QTEST_GUILESS_MAIN(TestUsbPacket)
#include "tst_usbpacket.moc"
