#include "Common/SmartPhones/spserver.h"
#include "app/gtproject.h"
#include "app/midipage.h"
#include "files/gttranslate.h"
#include "model/playscene.h"
#include "scenes/livewnd.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/spclient.h"

#include <QAction>
#include <QHostAddress>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <new>
#include <thread>
#include <vector>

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

// Two network namespaces joined by a veth pair, for one test. The test's thread moves into a fresh
// namespace, where the window and its server then live (threads and processes started from it
// inherit it); a phone's namespace is held by a sleeping child process and reaches the server over
// the pair. The machine's own network is never touched, and everything goes with the test.
// Commands are started with posix_spawn: the thread checker takes a child that shares this
// process's memory until it runs the command (QProcess's way) for a fork that started no command.
class CPhoneNetwork
{
public:
    static constexpr const char* kServerAddress = "10.77.0.1";

    ~CPhoneNetwork()
    {
        if (m_home >= 0)
        {
            setns(m_home, CLONE_NEWNET);
            close(m_home);
        }
        if (m_phoneNs >= 0)
            close(m_phoneNs);
        if (m_holder > 0)
        {
            kill(m_holder, SIGKILL);
            waitpid(m_holder, nullptr, 0);
        }
    }

    // Empty when made, else why it cannot be made on this machine.
    QString Make()
    {
        const QStringList system{"/usr/sbin", "/sbin", "/usr/bin", "/bin"};
        for (QString* tool : {&m_ip, &m_unshare, &m_nsenter})
        {
            const QString name = tool == &m_ip ? "ip" : tool == &m_unshare ? "unshare" : "nsenter";
            *tool = QStandardPaths::findExecutable(name);
            if (tool->isEmpty())
                *tool = QStandardPaths::findExecutable(name, system);
            if (tool->isEmpty())
                return QString("no \"%1\" command").arg(name);
        }
        m_home = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        if (m_home < 0 || unshare(CLONE_NEWNET) != 0)
        {
            const QString why = QString::fromLocal8Bit(strerror(errno));
            if (m_home >= 0)
                close(m_home);
            m_home = -1;
            return "no new network namespace (" + why + ")";
        }
        const QByteArray ours = Namespace("thread-self");
        m_holder = Spawn({m_unshare, "-n", "sleep", "300"}, -1);
        if (m_holder <= 0)
            return "the phone's namespace did not start";
        const QString pid = QString::number(m_holder);
        QElapsedTimer waited;
        waited.start();
        while (Namespace(pid) == ours || Namespace(pid).isEmpty())
        {
            if (waitpid(m_holder, nullptr, WNOHANG) != 0)
            {
                m_holder = 0;
                return "the phone's namespace did not start";
            }
            if (waited.elapsed() > 5000)
                return "the phone's namespace did not start";
            QTest::qWait(10);
        }
        m_phoneNs = open(qPrintable("/proc/" + pid + "/ns/net"), O_RDONLY | O_CLOEXEC);
        if (m_phoneNs < 0)
            return "the phone's namespace cannot be opened";
        QString error;
        if (!Run({m_ip, "link", "set", "lo", "up"}, error) ||
            !Run({m_ip, "link", "add", "gtsrv", "type", "veth", "peer", "name", "gtphone", "netns", pid},
                 error) ||
            !Run({m_ip, "addr", "add", QString(kServerAddress) + "/24", "dev", "gtsrv"}, error) ||
            !Run({m_ip, "link", "set", "gtsrv", "up"}, error) ||
            !Run(InPhone({m_ip, "addr", "add", "10.77.0.2/24", "dev", "gtphone"}), error) ||
            !Run(InPhone({m_ip, "link", "set", "gtphone", "up"}), error))
            return error;
        return QString();
    }

    // A phone's connection from its namespace to the server's port: a descriptor, or -1.
    int ConnectPhone(int port)
    {
        int fd = -1;
        // A thread of its own enters the phone's namespace; the socket stays there when it ends.
        std::thread(
            [&]
            {
                if (setns(m_phoneNs, CLONE_NEWNET) != 0)
                    return;
                const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                sockaddr_in to{};
                to.sin_family = AF_INET;
                to.sin_port = htons(quint16(port));
                inet_pton(AF_INET, kServerAddress, &to.sin_addr);
                if (s >= 0 && ::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0)
                    fd = s;
                else if (s >= 0)
                    close(s);
            })
            .join();
        return fd;
    }

    // The phone's end of the link goes down: from now on it answers nothing, not even a reset.
    bool CutPhoneLink()
    {
        QString error;
        return Run(InPhone({m_ip, "link", "set", "gtphone", "down"}), error);
    }

private:
    // "net:[inode]" of a process's namespace, empty when it cannot be read.
    static QByteArray Namespace(const QString& process)
    {
        char target[64] = {};
        const ssize_t size = readlink(qPrintable("/proc/" + process + "/ns/net"), target, sizeof target - 1);
        return size > 0 ? QByteArray(target, int(size)) : QByteArray();
    }

    QStringList InPhone(const QStringList& command) const
    {
        return QStringList{m_nsenter, "-t", QString::number(m_holder), "-n"} + command;
    }

    // The command's process, its output and errors into `output` (-1: left as they are); 0 when
    // it cannot start.
    static pid_t Spawn(const QStringList& command, int output)
    {
        std::vector<QByteArray> bytes;
        for (const QString& word : command)
            bytes.push_back(QFile::encodeName(word));
        std::vector<char*> argv;
        for (QByteArray& word : bytes)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (output >= 0)
        {
            posix_spawn_file_actions_adddup2(&actions, output, 1);
            posix_spawn_file_actions_adddup2(&actions, output, 2);
        }
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    // Runs a command to its end; false with the command and what it said in `error`.
    static bool Run(const QStringList& command, QString& error)
    {
        QTemporaryFile said;
        int status = -1;
        const pid_t pid = said.open() ? Spawn(command, said.handle()) : 0;
        if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            return true;
        said.seek(0);
        error = command.join(' ') + ": " + QString::fromLocal8Bit(said.readAll()).trimmed();
        return false;
    }

    QString m_ip, m_unshare, m_nsenter;
    int m_home = -1;
    int m_phoneNs = -1;
    pid_t m_holder = 0;
};

// A short keep-alive for tests: a phone that answers nothing is let go after 2 s.
const CSPKeepAlive kShortKeepAlive{1, 1, 1};
// What the kernel's timers and the GUI's queue may add to the bound.
constexpr int kSlackMs = 1500;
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

    // An error out of the server thread's loop: the menu and the Midi page offer "Start" again,
    // the phone's channels are released and the user is told once why.
    void serverEndingOnItsOwnSaysSo()
    {
        CMainWindowFixture fx;
        auto window = MakeWindow();
        CMidiPage page;
        window->smartPhoneAct->trigger();
        QCOMPARE(page.pServerButton->text(), CGTTranslate::GetGTWord(334));
        const int port = pSpServer->Port();
        QByteArray snapshot;
        auto phone = ConnectAndRead(port, snapshot);
        QVERIFY(phone);
        phone->write(J("{'typ':4,'content':{'chan':5,'univ':0,'level':99,'s':true}}\n"));
        QTRY_COMPARE(Overrides(window->theShow), QStringList{"0:5=99"});

        pSpServer->RaiseOnServerThread([] { throw std::bad_alloc(); });
        QTRY_COMPARE(window->smartPhoneAct->text(), CGTTranslate::GetGTWord(333));
        QCOMPARE(window->smartPhoneAct->toolTip(), CGTTranslate::GetGTWord(333));
        QCOMPARE(page.pServerButton->text(), CGTTranslate::GetGTWord(333));
        QVERIFY(!window->bSmartPhoneServer && !pSpServer);
        QVERIFY(window->theShow.liveDmxChanArray.isEmpty());
        QVERIFY(IsRefused(port));
        QCOMPARE(fx.prompt.questions().size(), 1);
        const CScriptedPrompt::Asked box = fx.prompt.questions().first();
        QCOMPARE(box.icon, int(CPromptService::IconCritical));
        QVERIFY2(box.text.contains(std::bad_alloc().what()), qPrintable(box.text));

        // Started again from the menu, it serves as before.
        window->smartPhoneAct->trigger();
        QVERIFY(window->bSmartPhoneServer && pSpServer);
        QCOMPARE(page.pServerButton->text(), CGTTranslate::GetGTWord(334));
        QVERIFY(ConnectAndRead(pSpServer->Port(), snapshot));
        QCOMPARE(fx.prompt.questions().size(), 1);
    }

    // A phone that leaves the network without closing its connection: its forced channel is
    // released and the next phone served within the keep-alive bound.
    void vanishedPhoneIsLetGo()
    {
        CPhoneNetwork network;
        const QString why = network.Make();
        if (!why.isEmpty())
            QSKIP(qPrintable("a phone behind a link needs network namespaces and the ip command: " + why));
        CMainWindowFixture fx;
        auto window = MakeWindow();
        window->smartPhoneKeepAlive = kShortKeepAlive;
        const int bound = kShortKeepAlive.BoundMs();
        window->OnSmartPhoneServer();
        QVERIFY(pSpServer);
        const int port = pSpServer->Port();

        QTcpSocket phone;
        QVERIFY(phone.setSocketDescriptor(network.ConnectPhone(port)));
        QByteArray snapshot;
        QVERIFY(ReadValue(phone, snapshot));
        phone.write(J("{'typ':4,'content':{'chan':5,'univ':0,'level':99,'s':true}}\n"));
        QTRY_COMPARE(Overrides(window->theShow), QStringList{"0:5=99"});

        QVERIFY(network.CutPhoneLink());
        QElapsedTimer cut;
        cut.start();
        auto next = Connect(port); // on the computer itself, waiting behind the first
        QVERIFY(next);
        QTRY_VERIFY_WITH_TIMEOUT(window->theShow.liveDmxChanArray.isEmpty(), bound + 10000);
        const qint64 released = cut.elapsed();
        QByteArray second;
        QVERIFY(ReadValue(*next, second));
        const qint64 served = cut.elapsed();
        QVERIFY2(
            released <= bound + kSlackMs && served <= bound + kSlackMs,
            qPrintable(QString("released after %1 ms, next served after %2 ms").arg(released).arg(served)));
        QVERIFY(window->bSmartPhoneServer);
    }

    // No idle time-out: a phone that is there and sends nothing keeps the server (its system
    // answers the keep-alive probes), and the next one waits.
    void silentPhoneKeepsTheServer()
    {
        CMainWindowFixture fx;
        auto window = MakeWindow();
        window->smartPhoneKeepAlive = kShortKeepAlive;
        window->OnSmartPhoneServer();
        const int port = pSpServer->Port();
        QByteArray snapshot;
        auto phone = ConnectAndRead(port, snapshot);
        QVERIFY(phone);
        phone->write(J("{'typ':4,'content':{'chan':5,'univ':0,'level':99,'s':true}}\n"));
        QTRY_COMPARE(Overrides(window->theShow), QStringList{"0:5=99"});
        auto next = Connect(port);
        QVERIFY(next);

        QTest::qWait(2 * kShortKeepAlive.BoundMs() + 1000);
        QCOMPARE(phone->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(Overrides(window->theShow), QStringList{"0:5=99"});
        QCOMPARE(next->bytesAvailable(), 0);

        phone->write(J("{'typ':4,'content':{'chan':6,'univ':0,'level':1,'s':true}}\n"));
        QTRY_COMPARE(Overrides(window->theShow), QStringList({"0:5=99", "0:6=1"}));
        phone->disconnectFromHost();
        QByteArray second;
        QVERIFY(ReadValue(*next, second));
        QVERIFY(window->theShow.liveDmxChanArray.isEmpty());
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
