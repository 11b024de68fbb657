/*
 * Drives the main window's New, Open, Save, Save As and close commands through CMainWindowFixture,
 * which gives each test a fresh working folder and a scripted prompt service in place of real
 * dialogs. A test queues answers with fx.prompt.Answer before the command that will ask, then
 * reads fx.prompt.questions() to check which file dialogs and message boxes appeared, with their
 * kind, title, filter text, starting folder and icon. pending() counts queued answers that were
 * not used. The window's flags bModified, bUntitled and bFileBusy, and strCurrentFile, are often
 * set directly to put the window in a given state before a command runs.
 */
#include "app/gtproject.h"
#include "interfaces/standalone/scrollsawnd.h"
#include "interfaces/standalone/standalonewnd.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/testfiles.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QTest>

#include <memory>

namespace
{
// Resolves the path the way the window stores its current file, so comparisons with strCurrentFile
// work; QFileInfo::canonicalFilePath gives an empty string for a path that does not exist.
QString Canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}
} // namespace

// New, Open, Save, Save As, the question about unsaved changes, the current file and the title.
class TestFileCommands : public QObject
{
    Q_OBJECT

private slots:
    void newGivesNumberedUntitledShows()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window = fx.OpenDemo();
        // A modified show makes New ask about unsaved changes before doing anything.
        window->bModified = true;
        // Cancel: nothing changes.
        fx.prompt.Answer(CPromptService::Cancel);
        window->New();
        QCOMPARE(window->theShow.sceneArray.size(), 1);
        QVERIFY(window->bModified);

        // Discard goes on: the show is emptied and gets a numbered untitled name with no file
        // behind it.
        fx.prompt.Answer(CPromptService::Discard);
        window->New();
        QVERIFY(window->theShow.sceneArray.isEmpty());
        QVERIFY(window->bUntitled);
        QVERIFY(!window->bModified);
        const QString first = window->strCurrentFile;
        QVERIFY(first.startsWith("project") && first.endsWith(".vk2"));
        // "[*]" is Qt's placeholder for the window-modified mark in the title.
        QCOMPARE(window->windowTitle(), "Glow Tamer - " + first + "[*]");

        // Unchanged: no question, and the next number.
        fx.prompt.clear();
        window->New();
        QVERIFY(fx.prompt.questions().isEmpty());
        // mid(7, size - 11) drops the seven letters of "project" and the four of ".vk2":
        // "project3.vk2" has size 12, giving mid(7, 1) = "3", so the next New must name the show
        // "project4.vk2".
        const int n = first.mid(7, first.size() - 11).toInt();
        QCOMPARE(window->strCurrentFile, QString("project%1.vk2").arg(n + 1));
    }

    // A fresh working folder has no Projects/: start-up makes it, and the file dialogs start in it.
    void freshInstallStartsInProjects()
    {
        CMainWindowFixture fx;
        const QString projects = fx.dir.filePath("Projects");
        QVERIFY(!QFileInfo::exists(projects));
        // No path is given, so start-up itself must create the missing Projects/ folder.
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
        QVERIFY(QFileInfo(projects).isDir());
        // Nothing is queued for these three dialogs; each one is only recorded, and its starting
        // location is what gets checked.
        window->saveAsAct->trigger();
        window->openAct->trigger();
        window->savePatchAct->trigger();
        const QList<CScriptedPrompt::Asked> asked = fx.prompt.questions();
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked[0].title, QString("Save project"));
        // A save dialog may propose a file name after the folder, so only the folder part is
        // compared; the open dialog is given the folder itself.
        QCOMPARE(QFileInfo(asked[0].dir).absolutePath(), projects);
        QCOMPARE(QDir(asked[1].dir).absolutePath(), projects);
        QCOMPARE(asked[2].title, QString("Save Patch"));
        QCOMPARE(QFileInfo(asked[2].dir).absolutePath(), projects);
        // The first window is destroyed before the working folder is switched for the second case.
        window.reset();

        // A working folder where nothing can be made: start-up goes on without a word.
        QVERIFY(WriteFileBytes(fx.dir.filePath("plain"), "file"));
        CGTPaths::SetWorkFolder(fx.dir.filePath("plain/work"));
        fx.prompt.clear();
        window = CMainWindowFixture::OpenWindow();
        QVERIFY(!QFileInfo::exists(fx.dir.filePath("plain/work/Projects")));
        QVERIFY(fx.prompt.questions().isEmpty());
    }

    // Open shows the file dialog, reads the chosen show, and takes its canonical path as current
    // file and its file name into the title.
    void openReadsChosenShow()
    {
        CMainWindowFixture fx;
        const QString path = fx.dir.filePath("Projects/other.vk2");
        SaveTwoStepShow(path);
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        fx.prompt.Answer(path);
        window->Open();
        const CScriptedPrompt::Asked asked = fx.prompt.questions().constLast();
        QCOMPARE(asked.kind, QString("open"));
        QCOMPARE(asked.title, QString("Open project"));
        QCOMPARE(asked.text, QString("Projects (*.vk1 *.vk2 *.gts)"));
        // The open dialog starts in the working folder's Projects/, written with a trailing slash.
        QCOMPARE(asked.dir, fx.dir.path() + "/Projects/");
        QCOMPARE(window->theShow.sceneArray.size(), 1);
        QCOMPARE(window->strCurrentFile, Canonical(path));
        QCOMPARE(window->windowTitle(), QString("Glow Tamer - other.vk2[*]"));
        QVERIFY(!window->bUntitled);

        // The same file again: nothing is read, nothing asked, the changes stay.
        window->bModified = true;
        window->theShow.sceneArray[0]->strName = "Changed";
        fx.prompt.clear();
        fx.prompt.Answer(path);
        window->Open();
        QCOMPARE(fx.prompt.questions().size(), 1); // the file dialog only
        QVERIFY(window->bModified);
        QCOMPARE(window->theShow.sceneArray[0]->strName, QString("Changed"));
    }

    void failedOpenReported_data()
    {
        // A missing file and a file whose bytes are not a show; message is a part of the error
        // text each must show.
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << false << "could not be opened";
        QTest::newRow("damaged") << true << "could not be opened.\n\nThis is not a show file.";
    }

    void failedOpenReported()
    {
        QFETCH(bool, exists);
        QFETCH(QString, message);
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window = fx.OpenDemo();
        const QString current = window->strCurrentFile;
        const QString bad = fx.dir.filePath("Projects/bad.vk2");
        // Only the damaged case writes the file; the missing case leaves bad.vk2 absent.
        if (exists)
            QVERIFY(WriteFileBytes(bad, "not a show"));
        fx.prompt.Answer(bad);
        window->Open();
        // The busy flag must be cleared after a failed read, or every later command would do
        // nothing, as commandsWaitWhileBusy shows.
        QVERIFY(!window->bFileBusy);
        const CScriptedPrompt::Asked box = fx.prompt.questions().constLast();
        QCOMPARE(box.icon, int(CPromptService::IconCritical));
        QCOMPARE(box.title, QString("Error"));
        QVERIFY2(box.text.contains(message), qPrintable(box.text));
        // For the missing file Canonical(bad) is empty, so the check also holds there.
        QVERIFY(window->strCurrentFile != Canonical(bad));
        if (exists)
        {
            // Read and emptied: the show has no file, so no save can put it over another.
            QVERIFY(window->bUntitled);
            QVERIFY(window->theShow.sceneArray.isEmpty());
            // A failed read must leave the bad file's bytes untouched.
            QCOMPARE(ReadFileBytes(bad), QByteArray("not a show"));
        }
        else
        {
            // Never read: the show and its file are as they were.
            QVERIFY(!window->bUntitled);
            QCOMPARE(window->strCurrentFile, current);
            QCOMPARE(window->theShow.sceneArray.size(), 1);
        }
    }

    void saveWritesCurrentFormat_data()
    {
        // Each row gives the current file name and the name Save writes: .vk1 and .gts become
        // .vk2, no suffix or a bare dot gets .vk2, and upper-case .VK2 is kept as it is.
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("written");
        QTest::newRow("older format") << "a.vk1"
                                      << "a.vk2";
        QTest::newRow("other older format") << "b.gts"
                                            << "b.vk2";
        QTest::newRow("upper case") << "c.VK2"
                                    << "c.VK2";
        QTest::newRow("no suffix") << "d"
                                   << "d.vk2";
        QTest::newRow("dot at the end") << "e."
                                        << "e.vk2";
    }

    void saveWritesCurrentFormat()
    {
        QFETCH(QString, current);
        QFETCH(QString, written);
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        // With bUntitled false Save writes straight to strCurrentFile, without a dialog, which the
        // last check confirms.
        window->bUntitled = false;
        window->strCurrentFile = fx.dir.filePath(current);
        window->bModified = true;
        QVERIFY(window->Save());
        QVERIFY(QFile::exists(fx.dir.filePath(written)));
        QCOMPARE(window->strCurrentFile, Canonical(fx.dir.filePath(written)));
        QCOMPARE(window->windowTitle(), "Glow Tamer - " + written + "[*]");
        QVERIFY(!window->bModified);
        // Nothing wrote the current name before Save, so a file of that name may exist only when
        // it is also the written name.
        QVERIFY(!QFile::exists(fx.dir.filePath(current)) || current == written);
        QVERIFY(fx.prompt.questions().isEmpty());
    }

    // The .vk2 name Save would switch to already holds another file: No keeps that file, the
    // current name and the modified flag; Yes replaces it and makes it current.
    void saveOfOlderFormatAsksBeforeReplacing()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        const QString older = fx.dir.filePath("Projects/show.vk1");
        const QString newer = fx.dir.filePath("Projects/show.vk2");
        QVERIFY(WriteFileBytes(newer, "someone else's"));
        window->bUntitled = false;
        window->strCurrentFile = older;
        window->bModified = true;

        fx.prompt.Answer(CPromptService::No);
        // Refusing to replace makes Save return false.
        QVERIFY(!window->Save());
        QCOMPARE(fx.prompt.questions().size(), 1);
        QVERIFY(fx.prompt.questions()[0].text.contains("show.vk2 already exists"));
        QCOMPARE(ReadFileBytes(newer), QByteArray("someone else's"));
        QCOMPARE(window->strCurrentFile, older);
        QVERIFY(window->bModified);

        fx.prompt.Answer(CPromptService::Yes);
        QVERIFY(window->Save());
        QVERIFY(ReadFileBytes(newer) != QByteArray("someone else's"));
        QCOMPARE(window->strCurrentFile, Canonical(newer));
        // Now the current file: saved again without a question.
        fx.prompt.clear();
        QVERIFY(window->Save());
        QVERIFY(fx.prompt.questions().isEmpty());
    }

    void saveAsNames_data()
    {
        // chosen is the path the save dialog returns, written the name expected on disk; asked
        // marks rows where that name already exists so a replace question follows.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("asked"); // an existing file of the written name, not chosen in the dialog
        QTest::newRow("no suffix") << "a"
                                   << "a.vk2" << false;
        QTest::newRow("current format") << "b.vk2"
                                        << "b.vk2" << false;
        QTest::newRow("older format") << "c.vk1"
                                      << "c.vk2" << false;
        // An unknown suffix is kept and .vk2 appended rather than replaced.
        QTest::newRow("other suffix kept") << "d.show"
                                           << "d.show.vk2" << false;
        QTest::newRow("changed name exists") << "e"
                                             << "e.vk2" << true;
    }

    void saveAsNames()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(bool, asked);
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        const QString untitled = window->strCurrentFile;
        const QString target = fx.dir.filePath("Projects/" + written);
        // Projects/ is made so the asked case can place its old file before the save.
        QDir().mkpath(fx.dir.filePath("Projects"));
        if (asked)
            QVERIFY(WriteFileBytes(target, "old"));
        fx.prompt.Answer(fx.dir.filePath("Projects/" + chosen));
        // The Yes answers the replace question and is used only when asked is true, so the dialog
        // alone is counted otherwise.
        fx.prompt.Answer(CPromptService::Yes);
        QVERIFY(window->SaveAs());
        const QList<CScriptedPrompt::Asked> questions = fx.prompt.questions();
        QCOMPARE(questions[0].kind, QString("save"));
        QCOMPARE(questions[0].title, QString("Save project"));
        QCOMPARE(questions[0].text, QString("Projects (*.vk2)"));
        // The untitled show proposes its own name.
        QCOMPARE(questions[0].dir, fx.dir.path() + "/Projects/" + untitled);
        QCOMPARE(questions.size(), asked ? 2 : 1);
        QCOMPARE(window->strCurrentFile, Canonical(target));
        // More than the three bytes "old" means the save replaced the old file.
        QVERIFY(ReadFileBytes(target).size() > 3);
    }

    void failedSaveReportedAndNothingChanges()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window = fx.OpenDemo();
        window->bModified = true;
        const QString before = window->strCurrentFile;
        const QByteArray saved = ReadFileBytes(before);
        // Running as root, no folder is read-only: a path under a regular file cannot be written.
        const QString blocker = fx.dir.filePath("Projects/plain");
        QVERIFY(WriteFileBytes(blocker, "x"));
        // The path runs through a regular file, so its folder cannot exist and the write must
        // fail.
        fx.prompt.Answer(blocker + "/show.vk2");
        QVERIFY(!window->SaveAs());
        QCOMPARE(window->strCurrentFile, before);
        QVERIFY(window->bModified);
        QVERIFY(!window->bUntitled);
        QVERIFY(!window->bFileBusy);
        const QList<CScriptedPrompt::Asked> asked = fx.prompt.questions();
        // The save dialog, then the critical error box.
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[1].icon, int(CPromptService::IconCritical));
        QCOMPARE(asked[1].title, QString("Error"));
        QVERIFY(asked[1].text.contains("could not be saved"));
        QCOMPARE(ReadFileBytes(before), saved);

        // Cancelled dialog: nothing written, nothing said.
        fx.prompt.clear();
        // An empty answer cancels the dialog: only the dialog is recorded, with no error box.
        fx.prompt.Answer(QString());
        QVERIFY(!window->SaveAs());
        QCOMPARE(fx.prompt.questions().size(), 1);
    }

    void closeAsksToSave()
    {
        CMainWindowFixture fx;
        // QPointer because a closed window deletes itself later; release() takes ownership from
        // the unique_ptr so it is not deleted twice.
        QPointer<GTProject> window = CMainWindowFixture::OpenWindow().release();
        window->bModified = true;
        const QString target = fx.dir.filePath("Projects/kept.vk2");
        QDir().mkpath(fx.dir.filePath("Projects"));
        // Save, then cancel the file dialog: the window stays.
        fx.prompt.Answer(CPromptService::Save);
        // The empty path cancels the Save As dialog, so close() fails and the show stays modified.
        fx.prompt.Answer(QString());
        QVERIFY(!window->close());
        QVERIFY(window->bModified);
        // Save under a name: written, then the window goes.
        fx.prompt.Answer(CPromptService::Save);
        fx.prompt.Answer(target);
        QVERIFY(window->close());
        QTRY_VERIFY(window.isNull());
        QVERIFY(QFile::exists(target));
        // After a successful close the saved file is recorded in GTP.ini as LastShow with a "1|"
        // prefix.
        QVERIFY(QString::fromUtf8(ReadFileBytes(fx.dir.filePath("GTP.ini")))
                    .contains("LastShow=1|" + Canonical(target)));
    }

    void commandsWaitWhileBusy_data()
    {
        // Two ways the window is busy: a show file being read or written, or the stand-alone page
        // writing memory.
        QTest::addColumn<bool>("pageWriting"); // else a show is being read or written
        QTest::newRow("show file") << false;
        QTest::newRow("stand-alone memory") << true;
    }

    void commandsWaitWhileBusy()
    {
        QFETCH(bool, pageWriting);
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window = fx.OpenDemo();
        // The unique_ptr still owns the window, so it must not delete itself when the last close()
        // succeeds.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->bModified = true;
        if (pageWriting)
        {
            window->StandAlone();
            window->pScrollSaWnd->pStandAloneWnd->bUpdating = true;
        }
        else
            window->bFileBusy = true;
        // Discard and a path are queued; while busy, every command must return without using them,
        // which pending() == 2 checks.
        fx.prompt.Answer(CPromptService::Discard);
        fx.prompt.Answer(fx.dir.filePath("Projects/other.vk2"));

        window->New();
        window->Open();
        QVERIFY(!window->Save());
        QVERIFY(!window->SaveAs());
        QVERIFY(!window->close());
        window->OnOptions();
        // StandAlone toggles the mode, so while busy it must neither leave nor enter it, as the
        // two checks on the mode show.
        window->StandAlone();
        QVERIFY(fx.prompt.questions().isEmpty());
        QCOMPARE(fx.prompt.pending(), 2);
        QCOMPARE(window->theShow.sceneArray.size(), 1);
        QVERIFY(window->bModified);
        QCOMPARE(window->bStandAloneMode, pageWriting);
        QCOMPARE(window->standAloneAct->isChecked(), pageWriting);

        if (pageWriting)
            window->pScrollSaWnd->pStandAloneWnd->bUpdating = false;
        else
            window->bFileBusy = false;
        // The Discard queued above answers the question now.
        QVERIFY(window->close());
    }

    void newAndOpenRefusedInOtherModes()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window = fx.OpenDemo();
        window->StandAlone();
        QVERIFY(window->bStandAloneMode);
        QVERIFY(!window->newAct->isEnabled() && !window->openAct->isEnabled());
        window->New();
        window->Open();
        QVERIFY(fx.prompt.questions().isEmpty());
        QCOMPARE(window->theShow.sceneArray.size(), 1);
        // Leaves stand-alone mode so live mode is tested on its own.
        window->StandAlone();
        window->bLiveMode = true;
        window->New();
        window->Open();
        QVERIFY(fx.prompt.questions().isEmpty());
        window->bLiveMode = false;
    }
};

// QTEST_MAIN builds the application and runs each private slot, calling a slot's _data function
// first to run it once per row.
QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
