/*
 * Drives a CMidiManager against the scripted CFakeMidiSystem and checks the calls it makes on
 * ports, the errors it reports and the signals raw messages produce. Port tests read the fake's
 * log, where an open shows as "open N" then "callback", and a close as "cancel" then "close".
 * Error tests set createError or openError on the fake before the call that should fail, then read
 * LastError. Dispatch tests call DispatchMessage directly and record every signal with its
 * arguments as ints.
 */
#include "remote/midimanager.h"
#include "tests/support/fakemidiinput.h"

#include <QSignalSpy>
#include <QTest>

#include <vector>

// Ports of a scripted MIDI system, raw MIDI messages and the signals they give.
class TestMidiManager : public QObject
{
    Q_OBJECT

private slots:
    void initialState()
    {
        // No InitMidi has run, so there is no input: no ports, no current port, and an empty name
        // for any index.
        CMidiManager manager;
        QVERIFY(!manager.IsMidiReady());
        QCOMPARE(manager.GetPortCount(), 0);
        QCOMPARE(manager.GetCurrentPort(), -1);
        QCOMPARE(manager.GetPortName(0), QString());
        // Without an input nothing opens and nothing breaks.
        manager.OpenPort(0);
        manager.CloseCurrentPort();
        QCOMPARE(manager.GetCurrentPort(), -1);
    }

    void ports()
    {
        CFakeMidiSystem midi;
        midi.ports = {"Keys", "Pads"};
        CMidiManager manager;
        QVERIFY(manager.InitMidi());
        QCOMPARE(manager.GetPortCount(), 2);
        QCOMPARE(manager.GetPortName(1), QString("Pads"));
        QCOMPARE(manager.GetPortName(-1), QString());
        QCOMPARE(manager.GetPortName(2), QString());
        // Ports are listed but none is open yet, so the manager is not ready.
        QVERIFY(!manager.IsMidiReady());

        manager.OpenPort(0);
        QVERIFY(manager.IsMidiReady());
        manager.OpenPort(0); // already open: nothing
        // The log holds one open, so a second OpenPort of the open port does not reopen it.
        QCOMPARE(midi.log, QStringList({"open 0", "callback"}));

        // Messages of the open port reach the signals.
        QList<int> notes;
        connect(&manager, &CMidiManager::noteOn, this, [&notes](uchar, uchar note, uchar) { notes << note; });
        // Status 0x90 is a note on, channel 0; 0x3c is note 60, 0x40 the velocity.
        midi.Send(QByteArray("\x90\x3c\x40", 3));
        QCOMPARE(notes, QList<int>{60});

        midi.log.clear();
        manager.OpenPort(1);
        // Switching ports cancels the callback and closes the old port before the new one opens
        // and gets its callback.
        QCOMPARE(midi.log, QStringList({"cancel", "close", "open 1", "callback"}));
        QCOMPARE(manager.GetCurrentPort(), 1);

        // A port beyond the list: the open one closes, none opens, the number is kept.
        midi.log.clear();
        manager.OpenPort(5);
        QCOMPARE(midi.log, QStringList({"cancel", "close"}));
        QCOMPARE(manager.GetCurrentPort(), 5);
        QVERIFY(!manager.IsMidiReady());

        manager.OpenPort(0);
        midi.log.clear();
        manager.CloseCurrentPort();
        QCOMPARE(midi.log, QStringList({"cancel", "close"}));
        QCOMPARE(manager.GetCurrentPort(), -1);
        QVERIFY(!manager.IsMidiReady());
        QVERIFY(manager.LastError().isEmpty());

        // Making the input anew closes what was open.
        manager.OpenPort(1);
        QVERIFY(manager.InitMidi());
        // The fake shows no open port and no callback after InitMidi runs again.
        QCOMPARE(midi.openPort, -1);
        QCOMPARE(manager.GetCurrentPort(), -1);
        QVERIFY(!midi.callback);
    }

    void errors()
    {
        CFakeMidiSystem midi;
        CMidiManager manager;
        // No port: no input, no error.
        QVERIFY(!manager.InitMidi());
        QCOMPARE(manager.GetPortCount(), 0);
        QVERIFY(manager.LastError().isEmpty());

        midi.createError = "no sequencer";
        QVERIFY(!manager.InitMidi());
        QCOMPARE(manager.LastError(), QString("no sequencer"));

        midi.createError.clear();
        midi.ports = {"Keys", "Pads"};
        QVERIFY(manager.InitMidi());
        QVERIFY(manager.LastError().isEmpty());
        manager.OpenPort(0);
        // openError hits only the next open; OpenPort(1) first closes port 0, then fails.
        midi.openError = "port busy";
        manager.OpenPort(1);
        QCOMPARE(manager.LastError(), QString("port busy"));
        QCOMPARE(manager.GetCurrentPort(), 0); // kept, though the old port closed on the way
        QVERIFY(!manager.IsMidiReady());
    }

    void dispatch_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QList<int>>("arguments");
        // The low nibble of 0x92 gives channel 2; 0x40 is note 64, 0x64 velocity 100.
        QTest::newRow("note on") << QByteArray("\x92\x40\x64", 3) << "noteOn" << QList<int>{2, 64, 100};
        // A note on with velocity 0 is reported as a note off, following the MIDI convention.
        QTest::newRow("note on, velocity 0")
            << QByteArray("\x92\x40\x00", 3) << "noteOff" << QList<int>{2, 64, 0};
        QTest::newRow("note off") << QByteArray("\x80\x3c\x10", 3) << "noteOff" << QList<int>{0, 60, 16};
        QTest::newRow("poly key press")
            << QByteArray("\xa1\x3c\x10", 3) << "polyKeyPress" << QList<int>{1, 60, 16};
        QTest::newRow("control change")
            << QByteArray("\xbf\x07\x7f", 3) << "controlChange" << QList<int>{15, 7, 127};
        QTest::newRow("program change") << QByteArray("\xc3\x05", 2) << "programChange" << QList<int>{3, 5};
        QTest::newRow("channel key press")
            << QByteArray("\xd0\x22", 2) << "channelKeyPress" << QList<int>{0, 34};
        // The low 8 bits of data2 * 128 + data1: neither the 14-bit bend nor its coarse half.
        QTest::newRow("pitch wheel") << QByteArray("\xe4\x05\x41", 3) << "pitchWheel" << QList<int>{4, 0x85};
        // 0x40 x 128 + 0x7f = 0x207f, low byte 0x7f: an even coarse byte adds nothing to the low 8
        // bits, so only data1 remains.
        QTest::newRow("pitch wheel, even coarse")
            << QByteArray("\xe0\x7f\x40", 3) << "pitchWheel" << QList<int>{0, 0x7f};
        // Damaged or foreign messages give nothing.
        QTest::newRow("cut note on") << QByteArray("\x90\x40", 2) << "" << QList<int>{};
        QTest::newRow("status only") << QByteArray("\xc0", 1) << "" << QList<int>{};
        QTest::newRow("system exclusive") << QByteArray("\xf0\x01\x02\xf7", 4) << "" << QList<int>{};
        // Each data byte is masked to 7 bits, so 0xff arrives as 127.
        QTest::newRow("data bytes masked")
            << QByteArray("\xb0\xff\xff", 3) << "controlChange" << QList<int>{0, 127, 127};
    }

    void dispatch()
    {
        QFETCH(QByteArray, message);
        QFETCH(QString, signal);
        QFETCH(QList<int>, arguments);
        CMidiManager manager;
        QList<QPair<QString, QList<int>>> received;
        // Builds one recorder per signal name; the variadic lambda fits both the two- and
        // three-argument signals and casts each uchar to int.
        auto record = [&](const QString& name) {
            return [&received, name](auto... values) { received.append({name, QList<int>{int(values)...}}); };
        };
        connect(&manager, &CMidiManager::noteOn, this, record("noteOn"));
        connect(&manager, &CMidiManager::noteOff, this, record("noteOff"));
        connect(&manager, &CMidiManager::polyKeyPress, this, record("polyKeyPress"));
        connect(&manager, &CMidiManager::controlChange, this, record("controlChange"));
        connect(&manager, &CMidiManager::programChange, this, record("programChange"));
        connect(&manager, &CMidiManager::channelKeyPress, this, record("channelKeyPress"));
        connect(&manager, &CMidiManager::pitchWheel, this, record("pitchWheel"));
        // DispatchMessage takes an unsigned char pointer and a length, so the QByteArray bytes are
        // copied into that form.
        const std::vector<unsigned char> bytes(message.begin(), message.end());
        manager.DispatchMessage(bytes.data(), bytes.size());
        if (signal.isEmpty())
        {
            QVERIFY(received.isEmpty());
            return;
        }
        // Exactly one signal must fire, the one named in the row, with the row's arguments.
        QCOMPARE(received.size(), 1);
        QCOMPARE(received[0].first, signal);
        QCOMPARE(received[0].second, arguments);
    }
};

QTEST_MAIN(TestMidiManager)
#include "tst_midimanager.moc"
