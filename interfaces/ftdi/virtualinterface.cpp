/*
 * Emulates the firmware end of the link. Bytes the host writes arrive through Receive, ParseInput
 * cuts them into frames, CheckFrame verifies and decrypts each one, and HandleFrame and
 * HandleStandAlone answer. Their replies are encrypted by BuildFrame, bent by the configured fault
 * in Reply, and stamped with a ready time by QueueToHost. Available releases replies whose time
 * has come and Take hands them out, optionally a chunk at a time. One recursive mutex guards this
 * state so test threads can inspect it while a port thread talks. The last part reads the
 * stand-alone memory back into records the way the firmware would.
 */
#include "interfaces/ftdi/virtualinterface.h"

#include "base/gtclock.h"
#include "base/gtkeys.h"

#include <mbedtls/aes.h>

namespace
{
// Every frame starts with these eight bytes, in both directions; ParseInput searches for them and
// BuildFrame writes them.
const uchar kSync[8] = {0x55, 0xAA, 0x55, 0x11, 0x00, 0x55, 0xAA, 0xFF};
// Bytes 8-9 hold the payload length, low byte first, and bytes 10-25 are one 16-byte encrypted
// header block, so the payload starts here.
const int kHeader = 26;
// Header plus the three checksum bytes at the end, so a frame with n payload bytes is 29 + n long.
const int kOverhead = 29;
// 560 - 29 = 531; a frame announcing more is refused by ParseInput.
const int kMaxPayload = 560 - kOverhead; // the firmware's frame buffer is 560 bytes
// Each port's level array is this long, and a level write must carry exactly this many bytes.
const int kLevels = 512;

// A plain 32-bit sum; frames send only its low 24 bits.
quint32 Sum(const uchar* data, int count)
{
    quint32 sum = 0;
    for (int i = 0; i < count; ++i)
        sum += data[i];
    return sum;
}

using Lock = std::lock_guard<std::recursive_mutex>;

// Packs a record's identity into one key: the command's high nibble goes to bits 44-47, slot to
// 32-39, scene to 16-23 and step to 0-15. Example: command 0x71, slot 2, scene 3, step 4 gives
// 0x700200030004. The low nibble is dropped, so a write (0x70) and a read (0x71) reach the same
// record, and fields are masked, so scene 256 lands on scene 0.
quint64 MemoryKey(int command, int slot, int scene, int step)
{
    return quint64(command & 0xF0) << 40 | quint64(slot & 0xFF) << 32 | quint64(scene & 0xFF) << 16 |
           quint64(step & 0xFFFF);
}
} // namespace

// Two AES-128 contexts used in ECB mode, one encrypting replies and one decrypting requests, keyed
// once from GTKeys::AesKey when the interface is built.
struct CVirtualInterface::Cipher
{
    mbedtls_aes_context enc;
    mbedtls_aes_context dec;

    Cipher()
    {
        const QByteArray key = GTKeys::AesKey();
        mbedtls_aes_init(&enc);
        mbedtls_aes_init(&dec);
        mbedtls_aes_setkey_enc(&enc, reinterpret_cast<const uchar*>(key.constData()), 128);
        mbedtls_aes_setkey_dec(&dec, reinterpret_cast<const uchar*>(key.constData()), 128);
    }
    ~Cipher()
    {
        mbedtls_aes_free(&enc);
        mbedtls_aes_free(&dec);
    }
    // Header block, then every whole payload block, in place.
    void Apply(mbedtls_aes_context* ctx, int mode, uchar* frame, int payload)
    {
        // The header block at offset 10 ends exactly at kHeader. Payload bytes past the last whole
        // block stay in the clear: a 531-byte payload gets 33 blocks and its last 3 bytes are sent
        // as they are.
        mbedtls_aes_crypt_ecb(ctx, mode, frame + 10, frame + 10);
        for (int i = 0; i < payload / 16; ++i)
            mbedtls_aes_crypt_ecb(ctx, mode, frame + kHeader + 16 * i, frame + kHeader + 16 * i);
    }
};

// Reads the decrypted copy when there is one, otherwise the raw bytes, so a frame that failed its
// sum still shows its wire header; past the end it gives -1.
int CVirtualInterface::Frame::Header(int offset) const
{
    const QByteArray& bytes = plain.isEmpty() ? wire : plain;
    return offset >= 0 && offset < bytes.size() ? uchar(bytes[offset]) : -1;
}

// Both ports start with 512 zero levels, outgoing and incoming.
CVirtualInterface::CVirtualInterface(const Config& config) : m_config(config), m_cipher(new Cipher)
{
    for (QByteArray& levels : m_levels)
        levels = QByteArray(kLevels, 0);
    for (QByteArray& levels : m_inputLevels)
        levels = QByteArray(kLevels, 0);
    // Break 90 us, mark after break 20 us, period 25 ms, delay 1: the firmware's defaults.
    m_speedConfig = QByteArray(16, 0);
    m_speedConfig[1] = char(85);
}

CVirtualInterface::~CVirtualInterface() = default;

bool CVirtualInterface::IsPlugged() const
{
    Lock lock(m_mutex);
    return m_bPlugged;
}

bool CVirtualInterface::IsOpen() const
{
    Lock lock(m_mutex);
    return m_bOpen;
}

void CVirtualInterface::SetOpen(bool open)
{
    Lock lock(m_mutex);
    m_bOpen = open;
}

// Does nothing unless a test has called Hold. Otherwise it counts the caller as held, wakes
// WaitUntilHeld, and blocks until Release clears the flag.
void CVirtualInterface::PassHold()
{
    std::unique_lock<std::mutex> lock(m_holdMutex);
    if (!m_bHeld)
        return;
    ++m_nHeldCalls;
    m_holdChanged.notify_all();
    m_holdChanged.wait(lock, [this] { return !m_bHeld; });
    --m_nHeldCalls;
}

void CVirtualInterface::Hold()
{
    std::lock_guard<std::mutex> lock(m_holdMutex);
    m_bHeld = true;
}

// The notify comes after the lock is dropped, so woken waiters need not wait for the mutex again.
void CVirtualInterface::Release()
{
    {
        std::lock_guard<std::mutex> lock(m_holdMutex);
        m_bHeld = false;
    }
    m_holdChanged.notify_all();
}

// True as soon as one caller is parked in PassHold and false on timeout, so a test knows the held
// call has arrived before it changes anything.
bool CVirtualInterface::WaitUntilHeld(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_holdMutex);
    return m_holdChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                  [this] { return m_nHeldCalls > 0; });
}

// Returns false while unplugged so the port can report a failed write.
bool CVirtualInterface::Receive(const uchar* data, int count)
{
    Lock lock(m_mutex);
    if (!m_bPlugged)
        return false;
    // In the boot loader nothing is parsed as frames until its reset packet clears
    // m_bInBootLoader.
    if (m_bInBootLoader)
    {
        ReceiveBootLoaderBytes(QByteArray(reinterpret_cast<const char*>(data), count));
        return true;
    }
    m_fromHost.append(reinterpret_cast<const char*>(data), count);
    ParseInput();
    return true;
}

// Gives -1 while unplugged. Pending replies move over in order and stop at the first one not yet
// due, so a later reply never overtakes an earlier one.
int CVirtualInterface::Available()
{
    Lock lock(m_mutex);
    if (!m_bPlugged)
        return -1;
    const qint64 now = CGTClock::Current()->Elapsed();
    while (!m_pending.isEmpty() && m_pending.first().readyAt <= now)
        m_toHost.append(m_pending.takeFirst().bytes);
    // An endless reply adds 64 more bytes on every poll once nothing else is pending, so the host
    // never reaches its end.
    if (m_bEndless && m_pending.isEmpty())
        m_toHost.append(QByteArray(64, char(0xA5)));
    // With a chunk size the visible count grows by at most that much per call: with a chunk of 10
    // and 25 bytes waiting, untaken, successive calls report 10, 20 and 25.
    m_nVisible = m_nDeliveryChunk > 0 ? qMin<int>(m_toHost.size(), m_nVisible + m_nDeliveryChunk)
                                      : int(m_toHost.size());
    return m_nVisible;
}

int CVirtualInterface::Take(uchar* out, int count)
{
    Lock lock(m_mutex);
    if (!m_bPlugged)
        return -1;
    // Only bytes made visible by the last Available are handed out, so a caller that never polls
    // Available gets 0.
    const int n = qMin(count, m_nVisible);
    if (n <= 0)
        return 0;
    memcpy(out, m_toHost.constData(), size_t(n));
    m_toHost.remove(0, n);
    m_nVisible -= n;
    return n;
}

// Drops ready and delayed replies and stops an endless reply; bytes from the host are left alone.
void CVirtualInterface::PurgeToHost()
{
    Lock lock(m_mutex);
    m_toHost.clear();
    m_pending.clear();
    m_nVisible = 0;
    m_bEndless = false;
}

QByteArray CVirtualInterface::OutputLevels(int port) const
{
    Lock lock(m_mutex);
    return port == 0 || port == 1 ? m_levels[port] : QByteArray();
}

void CVirtualInterface::SetInputLevels(int port, const QByteArray& levels)
{
    Lock lock(m_mutex);
    if (port == 0 || port == 1)
        m_inputLevels[port] = levels.leftJustified(kLevels, '\0', true);
}

void CVirtualInterface::SetStandAloneInputs(uchar button, uchar remote, uchar contact)
{
    Lock lock(m_mutex);
    m_ucInputs[0] = button;
    m_ucInputs[1] = remote;
    m_ucInputs[2] = contact;
}

bool CVirtualInterface::IsInterfaceOpen() const
{
    Lock lock(m_mutex);
    return m_bInterfaceOpen;
}

uchar CVirtualInterface::InOutConfig() const
{
    Lock lock(m_mutex);
    return m_ucInOutConfig;
}

QByteArray CVirtualInterface::SpeedConfig() const
{
    Lock lock(m_mutex);
    return m_speedConfig;
}

int CVirtualInterface::StandAloneRecordCount() const
{
    Lock lock(m_mutex);
    return int(m_memory.size());
}

bool CVirtualInterface::IsInBootLoader() const
{
    Lock lock(m_mutex);
    return m_bInBootLoader;
}

QByteArray CVirtualInterface::BootLoaderBytes() const
{
    Lock lock(m_mutex);
    return m_bootBytes;
}

QList<QByteArray> CVirtualInterface::BootPackets() const
{
    Lock lock(m_mutex);
    return m_bootPackets;
}

QByteArray CVirtualInterface::BootImage() const
{
    Lock lock(m_mutex);
    return m_bootImage;
}

int CVirtualInterface::BootImageSize() const
{
    Lock lock(m_mutex);
    return m_nBootImageSize;
}

quint32 CVirtualInterface::BootAddress() const
{
    Lock lock(m_mutex);
    return m_uiBootAddress;
}

int CVirtualInterface::BootResets() const
{
    Lock lock(m_mutex);
    return m_nBootResets;
}

void CVirtualInterface::SetBootFault(eBootFault fault, int from)
{
    Lock lock(m_mutex);
    m_bootFault = fault;
    m_nBootFaultFrom = from;
}

QList<CVirtualInterface::Frame> CVirtualInterface::Frames() const
{
    Lock lock(m_mutex);
    return m_frames;
}

qint64 CVirtualInterface::FramesReceived() const
{
    Lock lock(m_mutex);
    return m_nFramesReceived;
}

int CVirtualInterface::RecordLimit() const
{
    Lock lock(m_mutex);
    return m_nRecordLimit;
}

void CVirtualInterface::SetRecordLimit(int frames)
{
    Lock lock(m_mutex);
    // At least one frame is always kept.
    m_nRecordLimit = qMax(1, frames);
}

void CVirtualInterface::SetFault(eFault fault)
{
    Lock lock(m_mutex);
    m_fault = fault;
}

CVirtualInterface::eFault CVirtualInterface::Fault() const
{
    Lock lock(m_mutex);
    return m_fault;
}

void CVirtualInterface::Plug()
{
    Lock lock(m_mutex);
    m_bPlugged = true;
}

void CVirtualInterface::ScriptReply(const QByteArray& bytes)
{
    Lock lock(m_mutex);
    m_scriptedReply = bytes;
    m_bScripted = true;
}

void CVirtualInterface::SetReplyDelay(int ms)
{
    Lock lock(m_mutex);
    m_nReplyDelay = qMax(0, ms);
}

void CVirtualInterface::SetDeliveryChunk(int bytes)
{
    Lock lock(m_mutex);
    m_nDeliveryChunk = qMax(0, bytes);
}

void CVirtualInterface::SetMemorySize(quint32 bytes)
{
    Lock lock(m_mutex);
    m_config.ulMemorySize = bytes;
}

void CVirtualInterface::FailAtRecord(int n, eFault fault)
{
    Lock lock(m_mutex);
    m_nFailAtRecord = n;
    m_failFault = fault;
}

QByteArray CVirtualInterface::StandAloneRecord(int command, int slot, int scene, int step) const
{
    Lock lock(m_mutex);
    return m_memory.value(MemoryKey(command, slot, scene, step));
}

void CVirtualInterface::ClearFrames()
{
    Lock lock(m_mutex);
    m_frames.clear();
    m_nFramesReceived = 0;
}

// Loses the open state, the boot loader and any partial input, but keeps the configuration,
// stand-alone memory, levels and recorded frames.
void CVirtualInterface::Unplug()
{
    Lock lock(m_mutex);
    m_bPlugged = false;
    m_bOpen = false;
    m_bInterfaceOpen = false;
    m_bInBootLoader = false;
    m_fromHost.clear();
    PurgeToHost();
}

// Skips the pending queue and the reply delay; the bytes show up at the next Available.
void CVirtualInterface::InjectBytes(const QByteArray& bytes)
{
    Lock lock(m_mutex);
    m_toHost.append(bytes);
}

// Takes no lock of its own; its callers here run under the lock taken by Receive. The ready time
// is now plus the reply delay.
void CVirtualInterface::QueueToHost(const QByteArray& bytes)
{
    m_pending.append({CGTClock::Current()->Elapsed() + m_nReplyDelay, bytes});
}

// Copies header bytes 10-25 from the given plain header and writes sync, length and the fixed
// bytes 24-25 itself. Example: a 4-byte payload gives a 33-byte frame with its sum in bytes 30-32.
QByteArray CVirtualInterface::BuildFrame(const QByteArray& plainHeader, const QByteArray& payload) const
{
    Lock lock(m_mutex);
    const int n = int(payload.size());
    QByteArray frame(kOverhead + n, 0);
    uchar* f = reinterpret_cast<uchar*>(frame.data());
    memcpy(f, kSync, 8);
    for (int i = 10; i < kHeader && i < plainHeader.size(); ++i)
        f[i] = uchar(plainHeader[i]);
    f[8] = uchar(n & 0xFF);
    f[9] = uchar(n >> 8);
    f[24] = 0x02;
    f[25] = 0x01;
    memcpy(f + kHeader, payload.constData(), size_t(n));
    m_cipher->Apply(&m_cipher->enc, MBEDTLS_AES_ENCRYPT, f, n);
    // The sum is taken over the encrypted bytes, so it covers exactly what travels on the wire,
    // and CheckFrame can test it before decrypting.
    const quint32 sum = Sum(f, kHeader + n);
    f[kHeader + n] = uchar(sum >> 16);
    f[kHeader + n + 1] = uchar(sum >> 8);
    f[kHeader + n + 2] = uchar(sum);
    return frame;
}

// The reply reuses the request's header, so it echoes the request's group, port and command. A
// non-negative headerByte16 replaces byte 16, which is how the in/out configuration is read back.
void CVirtualInterface::Reply(const Frame& request, const QByteArray& payload, int headerByte16)
{
    QByteArray header = request.plain.left(kHeader);
    if (headerByte16 >= 0)
        header[16] = char(headerByte16);
    QByteArray frame = BuildFrame(header, payload);
    // A scripted reply replaces the built frame once and bypasses the fault setting.
    if (m_bScripted)
    {
        m_bScripted = false;
        QueueToHost(m_scriptedReply);
        return;
    }
    switch (m_fault)
    {
    case FaultNone:
        break;
    case FaultSilent:
        return;
    case FaultBadSum:
        // Flipping the lowest bit of the last sum byte makes the sum one off.
        frame[frame.size() - 1] = char(frame[frame.size() - 1] ^ 0x01);
        break;
    case FaultShortReply:
        // Drops the checksum, so the host waits for three bytes that never come.
        frame.chop(3);
        break;
    case FaultOverLongReply:
        // A length of 0xFFFF is above kMaxPayload, and 1024 filler bytes follow.
        frame[8] = char(0xFF);
        frame[9] = char(0xFF);
        frame.append(QByteArray(1024, char(0x5A)));
        break;
    case FaultEndlessReply:
        // Sends only sync and the largest legal length; Available then keeps feeding filler that
        // never completes a frame.
        frame = frame.left(8);
        frame.append(char(kMaxPayload & 0xFF));
        frame.append(char(kMaxPayload >> 8));
        m_bEndless = true;
        break;
    case FaultUnplugOnReply:
        // Safe to call here because the mutex is recursive; PurgeToHost inside it also drops
        // replies already queued.
        Unplug();
        return;
    case FaultGarbage:
    {
        // Noise of the reply's length, without a 0x55 0xAA pair anywhere in it.
        quint32 seed = quint32(frame.size()) * 2654435761u;
        for (char& c : frame)
        {
            seed = seed * 1103515245u + 12345u;
            c = char((seed >> 16) & 0x7F);
        }
        break;
    }
    }
    QueueToHost(frame);
}

// Every frame is counted, but only the newest m_nRecordLimit are kept; the count resets only in
// ClearFrames.
void CVirtualInterface::Record(const Frame& frame)
{
    ++m_nFramesReceived;
    m_frames.append(frame);
    while (m_frames.size() > m_nRecordLimit)
        m_frames.removeFirst();
}

// The sum is checked on the raw bytes first, and only then is a plain copy decrypted, leaving the
// wire bytes as received. An empty string means every check passed.
QString CVirtualInterface::CheckFrame(Frame& frame) const
{
    const uchar* f = reinterpret_cast<const uchar*>(frame.wire.constData());
    const int n = int(frame.wire.size()) - kOverhead;
    // Only the low 24 bits are compared because only three sum bytes are sent.
    const quint32 sum = Sum(f, kHeader + n) & 0xFFFFFF;
    const quint32 sent =
        quint32(f[kHeader + n]) << 16 | quint32(f[kHeader + n + 1]) << 8 | f[kHeader + n + 2];
    if (sum != sent)
        return QStringLiteral("bad sum");
    frame.plain = frame.wire.left(kHeader + n);
    uchar* p = reinterpret_cast<uchar*>(frame.plain.data());
    m_cipher->Apply(&m_cipher->dec, MBEDTLS_AES_DECRYPT, p, n);
    // Bytes 11, 24 and 25 are fixed in every valid header; byte 13 must be 0x10 (read) or 0x20
    // (write).
    if (p[11] != 0 || p[24] != 0x02 || p[25] != 0x01)
        return QStringLiteral("bad header");
    if (p[13] != 0x10 && p[13] != 0x20)
        return QStringLiteral("bad direction");
    if (p[13] == 0x10 && n != 0)
        return QStringLiteral("read request with payload");
    return QString();
}

void CVirtualInterface::ParseInput()
{
    for (;;)
    {
        // Look for the sync pattern; bytes before it are line noise.
        int start = 0;
        while (start < m_fromHost.size())
        {
            // Near the end fewer than eight bytes are compared, so a buffer ending in the first
            // bytes of the sync is kept and completed by the next Receive.
            const int have = qMin<int>(8, int(m_fromHost.size()) - start);
            if (memcmp(m_fromHost.constData() + start, kSync, size_t(have)) == 0)
                break;
            ++start;
        }
        m_fromHost.remove(0, start);
        // Bytes 8-9, the length, are needed before anything else can be decided.
        if (m_fromHost.size() < 10)
            return;
        const uchar* f = reinterpret_cast<const uchar*>(m_fromHost.constData());
        const int n = f[8] | f[9] << 8;
        // The bad frame is recorded with its first 10 bytes, but only one byte is dropped, since
        // the sync may have been a chance match and a real frame can start inside it.
        if (n > kMaxPayload)
        {
            Frame bad;
            bad.wire = m_fromHost.left(10);
            bad.error = QStringLiteral("length too large");
            Record(bad);
            m_fromHost.remove(0, 1);
            continue;
        }
        // Waits for the rest of the frame; the buffer is kept for the next Receive.
        if (m_fromHost.size() < kOverhead + n)
            return;
        Frame frame;
        frame.wire = m_fromHost.left(kOverhead + n);
        m_fromHost.remove(0, kOverhead + n);
        frame.error = CheckFrame(frame);
        if (!frame.IsValid())
        {
            if (frame.error == QLatin1String("bad sum"))
                frame.plain.clear();
            // Frames failing a later check keep their decrypted copy, so the record shows what the
            // header held.
            Record(frame);
            continue;
        }
        Record(frame);
        HandleFrame(frame);
        if (m_bInBootLoader)
        {
            // Whatever followed the boot request already belongs to the boot loader.
            if (!m_fromHost.isEmpty())
                ReceiveBootLoaderBytes(m_fromHost);
            m_fromHost.clear();
            return;
        }
    }
}

// Dispatches by group. Anything unrecognised, and any malformed request, gets no reply at all,
// which the host sees as a silent interface.
void CVirtualInterface::HandleFrame(const Frame& frame)
{
    const QByteArray payload = frame.Payload();
    const bool write = frame.Direction() == 0x20;
    switch (frame.Group())
    {
    case 0x10:
    case 0x12:
    {
        // Ports 1 and 2 map to indexes 0 and 1; any other port is dropped unanswered.
        const int port = frame.Port() - 1;
        if (port < 0 || port > 1)
            return;
        if (!write)
        {
            Reply(frame, m_inputLevels[port]);
            return;
        }
        // A level write must be exactly 512 bytes; a plain level write gets no reply either way.
        if (payload.size() != kLevels)
            return;
        m_levels[port] = payload;
        if (frame.Group() == 0x12)
        {
            // The input bytes are reported once and then cleared, so each press shows up in one
            // reply only.
            Reply(frame, QByteArray(reinterpret_cast<const char*>(m_ucInputs), 3));
            SetStandAloneInputs(0, 0, 0);
        }
        return;
    }
    case 0x30:
        switch (frame.ConfigCommand())
        {
        case 0x80:
            m_bInterfaceOpen = true;
            Reply(frame, QByteArray());
            return;
        case 0x82:
            m_bInterfaceOpen = false;
            Reply(frame, QByteArray());
            return;
        case 0x50:
            // Fewer than 4 bytes are ignored without a reply; a longer payload is padded or cut to
            // 16 bytes.
            if (payload.size() >= 4)
            {
                m_speedConfig = payload.leftJustified(16, '\0', true);
                Reply(frame, QByteArray());
            }
            return;
        case 0x51:
            Reply(frame, m_speedConfig);
            return;
        case 0x60:
            m_ucInOutConfig = uchar(frame.ConfigValue());
            Reply(frame, QByteArray());
            return;
        case 0x61:
            // The value travels in header byte 16, not in the payload.
            Reply(frame, QByteArray(), m_ucInOutConfig);
            return;
        }
        return;
    // Command 0x41 returns the four version bytes; a write of the boot request code switches to
    // the boot loader without any reply.
    case 0x40:
        if (frame.FirmwareCommand() == 0x41)
            Reply(frame, QByteArray(reinterpret_cast<const char*>(m_config.version.data()), 4));
        else if (frame.FirmwareCommand() == 0x10 && write && payload == GTKeys::BootRequestCode())
            StartBootLoader();
        return;
    case 0x50:
        HandleStandAlone(frame);
        return;
    }
}

// Any write counts toward FailAtRecord, open and close included. Example: FailAtRecord(3,
// FaultSilent) stores the first two writes, answers the third with nothing and stores nothing; the
// counter then stays at 0 and later writes succeed.
void CVirtualInterface::HandleStandAlone(const Frame& frame)
{
    const QByteArray payload = frame.Payload();
    const bool write = frame.Direction() == 0x20;
    const int command = frame.StandAloneCommand();
    if (write && m_nFailAtRecord > 0 && --m_nFailAtRecord == 0)
    {
        // Refused: nothing changes, and the answer carries the fault asked for.
        const eFault fault = m_fault;
        m_fault = m_failFault;
        Reply(frame, QByteArray());
        m_fault = fault;
        return;
    }
    switch (command)
    {
    case 0x10:
        m_bStandAloneOpen = true;
        Reply(frame, QByteArray());
        return;
    case 0x80:
        m_bStandAloneOpen = false;
        Reply(frame, QByteArray());
        return;
    // Used is the total size of all stored records and free is the memory size minus that, floored
    // at 0, each big-endian. Example: 131072 bytes with records of 69 and 100 bytes gives used
    // 169, free 130903.
    case 0x90:
    {
        qint64 used = 0;
        for (const QByteArray& record : m_memory)
            used += record.size();
        QByteArray stats(8, 0);
        for (int i = 0; i < 4; ++i)
        {
            stats[i] = char(quint32(used) >> (24 - 8 * i));
            stats[4 + i] = char(quint32(m_config.ulMemorySize - qMin<qint64>(used, m_config.ulMemorySize)) >>
                                (24 - 8 * i));
        }
        Reply(frame, stats);
        return;
    }
    case 0xB0:
    {
        QByteArray size(4, 0);
        for (int i = 0; i < 4; ++i)
            size[i] = char(m_config.ulMemorySize >> (24 - 8 * i));
        Reply(frame, size);
        return;
    }
    case 0xC0:
        // The clock survives an erase of the memory.
        m_memory.clear();
        Reply(frame, QByteArray());
        return;
    }
    // The low nibble must be 0 for a write or 1 for a read. A write carrying 1, or a read carrying
    // 0, falls through both branches below and gets no reply.
    const int base = command & 0xF0;
    if (base < 0x20 || base > 0xA0 || base == 0x80 || base == 0x90 || (command & 0x0F) > 1)
        return;
    // The one-universe family has no clock, dimmer map or 16-bit table.
    if (!IsStandAloneFamily() && (base == 0x30 || base == 0x40 || base == 0xA0))
        return;
    // Only steps are per universe slot, only scenes, triggers and steps per scene.
    const int slot = base == 0x70 ? frame.Port() : 0;
    const int scene = base >= 0x50 && base <= 0x70 ? frame.Scene() : 0;
    const int step = base == 0x70 ? frame.Step() : 0;
    const quint64 key = MemoryKey(base, slot, scene, step);
    if (write && (command & 0x0F) == 0)
    {
        // Needs 5 bytes: packed date, day bit, packed time. The time written and the elapsed time
        // at writing let ClockBytes keep the clock running.
        if (base == 0xA0)
        {
            if (payload.size() < 5)
                return;
            const uchar* p = reinterpret_cast<const uchar*>(payload.constData());
            m_clockWritten =
                QDateTime(UnpackDate(quint16(p[0] << 8 | p[1])), UnpackTime(quint16(p[3] << 8 | p[4])));
            m_ucClockDay = p[2];
            m_nClockWrittenAt = CGTClock::Current()->Elapsed();
            m_bClockSet = true;
        }
        // A new write replaces the record stored under the same key.
        m_memory.insert(key, payload);
        Reply(frame, QByteArray());
    }
    else if (!write && (command & 0x0F) == 1)
    {
        if (base == 0xA0)
            Reply(frame, ClockBytes());
        else if (base == 0x20 && !m_memory.contains(key))
            Reply(frame, QByteArray(69, char(0xFF))); // nothing written since the memory was erased
        else
            Reply(frame, m_memory.value(key));
    }
}

// A written clock runs forward by the time elapsed since it was set, otherwise the current time is
// used with Monday as bit 0. Packing example: 2024-03-15 14:30 gives date 0xE20E and time 0x0E1E;
// from 2026 the year wraps in its four bits, and years before 2010 pack as 0.
QByteArray CVirtualInterface::ClockBytes() const
{
    QDateTime now;
    uchar day = 0;
    if (m_bClockSet && m_clockWritten.isValid())
    {
        now = m_clockWritten.addMSecs(CGTClock::Current()->Elapsed() - m_nClockWrittenAt);
        // The day bit turns with the days gone by, whatever year the four bits stood for.
        int index = 0;
        // Finds the lowest set day bit. Example: day byte 0x04 three days later becomes 0x20; a
        // byte with no bit among the low seven gives day 0.
        while (index < 7 && !(m_ucClockDay & (1 << index)))
            ++index;
        if (index < 7)
            day = uchar(1 << ((index + m_clockWritten.date().daysTo(now.date())) % 7));
    }
    else
    {
        now = CGTClock::Current()->CurrentDateTime();
        day = uchar(1 << (now.date().dayOfWeek() - 1));
    }
    const QDate date = now.date();
    const QTime time = now.time();
    const quint16 packedDate =
        date.year() < 2010
            ? 0
            : quint16(((date.year() - 2010) & 0x0F) << 12 | (date.month() - 1) << 8 | (date.day() - 1));
    const quint16 packedTime = quint16(time.hour() << 8 | time.minute());
    QByteArray bytes(5, 0);
    bytes[0] = char(packedDate >> 8);
    bytes[1] = char(packedDate);
    bytes[2] = char(day);
    bytes[3] = char(packedTime >> 8);
    bytes[4] = char(packedTime);
    return bytes;
}

// ---------------------------------------------------------------------------------------------
// The stand-alone memory as the firmware reads it

QDate CVirtualInterface::UnpackDate(quint16 packed)
{
    // Reverses the packing in ClockBytes: 0xE20E gives 2024-03-15. Impossible fields, such as
    // month nibble 12 or day byte 31 in February, give a null date.
    const int year = 2010 + (packed >> 12);
    const int month = (packed >> 8 & 0x0F) + 1;
    const int day = (packed & 0xFF) + 1;
    return QDate::isValid(year, month, day) ? QDate(year, month, day) : QDate();
}

QTime CVirtualInterface::UnpackTime(quint16 packed)
{
    // Hour in the high byte and minute in the low: 0x0E1E gives 14:30, while hour 24 or minute 60
    // give a null time.
    return QTime::isValid(packed >> 8, packed & 0xFF, 0) ? QTime(packed >> 8, packed & 0xFF) : QTime();
}

namespace
{
// Big-endian. Reads 0 unless both bytes exist, so short records read as zeros instead of past
// their end.
quint16 Word(const QByteArray& bytes, int at)
{
    return at + 1 < bytes.size() ? quint16(uchar(bytes[at]) << 8 | uchar(bytes[at + 1])) : 0;
}

int Byte(const QByteArray& bytes, int at)
{
    return at < bytes.size() ? uchar(bytes[at]) : 0;
}

// SaConfig picks a row by family and an entry by each nibble of the configuration record's first
// byte; the entries become nChanU1 and nChanU2.
const int kChannels[2][16] = {
    {0, 4, 8, 12, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 124, 132},
    {0, 16, 32, 64, 96, 128, 150, 192, 224, 256, 320, 384, 448, 512, 512, 512},
};
} // namespace

QDate CVirtualInterface::SaConfigRecord::SummerStart(int slot) const
{
    // Each slot from 0 to 15 owns two words: start at 2 * slot, end at 2 * slot + 1.
    return slot >= 0 && slot < 16 ? UnpackDate(usSummer[2 * slot]) : QDate();
}

QDate CVirtualInterface::SaConfigRecord::SummerEnd(int slot) const
{
    return slot >= 0 && slot < 16 ? UnpackDate(usSummer[2 * slot + 1]) : QDate();
}

QDate CVirtualInterface::SaTriggerRecord::StartDate() const
{
    return UnpackDate(usStartDate);
}

QTime CVirtualInterface::SaTriggerRecord::StartTime() const
{
    return UnpackTime(usStartTime);
}

QDate CVirtualInterface::SaTriggerRecord::EndDate() const
{
    return UnpackDate(usEndDate);
}

QTime CVirtualInterface::SaTriggerRecord::EndTime() const
{
    return UnpackTime(usEndTime);
}

QDate CVirtualInterface::SaClockRecord::Date() const
{
    return UnpackDate(usDate);
}

QTime CVirtualInterface::SaClockRecord::Time() const
{
    return UnpackTime(usTime);
}

// Fewer than 5 bytes means not written, and the default record comes back with bWritten false. The
// 32 summer words need 69 bytes in all; missing ones read as 0.
CVirtualInterface::SaConfigRecord CVirtualInterface::SaConfig() const
{
    SaConfigRecord record;
    const QByteArray bytes = StandAloneRecord(0x20);
    if (bytes.size() < 5)
        return record;
    const int* table = kChannels[IsStandAloneFamily() ? 1 : 0];
    record.bWritten = true;
    record.nChanU1 = table[Byte(bytes, 0) >> 4];
    record.nChanU2 = table[Byte(bytes, 0) & 0x0F];
    record.nScenes = Byte(bytes, 1);
    record.nStartScene = Byte(bytes, 2);
    // Byte 3 packs the in/out configuration in its top two bits, summer time in bit 5 and the mode
    // in bit 4.
    record.nIOConfig = Byte(bytes, 3) >> 6;
    record.bSummerTime = Byte(bytes, 3) & 0x20;
    record.nMode = Byte(bytes, 3) >> 4 & 1;
    record.nSlave = Byte(bytes, 4);
    for (int i = 0; i < 32; ++i)
        record.usSummer[i] = Word(bytes, 5 + 2 * i);
    return record;
}

// Needs 11 bytes: number, fade word, loops, jump, auto-jump flag, steps word, repeat word and
// weekday bits.
CVirtualInterface::SaSceneRecord CVirtualInterface::SaScene(int number) const
{
    SaSceneRecord record;
    const QByteArray bytes = StandAloneRecord(0x50, 0, number);
    if (bytes.size() < 11)
        return record;
    record.bWritten = true;
    record.nNumber = Byte(bytes, 0);
    record.nFade = Word(bytes, 1);
    record.nLoops = Byte(bytes, 3);
    record.nJump = Byte(bytes, 4);
    record.bAutoJump = Byte(bytes, 5) != 0;
    record.nSteps = Word(bytes, 6);
    record.usRepeat = Word(bytes, 8);
    record.ucWeekDays = uchar(Byte(bytes, 10));
    return record;
}

CVirtualInterface::SaTriggerRecord CVirtualInterface::SaTrigger(int number) const
{
    SaTriggerRecord record;
    const QByteArray bytes = StandAloneRecord(0x60, 0, number);
    if (bytes.size() < 12)
        return record;
    record.bWritten = true;
    // Button and contact share byte 0 as nibbles, each stored one higher, so a zero nibble reads
    // as -1.
    record.nButton = (Byte(bytes, 0) >> 4) - 1;
    record.nContact = (Byte(bytes, 0) & 0x0F) - 1;
    record.nInChan = Byte(bytes, 1);
    record.nInLevel = Byte(bytes, 2);
    record.nRemote = Byte(bytes, 3);
    record.usStartDate = Word(bytes, 4);
    record.usStartTime = Word(bytes, 6);
    record.usEndDate = Word(bytes, 8);
    record.usEndTime = Word(bytes, 10);
    return record;
}

// Takes a 0-based slot; the record is keyed by slot + 1 because HandleStandAlone keys steps by the
// frame's 1-based port.
CVirtualInterface::SaStepRecord CVirtualInterface::SaStep(int slot, int scene, int step) const
{
    SaStepRecord record;
    const QByteArray bytes = StandAloneRecord(0x70, slot + 1, scene, step);
    if (bytes.size() < 4)
        return record;
    record.bWritten = true;
    record.nFade = Word(bytes, 0);
    record.nHold = Word(bytes, 2);
    record.levels = bytes.mid(4);
    return record;
}

// Locks itself because ClockBytes does not; it reports the running clock, not the bytes last
// written.
CVirtualInterface::SaClockRecord CVirtualInterface::SaClock() const
{
    Lock lock(m_mutex);
    const QByteArray bytes = ClockBytes();
    SaClockRecord record;
    record.usDate = Word(bytes, 0);
    record.ucDay = uchar(Byte(bytes, 2));
    record.usTime = Word(bytes, 3);
    return record;
}

QList<QPair<int, int>> CVirtualInterface::Sa16BitsPairs() const
{
    QList<QPair<int, int>> pairs;
    const QByteArray bytes = StandAloneRecord(0x40);
    // Entries are 4 bytes, two big-endian words each; a coarse word of 0 ends the list and a
    // trailing partial entry is ignored.
    for (int i = 0; i + 3 < bytes.size(); i += 4)
    {
        const int coarse = Word(bytes, i);
        if (coarse == 0)
            break;
        pairs.append({coarse, Word(bytes, i + 2)});
    }
    return pairs;
}
