#pragma once

#include "msgqueue.h"
#include "qdbsqlite.h"

#include <QThread>

#include <atomic>

namespace SystemLog {

/// The thread that stores queued records in "dbLog.db" in the folder of the running program, whatever the
/// working folder: one every 10 ms while it runs, and all that are left when it stops. Records that the
/// database does not take are lost; isOpen() tells whether it takes any.
class dvLogDB : public QThread
{
    Q_OBJECT

public:
    struct tag_MsgItem
    {
        QString message;
        int type = 0;
    };

    /// Opens the database and creates its table.
    explicit dvLogDB(QObject* parent = nullptr);
    /// Stops the thread and waits for it.
    ~dvLogDB() override;

    /// Queues a record given in UTF-8; safe from any thread.
    void append(int level, const char* data, int length);
    void start();

    /// Whether the constructor could open the database and give it its table.
    bool isOpen() const { return m_open; }
    /// Whether the constructor found the table of another layout, which takes no records, and so kept the
    /// file as "<path>.bad" and made a new one.
    bool keptForeignLog() const { return m_keptForeignLog; }
    QString path() const { return m_database.databaseName(); }

    /// The records of a whole day, given as "2024-01-31". Both queries are safe while the thread runs.
    QList<LogRecord> queryDay(const QString& date, int type) const;
    /// The records strictly between two times, given as "2024-01-31 08:05:09".
    QList<LogRecord> queryRange(const QString& lowerBound, const QString& upperBound, int type) const;

public slots:
    /// Does not wait for the thread.
    void stopProcess();

protected:
    void run() override;

private:
    bool open();
    void storeOldest();
    void storeAll();

    QDBSqlite m_database;
    bool m_open = false;
    bool m_keptForeignLog = false;
    mutable std::mutex m_databaseMutex;
    std::atomic_bool m_stopRequested = false;
    MsgQueue<tag_MsgItem> m_queue;
};

} // namespace SystemLog
