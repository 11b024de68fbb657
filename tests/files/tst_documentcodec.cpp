/*
 * Tests the document codec: documents are written through CGTFile into the four containers (plain
 * UTF-8 XML, byte-shifted UTF-8, hex text of UTF-16 and qCompress'd UTF-16), read back through
 * in-memory QBuffers, and checked for identical bytes, tolerance of variant inputs, exact error
 * texts with their problem class and line, size caps, atomic saves, cursor navigation, attribute
 * conversions and the level buffer texts. The static helpers build the expected container bytes on
 * their own (Utf16, Shift, Contain), so the codec's output is compared with an independent
 * encoding and not with itself. Data-driven slots keep the container in an int column and cast it
 * back to gtFileType.
 */
#include "base/gtkeys.h"
#include "files/gtfile.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <zlib.h>

#include <climits>

// The document codec: containers, attribute access, navigation and the level buffer texts.
class TestDocumentCodec : public QObject
{
    Q_OBJECT

    static QByteArray Utf16(const QString& text)
    {
        // Little-endian UTF-16 with its byte-order mark: FF FE, then each unit low byte first, so
        // "<" (0x3C) becomes 3C 00.
        QByteArray bytes("\xff\xfe");
        for (QChar c : text)
        {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
        return bytes;
    }

    // Adds the codec's shift offset to every byte; the char conversion wraps past 255, so the
    // result stays one byte per input byte.
    static QByteArray Shift(QByteArray bytes)
    {
        for (char& c : bytes)
            c = char(quint8(c) + GTKeys::ShiftOffset());
        return bytes;
    }

    // The text of a document as each container stores it.
    static QByteArray Contain(const QString& text, gtFileType type)
    {
        switch (type)
        {
        // Each case builds the bytes the reader expects for that container; gtFileXml and any
        // other value fall to plain UTF-8.
        case gtFileShifted:
            return Shift(text.toUtf8());
        case gtFileHexUtf16:
            return Utf16(text).toHex();
        case gtFileZipUtf16:
            return qCompress(Utf16(text));
        default:
            return text.toUtf8();
        }
    }

    // An empty array stands for a failed Write, which is why callers check isEmpty before
    // comparing bytes.
    static QByteArray Written(CGTFile& file, gtFileType type)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!file.Write(&buffer, type))
            return QByteArray();
        return buffer.data();
    }

    // The bytes go through a read-only QBuffer so Read sees a device, as it would with a file.
    static bool ReadBytes(CGTFile& file, const QByteArray& bytes, gtFileType type, QString& error)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        return file.Read(&buffer, type, error);
    }

    // Every 16-bit value from 0 to 0xFFFF once, NUL and unpaired surrogates included, in ascending
    // order.
    static QString AllUnits()
    {
        QString s(65536, Qt::Uninitialized);
        for (int i = 0; i < 65536; ++i)
            s[i] = QChar(char16_t(i));
        return s;
    }

    static void AddContainers()
    {
        // The container is kept as an int, since the data table holds plain values; each test
        // casts it back to gtFileType.
        QTest::addColumn<int>("type");
        QTest::newRow("xml") << int(gtFileXml);
        QTest::newRow("shifted") << int(gtFileShifted);
        QTest::newRow("hex") << int(gtFileHexUtf16);
        QTest::newRow("zip") << int(gtFileZipUtf16);
    }

    // A document whose root has two children "A", the second with "B" inside.
    static void Build(CGTFile& file)
    {
        // Init starts a fresh document, so Build can follow earlier work on the same file.
        // AddParam writes to the element AddNode has just made current.
        file.Init();
        file.AddNode(file.rootElement, "A");
        file.AddParam("n", 0);
        file.AddNode(file.rootElement, "A");
        file.AddParam("n", 1);
        // B goes under the second A, the current element at this point.
        file.AddNode(file.curElement, "B");
        // The cursor goes back to the root, so tests start their seeks from the top.
        file.curElement = file.rootElement;
    }

private slots:
    void roundTrip_data() { AddContainers(); }

    void roundTrip()
    {
        QFETCH(int, type);
        // Quotes, angle brackets, an ampersand, a line feed, a tab and non-ASCII characters test
        // escaping in every container.
        const QString typed = QString::fromUtf8("Par 64 \"LED\" <RGBW> & co\n\tÃ©µ €  \xF0\x9F\x92\xA1 '");
        CGTFile out("1.0");
        out.Init();
        out.AddNode(out.rootElement, "GTParams");
        out.AddParam("GTName", typed);
        out.AddParam("GTLit", "text");
        out.AddParam("GTInt", -123456);
        out.AddParam("GTLong", qint64(-7));
        out.AddParam("GTByte", uchar(200));
        out.AddParam("GTFlag", true);
        out.AddParam("GTColor", QColor(10, 20, 30));
        // An empty string must still be written as an attribute that GetParam later finds.
        out.AddParam("GTEmpty", QString());
        out.AddNode(out.curElement, "GTInner");
        out.AddNode(out.rootElement, "GTScenes");
        const QByteArray bytes = Written(out, gtFileType(type));
        QVERIFY(!bytes.isEmpty());

        CGTFile in("1.0");
        // A successful Read must leave the error text as it found it.
        QString error = "untouched";
        QVERIFY(ReadBytes(in, bytes, gtFileType(type), error));
        QCOMPARE(error, QString("untouched"));
        // After a read the cursor sits on the root, which is where the first Seek looks for
        // children.
        QCOMPARE(in.curElement, in.rootElement);
        QCOMPARE(in.rootElement->tag(), QString("GTFile"));
        QVERIFY(in.Seek("GTParams"));
        QString name, lit, empty = "x";
        int i = 0;
        qint64 l = 0;
        uchar b = 0;
        bool f = false;
        QColor c;
        QVERIFY(in.GetParam("GTName", name));
        QCOMPARE(name, typed);
        QVERIFY(in.GetParam("GTLit", lit) && lit == "text");
        QVERIFY(in.GetParam("GTInt", i) && i == -123456);
        QVERIFY(in.GetParam("GTLong", l) && l == -7);
        QVERIFY(in.GetParam("GTByte", b) && b == 200);
        QVERIFY(in.GetParam("GTFlag", f) && f);
        QVERIFY(in.GetParam("GTColor", c) && c == QColor(10, 20, 30));
        // The attribute exists but is empty: GetParam reports success and replaces "x" with the
        // empty string.
        QVERIFY(in.GetParam("GTEmpty", empty) && empty.isEmpty());
        QVERIFY(in.Seek("GTInner"));
        // Two steps up lead back from GTInner through GTParams to the root, so GTScenes is found
        // as the root's child.
        QVERIFY(in.Seek(".."));
        QVERIFY(in.Seek(".."));
        QVERIFY(in.Seek("GTScenes"));
        // Saved again, the document gives the same bytes.
        QCOMPARE(Written(in, gtFileType(type)), bytes);
    }

    void everyUnitSurvives_data() { AddContainers(); }

    void everyUnitSurvives()
    {
        // Compressed level texts hold any 16-bit unit. The UTF-16 containers must carry them all;
        // the writer's character references let the UTF-8 ones carry them as well.
        QFETCH(int, type);
        CGTFile out("1.0");
        out.Init();
        out.AddNode(out.rootElement, "SData");
        out.AddParam("SLvl", AllUnits());
        CGTFile in("1.0");
        QString error;
        QVERIFY2(ReadBytes(in, Written(out, gtFileType(type)), gtFileType(type), error), qPrintable(error));
        QString back;
        QVERIFY(in.Seek("SData") && in.GetParam("SLvl", back));
        // The size is checked first so a dropped or added unit shows up as a plain count before
        // the long comparison.
        QCOMPARE(back.size(), 65536);
        QCOMPARE(back, AllUnits());
    }

    void exactBytes()
    {
        CGTFile file("1.0");
        file.Init();
        // An empty document: its root alone, with the version attribute and a final line feed.
        const QString text = "<GTFile Version=\"1.0\"/>\n";
        QCOMPARE(Written(file, gtFileXml), text.toUtf8());
        QCOMPARE(Written(file, gtFileShifted), Shift(text.toUtf8()));
        const QByteArray hex = Written(file, gtFileHexUtf16);
        // FF FE is the byte-order mark; 3C 00 is "<" in little-endian UTF-16.
        QVERIFY(hex.startsWith("fffe3c00"));
        QCOMPARE(hex, Utf16(text).toHex());
        const QByteArray zip = Written(file, gtFileZipUtf16);
        // qCompress puts the length of the uncompressed bytes first, big-endian: here 2 bytes of
        // mark plus 2 per unit, 2 + 2 × 24 = 50.
        QCOMPARE(qFromBigEndian<quint32>(zip.constData()), quint32(2 + 2 * text.size()));
        QCOMPARE(qUncompress(zip), Utf16(text));

        // Indentation: 4 in the UTF-8 forms, 1 in the UTF-16 forms.
        Build(file);
        // Shifted bytes are compared shifted, so the test never depends on the offset's value.
        QVERIFY(Written(file, gtFileShifted).contains(Shift("\n    <A n=\"1\">\n        <B/>")));
        QCOMPARE(QByteArray::fromHex(Written(file, gtFileHexUtf16)),
                 Utf16("<GTFile Version=\"1.0\">\n <A n=\"0\"/>\n <A n=\"1\">\n  <B/>\n </A>\n</GTFile>\n"));
    }

    void tolerantContainers_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("bytes");
        const QString text = "<GTFile Version=\"1.0\"><A v=\"x\"/></GTFile>";
        QTest::newRow("hex upper case") << int(gtFileHexUtf16) << Utf16(text).toHex().toUpper();
        QByteArray broken = Utf16(text).toHex();
        // Walking back from the end keeps the positions still to come valid as text is inserted;
        // odd positions get CR LF, even ones a space.
        for (int i = broken.size() - 7; i > 0; i -= 7)
            broken.insert(i, i % 2 ? "\r\n" : " ");
        QTest::newRow("hex with line breaks") << int(gtFileHexUtf16) << broken;
        // One hex digit left over at the end must be dropped, not fail the read.
        QTest::newRow("hex odd digit dropped") << int(gtFileHexUtf16) << Utf16(text).toHex() + "a";
        // Big-endian UTF-16 with its FE FF mark, which a zip reader has to recognise by the mark.
        QByteArray bigEndian("\xfe\xff");
        for (QChar c : text)
            bigEndian.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        QTest::newRow("zip big-endian UTF-16") << int(gtFileZipUtf16) << qCompress(bigEndian);
        // A compressed container holding UTF-8 with no mark at all.
        QTest::newRow("zip UTF-8") << int(gtFileZipUtf16) << qCompress(text.toUtf8());
        QTest::newRow("zip with trailing bytes") << int(gtFileZipUtf16) << qCompress(Utf16(text)) + "junk";
        QTest::newRow("shifted with BOM") << int(gtFileShifted) << Shift("\xEF\xBB\xBF" + text.toUtf8());
        QTest::newRow("xml declaration") << int(gtFileXml) << ("<?xml version=\"1.0\"?>\n" + text).toUtf8();
        // Container number 9 is no known type; the reader treats it as plain XML.
        QTest::newRow("unknown container as xml") << 9 << text.toUtf8();
    }

    void tolerantContainers()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, bytes);
        CGTFile file("1.0");
        QString error, v;
        QVERIFY2(ReadBytes(file, bytes, gtFileType(type), error), qPrintable(error));
        QVERIFY(file.Seek("A") && file.GetParam("v", v));
        QCOMPARE(v, QString("x"));
    }

    void olderFilesWithRawUnits_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("hex") << int(gtFileHexUtf16);
        QTest::newRow("zip") << int(gtFileZipUtf16);
    }

    void olderFilesWithRawUnits()
    {
        // A DOM serializer wrote NUL and lone surrogates as they stood; line feeds as references.
        QFETCH(int, type);
        // NUL, a low surrogate followed by a high one (two lone units, not a pair) and U+0001 are
        // stored raw; the ampersand and the line feed as references.
        const QString value = QString("a") + QChar(0) + QChar(0xDC00) + QChar(0xD800) + QChar(1) + "&\n";
        // Only the UTF-16 containers appear in the rows, as they can hold these units as raw
        // 16-bit values.
        const QString text =
            "<GTFile Version=\"1.0\">\n <SData SLvl=\"" + value.left(5) + "&amp;&#xa;\"/>\n</GTFile>\n";
        CGTFile file("1.0");
        QString error, back;
        QVERIFY2(ReadBytes(file, Contain(text, gtFileType(type)), gtFileType(type), error),
                 qPrintable(error));
        QVERIFY(file.Seek("SData") && file.GetParam("SLvl", back));
        QCOMPARE(back, value);
    }

    void documentErrors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("other root") << "<GTShow Version=\"1.0\"/>"
                                    << "The file is not a VK file.";
        QTest::newRow("other version") << "<GTFile Version=\"2.0\"/>"
                                       << "Bad version, open only 1.0.";
        QTest::newRow("empty version") << "<GTFile Version=\"\"/>"
                                       << "Bad version, open only 1.0.";
        // A root without a Version attribute is accepted, while an empty Version is refused.
        QTest::newRow("no version") << "<GTFile/>" << QString();
        QTest::newRow("malformed") << "<GTFile>\n <A>\n</GTFile>"
                                   << "Parse error at line 3, column 1:\nmismatched end tag 'GTFile', "
                                      "expected 'A'.";
        QTest::newRow("empty") << ""
                               << "Parse error at line 1, column 1:\nunexpected end of file: the "
                                  "document has no root element.";
    }

    void documentErrors()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        // Each text is tried in all four containers; a read succeeds exactly when no error is
        // expected, and on success the error text stays empty.
        for (gtFileType type : {gtFileXml, gtFileShifted, gtFileHexUtf16, gtFileZipUtf16})
        {
            CGTFile file("1.0");
            QString got;
            QCOMPARE(ReadBytes(file, Contain(text, type), type, got), error.isEmpty());
            QCOMPARE(got, error);
        }
    }

    // Damage is reported with its real cause: no file of ours at all, cut off, or damaged inside.
    void hostileInput_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("problem");
        QTest::addColumn<int>("line");
        const QString doc = "<GTFile Version=\"1.0\"><A v=\"1\"/></GTFile>";
        const QByteArray zip = qCompress(Utf16(doc));
        // The problem classes are kept as ints in the data table and compared with nReadProblem.
        const int notOurs = CGTFile::ReadNotOurs, cut = CGTFile::ReadCutOff, damaged = CGTFile::ReadDamaged;

        QByteArray huge = zip;
        // The big-endian length that qCompress places first is overwritten; the limit is 256 ×
        // 1024 × 1024 = 268435456 bytes.
        qToBigEndian<quint32>(0xFFFFFFFFu, huge.data());
        QTest::newRow("zip declares 4 GiB")
            << int(gtFileZipUtf16) << huge
            << "Parse error at line 0, column 0:\nthe compressed data declares 4294967295 bytes, more than "
               "the limit of 268435456 bytes; the file is damaged."
            << damaged << 0;
        // 268435457 bytes: the cap is tested one past its value.
        qToBigEndian<quint32>(256u * 1024 * 1024 + 1, huge.data());
        QTest::newRow("zip declares one byte too many")
            << int(gtFileZipUtf16) << huge
            << "Parse error at line 0, column 0:\nthe compressed data declares 268435457 bytes, more than "
               "the limit of 268435456 bytes; the file is damaged."
            << damaged << 0;
        const QString noZip = "Parse error at line 0, column 0:\nthe file does not hold compressed data.";
        // Dropping the last 6 bytes leaves a stream that stops before its end.
        QTest::newRow("zip truncated stream")
            << int(gtFileZipUtf16) << zip.left(zip.size() - 6)
            << "Parse error at line 0, column 0:\nthe compressed data is cut off." << cut << 0;
        // The text is repeated 50 times so that bytes 20 to 39, inverted here, fall inside the
        // deflate data after the length and the zlib header.
        QByteArray flipped = qCompress(Utf16(doc.repeated(50)));
        for (qsizetype i = 20; i < 40; ++i)
            flipped[i] = char(~flipped[i]);
        QTest::newRow("zip stream damaged")
            << int(gtFileZipUtf16) << flipped
            << "Parse error at line 0, column 0:\nthe compressed data is damaged." << damaged << 0;
        // The four-byte length is present but nothing follows, which counts as no compressed data,
        // not as data cut off.
        QTest::newRow("zip length only") << int(gtFileZipUtf16) << zip.left(4) << noZip << notOurs << 0;
        QTest::newRow("zip too short") << int(gtFileZipUtf16) << zip.left(3) << noZip << notOurs << 0;
        // The declared 16 bytes match the array's size, but what follows the length is no zlib
        // stream.
        QTest::newRow("zip not zlib")
            << int(gtFileZipUtf16) << QByteArray("\0\0\0\x10garbage here", 16) << noZip << notOurs << 0;
        // A short text file given the show suffix: its first bytes read as a huge length, but it is
        // simply not a file of ours.
        QTest::newRow("zip of a text file")
            << int(gtFileZipUtf16) << QByteArray("some notes, not a show.\n") << noZip << notOurs << 0;
        QTest::newRow("zip empty") << int(gtFileZipUtf16) << QByteArray()
                                   << "Parse error at line 0, column 0:\nthe file is empty." << notOurs << 0;
        // A valid compressed stream of nothing: decompression succeeds and the XML parser finds no
        // root, so the line is 1, not 0.
        QTest::newRow("zip of nothing")
            << int(gtFileZipUtf16) << qCompress(QByteArray())
            << "Parse error at line 1, column 1:\nunexpected end of file: the document has no root element."
            << notOurs << 1;
        // 132 hex digits are 66 bytes: the 2-byte mark and 32 units, exactly the GTFile start tag
        // (22) and the A element (10), so the text stops at column 33.
        QTest::newRow("hex truncated")
            << int(gtFileHexUtf16) << Utf16(doc).toHex().left(132)
            << "Parse error at line 1, column 33:\nunexpected end of file: element 'GTFile' is not closed."
            << cut << 1;
        QTest::newRow("hex not hex") << int(gtFileHexUtf16) << QByteArray("this is no hex at all")
                                     << "Parse error at line 1, column 1:\ntext outside the root element."
                                     << notOurs << 1;
        // 29 bytes end with the 7 characters of the unclosed A value after the 22 of the start
        // tag, so the end is met at column 30 inside an attribute.
        QTest::newRow("shifted truncated")
            << int(gtFileShifted) << Shift(doc.toUtf8().left(29))
            << "Parse error at line 1, column 30:\nunexpected end of file in an attribute value." << cut << 1;
        QTest::newRow("shifted read unshifted") << int(gtFileShifted) << doc.toUtf8()
                                                << "Parse error at line 1, column 1:\ntext outside the root "
                                                   "element."
                                                << notOurs << 1;
        // The ampersand opening the reference stands at column 15, after 8 characters of the start
        // tag and 6 of the A opening.
        QTest::newRow("bad char ref")
            << int(gtFileHexUtf16) << Utf16("<GTFile><A v=\"&#xZZ;\"/></GTFile>").toHex()
            << "Parse error at line 1, column 15:\ninvalid character reference." << damaged << 1;
        // 1114112 is 0x110000, one past the last Unicode code point.
        QTest::newRow("char ref past unicode")
            << int(gtFileZipUtf16) << qCompress(Utf16("<GTFile><A v=\"&#1114112;\"/></GTFile>"))
            << "Parse error at line 1, column 15:\ninvalid character reference." << damaged << 1;
        // 8 characters of start tag plus 255 three-character "<A>" tags reach column 773; the next
        // "<A>", at 774, opens the 257th level counting GTFile.
        QTest::newRow("deep nesting")
            << int(gtFileZipUtf16)
            << qCompress(Utf16("<GTFile>" + QString("<A>").repeated(100000) +
                               QString("</A>").repeated(100000) + "</GTFile>"))
            << "Parse error at line 1, column 774:\nelements nested deeper than 256 levels." << damaged << 1;
        QTest::newRow("NUL bytes") << int(gtFileXml) << QByteArray(64, '\0')
                                   << "Parse error at line 1, column 1:\ntext outside the root element."
                                   << notOurs << 1;
        QTest::newRow("other root") << int(gtFileXml) << QByteArray("<Other/>")
                                    << "The file is not a VK file." << notOurs << 0;
        QTest::newRow("damaged on line 3")
            << int(gtFileXml) << QByteArray("<GTFile>\n <A/>\n <B></C>\n</GTFile>")
            << "Parse error at line 3, column 5:\nmismatched end tag 'C', expected 'B'." << damaged << 3;
    }

    void hostileInput()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QFETCH(int, problem);
        QFETCH(int, line);
        CGTFile file("1.0");
        // Init first gives the codec a document to lose, so the checks below prove a failed read
        // clears it.
        file.Init();
        QString got;
        QVERIFY(!ReadBytes(file, bytes, gtFileType(type), got));
        QCOMPARE(got, error);
        QCOMPARE(int(file.nReadProblem), problem);
        QCOMPARE(file.nReadErrorLine, line);
        // Nothing of the failed read, nor of what the codec held before, is left to walk.
        QVERIFY(!file.domDocument.root());
        QVERIFY(!file.rootElement && !file.curElement);
        QVERIFY(!file.Seek("A"));
    }

    void zipBombIsCapped()
    {
        // A small file that inflates past the limit, whatever length it declares. Deflated in
        // chunks so the test does not hold the whole text itself.
        QByteArray bytes(4, '\0');
        // The length claims only 100 bytes, so the cap has to apply to what inflates, not to what
        // is declared.
        qToBigEndian<quint32>(100, bytes.data());
        z_stream zs = {};
        // Level 1 compression keeps the test fast; runs of spaces shrink far enough that the file
        // stays below 4 MiB.
        QCOMPARE(deflateInit(&zs, 1), Z_OK);
        QByteArray chunk(1 << 20, ' ');
        char out[65536];
        // 257 chunks of 1 MiB make 257 MiB, one MiB past the limit; the last chunk finishes the
        // stream.
        for (int i = 0; i <= 256; ++i)
        {
            zs.next_in = reinterpret_cast<Bytef*>(chunk.data());
            zs.avail_in = uInt(chunk.size());
            const int flush = i == 256 ? Z_FINISH : Z_NO_FLUSH;
            // Deflate is called again as long as it fills the whole output block, since more
            // output may be pending.
            do
            {
                zs.next_out = reinterpret_cast<Bytef*>(out);
                zs.avail_out = sizeof out;
                deflate(&zs, flush);
                bytes.append(out, sizeof out - zs.avail_out);
            } while (zs.avail_out == 0);
        }
        deflateEnd(&zs);
        QVERIFY(bytes.size() < 4 << 20);
        CGTFile file("1.0");
        QString error;
        QVERIFY(!ReadBytes(file, bytes, gtFileZipUtf16, error));
        QCOMPARE(error,
                 QString("Parse error at line 0, column 0:\nthe document is larger than 268435456 bytes."));
    }

    void tooLargeToReadBackIsRefused()
    {
        // One unit past what a reader accepts (two bytes a unit, plus the byte-order mark): no
        // file that could never be opened again.
        const auto oversized = [](int, QString& text) { text.fill(u'a', CGTFile::MaxDocumentBytes / 2); };
        QVERIFY(CGTFile::ZipUtf16(1, oversized).isEmpty());
        // A small document through the same call is not refused, so the empty result above comes
        // from the size alone.
        QVERIFY(!CGTFile::ZipUtf16(1, [](int, QString& text) { text = "<GTFile/>"; }).isEmpty());
    }

    void unreadableDevice()
    {
        CGTFile file("1.0");
        QString error;
        // A null device and a QBuffer never opened must both fail with the same message.
        QVERIFY(!file.Read(nullptr, gtFileZipUtf16, error));
        QCOMPARE(error, QString("Parse error at line 0, column 0:\nthe file cannot be read."));
        QBuffer closed;
        QVERIFY(!file.Read(&closed, gtFileHexUtf16, error));
        QCOMPARE(error, QString("Parse error at line 0, column 0:\nthe file cannot be read."));
    }

    void writeReportsFailure()
    {
        CGTFile file("1.0");
        file.Init();
        // A null device, then one opened only for reading, must both fail the write.
        QVERIFY(!file.Write(nullptr, gtFileZipUtf16));
        QBuffer readOnly;
        readOnly.open(QIODevice::ReadOnly);
        QVERIFY(!file.Write(&readOnly, gtFileZipUtf16));

        // A device that takes only part of what it is given.
        class CShortDevice : public QIODevice
        {
        protected:
            qint64 readData(char*, qint64) override { return -1; }
            // Each call accepts at most 8 bytes, so Write has to notice that the device took less
            // than it was given.
            qint64 writeData(const char*, qint64 len) override { return len > 8 ? 8 : len; }
        } shortDevice;
        shortDevice.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        QVERIFY(!file.Write(&shortDevice, gtFileHexUtf16));
    }

    void writeFileIsAtomic()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("show.vk2");
        CGTFile file("1.0");
        Build(file);
        QVERIFY(file.WriteFile(path, gtFileZipUtf16));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The saved file holds exactly the bytes a write to memory produces.
        QCOMPARE(saved.readAll(), Written(file, gtFileZipUtf16));
        saved.close();

        // A save that cannot happen reports it and leaves nothing behind.
        QVERIFY(!file.WriteFile(dir.filePath("missing/show.vk2"), gtFileZipUtf16));
        // The directory's own path cannot be replaced by a file, so this save fails too.
        QVERIFY(!file.WriteFile(dir.path(), gtFileZipUtf16));
        // After two failed saves the directory holds the first file alone, with no temporary left
        // behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{"show.vk2"});
        // The earlier save is still whole after the failures.
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), Written(file, gtFileZipUtf16));
    }

    void seek()
    {
        CGTFile file("1.0");
        Build(file);
        CXmlElement* root = file.rootElement;
        // The root's parent is the DOM document, not an element, so the step up fails and the
        // cursor stays.
        QVERIFY(!file.Seek("..", -1)); // the root's parent is the document
        QCOMPARE(file.curElement, root);
        // Index 2 asks for a third A among two: the seek fails and the cursor does not move.
        QVERIFY(!file.Seek("A", 2));
        QCOMPARE(file.curElement, root);
        QVERIFY(!file.Seek("Z"));
        // Both -1 and 0 lead to the first A.
        QVERIFY(file.Seek("A", -1));
        QCOMPARE(file.curElement, root->child(0));
        file.curElement = root;
        QVERIFY(file.Seek("A", 0));
        QCOMPARE(file.curElement, root->child(0));
        QVERIFY(file.Seek(".."));
        QVERIFY(file.Seek("A", 1));
        QVERIFY(file.Seek("B"));
        QVERIFY(file.Seek("..") && file.Seek(".."));
        QCOMPARE(file.curElement, root);

        // One pass over a list.
        int n = -1, seen = 0;
        // Seek finds the first match, SeekNext the next sibling of the same tag; n counts 0 then
        // 1, checking the order.
        for (bool more = file.Seek("A"); more; more = file.SeekNext("A"))
            QVERIFY(file.GetParam("n", n) && n == seen++);
        QCOMPARE(seen, 2);
        // When SeekNext finds no more, the cursor is left on the last match, not moved back.
        QCOMPARE(file.curElement, root->child(1)); // the last one stays current
        QVERIFY(file.Seek("B"));
        QVERIFY(!file.SeekNext("B"));
        QCOMPARE(file.curElement, root->child(1)->child(0));

        // Remembered elements.
        file.curElement = root;
        // None of the remembered elements is set yet, so each seek fails and the cursor stays on
        // the root.
        QVERIFY(!file.SeekProperties() && !file.SeekModes() && !file.SeekChannel() && !file.SeekMemory());
        QCOMPARE(file.curElement, root);
        file.memElement = root->child(1);
        file.propertiesElement = root->child(0);
        QVERIFY(file.SeekMemory());
        QCOMPARE(file.curElement, root->child(1));
        QVERIFY(file.SeekProperties());
        QCOMPARE(file.curElement, root->child(0));

        // AddNode appends to the given parent, not to the cursor.
        CXmlElement* added = file.AddNode(root, "C");
        // AddNode makes the new element current even though it was added under the root.
        QCOMPARE(file.curElement, added);
        QCOMPARE(root->child(root->childCount() - 1), added);
        // With no parent, nothing is added and the cursor stays on the element added before.
        QVERIFY(!file.AddNode(nullptr, "D"));
        QCOMPARE(file.curElement, added);
    }

    void params_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<qint64>("asLong");
        QTest::addColumn<int>("asByte");
        QTest::addColumn<bool>("asBool");
        // Columns: the attribute text, then what GetParam gives as int, qint64, uchar and bool.
        QTest::newRow("number") << "42" << 42 << qint64(42) << 42 << true;
        QTest::newRow("not a number") << "abc" << 0 << qint64(0) << 0 << false;
        QTest::newRow("empty") << "" << 0 << qint64(0) << 0 << false;
        QTest::newRow("fraction") << "1.5" << 0 << qint64(0) << 0 << false;
        // As a byte, -1 wraps to 255; "300" wraps to 300 - 256 = 44.
        QTest::newRow("negative") << "-1" << -1 << qint64(-1) << 255 << true;
        QTest::newRow("byte wraps") << "300" << 300 << qint64(300) << 44 << true;
        // Too large for an int: the int, byte and bool reads give 0 and false, while the 64-bit
        // read keeps the value.
        QTest::newRow("past 32 bits") << "4294967297" << 0 << qint64(4294967297) << 0 << false;
        // The bool read is true for a nonzero int and false for zero, as the rows above show.
        QTest::newRow("zero") << "0" << 0 << qint64(0) << 0 << false;
    }

    void params()
    {
        QFETCH(QString, text);
        QFETCH(int, asInt);
        QFETCH(qint64, asLong);
        QFETCH(int, asByte);
        QFETCH(bool, asBool);
        CGTFile file("1.0");
        file.Init();
        file.AddParam("v", text);
        // The starting values differ from every expected one, so each comparison proves GetParam
        // wrote the variable.
        int i = 7;
        qint64 l = 7;
        long sl = 7;
        uchar b = 7;
        // Starting from the opposite of the expected bool proves GetParam stored it.
        bool f = !asBool;
        QVERIFY(file.GetParam("v", i) && file.GetParam("v", l) && file.GetParam("v", sl) &&
                file.GetParam("v", b) && file.GetParam("v", f));
        QCOMPARE(i, asInt);
        QCOMPARE(l, asLong);
        QCOMPARE(qint64(sl), asLong);
        QCOMPARE(int(b), asByte);
        QCOMPARE(f, asBool);
    }

    void missingParamKeepsValue()
    {
        CGTFile file("1.0");
        int i = 7;
        QVERIFY(!file.GetParam("v", i)); // no document at all
        // Before Init there is no element to write to, so nothing happens.
        file.AddParam("v", 1);           // nowhere to go: ignored
        file.Init();
        qint64 l = 7;
        uchar b = 7;
        bool f = true;
        QString s = "keep";
        QColor c(1, 2, 3);
        // After Init the root holds no "v": each GetParam fails and leaves its variable as it was.
        QVERIFY(!file.GetParam("v", i) && !file.GetParam("v", l) && !file.GetParam("v", b));
        QVERIFY(!file.GetParam("v", f) && !file.GetParam("v", s) && !file.GetParam("v", c));
        QCOMPARE(i, 7);
        QCOMPARE(l, qint64(7));
        QCOMPARE(int(b), 7);
        QVERIFY(f);
        QCOMPARE(s, QString("keep"));
        QCOMPARE(c, QColor(1, 2, 3));
    }

    void paramEncodings()
    {
        CGTFile file("1.0");
        file.Init();
        QString text;
        auto written = [&](const char* name)
        {
            file.GetParam(name, text);
            return text;
        };
        // Written as a 32-bit signed int: 2^32 + 1 keeps its low 32 bits, which read as 1.
        file.AddParam("l64", qint64(4294967297LL)); // 2^32 + 1
        QCOMPARE(written("l64"), QString("1"));
        // 4294967295 is 0xFFFFFFFF, whose low 32 bits read as -1 when signed.
        file.AddParam("long", long(4294967295LL));
        QCOMPARE(written("long"), QString("-1"));
        file.AddParam("byte", uchar(255));
        QCOMPARE(written("byte"), QString("255"));
        file.AddParam("flag", false);
        QCOMPARE(written("flag"), QString("0"));
        file.AddParam("flag", true); // replaces
        QCOMPARE(written("flag"), QString("1"));
        // A second "flag" replaces the first, so the root holds Version and four attributes, not
        // five.
        QCOMPARE(file.curElement->attributeCount(), 5); // Version and four
        file.AddParam("lit", "GTScene");
        QCOMPARE(written("lit"), QString("GTScene"));

        file.AddParam("col", QColor(10, 20, 30, 40));
        // Red + green × 256 + blue × 65536: 10 + 5120 + 1966080 = 1971210; alpha is not stored.
        QCOMPARE(written("col"), QString::number(10 + 20 * 256 + 30 * 65536));
        QColor c;
        QVERIFY(file.GetParam("col", c));
        // The colour comes back opaque, alpha 255, whatever alpha it had when written.
        QCOMPARE(c, QColor(10, 20, 30, 255));
        QCOMPARE(CGTFile::colorValue(QColor(255, 255, 255)), 0xFFFFFF);
        // -1 has all bits set, so each of the low three bytes is 255, giving white.
        QCOMPARE(CGTFile::colorFromValue(-1), QColor(255, 255, 255, 255));
        // The lowest byte is red: 4, 3, 2; the top byte, 0x01, is ignored.
        QCOMPARE(CGTFile::colorFromValue(0x1020304), QColor(4, 3, 2, 255));
    }

    void writeMatrix()
    {
        CGTFile file("1.0");
        file.Init();
        file.AddNode(file.rootElement, "GTLibrary");
        CXmlElement* library = file.curElement;
        // WriteMatrix adds a GTMatrix child under the current element, makes it current and stores
        // both sizes as attributes.
        file.WriteMatrix(8, 4);
        QCOMPARE(file.curElement->parent(), library);
        QCOMPARE(file.curElement->tag(), QString("GTMatrix"));
        QCOMPARE(*file.curElement->attribute("GTMatrixSizeX"), QString("8"));
        QCOMPARE(*file.curElement->attribute("GTMatrixSizeY"), QString("4"));
    }

    void boolBuffer()
    {
        bool flags[512] = {};
        flags[0] = flags[511] = true;
        QString text = "old";
        // One character per flag, "1" or "0", replacing whatever the text held before.
        CGTFile::WriteBoolBuffer(flags, text);
        QCOMPARE(text.size(), 512);
        QCOMPARE(text, "1" + QString(510, u'0') + "1");

        bool back[512];
        std::fill(back, back + 512, true);
        // "0" and "x" both read as false, "1" as true; entries past the text's end keep their
        // values.
        CGTFile::ReadBoolBuffer(back, "0x1");
        QVERIFY(!back[0] && !back[1] && back[2] && back[3] && back[511]);
        // Only the first 512 characters are read.
        CGTFile::ReadBoolBuffer(back, QString(600, u'0')); // the rest past 512 is ignored
        QVERIFY(std::none_of(back, back + 512, [](bool b) { return b; }));
    }

    void dmxBuffer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("levels");
        // Each level is three decimal digits: "001", "255", "000".
        QTest::newRow("groups") << "001255000" << QByteArray("\x01\xff\x00", 3);
        QTest::newRow("trailing digit ignored") << "0012551" << QByteArray("\x01\xff", 2);
        // A group that is no number gives 0: "0x1" and "abc" both read as 0, "007" as 7.
        QTest::newRow("not a number") << "0x1abc007" << QByteArray("\x00\x00\x07", 3);
        // 999 is cut to its low 8 bits: 999 - 3 × 256 = 231, 0xE7.
        QTest::newRow("cut to 8 bits") << "999" << QByteArray("\xe7", 1);
        QTest::newRow("empty") << "" << QByteArray();
        QTest::newRow("too short") << "12" << QByteArray();
    }

    void dmxBuffer()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, levels);
        QByteArray got("old");
        CGTFile::ReadDmxBuffer(got, text);
        QCOMPARE(got, levels);
        // Only texts made of whole, valid three-digit groups write back to the same text.
        if (text.size() % 3 == 0 && !text.contains('x') && text != "999")
        {
            QString written = "old";
            CGTFile::WriteDmxBuffer(levels, written);
            QCOMPARE(written, text);
        }
    }

    void intBuffer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<bool>("writesBack");
        // Values separated by "|", with no bar before the first or after the last.
        QTest::newRow("three") << "3|-1|12" << QList<int>{3, -1, 12} << true;
        QTest::newRow("one") << "5" << QList<int>{5} << true;
        QTest::newRow("extremes") << "0|-2147483648|2147483647|-10" << QList<int>{0, INT_MIN, INT_MAX, -10}
                                  << true;
        // An empty text is one empty part, read as a single 0.
        QTest::newRow("empty text") << "" << QList<int>{0} << false;
        QTest::newRow("empty part") << "1||2" << QList<int>{1, 0, 2} << false;
        QTest::newRow("trailing bar") << "4|" << QList<int>{4, 0} << false;
        // No number, an overflowing number and "-0" each read as 0; the last would write back as
        // "0", so no row of this kind writes back.
        QTest::newRow("junk") << "a|99999999999|-0" << QList<int>{0, 0, 0} << false;
    }

    void intBuffer()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, values);
        QFETCH(bool, writesBack);
        // got starts with other values so the test shows ReadIntBuffer replaces the list, not
        // appends to it.
        QList<int> got{9, 9};
        CGTFile::ReadIntBuffer(got, text);
        QCOMPARE(got, values);
        if (writesBack)
        {
            QString written = "old";
            CGTFile::WriteIntBuffer(values, written);
            QCOMPARE(written, text);
        }
        QString empty = "old";
        // An empty list writes an empty text, replacing "old".
        CGTFile::WriteIntBuffer({}, empty);
        QVERIFY(empty.isEmpty());
    }

    void compressedDmxBuffer_data()
    {
        QTest::addColumn<QByteArray>("levels");
        QByteArray ramp(512, 0);
        // Multiplying by 7 makes the levels vary, wrapping at 256.
        for (int i = 0; i < 512; ++i)
            ramp[i] = char(i * 7);
        QTest::newRow("ramp") << ramp;
        QTest::newRow("one byte") << QByteArray(1, '\xff');
        QTest::newRow("zeros") << QByteArray(512, 0);
        QTest::newRow("empty") << QByteArray();
        // Find both parities of the compressed length.
        for (int n = 1; n < 40; ++n)
        {
            QByteArray levels(n, 0);
            for (int i = 0; i < n; ++i)
                levels[i] = char(i * 37 + 11);
            QTest::newRow(qPrintable(QString("odd-even %1").arg(n))) << levels;
        }
    }

    void compressedDmxBuffer()
    {
        QFETCH(QByteArray, levels);
        QString text = "old";
        CGTFile::WriteCompressedDmxBuffer(levels, text);
        const QByteArray packed = qCompress(levels);
        // The qCompress bytes are packed two to a unit, plus one unit: 11 bytes give 6 units and
        // 12 bytes give 7.
        QCOMPARE(text.size(), packed.size() / 2 + 1);
        // Even byte positions are the low half of a unit, odd ones the high half.
        for (int i = 0; i < packed.size(); ++i)
            QCOMPARE(quint8(i % 2 ? text[i / 2].unicode() >> 8 : text[i / 2].unicode() & 0xFF),
                     quint8(packed[i]));
        // With an even byte count the extra last unit is 0; with an odd one its high half is 0 and
        // its low half holds the last byte.
        if (packed.size() % 2 == 0)
            QCOMPARE(text.back().unicode(), char16_t(0));
        else
            QCOMPARE(text.back().unicode() >> 8, 0);

        QByteArray back("old");
        // Reading the text back gives the levels exactly and replaces "old".
        QVERIFY(CGTFile::ReadCompressedDmxBuffer(back, text));
        QCOMPARE(back, levels);
    }

    void damagedCompressedDmxBuffer_data()
    {
        QTest::addColumn<QString>("text");
        QString huge;
        CGTFile::WriteCompressedDmxBuffer(QByteArray(64, 'x'), huge);
        // The first unit holds the first two bytes of qCompress's big-endian length; setting both
        // to 0xFF declares at least 0xFFFF0000 bytes.
        huge[0] = QChar(char16_t(0xFFFF)); // declared length 0xFFFF....
        QTest::newRow("declares 4 GiB") << huge;
        QString cut;
        CGTFile::WriteCompressedDmxBuffer(QByteArray(300, 'x'), cut);
        // Dropping the last 4 units removes the stream's last 8 bytes.
        QTest::newRow("cut short") << cut.left(cut.size() - 4);
        QTest::newRow("empty") << QString();
        QTest::newRow("garbage") << QString("not compressed at all");
    }

    void damagedCompressedDmxBuffer()
    {
        QFETCH(QString, text);
        QByteArray levels("old");
        QVERIFY(!CGTFile::ReadCompressedDmxBuffer(levels, text));
        // A failed read leaves the levels empty, not holding what they held before.
        QVERIFY(levels.isEmpty());
    }
};

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestDocumentCodec)
#include "tst_documentcodec.moc"
