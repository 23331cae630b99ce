#pragma once

#include <QProcess>

#include <sys/types.h>

/// A process that ends with the one that starts it, however that one ends. A station left running would go on
/// opening its port, and would take over the next pseudo-terminal that gets the number of its vanished one:
/// another PLC would then hear its heartbeats and answers. It is started from the main thread, since the
/// kernel ends it when the thread that started it ends.
class StationProcess : public QProcess
{
public:
    StationProcess();

protected:
    /// Runs in the new process, before the program is executed.
    void setupChildProcess() override;

private:
    const pid_t m_starter;
};
