#include "threadsatexit.h"

// Qt's threads are detached: QThread::wait() returns before the thread itself has ended and freed its own
// data. Qt ends the threads of its global pool when the program exits, and a thread ended just before, such
// as a file dialog's or the log's, may still be ending then. The leak check at exit would count what such a
// thread still holds as lost.

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

std::string nameOf(const std::string& task)
{
    std::string name;
    std::getline(std::ifstream("/proc/self/task/" + task + "/comm"), name);
    return name;
}

/// Qt names a thread it starts after its QThread; other threads keep the program's name.
int qtThreadCount()
{
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return 0;
    const std::string programName = nameOf(std::to_string(getpid()));
    int count = 0;
    while (const dirent* task = readdir(tasks))
        count += task->d_name[0] != '.' && nameOf(task->d_name) != programName;
    closedir(tasks);
    return count;
}

/// Waits while Qt's threads are still ending. A thread that is meant to live as long as the program, such as
/// a pool thread that nothing waits for, ends the wait once the count has stood still for a while.
void waitForQtThreads()
{
    using namespace std::chrono_literals;
    using Clock = std::chrono::steady_clock;
    constexpr auto kStillFor = 250ms;
    const auto giveUp = Clock::now() + 5s;
    int count = qtThreadCount();
    for (auto changed = Clock::now();
         count > 0 && Clock::now() - changed < kStillFor && Clock::now() < giveUp;) {
        std::this_thread::sleep_for(1ms);
        if (const int now = qtThreadCount(); now != count) {
            count = now;
            changed = Clock::now();
        }
    }
}

} // namespace

void waitForQtThreadsAtExit()
{
    std::atexit(waitForQtThreads);
}

#else

void waitForQtThreadsAtExit() {}

#endif
