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
    void everyEntryOpensItsPdf_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("folder");
        QTest::newRow("English") << 0 << "En";
        QTest::newRow("French") << 1 << "Fr";
        QTest::newRow("German, in English") << 2 << "En";
        QTest::newRow("Korean, in English") << 10 << "En";
    }

    void everyEntryOpensItsPdf()
    {
        QFETCH(int, language);
        QFETCH(QString, folder);
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        // The manuals the build made beside the program.
        CGTPaths::SetWorkFolder(QStringLiteral(GT_BUILT_WORK_FOLDER));
        CGTTranslate::SetLanguage(language);
        for (int n = 0; n < 10; ++n)
            window->manualAct[n]->trigger();
        const QList<CScriptedPrompt::Asked> asked = fx.prompt.questions();
        QCOMPARE(asked.size(), 10);
        QSet<QString> opened;
        for (int n = 0; n < 10; ++n)
        {
            QCOMPARE(asked[n].kind, QString("document"));
            const QString path = asked[n].text;
            QCOMPARE(QFileInfo(path).dir().dirName(), folder);
            // Named by the entry's title in the manual's language.
            const int titleLanguage = folder == "Fr" ? 1 : 0;
            QCOMPARE(QFileInfo(path).fileName(), CGTTranslate::GetGTWord(173 + n, titleLanguage) + ".pdf");
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            QVERIFY(file.size() > 1000);
            QCOMPARE(file.read(5), QByteArray("%PDF-"));
            opened.insert(path);
        }
        QCOMPARE(opened.size(), 10);
    }
};

QTEST_MAIN(TestManuals)
#include "tst_manuals.moc"
