// Linked into every test program: the program ends only once the threads that Qt started have.
//
// Qt's threads are detached: QThread::wait() returns before the thread itself has ended and freed its own
// data. Qt ends the threads of its global pool when the program exits, and a thread ended just before, such
// as a file dialog's, may still be ending then. The leak check at exit would count what such a thread still
// holds as lost.

#include <QCoreApplication>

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

void waitForQtThreads()
{
    using namespace std::chrono_literals;
    // Bounded, for a thread that never ends.
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    while (qtThreadCount() > 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(1ms);
}

// Registered as the application starts, so this runs after Qt has destroyed what it made since, its global
// thread pool among them.
void waitForQtThreadsAtExit()
{
    std::atexit(waitForQtThreads);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(waitForQtThreadsAtExit)
#endif
