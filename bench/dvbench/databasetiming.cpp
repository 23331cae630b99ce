/*
 * Measures how long single inserts through StationDB take, first into an empty table and then into
 * a filled one. Both rounds use the same StationDB object and file; between them a second SQLite
 * connection adds the bulk of the rows. The steps are chained with &&, so a failed one skips the
 * rest and leaves the result marked incomplete.
 */
#include "databasetiming.h"

#include "database/stationdb.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>

using Clock = std::chrono::steady_clock;

namespace {

constexpr char kFillConnection[] = "filler";
constexpr qint64 kMsBetweenInspections = 25; // of the two stations at 20 a second each

RltRecord sampleRecord(int inspection)
{
    RltRecord record;
    record.dAngle = 123.456;
    record.errorType = 0;
    record.matchScore = 98.7;
    record.resultTip = "";
    record.stationName = "Station_1";
    // The inspection number is cut to five digits and padded with zeros: 42 gives 00042, and
    // 100000 starts again at 00000.
    record.value1 = QString("/opt/station/DBFiles/Images/2026-12-29/Station1/Wheel5/2026_12_29_1915%1.jpg")
                        .arg(inspection % 100000, 5, 10, QChar('0'));
    record.value2 = "Wheel5";
    return record;
}

bool timeInserts(StationDB& database, int count, Samples& times)
{
    bool allStored = true;
    for (int inspection = 0; inspection < count; ++inspection) {
        const RltRecord record = sampleRecord(inspection);
        const auto start = Clock::now();
        // The insert stands before the &&, so it still runs and is timed after an earlier one has
        // failed.
        allStored = database.insertResult(record) && allStored;
        times.add(Clock::now() - start);
    }
    return allStored;
}

/// Adds rows like the station's, one inspection apart and ending now, in one transaction.
bool fill(const QString& path, int rows)
{
    bool filled = false;
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase("QSQLITE", kFillConnection);
        connection.setDatabaseName(path);
        QSqlQuery insert(connection);
        filled = connection.open() && connection.transaction()
                 && insert.prepare("INSERT INTO RltTable(dAngle,errorType,matchScore,resultTip,stationName,"
                                   "threshBenchMark,time,value1,value2,value3) "
                                   "VALUES(?,?,?,?,?,NULL,?,?,?,NULL)");
        // With 10,000 rows the first is dated 250 s before now and the last 25 ms before it.
        QDateTime time = QDateTime::currentDateTime().addMSecs(-rows * kMsBetweenInspections);
        for (int row = 0; filled && row < rows; ++row) {
            const RltRecord record = sampleRecord(row);
            // The order must match the question marks in the statement: the time comes between
            // stationName and value1, and the two NULL columns take no value.
            for (const QVariant& value :
                 {QVariant(record.dAngle), QVariant(record.errorType), QVariant(record.matchScore),
                  QVariant(record.resultTip), QVariant(record.stationName),
                  QVariant(QLocale::c().toString(time, "yyyy-MM-dd hh:mm:ss zzz")), QVariant(record.value1),
                  QVariant(record.value2)})
                insert.addBindValue(value);
            filled = insert.exec();
            time = time.addMSecs(kMsBetweenInspections);
        }
        filled = filled && connection.commit();
    }
    // Qt wants no query or connection object left when a connection is removed, so both live in
    // the inner block.
    QSqlDatabase::removeDatabase(kFillConnection);
    return filled;
}

} // namespace

StoringTimes timeStoring(const QString& folder, int inserts, int filledRows)
{
    StoringTimes times;
    times.filledRows = filledRows;
    const QString path = QDir(folder).filePath("storing.db");
    // A file left by an earlier run would make the first round start with a table that is not
    // empty.
    QFile::remove(path);
    StationDB database(path, "QSQLITE");
    // The first round's rows count towards the total: with 1,000 inserts and 1,000,000 rows
    // wanted, fill() adds 999,000.
    times.isComplete = database.init() && timeInserts(database, inserts, times.intoEmpty)
                       && fill(path, filledRows - inserts)
                       && timeInserts(database, inserts, times.intoFilled);
    return times;
}
