#pragma once

// The one way to open a connection and to run a statement. Every failure goes to the warning output.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

/// An open connection is left as it is.
bool openConnection(QSqlDatabase& connection);

/// A query that has run nothing. Unlike QSqlQuery's constructors, it never falls back on Qt's default
/// connection.
QSqlQuery inactiveQuery(const QSqlDatabase& connection);

/// Binds the values in the order of the placeholders. The query is active exactly if the statement succeeded.
QSqlQuery runSql(const QSqlDatabase& connection, const QString& sql, const QVariantList& values = {});

/// runSql() for a statement whose rows are not wanted: whether it succeeded.
bool trySql(const QSqlDatabase& connection, const QString& sql, const QVariantList& values = {});

/// Column 0 of the rows that the query has left.
QStringList firstColumnTexts(QSqlQuery query);
