#pragma once

#include "dvlogdb.h"
#include "dvsingletonsys.h"
#include "logger.h"

namespace SystemLog {

/// Leads the records of every Logger into the log database, from init() until release(). Before and after
/// that they go to standard output. Other threads may go on logging during both calls.
class dvSysLog : public QObject, public dv_singleton_sys<dvSysLog>
{
    Q_OBJECT

public:
    /// Opens the log database.
    dvSysLog() = default;
    /// Stores every record that is still queued.
    ~dvSysLog() override;

    void init();
    /// Asks the writer to store what is queued and to end.
    void stop();

    /// See dvLogDB.
    bool isOpen() const { return m_writer.isOpen(); }
    bool keptForeignLog() const { return m_writer.keptForeignLog(); }
    QString path() const { return m_writer.path(); }
    QList<LogRecord> queryDay(QString date, int type) const;
    QList<LogRecord> queryRange(QString lowerBound, QString upperBound, int type) const;

private:
    dvLogDB m_writer;
};

} // namespace SystemLog
