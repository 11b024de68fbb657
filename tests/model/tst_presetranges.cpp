// The range rules of an edited preset list, and the two drag records that carry presets and
// channel types between widgets (and possibly from another program).
#include "model/dragrecords.h"
#include "model/gtpreset.h"
#include "model/presetranges.h"

#include <QDataStream>
#include <QIODevice>
#include <QtTest>

namespace
{
// "0-99 100-199 200-255" <-> a preset list.
QList<CGTPreset*> Make(const QString& text)
{
    QList<CGTPreset*> presets;
    // Each space-separated token must be a start and an end joined by '-'. Doubled spaces are
    // skipped, and an empty text gives an empty list, which is how the rows that start from "" are
    // built.
    for (const QString& range : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    {
        // The presets are created on the heap and belong to the caller, which frees them with
        // qDeleteAll.
        auto* preset = new CGTPreset;
        const QStringList ends = range.split(QLatin1Char('-'));
        preset->ucDmxStart = uchar(ends[0].toInt());
        preset->ucDmxEnd = uchar(ends[1].toInt());
        // The default is set only after both ends are in place, so it comes from the final range.
        // rules() later checks that it still lies inside the range after each edit.
        preset->SetDefaultValue();
        presets.append(preset);
    }
    return presets;
}

// Writes the same "start-end" tokens that Make reads, so a list built from "0-99 100-199" prints
// back as that same text. This lets the tests compare whole lists as strings.
QString Text(const QList<CGTPreset*>& presets)
{
    QStringList ranges;
    for (const CGTPreset* preset : presets)
        ranges << QStringLiteral("%1-%2").arg(preset->ucDmxStart).arg(preset->ucDmxEnd);
    return ranges.join(QLatin1Char(' '));
}

// No preset inverted, ranges ascending and disjoint.
bool Ordered(const QList<CGTPreset*>& presets)
{
    // Gaps between ranges are allowed. Only an inverted range, or a start at or below the previous
    // end, fails: "0-9 20-29" passes and "0-9 9-20" does not. An empty list passes.
    for (int i = 0; i < presets.size(); ++i)
    {
        if (presets[i]->ucDmxStart > presets[i]->ucDmxEnd)
            return false;
        if (i > 0 && presets[i]->ucDmxStart <= presets[i - 1]->ucDmxEnd)
            return false;
    }
    return true;
}

// A solid red ARGB32 image of the requested size, used as the picture of the drag records. After a
// round trip only its size is compared.
QImage Picture(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}
} // namespace

class TestPresetRanges : public QObject
{
    Q_OBJECT

private slots:
    void rules_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("op");    // insert, start, end
        QTest::addColumn<int>("index");     // insertion index or preset typed into
        // A value of -1 means no remembered width. The new preset then takes a whole gap or part
        // of a neighbour. With a width w it takes w + 1 values, as 0-9 for 9.
        QTest::addColumn<int>("value");     // typed value, or the remembered width for an insert
        QTest::addColumn<QString>("after"); // "refused" when the insertion is refused
        QTest::addColumn<int>("newIndex");  // where the insertion landed (-1: not an insert)

        // An index of -1 appends. Into an empty list the new preset covers all of 0-255, or 0 up
        // to the width when one is given.
        QTest::newRow("first into empty") << ""
                                          << "insert" << -1 << -1 << "0-255" << 0;
        QTest::newRow("first into empty, width 9") << ""
                                                   << "insert" << -1 << 9 << "0-9" << 0;
        // Appending splits the last preset: 100-255 keeps 100-177 and the new preset gets 178-255.
        // With width 9 the new preset takes the top ten values, 246-255.
        QTest::newRow("append halves the top") << "100-255"
                                               << "insert" << -1 << -1 << "100-177 178-255" << 1;
        QTest::newRow("append with width 9") << "100-255"
                                             << "insert" << -1 << 9 << "100-245 246-255" << 1;
        QTest::newRow("append after a gap") << "0-99"
                                            << "insert" << -1 << -1 << "0-99 100-255" << 1;
        // A last preset with a single value has nothing to give, so the append is refused and the
        // list stays as it was. A two-value last preset still splits into 254-254 and 255-255.
        QTest::newRow("append on a single 255") << "0-254 255-255"
                                                << "insert" << -1 << -1 << "refused" << -1;
        QTest::newRow("append on 254-255") << "254-255"
                                           << "insert" << -1 << -1 << "254-254 255-255" << 1;
        // Inserting between two presets first uses the gap between them. With no gap, the next
        // preset gives its lower part: 100-199 gives 100-148 and keeps 149-199.
        QTest::newRow("gap filled") << "0-9 20-29"
                                    << "insert" << 1 << -1 << "0-9 10-19 20-29" << 1;
        QTest::newRow("next gives its bottom") << "0-99 100-199"
                                               << "insert" << 1 << -1 << "0-99 100-148 149-199" << 1;
        QTest::newRow("next gives w + 1") << "0-99 100-199"
                                          << "insert" << 1 << 4 << "0-99 100-104 105-199" << 1;
        QTest::newRow("two-value next split") << "0-99 100-101"
                                              << "insert" << 1 << -1 << "0-99 100-100 101-101" << 1;
        // When the next preset is down to one value, the previous one gives the upper half of its
        // range instead. 0-0 and 1-1 leave nothing to give, so that insertion is refused.
        QTest::newRow("prev gives its top") << "0-99 100-100"
                                            << "insert" << 1 << -1 << "0-49 50-99 100-100" << 1;
        QTest::newRow("between 0-0 and 1-1") << "0-0 1-1"
                                             << "insert" << 1 << -1 << "refused" << -1;
        // At index 0 the space below the first preset is used if there is any. Otherwise the first
        // preset is split, and the new preset gets 0-126 out of 0-255.
        QTest::newRow("bottom below a gap") << "50-255"
                                            << "insert" << 0 << -1 << "0-49 50-255" << 0;
        QTest::newRow("bottom halves") << "0-255"
                                       << "insert" << 0 << -1 << "0-126 127-255" << 0;
        QTest::newRow("bottom on 0-1") << "0-1"
                                       << "insert" << 0 << -1 << "0-0 1-1" << 0;
        QTest::newRow("bottom with width 9") << "0-255"
                                             << "insert" << 0 << 9 << "0-9 10-255" << 0;
        QTest::newRow("bottom on 0-0") << "0-0"
                                       << "insert" << 0 << -1 << "refused" << -1;

        // TypeStart moves earlier presets down so the list stays ordered, and each of them keeps
        // at least one value. Typing 50 into 200-255 leaves 49-49 for the preset before it and
        // 0-48 for the first.
        QTest::newRow("start pushes down") << "0-99 100-199 200-255"
                                           << "start" << 2 << 50 << "0-48 49-49 50-255" << -1;
        // Because every earlier preset keeps one value, typing 1 into index 3 stops at 3. The
        // preset gets 3-20, with 2-2 before it.
        QTest::newRow("start capped at index") << "0-0 1-1 2-10 11-20"
                                               << "start" << 3 << 1 << "0-0 1-1 2-2 3-20" << -1;
        QTest::newRow("start on prev end") << "0-99 100-199"
                                           << "start" << 1 << 99 << "0-98 99-199" << -1;
        // A start above the preset's end is lowered to that end, so 250 typed into 100-199 gives
        // the single value 199.
        QTest::newRow("start above end") << "0-99 100-199"
                                         << "start" << 1 << 250 << "0-99 199-199" << -1;
        QTest::newRow("start closes a gap") << "0-9 20-29 40-49"
                                            << "start" << 2 << 5 << "0-3 4-4 5-49" << -1;
        // TypeEnd works like TypeStart, pushing upward. Typing 255 at index 0 of four presets
        // stops at 252, which leaves one value each for the three presets after it.
        QTest::newRow("end capped for the rest")
            << "0-9 10-19 20-29 30-39"
            << "end" << 0 << 255 << "0-252 253-253 254-254 255-255" << -1;
        QTest::newRow("end pushes up") << "0-99 100-199 200-255"
                                       << "end" << 0 << 150 << "0-150 151-199 200-255" << -1;
        // An end below the start is raised to the start, and an end beyond 255 is held at 255.
        QTest::newRow("end below start") << "50-99"
                                         << "end" << 0 << 10 << "50-50" << -1;
        QTest::newRow("end clamped") << "0-99"
                                     << "end" << 0 << 999 << "0-255" << -1;
    }

    void rules()
    {
        QFETCH(QString, before);
        QFETCH(QString, op);
        QFETCH(int, index);
        QFETCH(int, value);
        QFETCH(QString, after);
        QFETCH(int, newIndex);
        // The list is built fresh for every row and freed at its end, so no row depends on
        // another.
        QList<CGTPreset*> presets = Make(before);
        if (op == QLatin1String("insert"))
        {
            auto* np = new CGTPreset;
            // Insert takes the index by reference and writes back where the preset landed.
            // newIndex is checked against both that index and the preset's real position in the
            // list.
            int at = index;
            // The last argument is false here. It is true only in neighbourColours, where the new
            // preset then takes its colours from its neighbours.
            const bool ok = GTPresetRanges::Insert(presets, at, np, value, false);
            if (after == QLatin1String("refused"))
            {
                // A refused insertion must leave the list as it was, so np is still the test's to
                // delete. An accepted one puts np in the list, and qDeleteAll frees it later.
                QVERIFY(!ok);
                QCOMPARE(Text(presets), before);
                delete np;
            }
            else
            {
                QVERIFY(ok);
                QCOMPARE(at, newIndex);
                QCOMPARE(presets.indexOf(np), newIndex);
                QCOMPARE(Text(presets), after);
            }
        }
        else if (op == QLatin1String("start"))
            GTPresetRanges::TypeStart(presets, index, value);
        else
            GTPresetRanges::TypeEnd(presets, index, value);
        // Only the start and end edits are compared here; insertions were compared above.
        if (after != QLatin1String("refused") && op != QLatin1String("insert"))
            QCOMPARE(Text(presets), after);
        // Whatever the operation, the list must stay ordered and every default must stay inside
        // its own range. This includes presets whose ranges were pushed by a neighbour's edit.
        QVERIFY(Ordered(presets));
        for (const CGTPreset* preset : presets)
            QVERIFY(preset->ucDmxDefault >= preset->ucDmxStart && preset->ucDmxDefault <= preset->ucDmxEnd);
        qDeleteAll(presets);
    }

    // Inserting over and over, anywhere, with and without a remembered width, never inverts a range
    // and ends in refusals once the neighbours are down to one value.
    void insertUntilFull()
    {
        QList<CGTPreset*> presets;
        int refused = 0;
        for (int n = 0; n < 600; ++n)
        {
            auto* np = new CGTPreset;
            // Positions are spread over every slot from 0 to the list size, where the last slot
            // appends. The empty list uses -1, so the first insertion appends.
            int at = presets.isEmpty() ? -1 : (n * 37) % (presets.size() + 1);
            // Every third insertion uses a remembered width of 2; the others split a neighbour.
            if (!GTPresetRanges::Insert(presets, at, np, n % 3 == 0 ? 2 : -1, false))
            {
                delete np;
                ++refused;
            }
            QVERIFY2(Ordered(presets), qPrintable(Text(presets)));
        }
        // Ordered ranges inside 0-255 allow at most 256 presets, so at least 344 of the 600
        // attempts must be refused. More than 30 successes shows that the insertions did not stop
        // after a few.
        QVERIFY(presets.size() > 30 && presets.size() <= 256);
        QVERIFY(refused > 0);
        qDeleteAll(presets);
    }

    void neighbourColours()
    {
        QList<CGTPreset*> presets = Make(QStringLiteral("0-99 100-199"));
        presets[0]->nType = gtPresetColor;
        presets[0]->clrColor = Qt::red;
        presets[1]->nType = gtPresetColor;
        presets[1]->clrColor = Qt::green;
        auto* np = new CGTPreset;
        // A half-colour preset carries two colours. Inserted at 1 between red and green with the
        // last argument true, it takes red as its first colour from the preset before and green as
        // its second from the preset after.
        np->nType = gtPresetHalfColor;
        int at = 1;
        QVERIFY(GTPresetRanges::Insert(presets, at, np, -1, true));
        QCOMPARE(np->clrColor, QColor(Qt::red));
        QCOMPARE(np->clrColor2, QColor(Qt::green));
        qDeleteAll(presets);
    }

    void defaultClamped()
    {
        CGTPreset preset;
        preset.ucDmxStart = 10;
        preset.ucDmxEnd = 20;
        // TypeDefault returns the typed value held inside the preset's range: 5 becomes 10, 300
        // becomes 20, and 15 is kept.
        QCOMPARE(GTPresetRanges::TypeDefault(&preset, 5), 10);
        QCOMPARE(GTPresetRanges::TypeDefault(&preset, 300), 20);
        QCOMPARE(GTPresetRanges::TypeDefault(&preset, 15), 15);
    }

    void invertedFromFileNormalized()
    {
        // Normalize swaps the ends of an inverted range, so 30-20 becomes 20-30, and leaves the
        // well-formed 0-9 as it was.
        QList<CGTPreset*> presets = Make(QStringLiteral("0-9 30-20"));
        GTPresetRanges::Normalize(presets);
        QCOMPARE(Text(presets), QStringLiteral("0-9 20-30"));
        qDeleteAll(presets);
    }

    void presetRecordRoundTrip()
    {
        // Every field gets a value other than its default, so each one is really carried through
        // the bytes.
        GTDragRecords::Preset record;
        record.picture = Picture(48, 48);
        record.kind = gtPresetGobo;
        record.name = QStringLiteral("Star");
        record.icon = QStringLiteral("System/Gobos/Star.png");
        record.variant = 2;
        record.rgb1 = int(0xffff0000);
        record.rgb2 = int(0xff00ff00);
        GTDragRecords::Preset read;
        QVERIFY(GTDragRecords::ReadPreset(GTDragRecords::WritePreset(record), read));
        QCOMPARE(read.kind, record.kind);
        QCOMPARE(read.name, record.name);
        QCOMPARE(read.icon, record.icon);
        QCOMPARE(read.variant, 2);
        QCOMPARE(read.rgb1, record.rgb1);
        QCOMPARE(read.rgb2, record.rgb2);
        QCOMPARE(read.picture.size(), QSize(48, 48));

        // The same bytes as a Qt 4.8 stream of a pixmap and the six fields.
        QByteArray expected;
        // Fixing the stream at Qt_4_8 fixes how the picture, strings and integers are encoded. The
        // comparison therefore checks the exact byte layout that WritePreset emits, field by
        // field.
        QDataStream out(&expected, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_8);
        out << record.picture << qint32(7) << record.name << record.icon << qint32(2) << qint32(record.rgb1)
            << qint32(record.rgb2);
        QCOMPARE(GTDragRecords::WritePreset(record), expected);

        // The channel record carries a picture and a channel type; only the type is compared after
        // reading it back.
        GTDragRecords::Channel channel;
        channel.icon = Picture(24, 24);
        channel.type = gtChannelGoboWheel;
        GTDragRecords::Channel readChannel;
        QVERIFY(GTDragRecords::ReadChannel(GTDragRecords::WriteChannel(channel), readChannel));
        QCOMPARE(readChannel.type, gtChannelGoboWheel);
    }

    void hostileRecordsRefused_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("channel");
        // One well-formed preset record is the base for the bad cases, so each altered row differs
        // from it in one field only.
        GTDragRecords::Preset good;
        good.picture = Picture(8, 8);
        good.icon = QStringLiteral("System/Presets/Undef.png");
        const QByteArray whole = GTDragRecords::WritePreset(good);
        // Cutting the last three bytes leaves a stream that ends inside its final field.
        QTest::newRow("truncated") << whole.left(whole.size() - 3) << false;
        QTest::newRow("empty") << QByteArray() << false;
        // Copies the base record, applies one change and serialises the result. The base is
        // captured by value, so each row starts from it unchanged.
        const auto with = [good](auto change)
        {
            GTDragRecords::Preset record = good;
            change(record);
            return GTDragRecords::WritePreset(record);
        };
        // Kinds outside the preset type range, above or below it, must be refused when read.
        QTest::newRow("kind 99") << with([](auto& r) { r.kind = gtPresetType(99); }) << false;
        QTest::newRow("kind -1") << with([](auto& r) { r.kind = gtPresetType(-1); }) << false;
        // Icon paths must stay relative and under System/. Absolute paths, .. segments, other
        // folders and Qt resource paths are all refused.
        QTest::newRow("absolute path")
            << with([](auto& r) { r.icon = QStringLiteral("/etc/passwd"); }) << false;
        QTest::newRow("dot-dot path")
            << with([](auto& r) { r.icon = QStringLiteral("System/../../secret.png"); }) << false;
        QTest::newRow("outside System")
            << with([](auto& r) { r.icon = QStringLiteral("Profiles/x.png"); }) << false;
        QTest::newRow("resource path") << with([](auto& r) { r.icon = QStringLiteral(":/x.png"); }) << false;
        // A picture 2000 pixels wide is refused even though it is only 4 pixels high.
        QTest::newRow("huge picture") << with([](auto& r) { r.picture = Picture(2000, 4); }) << false;
        GTDragRecords::Channel channel;
        channel.icon = Picture(8, 8);
        // 35 lies past the last named channel type; the channel-type table maps it to Undef.
        channel.type = gtChannelType(35);
        QTest::newRow("channel type 35") << GTDragRecords::WriteChannel(channel) << true;
        QTest::newRow("channel truncated") << GTDragRecords::WriteChannel(channel).left(10) << true;
        // Not a PNG after the picture mark.
        QByteArray notPng(40, 'x');
        notPng[0] = notPng[1] = notPng[2] = 0;
        notPng[3] = 1;
        QTest::newRow("not a png") << notPng << false;
    }

    void hostileRecordsRefused()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, channel);
        // A refused read must write nothing into its output record. A marker value is set first
        // and checked afterwards.
        if (channel)
        {
            GTDragRecords::Channel record;
            record.type = gtChannelPan;
            QVERIFY(!GTDragRecords::ReadChannel(data, record));
            QCOMPARE(record.type, gtChannelPan); // untouched
        }
        else
        {
            GTDragRecords::Preset record;
            record.name = QStringLiteral("kept");
            QVERIFY(!GTDragRecords::ReadPreset(data, record));
            QCOMPARE(record.name, QStringLiteral("kept"));
        }
    }

    void iconPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("safe");
        // An empty path is accepted. Backslash separators, a drive letter or a "." segment are
        // refused.
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("preset") << "System/Presets/Iris/Iris.png" << true;
        QTest::newRow("backslash") << "System\\Presets\\x.png" << false;
        QTest::newRow("drive") << "C:/System/x.png" << false;
        QTest::newRow("dot") << "System/./x.png" << false;
    }

    void iconPaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, safe);
        QCOMPARE(GTDragRecords::IsSafeIconPath(path), safe);
    }
};

// Builds a main that runs every private slot with only a QCoreApplication. The .moc include
// supplies the meta-object code for a Q_OBJECT class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestPresetRanges)
#include "tst_presetranges.moc"
