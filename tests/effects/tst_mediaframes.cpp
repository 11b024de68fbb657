// The effect generator's frames from files: animated GIFs (their last frame unused), pictures and
// recorded video pictures, and files that give nothing.
#include "effects/engine/effectgenerator.h"
#include "tests/support/gifwriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// Four palette entries, so every index that RotatingGif writes (0 to 3) has a colour; the last one
// is distinct in each channel, which makes the red checks below unambiguous.
const QList<QRgb> Colors{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(10, 20, 30)};

// Frame i of a 2 x 2 GIF shows colour (p + i) mod 4 at pixel p.
QByteArray RotatingGif(int frames)
{
    // For example, frame 1 writes indices 1, 2, 3, 0, so its pixels are green, blue, (10, 20, 30)
    // and red.
    QList<GifFrame> list;
    for (int i = 0; i < frames; ++i)
    {
        GifFrame f;
        f.nWidth = 2;
        f.nHeight = 2;
        for (int p = 0; p < 4; ++p)
            f.indices.append(char((p + i) % 4));
        list << f;
    }
    return CGifWriter::Write(2, 2, Colors, list);
}

// The raw R, G, B of every entry in one frame.
QList<QRgb> FrameColors(const CEffectGenerator& g, int frame)
{
    QList<QRgb> list;
    // One colour per colour fixture, in colorFixtArray order, so with a 2 x 2 matrix the list has
    // four entries in the same pixel order as Rotated.
    for (const CColorEffectFixture* r : g.colorFixtArray)
        list << qRgb(uchar(r->redArray[frame]), uchar(r->greenArray[frame]), uchar(r->blueArray[frame]));
    return list;
}

// The expected colours of frame i of RotatingGif; Rotated(1) is green, blue, (10, 20, 30), red.
QList<QRgb> Rotated(int i)
{
    QList<QRgb> list;
    for (int p = 0; p < 4; ++p)
        list << Colors[(p + i) % 4];
    return list;
}
} // namespace

class TestMediaFrames : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    CEffectGenerator g;

    QString Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        // An empty path is returned when the file cannot be opened; the bytes are flushed when
        // file goes out of scope.
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(bytes);
        return file.fileName();
    }

    // Each call replaces the generator's entry, fixture and beam arrays, so a test does not
    // inherit the size used by an earlier test on the shared generator.
    template <class Effect> Effect* Take(int rows, int cols, bool white = false)
    {
        g.nEntries = rows * cols;
        g.fixtArray = QVector<CFixture*>(g.nEntries, nullptr);
        g.beamArray = QVector<int>(g.nEntries, -1);
        Effect* e = new Effect;
        e->nNbEntries = g.nEntries;
        e->nRows = rows;
        e->nCols = cols;
        e->bHasWhite = white;
        if (!g.SetEffect(e, eEffectTypeColor, eWChanLinear))
            delete e;
        return e;
    }

private slots:
    void gifGivesAllFramesButItsLast()
    {
        auto* e = Take<CMatrixGifEffect>(2, 2, true);
        e->strPath = Write("three.gif", RotatingGif(3));
        g.ComputeEffect();
        // Three frames give two steps. Entry 3 is then Colors[3] in frame 0 (red 0x0A) and
        // Colors[0] in frame 1 (red 0xFF), which is the pair checked below.
        QCOMPARE(g.nSteps, 2);
        QCOMPARE(FrameColors(g, 0), Rotated(0));
        QCOMPARE(FrameColors(g, 1), Rotated(1));
        QCOMPARE(g.colorFixtArray[0]->whiteArray, QByteArray(2, '\0'));
        QCOMPARE(g.colorFixtArray[3]->outRedArray, QByteArray("\x0A\xFF", 2));

        // Intensity works on the frames there are, without reading the file again.
        QFile::remove(e->strPath);
        e->nIntensity = 50;
        g.UpdateEffectIntensity();
        QCOMPARE(uchar(g.colorFixtArray[0]->outRedArray[0]), uchar(63));
    }

    void fileWithoutFramesLeavesNoFrames_data()
    {
        // When kind is 11 a CMatrixGifEffect is used; any other value is stored in nMediaKind of a
        // CMatrixMediaEffect.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("GIF of one frame") << 11 << "one.gif" << RotatingGif(1);
        QTest::newRow("not a GIF") << 11 << "junk.gif" << QByteArray("junk");
        QTest::newRow("missing GIF") << 11 << "" << QByteArray();
        QTest::newRow("media GIF of one frame") << 1 << "one.gif" << RotatingGif(1);
        QTest::newRow("unreadable picture") << 0 << "bad.png" << QByteArray("\x89PNG\r\n\x1a\nbad");
        QTest::newRow("missing picture") << 0 << "" << QByteArray();
    }

    void fileWithoutFramesLeavesNoFrames()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString good = Write("good.gif", RotatingGif(3));
        // An empty name points at a file that is never written.
        const QString path = name.isEmpty() ? dir.filePath("missing") : Write(name, bytes);
        CMatrixMediaEffect* media = nullptr;
        QString* target = nullptr;
        if (kind == 11)
            target = &Take<CMatrixGifEffect>(2, 2)->strPath;
        else
        {
            media = Take<CMatrixMediaEffect>(2, 2);
            media->nMediaKind = 1;
            target = &media->strPath;
        }
        *target = good;
        // A good GIF is computed first, so the later zero steps and empty output show that old
        // frames are dropped, not simply never made.
        g.ComputeEffect();
        QCOMPARE(g.nSteps, 2);
        // The media kind is only changed after the good frames exist, so the good GIF is read with
        // kind 1 whatever the row.
        if (media)
            media->nMediaKind = kind;
        *target = path;
        g.ComputeEffect();
        QCOMPARE(g.nSteps, 0);
        QVERIFY(g.colorFixtArray[0]->outRedArray.isEmpty());
    }

    void pictureGivesOneScaledFrame()
    {
        // The 8 x 4 picture maps to a 2 x 4 matrix, so each entry covers a 2 x 2 block; the last
        // entry covers x 6 to 7 and y 2 to 3, which is exactly the block set to (9, 8, 7).
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(qRgb(0, 0, 200));
        for (int x = 6; x < 8; ++x)
            for (int y = 2; y < 4; ++y)
                image.setPixel(x, y, qRgb(9, 8, 7));
        QVERIFY(image.save(dir.filePath("p.png")));
        auto* e = Take<CMatrixMediaEffect>(2, 4);
        e->strPath = dir.filePath("p.png");
        g.ComputeEffect();
        QCOMPARE(g.nSteps, 1);
        const QList<QRgb> colors = FrameColors(g, 0);
        QCOMPARE(colors.first(), qRgb(0, 0, 200));
        QCOMPARE(colors.last(), qRgb(9, 8, 7));
    }

    // A half-transparent pixel plays its own colour, not one darkened by its alpha; a transparent
    // one is black; opaque pixels of pictures and GIF frames play as they are.
    void transparencyOfPixels_data()
    {
        QTest::addColumn<bool>("gif");
        QTest::addColumn<QRgb>("pixel"); // in a GIF, alpha 0 makes its palette index transparent
        QTest::addColumn<QRgb>("played");
        QTest::newRow("half-transparent red") << false << qRgba(255, 0, 0, 128) << qRgb(255, 0, 0);
        QTest::newRow("transparent red") << false << qRgba(255, 0, 0, 0) << qRgb(0, 0, 0);
        QTest::newRow("opaque picture") << false << qRgb(10, 20, 30) << qRgb(10, 20, 30);
        QTest::newRow("opaque GIF") << true << qRgb(10, 20, 30) << qRgb(10, 20, 30);
        QTest::newRow("transparent GIF") << true << qRgba(10, 20, 30, 0) << qRgb(0, 0, 0);
    }

    void transparencyOfPixels()
    {
        QFETCH(bool, gif);
        QFETCH(QRgb, pixel);
        QFETCH(QRgb, played);
        auto* e = Take<CMatrixMediaEffect>(1, 1);
        if (gif)
        {
            GifFrame f;
            f.nWidth = 1;
            f.nHeight = 1;
            f.indices = QByteArray(1, '\0');
            // Index 0 is made transparent only when the pixel's alpha is 0, and -1 marks no
            // transparent index. The palette entry itself is forced opaque, so transparency in the
            // GIF comes only from this index.
            f.nTransparent = qAlpha(pixel) == 0 ? 0 : -1;
            e->nMediaKind = 1;
            // Two identical frames are written because the last frame is not used, which leaves
            // exactly one step.
            e->strPath = Write("pixel.gif", CGifWriter::Write(1, 1, {pixel | 0xFF000000u}, {f, f}));
        }
        else
        {
            // ARGB32 keeps the pixel's alpha when the PNG is saved.
            QImage image(1, 1, QImage::Format_ARGB32);
            image.setPixel(0, 0, pixel);
            QVERIFY(image.save(dir.filePath("pixel.png")));
            e->strPath = dir.filePath("pixel.png");
        }
        g.ComputeEffect();
        QCOMPARE(g.nSteps, 1);
        QCOMPARE(FrameColors(g, 0).first(), played);
    }

    void recordedPicturesBecomeFrames()
    {
        auto* e = Take<CMatrixMediaEffect>(2, 2);
        e->nMediaKind = 2;
        for (int i = 0; i < 3; ++i)
        {
            // Each recorded picture is a single colour, so whatever scaling to 2 x 2 does, every
            // entry must show that colour.
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(Colors[i]);
            e->imageArray << image;
        }
        g.ComputeEffect();
        QCOMPARE(g.nSteps, 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(FrameColors(g, i), QList<QRgb>(4, Colors[i]));
        // The recorded pictures are used up by the computation, which is why a second computation
        // has nothing new to read.
        QVERIFY(e->imageArray.isEmpty());

        // Nothing recorded keeps the frames.
        g.ComputeEffect();
        QCOMPARE(g.nSteps, 3);
        QCOMPARE(FrameColors(g, 2), QList<QRgb>(4, Colors[2]));
    }
};

QTEST_GUILESS_MAIN(TestMediaFrames)
#include "tst_mediaframes.moc"
