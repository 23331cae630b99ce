#pragma once

#include <QtGlobal>

/// How long the threads of a process have run on a CPU, as Linux counts it in
/// /proc/<pid>/task/<thread>/schedstat. Threads that have ended are not counted. On a shared machine it
/// tells the program's own cost from the delays that the machine's load adds.
struct SchedulingTimes
{
    double runningMs = 0;

    static SchedulingTimes of(qint64 pid);
    SchedulingTimes operator-(const SchedulingTimes& earlier) const
    {
        return {runningMs - earlier.runningMs};
    }
};
