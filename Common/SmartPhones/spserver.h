#pragma once

#include "Common/SmartPhones/spkeepalive.h"
#include "Common/SmartPhones/spmessages.h"
#include "Common/SmartPhones/sprecords.h"

#include <QList>
#include <QObject>
#include <QString>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/thread/thread.hpp>

#include <array>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <string>

// The smartphone server: it listens on a TCP port, serves one phone at a time on a thread of its
// own and talks to the GUI thread only through its signals, which the main window connects
// queued. For each client it accepts it asks for a fresh snapshot (spserverinit), waits until the
// GUI has filled listScene, listProg, color and command and called AcceptConnection, sends the
// snapshot, then reads requests until the client goes (spserverclose).
//
// Requests are queued under a standard lock and spservermessage only says that some are waiting:
// the GUI thread takes them with TakeRequests. No signal carries data, so that every value handed
// between the threads goes through a lock that a thread checker can follow.
//
// Every wait is an asynchronous operation of the server's own io context, run by the server
// thread: Stop (from any thread) stops the context, which ends the accept, the read and the wait
// for the GUI at once, and the thread then closes both sockets. The destructor stops and joins the
// thread.
//
// A live phone that sends nothing keeps the server as long as it likes. A phone that left the
// network answers nothing at the TCP level: keep-alive probes find it, and the kernel ends the
// connection after the keep-alive bound, as if the phone had closed it.
class CSPServer : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPort = 8093;

    // Opens the listening socket on the IPv4 any-address (0: a free port). A failing step raises
    // boost::system::system_error whose text names it: "open", "set_option", "bind" or "listen".
    explicit CSPServer(int port, QObject* parent = nullptr);
    ~CSPServer() override;

    // Before Run: the keep-alive of the connections (tests shorten it).
    void SetKeepAlive(const CSPKeepAlive& keepAlive) { m_keepAlive = keepAlive; }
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
    // The requests that arrived since the last call, oldest first; for the GUI thread, on
    // spservermessage.
    QList<SPRequest> TakeRequests();
    // Why the thread ended on its own (an error out of its loop); empty while it serves, and after
    // a Stop.
    QString FailureText() const;
    // For tests: calls `raise` on the server thread, out of its loop, as exhausted memory would
    // throw there. The exception is made on that thread: an exception object shared between
    // threads is counted inside the C++ runtime, where the thread checker cannot follow it.
    void RaiseOnServerThread(std::function<void()> raise);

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
    // Requests wait in TakeRequests. Emitted when the first one comes into an empty queue: one
    // notification covers all those that follow until the queue is taken.
    void spservermessage();
    // The client connection ended (or an accept failed).
    void spserverclose();
    // The thread ended on its own (FailureText tells why): nothing listens any more.
    void spserverend();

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
    // Turns keep-alive on for the connection just accepted.
    void SetClientKeepAlive();
    void QueueRequest(const SPRequest& request);
    void Fail(const QString& text);

    boost::asio::io_context m_io;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> m_work;
    boost::asio::ip::tcp::acceptor m_acceptor;
    boost::asio::ip::tcp::socket m_client;
    boost::asio::steady_timer m_retry;
    int m_nPort = 0;
    std::atomic<bool> m_bServerClosed{false};
    bool m_bStarted = false;
    CSPKeepAlive m_keepAlive;

    // What the server thread hands to the GUI thread, under m_mutex.
    mutable std::mutex m_mutex;
    QList<SPRequest> m_requests;
    bool m_bRequestsPosted = false;
    QString m_strFailure;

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
