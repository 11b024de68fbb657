#include "effects/videodecoder/reader.h"

#include "effects/videodecoder/videotime.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Only these containers are opened: a playlist, a concatenation list or a manifest (HLS, DASH,
// ffconcat and the like) would make the decoder open other files than the one chosen.
constexpr char AllowedFormats[] = "avi,mov,matroska,asf,flv,mpeg,mpegts,ogg,dv";
// How much is read ahead of the decoding: enough for a burst of large packets (a key frame of a
// large picture), little enough that a move drops little.
constexpr int64_t MaxQueuedBytes = 16 << 20;
constexpr size_t MaxQueuedPackets = 64;
// The demuxer's buffer of the file's bytes, each read filling it.
constexpr int IoBufferBytes = 32 << 10;
// How soon a read that gave nothing is tried again.
constexpr int RetryMs = 10;

// The length the index spans, from its first entry to the end of its last (the packets' own times,
// which a header written before the recording stopped does not cut short); the last is taken to
// last a picture's time, or the entries' mean spacing where that is shorter (an index of key frames
// alone). An entry far after the one before and past the header's duration is no picture of the
// file (a damaged timestamp), and the span ends before it, as the stream does; an index of a single
// entry spans nothing.
int64_t IndexMs(std::vector<int64_t> timestamps, const CStreamInfo& info)
{
    if (timestamps.size() < 2 || !info.bTimed)
        return 0;
    std::sort(timestamps.begin(), timestamps.end());
    int64_t last = 0;
    int64_t spaces = 0;
    for (size_t i = 1; i < timestamps.size(); ++i)
    {
        const int64_t ms = VideoTime::SpanMs(timestamps[i], timestamps[0], info.timeBase);
        if (ms > last + VideoTime::MaxHoldMs && ms > info.nDurationMs + VideoTime::EndMarginMs)
            break;
        last = ms;
        ++spaces;
    }
    if (spaces == 0 || last == 0)
        return 0;
    return std::min(last + std::min(info.nFrameMs, last / spaces), VideoTime::MaxMs);
}
} // namespace

std::optional<int64_t> CStreamInfo::KeyFrameAtOrBefore(int64_t ts) const
{
    const auto after = std::upper_bound(keyFrames.begin(), keyFrames.end(), ts);
    if (after == keyFrames.begin())
        return std::nullopt;
    return *(after - 1);
}

CReader::CReader(CCallWatch& watch, std::function<void()> wake) : m_watch(watch), m_wake(std::move(wake)) {}

CReader::~CReader()
{
    m_bAbort = true;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
    }
    m_readerWake.notify_all();
    m_takerWake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    DropQueued();
    avformat_close_input(&m_pFormat);
    if (m_pIo)
        av_freep(&m_pIo->buffer);
    avio_context_free(&m_pIo);
    if (m_nFd >= 0)
        ::close(m_nFd);
}

void CReader::Start(const std::string& path)
{
    m_thread = std::thread(&CReader::Run, this, path);
}

void CReader::Seek(int serial, int64_t ts, eMove to)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_request = CRequest{serial, ts, to, false};
        m_nWanted = serial;
        m_bRequest = true;
        DropQueued();
    }
    m_readerWake.notify_all();
    m_takerWake.notify_all();
}

void CReader::Park(int serial)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (serial != m_nWanted)
            return;
        // The move for that serial, not taken yet (the reading was held up meanwhile), goes first;
        // then nothing more is read for it.
        if (m_request)
        {
            m_request->bParkAfter = true;
            return;
        }
        m_request = CRequest{serial, 0, eMove::KeyFrame, true};
        m_bRequest = true;
    }
    m_readerWake.notify_all();
}

CReader::eTake CReader::Take(AVPacket** packet, int* serial, const std::function<bool()>& giveUp, int pollMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        if (m_bAbort)
            return eTake::Closing;
        if (!m_packets.empty())
        {
            const CQueued queued = m_packets.front();
            m_packets.pop_front();
            if (queued.pPacket)
                m_nQueuedBytes -= queued.pPacket->size;
            *packet = queued.pPacket;
            *serial = queued.nSerial;
            lock.unlock();
            m_readerWake.notify_all();
            return eTake::Packet;
        }
        if (giveUp())
            return eTake::GaveUp;
        if (pollMs > 0)
            m_takerWake.wait_for(lock, std::chrono::milliseconds(pollMs));
        else
            m_takerWake.wait(lock);
    }
}

void CReader::WakeTaker()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
    }
    m_takerWake.notify_all();
}

void CReader::Run(std::string path)
{
    m_watch.Attach();
    AVPacket* packet = av_packet_alloc();
    const bool opened = packet && Open(path);
    if (!opened)
    {
        av_packet_free(&packet);
        m_state = eOpen::Failed;
        m_wake();
        return;
    }
    m_state = eOpen::Open;
    m_wake();
    int serial = 0;
    // At the end of what can be read, or parked: nothing is read until the next move.
    bool idle = false;
    for (;;)
    {
        std::optional<CRequest> request;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_readerWake.wait(lock, [&] { return m_bAbort || m_request || (!idle && !Full()); });
            if (m_bAbort)
                break;
            request.swap(m_request);
            m_bRequest = false;
        }
        if (request)
        {
            serial = request->nSerial;
            idle = request->bPark || request->bParkAfter;
            if (!request->bPark)
                Move(*request);
            continue;
        }
        int read = 0;
        const int64_t bytesBefore = m_nBytes;
        {
            CCallWatch::CCall call(m_watch, serial);
            read = av_read_frame(m_pFormat, packet);
        }
        if (read < 0)
        {
            // Broken off for a request, or the end of what can be read (whatever error the demuxer
            // makes of either). A demuxer that gave up looking for its next packet in what is no
            // video but read on meanwhile (MPEG-TS in a run of zeros: EAGAIN) is asked again: the
            // last picture it still holds comes out only at the file's end.
            if (m_bRequest || m_bAbort || (read == AVERROR(EAGAIN) && m_nBytes > bytesBefore))
                continue;
            Push(nullptr, serial);
            idle = true;
            continue;
        }
        if (packet->stream_index != m_nStream)
        {
            av_packet_unref(packet);
            continue;
        }
        m_watch.DeliveredPacket();
        AVPacket* queued = av_packet_alloc();
        if (!queued)
        {
            av_packet_unref(packet);
            continue;
        }
        av_packet_move_ref(queued, packet);
        Push(queued, serial);
    }
    av_packet_free(&packet);
}

bool CReader::Open(const std::string& path)
{
    // The opening reads for the first pictures' serial.
    CCallWatch::CCall call(m_watch, 0);
    // Without waiting for a writer, should the path have become a FIFO since the editor looked.
    m_nFd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat status;
    if (m_nFd < 0 || ::fstat(m_nFd, &status) != 0 || !S_ISREG(status.st_mode) ||
        ::fcntl(m_nFd, F_SETFL, ::fcntl(m_nFd, F_GETFL) & ~O_NONBLOCK) != 0)
        return false;
    m_nSize = int64_t(status.st_size);
    m_pFormat = avformat_alloc_context();
    auto* buffer = static_cast<unsigned char*>(av_malloc(IoBufferBytes));
    if (buffer)
        m_pIo = avio_alloc_context(buffer, IoBufferBytes, 0, this, &CReader::ReadBytesOf, nullptr,
                                   &CReader::SeekBytesOf);
    if (!m_pIo)
        av_free(buffer);
    if (!m_pFormat || !m_pIo)
        return false;
    m_pFormat->pb = m_pIo;
    // Long reads, scans and moves of the file give way to a newer request at once.
    m_pFormat->interrupt_callback.callback = &CReader::Interrupted;
    m_pFormat->interrupt_callback.opaque = this;
    const std::string url = std::string("file:") + path;
    AVDictionary* options = nullptr;
    // Whatever the file holds, nothing is read but files, and nothing else is opened.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", AllowedFormats, 0);
    const int opened = avformat_open_input(&m_pFormat, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0)
        return false;
    // A container that names its video's codec and size (an AVI, say) is not probed further:
    // probing reads the start of the file ahead (and decodes pictures for codecs that need it),
    // which the first picture then waits for. What it would add, the rate and the pictures'
    // durations, comes from the container's header and its packets instead.
    const AVCodec* codec = nullptr;
    m_nStream = av_find_best_stream(m_pFormat, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    const bool described = m_nStream >= 0 && codec && m_pFormat->streams[m_nStream]->codecpar->width > 0 &&
                           m_pFormat->streams[m_nStream]->codecpar->height > 0 &&
                           !(m_pFormat->ctx_flags & AVFMTCTX_NOHEADER);
    if (!described)
    {
        if (avformat_find_stream_info(m_pFormat, nullptr) < 0)
            return false;
        m_nStream = av_find_best_stream(m_pFormat, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        if (m_nStream < 0 || !codec)
            return false;
    }
    // The other streams (sound, subtitles) are skipped by the demuxer, not read and dropped.
    for (unsigned i = 0; i < m_pFormat->nb_streams; ++i)
        if (int(i) != m_nStream)
            m_pFormat->streams[i]->discard = AVDISCARD_ALL;
    const AVStream* stream = m_pFormat->streams[m_nStream];

    auto info = std::make_unique<CStreamInfo>();
    info->pParameters = avcodec_parameters_alloc();
    if (!info->pParameters || avcodec_parameters_copy(info->pParameters, stream->codecpar) < 0)
        return false;
    info->timeBase = stream->time_base;
    info->bTimed = info->timeBase.num > 0 && info->timeBase.den > 0;
    // A stream whose every tick lasts longer than a picture may be held (a damaged rate, such as an
    // AVI's scale of 4294967295 to a rate of 1) has no two pictures less than that apart: it would
    // play a picture a minute, and is no video that can be played.
    if (info->bTimed && av_rescale_q(1, info->timeBase, AVRational{1, 1000}) > VideoTime::MaxHoldMs)
        return false;
    info->nStartTs = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    info->containerAspect = stream->sample_aspect_ratio;
    AVRational rate = av_guess_frame_rate(m_pFormat, const_cast<AVStream*>(stream), nullptr);
    if (rate.num <= 0 || rate.den <= 0)
        rate = stream->avg_frame_rate;
    if (rate.num > 0 && rate.den > 0)
        info->nFrameMs = std::clamp<int64_t>(av_rescale(1000, rate.den, rate.num), 1, VideoTime::MaxHoldMs);
    // The video's own length; else the file's (which counts its sound too). Matroska's counts from
    // its timeline's zero rather than from its start: a clip whose timestamps start late would
    // span its start too.
    int64_t duration = 0;
    if (info->bTimed && stream->duration > 0)
        duration = VideoTime::ToMs(stream->duration, info->timeBase);
    else if (m_pFormat->duration > 0)
    {
        duration = av_rescale(m_pFormat->duration, 1000, AV_TIME_BASE);
        info->bDurationFromZero = std::strncmp(m_pFormat->iformat->name, "matroska", 8) == 0;
    }
    info->nDurationMs = std::clamp<int64_t>(duration, 0, VideoTime::MaxMs);
    // The key frames of the index as it stands at open; a container that builds its index as it
    // reads counts as having none. An entry without a time (a damaged index) places nothing.
    const int entries = avformat_index_get_entries_count(stream);
    std::vector<int64_t> indexed;
    for (int i = 0; i < entries; ++i)
    {
        const AVIndexEntry* entry = avformat_index_get_entry(const_cast<AVStream*>(stream), i);
        if (!entry || entry->timestamp == AV_NOPTS_VALUE)
            continue;
        indexed.push_back(entry->timestamp);
        if (entry->flags & AVINDEX_KEYFRAME)
            info->keyFrames.push_back(entry->timestamp);
    }
    std::sort(info->keyFrames.begin(), info->keyFrames.end());
    info->nIndexMs = IndexMs(std::move(indexed), *info);
    info->bByteSeek = !(m_pFormat->iformat->flags & AVFMT_NO_BYTE_SEEK);
    info->bStartsAtFirstByte = info->bByteSeek && (m_pFormat->iformat->flags & AVFMT_TS_DISCONT);
    const std::string format = m_pFormat->iformat->name;
    info->nHeldBack = format == "mpeg" || format == "mpegts" ? 2 : 0;
    m_pInfo = std::move(info);
    return true;
}

// To the key frame at or before the request's timestamp, or the start, decoded forward from there;
// where the container cannot go there, to its start, and to its first byte last.
void CReader::Move(const CRequest& request)
{
    CCallWatch::CCall call(m_watch, request.nSerial);
    auto broken = [&] { return m_bRequest || m_bAbort; };
    auto toFirstByte = [&]
    { return m_pInfo->bByteSeek && av_seek_frame(m_pFormat, -1, 0, AVSEEK_FLAG_BYTE) >= 0; };
    auto toTime = [&](int64_t ts)
    { return av_seek_frame(m_pFormat, m_nStream, ts, AVSEEK_FLAG_BACKWARD) >= 0; };
    bool moved = false;
    switch (request.to)
    {
    case eMove::KeyFrame:
        moved = toTime(request.nTs);
        break;
    case eMove::Start:
        moved = m_pInfo->bStartsAtFirstByte ? toFirstByte() : toTime(request.nTs);
        break;
    case eMove::FirstByte:
        moved = toFirstByte();
        break;
    }
    if (moved || broken())
        return;
    if (toTime(m_pInfo->nStartTs) || broken())
        return;
    toFirstByte();
}

void CReader::Push(AVPacket* packet, int serial)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_request && serial == m_nWanted)
        {
            m_packets.push_back({packet, serial});
            if (packet)
                m_nQueuedBytes += packet->size;
            packet = nullptr;
        }
    }
    av_packet_free(&packet);
    m_takerWake.notify_all();
}

bool CReader::Full() const
{
    return m_nQueuedBytes >= MaxQueuedBytes || m_packets.size() >= MaxQueuedPackets;
}

void CReader::DropQueued()
{
    for (CQueued& queued : m_packets)
        av_packet_free(&queued.pPacket);
    m_packets.clear();
    m_nQueuedBytes = 0;
}

int CReader::ReadBytes(uint8_t* buffer, int size)
{
    if (size <= 0)
        return AVERROR(EINVAL);
    for (;;)
    {
        // A newer request breaks a read off before each try, as a long read or scan of the file.
        if (m_bRequest || m_bAbort)
            return AVERROR_EXIT;
        // The file may have grown since its size was last seen.
        if (m_nPos >= m_nSize)
            SeeSize();
        m_bAtFileEnd = m_nPos >= m_nSize;
        const ssize_t n = ::read(m_nFd, buffer, size_t(size));
        if (n > 0)
        {
            m_nPos += n;
            m_nBytes += n;
            m_watch.Delivered(m_nBytes);
            return int(n);
        }
        if (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)
            return AVERROR(errno);
        // Nothing at the file's end (as it is now: it may have shrunk) is its end; nothing before
        // it, and a read that failed with EINTR or EAGAIN, deliver nothing, as a blocked read, and
        // are tried again a moment later (a share failing at once for ever would spin).
        if (n == 0 && (!SeeSize() || m_nPos >= m_nSize))
        {
            m_bAtFileEnd = true;
            return AVERROR_EOF;
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        m_readerWake.wait_for(lock, std::chrono::milliseconds(RetryMs),
                              [this] { return m_bRequest.load() || m_bAbort.load(); });
    }
}

int64_t CReader::SeekBytes(int64_t offset, int whence)
{
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE)
        return SeeSize() ? m_nSize : AVERROR(errno);
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END)
        return AVERROR(EINVAL);
    const off_t at = ::lseek(m_nFd, off_t(offset), whence);
    if (at < 0)
        return AVERROR(errno);
    m_nPos = int64_t(at);
    m_bAtFileEnd = m_nPos >= m_nSize;
    return m_nPos;
}

bool CReader::SeeSize()
{
    struct stat status;
    if (::fstat(m_nFd, &status) != 0)
        return false;
    m_nSize = int64_t(status.st_size);
    return true;
}

int CReader::ReadBytesOf(void* opaque, uint8_t* buffer, int size)
{
    return static_cast<CReader*>(opaque)->ReadBytes(buffer, size);
}

int64_t CReader::SeekBytesOf(void* opaque, int64_t offset, int whence)
{
    return static_cast<CReader*>(opaque)->SeekBytes(offset, whence);
}

int CReader::Interrupted(void* opaque)
{
    // Called by the library's own long loops (probing, looking for a stream's start).
    const CReader* reader = static_cast<const CReader*>(opaque);
    return reader->m_bRequest || reader->m_bAbort ? 1 : 0;
}
