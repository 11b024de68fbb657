#pragma once

#include <QObject>

#include <atomic>

// The smartphone server: it runs on a thread of its own, serves one client at a time and tells the
// GUI thread through its signals (queued connections) that it waits for a client, that a message
// of some kind arrived, or that the client went.
class CSPServer : public QObject
{
    Q_OBJECT

public:
    explicit CSPServer(QObject* parent = nullptr);

    // Asks the server thread to stop; nothing more.
    void Stop();
    bool IsStopped() const { return m_bStop; }
    // Lets the waiting server thread accept a client.
    void AcceptConnection();

signals:
    void spserverinit();
    void spservermessage(int type);
    void spserverclose();

private:
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bAccept{false};
};

// The server while it runs, null otherwise.
extern CSPServer* pSpServer;
