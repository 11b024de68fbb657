/*
 * Checks the time text helpers against each other. GTFormatTime writes a millisecond count as
 * minutes, seconds and three-digit milliseconds, and adds an hours field from one hour on.
 * GTParseTime reads such text into an int and returns whether it accepted it. Each formatted row
 * is parsed back, so the pair must agree from zero up to INT_MAX; the parse rows hold texts the
 * formatter never writes.
 */
#include "model/timetext.h"

#include <QTest>

#include <climits>

class TestTimeText : public QObject
{
    Q_OBJECT

private slots:
    void format_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00m 00s 000";
        QTest::newRow("one second") << qint64(1000) << "00m 01s 000";
        QTest::newRow("minute") << qint64(65040) << "01m 05s 040";
        QTest::newRow("last before the hour") << qint64(3599999) << "59m 59s 999";
        QTest::newRow("one hour") << qint64(3600000) << "01h 00m 00s 000";
        QTest::newRow("70 minutes") << qint64(4200000) << "01h 10m 00s 000";
        QTest::newRow("past a day") << qint64(90000000) << "25h 00m 00s 000";
        // 2147483647 ms is 596 h (2145600000 ms) plus 1883647 ms, which is 31 m 23 s 647 ms, so
        // the largest int still reads back.
        QTest::newRow("int max") << qint64(INT_MAX) << "596h 31m 23s 647";
        QTest::newRow("negative") << qint64(-5) << "00m 00s 000";
    }

    void format()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(GTFormatTime(ms), text);
        // Everything written reads back, except what a negative time was clamped from.
        int back = -1;
        QVERIFY(GTParseTime(text, back));
        // The "negative" row formats -5 as zero, so its expected read-back value is clamped to 0.
        QCOMPARE(back, int(qMax<qint64>(ms, 0)));
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("ms");
        // Without an hours field the minutes may pass 59: 70 * 60000 + 40 = 4200040.
        QTest::newRow("minutes beyond the hour") << "70m 00s 040" << true << 4200040;
        QTest::newRow("loose blanks") << "  01m05s 040 " << true << 65040;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("words") << "Always loop" << false << 0;
        QTest::newRow("seconds 60") << "00m 60s 000" << false << 0;
        QTest::newRow("minutes 60 with hours") << "01h 60m 00s 000" << false << 0;
        QTest::newRow("short milliseconds") << "00m 01s 40" << false << 0;
        QTest::newRow("negative") << "-1m 00s 000" << false << 0;
        // 597 h is 2149200000 ms, which is past INT_MAX, so the text is refused although every
        // field is in range.
        QTest::newRow("beyond int") << "597h 00m 00s 000" << false << 0;
        QTest::newRow("long digits") << "99999999999m 00s 000" << false << 0;
        QTest::newRow("trailing text") << "00m 01s 000 x" << false << 0;
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, ms);
        int value = -7;
        QCOMPARE(GTParseTime(text, value), ok);
        QCOMPARE(value, ok ? ms : -7); // a refused text leaves the value alone
    }
};

QTEST_APPLESS_MAIN(TestTimeText)
#include "tst_timetext.moc"
