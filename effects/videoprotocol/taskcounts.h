#pragma once

#include <cstdint>
#include <map>
#include <vector>

// How the scheduler sees the threads (tasks) of a process, read from procfs: the editor judges a
// decoder that has said nothing yet by them, the decoder its own threads caught in library calls.
// Plain system calls only, so that the decoder's pacing thread can look often.
namespace TaskCounts
{
struct CCounts
{
    int64_t nRunNs = 0;      // time on a processor
    int64_t nWaitNs = 0;     // time runnable, waiting for a processor (counted once it runs again)
    bool bRunnable = false;  // running or on a run queue now (state R)
    bool bSchedStat = false; // the times are the scheduler's own, in ns; else nRunNs is the user and
                             // system time by the clock's ticks (10 ms) and nWaitNs is 0
};

// The task ids of process `pid` (0: this process); none when they cannot be read.
std::vector<int64_t> Tasks(int64_t pid);
// The counts of task `task` of process `pid` (0: this process); false when they cannot be read (it
// ended meanwhile, or its times are not to be had).
bool Read(int64_t pid, int64_t task, CCounts* counts);
// The processor time process `pid` (0: this process) has had, its ended threads' included: its user
// and system time by the clock's ticks (10 ms), in ns; -1 when it cannot be read.
int64_t ProcessTicksCpuNs(int64_t pid);

// A look at a whole process: the counts of each of its tasks that could be read, by task id, and its
// processor time by the clock's ticks (ProcessTicksCpuNs).
struct CSnapshot
{
    std::map<int64_t, CCounts> tasks;
    int64_t nTicksCpuNs = -1;
};

// A look at process `pid` (0: this process).
CSnapshot Snapshot(int64_t pid);

// What a look at a process tells against the one before it.
struct CProgress
{
    // It ran or waited for a processor since: a task's time on a processor or waiting for one grew
    // (on the clock's ticks where the scheduler's own times are not to be had), a task is runnable
    // now, a task was made, or the process's ticks grew (a thread that ran and ended meanwhile). The
    // scheduler counts a wait only once it ends, so a task starved for longer than a look shows only as
    // runnable.
    bool bProgressed = false;
    // The processor time it has had by now: its tasks', or its ticks' where these are more (they
    // hold its ended threads' too).
    int64_t nCpuNs = 0;
};

CProgress Compare(const CSnapshot& last, const CSnapshot& now);
} // namespace TaskCounts
