/*
 * Tests the stand-alone helpers of CUSBManager and CSaMemoryWriter on their own and through
 * virtual interfaces. The first slots pack and unpack dates, times and weekdays, snap channel
 * counts and reckon summer time and memory, with no interface opened. The later slots build a
 * CUsbFixture, register numbered virtual interfaces with FtVirtualBackEnd().AddNumbered before
 * OpenAll, then write or read the configuration record. Where a slot needs a stored record,
 * ScriptConfigReply queues it on the interface before the read that consumes it.
 */
#include "interfaces/saconfig.h"
#include "interfaces/samemorywriter.h"
#include "model/show.h"
#include "tests/interfaces/usbfixture.h"
#include "tests/support/testshow.h"

#include <QtTest>

// The stand-alone records: packing, channel tables, summer time, the memory estimate, and the
// configuration record as it travels to an interface and back.
class TestSaRecords : public QObject
{
    Q_OBJECT

    // The configuration record a virtual interface answers with next (header of its own).
    static void ScriptConfigReply(CVirtualInterface* device, QByteArray record)
    {
        // Padding with zeros to SaConfigPacket::kSize makes a five-byte record, as in
        // readsTheStoredSettings, read as those bytes followed by zero summer words.
        record = record.leftJustified(SaConfigPacket::kSize, '\0');
        // The header given is all zeros; BuildFrame wraps it with the record into the frame the
        // interface sends for the next request.
        device->ScriptReply(device->BuildFrame(QByteArray(UsbPacket::kHeaderSize, 0), record));
    }

private slots:
    void packsDatesAndTimes_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("packed");
        // The expected words fit year minus 2010 in the top four bits, month minus one in the next
        // four and day minus one in the low byte: 31 December 2025 gives 15, 11 and 30, so 0xFB1E.
        QTest::newRow("first day") << QDate(2010, 1, 1) << 0x0000;
        QTest::newRow("last day of the 16 years") << QDate(2025, 12, 31) << 0xFB1E;
        // 2026 is sixteen years on, so its four year bits are 0; March gives 2 and the 2nd gives
        // 1, hence 0x0201.
        QTest::newRow("2026 wraps to the first year") << QDate(2026, 3, 2) << 0x0201;
        QTest::newRow("before 2010") << QDate(2009, 6, 1) << 0;
        QTest::newRow("no date") << QDate() << 0;
    }
    void packsDatesAndTimes()
    {
        QFETCH(QDate, date);
        QFETCH(int, packed);
        // Starting from 0xFFFF shows that the rows expecting 0 have the word written as 0, not
        // left alone.
        quint16 out = 0xFFFF;
        CUSBManager::SetSaDate(out, date);
        QCOMPARE(int(out), packed);
        quint16 time = 0;
        CUSBManager::SetSaTime(time, QTime(23, 59, 30));
        // 0x17 is 23 and 0x3B is 59; the 30 seconds are dropped, as the read back of 0x173B to
        // 23:59 also shows.
        QCOMPARE(int(time), 0x173B);
    }

    // What a blank or damaged memory holds is no date, never a date of its own making.
    void unpacksOnlyRealDatesAndTimes()
    {
        QDate date;
        QVERIFY(CUSBManager::GetSaDate(0xFB1E, date));
        QCOMPARE(date, QDate(2025, 12, 31));
        QVERIFY(!CUSBManager::GetSaDate(0xFFFF, date));
        // A failed unpack leaves the date null instead of keeping the 31 December read just
        // before.
        QVERIFY(date.isNull());
        // Year bits 0, month index 1 and day index 30 make 31 February, which has to be refused.
        QVERIFY(!CUSBManager::GetSaDate(0x011E, date)); // 31 February
        QTime time;
        QVERIFY(CUSBManager::GetSaTime(0x173B, time));
        QCOMPARE(time, QTime(23, 59));
        QVERIFY(!CUSBManager::GetSaTime(0xFFFF, time));
        // 0x1800 has an hour of 24.
        QVERIFY(!CUSBManager::GetSaTime(0x1800, time));
    }

    // The year a clock read back stands for is the one nearest to this year with the same four bits.
    void unwrapsTheYearOfADateReadBack_data()
    {
        QTest::addColumn<QDate>("read");
        QTest::addColumn<int>("thisYear");
        QTest::addColumn<QDate>("meant");
        QTest::newRow("2026 read as 2010") << QDate(2010, 7, 15) << 2026 << QDate(2026, 7, 15);
        QTest::newRow("2025 stays") << QDate(2025, 12, 31) << 2026 << QDate(2025, 12, 31);
        QTest::newRow("in range") << QDate(2020, 1, 2) << 2020 << QDate(2020, 1, 2);
        // From 2026, 2028 is two years away and 2012 fourteen, so 2028, itself a leap year, is
        // meant.
        QTest::newRow("29 February of a year without") << QDate(2012, 2, 29) << 2026 << QDate(2028, 2, 29);
        // From 2033 the candidates 2016, 2032 and 2048 are 17, 1 and 15 years away, so 2032.
        QTest::newRow("leap day to a common year") << QDate(2016, 2, 29) << 2033 << QDate(2032, 2, 29);
    }
    void unwrapsTheYearOfADateReadBack()
    {
        QFETCH(QDate, read);
        QFETCH(int, thisYear);
        QFETCH(QDate, meant);
        QCOMPARE(CUSBManager::UnwrapSaDate(read, thisYear), meant);
    }

    void packsDaysOfTheWeek()
    {
        uchar days = 0;
        // Qt::Sunday alone gives 0x40 below, so here the seventh flag sets bit 6 and the first
        // sets bit 0.
        CUSBManager::SetSaDayOfWeek(days, true, false, false, false, false, false, true);
        QCOMPARE(int(days), 0x41);
        CUSBManager::SetSaDayOfWeek(days, Qt::Sunday);
        QCOMPARE(int(days), 0x40);
        // Each call replaces the byte: the 0x40 left by the call before is gone, not kept
        // alongside.
        CUSBManager::SetSaDayOfWeek(days, 0);
        QCOMPARE(int(days), 0);
    }

    void snapsChannelCountsToTheTables_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("full");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("snapped");
        // GetChannelIndex takes the count by reference and raises it to the table entry at the
        // returned index; 606 checks the count it changed.
        QTest::newRow("150 is an entry") << 150 << true << 6 << 150;
        QTest::newRow("140 goes up to 150") << 140 << true << 6 << 150;
        QTest::newRow("512") << 512 << true << 13 << 512;
        // Past the stand-alone table the index is 15 and the count comes down to 512.
        QTest::newRow("beyond the stand-alone table") << 600 << true << 15 << 512;
        // The one-universe table tops out at 132, so 140 also gives index 15, where the
        // stand-alone table gives 6 and 150.
        QTest::newRow("beyond the one-universe table") << 140 << false << 15 << 132;
        QTest::newRow("100 on the one-universe family") << 100 << false << 13 << 112;
        QTest::newRow("nothing") << 0 << false << 0 << 0;
    }
    void snapsChannelCountsToTheTables()
    {
        QFETCH(int, count);
        QFETCH(bool, full);
        QFETCH(int, index);
        QFETCH(int, snapped);
        QCOMPARE(CUSBManager::GetChannelIndex(count, full), index);
        QCOMPARE(count, snapped);
    }

    void tellsSummerTime_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("summer");
        // The rows come in pairs on either side of the first and last summer days, plus a plain
        // July and January.
        QTest::newRow("30 October 2017") << QDate(2017, 10, 30) << true;
        QTest::newRow("31 October 2017") << QDate(2017, 10, 31) << false;
        QTest::newRow("28 March 2010") << QDate(2010, 3, 28) << true;
        QTest::newRow("27 March 2010") << QDate(2010, 3, 27) << false;
        QTest::newRow("25 March 2030") << QDate(2030, 3, 25) << true;
        QTest::newRow("25 October 2030") << QDate(2030, 10, 25) << false;
        QTest::newRow("July") << QDate(2021, 7, 10) << true;
        QTest::newRow("January") << QDate(2021, 1, 10) << false;
    }
    void tellsSummerTime()
    {
        QFETCH(QDate, date);
        QFETCH(bool, summer);
        CUSBManager manager;
        QCOMPARE(manager.IsSummerTime(date), summer);
        QDate day = date;
        QTime time(14, 0);
        // With false, a summer date loses an hour, so 14:00 becomes 13:00; outside summer the time
        // is left as given.
        manager.ChangeHourIfSummerTime(day, time, false);
        QCOMPARE(time, summer ? QTime(13, 0) : QTime(14, 0));
    }

    void movesTheHourAcrossMidnight()
    {
        CUSBManager manager;
        QDate date(2010, 3, 28);
        // After the hour is taken off the time compares equal to 23:30:15, so the 500 milliseconds
        // are dropped.
        QTime time(0, 30, 15, 500);
        manager.ChangeHourIfSummerTime(date, time, false);
        QCOMPARE(date, QDate(2010, 3, 27));
        QCOMPARE(time, QTime(23, 30, 15));
        // AddHour undoes the change across midnight, moving the date forward again.
        CUSBManager::AddHour(date, time);
        QCOMPARE(date, QDate(2010, 3, 28));
        QCOMPARE(time, QTime(0, 30, 15));
    }

    void estimatesTheMemory_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("c1");
        QTest::addColumn<int>("c2");
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<qulonglong>("bytes");
        // Stand-alone figures here are 4096 plus multiples of 512; steps past the limit add 16384
        // more.
        QTest::newRow("stand-alone, one slot") << 2 << 16 << -1 << QList<int>{10} << 4608ull;
        QTest::newRow("stand-alone, a whole page stays") << 2 << 16 << -1 << QList<int>{4} << 4096ull + 512;
        QTest::newRow("stand-alone, two slots")
            << 2 << 16 << 16 << QList<int>{10} << 4096ull + 512; // 200 + 23 + 200 in one page
        QTest::newRow("stand-alone, steps past the limit")
            << 2 << 0 << -1 << QList<int>{5000} << 4096ull + 16384 + 512;
        QTest::newRow("one-universe, one slot") << 1 << 8 << -1 << QList<int>{3} << 80ull;
        QTest::newRow("one-universe, two slots") << 1 << 8 << 4 << QList<int>{3} << 112ull;
        // Seventy one-step scenes cost the same as 64, the most this family holds: 20 bytes plus
        // 20 a scene.
        QTest::newRow("one-universe, 64 scenes at most")
            << 1 << 0 << -1 << QList<int>(70, 1) << 20ull + 64 * 20;
    }
    void estimatesTheMemory()
    {
        QFETCH(int, family);
        QFETCH(int, c1);
        QFETCH(int, c2);
        QFETCH(QList<int>, steps);
        QFETCH(qulonglong, bytes);
        // A bare device with only the family and the stand-alone flag set is enough; nothing is
        // opened.
        CGTDevice device;
        device.nModel = family;
        device.bStandAlone = true;
        QCOMPARE(qulonglong(CUSBManager::GetSaMemoryUsed(&device, c1, c2, steps)), bytes);
    }

    // Each slot carries the summer dates of the year between this one and 15 years on whose four low
    // bits it stands for, as the program itself reckons them.
    void packsTheSummerDatesOfTheComingYears()
    {
        CUSBManager manager;
        // From 2026 the slots stand for 2026 to 2041; each date reads back with the year 2010 plus
        // its slot, since only four year bits are stored.
        manager.PackSummerDates(QDate(2026, 12, 14));
        for (int slot = 0; slot < kSaYears; ++slot)
        {
            QDate start;
            QDate end;
            QVERIFY(CUSBManager::GetSaDate(manager.saData.usSummerDates[2 * slot], start));
            QVERIFY(CUSBManager::GetSaDate(manager.saData.usSummerDates[2 * slot + 1], end));
            QCOMPARE(start, QDate(2010 + slot, 3, 25));
            QCOMPARE(end, QDate(2010 + slot, 10, 25));
        }

        // From 2020 slot 10 is 2020 itself and slot 15 is 2025, while slot 0 stands for 2026 and
        // gets the dates every year from 2026 got above.
        manager.PackSummerDates(QDate(2020, 5, 1));
        QDate date;
        CUSBManager::GetSaDate(manager.saData.usSummerDates[2 * 10], date);
        QCOMPARE(date, QDate(2020, 3, 29));
        CUSBManager::GetSaDate(manager.saData.usSummerDates[2 * 10 + 1], date);
        QCOMPARE(date, QDate(2020, 10, 25));
        CUSBManager::GetSaDate(manager.saData.usSummerDates[2 * 15], date);
        QCOMPARE(date, QDate(2025, 3, 30));
        CUSBManager::GetSaDate(manager.saData.usSummerDates[0], date); // 2026
        QCOMPARE(date, QDate(2010, 3, 25));
        CUSBManager::GetSaDate(manager.saData.usSummerDates[1], date);
        QCOMPARE(date, QDate(2010, 10, 25));
    }

    // The configuration bytes as both families receive them, and back.
    void writesTheConfigurationOfBothFamilies()
    {
        CUsbFixture f;
        // The clock fixes the years the packed summer dates stand for, which 745 and 746 check.
        f.clock.SetDateTime(QDateTime(QDate(2020, 5, 1), QTime(12, 0)));
        FtVirtualBackEnd().AddNumbered(1, 1);
        FtVirtualBackEnd().AddNumbered(2, 2);
        QCOMPARE(f.OpenAll(), 2);
        SaWorkspace& sa = f.manager.saData;

        // Setting the fields inside the loop gives both families the same input, whatever the
        // first write leaves in the workspace.
        for (int i = 0; i < 2; ++i)
        {
            sa.nNbChanU1 = 100;
            sa.nNbChanU2 = 0;
            sa.nNbScenes = 70;
            sa.nStartScene = 3;
            sa.nIOConfig = 2;
            sa.bSummerTime = true;
            sa.nMode = 1;
            sa.nSlaveNumber = 2;
            QVERIFY(f.manager.WriteStandAloneConfig(i));
        }
        const QByteArray one = f.Virtual(0)->StandAloneRecord(0x20);
        const QByteArray two = f.Virtual(1)->StandAloneRecord(0x20);
        // 69 bytes: five of settings, then sixteen years of a start and an end word each.
        QCOMPARE(one.size(), 69);
        QCOMPARE(two.size(), 69);
        // 100 channels: index 13 (112) on the one-universe family, 5 (128) on the stand-alone one.
        QCOMPARE(one.left(5).toHex(), QByteArray("d04603b002"));
        QCOMPARE(two.left(5).toHex(), QByteArray("504603b002"));
        // The one-universe family keeps the pairs last packed: none before the first full record.
        QCOMPARE(one.mid(5), QByteArray(64, '\0'));
        const CVirtualInterface::SaConfigRecord record = f.Virtual(1)->SaConfig();
        QCOMPARE(record.nChanU1, 128);
        QCOMPARE(record.nIOConfig, 2);
        QVERIFY(record.bSummerTime);
        QCOMPARE(record.nMode, 1);
        QCOMPARE(record.nSlave, 2);
        // Slot 10 is 2020 under a 2020 clock; slot 0 stands for 2026 and reads back as 2010.
        QCOMPARE(record.SummerStart(10), QDate(2020, 3, 29));
        QCOMPARE(record.SummerEnd(0), QDate(2010, 10, 25));

        // Read back: the counts from the tables, and the stored summer dates into the table.
        f.manager.summerDateArray[10] = QDate(2020, 3, 1);
        QVERIFY(f.manager.ReadStandAloneConfig(1));
        QCOMPARE(sa.nNbChanU1, 128);
        QCOMPARE(sa.nIOConfig, 2);
        QCOMPARE(sa.nStartScene, 3);
        QCOMPARE(f.manager.summerDateArray[10], QDate(2020, 3, 29));
    }

    // What the window takes from a stored configuration.
    void readsTheStoredSettings_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("io");
        QTest::addColumn<bool>("summer");
        QTest::addColumn<bool>("defaultDates");
        // With nothing scripted the interface answers from its blank memory; like the erased one,
        // that brings the default summer dates back.
        QTest::newRow("fresh memory") << 2 << QByteArray() << 0 << 0 << false << true;
        QTest::newRow("erased memory") << 2 << QByteArray(69, char(0xFF)) << 0 << 0 << false << true;
        // Flags 0xD0: I/O field 3, slave, no summer time.
        QTest::newRow("I/O field 3") << 2 << QByteArray::fromHex("d00101d001") << 1 << 0 << false << false;
        // Flags 0x70: second output, summer time, slave; the one-universe family takes the I/O only.
        QTest::newRow("one-universe family")
            << 1 << QByteArray::fromHex("d001017001") << 0 << 1 << false << false;
    }
    void readsTheStoredSettings()
    {
        QFETCH(int, family);
        QFETCH(QByteArray, record);
        QFETCH(int, mode);
        QFETCH(int, io);
        QFETCH(bool, summer);
        QFETCH(bool, defaultDates);
        CUsbFixture f;
        CTestShow show(1);
        FtVirtualBackEnd().AddNumbered(1, family);
        QCOMPARE(f.OpenAll(), 1);
        CSaConfig* config = f.manager.listDevices[0]->pSaConfig;
        // Presets the read must overwrite to pass: no row expects I/O 2 or summer time on.
        config->nMode = 1;
        config->nIOConfig = 2;
        config->bSummerTime = true;
        const QDate edited(2021, 3, 1);
        // Slot 11 is edited so each row shows whether the read puts the default 28 March back or
        // leaves the table.
        f.manager.summerDateArray[11] = edited;
        if (!record.isEmpty())
            ScriptConfigReply(f.Virtual(0), record);
        CSaMemoryWriter writer(&f.manager, &show.show);
        QVERIFY(writer.ReadSaConfig(0, config));
        QCOMPARE(config->nMode, mode);
        QCOMPARE(config->nIOConfig, io);
        QCOMPARE(config->bSummerTime, summer);
        QCOMPARE(f.manager.summerDateArray[11], defaultDates ? QDate(2021, 3, 28) : edited);
    }

    // Summer dates read back are taken only when every one of them is a date.
    void takesStoredSummerDatesOnlyWhenAllAreDates()
    {
        CUsbFixture f;
        FtVirtualBackEnd().AddNumbered(1, 2);
        QCOMPARE(f.OpenAll(), 1);
        // Flags 0x20 after the settings; the loop then adds sixteen valid pairs.
        QByteArray record = QByteArray::fromHex("d001012000");
        for (int slot = 0; slot < kSaYears; ++slot)
        {
            quint16 start = 0;
            quint16 end = 0;
            CUSBManager::SetSaDate(start, QDate(2010 + slot, 4, 1));
            CUSBManager::SetSaDate(end, QDate(2010 + slot, 9, 30));
            for (quint16 word : {start, end})
                record.append(char(word >> 8)).append(char(word));
        }
        QByteArray damaged = record;
        // Offset 5 + 4 × 7 is the high byte of 2017's start word; 0x0C leaves month index 12, a
        // thirteenth month.
        damaged[5 + 4 * 7] = char(0x0C); // 2017: month 13
        ScriptConfigReply(f.Virtual(0), damaged);
        QVERIFY(f.manager.ReadStandAloneConfig(0));
        // With one word unreadable none is taken: slots 7 and 3 keep the table's own dates rather
        // than the April ones.
        QCOMPARE(f.manager.summerDateArray[7], QDate(2017, 3, 26));
        QCOMPARE(f.manager.summerDateArray[3], QDate(2013, 3, 31));

        ScriptConfigReply(f.Virtual(0), record);
        QVERIFY(f.manager.ReadStandAloneConfig(0));
        // With every word a date, the starts go to summerDateArray and the ends to
        // winterDateArray.
        QCOMPARE(f.manager.summerDateArray[7], QDate(2017, 4, 1));
        QCOMPARE(f.manager.winterDateArray[3], QDate(2013, 9, 30));
    }

    // A fresh or erased memory reads back blank; the clock survives the erase.
    void erasingLeavesABlankMemory()
    {
        CUsbFixture f;
        FtVirtualBackEnd().AddNumbered(1, 2);
        QCOMPARE(f.OpenAll(), 1);
        CUSBManager& m = f.manager;
        QVERIFY(m.ReadStandAloneConfig(0));
        // A fresh memory holds 0xFF in the flags byte.
        QCOMPARE(int(m.saConfigPacket.data[SaConfigPacket::kFlags]), 0xFF);
        m.saData.nIOConfig = 0;
        m.saData.bSummerTime = false;
        CUSBManager::SetSaDate(m.saData.usClockDate, QDate(2021, 6, 1));
        QVERIFY(m.WriteStandAloneConfig(0) && m.WriteStandAloneClock(0));
        QVERIFY(m.ReadStandAloneConfig(0));
        // 0x10 after writing with I/O 0 and summer time off.
        QCOMPARE(int(m.saConfigPacket.data[SaConfigPacket::kFlags]), 0x10);
        QVERIFY(m.EraseStandAloneMemory(0));
        // The erase ends with the stand-alone session closed.
        QVERIFY(!f.Virtual(0)->IsStandAloneOpen());
        QVERIFY(m.ReadStandAloneConfig(0));
        QCOMPARE(int(m.saConfigPacket.data[SaConfigPacket::kFlags]), 0xFF);
        // The clock written before the erase is still there after it.
        QCOMPARE(f.Virtual(0)->SaClock().Date(), QDate(2021, 6, 1));
    }
};

QTEST_GUILESS_MAIN(TestSaRecords)
#include "tst_sarecords.moc"
