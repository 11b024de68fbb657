/*
 * Tests CIniFile, the settings reader and writer, against a golden default file of 19 lines. Each
 * case gets a new temporary folder and points CGTPaths at a GTP.ini inside it; a fresh CIniFile is
 * published through pIniFile, and cleanup undoes this in reverse order. Most cases write file
 * contents, read them into a new CIniFile and compare what Write or WriteData produces, so the
 * reader's rules are checked through the writer. Other cases cover unreadable files kept aside
 * with one warning through CScriptedPrompt, the live password hashing and its older forms,
 * escaping of texts, owner-only permissions and saves that fail.
 */
#include "base/gtpaths.h"
#include "files/gttranslate.h"
#include "files/inifile.h"
#include "files/keymap.h"
#include "tests/support/fifowatchdog.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testfiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace
{
// The file a default CIniFile writes, line by line, as the program has always written it.
QStringList GoldenLines(int language)
{
    // Nineteen lines in a fixed order; only the Language line varies, with the index the caller
    // passes.
    return {
        "ThemeColor=16773360",
        QString("Language=%1").arg(language),
        "NbUniverses=4",
        "WChanAuto=0",
        "StayOnTop=0",
        "PlaySteps=0",
        "SaTriggers=0",
        "LastShow=1|",
        "LiveBoard=1|0|0|",
        "LiveOptions=1|1|1|1|1|0",
        "LiveStart=0|-1",
        "LiveShortCuts=|||||",
        "LiveBack=0||0|0||0",
        "SceColumns=1|1|1|1|1|1|1",
        "PrgColumns=1|1|1|1|1|1",
        "ClrPresets=16777215|16777215|16777215|16777215|16777215|16777215|16777215|16777215|16777215|"
        "16777215",
        "PosPresets=32767;32767|32767;32767|32767;32767|32767;32767|32767;32767|32767;32767|32767;32767|"
        "32767;32767|32767;32767|32767;32767",
        "2DView=0|2",
        "SummerDates=28.03.2010;31.10.2010|27.03.2011;30.10.2011|25.03.2012;28.10.2012|31.03.2013;27.10.2013|"
        "30.03.2014;26.10.2014|29.03.2015;25.10.2015|27.03.2016;30.10.2016|26.03.2017;31.10.2017|"
        "25.03.2018;28.10.2018|31.03.2019;27.10.2019|29.03.2020;25.10.2020|28.03.2021;31.10.2021|"
        "27.03.2022;30.10.2022|26.03.2023;29.10.2023|31.03.2024;27.10.2024|30.03.2025;26.10.2025",
    };
}

// Every line, the last one included, ends with a line feed.
QByteArray Joined(const QStringList& lines)
{
    QByteArray data;
    for (const QString& line : lines)
        data += line.toUtf8() + '\n';
    return data;
}

int LocaleLanguage()
{
    // This is the index the reader falls back to when the file gives no usable Language line.
    return CIniFile::LanguageFromLocale(QLocale::system().language());
}

// The start of a LiveBoard line with the flags 1, 0, 1 and a password hashed today.
const QString Prefix = QString("LiveBoard=1|0|1|pbkdf2-sha256$%1$").arg(CIniFile::PasswordIterations);

QString LiveBoardLine(const QByteArray& data)
{
    // Returns the first LiveBoard line without its line feed, or an empty string when there is
    // none, so a later comparison fails rather than matching.
    for (const QByteArray& line : data.split('\n'))
        if (line.startsWith("LiveBoard="))
            return QString::fromUtf8(line);
    return QString();
}
} // namespace

// Each test function, and each of its data rows, runs between init and cleanup, so every case
// starts with no settings file and a new CIniFile.
class TestIniFile : public QObject
{
    Q_OBJECT

private:
    // Recreated for each case; resetting it deletes the folder and everything written in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CIniFile> m_ini;

    // init hands this path to CGTPaths, so each CIniFile built during a case takes it as strPath.
    QString Path() const { return m_dir->filePath("GTP.ini"); }

    // A fresh settings object reading the given file contents.
    std::unique_ptr<CIniFile> ReadFresh(const QByteArray& data)
    {
        // Returns null when the file cannot be written, which callers check; otherwise the new
        // object has read exactly these bytes.
        if (!WriteFileBytes(Path(), data))
            return nullptr;
        auto ini = std::make_unique<CIniFile>();
        ini->Read();
        return ini;
    }

private slots:
    // Runs once for the whole run: the text tables loaded when a language is set come from these
    // resources.
    void initTestCase() { CGTTranslate::SetResFolder(":/GTProject/Resources/"); }

    // The folder must exist before Path is handed on, and pIniFile is set only after the new
    // object is built for this case.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        CGTPaths::SetSettingsFile(Path());
        // Back to English: the UI language is process-wide and some cases change it.
        CGTTranslate::SetLanguage(0);
        m_ini = std::make_unique<CIniFile>();
        pIniFile = m_ini.get();
    }

    // Reverses init: pIniFile is cleared before its object is destroyed, and the settings path is
    // reset before its folder is removed.
    void cleanup()
    {
        pIniFile = nullptr;
        m_ini.reset();
        CGTPaths::Reset();
        m_dir.reset();
    }

    void defaultFileIsGolden()
    {
        // Nothing has been read yet, so the language is the 0 set in init and the file must be the
        // golden one for English.
        QCOMPARE(m_ini->strPath, Path());
        QVERIFY(m_ini->Write());
        QCOMPARE(ReadFileBytes(Path()), Joined(GoldenLines(0)));
    }

    void missingFileKeepsDefaults()
    {
        // Reading a missing file creates nothing and keeps every default except the language,
        // which comes from the system locale.
        m_ini->Read();
        QVERIFY(!QFile::exists(Path()));
        QCOMPARE(m_ini->WriteData(), Joined(GoldenLines(LocaleLanguage())));
        QVERIFY(m_ini->Write());
        QCOMPARE(ReadFileBytes(Path()), Joined(GoldenLines(LocaleLanguage())));
    }

    // A settings file that cannot be read is kept beside itself, the user is told once, and the
    // defaults written at exit do not replace it.
    void unreadableFileIsKept_data()
    {
        // The folder and FIFO rows leave no bytes to compare; the other rows write contents the
        // reader must refuse as a whole.
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("no setting in it (UTF-16)") << "utf16";
        QTest::newRow("binary") << "binary";
        QTest::newRow("far too large") << "large";
        QTest::newRow("FIFO") << "fifo";
    }

    void unreadableFileIsKept()
    {
        QFETCH(QString, kind);
        CScriptedPrompt prompt;
        std::unique_ptr<CFifoWatchdog> fifo;
        QByteArray old;
        if (kind == "folder")
            QVERIFY(QDir().mkdir(Path()));
        else if (kind == "fifo")
        {
            fifo = std::make_unique<CFifoWatchdog>(Path());
            QVERIFY(fifo->Valid());
        }
        else
        {
            // The large row is a valid line followed by 2 << 20 bytes (2 MiB) of filler, so only
            // its size can make it unreadable.
            if (kind == "utf16")
                old = QByteArray("\xff\xfe") + QByteArray("NbUniverses=9\n").toHex(); // stands for UTF-16
            else if (kind == "binary")
                old = QByteArray::fromHex("00ff10e7c3a50102");
            else
                old = QByteArray("NbUniverses=9\n") + QByteArray(2 << 20, 'x');
            QVERIFY(WriteFileBytes(Path(), old));
        }
        // Read must not take NbUniverses=9 from the UTF-16 or large rows. It must ask exactly one
        // warning question naming the kept copy, and move the file away from Path.
        m_ini->Read();
        QCOMPARE(m_ini->nNbUniverses, 4);
        QCOMPARE(prompt.questions().size(), 1);
        QCOMPARE(prompt.questions()[0].icon, int(CPromptService::IconWarning));
        const QString kept = Path() + ".unreadable";
        QVERIFY2(prompt.questions()[0].text.contains(kept), qPrintable(prompt.questions()[0].text));
        QVERIFY(!QFileInfo::exists(Path()));
        // Only the rows that wrote bytes can check the kept copy byte for byte.
        if (!old.isEmpty())
            QCOMPARE(ReadFileBytes(kept), old);
        if (fifo)
            QVERIFY(!fifo->Fired());

        // The defaults are written as a new file; the next start reads it without a word.
        QVERIFY(m_ini->Write());
        // The language stays 0 here, where a missing file would take the locale's, so the English
        // golden lines are expected.
        QCOMPARE(ReadFileBytes(Path()), Joined(GoldenLines(0)));
        prompt.clear();
        CIniFile next;
        next.Read();
        QVERIFY(prompt.questions().isEmpty());
        QVERIFY(QFileInfo::exists(kept));

        // A second unreadable file does not replace the first one kept.
        QVERIFY(WriteFileBytes(Path(), "\x01\x02"));
        CIniFile third;
        third.Read();
        // The second copy's name is the first one with 1 appended.
        QVERIFY(QFileInfo::exists(kept + "1"));
        QVERIFY(QFileInfo::exists(kept));
    }

    // An empty file holds no settings to lose: defaults, and no word about it.
    void emptyFileIsNoFault()
    {
        CScriptedPrompt prompt;
        QVERIFY(WriteFileBytes(Path(), QByteArray()));
        m_ini->Read();
        QVERIFY(prompt.questions().isEmpty());
        // Unlike the unreadable rows, an empty file stays where it is.
        QVERIFY(QFileInfo::exists(Path()));
    }

    void roundTripOfEverySetting()
    {
        CIniFile& a = *m_ini;
        // Language=7 reaches the object only through ReadData, so the language also takes the
        // reading path.
        a.ReadData("Language=7\n");
        a.themeColor = QColor(1, 2, 3);
        a.nNbUniverses = 12;
        a.bWChanAuto = a.bStayOnTop = a.bPlaySteps = a.bSaTriggers = true;
        a.bLastShow = false;
        // The texts carry a bar, a line feed, percent signs and non-ASCII letters, which the
        // writer must escape or keep so that the file stays 19 lines.
        a.strLastShow = "/shows/été|live\n2.vk2";
        a.bLiveOnTop = false;
        a.bLiveLaunch = a.bLiveLock = true;
        // The password holds the bar and line feed that the line format itself uses; it is stored
        // hashed, so only CheckPassword can show that it came back.
        a.SetLivePassword("pa|ss\nword");
        a.bLiveColor = a.bLiveBar = a.bLiveDimmer = a.bLiveSpeed = a.bLiveInfos = false;
        a.nButtonSize = 2;
        a.nLiveStart = 2;
        a.nLiveStartScene = 17;
        a.SetBlackOutShortCut("B");
        a.SetBeamOnShortCut("F1");
        a.SetNextShortCut("Space");
        a.SetPauseShortCut("0");
        a.SetDimmerShortCut("F12");
        a.SetSpeedShortCut("Z");
        a.bSceneImage = true;
        a.strSceneImage = "C:\\pics\\100%.png";
        a.nSceneImageMode = 1;
        a.bProgImage = true;
        a.strProgImage = "/p/%7C and %25|x";
        a.nProgImageMode = 2;
        for (int i = 0; i < 7; ++i)
            a.bSceColumns[i] = i % 2;
        for (int i = 0; i < 6; ++i)
            a.bPrgColumns[i] = i % 3;
        // The y values reach 65535, the largest coordinate the reader rows accept.
        for (int i = 0; i < 10; ++i)
        {
            a.clrPresets[i] = QColor(i, 10 * i, 255 - i);
            a.posPresets[i] = QPoint(i * 1000, 65535 - i);
        }
        a.bDrawColors = true;
        a.n2DViewRate = 4;
        for (int i = 0; i < 16; ++i)
        {
            a.summerStart[i] = QDate(2030 + i, 4, 1 + i);
            a.summerEnd[i] = QDate(2030 + i, 9, 2 + i);
        }
        QVERIFY(a.Write());
        const QByteArray written = ReadFileBytes(Path());
        // Nineteen line feeds show that no text let a raw line break into the file.
        QCOMPARE(written.count('\n'), 19);

        // The process language is reset here, so the final check shows that reading the file sets
        // it to 7 again.
        CGTTranslate::SetLanguage(0);
        CIniFile b;
        b.Read();
        // The rewritten bytes must equal the first write, so reading loses nothing and the
        // password hash is written back unchanged.
        QCOMPARE(b.WriteData(), written);
        QCOMPARE(b.themeColor, QColor(1, 2, 3));
        QCOMPARE(b.nNbUniverses, 12);
        QVERIFY(b.bWChanAuto && b.bStayOnTop && b.bPlaySteps && b.bSaTriggers);
        QVERIFY(!b.bLastShow);
        QCOMPARE(b.strLastShow, a.strLastShow);
        QVERIFY(!b.bLiveOnTop && b.bLiveLaunch && b.bLiveLock);
        QVERIFY(b.CheckPassword("pa|ss\nword"));
        QVERIFY(!b.bLiveColor && !b.bLiveBar && !b.bLiveDimmer && !b.bLiveSpeed && !b.bLiveInfos);
        QCOMPARE(b.nButtonSize, 2);
        QCOMPARE(b.nLiveStart, 2);
        QCOMPARE(b.nLiveStartScene, 17);
        const QStringList names{"B", "F1", "Space", "0", "F12", "Z"};
        for (int i = 0; i < 6; ++i)
        {
            QCOMPARE(b.liveShortCuts[i].strName, names[i]);
            // The file stores only the names; the key code is looked up from the name in the key
            // map.
            QCOMPARE(b.liveShortCuts[i].nKey, GTKeyMap().value(names[i]));
        }
        QVERIFY(b.bSceneImage && b.bProgImage);
        QCOMPARE(b.strSceneImage, a.strSceneImage);
        QCOMPARE(b.strProgImage, a.strProgImage);
        QCOMPARE(b.nSceneImageMode, 1);
        QCOMPARE(b.nProgImageMode, 2);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(b.bSceColumns[i], a.bSceColumns[i]);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(b.bPrgColumns[i], a.bPrgColumns[i]);
        for (int i = 0; i < 10; ++i)
        {
            QCOMPARE(b.clrPresets[i], a.clrPresets[i]);
            QCOMPARE(b.posPresets[i], a.posPresets[i]);
        }
        QVERIFY(b.bDrawColors);
        QCOMPARE(b.n2DViewRate, 4);
        for (int i = 0; i < 16; ++i)
        {
            QCOMPARE(b.summerStart[i], a.summerStart[i]);
            QCOMPARE(b.summerEnd[i], a.summerEnd[i]);
        }
        QVERIFY(written.contains("Language=7\n"));
        QCOMPARE(CGTTranslate::GetLanguage(), 7);
    }

    void languageGoesToTheTextTables()
    {
        auto ini = ReadFresh("Language=3\n");
        // Index 3 loads the Dutch tables, so dutchArray fills.
        QCOMPARE(CGTTranslate::GetLanguage(), 3);
        QVERIFY(!dutchArray.isEmpty());

        // An unusable language line leaves the choice to the system locale.
        CGTTranslate::SetLanguage(3);
        ini = ReadFresh("Language=12\nLanguage=x\n");
        QCOMPARE(CGTTranslate::GetLanguage(), LocaleLanguage());
    }

    // Each row is a file; the result is what the settings write back afterwards: the default lines
    // with the given ones in place of theirs. Everything the row does not name must stay default.
    void readerRules_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("changed");

        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("only a language") << QByteArray("Language=3\n") << QStringList{"Language=3"};
        QTest::newRow("language 12") << QByteArray("Language=12\n") << QStringList();
        QTest::newRow("language -1") << QByteArray("Language=-1\n") << QStringList();
        QTest::newRow("language word") << QByteArray("Language=dutch\n") << QStringList();
        // Keys match exactly: a key in another case, a blank around the key, a missing equal sign
        // or an empty key makes the line unknown.
        QTest::newRow("key in another case") << QByteArray("language=3\nnbuniverses=8\n") << QStringList();
        QTest::newRow("key with a blank") << QByteArray(" Language=3\nNbUniverses =8\n") << QStringList();
        QTest::newRow("no equal sign") << QByteArray("Language3\nNbUniverses\n") << QStringList();
        QTest::newRow("starts with equal") << QByteArray("=Language=3\n") << QStringList();
        // Unknown keys and section headers are skipped without harming the lines around them.
        QTest::newRow("unknown keys dropped")
            << QByteArray("Volume=11\nNbUniverses=5\n[Section]\n") << QStringList{"NbUniverses=5"};
        QTest::newRow("later line wins")
            << QByteArray("NbUniverses=8\nNbUniverses=6\n") << QStringList{"NbUniverses=6"};
        // Line ends may be CR LF, and the last line may have none.
        QTest::newRow("CR LF and no last line end")
            << QByteArray("NbUniverses=8\r\nWChanAuto=1\r\nPlaySteps=1")
            << QStringList{"NbUniverses=8", "WChanAuto=1", "PlaySteps=1"};
        // A leading UTF-8 byte-order mark is skipped, so the first key still matches.
        QTest::newRow("byte-order mark")
            << QByteArray("\xEF\xBB\xBFNbUniverses=7\n") << QStringList{"NbUniverses=7"};
        // A line with any bad part is ignored whole: LiveStart=1|x does not set the start mode to
        // 1.
        QTest::newRow("bad line among good ones")
            << QByteArray("WChanAuto=1\nNbUniverses=lots\nLiveStart=1|x\nStayOnTop=1\n")
            << QStringList{"WChanAuto=1", "StayOnTop=1"};

        // The colour must be a whole number from 0 to 16777215; anything else keeps the default.
        QTest::newRow("theme colour") << QByteArray("ThemeColor=255\n") << QStringList{"ThemeColor=255"};
        QTest::newRow("theme colour word") << QByteArray("ThemeColor=blue\n") << QStringList();
        QTest::newRow("theme colour too big") << QByteArray("ThemeColor=16777216\n") << QStringList();
        QTest::newRow("theme colour negative") << QByteArray("ThemeColor=-1\n") << QStringList();

        // A count out of range is clamped into 1..32, as the rows for 0, -5 and 33 show. Text, an
        // overflowing number or an empty value drops the line instead.
        QTest::newRow("universes 0") << QByteArray("NbUniverses=0\n") << QStringList{"NbUniverses=1"};
        QTest::newRow("universes negative") << QByteArray("NbUniverses=-5\n") << QStringList{"NbUniverses=1"};
        QTest::newRow("universes 33") << QByteArray("NbUniverses=33\n") << QStringList{"NbUniverses=32"};
        QTest::newRow("universes 32") << QByteArray("NbUniverses=32\n") << QStringList{"NbUniverses=32"};
        QTest::newRow("universes overflow") << QByteArray("NbUniverses=99999999999\n") << QStringList();
        QTest::newRow("universes empty") << QByteArray("NbUniverses=\n") << QStringList();

        // A flag reads 1 as on and any other number as off, so the 2 turns the earlier 1 off. A
        // word is refused, so the earlier 1 stays.
        QTest::newRow("flag 1") << QByteArray("SaTriggers=1\n") << QStringList{"SaTriggers=1"};
        QTest::newRow("flag 2 is off") << QByteArray("SaTriggers=1\nSaTriggers=2\n") << QStringList();
        QTest::newRow("flag word") << QByteArray("SaTriggers=1\nSaTriggers=yes\n")
                                   << QStringList{"SaTriggers=1"};

        QTest::newRow("last show") << QByteArray("LastShow=0|/s/show.vk2\n")
                                   << QStringList{"LastShow=0|/s/show.vk2"};
        QTest::newRow("last show, empty path") << QByteArray("LastShow=1|\n") << QStringList();
        // The line is split at its first equal sign only, so later ones belong to the path.
        QTest::newRow("last show with =")
            << QByteArray("LastShow=1|/a=b.vk2\n") << QStringList{"LastShow=1|/a=b.vk2"};
        // An extra bar in an old line is taken as part of the path, which is then written escaped
        // as %7C. A single part or a flag that is not a number drops the line.
        QTest::newRow("last show, old unescaped |")
            << QByteArray("LastShow=1|/a|b.vk2\n") << QStringList{"LastShow=1|/a%7Cb.vk2"};
        QTest::newRow("last show, one part") << QByteArray("LastShow=0\n") << QStringList();
        QTest::newRow("last show, bad flag") << QByteArray("LastShow=no|/x.vk2\n") << QStringList();

        QTest::newRow("live board") << QByteArray("LiveBoard=0|1|1|\n") << QStringList{"LiveBoard=0|1|1|"};
        // LiveBoard needs its fourth part even when that part is empty.
        QTest::newRow("live board, 3 parts") << QByteArray("LiveBoard=0|1|1\n") << QStringList();
        QTest::newRow("live board, bad flag") << QByteArray("LiveBoard=0|x|1|\n") << QStringList();

        QTest::newRow("live options")
            << QByteArray("LiveOptions=0|1|0|1|0|2\n") << QStringList{"LiveOptions=0|1|0|1|0|2"};
        // LiveOptions needs exactly six parts, and the last one, the button size, may be 0 to 2.
        QTest::newRow("live options, 5 parts") << QByteArray("LiveOptions=0|0|0|0|0\n") << QStringList();
        QTest::newRow("live options, 7 parts") << QByteArray("LiveOptions=0|0|0|0|0|1|1\n") << QStringList();
        QTest::newRow("button size 3") << QByteArray("LiveOptions=0|0|0|0|0|3\n") << QStringList();

        QTest::newRow("live start") << QByteArray("LiveStart=2|5\n") << QStringList{"LiveStart=2|5"};
        // The start mode may be 0 to 2 and the start scene no lower than -1; both parts are
        // required.
        QTest::newRow("live start 3") << QByteArray("LiveStart=3|5\n") << QStringList();
        QTest::newRow("live start scene -2") << QByteArray("LiveStart=1|-2\n") << QStringList();
        QTest::newRow("live start, 1 part") << QByteArray("LiveStart=1\n") << QStringList();

        // Each name must match a key map entry exactly, case and blanks included. A name that does
        // not is cleared on its own, as the Esc case further down shows; in the next row every
        // name fails, so the line equals the default. Six parts are required.
        QTest::newRow("shortcuts") << QByteArray("LiveShortCuts=A|F12|Space|0||Q\n")
                                   << QStringList{"LiveShortCuts=A|F12|Space|0||Q"};
        QTest::newRow("shortcuts not in the key map")
            << QByteArray("LiveShortCuts=a|F13|space| A|Esc|\n") << QStringList();
        QTest::newRow("shortcuts, 5 parts") << QByteArray("LiveShortCuts=A|B|C|D|E\n") << QStringList();

        QTest::newRow("live back") << QByteArray("LiveBack=1|/p/a.png|2|1|/p/b b.png|1\n")
                                   << QStringList{"LiveBack=1|/p/a.png|2|1|/p/b b.png|1"};
        // Unlike LastShow, a bar left inside a path is not joined back: seven parts drop the line.
        // An image mode of 3 is refused too.
        QTest::newRow("live back, 7 parts")
            << QByteArray("LiveBack=1|/p|a.png|2|1|/p/b.png|1\n") << QStringList();
        QTest::newRow("live back, mode 3") << QByteArray("LiveBack=1|/a.png|3|0||0\n") << QStringList();

        QTest::newRow("scene columns")
            << QByteArray("SceColumns=0|1|0|1|0|1|0\n") << QStringList{"SceColumns=0|1|0|1|0|1|0"};
        // Column lines need exactly 7 and 6 flags, and one bad flag drops the line.
        QTest::newRow("scene columns, 6 parts") << QByteArray("SceColumns=0|0|0|0|0|0\n") << QStringList();
        QTest::newRow("scene columns, bad flag") << QByteArray("SceColumns=0|0|0|0|0|0|x\n") << QStringList();
        QTest::newRow("program columns")
            << QByteArray("PrgColumns=0|0|0|0|0|0\n") << QStringList{"PrgColumns=0|0|0|0|0|0"};
        QTest::newRow("program columns, 7 parts")
            << QByteArray("PrgColumns=0|0|0|0|0|0|0\n") << QStringList();

        // Colour presets are taken one by one: missing ones stay white and ones past the tenth are
        // dropped. A damaged entry such as red or -4 becomes white, while its neighbours are kept.
        const QString white = "|16777215";
        QTest::newRow("one colour preset")
            << QByteArray("ClrPresets=255\n") << QStringList{"ClrPresets=255" + white.repeated(9)};
        QTest::newRow("twelve colour presets") << QByteArray("ClrPresets=0|1|2|3|4|5|6|7|8|9|10|11\n")
                                               << QStringList{"ClrPresets=0|1|2|3|4|5|6|7|8|9"};
        QTest::newRow("damaged colour preset")
            << QByteArray("ClrPresets=red|65280|-4\n")
            << QStringList{"ClrPresets=16777215|65280" + white.repeated(8)};

        // Position presets, entry by entry: a missing x or a third part gives the empty preset,
        // and an empty y reads as 0, so 7; gives 7;0. Values above 65535 are refused, as 70000;1
        // shows, while 65535;0 is kept.
        const QString empty = "|32767;32767";
        QTest::newRow("position presets")
            << QByteArray("PosPresets=;5|3;4|7;|8;9;1|70000;1|65535;0\n")
            << QStringList{"PosPresets=32767;32767|3;4|7;0|32767;32767|32767;32767|65535;0" +
                           empty.repeated(4)};

        QTest::newRow("2-D view") << QByteArray("2DView=1|3\n") << QStringList{"2DView=1|3"};
        // The view rate is clamped into 1..4, and a single part drops the line.
        QTest::newRow("2-D view rate 9") << QByteArray("2DView=1|9\n") << QStringList{"2DView=1|4"};
        QTest::newRow("2-D view rate 0") << QByteArray("2DView=0|0\n") << QStringList{"2DView=0|1"};
        QTest::newRow("2-D view, 1 part") << QByteArray("2DView=1\n") << QStringList();

        // Pairs are read one by one. An impossible start date is kept as a null date, written as
        // zeros, while its end stays. An entry that is not a pair, or has an empty start, keeps
        // that slot's default, and the slots past the four given keep theirs.
        QTest::newRow("summer dates")
            << QByteArray("SummerDates=31.02.2016;30.10.2016|01.04.2031;02.09.2031|x|;01.01.2000\n")
            << QStringList{"SummerDates=00.00.0000;30.10.2016|01.04.2031;02.09.2031|25.03.2012;28.10.2012|"
                           "31.03.2013;27.10.2013|30.03.2014;26.10.2014|29.03.2015;25.10.2015|"
                           "27.03.2016;30.10.2016|26.03.2017;31.10.2017|25.03.2018;28.10.2018|"
                           "31.03.2019;27.10.2019|29.03.2020;25.10.2020|28.03.2021;31.10.2021|"
                           "27.03.2022;30.10.2022|26.03.2023;29.10.2023|31.03.2024;27.10.2024|"
                           "30.03.2025;26.10.2025"};
    }

    void readerRules()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, changed);

        auto ini = ReadFresh(file);
        QVERIFY(ini);
        QStringList expected = GoldenLines(LocaleLanguage());
        for (const QString& line : changed)
        {
            // The key keeps its equal sign, so only the line of exactly that key is replaced; a
            // changed line whose key is not in the golden file fails the case.
            const QString key = line.left(line.indexOf('=') + 1);
            bool found = false;
            for (QString& e : expected)
                if (e.startsWith(key))
                {
                    e = line;
                    found = true;
                }
            QVERIFY2(found, qPrintable(key));
        }
        QVERIFY(ini->Write());
        // Comparing line lists, rather than bytes, lets a failure show which line differs.
        QCOMPARE(QString::fromUtf8(ReadFileBytes(Path())).split('\n'),
                 QString::fromUtf8(Joined(expected)).split('\n'));
        // What was written reads back to the same file (a null summer date included).
        CIniFile again;
        again.Read();
        QCOMPARE(again.WriteData(), ReadFileBytes(Path()));
    }

    void shortCutsResolveThroughTheKeyMap()
    {
        // Both lists have 49 entries, but GTKeyNames starts with an empty entry and lacks Space,
        // which the map has, so it is not simply the map's keys.
        QCOMPARE(GTKeyMap().size(), 49);
        QCOMPARE(GTKeyMap().value("0"), int(Qt::Key_0));
        QCOMPARE(GTKeyMap().value("Z"), int(Qt::Key_Z));
        QCOMPARE(GTKeyMap().value("F12"), int(Qt::Key_F12));
        QCOMPARE(GTKeyMap().value("Space"), int(Qt::Key_Space));
        QCOMPARE(GTKeyNames().size(), 49);
        QCOMPARE(GTKeyNames().first(), QString());
        QVERIFY(!GTKeyNames().contains("Space"));

        m_ini->SetBlackOutShortCut("F5");
        QCOMPARE(m_ini->liveShortCuts[0].nKey, int(Qt::Key_F5));
        QCOMPARE(m_ini->liveShortCuts[0].strName, QString("F5"));
        // Names are case-sensitive: an unknown one leaves key -1 and an empty name, not the
        // earlier F5.
        m_ini->SetBlackOutShortCut("f5");
        QCOMPARE(m_ini->liveShortCuts[0].nKey, -1);
        QCOMPARE(m_ini->liveShortCuts[0].strName, QString());

        // Esc is not in the map, so only the last shortcut is cleared and the other five keep
        // their keys.
        auto ini = ReadFresh("LiveShortCuts=A|B|C|Space|F1|Esc\n");
        const int keys[6] = {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_Space, Qt::Key_F1, -1};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(ini->liveShortCuts[i].nKey, keys[i]);
    }

    void passwordIsStoredHashed()
    {
        // With no password set, only an empty entry passes.
        QVERIFY(!m_ini->HasLivePassword());
        QVERIFY(m_ini->CheckPassword(QString()));
        QVERIFY(!m_ini->CheckPassword("x"));

        m_ini->bLiveLock = true;
        m_ini->SetLivePassword("Blue|Moon");
        QVERIFY(m_ini->Write());
        const QByteArray written = ReadFileBytes(Path());
        QVERIFY(!written.contains("Blue"));
        QVERIFY(!written.contains("Moon"));
        const QString line = LiveBoardLine(written);
        // The stored form is pbkdf2-sha256, the iteration count, a 16-byte salt and a 32-byte
        // hash, joined by dollar signs, with salt and hash in lower-case hex.
        QVERIFY2(QRegularExpression(
                     QString("^LiveBoard=1\\|0\\|1\\|pbkdf2-sha256\\$%1\\$[0-9a-f]{32}\\$[0-9a-f]{64}$")
                         .arg(CIniFile::PasswordIterations))
                     .match(line)
                     .hasMatch(),
                 qPrintable(line));

        CIniFile read;
        read.Read();
        QVERIFY(read.bLiveLock);
        QVERIFY(read.HasLivePassword());
        QVERIFY(read.CheckPassword("Blue|Moon"));
        QVERIFY(!read.CheckPassword("Blue"));
        QVERIFY(!read.CheckPassword("blue|moon"));
        QVERIFY(!read.CheckPassword(QString()));
        // Written again as it was read: no new salt, nothing lost.
        QCOMPARE(read.WriteData(), written);

        // Another hash of the same word is salted differently.
        m_ini->SetLivePassword("Blue|Moon");
        QVERIFY(LiveBoardLine(m_ini->WriteData()) != line);

        // Clearing the password leaves the fourth part empty, as in the default line.
        read.SetLivePassword(QString());
        QVERIFY(!read.HasLivePassword());
        QCOMPARE(LiveBoardLine(read.WriteData()), QString("LiveBoard=1|0|1|"));
    }

    void oldPlainPasswordIsUpgraded_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("password");
        // Whatever follows the third bar and is not one of the accepted hash forms is read as a
        // plain password. Bars inside it are kept, %7C is not unescaped, and a text shaped only
        // partly like a hash counts as text.
        QTest::newRow("plain") << QByteArray("LiveBoard=1|0|1|open sesame\n") << "open sesame";
        QTest::newRow("with |") << QByteArray("LiveBoard=1|0|1|a|b\n") << "a|b";
        QTest::newRow("with %7C") << QByteArray("LiveBoard=1|0|1|a%7C\n") << "a%7C";
        QTest::newRow("not quite a hash") << QByteArray("LiveBoard=1|0|1|sha256$00$11\n") << "sha256$00$11";
        // An iteration count outside what is believed is no hash of ours either.
        const QByteArray huge = "pbkdf2-sha256$99999999$" + QByteArray(32, '0') + "$" + QByteArray(64, '0');
        QTest::newRow("count out of range") << "LiveBoard=1|0|1|" + huge + "\n" << QString::fromLatin1(huge);
    }

    // The one-round hash of the version before is still accepted; once the right password is given
    // it is stored in the current form. A hash of another iteration count is checked with its own.
    void olderHashesAreAccepted()
    {
        // The one-round form is sha256, the salt and the SHA-256 of the salt followed by the
        // password, joined by dollar signs, with both values in hex.
        const QByteArray salt = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
        QCryptographicHash digest(QCryptographicHash::Sha256);
        digest.addData(salt);
        digest.addData(QByteArray("Blue|Moon"));
        const QByteArray oneRound = "sha256$" + salt.toHex() + "$" + digest.result().toHex();
        auto ini = ReadFresh("LiveBoard=1|0|1|" + oneRound + "\n");
        QVERIFY(ini->HasLivePassword());
        // Not yet entered: written back as it was.
        QCOMPARE(LiveBoardLine(ini->WriteData()), QString::fromLatin1("LiveBoard=1|0|1|" + oneRound));
        // A wrong password does not upgrade the line.
        QVERIFY(!ini->CheckPassword("Blue"));
        QCOMPARE(LiveBoardLine(ini->WriteData()), QString::fromLatin1("LiveBoard=1|0|1|" + oneRound));
        // The right password replaces the line with the current salted form, which still accepts
        // that password afterwards.
        QVERIFY(ini->CheckPassword("Blue|Moon"));
        const QString upgraded = LiveBoardLine(ini->WriteData());
        QVERIFY2(upgraded.startsWith(Prefix), qPrintable(upgraded));
        QVERIFY(ini->CheckPassword("Blue|Moon"));
        QVERIFY(!ini->CheckPassword("Blue"));

        // The count in the line is the one used, so it can be raised later: the same salt and hash under
        // another count do not match.
        const QString withCount = upgraded.mid(int(strlen("LiveBoard=1|0|1|")));
        // The parts are the scheme, the count, the salt and the hash; only the count is changed,
        // to 2000.
        const QStringList parts = withCount.split('$');
        QCOMPARE(parts.size(), 4);
        auto other = ReadFresh("LiveBoard=1|0|1|pbkdf2-sha256$2000$" + parts[2].toLatin1() + "$" +
                               parts[3].toLatin1() + "\n");
        QVERIFY(!other->CheckPassword("Blue|Moon")); // the hash was made with another count
    }

    // The file holds the password hash: only its owner may read it, however it was before.
    void fileIsOwnerOnly()
    {
        // The file starts out readable by group and others, and Write must narrow it to owner read
        // and write.
        QVERIFY(WriteFileBytes(Path(), "NbUniverses=5\n"));
        QVERIFY(QFile::setPermissions(Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                  QFile::ReadOther));
        m_ini->Read();
        m_ini->SetLivePassword("secret");
        QVERIFY(m_ini->Write());
        // The User bits describe the account running the test, so they are masked off before
        // comparing.
        QCOMPARE(QFile::permissions(Path()) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        // A file created anew gets the same mode.
        QFile::remove(Path());
        QVERIFY(m_ini->Write());
        QCOMPARE(QFile::permissions(Path()) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
    }

    void oldPlainPasswordIsUpgraded()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, password);
        auto ini = ReadFresh(file);
        QVERIFY(ini->bLiveLock);
        // The plain text is accepted, and a longer text is refused.
        QVERIFY(ini->CheckPassword(password));
        QVERIFY(!ini->CheckPassword(password + "x"));
        QVERIFY(ini->Write());
        const QString line = LiveBoardLine(ReadFileBytes(Path()));
        // After Write, the plain text is replaced by the current hashed form and no longer appears
        // in the line.
        QVERIFY2(line.startsWith(Prefix), qPrintable(line));
        QVERIFY(!line.contains(password));
        auto again = std::make_unique<CIniFile>();
        // A fresh read of the hashed line still accepts the password.
        again->Read();
        QVERIFY(again->CheckPassword(password));
    }

    // Texts may hold anything; each must come back as it was, and the file must stay 19 lines.
    void awkwardTextsSurvive_data()
    {
        // A bar, CR and LF are escaped. A percent sign becomes %25 only where it would look like
        // one of the writer's escapes, as %7C, %0a and %25 show, so %| becomes %%7C. Other percent
        // signs, as in 100% or %20, and equal signs are written as they are.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain") << "/a/b c.png"
                               << "/a/b c.png";
        QTest::newRow("bar") << "a|b"
                             << "a%7Cb";
        QTest::newRow("line feed") << "a\nb"
                                   << "a%0Ab";
        QTest::newRow("CR LF") << "a\r\nb"
                               << "a%0D%0Ab";
        QTest::newRow("percent") << "100%.png"
                                 << "100%.png";
        QTest::newRow("percent 20") << "a%20b"
                                    << "a%20b";
        QTest::newRow("lone percent at end") << "a%"
                                             << "a%";
        QTest::newRow("escape look-alike") << "%7C"
                                           << "%257C";
        QTest::newRow("escape look-alike lower") << "%0a"
                                                 << "%250a";
        QTest::newRow("percent before bar") << "%|"
                                            << "%%7C";
        QTest::newRow("percent 25") << "%25"
                                    << "%2525";
        QTest::newRow("equal signs") << "a=b=c"
                                     << "a=b=c";
    }

    void awkwardTextsSurvive()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        m_ini->strLastShow = text;
        m_ini->strSceneImage = text;
        m_ini->strProgImage = text;
        QVERIFY(m_ini->Write());
        const QByteArray written = ReadFileBytes(Path());
        // Nineteen lines show that the line breaks were escaped in all three texts.
        QCOMPARE(written.count('\n'), 19);
        QVERIFY(written.contains(("LastShow=1|" + stored + "\n").toUtf8()));
        // LiveBack holds the scene image text in its second part and the program image text in its
        // fifth.
        QVERIFY(written.contains(("LiveBack=0|" + stored + "|0|0|" + stored + "|0\n").toUtf8()));
        CIniFile read;
        read.Read();
        QCOMPARE(read.strLastShow, text);
        QCOMPARE(read.strSceneImage, text);
        QCOMPARE(read.strProgImage, text);
    }

    void failedSaveKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("read-only folder") << "readonly";
        QTest::newRow("no room for the temporary name") << "longname";
        QTest::newRow("parent is a file") << "parentfile";
    }

    void failedSaveKeepsTheOldFile()
    {
        QFETCH(QString, how);
        QString path = Path();
        const QByteArray old = "NbUniverses=9\n";
        if (how == "readonly")
        {
            const QString folder = m_dir->filePath("ro");
            QVERIFY(QDir().mkdir(folder));
            path = folder + "/GTP.ini";
            QVERIFY(WriteFileBytes(path, old));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            QFile probe(folder + "/probe");
            // The root account can write into a read-only folder. The probe detects this, gives
            // the write permission back so the folder can be removed, and skips the row.
            const bool ineffective = probe.open(QIODevice::WriteOnly);
            if (ineffective)
            {
                probe.remove();
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QSKIP("Folder permissions do not apply to this user (root); the other rows fail the save.");
            }
        }
        else if (how == "longname")
        {
            // The file itself fits the name limit, the temporary file beside it does not.
            path = m_dir->filePath(QString(250, 'g'));
            QVERIFY(WriteFileBytes(path, old));
        }
        else
        {
            // GTP.ini is to go under a path that is a regular file, so no folder can hold it.
            QVERIFY(WriteFileBytes(m_dir->filePath("file"), old));
            path = m_dir->filePath("file/GTP.ini");
        }
        m_ini->strPath = path;
        // A changed value means a save that did succeed would show in the bytes compared below.
        m_ini->nNbUniverses = 20;
        QVERIFY(!m_ini->Write());
        if (how == "parentfile")
            path = m_dir->filePath("file");
        QCOMPARE(ReadFileBytes(path), old);
        if (how == "readonly")
            QFile::setPermissions(QFileInfo(path).path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void languageFromLocale_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("index");
        QTest::newRow("English") << int(QLocale::English) << 0;
        QTest::newRow("French") << int(QLocale::French) << 1;
        QTest::newRow("German") << int(QLocale::German) << 2;
        QTest::newRow("Dutch") << int(QLocale::Dutch) << 3;
        QTest::newRow("Spanish") << int(QLocale::Spanish) << 4;
        QTest::newRow("Italian") << int(QLocale::Italian) << 5;
        QTest::newRow("Chinese") << int(QLocale::Chinese) << 8;
        QTest::newRow("Korean") << int(QLocale::Korean) << 10;
        QTest::newRow("Japanese") << int(QLocale::Japanese) << 11;
        // Languages without tables of their own, here Portuguese and Czech, map to 0, the English
        // index.
        QTest::newRow("Portuguese") << int(QLocale::Portuguese) << 0;
        QTest::newRow("Czech") << int(QLocale::Czech) << 0;
    }

    void languageFromLocale()
    {
        QFETCH(int, language);
        QFETCH(int, index);
        QCOMPARE(CIniFile::LanguageFromLocale(QLocale::Language(language)), index);
    }
};

// Runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
