/*
 * Runs the firmware update of CUSBManager against one virtual interface per test, and checks the
 * bytes its boot loader received, the messages and progress reported, and the state the interface
 * is left in. Each test builds a Fixture, which points the work folder at a temporary directory so
 * that the update reads the image files the test writes there, and resets the folder afterwards.
 * CRecordingProgress stands in for the progress window: it records every message, progress pair
 * and idle call. On each message it also asks the manager whether device 0's output is paused, so
 * its manager pointer must be set before an update starts. Image fills the image files with a
 * fixed byte pattern, so a test can compare the image against what the boot loader stored.
 */
#include "base/gtpaths.h"
#include "interfaces/firmwareprogress.h"
#include "tests/interfaces/usbfixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// What the update reported, and whether the device's output was paused each time.
struct CRecordingProgress : CFirmwareProgress
{
    // Must point at the manager before the first Message, which dereferences it; OpenPlain sets
    // it, and notRespondingDeclaredKind3 sets it by hand.
    CUSBManager* manager = nullptr;
    QStringList messages;
    QList<QPair<int, int>> progress;
    int idles = 0;
    // Starts true and stays true only while every message so far arrived with device 0 paused; one
    // unpaused message turns it false for good.
    bool alwaysPaused = true;

    void Message(const QString& text) override
    {
        messages << text;
        alwaysPaused = alwaysPaused && manager->IsPaused(0);
    }
    void Progress(int sent, int total) override { progress.append({sent, total}); }
    void Idle() override { ++idles; }
    int Count(const QString& text) const { return int(messages.count(text)); }
};

// Byte i is i*7+1 truncated to a char: 1, 8, 15 and so on; the first zero byte falls at i = 73,
// since 73*7+1 = 512, so the images used here, at most 40 bytes, hold no zero.
QByteArray Image(int size)
{
    QByteArray image;
    for (int i = 0; i < size; ++i)
        image.append(char(i * 7 + 1));
    return image;
}
} // namespace

// The firmware update against the virtual interfaces' boot loader: the packets on the wire, the
// acknowledges and status checks, retries, failures, and the interface left to be reopened.
class TestFirmwareUpdate : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        // Declared before usb and progress, so it outlives them, and it already exists when the
        // constructor body hands its path to CGTPaths.
        QTemporaryDir dir;
        CUsbFixture usb;
        CRecordingProgress progress;

        // The update looks for its image in the work folder, so WriteImage and the update see the
        // same directory; Reset in the destructor keeps one test's folder from reaching the next.
        Fixture() { CGTPaths::SetWorkFolder(dir.path()); }
        ~Fixture() { CGTPaths::Reset(); }

        void WriteImage(const QString& name, const QByteArray& bytes)
        {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        // One family-1 interface without stand-alone memory (it takes "VK01.aeb"), opened.
        CVirtualInterface* OpenPlain()
        {
            // Version bytes {1, 0, 0, 5} under product id 0x9320 are what the imageChoice rows
            // pair with "VK01.aeb".
            CVirtualInterface* device = CUsbFixture::Add(0x9320, "GTF001", "Glow Tamer 512", {{1, 0, 0, 5}});
            usb.OpenAll();
            progress.manager = &usb.manager;
            return device;
        }
        bool Update(QString& error) { return usb.manager.UpdateFirmware(0, error, &progress); }
    };

private slots:
    void download()
    {
        Fixture f;
        CVirtualInterface* device = f.OpenPlain();
        const QByteArray image = Image(33);
        f.WriteImage("VK01.aeb", image);
        QString error;
        QVERIFY(f.Update(error));
        QVERIFY(error.isEmpty());

        // The download packet announces 33 bytes at 0x2800, on the wire as it stands.
        QVERIFY(device->BootLoaderBytes().startsWith(QByteArray::fromHex("0b6a2100002800000000"
                                                                         "21")));
        // Nine packets for a 33-byte image: the download packet, then a status check after it and
        // after each of the three data packets (16 + 16 + 1 bytes), and the reset last.
        const QList<QByteArray> packets = device->BootPackets();
        QCOMPARE(packets.size(), 9);
        QCOMPARE(packets[0], QByteArray::fromHex("210000280000000021"));
        // Each data packet is followed by a status check; chunks of 16, 16 and 1; then the reset.
        const QByteArray status("\x23", 1);
        QCOMPARE(packets[1], status);
        QCOMPARE(packets[2], QByteArray("\x24") + image.mid(0, 16));
        QCOMPARE(packets[3], status);
        QCOMPARE(packets[4], QByteArray("\x24") + image.mid(16, 16));
        QCOMPARE(packets[6], QByteArray("\x24") + image.mid(32, 1));
        QCOMPARE(packets[7], status);
        QCOMPARE(packets[8], QByteArray("\x25"));
        QCOMPARE(device->BootImage(), image);
        QCOMPARE(device->BootAddress(), quint32(0x2800));
        QCOMPARE(device->BootResets(), 1);
        QVERIFY(!device->IsInBootLoader());

        // The remaining count drops by each chunk sent: 33 before any data, 17 after 16 bytes, 1
        // after 32, and 0 after the last byte.
        QCOMPARE(f.progress.messages,
                 (QStringList{"Initializing Interface", "Erasing Flash...", "...Succeeded",
                              "Uploading... (Remaining Bytes: 33)", "Uploading... (Remaining Bytes: 17)",
                              "Uploading... (Remaining Bytes: 1)", "Uploading... (Remaining Bytes: 0)",
                              "Successfully downloaded to device"}));
        // Each pair is the bytes sent so far against the image size, once before each chunk and
        // once after the last.
        QCOMPARE(f.progress.progress, (QList<QPair<int, int>>{{0, 33}, {16, 33}, {32, 33}, {33, 33}}));
        // The waits let a window paint itself, and the device sent no output meanwhile.
        QVERIFY(f.progress.idles >= 4 * 2000 / 50);
        // The idle bound above works out to 4*2000/50 = 160 calls; this line needs every message,
        // from the first to the success, to find device 0 paused, while the next line needs the
        // pause lifted once the update returns.
        QVERIFY(f.progress.alwaysPaused);
        QVERIFY(!f.usb.manager.IsPaused(0));
    }

    void closedAndReopened()
    {
        // After the update the interface is closed and reopened by the per-tick output (on the
        // interface's thread) 200 ticks later, so no frame reaches it in between.
        Fixture f;
        CVirtualInterface* device = f.OpenPlain();
        f.WriteImage("VK01.aeb", Image(20));
        QString error;
        QVERIFY(f.Update(error));
        // value() yields null rather than failing when the list is empty, and the QVERIFY below
        // then reports it.
        CGTDevice* listed = f.usb.manager.listDevices.value(0);
        QVERIFY(listed);
        // -1 is the closed state: the handle is gone, and the record waits for the per-tick output
        // to reopen it.
        QCOMPARE(listed->nErrorCount, -1);
        QVERIFY(!listed->bNotResponding);
        QVERIFY(!listed->ftHandle);
        QVERIFY(!device->IsOpen());

        QByteArray levels(512, char(9));
        const uchar* buffers[1] = {reinterpret_cast<const uchar*>(levels.constData())};
        // 198 ticks, each handing a frame of level 9 to the one universe; none of them may reopen
        // the interface.
        for (int tick = 1; tick < 199; ++tick)
            f.usb.Tick(buffers, 1, false);
        QVERIFY(!device->IsOpen());
        // The next tick is the one that reopens it, and the error count goes back to 0.
        f.usb.Tick(buffers, 1, false);
        QVERIFY(device->IsOpen());
        QCOMPARE(listed->nErrorCount, 0);
    }

    void failures_data()
    {
        // from is the packet, counted from 1, at which the fault begins; packets is how many the
        // boot loader saw in all; timeouts counts the "Timeout Error - Retrying" messages.
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("packets");
        QTest::addColumn<QStringList>("reasons");
        QTest::addColumn<int>("timeouts");
        // A data packet (packet 3) is refused at once, without a second try.
        QTest::newRow("refused data") << int(CVirtualInterface::BootFaultRefuse) << 3 << 3
                                      << QStringList{"Failed to Send Packet data"} << 0;
        // Refusing the very first packet ends the update there; this row checks no reason message,
        // only the final failure.
        QTest::newRow("refused download")
            << int(CVirtualInterface::BootFaultRefuse) << 1 << 1 << QStringList{} << 0;
        // Status 0x41 after the first data packet.
        QTest::newRow("bad status") << int(CVirtualInterface::BootFaultBadStatus) << 4 << 4
                                    << QStringList{"Failed to get download command Return Code: 65",
                                                   "Failed to Send Packet data"}
                                    << 0;
        // Silence: the packet goes four times, each time-out is reported.
        QTest::newRow("silent") << int(CVirtualInterface::BootFaultSilent) << 1 << 4 << QStringList{} << 4;
        // In the row above, the unanswered download packet goes four times, giving 4 packets; here
        // the download is answered and its status check then goes four times: 1 + 4 = 5 packets,
        // with four time-outs again.
        QTest::newRow("silent status")
            << int(CVirtualInterface::BootFaultSilent) << 2 << 5 << QStringList{"Failed to Get Status"} << 4;
        // A status packet longer than the one byte expected, or too short to be one.
        QTest::newRow("over-long status") << int(CVirtualInterface::BootFaultOverLongStatus) << 2 << 2
                                          << QStringList{"Failed to Get Packet"} << 0;
        // Packet 2 is the first status check, so both malformed replies end the update after two
        // packets, with no retry.
        QTest::newRow("size byte 1") << int(CVirtualInterface::BootFaultShortSizeStatus) << 2 << 2
                                     << QStringList{"Failed to Get Packet"} << 0;
    }

    void failures()
    {
        QFETCH(int, fault);
        QFETCH(int, from);
        QFETCH(int, packets);
        QFETCH(QStringList, reasons);
        QFETCH(int, timeouts);
        Fixture f;
        CVirtualInterface* device = f.OpenPlain();
        f.WriteImage("VK01.aeb", Image(33));
        // The fault comes through the data table as an int and is cast back to its enum.
        device->SetBootFault(CVirtualInterface::eBootFault(fault), from);
        QString error;
        QVERIFY(!f.Update(error));

        // The boot loader's packet count shows where the update stopped and how many tries it
        // made.
        QCOMPARE(device->BootPackets().size(), packets);
        QCOMPARE(f.progress.Count("Timeout Error - Retrying"), timeouts);
        for (const QString& reason : reasons)
            QCOMPARE(f.progress.Count(reason), 1);
        QCOMPARE(f.progress.messages.last(), QString("Failed to download device"));
        // No reset: the interface stays in its boot loader, and is closed all the same.
        QCOMPARE(device->BootResets(), 0);
        QVERIFY(device->IsInBootLoader());
        // Closed on failure just as on success, so the per-tick output will reopen it later.
        QCOMPARE(f.usb.manager.listDevices[0]->nErrorCount, -1);
        QVERIFY(!device->IsOpen());
        // The caller learns why.
        QVERIFY(error.endsWith("Failed to download device"));
        // The error holds the reasons line by line, the first reason first and the final failure
        // last; rows without a reason check only the end.
        if (!reasons.isEmpty())
            QVERIFY(error.startsWith(reasons.first() + "\n"));
    }

    void refusedBeforeStart_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("error");
        // Each setup makes one check fail before the boot loader is entered.
        QTest::newRow("no such device") << "index"
                                        << "Device is not connected";
        QTest::newRow("closed") << "closed"
                                << "Device is not responding";
        QTest::newRow("unknown family") << "family"
                                        << "Unknown type of device";
        QTest::newRow("no image") << "noimage"
                                  << "Failed to open binary file";
        QTest::newRow("empty image") << "empty"
                                     << "Failed to open binary file";
    }

    void refusedBeforeStart()
    {
        QFETCH(QString, setup);
        QFETCH(QString, error);
        Fixture f;
        CVirtualInterface* device = f.OpenPlain();
        // An empty image file is refused with the same text as a missing one.
        f.WriteImage("VK01.aeb", setup == "empty" ? QByteArray() : Image(8));
        if (setup == "noimage")
            QVERIFY(QFile::remove(f.dir.filePath("VK01.aeb")));
        CGTDevice* listed = f.usb.manager.listDevices[0];
        // Marking the record closed by hand is enough for the refusal; the interface itself stays
        // open.
        if (setup == "closed")
            listed->nErrorCount = -1;
        if (setup == "family")
            listed->nModel = 3;
        QString text;
        // Setup index asks for device 1 when only device 0 exists.
        QVERIFY(!f.usb.manager.UpdateFirmware(setup == "index" ? 1 : 0, text, &f.progress));
        QCOMPARE(text, error);
        // No message and no byte reached the boot loader, so every refusal comes before the update
        // starts.
        QVERIFY(f.progress.messages.isEmpty());
        QVERIFY(device->BootLoaderBytes().isEmpty());
        QVERIFY(!device->IsInBootLoader());
        // The closed setup set -1 itself; every other refusal must leave the record's error count
        // at 0.
        if (setup != "closed")
            QCOMPARE(listed->nErrorCount, 0);
    }

    void imageChoice_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QString>("image");
        // The name follows from the product id and the version bytes alone, before any image
        // exists, as these three rows pair them.
        QTest::newRow("family 1") << 0x9320 << QByteArray::fromHex("01000005") << "VK01.aeb";
        QTest::newRow("family 1 with memory") << 0x9320 << QByteArray::fromHex("02000104") << "VK01-SA.aeb";
        QTest::newRow("family 2") << 0x9321 << QByteArray::fromHex("01010207") << "VK02.aeb";
    }

    void imageChoice()
    {
        QFETCH(int, pid);
        QFETCH(QByteArray, version);
        QFETCH(QString, image);
        Fixture f;
        CUsbFixture::Add(quint16(pid), "GTF002", "Glow Tamer",
                         {{uchar(version[0]), uchar(version[1]), uchar(version[2]), uchar(version[3])}});
        QCOMPARE(f.usb.OpenAll(), 1);
        QCOMPARE(CUSBManager::FirmwareImageName(*f.usb.manager.listDevices[0]), image);
    }

    void notRespondingDeclaredKind3()
    {
        // An interface that did not answer when it was opened takes the kind the user names:
        // kind 3 is the stand-alone family and its image.
        Fixture f;
        // Silent from the start, so opening lists it but marks it not responding, and its firmware
        // kind has to come from the caller.
        CVirtualInterface* device = CUsbFixture::Add(0x9321, "GTF003", "Glow Tamer", {{1, 1, 2, 0}});
        device->SetFault(CVirtualInterface::FaultSilent);
        f.usb.OpenAll();
        f.progress.manager = &f.usb.manager;
        QCOMPARE(f.usb.manager.listDevices.size(), 1);
        CGTDevice* listed = f.usb.manager.listDevices[0];
        QVERIFY(listed->bNotResponding);
        // Once the kind is set, the image name follows from it, as the next line checks.
        QVERIFY(f.usb.manager.SetFirmwareVersion(listed, CUSBManager::FirmwareStandAlone));
        QCOMPARE(CUSBManager::FirmwareImageName(*listed), QString("VK02.aeb"));
        f.WriteImage("VK02.aeb", Image(40));
        QString error;
        QVERIFY(f.Update(error));
        QCOMPARE(device->BootImage(), Image(40));
        // After a successful update the interface is closed (-1) and the not-responding mark is
        // cleared.
        QCOMPARE(listed->nErrorCount, -1);
        QVERIFY(!listed->bNotResponding);
    }
};

QTEST_GUILESS_MAIN(TestFirmwareUpdate)
#include "tst_firmwareupdate.moc"
