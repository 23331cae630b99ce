/*
 * Composes the texts of SQL statements from table names, column names and maps; nothing here
 * touches a database. Names go through sqlIdentifier(), which leaves a plain word as it is and
 * quotes the rest, except in a named placeholder. The three insert builders share insertSql() and
 * differ in separator, leading key column and form of placeholder. Row values stay out of the
 * texts, so whoever runs a statement binds them in the order in which the builder took the
 * columns.
 */
#include "sqlbuilders.h"

#include <QSet>

#include <algorithm>

namespace {

/// The keywords that SQLite refuses as a name, or would take for something else in a name's place.
bool isReservedWord(const QString& word)
{
    // Built on the first call and then kept. The words are upper case and the lookup raises its
    // argument to match, so "order" and "Order" are both found.
    static const QSet<QString> reserved = [] {
        const QStringList words =
            QString("ADD ALL ALTER AND AS AUTOINCREMENT BETWEEN CASE CAST CHECK COLLATE COLUMN COMMIT "
                    "CONSTRAINT CREATE CURRENT_DATE CURRENT_TIME CURRENT_TIMESTAMP DEFAULT DEFERRABLE "
                    "DELETE DISTINCT DROP ELSE ESCAPE EXCEPT EXISTS FALSE FOREIGN FROM GROUP HAVING IF IN "
                    "INDEX INSERT INTERSECT INTO IS ISNULL JOIN LIMIT NOT NOTHING NOTNULL NULL ON OR ORDER "
                    "PRIMARY RAISE REFERENCES RETURNING SELECT SET TABLE THEN TO TRANSACTION TRUE UNION "
                    "UNIQUE UPDATE USING VALUES WHEN WHERE CROSS FULL INNER LEFT NATURAL OUTER RIGHT")
                .split(' ');
        return QSet<QString>(words.begin(), words.end());
    }();
    return reserved.contains(word.toUpper());
}

template <class Transform>
QString joinEach(QStringList names, const QString& separator, Transform transform)
{
    std::transform(names.begin(), names.end(), names.begin(), transform);
    return names.join(separator);
}

QString positionalPlaceholder(const QString&)
{
    return "?";
}

QString namedPlaceholder(const QString& column)
{
    return ':' + column;
}

QString insertSql(const QString& table, const QStringList& columns, const QString& separator,
                  QString (*placeholder)(const QString&))
{
    // One arg() call with all three texts fills them in a single pass, so a name that holds "%2"
    // is not taken for a marker. Columns "a" and "order" with positional placeholders give
    // (a,`order`) and (?,?).
    return QString("INSERT INTO %1(%2) VALUES(%3)")
        .arg(sqlIdentifier(table), joinEach(columns, separator, sqlIdentifier),
             joinEach(columns, separator, placeholder));
}

QString whereClause(const QString& condition)
{
    return condition.isEmpty() ? QString() : " WHERE " + condition;
}

} // namespace

bool isSqlWord(const QString& name)
{
    const auto isWordCharacter = [](QChar c) {
        // isLetterOrNumber() alone would let "é" through; the bound at 0x80 keeps the word to
        // ASCII.
        return c == '_' || (c.unicode() < 0x80 && c.isLetterOrNumber());
    };
    return !name.isEmpty() && !name.front().isDigit()
           && std::all_of(name.begin(), name.end(), isWordCharacter);
}

QString sqlIdentifier(const QString& name)
{
    // So "3d" is quoted for its leading digit and "order" as a keyword. A backtick within a name
    // is doubled, which keeps it from ending the quotation.
    if (isSqlWord(name) && !isReservedWord(name))
        return name;
    // Not QSqlDriver::escapeIdentifier(): it passes a name that starts with a quote as it is, and SQLite
    // reads an unknown column in double quotes as a text. Backticks suit SQLite and MySQL alike.
    return '`' + QString(name).replace('`', "``") + '`';
}

QString buildCreateTableSql(const QString& table, const QString& key, const QString& keyType,
                            const QVariantMap& columns)
{
    QString definitions = sqlIdentifier(key) + ' ' + keyType;
    for (auto column = columns.begin(); column != columns.end(); ++column)
        definitions += ", " + sqlIdentifier(column.key()) + ' ' + column.value().toString();
    return QString("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(sqlIdentifier(table), definitions);
}

QString buildAddColumnSql(const QString& table, const QString& column, const QString& type)
{
    return QString("ALTER TABLE %1 ADD COLUMN %2 %3").arg(sqlIdentifier(table), sqlIdentifier(column), type);
}

QString buildDropColumnSql(const QString& table, const QString& column)
{
    return QString("ALTER TABLE %1 DROP %2").arg(sqlIdentifier(table), sqlIdentifier(column));
}

QString buildInsertSql(const QString& table, const QVariantMap& values)
{
    return insertSql(table, values.keys(), ",", positionalPlaceholder);
}

QString buildKeyedInsertSql(const QString& table, const QString& keyColumn, const QString& /*keyValue*/,
                            const QVariantMap& values)
{
    return insertSql(table, QStringList(keyColumn) + values.keys(), ", ", positionalPlaceholder);
}

QString buildNamedInsertSql(const QString& table, const QVariantMap& values)
{
    return insertSql(table, values.keys(), ",", namedPlaceholder);
}

QString buildEqualsTerm(const QString& column)
{
    return sqlIdentifier(column) + " = ?";
}

QString buildSelectSql(const QString& table, const QStringList& columns, const QString& condition)
{
    const QString selection = columns.isEmpty() ? "*" : joinEach(columns, ",", sqlIdentifier);
    // The condition is appended after arg(), so a "%1" inside it, as in a LIKE pattern, stays as
    // written.
    return QString("SELECT %1 FROM %2").arg(selection, sqlIdentifier(table)) + whereClause(condition);
}

QString buildUpdateSql(const QString& table, const QVariantMap& values, const QString& condition)
{
    // The placeholders of SET stand before those of the condition: keys "a" and "b" with "id = ?"
    // give SET a = ?,b = ? WHERE id = ?, so the values of the map are bound first.
    return QString("UPDATE %1 SET %2")
               .arg(sqlIdentifier(table), joinEach(values.keys(), ",", buildEqualsTerm))
           + whereClause(condition);
}

QString buildDeleteSql(const QString& table, const QString& condition)
{
    return "DELETE FROM " + sqlIdentifier(table) + whereClause(condition);
}
