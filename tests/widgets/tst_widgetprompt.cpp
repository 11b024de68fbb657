/*
 * Exercises CWidgetPrompt through the global Prompt() service. Installing a prompt ties the
 * service to that object's lifetime. Ask, GetText and GetInt open real modal boxes that block
 * until closed. Each test therefore arms WhenModalShows before the blocking call, and the polling
 * timer answers the box from inside the box's own event loop. Progress text goes only to the
 * handler set at that moment.
 */
#include "widgets/widgetprompt.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

// The program's prompt service shows real boxes. A test answers a box by finding the modal widget
// once it is up, as below; every other test uses CScriptedPrompt instead.
namespace
{
// Runs handle(box) on the next modal widget of type T as soon as it shows.
template <typename T> void WhenModalShows(std::function<void(T*)> handle)
{
    // Has no parent; it deletes itself once it has found a box. If no box of type T ever shows, it
    // keeps polling.
    auto* poll = new QTimer;
    poll->setInterval(10);
    // poll is the context object, so the connection and its lambda end when the timer is
    // destroyed.
    QObject::connect(poll, &QTimer::timeout, poll,
                     [poll, handle]
                     {
                         // qobject_cast gives null when no modal widget is up or it has another
                         // type, and the next tick simply tries again.
                         if (auto* box = qobject_cast<T*>(QApplication::activeModalWidget()))
                         {
                             // Deletion is deferred to the event loop, so the lambda that owns
                             // handle stays alive while handle runs.
                             poll->deleteLater();
                             // Stopped before handle runs, so no later tick can act on the same
                             // box again.
                             poll->stop();
                             handle(box);
                         }
                     });
    poll->start();
}
} // namespace

class TestWidgetPrompt : public QObject
{
    Q_OBJECT

private slots:
    // The prompt lives in an inner scope; once it is destroyed, Prompt() falls back to a
    // CSilentPrompt.
    void installedAndRemovedWithItsLife()
    {
        {
            CWidgetPrompt prompt;
            CPromptService::Install(&prompt);
            QCOMPARE(Prompt(), &prompt);
        }
        QVERIFY(dynamic_cast<CSilentPrompt*>(Prompt()));
    }

    void messageBoxIsAnsweredByItsButton_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(CPromptService::Yes | CPromptService::No) << int(QMessageBox::Yes)
                             << int(CPromptService::Yes);
        // A press of -1 means pressing Escape instead of clicking a button.
        QTest::newRow("escape means no")
            << int(CPromptService::Yes | CPromptService::No) << -1 << int(CPromptService::No);
        QTest::newRow("save") << int(CPromptService::Save | CPromptService::Discard | CPromptService::Cancel)
                              << int(QMessageBox::Save) << int(CPromptService::Save);
        // With Save, Discard and Cancel offered, Escape gives Cancel rather than No.
        QTest::newRow("escape cancels")
            << int(CPromptService::Save | CPromptService::Discard | CPromptService::Cancel) << -1
            << int(CPromptService::Cancel);
    }

    void messageBoxIsAnsweredByItsButton()
    {
        QFETCH(int, buttons);
        QFETCH(int, press);
        QFETCH(int, answer);
        CWidgetPrompt prompt;
        CPromptService::Install(&prompt);
        QString shownText;
        // Starts as AutoText, so the later PlainText comparison proves the box set the format
        // itself.
        Qt::TextFormat format = Qt::AutoText;
        // Armed before Ask, because Ask blocks until the box closes.
        WhenModalShows<QMessageBox>(
            [&](QMessageBox* box)
            {
                shownText = box->text();
                format = box->textFormat();
                if (press < 0)
                    QTest::keyClick(box, Qt::Key_Escape);
                else
                    box->button(QMessageBox::StandardButton(press))->click();
            });
        // The text carries markup on purpose; the next two checks show it reached the box
        // unchanged and set as plain text, so the tags show literally.
        QCOMPARE(Prompt()->Ask("Save", "<b>a.vk2</b> was changed", buttons), answer);
        QCOMPARE(shownText, QString("<b>a.vk2</b> was changed"));
        QCOMPARE(format, Qt::PlainText);
    }

    void inputBoxReturnsTheTypedText()
    {
        CWidgetPrompt prompt;
        CPromptService::Install(&prompt);
        WhenModalShows<QInputDialog>(
            [](QInputDialog* dialog)
            {
                QCOMPARE(dialog->textValue(), QString("Scene 1"));
                dialog->setTextValue("Finale");
                dialog->accept();
            });
        bool ok = false;
        // The dialog opens holding the given default, "Scene 1", and returns what the handler
        // typed.
        QCOMPARE(Prompt()->GetText("Rename", "Name", "Scene 1", &ok), QString("Finale"));
        QVERIFY(ok);

        // Rejecting the dialog clears ok; the value GetInt returns is not checked.
        WhenModalShows<QInputDialog>([](QInputDialog* dialog) { dialog->reject(); });
        Prompt()->GetInt("Count", "Steps", 3, 1, 10, 1, &ok);
        QVERIFY(!ok);
    }

    void progressGoesToTheHandler()
    {
        CWidgetPrompt prompt;
        CPromptService::Install(&prompt);
        // No handler is set yet, so this text is dropped without error.
        Prompt()->Progress("dropped: no splash yet");
        QStringList shown;
        prompt.SetProgressHandler([&](const QString& text) { shown.append(text); });
        Prompt()->Progress("Loading...");
        // An empty std::function removes the handler, so later text is dropped again.
        prompt.SetProgressHandler({});
        Prompt()->Progress("dropped again");
        QCOMPARE(shown, QStringList{"Loading..."});
    }
};

// Creates the application object and runs every private slot in turn.
QTEST_MAIN(TestWidgetPrompt)
#include "tst_widgetprompt.moc"
