/*
 * Stores log records in one SQLite table and reads them back. createTable() must come first, since
 * it opens the connection, and inserts and queries give up while that is closed. Every statement
 * is prepared, bound and run by execute().
 */
#include "qdbsqlite.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace SystemLog {

namespace {

// SQLite keeps this text in the file as it stands, blanks and tabs included.
constexpr char kCreateTable[] =
    "CREATE TABLE IF NOT EXISTS SystemInfo("
    "\t\t\t\t\t\tid INTEGER  PRIMARY KEY AUTOINCREMENT UNIQUE "
    "\t\t\t\t\t\t, datetime DATETIME NOT NULL DEFAULT (datetime(CURRENT_TIMESTAMP,'localtime'))  "
    "\t\t\t\t\t\t, type INT(32) "
    "\t\t\t\t\t\t, message TEXT)";
constexpr char kInsert[] = "INSERT INTO SystemInfo(type, message) VALUES(?, ?)";
// A prefix sorts before the longer text: the lower bound "2024-01-31 00:00" admits a record of
// "2024-01-31 00:00:00", which that full time as the bound would exclude.
constexpr char kSelect[] =
    "SELECT datetime, message FROM SystemInfo WHERE datetime > ? AND datetime < ? AND type = ?";

bool execute(QSqlQuery& query, const char* statement, const QVariantList& values = {})
{
    if (!query.prepare(statement))
        return false;
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec();
}

/// Each column of the table: its name, declared type, constraints and default.
QStringList columnsOf(const QSqlDatabase& database)
{
    QSqlQuery query(database);
    QStringList columns;
    if (!execute(query, "PRAGMA table_info(SystemInfo)"))
        return columns;
    while (query.next()) {
        QStringList fields;
        // The column "type" becomes "2|type|INT(32)|0||0": index, name, type, not-null flag,
        // default and primary key.
        for (int field = 0; field < query.record().count(); ++field)
            fields += query.value(field).toString();
        columns += fields.join('|');
    }
    return columns;
}

} // namespace

QDBSqlite::QDBSqlite(const QString& databaseName, const QString& userName, const QString& password)
    : QSqlDatabase(QString("QSQLITE"))
{
    setDatabaseName(databaseName);
    if (!userName.isEmpty()) {
        setUserName(userName);
        setPassword(password);
    }
}

QDBSqlite::~QDBSqlite()
{
    close();
}

bool QDBSqlite::createTable()
{
    if (!isOpen() && !open())
        return false;
    // A table of the same name but other columns also counts as success here; hasOwnLayout() tells
    // the two apart.
    QSqlQuery query(*this);
    return execute(query, kCreateTable);
}

bool QDBSqlite::hasOwnLayout() const
{
    // The same statement builds a reference table in memory, so the expected layout follows
    // kCreateTable by itself. A failed or empty listing never equals it.
    QDBSqlite made(":memory:");
    return made.createTable() && columnsOf(*this) == columnsOf(made);
}

bool QDBSqlite::insertMessage(int type, const QString& message)
{
    if (!isOpen()) // Qt would warn of every record
        return false;
    QSqlQuery query(*this);
    // The table fills in id and datetime, so the time is that of the insertion.
    return execute(query, kInsert, {type, message});
}

QList<LogRecord> QDBSqlite::queryMessages(const QString& lowerBound, const QString& upperBound,
                                          int type) const
{
    if (!isOpen())
        return {};
    QSqlQuery query(*this);
    // The rows are read once from first to last, so Qt need not cache them for stepping back.
    query.setForwardOnly(true);
    if (!execute(query, kSelect, {lowerBound, upperBound, type}))
        return {};

    QList<LogRecord> records;
    while (query.next())
        records.append({query.value(0).toString(), query.value(1).toString()});
    return records;
}

} // namespace SystemLog
