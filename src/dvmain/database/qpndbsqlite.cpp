/*
 * Hands the driver name to QSqlDatabase's protected constructor, then stores path and credentials
 * for opening.
 */
#include "qpndbsqlite.h"

QPnDbSqlite::QPnDbSqlite(const QString& path, const QString& user, const QString& password)
    : QSqlDatabase("QSQLITE")
{
    setDatabaseName(path);
    if (!user.isEmpty()) {
        setUserName(user);
        setPassword(password);
    }
}
