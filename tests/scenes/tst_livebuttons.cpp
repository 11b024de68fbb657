/*
 * Tests one pane of live buttons, mostly through CLiveFixture. The fixture sends the show's live
 * reports to the board's panes and records sound requests instead of playing them. Panes made
 * alone and set up with Init serve the layout, drag and picture tests. Panes reached through the
 * board made by Open serve anything that needs the show running, with Tick driving the show's
 * timer. Buttons are 168 by 88 pixels, and cells are numbered row by row across the pane's
 * columns.
 */
#include "tests/scenes/livefixture.h"
#include "tests/support/fifowatchdog.h"

#include <QDropEvent>
#include <QMimeData>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

// One pane of live buttons: which entries have buttons, where they sit, how a trigger starts and
// stops them, how the marks follow the show's reports, moving buttons, and the background picture.
class TestLiveButtons : public QObject
{
    Q_OBJECT

    // A drag of the pane's own kind entering the pane and dropped at point.
    static bool Drop(CLiveButtonsWnd* pane, const QPoint& point)
    {
        // The MIME type must match the pane's kind, and the enter event goes first. The result
        // only says whether the drop was accepted, not whether anything moved: movingButtons
        // expects acceptance even when nothing does.
        QMimeData data;
        data.setData(pane->bPrograms ? "image/gt-progbut" : "image/gt-scenebut", QByteArray());
        QDragEnterEvent enter(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QDropEvent drop(QPointF(point), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pane, &enter);
        QCoreApplication::sendEvent(pane, &drop);
        return drop.isAccepted();
    }

private slots:
    void hasButton_data()
    {
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("firstLen");
        QTest::addColumn<int>("loopLen");
        QTest::addColumn<int>("loops");
        QTest::addColumn<bool>("button");
        // A button is expected only for a live entry with something to play. With loops 0, a 40 ms
        // looping pass alone earns one. With loops 1 and no first pass, the same scene gets none.
        QTest::newRow("live with a first pass") << true << 1000 << 1000 << 1 << true;
        QTest::newRow("not live") << false << 1000 << 1000 << 0 << false;
        QTest::newRow("only a looping pass") << true << 0 << 40 << 0 << true;
        QTest::newRow("a single empty pass") << true << 0 << 40 << 1 << false;
        QTest::newRow("nothing to play") << true << 0 << 0 << 0 << false;
    }

    void hasButton()
    {
        QFETCH(bool, live);
        QFETCH(int, firstLen);
        QFETCH(int, loopLen);
        QFETCH(int, loops);
        QFETCH(bool, button);
        CTestShow t;
        CScene scene("S", false);
        scene.bLive = live;
        scene.nFirstLen = firstLen;
        scene.nLoopLen = loopLen;
        scene.nLoops = short(loops);
        // HasButton is static, so no pane is needed.
        QCOMPARE(CLiveButtonsWnd::HasButton(&scene), button);
    }

    void placementAndReflow()
    {
        CLiveFixture fx;
        CScene* silent = fx.Add("no steps", false, 0);
        silent->nPosition = 1;
        CScene* a = fx.Add("A");
        CScene* b = fx.Add("B");
        CScene* c = fx.Add("C");
        c->nPosition = 5;
        CLiveButtonsWnd pane(false);
        // Four columns of 168 pixels plus 20 pixels of slack. Init then places every button.
        pane.resize(4 * 168 + 20, 300);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        pane.Init();
        // The smallest cells no entry of the list holds, a scene without button included.
        QCOMPARE(a->nPosition, 0);
        QCOMPARE(b->nPosition, 2);
        // buttonArray holds the list indices of entries that have buttons, 1 to 3. The silent
        // scene at index 0 has none.
        QCOMPARE(pane.buttonArray, (QList<int>{1, 2, 3}));
        QCOMPARE(pane.rectArray[2], QRect(168, 88, 168, 88)); // cell 5: row 1, column 1
        // Two rows of 88 pixels: the highest cell, 5, is on row 1 when there are four columns.
        QCOMPARE(pane.minimumHeight(), 176);

        // Resizing reflows at once. With three columns, cell 5 moves to row 1, column 2 (x 336),
        // and B's cell 2 moves to row 0, column 2.
        pane.resize(3 * 168 + 20, 300);
        QCOMPARE(pane.rectArray[2], QRect(336, 88, 168, 88)); // row 1, column 2
        QCOMPARE(pane.rectArray[1], QRect(336, 0, 168, 88));
    }

    void hostileCellsKeepTheBufferSmall()
    {
        CLiveFixture fx;
        CScene* far = fx.Add("far");
        far->nPosition = 65535;
        CScene* negative = fx.Add("negative");
        // Two extreme stored positions: one far past any row on screen and one negative.
        negative->nPosition = -7;
        CLiveWnd* board = fx.Open();
        CLiveButtonsWnd* pane = fx.scenes();
        // The negative position is replaced by 0.
        QCOMPARE(negative->nPosition, 0);
        const int columns = pane->Columns();
        QVERIFY(columns >= 1);
        // The pane is tall enough to hold every row up to cell 65535. With 4 columns, for example,
        // that is (16383 + 1) * 88 pixels.
        QCOMPARE(pane->minimumHeight(), (65535 / columns + 1) * 88);
        // The buffer covers what can be seen, not the pane's height.
        QVERIFY(!pane->BufferRect().isEmpty());
        QVERIFY(pane->BufferRect().height() <= board->pScenesArea->viewport()->height());
        QVERIFY(pane->pBackBuffer->height() <= board->pScenesArea->viewport()->height());
        // Scrolling to the far button draws it.
        QCoreApplication::processEvents();
        // Scrolls the area to the far button's centre. The repaint must then bring that cell into
        // the buffer's rectangle.
        board->pScenesArea->ensureVisible(pane->rectArray[0].center().x(), pane->rectArray[0].center().y());
        QCoreApplication::processEvents();
        pane->repaint();
        QVERIFY(pane->BufferRect().intersects(pane->rectArray[0]));
    }

    void shortCut_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<bool>("playingAfter");
        // start and stop describe the trigger. Both set means it toggles, start alone only starts,
        // and stop alone only stops. Each row gives the state before and the expected state after.
        QTest::newRow("toggle starts") << false << true << true << true;
        QTest::newRow("toggle stops") << true << true << true << false;
        QTest::newRow("start only, stopped") << false << true << false << true;
        QTest::newRow("start only, playing") << true << true << false << true;
        QTest::newRow("stop only, playing") << true << false << true << false;
        QTest::newRow("stop only, stopped") << false << false << true << false;
    }

    void shortCut()
    {
        QFETCH(bool, playing);
        QFETCH(bool, start);
        QFETCH(bool, stop);
        QFETCH(bool, playingAfter);
        CLiveFixture fx;
        fx.Add("S0");
        fx.Add("S1", false, 0);
        fx.Open();
        if (playing)
            fx.scenes()->StartPlayingScene(0);
        fx.scenes()->ShortCut(0, start, stop);
        fx.scenes()->ShortCut(1, true, true); // no button
        fx.scenes()->ShortCut(7, true, true); // outside the list
        // The tick lets the show carry out queued stops before playArray and bPlaying are read.
        fx.Tick();
        QCOMPARE(fx.scenes()->playArray.contains(0), playingAfter);
        QCOMPARE(fx.show().bPlaying, playingAfter);
        QVERIFY(!fx.scenes()->playArray.contains(1));
    }

    void marksFollowTheShow()
    {
        CLiveFixture fx;
        CScene* a = fx.Add("A");
        a->bPlaySound = true;
        QTemporaryDir dir;
        a->strSound = dir.filePath("a.wav");
        // Opening for writing creates an empty a.wav, while B's sound path is never created.
        QFile(a->strSound).open(QIODevice::WriteOnly);
        CScene* b = fx.Add("B");
        b->bPlaySound = true;
        b->strSound = dir.filePath("missing.wav");
        fx.Add("P0", true);
        fx.Add("P1", true);
        fx.Add("P2", true);
        fx.Open();
        CLiveButtonsWnd* scenes = fx.scenes();
        CLiveButtonsWnd* programs = fx.programs();

        scenes->StartPlayingScene(0);
        QCOMPARE(scenes->playArray, QList<int>{0});
        QCOMPARE(fx.sounds, QStringList{"play " + a->strSound});
        // A start replaces the old mark and sound at once; a missing sound file plays nothing.
        scenes->StartPlayingScene(1);
        QCOMPARE(scenes->playArray, QList<int>{1});
        QCOMPARE(fx.sounds, (QStringList{"play " + a->strSound, "stop"}));
        // Programs play side by side, so three starts leave three marks.
        for (int i = 0; i < 3; ++i)
            programs->StartPlayingScene(i);
        QCOMPARE(programs->playArray, (QList<int>{0, 1, 2}));

        // A stop is queued: the mark stays until the show reports it.
        programs->StopPlayingScene(1);
        QCOMPARE(programs->playArray, (QList<int>{0, 1, 2}));
        fx.Tick();
        QCOMPARE(programs->playArray, (QList<int>{0, 2}));
        scenes->StopPlayingScene(1);
        fx.Tick();
        QVERIFY(scenes->playArray.isEmpty());
        QCOMPARE(programs->playArray, (QList<int>{0, 2}));

        // A start the show refuses leaves no mark.
        a->stepArray.first()->nWait = 0;
        a->UpdateLen();
        scenes->StartPlayingScene(0);
        QVERIFY(scenes->playArray.isEmpty());
    }

    void jumpsMoveTheMarks()
    {
        CLiveFixture fx;
        // A plays once for 100 ms and then jumps to B. Eight 25 ms ticks, 200 ms in all, outlast
        // it. The program P does the same with Q.
        CScene* a = fx.Add("A", false, 100);
        CScene* b = fx.Add("B");
        a->nLoops = 1;
        a->pJumpScene = b;
        b->bPlaySound = true;
        QTemporaryDir dir;
        b->strSound = dir.filePath("b.wav");
        QFile(b->strSound).open(QIODevice::WriteOnly);
        CScene* p = fx.Add("P", true, 100);
        CScene* q = fx.Add("Q", true);
        p->nLoops = 1;
        p->pJumpScene = q;
        fx.Open();
        fx.scenes()->StartPlayingScene(0);
        fx.programs()->StartPlayingScene(0);
        for (int i = 0; i < 8; ++i)
            fx.Tick();
        QCOMPARE(fx.scenes()->playArray, QList<int>{1});
        QCOMPARE(fx.programs()->playArray, QList<int>{1});
        // The forwarded jump report moves each mark to the jump target and starts B's sound. A has
        // no sound, so the log holds a single entry.
        QCOMPARE(fx.sounds, QStringList{"play " + b->strSound});
    }

    void movingButtons()
    {
        CLiveFixture fx;
        CScene* a = fx.Add("A");
        CScene* b = fx.Add("B");
        CLiveButtonsWnd pane(false);
        // The pane is never shown: four columns by two rows.
        pane.resize(4 * 168, 2 * 88);
        pane.Init();
        QCOMPARE(a->nPosition, 0);
        QCOMPARE(b->nPosition, 1);

        // A onto B's cell: they swap.
        pane.nDragIndex = 0;
        QVERIFY(Drop(&pane, QPoint(200, 40)));
        QCOMPARE(a->nPosition, 1);
        QCOMPARE(b->nPosition, 0);
        // The fake host counts SetModified once for each move that really happens.
        QCOMPARE(fx.host.Count("SetModified"), 1);
        // The drop ends the drag by resetting the index to -1.
        QCOMPARE(pane.nDragIndex, -1);

        // A onto an empty cell: only A moves.
        pane.nDragIndex = 0;
        // Cell 7 is row 1, column 3 of four columns: x 504 to 672, y 88 to 176.
        QVERIFY(Drop(&pane, QPoint(3 * 168 + 5, 88 + 5)));
        QCOMPARE(a->nPosition, 7);
        QCOMPARE(b->nPosition, 0);
        QCOMPARE(pane.rectArray[0], QRect(3 * 168, 88, 168, 88));
        QCOMPARE(fx.host.Count("SetModified"), 2);

        // No drag running, a stale index, or a cell not wholly in the pane: nothing moves.
        QVERIFY(Drop(&pane, QPoint(5, 5)));
        pane.nDragIndex = 9;
        QVERIFY(Drop(&pane, QPoint(5, 5)));
        // At 772 pixels wide, x 692 falls in a cell spanning 672 to 840, which is not wholly
        // inside the pane.
        pane.resize(4 * 168 + 100, 2 * 88);
        pane.nDragIndex = 0;
        QVERIFY(Drop(&pane, QPoint(4 * 168 + 20, 5)));
        QCOMPARE(a->nPosition, 7);
        QCOMPARE(b->nPosition, 0);
        QCOMPARE(fx.host.Count("SetModified"), 2);
        // No drag is left running after any of these drops.
        QVERIFY(!pane.bDragging);
    }

    void dropsOfTheOtherKindAreRefused()
    {
        CLiveFixture fx;
        CScene* a = fx.Add("A");
        CLiveButtonsWnd scenes(false);
        scenes.resize(4 * 168, 2 * 88);
        scenes.Init();
        scenes.nDragIndex = 0;
        QMimeData data;
        data.setData("image/gt-progbut", QByteArray());
        // Only a drop event is sent, carrying the programs' MIME type, to a scenes pane. It must
        // be refused, and A must stay at 0.
        QDropEvent drop(QPointF(200, 40), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scenes, &drop);
        QVERIFY(!drop.isAccepted());
        QCOMPARE(a->nPosition, 0);
    }

    void backgroundPicture_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("covered");
        // The pane is 400 x 200.
        QTest::newRow("adjust, twice as wide") << 1 << QSize(400, 100) << QRect(0, 50, 400, 100);
        QTest::newRow("adjust, twice as high") << 1 << QSize(100, 100) << QRect(100, 0, 200, 200);
        QTest::newRow("centre") << 2 << QSize(101, 51) << QRect(149, 74, 101, 51);
        QTest::newRow("centre, larger than the pane") << 2 << QSize(600, 300) << QRect(0, 0, 400, 200);
        QTest::newRow("stretch") << 0 << QSize(10, 10) << QRect(0, 0, 400, 200);
    }

    void backgroundPicture()
    {
        QFETCH(int, mode);
        QFETCH(QSize, picture);
        QFETCH(QRect, covered);
        CLiveFixture fx;
        QTemporaryDir dir;
        QImage image(picture, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = dir.filePath("back.png");
        QVERIFY(image.save(path));
        // The settings are filled in before the pane is made and initialised.
        fx.ini.bSceneImage = true;
        fx.ini.strSceneImage = path;
        fx.ini.nSceneImageMode = mode;
        CLiveButtonsWnd pane(false);
        pane.resize(400, 200);
        pane.Init();
        const QImage shot = pane.grab().toImage();
        // Outside the picture the pane shows this grey. Points one pixel beyond the corners are
        // checked only when they lie inside the shot.
        const QColor grey(220, 220, 220);
        for (const QPoint& p : {covered.topLeft(), covered.bottomRight(), covered.center()})
            QCOMPARE(shot.pixelColor(p), QColor(Qt::red));
        for (const QPoint& p : {covered.topLeft() - QPoint(1, 1), covered.bottomRight() + QPoint(1, 1)})
            if (shot.rect().contains(p))
                QCOMPARE(shot.pixelColor(p), grey);
    }

    // The background is named by the settings file: a FIFO there reads as no picture, at once.
    void backgroundPictureNeverBlocks()
    {
        CLiveFixture fx;
        QTemporaryDir dir;
        CFifoWatchdog fifo(dir.filePath("pipe.png"));
        // The pipe must exist for the test to mean anything.
        QVERIFY(fifo.Valid());
        fx.ini.bSceneImage = true;
        fx.ini.strSceneImage = dir.filePath("pipe.png");
        CLiveButtonsWnd pane(false);
        pane.Init();
        QVERIFY(!fifo.Fired());
        QVERIFY(pane.pixBackground.isNull());
    }
};

QTEST_MAIN(TestLiveButtons)
#include "tst_livebuttons.moc"
