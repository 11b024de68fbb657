/*
 * Checks CGTTranslate and the translation tables it reads, using the global string lists and
 * language index from gttranslate.h as shared state. The resource tables are compared byte for
 * byte with what their text sources would produce. The names header is matched against the names
 * list, and fixed English texts are checked along with placeholders and leftover English in each
 * translation. Lookups are tested for fallback to English, out-of-range indexes and languages,
 * loading each table only once, and Qt's own catalogues following the language. Because every test
 * reads or loads those globals, init resets them first; several tests also read source files under
 * the folder named by GT_TEST_DATA.
 */
#include "files/gttranslate.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// Qt resource path (the leading colon). It is given to SetResFolder and also prefixed to a table
// name to open that table directly.
const char* const kResFolder = ":/GTProject/Resources/";

// Same order as kLists: the titles list, then language 0 (English) through language 11. A file's
// base name also names its source text, so "german.trad" is checked against "german.txt".
const char* const kTableFiles[] = {"languages.trad", "english.trad",     "french.trad",      "german.trad",
                                   "dutch.trad",     "spanish.trad",     "italian.trad",     "brazilian.trad",
                                   "czech.trad",     "simpchinese.trad", "tradchinese.trad", "korean.trad",
                                   "japanese.trad"};

// English texts that the other windows rely on, by text index.
const struct
{
    // Text index passed to GetGTWord. The list skips indexes, such as 14 to 18, whose texts are
    // not pinned here.
    int index;
    // Read as UTF-8 and compared exactly, trailing spaces included, as in row 171.
    const char* text;
} kEnglish[] = {
    {0, "Name"},
    {1, "Loops"},
    {2, "Next"},
    {3, "Hold time"},
    {4, "Fade time"},
    {5, "New"},
    {6, "Open"},
    {7, "Save"},
    {8, "Save as"},
    {9, "Close"},
    {10, "Exit"},
    {11, "About"},
    {12, "Create a new project"},
    {13, "Open an existing project"},
    {19, "File"},
    {21, "Help"},
    {22, "Language"},
    {26, "Scenes"},
    {27, "Scene"},
    {28, "Steps"},
    {29, "Step"},
    {30, "Theme"},
    {31, "Color"},
    {33, "Channels"},
    {34, "Channel"},
    {35, "Presets"},
    {37, "Duration"},
    {38, "Add"},
    {40, "Add a new step"},
    {42, "Remove"},
    {44, "Remove the current step(s)"},
    {46, "Zoom in"},
    {47, "Zoom out"},
    {50, "Play"},
    {52, "Cut"},
    {53, "Copy"},
    {54, "Paste"},
    {57, "Default"},
    {59, "Profile"},
    {60, "Add profile(s)"},
    {61, "Patch"},
    {62, "Automatic White channel"},
    {65, "Choose a type of profile and its shape in the 2D view"},
    {66, "Edit"},
    {68, "DMX Universe"},
    {69, "Error"},
    {70, "Warning"},
    {71, "Cannot save..."},
    {72, "First DMX channel"},
    {73, "Number of fixtures"},
    {74, "Not enough space to insert all fixtures"},
    {75, "Matrix"},
    {76, "Rename"},
    {77, "Drag & drop from the list to add new channels"},
    {78, "Cannot insert preset"},
    {79, "The project has been modified."},
    {80, "Do you want to save your changes?"},
    {81, "DMX Levels"},
    {83, "Default preset"},
    {84, "Beam number"},
    {85, "Update"},
    {93, "Assignation"},
    {95, "Jump"},
    {96, "Manufacturer"},
    {98, "Nb channels"},
    {100, "Half color"},
    {101, "Half color auto"},
    {102, "Patch the current profile"},
    {103, "Patch from the list"},
    {104, "Dimensions"},
    {106, "Select"},
    {107, "Lock"},
    {110, "Speed"},
    {111, "Parameters"},
    {112, "Colors"},
    {113, "Direction"},
    {114, "Draw profile's icons"},
    {115, "Set selected fixtures in line"},
    {116, "Set selected fixtures in circle"},
    {117, "Set selected fixtures in matrix"},
    {118, "Rows"},
    {119, "Columns"},
    {121, "Random"},
    {122, "Lines"},
    {123, "Curves"},
    {124, "Type"},
    {125, "Static"},
    {126, "Dynamic"},
    {127, "Phasing"},
    {128, "Total"},
    {129, "Move"},
    {130, "Switch direction"},
    {131, "Select starting point"},
    {132, "Double clic in the gradient area to add new colour controls"},
    {133, "Record"},
    {134, "Stop"},
    {135, "Import"},
    {137, "Time"},
    {138, "Live Board"},
    {140, "Size of the scene"},
    {141, "Width"},
    {142, "Height"},
    {143, "Dimmer"},
    {144, "Set default DMX levels"},
    {145, "Options"},
    {146, "Draw Grid"},
    {147, "Magnetic grid"},
    {148, "Properties"},
    {149, "Background"},
    {150, "Image"},
    {151, "Select All"},
    {152, "Select 1/2"},
    {153, "Invert Selection"},
    {154, "The profile has been modified."},
    {155, "Medium"},
    {156, "Dark"},
    {157, "Tools"},
    {160, "Apply"},
    {161, "Exit Live Board"},
    {162, "Start with last project"},
    {163, "Launch Live Board when starting"},
    {164, "Lock Live Board"},
    {165, "Password"},
    {166, "Starting"},
    {167, "Warning, do not unplug the device while updating firmware !"},
    {168, "Draw colors"},
    {169, "You must select a profile"},
    {170, "Start with the 1st scene automatically"},
    {171, "Start with the last scene "},
    {172, "Always on top"},
    {173, "How to install software and drivers"},
    {174, "How to start a new Project"},
    {175, "How to create Profiles"},
    {176, "How to Patch Profiles"},
    {177, "How to create Scenes and Programs"},
    {178, "How to use the Effect Generator"},
    {179, "How to use the Live Board"},
    {180, "How to use the Advanced Options"},
    {181, "How to save Scenes in Memory"},
    {182, "Troubleshooting"},
    {184, "NO CONNECTED DEVICE"},
    {185, "Display"},
    {186, "Always loop"},
    {187, "'CTRL + Exit' to force to quit"},
    {188, "Precision"},
    {189, "Stand alone mode"},
    {190, "Master / Slave"},
    {191, "Apply 16 Bits on channels"},
    {192, "Device"},
    {193, "Buttons"},
    {194, "External Contacts"},
    {196, "Repeat every"},
    {197, "Sun."},
    {198, "Mon."},
    {199, "Tue."},
    {200, "Wed."},
    {201, "Thu."},
    {202, "Fri."},
    {203, "Sat."},
    {204, "Start schedule"},
    {205, "End schedule"},
    {208, "Triggers"},
    {209, "Summer time (+1h March) / Winter time (-1h October)"},
    {210, "Curve"},
    {211, "Square"},
    {212, "Triangle"},
    {213, "Sinus"},
    {214, "Pulse"},
    {215, "Preview"},
    {216, "Rainbow"},
    {217, "Wave"},
    {218, "Half wave"},
    {219, "Wagons"},
    {220, "Fade transition"},
    {221, "Loop"},
    {222, "Continue"},
    {223, "Circles"},
    {224, "Rhombus"},
    {225, "Fountain"},
    {226, "Headlight"},
    {227, "Border Lines"},
    {228, "Particles"},
    {229, "Spirals"},
    {230, "Enter your text here"},
    {231, "Other"},
    {232, "Beam"},
    {233, "Rotation"},
    {234, "Prism"},
    {235, "Gobos"},
    {236, "Gradient"},
    {237, "Sequencer"},
    {238, "Pan / Tilt"},
    {239, "Animated"},
    {240, "Media"},
    {241, "Text"},
    {242, "Version"},
    {243, "Live color"},
    {244, "Live bar"},
    {245, "Live dimmer"},
    {246, "Live speed"},
    {248, "Update Firmware"},
    {253, "General"},
    {254, "Live Board"},
    {256, "Update Date and Time"},
    {257, "Save in Memory"},
    {258, "Ok"},
    {259, "Cancel"},
    {260, "In / Out Config"},
    {261, "Default start scene"},
    {263, "Invert Pan"},
    {264, "Invert Tilt"},
    {265, "Print..."},
    {266, "Print the patch"},
    {267, "Print Preview"},
    {268, "Save the Patch in a text document"},
    {269, "Refresh 2D View every"},
    {270, "You have 2 triggers with the same date and time !"},
    {271, "Programs"},
    {273, "The connected device is not compatible with the software."},
    {274, "Select the type of interface."},
    {276, "Not responding"},
    {277, "Disconnected"},
    {278, "Program"},
    {280, "Set current Date and Time"},
    {281, "Offset"},
    {282, "Horizontal"},
    {283, "Vertical"},
    {284, "Intensity"},
    {285, "Saturation"},
    {286, "Assign IDs"},
    {287, "Organize fixture's order for the effects"},
    {288, "Clock"},
    {294, "Remote"},
    {295, "Dmx In (Channel / Level)"},
    {296, "Year"},
    {297, "Summer date"},
    {298, "Winter date"},
    {299, "Apply default dates"},
    {300, "Save as defaut dates"},
    {301, "Key"},
    {302, "L.E.D"},
    {303, "Trad"},
    {304, "Scan"},
    {305, "M.Head"},
    {306, "Laser"},
    {307, "Devices"},
    {308, "Available scenes "},
    {309, "Scenes to load in memory"},
    {310, "Reconnect the updated Device and restart the software to use the new firmware."},
    {311, "Select activ fixtures"},
    {312, "Shortcut"},
    {313, "Select shortcut"},
    {314, "Midi"},
    {315, "Select Midi input"},
    {316, "Midi trigger"},
    {317, "No Midi trigger"},
    {318, "Midi Note"},
    {319, "Midi Ctrl Change"},
    {320, "Midi Prog Change"},
    {321, "Auto release"},
    {322, "Value"},
    {323, "Min"},
    {324, "Max"},
    {325, "Address max exceeded"},
    {326, "Stretch"},
    {327, "Adjust"},
    {328, "Center"},
    {329, "Apply SA triggers in Live Board"},
    {330, "The number of steps per scene is limited to XXX steps for this interface"},
    {331, "The number of scenes is limited to XXX scenes for this interface"},
    {332, "Phones"},
    {333, "Start Smartphones server"},
    {334, "Stop Smartphones server"},
    {335, "Show IP Address"},
    {336, "The curent show is using more DMX universes than the software configuration. Do you want to "
          "adjust the universes number ?"},
    {337, "You must restart the software to apply the new configuration."},
    {338, "Display infos on buttons"},
    {339, "Default Button's picture"},
    {340, "Button's picture"},
    {341, "Small size"},
    {342, "Default size"},
    {343, "Big size"},
    {344, "Anim"},
    {345, "Neon"},
    {346, "Sound"},
    {347, "Shortcut(s) already used"},
    {348, "Shortcuts"},
    {349, "Action"},
    {350, "Select a group of fixtures"},
    {351, "Select zoom slider"},
    {352, "Select pan slider"},
    {353, "Select tilt slider"},
    {354, "Select dimmer slider"},
    {355, "Select shutter slider"},
    {356, "Select gobo wheel slider"},
    {357, "Select gobo rotation slider"},
    {358, "Select color wheel slider"},
    {359, "Select RGB/CMY slider"},
    {360, "Select Focus slider"},
    {361, "Blackout"},
    {362, "Full white"},
    {363, "Pause"},
    {364, "Use arrows (+/-1), +/- (+/-5) or PageUp/PageDown (+/-10) to change the value"},
    {365, "Click to remove"},
    {366, "Display Steps while playing"},
    {367, "Generate"},
};

// Technical words the Latin-script translations keep as the English table has them.
const char* const kSharedTerms[] = {
    "Break",  "MaB",       "Firmware",       "Pan / Tilt", "Laser",    "Dimmer", "Gobos",
    "Neon",   "Blackout",  "Master / Slave", "Zoom 100%",  "Min",      "Max",    "Sinus",
    "Pixels", "Sequencer", "Media",          "Horizontal", "Vertical", "Total",  "Pause"};

// Per language (by language index), the further English texts that are also the right word there.
const QStringList kSameAsEnglish[12] = {
    {},
    {"Action", "Contact", "Date", "Dimensions", "Direction", "Image", "Mode", "Modes", "Options", "Points",
     "Rotation", "Saturation", "Triangle", "Type", "Version", "Wagons"},
    {"Matrix", "Name", "Text", "Version"},
    {"Contact", "Help", "Matrix", "Model", "Parameters", "Preset", "Presets", "Project", "Triggers",
     "Wagons"},
    {"Color", "Error", "General", "Patch"},
    {"File", "Password", "Patch", "Preset"},
    {"Loop"},
    {"Model", "Program", "Text"},
    {},
    {},
    {},
    {},
};

// The placeholders a caller fills in ("XXX" and "%1".."%9"), sorted so only their count matters.
QStringList Placeholders(const QString& text)
{
    // Built once for all calls. "%\d" takes a single digit, so "%12" would be counted as "%1".
    static const QRegularExpression pattern(QStringLiteral("XXX|%\\d"));
    QStringList found;
    // globalMatch yields non-overlapping matches from left to right.
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    // Sorting lets a translation reorder its placeholders, so "%2 … %1" matches "%1 … %2".
    // Duplicates are kept, so an English row with two "XXX" needs two in the translation.
    found.sort();
    return found;
}

// Index n+1 holds language n, because index 0 is the titles list; translatedTables relies on this
// when it reads kLists[language + 1].
QStringList* const kLists[] = {&languageArray, &englishArray,     &frenchArray,      &germanArray,
                               &dutchArray,    &spanishArray,     &italianArray,     &brazilianArray,
                               &czechArray,    &simpchineseArray, &tradchineseArray, &koreanArray,
                               &japaneseArray};

// A table file as the resources hold them: UTF-16 LE with its mark, CR LF between lines.
QByteArray TableBytes(const QStringList& lines)
{
    // No break follows the last line, which is what tableFiles demands of the resources.
    const QString text = lines.join(QStringLiteral("\r\n"));
    // The byte order mark FF FE, given with an explicit length of two bytes.
    QByteArray bytes("\xff\xfe", 2);
    for (QChar c : text)
    {
        // Each UTF-16 unit goes out low byte first: 'é' (U+00E9) becomes E9 00. Characters beyond
        // the basic plane are already two QChar surrogates and are written unit by unit.
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// A failing QVERIFY here returns from this helper only. The failure is recorded, but the calling
// test carries on.
void WriteTable(const QString& path, const QStringList& lines)
{
    QFile file(path);
    // Truncate matters when tablesLoadOnce rewrites a table shorter than before; otherwise the old
    // tail would remain.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(TableBytes(lines));
}

// Rows of an editable source list: "index<TAB>text" per line, indexes going up, gaps empty.
QStringList SourceRows(const QString& path, QString* error)
{
    // On any failure, *error is set and an empty list returned. Callers must check error, because
    // an empty file also yields an empty list, with no error.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        *error = "cannot open " + path;
        return {};
    }
    QStringList rows;
    // Source lists are UTF-8, unlike the UTF-16 tables they compile to.
    const QString text = QString::fromUtf8(file.readAll());
    // Only LF separates lines. A CR before it would remain part of the row text and then fail the
    // byte comparison.
    QStringList lines = text.split('\n');
    // split always gives at least one element, so last() is defined. Dropping the empty one
    // removes the piece after a final line feed.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (const QString& line : lines)
    {
        // tab > 0 requires digits before the tab. A line with no tab, or starting with one, gets
        // index -1 and is rejected.
        const int tab = line.indexOf('\t');
        bool ok = false;
        const int index = tab > 0 ? line.left(tab).toInt(&ok) : -1;
        // Rejects indexes that repeat or go down, as well as negative ones. Once rows holds
        // indexes 0 to 2, a line "2\tx" fails.
        if (!ok || index < rows.size())
        {
            *error = "bad line in " + path + ": " + line;
            return {};
        }
        // Gaps become empty rows. Lines "1\tA" then "4\tB" give ["", "A", "", "", "B"].
        while (rows.size() < index)
            rows.append(QString());
        // Everything after the first tab is the text, further tabs included.
        rows.append(line.mid(tab + 1));
    }
    return rows;
}
} // namespace

// QtTest runs the private slots in declaration order, calling init before every test function and
// before each data row of a data-driven one.
class TestTranslate : public QObject
{
    Q_OBJECT

private slots:
    // Every test starts as the program does: English, no table loaded, the folder of the resources.
    void init()
    {
        // Empty lists make CGTTranslate load its tables again, so what one test loaded is not seen
        // by the next.
        for (QStringList* list : kLists)
            list->clear();
        // Puts the language back to 0, which nothingBeforeTheFirstLanguage expects GetLanguage to
        // report.
        g_iAppLanguage = 0;
        // tablesLoadOnce, missingFiles and others point the folder at a temporary directory that
        // is gone after they end.
        CGTTranslate::SetResFolder(kResFolder);
    }

    // Leaves the shared globals as they were at start once the last test has run.
    void cleanupTestCase() { init(); }

    // One row per table file, named after the file.
    void tableFiles_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : kTableFiles)
            QTest::newRow(name) << QString(name);
    }

    // The compiled tables have the exact byte layout the reader expects and match their sources.
    void tableFiles()
    {
        QFETCH(QString, name);
        QFile file(kResFolder + name);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable("missing resource " + name));
        const QByteArray bytes = file.readAll();
        // The table must begin with the little-endian UTF-16 mark.
        QVERIFY(bytes.startsWith("\xff\xfe"));
        // Checked before decoding. An odd size would make the loop read bytes[i + 1] past the end,
        // and a failing QCOMPARE returns first.
        QCOMPARE(bytes.size() % 2, 0);

        QString text;
        // Rebuilds each unit from its low and high byte, skipping the two-byte mark.
        for (int i = 2; i < bytes.size(); i += 2)
            text.append(QChar(ushort(uchar(bytes[i]) | uchar(bytes[i + 1]) << 8)));
        // A trailing break would produce an extra empty row when the text is split.
        QVERIFY2(!text.endsWith('\n') && !text.endsWith('\r'), "line break after the last line");
        // An empty body is taken as no lines, not as one empty line.
        const QStringList lines = text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
        // After splitting on CR LF, any CR or LF left over is a lone one.
        for (const QString& line : lines)
            QVERIFY2(!line.contains('\r') && !line.contains('\n'), "line break other than CR LF");
        // The titles list has one line per language, 0 to 11.
        if (name == "languages.trad")
            QCOMPARE(lines.size(), 12);
        else
        {
            // Every language is complete: no row falls back to English.
            QCOMPARE(lines.size(), 368);
            // Rows 0 to 367 are the text indexes, so 368 lines means every index has a row.
            for (int i = 0; i < lines.size(); ++i)
                QVERIFY2(!lines[i].isEmpty(), qPrintable(QString("%1: empty row %2").arg(name).arg(i)));
        }

        // GT_TEST_DATA is the root of the source tree holding resources/text and
        // files/textindexes.h.
        const QString sourceRoot = qEnvironmentVariable("GT_TEST_DATA");
        QVERIFY2(!sourceRoot.isEmpty(), "GT_TEST_DATA is not set");
        // For "french.trad" this is <root>/resources/text/french.txt. cleanPath removes a doubled
        // slash if the root ends with one.
        const QString source =
            QDir::cleanPath(sourceRoot + "/resources/text/" + QFileInfo(name).completeBaseName() + ".txt");
        QString error;
        const QStringList rows = SourceRows(source, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Rebuilds the table from the source rows exactly as the resources are laid out. Any
        // difference in text, order, gaps or line breaks fails here.
        QVERIFY2(TableBytes(rows) == bytes,
                 qPrintable(name + " differs from its source; run resources/text/make_trad.py"));
    }

    // The code names its texts by the constants of files/textindexes.h: they are the names file's,
    // each name once and each on an index that holds an English text, which its comment shows. (That
    // the header is what make_trad.py writes from the names file, the make_trad_check test says.)
    void textNames()
    {
        // Unlike tableFiles, this does not check that the variable is set; an unset one makes the
        // paths relative.
        const QString sourceRoot = QDir::cleanPath(qEnvironmentVariable("GT_TEST_DATA"));
        QString error;
        // Row n of names.txt is the constant name for text index n; gaps are indexes with no name.
        const QStringList names = SourceRows(sourceRoot + "/resources/text/names.txt", &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!names.isEmpty());

        QFile header(sourceRoot + "/files/textindexes.h");
        QVERIFY(header.open(QIODevice::ReadOnly | QIODevice::Text));
        // Captures the name, the index and the quoted comment. Anything after the closing quote
        // makes the line fail.
        const QRegularExpression constant("^constexpr int (\\w+) = (\\d+); +// \"(.*)\"$");
        QList<QPair<QString, int>> declared;
        QSet<QString> seen;
        // Loads the English table so GetGTWord returns the English text for each index.
        CGTTranslate::SetLanguage(0);
        for (const QString& line : QString::fromUtf8(header.readAll()).split('\n'))
        {
            // Includes, guards and comments are skipped; only declarations are checked.
            if (!line.startsWith("constexpr"))
                continue;
            const QRegularExpressionMatch match = constant.match(line);
            QVERIFY2(match.hasMatch(), qPrintable("unexpected line in the header: " + line));
            const QString name = match.captured(1);
            const int index = match.captured(2).toInt();
            // Names must be "Txt" followed by a capital and then letters or digits.
            QVERIFY2(QRegularExpression("^Txt[A-Z][A-Za-z0-9]*$").match(name).hasMatch(), qPrintable(name));
            QVERIFY2(!seen.contains(name), qPrintable(name + " is declared twice"));
            seen.insert(name);
            declared.append({name, index});

            // A constant on an index with no English row fails here.
            const QString english = CGTTranslate::GetGTWord(index);
            QVERIFY2(!english.isEmpty(), qPrintable(QString("%1: no English text %2").arg(name).arg(index)));
            QString comment = match.captured(3);
            // Undoes the escaping of quotes and backslashes inside the quoted comment.
            comment.replace("\\\"", "\"").replace("\\\\", "\\");
            // A comment ending in "..." stands for a text that starts the same way. "Cannot
            // save..." chopped to "Cannot save" is a prefix of "Cannot save...".
            if (comment.endsWith("..."))
                QVERIFY2(english.startsWith(comment.chopped(3)), qPrintable(name));
            else
                QCOMPARE(comment, english);
        }

        // Built in index order with gaps skipped. The comparison below therefore also requires the
        // header to declare its constants in that same order.
        QList<QPair<QString, int>> listed;
        for (int index = 0; index < names.size(); ++index)
            if (!names[index].isEmpty())
                listed.append({names[index], index});
        QCOMPARE(declared, listed);
    }

    void englishTexts_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        // Rows are named by their text index, for example "71".
        for (const auto& row : kEnglish)
            QTest::addRow("%d", row.index) << row.index << QString::fromUtf8(row.text);
    }

    void englishTexts()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        // Loads English from the real resources, since init reset the folder.
        CGTTranslate::SetLanguage(0);
        QCOMPARE(CGTTranslate::GetGTWord(index), text);
    }

    void fallBack_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        // Language numbers follow kTableFiles without its titles entry: 0 English, 1 French, 2
        // German, 6 Brazilian, 11 Japanese.
        QTest::newRow("French row") << 1 << 5 << "Nouveau";
        QTest::newRow("Brazilian row") << 6 << 5 << "Novo";
        // 367 is the last row of a 368-row table.
        QTest::newRow("German last row") << 2 << 367 << "Erzeugen";
        QTest::newRow("Japanese error title") << 11 << 69 << "エラー";
        QTest::newRow("English error title") << 0 << 69 << "Error";
        QTest::newRow("English warning title") << 0 << 70 << "Warning";
        // 12 is one past the last language. GetLanguage still reports it, and the texts are
        // English.
        QTest::newRow("unknown language shows English") << 12 << 5 << "New";
        QTest::newRow("negative language shows English") << -1 << 330
                                                         << "The number of steps per scene is limited to XXX "
                                                            "steps for this interface";
        // For every language, one index past each end yields an empty string rather than a
        // neighbouring row.
        for (int language = 0; language < 12; ++language)
        {
            QTest::addRow("%d: 368", language) << language << 368 << "";
            QTest::addRow("%d: -1", language) << language << -1 << "";
        }
    }

    void fallBack()
    {
        QFETCH(int, language);
        QFETCH(int, index);
        QFETCH(QString, text);
        // SetLanguage keeps the value as given, even outside 0 to 11, as the GetLanguage check
        // shows.
        CGTTranslate::SetLanguage(language);
        QCOMPARE(CGTTranslate::GetLanguage(), language);
        QCOMPARE(CGTTranslate::GetGTWord(index), text);
    }

    void wordOfAnotherLanguage()
    {
        CGTTranslate::SetLanguage(0);
        // The second argument picks a language for this one lookup, loading its table even though
        // the current language is English.
        QCOMPARE(CGTTranslate::GetGTWord(5, 1), QString("Nouveau"));
        QCOMPARE(CGTTranslate::GetGTWord(0, 1), QString("Nom"));
        // A language past the last one gives English, as it does for the current language.
        QCOMPARE(CGTTranslate::GetGTWord(5, 12), QString("New"));
        // Out of range in the chosen language gives an empty string.
        QCOMPARE(CGTTranslate::GetGTWord(368, 1), QString());
        CGTTranslate::SetLanguage(1);
        QCOMPARE(CGTTranslate::GetGTWord(5, 0), QString("New"));
        // The current language stays as it was.
        QCOMPARE(CGTTranslate::GetLanguage(), 1);
        QCOMPARE(CGTTranslate::GetGTWord(5), QString("Nouveau"));
    }

    void translatedTables_data()
    {
        QTest::addColumn<int>("language");
        // English, language 0, is the reference, so only 1 to 11 are checked.
        for (int language = 1; language < 12; ++language)
            QTest::addRow("%d", language) << language;
    }

    // Each translation keeps the placeholders of its English row, and a row reads as the English one
    // only where that word is also right in the language (a row left untranslated shows up here).
    void translatedTables()
    {
        QFETCH(int, language);
        CGTTranslate::SetLanguage(language);
        // kLists is offset by one for the titles list.
        const QStringList& table = *kLists[language + 1];
        // Each translated table must cover every English index.
        QCOMPARE(table.size(), englishArray.size());
        QStringList allowed = kSameAsEnglish[language];
        // Languages 1 to 7 use Latin script and may keep the shared technical terms. Languages 8
        // to 11 may not.
        if (language <= 7)
            for (const char* term : kSharedTerms)
                allowed.append(QString::fromUtf8(term));
        for (int i = 0; i < table.size(); ++i)
        {
            const QString& english = englishArray.at(i);
            QVERIFY2(!table.at(i).isEmpty(), qPrintable(QString("row %1 is empty").arg(i)));
            // A translation that drops "XXX" or "%1" would leave the value unfilled when the
            // caller substitutes it.
            QVERIFY2(
                Placeholders(table.at(i)) == Placeholders(english),
                qPrintable(
                    QString("row %1 \"%2\" lost a placeholder of \"%3\"").arg(i).arg(table.at(i), english)));
            // A row equal to English passes only if that English text is on the allowed list.
            QVERIFY2(table.at(i) != english || allowed.contains(english),
                     qPrintable(QString("row %1 is still English: \"%2\"").arg(i).arg(english)));
        }
    }

    // Qt's own texts (standard buttons, file dialogs) follow the chosen language.
    void qtTranslations()
    {
        // Where the installed Qt keeps its qt_*.qm catalogues.
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // German and Japanese catalogues are both needed; without them the test is skipped rather
        // than failed.
        if (!QFile::exists(folder + "/qt_de.qm") || !QFile::exists(folder + "/qt_ja.qm"))
            QSKIP("Qt's catalogues are not installed (qt6-translations-l10n)");
        // The source text of a standard Cancel button, looked up through the installed
        // translators.
        const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
        CGTTranslate::SetLanguage(2);
        QCOMPARE(cancel(), QString("Abbrechen"));
        // Another language replaces the catalogue rather than stacking on it.
        CGTTranslate::SetLanguage(11);
        // Japanese must be neither German nor the untranslated English, which shows the German
        // catalogue was removed.
        QVERIFY2(cancel() != "Abbrechen" && cancel() != "Cancel", qPrintable(cancel()));
        CGTTranslate::SetLanguage(0);
        // English installs no Qt catalogue, so the source text comes back.
        QCOMPARE(cancel(), QString("Cancel"));
        // Returns false for a language with no catalogue.
        QVERIFY(!CGTTranslate::InstallQtTranslations(12));
    }

    void languageOutsideTheTablesLoadsOnlyEnglish()
    {
        // A language outside the tables still loads English for fallback.
        CGTTranslate::SetLanguage(12);
        QCOMPARE(CGTTranslate::GetLanguage(), 12);
        QCOMPARE(englishArray.size(), 368);
        // No other table is read, the titles list included.
        for (QStringList* list : kLists)
            if (list != &englishArray)
                QVERIFY(list->isEmpty());
    }

    void nothingBeforeTheFirstLanguage()
    {
        QCOMPARE(CGTTranslate::GetLanguage(), 0);
        // init loaded nothing, and GetGTWord does not load English by itself.
        QCOMPARE(CGTTranslate::GetGTWord(0), QString());
        QCOMPARE(CGTTranslate::GetGTWord(69), QString());
        // GetTitle answers here even though no language has been set.
        QCOMPARE(CGTTranslate::GetTitle(0), QString("English"));
        QVERIFY(englishArray.isEmpty());
    }

    void titles()
    {
        QCOMPARE(CGTTranslate::GetTitle(5), QString("Italian"));
        QCOMPARE(CGTTranslate::GetTitle(1), QString::fromUtf8("Français"));
        QCOMPARE(CGTTranslate::GetTitle(7), QString::fromUtf8("Čeština"));
        QCOMPARE(CGTTranslate::GetTitle(10), QString::fromUtf8("한국 언어"));
        QCOMPARE(CGTTranslate::GetTitle(11), QString::fromUtf8("日本語"));
        // Both ends out of range give an empty title.
        QCOMPARE(CGTTranslate::GetTitle(12), QString());
        QCOMPARE(CGTTranslate::GetTitle(-1), QString());
        // GetTitle loaded the titles list on its own, without any SetLanguage.
        QCOMPARE(languageArray.size(), 12);
    }

    // A table is read the first time it is needed and kept: later changes of the file are not seen.
    void tablesLoadOnce()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.path() + "/";
        // Row 2 is empty in English, to check what both tables lacking a text gives.
        WriteTable(folder + "english.trad", {"One", "Two", "", "Four"});
        // Rows 1 to 4 are empty in French, so those indexes fall back to English, while row 5
        // exists only in French.
        WriteTable(folder + "french.trad", {"Un", "", "", "", "", "Six"});
        CGTTranslate::SetResFolder(folder);

        CGTTranslate::SetLanguage(1);
        QCOMPARE(CGTTranslate::GetGTWord(0), QString("Un"));
        // French row 1 is empty, so the English row is shown.
        QCOMPARE(CGTTranslate::GetGTWord(1), QString("Two"));
        QCOMPARE(CGTTranslate::GetGTWord(3), QString("Four"));
        // Empty in both tables: nothing to show.
        QCOMPARE(CGTTranslate::GetGTWord(2), QString());

        // Both files become a single row. Reloading would shrink the lists to size 1.
        WriteTable(folder + "english.trad", {"Changed"});
        WriteTable(folder + "french.trad", {"Changé"});
        CGTTranslate::SetLanguage(0);
        // Switching away and back must not reread either file.
        CGTTranslate::SetLanguage(1);
        QCOMPARE(frenchArray.size(), 6);
        QCOMPARE(englishArray.size(), 4);
        // Still the first French text, not "Changé".
        QCOMPARE(CGTTranslate::GetGTWord(0), QString("Un"));
        CGTTranslate::SetLanguage(0);
        // English also comes from the list kept from the first load.
        QCOMPARE(CGTTranslate::GetGTWord(0), QString("One"));
        // English shows its own empty rows as they are.
        QCOMPARE(CGTTranslate::GetGTWord(2), QString());
    }

    void missingFiles()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.path() + "/";
        // Only the German table exists in this folder.
        WriteTable(folder + "german.trad", {"Name", "", "Weiter"});
        CGTTranslate::SetResFolder(folder);

        // No English table: the language's own texts only.
        CGTTranslate::SetLanguage(2);
        QCOMPARE(CGTTranslate::GetGTWord(2), QString("Weiter"));
        // Row 1 is empty in German and no English could be read, so nothing is shown.
        QCOMPARE(CGTTranslate::GetGTWord(1), QString());
        // The failed read leaves the English list empty, so a later SetLanguage tries it again.
        QVERIFY(englishArray.isEmpty());

        // No table for the language: English throughout, once it can be read.
        WriteTable(folder + "english.trad", {"Name", "Loops", "Next"});
        // Language 3 has no file here, so every index comes from English.
        CGTTranslate::SetLanguage(3);
        QCOMPARE(CGTTranslate::GetGTWord(1), QString("Loops"));
        QCOMPARE(CGTTranslate::GetGTWord(2), QString("Next"));
        CGTTranslate::SetLanguage(2);
        // German row 1 now falls back to the English loaded meanwhile; row 2 still comes from
        // German.
        QCOMPARE(CGTTranslate::GetGTWord(1), QString("Loops"));
        QCOMPARE(CGTTranslate::GetGTWord(2), QString("Weiter"));
    }

    void loadLanguageArray()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString crlf = dir.filePath("crlf.trad");
        // "Ĳ" has a nonzero high byte, so the little-endian decoding of both bytes is checked.
        WriteTable(crlf, {"x", "", "Ĳ y"});
        QStringList list{"kept"};
        // The lines are appended after what the list already holds.
        CGTTranslate::LoadLanguageArray(crlf, list);
        QCOMPARE(list, QStringList({"kept", "x", "", "Ĳ y"}));

        // Plain line feeds work as well; a final break gives no extra line.
        QFile lf(dir.filePath("lf.trad"));
        QVERIFY(lf.open(QIODevice::WriteOnly));
        // Twelve bytes: the mark, then a, LF, LF, b, LF as UTF-16 LE units. The explicit length is
        // needed because of the embedded zero bytes.
        lf.write(QByteArray("\xff\xfe"
                            "a\0\n\0\n\0b\0\n\0",
                            12));
        lf.close();
        list.clear();
        CGTTranslate::LoadLanguageArray(lf.fileName(), list);
        // The two line feeds in a row give the empty middle line.
        QCOMPARE(list, QStringList({"a", "", "b"}));

        // No file: the list stays as it is.
        list = QStringList{"kept"};
        // A file that cannot be opened leaves the list untouched.
        CGTTranslate::LoadLanguageArray(dir.filePath("none.trad"), list);
        QCOMPARE(list, QStringList{"kept"});
    }
};

// Builds a main with a QCoreApplication only, which is enough for QCoreApplication::translate and
// the file and resource reads.
QTEST_GUILESS_MAIN(TestTranslate)
#include "tst_translate.moc"
