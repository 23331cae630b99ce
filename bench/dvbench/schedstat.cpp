/*
 * Sums the on-CPU time of a process's present threads from procfs, so that two readings can be
 * subtracted.
 */
#include "schedstat.h"

#include <QDir>
#include <QFile>

namespace {

constexpr double kNanosecondsPerMs = 1e6;

} // namespace

SchedulingTimes SchedulingTimes::of(qint64 pid)
{
    SchedulingTimes times;
    const QDir tasks(QString("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks.filePath(task + "/schedstat"));
        // A thread may end between the listing and this open; its time is then left out.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> fields = file.readAll().simplified().split(' ');
        times.runningMs += fields.value(0).toDouble() / kNanosecondsPerMs;
    }
    return times;
}
