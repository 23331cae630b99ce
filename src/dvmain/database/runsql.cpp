/*
 * Opens connections and runs single SQL statements for the database classes, logging failures with
 * the database's error text. runSql always returns a query, and whether it is active tells
 * success; trySql reduces that to a bool.
 */
#include "runsql.h"

#include <QSqlDriver>
#include <QSqlError>

namespace {

bool prepareAndExecute(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    if (!query.prepare(sql))
        return false;
    // Values are bound by position, so their order must be that of the placeholders.
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec();
}

} // namespace

bool openConnection(QSqlDatabase& connection)
{
    if (connection.isOpen() || connection.open())
        return true;
    qWarning("Cannot open the database %s: %s", qUtf8Printable(connection.databaseName()),
             qUtf8Printable(connection.lastError().text()));
    return false;
}

QSqlQuery inactiveQuery(const QSqlDatabase& connection)
{
    // The query takes ownership of the result object that the driver creates.
    return QSqlQuery(connection.driver()->createResult());
}

QSqlQuery runSql(const QSqlDatabase& connection, const QString& sql, const QVariantList& values)
{
    QSqlQuery query = inactiveQuery(connection);
    if (!connection.isOpen()) {
        qWarning("The database %s is not open", qUtf8Printable(connection.databaseName()));
    } else if (!prepareAndExecute(query, sql, values)) {
        qWarning("Error in the database %s: %s (%s)", qUtf8Printable(connection.databaseName()),
                 qUtf8Printable(query.lastError().text()), qUtf8Printable(sql));
    }
    return query;
}

bool trySql(const QSqlDatabase& connection, const QString& sql, const QVariantList& values)
{
    // A query is active after any successful execution, including one that yields or changes no
    // rows.
    return runSql(connection, sql, values).isActive();
}

QStringList firstColumnTexts(QSqlQuery query)
{
    QStringList texts;
    // Reading starts after the query's current row, and an inactive query gives an empty list.
    while (query.next())
        texts += query.value(0).toString();
    return texts;
}
