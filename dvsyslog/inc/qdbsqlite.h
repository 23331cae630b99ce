#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace SystemLog {

struct LogRecord
{
    QString datetime; ///< when it was stored, in local time: "2024-01-31 08:05:09"
    QString message;  ///< with its closing newline
};

/// The log database and its table SystemInfo. It has no connection name, so it cannot clash with another
/// database. One thread at a time may use it.
class QDBSqlite : public QSqlDatabase
{
public:
    explicit QDBSqlite(const QString& databaseName, const QString& userName = {},
                       const QString& password = {});
    virtual ~QDBSqlite();
    Q_DISABLE_COPY_MOVE(QDBSqlite)

    /// Opens the database, and creates the table when it is missing.
    bool createTable();
    /// Whether the table has the columns that createTable() gives it, which another program's or
    /// version's table of that name may lack.
    bool hasOwnLayout() const;
    bool insertMessage(int type, const QString& message);
    /// The records of the type that lie strictly between the bounds, compared as text. Empty on an error.
    QList<LogRecord> queryMessages(const QString& lowerBound, const QString& upperBound, int type) const;
};

} // namespace SystemLog
