#pragma once

#include <QSqlDatabase>

/// A SQLite connection of its own, which is not entered in Qt's list of connections.
class QPnDbSqlite : public QSqlDatabase
{
public:
    /// Opens nothing. Without a user, the password is not used either.
    QPnDbSqlite(const QString& path, const QString& user, const QString& password);
    virtual ~QPnDbSqlite() = default;
};
