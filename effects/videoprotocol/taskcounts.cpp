#include "effects/videoprotocol/taskcounts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// A file of a task's, "/proc/PID/task/TID/NAME" ("self" for this process).
void TaskPath(char* path, size_t size, int64_t pid, int64_t task, const char* name)
{
    if (pid > 0)
        std::snprintf(path, size, "/proc/%lld/task/%lld/%s", (long long)pid, (long long)task, name);
    else
        std::snprintf(path, size, "/proc/self/task/%lld/%s", (long long)task, name);
}

// Reads a small file of /proc whole; false when it cannot.
bool ReadSmall(const char* path, char* buffer, size_t size)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const ssize_t n = ::read(fd, buffer, size - 1);
    ::close(fd);
    if (n <= 0)
        return false;
    buffer[n] = '\0';
    return true;
}

// The state and the user and system time in clock ticks of a "stat" file of procfs; false when it
// cannot be read. Its fields follow its name, in parentheses, which may hold anything: the state,
// ten more fields, then the two times.
bool ReadStat(const char* path, char* state, unsigned long long* ticks)
{
    char text[512];
    const char* fields = ReadSmall(path, text, sizeof text) ? std::strrchr(text, ')') : nullptr;
    unsigned long long user = 0, system = 0;
    if (!fields || std::sscanf(fields + 1, " %c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", state,
                               &user, &system) != 3)
        return false;
    *ticks = user + system;
    return true;
}

// Clock ticks in ns; -1 when the clock's rate cannot be read.
int64_t TicksNs(unsigned long long ticks)
{
    static const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    return ticksPerSecond > 0 ? int64_t(ticks * (1000000000ull / ticksPerSecond)) : -1;
}
} // namespace

std::vector<int64_t> TaskCounts::Tasks(int64_t pid)
{
    std::vector<int64_t> tasks;
    char path[64];
    if (pid > 0)
        std::snprintf(path, sizeof path, "/proc/%lld/task", (long long)pid);
    else
        std::snprintf(path, sizeof path, "/proc/self/task");
    DIR* folder = ::opendir(path);
    if (!folder)
        return tasks;
    while (const dirent* entry = ::readdir(folder))
    {
        char* end = nullptr;
        const long long task = std::strtoll(entry->d_name, &end, 10);
        if (end != entry->d_name && *end == '\0' && task > 0)
            tasks.push_back(task);
    }
    ::closedir(folder);
    return tasks;
}

bool TaskCounts::Read(int64_t pid, int64_t task, CCounts* counts)
{
    *counts = CCounts();
    char path[96];
    char state = 0;
    unsigned long long ticks = 0;
    TaskPath(path, sizeof path, pid, task, "stat");
    if (!ReadStat(path, &state, &ticks))
        return false;
    // A thread kept off the processor all along is runnable, and its wait is counted only once it
    // runs again.
    counts->bRunnable = state == 'R';
    TaskPath(path, sizeof path, pid, task, "schedstat");
    char text[128];
    long long run = 0, wait = 0;
    if (ReadSmall(path, text, sizeof text) && std::sscanf(text, "%lld %lld", &run, &wait) == 2 && run >= 0 &&
        wait >= 0)
    {
        counts->nRunNs = run;
        counts->nWaitNs = wait;
        counts->bSchedStat = true;
        return true;
    }
    // A kernel built without the scheduler's counts.
    counts->nRunNs = TicksNs(ticks);
    return counts->nRunNs >= 0;
}

int64_t TaskCounts::ProcessTicksCpuNs(int64_t pid)
{
    char path[64];
    if (pid > 0)
        std::snprintf(path, sizeof path, "/proc/%lld/stat", (long long)pid);
    else
        std::snprintf(path, sizeof path, "/proc/self/stat");
    char state = 0;
    unsigned long long ticks = 0;
    return ReadStat(path, &state, &ticks) ? TicksNs(ticks) : -1;
}

TaskCounts::CSnapshot TaskCounts::Snapshot(int64_t pid)
{
    CSnapshot snapshot;
    for (const int64_t task : Tasks(pid))
    {
        // A thread may end between the list and its read.
        CCounts counts;
        if (Read(pid, task, &counts))
            snapshot.tasks[task] = counts;
    }
    snapshot.nTicksCpuNs = ProcessTicksCpuNs(pid);
    return snapshot;
}

TaskCounts::CProgress TaskCounts::Compare(const CSnapshot& last, const CSnapshot& now)
{
    CProgress progress;
    for (const auto& [task, counts] : now.tasks)
    {
        progress.nCpuNs += counts.nRunNs;
        const auto before = last.tasks.find(task);
        if (before == last.tasks.end() || counts.bRunnable)
        {
            progress.bProgressed = true;
            continue;
        }
        // Times of one kind only: the ticks are far coarser than the scheduler's ns.
        const CCounts& was = before->second;
        if (counts.bSchedStat && was.bSchedStat)
            progress.bProgressed |= counts.nRunNs > was.nRunNs || counts.nWaitNs > was.nWaitNs;
        else if (!counts.bSchedStat && !was.bSchedStat)
            progress.bProgressed |= counts.nRunNs > was.nRunNs;
    }
    // A thread that ran and ended between the looks shows only in the process's ticks.
    if (last.nTicksCpuNs >= 0 && now.nTicksCpuNs > last.nTicksCpuNs)
        progress.bProgressed = true;
    if (now.nTicksCpuNs > progress.nCpuNs)
        progress.nCpuNs = now.nTicksCpuNs;
    return progress;
}
