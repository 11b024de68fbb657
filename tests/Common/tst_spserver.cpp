/*
 * Runs CSPServer over real loopback sockets. Each test gets a new server on a port the system
 * picks, plus a Recorder that logs on the test's thread the signals the server sends through
 * queued connections. Clients come from the SPClient helpers; once the Recorder answers
 * spserverinit, the server writes a snapshot to the client. The tests cover request delivery and
 * framing, connections closed by bad bytes, one client at a time, stopping and freeing the port, a
 * taken port, keep-alive options read back from the server's socket, a failure raised inside the
 * server thread, and command state carried into the next snapshot.
 */
#include "Common/SmartPhones/spserver.h"
#include "tests/support/spclient.h"

#include <QElapsedTimer>
#include <QTest>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <functional>
#include <memory>
#include <new>

using namespace SPClient;

namespace
{
// What the GUI thread receives from the server, in order: "init", "close" and "msg N" for a
// request of kind N. It answers each spserverinit as the main window does (fill, then
// AcceptConnection) unless told to hold the answer.
class Recorder : public QObject
{
    Q_OBJECT

public:
    explicit Recorder(CSPServer* server) : m_server(server)
    {
        // Queued connections run the handlers only when the test spins the event loop, through
        // qWait or QTRY_*, so events are recorded in arrival order on this thread.
        connect(server, &CSPServer::spserverinit, this, &Recorder::OnInit, Qt::QueuedConnection);
        connect(
            server, &CSPServer::spservermessage, this,
            [this]
            {
                ++notifications;
                // TakeRequests empties the server's queue, so one notification can bring several
                // requests and notifications may count fewer than requests.
                for (const SPRequest& request : m_server->TakeRequests())
                {
                    events << QString("msg %1").arg(request.typ);
                    requests << request;
                }
            },
            Qt::QueuedConnection);
        connect(
            server, &CSPServer::spserverclose, this, [this] { events << "close"; }, Qt::QueuedConnection);
        connect(
            server, &CSPServer::spserverend, this, [this] { events << "end"; }, Qt::QueuedConnection);
    }

    // fill runs before AcceptConnection so the snapshot data is in place when the server writes
    // it. With answer false, the handshake stays open until a test calls AcceptConnection itself.
    void OnInit()
    {
        events << "init";
        ++inits;
        if (fill)
            fill(*m_server);
        if (answer)
            m_server->AcceptConnection();
    }

    QStringList events;
    QList<SPRequest> requests;
    int inits = 0;
    int notifications = 0;
    bool answer = true;
    std::function<void(CSPServer&)> fill;

private:
    CSPServer* m_server;
};

// The server's end of a client's connection, found among the process's descriptors by its two
// addresses; -1 when there is none.
int AcceptedSocket(const QTcpSocket& client)
{
    // Every descriptor up to 4095 is probed. The match is the socket whose local port is the
    // client's peer port and whose peer port is the client's local port. The listening socket
    // fails getpeername, and the client's own socket has the pair reversed.
    for (int fd = 0; fd < 4096; ++fd)
    {
        sockaddr_in local{}, peer{};
        socklen_t size = sizeof local;
        // Descriptors that are not IPv4 sockets are skipped.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0 || local.sin_family != AF_INET)
            continue;
        size = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0)
            continue;
        if (ntohs(local.sin_port) == client.peerPort() && ntohs(peer.sin_port) == client.localPort())
            return fd;
    }
    return -1;
}

int SocketOption(int fd, int level, int option)
{
    int value = -1;
    socklen_t size = sizeof value;
    // -1 when getsockopt fails.
    return getsockopt(fd, level, option, &value, &size) == 0 ? value : -1;
}
} // namespace

// The server over real sockets on an ephemeral loopback port.
class TestSPServer : public QObject
{
    Q_OBJECT

    std::unique_ptr<CSPServer> server;
    std::unique_ptr<Recorder> recorder;

    std::unique_ptr<QTcpSocket> ConnectAndRead(QByteArray& snapshot)
    {
        return SPClient::ConnectAndRead(server->Port(), snapshot);
    }

    // Sends bytes, then a scene request as a marker, and waits until the marker arrives: every
    // request before it has been handled by then.
    bool SendAndSettle(QTcpSocket& client, const QByteArray& bytes)
    {
        // The marker is a scene request with id 9999; it is taken off requests and events
        // afterwards, so tests compare only their own traffic. If it does not arrive within 5000
        // ms the call returns false.
        const int before = recorder->requests.size();
        client.write(bytes + J("{'typ':0,'content':{'id':9999}}"));
        client.flush();
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 5000)
        {
            QTest::qWait(5);
            if (recorder->requests.size() > before && recorder->requests.last().scene.id == 9999)
            {
                recorder->requests.removeLast();
                recorder->events.removeLast();
                return true;
            }
        }
        return false;
    }

private slots:
    void init()
    {
        // Port 0 lets the system pick a free port, which Port() then reports.
        server = std::make_unique<CSPServer>(0);
        recorder = std::make_unique<Recorder>(server.get());
        server->Run();
    }

    void cleanup()
    {
        // The server goes before the recorder, since the recorder keeps a pointer to it.
        server.reset();
        recorder.reset();
    }

    void snapshotOnConnection()
    {
        // The GUI fills the snapshot when the client is there, not before.
        recorder->fill = [](CSPServer& s)
        {
            s.listScene = {{QString("Fête").toUtf8(), 2, 0, true}};
            s.listProg = {};
            s.command.dim = 70;
        };
        // With no client after 20 ms, there has been no init: the snapshot is not filled ahead of
        // a connection.
        QTest::qWait(20);
        QCOMPARE(recorder->inits, 0);
        QByteArray snapshot;
        auto client = ConnectAndRead(snapshot);
        QVERIFY(client);
        Command command;
        command.dim = 70;
        // The snapshot must equal exactly what WriteSnapshot makes of the fill's data, with the
        // colour left at its default.
        QCOMPARE(snapshot, QByteArray::fromStdString(WriteSnapshot({{QString("Fête").toUtf8(), 2, 0, true}},
                                                                   {}, Color(), command)));
        // The accented name travels as raw UTF-8 bytes.
        QVERIFY(snapshot.contains("\"n\":\"F\xc3\xaate\""));
        QCOMPARE(recorder->events, QStringList{"init"});
    }

    void requests_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("empty object") << QList<QByteArray>{"{}"} << QStringList{"msg 0"};
        QTest::newRow("each kind")
            << QList<QByteArray>{J("{'typ':0,'content':{'id':1,'s':true}}"), J("{'typ':1}"),
                                 J("{'typ':2,'content':{'s':true}}"), J("{'typ':3,'content':{'dim':10}}"),
                                 J("{'typ':4,'content':{'chan':3,'univ':0,'level':9,'s':true}}")}
            << QStringList{"msg 0", "msg 1", "msg 2", "msg 3", "msg 4"};
        // A dropped request does not close the connection.
        QTest::newRow("kind 5 dropped, connection kept")
            << QList<QByteArray>{J("{'typ':5,'content':{}}"), J("{'typ':1}")} << QStringList{"msg 1"};
        QTest::newRow("back to back")
            << QList<QByteArray>{J("{'typ':1}{'typ':2}")} << QStringList{"msg 1", "msg 2"};
        QTest::newRow("back to back, whitespace")
            << QList<QByteArray>{"{\"typ\":3}\n \t{\"typ\":4}\r\n"} << QStringList{"msg 3", "msg 4"};
        QTest::newRow("split across packets")
            << QList<QByteArray>{J("{'typ':4,'con"), J("tent':{'chan':2}}")} << QStringList{"msg 4"};
        // A type error, a top-level array and a bare number are all dropped. The space after 7
        // ends the number, as the scanner needs a delimiter.
        QTest::newRow("type error dropped, next served")
            << QList<QByteArray>{J("{'typ':0,'content':{'s':1}}"), "[1]", "7 ", J("{'typ':1}")}
            << QStringList{"msg 1"};
    }

    void requests()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QStringList, events);
        QByteArray snapshot;
        auto client = ConnectAndRead(snapshot);
        QVERIFY(client);
        // Each chunk in a packet of its own, as far as the socket layer allows.
        for (const QByteArray& chunk : chunks)
        {
            client->write(chunk);
            QVERIFY(client->waitForBytesWritten(5000));
            // The short pause tries to keep each chunk in a packet of its own.
            QTest::qWait(10);
        }
        // Empty bytes: only the marker is sent, to wait for the chunks above.
        QVERIFY(SendAndSettle(*client, QByteArray()));
        QCOMPARE(recorder->events, QStringList{"init"} + events);
        // None of these inputs close the connection.
        QCOMPARE(client->state(), QAbstractSocket::ConnectedState);
    }

    void requestCarriesItsValues()
    {
        QByteArray snapshot;
        auto client = ConnectAndRead(snapshot);
        QVERIFY(client);
        QVERIFY(SendAndSettle(*client, J("{'typ':4,'content':{'chan':511,'univ':1,'level':200,'s':true}}"
                                         "{'typ':4,'content':{'chan':7,'s':false}}")));
        QCOMPARE(recorder->requests.size(), 2);
        // Each request is queued whole: the second did not overwrite the first.
        const Dmx first = recorder->requests[0].dmx, second = recorder->requests[1].dmx;
        QCOMPARE(QList<int>({first.chan, first.univ, first.level, first.s}), QList<int>({511, 1, 200, 1}));
        // Keys missing from the second request read as zero.
        QCOMPARE(QList<int>({second.chan, second.univ, second.level, second.s}), QList<int>({7, 0, 0, 0}));
    }

    // Bytes that end the connection; the next client gets a fresh snapshot.
    void closingBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not JSON") << QByteArray("hello");
        QTest::newRow("broken object") << J("{'typ':}");
        // 70000 bytes of text puts the value over the size limit.
        QTest::newRow("over 64 KiB") << "{\"n\":\"" + QByteArray(70000, 'x') + "\"}";
        // Seventeen levels is one more than the scanner allows.
        QTest::newRow("too deep") << QByteArray(17, '[') + QByteArray(17, ']');
    }

    void closingBytes()
    {
        QFETCH(QByteArray, bytes);
        int generation = 0;
        // Each init bumps speed, so the first snapshot shows 1 and the next one 2.
        recorder->fill = [&generation](CSPServer& s) { s.command.speed = ++generation; };
        QByteArray first;
        auto client = ConnectAndRead(first);
        QVERIFY(client);
        QVERIFY(first.contains("\"speed\":1"));
        // The valid request ahead of the bad bytes is still delivered before the close.
        client->write(J("{'typ':1}") + bytes);
        QTRY_COMPARE(recorder->events, QStringList({"init", "msg 1", "close"}));
        QTRY_COMPARE(client->state(), QAbstractSocket::UnconnectedState);

        QByteArray second;
        auto next = ConnectAndRead(second);
        QVERIFY(next);
        QVERIFY(second.contains("\"speed\":2"));
        QCOMPARE(recorder->events, QStringList({"init", "msg 1", "close", "init"}));
    }

    void secondClientWaits()
    {
        QByteArray first;
        auto one = ConnectAndRead(first);
        QVERIFY(one);
        // The second client is not taken until the first ends, so it receives no bytes and there
        // is only one init.
        auto two = Connect(server->Port()); // sits in the backlog
        QVERIFY(two);
        QTest::qWait(100);
        QCOMPARE(two->bytesAvailable(), 0);
        QCOMPARE(recorder->inits, 1);
        one->disconnectFromHost();
        QTRY_COMPARE(recorder->inits, 2);
        QByteArray second;
        // The comma expression appends what has arrived, then tests whether a whole value is in.
        QTRY_VERIFY((second += two->readAll(), IsWholeValue(second)));
        QCOMPARE(recorder->events, QStringList({"init", "close", "init"}));
    }

    // A client gone before its snapshot is written: no SIGPIPE, and the next one is served.
    void vanishedClient()
    {
        // With no answer, the handshake waits; the client is reset before AcceptConnection makes
        // the server write to it, and the server must report a close and go on serving.
        recorder->answer = false;
        auto client = Connect(server->Port());
        QVERIFY(client);
        QTRY_COMPARE(recorder->inits, 1);
        Reset(*client);
        server->AcceptConnection();
        QTRY_COMPARE(recorder->events, QStringList({"init", "close"}));
        recorder->answer = true;
        QByteArray snapshot;
        QVERIFY(ConnectAndRead(snapshot));
        QVERIFY(IsWholeValue(snapshot));
    }

    // Stopping ends whatever the thread waits for at once and frees the port.
    void stop_data()
    {
        QTest::addColumn<int>("stage");
        QTest::newRow("no client") << 0;
        QTest::newRow("idle client") << 1;
        QTest::newRow("during the handshake") << 2;
        QTest::newRow("before the thread runs") << 3;
    }

    void stop()
    {
        QFETCH(int, stage);
        std::unique_ptr<QTcpSocket> client;
        // Stop before Run: destroying the server must still be quick and must free the port.
        if (stage == 3)
        {
            server = std::make_unique<CSPServer>(0);
            server->Stop();
            server->Run();
        }
        else if (stage == 1)
        {
            QByteArray snapshot;
            client = ConnectAndRead(snapshot);
            QVERIFY(client && IsWholeValue(snapshot));
        }
        else if (stage == 2)
        {
            recorder->answer = false;
            client = Connect(server->Port());
            QVERIFY(client);
            QTRY_COMPARE(recorder->inits, 1);
        }
        // The port is saved, because it is checked after the server is gone.
        const int port = server->Port();
        QElapsedTimer timer;
        timer.start();
        server.reset();
        // Destruction must take under a second, whatever the server thread was waiting for.
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString("%1 ms").arg(timer.elapsed())));
        if (client)
            QTRY_COMPARE(client->state(), QAbstractSocket::UnconnectedState);
        // Nobody listens there any more, and a new server can take the port.
        QVERIFY(IsRefused(port));
        // A new server binds the same port without throwing, which it would not do while the port
        // was still taken.
        CSPServer again(port);
        QCOMPARE(again.Port(), port);
    }

    void portInUse()
    {
        try
        {
            // The constructor itself binds: it throws a boost system_error whose what() starts
            // with "bind" and whose code is address_in_use.
            CSPServer second(server->Port());
            QFAIL("a second server took the port");
        }
        catch (const boost::system::system_error& error)
        {
            QVERIFY2(QByteArray(error.what()).startsWith("bind"), error.what());
            QCOMPARE(error.code(), boost::system::error_code(boost::asio::error::address_in_use));
        }
    }

    // A phone that vanishes is found by TCP keep-alive on its connection, with the unacknowledged
    // data bounded as long; the options are read back from the server's end.
    void keepAlive_data()
    {
        QTest::addColumn<int>("idle");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("boundMs");
        // Defaults are 10 s idle, a 2 s interval and 3 probes, so the bound is (10 + 2 × 3) × 1000
        // = 16000 ms. The shortened row gives (1 + 2 × 4) × 1000 = 9000 ms.
        QTest::newRow("the program's") << 0 << 0 << 0 << 16000;
        QTest::newRow("shortened") << 1 << 2 << 4 << 9000;
    }

    void keepAlive()
    {
        QFETCH(int, idle);
        QFETCH(int, interval);
        QFETCH(int, count);
        QFETCH(int, boundMs);
        CSPKeepAlive keepAlive;
        // Custom values need a fresh server, because SetKeepAlive is called before Run.
        if (idle)
        {
            keepAlive = {idle, interval, count};
            server = std::make_unique<CSPServer>(0);
            recorder = std::make_unique<Recorder>(server.get());
            server->SetKeepAlive(keepAlive);
            server->Run();
        }
        else
            QCOMPARE(QList<int>({keepAlive.nIdleS, keepAlive.nIntervalS, keepAlive.nCount}),
                     QList<int>({10, 2, 3}));
        QCOMPARE(keepAlive.BoundMs(), boundMs);
        QByteArray snapshot;
        auto client = ConnectAndRead(snapshot);
        QVERIFY(client);
        const int fd = AcceptedSocket(*client);
        QVERIFY(fd >= 0);
        QCOMPARE(SocketOption(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
        QCOMPARE(SocketOption(fd, IPPROTO_TCP, TCP_KEEPIDLE), keepAlive.nIdleS);
        QCOMPARE(SocketOption(fd, IPPROTO_TCP, TCP_KEEPINTVL), keepAlive.nIntervalS);
        QCOMPARE(SocketOption(fd, IPPROTO_TCP, TCP_KEEPCNT), keepAlive.nCount);
        // TCP_USER_TIMEOUT is set to BoundMs.
        QCOMPARE(SocketOption(fd, IPPROTO_TCP, TCP_USER_TIMEOUT), boundMs);
    }

    // An error out of the thread's loop (in practice, memory exhausted) ends the server: the GUI
    // hears it once, with the reason, and nothing listens any more.
    void errorEndsTheServer()
    {
        QByteArray snapshot;
        auto client = ConnectAndRead(snapshot);
        QVERIFY(client);
        QVERIFY(server->FailureText().isEmpty());
        // The lambda runs on the server thread, and its bad_alloc escapes the thread's loop.
        server->RaiseOnServerThread([] { throw std::bad_alloc(); });
        QTRY_COMPARE(recorder->events, QStringList({"init", "end"}));
        // FailureText keeps the exception's what().
        QCOMPARE(server->FailureText(), QString::fromLatin1(std::bad_alloc().what()));
        QTRY_COMPARE(client->state(), QAbstractSocket::UnconnectedState);
        QVERIFY(IsRefused(server->Port()));
        // The server object outlives its failure; destroying it joins the thread.
        server.reset(); // joins the ended thread
    }

    void nextAndPrevRepeatTheLastCommand()
    {
        QByteArray snapshot;
        auto client = ConnectAndRead(snapshot);
        QVERIFY(client);
        // The first snapshot has next and prev false; after a command setting both and a
        // disconnect, the next client's snapshot shows both true, so the server keeps the last
        // command across connections.
        QVERIFY(snapshot.contains(J("'next':false,'prev':false")));
        QVERIFY(SendAndSettle(*client, J("{'typ':3,'content':{'next':true,'prev':true}}")));
        client->disconnectFromHost();
        QTRY_COMPARE(recorder->events.count("close"), 1);
        QByteArray again;
        QVERIFY(ConnectAndRead(again));
        QVERIFY(again.contains(J("'next':true,'prev':true")));
    }
};

QTEST_MAIN(TestSPServer)
#include "tst_spserver.moc"
