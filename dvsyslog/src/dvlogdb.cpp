#include "dvlogdb.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>

namespace SystemLog {

namespace {

constexpr char kDatabaseFile[] = "dbLog.db";
constexpr int kPassIntervalMs = 10;

} // namespace

dvLogDB::dvLogDB(QObject* parent)
    : QThread(parent)
    , m_database(QCoreApplication::applicationDirPath() + '/' + kDatabaseFile)
{
    m_open = open();
    if (!m_open) {
        qWarning("Cannot open the log %s: %s", qUtf8Printable(path()),
                 qUtf8Printable(m_database.lastError().text()));
    }
}

dvLogDB::~dvLogDB()
{
    stopProcess();
    wait();
    storeAll(); // what was logged after an earlier stop
}

bool dvLogDB::open()
{
    if (!m_database.createTable())
        return false;
    if (m_database.hasOwnLayout())
        return true;

    const QString kept = path() + ".bad";
    m_database.close();
    QFile::remove(kept); // as with every file kept so, the newest is kept
    if (!QFile::rename(path(), kept))
        return false;
    qWarning("The log %s has a table of another layout, which takes no records; it is kept as %s, and a new "
             "log is made",
             qUtf8Printable(path()), qUtf8Printable(kept));
    m_keptForeignLog = true;
    return m_database.createTable();
}

void dvLogDB::append(int level, const char* data, int length)
{
    m_queue.push({QString::fromUtf8(data, length), level});
}

void dvLogDB::start()
{
    m_stopRequested = false;
    QThread::start(InheritPriority);
}

QList<LogRecord> dvLogDB::queryDay(const QString& date, int type) const
{
    // The bounds are excluded; as texts, these two lie just outside the day's first and last second.
    return queryRange(date + " 00:00", date + " 24:00", type);
}

QList<LogRecord> dvLogDB::queryRange(const QString& lowerBound, const QString& upperBound, int type) const
{
    const std::lock_guard lock(m_databaseMutex);
    return m_database.queryMessages(lowerBound, upperBound, type);
}

void dvLogDB::stopProcess()
{
    m_stopRequested = true;
}

void dvLogDB::run()
{
    while (!m_stopRequested) {
        storeOldest();
        msleep(kPassIntervalMs);
    }
    storeAll();
}

void dvLogDB::storeOldest()
{
    tag_MsgItem item;
    if (!m_queue.pop(item))
        return;
    const std::lock_guard lock(m_databaseMutex);
    m_database.insertMessage(item.type, item.message);
}

void dvLogDB::storeAll()
{
    const std::deque<tag_MsgItem> items = m_queue.takeAll();
    if (items.empty())
        return;

    const std::lock_guard lock(m_databaseMutex);
    m_database.transaction();
    for (const tag_MsgItem& item : items) {
        // A locked database takes seconds to refuse each record, which would hold up the shut-down.
        if (!m_database.insertMessage(item.type, item.message))
            break;
    }
    if (!m_database.commit())
        m_database.rollback();
}

} // namespace SystemLog
