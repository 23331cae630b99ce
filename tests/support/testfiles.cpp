/*
 * Prepares, blocks and clears files for tests, and can make writes fail for want of room. Helpers
 * whose failure would make a test meaningless end the run with qFatal(), while readFile() gives
 * back empty content.
 */
#include "testfiles.h"

#include "vqbase/stationfolder.h"

#include <QDir>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // The folders come first, since opening a file for writing does not create them.
    if (!QFileInfo(path).dir().mkpath(".") || !file.open(QIODevice::WriteOnly) || file.write(content) < 0)
        qFatal("Cannot write %s", qUtf8Printable(path));
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void blockFile(const QString& path)
{
    // A file in the way would make mkpath() fail, so it is removed first.
    QFile::remove(path);
    if (!QDir().mkpath(path))
        qFatal("Cannot block %s", qUtf8Printable(path));
}

std::optional<bool> writeOnFullDisk(qint64 room, const std::function<bool()>& write)
{
#ifdef Q_OS_UNIX
    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    // Only the soft limit is lowered. Keeping the hard one lets an unprivileged process raise the
    // soft limit again afterwards. The limit holds for the whole process, so other threads meet it
    // too while the write runs.
    const rlimit limited{static_cast<rlim_t>(room), unlimited.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN); // a write beyond the limit fails instead of ending the test
    setrlimit(RLIMIT_FSIZE, &limited);
    const bool written = write();
    setrlimit(RLIMIT_FSIZE, &unlimited);
    return written;
#else
    Q_UNUSED(room)
    Q_UNUSED(write)
    return std::nullopt;
#endif
}

void resetStationFolder()
{
    for (const char* entry : {"user", "DBFiles", "showImg.ini", "dbLog.db"}) {
        // remove() fails on a folder, which is then deleted with its contents; for a missing entry
        // neither call does anything.
        if (!QFile::remove(stationPath(entry)))
            QDir(stationPath(entry)).removeRecursively();
    }
    QDir().mkpath(stationPath("user"));
}
