#include "dvsyslog.h"
#include "support/testfiles.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <future>
#include <limits>
#include <memory>

using namespace SystemLog;

namespace {

constexpr char kChildOption[] = "--log-around-the-facade";

/// Beside the program, not in the working folder, which each test changes.
QString logPath()
{
    return QCoreApplication::applicationDirPath() + "/dbLog.db";
}

/// The first column of what the statement yields, through a connection of its own.
QStringList sql(const QString& statement, const QString& path = logPath())
{
    QDBSqlite database(path);
    database.open();
    QSqlQuery query(statement, database);
    QStringList values;
    while (query.next())
        values.append(query.value(0).toString());
    return values;
}

QStringList storedMessages()
{
    return sql("SELECT message FROM SystemInfo ORDER BY id");
}

QStringList messagesOf(const QList<LogRecord>& records)
{
    QStringList messages;
    for (const LogRecord& record : records)
        messages.append(record.message);
    return messages;
}

int logAroundTheFacade()
{
    Logger().stream() << "before";
    dvSysLog::instance()->init();
    Logger().stream() << "during";
    dvSysLog::release();
    Logger().stream() << "after";
    return 0;
}

} // namespace

class TestSysLog : public QObject
{
    Q_OBJECT

    const QString m_home = QDir::currentPath();
    std::unique_ptr<QTemporaryDir> m_folder;
    int m_level = -1;
    QByteArray m_record;

private slots:
    void init()
    {
        if (!QFile::remove(logPath()))
            QDir(logPath()).removeRecursively();
        QFile::remove(logPath() + ".bad");
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid() && QDir::setCurrent(m_folder->path()));
        Logger::setOutput([this](int level, const char* data, int length) {
            m_level = level;
            m_record = QByteArray(data, length);
        });
    }

    void cleanup()
    {
        dvSysLog::release();
        QDir::setCurrent(m_home);
    }

    void recordHoldsWhatWasShiftedIn()
    {
        Logger(LogLevel::Status).stream() << QString("系统启动");
        QCOMPARE(m_level, 2);
        QCOMPARE(m_record, "系统启动\n");

        Logger(LogLevel::Params, "function").stream()
            << std::numeric_limits<long long>::min() << ' ' << std::numeric_limits<unsigned long long>::max()
            << ' ' << short(-7) << ' ' << 2.0 / 3 << ' ' << 1e20 << ' '
            << reinterpret_cast<const void*>(0xff) // NOLINT
            << static_cast<const char*>(nullptr) << LogPiece(" piece ", 7)
            << LogFormat("%05.1f", 2.5F).data();
        QCOMPARE(m_level, 0);
        QCOMPARE(
            m_record,
            "function -9223372036854775808 18446744073709551615 -7 0.666666666667 1e+20 0xff piece 002.5\n");

        Logger().formatTime();
        QCOMPARE(m_level, 4);
        QVERIFY(QString(m_record).contains(QRegularExpression(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\n\n\z)")));
    }

    void whatDoesNotFitIsDroppedWhole_data()
    {
        QTest::addColumn<int>("filled");
        QTest::addColumn<QString>("rest");
        QTest::newRow("32 bytes free take a number") << 3968 << "7abc\n";
        QTest::newRow("31 do not, but a later piece") << 3969 << "abc\n";
        QTest::newRow("the last byte stays free") << 3996 << "abc";
        QTest::newRow("a piece as long as the room") << 3997 << "\n";
        QTest::newRow("no room for the newline") << 3999 << "";
    }

    void whatDoesNotFitIsDroppedWhole()
    {
        QFETCH(int, filled);
        Logger().stream() << QString(filled, 'x') << 7 << "abc";
        QCOMPARE(m_record.count('x'), filled);
        QTEST(QString(m_record.mid(filled)), "rest");
    }

    void recordsGoToStandardOutputBeforeAndAfterTheFacade()
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {kChildOption});
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.readAllStandardOutput().replace('\r', ""), "before\nafter\n");
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(storedMessages(), QStringList({"during\n"}));
        QVERIFY(!QFile::exists("dbLog.db"));
    }

    void runningWriterStoresRecordsAtItsPace()
    {
        constexpr int kCount = 10;
        const QString text = "系统启动'); DROP TABLE SystemInfo; --";
        dvSysLog::instance()->init();
        QElapsedTimer sinceLogging;
        sinceLogging.start();
        for (int count = 0; count < kCount; ++count)
            Logger(LogLevel::Status).stream() << text;

        const auto stored = [] { return dvSysLog::instance()->queryRange("2000-01-01", "9999-01-01", 2); };
        QTRY_COMPARE_WITH_TIMEOUT(stored().size(), kCount, 60000);
        QVERIFY(sinceLogging.elapsed() >= (kCount - 1) * 10);
        QCOMPARE(stored().first().message, text + '\n');
        QVERIFY(QDateTime::fromString(stored().first().datetime, "yyyy-MM-dd hh:mm:ss").isValid());
        QCOMPARE(sql("SELECT name FROM pragma_table_info('SystemInfo')").join(' '),
                 "id datetime type message");
    }

    void releaseStoresEveryRecordOfEveryThreadInOrder()
    {
        constexpr int kRecords = 1000;
        std::array<std::future<dvSysLog*>, 4> threads;
        for (auto& thread : threads)
            thread = std::async(std::launch::async, dvSysLog::instance);
        for (auto& thread : threads)
            QCOMPARE(thread.get(), dvSysLog::instance());
        dvSysLog::release();

        dvSysLog::instance()->init();
        const auto logAll = [](int level) {
            for (int number = 0; number < kRecords; ++number)
                Logger(level).stream() << number;
        };
        auto other = std::async(std::launch::async, logAll, LogLevel::User);
        logAll(LogLevel::Status);
        other.get();
        dvSysLog::release();

        QStringList expected;
        for (int number = 0; number < kRecords; ++number)
            expected.append(QString::number(number) + '\n');
        QCOMPARE(sql("SELECT message FROM SystemInfo WHERE type = 1 ORDER BY id"), expected);
        QCOMPARE(sql("SELECT message FROM SystemInfo WHERE type = 2 ORDER BY id"), expected);
    }

    void stoppedWriterLosesNothing()
    {
        auto writer = std::make_unique<dvLogDB>();
        for (int count = 0; count < 1000; ++count)
            writer->append(2, "queued", 1);
        writer->start();
        writer->stopProcess();
        QVERIFY(writer->wait(60000));
        QCOMPARE(storedMessages().count("q"), 1000);

        writer->append(2, "late", 4);
        writer.reset();
        QCOMPARE(storedMessages().last(), "late");
    }

    void dayIncludesItsBoundsAndRangeDoesNot()
    {
        const dvSysLog* log = dvSysLog::instance();
        sql("INSERT INTO SystemInfo(datetime, type, message) VALUES"
            "('2024-01-30 23:59:59', 2, 'eve'), ('2024-01-31 00:00:00', 2, 'first'),"
            "('2024-01-31 12:00:00', 2, 'noon'), ('2024-01-31 12:00:00', 3, 'other type'),"
            "('2024-01-31 23:59:59', 2, 'last'), ('2024-02-01 00:00:00', 2, 'morrow')");
        QCOMPARE(messagesOf(log->queryDay("2024-01-31", 2)), QStringList({"first", "noon", "last"}));
        QCOMPARE(messagesOf(log->queryRange("2024-01-31 00:00:00", "2024-01-31 23:59:59", 2)),
                 QStringList({"noon"}));
    }

    void logOfAnotherLayoutIsKeptAndANewOneMade_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("foreign");
        QTest::newRow("another program's")
            << "SystemInfo(id INTEGER PRIMARY KEY, time TEXT, text TEXT)" << true;
        QTest::newRow("a time without its default")
            << "SystemInfo(id INTEGER PRIMARY KEY AUTOINCREMENT UNIQUE, datetime DATETIME, type INT(32), "
               "message TEXT)"
            << true;
        QTest::newRow("ours, written otherwise")
            << "SystemInfo (id INTEGER PRIMARY KEY AUTOINCREMENT UNIQUE, datetime DATETIME NOT NULL DEFAULT "
               "(datetime(CURRENT_TIMESTAMP,'localtime')), type INT(32), message TEXT)"
            << false;
    }

    void logOfAnotherLayoutIsKeptAndANewOneMade()
    {
        QFETCH(QString, table);
        QFETCH(bool, foreign);
        sql("CREATE TABLE " + table);
        const QStringList columns = sql("SELECT name FROM pragma_table_info('SystemInfo')");
        if (foreign) {
            QTest::ignoreMessage(QtWarningMsg, qUtf8Printable("The log " + logPath()
                                                              + " has a table of another layout, which takes "
                                                                "no records; it is kept as "
                                                              + logPath() + ".bad, and a new log is made"));
        }
        dvSysLog::instance()->init();
        QVERIFY(dvSysLog::instance()->isOpen());
        QCOMPARE(dvSysLog::instance()->keptForeignLog(), foreign);
        Logger(LogLevel::Status).stream() << "kept";
        dvSysLog::release();

        QCOMPARE(storedMessages(), QStringList{"kept\n"});
        QCOMPARE(QFileInfo::exists(logPath() + ".bad"), foreign);
        if (foreign)
            QCOMPARE(sql("SELECT name FROM pragma_table_info('SystemInfo')", logPath() + ".bad"), columns);
    }

    void unusableDatabaseSaysSoAndHoldsUpNobody()
    {
        blockFile(logPath());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Cannot open the log " + logPath() + ": "));
        dvSysLog::instance()->init();
        QVERIFY(!dvSysLog::instance()->isOpen());
        QCOMPARE(dvSysLog::instance()->path(), logPath());
        Logger().stream() << "lost";
        dvSysLog::release(); // returns although the record could not be written
        QVERIFY(QFileInfo(logPath()).isDir());
    }
};

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    if (QCoreApplication::arguments().contains(kChildOption))
        return logAroundTheFacade();
    TestSysLog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dvsyslog.moc"
