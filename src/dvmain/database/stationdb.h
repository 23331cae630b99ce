#pragma once

#include "detectdatadb.h"

#include <QPixmap>

#include <optional>

/// One detection result. A text that was never set is stored as NULL.
struct RltRecord
{
    double dAngle = 0;
    int errorType = 0;
    double matchScore = 0;
    QString resultTip;
    QString threshBenchMark;
    QString stationName;
    QString value1; ///< the path of the result image
    QString value2; ///< the model
    QString value3;
    QPixmap image; ///< not stored
};

/// The result database: one row of "RltTable" for each inspection.
///
/// It is written on the GUI thread, between heartbeats, so it is made not to wait. The file is kept in
/// write-ahead mode, where no reader holds up an insert and an insert does not wait for the disk. A stored
/// row survives the end of the process; a power cut can take the last ones, but leaves the file sound.
class StationDB : public DetectDataDB
{
public:
    using DetectDataDB::DetectDataDB;

    /// Opens the file, in a folder that must exist, and creates what is missing of the table and its time
    /// index. False for a file that is damaged, locked or not writable.
    bool init() override;

    QStringList tableNames();

    /// Appends the record with the local time and returns the row's uid; after nothing the row is lost.
    /// While another program holds the write lock, only the first insert waits for it, and for a tenth of a
    /// second at most.
    std::optional<qint64> insertResult(const RltRecord& record);
    /// Names the row's result image, a file already written. False when the change cannot be stored.
    bool setImagePath(qint64 uid, const QString& path);

private:
    void useWriteAheadLog();
    void setWaitsForLock(bool waits);

    bool m_waitsForLock = true;
};
