/*
 * Registers one named SQL connection and runs statements on it that fit any table. The SQL text
 * comes from the builders and goes with its values to runSql or trySql, which bind the values by
 * position. The connection must be opened first, by open or init. The report builder runs nothing;
 * it returns text for others to bind and execute.
 */
#include "databasesql.h"

#include "runsql.h"
#include "sqlbuilders.h"

namespace {

constexpr char kSqliteDriver[] = "QSQLITE";
constexpr char kMySqlDriver[] = "QMYSQL";

QSqlDatabase registerConnection(const QString& name, const QString& driver)
{
    // Any other driver yields an invalid connection, on which opening and running statements fail.
    if (driver != kSqliteDriver && driver != kMySqlDriver)
        return {};
    QSqlDatabase connection = QSqlDatabase::addDatabase(driver, name);
    if (driver == kSqliteDriver)
        connection.setDatabaseName(name);
    return connection;
}

} // namespace

DataBaseSql::DataBaseSql(const QString& name, const QString& driver)
    : m_connection(registerConnection(name, driver))
    , m_lastQuery(inactiveQuery(m_connection))
    , m_driver(driver)
{}

DataBaseSql::~DataBaseSql()
{
    close();
}

bool DataBaseSql::open()
{
    return openConnection(m_connection);
}

void DataBaseSql::close()
{
    m_connection.close();
}

void DataBaseSql::setDatabaseName(const QString& name)
{
    m_connection.setDatabaseName(name);
}

void DataBaseSql::setHost(const QString& host, int port)
{
    m_connection.setHostName(host);
    m_connection.setPort(port);
}

void DataBaseSql::setUser(const QString& user, const QString& password)
{
    m_connection.setUserName(user);
    m_connection.setPassword(password);
}

bool DataBaseSql::createTable(const QString& table, const QString& key, const QVariantMap& columns)
{
    // SQLite takes AUTOINCREMENT, without the underscore, and only on an INTEGER PRIMARY KEY, so
    // the two spellings cannot be swapped.
    const char* keyType = m_driver == kMySqlDriver ? "INTEGER PRIMARY KEY AUTO_INCREMENT NOT NULL"
                                                   : "INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL";
    return trySql(m_connection, buildCreateTableSql(table, key, keyType, columns));
}

bool DataBaseSql::init()
{
    if (open())
        return true;
    return open();
}

bool DataBaseSql::insert(QString table, QVariantMap values)
{
    if (table.isEmpty() || values.isEmpty())
        return false;
    // The values come in ascending order of their column names, so the statement has to list its
    // columns in that order too.
    m_lastQuery = runSql(m_connection, buildInsertSql(table, values), values.values());
    return m_lastQuery.isActive();
}

bool DataBaseSql::update(QString table, QVariantMap values)
{
    const QVariant uid = values.value(kKeyColumn);
    if (table.isEmpty() || uid.isNull())
        return false;
    // The uid is bound once with the map and once more for the condition: {"model": "A", "uid": 7}
    // binds "A", 7 and 7.
    return trySql(m_connection, buildUpdateSql(table, values, buildEqualsTerm(kKeyColumn)),
                  values.values() << uid);
}

bool DataBaseSql::remove(QString table, QString condition)
{
    if (table.isEmpty() || condition.isEmpty())
        return false;
    return trySql(m_connection, buildDeleteSql(table, condition));
}

QString DataBaseSql::buildReportSql(QVariantMap params)
{
    const bool counts = params.value("Count").toInt() == 1;
    const bool modelOnly = params.value("CheckType").toString() == "Count";
    const QString inPeriod = "time > :time1 AND time < :time2";
    const auto select = [counts](const QString& columns, const QString& table, const QString& condition) {
        return QString("select %1 from %2 WHERE %3").arg(counts ? "count(*)" : columns, table, condition);
    };

    // A missing or non-numeric "Type" converts to 0 and so selects DetectionsAtTime, not the
    // default branch.
    switch (params.value("Type").toInt()) {
    case DetectionsAtTime:
        return select("*", kDetectionTable, "time = :time1");
    case DetectionsOfModel:
        return select("*", kDetectionTable, inPeriod + " AND model = :name");
    case DetectionsInPeriod:
        return select(modelOnly ? "model" : "*", kDetectionTable, inPeriod);
    case WarningsOfClass:
        return select("*", kWarningTable, inPeriod + " AND class = :logType ORDER BY time DESC");
    case ModelsInPeriod:
        // Counting drops the grouping, because count(*) with GROUP BY would give one number for
        // each model instead of a single total.
        return select(modelOnly ? "model" : "*", kDetectionTable,
                      counts ? inPeriod : inPeriod + " GROUP BY model ORDER BY model");
    default:
        return {};
    }
}
