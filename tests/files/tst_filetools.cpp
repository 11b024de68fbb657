/*
 * Tests the file conversion tools of CGTFile and the CARACrypt keystream cipher. Each case writes
 * input bytes into one temporary folder, runs a tool on them and compares the bytes of the output
 * file, whose name is made from the input name. Shifted outputs are checked against
 * GTKeys::ShiftOffset rather than a fixed number. Keystream feeds zero bytes through a freshly
 * keyed cipher and returns the keystream itself; the golden rows and the AraCrypt check both rest
 * on it.
 */
#include "base/gtkeys.h"
#include "files/aracrypt.h"
#include "files/gtfile.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// Returns the first count keystream bytes for key, one byte per TransformChar call. Under the XOR
// rule the tests check, a zero byte comes back as the keystream byte, and a zero keystream byte
// leaves it 0.
QByteArray Keystream(const QString& key, int count)
{
    CARACrypt cipher;
    cipher.SetKey(key);
    QByteArray stream;
    for (int i = 0; i < count; ++i)
    {
        uchar byte = 0;
        cipher.TransformChar(byte);
        stream.append(char(byte));
    }
    return stream;
}
} // namespace

// The file tools of the profile library and the cipher of one of them.
class TestFileTools : public QObject
{
    Q_OBJECT

private:
    // One folder serves the whole run, because QtTest keeps a single test object. Files from
    // earlier slots stay in it, so each slot uses names of its own.
    QTemporaryDir dir;

private slots:
    void encodeThenDecodeRestoresEveryByte()
    {
        // Non-ASCII text and a NUL, which an output cut at the first zero byte would lose.
        const QByteArray text = "Par " + QByteArray::fromHex("c387") + "a " +
                                QByteArray::fromHex("c2b5e697a5") + "\n" + QByteArray(1, '\0') + "end";
        // The output name keeps the part before the first dot and the last suffix: Par.b.xml
        // becomes Par_enc.xml, and decoding that gives Par_enc_dec.xml.
        const QString source = dir.filePath("Par.b.xml");
        QVERIFY(WriteFileBytes(source, text));
        QVERIFY(CGTFile::EncodeFile(source));
        const QByteArray encoded = ReadFileBytes(dir.filePath("Par_enc.xml"));
        // Encoding works byte for byte, so the sizes match and the first byte is P moved up by the
        // shift offset.
        QCOMPARE(encoded.size(), text.size());
        QCOMPARE(uchar(encoded[0]), uchar('P' + GTKeys::ShiftOffset()));
        QVERIFY(!encoded.contains('\0')); // the offset turns no UTF-8 byte into 0
        QVERIFY(CGTFile::DecodeFile(dir.filePath("Par_enc.xml")));
        QCOMPARE(ReadFileBytes(dir.filePath("Par_enc_dec.xml")), text);
    }

    void decodeWritesBytesThatBecomeZero()
    {
        const quint8 offset = GTKeys::ShiftOffset();
        QByteArray input;
        // Each input byte is the wanted byte plus the offset, so decoding must give A, NUL, B,
        // NUL. The explicit length 4 keeps the expected literal from stopping at its first NUL.
        for (char c : {'A', '\0', 'B', '\0'})
            input.append(char(c + offset));
        const QString source = dir.filePath("Raw.gtp");
        QVERIFY(WriteFileBytes(source, input));
        QVERIFY(CGTFile::DecodeFile(source));
        QCOMPARE(ReadFileBytes(dir.filePath("Raw_dec.gtp")), QByteArray("A\0B\0", 4));
    }

    void unicodeInputIsTakenByItsByteOrderMark()
    {
        const QString source = dir.filePath("Wide.txt");
        // FF FE is the UTF-16 little-endian byte-order mark. The tool reads the text by it, drops
        // the mark and shifts the re-encoded bytes, so two UTF-16 units come out as three shifted
        // bytes.
        QVERIFY(WriteFileBytes(source, QByteArray::fromHex("fffe4100e900")));
        QVERIFY(CGTFile::EncodeFile(source));
        const quint8 offset = GTKeys::ShiftOffset();
        QByteArray expected;
        for (int c : {int('A'), 0xc3, 0xa9})
            expected.append(char(c + offset));
        QCOMPARE(ReadFileBytes(dir.filePath("Wide_enc.txt")), expected);
    }

    void copyWritesUtf16()
    {
        const QString source = dir.filePath("A.txt");
        QVERIFY(WriteFileBytes(source, "A"));
        QVERIFY(CGTFile::Copy(source));
        // Copy writes UTF-16 little-endian with a leading mark, whatever the input, and the second
        // Copy overwrites A_copy.txt. Its ten bytes are two for the mark, two each for the first
        // two characters, and four for the surrogate pair of the character beyond U+FFFF.
        QCOMPARE(ReadFileBytes(dir.filePath("A_copy.txt")), QByteArray::fromHex("fffe4100"));
        QVERIFY(WriteFileBytes(source,
                               "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80")); // é € and a character beyond U+FFFF
        QVERIFY(CGTFile::Copy(source));
        QCOMPARE(ReadFileBytes(dir.filePath("A_copy.txt")), QByteArray::fromHex("fffee900ac203dd800de"));
    }

    void araCryptWritesTheCipheredText()
    {
        const QByteArray text(16, 'a');
        const QString source = dir.filePath("Secret.txt");
        QVERIFY(WriteFileBytes(source, text));
        QVERIFY(CGTFile::AraCrypt(source));
        const QByteArray stream = Keystream(QString::fromLatin1(GTKeys::AraToolKey()), 16);
        // The expected text follows the cipher's rule: each byte is XORed with its keystream byte,
        // except where the two are equal, and then the byte is left as it is.
        QByteArray expected = text;
        for (int i = 0; i < expected.size(); ++i)
            if (expected[i] != stream[i])
                expected[i] = char(expected[i] ^ stream[i]);
        QCOMPARE(ReadFileBytes(dir.filePath("Secret_ara.txt")), expected);
    }

    void toolsStopOnUnreadableInputOrUnwritableOutput()
    {
        // A missing input fails before any output file is made.
        QVERIFY(!CGTFile::EncodeFile(dir.filePath("Missing.xml")));
        QVERIFY(!QFile::exists(dir.filePath("Missing_enc.xml")));
        const QString source = dir.filePath("Blocked.xml");
        QVERIFY(WriteFileBytes(source, "x"));
        QVERIFY(QDir(dir.path()).mkdir("Blocked_dec.xml")); // the output name is taken by a folder
        // The output name is taken by a folder, so the tool must fail and leave that folder as it
        // is.
        QVERIFY(!CGTFile::DecodeFile(source));
        QVERIFY(QFileInfo(dir.filePath("Blocked_dec.xml")).isDir());
    }

    void goldenKeystreams_data()
    {
        // The golden streams pin the cipher's output. The three identical rows show that a key
        // shorter than 12 bytes is repeated to 12 and that bytes past the 12th are ignored; the
        // last row covers characters outside ASCII.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("stream");
        QTest::newRow("tool key") << "quartzfog" << QByteArray::fromHex("01c12610ed1effb084c49db44cf8bef0");
        QTest::newRow("default key") << "" << QByteArray::fromHex("f6ae74853fd5f8fa76020b768b3680d8");
        QTest::newRow("short key repeats")
            << "abc" << QByteArray::fromHex("d3dd94377ae4fb08187e0e082659610a");
        QTest::newRow("same as repeated")
            << "abcabcabcabc" << QByteArray::fromHex("d3dd94377ae4fb08187e0e082659610a");
        QTest::newRow("only 12 bytes count")
            << "abcabcabcabcXYZXYZXY" << QByteArray::fromHex("d3dd94377ae4fb08187e0e082659610a");
        QTest::newRow("bytes above 127")
            << "\u00e9t\u00e9" << QByteArray::fromHex("d4cbec100886e33d057349e1e00980ff");
    }

    void goldenKeystreams()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, stream);
        QCOMPARE(Keystream(key, stream.size()), stream);
    }

    void cipherIsItsOwnInverse()
    {
        const QString text = "Glow \u00e9 tamer, 0123456789 \u65e5";
        QByteArray once;
        // TransformString keys a fresh cipher itself, and its bytes are compared with
        // text.toLocal8Bit(). Running the same keystream over them again restores those bytes, and
        // no byte becomes NUL on the way.
        CARACrypt().TransformString("key", text, once);
        QVERIFY(once != text.toLocal8Bit());
        QVERIFY(!once.contains('\0'));
        QByteArray twice = once;
        CARACrypt back;
        back.SetKey("key");
        for (char& c : twice)
        {
            uchar byte = uchar(c);
            back.TransformChar(byte);
            c = char(byte);
        }
        QCOMPARE(twice, text.toLocal8Bit());

        // A byte equal to the keystream byte is left as it is, never turned into 0.
        CARACrypt cipher;
        cipher.SetKey("quartzfog");
        // 0x01 is the first byte of the golden stream listed for this key, so the transform meets
        // a byte equal to its keystream byte.
        uchar byte = 0x01;
        cipher.TransformChar(byte);
        QCOMPARE(byte, uchar(0x01));
    }
};

// Runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestFileTools)
#include "tst_filetools.moc"
