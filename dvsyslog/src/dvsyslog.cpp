/*
 * Connects the output of every Logger to the database writer and passes queries on to it.
 */
#include "dvsyslog.h"

namespace SystemLog {

dvSysLog::~dvSysLog()
{
    // Must come first: after it, no thread is still in the lambda that uses m_writer, which is
    // destroyed after this body.
    Logger::setOutput(defaultOutput);
    stop();
}

void dvSysLog::init()
{
    Logger::setOutput(
        [this](int level, const char* data, int length) { m_writer.append(level, data, length); });
    m_writer.start();
}

void dvSysLog::stop()
{
    m_writer.stopProcess();
}

QList<LogRecord> dvSysLog::queryDay(QString date, int type) const
{
    return m_writer.queryDay(date, type);
}

QList<LogRecord> dvSysLog::queryRange(QString lowerBound, QString upperBound, int type) const
{
    return m_writer.queryRange(lowerBound, upperBound, type);
}

} // namespace SystemLog
