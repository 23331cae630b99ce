/*
 * Reads results from an SQLite table, newest first, in steps of bounded size. A cursor of time and
 * uid marks how far reading has come: start() puts it at the end of the last day, and each
 * successful step() moves it down towards the first day. A step first finds the end of the next
 * stretch of rows, then reads the rows in it that match the station, so a rarely used station
 * cannot make one step search the whole table. Each query opens and closes the connection, and a
 * failure is kept as state and text.
 */
#include "resultreader.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <algorithm>

namespace {

// Opens the file for reading only, and waits up to 500 milliseconds for a lock held by a writer.
constexpr char kConnectOptions[] = "QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=500";

// Time and uid are compared as a pair, so rows of equal time have a fixed order and a cursor among
// them neither skips nor repeats one.
constexpr char kStretchEndSql[] = "SELECT time, uid FROM RltTable "
                                  "WHERE (time, uid) < (?, ?) AND (time, uid) >= (?, ?) "
                                  "ORDER BY time DESC, uid DESC LIMIT 1 OFFSET ?";

// The flag before OR is true when no station is chosen, which lets all names through.
constexpr char kRowsSql[] =
    "SELECT uid, time, stationName, value2, dAngle, matchScore, errorType, resultTip, value1 FROM RltTable "
    "WHERE (time, uid) < (?, ?) AND (time, uid) >= (?, ?) AND (? OR stationName = ?) "
    "ORDER BY time DESC, uid DESC LIMIT ?";

ResultRow toResultRow(const QVariantList& fields)
{
    // The positions follow the column order in kRowsSql; change both together.
    return {fields[0].toLongLong(), fields[1].toString(), fields[2].toString(),
            fields[3].toString(),   fields[4].toDouble(), fields[5].toDouble(),
            fields[6].toInt(),      fields[7].toString(), fields[8].toString()};
}

QVector<QVariantList> allRows(QSqlQuery& query)
{
    QVector<QVariantList> rows;
    const int columns = query.record().count();
    while (query.next()) {
        QVariantList fields;
        for (int column = 0; column < columns; ++column)
            fields += query.value(column);
        rows.append(fields);
    }
    return rows;
}

} // namespace

ResultReader::ResultReader(const QString& databasePath)
    : m_connection(QSqlDatabase::addDatabase("QSQLITE", QUuid::createUuid().toString()))
{
    m_connection.setDatabaseName(databasePath);
    m_connection.setConnectOptions(kConnectOptions);
}

ResultReader::~ResultReader()
{
    const QString name = m_connection.connectionName();
    // Qt expects no copy of the connection to be left when it is removed, so the member is cleared
    // first, and the name is read before that.
    m_connection = {};
    QSqlDatabase::removeDatabase(name);
}

QDate ResultReader::oldestDay()
{
    // An empty table gives a null minimum and so an invalid date, the same answer as a failed
    // query.
    const auto rows = select("SELECT date(substr(min(time), 1, 10)) FROM RltTable", {});
    return rows ? rows->value(0).value(0).toDate() : QDate();
}

void ResultReader::start(const ResultFilter& filter)
{
    m_station = filter.station;
    // Times are compared as text. The bare day sorts before each time on it, and "24:00" after
    // "23:59:59" but before the next day, so both days are included in full.
    m_lowest = {filter.firstDay.toString(Qt::ISODate)};
    m_cursor = {filter.lastDay.toString(Qt::ISODate) + " 24:00"};
    m_state = State::MoreToRead;
}

QVector<ResultRow> ResultReader::step(int limit)
{
    // The offset picks the last row of a full stretch, which still belongs to it. No row there
    // means that fewer remain, so the stretch reaches down to the lowest position.
    const auto stretchEnd =
        select(kStretchEndSql, {m_cursor.time, m_cursor.uid, m_lowest.time, m_lowest.uid, kStretchRows - 1});
    if (!stretchEnd)
        return {};
    const bool isLastStretch = stretchEnd->isEmpty();
    const Position end =
        isLastStretch ? m_lowest
                      : Position{stretchEnd->first()[0].toString(), stretchEnd->first()[1].toLongLong()};

    const auto found = select(
        kRowsSql, {m_cursor.time, m_cursor.uid, end.time, end.uid, m_station.isEmpty(), m_station, limit});
    if (!found)
        return {};
    QVector<ResultRow> rows;
    std::transform(found->begin(), found->end(), std::back_inserter(rows), toResultRow);

    // A full result may have left rows in the stretch, so the cursor stops at the last row
    // delivered. If nothing was left after all, the next step finds that out. The limit must be
    // above 0, or there would be no last row to take.
    const bool isCutShort = rows.size() == limit;
    m_cursor = isCutShort ? Position{rows.last().time, rows.last().uid} : end;
    m_state = isLastStretch && !isCutShort ? State::AtEnd : State::MoreToRead;
    return rows;
}

std::optional<QVector<QVariantList>> ResultReader::select(const QString& sql, const QVariantList& values)
{
    const auto fail = [this](const QSqlError& error) {
        // A missing file is told apart from one that exists but cannot be read.
        m_state = QFileInfo::exists(databasePath()) ? State::Unreadable : State::NoDatabase;
        m_errorText = error.databaseText();
        return std::nullopt;
    };
    if (!m_connection.open())
        return fail(m_connection.lastError());
    // Even an idle connection keeps a shared lock on a file in write-ahead mode.
    const auto closer = qScopeGuard([this] { m_connection.close(); });

    // Declared after the closer, so the query is destroyed before the connection closes.
    QSqlQuery query(m_connection);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return fail(query.lastError());
    for (const QVariant& value : values)
        query.addBindValue(value);
    query.exec();
    const QVector<QVariantList> rows = allRows(query);
    // Checked after fetching, so it covers errors of the execution and of reading the rows.
    if (query.lastError().isValid())
        return fail(query.lastError());
    return rows;
}
