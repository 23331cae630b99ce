/*
 * Reads an SQLite file through a named connection that lasts for one query, and flattens each row
 * to a line of text. The log reader builds on this and strips the part of a message that differs
 * from run to run.
 */
#include "sqlrows.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

QStringList rowsIn(const QString& databasePath, const QString& sql)
{
    const QString connection = "rowsIn";
    // Declared before the database and the query so that it runs after both are gone:
    // removeDatabase() needs a connection that nothing uses.
    const auto removeConnection = qScopeGuard([&] { QSqlDatabase::removeDatabase(connection); });
    QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", connection);
    database.setDatabaseName(databasePath);
    database.open();

    QStringList rows;
    for (QSqlQuery query(sql, database); query.next();) {
        QStringList fields;
        // A null field stays distinct from an empty one: 1, null and '' give "1|NULL|".
        for (int column = 0; column < query.record().count(); ++column)
            fields += query.isNull(column) ? "NULL" : query.value(column).toString();
        rows += fields.join('|');
    }
    return rows;
}

QString loggedEvents(const QString& databasePath)
{
    // Joined without a separator, so line breaks come from the messages themselves. An ending such
    // as ",时间:08:15:30 123" is cut out.
    return rowsIn(databasePath, "SELECT message FROM SystemInfo WHERE type = 2 ORDER BY id")
        .join("")
        .remove(QRegularExpression(R"(,时间:\d\d:\d\d:\d\d \d{3})"));
}
