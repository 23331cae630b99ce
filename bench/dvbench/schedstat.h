#pragma once

#include <QtGlobal>

/// How long the threads of a process have run, and how long they have waited for a CPU while ready to run,
/// as Linux counts it in /proc/<pid>/task/<thread>/schedstat. Threads that have ended are not counted.
/// On a shared machine the second says how much of a delay is the machine's rather than the program's.
struct SchedulingTimes
{
    double runningMs = 0;
    double waitingMs = 0;

    static SchedulingTimes of(qint64 pid);
    SchedulingTimes operator-(const SchedulingTimes& earlier) const
    {
        return {runningMs - earlier.runningMs, waitingMs - earlier.waitingMs};
    }
};
