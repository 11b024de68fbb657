// The GIF library's thumbnail grid and thumbnails: listing a folder, the rows of five, the
// selection, and animation at each file's own pace.
#include "effects/gifeffectswnd.h"
#include "effects/gifviewerctrl.h"
#include "tests/support/gifwriter.h"
#include "tests/support/testfiles.h"

#include <QFile>
#include <QGridLayout>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// n frames of 4 x 4, each a different grey, each shown `delay` ms.
QByteArray Greys(int n, int delay)
{
    // Frame i is filled with grey i * 40, so consecutive frames always differ.
    QList<QImage> images;
    for (int i = 0; i < n; ++i)
    {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(qRgb(i * 40, i * 40, i * 40));
        images << image;
    }
    return CGifWriter::Write(images, delay);
}
} // namespace

class TestGifLibrary : public QObject
{
    Q_OBJECT

private slots:
    void listsFolderInRowsOfFive()
    {
        QTemporaryDir dir;
        // Eleven a-files plus X.GIF make the twelve listed; the text file, the folder named
        // sub.gif and the link.gif symlink are left out of the count.
        for (int i = 0; i < 11; ++i)
            QVERIFY(WriteFileBytes(dir.filePath(QStringLiteral("a%1.gif").arg(i, 2, 10, QChar('0'))),
                                   Greys(2, 100)));
        QVERIFY(WriteFileBytes(dir.filePath("X.GIF"), Greys(2, 100)));
        QVERIFY(WriteFileBytes(dir.filePath("notes.txt"), "x"));
        QVERIFY(QDir(dir.path()).mkdir("sub.gif"));
        QVERIFY(QFile::link(dir.filePath("a00.gif"), dir.filePath("link.gif")));

        CGifEffectsWnd wnd(dir.path());
        QCOMPARE(wnd.fileArray.size(), 12);
        // Paths are absolute, and X.GIF comes after the lower-case names.
        QCOMPARE(wnd.fileArray.last(), QFileInfo(dir.filePath("X.GIF")).absoluteFilePath());
        auto* grid = qobject_cast<QGridLayout*>(wnd.layout());
        QList<int> perRow(3, 0);
        for (CGifViewerCtrl* viewer : wnd.viewerArray)
        {
            int row, col, rs, cs;
            grid->getItemPosition(grid->indexOf(viewer), &row, &col, &rs, &cs);
            QVERIFY(row < 3);
            ++perRow[row];
        }
        // Twelve thumbnails in rows of five: 5, 5 and 2.
        QCOMPARE(perRow, QList<int>({5, 5, 2}));
    }

    void missingFolderGivesNoThumbnails()
    {
        CGifEffectsWnd wnd("/nonexistent/Effects/Particles");
        QVERIFY(wnd.viewerArray.isEmpty());
        // With no thumbnails, Advance reports that nothing moved.
        QVERIFY(!wnd.Advance(1000));
    }

    void keepsOneSelection()
    {
        QTemporaryDir dir;
        for (int i = 0; i < 8; ++i)
            QVERIFY(WriteFileBytes(dir.filePath(QStringLiteral("g%1.gif").arg(i)), Greys(2, 100)));
        CGifEffectsWnd wnd(dir.path());
        QSignalSpy spy(&wnd, &CGifEffectsWnd::selChanged);
        QTest::mouseClick(wnd.viewerArray[3], Qt::LeftButton);
        QTest::mouseClick(wnd.viewerArray[7], Qt::LeftButton);
        // Clicking the selected thumbnail again emits nothing, so two clicks on 7 and one on 3
        // give two signals; the last one carries file 7's path.
        QTest::mouseClick(wnd.viewerArray[7], Qt::LeftButton);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.last().first().toString(), wnd.fileArray[7]);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(wnd.viewerArray[i]->bSelected, i == 7);
        QCOMPARE(wnd.pSelViewer, wnd.viewerArray[7]);
    }

    void animatesAtTheFilesPace()
    {
        QTemporaryDir dir;
        QVERIFY(WriteFileBytes(dir.filePath("a.gif"), Greys(3, 100)));
        QVERIFY(WriteFileBytes(dir.filePath("b.gif"), Greys(1, 100)));
        QVERIFY(WriteFileBytes(dir.filePath("c.gif"), Greys(2, 0)));
        QVERIFY(WriteFileBytes(dir.filePath("d.gif"), QByteArray("not a GIF")));
        CGifEffectsWnd wnd(dir.path());
        QCOMPARE(wnd.viewerArray.size(), 4);
        CGifViewerCtrl* a = wnd.viewerArray[0];
        QCOMPARE(a->animation.frameArray.size(), 3);
        // Frames last 100 ms: 75 ms is not enough, and 25 ms more reaches frame 1.
        QVERIFY(!a->Advance(75));
        QVERIFY(a->Advance(25));
        QCOMPARE(a->animation.nFrame, 1);
        // From frame 1, 225 ms passes frame 2 at 200 ms and wraps to 0 at 300 ms; the 25 ms left
        // over is kept in nFrameTime.
        QVERIFY(a->Advance(225));
        QCOMPARE(a->animation.nFrame, 0); // 2 at 200 ms, back to 0 at 300 ms
        QCOMPARE(a->animation.nFrameTime, 25);
        // One frame, no frame or no delay: still, or at a viewer's usual pace.
        QVERIFY(!wnd.viewerArray[1]->Advance(1000));
        QVERIFY(!wnd.viewerArray[3]->Advance(1000));
        QVERIFY(!wnd.viewerArray[2]->Advance(75));
        QVERIFY(wnd.viewerArray[2]->Advance(25));
    }
};

QTEST_MAIN(TestGifLibrary)
#include "tst_giflibrary.moc"
