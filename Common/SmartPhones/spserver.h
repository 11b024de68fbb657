#pragma once

#include "Common/SmartPhones/spmessages.h"
#include "Common/SmartPhones/sprecords.h"

#include <QList>
#include <QObject>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/thread/thread.hpp>

#include <array>
#include <atomic>
#include <string>

// The smartphone server: it listens on a TCP port, serves one phone at a time on a thread of its
// own and talks to the GUI thread only through its signals, which the main window connects
// queued. For each client it accepts it asks for a fresh snapshot (spserverinit), waits until the
// GUI has filled listScene, listProg, color and command and called AcceptConnection, sends the
// snapshot, then reads requests until the client goes (spserverclose). Each request travels as a
// copy with spservermessage, so the two threads share nothing else.
//
// Every wait is an asynchronous operation of the server's own io context, run by the server
// thread: Stop (from any thread) stops the context, which ends the accept, the read and the wait
// for the GUI at once, and the thread then closes both sockets. The destructor stops and joins the
// thread.
class CSPServer : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPort = 8093;

    // Opens the listening socket on the IPv4 any-address (0: a free port). A failing step raises
    // boost::system::system_error whose text names it: "open", "set_option", "bind" or "listen".
    explicit CSPServer(int port, QObject* parent = nullptr);
    ~CSPServer() override;

    // Starts the server thread (start_spserver).
    void Run();
    // The server thread's body: serves clients until Stop.
    void Start();
    // Asks the thread to end; safe from any thread, before the thread starts included.
    void Stop();
    // Waits until the thread has ended (nothing when it never started).
    void Join();
    // The GUI has filled the snapshot fields: the waiting thread may send them.
    void AcceptConnection();
    // The port listened on.
    int Port() const { return m_nPort; }

    // The snapshot's sources. The GUI writes them in its spserverinit handler, before
    // AcceptConnection; the thread reads them only in between. "next" and "prev" of command are
    // the thread's: they repeat what the last client sent.
    QList<Scene> listScene;
    QList<Prog> listProg;
    Color color;
    Command command;

signals:
    // A client has been accepted and waits for its snapshot.
    void spserverinit();
    // A request of kind typ (0 to 4) arrived.
    void spservermessage(int typ, const SPRequest& request);
    // The client connection ended (or an accept failed).
    void spserverclose();

private:
    void Accept();
    void OnAccepted(const boost::system::error_code& error);
    void OnSnapshotReady();
    // Writes the snapshot to the client, then reads.
    void SendData();
    void Read();
    void OnRead(const boost::system::error_code& error, std::size_t size);
    // Ends the client connection and goes back to accepting.
    void CloseClient(bool notify);

    boost::asio::io_context m_io;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> m_work;
    boost::asio::ip::tcp::acceptor m_acceptor;
    boost::asio::ip::tcp::socket m_client;
    boost::asio::steady_timer m_retry;
    int m_nPort = 0;
    std::atomic<bool> m_bServerClosed{false};
    bool m_bStarted = false;

    // The server thread's own.
    bool m_bWaitingSnapshot = false;
    bool m_bNext = false;
    bool m_bPrev = false;
    std::string m_snapshot;
    std::array<char, 4096> m_readBuffer{};
    CSPScanner m_scanner;

    boost::thread m_thread;
};

// The server while it runs, null otherwise.
extern CSPServer* pSpServer;

// The body of the server thread.
void start_spserver(CSPServer* server);
