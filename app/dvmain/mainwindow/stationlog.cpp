/*
 * Passes event texts to the system log at status level.
 */
#include "stationlog.h"

#include "dvsyslog.h"

void logEvent(const QString& text)
{
    SystemLog::Logger(SystemLog::LogLevel::Status).stream() << text;
}

QString loggedModel(const QString& model)
{
    return model.isEmpty() ? QString("空") : model;
}
