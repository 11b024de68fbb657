/*
 * Tests the request scanner, the request reader and the snapshot writer on bytes alone. CSPScanner
 * cuts whole JSON values out of a byte stream, ReadRequest turns one value into an SPRequest, and
 * WriteSnapshot serialises scene and program lists together with colour and command state. Every
 * scanner case runs twice through Scan: once as a single chunk and once a byte at a time. Request
 * cases check the kind of result and, when a request is read, the fields of the record of its typ.
 * Snapshot cases compare the written bytes exactly.
 */
#include "Common/SmartPhones/spmessages.h"

#include <QTest>

#include <string>

namespace
{
// JSON written with single quotes, for legibility.
QByteArray J(const char* text)
{
    // Every single quote becomes a double quote, so `{'typ':1}` gives `{"typ":1}`; text that needs
    // a real single quote cannot be written this way.
    return QByteArray(text).replace('\'', '"');
}

// Feeds the chunks one after another and collects every value; the status after the last chunk.
CSPScanner::Status Scan(const QList<QByteArray>& chunks, QStringList& values)
{
    CSPScanner scanner;
    CSPScanner::Status status = CSPScanner::Incomplete;
    for (const QByteArray& chunk : chunks)
    {
        const char* p = chunk.constData();
        const char* const end = p + chunk.size();
        // One chunk can hold several values, so Feed is called again after each Complete until the
        // chunk is used up. The loop relies on Feed moving p past the bytes it took. Incomplete
        // ends the chunk, and the scanner keeps the partial value for the next one.
        do
        {
            status = scanner.Feed(p, end);
            if (status == CSPScanner::Complete)
                values << QString::fromStdString(scanner.Value());
        } while (status == CSPScanner::Complete && p < end);
        // After Malformed no later chunk is fed, so the returned status stays Malformed and values
        // holds only what came before the bad byte.
        if (status == CSPScanner::Malformed)
            break;
    }
    return status;
}

// One chunk per byte: "{}" becomes "{" and "}", which puts a chunk boundary at every possible cut.
QList<QByteArray> Bytewise(const QByteArray& bytes)
{
    QList<QByteArray> chunks;
    for (char c : bytes)
        chunks << QByteArray(1, c);
    return chunks;
}
} // namespace

// The request scanner and reader, and the snapshot writer, without a socket.
class TestSPMessages : public QObject
{
    Q_OBJECT

private slots:
    void scanner_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("status");
        // Plain ints because the status column is an int; Scan's result is cast to int before it
        // is compared.
        const int incomplete = CSPScanner::Incomplete, complete = CSPScanner::Complete,
                  malformed = CSPScanner::Malformed;
        // A value is taken with its last byte, without waiting for another.
        QTest::newRow("object, nothing after") << QByteArray("{}") << QStringList{"{}"} << complete;
        // Two values in one chunk both come out, through the repeated Feed in Scan.
        QTest::newRow("back to back")
            << J("{'typ':1}{'typ':2}") << QStringList{J("{'typ':1}"), J("{'typ':2}")} << complete;
        // Whitespace around values is skipped and is not part of them. The trailing "\n" leaves
        // the scanner waiting for a next value, hence Incomplete.
        QTest::newRow("whitespace between")
            << QByteArray(" {\"a\":[1,2]} \r\n\t{}\n") << QStringList{J("{'a':[1,2]}"), "{}"} << incomplete;
        // An escaped quote or backslash does not end the string, and brackets inside it are not
        // counted. The trailing space keeps the status Incomplete.
        QTest::newRow("brackets and quotes in a string")
            << QByteArray("{\"n\":\"a}]\\\"{\\\\\"} ") << QStringList{"{\"n\":\"a}]\\\"{\\\\\"}"}
            << incomplete;
        // A value cut in the middle yields nothing yet and is not an error.
        QTest::newRow("cut inside a value") << J("{'typ':4,'content':{") << QStringList{} << incomplete;
        QTest::newRow("literal ends when spelled") << QByteArray("true") << QStringList{"true"} << complete;
        // A bare number could go on: it ends at the next byte, which starts the next value.
        QTest::newRow("number waits for a delimiter") << QByteArray("-12") << QStringList{} << incomplete;
        // The '{' that ends "12" is not lost: it starts the second value.
        QTest::newRow("number then object") << QByteArray("12{}") << QStringList{"12", "{}"} << complete;
        // A top-level string ends at its first unescaped quote, with no delimiter needed.
        QTest::newRow("top-level string")
            << QByteArray("\"x\\\"y\"") << QStringList{"\"x\\\"y\""} << complete;
        // The value before the garbage is still delivered; the 'h' then makes the stream
        // Malformed.
        QTest::newRow("garbage") << QByteArray("{} hello") << QStringList{"{}"} << malformed;
        // A closer with nothing open is rejected at once.
        QTest::newRow("closing first") << QByteArray("}") << QStringList{} << malformed;
        // Sixteen levels of nesting are accepted.
        QTest::newRow("16 levels") << QByteArray(16, '[') + QByteArray(16, ']')
                                   << QStringList{QString(16, '[') + QString(16, ']')} << complete;
        // The seventeenth opener is rejected straight away, without waiting for any closer.
        QTest::newRow("17 levels") << QByteArray(17, '[') << QStringList{} << malformed;
        // Depth is counted over the whole value, not per branch.
        QTest::newRow("depth comes back down")
            << QByteArray("[[[]],[[]]]") << QStringList{"[[[]],[[]]]"} << complete;
        // Two quotes around kMaxValueSize - 2 letters make a value of exactly kMaxValueSize bytes,
        // the largest accepted.
        const QByteArray largest = "\"" + QByteArray(CSPScanner::kMaxValueSize - 2, 'a') + "\"";
        QTest::newRow("64 KiB") << largest << QStringList{QString::fromLatin1(largest)} << complete;
        // This value is kMaxValueSize + 4 bytes long and is refused even though it is well formed.
        QTest::newRow("over 64 KiB") << "[\"" + QByteArray(CSPScanner::kMaxValueSize, 'a') + "\"]"
                                     << QStringList{} << malformed;
        // A number that never meets a delimiter cannot grow without bound: past the limit it turns
        // Malformed instead of staying Incomplete.
        QTest::newRow("long number") << QByteArray(CSPScanner::kMaxValueSize + 1, '1') << QStringList{}
                                     << malformed;
    }

    void scanner()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, values);
        QFETCH(int, status);
        // Whole, then one byte at a time: the cuts do not depend on how the bytes arrive.
        for (const QList<QByteArray>& chunks : {QList<QByteArray>{bytes}, Bytewise(bytes)})
        {
            QStringList found;
            // Scan's status is compared as an int to match the column.
            QCOMPARE(int(Scan(chunks, found)), status);
            QCOMPARE(found, values);
        }
    }

    // Once Malformed, the scanner refuses even good bytes until Reset. After Reset, the same two
    // bytes scan as "{}".
    void scannerStaysBroken()
    {
        CSPScanner scanner;
        const QByteArray bad = "x{}";
        const char* p = bad.constData();
        QCOMPARE(scanner.Feed(p, p + bad.size()), CSPScanner::Malformed);
        // q points past the 'x', at the "{}" part.
        const char* q = bad.constData() + 1;
        QCOMPARE(scanner.Feed(q, q + 2), CSPScanner::Malformed);
        scanner.Reset();
        QCOMPARE(scanner.Feed(q, q + 2), CSPScanner::Complete);
        QCOMPARE(scanner.Value(), std::string("{}"));
    }

    void readRequest_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("typ");
        // The fields of the record of that kind, in declaration order.
        QTest::addColumn<QList<int>>("fields");
        const int request = int(SPRead::Request), dropped = int(SPRead::Dropped),
                  malformed = int(SPRead::Malformed);
        // With no typ and no content, the object reads as a scene request with id 0 and s false.
        QTest::newRow("empty object stops scene 0") << QByteArray("{}") << request << 0 << QList<int>{0, 0};
        QTest::newRow("scene") << J("{'typ':0,'content':{'id':3,'s':true}}") << request << 0
                               << QList<int>{3, 1};
        // Key order does not matter, and unknown keys such as 'extra' are ignored.
        QTest::newRow("program") << J("{'content':{'s':true,'id':7},'typ':1,'extra':[1]}") << request << 1
                                 << QList<int>{7, 1};
        QTest::newRow("colour")
            << J("{'typ':2,'content':{'rgbw':true,'s':true,'color':{'r':1,'g':2,'b':3,'w':4}}}") << request
            << 2 << QList<int>{1, 1, 1, 2, 3, 4};
        // Without a colour object, r, g, b and w stay 0.
        QTest::newRow("colour without colour object")
            << J("{'typ':2,'content':{'s':true}}") << request << 2 << QList<int>{0, 1, 0, 0, 0, 0};
        // Components are clamped to 0..255: r 300 gives 255, g -5 gives 0 and w 2147483647 gives
        // 255. rgbw and s, being absent, are 0.
        QTest::newRow("colour clamped")
            << J("{'typ':2,'content':{'color':{'r':300,'g':-5,'b':255,'w':2147483647}}}") << request << 2
            << QList<int>{0, 0, 255, 0, 255, 255};
        // Booleans show as 1 in the int list. The order is bo, next, prev, white, hold, dim,
        // speed.
        QTest::newRow("command") << J("{'typ':3,'content':{'bo':true,'next':true,'prev':true,'white':true,"
                                      "'hold':true,'dim':80,'speed':20}}")
                                 << request << 3 << QList<int>{1, 1, 1, 1, 1, 80, 20};
        // With no content at all, every command field, dim and speed included, reads as 0.
        QTest::newRow("command, missing keys")
            << J("{'typ':3}") << request << 3 << QList<int>{0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("dmx") << J("{'typ':4,'content':{'chan':511,'univ':1,'level':255,'s':true}}") << request
                             << 4 << QList<int>{511, 1, 255, 1};
        // The reader passes DMX values on as they are; the main window judges them against the show.
        QTest::newRow("dmx out of range passed on")
            << J("{'typ':4,'content':{'chan':-1,'univ':99,'level':256}}") << request << 4
            << QList<int>{-1, 99, 256, 0};
        // With a duplicate key the last one wins: typ 0 makes it a scene request and id becomes 2.
        // s stays 0 because content has no s.
        QTest::newRow("last of two keys counts")
            << J("{'typ':1,'typ':0,'content':{'id':1,'id':2}}") << request << 0 << QList<int>{2, 0};
        // Both 32-bit ends are read exactly. The minimum is written as -2147483647 - 1 because the
        // literal 2147483648 does not fit an int before it is negated.
        QTest::newRow("32-bit ends") << J("{'typ':4,'content':{'chan':-2147483648,'univ':2147483647}}")
                                     << request << 4 << QList<int>{-2147483647 - 1, 2147483647, 0, 0};

        // Well-formed JSON that makes no usable request gives Dropped, not Malformed: a typ
        // outside 0..4 is one such case.
        QTest::newRow("kind 5") << J("{'typ':5,'content':{}}") << dropped << 0 << QList<int>{};
        QTest::newRow("kind -1") << J("{'typ':-1}") << dropped << 0 << QList<int>{};
        // A field of the wrong JSON type drops the whole request: s must be a boolean and id a
        // number.
        QTest::newRow("s as a number") << J("{'content':{'s':1}}") << dropped << 0 << QList<int>{};
        QTest::newRow("id as a string") << J("{'content':{'id':'3'}}") << dropped << 0 << QList<int>{};
        // Only integers are accepted: a fraction and an exponent are both dropped, even though 5e1
        // is whole.
        QTest::newRow("fraction") << J("{'typ':3,'content':{'dim':50.5}}") << dropped << 0 << QList<int>{};
        QTest::newRow("exponent") << J("{'typ':3,'content':{'dim':5e1}}") << dropped << 0 << QList<int>{};
        QTest::newRow("content not an object") << J("{'typ':0,'content':[]}") << dropped << 0 << QList<int>{};
        QTest::newRow("colour not an object")
            << J("{'typ':2,'content':{'color':1}}") << dropped << 0 << QList<int>{};
        QTest::newRow("typ null") << J("{'typ':null}") << dropped << 0 << QList<int>{};
        // Values that do not fit a 32-bit int are dropped: 4294967296 is 2^32, 2147483648 is one
        // above the maximum and -2147483649 is one below the minimum.
        QTest::newRow("beyond 32 bits")
            << J("{'typ':4,'content':{'chan':4294967296}}") << dropped << 0 << QList<int>{};
        QTest::newRow("just beyond int") << J("{'typ':2147483648}") << dropped << 0 << QList<int>{};
        QTest::newRow("below int") << J("{'typ':-2147483649}") << dropped << 0 << QList<int>{};
        QTest::newRow("beyond 64 bits")
            << J("{'typ':99999999999999999999999}") << dropped << 0 << QList<int>{};
        // The top level must be an object; an array or a bare number is dropped.
        QTest::newRow("array") << QByteArray("[1,2]") << dropped << 0 << QList<int>{};
        QTest::newRow("number") << QByteArray("3") << dropped << 0 << QList<int>{};
        // Invalid JSON gives Malformed, which is kept apart from Dropped.
        QTest::newRow("not JSON") << J("{'typ':}") << malformed << 0 << QList<int>{};
        // \q is not a JSON escape.
        QTest::newRow("bad escape") << J("{'\\q':1}") << malformed << 0 << QList<int>{};
    }

    void readRequest()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, result);
        QFETCH(int, typ);
        QFETCH(QList<int>, fields);
        SPRequest request;
        // typ is preset to 77, so a result other than Request can prove the record was left as it
        // was.
        request.typ = 77;
        QCOMPARE(int(ReadRequest(bytes.toStdString(), request)), result);
        if (result != int(SPRead::Request))
        {
            QCOMPARE(request.typ, 77); // untouched
            return;
        }
        QCOMPARE(request.typ, typ);
        QList<int> read;
        // Only the record of the kind that was read is compared, with booleans converted to 0 or
        // 1.
        switch (typ)
        {
        case 0:
            read = {request.scene.id, request.scene.s};
            // A scene request carries only id and s, so name and l stay empty and zero.
            QVERIFY(request.scene.name.isEmpty() && request.scene.l == 0);
            break;
        case 1:
            read = {request.prog.id, request.prog.s};
            break;
        case 2:
            read = {request.color.rgbw, request.color.s, request.color.r,
                    request.color.g,    request.color.b, request.color.w};
            break;
        case 3:
            read = {request.command.bo,   request.command.next, request.command.prev, request.command.white,
                    request.command.hold, request.command.dim,  request.command.speed};
            break;
        case 4:
            read = {request.dmx.chan, request.dmx.univ, request.dmx.level, request.dmx.s};
            break;
        }
        QCOMPARE(read, fields);
    }

    void snapshot_data()
    {
        QTest::addColumn<QList<Scene>>("scenes");
        QTest::addColumn<QList<Prog>>("programs");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QByteArray>("expected");
        // Keys come out in alphabetical order at every level (clr, cmd, prg, scn; b, g, r, w). The
        // default command has dim 50 and speed 50, and empty lists give empty arrays.
        QTest::newRow("defaults, empty lists")
            << QList<Scene>{} << QList<Prog>{} << false
            << J("{'clr':{'content':{'color':{'b':0,'g':0,'r':0,'w':0},'rgbw':false,'s':false},'typ':2},"
                 "'cmd':{'content':{'bo':false,'dim':50,'hold':false,'next':false,'prev':false,"
                 "'speed':50,'white':false},'typ':3},'prg':{'content':[],'typ':1},"
                 "'scn':{'content':[],'typ':0}}");
        // Accented names as raw UTF-8; control characters escaped.
        QTest::newRow("entries")
            << QList<Scene>{{QString("Soirée").toUtf8(), 0, 0, true},
                            {QByteArray("a\"b\\c\td\x01"), 4, 3, false}}
            << QList<Prog>{{QByteArray("P"), 2, 1, true}} << true
            << J("{'clr':{'content':{'color':{'b':3,'g':2,'r':1,'w':255},'rgbw':true,'s':true},'typ':2},"
                 "'cmd':{'content':{'bo':true,'dim':0,'hold':true,'next':true,'prev':false,"
                 "'speed':100,'white':true},'typ':3},"
                 "'prg':{'content':[{'id':2,'l':1,'n':'P','s':true}],'typ':1},"
                 "'scn':{'content':[{'id':0,'l':0,'n':'Soir\xc3\xa9"
                 "e','s':true},{'id':4,'l':3,'n':'") +
                   "a\\\"b\\\\c\\td\\u0001" + J("','s':false}],'typ':0}}");
    }

    void snapshot()
    {
        QFETCH(QList<Scene>, scenes);
        QFETCH(QList<Prog>, programs);
        QFETCH(bool, changed);
        QFETCH(QByteArray, expected);
        Color color;
        Command command;
        if (changed)
        {
            // The field order is Color{rgbw, s, r, g, b, w} and Command{bo, next, prev, white,
            // hold, dim, speed}, as the expected text of the "entries" row shows.
            color = Color{true, true, 1, 2, 3, 255};
            command = Command{true, true, false, true, true, 0, 100};
        }
        // WriteSnapshot returns a std::string, which is compared byte for byte.
        const QByteArray written = QByteArray::fromStdString(WriteSnapshot(scenes, programs, color, command));
        QCOMPARE(written, expected);
    }
};

QTEST_MAIN(TestSPMessages)
#include "tst_spmessages.moc"
