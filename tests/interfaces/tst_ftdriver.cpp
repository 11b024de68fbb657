/*
 * Exercises the FT_ driver calls over the virtual back end with real interfaces turned off, so
 * each test sees only the interfaces it adds. init and cleanup empty the back end around every
 * test, which lets serial numbers repeat from one test to the next. The tests cover how the
 * GT_VIRTUAL_INTERFACES value becomes interface configs, listing and opening under one vendor and
 * product id, and how access-denied, closed, foreign and unplugged handles are refused. They also
 * cover the frame checks of the emulated firmware, up to the point where it hands the stream to
 * its boot loader.
 */
#include "base/gtkeys.h"
#include "tests/interfaces/usbfixture.h"

#include <QtTest>

// The driver layer over virtual interfaces: listing, opening, handles.
class TestFtDriver : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FtSetRealInterfacesEnabled(false);
        FtVirtualBackEnd().RemoveAll();
    }
    void cleanup() { FtVirtualBackEnd().RemoveAll(); }

    // What GT_VIRTUAL_INTERFACES asks for: a count, or families with an optional firmware version.
    void virtualInterfacesSetting_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QStringList>("expected"); // serial, product id, version
        // A bare number is a count: two gives one interface of each family, 0x9320 first; serials
        // count up from GTVIRT01, and each family takes its default version.
        QTest::newRow("count") << QByteArray("2")
                               << QStringList{"GTVIRT01 9320 2.0.1.5", "GTVIRT02 9321 1.1.2.8"};
        QTest::newRow("none") << QByteArray("0") << QStringList{};
        QTest::newRow("unset") << QByteArray() << QStringList{};
        // Spaces around an entry are ignored, and SA names the 0x9321 family in either case, as
        // the families row also shows.
        QTest::newRow("one stand-alone by name")
            << QByteArray(" SA ") << QStringList{"GTVIRT01 9321 1.1.2.8"};
        // A list names each interface's family in order: 2 or sa is 0x9321, and 1 or dmx is
        // 0x9320.
        QTest::newRow("stand-alone first")
            << QByteArray("2,1") << QStringList{"GTVIRT01 9321 1.1.2.8", "GTVIRT02 9320 2.0.1.5"};
        QTest::newRow("families") << QByteArray("2, sa,dmx")
                                  << QStringList{"GTVIRT01 9321 1.1.2.8", "GTVIRT02 9321 1.1.2.8",
                                                 "GTVIRT03 9320 2.0.1.5"};
        // A colon after a family sets its four version bytes in place of the family default; a
        // space after the colon is allowed.
        QTest::newRow("versions") << QByteArray("1:2.0.1.4,2: 1.1.2.0")
                                  << QStringList{"GTVIRT01 9320 2.0.1.4", "GTVIRT02 9321 1.1.2.0"};
        // A rejected value yields no interfaces at all, not its valid part: 17 as a count, family
        // 3, a three-part version, a part of 256, and a second colon are each refused.
        QTest::newRow("too many") << QByteArray("17") << QStringList{};
        QTest::newRow("unknown family") << QByteArray("1,3") << QStringList{};
        QTest::newRow("short version") << QByteArray("1:2.0.1") << QStringList{};
        QTest::newRow("version byte") << QByteArray("1:2.0.1.256") << QStringList{};
        QTest::newRow("two versions") << QByteArray("1:2.0.1.4:1.0.0.0") << QStringList{};
    }

    void virtualInterfacesSetting()
    {
        QFETCH(QByteArray, value);
        QFETCH(QStringList, expected);
        QStringList configs;
        // Each config is printed as its serial, its product id in hex and its four version bytes
        // joined by dots, the form the rows use.
        for (const CVirtualInterface::Config& config : CVirtualBackEnd::ConfigsFromSetting(value))
            configs << QString("%1 %2 %3.%4.%5.%6")
                           .arg(QString::fromLatin1(config.serialNumber), QString::number(config.usPid, 16))
                           .arg(config.version[0])
                           .arg(config.version[1])
                           .arg(config.version[2])
                           .arg(config.version[3]);
        QCOMPARE(configs, expected);
    }

    void listsAndOpensLikeRealDevices()
    {
        CUsbFixture::Add(0x9320, "GTA1", "Glow Tamer 512", {{2, 0, 1, 5}});
        CUsbFixture::Add(0x9321, "GTB1", "Glow Tamer Stand Alone", {{1, 1, 2, 8}});
        CUsbFixture::Add(0x9320, "GTA2", "Glow Tamer 1024", {{2, 0, 1, 5}});

        quint32 count = 0;
        // From here on, only interfaces with this vendor and product id are seen: two of the three
        // added.
        QCOMPARE(FT_SetVIDPID(0x0403, 0x9320), FT_OK);
        QCOMPARE(FT_ListDevices(&count), FT_OK);
        QCOMPARE(count, 2u);
        QCOMPARE(FT_CreateDeviceInfoList(&count), FT_OK);
        FtDeviceInfo info;
        // Index 1 is GTA2, the second 0x9320 interface in the order they were added; index 2 lies
        // past the list.
        QCOMPARE(FT_GetDeviceInfoDetail(1, &info), FT_OK);
        QCOMPARE(info.serialNumber, QByteArray("GTA2"));
        QCOMPARE(info.description, QByteArray("Glow Tamer 1024"));
        // The id puts the vendor id in the high 16 bits and the product id in the low 16: 0x0403
        // and 0x9320.
        QCOMPARE(info.ulId, quint32(0x04039320));
        QCOMPARE(FT_GetDeviceInfoDetail(2, &info), FT_DEVICE_NOT_FOUND);

        FT_HANDLE byIndex = nullptr;
        FT_HANDLE bySerial = nullptr;
        FT_HANDLE twice = nullptr;
        QCOMPARE(FT_Open(1, &byIndex), FT_OK);
        QCOMPARE(FT_OpenEx("GTA1", FT_OPEN_BY_SERIAL_NUMBER, &bySerial), FT_OK);
        // GTA2 is already open through index 1, so a second open fails and leaves the handle null.
        QCOMPARE(FT_OpenEx("GTA2", FT_OPEN_BY_SERIAL_NUMBER, &twice), FT_DEVICE_NOT_OPENED);
        QVERIFY(!twice);
        // Another product id is not seen under this one.
        QCOMPARE(FT_OpenEx("GTB1", FT_OPEN_BY_SERIAL_NUMBER, &twice), FT_DEVICE_NOT_FOUND);
        QCOMPARE(FT_Open(2, &twice), FT_DEVICE_NOT_FOUND);
        // The handle opened by index reports GTA2, and a fresh info list shows index 0, GTA1,
        // opened by serial, with the opened flag.
        QCOMPARE(FT_GetDeviceInfo(byIndex, &info), FT_OK);
        QCOMPARE(info.serialNumber, QByteArray("GTA2"));
        QCOMPARE(FT_CreateDeviceInfoList(&count), FT_OK);
        QCOMPARE(FT_GetDeviceInfoDetail(0, &info), FT_OK);
        QCOMPARE(info.ulFlags & FT_FLAGS_OPENED, quint32(FT_FLAGS_OPENED));

        QCOMPARE(FT_Close(byIndex), FT_OK);
        QCOMPARE(FT_Close(bySerial), FT_OK);
        QCOMPARE(FT_Open(1, &byIndex), FT_OK); // free again
        QCOMPARE(FT_Close(byIndex), FT_OK);
    }

    // A device this user may not open is listed as such, without strings, and refused; the manager
    // counts it among neither product's openable interfaces.
    void accessDeniedIsListedNotOpened()
    {
        // Both configs keep their other fields at the defaults, under which both are listed for
        // 0x9320, as the count of two shows.
        CVirtualInterface::Config config;
        config.serialNumber = "GTDENY01";
        config.bAccessDenied = true;
        FtVirtualBackEnd().Add(config);
        config.serialNumber = "GTOPEN01";
        config.bAccessDenied = false;
        FtVirtualBackEnd().Add(config);
        QCOMPARE(FT_SetVIDPID(0x0403, 0x9320), FT_OK);
        quint32 count = 0;
        QCOMPARE(FT_CreateDeviceInfoList(&count), FT_OK);
        QCOMPARE(count, 2u);
        FtDeviceInfo denied;
        QCOMPARE(FT_GetDeviceInfoDetail(0, &denied), FT_OK);
        QVERIFY(denied.ulFlags & FT_FLAGS_ACCESS_DENIED);
        // The denied interface is listed with its flag, and its serial and description are both
        // empty.
        QVERIFY(denied.serialNumber.isEmpty() && denied.description.isEmpty());
        FT_HANDLE handle = nullptr;
        QVERIFY(FT_Open(0, &handle) != FT_OK);
        QVERIFY(!handle);
        QVERIFY(FT_OpenEx("GTDENY01", FT_OPEN_BY_SERIAL_NUMBER, &handle) != FT_OK);
        // The manager counts the denied interface and not the one that opens.
        QCOMPARE(CUSBManager::CountAccessDenied(), 1);
        const QString message = CUSBManager::AccessDeniedMessage(1);
        // The message built for one denied interface carries both texts checked here.
        QVERIFY(message.contains("scripts/udev/60-glowtamer.rules"));
        QVERIFY(message.contains("Interfaces for a normal user"));
    }

    void closedOrForeignHandlesAreRefused()
    {
        CUsbFixture::Add(0x9320, "GTA1", "Glow Tamer 512", {{2, 0, 1, 5}});
        FT_SetVIDPID(0x0403, 0x9320);
        FT_HANDLE handle = nullptr;
        QCOMPARE(FT_Open(0, &handle), FT_OK);
        QCOMPARE(FT_Close(handle), FT_OK);
        uchar buffer[4] = {0};
        quint32 n = 0;
        // A closed handle is refused by every call, a second close included; so are an address
        // that was never a handle and null.
        QCOMPARE(FT_Write(handle, buffer, 4, &n), FT_INVALID_HANDLE);
        QCOMPARE(FT_Read(handle, buffer, 4, &n), FT_INVALID_HANDLE);
        QCOMPARE(FT_GetQueueStatus(handle, &n), FT_INVALID_HANDLE);
        QCOMPARE(FT_Purge(handle, FT_PURGE_RX), FT_INVALID_HANDLE);
        QCOMPARE(FT_Close(handle), FT_INVALID_HANDLE);
        QCOMPARE(FT_Close(reinterpret_cast<FT_HANDLE>(buffer)), FT_INVALID_HANDLE);
        QCOMPARE(FT_Close(nullptr), FT_INVALID_HANDLE);
    }

    void unpluggedDeviceFailsAndDisappears()
    {
        CVirtualInterface* device = CUsbFixture::Add(0x9320, "GTA1", "Glow Tamer 512", {{2, 0, 1, 5}});
        FT_SetVIDPID(0x0403, 0x9320);
        FT_HANDLE handle = nullptr;
        QCOMPARE(FT_Open(0, &handle), FT_OK);
        device->Unplug();
        // The count starts at 9, so a listing that left it unchanged could not pass as 0.
        quint32 count = 9;
        QCOMPARE(FT_ListDevices(&count), FT_OK);
        QCOMPARE(count, 0u);
        uchar buffer[4] = {0};
        quint32 n = 0;
        // An unplugged device's handle fails with an I/O error rather than as invalid, yet closing
        // it still succeeds, and plugging it back in lists it again.
        QCOMPARE(FT_Write(handle, buffer, 4, &n), FT_IO_ERROR);
        QCOMPARE(FT_GetQueueStatus(handle, &n), FT_IO_ERROR);
        QCOMPARE(FT_Read(handle, buffer, 4, &n), FT_IO_ERROR);
        QCOMPARE(FT_Close(handle), FT_OK);
        device->Plug();
        QCOMPARE(FT_ListDevices(&count), FT_OK);
        QCOMPARE(count, 1u);
    }

    // The firmware emulation refuses frames that fail its checks and records why.
    void virtualInterfaceChecksEveryFrame()
    {
        CVirtualInterface* device = CUsbFixture::Add(0x9320, "GTA1", "Glow Tamer 512", {{2, 0, 1, 5}});
        QByteArray header(26, 0);
        header[13] = 0x20;
        header[14] = 0x30;
        header[15] = char(0x80);
        // A frame with an empty payload, built by the device itself so that its sum is right.
        QByteArray good = device->BuildFrame(header, QByteArray());
        QByteArray badSum = good;
        // Flipping the low bit of byte 28 breaks the sum.
        badSum[28] = char(badSum[28] ^ 1);
        // The first eight bytes of a good frame, followed by two bytes that give a length the
        // emulation rejects.
        QByteArray longFrame = good.left(8) + QByteArray("\xFF\x7F", 2);
        // Two stray bytes lead the stream; they leave no recorded frame, as the count of three
        // shows.
        const QByteArray stream = QByteArray("\x01\x02", 2) + badSum + longFrame + good;
        QVERIFY(device->Receive(reinterpret_cast<const uchar*>(stream.constData()), int(stream.size())));
        const QList<CVirtualInterface::Frame> frames = device->Frames();
        QCOMPARE(frames.size(), 3);
        QCOMPARE(frames[0].error, QString("bad sum"));
        QCOMPARE(frames[1].error, QString("length too large"));
        QVERIFY(frames[2].IsValid());
        QVERIFY(device->IsInterfaceOpen());
        QCOMPARE(device->Available(), 29); // one acknowledge, for the good frame only

        // A boot request with the right code hands the stream to the boot loader.
        QByteArray boot(26, 0);
        boot[13] = 0x20;
        boot[14] = 0x40;
        boot[19] = 0x10;
        // A boot header carrying the boot request code as its payload, with two more bytes behind
        // it in the same write.
        const QByteArray request =
            device->BuildFrame(boot, GTKeys::BootRequestCode()) + QByteArray("\x02\x00", 2);
        device->Receive(reinterpret_cast<const uchar*>(request.constData()), int(request.size()));
        QVERIFY(device->IsInBootLoader());
        // The bytes after the request frame go to the boot loader, not to the frame checks.
        QCOMPARE(device->BootLoaderBytes(), QByteArray("\x02\x00", 2));
    }
};

QTEST_GUILESS_MAIN(TestFtDriver)
#include "tst_ftdriver.moc"
