/*
 * Qt Test cases for the scene trigger dialog, which is built on a scene, driven through its
 * widgets, MIDI events and key presses, and then closed with OnOk so the scene's fields can be
 * checked. Each case makes its own Fixture, which installs a local ini file as the global settings
 * and holds a test show, a fake panel host and a scripted prompt that records the questions asked
 * and hands out answers queued with Answer, in order. Midi flattens the stored MIDI fields so one
 * string comparison covers a whole case. The last case reaches the dialog through the scene panel
 * instead.
 */
#include "files/gttranslate.h"
#include "scenes/scenekeydlg.h"
#include "tests/scenes/panelfixture.h"
#include "tests/support/fakepanelhost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <memory>

// The scene trigger dialog: MIDI kinds, learn, shortcuts and their clashes, picture and sound, and
// its opening from the Key cell of the scene table.
class TestSceneKeyDlg : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        CIniFile ini;
        CTestShow test;
        CFakePanelHost host;
        CScriptedPrompt prompt;
        // The global pIniFile points at this fixture's ini only while the fixture lives; the
        // destructor clears it so nothing later reads a destroyed object.
        Fixture() { pIniFile = &ini; }
        ~Fixture() { pIniFile = nullptr; }
    };

    // Fields come out as kind, channel, number, min, max and the quoted text, so a note on channel
    // 3, number 60, with auto release reads "1 3 60 1 0 'N60'".
    static QString Midi(const CScene* scene)
    {
        return QString("%1 %2 %3 %4 %5 '%6'")
            .arg(scene->nMidiType)
            .arg(scene->ucMidiChannel)
            .arg(scene->ucMidiNumber)
            .arg(scene->ucMidiMin)
            .arg(scene->ucMidiMax)
            .arg(scene->strMidi);
    }

private slots:
    void initTestCase()
    {
        // Runs once before any dialog is built; the titles and texts compared below, such as
        // "Warning" and "Images", come from the language set here.
        CGTTranslate::SetResFolder(":/GTProject/Resources/");
        CGTTranslate::SetLanguage(0);
    }

    // Each row gives the fields stored before the dialog opens, one widget action, and the Midi
    // string expected after OK; rows that end as all zeros are ones where OK drops the trigger.
    void okByKind_data()
    {
        QTest::addColumn<QList<int>>("stored"); // kind, channel, number, min, max
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("result");
        QTest::newRow("none") << QList<int>{0, 0, 0, 0, 0} << ""
                              << "0 0 0 0 0 ''";
        // For a note, a min of 1 shows as auto release, and clearing that check stores min 0.
        QTest::newRow("note, auto release") << QList<int>{1, 3, 60, 1, 0} << ""
                                            << "1 3 60 1 0 'N60'";
        QTest::newRow("note, auto release cleared") << QList<int>{1, 3, 60, 1, 0} << "release"
                                                    << "1 3 60 0 0 'N60'";
        // A program change stores no range: the stored 5 and 9 come back as 0 0.
        QTest::newRow("program change keeps no range") << QList<int>{3, 1, 9, 5, 9} << ""
                                                       << "3 1 9 0 0 'P9'";
        QTest::newRow("control change") << QList<int>{2, 0, 7, 10, 100} << ""
                                        << "2 0 7 10 100 'C7'";
        // Min 100 above max 20 is refused, and OK clears the whole trigger.
        QTest::newRow("control range upside down") << QList<int>{2, 0, 7, 100, 20} << ""
                                                   << "0 0 0 0 0 ''";
        // Switching to control change carries min 1 and max 0 over from the auto release note, a
        // range upside down, so OK clears the trigger.
        QTest::newRow("auto release note made a control change") << QList<int>{1, 3, 60, 1, 0} << "ctrl"
                                                                 << "0 0 0 0 0 ''";
        // Channel 200 matches no entry in the channel list, so nothing is selected and OK stores
        // no trigger.
        QTest::newRow("stored channel outside the list") << QList<int>{1, 200, 60, 0, 0} << ""
                                                         << "0 0 0 0 0 ''";
        QTest::newRow("none chosen") << QList<int>{2, 0, 7, 10, 100} << "none"
                                     << "0 0 0 0 0 ''";
    }

    void okByKind()
    {
        QFETCH(QList<int>, stored);
        QFETCH(QString, action);
        QFETCH(QString, result);
        Fixture fx;
        CScene* scene = fx.test.show.AddScene(0, "S");
        scene->nMidiType = stored[0];
        scene->ucMidiChannel = uchar(stored[1]);
        scene->ucMidiNumber = uchar(stored[2]);
        scene->ucMidiMin = uchar(stored[3]);
        scene->ucMidiMax = uchar(stored[4]);
        // The dialog reads the scene when built, so the fields must be set before this line.
        CSceneKeyDlg dialog(scene);
        if (action == "release")
            dialog.pAutoReleaseCheck->setChecked(false);
        else if (action == "ctrl")
        {
            // The kind change is driven by the pressed signal, so it is emitted here rather than
            // by a click.
            emit dialog.pRadioCtrl->pressed();
            QCOMPARE(dialog.pMinCombo->currentText(), QString("1"));
            QCOMPARE(dialog.pMaxCombo->currentText(), QString("0"));
        }
        else if (action == "none")
            emit dialog.pRadioNone->pressed();
        dialog.OnOk();
        // OK accepts the dialog even when it clears the trigger.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(Midi(scene), result);
    }

    void opensWithTheStoredKind()
    {
        Fixture fx;
        CScene* scene = fx.test.show.AddScene(0, "S");
        CSceneKeyDlg none(scene);
        QVERIFY(none.pRadioNone->isChecked());
        // With no MIDI kind, every MIDI list is empty of selection and disabled.
        for (QComboBox* list : {none.pChannelCombo, none.pValueCombo, none.pMinCombo, none.pMaxCombo})
            QVERIFY(list->currentIndex() == -1 && !list->isEnabled());
        QVERIFY(!none.pAutoReleaseCheck->isEnabled());
        QCOMPARE(none.size(), QSize(440, 440));

        scene->nMidiType = eMidiNote;
        scene->ucMidiChannel = 4;
        scene->ucMidiNumber = 64;
        scene->ucMidiMin = 1;
        CSceneKeyDlg note(scene);
        QVERIFY(note.pRadioNote->isChecked());
        // List indexes equal the stored values: channel 4 is index 4 and note 64 is index 64.
        QCOMPARE(note.pChannelCombo->currentIndex(), 4);
        QCOMPARE(note.pValueCombo->currentIndex(), 64);
        QVERIFY(note.pMinCombo->currentIndex() == -1 && !note.pMinCombo->isEnabled());
        QVERIFY(note.pAutoReleaseCheck->isChecked() && note.pAutoReleaseCheck->isEnabled());
    }

    void midiLearn()
    {
        Fixture fx;
        CScene* scene = fx.test.show.AddScene(0, "S");
        CSceneKeyDlg dialog(scene);
        // Learning takes the kind, channel and number from the event; the range keeps what the
        // scene stored, here 0 and 0.
        dialog.MidiEvent(eMidiControlChange, 2, 7, 90);
        QVERIFY(dialog.pRadioCtrl->isChecked());
        QCOMPARE(dialog.pChannelCombo->currentIndex(), 2);
        QCOMPARE(dialog.pValueCombo->currentIndex(), 7);
        QCOMPARE(dialog.pMinCombo->currentIndex(), 0); // as stored
        QCOMPARE(dialog.pMaxCombo->currentIndex(), 0);
        dialog.pMaxCombo->setCurrentIndex(127);
        // The same kind again keeps the range shown; a note off is learned like a note on.
        dialog.MidiEvent(eMidiControlChange, 5, 9, 0);
        QCOMPARE(dialog.pMaxCombo->currentIndex(), 127);
        // Value 0 from a note is learned as a note, and the range of the previous control change
        // is not kept in the result.
        dialog.MidiEvent(eMidiNote, 15, 127, 0);
        QVERIFY(dialog.pRadioNote->isChecked());
        QCOMPARE(dialog.pChannelCombo->currentIndex(), 15);
        QCOMPARE(dialog.pValueCombo->currentIndex(), 127);
        dialog.OnOk();
        QCOMPARE(Midi(scene), QString("1 15 127 0 0 'N127'"));
    }

    void liveShortcutClashes()
    {
        Fixture fx;
        // The pause shortcut in the settings makes "P" a clashing choice for any scene.
        fx.ini.SetPauseShortCut("P");
        CScene* scene = fx.test.show.AddScene(0, "S");
        CSceneKeyDlg dialog(scene);
        QVERIFY(fx.prompt.questions().isEmpty());
        dialog.pShortCutCombo->setCurrentIndex(dialog.pShortCutCombo->findText("P"));
        QCOMPARE(fx.prompt.questions().size(), 1);
        QCOMPARE(fx.prompt.questions()[0].title, QString("Warning"));
        QCOMPARE(fx.prompt.questions()[0].text, QString("Shortcut(s) already used"));
        // After the warning the choice falls back to index 0.
        QCOMPARE(dialog.pShortCutCombo->currentIndex(), 0);

        // A stored shortcut that clashes is refused as soon as the dialog opens.
        scene->SetShortCut("P");
        fx.prompt.clear();
        // The clash is detected while the dialog is being built, and OK then stores no shortcut,
        // -1.
        CSceneKeyDlg again(scene);
        QCOMPARE(fx.prompt.questions().size(), 1);
        again.OnOk();
        QCOMPARE(scene->nShortCut, -1);
    }

    void keysChooseTheShortcut()
    {
        Fixture fx;
        CScene* scene = fx.test.show.AddScene(0, "S");
        scene->SetShortCut("B");
        CSceneKeyDlg dialog(scene);
        QCOMPARE(dialog.pShortCutCombo->currentText(), QString("B"));
        dialog.show();
        // Typing a letter on the dialog selects that letter in the shortcut list.
        QTest::keyClick(&dialog, Qt::Key_A);
        QCOMPARE(dialog.pShortCutCombo->currentText(), QString("A"));
        // Escape selects index 0 without closing the dialog; Space then clears the selection to
        // -1.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.pShortCutCombo->currentIndex(), 0);
        QVERIFY(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key_Space);
        QCOMPARE(dialog.pShortCutCombo->currentIndex(), -1);
        dialog.OnOk();
        QCOMPARE(scene->nShortCut, -1);
        // With neither a shortcut nor MIDI, the trigger text is "[...]".
        QCOMPARE(scene->GetStrTrigger(), QString("[...]"));
    }

    void pictureAndSound()
    {
        Fixture fx;
        CScene* scene = fx.test.show.AddScene(0, "S");
        CSceneKeyDlg dialog(scene);
        // The picture and sound edits follow their checks: disabled while the default picture is
        // used and no sound is played.
        QVERIFY(!dialog.pButPicEdit->isEnabled()); // default picture
        QVERIFY(!dialog.pSoundEdit->isEnabled());  // no sound
        dialog.pDefaultButPicCheck->setChecked(false);
        dialog.pPlaySoundCheck->setChecked(true);
        QVERIFY(dialog.pButPicBrowse->isEnabled() && dialog.pSoundBrowse->isEnabled());
        // Answers are used in click order: picture file, a cancelled sound choice, then the sound
        // file.
        fx.prompt.Answer(QString("/shows/button.png"));
        fx.prompt.Answer(QString());
        fx.prompt.Answer(QString("/shows/go.wav"));
        QTest::mouseClick(dialog.pButPicBrowse, Qt::LeftButton);
        QTest::mouseClick(dialog.pSoundBrowse, Qt::LeftButton); // cancelled: the text stays
        QCOMPARE(dialog.pSoundEdit->text(), QString());
        QTest::mouseClick(dialog.pSoundBrowse, Qt::LeftButton);
        QCOMPARE(fx.prompt.questions()[0].title, QString("Images"));
        QCOMPARE(fx.prompt.questions()[1].title, QString("Sound"));
        // Nothing reaches the scene before OK.
        QVERIFY(scene->bDefaultButPic && !scene->bPlaySound);
        dialog.OnOk();
        QVERIFY(!scene->bDefaultButPic && scene->bPlaySound);
        QCOMPARE(scene->strButPic, QString("/shows/button.png"));
        QCOMPARE(scene->strSound, QString("/shows/go.wav"));
        // The picture path does not exist, so the flag that the default picture is shown stays
        // set.
        QVERIFY(scene->bNoButPic); // the file is not there: the default picture stays in use
    }

    void programForm()
    {
        Fixture fx;
        CScene* program = fx.test.show.AddProgram(0, "P");
        program->bPlaySound = true;
        program->strSound = "/keep.wav";
        CSceneKeyDlg dialog(program);
        // A program gets a shorter dialog with no sound widgets, and OK leaves its sound settings
        // untouched.
        QCOMPARE(dialog.size(), QSize(440, 360));
        QVERIFY(!dialog.pPlaySoundCheck && !dialog.pSoundEdit && !dialog.pSoundBrowse);
        dialog.OnOk();
        QVERIFY(program->bPlaySound);
        QCOMPARE(program->strSound, QString("/keep.wav"));
    }

    // The Key cell of the scene table opens the dialog; MIDI reaches it meanwhile; after OK the other
    // scenes give up the shortcut.
    void keyCellOpensTheDialog()
    {
        CPanelFixture fx;
        CScenesWnd* panel = fx.scenes();
        panel->NewItem();
        panel->NewItem();
        CScene* first = fx.show().sceneArray[0];
        first->SetShortCut("A");
        panel->UpdateShow(1);
        // Cleared so the final check proves that the dialog's OK marked the show modified.
        fx.window->bModified = false;
        // The Key column is looked up through the panel rather than fixed, since the panel maps it
        // to a table column.
        const int key = panel->Column(CSceneListWnd::ColKey);
        bool seen = false;
        // The double click blocks in the modal dialog, so the checks and OK run from this timer
        // once the dialog's event loop starts.
        QTimer::singleShot(0,
                           [&]
                           {
                               auto* dialog = qobject_cast<CSceneKeyDlg*>(QApplication::activeModalWidget());
                               QVERIFY(dialog);
                               QCOMPARE(fx.window->pSceneKeyDlg.data(), dialog);
                               // A note on while the dialog is open is routed to it and learned as
                               // "[N36]".
                               fx.window->OnNoteOn(1, 36, 100);
                               dialog->pShortCutCombo->setCurrentIndex(dialog->pShortCutCombo->findText("A"));
                               seen = true;
                               dialog->OnOk();
                           });
        panel->OnCelDoubleClicked(1, key);
        QVERIFY(seen);
        // The window forgets the dialog once it closes.
        QVERIFY(!fx.window->pSceneKeyDlg);
        CScene* second = fx.show().sceneArray[1];
        QCOMPARE(second->GetStrTrigger(), QString("[A] [N36]"));
        // Giving "A" to the second scene takes it from the first, whose cell then reads "[...]".
        QCOMPARE(first->nShortCut, -1);
        QCOMPARE(CPanelFixture::Column(panel->pTableWnd, key), (QStringList{"[...]", "[A] [N36]"}));
        QVERIFY(fx.window->bModified);
    }
};

QTEST_MAIN(TestSceneKeyDlg)
#include "tst_scenekeydlg.moc"
