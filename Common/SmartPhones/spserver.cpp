#include "Common/SmartPhones/spserver.h"

#include <QDebug>

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include <chrono>
#include <exception>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

CSPServer* pSpServer = nullptr;

using boost::asio::ip::tcp;
using boost::system::error_code;

CSPServer::CSPServer(int port, QObject* parent)
    : QObject(parent), m_work(boost::asio::make_work_guard(m_io)), m_acceptor(m_io), m_client(m_io),
      m_retry(m_io)
{
    error_code error;
    const auto check = [&error](const char* step)
    {
        if (error)
            throw boost::system::system_error(error, step);
    };
    m_acceptor.open(tcp::v4(), error);
    check("open");
    // Writes to a phone that has gone never raise SIGPIPE: on Linux the socket layer sends every
    // packet with MSG_NOSIGNAL, as no socket option does it there.
    m_acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    check("set_option");
    if (port < 0 || port > 65535)
        error = boost::asio::error::invalid_argument;
    else
        m_acceptor.bind(tcp::endpoint(tcp::v4(), static_cast<unsigned short>(port)), error);
    check("bind");
    m_acceptor.listen(128, error);
    check("listen");
    m_nPort = m_acceptor.local_endpoint(error).port();
}

CSPServer::~CSPServer()
{
    Stop();
    Join();
}

void start_spserver(CSPServer* server)
{
    server->Start();
}

void CSPServer::Run()
{
    if (m_bStarted)
        return;
    m_bStarted = true;
    m_thread = boost::thread(start_spserver, this);
}

void CSPServer::Start()
{
    if (!m_bServerClosed)
    {
        try
        {
            Accept();
            // Returns only when stopped: the work guard keeps it running while nothing waits.
            m_io.run();
        }
        catch (const std::exception& error)
        {
            // Out of memory while serving: the server ends, and the remote's overrides with it.
            Fail(QString::fromLocal8Bit(error.what()));
        }
        catch (...)
        {
            Fail(QStringLiteral("unknown error"));
        }
    }
    // Frees the port at once; what was still pending dies with the io context.
    error_code ignored;
    m_retry.cancel();
    m_client.shutdown(tcp::socket::shutdown_both, ignored);
    m_client.close(ignored);
    m_acceptor.close(ignored);
}

void CSPServer::Fail(const QString& text)
{
    qWarning().noquote() << "Smartphone server stopped:" << text;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_strFailure = text.isEmpty() ? QStringLiteral("unknown error") : text;
    }
    emit spserverend();
}

QString CSPServer::FailureText() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_strFailure;
}

void CSPServer::RaiseOnServerThread(std::function<void()> raise)
{
    boost::asio::post(m_io, [raise = std::move(raise)] { raise(); });
}

QList<SPRequest> CSPServer::TakeRequests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<SPRequest> requests;
    requests.swap(m_requests);
    m_bRequestsPosted = false;
    return requests;
}

void CSPServer::QueueRequest(const SPRequest& request)
{
    bool notify = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.append(request);
        notify = !m_bRequestsPosted;
        m_bRequestsPosted = true;
    }
    if (notify)
        emit spservermessage();
}

void CSPServer::Stop()
{
    m_bServerClosed = true;
    m_io.stop();
}

void CSPServer::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CSPServer::AcceptConnection()
{
    boost::asio::post(m_io, [this] { OnSnapshotReady(); });
}

void CSPServer::Accept()
{
    m_acceptor.async_accept(m_client, [this](const error_code& error) { OnAccepted(error); });
}

void CSPServer::OnAccepted(const error_code& error)
{
    if (m_bServerClosed || error == boost::asio::error::operation_aborted)
        return;
    if (error)
    {
        error_code ignored;
        m_client.close(ignored);
        emit spserverclose();
        // An accept that fails (no descriptor left) is tried again a little later, not in a loop.
        m_retry.expires_after(std::chrono::milliseconds(100));
        m_retry.async_wait(
            [this](const error_code& waited)
            {
                if (!waited)
                    Accept();
            });
        return;
    }
    SetClientKeepAlive();
    // The snapshot is made now, so that it shows the state the phone connects to.
    m_bWaitingSnapshot = true;
    emit spserverinit();
}

void CSPServer::SetClientKeepAlive()
{
    // A phone that cannot have them is still served, as before keep-alive existed.
    error_code ignored;
    m_client.set_option(boost::asio::socket_base::keep_alive(true), ignored);
    const int fd = m_client.native_handle();
    const auto set = [fd](int option, int value)
    { setsockopt(fd, IPPROTO_TCP, option, &value, socklen_t(sizeof value)); };
    set(TCP_KEEPIDLE, m_keepAlive.nIdleS);
    set(TCP_KEEPINTVL, m_keepAlive.nIntervalS);
    set(TCP_KEEPCNT, m_keepAlive.nCount);
    // Keep-alive sends no probe while data waits for its acknowledgement: this bounds that wait.
    set(TCP_USER_TIMEOUT, m_keepAlive.BoundMs());
}

void CSPServer::OnSnapshotReady()
{
    // Only the answer to this client's spserverinit counts.
    if (!m_bWaitingSnapshot)
        return;
    m_bWaitingSnapshot = false;
    SendData();
}

void CSPServer::SendData()
{
    Command state = command;
    state.next = m_bNext;
    state.prev = m_bPrev;
    m_snapshot = WriteSnapshot(listScene, listProg, color, state);
    // A client that has gone shows at the read that follows.
    boost::asio::async_write(m_client, boost::asio::buffer(m_snapshot),
                             [this](const error_code&, std::size_t) { Read(); });
}

void CSPServer::Read()
{
    m_client.async_read_some(boost::asio::buffer(m_readBuffer),
                             [this](const error_code& error, std::size_t size) { OnRead(error, size); });
}

void CSPServer::OnRead(const error_code& error, std::size_t size)
{
    if (m_bServerClosed || error == boost::asio::error::operation_aborted)
        return;
    if (error)
    {
        CloseClient(true);
        return;
    }
    const char* p = m_readBuffer.data();
    const char* const end = p + size;
    while (p < end)
    {
        const CSPScanner::Status status = m_scanner.Feed(p, end);
        if (status == CSPScanner::Incomplete)
            break;
        if (status == CSPScanner::Malformed)
        {
            CloseClient(true);
            return;
        }
        if (m_bServerClosed)
            return;
        SPRequest request;
        switch (ReadRequest(m_scanner.Value(), request))
        {
        case SPRead::Malformed:
            CloseClient(true);
            return;
        case SPRead::Dropped:
            break;
        case SPRead::Request:
            if (request.typ == 3)
            {
                m_bNext = request.command.next;
                m_bPrev = request.command.prev;
            }
            QueueRequest(request);
            break;
        }
    }
    Read();
}

void CSPServer::CloseClient(bool notify)
{
    error_code ignored;
    m_client.shutdown(tcp::socket::shutdown_both, ignored);
    m_client.close(ignored);
    m_scanner.Reset();
    m_bWaitingSnapshot = false;
    if (notify)
        emit spserverclose();
    Accept();
}
