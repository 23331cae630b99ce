/*
 * Collects each record in its Logger's own stream, without a lock, and hands it over in the
 * destructor. One mutex guards the process-wide output and flush functions; the level is atomic
 * instead.
 */
#include "logger.h"

#include <QDateTime>

#include <atomic>
#include <mutex>

namespace SystemLog {

namespace {

constexpr int initLogLevel()
{
    return LogLevel::Info;
}

std::atomic_int g_logLevel = initLogLevel();

std::mutex g_bindingMutex;
LogOutputFunc g_output = defaultOutput;
LogFlushFunc g_flush = defaultFlush;

} // namespace

void defaultOutput(int /*level*/, const char* data, int length)
{
    std::fwrite(data, 1, length, stdout);
}

void defaultFlush()
{
    std::fflush(stdout);
}

Logger::Logger(int level)
    : m_level(level)
{}

Logger::Logger(int level, const char* function)
    : Logger(level)
{
    m_stream << function << ' ';
}

Logger::~Logger()
{
    m_stream << '\n';
    // Held during the call, so that records go out one at a time and setOutput() waits for a
    // running one. An output function that logged would lock this non-recursive mutex twice on one
    // thread.
    const std::lock_guard lock(g_bindingMutex);
    if (g_output)
        g_output(m_level, m_stream.buffer().data(), m_stream.buffer().length());
}

void Logger::formatTime()
{
    thread_local qint64 cachedSecond = -1;
    thread_local QByteArray cachedText;

    const qint64 second = QDateTime::currentSecsSinceEpoch();
    // The text is formatted once a second for each thread; being thread_local, the cache needs no
    // lock.
    if (second != cachedSecond) {
        cachedSecond = second;
        cachedText = QDateTime::fromSecsSinceEpoch(second).toString(Qt::ISODate).replace('T', ' ').toLatin1();
    }
    m_stream << cachedText.constData() << '\n';
}

int Logger::logLevel()
{
    return g_logLevel;
}

void Logger::setLogLevel(int level)
{
    g_logLevel = level;
}

void Logger::setOutput(LogOutputFunc output)
{
    const std::lock_guard lock(g_bindingMutex);
    g_output = std::move(output);
}

void Logger::setFlush(LogFlushFunc flush)
{
    const std::lock_guard lock(g_bindingMutex);
    g_flush = std::move(flush);
}

} // namespace SystemLog
