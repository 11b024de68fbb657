// The curve generator: the four curves, the ratio adjustment that closes the loop, and the
// percentages of amplitude and offset.
#include "effects/engine/curvegenerator.h"
#include "effects/engine/effect.h"

#include <QTest>

#include <limits>
#include <vector>

class TestCurveGenerator : public QObject
{
    Q_OBJECT

    std::vector<unsigned int> samples;
    CCurveGenerator gen;

    void Run(int type, int amplitude, int phase, int offset, float& ratio)
    {
        samples.assign(CURVE_SAMPLES, 0xdeadu);
        gen.pSamples = samples.data();
        gen.Update(type, amplitude, phase, offset, ratio);
    }

private slots:
    void init() { gen = CCurveGenerator(); }

    void paramToPercent_data()
    {
        QTest::addColumn<int>("amplitude");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("amplitudePercent");
        QTest::addColumn<int>("offsetPercent");
        QTest::newRow("defaults") << 255 << 127 << 50 << -1;
        QTest::newRow("full") << 510 << 255 << 100 << 50;
        QTest::newRow("zero") << 0 << 0 << 0 << -50;
        QTest::newRow("offset 128") << 1 << 128 << 0 << 0;
    }

    void paramToPercent()
    {
        QFETCH(int, amplitude);
        QFETCH(int, offset);
        gen.ParamToPercent(amplitude, offset);
        QFETCH(int, amplitudePercent);
        QFETCH(int, offsetPercent);
        QCOMPARE(amplitude, amplitudePercent);
        QCOMPARE(offset, offsetPercent);
    }

    // Square and triangle: ratio 5 becomes 8 (half period 100), 100 becomes 134 (half period 5).
    void squareAndTriangleRatio_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<float>("ratio");
        QTest::addColumn<float>("adjusted");
        QTest::newRow("square 5") << 1 << 5.0f << 8.0f;
        QTest::newRow("square 100") << 1 << 100.0f << 134.0f;
        QTest::newRow("triangle 5") << 2 << 5.0f << 8.0f;
        QTest::newRow("triangle 100") << 2 << 100.0f << 134.0f;
        QTest::newRow("below 1 counts as 1") << 1 << 0.0f << 8.0f;
    }

    void squareAndTriangleRatio()
    {
        QFETCH(int, type);
        QFETCH(float, ratio);
        Run(type, 255, 0, 127, ratio);
        QFETCH(float, adjusted);
        QCOMPARE(ratio, adjusted);
    }

    void squareDefaults()
    {
        float ratio = 5.0f;
        Run(1, 255, 0, 127, ratio);
        // The base is -655 (offset -1 %), clipped to 0; the high level is the height plus the base.
        for (int i = 0; i < 100; ++i)
            QCOMPARE(samples[size_t(i)], 0u);
        for (int i = 100; i < CURVE_SAMPLES; ++i)
            QCOMPARE(samples[size_t(i)], 65535u - 655u);
    }

    void triangleDefaults()
    {
        float ratio = 5.0f;
        Run(2, 255, 0, 127, ratio);
        QCOMPARE(samples[0], 0u);
        const unsigned peak = unsigned(int(99.0f * (65535.0f / 100.0f) + float(-655)));
        QCOMPARE(samples[99], peak);
        QCOMPARE(samples[100], peak);
        QCOMPARE(samples[199], 0u);
        QVERIFY(samples[50] > samples[10] && samples[150] < samples[110]);
    }

    void phaseShiftsTheSquare()
    {
        float ratio = 8.0f;
        Run(1, 255, 10, 127, ratio);
        // The phase skips the first 2 x 10 steps of the walk.
        QCOMPARE(samples[79], 0u);
        QCOMPARE(samples[80], 65535u - 655u);
    }

    void sinusClosesTheLoop()
    {
        float ratio = 5.0f;
        Run(0, 255, 0, 127, ratio);
        QVERIFY(ratio > 5.0f);
        QVERIFY(ratio < 6.0f);
        // One period about 32112 (offset -1 %): the samples peak near sample 50, trough near 150.
        QVERIFY(samples[50] > 64800u);
        QVERIFY(samples[150] < 700u);
        const float adjusted = ratio;
        Run(0, 255, 0, 127, ratio);
        QCOMPARE(ratio, adjusted);
    }

    void sinusAmplitudeZeroIsFlat()
    {
        float ratio = 5.0f;
        Run(0, 0, 0, 127, ratio);
        QCOMPARE(ratio, 5.0f);
        const unsigned centre = unsigned(int(32767.5f + float(-1) * 655.35f));
        for (unsigned int s : samples)
            QCOMPARE(s, centre);
    }

    void fullAmplitudeIsClipped()
    {
        float ratio = 5.0f;
        Run(0, 510, 0, 128, ratio);
        QCOMPARE(samples[50], 65535u);
        QCOMPARE(samples[150], 0u);
    }

    void pulseSwellsAndFades()
    {
        float ratio = 5.0f;
        Run(3, 100, 0, 128, ratio);
        QCOMPARE(ratio, 5.0f); // never adjusted
        QCOMPARE(samples[0], 32767u);
        // Two periods under an envelope rising to sample 100 and falling back. Amplitude 100 is
        // halved once (9 %): the largest swings, at samples 75 and 125, reach 37.5 x 9 % of the
        // middle / 1000, about 11,059 either side (halved twice they would stay under 5,000).
        const int rise = 32767 - int(samples[75]);
        const int fall = int(samples[125]) - 32767;
        QVERIFY2(rise > 10900 && rise < 11100, qPrintable(QString::number(rise)));
        QVERIFY2(fall > 10900 && fall < 11100, qPrintable(QString::number(fall)));
        QVERIFY(qAbs(int(samples[175]) - 32767) < 4000);
        QVERIFY(qAbs(int(samples[25]) - 32767) < 4000);
    }

    void unknownTypeIsFlatZero()
    {
        float ratio = 5.0f;
        Run(7, 255, 0, 127, ratio);
        for (unsigned int s : samples)
            QCOMPARE(s, 0u);
    }

    void typeChangeAlwaysAdjusts()
    {
        float ratio = 8.0f;
        Run(1, 255, 0, 127, ratio); // already a divisor: stays 8
        QCOMPARE(ratio, 8.0f);
        Run(0, 255, 0, 127, ratio); // sine with the same ratio value: adjusted again
        QVERIFY(ratio != 8.0f);
    }

    // Ratios the loops could never settle on still end.
    void hugeRatioEnds_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<float>("ratio");
        QTest::newRow("square 1e9") << 1 << 1e9f;
        QTest::newRow("triangle 1e30") << 2 << 1e30f;
        QTest::newRow("sinus 1e9") << 0 << 1e9f;
        QTest::newRow("square inf") << 1 << std::numeric_limits<float>::infinity();
    }

    void hugeRatioEnds()
    {
        QFETCH(int, type);
        QFETCH(float, ratio);
        Run(type, 255, 0, 127, ratio);
        for (unsigned int s : samples)
            QVERIFY(s <= 65535u);
    }
};

QTEST_GUILESS_MAIN(TestCurveGenerator)
#include "tst_curvegenerator.moc"
