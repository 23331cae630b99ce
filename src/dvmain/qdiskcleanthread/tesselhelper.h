#pragma once

#include <QString>

namespace tessel {

class TesselHelper
{
public:
    /// The whole megabytes that this program can still write to the volume of the path or, while that does
    /// not exist, of its nearest existing parent. A failure warns and gives 0; `ok` tells it from a full
    /// disk.
    static qint64 GetDiskFreeSpaceW(const QString& path, bool* ok = nullptr);
};

} // namespace tessel
