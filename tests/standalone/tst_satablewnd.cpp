#include "interfaces/standalone/sabuttons.h"
#include "interfaces/standalone/satablewnd.h"
#include "model/show.h"
#include "tests/standalone/pagefixture.h"
#include "tests/support/widgettexts.h"

#include <QAction>
#include <QComboBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <functional>

namespace
{
QStringList Names(const CSaTableWnd* table)
{
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row)
        names << table->item(row, 0)->text();
    return names;
}

// Pictures of one properties cell.
QImage Properties(CScene* scene, bool selected)
{
    QImage image(240, 20, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.palette.setColor(QPalette::Active, QPalette::Highlight, QColor(10, 20, 200));
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    if (selected)
        option.state |= QStyle::State_Selected;
    QPainter painter(&image);
    DrawProperties(scene, &painter, option, QColor(200, 240, 200));
    return image;
}
} // namespace

// The scene tables of the stand-alone page: which scenes go into memory, how they move between the
// tables, and the default start scene.
class TestSaTableWnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UseEnglishTexts(); }

    // Scenes without steps are in neither table and keep their flag; the first row is current.
    void fillsTheTables()
    {
        CTablesFixture f("aBc-D-e");
        f.Scene("E")->stepArray[0]->nWait = 8405000;
        f.Scene("E")->UpdateLen();
        CStandAloneWnd* page = f.Page();
        QCOMPARE(Names(page->pSceneTable), QStringList({"A", "E"}));
        // A length of hours is shown whole.
        const QString hours = page->pSceneTable->item(1, 1)->text();
        QVERIFY(hours.startsWith("02h"));
        QVERIFY(page->pSceneTable->columnWidth(1) >
                page->pSceneTable->fontMetrics().horizontalAdvance(hours));
        QCOMPARE(Names(page->pMemoryTable), QStringList({"B"}));
        QVERIFY(f.Scene("D")->bMemory);
        QCOMPARE(page->pCurSaScene, f.Scene("A"));
        QCOMPARE(page->pSceneTable->currentRow(), 0);
        QCOMPARE(page->pSceneTable->item(0, 1)->text(), f.Scene("A")->GetStrLen());
        QVERIFY(!(page->pSceneTable->item(0, 0)->flags() & Qt::ItemIsEditable));
        QVERIFY(page->pSceneDownAct->isEnabled() && !page->pSceneUpAct->isEnabled());
    }

    // Which table shows the selection after a fill, with no current scene.
    void selectsARowAfterAFill_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<bool>("initial");
        QTest::addColumn<bool>("selectMemory");
        QTest::addColumn<QString>("selected"); // the current scene afterwards, empty none
        QTest::newRow("initial, both tables") << "aB" << true << false << "A";
        QTest::newRow("initial, no scene out of memory") << "AB" << true << false << "A";
        QTest::newRow("initial memory, both tables") << "aB" << true << true << "B";
        QTest::newRow("initial memory, none in memory") << "ab" << true << true << "A";
        QTest::newRow("memory, no current scene") << "aB" << false << true << "";
        QTest::newRow("others, no current scene") << "aB" << false << false << "";
    }
    void selectsARowAfterAFill()
    {
        QFETCH(QString, letters);
        QFETCH(bool, initial);
        QFETCH(bool, selectMemory);
        QFETCH(QString, selected);
        CTablesFixture f(letters);
        CStandAloneWnd* page = f.Page();
        page->pCurSaScene = nullptr;
        page->FillTables(selectMemory, false, initial);
        QCOMPARE(page->pCurSaScene ? page->pCurSaScene->GetName() : QString(), selected);
        const int selectedRows = int(page->pSceneTable->selectionModel()->selectedRows().size() +
                                     page->pMemoryTable->selectionModel()->selectedRows().size());
        QCOMPARE(selectedRows, selected.isEmpty() ? 0 : 1);
        QVERIFY(!page->bUpdating);
    }

    // Without initial, the current scene stays selected in the table asked for.
    void keepsTheCurrentSceneSelected()
    {
        CTablesFixture f("aBcD");
        CStandAloneWnd* page = f.Page();
        f.Select(f.Scene("D"));
        page->FillTables(true, false, false);
        QCOMPARE(page->pMemoryTable->currentRow(), 1);
        QVERIFY(page->pSceneTable->selectionModel()->selectedRows().isEmpty());
        QCOMPARE(page->pCurSaScene, f.Scene("D"));
    }

    // Dragging a row to the other table moves the scene; back out of memory, its trigger is reset.
    void dragsScenesBetweenTheTables()
    {
        CTablesFixture f("AbCd");
        CStandAloneWnd* page = f.Page();
        CScene* d = f.Scene("D");
        QVERIFY(f.DragToOtherTable(d));
        QVERIFY(d->bMemory);
        QCOMPARE(Names(page->pMemoryTable), QStringList({"A", "C", "D"}));
        QCOMPARE(page->pMemoryTable->currentRow(), 2);
        QCOMPARE(page->pCurSaScene, d);
        QVERIFY(page->pSceneUpAct->isEnabled() && !page->pSceneDownAct->isEnabled());
        // A scene moved in by the tool bar takes its place in show order too.
        f.Select(f.Scene("B"));
        page->pSceneDownAct->trigger();
        QCOMPARE(Names(page->pMemoryTable), QStringList({"A", "B", "C", "D"}));
        QVERIFY(page->pSceneTable->rowCount() == 0 && !page->pSceneDownAct->isEnabled());

        CTrigger& trigger = d->saTrigger;
        trigger.nButton = 4;
        page->pSaButtons->Update(false);
        trigger.nContact = 2;
        trigger.ucRemote = 3;
        trigger.ucInChan = 5;
        trigger.ucInLevel = 100;
        trigger.bRepeat = trigger.bStart = trigger.bEnd = true;
        trigger.bWeekDays[2] = true;
        trigger.dateStart = QDate(2026, 5, 1);
        trigger.timeStart = QTime(20, 0);
        trigger.dateEnd = QDate(2026, 5, 2);
        trigger.timeEnd = QTime(1, 0);
        trigger.timeRepeat = QTime(0, 30);
        QCOMPARE(page->pSaButtons->buttonSceneArray[4], d);
        f.host.calls.clear();
        QVERIFY(f.DragToOtherTable(d));
        QVERIFY(!d->bMemory);
        QCOMPARE(Names(page->pSceneTable), QStringList({"D"}));
        QCOMPARE(page->pCurSaScene, d);
        QCOMPARE(trigger.nButton, -1);
        QCOMPARE(trigger.nContact, -1);
        QCOMPARE(int(trigger.ucRemote), 0);
        QCOMPARE(int(trigger.ucInChan), 0);
        QVERIFY(!trigger.bRepeat && !trigger.bStart);
        QVERIFY(!page->pSaButtons->buttonSceneArray[4]);
        // What is kept for a later schedule.
        QCOMPARE(int(trigger.ucInLevel), 100);
        QVERIFY(trigger.bEnd && trigger.bWeekDays[2]);
        QCOMPARE(trigger.dateStart, QDate(2026, 5, 1));
        QCOMPARE(trigger.timeEnd, QTime(1, 0));
        QCOMPARE(trigger.timeRepeat, QTime(0, 30));
        QVERIFY(f.host.calls.contains("SetModified"));
    }

    // Only a row of the other table can be dropped on a table.
    void refusesOtherDrops_data()
    {
        QTest::addColumn<int>("source"); // the page's drag source: 0 none, 1 available, 2 memory
        QTest::addColumn<bool>("onMemory");
        QTest::addColumn<QString>("format");
        QTest::newRow("own table") << 2 << true << kRowPayload;
        QTest::newRow("own table, available") << 1 << false << kRowPayload;
        QTest::newRow("files from the desktop") << 0 << true << "text/uri-list";
        QTest::newRow("another program's row") << 0 << false << kRowPayload;
    }
    void refusesOtherDrops()
    {
        QFETCH(int, source);
        QFETCH(bool, onMemory);
        QFETCH(QString, format);
        CTablesFixture f("aB");
        CStandAloneWnd* page = f.Page();
        f.Select(f.Scene(onMemory ? "B" : "A"));
        page->nDragSource = source;
        QWidget* target = (onMemory ? page->pMemoryTable : page->pSceneTable)->viewport();
        QVERIFY(!DragAndDrop(target, QPoint(5, 5), format));
        QVERIFY(!f.Scene("A")->bMemory && f.Scene("B")->bMemory);
    }

    // A warning when an open interface holds fewer scenes or steps; the scene stays in memory.
    void warnsOfTheInterfacesLimits_data()
    {
        QTest::addColumn<QList<int>>("families");
        QTest::addColumn<int>("scenes");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("said");
        QTest::newRow("65 scenes, one-universe") << QList<int>{2, 1} << 65 << 1 << "limited to 64 scenes";
        QTest::newRow("256 scenes, stand-alone") << QList<int>{2} << 256 << 1 << "limited to 255 scenes";
        QTest::newRow("255 scenes, stand-alone") << QList<int>{2} << 255 << 1 << "";
        QTest::newRow("257 steps, one-universe") << QList<int>{1} << 1 << 257 << "limited to 256 steps";
        QTest::newRow("257 steps, stand-alone") << QList<int>{2} << 1 << 257 << "";
    }
    void warnsOfTheInterfacesLimits()
    {
        QFETCH(QList<int>, families);
        QFETCH(int, scenes);
        QFETCH(int, steps);
        QFETCH(QString, said);
        CPageFixture f(1);
        CFixture* par = f.t.Patch(f.t.Own(MakeTestProfile("R")), 0, 0);
        for (int i = 1; i < scenes; ++i)
            f.AddMemoryScene(QString::number(i), par, 1);
        CScene* last = f.AddScene("Last", par, steps);
        QVERIFY(f.Open(families));
        CStandAloneWnd* page = f.Page();
        f.Select(last);
        page->OnSceneDown();
        QVERIFY(last->bMemory);
        QCOMPARE(page->pMemoryTable->rowCount(), scenes);
        QCOMPARE(f.prompt.questions().size(), said.isEmpty() ? 0 : 1);
        if (!said.isEmpty())
        {
            QCOMPARE(f.prompt.questions()[0].title, QString("Warning"));
            QVERIFY2(f.prompt.questions()[0].text.contains(said), qPrintable(f.prompt.questions()[0].text));
        }
    }

    // The start scene an interface gets: from the show, else from the interface, and only one it holds.
    void choosesTheDefaultStartScene_data()
    {
        QTest::addColumn<QList<int>>("families");
        QTest::addColumn<int>("showStart"); // scene index, -1 none
        QTest::addColumn<int>("stored");    // start scene stored in the interface
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("number");
        QTest::newRow("no interface, the show's") << QList<int>{} << 2 << 0 << 71 << "3" << 3;
        QTest::newRow("no interface, the manager's") << QList<int>{} << -1 << 0 << 71 << "1" << 1;
        QTest::newRow("stored in the interface") << QList<int>{2} << -1 << 5 << 71 << "5" << 5;
        QTest::newRow("none stored") << QList<int>{2} << -1 << 0 << 71 << "" << 0;
        QTest::newRow("one-universe, none stored") << QList<int>{1} << -1 << 0 << 64 << "1" << 1;
        QTest::newRow("one-universe, the show's") << QList<int>{1} << 9 << 0 << 64 << "10" << 10;
        // A scene past the 64th is not written into a one-universe interface.
        QTest::newRow("one-universe, beyond its memory") << QList<int>{1, 2} << 66 << 0 << 64 << "1" << 1;
    }
    void choosesTheDefaultStartScene()
    {
        QFETCH(QList<int>, families);
        QFETCH(int, showStart);
        QFETCH(int, stored);
        QFETCH(int, items);
        QFETCH(QString, shown);
        QFETCH(int, number);
        CPageFixture f(1);
        CFixture* par = f.t.Patch(f.t.Own(MakeTestProfile("R")), 0, 0);
        for (int i = 1; i <= 70; ++i)
            f.AddMemoryScene(QString::number(i), par, 1);
        f.t.show.pDefaultStartScene = showStart >= 0 ? f.t.show.sceneArray[showStart] : nullptr;
        QVERIFY(f.Open(families));
        for (int i = 0; i < families.size(); ++i)
        {
            f.usb.manager.saData.nStartScene = stored;
            f.Store(i, i == 0 ? 0 : 1);
        }
        CStandAloneWnd* page = f.Page();
        QCOMPARE(page->pDefaultSceneCombo->count(), items);
        QCOMPARE(page->pDefaultSceneCombo->currentText(), shown);
        QCOMPARE(f.usb.manager.saData.nStartScene, number);
        QCOMPARE(f.t.show.pDefaultStartScene, f.t.show.GetSaMemScene(number - 1));

        // Choosing another one.
        page->pDefaultSceneCombo->setCurrentIndex(page->pDefaultSceneCombo->findText("7"));
        QCOMPARE(f.usb.manager.saData.nStartScene, 7);
        QCOMPARE(f.t.show.pDefaultStartScene, f.t.show.sceneArray[6]);
        QVERIFY(f.host.calls.contains("SetModified"));
    }

    // Taking the start scene out of memory leaves none, or the first one for a one-universe interface;
    // a scene joining the memory before it keeps it the start scene under its new number.
    void followsTheStartSceneOutOfMemory_data()
    {
        QTest::addColumn<QList<int>>("families");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("number");
        QTest::newRow("stand-alone") << QList<int>{2} << "" << 0;
        QTest::newRow("one-universe") << QList<int>{1} << "A" << 1;
    }
    void followsTheStartSceneOutOfMemory()
    {
        QFETCH(QList<int>, families);
        QFETCH(QString, shown);
        QFETCH(int, number);
        CTablesFixture f("aBC");
        f.t.show.pDefaultStartScene = f.Scene("C");
        QVERIFY(f.Open(families));
        CStandAloneWnd* page = f.Page();
        QCOMPARE(page->pDefaultSceneCombo->currentText(), QString("C"));
        QCOMPARE(f.usb.manager.saData.nStartScene, 2);
        // A remote code for A brings it into memory before C.
        f.Select(f.Scene("A"));
        page->pRemoteCombo->setCurrentIndex(2);
        QVERIFY(f.Scene("A")->bMemory);
        QCOMPARE(page->pDefaultSceneCombo->currentText(), QString("C"));
        QCOMPARE(f.usb.manager.saData.nStartScene, 3);

        QVERIFY(f.DragToOtherTable(f.Scene("C")));
        QCOMPARE(page->pDefaultSceneCombo->currentText(), shown);
        QCOMPARE(f.usb.manager.saData.nStartScene, number);
        QCOMPARE(f.t.show.pDefaultStartScene, f.t.show.GetSaMemScene(number - 1));
    }

    // The first ten scenes with steps get buttons or codes 1 to 10 (contacts: fifteen); a later scene
    // that held one of them loses it, so the interface never has two scenes on one.
    void patchesAllTriggers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("scenes");
        QTest::addColumn<int>("given");
        QTest::newRow("buttons") << "buttons" << 12 << 10;
        QTest::newRow("remotes") << "remotes" << 12 << 10;
        QTest::newRow("contacts") << "contacts" << 17 << 15;
    }
    void patchesAllTriggers()
    {
        QFETCH(QString, kind);
        QFETCH(int, scenes);
        QFETCH(int, given);
        CPageFixture f(1);
        CFixture* par = f.t.Patch(f.t.Own(MakeTestProfile("R")), 0, 0);
        QList<CScene*> list;
        for (int i = 0; i < scenes; ++i)
            list << f.AddScene(QString::number(i + 1), par, 1, i % 3 == 0);
        CScene* empty = f.AddScene("Empty", par, 0);
        // The first scene after the given ones collides, the next has nothing, the scene without
        // steps collides too.
        for (CScene* scene : {list[given], empty})
        {
            scene->saTrigger.nButton = 1;
            scene->saTrigger.ucRemote = 2;
            scene->saTrigger.nContact = 1;
        }
        CStandAloneWnd* page = f.Page();
        QAction* action = kind == "buttons"   ? page->pPatchButtonsAct
                          : kind == "remotes" ? page->pPatchRemotesAct
                                              : page->pPatchContactsAct;
        action->trigger();
        auto value = [&](const CScene* scene)
        {
            const CTrigger& t = scene->saTrigger;
            return kind == "buttons" ? t.nButton : kind == "remotes" ? int(t.ucRemote) - 1 : t.nContact;
        };
        for (int i = 0; i < scenes; ++i)
        {
            QVERIFY(list[i]->bMemory);
            QCOMPARE(value(list[i]), i < given ? i : -1);
        }
        QCOMPARE(value(empty), -1);
        QCOMPARE(page->pMemoryTable->rowCount(), scenes);
        if (kind == "buttons")
            for (int b = 0; b < 10; ++b)
                QCOMPARE(page->pSaButtons->buttonSceneArray[b], list[b]);
        // The other kinds are left as they were.
        QCOMPARE(list[given]->saTrigger.nContact, kind == "contacts" ? -1 : 1);
        QVERIFY(f.host.calls.contains("SetModified"));
    }

    // "All scenes into memory" skips scenes without steps and warns once about steps.
    void putsAllScenesIntoMemory()
    {
        CPageFixture f(1);
        QVERIFY(f.Open({1}));
        CFixture* par = f.t.Patch(f.t.Own(MakeTestProfile("R")), 0, 0);
        f.AddScene("Long 1", par, 257);
        f.AddScene("Long 2", par, 257);
        CScene* empty = f.AddScene("Empty", par, 0);
        CStandAloneWnd* page = f.Page();
        page->pAllScenesDownAct->trigger();
        QCOMPARE(page->pMemoryTable->rowCount(), 2);
        QVERIFY(!empty->bMemory);
        QCOMPARE(f.prompt.questions().size(), 1);
        QVERIFY(page->pSaveButton->isEnabled());
    }

    // Clearing the memory takes every scene out with its trigger and empties the buttons.
    void clearsTheMemory()
    {
        CTablesFixture f("AbCD-");
        QVERIFY(f.Open({2}));
        f.t.show.pDefaultStartScene = f.Scene("C");
        f.Scene("A")->saTrigger.nButton = 0;
        f.Scene("C")->saTrigger.bStart = true;
        f.Scene("D")->saTrigger.ucRemote = 4;
        CStandAloneWnd* page = f.Page();
        QCOMPARE(page->pSaButtons->buttonSceneArray[0], f.Scene("A"));
        QVERIFY(page->pClearMemoryAct->isEnabled() && page->pSaveButton->isEnabled());
        page->pClearMemoryAct->trigger();
        for (const CScene* scene : f.scenes)
            QVERIFY(!scene->bMemory);
        QCOMPARE(f.Scene("A")->saTrigger.nButton, -1);
        QVERIFY(!f.Scene("C")->saTrigger.bStart);
        QCOMPARE(int(f.Scene("D")->saTrigger.ucRemote), 0);
        QVERIFY(!page->pSaButtons->buttonSceneArray[0]);
        QCOMPARE(Names(page->pSceneTable), QStringList({"A", "B", "C"}));
        QCOMPARE(page->pMemoryTable->rowCount(), 0);
        QCOMPARE(ComboItems(page->pDefaultSceneCombo), QStringList({""}));
        QVERIFY(!f.t.show.pDefaultStartScene);
        QVERIFY(!page->pClearMemoryAct->isEnabled() && !page->pSaveButton->isEnabled());
    }

    // The properties cell: the highlight under a selected row, the loops and the trigger icons.
    void drawsThePropertiesCell()
    {
        CTablesFixture f("ab");
        CScene* scene = f.Scene("A");
        scene->nLoops = 0;
        const QImage always = Properties(scene, false);
        QCOMPARE(always.pixelColor(60, 0), QColor(200, 240, 200));
        QCOMPARE(Properties(scene, true).pixelColor(60, 0), QColor(10, 20, 200));
        scene->nLoops = -1;
        QCOMPARE(Properties(scene, false), always); // "oo" both times
        scene->nLoops = 3;
        const QImage three = Properties(scene, false);
        QVERIFY(three != always);
        scene->nLoops = 4;
        QVERIFY(Properties(scene, false) != three);

        // Each trigger kind draws its own icon at its own place from the right.
        const QImage plain = Properties(scene, false);
        const struct
        {
            std::function<void(CTrigger&)> set;
            int right; // offset of the icon's left edge from the last column
        } kinds[] = {{[](CTrigger& t) { t.nButton = 0; }, 118},   {[](CTrigger& t) { t.ucRemote = 1; }, 98},
                     {[](CTrigger& t) { t.nContact = 0; }, 78},   {[](CTrigger& t) { t.ucInChan = 1; }, 58},
                     {[](CTrigger& t) { t.bRepeat = true; }, 38}, {[](CTrigger& t) { t.bStart = true; }, 18}};
        for (const auto& kind : kinds)
        {
            scene->saTrigger = CTrigger();
            kind.set(scene->saTrigger);
            const QImage image = Properties(scene, false);
            const QRect icon(239 - kind.right, 1, 16, 16);
            QVERIFY(image.copy(icon) != plain.copy(icon));
            QCOMPARE(image.copy(0, 0, 239 - kind.right, 20), plain.copy(0, 0, 239 - kind.right, 20));
        }
    }
};

QTEST_MAIN(TestSaTableWnd)
#include "tst_satablewnd.moc"
