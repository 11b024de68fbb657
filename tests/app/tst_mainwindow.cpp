/*
 * Qt Test cases that drive the GTProject main window directly and check its menus, toolbar, panel
 * layout, translated texts, theme palette, key routing and modes. Each test first builds a
 * CMainWindowFixture and then makes a window, either empty (an empty path) or loaded with the demo
 * show through the fixture. Menu and toolbar contents are compared through helpers that turn
 * separators into "-" or drop them, and that split toolbar actions into those with a visible
 * button and all of them. Tests that switch the language depend on cleanup setting it back to 0
 * after every test.
 */
#include "app/gtproject.h"
#include "app/optionsdlg.h"
#include "app/scenestabwidget.h"
#include "effects/effectswnd.h"
#include "files/gttranslate.h"
#include "fixtures/fixtureswnd.h"
#include "interfaces/standalone/scrollsawnd.h"
#include "interfaces/standalone/standalonewnd.h"
#include "model/scene.h"
#include "model/step.h"
#include "profiles/channelswnd.h"
#include "profiles/dmxlevelsdlg.h"
#include "profiles/presetswnd.h"
#include "scenes/livebuttonswnd.h"
#include "scenes/livewnd.h"
#include "scenes/programswnd.h"
#include "scenes/scenelisttablewnd.h"
#include "scenes/sceneswnd.h"
#include "scenes/stepswnd.h"
#include "tests/support/mainwindowfixture.h"
#include "widgets/gtscrollarea.h"
#include "widgets/timewidget.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>

#include <memory>

namespace
{
// The texts of a menu's entries, "-" for a separator.
QStringList Entries(const QList<QAction*>& actions)
{
    // Keeps the actions' order, so a comparison also checks where each separator sits, not just
    // which entries exist.
    QStringList texts;
    for (const QAction* action : actions)
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Accepts the modal dialog that opens next, once it is up.
void AcceptNextDialog()
{
    // A zero-delay timer fires only once the event loop runs, which is inside the modal dialog's
    // own loop, so the dialog found here is the one the caller is about to open.
    QTimer::singleShot(0,
                       []
                       {
                           // If no modal widget is up when the timer fires, nothing is accepted
                           // and the caller's dialog stays open.
                           if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                               dialog->accept();
                       });
}

// The actions of a toolbar that show on it (the rest are behind its overflow button).
QList<QAction*> Shown(const QToolBar* bar)
{
    // Separators are left out, so the result can be compared with Bar on a toolbar where every
    // button fits.
    QList<QAction*> shown;
    for (QAction* action : bar->actions())
    {
        const QWidget* button = bar->widgetForAction(action);
        // A toolbar hides the buttons that do not fit, so only visible buttons count as shown; an
        // action with no widget is also skipped.
        if (!action->isSeparator() && button && button->isVisible())
            shown << action;
    }
    return shown;
}

// Every non-separator action of the toolbar, whether its button is visible or not.
QList<QAction*> Bar(const QToolBar* bar)
{
    QList<QAction*> actions = bar->actions();
    // Separators have no button, so removing them here lets a toolbar with nothing in overflow
    // give the same list as Shown.
    actions.removeIf([](const QAction* action) { return action->isSeparator(); });
    return actions;
}
} // namespace

// The main window's menus, toolbar, panel layout, texts, theme and keys, and its modes: playing,
// the tabs, the stand-alone page, the live board, the DMX levels window and the options.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and data row, so a language set in one test cannot change the
    // texts another test compares; language 0 gives the English texts the other tests expect.
    void cleanup() { CGTTranslate::SetLanguage(0); }

    void menusAndToolBar()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        // Entries reads the menu actions' texts, and in the English default each top-level entry
        // appears once.
        const QList<QAction*> menus = window->menuBar()->actions();
        QCOMPARE(menus.size(), 3);
        QCOMPARE(Entries(menus), (QStringList{"File", "Tools", "Help"}));
        QCOMPARE(Entries(window->pFileMenu->actions()),
                 (QStringList{"New", "Open", "Save", "Save as", "-", "Print...", "Print Preview",
                              "Save the Patch in a text document", "-", "Close"}));
        QCOMPARE(Entries(window->pToolsMenu->actions()),
                 (QStringList{"DMX Levels", "Live Board", "Stand alone mode", "-", "Options", "-",
                              "Start Smartphones server", "Show IP Address"}));
        QCOMPARE(Entries(window->pHelpMenu->actions()),
                 (QStringList{"About", "Shortcuts", "-", "How to install software and drivers",
                              "How to start a new Project", "How to create Profiles", "How to Patch Profiles",
                              "How to create Scenes and Programs", "How to use the Effect Generator",
                              "How to use the Live Board", "How to use the Advanced Options",
                              "How to save Scenes in Memory", "Troubleshooting"}));
        QCOMPARE(window->saveAct->toolTip(), QString("Save"));

        // The toolbar: three file commands, three modes, then the show clock.
        const QList<QAction*> tools = window->pToolBar->actions();
        // Nine actions: indexes 0 to 2 are file commands, 3 a separator, 4 to 6 the modes, 7 a
        // separator and 8 the widget action that holds the show clock.
        QCOMPARE(tools.size(), 9);
        // A null entry stands for a separator at that index; the loop below checks indexes 0 to 7
        // only, and index 8 is checked by its widget.
        const QList<QAction*> expected = {
            window->newAct,       window->openAct, window->saveAct,       nullptr,
            window->dmxLevelsAct, window->liveAct, window->standAloneAct, nullptr};
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY(expected[i] ? tools[i] == expected[i] : tools[i]->isSeparator());
        // The last toolbar action is not a plain button: its widget is the window's time widget
        // itself.
        QCOMPARE(window->pToolBar->widgetForAction(tools[8]), static_cast<QWidget*>(window->pTimeWidget));
        QCOMPARE(window->pToolBar->iconSize(), QSize(32, 32));
        QVERIFY(!window->pToolBar->isMovable() && !window->pToolBar->isFloatable());
        // Every command button has an icon; the separators at 3 and 7 and the clock at 8 are
        // skipped.
        for (int i : {0, 1, 2, 4, 5, 6})
            QVERIFY(!tools[i]->icon().isNull());

        QCOMPARE(window->newAct->shortcut(), QKeySequence(QKeySequence::New));
        QCOMPARE(window->closeAct->shortcut(), QKeySequence("Ctrl+W"));
        QVERIFY(window->dmxLevelsAct->isCheckable() && window->standAloneAct->isCheckable());
        QVERIFY(!window->liveAct->isCheckable());
        // With NoRole Qt keeps these actions in the Tools and Help menus instead of moving them to
        // the application menu by their text, as it can on macOS.
        QCOMPARE(window->optionsAct->menuRole(), QAction::NoRole);
        QCOMPARE(window->aboutAct->menuRole(), QAction::NoRole);
    }

    void panelLayout()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        // Scenes and programs, each over its steps, beside the fixtures; below, effects, the split
        // bar and the presets and channels.
        QCOMPARE(window->pSceneTabWidget->widget(0)->findChild<CScenesWnd*>(), window->pScenesWnd.data());
        QCOMPARE(window->pSceneTabWidget->widget(1)->findChild<CProgramsWnd*>(), window->pProgramsWnd.data());
        QCOMPARE(window->pSceneTabWidget->widget(1)->findChild<CStepsWnd*>(),
                 window->pProgramStepsWnd.data());
        QCOMPARE(window->pPresetTabWidget->widget(0), static_cast<QWidget*>(window->pPresetsWnd));
        QCOMPARE(window->pPresetTabWidget->widget(1), static_cast<QWidget*>(window->pChannelsWnd));
        QVERIFY(window->centralWidget()->isAncestorOf(window->pFixturesWnd));
        QVERIFY(window->centralWidget()->isAncestorOf(window->pEffectsWnd));

        // The split bar toggles the effects panel, so two presses bring it back to how it started.
        window->OnGtSplitPressed();
        QVERIFY(window->pEffectsWnd->isHidden());
        window->OnGtSplitPressed();
        QVERIFY(!window->pEffectsWnd->isHidden());
    }

    void languageRelabels()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        // Language 1 gives the French texts compared below; UpdateLanguage must be called for the
        // window to pick them up.
        CGTTranslate::SetLanguage(1);
        // With the server flag on, the smartphone action shows its stop wording, so the translated
        // stop text can be checked.
        window->bSmartPhoneServer = true;
        window->UpdateLanguage();
        QCOMPARE(Entries(window->menuBar()->actions()), (QStringList{"Fichier", "Outils", "Aide"}));
        QCOMPARE(window->newAct->text(), QString("Nouveau"));
        QCOMPARE(window->saveAsAct->toolTip(), QString("Enregistrer sous"));
        QCOMPARE(window->smartPhoneAct->text(), QString("Arrêter le serveur smartphones"));
        QCOMPARE(window->pSceneTabWidget->tabText(0), QString("Scènes"));
        QCOMPARE(window->pSceneTabWidget->tabText(1), QString("Programmes"));
        QCOMPARE(window->pPresetTabWidget->tabText(1), QString("Canaux"));
        QCOMPARE(window->showIpAct->text(), QString("Afficher l'adresse IP"));
        QCOMPARE(window->liveAct->text(), CGTTranslate::GetGTWord(138));
        // Set back off so the window is destroyed with the server flag in its usual state.
        window->bSmartPhoneServer = false;
    }

    void themePalette()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        // The button colour follows the configured theme colour, and the checks below show it
        // reaching the window and a child panel after UpdateThemeColor.
        window->iniFile.themeColor = QColor(160, 160, 175);
        window->UpdateThemeColor();
        const QPalette& palette = window->themePalette;
        QCOMPARE(palette.color(QPalette::Button), QColor(160, 160, 175));
        // Checked in the Active, Inactive and Disabled groups so the highlight looks the same when
        // the window loses focus or a widget is disabled.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        {
            QCOMPARE(palette.color(group, QPalette::AlternateBase), QColor(210, 218, 238));
            QCOMPARE(palette.color(group, QPalette::Highlight), QColor(255, 220, 110));
            QCOMPARE(palette.color(group, QPalette::HighlightedText), QColor(Qt::black));
        }
        // themePalette is applied to the window and also reaches child panels such as the scenes
        // list.
        QCOMPARE(window->palette().color(QPalette::Button), QColor(160, 160, 175));
        QCOMPARE(window->pScenesWnd->palette().color(QPalette::Highlight), QColor(255, 220, 110));
    }

    void keysTravelToTheActiveSteps()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        CShow& show = window->theShow;
        CScene* scene = show.AddScene(0, "Scene");
        CScene* program = show.AddProgram(0, "Program");
        for (CScene* entry : {scene, program})
            for (int i = 0; i < 3; ++i)
                entry->AddStep(i, nullptr);
        window->UpdateShow();
        // Sends the key straight to the main window, as if no child had focus, so the window's own
        // routing decides where it goes.
        const auto press = [&](int key, Qt::KeyboardModifiers modifiers)
        {
            QKeyEvent event(QEvent::KeyPress, key, modifiers);
            QApplication::sendEvent(window.get(), &event);
            // Taken or not, a key goes no further than the window.
            QVERIFY(event.isAccepted());
        };

        // The steps of the active list take the key, the other list's do not.
        press(Qt::Key_A, Qt::ControlModifier);
        // On the scenes tab Ctrl+A selects all three scene steps and leaves the program's
        // selection short of three.
        QCOMPARE(scene->selStepArray.size(), 3);
        QVERIFY(program->selStepArray.size() < 3);
        window->pSceneTabWidget->setCurrentIndex(1);
        press(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(program->selStepArray.size(), 3);
        // Ctrl+M reaches the program's steps alone: the program grows from 3 steps to 4 and the
        // scene keeps 3.
        press(Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(program->stepArray.size(), 4);
        QCOMPARE(scene->stepArray.size(), 3);
        // A key nobody takes is dropped.
        press(Qt::Key_Q, Qt::NoModifier);

        // With the focus in the scenes or programs table, Ctrl+A selects every step of the active
        // list as Ctrl+C, V and M do, not the table's rows.
        for (int tab : {0, 1})
        {
            window->pSceneTabWidget->setCurrentIndex(tab);
            CSceneListWnd* list = tab == 0 ? static_cast<CSceneListWnd*>(window->pScenesWnd.data())
                                           : static_cast<CSceneListWnd*>(window->pProgramsWnd.data());
            CScene* entry = tab == 0 ? scene : program;
            // The selection is emptied first so the following check shows Ctrl+A in the table
            // selected every step again.
            entry->selStepArray.clear();
            QTableWidget* table = list->pTableWnd;
            table->clearSelection();
            QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(entry->selStepArray.size(), entry->stepArray.size());
            // The table keeps no selected rows: Ctrl+A is taken for the steps before the table can
            // act on it.
            QVERIFY(table->selectedItems().isEmpty());
        }
        window->pSceneTabWidget->setCurrentIndex(1);

        // Nothing takes keys while the stand-alone page is shown.
        window->StandAlone();
        // The first StandAlone call turns the page on, so Ctrl+M is ignored and the program keeps
        // 4 steps.
        press(Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(program->stepArray.size(), 4);
        // The second call turns the page off and the panels come back, so the same key now adds a
        // fifth step.
        window->StandAlone();
        press(Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(program->stepArray.size(), 5);
    }

    void playingLocksCommandsAndTabs()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window = fx.OpenDemo();
        CShow& show = window->theShow;
        // StartPlaying needs a current scene; the first demo scene is used and the call must
        // succeed.
        show.pCurScene = show.sceneArray[0];
        // The calls' two flags are both passed as false here, and the checks that follow rely on
        // playing having started.
        QVERIFY(show.StartPlaying(false, false));
        for (QAction* action :
             {window->newAct, window->openAct, window->saveAct, window->saveAsAct, window->printAct,
              window->printPreviewAct, window->savePatchAct, window->liveAct, window->standAloneAct})
            QVERIFY(!action->isEnabled());
        QVERIFY(window->closeAct->isEnabled() && window->optionsAct->isEnabled());
        QVERIFY(!window->pProgramsWnd->isEnabled() && !window->pProgramStepsWnd->isEnabled());
        QVERIFY(window->pScenesWnd->isEnabled());

        // The Programs tab shows, but the scenes stay the active list until the stop.
        window->pSceneTabWidget->setCurrentIndex(1);
        // While playing the tab change only shows the Programs page; the mode switch waits for the
        // stop.
        QVERIFY(!window->bProgramsMode);
        show.StopPlaying(nullptr, false);
        // The stop is applied over a tick, after which the shown tab decides the mode and the
        // clock reads 0.
        fx.Tick(window.get());
        QVERIFY(!show.bPlaying);
        QVERIFY(window->bProgramsMode);
        QVERIFY(window->newAct->isEnabled() && window->standAloneAct->isEnabled());
        QVERIFY(window->pProgramsWnd->isEnabled());
        QCOMPARE(window->pTimeWidget->nTime, 0);

        window->pSceneTabWidget->setCurrentIndex(0);
        QVERIFY(!window->bProgramsMode);
        window->pPresetTabWidget->setCurrentIndex(1);
        // bPresetsTab follows the preset tabs: true only on tab 0, the presets.
        QVERIFY(!window->bPresetsTab);
        window->pPresetTabWidget->setCurrentIndex(0);
        QVERIFY(window->bPresetsTab);
    }

    void effectEditorLocksCommands()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        // Locks the window as the effect editor does: file commands, the live board and both Play
        // actions are disabled, then all come back with EnableWindow(true).
        window->EnableWindow(false);
        QVERIFY(!window->saveAct->isEnabled() && !window->liveAct->isEnabled());
        QVERIFY(!window->pScenesWnd->ToolAction(CScenesWnd::ActPlay)->isEnabled());
        QVERIFY(!window->pProgramsWnd->ToolAction(CProgramsWnd::ActPlay)->isEnabled());
        window->EnableWindow(true);
        QVERIFY(window->saveAct->isEnabled() && window->liveAct->isEnabled());
        QVERIFY(window->pProgramsWnd->ToolAction(CProgramsWnd::ActPlay)->isEnabled());
    }

    void sceneTabUnderPoint()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        window->resize(900, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QTabBar* bar = window->pSceneTabWidget->tabBar();
        // tabRect is in the tab bar's coordinates; adding the bar's position turns it into the tab
        // widget's coordinates that PtInSceneTab is given.
        QCOMPARE(window->PtInSceneTab(bar->tabRect(0).center() + bar->pos()), 0);
        QCOMPARE(window->PtInSceneTab(bar->tabRect(1).center() + bar->pos()), 1);
        // A point near the lower left of the tab widget hits no tab and gives -1.
        QCOMPARE(window->PtInSceneTab(QPoint(5, window->pSceneTabWidget->height() - 5)), -1);
        // Already current: nothing runs.
        QSignalSpy changes(window->pSceneTabWidget.data(), &QTabWidget::currentChanged);
        // Asking for the tab that is already current emits no currentChanged, while a real change
        // emits one and switches to programs mode.
        window->SetCurrentSceneTab(0);
        QCOMPARE(changes.count(), 0);
        window->SetCurrentSceneTab(1);
        QCOMPARE(changes.count(), 1);
        QVERIFY(window->bProgramsMode);
    }

    // The default layout at two common screen sizes: the lists keep every column with its header
    // whole, and the toolbars show what fits, the first actions first.
    void toolbarsAndHeadersFit_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("large");
        QTest::newRow("1600 x 1000") << QSize(1600, 1000) << true;
        QTest::newRow("1366 x 768") << QSize(1366, 768) << false;
    }
    void toolbarsAndHeadersFit()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, large);
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window = fx.OpenDemo();
        window->resize(screen);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        for (CSceneListWnd* list : {static_cast<CSceneListWnd*>(window->pScenesWnd),
                                    static_cast<CSceneListWnd*>(window->pProgramsWnd)})
        {
            // The list's own tab is made current first, since the header of a hidden table is not
            // laid out.
            window->SetCurrentSceneTab(list->bProgram ? 1 : 0);
            QTRY_VERIFY(list->isVisible());
            const CSceneListTableWnd* table = list->pTableWnd;
            const QHeaderView* header = table->horizontalHeader();
            const int last = table->columnCount() - 1;
            // The widths the table gives its columns stay as they are; the last one stretches.
            const QList<int> widths =
                list->bProgram ? QList<int>{97, 117, 97, 174, 60} : QList<int>{97, 110, 97, 97, 110, 40};
            // Every column but the last keeps a fixed width; for example the scenes table's first
            // column is 97 pixels at both screen sizes.
            for (int c = 0; c < last; ++c)
                QCOMPARE(header->sectionSize(c), widths[c]);
            // The stretched last column is at least as wide as its size hint, so its header text
            // is not cut.
            QVERIFY2(header->sectionSize(last) >= header->sectionSizeHint(last),
                     qPrintable(QString::number(header->sectionSize(last))));
            // The last column ends within the viewport, which with the scroll bar check shows that
            // every column fits without scrolling.
            QVERIFY(header->sectionViewportPosition(last) + header->sectionSize(last) <=
                    table->viewport()->width());
            QVERIFY(!table->horizontalScrollBar()->isVisible());
        }
        window->SetCurrentSceneTab(0);

        const QToolBar* scenes = window->pScenesWnd->pToolBar;
        const QToolBar* steps = window->pSceneStepsWnd->pToolBar;
        const QToolBar* fixtures = window->pFixturesWnd->pToolBar;
        QTRY_VERIFY(steps->isVisible());
        // At 1600 x 1000 every toolbar shows all its actions; at 1366 x 768 only the first three
        // are checked, showing the toolbar keeps its order when the rest go to the overflow.
        if (large)
        {
            QCOMPARE(Shown(scenes), Bar(scenes));
            QCOMPARE(Shown(steps), Bar(steps));
            QCOMPARE(Shown(fixtures), Bar(fixtures));
        }
        else
        {
            // Short helpers that fetch the scenes list's and the scene steps' actions by their
            // enum.
            const auto act = [&](CSceneListWnd::eAction a) { return window->pScenesWnd->ToolAction(a); };
            const auto step = [&](CStepsWnd::eAction a) { return window->pSceneStepsWnd->actionArray[a]; };
            QCOMPARE(Shown(scenes).mid(0, 3),
                     (QList<QAction*>{act(CSceneListWnd::ActAdd), act(CSceneListWnd::ActPlay),
                                      act(CSceneListWnd::ActRemove)}));
            QCOMPARE(Shown(steps).mid(0, 3),
                     (QList<QAction*>{step(CStepsWnd::ActAdd), step(CStepsWnd::ActTime),
                                      step(CStepsWnd::ActRemove)}));
        }
        window->bModified = false;
    }

    void standAlonePageInAndOut()
    {
        CMainWindowFixture fx;
        // Registers a stand-alone interface entry before the window opens, so the stand-alone page
        // has an interface to show.
        CMainWindowFixture::Add(0x9321, "GTB001", "Glow Tamer Stand Alone");
        std::unique_ptr<GTProject> window = fx.OpenDemo();
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->pSceneTabWidget->setCurrentIndex(1);
        window->pPresetTabWidget->setCurrentIndex(1);
        QScrollBar* scroll = window->pChannelsWnd->pScrollArea->horizontalScrollBar();
        // QTRY waits until the channels panel has laid out wide enough for a scroll position of
        // 300.
        QTRY_VERIFY(scroll->maximum() > 300);
        scroll->setValue(300);
        // A QPointer becomes null when its object is deleted, which shows below that the old
        // scenes panel is destroyed when the page opens, not kept hidden.
        QPointer<CScenesWnd> oldScenes = window->pScenesWnd.data();

        window->standAloneAct->trigger();
        QVERIFY(window->bStandAloneMode);
        QVERIFY(window->standAloneAct->isChecked());
        QVERIFY(!window->newAct->isEnabled() && !window->openAct->isEnabled() &&
                !window->liveAct->isEnabled());
        QVERIFY(window->saveAct->isEnabled());
        QVERIFY(window->pScrollSaWnd);
        // The stand-alone page replaces the central widget that held the panels.
        QCOMPARE(window->centralWidget(), static_cast<QWidget*>(window->pScrollSaWnd));
        // The panels are gone at once, and nothing points at them.
        QVERIFY(oldScenes.isNull());
        QVERIFY(!window->pScenesWnd && !window->pFixturesWnd && !window->pSceneTabWidget &&
                !window->pChannelsWnd);
        // The channels panel's scroll position is stored in the window before the panel goes, so
        // it can be restored when the panels come back.
        QCOMPARE(window->nChannelsScrollPos, 300);

        // What reaches the window meanwhile finds no panel to go to.
        window->UpdateLanguage();
        window->UpdateThemeColor();
        window->UpdateShow();
        window->UpdateSelection();
        window->UpdateDmxLevels();
        window->UpdateActivChannels();
        window->UpdateCurStep();
        window->UpdateCurScene();
        window->EnableWindow(true);
        window->SetCurrentSceneTab(0);
        // Asking for the live board is refused while the stand-alone page is shown, so live mode
        // stays off.
        window->Live();
        QVERIFY(!window->bLiveMode);
        // Timer ticks while the page is shown must also find no panel.
        fx.Tick(window.get(), 3);

        // Options over the page: applied, and the page is still there.
        AcceptNextDialog();
        // The options dialog is accepted by AcceptNextDialog; once it closes DMX output is on
        // again and the page is still the central widget.
        window->OnOptions();
        QVERIFY(window->pScrollSaWnd);
        QVERIFY(window->bDmxOutput);

        window->standAloneAct->trigger();
        // Triggering the checked action again leaves the page, re-enables the file commands and
        // live board and rebuilds the panels.
        QVERIFY(!window->bStandAloneMode);
        QVERIFY(!window->standAloneAct->isChecked());
        QVERIFY(window->newAct->isEnabled() && window->openAct->isEnabled() && window->liveAct->isEnabled());
        QVERIFY(!window->pScrollSaWnd);
        QVERIFY(window->pScenesWnd && window->pFixturesWnd && window->pPresetsWnd);
        // The tabs and the scroll position as they were.
        QCOMPARE(window->pSceneTabWidget->currentIndex(), 1);
        // Both tab indexes come back as they were, with programs mode on and bPresetsTab off to
        // match.
        QCOMPARE(window->pPresetTabWidget->currentIndex(), 1);
        QVERIFY(window->bProgramsMode);
        QVERIFY(!window->bPresetsTab);
        // QTRY waits for the rebuilt channels panel to lay out before its scroll bar can take the
        // stored 300.
        QTRY_COMPARE(window->pChannelsWnd->pScrollArea->horizontalScrollBar()->value(), 300);
    }

    void standAloneAndLiveExcludeEachOther()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        window->show();
        // Live toggles the board: it hides the main window, shows the board and sets both the
        // window's and the show's live flags.
        window->Live();
        QVERIFY(window->bLiveMode);
        QVERIFY(window->theShow.liveOpt.bLiveMode);
        QVERIFY(window->isHidden());
        QVERIFY(window->pLiveWnd && window->pLiveWnd->isVisible());
        // Stand-alone mode is refused while the board is up, and the action's tick is removed
        // again.
        window->standAloneAct->trigger();
        QVERIFY(!window->bStandAloneMode);
        QVERIFY(!window->standAloneAct->isChecked());

        // The second Live call leaves the board, clearing both live flags and showing the main
        // window again.
        window->Live();
        QVERIFY(!window->bLiveMode);
        QVERIFY(!window->theShow.liveOpt.bLiveMode);
        QVERIFY(window->isVisible());
        QVERIFY(!window->pLiveWnd->isVisible());
    }

    // The Live action opens the board with the keys: a scene's key pressed at once starts it.
    void liveBoardHasTheKeysOnOpening()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        CScene* scene = window->theShow.AddScene(0, "S0");
        // A step with a wait of 1000 is added by hand and UpdateLen is called so the scene has a
        // length and can play from its key.
        auto* step = new CStep(scene, false);
        step->nWait = 1000;
        scene->stepArray.append(step);
        scene->UpdateLen();
        scene->SetShortCut("1");
        window->Live();
        CLiveWnd* board = window->pLiveWnd;
        QVERIFY(QTest::qWaitForWindowActive(board));
        // The board holds the focus as soon as it is active, so the next key goes to it without a
        // click.
        QCOMPARE(QApplication::focusWidget(), board);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
        QCOMPARE(board->pScenesWnd->playArray, QList<int>{0});
        board->Close(false);
    }

    void startOnLiveBoard()
    {
        CMainWindowFixture fx;
        // The ini file is written in the fixture's directory before the window is built, since the
        // constructor reads it.
        QFile ini(fx.dir.filePath("GTP.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The LiveBoard entry makes the window open straight on the board, hidden behind it.
        ini.write("LiveBoard=1|1|0|\n");
        ini.close();
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        QVERIFY(window->bLiveMode);
        QVERIFY(window->pLiveWnd && window->pLiveWnd->isVisible());
        QVERIFY(!window->isVisible());
        window->pLiveWnd->Close(false);
        // Closing the board leaves live mode and shows the main window, not maximized.
        QVERIFY(!window->bLiveMode);
        QVERIFY(window->isVisible());
        QVERIFY(!window->isMaximized());
    }

    void dmxLevelsWindow()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        window->dmxLevelsAct->trigger();
        QVERIFY(window->bDmxLevelsShown);
        QVERIFY(window->dmxLevelsAct->isChecked());
        QVERIFY(window->pDmxLevelsDlg && window->pDmxLevelsDlg->isVisible());
        // Closed from its own window.
        window->pDmxLevelsDlg->close();
        // Closing the levels window itself clears both the shown flag and the action's tick.
        QVERIFY(!window->bDmxLevelsShown);
        QVERIFY(!window->dmxLevelsAct->isChecked());
        // Shown and closed by the action.
        window->dmxLevelsAct->trigger();
        // Two triggers in a row show and then hide the window; the dialog object is kept, only
        // hidden.
        window->dmxLevelsAct->trigger();
        QVERIFY(!window->bDmxLevelsShown);
        QVERIFY(!window->pDmxLevelsDlg->isVisible());

        // The live board takes the window over and hands it back ticked.
        window->dmxLevelsAct->trigger();
        window->Live();
        // While the board holds the levels window the flag is set and the tick removed, showing
        // that on leaving the tick is taken from bDmxLevelsShown, not from the action.
        window->bDmxLevelsShown = true;
        window->dmxLevelsAct->setChecked(false);
        window->Live();
        QVERIFY(window->dmxLevelsAct->isChecked());
    }

    void optionsPauseOutput()
    {
        CMainWindowFixture fx;
        // An interface is registered so the window starts with DMX output on.
        CMainWindowFixture::Add(0x9320, "GTA001", "Glow Tamer 512");
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        QVERIFY(window->bDmxOutput);
        bool outputWhileOpen = true;
        // The timer runs inside the options dialog's modal loop, so it reads the output flag while
        // the dialog is open and then rejects the dialog.
        QTimer::singleShot(0,
                           [&]
                           {
                               outputWhileOpen = window->bDmxOutput;
                               if (auto* dialog =
                                       qobject_cast<COptionsDlg*>(QApplication::activeModalWidget()))
                                   dialog->reject();
                           });
        window->OnOptions();
        // Output is paused while the dialog is open and turned back on after a reject.
        QVERIFY(!outputWhileOpen);
        QVERIFY(window->bDmxOutput);
        // Off before: off after.
        window->bDmxOutput = false;
        AcceptNextDialog();
        window->OnOptions();
        // Output that was off before the dialog stays off after it, even when the dialog is
        // accepted.
        QVERIFY(!window->bDmxOutput);
    }

    void manualNames_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("manual");
        QTest::addColumn<QString>("name");
        // Language indexes as the window uses them: 0 English, 1 French, 9, 10 and 11 add " cn", "
        // kr" and " jp" to the English names, and French has its own name.
        QTest::newRow("English, first") << 0 << 0 << "How to install software and drivers.pdf";
        QTest::newRow("English, second") << 0 << 1 << "How to start a new Project.pdf";
        QTest::newRow("English, last") << 0 << 9 << "Troubleshooting.pdf";
        QTest::newRow("French") << 1 << 9 << "Dépannage.pdf";
        QTest::newRow("Korean") << 10 << 0 << "How to install software and drivers kr.pdf";
        QTest::newRow("Traditional Chinese") << 9 << 2 << "How to create Profiles cn.pdf";
        QTest::newRow("Japanese") << 11 << 9 << "Troubleshooting jp.pdf";
    }

    void manualNames()
    {
        QFETCH(int, language);
        QFETCH(int, manual);
        QFETCH(QString, name);
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        // The language is set after the window is built, so GetManual reads the current language
        // when it is called.
        CGTTranslate::SetLanguage(language);
        QCOMPARE(window->GetManual(manual), name);
        // Looked up without changing the language.
        QCOMPARE(CGTTranslate::GetLanguage(), language);
    }

    void manualOpened()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window(new GTProject(QString()));
        // Empty files are enough, since only their existence decides which manual is opened.
        const QString english = fx.dir.filePath("Manuals/En/How to install software and drivers.pdf");
        const QString korean = fx.dir.filePath("Manuals/Kr/How to start a new Project kr.pdf");
        for (const QString& path : {english, korean})
        {
            // Creates the language folders under the fixture's directory before writing the files.
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Language 10 looks in the Korean folder first.
        CGTTranslate::SetLanguage(10);
        // Manual 1 exists in Korean, so the Korean path is opened.
        window->manualAct[1]->trigger();
        // Missing in Korean: the English one.
        window->manualAct[0]->trigger();
        // Missing in both.
        window->manualAct[2]->trigger();
        // Each opening and the final message are recorded as prompts, in call order, by the
        // fixture's scripted prompt.
        const QList<CScriptedPrompt::Asked> asked = fx.prompt.questions();
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked[0].kind, QString("document"));
        QCOMPARE(asked[0].text, korean);
        QCOMPARE(asked[1].text, english);
        QCOMPARE(asked[2].title, QString("Info"));
        QCOMPARE(asked[2].text, QString("There is no manual..."));
        QCOMPARE(CGTTranslate::GetLanguage(), 10);
    }
};

// QTEST_MAIN makes main create the application and run each private slot as a test; the moc
// include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
