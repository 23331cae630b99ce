#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QVariantList>
#include <QVector>

#include <optional>

/// One row of "RltTable".
struct ResultRow
{
    qint64 uid = 0;
    QString time;
    QString station;
    QString model;
    double angle = 0;
    double score = 0;
    int error = 0;
    QString tip;
    QString imagePath; ///< empty: no image was saved
};

struct ResultFilter
{
    QDate firstDay;
    QDate lastDay;
    QString station; ///< as it is stored; empty: every station
};

/// Walks through the stored results that pass a filter, newest first, without getting in the station's way.
/// The file is read-only and open only during a step, and a step looks at a bounded stretch of the time
/// index, so it is short however large the table is and however few rows pass.
class ResultReader
{
    Q_DISABLE_COPY_MOVE(ResultReader)

public:
    enum class State { MoreToRead, AtEnd, NoDatabase, Unreadable };

    /// The most rows that one step looks at.
    static constexpr int kStretchRows = 5000;

    explicit ResultReader(const QString& databasePath);
    ~ResultReader();

    QString databasePath() const { return m_connection.databaseName(); }
    /// The day of the oldest result; invalid when none can be read.
    QDate oldestDay();

    void start(const ResultFilter& filter);
    /// The next rows, `limit` at most. Few or none do not mean the end: state() tells.
    QVector<ResultRow> step(int limit);

    State state() const { return m_state; }
    /// The database's own words for State::Unreadable.
    QString errorText() const { return m_errorText; }

private:
    /// A place in the order of the rows; `uid` tells the rows of one millisecond apart.
    struct Position
    {
        QString time;
        qint64 uid = 0;
    };

    std::optional<QVector<QVariantList>> select(const QString& sql, const QVariantList& values);

    QSqlDatabase m_connection;
    QString m_station;
    Position m_lowest; ///< the rows still to be read lie from here up to, but not at, m_cursor
    Position m_cursor;
    State m_state = State::AtEnd;
    QString m_errorText;
};
