#include "files/gtfile.h"

#include "base/gtkeys.h"
#include "base/gtsavefile.h"
#include "files/xmlreader.h"
#include "files/xmltextwriter.h"

#include <QIODevice>
#include <QStringView>
#include <QThread>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

namespace
{
// The tags and messages of the file format.
const QString RootTag = QStringLiteral("GTFile");
const QString VersionAttribute = QStringLiteral("Version");

QString ParseError(int line, int column, const QString& message)
{
    return QString("Parse error at line %1, column %2:\n%3.").arg(line).arg(column).arg(message);
}

QString TooLarge()
{
    return QString("the document is larger than %1 bytes").arg(CGTFile::MaxDocumentBytes);
}

// What went wrong before the text could be parsed: the kind for the caller's message, the words for
// the codec's own error text.
struct CProblem
{
    CGTFile::ReadProblem kind = CGTFile::ReadOk;
    QString text;

    bool Set(CGTFile::ReadProblem k, const QString& t)
    {
        kind = k;
        text = t;
        return false;
    }
};

// Reads the device to its end, refusing more than `cap` bytes.
bool ReadAll(QIODevice* device, qint64 cap, QByteArray& out, CProblem& problem)
{
    out.clear();
    if (!device || !device->isReadable())
        return problem.Set(CGTFile::ReadUnreadable, "the file cannot be read");
    if (!device->isSequential())
    {
        const qint64 left = device->size() - device->pos();
        if (left > cap)
            return problem.Set(CGTFile::ReadTooLarge, TooLarge());
        out.reserve(left);
    }
    char chunk[65536];
    for (;;)
    {
        const qint64 got = device->read(chunk, sizeof chunk);
        if (got < 0)
            return problem.Set(CGTFile::ReadUnreadable,
                               QString("the file cannot be read (%1)").arg(device->errorString()));
        if (got == 0)
            return true;
        if (out.size() + got > cap)
            return problem.Set(CGTFile::ReadTooLarge, TooLarge());
        out.append(chunk, got);
    }
}

// Whether the two bytes open a zlib stream as deflate writes it (RFC 1950): method 8, a window of at
// most 32 KB, and a check value that makes the pair a multiple of 31.
bool IsZlibHeader(uchar cmf, uchar flg)
{
    return (cmf & 0x0F) == 8 && (cmf >> 4) <= 7 && ((cmf << 8) | flg) % 31 == 0;
}

// Inflates what qCompress made: a 4-byte big-endian length, then a zlib stream. Bytes after the
// end of the stream are ignored, as qUncompress does. Unlike qUncompress, a damaged length
// allocates nothing up front and the output may not grow past MaxDocumentBytes, so a crafted
// file cannot take the memory. Data that does not even start as such a stream is no file of ours;
// a stream that stops early is cut off.
bool Uncompress(const QByteArray& data, QByteArray& out, CProblem& problem)
{
    out.clear();
    const auto* b = reinterpret_cast<const uchar*>(data.constData());
    // qCompress of nothing is a zero length alone (a level text pads it with zero bytes).
    if (data.size() >= 4 && qFromBigEndian<quint32>(b) == 0 &&
        std::all_of(data.cbegin() + 4, data.cend(), [](char c) { return c == 0; }))
        return true;
    if (data.isEmpty())
        return problem.Set(CGTFile::ReadNotOurs, "the file is empty");
    if (data.size() < 6 || !IsZlibHeader(b[4], b[5]))
        return problem.Set(CGTFile::ReadNotOurs, "the file does not hold compressed data");
    const quint32 declared = qFromBigEndian<quint32>(b);
    if (declared > CGTFile::MaxDocumentBytes)
        return problem.Set(CGTFile::ReadDamaged,
                           QString("the compressed data declares %1 bytes, more than the limit of %2 "
                                   "bytes; the file is damaged")
                               .arg(declared)
                               .arg(CGTFile::MaxDocumentBytes));
    z_stream zs = {};
    if (inflateInit(&zs) != Z_OK)
        return problem.Set(CGTFile::ReadDamaged, "the compressed data is damaged");
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData() + 4));
    zs.avail_in = uInt(data.size() - 4);
    const qsizetype limit = CGTFile::MaxDocumentBytes + 1; // one more byte tells "too large"
    qsizetype produced = 0;
    out.resize(qBound(qsizetype(1), qsizetype(declared), qsizetype(1) << 20));
    for (;;)
    {
        if (produced == out.size())
        {
            if (out.size() >= limit)
            {
                inflateEnd(&zs);
                out.clear();
                return problem.Set(CGTFile::ReadTooLarge, TooLarge());
            }
            out.resize(qMin<qsizetype>(out.size() * 2, limit));
        }
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        zs.avail_out = uInt(out.size() - produced);
        const int result = inflate(&zs, Z_NO_FLUSH);
        produced = out.size() - zs.avail_out;
        if (result == Z_STREAM_END)
            break;
        if (result == Z_OK || (result == Z_BUF_ERROR && zs.avail_out == 0))
            continue;
        // Out of input with room left for output: the stream stops before its end.
        const bool cut = result == Z_BUF_ERROR && zs.avail_in == 0;
        inflateEnd(&zs);
        out.clear();
        return cut ? problem.Set(CGTFile::ReadCutOff, "the compressed data is cut off")
                   : problem.Set(CGTFile::ReadDamaged, "the compressed data is damaged");
    }
    inflateEnd(&zs);
    if (produced > CGTFile::MaxDocumentBytes)
    {
        out.clear();
        return problem.Set(CGTFile::ReadTooLarge, TooLarge());
    }
    out.resize(produced);
    return true;
}

// qCompress at the default level, byte for byte, through one deflate stream kept per thread. A show
// writes one compressed level buffer per step; a fresh stream each time (a quarter megabyte of state,
// allocated and cleared) had the allocator hand memory back to the system and fault it in again at
// every step, which made large saves many times slower.
class CLevelCompressor
{
public:
    CLevelCompressor() { m_ok = deflateInit(&m_stream, Z_DEFAULT_COMPRESSION) == Z_OK; }
    ~CLevelCompressor()
    {
        if (m_ok)
            deflateEnd(&m_stream);
    }
    CLevelCompressor(const CLevelCompressor&) = delete;
    CLevelCompressor& operator=(const CLevelCompressor&) = delete;

    QByteArray Compress(const QByteArray& data)
    {
        // qCompress gives a zero length alone for nothing; anything out of the ordinary goes to it.
        if (data.isEmpty() || !m_ok || data.size() > MaxStreamInput || deflateReset(&m_stream) != Z_OK)
            return qCompress(data);
        const uLong bound = deflateBound(&m_stream, uLong(data.size()));
        QByteArray out(qsizetype(4 + bound), Qt::Uninitialized);
        qToBigEndian<quint32>(quint32(data.size()), out.data());
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
        m_stream.avail_in = uInt(data.size());
        m_stream.next_out = reinterpret_cast<Bytef*>(out.data() + 4);
        m_stream.avail_out = uInt(bound);
        if (deflate(&m_stream, Z_FINISH) != Z_STREAM_END)
            return qCompress(data);
        out.resize(qsizetype(4 + m_stream.total_out));
        return out;
    }

private:
    static constexpr qsizetype MaxStreamInput = qsizetype(1) << 30;
    z_stream m_stream = {};
    bool m_ok = false;
};

std::atomic<int> g_nWriterThreads{0};

int WriterThreadCount()
{
    static const int processors = qMax(1, QThread::idealThreadCount());
    const int wanted = g_nWriterThreads.load();
    return wanted > 0 ? wanted : processors;
}

// The writers' helper threads, made on first use and kept for the life of the program with their
// compression state. Plain threads and standard locks hand the work over, so that a thread checker
// follows every hand-over. One job runs at a time: a second caller meanwhile (another thread, or work
// that itself asks for helpers) does its work alone.
class CWriterPool
{
public:
    static CWriterPool& Instance()
    {
        // Never destroyed: its threads wait on it until the process ends.
        static CWriterPool* pool = new CWriterPool;
        return *pool;
    }

    void Run(int count, int threads, const std::function<void(int)>& work)
    {
        const int helpers = qMin(threads, count) - 1;
        bool idle = false;
        if (helpers <= 0 || !m_active.compare_exchange_strong(idle, true))
        {
            for (int i = 0; i < count; ++i)
                work(i);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // A thread the system refuses leaves its share to the others.
            try
            {
                for (; m_threads < helpers; ++m_threads)
                    std::thread(&CWriterPool::Serve, this).detach();
            }
            catch (const std::system_error&)
            {
            }
            m_work = &work;
            m_count = count;
            m_next = 0;
            m_wanted = helpers;
            ++m_job;
        }
        m_wake.notify_all();
        Take(work, count);
        std::unique_lock<std::mutex> lock(m_mutex);
        // Every item is taken: helpers that have not woken yet have nothing left to join.
        m_wanted = 0;
        m_done.wait(lock, [this] { return m_running == 0; });
        m_work = nullptr;
        lock.unlock();
        m_active = false;
    }

private:
    void Take(const std::function<void(int)>& work, int count)
    {
        for (int i = m_next++; i < count; i = m_next++)
            work(i);
    }

    void Serve()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        quint64 seen = m_job;
        for (;;)
        {
            m_wake.wait(lock, [&] { return m_job != seen; });
            seen = m_job;
            if (m_wanted == 0)
                continue;
            --m_wanted;
            ++m_running;
            const std::function<void(int)>& work = *m_work;
            const int count = m_count;
            lock.unlock();
            Take(work, count);
            lock.lock();
            if (--m_running == 0)
                m_done.notify_one();
        }
    }

    std::atomic<bool> m_active{false};
    std::atomic<int> m_next{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    // Under m_mutex.
    const std::function<void(int)>* m_work = nullptr;
    int m_count = 0;
    int m_threads = 0;
    int m_wanted = 0;
    int m_running = 0;
    quint64 m_job = 0;
};

// Runs work(0) .. work(count - 1) on up to `threads` threads, the calling one among them, and
// returns when all are done.
void RunParallel(int count, int threads, const std::function<void(int)>& work)
{
    CWriterPool::Instance().Run(count, threads, work);
}

QByteArray Utf16Bytes(const QString& text)
{
    QByteArray bytes(2 + 2 * text.size(), Qt::Uninitialized);
    bytes[0] = char(0xFF);
    bytes[1] = char(0xFE);
    qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data() + 2);
    return bytes;
}

// The level of the pieces deflated on several threads, and the level bits of their zlib header. Level 1
// would take about half the time for a file a third larger (the text is mostly compressed level
// texts); spread over the threads, the default level keeps the save well within its time.
constexpr int PieceLevel = Z_DEFAULT_COMPRESSION;
constexpr uchar PieceHeaderLevel = 0x9C;
// A thread keeps the room of its piece text up to this many units (8 MB) for the next piece.
constexpr qsizetype PieceTextKeep = qsizetype(4) << 20;

// One piece of a zlib stream deflated in pieces (as parallel gzip tools do): raw deflate data that
// ends on a byte boundary with an empty stored block, or with the final block for the last piece,
// and the Adler-32 of its input. The pieces joined behind a zlib header, followed by the combined
// Adler-32, make one standard stream.
struct CDeflatedPiece
{
    QByteArray data;
    uLong adler = 1;
    qint64 length = 0;
    bool ok = false;
};

bool DeflateInto(z_stream& zs, QByteArray& out, const void* input, qint64 length, int flush)
{
    const Bytef* next = static_cast<const Bytef*>(input);
    for (;;)
    {
        // zlib counts in 32 bits: very long input goes in slices.
        const uInt slice = uInt(qMin<qint64>(length, qint64(1) << 30));
        const bool lastSlice = slice == length;
        zs.next_in = const_cast<Bytef*>(next);
        zs.avail_in = slice;
        const int mode = lastSlice ? flush : Z_NO_FLUSH;
        do
        {
            if (out.capacity() - out.size() < 64)
                out.reserve(out.size() * 2 + 1024);
            const qsizetype before = out.size();
            const qsizetype room = out.capacity() - before;
            out.resize(out.capacity());
            zs.next_out = reinterpret_cast<Bytef*>(out.data() + before);
            zs.avail_out = uInt(room);
            const int result = deflate(&zs, mode);
            out.resize(before + (room - zs.avail_out));
            if (result == Z_STREAM_ERROR)
                return false;
            if (result == Z_STREAM_END)
                return true;
        } while (zs.avail_in > 0 || zs.avail_out == 0);
        next += slice;
        length -= slice;
        if (lastSlice)
            return true;
    }
}

// UTF-16 text, low byte first, deflated as one piece; the first piece carries the byte-order mark.
CDeflatedPiece DeflatePiece(const QString& text, bool first, bool last)
{
    CDeflatedPiece piece;
    QByteArray little;
    const void* bytes = text.utf16();
    const qint64 length = qint64(text.size()) * 2;
    if constexpr (Q_BYTE_ORDER != Q_LITTLE_ENDIAN)
    {
        little.resize(length);
        qToLittleEndian<quint16>(text.utf16(), text.size(), little.data());
        bytes = little.constData();
    }
    // One raw deflate state per thread, kept: a fresh one (a quarter megabyte) per piece costs more
    // in faulting its memory in than the piece in compressing.
    struct CRawDeflate
    {
        z_stream zs = {};
        bool ok = deflateInit2(&zs, PieceLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
        ~CRawDeflate()
        {
            if (ok)
                deflateEnd(&zs);
        }
    };
    thread_local CRawDeflate state;
    z_stream& zs = state.zs;
    if (!state.ok || deflateReset(&zs) != Z_OK)
        return piece;
    piece.data.reserve(qsizetype(deflateBound(&zs, uLong(qMin<qint64>(length, 1 << 30)))) + 64);
    static const uchar bom[2] = {0xFF, 0xFE};
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    bool ok = true;
    if (first)
    {
        ok = DeflateInto(zs, piece.data, bom, 2, Z_NO_FLUSH);
        piece.adler = adler32(piece.adler, bom, 2);
        piece.length = 2;
    }
    ok = ok && DeflateInto(zs, piece.data, bytes, length, flush);
    for (qint64 done = 0; done < length;)
    {
        const uInt slice = uInt(qMin<qint64>(length - done, qint64(1) << 30));
        piece.adler = adler32(piece.adler, static_cast<const Bytef*>(bytes) + done, slice);
        done += slice;
    }
    piece.length += length;
    piece.ok = ok;
    return piece;
}

// The pieces made and deflated on several threads and joined into qCompress's layout (4-byte
// big-endian length, then one zlib stream); empty when zlib fails or the text is too large to read.
QByteArray ZipPieces(int count, const std::function<void(int, QString&)>& piece, int threads)
{
    std::vector<CDeflatedPiece> pieces(static_cast<size_t>(count));
    RunParallel(count, threads,
                [&](int i)
                {
                    // Kept per thread: a piece's text is large enough for every fresh one to be
                    // mapped and faulted in anew.
                    thread_local QString text;
                    text.resize(0);
                    piece(i, text);
                    pieces[size_t(i)] = DeflatePiece(text, i == 0, i == count - 1);
                    if (text.capacity() > PieceTextKeep)
                        text = QString();
                });
    qint64 total = 0;
    qsizetype size = 4 + 2 + 4;
    for (const CDeflatedPiece& p : pieces)
    {
        if (!p.ok)
            return QByteArray();
        total += p.length;
        size += p.data.size();
    }
    if (total > CGTFile::MaxDocumentBytes)
        return QByteArray();
    QByteArray out;
    out.reserve(size);
    char length[4];
    qToBigEndian<quint32>(quint32(total), length);
    out.append(length, 4);
    // Deflate with a 32 KB window; the level bits tell the pieces' level, and the check bits make the
    // header a multiple of 31.
    out.append(char(0x78));
    out.append(char(PieceHeaderLevel));
    uLong adler = pieces[0].adler;
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        out.append(pieces[i].data);
        if (i > 0)
            adler = adler32_combine(adler, pieces[i].adler, z_off_t(pieces[i].length));
    }
    char check[4];
    qToBigEndian<quint32>(quint32(adler), check);
    out.append(check, 4);
    return out;
}

// Document bytes to text: UTF-16 by its byte-order mark (every unit kept, even NUL and lone
// surrogates; an odd last byte is dropped), UTF-8 otherwise.
QString DecodeText(const QByteArray& bytes)
{
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF)))
    {
        const bool little = b[0] == 0xFF;
        QString text((n - 2) / 2, Qt::Uninitialized);
        char16_t* units = reinterpret_cast<char16_t*>(text.data());
        for (qsizetype i = 0; i < text.size(); ++i)
        {
            const uchar lo = little ? b[2 + 2 * i] : b[3 + 2 * i];
            const uchar hi = little ? b[3 + 2 * i] : b[2 + 2 * i];
            units[i] = char16_t(lo | (hi << 8));
        }
        return text;
    }
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return QString::fromUtf8(bytes.constData() + 3, n - 3);
    return QString::fromUtf8(bytes);
}

// Hex text to bytes, two digits per byte from the start, upper or lower case; anything that is not
// a digit (line breaks) is skipped and an odd last digit dropped. QByteArray::fromHex pairs digits
// from the end, which would garble a whole file for one digit too many.
QByteArray FromHex(const QByteArray& hex)
{
    QByteArray bytes(hex.size() / 2, Qt::Uninitialized);
    qsizetype n = 0;
    int high = -1;
    for (char c : hex)
    {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            continue;
        if (high < 0)
            high = d;
        else
        {
            bytes[n++] = char(high << 4 | d);
            high = -1;
        }
    }
    bytes.resize(n);
    return bytes;
}

// Decimal text as the files hold it; 0 when it is not a whole number of the width.
qint32 ToInt32(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    return ok ? v : 0;
}

qint64 ToInt64(const QString& text)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok, 10);
    return ok ? v : 0;
}
} // namespace

QByteArray CGTFile::ZipUtf16(int count, const std::function<void(int, QString&)>& piece)
{
    const int threads = WriterThreadCount();
    if (threads > 1 && count > 1)
    {
        const QByteArray zipped = ZipPieces(count, piece, threads);
        if (!zipped.isEmpty())
            return zipped;
    }
    QString text;
    for (int i = 0; i < count; ++i)
        piece(i, text);
    // No reader would open it again: refused, like the pieces above.
    if (2 + 2 * qint64(text.size()) > MaxDocumentBytes)
        return QByteArray();
    return qCompress(Utf16Bytes(text));
}

CGTFile::CGTFile(const QString& version) : strVersion(version) {}

CGTFile::~CGTFile() = default;

void CGTFile::ResetElements()
{
    curElement = memElement = rootElement = nullptr;
    profileElement = propertiesElement = beamsElement = beamElement = nullptr;
    modesElement = modeElement = channelElement = rangesElement = presetsElement = nullptr;
}

void CGTFile::Init()
{
    m_pendingLevels.clear();
    ResetElements();
    rootElement = curElement = domDocument.setRoot(RootTag);
    rootElement->setAttribute(VersionAttribute, strVersion);
}

QByteArray CGTFile::Encode(gtFileType type) const
{
    CompleteLevels();
    switch (type)
    {
    case gtFileShifted:
    {
        QByteArray bytes = domDocument.toString(4).toUtf8();
        const quint8 offset = GTKeys::ShiftOffset();
        for (char& c : bytes)
            c = char(quint8(c) + offset);
        return bytes;
    }
    case gtFileHexUtf16:
        return Utf16Bytes(domDocument.toString(1)).toHex();
    case gtFileZipUtf16:
    {
        const std::vector<std::function<QString()>> texts =
            domDocument.toStringPieces(1, WriterThreadCount() * 4);
        return ZipUtf16(int(texts.size()),
                        [&texts](int i, QString& text) { text.append(texts[size_t(i)]()); });
    }
    case gtFileXml:
    default:
        return domDocument.toString(4).toUtf8();
    }
}

bool CGTFile::Write(QIODevice* device, gtFileType type)
{
    if (!device || !device->isWritable())
        return false;
    // Empty when the document could not be encoded (too large to read back, or zlib failed).
    const QByteArray bytes = Encode(type);
    return !bytes.isEmpty() && device->write(bytes) == bytes.size();
}

bool CGTFile::WriteFile(const QString& path, gtFileType type)
{
    return GTSaveFile(path, [this, type](QIODevice* device) { return Write(device, type); });
}

bool CGTFile::Read(QIODevice* device, gtFileType type, QString& error)
{
    m_pendingLevels.clear();
    ResetElements();
    domDocument.clear();
    nReadProblem = ReadOk;
    nReadErrorLine = 0;
    // A failed read leaves nothing to walk: the document is empty again.
    auto fail = [this, &error](ReadProblem kind, const QString& text)
    {
        ResetElements();
        domDocument.clear();
        nReadProblem = kind;
        error = text;
        return false;
    };

    // Hex text takes two digits per byte, with room for line breaks.
    const qint64 cap = type == gtFileHexUtf16 ? MaxDocumentBytes * 5 / 2 : MaxDocumentBytes;
    QByteArray raw;
    CProblem problem;
    if (!ReadAll(device, cap, raw, problem))
        return fail(problem.kind, ParseError(0, 0, problem.text));
    QByteArray bytes;
    switch (type)
    {
    case gtFileHexUtf16:
        bytes = FromHex(raw);
        break;
    case gtFileZipUtf16:
        if (!Uncompress(raw, bytes, problem))
            return fail(problem.kind, ParseError(0, 0, problem.text));
        break;
    case gtFileShifted:
    {
        bytes = std::move(raw);
        const quint8 offset = GTKeys::ShiftOffset();
        for (char& c : bytes)
            c = char(quint8(c) - offset);
        break;
    }
    case gtFileXml:
    default:
        bytes = std::move(raw);
        break;
    }
    raw.clear();
    if (bytes.size() > MaxDocumentBytes)
        return fail(ReadTooLarge, ParseError(0, 0, TooLarge()));

    QString text = DecodeText(bytes);
    bytes = QByteArray(); // a large show need not be held three times over
    QString message;
    int line = 0, column = 0;
    qsizetype offset = 0;
    if (!domDocument.setContent(text, &message, &line, &column, &offset))
    {
        nReadErrorLine = line;
        // A document of ours opens with its root element; text that does not is some other file.
        const auto first = std::find_if(text.cbegin(), text.cend(),
                                        [](QChar c) { return !c.isSpace() && c != QChar(0xFEFF); });
        const ReadProblem kind = first == text.cend() || *first != u'<' ? ReadNotOurs
                                 : offset >= text.size()                ? ReadCutOff
                                                                        : ReadDamaged;
        return fail(kind, ParseError(line, column, message));
    }
    rootElement = curElement = domDocument.root();
    if (rootElement->tag() != RootTag)
        return fail(ReadNotOurs, "The file is not a VK file.");
    const QString* version = rootElement->attribute(VersionAttribute);
    if (version && *version != strVersion)
        return fail(ReadBadVersion, QString("Bad version, open only %1.").arg(strVersion));
    return true;
}

bool CGTFile::SeekTo(CXmlElement* element)
{
    if (!element)
        return false;
    curElement = element;
    return true;
}

bool CGTFile::Seek(const QString& tag, int n)
{
    if (!curElement)
        return false;
    if (tag == QLatin1String(".."))
        return SeekTo(curElement->parent());
    return SeekTo(curElement->childAt(tag, qMax(n, 0)));
}

bool CGTFile::SeekNext(const QString& tag)
{
    return curElement && SeekTo(curElement->nextSibling(tag));
}

CXmlElement* CGTFile::AddNode(CXmlElement* parent, const QString& tag)
{
    if (!parent)
        return nullptr;
    curElement = parent->appendChild(tag);
    return curElement;
}

const QString* CGTFile::Attribute(const QString& name) const
{
    return curElement ? curElement->attribute(name) : nullptr;
}

void CGTFile::AddParam(const QString& name, const QString& value)
{
    if (curElement)
        curElement->setAttribute(name, value);
}

void CGTFile::AddParam(const QString& name, const char* value)
{
    AddParam(name, QString::fromUtf8(value));
}

void CGTFile::AddParam(const QString& name, uchar value)
{
    AddParam(name, QString::number(uint(value)));
}

void CGTFile::AddParam(const QString& name, bool value)
{
    AddParam(name, QString(value ? u'1' : u'0'));
}

void CGTFile::AddParam(const QString& name, int value)
{
    AddParam(name, QString::number(value));
}

void CGTFile::AddParam(const QString& name, long value)
{
    AddParam(name, qint64(value));
}

void CGTFile::AddParam(const QString& name, qint64 value)
{
    // The files hold 32-bit numbers: the low half, taken as signed.
    AddParam(name, QString::number(qint32(quint32(quint64(value) & 0xFFFFFFFFu))));
}

void CGTFile::AddParam(const QString& name, const QColor& value)
{
    AddParam(name, colorValue(value));
}

bool CGTFile::GetParam(const QString& name, QString& value)
{
    const QString* text = Attribute(name);
    if (!text)
        return false;
    value = *text;
    return true;
}

bool CGTFile::GetParam(const QString& name, int& value)
{
    const QString* text = Attribute(name);
    if (!text)
        return false;
    value = ToInt32(*text);
    return true;
}

bool CGTFile::GetParam(const QString& name, long& value)
{
    const QString* text = Attribute(name);
    if (!text)
        return false;
    value = long(ToInt64(*text));
    return true;
}

bool CGTFile::GetParam(const QString& name, qint64& value)
{
    const QString* text = Attribute(name);
    if (!text)
        return false;
    value = ToInt64(*text);
    return true;
}

bool CGTFile::GetParam(const QString& name, uchar& value)
{
    const QString* text = Attribute(name);
    if (!text)
        return false;
    value = uchar(ToInt32(*text) & 0xFF);
    return true;
}

bool CGTFile::GetParam(const QString& name, bool& value)
{
    const QString* text = Attribute(name);
    if (!text)
        return false;
    value = ToInt32(*text) != 0;
    return true;
}

bool CGTFile::GetParam(const QString& name, QColor& value)
{
    const QString* text = Attribute(name);
    if (!text)
        return false;
    value = colorFromValue(ToInt32(*text));
    return true;
}

int CGTFile::colorValue(const QColor& color)
{
    return color.red() + color.green() * 256 + color.blue() * 65536;
}

QColor CGTFile::colorFromValue(int value)
{
    return QColor(value & 255, (value >> 8) & 255, (value >> 16) & 255, 255);
}

void CGTFile::WriteMatrix(int sizeX, int sizeY)
{
    if (!AddNode(curElement, QStringLiteral("GTMatrix")))
        return;
    AddParam(QStringLiteral("GTMatrixSizeX"), sizeX);
    AddParam(QStringLiteral("GTMatrixSizeY"), sizeY);
}

void CGTFile::WriteBoolBuffer(const bool* flags, QString& text)
{
    text.clear();
    text.reserve(512);
    for (int i = 0; i < 512; ++i)
        text.append(flags[i] ? u'1' : u'0');
}

void CGTFile::ReadBoolBuffer(bool* flags, const QString& text)
{
    const qsizetype n = qMin<qsizetype>(text.size(), 512);
    for (qsizetype i = 0; i < n; ++i)
        flags[i] = text.at(i) == u'1';
}

void CGTFile::WriteDmxBuffer(const QByteArray& levels, QString& text)
{
    text.clear();
    text.reserve(levels.size() * 3);
    for (char c : levels)
        text.append(QString::number(uint(uchar(c))).rightJustified(3, u'0'));
}

void CGTFile::ReadDmxBuffer(QByteArray& levels, const QString& text)
{
    const qsizetype n = text.size() / 3;
    levels.resize(n);
    for (qsizetype i = 0; i < n; ++i)
    {
        bool ok = false;
        const int v = QStringView(text).mid(3 * i, 3).toInt(&ok, 10);
        levels[i] = char(ok ? v & 0xFF : 0);
    }
}

void CGTFile::WriteIntBuffer(const QList<int>& values, QString& text)
{
    text.resize(0); // keeps the room of a text used again
    text.reserve(values.size() * 12);
    for (qsizetype i = 0; i < values.size(); ++i)
    {
        if (i)
            text.append(u'|');
        CXmlTextWriter::AppendNumber(text, values[i]);
    }
}

void CGTFile::ReadIntBuffer(QList<int>& values, const QString& text)
{
    values.clear();
    for (const QStringView part : QStringView(text).split(u'|'))
    {
        bool ok = false;
        const int v = part.toInt(&ok, 10);
        values.append(ok ? v : 0);
    }
}

void CGTFile::WriteCompressedDmxBuffer(const QByteArray& levels, QString& text)
{
    thread_local CLevelCompressor compressor;
    const QByteArray packed = compressor.Compress(levels);
    const auto* b = reinterpret_cast<const uchar*>(packed.constData());
    const qsizetype n = packed.size();
    text.resize(n / 2 + 1); // every unit written below; the room of a text used again is kept
    char16_t* units = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < n / 2; ++i)
        units[i] = char16_t(b[2 * i] | (b[2 * i + 1] << 8));
    // The odd last byte, or a closing U+0000.
    units[n / 2] = char16_t(n % 2 ? b[n - 1] : 0);
}

void CGTFile::SetWriterThreads(int threads)
{
    g_nWriterThreads = qMax(0, threads);
}

int CGTFile::WriterThreads()
{
    return WriterThreadCount();
}

void CGTFile::AddCompressedLevels(const QString& name, const QByteArray& levels)
{
    if (!curElement)
        return;
    if (WriterThreadCount() <= 1)
    {
        QString text;
        WriteCompressedDmxBuffer(levels, text);
        curElement->setAttribute(name, text);
        return;
    }
    // In its place among the attributes now, its text later.
    curElement->setAttribute(name, QString());
    m_pendingLevels.push_back({curElement, name, levels});
}

void CGTFile::CompleteLevels() const
{
    if (m_pendingLevels.empty())
        return;
    std::vector<QString> texts(m_pendingLevels.size());
    RunParallel(int(m_pendingLevels.size()), WriterThreadCount(),
                [this, &texts](int i)
                { WriteCompressedDmxBuffer(m_pendingLevels[size_t(i)].levels, texts[size_t(i)]); });
    for (size_t i = 0; i < texts.size(); ++i)
        m_pendingLevels[i].element->setAttribute(m_pendingLevels[i].name, texts[i]);
    m_pendingLevels.clear();
}

bool CGTFile::ReadCompressedDmxBuffer(QByteArray& levels, const QString& text)
{
    QByteArray packed(2 * text.size() + 1, Qt::Uninitialized);
    qToLittleEndian<quint16>(text.utf16(), text.size(), packed.data());
    packed[packed.size() - 1] = 0;
    CProblem problem;
    return Uncompress(packed, levels, problem);
}
