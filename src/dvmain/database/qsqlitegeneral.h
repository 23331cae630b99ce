#pragma once

#include "qpndbsqlite.h"

/// A connection to a SQLite file that needs no credentials.
class QSqliteGeneral : public QPnDbSqlite
{
public:
    explicit QSqliteGeneral(const QString& path)
        : QPnDbSqlite(path, {}, {})
    {}
};
