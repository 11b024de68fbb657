// The matrix animation patterns and the matrix text: frame counts, frame order, centres, mirrors,
// the fountain's heads and drain, text frame counts and edges, and refusals.
#include "effects/engine/effect.h"
#include "tests/effects/effectrig.h"
#include "effects/engine/matrixgenerator.h"

#include <QFont>
#include <QTest>

namespace
{

const CGTColor& Px(const CMatrixGenerator& g, int frame, int r, int c)
{
    return g.frameArray[size_t(frame)][size_t(r * g.nCols + c)];
}

// Runs pattern kind (0..7, as the matrix animation numbers them) with the given parameters.
int Pattern(CMatrixGenerator& g, int kind, int rows, int cols, int size, int count, int inc, bool reverse,
            bool fade, bool comeBack, bool vertical, const QList<CGTColor>& colors)
{
    switch (kind)
    {
    case 0:
        return g.Circle(rows, cols, size, count, inc, reverse, fade, comeBack, vertical, colors);
    case 1:
        return g.Square(rows, cols, size, count, inc, reverse, fade, comeBack, vertical, colors);
    case 2:
        return g.Rain(rows, cols, size, qMax(1, (vertical ? cols : rows) * count / 20), inc, reverse, fade,
                      comeBack, vertical, colors);
    case 3:
        return g.Butterfly(rows, cols, float(size * 3.14159265358979) / float(2 * qMax(rows, cols)), reverse,
                           fade, comeBack, vertical, colors);
    case 4:
        return g.Lines(rows, cols, size, count, reverse, fade, comeBack, vertical, colors);
    case 5:
        return g.Rainbow(rows, cols, size, count, inc, reverse, fade, comeBack, vertical, colors);
    case 6:
        return g.Wave(rows, cols, size, count, inc, reverse, fade, comeBack, vertical, colors);
    default:
        return g.Wave2(rows, cols, size, count, inc, reverse, fade, comeBack, vertical, colors);
    }
}

bool AllEqual(const std::vector<CGTColor>& frame, const CGTColor& color)
{
    for (const CGTColor& c : frame)
        if (c != color)
            return false;
    return true;
}

// FNV-1a over the frame count and every byte of every frame: pins the text frames exactly.
quint64 FramesChecksum(const CMatrixGenerator& g, int frames)
{
    quint64 h = 14695981039346656037ull;
    auto mix = [&h](uchar b)
    {
        h ^= b;
        h *= 1099511628211ull;
    };
    for (int i = 0; i < 4; ++i)
        mix(uchar(frames >> (8 * i)));
    for (int f = 0; f < frames; ++f)
        for (const CGTColor& c : g.frameArray[size_t(f)])
        {
            mix(c.ucR);
            mix(c.ucG);
            mix(c.ucB);
            mix(c.ucW);
        }
    return h;
}
} // namespace

class TestMatrixGenerator : public QObject
{
    Q_OBJECT

private slots:
    // The matrix animation's defaults (size 2, count 8, inc 1) on 10 x 10.
    void frameCounts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("withComeBack");
        QTest::newRow("Circles") << 0 << 16 << 32;
        QTest::newRow("Rhombus") << 1 << 16 << 32;
        QTest::newRow("Fountain") << 2 << 62 << 62;
        QTest::newRow("Headlight") << 3 << 20 << 40;
        QTest::newRow("Border Lines") << 4 << 21 << 42;
        QTest::newRow("Rainbow") << 5 << 16 << 32;
        QTest::newRow("Wave") << 6 << 16 << 32;
        QTest::newRow("Wave 2") << 7 << 32 << 64;
    }

    void frameCounts()
    {
        QFETCH(int, kind);
        QFETCH(int, frames);
        QFETCH(int, withComeBack);
        const QList<CGTColor> colors = DefaultEffectColors();
        CMatrixGenerator g;
        QCOMPARE(Pattern(g, kind, 10, 10, 2, 8, 1, false, true, false, false, colors), frames);
        QCOMPARE(int(g.frameArray.size()), g.nFrames);
        QCOMPARE(Pattern(g, kind, 10, 10, 2, 8, 1, false, true, true, false, colors), withComeBack);
        QCOMPARE(int(g.frameArray.size()), g.nFrames);
    }

    void comeBackOrder()
    {
        CMatrixGenerator g;
        QCOMPARE(g.Circle(4, 4, 1, 3, 1, true, true, true, false, Palette()), 6);
        QVERIFY(g.frameArray[0] != g.frameArray[1] && g.frameArray[1] != g.frameArray[2]);
        QVERIFY(g.frameArray[3] == g.frameArray[2]);
        QVERIFY(g.frameArray[4] == g.frameArray[1]);
        QVERIFY(g.frameArray[5] == g.frameArray[0]);
    }

    // Rings of size 1 and ten colours: the colour index is the whole distance from the centre.
    void circleCentresOnHalfPixels()
    {
        const QList<CGTColor> colors = Palette();
        CMatrixGenerator g;
        g.Circle(5, 5, 1, 10, 1, true, false, false, false, colors);
        QCOMPARE(Px(g, 0, 0, 0), colors[3]); // 2.5 x sqrt 2 = 3.54 from (2.5, 2.5)
        QCOMPARE(Px(g, 0, 2, 2), colors[0]); // 0.71
        QCOMPARE(Px(g, 0, 4, 4), colors[2]); // 2.12: not symmetric with (0, 0)
        g.Circle(4, 4, 1, 10, 1, true, false, false, false, colors);
        QCOMPARE(Px(g, 0, 0, 0), colors[2]); // centre (1.5, 1.5): symmetric
        QCOMPARE(Px(g, 0, 3, 3), colors[2]);
        QCOMPARE(Px(g, 0, 1, 2), colors[0]);
    }

    void rhombusMirrors()
    {
        CMatrixGenerator g;
        const int n = g.Square(5, 5, 1, 10, 1, false, false, false, false, Palette());
        for (int f = 0; f < n; ++f)
            for (int i = 0; i < 5; ++i)
            {
                QCOMPARE(Px(g, f, 2, i), Px(g, f, 1, i));
                QCOMPARE(Px(g, f, i, 2), Px(g, f, i, 1));
                QCOMPARE(Px(g, f, 4 - i, 4 - i), Px(g, f, i, i));
            }
        QVERIFY(Px(g, 0, 0, 0) != Px(g, 0, 1, 1));
    }

    // One row or one column: the mirror index stays at 0 and the bands run along the line.
    void rhombusOnALine_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::newRow("1 x 6") << 1 << 6;
        QTest::newRow("6 x 1") << 6 << 1;
        QTest::newRow("1 x 1") << 1 << 1;
    }

    void rhombusOnALine()
    {
        QFETCH(int, rows);
        QFETCH(int, cols);
        const QList<CGTColor> colors = Palette();
        CMatrixGenerator g;
        QCOMPARE(g.Square(rows, cols, 1, 10, 1, false, false, false, false, colors), 10);
        const int length = qMax(rows, cols);
        for (int i = 0; i < length; ++i)
        {
            const int q = qMax(0, qMin(qMin(i, length - 1 - i), length / 2 - 1));
            QCOMPARE(g.frameArray[0][size_t(i)], colors[q]);
        }
    }

    // 5 x 5, size 2, count 3: 9 frames; lines start at step 2 (f = 0 for the last line).
    void borderLines()
    {
        const QList<CGTColor> colors = Palette();
        CMatrixGenerator g;
        QCOMPARE(g.Lines(5, 5, 2, 3, true, false, false, false, colors), 9);
        QVERIFY(AllEqual(g.frameArray[1], colors[0]));
        for (int r = 1; r < 4; ++r)
        {
            QCOMPARE(Px(g, 2, r, 0), colors[1]);
            QCOMPARE(Px(g, 2, r, 4), colors[1]);
            QCOMPARE(Px(g, 2, r, 2), colors[0]);
        }
        // Rows are drawn after columns: the corners take colour 2.
        QCOMPARE(Px(g, 2, 0, 0), colors[2]);
        QCOMPARE(Px(g, 2, 4, 2), colors[2]);
        // Not reversed, the steps are stored from the last frame back: played from the centre out.
        const std::vector<CGTColor> step2 = g.frameArray[2];
        g.Lines(5, 5, 2, 3, false, false, false, false, colors);
        QVERIFY(g.frameArray[6] == step2);
        QVERIFY(AllEqual(g.frameArray[7], colors[0]));
    }

    // 10 x 10, size 2, vertical, one drop always at column 0.
    void fountainHeadsAndDrain()
    {
        const QList<CGTColor> colors = Palette();
        CMatrixGenerator g;
        g.random.SetSource([] { return 0u; });
        QCOMPARE(g.Rain(10, 10, 2, 1, 1, false, false, false, true, colors), 62);
        QCOMPARE(Px(g, 0, 0, 0), colors[1]);
        QCOMPARE(Px(g, 0, 0, 1), colors[0]);
        QCOMPARE(Px(g, 49, 0, 0), colors[1]); // heads while t < 62 - 10 - 2
        QVERIFY(Px(g, 50, 0, 0) != colors[1]);
        QCOMPARE(Px(g, 50, 1, 0), colors[1]); // the last head moved one row down
        QCOMPARE(Px(g, 50, 0, 0), CGTColor(uchar(colors[1].ucR / 2), uchar(colors[1].ucG / 2),
                                           uchar(colors[1].ucB / 2), uchar(colors[1].ucW / 2)));
        QVERIFY(AllEqual(g.frameArray[61], colors[0]));
        // Horizontal: heads on column 0, travelling right.
        g.Rain(10, 10, 2, 1, 1, false, false, false, false, colors);
        QCOMPARE(Px(g, 3, 0, 3), colors[1]);
    }

    void headlightTurns()
    {
        const QList<CGTColor> colors = Palette();
        CMatrixGenerator g;
        QCOMPARE(g.Butterfly(9, 9, 0.3f, false, false, false, false, colors), 20);
        // Step 0: the wings point up and down along the middle column.
        QCOMPARE(Px(g, 0, 0, 4), colors[1]);
        QCOMPARE(Px(g, 0, 8, 4), colors[1]);
        QCOMPARE(Px(g, 0, 4, 0), colors[0]);
        // Step 10: a quarter turn, left and right.
        QCOMPARE(Px(g, 10, 4, 0), colors[1]);
        QCOMPARE(Px(g, 10, 0, 4), colors[0]);
    }

    // Every pattern on small grids with every flag: frames as counted, no access outside.
    void sweep()
    {
        const QList<CGTColor> colors = DefaultEffectColors();
        CMatrixGenerator g;
        for (int rows = 1; rows <= 5; ++rows)
            for (int cols = 1; cols <= 5; ++cols)
                for (int kind = 0; kind < 8; ++kind)
                    for (int flags = 0; flags < 16; ++flags)
                        for (int size : {1, 3})
                        {
                            const int n = Pattern(g, kind, rows, cols, size, 3, 1, flags & 1, flags & 2,
                                                  flags & 4, flags & 8, colors);
                            QVERIFY(n > 0);
                            QCOMPARE(int(g.frameArray.size()), n);
                            for (const auto& frame : g.frameArray)
                                QCOMPARE(int(frame.size()), rows * cols);
                        }
    }

    void refusals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("colors");
        QTest::newRow("no rows") << 0 << 0 << 5 << 2 << 8 << 10;
        QTest::newRow("fountain without columns") << 2 << 5 << 0 << 2 << 8 << 10;
        QTest::newRow("size 0") << 6 << 5 << 5 << 0 << 8 << 10;
        QTest::newRow("count above colours") << 5 << 5 << 5 << 2 << 8 << 4;
        QTest::newRow("lines with two colours") << 4 << 5 << 5 << 2 << 2 << 2;
        QTest::newRow("frames past the memory cap") << 7 << 1000 << 1000 << 100 << 10 << 10;
    }

    void refusals()
    {
        QFETCH(int, kind);
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(int, size);
        QFETCH(int, count);
        QFETCH(int, colors);
        const QList<CGTColor> palette = DefaultEffectColors().mid(0, colors);
        CMatrixGenerator g;
        QCOMPARE(g.Wave(2, 2, 2, 2, 1, false, false, false, false, Palette()), 4);
        const auto before = g.frameArray;
        QCOMPARE(Pattern(g, kind, rows, cols, size, count, 1, false, true, false, false, palette), 0);
        QVERIFY(g.frameArray == before);
    }

    // Text frame counts and edges, without depending on glyph shapes.

    void horizontalText()
    {
        const CGTColor back(10, 20, 30, 40);
        CMatrixGenerator g;
        QFont font(QStringLiteral("Sans"), 8);
        // A text narrower than the matrix: the picture is the matrix's width, 2 x 64 frames.
        QCOMPARE(g.Text(8, 64, QStringLiteral("i"), font, 0, 0, eDirLeft, CGTColor(255, 255, 255), back),
                 128);
        QVERIFY(AllEqual(g.frameArray[0], back)); // enters from the right edge
        QCOMPARE(g.Text(8, 64, QStringLiteral("i"), font, 0, 0, eDirRight, CGTColor(255, 255, 255), back),
                 128);
        QVERIFY(AllEqual(g.frameArray[127], back));
        // A wider text adds its width.
        const QString wide(40, QLatin1Char('W'));
        const int n = g.Text(8, 16, wide, font, 0, 0, eDirLeft, CGTColor(255, 255, 255), back);
        QVERIFY2(n > 16 + 16 * 10, qPrintable(QString::number(n)));
        QVERIFY(AllEqual(g.frameArray[0], back));
    }

    void verticalText()
    {
        const CGTColor back(10, 20, 30, 40);
        CMatrixGenerator g;
        const QFont font(QStringLiteral("Sans"), 8);
        const int one =
            g.Text(6, 20, QStringLiteral("ab"), font, 0, 0, eDirUp, CGTColor(255, 255, 255), back);
        const int two =
            g.Text(6, 20, QStringLiteral("ab ab"), font, 0, 0, eDirUp, CGTColor(255, 255, 255), back);
        QVERIFY(one > 6);
        QCOMPARE(two - 6, 2 * (one - 6)); // every word adds its own height
        // First and last steps show only the background.
        QVERIFY(AllEqual(g.frameArray[0], back));
        QCOMPARE(g.Text(6, 20, QStringLiteral("ab ab"), font, 0, 0, eDirDown, CGTColor(255, 255, 255), back),
                 two);
        QVERIFY(AllEqual(g.frameArray[size_t(two - 1)], back));
    }

    // Outside the text picture the background shows with its white; inside white is 0.
    void staticTextEdges()
    {
        const CGTColor back(10, 20, 30, 40);
        CMatrixGenerator g;
        QCOMPARE(g.Text(4, 8, QString(), QFont(QStringLiteral("Sans"), 6), 3, 0, eDirCenter,
                        CGTColor(255, 0, 0), back),
                 1);
        for (int r = 0; r < 4; ++r)
        {
            for (int c = 0; c < 3; ++c)
                QCOMPARE(Px(g, 0, r, c), back);
            // An empty text: the picture is all background, read back through 16 bits, white 0.
            const CGTColor inside = Px(g, 0, r, 5);
            QCOMPARE(int(inside.ucW), 0);
            QVERIFY(qAbs(int(inside.ucR) - 10) < 8 && qAbs(int(inside.ucG) - 20) < 4 &&
                    qAbs(int(inside.ucB) - 30) < 8);
        }
    }

    // Every output level of each direction, pinned against the frames of the first (per-pixel)
    // renderer so that faster ones provably draw the same. Depends on the installed "Sans" font.
    void textFramesPinned_data()
    {
        QTest::addColumn<int>("dir");
        QTest::addColumn<int>("frames");
        QTest::addColumn<quint64>("checksum");
        QTest::newRow("centre") << int(eDirCenter) << 1 << quint64(9521443890090568673ull);
        QTest::newRow("left") << int(eDirLeft) << 38 << quint64(11348286797321732299ull);
        QTest::newRow("right") << int(eDirRight) << 38 << quint64(3306124700993033979ull);
        QTest::newRow("up") << int(eDirUp) << 34 << quint64(212251778830969162ull);
        QTest::newRow("down") << int(eDirDown) << 34 << quint64(7037174695886171817ull);
    }

    void textFramesPinned()
    {
        QFETCH(int, dir);
        QFETCH(int, frames);
        QFETCH(quint64, checksum);
        QFont font(QStringLiteral("Sans"));
        font.setPixelSize(7);
        CMatrixGenerator g;
        // Offsets past the picture on either side, a word break for the vertical scrolls.
        const int n = g.Text(7, 12, QStringLiteral("Go  2 it"), font, 2, -1, eDirection(dir),
                             CGTColor(200, 100, 50, 255), CGTColor(10, 20, 30, 40));
        const quint64 sum = FramesChecksum(g, n);
        QCOMPARE(n, frames);
        QCOMPARE(sum, checksum);
    }

    void hugeTextMakesNoFrames()
    {
        CMatrixGenerator g;
        QCOMPARE(
            g.Text(4, 4, QStringLiteral("x"), QFont(), 0, 0, eDirCenter, CGTColor(255, 0, 0), CGTColor()), 1);
        const auto before = g.frameArray;
        // Tens of thousands of frames of 80 x 68 pixels: past the cap.
        const QString longText(4000, QLatin1Char('M'));
        QCOMPARE(g.Text(68, 80, longText, QFont(QStringLiteral("Sans"), 10), 0, 0, eDirLeft,
                        CGTColor(255, 0, 0), CGTColor()),
                 0);
        QFont huge(QStringLiteral("Sans"));
        huge.setPixelSize(20000);
        QCOMPARE(g.Text(68, 80, QStringLiteral("MMMMMMMMMMMMMMMM"), huge, 0, 0, eDirCenter,
                        CGTColor(255, 0, 0), CGTColor()),
                 0);
        QVERIFY(g.frameArray == before);
        QCOMPARE(g.Text(0, 80, QStringLiteral("x"), QFont(), 0, 0, eDirCenter, CGTColor(), CGTColor()), 0);
    }
};

QTEST_MAIN(TestMatrixGenerator)
#include "tst_matrixgenerator.moc"
