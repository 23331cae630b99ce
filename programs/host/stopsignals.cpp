#include "stopsignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int wakeUpPipe[2];

// A signal handler may not call Qt, so it wakes the event loop through a pipe.
void onStopSignal(int)
{
    const int savedErrno = errno;
    [[maybe_unused]] const auto written = ::write(wakeUpPipe[1], "", 1);
    errno = savedErrno;
}

} // namespace

void quitOnStopSignals()
{
    if (::pipe2(wakeUpPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return qErrnoWarning("Cannot watch for signals");

    // The pipe is never read: a signal that ends a start-up box also ends the main loop that follows it.
    auto* notifier = new QSocketNotifier(wakeUpPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] { QCoreApplication::exit(EXIT_SUCCESS); });

    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

#else

void quitOnStopSignals() {}

#endif
