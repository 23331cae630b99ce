#pragma once

#include "logstream.h"

#include <functional>

namespace SystemLog {

/// What kind of record it is: the number becomes its type in the log database. It filters nothing.
enum LogLevel : int { Params = 0, User = 1, Status = 2, Warn = 3, Info = 4, Num = 5 };

inline constexpr std::array kLogLevelNames = {"params ", "user ", "status  ", "warn  ", "info ", "num "};

/// Receives one whole record, which is not NUL-terminated and lasts only for the call. It must not log.
using LogOutputFunc = std::function<void(int level, const char* data, int length)>;
using LogFlushFunc = std::function<void()>;

/// Writes to standard output, without flushing.
void defaultOutput(int level, const char* data, int length);
void defaultFlush();

/// One record. At its end it hands the text, closed by a newline, to the output function:
///
///     Logger(LogLevel::Status).stream() << "Model " << name;
///
/// Any number of threads may log at once, also while the output function is being replaced.
class Logger
{
public:
    explicit Logger(int level = LogLevel::Info);
    /// Begins the record with the function's name and a blank.
    Logger(int level, const char* function);
    ~Logger();
    Q_DISABLE_COPY_MOVE(Logger)

    LogStream& stream() { return m_stream; }
    /// Appends the local time as "2024-01-31 08:05:09", and a newline.
    void formatTime();

    static int logLevel();
    static void setLogLevel(int level);
    /// Once this has returned, no thread is in the former output function any more.
    static void setOutput(LogOutputFunc output);
    static void setFlush(LogFlushFunc flush);

private:
    LogStream m_stream;
    int m_level;
};

} // namespace SystemLog
