/*
 * Stores detections, time slots and warnings in three tables that init creates where they are
 * missing. Inserts, deletions and queries go through the shared connection of the base class and
 * need init or open to have succeeded. Reports take their statement from the base class, and the
 * values are then collected in the order of its placeholders. Results are handed out either as a
 * live query or, for time slots, as a filled map.
 */
#include "detectdatadb.h"

#include "runsql.h"
#include "sqlbuilders.h"

#include <algorithm>

namespace {

constexpr char kTimeSlotTable[] = "ygtimetable";

/// The values for the placeholders of a report statement, in the order in which they stand there.
QVariantList reportValues(const QString& sql, const QVariantMap& params)
{
    QVariantList values;
    // This order must match the report statements, as runSql binds by position despite the named
    // placeholders. A statement with ":time1", ":time2" and ":name" gets three values in that
    // order; one with ":time1" alone gets one.
    for (const QString key : {"time1", "time2", "name"}) {
        const QString text = params.value(key).toString();
        // A comparison with NULL holds for no row, whereas an empty text still compares as a text.
        if (sql.contains(':' + key))
            values += text.isNull() ? QString("") : text; // a null text would be bound as NULL
    }
    // Follows the period in the statement, so it is added last. A missing or non-numeric class
    // becomes "0".
    if (sql.contains(":logType"))
        values += QString::number(params.value("logType").toInt());
    return values;
}

} // namespace

bool DetectDataDB::init()
{
    const QVariantMap detectionColumns = {
        {"channel", "INT(100)"},  {"correlate", "INT(100)"}, {"detecttime", "VARCHAR(32)"},
        {"diameter", "INT(100)"}, {"hight", "INT(100)"},     {"model", "VARCHAR(32)"},
        {"pic", "BLOB"},          {"time", "DATETIME(32)"}};
    const QVariantMap timeSlotColumns = {
        {"endtime", "VARCHAR(32)"}, {"starttime", "VARCHAR(32)"}, {"type", "VARCHAR(32)"}};
    const QVariantMap warningColumns = {
        {"class", "VARCHAR(32)"}, {"message", "VARCHAR(256)"}, {"time", "DATETIME(32)"}};

    if (!open())
        return false;
    // The results are kept in variables so that a failure with one table does not stop the others
    // from being created, as a direct chain of && would.
    const bool hasDetections = createTimedTable(kDetectionTable, detectionColumns);
    const bool hasTimeSlots = createTable(kTimeSlotTable, kKeyColumn, timeSlotColumns);
    const bool hasWarnings = createTimedTable(kWarningTable, warningColumns);
    return hasDetections && hasTimeSlots && hasWarnings;
}

bool DetectDataDB::createTimedTable(const QString& table, const QVariantMap& columns)
{
    // Binary is SQLite's default collation, so the comparisons and the ordering by time can use
    // this index.
    const QString createIndex = QString("CREATE INDEX IF NOT EXISTS %1 ON %2 (time COLLATE BINARY ASC)")
                                    .arg(sqlIdentifier("idx_" + table), sqlIdentifier(table));
    return createTable(table, kKeyColumn, columns) && trySql(connection(), createIndex);
}

bool DetectDataDB::insertBound(QVariantMap values, QString table)
{
    // Column names become part of the SQL text and cannot be bound like values, so the first unfit
    // one stops the insert before a statement is built.
    const auto unfit = std::find_if_not(values.keyBegin(), values.keyEnd(), isSqlWord);
    if (unfit != values.keyEnd()) {
        qWarning("Refused the column name \"%s\"", qUtf8Printable(*unfit));
        return false;
    }
    return trySql(connection(), buildNamedInsertSql(table, values), values.values());
}

bool DetectDataDB::execSql(QString sql, QSqlQuery& result)
{
    result = runSql(connection(), sql);
    return result.isActive();
}

bool DetectDataDB::query(QVariantMap params, QSqlQuery& result)
{
    const int type = params.value("Type").toInt();
    if (type < DetectionsAtTime || type > WarningsOfClass) {
        // Replaces whatever the caller's query held, so that rows of an earlier report are not
        // taken for this one's.
        result = inactiveQuery(connection());
        return false;
    }
    // Only the type is passed on, so "Count" and "CheckType" in the caller's map have no effect
    // here and whole rows are selected.
    const QString sql = DataBaseSql::buildReportSql({{"Type", type}});
    result = runSql(connection(), sql, reportValues(sql, params));
    return result.isActive();
}

bool DetectDataDB::addWarning(WarningRecord record)
{
    return insert(kWarningTable,
                  {{"message", record.message}, {"time", record.time}, {"class", record.warnClass}});
}

bool DetectDataDB::trimWarnings(int warnClass, int keep)
{
    const QString ofClass = QString("from %1 where class = '%2'").arg(kWarningTable).arg(warnClass);
    const QString count = "select count(uid) " + ofClass;
    // Sorted newest first, the offset skips the rows to keep and the remainder is deleted. SQLite
    // allows OFFSET only after a LIMIT, so the full count serves as a limit that cuts nothing off.
    // With 12 warnings of the class and keep = 10, the two oldest go; with 10 or fewer, the outer
    // count test is false and nothing is deleted. Among warnings of equal time, which ones stay is
    // not determined.
    const QString surplus =
        QString("uid in(select uid %1 order by time desc limit(%2) offset %3)").arg(ofClass, count).arg(keep);
    return trySql(connection(), QString("delete from %1 where (%2)>%3 and %4")
                                    .arg(kWarningTable, count, QString::number(keep), surplus));
}

bool DetectDataDB::clearTables()
{
    const QString deleteAll = "delete from %1 ";
    // Each call of arg returns a new text and leaves the pattern as it is for the second table.
    // The second deletion runs even if the first fails.
    const bool detectionsGone = trySql(connection(), deleteAll.arg(kDetectionTable));
    const bool warningsGone = trySql(connection(), deleteAll.arg(kWarningTable));
    return detectionsGone && warningsGone;
}

bool DetectDataDB::deleteBefore(QString time)
{
    // Compared as text, times follow the clock only if their parts are padded with zeros: "9:30"
    // sorts after "10:00".
    return trySql(connection(), buildDeleteSql(kDetectionTable, "time < ?"), {time});
}

bool DetectDataDB::insertDetection(const QVariantMap& values)
{
    return insertBound(values, kDetectionTable);
}

bool DetectDataDB::readTimeSlots(QMap<QString, TimeSlot>& slotsByType)
{
    QSqlQuery rows = runSql(connection(), QString("select * from ") + kTimeSlotTable);
    if (!rows.isActive())
        return false;
    // The map is not cleared first: entries of types that the table lacks remain, and those of
    // types it has are replaced.
    while (rows.next()) {
        const TimeSlot slot{rows.value(kKeyColumn).toInt(), rows.value("type").toString(),
                            rows.value("starttime").toTime(), rows.value("endtime").toTime()};
        slotsByType.insert(slot.type, slot);
    }
    return true;
}

bool DetectDataDB::addTimeSlot(const TimeSlot& slot)
{
    // The ISO text, such as "08:30:00.000", is what toTime can parse again in readTimeSlots. An
    // invalid time is stored as an empty text and read back as invalid.
    return insert(kTimeSlotTable, {{"type", slot.type},
                                   {"starttime", slot.starttime.toString(Qt::ISODateWithMs)},
                                   {"endtime", slot.endtime.toString(Qt::ISODateWithMs)}});
}

bool DetectDataDB::removeTimeSlot(const TimeSlot& slot)
{
    return trySql(connection(), buildDeleteSql(kTimeSlotTable, buildEqualsTerm("type")), {slot.type});
}
