// The colour-mixing rule of the fixture symbols and colour controls.
#include "model/mergecolor.h"

#include <QTest>

class TestMergeColor : public QObject
{
    Q_OBJECT

private slots:
    void merge_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<bool>("additive");
        QTest::addColumn<QColor>("result");
        // Red and green each give int((255 + 127) x 0.75) = 286, the largest channel, so scaling
        // by 255 / 286 brings both to 255.
        QTest::newRow("red + green, scaled")
            << QColor(255, 0, 0) << QColor(0, 255, 0) << true << QColor(255, 255, 0);
        // Each channel gives int((255 + 255) x 0.75) = 382, which scaling brings back to 255.
        QTest::newRow("white + white") << QColor(Qt::white) << QColor(Qt::white) << true << QColor(Qt::white);
        QTest::newRow("white over black")
            << QColor(Qt::black) << QColor(Qt::white) << true << QColor(Qt::white);
        // (382, 286, 286) scaled by 255 / 382, truncated.
        QTest::newRow("white over red")
            << QColor(255, 0, 0) << QColor(255, 255, 255) << true << QColor(255, 190, 190);
        // Below 255 nothing is scaled: int((max + (a + b) / 2) x 0.75), the halving truncated.
        QTest::newRow("dim, unscaled")
            << QColor(10, 100, 0) << QColor(31, 0, 0) << true << QColor(38, 112, 0);
        QTest::newRow("black + black") << QColor(Qt::black) << QColor(Qt::black) << true << QColor(Qt::black);
        // The filter rule keeps a + b - 255 per channel, floored at 0; red with green gives 255 +
        // 0 - 255 = 0 in every channel.
        QTest::newRow("filters red, green")
            << QColor(255, 0, 0) << QColor(0, 255, 0) << false << QColor(Qt::black);
        // 200 + 128 - 255 = 73 and 128 + 128 - 255 = 1, while 100 + 128 - 255 falls below 0 and
        // stops at 0.
        QTest::newRow("filter grey") << QColor(200, 128, 100) << QColor(128, 128, 128) << false
                                     << QColor(73, 1, 0);
        // White subtracts nothing, so the other colour comes back unchanged.
        QTest::newRow("filter white")
            << QColor(12, 34, 56) << QColor(Qt::white) << false << QColor(12, 34, 56);
        // Alpha plays no part and the result is opaque.
        QTest::newRow("transparent input")
            << QColor(255, 0, 0, 0) << QColor(0, 0, 0, 10) << false << QColor(0, 0, 0);
    }

    void merge()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(bool, additive);
        QFETCH(QColor, result);
        const QColor merged = MergeColor(a, b, additive);
        QCOMPARE(merged, result);
        QCOMPARE(merged.alpha(), 255);
        // Both rules are symmetric.
        QCOMPARE(MergeColor(b, a, additive), result);
    }
};

QTEST_APPLESS_MAIN(TestMergeColor)
#include "tst_mergecolor.moc"
