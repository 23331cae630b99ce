#include "stationprocess.h"

#include <csignal>
#include <cstdlib>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif
#include <unistd.h>

StationProcess::StationProcess()
    : m_starter(::getpid())
{}

void StationProcess::setupChildProcess()
{
#ifdef Q_OS_LINUX
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The starter may have ended before the request was made.
    if (::getppid() != m_starter)
        ::_exit(EXIT_FAILURE);
#endif
}
