// The RGB sequence patterns: frame counts, frame order, bands, the random pattern on a fixed
// sequence, refusals, and a sweep that every pattern's frames are what it allocated.
#include "effects/engine/effect.h"
#include "tests/effects/effectrig.h"
#include "effects/engine/trichrogenerator.h"
#include "tests/support/fakeclock.h"

#include <QTest>

#include <set>

namespace
{

// Frame first, then pixel; the casts index the vector of frames with `size_t`.
const CGTColor& Px(const CTrichroGenerator& g, int frame, int pixel)
{
    return g.stepArray[size_t(frame)][size_t(pixel)];
}
} // namespace

class TestTrichroGenerator : public QObject
{
    Q_OBJECT

private slots:
    void rainbowWithoutFade_data()
    {
        QTest::addColumn<bool>("reverse");
        QTest::newRow("forward") << false;
        QTest::newRow("reverse") << true;
    }

    // 8 colours of size 2 on 10 entries: increment 1, 16 frames; frame 0 holds the pattern of
    // k = 15 unless reversed, that of k = 0 when reversed.
    void rainbowWithoutFade()
    {
        QFETCH(bool, reverse);
        const QList<CGTColor> colors = Palette();
        CTrichroGenerator g;
        // Rainbow takes pixels, size, count, increment, then reverse, fade, come-back and
        // continue; it returns size × count / increment frames, here 2 × 8 / 1 = 16.
        QCOMPARE(g.Rainbow(10, 2, 8, 1, reverse, false, false, false, colors), 16);
        QCOMPARE(int(g.stepArray.size()), 16);
        // Frame 0 pixel i shows colour (k + i) / size mod 8: forward, k = 15 gives pixel 0 colour
        // 7 and pixel 1 colour 16 / 2 % 8 = 0.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(Px(g, 0, i), colors[((reverse ? 0 : 15) + i) / 2 % 8]);
    }

    void rainbowFadeBlendsHalfWay()
    {
        const QList<CGTColor> colors = Palette();
        CTrichroGenerator g;
        g.Rainbow(10, 2, 8, 1, true, true, false, false, colors);
        // Frame 0 (k = 0): pixel 1 sits at x = 0.5 between colours 0 and 1.
        QCOMPARE(Px(g, 0, 0), colors[0]);
        const CGTColor half(uchar(colors[1].ucR / 2), uchar(colors[1].ucG / 2), uchar(colors[1].ucB / 2),
                            uchar(colors[1].ucW / 2));
        // The halved channels truncate just as an integer division would, so the blend is compared
        // exactly.
        QCOMPARE(Px(g, 0, 1), half);
    }

    void rainbowComeBackMirrors()
    {
        CTrichroGenerator g;
        // Come-back appends the frames in reverse, doubling 16 to 32.
        const int n = g.Rainbow(10, 2, 8, 1, false, true, true, false, Palette());
        QCOMPARE(n, 32);
        // Frame 16 repeats frame 15 and frame 31 repeats frame 0, so the run turns back without a
        // jump.
        for (int j = 0; j < 16; ++j)
            QVERIFY(g.stepArray[size_t(16 + j)] == g.stepArray[size_t(15 - j)]);
    }

    void waveBand()
    {
        const QList<CGTColor> colors = Palette();
        CTrichroGenerator g;
        // Wave takes no count; frame 0 is all colour 0 and frame 3 has colour 1 on pixels 3 to 5.
        QCOMPARE(g.Wave(10, 3, 2, false, false, false, false, colors), 6);
        for (int p = 0; p < 10; ++p)
        {
            QCOMPARE(Px(g, 0, p), colors[0]);
            QCOMPARE(Px(g, 3, p), p >= 3 && p <= 5 ? colors[1] : colors[0]);
        }
    }

    void waveFadeSizeOneIsTwoWide()
    {
        const QList<CGTColor> colors = Palette();
        CTrichroGenerator g;
        g.Wave(10, 1, 1, false, true, false, false, colors);
        // With fade, a band of size 1 is widened to 2 so it has an edge to fade.
        QCOMPARE(g.nSize, 2);
        int lit = 0;
        for (int p = 0; p < 10; ++p)
            lit += Px(g, 5, p) != colors[0];
        QCOMPARE(lit, 1); // the band's two pixels: its centre at full colour 1, its edge all colour 0
        QCOMPARE(Px(g, 5, 4), colors[1]);
    }

    void waveContinueWraps()
    {
        const QList<CGTColor> colors = Palette();
        CTrichroGenerator g;
        // With continue there is one frame per pixel, 10, and the band wraps past the row's end.
        QCOMPARE(g.Wave(10, 3, 1, false, false, false, true, colors), 10);
        // Frame 9: the band covers positions 9, 10, 11, that is pixels 9, 0, 1.
        for (int p = 0; p < 10; ++p)
            QCOMPARE(Px(g, 9, p), p == 9 || p == 0 || p == 1 ? colors[1] : colors[0]);
    }

    void halfWaveOddRow()
    {
        const QList<CGTColor> colors = Palette();
        CTrichroGenerator g;
        // On an odd row of 5, frame 0 lights only the centre pixel 2, frame 2 lights all five, and
        // frame 3 repeats frame 0.
        QCOMPARE(g.HalfWave(5, 1, 8, 1, false, false, false, false, colors), 4);
        for (int p = 0; p < 5; ++p)
            QCOMPARE(Px(g, 0, p), p == 2 ? colors[1] : colors[0]);
        for (int p = 0; p < 5; ++p)
            QVERIFY(Px(g, 2, p) != colors[0]);
        QVERIFY(g.stepArray[3] == g.stepArray[0]);
    }

    void halfWaveTwoColoursStayColourOne()
    {
        const QList<CGTColor> colors = Palette();
        CTrichroGenerator g;
        g.HalfWave(9, 3, 2, 1, false, false, false, false, colors);
        // Colour 1 blended with itself, give or take the truncation of the float sum.
        const auto near = [](uchar a, uchar b) { return qAbs(int(a) - int(b)) <= 1; };
        for (const auto& frame : g.stepArray)
            for (const CGTColor& c : frame)
                QVERIFY(c == colors[0] || (near(c.ucR, colors[1].ucR) && near(c.ucG, colors[1].ucG) &&
                                           near(c.ucB, colors[1].ucB) && near(c.ucW, colors[1].ucW)));
    }

    // A source that always draws 0: every draw lands on pixel 0 and steps on to the next free one.
    void randomOnFixedSequence_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("count");
        QTest::newRow("3 of 10, 2 colours") << 3 << 2;
        QTest::newRow("10 of 10, 8 colours") << 10 << 8;
        QTest::newRow("1 of 10") << 1 << 5;
    }

    void randomOnFixedSequence()
    {
        QFETCH(int, size);
        QFETCH(int, count);
        const QList<CGTColor> colors = Palette();
        CTrichroGenerator g;
        // Each draw returns 0, so the placement under test is fully determined.
        g.random.SetSource([] { return 0u; });
        // Every row gives 40 frames whatever the size and count.
        QCOMPARE(g.Random(10, size, count, false, false, false, false, colors), 40);
        // Colour 0 is the background, so the expected colour starts at 1.
        int cursor = 1;
        for (int k = 0; k < 40; ++k)
            for (int p = 0; p < 10; ++p)
            {
                if (p >= size)
                {
                    QCOMPARE(Px(g, k, p), colors[0]);
                    continue;
                }
                // The cursor runs over colours 1 .. count - 1 and goes on from frame to frame.
                QCOMPARE(Px(g, k, p), colors[cursor]);
                // Wraps back to 1, skipping colour 0: count 5 runs 1, 2, 3, 4, 1; count 2 stays on
                // 1.
                cursor = (cursor + 1) % count < 2 ? 1 : (cursor + 1) % count;
            }
    }

    void randomDrawsSpread()
    {
        CTrichroGenerator g;
        quint32 next = 0;
        // A source whose draws change each time, so the lit pixels move from frame to frame.
        g.random.SetSource([&next] { return next = next * 1103515245u + 12345u; });
        g.Random(20, 5, 8, false, false, false, false, Palette());
        std::set<int> seen;
        for (int k = 0; k < 40; ++k)
        {
            int lit = 0;
            for (int p = 0; p < 20; ++p)
                if (Px(g, k, p) != CGTColor())
                {
                    ++lit;
                    seen.insert(p);
                }
            QCOMPARE(lit, 5);
        }
        // Over 40 frames, more than 15 of the 20 pixels must have been lit at some point.
        QVERIFY(seen.size() > 15);
    }

    // Each call reseeds from the millisecond of the time of day, read through the clock seam.
    void randomSeedsFromTheClock()
    {
        CFakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(20, 15, 7, 123)));
        CTrichroGenerator a;
        CTrichroGenerator b;
        a.Random(30, 4, 8, false, false, false, false, Palette());
        b.Random(30, 4, 8, false, false, false, false, Palette());
        // Same clock reading, same seed, same frames, even in two separate generators.
        QVERIFY(a.stepArray == b.stepArray);
        clock.SetDateTime(QDateTime(QDate(2026, 3, 1), QTime(20, 15, 7, 124)));
        b.Random(30, 4, 8, false, false, false, false, Palette());
        // One millisecond later the seed differs, and so do the frames.
        QVERIFY(a.stepArray != b.stepArray);
    }

    void wagonsShortBlock()
    {
        CTrichroGenerator g;
        // A block shorter than the wagon run gives 4 frames that turn back: frame 2 repeats 1 and
        // frame 3 repeats 0.
        QCOMPARE(g.Wagons(10, 2, 1, 4, 3, false, false, false, false, Palette()), 4);
        QVERIFY(g.stepArray[2] == g.stepArray[1]);
        QVERIFY(g.stepArray[3] == g.stepArray[0]);
    }

    void wagonsMirrorInPairs()
    {
        const QList<CGTColor> colors = Palette();
        CTrichroGenerator g;
        // Blocks of 4 on 16 pixels: two pairs; wagons of 2 in colours 1 and 2.
        QCOMPARE(g.Wagons(16, 2, 4, 3, 1, false, false, false, false, colors), 8);
        // In frame 0 each block's wagons sit at its outer edges; by frame 2 they have moved two
        // pixels inward and meet in its middle, in colour 1 on pixels 0–7 and colour 2 on 8–15.
        const QList<int> frame0{1, 1, 0, 0, 0, 0, 1, 1, 2, 2, 0, 0, 0, 0, 2, 2};
        const QList<int> frame2{0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 2, 2, 2, 2, 0, 0};
        for (int p = 0; p < 16; ++p)
        {
            QCOMPARE(Px(g, 0, p), colors[frame0[p]]);
            QCOMPARE(Px(g, 2, p), colors[frame2[p]]);
        }
    }

    // Refused patterns make no frames and keep the previous ones.
    void refusals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("colors");
        QTest::newRow("rainbow: fewer colours than count") << 0 << 10 << 2 << 8 << 5;
        QTest::newRow("rainbow: size 0") << 0 << 10 << 0 << 8 << 10;
        QTest::newRow("rainbow: count 0") << 0 << 10 << 2 << 0 << 10;
        QTest::newRow("wave: one colour") << 1 << 10 << 2 << 8 << 1;
        QTest::newRow("half wave: one colour") << 2 << 10 << 2 << 1 << 1;
        QTest::newRow("random: no pixels") << 3 << 0 << 2 << 8 << 10;
        QTest::newRow("random: size 0") << 3 << 10 << 0 << 8 << 10;
        QTest::newRow("wagons: count above colours") << 4 << 10 << 2 << 9 << 8;
        // 5,000,000 pixels over 1000 × 10 / 1 = 10,000 frames would need 5 × 10¹⁰ colours.
        QTest::newRow("rainbow: frames past the memory cap") << 0 << 5000000 << 1000 << 10 << 10;
    }

    void refusals()
    {
        QFETCH(int, kind);
        QFETCH(int, pixels);
        QFETCH(int, size);
        QFETCH(int, count);
        QFETCH(int, colors);
        // Takes the first `colors` default colours, so each row can run short of colours.
        const QList<CGTColor> palette = DefaultEffectColors().mid(0, colors);
        CTrichroGenerator g;
        // A valid 4-frame run first, so a refusal can be seen to keep it.
        QCOMPARE(g.Rainbow(4, 2, 2, 1, false, false, false, false, Palette()), 4);
        const auto before = g.stepArray;
        int n = -1;
        switch (kind)
        {
        case 0:
            n = g.Rainbow(pixels, size, count, 1, false, true, false, false, palette);
            break;
        case 1:
            n = g.Wave(pixels, size, 1, false, true, false, false, palette);
            break;
        case 2:
            n = g.HalfWave(pixels, size, count, 1, false, true, false, false, palette);
            break;
        case 3:
            n = g.Random(pixels, size, count, false, true, false, false, palette);
            break;
        default:
            n = g.Wagons(pixels, size, 2, count, 1, false, true, false, false, palette);
            break;
        }
        QCOMPARE(n, 0);
        QVERIFY(g.stepArray == before);
    }

    // Every pattern over 0..64 pixels, sizes, counts and flags: as many frames as returned, each of
    // the pixel count, and nothing read or written outside (the sanitizers watch).
    void sweep()
    {
        const QList<CGTColor> colors = DefaultEffectColors();
        CTrichroGenerator g;
        // A fixed draw near the top of the range exercises placement at the far end.
        g.random.SetSource([] { return 0x7fffffffu; });
        for (int pixels = 0; pixels <= 64; ++pixels)
            for (int size : {1, 2, 3, 7, 64})
                for (int count : {1, 2, 10})
                    for (int flags = 0; flags < 16; ++flags)
                    {
                        const bool rev = flags & 1, fade = flags & 2, back = flags & 4, cont = flags & 8;
                        // Aims at about ten steps per band: 64 pixels of size 1 give a = 640 and
                        // increment 1, size 64 gives a = 10 and increment 6; with 0 pixels a
                        // becomes 1, so the increment is never below 1.
                        qint64 a = qint64(pixels) * 10 / size;
                        if (a < 2)
                            a = 1;
                        const int inc = int(qMax<qint64>(pixels, a) / a);
                        const auto check = [&](int n)
                        {
                            // Only the random pattern refuses here, on a row without pixels.
                            QVERIFY(n > 0 || pixels == 0);
                            if (n > 0)
                                QCOMPARE(n, int(g.stepArray.size()));
                            bool sized = true;
                            for (const auto& frame : g.stepArray)
                                sized = sized && int(frame.size()) == g.nNbPixels;
                            QVERIFY(sized);
                        };
                        check(g.Rainbow(pixels, size, count, inc, rev, fade, back, cont, colors));
                        check(g.Wave(pixels, size, inc, rev, fade, back, cont, colors));
                        check(
                            g.HalfWave(pixels, qMax(1, size / 2), count, inc, rev, fade, back, cont, colors));
                        if (flags == 0) // the random pattern takes no flags
                            check(g.Random(pixels, size, count, rev, fade, back, cont, colors));
                        // Wagon length is the row split into 2 × count parts, at least 1.
                        check(g.Wagons(pixels, size, qMax(1, pixels / (2 * count)), count, inc, rev, fade,
                                       back, cont, colors));
                    }
    }
};

QTEST_GUILESS_MAIN(TestTrichroGenerator)
#include "tst_trichrogenerator.moc"
