#pragma once

// Statement texts. Columns that come from a map stand in its key order, and each value gets a "?".
// Table and column names may be anything: they pass through sqlIdentifier(). Conditions and column
// types are SQL and go in unchanged, so they must come from the code.

#include <QStringList>
#include <QVariantMap>

/// Whether the name consists of ASCII letters, digits and "_", and starts with no digit.
bool isSqlWord(const QString& name);

/// The name as it stands in a statement: itself when it is a word that SQL does not reserve, else quoted.
QString sqlIdentifier(const QString& name);

/// The values of `columns` are the declared types.
QString buildCreateTableSql(const QString& table, const QString& key, const QString& keyType,
                            const QVariantMap& columns);
QString buildAddColumnSql(const QString& table, const QString& column, const QString& type);
QString buildDropColumnSql(const QString& table, const QString& column);

QString buildInsertSql(const QString& table, const QVariantMap& values);
/// The key value is bound first, then the map's values.
QString buildKeyedInsertSql(const QString& table, const QString& keyColumn, const QString& keyValue,
                            const QVariantMap& values);
/// Each placeholder is ":" and its column's name, so every key must pass isSqlWord().
QString buildNamedInsertSql(const QString& table, const QVariantMap& values);

QString buildEqualsTerm(const QString& column);

/// No columns select all of them; here and below, an empty condition means every row.
QString buildSelectSql(const QString& table, const QStringList& columns, const QString& condition);
QString buildUpdateSql(const QString& table, const QVariantMap& values, const QString& condition);
QString buildDeleteSql(const QString& table, const QString& condition);
