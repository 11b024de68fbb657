#include "interfaces/standalone/sabuttons.h"
#include "tests/standalone/pagefixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace
{
// The menu a right click on a button opened, null none.
QMenu* OpenMenu(CSaButtons* buttons, int button)
{
    QTest::mouseClick(buttons, Qt::RightButton, {}, buttons->buttonRectArray[button].center());
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void CloseMenu(QMenu* menu)
{
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Whether the name strip of a button shows anything, against the empty strip of another button of
// the same row and size.
bool ShowsName(CSaButtons* buttons, int button, int emptyButton)
{
    const QImage image = buttons->grab().toImage();
    return image.copy(buttons->labelRectArray[button]) != image.copy(buttons->labelRectArray[emptyButton]);
}
} // namespace

// The ten memory buttons of the stand-alone page.
class TestSaButtons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UseEnglishTexts(); }

    // At 305 x 120 the rows are centred and the outer name strips reach the edges.
    void placesTheButtons()
    {
        CTablesFixture f("A");
        CStandAloneWnd* page = f.ShownPage();
        QVERIFY(page);
        CSaButtons* buttons = page->pSaButtons;
        QCOMPARE(buttons->size(), QSize(305, 120));
        for (int k = 0; k < 5; ++k)
        {
            QCOMPARE(buttons->buttonRectArray[k], QRect(QPoint(12 + 60 * k, 0), QPoint(51 + 60 * k, 39)));
            QCOMPARE(buttons->buttonRectArray[k + 5],
                     QRect(QPoint(12 + 60 * k, 60), QPoint(51 + 60 * k, 99)));
            const int left = k == 0 ? 0 : 2 + 60 * k;
            const int right = k == 4 ? 304 : 61 + 60 * k;
            QCOMPARE(buttons->labelRectArray[k], QRect(QPoint(left, 40), QPoint(right, 59)));
            QCOMPARE(buttons->labelRectArray[k + 5], QRect(QPoint(left, 100), QPoint(right, 119)));
        }
    }

    // A row dropped on a button: the current scene takes it from the scene that held it and leaves
    // its own; a scene not in memory joins it.
    void givesButtonsByDrop()
    {
        CTablesFixture f("ABc");
        CScene* a = f.Scene("A");
        CScene* b = f.Scene("B");
        a->saTrigger.nButton = 6;
        b->saTrigger.nButton = 2;
        CStandAloneWnd* page = f.ShownPage();
        QVERIFY(page);
        CSaButtons* buttons = page->pSaButtons;
        QCOMPARE(buttons->buttonSceneArray[2], b);
        QVERIFY(ShowsName(buttons, 2, 3));

        f.Select(a);
        page->nDragSource = 2;
        QVERIFY(DragAndDrop(buttons, buttons->buttonRectArray[2].center()));
        QCOMPARE(a->saTrigger.nButton, 2);
        QCOMPARE(b->saTrigger.nButton, -1);
        QCOMPARE(buttons->buttonSceneArray[2], a);
        QVERIFY(!buttons->buttonSceneArray[6]);
        QCOMPARE(buttons->nHoverButton, -1);
        QVERIFY(f.host.calls.contains("SetModified"));

        CScene* c = f.Scene("C");
        f.Select(c);
        page->nDragSource = 1;
        QVERIFY(DragAndDrop(buttons, buttons->buttonRectArray[9].center()));
        QVERIFY(c->bMemory);
        QCOMPARE(c->saTrigger.nButton, 9);
        QCOMPARE(page->pCurSaScene, c);
        QCOMPARE(page->pMemoryTable->currentRow(), 2);
    }

    // Only rows of the page's tables can be dropped; the button under a drag is lit.
    void refusesOtherDrops()
    {
        CTablesFixture f("A");
        CStandAloneWnd* page = f.ShownPage();
        QVERIFY(page);
        CSaButtons* buttons = page->pSaButtons;
        page->nDragSource = 0;
        QVERIFY(!DragAndDrop(buttons, buttons->buttonRectArray[0].center(), "text/uri-list"));
        QVERIFY(!DragAndDrop(buttons, buttons->buttonRectArray[0].center()));
        QCOMPARE(f.Scene("A")->saTrigger.nButton, -1);

        page->nDragSource = 2;
        QMimeData data;
        const QPoint over = buttons->buttonRectArray[7].center();
        QDragEnterEvent enter(over, Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(buttons, &enter);
        QVERIFY(enter.isAccepted());
        QDragMoveEvent move(over, Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(buttons, &move);
        QCOMPARE(buttons->nHoverButton, 7);
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(buttons, &leave);
        QCOMPARE(buttons->nHoverButton, -1);
    }

    // "Remove" takes the scene off its button and leaves it in memory.
    void removesAScene()
    {
        CTablesFixture f("AB");
        f.Scene("A")->saTrigger.nButton = 4;
        CStandAloneWnd* page = f.ShownPage();
        QVERIFY(page);
        CSaButtons* buttons = page->pSaButtons;
        QVERIFY(!OpenMenu(buttons, 3)); // an empty button
        QMenu* menu = OpenMenu(buttons, 4);
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions()[0]->text(), QString("Remove"));
        menu->actions()[0]->trigger();
        CloseMenu(menu);
        QCOMPARE(f.Scene("A")->saTrigger.nButton, -1);
        QVERIFY(f.Scene("A")->bMemory);
        QVERIFY(!buttons->buttonSceneArray[4]);
        QVERIFY(f.host.calls.contains("SetModified"));

        // An action that names no button does nothing.
        f.Scene("B")->saTrigger.nButton = 0;
        buttons->Update(false);
        f.host.calls.clear();
        for (int index : {-1, 10, 12})
        {
            QAction stray;
            stray.setData(index);
            connect(&stray, &QAction::triggered, buttons, &CSaButtons::OnRemoveScene);
            stray.trigger();
        }
        QCOMPARE(buttons->buttonSceneArray[0], f.Scene("B"));
        QVERIFY(f.host.calls.isEmpty());
    }

    // Without a current scene, or with a one-universe interface open, the buttons take nothing.
    void isDisabled_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QList<int>>("families");
        QTest::newRow("no current scene") << "A" << QList<int>{2};
        QTest::newRow("one-universe interface") << "AB" << QList<int>{1, 2};
    }
    void isDisabled()
    {
        QFETCH(QString, letters);
        QFETCH(QList<int>, families);
        CTablesFixture f(letters);
        f.Scene("A")->saTrigger.nButton = 1;
        QVERIFY(f.Open(families));
        CStandAloneWnd* page = f.ShownPage();
        QVERIFY(page);
        if (letters == "A")
        {
            page->pCurSaScene = nullptr;
            page->UpdateCurrentScene();
        }
        CSaButtons* buttons = page->pSaButtons;
        QVERIFY(!buttons->bEnabled && !buttons->isEnabled());
        QVERIFY(!ShowsName(buttons, 1, 2));
        page->nDragSource = 2;
        QVERIFY(!DragAndDrop(buttons, buttons->buttonRectArray[3].center()));
        QVERIFY(!OpenMenu(buttons, 1));
        QCOMPARE(f.Scene("A")->saTrigger.nButton, 1);
    }

    // A name wider than its strip is shortened to fit it, not cut at both ends by the strip.
    void keepsALongNameInItsStrip()
    {
        CTablesFixture f("A");
        CScene* a = f.Scene("A");
        a->strName = "A very long scene name indeed";
        a->saTrigger.nButton = 2;
        CStandAloneWnd* page = f.ShownPage();
        QVERIFY(page);
        CSaButtons* buttons = page->pSaButtons;
        QVERIFY(ShowsName(buttons, 2, 7));
        // The columns just inside the strip's outline are as bare as those of an empty strip.
        const QImage image = buttons->grab().toImage();
        for (const int dx : {2, buttons->labelRectArray[2].width() - 3})
        {
            const QRect& named = buttons->labelRectArray[2];
            const QRect& empty = buttons->labelRectArray[7];
            QCOMPARE(image.copy(named.left() + dx, named.top() + 1, 1, named.height() - 2),
                     image.copy(empty.left() + dx, empty.top() + 1, 1, empty.height() - 2));
        }
    }

    // Two scenes of a show on one button: the last in the list shows.
    void showsTheLastOfTwoScenesOnOneButton()
    {
        CTablesFixture f("ABCd");
        f.Scene("A")->saTrigger.nButton = 4;
        f.Scene("B")->saTrigger.nButton = 4;
        f.Scene("D")->saTrigger.nButton = 4; // not in memory
        f.Scene("C")->saTrigger.nButton = 12;
        CStandAloneWnd* page = f.Page();
        QCOMPARE(page->pSaButtons->buttonSceneArray[4], f.Scene("B"));
        for (int b = 0; b < 10; ++b)
            QVERIFY(b == 4 || !page->pSaButtons->buttonSceneArray[b]);
    }
};

QTEST_MAIN(TestSaButtons)
#include "tst_sabuttons.moc"
