/*
 * Tests the XML tree: the document builds and writes elements, the reader parses text into them,
 * and the element API walks the result. Most tests write with CXmlDocument::toString and read back
 * with setContent, so escaping is checked against the project's own reader rather than against
 * fixed text alone. Data-driven cases pair a *_data method that adds columns and rows with a test
 * method that takes each row through QFETCH. The reader is also used directly, to check error
 * positions and the caps on nesting depth and on the number of elements and attributes.
 */
#include "files/xmldocument.h"
#include "files/xmlelement.h"
#include "files/xmlreader.h"

#include <QtTest>

// Our XML tree: the writer's layout and escaping, and the tolerant reader.
class TestXmlTree : public QObject
{
    Q_OBJECT

    static QString AllUnits()
    {
        // Builds a string in which index i holds UTF-16 code unit i, from 0 to 0xFFFF, so nul,
        // every control, both surrogate ranges and the two final non-characters all appear.
        QString s(65536, Qt::Uninitialized);
        for (int i = 0; i < 65536; ++i)
            s[i] = QChar(char16_t(i));
        return s;
    }

private slots:
    // toString's argument is the number of spaces per nesting level. Elements with no children are
    // written self-closing, attributes stay in the order they were first set, and every line,
    // including the last, ends with a newline.
    void writerLayout()
    {
        CXmlDocument doc;
        CXmlElement* root = doc.setRoot("GTFile");
        root->setAttribute("Version", "1.0");
        CXmlElement* a = root->appendChild("A");
        a->setAttribute("z", "1");
        a->setAttribute("b", "2");
        a->setAttribute("z", "3"); // replaced in place, order kept
        a->appendChild("B");
        root->appendChild("C");
        QCOMPARE(doc.toString(1), QString("<GTFile Version=\"1.0\">\n"
                                          " <A z=\"3\" b=\"2\">\n"
                                          "  <B/>\n"
                                          " </A>\n"
                                          " <C/>\n"
                                          "</GTFile>\n"));
        QCOMPARE(doc.toString(4), QString("<GTFile Version=\"1.0\">\n"
                                          "    <A z=\"3\" b=\"2\">\n"
                                          "        <B/>\n"
                                          "    </A>\n"
                                          "    <C/>\n"
                                          "</GTFile>\n"));
    }

    // Each row gives an attribute value and its exact escaped form. The writer escapes the markup
    // characters and the double quote but leaves the apostrophe raw. It turns tab, newline and
    // carriage return into hex references, so a reader cannot mistake them for plain spaces. Nul,
    // lone or reversed surrogates and the two non-characters are also written as hex references,
    // while a well-formed pair and ordinary non-ASCII text stay raw.
    void escaping_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("markup") << QString("a<b>&\"c'") << QString("a&lt;b&gt;&amp;&quot;c'");
        QTest::newRow("white space") << QString("\t\n\r ") << QString("&#x9;&#xA;&#xD; ");
        QTest::newRow("nul") << QString(QChar(0)) << QString("&#x0;");
        QTest::newRow("lone high") << QString(QChar(0xD800)) + "x" << QString("&#xD800;x");
        QTest::newRow("lone low") << QString(QChar(0xDC00)) << QString("&#xDC00;");
        QTest::newRow("reversed pair")
            << QString(QChar(0xDC00)) + QChar(0xD800) << QString("&#xDC00;&#xD800;");
        QTest::newRow("pair") << QString::fromUtf8("\xF0\x9F\x92\xA1")
                              << QString::fromUtf8("\xF0\x9F\x92\xA1");
        QTest::newRow("non-characters")
            << QString(QChar(0xFFFE)) + QChar(0xFFFF) << QString("&#xFFFE;&#xFFFF;");
        QTest::newRow("accents") << QString::fromUtf8("Ã©µ") << QString::fromUtf8("Ã©µ");
    }

    // Checks the escaped text directly, then checks that a value written through a whole document
    // comes back unchanged from setContent.
    void escaping()
    {
        QFETCH(QString, value);
        QFETCH(QString, written);
        QString out;
        CXmlDocument::appendEscaped(out, value);
        QCOMPARE(out, written);

        CXmlDocument doc;
        doc.setRoot("R")->setAttribute("v", value);
        CXmlDocument back;
        QVERIFY(back.setContent(doc.toString(1)));
        QCOMPARE(*back.root()->attribute("v"), value);
    }

    // Puts every code unit into a single attribute. The whole range must be written, reparsed and
    // compared equal.
    void everyUnitRoundTrips()
    {
        CXmlDocument doc;
        doc.setRoot("R")->setAttribute("v", AllUnits());
        const QString text = doc.toString(1);
        // What the writer produces is valid UTF-16: it survives UTF-8 as well.
        QCOMPARE(QString::fromUtf8(text.toUtf8()), text);
        CXmlDocument back;
        QVERIFY(back.setContent(text));
        QCOMPARE(*back.root()->attribute("v"), AllUnits());
    }

    // The reader is more lenient than the writer. Raw nul, raw surrogates and raw controls are
    // kept exactly as they are, and whitespace is not normalized. References may name nul,
    // surrogates or 0xFFFF. The five predefined entities are expanded, and raw '>' and apostrophe
    // are accepted inside double quotes.
    void rawUnitsAndReferencesAreKept_data()
    {
        QTest::addColumn<QString>("attribute"); // as it stands between the quotes
        QTest::addColumn<QString>("value");
        const QChar nul(0), high(0xD800), low(0xDFFF);
        QTest::newRow("raw nul and surrogates")
            << QString("a") + nul + high + "b" + low << QString("a") + nul + high + "b" + low;
        QTest::newRow("raw controls kept as they are") << QString("\t\n\r\x01") << QString("\t\n\r\x01");
        QTest::newRow("decimal") << QString("&#65;&#0;&#55296;") << QString("A") + nul + high;
        QTest::newRow("hex either case")
            << QString("&#x41;&#xd800;&#xFFFF;") << QString("A") + high + QChar(0xFFFF);
        // One reference above 0xFFFF expands to a surrogate pair, two QChars.
        QTest::newRow("supplementary") << QString("&#x1F4A1;") << QString::fromUtf8("\xF0\x9F\x92\xA1");
        QTest::newRow("entities") << QString("&lt;&gt;&amp;&quot;&apos;") << QString("<>&\"'");
        QTest::newRow("raw markup characters") << QString("a>b'c") << QString("a>b'c");
        QTest::newRow("empty") << QString() << QString();
    }

    void rawUnitsAndReferencesAreKept()
    {
        QFETCH(QString, attribute);
        QFETCH(QString, value);
        CXmlDocument doc;
        QVERIFY(doc.setContent("<R v=\"" + attribute + "\"/>"));
        QCOMPARE(*doc.root()->attribute("v"), value);
    }

    // The reader skips the byte order mark, the XML declaration, a DOCTYPE with an internal
    // subset, comments, processing instructions, text and CDATA. It also accepts spaces around '='
    // and before '>'. Only elements and attributes remain, so the commented-out B is not counted
    // and the root has exactly two children.
    void skipsWhatCarriesNoData()
    {
        CXmlDocument doc;
        QString message;
        QVERIFY2(doc.setContent(QString(QChar(0xFEFF)) + "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
                                                         "<!DOCTYPE GTFile [ <!ELEMENT GTFile ANY> ]>\n"
                                                         "<!-- a comment -->\n"
                                                         "<GTFile a='1' b = \"2\">text<![CDATA[<x>]]>\n"
                                                         "  <A/><?pi x?><!-- <B/> --><C ></C>\n"
                                                         "</GTFile >\n<!-- after -->\n",
                                &message),
                 qPrintable(message));
        const CXmlElement* root = doc.root();
        QCOMPARE(root->tag(), QString("GTFile"));
        QCOMPARE(root->attributeCount(), 2);
        // Attribute indices follow document order, so index 1 is b.
        QCOMPARE(root->attributeName(1), QString("b"));
        QCOMPARE(root->attributeValue(1), QString("2"));
        QCOMPARE(root->childCount(), 2);
        QCOMPARE(root->child(0)->tag(), QString("A"));
        QCOMPARE(root->child(1)->tag(), QString("C"));
    }

    // The tag-filtered firstChild and nextSibling skip non-matching siblings, here the X elements.
    // childAt counts from zero among matching children only.
    void orderedIteration()
    {
        CXmlDocument doc;
        QVERIFY(doc.setContent("<R><S n='0'/><X/><S n='1'/><S n='2'/><X/></R>"));
        const CXmlElement* root = doc.root();
        QStringList seen;
        for (const CXmlElement* s = root->firstChild("S"); s; s = s->nextSibling("S"))
            seen << *s->attribute("n");
        QCOMPARE(seen, QStringList({"0", "1", "2"}));
        // The third S carries n='2'. A fourth S does not exist, so childAt returns null.
        QCOMPARE(root->childAt("S", 2)->attribute("n")->toInt(), 2);
        QVERIFY(!root->childAt("S", 3));
        QCOMPARE(root->firstChild()->nextSibling()->tag(), QString("X"));
        QVERIFY(!root->nextSibling());
        // child(4) is the last X, and its parent is the root itself. The root has no parent and no
        // sibling.
        QCOMPARE(root->child(4)->parent(), root);
        QVERIFY(!root->parent());
    }

    // Line and column are 1-based. Depending on the row, they point at the first character of the
    // offending token, at the end of the text, or just past a '<'. For example, in "<R a='1'
    // a='2'/>" the repeated a starts at column 10. In "<R a='12" the text ends after eight
    // characters, so the error is at column 9. Every bad reference is reported at its '&', column
    // 7.
    void errors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QString() << 1 << 1 << "no root element";
        QTest::newRow("white space only") << QString("\n  ") << 2 << 3 << "no root element";
        QTest::newRow("text first") << QString("x<R/>") << 1 << 1 << "text outside the root element";
        QTest::newRow("unclosed") << QString("<R>\n<A>\n</A>") << 3 << 5 << "element 'R' is not closed";
        QTest::newRow("mismatched") << QString("<R>\n  <A></B></R>") << 2 << 6 << "mismatched end tag 'B'";
        QTest::newRow("truncated value") << QString("<R a=\"12") << 1 << 9 << "in an attribute value";
        QTest::newRow("truncated tag") << QString("<R a=\"1\"") << 1 << 9 << "in a start tag";
        QTest::newRow("no value") << QString("<R a/>") << 1 << 5 << "expected '='";
        QTest::newRow("unquoted") << QString("<R a=1/>") << 1 << 6 << "expected a quoted attribute value";
        QTest::newRow("duplicate") << QString("<R a='1' a='2'/>") << 1 << 10 << "attribute 'a' redefined";
        QTest::newRow("bad decimal ref")
            << QString("<R a='&#12a;'/>") << 1 << 7 << "invalid character reference";
        QTest::newRow("empty ref") << QString("<R a='&#;'/>") << 1 << 7 << "invalid character reference";
        QTest::newRow("empty hex ref") << QString("<R a='&#x;'/>") << 1 << 7 << "invalid character reference";
        QTest::newRow("ref too large")
            << QString("<R a='&#x110000;'/>") << 1 << 7 << "invalid character reference";
        QTest::newRow("ref overflow")
            << QString("<R a='&#99999999999999999999;'/>") << 1 << 7 << "invalid character reference";
        QTest::newRow("ref unterminated") << QString("<R a='&#65") << 1 << 7 << "invalid character reference";
        QTest::newRow("unknown entity") << QString("<R a='&nbsp;'/>") << 1 << 7 << "unknown entity '&nbsp;'";
        QTest::newRow("bare ampersand") << QString("<R a='a & b'/>") << 1 << 9 << "invalid entity reference";
        QTest::newRow("second root") << QString("<R/>\n<S/>") << 2 << 1 << "extra content after the root";
        QTest::newRow("unterminated comment") << QString("<R><!-- x") << 1 << 10 << "in a comment";
        QTest::newRow("declaration inside")
            << QString("<R><!ELEMENT x></R>") << 1 << 4 << "unexpected markup declaration";
        QTest::newRow("no name") << QString("<R>< A/></R>") << 1 << 5 << "expected a name";
    }

    // Besides the error itself, a failed setContent must leave the document with no root. The root
    // set beforehand is discarded, not kept.
    void errors()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, message);
        CXmlReader reader;
        QVERIFY(!reader.parse(text));
        QVERIFY2(reader.errorString().contains(message), qPrintable(reader.errorString()));
        QCOMPARE(reader.errorLine(), line);
        QCOMPARE(reader.errorColumn(), column);

        CXmlDocument doc;
        doc.setRoot("Old");
        QVERIFY(!doc.setContent(text));
        QVERIFY(!doc.root());
    }

    // Exactly MaxDepth nested levels parse. The start tag that would open one more level fails,
    // whether or not the text would close it. Each "<a>" is three characters, so with the cap of
    // 256 that the message quotes, the extra tag begins at column 3 × 256 + 1 = 769.
    void nestingIsCapped()
    {
        const int max = CXmlReader::MaxDepth;
        CXmlReader reader;
        const QString ok = QString("<a>").repeated(max) + QString("</a>").repeated(max);
        QVERIFY(reader.parse(ok));
        // One level more, even unclosed and however deep, stops at the cap.
        QVERIFY(!reader.parse(QString("<a>").repeated(max + 1) + QString("</a>").repeated(max + 1)));
        QVERIFY(reader.errorString().contains("nested deeper than 256"));
        QCOMPARE(reader.errorColumn(), 3 * max + 1);
        // A million unclosed tags fail on depth as soon as the cap is passed. The error is not
        // reported at the end as an unclosed element.
        QVERIFY(!reader.parse(QString("<a>").repeated(1000000)));
        QVERIFY(reader.errorString().contains("nested deeper"));
    }

    void itemsAreCapped()
    {
        // Elements and attributes together; the count, not the text size, bounds the tree.
        CXmlReader reader(CXmlReader::MaxDepth, 5);
        QVERIFY(reader.parse("<R><a/><a/><a/><a/></R>"));
        QVERIFY(!reader.parse("<R x='1'><a/><a/><a/><a/></R>"));
        QCOMPARE(reader.errorString(), QString("the document holds more than 5 elements and attributes"));
        QCOMPARE(reader.errorColumn(), 22);
        // The default item cap is 8 << 20, or 8,388,608 elements and attributes.
        QCOMPARE(CXmlReader::MaxItems, qint64(8) << 20);
    }
};

// Runs the tests without a GUI application. The moc include that follows is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestXmlTree)
#include "tst_xmltree.moc"
