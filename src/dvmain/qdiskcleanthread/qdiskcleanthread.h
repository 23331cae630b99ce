#pragma once

#include <QDateTime>
#include <QFileInfoList>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <optional>

/// Keeps one image folder from filling its disk by removing, once a second, what is too old.
/// Once free space has been below the threshold, the clean-up stays on with a limit of one day, even when it
/// was switched off. Configure it before start(); only stop() may be called while it runs.
class QDiskCleanThread : public QThread
{
    Q_OBJECT

public:
    enum Mode : int {
        /// Removes old files at any depth and, while space is low, the oldest images.
        FileMode = 0,
        /// Removes old day folders of the first level, named as "2024-01-31", but never today's; the folder
        /// itself goes when that leaves it empty.
        FolderMode = 1,
    };

    explicit QDiskCleanThread(QObject* parent = nullptr);
    /// Stops the thread and waits for it.
    ~QDiskCleanThread() override;

    void setPath(const QString& path) { m_path = path; }
    /// The age limit; a value below 1 counts as 3.
    void setDays(int days) { m_days = days; }
    /// The free-space threshold; 0 or less turns it off.
    void setSpaceSize(int gigabytes) { m_spaceSize = qMax(gigabytes, 0); }
    /// A value that is no Mode removes nothing.
    void setMode(int mode) { m_mode = mode; }
    void setCleanEnabled(bool enabled) { m_cleanEnabled = enabled; }

    /// Ends the thread for good: at once between two passes, else when the pass is over.
    void stop();

signals:
    void sgDiskSpace(int nSpace, bool nFlag);

protected:
    void run() override;
    void runPass();

    /// What a pass learns of its surroundings. The free space is nothing when it cannot be had.
    virtual std::optional<qint64> freeMegabytes() const;
    virtual QDateTime now() const;

private:
    bool isSpaceLow() const;
    QFileInfoList expiredOf(QFileInfoList entries) const;
    void removeOldFolders() const;
    void removeOldFiles() const;
    void removeOldestImages() const;

    static constexpr int kDefaultDays = 7;
    static constexpr int kDefaultSpaceSize = 10;

    std::atomic_bool m_stopRequested = false;
    QSemaphore m_wakeUp;
    QString m_path;
    bool m_cleanEnabled = false;
    int m_days = kDefaultDays;
    int m_spaceSize = kDefaultSpaceSize;
    int m_mode = FileMode;
};
