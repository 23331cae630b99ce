/*
 * Stores inspection results in one SQLite table, tuned so that a write holds up its caller as
 * little as possible. init() has to run first, since it opens the connection and sets its lock
 * wait and journal mode before it creates the table. insertResult() hands out the uid that
 * setImagePath() later takes. The outcome of each insert decides, through m_waitsForLock, how long
 * the next one may wait.
 */
#include "stationdb.h"

#include "runsql.h"

#include <QDateTime>
#include <QLocale>

namespace {

constexpr char kResultTable[] = "RltTable";
// Fixed-width fields from the year down make the texts sort by time.
constexpr char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss zzz";

// The heartbeat may come 150 ms late; the driver's own limit is 5 s.
constexpr int kLockWaitMs = 100;

} // namespace

bool StationDB::init()
{
    const QVariantMap columns = {{"dAngle", "INT(100)"},         {"errorType", "INT(100)"},
                                 {"matchScore", "INT(100)"},     {"resultTip", "VARCHAR(32)"},
                                 {"stationName", "VARCHAR(32)"}, {"threshBenchMark", "VARCHAR(32)"},
                                 {"time", "DATETIME(32)"},       {"value1", "VARCHAR(32)"},
                                 {"value2", "VARCHAR(32)"},      {"value3", "VARCHAR(32)"}};

    if (!open())
        return false;
    setWaitsForLock(true);
    useWriteAheadLog();
    return createTimedTable(kResultTable, columns);
}

QStringList StationDB::tableNames()
{
    return firstColumnTexts(
        runSql(connection(), "select name from sqlite_master where type='table' order by name;"));
}

// After a failed insert the wait drops from 100 ms to 0, so further attempts fail at once while
// the lock lasts; the first success restores it.
std::optional<qint64> StationDB::insertResult(const RltRecord& record)
{
    const QVariantMap values = {{"dAngle", record.dAngle},
                                {"errorType", record.errorType},
                                {"matchScore", record.matchScore},
                                {"resultTip", record.resultTip},
                                {"stationName", record.stationName},
                                {"threshBenchMark", record.threshBenchMark},
                                {"time", QLocale::c().toString(QDateTime::currentDateTime(), kTimeFormat)},
                                {"value1", record.value1},
                                {"value2", record.value2},
                                {"value3", record.value3}};
    const bool stored = insertBound(values, kResultTable);

    // Results come faster than the wait runs out: waiting for each would stall the station for good.
    if (stored != m_waitsForLock)
        setWaitsForLock(stored);
    if (!stored)
        return std::nullopt;
    // SQLite keeps this number per connection, so an insert by another program cannot slip in
    // between.
    QSqlQuery row = runSql(connection(), "SELECT last_insert_rowid()");
    return row.next() ? std::optional(row.value(0).toLongLong()) : std::nullopt;
}

bool StationDB::setImagePath(qint64 uid, const QString& path)
{
    return update(kResultTable, {{kKeyColumn, uid}, {"value1", path}});
}

void StationDB::useWriteAheadLog()
{
    // Where the mode cannot be had, SQLite keeps its journal, which is only safe with full synchronisation.
    if (firstColumnTexts(runSql(connection(), "PRAGMA journal_mode = WAL")).contains("wal"))
        runSql(connection(), "PRAGMA synchronous = NORMAL");
}

void StationDB::setWaitsForLock(bool waits)
{
    m_waitsForLock = waits;
    runSql(connection(), QString("PRAGMA busy_timeout = %1").arg(waits ? kLockWaitMs : 0));
}
