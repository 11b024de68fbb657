#pragma once

#include <cstdint>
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
} // namespace TaskCounts
