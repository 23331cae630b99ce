#pragma once

#include <QStringList>

/// Runs the statement on an SQLite file as another program would. Returns the rows, with their fields joined
/// by "|"; none when it fails.
QStringList rowsIn(const QString& databasePath, const QString& sql);
