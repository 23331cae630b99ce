#pragma once

#include <QStringList>

/// Runs the statement on an SQLite file as another program would. Returns the rows, with their fields joined
/// by "|"; none when it fails.
QStringList rowsIn(const QString& databasePath, const QString& sql);

/// The station's records in a log database, each on its line, without the time of day that ends some.
QString loggedEvents(const QString& databasePath);
