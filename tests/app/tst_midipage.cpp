#include "app/gtproject.h"
#include "app/midipage.h"
#include "app/optionsdlg.h"
#include "files/gttranslate.h"
#include "tests/support/fakemidiinput.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/widgettexts.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <memory>

// The Midi page over a scripted MIDI system and the main window's MIDI manager, which opens the
// first port at start-up.
class TestMidiPage : public QObject
{
    Q_OBJECT

    // Made after the MIDI system, so that its start-up sees the ports.
    std::unique_ptr<GTProject> MakeWindow()
    {
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
        window->nSmartPhonePort = 0;
        return window;
    }

private slots:
    void noPort()
    {
        CMainWindowFixture fx;
        CFakeMidiSystem midi;
        auto window = MakeWindow();
        CMidiPage page(&window->midiManager);
        QCOMPARE(ComboItems(page.pMidiCombo), QStringList{""});
        page.Apply();
        QVERIFY(midi.log.isEmpty());
        QVERIFY(fx.prompt.questions().isEmpty());
    }

    void choosePort()
    {
        CMainWindowFixture fx;
        CFakeMidiSystem midi;
        midi.ports = {"Keys", "Pads"};
        auto window = MakeWindow();
        QCOMPARE(midi.openPort, 0); // opened at start-up
        midi.log.clear();

        CMidiPage page(&window->midiManager);
        QCOMPARE(ComboItems(page.pMidiCombo), QStringList({"", "Keys", "Pads"}));
        QCOMPARE(page.pMidiCombo->currentIndex(), 1);
        QVERIFY(midi.log.isEmpty()); // a port is open: the list is not made anew

        page.pMidiCombo->setCurrentIndex(2);
        page.Apply();
        QCOMPARE(midi.openPort, 1);
        page.pMidiCombo->setCurrentIndex(0);
        page.Apply();
        QCOMPARE(midi.openPort, -1);
        QCOMPARE(window->midiManager.GetCurrentPort(), -1);
        QCOMPARE(midi.log, QStringList({"cancel", "close", "open 1", "callback", "cancel", "close"}));

        // No port open: the page makes the input anew and lists what is there now.
        midi.ports << "Drums";
        CMidiPage again(&window->midiManager);
        QCOMPARE(ComboItems(again.pMidiCombo), QStringList({"", "Keys", "Pads", "Drums"}));
        QCOMPARE(again.pMidiCombo->currentIndex(), 0);
        QVERIFY(fx.prompt.questions().isEmpty());
    }

    // Errors of the MIDI layer reach the user here, where MIDI was asked for; not at start-up.
    void errors()
    {
        CMainWindowFixture fx;
        CFakeMidiSystem midi;
        midi.createError = "no sequencer";
        auto window = MakeWindow();
        QVERIFY(fx.prompt.questions().isEmpty());

        CMidiPage page(&window->midiManager);
        QCOMPARE(fx.prompt.questions().size(), 1);
        QCOMPARE(fx.prompt.questions()[0].icon, int(CPromptService::IconCritical));
        QCOMPARE(fx.prompt.questions()[0].title, QString("Error. Aborting"));
        QCOMPARE(fx.prompt.questions()[0].text, QString("no sequencer"));
        QCOMPARE(ComboItems(page.pMidiCombo), QStringList{""});

        fx.prompt.clear();
        midi.createError.clear();
        midi.ports = {"Keys"};
        midi.openError = "port busy";
        CMidiPage second(&window->midiManager);
        second.pMidiCombo->setCurrentIndex(1);
        second.Apply();
        QCOMPARE(fx.prompt.questions().size(), 1);
        QCOMPARE(fx.prompt.questions()[0].icon, int(CPromptService::IconInformation));
        QCOMPARE(fx.prompt.questions()[0].title, QString("Error."));
        QCOMPARE(fx.prompt.questions()[0].text, QString("port busy"));
        QCOMPARE(midi.openPort, -1);
    }

    // The options dialog hands the main window's manager to its Midi page; OK applies the choice.
    void optionsDialog()
    {
        CMainWindowFixture fx;
        CFakeMidiSystem midi;
        midi.ports = {"Keys", "Pads"};
        auto window = MakeWindow();
        QStringList listed;
        QTimer::singleShot(0, window.get(),
                           [&]
                           {
                               auto* dialog = qobject_cast<COptionsDlg*>(QApplication::activeModalWidget());
                               if (!dialog)
                                   return;
                               listed = ComboItems(dialog->pMidiPage->pMidiCombo);
                               dialog->pMidiPage->pMidiCombo->setCurrentIndex(2);
                               dialog->accept();
                           });
        window->OnOptions();
        QCOMPARE(listed, QStringList({"", "Keys", "Pads"}));
        QCOMPARE(midi.openPort, 1);
    }

    void serverButton()
    {
        CMainWindowFixture fx;
        CFakeMidiSystem midi;
        auto window = MakeWindow();
        CMidiPage page(&window->midiManager);
        QCOMPARE(page.pServerButton->text(), CGTTranslate::GetGTWord(333));
        QTest::mouseClick(page.pServerButton, Qt::LeftButton);
        QVERIFY(window->bSmartPhoneServer);
        QCOMPARE(page.pServerButton->text(), CGTTranslate::GetGTWord(334));
        QCOMPARE(window->smartPhoneAct->text(), CGTTranslate::GetGTWord(334));
        // A page opened while the server runs says so.
        CMidiPage other(&window->midiManager);
        QCOMPARE(other.pServerButton->text(), CGTTranslate::GetGTWord(334));
        QTest::mouseClick(page.pServerButton, Qt::LeftButton);
        QVERIFY(!window->bSmartPhoneServer);
        QCOMPARE(page.pServerButton->text(), CGTTranslate::GetGTWord(333));

        QTest::mouseClick(page.pIpButton, Qt::LeftButton);
        QCOMPARE(fx.prompt.questions().size(), 1);
        QCOMPARE(fx.prompt.questions()[0].title, QString("IP"));
    }
};

QTEST_MAIN(TestMidiPage)
#include "tst_midipage.moc"
