#include "Common/SmartPhones/spserver.h"

CSPServer* pSpServer = nullptr;

CSPServer::CSPServer(QObject* parent) : QObject(parent) {}

void CSPServer::Stop()
{
    m_bStop = true;
}

void CSPServer::AcceptConnection()
{
    m_bAccept = true;
}
