// The media editor's video source with the installed Qt Multimedia: a real file decoded into
// pictures, and a damaged one reported as unplayable. data/bars.mp4 is one second of colour bars,
// 64 x 48 at 25 frames a second, made with GStreamer's test source and MPEG-4 encoder.
#include "effects/videosource.h"

#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestVideoSource : public QObject
{
    Q_OBJECT

private slots:
    void playsAFileIntoPictures()
    {
        const QString path = QFINDTESTDATA("data/bars.mp4");
        QVERIFY(!path.isEmpty());
        std::unique_ptr<CVideoSource> source = CVideoSource::Create();
        if (!source->IsAvailable())
            QSKIP("Qt Multimedia has no back end here");
        QSignalSpy finished(source.get(), &CVideoSource::finished);
        source->Load(path);
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(!source->CurrentFrame().isNull(), 10000);
        QVERIFY(source->IsAvailable());
        const QImage picture = source->CurrentFrame();
        QCOMPARE(picture.size(), QSize(64, 48));
        // The bars scaled to an 8 x 6 matrix: several colours across the top row.
        const QImage cells = ScaleVideoPicture(picture, 8, 6);
        QCOMPARE(cells.size(), QSize(8, 6));
        QSet<QRgb> colours;
        for (int x = 0; x < 8; ++x)
            colours.insert(cells.pixel(x, 0));
        QVERIFY2(colours.size() >= 4, qPrintable(QString::number(colours.size())));
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0, 10000);
        QVERIFY(source->Duration() > 0);
    }

    void damagedFileIsUnplayable()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("cut.mp4");
        QFile original(QFINDTESTDATA("data/bars.mp4"));
        QVERIFY(original.open(QIODevice::ReadOnly));
        QFile cut(path);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // Garbage where the header was.
        cut.write(QByteArray(64, 'x') + original.readAll().mid(64, 200));
        cut.close();
        std::unique_ptr<CVideoSource> source = CVideoSource::Create();
        if (!source->IsAvailable())
            QSKIP("Qt Multimedia has no back end here");
        QSignalSpy unplayable(source.get(), &CVideoSource::availabilityChanged);
        source->Load(path);
        source->Play();
        QTRY_VERIFY_WITH_TIMEOUT(unplayable.count() > 0, 10000);
        QVERIFY(!source->IsAvailable());
        QVERIFY(source->CurrentFrame().isNull());
    }
};

QTEST_MAIN(TestVideoSource)
#include "tst_videosource.moc"
