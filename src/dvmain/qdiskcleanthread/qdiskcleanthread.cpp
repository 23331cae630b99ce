/*
 * A loop alternates one clean-up pass with a pause of up to a second on a semaphore, which stop()
 * cuts short. A pass measures the free space first, because a low reading overrides both the
 * switch and the age limit, then lists entries, narrows them to the expired ones and deletes
 * those. Free space and clock are read through virtual methods, so a subclass can supply both.
 */
#include "qdiskcleanthread.h"

#include "folderwork.h"
#include "tesselhelper.h"

#include <QFile>

#include <algorithm>

namespace {

constexpr int kPassIntervalMs = 1000;
constexpr qint64 kMegabytesPerGigabyte = 1024;
constexpr int kLowSpaceDays = 1;
constexpr int kFallbackDays = 3;
constexpr int kToleratedOldFiles = 10;
constexpr int kOldestFilesPerPass = 600;

constexpr char kDayFormat[] = "yyyy-MM-dd";

/// Whether the name is one of the day folders that image saving makes, such as "2024-01-31".
bool isDayFolder(const QString& name)
{
    // A name that is no date parses to an invalid date, whose text is empty and so differs from
    // the name.
    return QDate::fromString(name, kDayFormat).toString(kDayFormat) == name;
}

bool isImage(const QFileInfo& file)
{
    const QString suffix = file.suffix().toLower();
    return suffix == "jpg" || suffix == "bmp" || suffix == "png";
}

QFileInfoList filesBelow(const QString& path)
{
    QFileInfoList files;
    listFilesRecursive(files, path);
    return files;
}

} // namespace

QDiskCleanThread::QDiskCleanThread(QObject* parent)
    : QThread(parent)
{}

QDiskCleanThread::~QDiskCleanThread()
{
    // Without this request run() would loop on and wait() would not return.
    stop();
    wait();
}

void QDiskCleanThread::stop()
{
    // Set before the release: a thread woken first could still read false and begin another pass.
    m_stopRequested = true;
    m_wakeUp.release();
}

void QDiskCleanThread::run()
{
    while (!m_stopRequested) {
        runPass();
        // A permit released during a pass is kept, so this then returns at once.
        m_wakeUp.tryAcquire(1, kPassIntervalMs);
    }
}

void QDiskCleanThread::runPass()
{
    if (isSpaceLow()) {
        m_cleanEnabled = true;
        m_days = kLowSpaceDays;
    }
    if (!m_cleanEnabled)
        return;

    if (m_mode == FolderMode) {
        removeOldFolders();
    } else if (m_mode == FileMode) {
        removeOldFiles();
        // Measured again, since the removal above may have freed enough.
        if (isSpaceLow())
            removeOldestImages();
    }
}

std::optional<qint64> QDiskCleanThread::freeMegabytes() const
{
    bool ok = false;
    const qint64 megabytes = tessel::TesselHelper::GetDiskFreeSpaceW(m_path, &ok);
    return ok ? std::optional(megabytes) : std::nullopt;
}

QDateTime QDiskCleanThread::now() const
{
    return QDateTime::currentDateTime();
}

bool QDiskCleanThread::isSpaceLow() const
{
    const std::optional<qint64> megabytes = freeMegabytes();
    // Unknown space counts as not low. With a threshold of 10 the limit is 10 * 1024 = 10240, so
    // 10239 is low and 10240 is not.
    return megabytes && *megabytes < m_spaceSize * kMegabytesPerGigabyte;
}

QFileInfoList QDiskCleanThread::expiredOf(QFileInfoList entries) const
{
    const QDateTime limit = now().addDays(-(m_days < 1 ? kFallbackDays : m_days));
    // Tells what stays on disk: its matches leave the list, and the rest is what the callers
    // delete.
    const auto mayStay = [&limit](const QFileInfo& entry) {
        const QDateTime created = creationTime(entry);
        return !created.isValid() || created >= limit; // an invalid time is earlier than every limit
    };
    entries.erase(std::remove_if(entries.begin(), entries.end(), mayStay), entries.end());
    return entries;
}

void QDiskCleanThread::removeOldFolders() const
{
    QFileInfoList folders;
    listSubFolders(folders, m_path);
    // Today's folder is being written, whatever its creation time, which comes from another clock.
    const QString today = now().date().toString(kDayFormat);
    const auto mayStay = [&today](const QFileInfo& folder) {
        return !isDayFolder(folder.fileName()) || folder.fileName() == today;
    };
    folders.erase(std::remove_if(folders.begin(), folders.end(), mayStay), folders.end());

    const QFileInfoList expired = expiredOf(folders);
    for (const QFileInfo& folder : expired)
        removeFolder(folder.absoluteFilePath(), m_path);
}

void QDiskCleanThread::removeOldFiles() const
{
    const QFileInfoList expired = expiredOf(filesBelow(m_path));
    // Ten expired files are left alone; with eleven, all eleven go.
    if (expired.size() <= kToleratedOldFiles)
        return;
    for (const QFileInfo& file : expired)
        QFile::remove(file.absoluteFilePath());
}

void QDiskCleanThread::removeOldestImages() const
{
    QFileInfoList files = filesBelow(m_path);
    // Only the oldest 600 need sorting to the front; with 200 files the range is the whole list.
    const auto oldestEnd = files.begin() + qMin(files.size(), kOldestFilesPerPass);
    std::partial_sort(files.begin(), oldestEnd, files.end(), createdBefore);
    for (auto file = files.begin(); file != oldestEnd; ++file) {
        if (isImage(*file))
            QFile::remove(file->absoluteFilePath());
    }
    qWarning("Delete Imgs  Finish...");
}
