// Media are read only from regular files: a FIFO (which would block its reader until a writer
// comes), a folder or a device given to any reader of pictures, GIF files or videos reads at once as
// an unreadable file.
#include "effects/engine/gifloader.h"
#include "effects/videosource.h"
#include "files/picturefile.h"
#include "tests/support/fifowatchdog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestMediaFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void onlyRegularFilesAreRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to a FIFO") << "link";
        QTest::newRow("folder") << "folder";
        QTest::newRow("device") << "device";
    }

    void onlyRegularFilesAreRead()
    {
        QFETCH(QString, kind);
        std::unique_ptr<CFifoWatchdog> fifo;
        QString path = dir.filePath("media");
        if (kind == "fifo" || kind == "link")
        {
            fifo = std::make_unique<CFifoWatchdog>(dir.filePath("fifo"));
            QVERIFY(fifo->Valid());
            path = dir.filePath("fifo");
            if (kind == "link")
            {
                QVERIFY(QFile::link(path, dir.filePath("link")));
                path = dir.filePath("link");
            }
        }
        else if (kind == "folder")
            QVERIFY(QDir(dir.path()).mkpath("media"));
        else
            path = QStringLiteral("/dev/zero");

        QElapsedTimer timer;
        timer.start();
        QVERIFY(GTReadPicture(path).isNull());
        QVERIFY(LoadEffectPicture(path).isNull());
        const CGifFrames gif = CGifLoader::Load(path, QSize(4, 4));
        QVERIFY(!gif.IsOk());
        QVERIFY(gif.frameArray.isEmpty());
        // The decoder is not even started.
        CDecoderVideoSource video;
        video.Load(path);
        QVERIFY(!video.IsAvailable());
        QCOMPARE(video.ProcessId(), qint64(0));
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        if (fifo)
            QVERIFY(!fifo->Fired());
        QFile::remove(dir.filePath("link"));
        QDir(dir.filePath("media")).removeRecursively();
    }
};

QTEST_MAIN(TestMediaFiles)
#include "tst_mediafiles.moc"
