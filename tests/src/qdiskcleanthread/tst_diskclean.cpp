#include "qdiskcleanthread/folderwork.h"
#include "qdiskcleanthread/qdiskcleanthread.h"
#include "qdiskcleanthread/tesselhelper.h"
#include "qdiskcleanthread/workchecker.h"
#include "support/testfiles.h"

#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>

namespace {

constexpr qint64 kThreshold = 10 * 1024;
constexpr qint64 kQueryFails = -1;
constexpr char kQueryWarning[] = "ERROR: Call to GetDiskFreeSpaceEx() failed.";

/// Cleans the real folder "DBFiles/Images" by a clock and a free space that the test sets.
class Cleaner : public QDiskCleanThread
{
public:
    explicit Cleaner(int mode)
    {
        setMode(mode);
        setPath(QDir::currentPath() + "/DBFiles/Images/");
    }
    ~Cleaner() override
    {
        stop();
        wait();
    }
    using QDiskCleanThread::runPass;

    QDateTime clock = QDateTime::currentDateTime().addYears(1);
    mutable QList<qint64> measurements = {kThreshold}; ///< the last one repeats

protected:
    QDateTime now() const override { return clock; }
    std::optional<qint64> freeMegabytes() const override
    {
        const qint64 megabytes = measurements.size() > 1 ? measurements.takeFirst() : measurements.first();
        return megabytes == kQueryFails ? std::nullopt : std::optional(megabytes);
    }
};

/// Waits for the file system's clock to tick, and returns a time later than all that was created so far
/// and no later than all that follows.
QDateTime nextCreationTime()
{
    const auto probe = [] {
        QFile::remove("probe");
        writeFile("probe", {});
        return creationTime(QFileInfo("probe"));
    };
    const QDateTime before = probe();
    QDateTime after = before;
    while (after == before)
        after = probe();
    return after;
}

void writeFiles(const QString& pattern, int count)
{
    for (int number = 0; number < count; ++number)
        writeFile(pattern.arg(number), {});
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

} // namespace

class TestDiskClean : public QObject
{
    Q_OBJECT

    const QString m_home = QDir::currentPath();
    std::unique_ptr<QTemporaryDir> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid() && QDir::setCurrent(m_folder->path()));
        writeFile("keep.jpg", "outside");
    }

    void cleanup()
    {
        QCOMPARE(readFile("keep.jpg"), "outside");
        QDir::setCurrent(m_home);
    }

    void dayFoldersExpire_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("gigabytes");
        QTest::addColumn<qint64>("freeSpace");
        QTest::addColumn<int>("limitDays"); // 0: nothing expires
        QTest::newRow("switched off") << false << 7 << 10 << kThreshold << 0;
        QTest::newRow("switched on") << true << 7 << 10 << kThreshold << 7;
        QTest::newRow("0 days count as 3") << true << 0 << 10 << kThreshold << 3;
        QTest::newRow("huge limit") << true << std::numeric_limits<int>::max() << 10 << kThreshold << 0;
        QTest::newRow("low space") << false << 7 << 10 << kThreshold - 1 << 1;
        QTest::newRow("huge threshold") << false << 7 << std::numeric_limits<int>::max() << kThreshold << 1;
        QTest::newRow("no threshold") << false << 7 << -1 << qint64(0) << 0;
        QTest::newRow("failed query is no low space") << true << 7 << 10 << kQueryFails << 7;
    }

    void dayFoldersExpire()
    {
        QFETCH(bool, enabled);
        QFETCH(int, days);
        QFETCH(int, gigabytes);
        QFETCH(qint64, freeSpace);
        QFETCH(int, limitDays);
        writeFile("DBFiles/Images/2020-01-01/Station1/A/1.jpg", {});
        writeFile("DBFiles/Images/loose.jpg", {});
        const QDateTime border = nextCreationTime();
        writeFile("DBFiles/Images/2020-01-02/Station1/A/1.jpg", {});

        Cleaner cleaner(QDiskCleanThread::FolderMode);
        cleaner.setCleanEnabled(enabled);
        cleaner.setDays(days);
        cleaner.setSpaceSize(gigabytes);
        // What the first measurement sets off still holds when space has grown again.
        cleaner.measurements = {freeSpace, std::numeric_limits<qint64>::max()};
        cleaner.clock = border;
        cleaner.runPass();
        QCOMPARE(entriesOf("DBFiles/Images").size(), 3);

        cleaner.clock = limitDays > 0 ? border.addDays(limitDays) : border.addYears(1);
        cleaner.runPass();
        QCOMPARE(entriesOf("DBFiles/Images").join(' '),
                 limitDays > 0 ? "2020-01-02 loose.jpg" : "2020-01-01 2020-01-02 loose.jpg");
    }

    void onlyDayFoldersBeforeTodayExpire()
    {
        Cleaner cleaner(QDiskCleanThread::FolderMode);
        cleaner.setCleanEnabled(true);
        // The file system's times may come from another clock than the station's, as after a leap.
        cleaner.clock = QDateTime::currentDateTime().addDays(30);
        QStringList kept = {cleaner.clock.date().toString("yyyy-MM-dd"),
                            "backups",
                            "2024-1-31",
                            "2024-02-30",
                            "2024-01-31 copy",
                            "2024-01-31.zip"};
        for (const QString& name : kept + QStringList{"2024-01-31", "1999-12-31"})
            writeFile("DBFiles/Images/" + name + "/Station1/1.jpg", {});

        cleaner.runPass();
        kept.sort();
        QCOMPARE(entriesOf("DBFiles/Images"), kept);
    }

    void threadRemovesTheEmptiedFolderButNothingAbove()
    {
        writeFile("DBFiles/Images/2020-01-01/Station1/1.jpg", {});
        Cleaner cleaner(QDiskCleanThread::FolderMode);
        cleaner.setCleanEnabled(true);
        cleaner.start();
        QTRY_VERIFY(!QFile::exists("DBFiles/Images"));

        // A later pass finds what has come since.
        writeFile("staged/2020-01-02/1.jpg", {});
        QVERIFY(QDir().rename("staged", "DBFiles/Images"));
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists("DBFiles/Images"), 30000);
        cleaner.stop();
        QVERIFY(cleaner.wait(30000));
        QVERIFY(QFile::exists("DBFiles"));
    }

    void oldFilesGoOnlyWhenThereAreMoreThanTen()
    {
        writeFiles("DBFiles/Images/a/b/%1.txt", 10);
        const QDateTime afterTen = nextCreationTime();
        writeFile("DBFiles/Images/eleventh.jpg", {});
        const QDateTime afterEleven = nextCreationTime();
        writeFile("DBFiles/Images/young.jpg", {});

        Cleaner cleaner(QDiskCleanThread::FileMode);
        cleaner.setCleanEnabled(true);
        cleaner.clock = afterTen.addDays(7);
        cleaner.runPass();
        QCOMPARE(entriesOf("DBFiles/Images/a/b").size(), 10);

        cleaner.clock = afterEleven.addDays(7);
        cleaner.runPass();
        QCOMPARE(entriesOf("DBFiles/Images/a/b"), QStringList());
        QCOMPARE(entriesOf("DBFiles/Images"), QStringList({"a", "young.jpg"}));
    }

    void spaceThatStaysLowCostsTheImagesAmongThe600OldestFiles()
    {
        writeFiles("DBFiles/Images/old/%1.JPG", 597);
        for (const char* name : {"a.bmp", "b.png", "notes.txt"})
            writeFile(QString("DBFiles/Images/old/") + name, {});
        Cleaner cleaner(QDiskCleanThread::FileMode);
        cleaner.clock = nextCreationTime();
        writeFile("DBFiles/Images/young.jpg", {});

        for (const qint64 second : {kThreshold, kQueryFails}) {
            cleaner.measurements = {0, second};
            cleaner.runPass();
            QCOMPARE(entriesOf("DBFiles/Images/old").size(), 600);
        }

        cleaner.measurements = {0};
        QTest::ignoreMessage(QtWarningMsg, "Delete Imgs  Finish...");
        cleaner.runPass();
        QCOMPARE(entriesOf("DBFiles/Images/old"), QStringList({"notes.txt"}));
        QVERIFY(QFile::exists("DBFiles/Images/young.jpg"));
    }

    void nothingOutsideIsTouched_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("imageGoes");
        QTest::newRow("files") << 0 << true;
        QTest::newRow("folders") << 1 << true;
        QTest::newRow("unknown mode") << 2 << false;
    }

    void nothingOutsideIsTouched()
    {
#ifndef Q_OS_UNIX
        QSKIP("Needs symbolic links");
#endif
        QFETCH(int, mode);
        writeFile("outside/sub/1.jpg", "precious");
        writeFile("bigdisk/2020-01-01/1.jpg", {});
        QDir().mkdir("DBFiles");
        // The watched folder itself may well be a link to another disk.
        QVERIFY(QFile::link("../bigdisk", "DBFiles/Images"));
        QVERIFY(QFile::link("../outside", "bigdisk/2020-01-02"));
        QVERIFY(QFile::link("../../outside", "bigdisk/2020-01-01/linked-folder"));
        QVERIFY(QFile::link("../../outside/sub/1.jpg", "bigdisk/2020-01-01/linked.jpg"));
        QVERIFY(QFile::link(".", "bigdisk/2020-01-01/loop"));

        Cleaner cleaner(mode);
        cleaner.measurements = {0};
        cleaner.runPass();
        QTEST(!QFile::exists("bigdisk/2020-01-01/1.jpg"), "imageGoes");
        QVERIFY(QFileInfo("DBFiles/Images").isSymLink());

        cleaner.setPath({}); // not the working folder
        cleaner.runPass();
        QVERIFY(removeFolder("bigdisk/2020-01-02/"));
        QCOMPARE(readFile("outside/sub/1.jpg"), "precious");
    }

    void removeFolderTellsWhetherTheFolderIsGone()
    {
        QVERIFY(!removeFolder({}));
        QVERIFY(removeFolder("missing"));

        writeFile("a/b/c/d/1.jpg", {});
        QVERIFY(removeFolder("a/b"));
        QVERIFY(!QFile::exists("a"));

#ifdef Q_OS_UNIX
        writeFile("a/.hidden", {});
        writeFile("a/shown", {});
        QVERIFY(!removeFolder("a"));
        QVERIFY(QFile::exists("a/.hidden") && !QFile::exists("a/shown"));
#endif
    }

    void modificationTimeStandsInForAMissingCreationTime()
    {
        const QFileInfo entry("/proc/version");
        if (!entry.exists() || entry.birthTime().isValid())
            QSKIP("Needs a file system that records no creation time");
        QVERIFY(creationTime(entry).isValid());
        QCOMPARE(creationTime(entry), entry.lastModified());
    }

    void freeSpaceIsThatOfTheNearestExistingFolder()
    {
        bool ok = false;
        const qint64 megabytes = tessel::TesselHelper::GetDiskFreeSpaceW("not/yet/there/", &ok);
        QVERIFY(ok);
        // Others write to the disk meanwhile; this is close enough to tell the unit.
        const qint64 expected = QStorageInfo(QDir::current()).bytesAvailable() >> 20;
        QVERIFY(megabytes > expected / 2 && megabytes < expected * 2);
    }

    void failedQueryWarnsAndIsNoFullDisk()
    {
        struct RealDisk : QDiskCleanThread
        {
            using QDiskCleanThread::freeMegabytes;
        } cleaner;
        for (const char* path : {"", "/proc/sys"}) {
            if (*path && !QFile::exists(path))
                continue;
            cleaner.setPath(path);
            QTest::ignoreMessage(QtWarningMsg, kQueryWarning);
            QVERIFY(!cleaner.freeMegabytes());
        }
    }

    void workCheckerNoticesSilence()
    {
        QElapsedTimer silence;
        silence.start();
        WorkChecker checker;
        QTRY_VERIFY_WITH_TIMEOUT(!checker.isWorking(), 30000);
        QVERIFY(silence.elapsed() >= 3000);
        checker.touch();
        QVERIFY(checker.isWorking());
    }
};

QTEST_GUILESS_MAIN(TestDiskClean)
#include "tst_diskclean.moc"
