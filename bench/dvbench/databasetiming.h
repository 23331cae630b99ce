#pragma once

#include "samples.h"

#include <QString>

struct StoringTimes
{
    Samples intoEmpty;  ///< milliseconds for each of the first rows of a new table
    Samples intoFilled; ///< and for as many rows more, once the table holds the given number
    int filledRows = 0;
    bool isComplete = false; ///< every row was stored
};

/// Times StationDB::insertResult(), as the station calls it for each inspection, on a new database file in
/// the folder: first while the table is empty, then with the given number of rows in it.
StoringTimes timeStoring(const QString& folder, int inserts, int filledRows);
