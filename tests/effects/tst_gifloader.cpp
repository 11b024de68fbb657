// The GIF loader: exact frames and delays of small files of our own, transparency, scaling, and the
// hostile files it must refuse or survive.
#include "effects/engine/gifloader.h"
#include "tests/support/gifwriter.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// Four-entry palette; the index bytes of every frame below point into it.
const QList<QRgb> Colors{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(10, 20, 30)};

// A frame record for CGifWriter; the default transparent index of -1 is used for frames with no
// transparent pixel.
GifFrame Frame(int w, int h, const QByteArray& indices, int delay = 100, int transparent = -1)
{
    GifFrame f;
    f.nWidth = w;
    f.nHeight = h;
    f.indices = indices;
    f.nDelayMs = delay;
    f.nTransparent = transparent;
    return f;
}

// 2 x 2, three frames: each frame rotates the four colours by one.
QByteArray ThreeFrames()
{
    // In frame i, pixel p has palette colour (p + i) % 4, and frame i is shown for 100 * (i + 1)
    // ms.
    return CGifWriter::Write(2, 2, Colors,
                             {Frame(2, 2, QByteArray("\x00\x01\x02\x03", 4), 100),
                              Frame(2, 2, QByteArray("\x01\x02\x03\x00", 4), 200),
                              Frame(2, 2, QByteArray("\x02\x03\x00\x01", 4), 300)});
}

CGifFrames LoadBytes(const QByteArray& bytes, const QSize& size = QSize())
{
    // Loads from memory through a QBuffer; the default empty size keeps the frames at the 2 x 2
    // screen size, as the transparency test shows.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return CGifLoader::Load(&buffer, size);
}

// Every pixel, a transparent one as 0 whatever colour it keeps.
QList<QRgb> Pixels(const QImage& image)
{
    // Row by row, so the list order matches the index bytes given to Frame.
    QList<QRgb> list;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            list << (qAlpha(image.pixel(x, y)) == 0 ? 0u : image.pixel(x, y));
    return list;
}

// n frames of 1 x 1.
QByteArray ManyFrames(int n)
{
    QList<GifFrame> frames;
    for (int i = 0; i < n; ++i)
        frames << Frame(1, 1, QByteArray(1, char(i % 4)), 20);
    return CGifWriter::Write(1, 1, Colors, frames);
}
} // namespace

class TestGifLoader : public QObject
{
    Q_OBJECT

private slots:
    void readsExactFramesAndDelays()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("three.gif");
        QFile file(path);
        // Written to a real file so that the path overload of Load is used, not the device one.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ThreeFrames());
        file.close();

        const CGifFrames gif = CGifLoader::Load(path);
        QVERIFY2(gif.IsOk(), qPrintable(gif.strError));
        QCOMPARE(gif.screenSize, QSize(2, 2));
        QCOMPARE(gif.delayArray, QList<int>({100, 200, 300}));
        QCOMPARE(gif.frameArray.size(), 3);
        for (int i = 0; i < 3; ++i)
        {
            QList<QRgb> expected;
            for (int p = 0; p < 4; ++p)
                expected << (Colors[(p + i) % 4] | 0xFF000000u);
            QCOMPARE(Pixels(gif.frameArray[i]), expected);
        }
    }

    void transparentPixelsShowWhatIsBelow()
    {
        // Frame 0 leaves pixel 3 transparent (black, nothing lit); frame 1 is transparent but for
        // pixel 0, so frame 0 shows through.
        const QByteArray bytes = CGifWriter::Write(2, 2, Colors,
                                                   {Frame(2, 2, QByteArray("\x00\x01\x02\x03", 4), 100, 3),
                                                    Frame(2, 2, QByteArray("\x01\x03\x03\x03", 4), 100, 3)});
        // In frame 1, pixel 0 uses index 1 (green); pixels 1 to 3 use the transparent index 3, so
        // they keep frame 0's green, blue and transparent.
        const CGifFrames gif = LoadBytes(bytes);
        QVERIFY2(gif.IsOk(), qPrintable(gif.strError));
        QCOMPARE(gif.frameArray.size(), 2);
        QCOMPARE(Pixels(gif.frameArray[0]), QList<QRgb>({Colors[0] | 0xFF000000u, Colors[1] | 0xFF000000u,
                                                         Colors[2] | 0xFF000000u, 0u}));
        QCOMPARE(Pixels(gif.frameArray[1]), QList<QRgb>({Colors[1] | 0xFF000000u, Colors[1] | 0xFF000000u,
                                                         Colors[2] | 0xFF000000u, 0u}));
    }

    void scalesToTheAskedSize()
    {
        // 2 x 2 frames scaled to 4 x 3: the asked size wins over the aspect ratio.
        const CGifFrames gif = LoadBytes(ThreeFrames(), QSize(4, 3));
        QVERIFY(gif.IsOk());
        QCOMPARE(gif.frameArray.size(), 3);
        for (const QImage& frame : gif.frameArray)
            QCOMPARE(frame.size(), QSize(4, 3));
    }

    void refusesHostileFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QByteArray() << "not a GIF";
        // The PNG signature padded to 24 bytes, so the refusal depends on the signature, not on
        // the length.
        QTest::newRow("not a GIF") << QByteArray("\x89PNG\r\n\x1a\n0000000000000000", 24) << "not a GIF";
        // A screen width of 5000 is over the 4096 limit, even though its only frame is 1 x 1.
        QTest::newRow("huge screen") << CGifWriter::Write(5000, 2, Colors, {Frame(1, 1, QByteArray(1, 0))})
                                     << "larger than 4096";
        // Ten thousand frames, over the 2000-frame limit.
        QTest::newRow("10,000 frames") << ManyFrames(10000) << "more than 2000 frames";
        // Every frame is decoded onto the whole screen: 64 MiB each at 4096 x 4096.
        QList<GifFrame> tiny;
        for (int i = 0; i < 5; ++i)
            tiny << Frame(1, 1, QByteArray(1, 0));
        // Five 1 x 1 frames, each decoded onto the 4096 x 4096 screen: 5 x 64 MiB = 320 MiB, over
        // the 256 MiB limit.
        QTest::newRow("256 MiB decoded")
            << CGifWriter::Write(4096, 4096, Colors, tiny) << "more than 256 MiB";
    }

    void refusesHostileFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        // Every refusal must give its error and no frames at all, even with a scale size asked
        // for.
        const CGifFrames gif = LoadBytes(bytes, QSize(8, 8));
        QVERIFY2(gif.strError.contains(error), qPrintable(gif.strError));
        QVERIFY(gif.frameArray.isEmpty());
    }

    void takesTheMostFrames()
    {
        // Exactly MaxFrames is accepted: the limit counts as allowed.
        const CGifFrames gif = LoadBytes(ManyFrames(CGifLoader::MaxFrames));
        QVERIFY2(gif.IsOk(), qPrintable(gif.strError));
        QCOMPARE(gif.frameArray.size(), CGifLoader::MaxFrames);
    }

    void survivesAFileCutAnywhere()
    {
        const QByteArray whole = ThreeFrames();
        // Every cut from 0 bytes up to one short of the whole file: the loader may keep fewer
        // frames but must not crash, must keep frames and delays paired, and must keep each frame
        // at the 2 x 2 screen size.
        for (int n = 0; n < whole.size(); ++n)
        {
            const CGifFrames gif = LoadBytes(whole.left(n));
            QVERIFY(gif.frameArray.size() <= 3);
            QCOMPARE(gif.frameArray.size(), gif.delayArray.size());
            for (const QImage& frame : gif.frameArray)
                QCOMPARE(frame.size(), QSize(2, 2));
        }
    }

    void readsPicturesOrNothing()
    {
        QTemporaryDir dir;
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(qRgb(1, 2, 3));
        QVERIFY(image.save(dir.filePath("a.png")));
        // A readable picture comes back with its pixels; a broken or missing file gives a null
        // image instead of an error.
        QCOMPARE(LoadEffectPicture(dir.filePath("a.png")).pixel(2, 1), qRgb(1, 2, 3));
        QFile bad(dir.filePath("b.png"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("\x89PNG\r\n\x1a\nnot really");
        bad.close();
        QVERIFY(LoadEffectPicture(dir.filePath("b.png")).isNull());
        QVERIFY(LoadEffectPicture(dir.filePath("missing.png")).isNull());
    }
};

QTEST_GUILESS_MAIN(TestGifLoader)
#include "tst_gifloader.moc"
