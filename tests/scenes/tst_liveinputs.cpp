/*
 * Tests how the open live board turns outside inputs into starts and stops: MIDI events,
 * smartphone requests on the board's channels, and stand-alone interface reads. Each test adds
 * entries through CLiveFixture, opens the board, and feeds it through MidiEvent, SmartPhoneEvent
 * or StandAloneTrigger. It then reads the scenes' marks through Playing, which ticks once first,
 * or reads liveOpt and the show directly. Program marks are read without a tick, since starts mark
 * at once.
 */
#include "Common/SmartPhones/sprecords.h"
#include "model/playscene.h"
#include "scenes/colorwnd.h"
#include "tests/scenes/livefixture.h"
#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"

#include <QCheckBox>
#include <QtTest>

// MIDI, smartphone and stand-alone inputs of the open live board.
class TestLiveInputs : public QObject
{
    Q_OBJECT

    static QList<int> Playing(CLiveFixture& fx)
    {
        fx.Tick(); // stops are carried out by the show's next tick
        return fx.scenes()->playArray;
    }

private slots:
    void midi_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<int>("event"); // kind of the event on channel 2, number 7
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("playingAfter");
        // kind is the scene's MIDI type, as the row names show: 1 note, 2 control, 3 program
        // change. For notes, min 1 turns on auto release, so note on starts and a value of 0 stops
        // instead of toggling. For control change, a value from 10 to 100 inclusive starts the
        // scene and any value outside stops it.
        QTest::newRow("note on toggles on") << 1 << 0 << 0 << false << 1 << 1 << true;
        QTest::newRow("note on toggles off") << 1 << 0 << 0 << true << 1 << 1 << false;
        QTest::newRow("note off without auto release") << 1 << 0 << 0 << true << 1 << 0 << true;
        QTest::newRow("auto release: note on starts") << 1 << 1 << 0 << false << 1 << 1 << true;
        QTest::newRow("auto release: note on again") << 1 << 1 << 0 << true << 1 << 1 << true;
        QTest::newRow("auto release: note off stops") << 1 << 1 << 0 << true << 1 << 0 << false;
        QTest::newRow("control 10 starts") << 2 << 10 << 100 << false << 2 << 10 << true;
        QTest::newRow("control 100 starts") << 2 << 10 << 100 << false << 2 << 100 << true;
        QTest::newRow("control 9 stops") << 2 << 10 << 100 << true << 2 << 9 << false;
        QTest::newRow("control 101 stops") << 2 << 10 << 100 << true << 2 << 101 << false;
        QTest::newRow("control inside while playing") << 2 << 10 << 100 << true << 2 << 50 << true;
        QTest::newRow("control 9 while stopped") << 2 << 10 << 100 << false << 2 << 9 << false;
        QTest::newRow("program change toggles on") << 3 << 0 << 0 << false << 3 << -1 << true;
        QTest::newRow("program change toggles off") << 3 << 0 << 0 << true << 3 << -1 << false;
        QTest::newRow("another kind") << 3 << 0 << 0 << false << 1 << 1 << false;
    }

    void midi()
    {
        QFETCH(int, kind);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(bool, playing);
        QFETCH(int, event);
        QFETCH(int, value);
        QFETCH(bool, playingAfter);
        CLiveFixture fx;
        fx.Add("other");
        CScene* scene = fx.Add("S");
        scene->nMidiType = kind;
        scene->ucMidiChannel = 2;
        scene->ucMidiNumber = 7;
        scene->ucMidiMin = uchar(min);
        scene->ucMidiMax = uchar(max);
        CLiveWnd* board = fx.Open();
        if (playing)
            fx.scenes()->StartPlayingScene(1);
        board->MidiEvent(eMidiCmdType(event), 2, 7, value);
        board->MidiEvent(eMidiCmdType(event), 3, 7, value); // another channel
        board->MidiEvent(eMidiCmdType(event), 2, 8, value); // another number
        // Only the event on channel 2, number 7 acts, so the two other calls leave the expected
        // result unchanged.
        QCOMPARE(Playing(fx), playingAfter ? QList<int>{1} : QList<int>{});
    }

    void oneEventOnTwoScenesAndTwoPrograms()
    {
        CLiveFixture fx;
        for (const char* name : {"S0", "S1"})
            fx.Add(name)->nMidiType = eMidiProgramChange;
        for (const char* name : {"P0", "P1"})
            fx.Add(name, true)->nMidiType = eMidiProgramChange;
        // One program change reaches all four entries. The scenes end with only index 0 marked,
        // while both programs stay marked.
        fx.Open()->MidiEvent(eMidiProgramChange, 0, 0, -1);
        QCOMPARE(Playing(fx), QList<int>{0});
        QCOMPARE(fx.programs()->playArray, (QList<int>{0, 1}));
    }

    void smartPhoneButtons()
    {
        CLiveFixture fx;
        fx.Add("S0");
        fx.Add("S1");
        fx.Add("P0", true);
        CLiveWnd* board = fx.Open();
        SPRequest request;
        request.scene = {QByteArray(), 1, 0, false}; // stop a scene that does not play
        board->SmartPhoneEvent(0, request);
        QVERIFY(Playing(fx).isEmpty() && !fx.show().bPlaying);
        // The same request with s set asks for a start.
        request.scene.s = true;
        board->SmartPhoneEvent(0, request);
        QCOMPARE(Playing(fx), QList<int>{1});
        request.scene = {QByteArray(), 9, 0, true}; // outside the list
        board->SmartPhoneEvent(0, request);
        request.scene = {QByteArray(), -5, 0, true};
        board->SmartPhoneEvent(0, request);
        QCOMPARE(Playing(fx), QList<int>{1});
        request.prog = {QByteArray(), 0, 0, true};
        // Channel 1 carries program requests, read from request.prog. Channel 0 carries scenes.
        board->SmartPhoneEvent(1, request);
        QCOMPARE(fx.programs()->playArray, QList<int>{0});
        request.scene = {QByteArray(), 1, 0, false};
        board->SmartPhoneEvent(0, request);
        QVERIFY(Playing(fx).isEmpty());
        board->SmartPhoneEvent(4, request); // a DMX channel: not the board's
        // A negative channel is ignored as well.
        board->SmartPhoneEvent(-1, request);
    }

    void smartPhoneColour()
    {
        CLiveFixture fx;
        CLiveWnd* board = fx.Open();
        const liveOptions& live = fx.show().liveOpt;
        SPRequest request;
        // Components are clamped to 0 to 255: 300 becomes 255, -5 becomes 0, 256 becomes 255. The
        // override turns on, and the colour window's checkbox and colour circle follow it.
        // Clearing s afterwards turns the override off.
        request.color = {true, true, 300, 20, -5, 256};
        board->SmartPhoneEvent(2, request);
        QVERIFY(live.bColorOverride && board->pColorWnd->pCheckBox->isChecked());
        QCOMPARE(CGTColor(live.ucRed, live.ucGreen, live.ucBlue, live.ucWhite), CGTColor(255, 20, 0, 255));
        QCOMPARE(board->pColorWnd->pColorPicker->pCircle->GetGTColor(), CGTColor(255, 20, 0, 255));
        request.color.s = false;
        board->SmartPhoneEvent(2, request);
        QVERIFY(!live.bColorOverride && !board->pColorWnd->pCheckBox->isChecked());
    }

    void smartPhoneCommands()
    {
        CLiveFixture fx;
        fx.Add("A");
        CScene* b = fx.Add("B");
        CLiveWnd* board = fx.Open();
        fx.scenes()->StartPlayingScene(0);
        const liveOptions& live = fx.show().liveOpt;
        SPRequest request;
        // Repeating the current states only sets dimmer and speed (clamped).
        request.command = {false, false, false, false, false, 150, 20};
        board->SmartPhoneEvent(3, request);
        QVERIFY(!live.bBlackOut && !live.bBeamOn && !fx.show().bPause);
        QCOMPARE(live.nDimmer, 100);
        QCOMPARE(live.nSpeed, 20);
        // Blackout and beam-on together end with beam-on; "prev" is not acted on.
        request.command = {true, false, true, true, true, -4, 50};
        board->SmartPhoneEvent(3, request);
        QVERIFY(!live.bBlackOut && live.bBeamOn && fx.show().bPause);
        // A dimmer of -4 clamps to 0, and A is still the play scene.
        QCOMPARE(live.nDimmer, 0);
        QCOMPARE(fx.show().pPlayScene->pScene->strName, QString("A"));
        // With only the second flag set the show moves on to B, and beam-on and pause are cleared
        // again.
        request.command = {false, true, false, false, false, 50, 50};
        board->SmartPhoneEvent(3, request);
        QCOMPARE(fx.show().pPlayScene->pScene, b);
        QVERIFY(!live.bBeamOn && !fx.show().bPause);
    }

    void standAloneButtons()
    {
        CLiveFixture fx;
        fx.Add("S0");
        CScene* s1 = fx.Add("S1");
        s1->saTrigger.nButton = 4;                 // button 5
        fx.Add("P0", true)->saTrigger.nButton = 4; // programs never answer
        CLiveWnd* board = fx.Open();
        // Arguments are interface, button, remote and contact. Button 5 starts S1, and P0 stays
        // stopped.
        board->StandAloneTrigger(0, 5, 0, 0);
        QCOMPARE(Playing(fx), QList<int>{1});
        // Stopped by hand, so the held presses that follow can be seen to do nothing.
        fx.scenes()->StopPlayingScene(1);
        QVERIFY(Playing(fx).isEmpty());
        // Held: each later read reports it again, and it acts no more.
        for (int i = 0; i < 9; ++i)
            board->StandAloneTrigger(0, 5, 0, 0);
        QVERIFY(Playing(fx).isEmpty());
        QVERIFY(fx.programs()->playArray.isEmpty());
        // Released and pressed again: it starts again.
        board->StandAloneTrigger(0, 0, 0, 0);
        board->StandAloneTrigger(0, 5, 0, 0);
        QCOMPARE(Playing(fx), QList<int>{1});
    }

    void buttonMemoryClearsOnlyWhenAllInputsAreZero()
    {
        CLiveFixture fx;
        fx.Add("S0")->saTrigger.nButton = 4;
        CLiveWnd* board = fx.Open();
        // Contact 2 stays closed in every read, so the inputs are never all zero and button 5
        // stays remembered. The second press therefore does not count.
        board->StandAloneTrigger(0, 5, 0, 2); // contact closed
        fx.scenes()->StopPlayingScene(0);
        QVERIFY(Playing(fx).isEmpty());
        board->StandAloneTrigger(0, 0, 0, 2); // released, contact still closed
        board->StandAloneTrigger(0, 5, 0, 2); // pressed again
        QVERIFY(Playing(fx).isEmpty());
    }

    void interfacesKeepTheirOwnMemories()
    {
        CLiveFixture fx;
        fx.Add("S0")->saTrigger.nButton = 4;
        CLiveWnd* board = fx.Open();
        board->StandAloneTrigger(0, 5, 0, 0);
        fx.scenes()->StopPlayingScene(0);
        QVERIFY(Playing(fx).isEmpty());
        // A second interface reporting nothing does not re-arm the button held on the first.
        for (int i = 0; i < 3; ++i)
        {
            board->StandAloneTrigger(1, 0, 0, 0);
            board->StandAloneTrigger(0, 5, 0, 0);
        }
        QVERIFY(Playing(fx).isEmpty());
        // The same button on the second interface is its own press.
        board->StandAloneTrigger(1, 5, 0, 0);
        QCOMPARE(Playing(fx), QList<int>{0});
    }

    void standAloneCommands()
    {
        CLiveFixture fx;
        CScene* a = fx.Add("A");
        CScene* b = fx.Add("B");
        // Both scenes answer remote 40. B also answers the first contact.
        a->saTrigger.ucRemote = 40;
        b->saTrigger.ucRemote = 40;
        b->saTrigger.nContact = 0;
        CLiveWnd* board = fx.Open();
        const liveOptions& live = fx.show().liveOpt;

        // Remote 20 held raises the speed once.
        for (int i = 0; i < 4; ++i)
            board->StandAloneTrigger(0, 0, 20, 0);
        // Four held reads of remote 20 raise the speed only once.
        QCOMPARE(live.nSpeed, 60);
        board->StandAloneTrigger(0, 0, 23, 0);
        QCOMPARE(live.nDimmer, 40);
        // Remote 16 toggles pause. Holding it does not toggle back; a read of all zeros must come
        // first.
        board->StandAloneTrigger(0, 0, 16, 0);
        QVERIFY(fx.show().bPause);
        board->StandAloneTrigger(0, 0, 16, 0);
        QVERIFY(fx.show().bPause); // held
        board->StandAloneTrigger(0, 0, 0, 0);
        board->StandAloneTrigger(0, 0, 16, 0);
        QVERIFY(!fx.show().bPause);

        // Both scenes answer remote 40, in list order: the last stays playing.
        board->StandAloneTrigger(0, 0, 40, 0);
        // Remote 40 starts A and then B, and B's start replaces A's mark.
        QCOMPARE(Playing(fx), QList<int>{1});
        // Button 17: the previous scene; 18: the next; 16: stop.
        board->StandAloneTrigger(0, 17, 0, 0);
        QCOMPARE(fx.show().pPlayScene->pScene, a);
        board->StandAloneTrigger(0, 18, 0, 0);
        QCOMPARE(fx.show().pPlayScene->pScene, b);
        board->StandAloneTrigger(0, 16, 0, 0);
        QVERIFY(Playing(fx).isEmpty());
        QVERIFY(!fx.show().bPlaying);
        // Contact 1 (the first contact) starts B.
        board->StandAloneTrigger(0, 0, 0, 1);
        QCOMPARE(Playing(fx), QList<int>{1});
    }
};

QTEST_MAIN(TestLiveInputs)
#include "tst_liveinputs.moc"
