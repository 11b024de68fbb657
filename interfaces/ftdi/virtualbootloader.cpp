// The virtual interface's serial boot loader.
#include "interfaces/ftdi/virtualinterface.h"

#include <QCryptographicHash>
#include <QDebug>

namespace
{
enum : uchar
{
    kDownload = 0x21,
    kGetStatus = 0x23,
    kSendData = 0x24,
    kReset = 0x25,
    kAck = 0xCC,
    kNak = 0x33,
    kSuccess = 0x40,
    kUnknownCommand = 0x41,
    kInvalidCommand = 0x42,
    kFlashFailed = 0x43,
};

uchar Sum(const QByteArray& data)
{
    uchar sum = 0;
    for (char c : data)
        sum = uchar(sum + uchar(c));
    return sum;
}

quint32 BigEndian32(const QByteArray& data, int at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | uchar(data[at + i]);
    return value;
}
} // namespace

void CVirtualInterface::StartBootLoader()
{
    // Packets are counted from each boot request; the image of an earlier download stays.
    m_bInBootLoader = true;
    m_bootInput.clear();
    m_bootPackets.clear();
    m_bBootAwaitsAck = false;
    m_ucBootStatus = kSuccess;
}

void CVirtualInterface::ReceiveBootLoaderBytes(const QByteArray& bytes)
{
    m_bootBytes.append(bytes);
    m_bootInput.append(bytes);
    while (m_bInBootLoader && !m_bootInput.isEmpty())
    {
        if (m_bBootAwaitsAck)
        {
            // The host's one-byte answer to a status packet.
            m_bBootAwaitsAck = false;
            m_bootInput.remove(0, 1);
            continue;
        }
        const int size = uchar(m_bootInput[0]);
        if (size < 2)
        {
            // Zero bytes between packets, or a size too short to be one.
            m_bootInput.remove(0, 1);
            continue;
        }
        if (m_bootInput.size() < size)
            return;
        const QByteArray data = m_bootInput.mid(2, size - 2);
        const bool sumOk = Sum(data) == uchar(m_bootInput[1]);
        m_bootInput.remove(0, size);
        HandleBootPacket(data, sumOk);
    }
    if (!m_bInBootLoader)
        m_bootInput.clear();
}

void CVirtualInterface::HandleBootPacket(const QByteArray& data, bool sumOk)
{
    m_bootPackets.append(data);
    const eBootFault fault = m_bootPackets.size() >= m_nBootFaultFrom ? m_bootFault : BootFaultNone;
    if (fault == BootFaultSilent)
        return;
    if (fault == BootFaultRefuse || !sumOk || data.isEmpty())
    {
        QueueToHost(QByteArray("\x00\x33", 2));
        return;
    }
    QueueToHost(QByteArray("\x00\xCC", 2));

    const QByteArray args = data.mid(1);
    switch (uchar(data[0]))
    {
    case kDownload:
        if (args.size() != 8)
        {
            m_ucBootStatus = kInvalidCommand;
            return;
        }
        m_uiBootAddress = BigEndian32(args, 0);
        m_nBootImageSize = int(qMin<quint32>(BigEndian32(args, 4), 0x7FFFFFFF));
        m_bootImage.clear();
        m_ucBootStatus = kSuccess;
        return;
    case kSendData:
        // More than the download announced does not fit the flash it erased.
        if (m_bootImage.size() + args.size() > m_nBootImageSize)
        {
            m_ucBootStatus = kFlashFailed;
            return;
        }
        m_bootImage.append(args);
        m_ucBootStatus = kSuccess;
        return;
    case kGetStatus:
    {
        const uchar status = fault == BootFaultBadStatus ? uchar(kUnknownCommand) : m_ucBootStatus;
        QByteArray packet;
        if (fault == BootFaultOverLongStatus)
        {
            const QByteArray statusData(16, char(status));
            packet.append(char(statusData.size() + 2)).append(char(Sum(statusData))).append(statusData);
        }
        else if (fault == BootFaultShortSizeStatus)
            packet.append(char(1)).append(char(status));
        else
            packet.append(char(3)).append(char(status)).append(char(status));
        QueueToHost(packet);
        m_bBootAwaitsAck = true;
        return;
    }
    case kReset:
        // The firmware starts again, knowing nothing of the host. The image it took is named by its
        // hash, so that a demonstration can compare it with the file sent.
        qDebug().noquote()
            << QStringLiteral("Virtual interface %1: reset after an image of %2 bytes, SHA-256 %3")
                   .arg(QString::fromLatin1(m_config.serialNumber))
                   .arg(m_bootImage.size())
                   .arg(QString::fromLatin1(
                       QCryptographicHash::hash(m_bootImage, QCryptographicHash::Sha256).toHex()));
        ++m_nBootResets;
        m_bInBootLoader = false;
        m_bInterfaceOpen = false;
        m_bBootAwaitsAck = false;
        return;
    default:
        m_ucBootStatus = kUnknownCommand;
        return;
    }
}
