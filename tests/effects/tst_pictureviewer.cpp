// The picture viewer: grey with its frame when empty, and a picture fitted with its aspect ratio.
#include "effects/pictureviewer.h"

#include <QTemporaryDir>
#include <QTest>

class TestPictureViewer : public QObject
{
    Q_OBJECT

private slots:
    void fitsThePicture_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("drawn");
        // The viewer is 398 × 300. The 2:1 picture fits the width at 398 × 199, with (300 − 199) /
        // 2 = 50 rows above it. The 1:2 picture fits the height at 150 × 300, with (398 − 150) / 2
        // = 124 columns to its left.
        QTest::newRow("wide") << QSize(800, 400) << QRect(0, 50, 398, 199);
        QTest::newRow("tall") << QSize(300, 600) << QRect(124, 0, 150, 300);
    }

    void fitsThePicture()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, drawn);
        QTemporaryDir dir;
        QImage image(picture, QImage::Format_RGB32);
        image.fill(qRgb(255, 0, 0));
        QVERIFY(image.save(dir.filePath("p.png")));
        CPictureViewer viewer;
        viewer.resize(398, 300);
        viewer.SetPicture(dir.filePath("p.png"));
        const QImage shot = viewer.grab().toImage();
        const QPoint mid = drawn.center();
        QCOMPARE(shot.pixel(mid), qRgb(255, 0, 0));
        // Probes sit two pixels inside the drawn edges, so one pixel of rounding at the border
        // does not fail the check.
        QCOMPARE(shot.pixel(drawn.left() + 2, drawn.top() + 2), qRgb(255, 0, 0));
        QCOMPARE(shot.pixel(drawn.right() - 2, drawn.bottom() - 2), qRgb(255, 0, 0));
        // Grey around the picture, inside the frame.
        if (drawn.top() > 0)
        {
            QCOMPARE(shot.pixel(mid.x(), drawn.top() - 1), qRgb(100, 100, 100));
            QCOMPARE(shot.pixel(mid.x(), drawn.bottom() + 1), qRgb(100, 100, 100));
        }
        else
        {
            QCOMPARE(shot.pixel(drawn.left() - 1, mid.y()), qRgb(100, 100, 100));
            QCOMPARE(shot.pixel(drawn.right() + 1, mid.y()), qRgb(100, 100, 100));
        }
    }

    void emptyOrUnreadableIsGrey()
    {
        QTemporaryDir dir;
        // A file that cannot be decoded as a picture must look the same as no picture at all.
        QFile bad(dir.filePath("bad.jpg"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("\xFF\xD8\xFF junk");
        bad.close();
        for (const QString& path : {QString(), dir.filePath("bad.jpg")})
        {
            CPictureViewer viewer;
            viewer.resize(100, 80);
            if (!path.isEmpty())
                viewer.SetPicture(path);
            const QImage shot = viewer.grab().toImage();
            QCOMPARE(shot.pixel(50, 40), qRgb(100, 100, 100));
            // Grey inside, and the lighter frame colour on the left edge.
            QCOMPARE(shot.pixel(0, 40), qRgb(160, 160, 160));
        }
    }
};

QTEST_MAIN(TestPictureViewer)
#include "tst_pictureviewer.moc"
