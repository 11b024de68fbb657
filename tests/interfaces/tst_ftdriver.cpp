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

    void listsAndOpensLikeRealDevices()
    {
        CUsbFixture::Add(0x9320, "GTA1", "Glow Tamer 512", {{2, 0, 1, 5}});
        CUsbFixture::Add(0x9321, "GTB1", "Glow Tamer Stand Alone", {{1, 1, 2, 8}});
        CUsbFixture::Add(0x9320, "GTA2", "Glow Tamer 1024", {{2, 0, 1, 5}});

        quint32 count = 0;
        QCOMPARE(FT_SetVIDPID(0x0403, 0x9320), FT_OK);
        QCOMPARE(FT_ListDevices(&count), FT_OK);
        QCOMPARE(count, 2u);
        QCOMPARE(FT_CreateDeviceInfoList(&count), FT_OK);
        FtDeviceInfo info;
        QCOMPARE(FT_GetDeviceInfoDetail(1, &info), FT_OK);
        QCOMPARE(info.serialNumber, QByteArray("GTA2"));
        QCOMPARE(info.description, QByteArray("Glow Tamer 1024"));
        QCOMPARE(info.ulId, quint32(0x04039320));
        QCOMPARE(FT_GetDeviceInfoDetail(2, &info), FT_DEVICE_NOT_FOUND);

        FT_HANDLE byIndex = nullptr;
        FT_HANDLE bySerial = nullptr;
        FT_HANDLE twice = nullptr;
        QCOMPARE(FT_Open(1, &byIndex), FT_OK);
        QCOMPARE(FT_OpenEx("GTA1", FT_OPEN_BY_SERIAL_NUMBER, &bySerial), FT_OK);
        QCOMPARE(FT_OpenEx("GTA2", FT_OPEN_BY_SERIAL_NUMBER, &twice), FT_DEVICE_NOT_OPENED);
        QVERIFY(!twice);
        // Another product id is not seen under this one.
        QCOMPARE(FT_OpenEx("GTB1", FT_OPEN_BY_SERIAL_NUMBER, &twice), FT_DEVICE_NOT_FOUND);
        QCOMPARE(FT_Open(2, &twice), FT_DEVICE_NOT_FOUND);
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

    void closedOrForeignHandlesAreRefused()
    {
        CUsbFixture::Add(0x9320, "GTA1", "Glow Tamer 512", {{2, 0, 1, 5}});
        FT_SetVIDPID(0x0403, 0x9320);
        FT_HANDLE handle = nullptr;
        QCOMPARE(FT_Open(0, &handle), FT_OK);
        QCOMPARE(FT_Close(handle), FT_OK);
        uchar buffer[4] = {0};
        quint32 n = 0;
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
        quint32 count = 9;
        QCOMPARE(FT_ListDevices(&count), FT_OK);
        QCOMPARE(count, 0u);
        uchar buffer[4] = {0};
        quint32 n = 0;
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
        QByteArray good = device->BuildFrame(header, QByteArray());
        QByteArray badSum = good;
        badSum[28] = char(badSum[28] ^ 1);
        QByteArray longFrame = good.left(8) + QByteArray("\xFF\x7F", 2);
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
        const QByteArray request =
            device->BuildFrame(boot, GTKeys::BootRequestCode()) + QByteArray("\x02\x00", 2);
        device->Receive(reinterpret_cast<const uchar*>(request.constData()), int(request.size()));
        QVERIFY(device->IsInBootLoader());
        QCOMPARE(device->BootLoaderBytes(), QByteArray("\x02\x00", 2));
    }

    // GT_VIRTUAL_INTERFACES: a count, or the families in order.
    void virtualInterfaceFamiliesFromTheSetting_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QList<int>>("families");
        QTest::newRow("count") << QByteArray("3") << QList<int>{1, 2, 1};
        QTest::newRow("stand-alone first") << QByteArray("2,1") << QList<int>{2, 1};
        QTest::newRow("one stand-alone by name") << QByteArray(" SA ") << QList<int>{2};
        QTest::newRow("names and blanks") << QByteArray("dmx, sa,2") << QList<int>{1, 2, 2};
        QTest::newRow("none") << QByteArray("0") << QList<int>{};
        QTest::newRow("unset") << QByteArray() << QList<int>{};
        QTest::newRow("too many") << QByteArray("17") << QList<int>{};
        QTest::newRow("unknown family") << QByteArray("2,3") << QList<int>{};
    }
    void virtualInterfaceFamiliesFromTheSetting()
    {
        QFETCH(QByteArray, value);
        QFETCH(QList<int>, families);
        QCOMPARE(CVirtualBackEnd::FamiliesFromSetting(value), families);
        if (!families.isEmpty())
            QCOMPARE(int(CVirtualBackEnd::NumberedConfig(1, families[0]).usPid),
                     families[0] == 2 ? 0x9321 : 0x9320);
    }
};

QTEST_GUILESS_MAIN(TestFtDriver)
#include "tst_ftdriver.moc"
