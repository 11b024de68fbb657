// Help > each manual opens a manual the build typeset, in the UI language or else in English.
#include "files/gttranslate.h"
#include "tests/support/mainwindowfixture.h"

#include <QAction>
#include <QFile>

#include <memory>

class TestManuals : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a UI language index with the folder the opened manuals must come from: 0 and
    // 1 have their own folders, while 2 and 10 must fall back to En.
    void everyEntryOpensItsPdf_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("folder");
        QTest::newRow("English") << 0 << "En";
        QTest::newRow("French") << 1 << "Fr";
        QTest::newRow("German, in English") << 2 << "En";
        QTest::newRow("Korean, in English") << 10 << "En";
    }

    // The fixture's scripted prompt records each document request instead of opening a viewer, so
    // asked[n] is the request made by entry n.
    void everyEntryOpensItsPdf()
    {
        QFETCH(int, language);
        QFETCH(QString, folder);
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        // The manuals the build made beside the program.
        CGTPaths::SetWorkFolder(QStringLiteral(GT_BUILT_WORK_FOLDER));
        CGTTranslate::SetLanguage(language);
        // All ten entries are triggered before any check, so the recorded list holds one request
        // per entry, in trigger order.
        for (int n = 0; n < 10; ++n)
            window->manualAct[n]->trigger();
        const QList<CScriptedPrompt::Asked> asked = fx.prompt.questions();
        QCOMPARE(asked.size(), 10);
        QSet<QString> opened;
        for (int n = 0; n < 10; ++n)
        {
            QCOMPARE(asked[n].kind, QString("document"));
            const QString path = asked[n].text;
            // The parent folder shows which language was chosen; for example, the row "German, in
            // English" must land in En.
            QCOMPARE(QFileInfo(path).dir().dirName(), folder);
            // Named by the entry's title in the manual's language.
            const int titleLanguage = folder == "Fr" ? 1 : 0;
            // Entry n's file is named by word 173 + n in the manual's language (1 for Fr, else 0),
            // so German and Korean rows expect the English title.
            QCOMPARE(QFileInfo(path).fileName(), CGTTranslate::GetGTWord(173 + n, titleLanguage) + ".pdf");
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            // A size above 1000 bytes and the %PDF- header show that a typeset PDF was found, not
            // an empty placeholder.
            QVERIFY(file.size() > 1000);
            QCOMPARE(file.read(5), QByteArray("%PDF-"));
            opened.insert(path);
        }
        // Ten distinct paths: no two entries open the same manual.
        QCOMPARE(opened.size(), 10);
    }

    // A manual that is there but that no viewer opens is named with its path, so that the user
    // can open it by hand; a missing one is said to be missing.
    void manualNotOpened_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QVariant>("viewer"); // what opening the document answers
        QTest::addColumn<QStringList>("kinds");
        // The missing row has a null QVariant, so no answer is scripted because no document
        // request is expected.
        QTest::newRow("opened") << true << QVariant(true) << QStringList{"document"};
        QTest::newRow("no viewer") << true << QVariant(false) << QStringList{"document", "message"};
        QTest::newRow("missing") << false << QVariant() << QStringList{"message"};
    }

    void manualNotOpened()
    {
        QFETCH(bool, present);
        QFETCH(QVariant, viewer);
        QFETCH(QStringList, kinds);
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        CGTTranslate::SetLanguage(0);
        // Word 174 is entry 1's title (173 + 1), which matches the manualAct[1] triggered below;
        // the path lies in the fixture's folder under Manuals/En.
        const QString path = fx.dir.filePath("Manuals/En/" + CGTTranslate::GetGTWord(174) + ".pdf");
        if (present)
        {
            // Only rows with a present manual create the file, and it holds just a PDF header.
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.4\n");
        }
        // The queued answer becomes the result of the document request: true for an opened viewer,
        // false for none.
        if (viewer.isValid())
            fx.prompt.Answer(viewer);
        window->manualAct[1]->trigger();
        const QList<CScriptedPrompt::Asked> asked = fx.prompt.questions();
        QStringList seen;
        for (const CScriptedPrompt::Asked& a : asked)
            seen << a.kind;
        QCOMPARE(seen, kinds);
        if (present)
            QCOMPARE(asked[0].text, path);
        // Rows that end with a document request stop here, and only rows that end with a message
        // check it.
        if (kinds.last() != "message")
            return;
        QCOMPARE(asked.last().icon, int(CPromptService::IconInformation));
        QCOMPARE(asked.last().title, QString("Info"));
        if (present)
            QVERIFY2(asked.last().text.contains(QDir::toNativeSeparators(path)),
                     qPrintable(asked.last().text));
        else
            QCOMPARE(asked.last().text, QString("There is no manual..."));
    }
};

QTEST_MAIN(TestManuals)
#include "tst_manuals.moc"
