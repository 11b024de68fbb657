#include "files/picturefile.h"
#include "tests/support/fifowatchdog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Pictures named by files are read only from regular files of a sane size: whatever else a name
// points at reads as a null picture at once.
class TestPictureFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString Path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(Path("good.png")));
        QVERIFY(QFile::link(Path("good.png"), Path("link.png")));
        QDir(m_dir.path()).mkdir("folder.png");
        QFile text(Path("text.png"));
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a picture\n") > 0);
        text.close();
        // Sparse: past the size limit without taking the disk.
        QFile huge(Path("huge.png"));
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.write("\x89PNG") == 4);
        QVERIFY(huge.resize(MaxPictureFileBytes + 1));
    }

    void reads_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("read");
        QTest::newRow("picture") << Path("good.png") << true;
        QTest::newRow("link to a picture") << Path("link.png") << true;
        QTest::newRow("missing") << Path("missing.png") << false;
        QTest::newRow("empty name") << QString() << false;
        QTest::newRow("folder") << Path("folder.png") << false;
        QTest::newRow("not a picture") << Path("text.png") << false;
        QTest::newRow("too large") << Path("huge.png") << false;
        QTest::newRow("device") << QStringLiteral("/dev/zero") << false;
        QTest::newRow("standard input") << QStringLiteral("/dev/stdin") << false;
    }

    void reads()
    {
        QFETCH(QString, path);
        QFETCH(bool, read);
        const QImage image = GTReadPicture(path);
        QCOMPARE(!image.isNull(), read);
        if (read)
            QCOMPARE(image.size(), QSize(6, 4));
        QCOMPARE(!GTLoadPixmap(path).isNull(), read);
    }

    // A FIFO, named directly or through a link, is never opened: the read returns at once.
    void fifoNeverOpened()
    {
        CFifoWatchdog fifo(Path("pipe.png"));
        QVERIFY(fifo.Valid());
        QVERIFY(QFile::link(Path("pipe.png"), Path("pipelink.png")));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(GTReadPicture(Path("pipe.png")).isNull());
        QVERIFY(GTLoadPixmap(Path("pipelink.png")).isNull());
        QVERIFY(!fifo.Fired());
        QVERIFY(timer.elapsed() < 1000);
    }
};

QTEST_MAIN(TestPictureFile)
#include "tst_picturefile.moc"
