/*
 * Exercises the options dialog and its General, Live Board and Device pages. Page tests use
 * CPageFixture, which points the global pIniFile at its own settings for the fixture's lifetime
 * and supplies a test show and a scripted prompt, so pages are built without a main window. Dialog
 * tests open a real window through CMainWindowFixture and call OnOptions, which is modal, so
 * OnOptionsDialog must be queued first to act on the dialog from inside its loop. Most page tests
 * follow one order: set stored settings, build the page, check what the widgets show, call Apply,
 * then check what reached the settings.
 */
#include "app/devicepage.h"
#include "app/generalpage.h"
#include "app/livepage.h"
#include "app/optionsdlg.h"
#include "files/gttranslate.h"
#include "files/keymap.h"
#include "model/scene.h"
#include "tests/support/mainwindowfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>

#include <functional>
#include <memory>

namespace
{
// Runs `act` on the options dialog once it is up, then closes it with OK or Cancel.
void OnOptionsDialog(const std::function<void(COptionsDlg*)>& act, bool accept)
{
    // A zero-delay single shot fires only once an event loop runs, which here is the modal loop
    // that OnOptions starts, so the lambda finds the dialog already up.
    QTimer::singleShot(0,
                       [act, accept]
                       {
                           auto* dialog = qobject_cast<COptionsDlg*>(QApplication::activeModalWidget());
                           // Without an options dialog as the active modal widget, nothing is
                           // acted on or closed.
                           if (!dialog)
                               return;
                           act(dialog);
                           if (accept)
                               dialog->accept();
                           else
                               dialog->reject();
                       });
}

// The settings and show the pages read, without a main window.
struct CPageFixture
{
    CIniFile settings;
    CTestShow test;
    CScriptedPrompt prompt;
    // The global is saved before the constructor replaces it and restored by the destructor, so
    // each test leaves pIniFile as it found it.
    CIniFile* previous = pIniFile;

    CPageFixture() { pIniFile = &settings; }
    ~CPageFixture() { pIniFile = previous; }
};
} // namespace

// The options dialog, its General page and its Live Board page.
class TestOptionsPages : public QObject
{
    Q_OBJECT

private slots:
    // Resources and English are set once; cleanup resets the language after each test because
    // applyGeneralRelabelsAndRethemes switches to language 1 and later tests compare English
    // texts.
    void initTestCase()
    {
        CGTTranslate::SetResFolder(":/GTProject/Resources/");
        CGTTranslate::SetLanguage(0);
    }
    void cleanup() { CGTTranslate::SetLanguage(0); }

    // --- The dialog.

    void dialogPagesAndApplyButton()
    {
        CPageFixture f;
        // Built with null managers and no interfaces, so the Device page stays inactive.
        COptionsDlg dialog(nullptr, nullptr);
        QCOMPARE(dialog.size(), QSize(660, 620));
        QCOMPARE(dialog.windowTitle(), QString("Options"));
        QCOMPARE(dialog.contentsWidget->count(), 4);
        QCOMPARE(dialog.pDeviceItem->text(), QString("Device"));
        QVERIFY(!dialog.pDeviceItem->icon().isNull());
        QCOMPARE(dialog.nCurrentPage, 0);
        // Rows are visited out of order and row 2 is revisited; the current row drives both
        // nCurrentPage and the stacked widget, and Apply is disabled only while row 2 is current.
        for (int row : {1, 2, 3, 0, 2})
        {
            dialog.contentsWidget->setCurrentRow(row);
            QCOMPARE(dialog.nCurrentPage, row);
            QCOMPARE(dialog.pPagesWidget->currentIndex(), row);
            QCOMPARE(dialog.pApplyButton->isEnabled(), row != 2);
        }
        // Without interfaces the Device page says so.
        QVERIFY(!dialog.pDevicePage->bActive);
        QCOMPARE(dialog.pDevicePage->pNoDeviceLabel->text(), QString("!! NO CONNECTED DEVICE !!"));
    }

    void okAppliesEveryPageCancelNone()
    {
        CMainWindowFixture fx;
        // One interface is added before the window opens, so the Device page has an interface to
        // show.
        CMainWindowFixture::Add(0x9320, "GTO001", "Glow Tamer 1024");
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
        CIniFile& settings = window->iniFile;
        const bool lastShow = settings.bLastShow;
        const bool liveColor = settings.bLiveColor;
        const bool saTriggers = settings.bSaTriggers;
        // Toggles one setting on each of three pages; the same lambda runs under Cancel and then
        // OK, so Cancel must leave all three and OK must write all three.
        const auto change = [](COptionsDlg* dialog)
        {
            dialog->pGeneralPage->pLastShowCheck->toggle();
            dialog->pLivePage->pColorCheck->toggle();
            dialog->pDevicePage->pSaTriggersCheck->toggle();
        };

        OnOptionsDialog(change, false);
        window->OnOptions();
        QCOMPARE(settings.bLastShow, lastShow);
        QCOMPARE(settings.bLiveColor, liveColor);
        QCOMPARE(settings.bSaTriggers, saTriggers);

        OnOptionsDialog(change, true);
        window->OnOptions();
        QCOMPARE(settings.bLastShow, !lastShow);
        QCOMPARE(settings.bLiveColor, !liveColor);
        QCOMPARE(settings.bSaTriggers, !saTriggers);

        // What "Apply" applied stays after Cancel.
        OnOptionsDialog(
            [](COptionsDlg* dialog)
            {
                // Apply is called by hand on this dialog, which is then cancelled.
                dialog->contentsWidget->setCurrentRow(1);
                dialog->pLivePage->pColorCheck->toggle();
                dialog->Apply();
            },
            false);
        window->OnOptions();
        // After OK the setting was !liveColor; the toggle flips it back, Apply writes that, and
        // Cancel does not undo it, so it equals the original again.
        QCOMPARE(settings.bLiveColor, liveColor);
    }

    void applyGeneralRelabelsAndRethemes()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
        // Built over the window's managers and with the window as parent, so applying General
        // reaches the window's menus and palette.
        COptionsDlg dialog(&window->usbManager, &window->midiManager, window.get());
        CGeneralPage* page = dialog.pGeneralPage;
        const QString englishItem = page->pUniverseCombo->itemText(0);
        page->pLanguageCombo->setCurrentIndex(1);
        page->pThemeRadio[2]->setChecked(true);
        // Both texts are made stale so the checks below show that Apply rewrote them in language
        // 1.
        dialog.setWindowTitle("stale");
        dialog.pLiveItem->setText("stale");
        dialog.Apply();
        QCOMPARE(CGTTranslate::GetLanguage(), 1);
        QCOMPARE(window->pFileMenu->title(), CGTTranslate::GetGTWord(19, 1));
        QCOMPARE(dialog.windowTitle(), CGTTranslate::GetGTWord(145, 1));
        QCOMPARE(dialog.pLiveItem->text(), CGTTranslate::GetGTWord(254, 1));
        // The boxes keep the language they were built in.
        QCOMPARE(page->pUniverseCombo->itemText(0), englishItem);
        // The third theme radio gives (160, 160, 175) in the settings, the window palette and the
        // dialog palette.
        QCOMPARE(window->iniFile.themeColor, QColor(160, 160, 175));
        QCOMPARE(window->themePalette.color(QPalette::Window), QColor(160, 160, 175));
        QCOMPARE(dialog.palette().color(QPalette::Window), QColor(160, 160, 175));
    }

    // --- General page.

    void universeBox_data()
    {
        // "used" is the highest universe the show uses; the list runs from qMax(4, used) to 32.
        // For "show of 10, stored 12": 10..32 is 23 items and 12 is at index 2. For "small show":
        // 4..32 is 29 items and 4 is at index 0.
        QTest::addColumn<int>("used");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("applied");
        QTest::newRow("show of 10, stored 12") << 10 << 12 << "10 DMX Universe" << 23 << 2 << 12;
        QTest::newRow("small show") << 2 << 4 << "4 DMX Universe" << 29 << 0 << 4;
        // A hand-edited count below what the show uses: nothing selected, the count stays.
        QTest::newRow("stored below") << 10 << 6 << "10 DMX Universe" << 23 << -1 << 6;
    }

    void universeBox()
    {
        QFETCH(int, used);
        QFETCH(int, stored);
        QFETCH(QString, first);
        QFETCH(int, items);
        QFETCH(int, selected);
        QFETCH(int, applied);
        CPageFixture f;
        f.test.show.usedUniverseArray.resize(32);
        // Marks only universe `used` (1-based) as in use, which sets the first entry of the list.
        f.test.show.usedUniverseArray[used - 1] = true;
        f.settings.nNbUniverses = stored;
        CGeneralPage page;
        QCOMPARE(page.nFirstUniverse, qMax(4, used));
        QCOMPARE(page.pUniverseCombo->count(), items);
        QCOMPARE(page.pUniverseCombo->itemText(0), first);
        QCOMPARE(page.pUniverseCombo->itemText(items - 1), QString("32 DMX Universe"));
        QCOMPARE(page.pUniverseCombo->currentIndex(), selected);
        page.Apply();
        QCOMPARE(f.settings.nNbUniverses, applied);
    }

    void themeAndRate_data()
    {
        // In these rows a rate r checks radio r - 1 (1 to 0, 2 to 1, 4 to 3); a theme colour with
        // no radio, or rate 7, checks none.
        QTest::addColumn<QColor>("stored");
        QTest::addColumn<int>("checked");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("rateChecked");
        QTest::newRow("default, 40 ms") << QColor(240, 240, 255) << 0 << 1 << 0;
        QTest::newRow("medium, 160 ms") << QColor(200, 200, 215) << 1 << 4 << 3;
        QTest::newRow("dark") << QColor(160, 160, 175) << 2 << 2 << 1;
        // Values from a hand-edited file: nothing checked, and Apply keeps them.
        QTest::newRow("unknown") << QColor(1, 2, 3) << -1 << 7 << -1;
    }

    void themeAndRate()
    {
        QFETCH(QColor, stored);
        QFETCH(int, checked);
        QFETCH(int, rate);
        QFETCH(int, rateChecked);
        CPageFixture f;
        f.settings.themeColor = stored;
        f.settings.n2DViewRate = rate;
        CGeneralPage page;
        // Exactly one theme radio and one rate radio are checked, or none for the unknown row.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(page.pThemeRadio[i]->isChecked(), i == checked);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(page.pRateRadio[i]->isChecked(), i == rateChecked);
        // Apply with no radio checked must keep the stored values rather than reset them.
        page.Apply();
        QCOMPARE(f.settings.themeColor, stored);
        QCOMPARE(f.settings.n2DViewRate, rate);
    }

    void generalApply()
    {
        CPageFixture f;
        f.settings.bLastShow = true;
        f.settings.bPlaySteps = false;
        CGeneralPage page;
        // Twelve languages are offered, and language 0 is current after initTestCase.
        QCOMPARE(page.pLanguageCombo->count(), 12);
        QCOMPARE(page.pLanguageCombo->currentIndex(), 0);
        QVERIFY(page.pLastShowCheck->isChecked());
        QVERIFY(!page.pPlayStepsCheck->isChecked());
        page.pLastShowCheck->setChecked(false);
        page.pPlayStepsCheck->setChecked(true);
        page.pThemeRadio[1]->setChecked(true);
        page.pRateRadio[2]->setChecked(true);
        // The test show uses no universe here, so the list starts at 4 and index 4 is 8, as
        // checked below.
        page.pUniverseCombo->setCurrentIndex(4);
        page.Apply();
        QVERIFY(!f.settings.bLastShow);
        QVERIFY(f.settings.bPlaySteps);
        QCOMPARE(f.settings.themeColor, QColor(200, 200, 215));
        // Rate radio 2 writes 3, and theme radio 1 writes (200, 200, 215).
        QCOMPARE(f.settings.n2DViewRate, 3);
        QCOMPARE(f.settings.nNbUniverses, 8);
    }

    // --- Live Board page.

    void lockedBoardIsOnTopEvenAfterCancel()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
        // Lock on with on-top off: even a cancelled dialog leaves the board on top.
        window->iniFile.bLiveLock = true;
        window->iniFile.bLiveOnTop = false;
        OnOptionsDialog([](COptionsDlg*) {}, false);
        window->OnOptions();
        QVERIFY(window->iniFile.bLiveOnTop);
    }

    void lockToggling()
    {
        CPageFixture f;
        f.settings.bLiveLock = false;
        f.settings.bLiveOnTop = false;
        CLivePage page;
        QVERIFY(!page.pOnTopCheck->isChecked() && page.pOnTopCheck->isEnabled());
        QVERIFY(!page.pPasswordEdit->isEnabled());
        QCOMPARE(page.pLockCheck->text(), QString("Lock Live Board"));
        // Locking forces on-top checked and disabled and enables the password field; unlocking
        // re-enables on-top but leaves it checked.
        page.pLockCheck->setChecked(true);
        QVERIFY(page.pOnTopCheck->isChecked() && !page.pOnTopCheck->isEnabled());
        QVERIFY(page.pPasswordEdit->isEnabled());
        page.pLockCheck->setChecked(false);
        QVERIFY(page.pOnTopCheck->isChecked() && page.pOnTopCheck->isEnabled());
        QVERIFY(!page.pPasswordEdit->isEnabled());
        // Nothing reaches the settings before Apply.
        QVERIFY(!f.settings.bLiveOnTop);
        // Apply writes the still-checked on-top and the unlocked state.
        page.Apply();
        QVERIFY(f.settings.bLiveOnTop);
        QVERIFY(!f.settings.bLiveLock);
    }

    void shortCutClashes_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("refused");
        // Box 2 holds N, the stored next shortcut, so N in box 3 clashes with another box; K
        // clashes with the scene and P with the program; F5 is free.
        QTest::newRow("another box") << ""
                                     << "" << 3 << "N" << true;
        QTest::newRow("a scene") << "K"
                                 << "" << 0 << "K" << true;
        QTest::newRow("a program") << ""
                                   << "P" << 5 << "P" << true;
        QTest::newRow("free") << "K"
                              << "P" << 1 << "F5" << false;
    }

    void shortCutClashes()
    {
        QFETCH(QString, scene);
        QFETCH(QString, program);
        QFETCH(int, box);
        QFETCH(QString, key);
        QFETCH(bool, refused);
        CPageFixture f;
        f.test.show.AddScene(0, "Intro")->strShortCut = scene;
        f.test.show.AddProgram(0, "Chase")->strShortCut = program;
        f.settings.SetNextShortCut("N");
        CLivePage page;
        // Six boxes, each with 50 keys ending in Space.
        QCOMPARE(page.listScLive.size(), 6);
        QCOMPARE(page.listScLive[0]->count(), 50);
        QCOMPARE(page.listScLive[0]->itemText(49), QString("Space"));
        QCOMPARE(page.listScLive[2]->currentText(), QString("N"));
        QVERIFY(f.prompt.questions().isEmpty());

        page.listScLive[box]->setCurrentText(key);
        // A refused key sends the box back to index 0 and raises one Warning; an accepted key sits
        // at its position in GTKeyNames.
        QCOMPARE(page.listScLive[box]->currentIndex(), refused ? 0 : int(GTKeyNames().indexOf(key)));
        QCOMPARE(f.prompt.questions().size(), refused ? 1 : 0);
        if (refused)
        {
            QCOMPARE(f.prompt.questions()[0].title, QString("Warning"));
            QCOMPARE(f.prompt.questions()[0].text, QString("Shortcut(s) already used"));
        }
    }

    void storedShortCuts()
    {
        CPageFixture f;
        // Black-out on a key a scene now uses: refused while the page is built.
        f.test.show.AddScene(0, "Intro")->strShortCut = "B";
        f.settings.SetBlackOutShortCut("B");
        f.settings.liveShortCuts[1].strName = "Nope"; // not in the key map
        f.settings.liveShortCuts[1].nKey = 12345;
        f.settings.SetPauseShortCut("Space");
        f.settings.nLiveStart = 7;
        // Building the page raises one prompt for the black-out clash and selects index 0 there;
        // the unknown name selects nothing.
        CLivePage page;
        QCOMPARE(f.prompt.questions().size(), 1);
        QCOMPARE(page.listScLive[0]->currentIndex(), 0);
        QCOMPARE(page.listScLive[1]->currentIndex(), -1);
        QCOMPARE(page.listScLive[3]->currentText(), QString("Space"));
        // A stored start of 7 checks radio 0, and Apply then writes 0.
        QVERIFY(page.pStartRadio[0]->isChecked());
        page.listScLive[4]->setCurrentText("F2");
        page.Apply();
        // Both the refused and the unknown shortcut are cleared to key -1 with an empty name;
        // Space and F2 are stored as their Qt key codes.
        QCOMPARE(f.settings.liveShortCuts[0].nKey, -1);
        QCOMPARE(f.settings.liveShortCuts[0].strName, QString());
        QCOMPARE(f.settings.liveShortCuts[1].nKey, -1);
        QCOMPARE(f.settings.liveShortCuts[1].strName, QString());
        QCOMPARE(f.settings.liveShortCuts[3].nKey, int(Qt::Key_Space));
        QCOMPARE(f.settings.liveShortCuts[3].strName, QString("Space"));
        QCOMPARE(f.settings.liveShortCuts[4].nKey, int(Qt::Key_F2));
        QCOMPARE(f.settings.nLiveStart, 0);
    }

    void password_data()
    {
        // A null string leaves the field untouched, while an empty string edits it to nothing.
        QTest::addColumn<QString>("typed"); // null: the field is not touched
        QTest::addColumn<bool>("set");
        QTest::addColumn<QString>("accepted");
        QTest::newRow("untouched") << QString() << true << "secret";
        QTest::newRow("replaced") << "other" << true << "other";
        QTest::newRow("removed") << "" << false << "";
    }

    void password()
    {
        QFETCH(QString, typed);
        QFETCH(bool, set);
        QFETCH(QString, accepted);
        CPageFixture f;
        f.settings.bLiveLock = true;
        f.settings.SetLivePassword("secret");
        CLivePage page;
        // Masked, empty, and saying that a password is set.
        QCOMPARE(page.pPasswordEdit->echoMode(), QLineEdit::Password);
        QVERIFY(page.pPasswordEdit->text().isEmpty());
        QCOMPARE(page.pPasswordEdit->placeholderText(), CLivePage::PasswordSetMark());
        if (!typed.isNull())
        {
            // Typing "x" then Backspace counts as an edit even when `typed` is empty, which is how
            // the "removed" row clears the password.
            QTest::keyClicks(page.pPasswordEdit, "x");
            QTest::keyClick(page.pPasswordEdit, Qt::Key_Backspace);
            QTest::keyClicks(page.pPasswordEdit, typed);
        }
        page.Apply();
        // Untouched keeps "secret", replaced accepts "other", and removed clears it so that the
        // empty string is accepted.
        QCOMPARE(f.settings.HasLivePassword(), set);
        QVERIFY(f.settings.CheckPassword(accepted));
        QVERIFY(page.pPasswordEdit->text().isEmpty());
        QCOMPARE(page.pPasswordEdit->placeholderText(), set ? CLivePage::PasswordSetMark() : QString());
        if (!accepted.isEmpty())
            QVERIFY(!f.settings.WriteData().contains(accepted.toUtf8()));
    }

    void pictures()
    {
        CPageFixture f;
        f.settings.bSceneImage = true;
        f.settings.strSceneImage = "/pictures/stage.png";
        f.settings.nSceneImageMode = 2;
        f.settings.bProgImage = false;
        f.settings.nProgImageMode = 9;
        CLivePage page;
        QCOMPARE(page.pSceneModeCombo->count(), 3);
        QCOMPARE(page.pSceneModeCombo->itemText(1), QString("Adjust"));
        QVERIFY(!page.pSceneModeCombo->itemIcon(0).isNull());
        QCOMPARE(page.pSceneModeCombo->currentIndex(), 2);
        QVERIFY(page.pSceneImageEdit->isEnabled() && page.pSceneBrowseButton->isEnabled());
        QVERIFY(!page.pProgImageEdit->isEnabled() && !page.pProgBrowseButton->isEnabled() &&
                !page.pProgModeCombo->isEnabled());
        // The stored program mode 9 matches none of the three items, so nothing is selected.
        QCOMPARE(page.pProgModeCombo->currentIndex(), -1);

        // A cancelled file dialog keeps the path; a chosen file replaces it.
        f.prompt.Answer(QString());
        // An empty answer stands for a cancelled file dialog.
        page.OnBrowseImageScene();
        QCOMPARE(page.pSceneImageEdit->text(), QString("/pictures/stage.png"));
        QCOMPARE(f.prompt.questions().last().title, QString("Images"));
        // Checking the program picture enables its path and mode controls.
        page.pProgImageCheck->setChecked(true);
        QVERIFY(page.pProgImageEdit->isEnabled() && page.pProgModeCombo->isEnabled());
        f.prompt.Answer(QString("/pictures/back.jpg"));
        page.OnBrowseImageProg();
        page.Apply();
        QVERIFY(f.settings.bProgImage);
        QCOMPARE(f.settings.strProgImage, QString("/pictures/back.jpg"));
        // The untouched program mode is written as -1 from the empty selection; the scene mode
        // stays 2.
        QCOMPARE(f.settings.nProgImageMode, -1);
        QCOMPARE(f.settings.nSceneImageMode, 2);
    }

    void liveApply()
    {
        CPageFixture f;
        f.settings.nButtonSize = 1;
        f.settings.nLiveStart = 2;
        CLivePage page;
        QVERIFY(page.pSizeRadio[0]->isChecked());
        QCOMPARE(page.pSizeRadio[0]->text(), QString("Small size (160 x 40)"));
        // A stored start of 2 checks radio 2, and radio 1 applies 1, so start values and radio
        // indexes match.
        QVERIFY(page.pStartRadio[2]->isChecked());
        page.pSizeRadio[2]->setChecked(true);
        page.pStartRadio[1]->setChecked(true);
        page.pBarCheck->setChecked(false);
        page.pLaunchCheck->setChecked(true);
        page.pInfosCheck->setChecked(false);
        // Every control was changed before Apply, so each check below shows a value the page
        // wrote.
        page.Apply();
        QCOMPARE(f.settings.nButtonSize, 2);
        QCOMPARE(f.settings.nLiveStart, 1);
        QVERIFY(!f.settings.bLiveBar);
        QVERIFY(f.settings.bLiveLaunch);
        QVERIFY(!f.settings.bLiveInfos);
    }
};

// QTEST_MAIN builds the QApplication that the widgets need and runs each private slot in turn.
QTEST_MAIN(TestOptionsPages)
#include "tst_optionspages.moc"
