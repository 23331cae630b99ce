#pragma once

#include "databasesql.h"

#include <QMap>
#include <QTime>

/// One row of "ygtimetable".
struct TimeSlot
{
    int uid = 0;
    QString type;
    QTime starttime;
    QTime endtime;
};

/// A database of detections ("ygtable"), time slots ("ygtimetable") and warnings ("warningtable").
class DetectDataDB : public DataBaseSql
{
public:
    using DataBaseSql::DataBaseSql;

    /// Opens the connection and creates what is missing of the three tables and their time indexes.
    bool init() override;

    /// Inserts one row through named placeholders; refuses a column name that cannot name one.
    bool insertBound(QVariantMap values, QString table) override;
    bool execSql(QString sql, QSqlQuery& result) override;
    /// Selects whole rows for the report types 0 to 3; any other type gives false and an inactive query.
    bool query(QVariantMap params, QSqlQuery& result) override;

    bool addWarning(WarningRecord record) override;
    /// Deletes all but the `keep` newest warnings of the class.
    bool trimWarnings(int warnClass, int keep) override;

    /// Deletes the detections and the warnings; the time slots stay.
    bool clearTables() override;
    /// Deletes the detections whose time text is less than the given one.
    bool deleteBefore(QString time) override;
    bool insertDetection(const QVariantMap& values);

    /// Adds every slot to the map under its type; of several with one type, the last one stays.
    bool readTimeSlots(QMap<QString, TimeSlot>& slotsByType);
    bool addTimeSlot(const TimeSlot& slot);
    /// Deletes every slot of this one's type.
    bool removeTimeSlot(const TimeSlot& slot);

protected:
    /// Creates what is missing of the table, keyed by "uid", and of the index on its "time" column.
    bool createTimedTable(const QString& table, const QVariantMap& columns);
};
