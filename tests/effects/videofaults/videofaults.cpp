// Test support: faults for the video decoder process, preloaded into it alone (LD_PRELOAD in the
// decoder's environment only, tests/effects/videodecoderrig.h), so that the tests see how the
// decoder and its host take a slow disk, a share that hangs, a codec caught in a call and a decoder
// starved of the processor. It wraps read() and avcodec_send_packet() and lets calls misbehave, as
// the environment says; each variable holds one fault or several, separated by commas, each acting
// once per process:
//   GT_FAULT_FILE   the clip whose reads are affected
//   GT_FAULT_ARM    (optional) a path: faults act only once that file exists
//   GT_FAULT_READ   <kind>:<seconds>[@<offset>[-<end>]] on the first read() of the clip that starts
//                   at or after that byte offset (0 by default), and before `end` when given (so
//                   that the load's reads of an index at the file's end pass), or
//                   <kind>:<seconds>~<offset> on the first read whose bytes take in that offset:
//                   block, spin, starve, crowd; or eintr, eagain: from that read on, every read of the
//                   clip waits `seconds` without the processor and fails with EINTR (EAGAIN), for ever
//                   (a share that hangs); slow: that read and every later one that starts in the same
//                   range of the clip waits `seconds` without the processor, then reads (a slow share,
//                   there alone); empty: from that read on, every read of the clip that begins within
//                   `seconds` returns nothing (0 bytes) at once (a share that answers empty), and the
//                   ones after read again; eintr-for, eagain-for: the same, each failing at once with
//                   EINTR (EAGAIN). With an `end`, the reads that fail or come back empty are those
//                   that start within the range alone (a share that fails past the clip's bytes).
//   GT_FAULT_CODEC  <kind>:<seconds>[@<n>|@flush] on the n-th avcodec_send_packet() (1 by default),
//                   or the first that flushes the codec (a null packet): block, spin, starve, crowd
//   GT_FAULT_REPORT (optional) a file to which each fault appends a line as it begins (with the time
//                   on the monotonic clock), and as it ends (once the real call it held up has
//                   returned)
// block: the call sleeps without the processor (a USB disk spinning up, a network share); spin: the
// call is busy on the processor for that much of its own processor time (a codec caught in a loop);
// starve: the calling thread is runnable but kept off the processor (pinned beside busy processes
// started for it, outside the decoder, at the idle policy where that can be undone), as on a machine
// busier than it can serve; crowd: the same at its own policy among more of them, so that it gets a
// slice now and then. Then the real call is made.
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace
{
enum class eKind
{
    None,
    Block,
    Spin,
    Starve,
    Crowd,
    Eintr,
    Eagain,
    Slow,
    Empty,
    EintrFor,
    EagainFor,
};

struct CFault
{
    eKind kind = eKind::None;
    double seconds = 0;
    long long at = 0;          // the read's offset, or the codec call's number (1 for the first)
    long long end = LLONG_MAX; // reads from here on are not affected
    bool ranged = false;       // an end was given
    bool cover = false;        // on the read whose bytes take in `at`
    bool flush = false;
    std::atomic<bool> done{false};
};

constexpr int MaxFaults = 8;

struct CFaults
{
    CFault list[MaxFaults];
    int count = 0;
};

char g_file[PATH_MAX];
const char* g_arm = nullptr;
const char* g_report = nullptr;
CFaults g_reads;
CFaults g_codecs;
std::atomic<long long> g_codecCalls{0};
// Once a read failing for ever began: the wait of each read, and the error. Once slow reads began,
// the wait of each; once reads that come back empty or fail at once for a while began, which, and
// until when (by the monotonic clock).
std::atomic<const CFault*> g_failing{nullptr};
std::atomic<const CFault*> g_slow{nullptr};
std::atomic<const CFault*> g_while{nullptr};
std::atomic<double> g_whileUntil{0};

using ReadFunction = ssize_t (*)(int, void*, size_t);
using SendFunction = int (*)(void*, const void*);
ReadFunction g_realRead = nullptr;
SendFunction g_realSend = nullptr;

[[noreturn]] void Refuse(const char* name, const char* value)
{
    std::fprintf(stderr, "videofaults: %s=%s is not understood\n", name, value);
    std::_Exit(3);
}

// <kind>:<seconds>[@<number>[-<end>]|~<number>|@flush]: the `length` characters at `one`, a part of
// the variable's `value`.
void ParseOne(const char* name, const char* value, const char* one, size_t length, CFault* fault, bool codec)
{
    char text[256];
    if (length == 0 || length >= sizeof text)
        Refuse(name, value);
    std::memcpy(text, one, length);
    text[length] = '\0';
    const char* colon = std::strchr(text, ':');
    if (!colon)
        Refuse(name, value);
    const size_t kindLength = size_t(colon - text);
    auto is = [&](const char* kind)
    { return std::strlen(kind) == kindLength && !std::strncmp(text, kind, kindLength); };
    if (is("block"))
        fault->kind = eKind::Block;
    else if (is("spin"))
        fault->kind = eKind::Spin;
    else if (is("starve"))
        fault->kind = eKind::Starve;
    else if (is("crowd"))
        fault->kind = eKind::Crowd;
    else if (is("eintr") && !codec)
        fault->kind = eKind::Eintr;
    else if (is("eagain") && !codec)
        fault->kind = eKind::Eagain;
    else if (is("slow") && !codec)
        fault->kind = eKind::Slow;
    else if (is("empty") && !codec)
        fault->kind = eKind::Empty;
    else if (is("eintr-for") && !codec)
        fault->kind = eKind::EintrFor;
    else if (is("eagain-for") && !codec)
        fault->kind = eKind::EagainFor;
    else
        Refuse(name, value);
    char* end = nullptr;
    fault->seconds = std::strtod(colon + 1, &end);
    if (end == colon + 1 || fault->seconds < 0)
        Refuse(name, value);
    fault->at = codec ? 1 : 0;
    fault->cover = *end == '~' && !codec;
    if (*end == '@' && codec && !std::strcmp(end + 1, "flush"))
        fault->flush = true;
    else if (*end == '@' || fault->cover)
    {
        const char* number = end + 1;
        fault->at = std::strtoll(number, &end, 10);
        if (end == number || fault->at < (codec ? 1 : 0))
            Refuse(name, value);
        if (*end == '-' && !codec && !fault->cover)
        {
            const char* last = end + 1;
            fault->end = std::strtoll(last, &end, 10);
            fault->ranged = true;
            if (end == last || fault->end <= fault->at)
                Refuse(name, value);
        }
    }
    if (*end != '\0' && !fault->flush)
        Refuse(name, value);
}

void Parse(const char* name, CFaults* faults, bool codec)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return;
    for (const char* at = value;;)
    {
        const char* comma = std::strchr(at, ',');
        const size_t length = comma ? size_t(comma - at) : std::strlen(at);
        if (faults->count == MaxFaults)
            Refuse(name, value);
        ParseOne(name, value, at, length, &faults->list[faults->count++], codec);
        if (!comma)
            break;
        at = comma + 1;
    }
}

__attribute__((constructor)) void Setup()
{
    g_realRead = reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
    g_realSend = reinterpret_cast<SendFunction>(dlsym(RTLD_NEXT, "avcodec_send_packet"));
    const char* file = std::getenv("GT_FAULT_FILE");
    if (file && !realpath(file, g_file))
        g_file[0] = '\0';
    g_arm = std::getenv("GT_FAULT_ARM");
    g_report = std::getenv("GT_FAULT_REPORT");
    Parse("GT_FAULT_READ", &g_reads, false);
    Parse("GT_FAULT_CODEC", &g_codecs, true);
}

bool Armed()
{
    struct stat status;
    return !g_arm || stat(g_arm, &status) == 0;
}

double Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The calling thread's time on the processor and waiting for one, in ms (its schedstat).
bool Schedstat(long long* ranMs, long long* queuedMs)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%ld/schedstat", long(syscall(SYS_gettid)));
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char text[128] = {};
    const ssize_t n = g_realRead(fd, text, sizeof text - 1);
    close(fd);
    unsigned long long ran = 0, queued = 0;
    if (n <= 0 || std::sscanf(text, "%llu %llu", &ran, &queued) != 2)
        return false;
    *ranMs = (long long)(ran / 1000000);
    *queuedMs = (long long)(queued / 1000000);
    return true;
}

void Report(const char* line)
{
    if (!g_report)
        return;
    const int fd = open(g_report, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    (void)!write(fd, line, std::strlen(line));
    close(fd);
}

void Block(double seconds)
{
    // At once: not even the shortest sleep, which the timer's slack makes some 50 us.
    if (seconds <= 0)
        return;
    timespec left{time_t(seconds), long((seconds - double(time_t(seconds))) * 1e9)};
    while (nanosleep(&left, &left) != 0 && errno == EINTR)
    {
    }
}

double ThreadCpu()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Busy for `seconds` of the thread's own processor time: on a loaded machine, longer on the wall.
void Spin(double seconds)
{
    const double end = ThreadCpu() + seconds;
    while (ThreadCpu() < end)
    {
    }
}

// Whether a thread may leave the idle policy again: without the right to raise its priority, it
// may not, and a decoder thread left idle would crawl for the rest of the test. Tried on a thread
// of its own.
bool IdleCanBeUndone()
{
    bool undone = false;
    auto probe = [](void* result) -> void*
    {
        const int policy = sched_getscheduler(0);
        sched_param priority{};
        sched_getparam(0, &priority);
        sched_param none{};
        *static_cast<bool*>(result) =
            sched_setscheduler(0, SCHED_IDLE, &none) == 0 && sched_setscheduler(0, policy, &priority) == 0;
        return nullptr;
    };
    pthread_t thread;
    if (pthread_create(&thread, nullptr, probe, &undone) != 0)
        return false;
    pthread_join(thread, nullptr);
    return undone;
}

// A busy process pinned to processor `cpu` until `end` (by the monotonic clock), which dies with the
// thread that started it. It waits until `gate` reads its end (every writing end closed), so that
// the hogs started before it do not slow the forks of those after. System calls only, after the fork.
pid_t StartHog(int cpu, double end, const int gate[2])
{
    const pid_t hog = fork();
    if (hog != 0)
        return hog;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    sched_setaffinity(0, sizeof one, &one);
    if (gate[0] >= 0)
    {
        close(gate[1]);
        char byte;
        while (syscall(SYS_read, gate[0], &byte, 1) < 0 && errno == EINTR)
        {
        }
        close(gate[0]);
    }
    while (Now() < end)
    {
    }
    _exit(0);
}

// The calling thread stays runnable and wants the processor, but busy processes pinned to its
// processor take it: at the idle policy where the process may leave it again, beside a few of them
// (it gets a slice every few seconds), else, or when `crowd`, at its own policy among enough of
// them that it gets a slice every tenth of a second or so. They are other processes than the
// decoder, so that none of their time counts as the decoder's. The thread's schedstat is taken
// again into `measured` once they run: starting them is work of its own (forking a process whose
// memory is large, under a sanitizer, takes a while), not time it got among them.
void Starve(double seconds, bool crowd, bool* measured, long long* ranMs, long long* queuedMs)
{
    cpu_set_t saved;
    const int cpu = sched_getcpu();
    if (cpu < 0 || sched_getaffinity(0, sizeof saved, &saved) != 0)
        return Spin(seconds);
    const double end = Now() + seconds;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    sched_setaffinity(0, sizeof one, &one);
    const bool idle = !crowd && IdleCanBeUndone();
    pid_t hogs[31];
    const int count = idle ? 8 : 31;
    int started = 0;
    int gate[2] = {-1, -1};
    if (pipe2(gate, O_CLOEXEC) != 0)
        gate[0] = gate[1] = -1;
    for (int i = 0; i < count; ++i)
        if ((hogs[started] = StartHog(cpu, end, gate)) > 0)
            ++started;
    if (gate[0] >= 0)
    {
        close(gate[1]);
        close(gate[0]);
    }
    *measured = *measured && Schedstat(ranMs, queuedMs);
    const int policy = sched_getscheduler(0);
    sched_param priority{};
    sched_getparam(0, &priority);
    sched_param none{};
    if (idle)
        sched_setscheduler(0, SCHED_IDLE, &none);
    // Runnable all along: it waits for the processor, never for an event.
    while (Now() < end)
    {
    }
    sched_setscheduler(0, policy, &priority);
    sched_setaffinity(0, sizeof saved, &saved);
    for (int i = 0; i < started; ++i)
        while (waitpid(hogs[i], nullptr, 0) < 0 && errno == EINTR)
        {
        }
}

// Acts out the fault, unless it was done already, reporting its beginning; true when it acted, with
// the line to report once the real call has returned in `ending`.
bool Act(CFault* fault, const char* where, long long at, char* ending, size_t size)
{
    bool expected = false;
    if (!fault->done.compare_exchange_strong(expected, true))
        return false;
    static const char* const names[] = {"none",   "block", "spin",  "starve",    "crowd",     "eintr",
                                        "eagain", "slow",  "empty", "eintr-for", "eagain-for"};
    const char* name = names[int(fault->kind)];
    char line[256];
    std::snprintf(line, sizeof line, "%s %s %.3f s at %lld: begins, %.3f s on the monotonic clock\n", where,
                  name, fault->seconds, at, Now());
    Report(line);
    long long ran0 = 0, queued0 = 0, ran1 = 0, queued1 = 0;
    bool measured = Schedstat(&ran0, &queued0);
    switch (fault->kind)
    {
    case eKind::Block:
        Block(fault->seconds);
        break;
    case eKind::Spin:
        Spin(fault->seconds);
        break;
    case eKind::Starve:
    case eKind::Crowd:
        Starve(fault->seconds, fault->kind == eKind::Crowd, &measured, &ran0, &queued0);
        break;
    case eKind::Eintr:
    case eKind::Eagain:
        // Every read from now on fails (Fail), this one too: it has begun, and never ends.
        g_failing = fault;
        return true;
    case eKind::Slow:
        // Every read from now on is slow (this one too), and delivers.
        g_slow = fault;
        return true;
    case eKind::Empty:
    case eKind::EintrFor:
    case eKind::EagainFor:
        // The reads from now on come back empty or fail for a while (While), this one too.
        g_whileUntil = Now() + fault->seconds;
        g_while = fault;
        return true;
    case eKind::None:
        break;
    }
    if (measured && Schedstat(&ran1, &queued1))
        std::snprintf(ending, size, "%s %s: ends, ran %lld ms, waited for a processor %lld ms\n", where, name,
                      ran1 - ran0, queued1 - queued0);
    else
        std::snprintf(ending, size, "%s %s: ends\n", where, name);
    return true;
}

// Reports a fault's end once the real call it held up has returned, keeping that call's errno.
void ReportEnd(const char* ending)
{
    if (!ending[0])
        return;
    const int saved = errno;
    Report(ending);
    errno = saved;
}

// Whether the descriptor reads the clip.
bool IsClip(int fd)
{
    char link[64];
    char path[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0)
        return false;
    path[n] = '\0';
    return !std::strcmp(path, g_file);
}

// Whether a read of the clip that starts at `at` is the one the fault names.
bool Names(const CFault* fault, long long at, size_t count)
{
    if (fault->cover)
        return at <= fault->at && fault->at < at + (long long)count;
    return at >= fault->at && at < fault->end;
}

// Whether a read that starts at `at` meets a fault that lasts: any read, or one within its range.
bool Within(const CFault* fault, long long at)
{
    return !fault->ranged || (at >= fault->at && at < fault->end);
}

// A read of the clip that fails as the fault says: empty, or after its wait with its error.
ssize_t Fail(const CFault* fault)
{
    if (fault->kind == eKind::Empty)
        return 0;
    if (fault->kind == eKind::Eintr || fault->kind == eKind::Eagain)
        Block(fault->seconds);
    errno = fault->kind == eKind::Eintr || fault->kind == eKind::EintrFor ? EINTR : EAGAIN;
    return -1;
}

// The fault that lasts a while, while it does (nullptr after). The first read after it reports its
// end, once it has read.
const CFault* While(const CFault** ended)
{
    const CFault* fault = g_while.load();
    if (!fault)
        return nullptr;
    if (Now() < g_whileUntil.load())
        return fault;
    *ended = g_while.exchange(nullptr);
    return nullptr;
}
} // namespace

extern "C" __attribute__((visibility("default"))) ssize_t read(int fd, void* buffer, size_t count)
{
    // A library's start may read before this one's has run.
    if (!g_realRead)
        g_realRead = reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
    if (g_reads.count > 0 && g_file[0] && IsClip(fd) && Armed())
    {
        const off_t at = lseek(fd, 0, SEEK_CUR);
        if (const CFault* failing = g_failing.load(); failing && Within(failing, at))
            return Fail(failing);
        if (const CFault* slow = g_slow.load(); slow && at >= slow->at && at < slow->end)
        {
            Block(slow->seconds);
            return g_realRead(fd, buffer, count);
        }
        const CFault* ended = nullptr;
        if (const CFault* lasting = While(&ended); lasting && Within(lasting, at))
            return Fail(lasting);
        if (ended)
        {
            const ssize_t n = g_realRead(fd, buffer, count);
            char line[64];
            std::snprintf(line, sizeof line, "read %s: ends\n",
                          ended->kind == eKind::Empty ? "empty" : "failing");
            ReportEnd(line);
            return n;
        }
        for (int i = 0; i < g_reads.count; ++i)
        {
            CFault* fault = &g_reads.list[i];
            char ending[256] = "";
            if (!fault->done.load() && Names(fault, (long long)at, count))
            {
                if (!Act(fault, "read", (long long)at, ending, sizeof ending))
                    break;
                if (const CFault* failing = g_failing.load())
                    return Fail(failing);
                if (const CFault* lasting = g_while.load(); lasting == fault)
                    return Fail(lasting);
                if (fault->kind == eKind::Slow)
                    Block(fault->seconds);
                const ssize_t n = g_realRead(fd, buffer, count);
                ReportEnd(ending);
                return n;
            }
        }
    }
    return g_realRead(fd, buffer, count);
}

extern "C" __attribute__((visibility("default"))) int avcodec_send_packet(void* codec, const void* packet)
{
    if (g_codecs.count > 0 && Armed())
    {
        const long long call = ++g_codecCalls;
        for (int i = 0; i < g_codecs.count; ++i)
        {
            CFault* fault = &g_codecs.list[i];
            char ending[256] = "";
            if (!fault->done.load() && (fault->flush ? packet == nullptr : call == fault->at))
            {
                if (!Act(fault, "codec", call, ending, sizeof ending))
                    break;
                const int sent = g_realSend(codec, packet);
                ReportEnd(ending);
                return sent;
            }
        }
    }
    return g_realSend(codec, packet);
}
