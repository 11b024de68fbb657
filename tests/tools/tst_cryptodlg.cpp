/*
 * Drives the profile library dialog through its buttons and checks what each press asks and
 * writes. Each test builds a profile tree and a scripted prompt before the dialog, gives the
 * prompt the answer for the next question, presses a button found by its exact text, then reads
 * back the files on disk. It also reads the list of questions the prompt recorded, each with its
 * kind, title, starting folder and text. That record shows which file, folder or message boxes
 * came up and in which order; with no answer given, a folder question comes back without a folder.
 */
#include "tests/support/fakepanelhost.h"
#include "tests/support/scriptedprompt.h"
#include "tests/tools/profiletree.h"
#include "tools/cryptodlg.h"

#include <QGridLayout>
#include <QPushButton>

namespace
{
// Searches every QPushButton below the dialog and returns the first whose text matches exactly,
// padding blanks included, so "Convert Profiles" without its four leading and trailing spaces
// finds nothing and yields nullptr.
QPushButton* Button(CCryptoDlg& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// A missing button fails the check with its text as the message; QVERIFY2 then returns from this
// helper only, so the calling test goes on after the failure is recorded.
void Press(CCryptoDlg& dialog, const QString& text)
{
    QPushButton* button = Button(dialog, text);
    QVERIFY2(button, qPrintable(text));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Names in the folder sorted by name, without . and .. and without hidden entries; a folder that
// does not exist gives an empty list.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

// The profile library tool's dialog: its buttons and what each one asks and writes.
class TestCryptoDlg : public QObject
{
    Q_OBJECT

private slots:
    void sixButtonsInTheirGrid()
    {
        // The host and its colour are set before the dialog is built, and the dialog's window
        // palette is expected to carry exactly that colour.
        CFakePanelHost host;
        host.SetThemeColor(QColor(10, 120, 30));
        CCryptoDlg dialog;
        QCOMPARE(dialog.windowTitle(), QString("GT Decode !!"));
        // A plain window: its folder dialogs must come up above it under a window manager.
        QCOMPARE(dialog.windowType(), Qt::Window);
        // Filled with the theme of the settings.
        QVERIFY(dialog.autoFillBackground());
        QCOMPARE(dialog.palette().color(QPalette::Window), QColor(10, 120, 30));
        auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
        QVERIFY(grid);
        QCOMPARE(grid->contentsMargins(), QMargins(10, 10, 10, 10));
        const QStringList texts = {"Encode",
                                   "Copy",
                                   "Decode",
                                   "AraCrypt",
                                   "    Convert Profiles    ",
                                   "    Search missing presets    "};
        // Equal counts mean no button exists beyond the six listed, so Button() cannot pick a
        // stray one with the same text.
        QCOMPARE(dialog.findChildren<QPushButton*>().size(), texts.size());
        for (int i = 0; i < texts.size(); ++i)
        {
            // Buttons fill the grid two per row in list order: index i sits at row i / 2, column i
            // % 2, so i = 4 puts Convert Profiles at row 2, column 0 and i = 5 the search button
            // beside it.
            QLayoutItem* item = grid->itemAtPosition(i / 2, i % 2);
            QVERIFY(item);
            QCOMPARE(qobject_cast<QPushButton*>(item->widget())->text(), texts[i]);
        }
    }

    // One row per file button: its text, the title its open-file question must carry, and the file
    // expected beside the picked Spot.xml, named from the source's base name plus a suffix, e.g.
    // Encode turns Spot.xml into Spot_enc.xml.
    void fileTools_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("output");
        QTest::newRow("encode") << "Encode"
                                << "Select a file to encode"
                                << "Spot_enc.xml";
        QTest::newRow("decode") << "Decode"
                                << "Select a file to decode"
                                << "Spot_dec.xml";
        QTest::newRow("copy") << "Copy"
                              << "Select a file to copy"
                              << "Spot_copy.xml";
        QTest::newRow("cipher") << "AraCrypt"
                                << "Select a file to crypt"
                                << "Spot_ara.xml";
    }

    void fileTools()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QString, output);
        CProfileTree tree;
        tree.Write("Files/Spot.xml", "<GTFile/>\n");
        CScriptedPrompt prompt;
        CCryptoDlg dialog;

        prompt.Answer(QString()); // cancelled: nothing is written
        Press(dialog, button);
        QCOMPARE(Entries(tree.Path("Files")), QStringList({"Spot.xml"}));

        // The second press gets the full path of the source, and its output must appear in the
        // same folder.
        prompt.Answer(tree.Path("Files/Spot.xml"));
        Press(dialog, button);
        QCOMPARE(Entries(tree.Path("Files")), QStringList({"Spot.xml", output}));
        // Only that the output has content is checked, not what the tool wrote into it.
        QVERIFY(!tree.Read("Files/" + output).isEmpty());

        const QList<CScriptedPrompt::Asked> asked = prompt.questions();
        // Both presses asked, the cancelled one included: each time a file-open question with the
        // row's title, no starting folder and no filter, and never a message box.
        QCOMPARE(asked.size(), 2);
        for (const CScriptedPrompt::Asked& question : asked)
        {
            QCOMPARE(question.kind, QString("open"));
            QCOMPARE(question.title, caption);
            QCOMPARE(question.dir, QString());
            QCOMPARE(question.text, QString()); // no filter
        }
    }

    void conversionNamesWhatFailed()
    {
        CProfileTree tree;
        // Spot.gtp names a picture by an old backslash path that the conversion maps to a current
        // one; Broken.gtp holds text that cannot be read as a profile.
        tree.Profile("Profiles/Acme/Spot.gtp", {"System\\Gobos\\1.png"});
        tree.Write("Profiles/Acme/Broken.gtp", "not a profile");
        CScriptedPrompt prompt;
        CCryptoDlg dialog;
        // The chosen folder is Profiles, and the converted tree is expected beside it in
        // Profiles_conv, with Acme/Spot.gtp becoming Acme/Spot.vkp.
        prompt.Answer(tree.Path("Profiles"));
        Press(dialog, "    Convert Profiles    ");

        QCOMPARE(tree.Pictures("Profiles_conv/Acme/Spot.vkp"),
                 QStringList({"System/Gobos/Classic/Classic0001.png"}));
        // The unreadable profile is copied unchanged under BadProfiles/ at the root of the tree,
        // keeping its path below Profiles/.
        QCOMPARE(tree.Read("BadProfiles/Acme/Broken.gtp"), QByteArray("not a profile"));
        const QList<CScriptedPrompt::Asked> asked = prompt.questions();
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0].kind, QString("dir"));
        QCOMPARE(asked[0].title, QString("Select a Directory to convert"));
        QCOMPARE(asked[1].kind, QString("message"));
        QCOMPARE(asked[1].title, QString("Convert Profiles"));
        // The closing message starts with Done !! and a blank line, then carries the failure
        // counts and the full path of each unreadable file.
        QVERIFY(asked[1].text.startsWith("Done !!\n\n"));
        QVERIFY(asked[1].text.contains("could not be read: 1\nCopied under BadProfiles/: 1\n"));
        QVERIFY(asked[1].text.contains(tree.Path("Profiles/Acme/Broken.gtp")));
    }

    void conversionWithoutFailureSaysDone()
    {
        CProfileTree tree;
        tree.Profile("Profiles/Spot.gtp", {});
        CScriptedPrompt prompt;
        CCryptoDlg dialog;
        prompt.Answer(tree.Path("Profiles"));
        Press(dialog, "    Convert Profiles    ");
        // With nothing failing, the message is Done !! alone, with no report after it.
        QCOMPARE(prompt.questions().last().text, QString("Done !!"));
        QVERIFY(QFileInfo::exists(tree.Path("Profiles_conv/Spot.vkp")));
    }

    void searchWritesTheListInTheWorkingFolder()
    {
        CProfileTree tree;
        tree.Profile("Library/Spot.vkp", {"Lost.png"});
        CScriptedPrompt prompt;
        CCryptoDlg dialog;
        // The answer is the Library folder, yet the list is read from the root of the tree, so it
        // is written to the working folder rather than into the folder searched.
        prompt.Answer(tree.Path("Library"));
        Press(dialog, "    Search missing presets    ");
        QCOMPARE(tree.Read("MissingPresetsList.txt"), QByteArray("- Lost.png\n"));
        const QList<CScriptedPrompt::Asked> asked = prompt.questions();
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0].title, QString("Select a Directory"));
        QCOMPARE(asked[1].title, QString("Search missing presets"));
        QCOMPARE(asked[1].text, QString("Done !!"));
    }

    void searchReportsAListItCouldNotWrite()
    {
        CProfileTree tree;
        tree.Profile("Library/Spot.vkp", {"Lost.png"});
        // A folder named like the list file makes writing it fail.
        QVERIFY(QDir().mkpath(tree.Path("MissingPresetsList.txt")));
        CScriptedPrompt prompt;
        CCryptoDlg dialog;
        prompt.Answer(tree.Path("Library"));
        Press(dialog, "    Search missing presets    ");
        // The search still ends with Done !!, then a blank line and a sentence naming the full
        // path of the list that could not be written.
        QCOMPARE(prompt.questions().last().text,
                 "Done !!\n\nThe list could not be written to " + tree.Path("MissingPresetsList.txt") + ".");
    }

    void cancelledFolderDoesNothing()
    {
        CProfileTree tree;
        tree.Profile("Profiles/Spot.gtp", {});
        CScriptedPrompt prompt;
        CCryptoDlg dialog;
        // Neither press gets an answer, so both folder questions come back without a folder.
        Press(dialog, "    Convert Profiles    ");
        Press(dialog, "    Search missing presets    ");
        QCOMPARE(prompt.questions().size(), 2); // the two folder questions, no box
        // Nothing new appears at the root of the tree: no Profiles_conv, BadProfiles or
        // MissingPresetsList.txt was made.
        QCOMPARE(Entries(tree.dir.path()), QStringList({"Profiles", "System", "scratch"}));
    }
};

QTEST_MAIN(TestCryptoDlg)
#include "tst_cryptodlg.moc"
