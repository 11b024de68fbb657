#include "Common/SmartPhones/spserver.h"
#include "app/gtproject.h"
#include "files/gttranslate.h"
#include "model/playscene.h"
#include "scenes/livewnd.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/spclient.h"

#include <QAction>
#include <QHostAddress>
#include <QTimer>

#include <memory>

using namespace SPClient;

namespace
{
// The main window with its server on a free port, so that tests never meet a running program.
std::unique_ptr<GTProject> MakeWindow()
{
    std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
    window->nSmartPhonePort = 0;
    return window;
}

SPRequest DmxRequest(int chan, int univ, int level, bool on)
{
    SPRequest request;
    request.typ = 4;
    request.dmx = Dmx{chan, univ, level, on};
    return request;
}

// The overrides as "universe:address=level" texts.
QStringList Overrides(const CShow& show)
{
    QStringList texts;
    for (const LiveDmxChan& chan : show.liveDmxChanArray)
        texts << QString("%1:%2=%3").arg(chan.sUniverse).arg(chan.sAddress).arg(chan.ucLevel);
    return texts;
}
} // namespace

// The main window's side of the smartphone server: starting and stopping it, the snapshot it
// fills, the channel overrides, the address it shows.
class TestSmartPhones : public QObject
{
    Q_OBJECT

private slots:
    void startAndStop()
    {
        CMainWindowFixture fx;
        auto window = MakeWindow();
        QCOMPARE(window->smartPhoneAct->text(), CGTTranslate::GetGTWord(333));
        window->smartPhoneAct->trigger();
        QVERIFY(window->bSmartPhoneServer && pSpServer);
        QCOMPARE(window->smartPhoneAct->text(), CGTTranslate::GetGTWord(334));
        QCOMPARE(window->smartPhoneAct->toolTip(), CGTTranslate::GetGTWord(334));
        const int port = pSpServer->Port();
        QVERIFY(!IsRefused(port));

        window->smartPhoneAct->trigger();
        QVERIFY(!window->bSmartPhoneServer && !pSpServer);
        QCOMPARE(window->smartPhoneAct->text(), CGTTranslate::GetGTWord(333));
        QVERIFY(IsRefused(port));
        QVERIFY(fx.prompt.questions().isEmpty());
    }

    void portInUse()
    {
        CMainWindowFixture fx;
        CSPServer other(0);
        auto window = MakeWindow();
        window->nSmartPhonePort = other.Port();
        window->OnSmartPhoneServer();
        QVERIFY(!window->bSmartPhoneServer && !pSpServer);
        QCOMPARE(window->smartPhoneAct->text(), CGTTranslate::GetGTWord(333));
        QCOMPARE(fx.prompt.questions().size(), 1);
        const CScriptedPrompt::Asked box = fx.prompt.questions().first();
        QCOMPARE(box.icon, int(CPromptService::IconCritical));
        QVERIFY2(box.text.contains(QString::number(other.Port())) && box.text.contains("bind"),
                 qPrintable(box.text));
    }

    void closingTheWindowStopsTheServer()
    {
        CMainWindowFixture fx;
        auto window = MakeWindow();
        window->OnSmartPhoneServer();
        const int port = pSpServer->Port();
        QVERIFY(window->close());
        QVERIFY(!pSpServer && !window->bSmartPhoneServer);
        QVERIFY(IsRefused(port));
    }

    void snapshotContent()
    {
        CMainWindowFixture fx;
        auto window = MakeWindow();
        CShow& show = window->theShow;
        // name, live, first-pass length, loop length, loops
        const auto add = [&show](bool program, const QString& name, bool live, int first, int loop, int loops)
        {
            CScene* scene = program ? show.AddProgram(show.programArray.size(), name)
                                    : show.AddScene(show.sceneArray.size(), name);
            scene->bLive = live;
            scene->nFirstLen = first;
            scene->nLoopLen = loop;
            scene->nLoops = short(loops);
            return scene;
        };
        add(false, "Intro", true, 100, 140, 0);
        add(false, "Hidden", false, 100, 140, 0);
        add(false, "Empty", true, 0, 0, 0);
        add(false, "Loop once, no first pass", true, 0, 40, 1);
        CScene* playing = add(false, "Fête", true, 0, 40, 2); // only a loop, played twice
        add(true, "Strobe", true, 80, 80, 3);
        CScene* chase = add(true, "Chase", true, 80, 80, 0);
        show.pPlayScene = new CPlayScene(playing);
        show.playProgramArray.append(new CPlayScene(chase));
        show.liveOpt.bColorOverride = true;
        show.liveOpt.ucRed = 10;
        show.liveOpt.ucWhite = 40;
        show.liveOpt.bBlackOut = true;
        show.liveOpt.nDimmer = 80;
        show.liveOpt.nSpeed = 30;
        show.bPause = true;

        window->OnSmartPhoneServer();
        window->OnSmartPhoneMessageInit();
        const auto entries = [](const auto& list)
        {
            QStringList texts;
            for (const auto& entry : list)
                texts << QString("%1 %2 l%3 %4")
                             .arg(entry.id)
                             .arg(QString::fromUtf8(entry.name))
                             .arg(entry.l)
                             .arg(entry.s ? "playing" : "-");
            return texts;
        };
        QCOMPARE(entries(pSpServer->listScene), QStringList({"0 Intro l0 -", "4 Fête l2 playing"}));
        QCOMPARE(entries(pSpServer->listProg), QStringList({"0 Strobe l3 -", "1 Chase l0 playing"}));
        const Color& color = pSpServer->color;
        QCOMPARE(QList<int>({color.rgbw, color.s, color.r, color.g, color.b, color.w}),
                 QList<int>({0, 1, 10, 0, 0, 40}));
        const Command& command = pSpServer->command;
        QCOMPARE(QList<int>({command.bo, command.white, command.hold, command.dim, command.speed}),
                 QList<int>({1, 0, 1, 80, 30}));

        // The lists are filled afresh each time.
        show.liveOpt.bBlackOut = false;
        delete show.pPlayScene;
        show.pPlayScene = nullptr;
        window->OnSmartPhoneMessageInit();
        QCOMPARE(entries(pSpServer->listScene), QStringList({"0 Intro l0 -", "4 Fête l2 -"}));
        QVERIFY(!pSpServer->command.bo);
    }

    void overrides_data()
    {
        QTest::addColumn<QList<QList<int>>>("requests"); // chan, univ, level, s
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("set, then set again")
            << QList<QList<int>>{{5, 1, 100, 1}, {5, 1, 7, 1}, {6, 1, 9, 1}} << QStringList{"1:5=7", "1:6=9"};
        QTest::newRow("remove one, and one that is not there")
            << QList<QList<int>>{{5, 0, 100, 1}, {6, 0, 9, 1}, {5, 0, 0, 0}, {300, 0, 0, 0}}
            << QStringList{"0:6=9"};
        QTest::newRow("removal ignores the level")
            << QList<QList<int>>{{5, 0, 100, 1}, {5, 0, 999, 0}} << QStringList{};
        QTest::newRow("out of range refused")
            << QList<QList<int>>{{512, 0, 1, 1}, {-1, 0, 1, 1}, {0, 4, 1, 1},     {0, -1, 1, 1},
                                 {0, 0, 256, 1}, {0, 0, -1, 1}, {511, 3, 255, 1}, {0, 0, 0, 1}}
            << QStringList{"3:511=255", "0:0=0"};
    }

    void overrides()
    {
        QFETCH(QList<QList<int>>, requests);
        QFETCH(QStringList, expected);
        CMainWindowFixture fx;
        auto window = MakeWindow();
        QCOMPARE(window->theShow.nNbUniverses, 4);
        window->OnSmartPhoneServer();
        for (const QList<int>& r : requests)
            window->OnSmartPhoneMessageReceived(4, DmxRequest(r[0], r[1], r[2], r[3]));
        QCOMPARE(Overrides(window->theShow), expected);
        window->OnSmartPhoneConnexionClose();
        QVERIFY(window->theShow.liveDmxChanArray.isEmpty());

        // Without a server nothing is applied.
        window->OnSmartPhoneServer();
        window->OnSmartPhoneMessageReceived(4, DmxRequest(1, 0, 1, true));
        QVERIFY(window->theShow.liveDmxChanArray.isEmpty());
    }

    void privateAddress_data()
    {
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("loopback and public only") << QStringList{"127.0.0.1", "8.8.8.8", "::1"} << "";
        QTest::newRow("first private wins")
            << QStringList{"127.0.0.1", "fe80::1", "192.168.1.250", "10.0.0.2"} << "192.168.1.250";
        QTest::newRow("ten") << QStringList{"11.0.0.1", "10.255.255.255"} << "10.255.255.255";
        QTest::newRow("172.16/12 only")
            << QStringList{"172.15.0.1", "172.32.0.1", "172.31.200.7"} << "172.31.200.7";
        QTest::newRow("172.16 low end") << QStringList{"172.16.0.0"} << "172.16.0.0";
        QTest::newRow("192.169 is public") << QStringList{"192.169.0.1", "192.168.0.1"} << "192.168.0.1";
        QTest::newRow("IPv4-mapped IPv6 is not taken") << QStringList{"::ffff:192.168.1.5"} << "";
    }

    void privateAddress()
    {
        QFETCH(QStringList, addresses);
        QFETCH(QString, expected);
        QList<QHostAddress> list;
        for (const QString& text : addresses)
            list << QHostAddress(text);
        QCOMPARE(GTProject::FirstPrivateIp(list), expected);
    }

    void showIp()
    {
        CMainWindowFixture fx;
        auto window = MakeWindow();
        window->showIpAct->trigger();
        QCOMPARE(fx.prompt.questions().size(), 1);
        const QString ip = GTProject::GetIp();
        QCOMPARE(fx.prompt.questions().first().title, QString("IP"));
        QCOMPARE(fx.prompt.questions().first().text, ip.isEmpty() ? QString("Undefined...") : ip);
    }

    // Requests for the live board are dropped while it is closed.
    void boardRequestsNeedTheBoard()
    {
        CMainWindowFixture fx;
        const QString path = fx.dir.filePath("Projects/demo.vk2");
        SaveTwoStepShow(path);
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow(path);
        window->nSmartPhonePort = 0;
        window->OnSmartPhoneServer();
        SPRequest request;
        request.scene = {QByteArray(), 0, 0, true};
        request.color = {false, true, 255, 0, 0, 0};
        request.command = {true, false, false, true, true, 0, 100};
        for (int kind = 0; kind <= 3; ++kind)
            window->OnSmartPhoneMessageReceived(kind, request);
        const liveOptions& live = window->theShow.liveOpt;
        QVERIFY(!window->theShow.pPlayScene && !window->theShow.bPlaying);
        QVERIFY(!live.bColorOverride && !live.bBlackOut && !live.bBeamOn && !window->theShow.bPause);
        QCOMPARE(live.nDimmer, 50);
    }

    // As a user would: the server from the Tools menu and the live board open; a phone over a
    // real socket starts the scene and forces channels that the interface then receives; the
    // overrides end with the connection, and stopping frees the port.
    void phoneDrivesTheBoard()
    {
        CMainWindowFixture fx;
        const QString path = fx.dir.filePath("Projects/demo.vk2");
        SaveTwoStepShow(path); // an RGB fixture at address 1 of universe 0, scene "Intro": red then blue
        CVirtualInterface* device = CMainWindowFixture::Add(0x9320, "GTA001", "Glow Tamer 1024");
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow(path);
        window->nSmartPhonePort = 0;
        window->smartPhoneAct->trigger();
        window->liveAct->trigger();
        QVERIFY(window->bLiveMode && window->pLiveWnd);
        const int port = pSpServer->Port();

        QByteArray snapshot;
        auto phone = ConnectAndRead(port, snapshot);
        QVERIFY(phone);
        QVERIFY2(snapshot.contains(J("'scn':{'content':[{'id':0,'l':0,'n':'Intro','s':false}],'typ':0}")),
                 snapshot.constData());

        phone->write(J("{'typ':0,'content':{'id':0,'s':true}}\n"));
        QTRY_VERIFY(window->theShow.pPlayScene);
        QCOMPARE(window->theShow.pPlayScene->pScene, window->theShow.sceneArray[0]);
        fx.Tick(window.get(), 2);
        QCOMPARE(uchar(device->OutputLevels(0).at(0)), uchar(255)); // red

        // One channel of the fixture, one free channel of another universe.
        phone->write(J("{'typ':4,'content':{'chan':0,'univ':0,'level':7,'s':true}}"
                       "{'typ':4,'content':{'chan':3,'univ':1,'level':200,'s':true}}\n"));
        QTRY_COMPARE(Overrides(window->theShow), QStringList({"0:0=7", "1:3=200"}));
        fx.Tick(window.get());
        QCOMPARE(uchar(device->OutputLevels(0).at(0)), uchar(7));
        QCOMPARE(uchar(device->OutputLevels(1).at(3)), uchar(200));

        phone->disconnectFromHost();
        QTRY_VERIFY(window->theShow.liveDmxChanArray.isEmpty());
        fx.Tick(window.get());
        QCOMPARE(uchar(device->OutputLevels(0).at(0)), uchar(255));
        QCOMPARE(uchar(device->OutputLevels(1).at(3)), uchar(0));

        // The next phone sees the scene playing.
        QByteArray second;
        auto next = ConnectAndRead(port, second);
        QVERIFY(next);
        QVERIFY(second.contains(J("'n':'Intro','s':true")));

        window->smartPhoneAct->trigger();
        QVERIFY(IsRefused(port));
        QTRY_COMPARE(next->state(), QAbstractSocket::UnconnectedState);
    }
};

QTEST_MAIN(TestSmartPhones)
#include "tst_smartphones.moc"
