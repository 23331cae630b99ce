#include "tesselhelper.h"

#include <QStorageInfo>

namespace {

constexpr qint64 kBytesPerMegabyte = 1024 * 1024;

QString nearestExisting(const QString& path)
{
    QFileInfo entry(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    while (!entry.exists() && entry.path() != entry.filePath())
        entry.setFile(entry.path());
    return entry.filePath();
}

} // namespace

qint64 tessel::TesselHelper::GetDiskFreeSpaceW(const QString& path, bool* ok)
{
    const QStorageInfo volume = path.isEmpty() ? QStorageInfo() : QStorageInfo(nearestExisting(path));
    // A volume that does not tell its size reports no free bytes either, without being full.
    const bool known = volume.isValid() && volume.isReady() && volume.bytesTotal() > 0;
    if (ok)
        *ok = known;
    if (!known) {
        qWarning("ERROR: Call to GetDiskFreeSpaceEx() failed.");
        return 0;
    }
    // bytesFree() includes the share reserved for root, which on a large disk exceeds any usual threshold.
    return volume.bytesAvailable() / kBytesPerMegabyte;
}
