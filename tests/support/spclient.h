#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

#include <nlohmann/json.hpp>

#include <sys/socket.h>

#include <memory>

// A smartphone for tests: a real TCP client on the loopback interface that speaks the server's
// protocol. It waits with the event loop running, so that queued signals reach the GUI side.
namespace SPClient
{
// JSON written with single quotes, for legibility.
inline QByteArray J(const char* text)
{
    return QByteArray(text).replace('\'', '"');
}

// True when the bytes hold one whole JSON value.
inline bool IsWholeValue(const QByteArray& bytes)
{
    return nlohmann::json::accept(bytes.toStdString());
}

inline std::unique_ptr<QTcpSocket> Connect(int port)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, quint16(port));
    if (!socket->waitForConnected(5000))
        return nullptr;
    return socket;
}

// Reads until the bytes received hold one whole value (the snapshot); false after 5 s.
inline bool ReadValue(QTcpSocket& socket, QByteArray& bytes)
{
    QElapsedTimer waited;
    waited.start();
    while (!IsWholeValue(bytes) && waited.elapsed() < 5000)
    {
        QTest::qWait(5);
        bytes += socket.readAll();
    }
    return IsWholeValue(bytes);
}

// Connects and reads the snapshot; null when either fails.
inline std::unique_ptr<QTcpSocket> ConnectAndRead(int port, QByteArray& snapshot)
{
    auto socket = Connect(port);
    return socket && ReadValue(*socket, snapshot) ? std::move(socket) : nullptr;
}

// Ends the connection with a reset instead of a close: the server's next write meets a peer that
// has gone.
inline void Reset(QTcpSocket& socket)
{
    const linger hard{1, 0};
    setsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    socket.abort();
}

// Nobody listens on the port any more.
inline bool IsRefused(int port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    return !socket.waitForConnected(2000);
}
} // namespace SPClient
