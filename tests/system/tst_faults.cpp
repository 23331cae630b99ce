// What can befall a running station. After each fault it answers correctly and has lost nothing it had
// stored.

#include "installedstation.h"
#include "settings/dvsysconfig.h"
#include "support/sqlrows.h"
#include "support/testfiles.h"

#include <QDir>
#include <QImage>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace std::chrono_literals;

namespace {

/// Gets a running station and leaves it running.
using Fault = void (*)(InstalledStation&);

/// Returns in the middle of a long queue of inspections.
void putUnderLoad(InstalledStation& station)
{
    // The triggers alternate between station 1 and station 2, fifty each, and none waits for its
    // answer, so they pile up in the station.
    for (int trigger = 0; trigger < 100; ++trigger)
        station.line().send(plcTrigger(1 + trigger % 2));
    // Ten answers show that the station is working through the queue, while the other triggers may
    // still be waiting when the caller goes on.
    for (int answer = 0; answer < 10; ++answer)
        QVERIFY(station.nextAnswer());
}

/// Three heartbeats of the station span a silence on which it drops a cut frame.
void keepSilent(InstalledStation& station)
{
    // Frames that have already arrived are dropped first. A heartbeat left over from before the
    // cut frame would otherwise count as one of the three and shorten the silence.
    while (station.line().receive(0ms)) {
    }
    for (int beat = 0; beat < 3; ++beat)
        QVERIFY(station.waitForHeartbeat());
}

void killedUnderLoad(InstalledStation& station)
{
    putUnderLoad(station);
    station.kill();
    // How many inspections were stored before the kill is left open. The test therefore counts the
    // rows after the fault instead of expecting a number.
    QVERIFY(station.start());
}

void terminatedUnderLoad(InstalledStation& station)
{
    putUnderLoad(station);
    QCOMPARE(station.stop(), 0);
    // Source images are saved for both stations, so each stored row has two pictures, its result
    // and its source: 12 rows need 24 files. An inspection dropped between its files and its row
    // would upset this balance.
    QCOMPARE(station.images("DBFiles").size(), 2 * station.resultRows("uid").size());
    QVERIFY(station.start());
}

void killedWhileWritingSettings(InstalledStation& station)
{
    QCOMPARE(station.stop(), 0);
    // The start-up rewrites the system settings, and the kernel kills it when they have reached this size.
    station.launch({"prlimit", "--fsize=200", "--core=0"});
    QVERIFY(station.process().waitForFinished(kPatienceMs));
    // A write beyond the size limit raises SIGXFSZ, whose default action ends the process, and
    // QProcess reports an end by a signal as CrashExit. The core limit of 0 keeps a dump from
    // being written.
    QCOMPARE(station.process().exitStatus(), QProcess::CrashExit);
    QVERIFY(QFile::exists(station.path("user/systemConfig.ini.lock"))); // it was in the write
    // The lock file of the dead process is still there, and this start has to get past it.
    QVERIFY(station.start());
}

void randomBytes(InstalledStation& station)
{
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    QRandomGenerator random(1);
    // Seven bytes more than a hundred frames' worth keep the noise from ending where a frame would
    // end.
    QByteArray noise(100 * kFrameSize + 7, 0);
    std::generate(noise.begin(), noise.end(), [&] { return static_cast<char>(random.generate()); });
    QVERIFY(station.line().sendBytes(noise));
    // Without the silence, the rest of the noise could be joined to the first bytes of the next
    // real trigger.
    keepSilent(station);
}

void cutFrame(InstalledStation& station)
{
    // One byte is missing, so the station holds a frame that is never completed and has to give it
    // up by itself.
    QVERIFY(station.line().sendBytes(frameToBytes(plcTrigger(2)).left(kFrameSize - 1)));
    keepSilent(station);
}

void unknownCommands(InstalledStation& station)
{
    // The first two frames carry the same value under other commands; the last three keep the
    // trigger command and vary its value. None of them may lead to an inspection.
    for (const SComFrame& frame : {SComFrame{{}, 'Z', {6}},
                                   {{}, PlcResult2, {6}},
                                   {{}, PlcTrigger, {4}},
                                   {{}, PlcTrigger, {7}},
                                   {{}, PlcTrigger, {0xffff}}})
        QVERIFY(station.line().send(frame));
    // The station handles the frames in order, so this trigger's is the first answer since them.
    QVERIFY(station.line().send(plcTrigger(1)));
    const std::optional<SComFrame> answer = station.nextAnswer();
    QVERIFY(answer && agrees(decodeResult(*answer), station.truth(1)));
    // Two rows stem from the inspections before the fault and one from the trigger above. The wait
    // accepts more than three, so that the exact comparison after it reports a surplus row at
    // once.
    QTRY_VERIFY_WITH_TIMEOUT(station.resultRows("uid").size() >= 3, kPatienceMs);
    QCOMPARE(station.resultRows("uid").size(), 3);
}

void portVanishes(InstalledStation& station)
{
    putUnderLoad(station);
    station.line().unplug();
    // All hundred triggers were sent before the line was unplugged. With the two inspections made
    // before the fault, 102 rows are due, although most of the answers have nowhere to go.
    QTRY_VERIFY_WITH_TIMEOUT(station.output().contains("is not available"), kPatienceMs);
    // The triggers that had arrived are worked off, and none of their answers may come later.
    QTRY_COMPARE_WITH_TIMEOUT(station.resultRows("uid").size(), 102, kPatienceMs);
    QVERIFY(station.line().plugIn());
    // An answer kept back until the port returned would arrive here in place of the heartbeat.
    const auto first = station.line().receive(kPatience);
    QVERIFY(first && first->frame.cmd == PlcHeartbeat);
}

void imageFolderBlocked(InstalledStation& station)
{
    const QString folder = station.path("DBFiles/Images");
    // A plain file under the folder's name makes writing below it fail even for root, whom changed
    // permissions would not stop.
    QVERIFY(QDir().rename(folder, folder + ".away"));
    writeFile(folder, "a file in the folder's place");
    QVERIFY(station.answersCorrectly());
    QTRY_COMPARE_WITH_TIMEOUT(station.log().count("图像保存失败:" + folder), 2, kPatienceMs);
    // The first two rows date from before the fault and are skipped. The two new ones must be
    // stored all the same, but without the name of an image.
    QTRY_COMPARE_WITH_TIMEOUT(station.resultRows("value1").mid(2), QStringList({"NULL", "NULL"}),
                              kPatienceMs);
    // The folder goes back with its old pictures, because the test reads them again at their old
    // paths.
    QVERIFY(QFile::remove(folder) && QDir().rename(folder + ".away", folder));
}

void databaseLocked(InstalledStation& station)
{
    // Without a connection name this becomes the default connection, which the bare QSqlQuery
    // below uses.
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE");
    other.setDatabaseName(station.path("DBFiles/Tolmar.db"));
    QVERIFY(other.open() && QSqlQuery().exec("BEGIN EXCLUSIVE"));
    QVERIFY(station.answersCorrectly());
    // The lock is held until both failures are logged. Released sooner, it could let the station
    // store the rows after all.
    QTRY_COMPARE_WITH_TIMEOUT(station.log().count("检测结果未能存入数据库"), 2, kPatienceMs);
    other.close();
}

void databaseDoesNotOpen(InstalledStation& station)
{
    QCOMPARE(station.stop(), 0);
    const QString database = station.path("DBFiles/Tolmar.db");
    QVERIFY(QFile::rename(database, database + ".away"));
    blockFile(database);
    QVERIFY(station.start());
    QVERIFY(station.answersCorrectly());
    // The station is stopped before its log is read, so both failures must have been written by
    // then.
    QCOMPARE(station.stop(), 0);
    QVERIFY(station.log().contains("结果数据库打开失败"));
    QCOMPARE(station.log().count("检测结果未能存入数据库"), 2);
    // rmdir removes only an empty folder, so this also shows that the station left nothing inside
    // the thing that blocked its database.
    QVERIFY(QDir().rmdir(database) && QFile::rename(database + ".away", database));
    QVERIFY(station.start());
}

QByteArrayList settingsFiles(const InstalledStation& station)
{
    // The contents are compared byte for byte before and after the fault, so even a reordered line
    // in one of these files counts as a change.
    QByteArrayList contents;
    for (const char* file : {"globalConfig.json", "systemConfig.ini", "plcIndex.json", "camera.json"})
        contents += readFile(station.path("user/") + file);
    return contents;
}

bool isWholeJpeg(const QString& path)
{
    // A JPEG ends with the marker ff d9. QImage may still decode a picture that was cut short, so
    // both the ending and the decoding are checked.
    return readFile(path).endsWith("\xff\xd9") && !QImage(path).isNull();
}

} // namespace

// The data table passes the function pointers through QVariant, which needs the type to be
// declared.
Q_DECLARE_METATYPE(Fault)

class TestFaults : public QObject
{
    Q_OBJECT

private slots:
    void stationOutlivesTheFault_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("killed under load") << &killedUnderLoad;
        QTest::newRow("SIGTERM under load") << &terminatedUnderLoad;
        QTest::newRow("killed while writing settings") << &killedWhileWritingSettings;
        QTest::newRow("random bytes") << &randomBytes;
        QTest::newRow("cut frame") << &cutFrame;
        QTest::newRow("unknown commands") << &unknownCommands;
        QTest::newRow("port vanishes and comes back") << &portVanishes;
        QTest::newRow("image folder cannot be written") << &imageFolderBlocked;
        QTest::newRow("database is locked") << &databaseLocked;
        QTest::newRow("database does not open") << &databaseDoesNotOpen;
    }

    void stationOutlivesTheFault()
    {
        QFETCH(Fault, fault);
        InstalledStation station;
        station.keepFirstImagesOnly();
        station.editSystemSettings([](dvSysConfig& settings) {
            settings.Image_SrcImgSave_st1 = settings.Image_SrcImgSave_st2 = true;
        });
        QVERIFY(station.start());
        QVERIFY(station.answersCorrectly());
        // Two inspections with a result image and a source image each make four files.
        QTRY_COMPARE_WITH_TIMEOUT(station.images("DBFiles").size(), 4, kPatienceMs);
        QTRY_COMPARE_WITH_TIMEOUT(station.resultRows("*").size(), 2, kPatienceMs);
        // A row names its image only once the file is written, a moment after the row is stored.
        QTRY_VERIFY_WITH_TIMEOUT(!station.resultRows("value1").contains("NULL"), kPatienceMs);
        const QStringList rowsBefore = station.resultRows("*");
        const QStringList imagesBefore = station.images("DBFiles");
        const QByteArrayList settingsBefore = settingsFiles(station);

        fault(station);
        // A failed check inside the fault returns only from that function, so the test has to ask
        // for the failure before it goes on.
        if (QTest::currentTestFailed())
            return;

        // Faults add different numbers of rows, for example 100 when the port vanishes and none
        // when the database is locked. The final count starts from here.
        const int rowsAfterFault = station.resultRows("uid").size();
        station.chooseFirstModels();
        QVERIFY(station.answersCorrectly());
        // The files are examined only after the station has ended, when none of them is still
        // being written.
        QCOMPARE(station.stop(), 0);

        QCOMPARE(rowsIn(station.path("DBFiles/Tolmar.db"), "PRAGMA integrity_check"), QStringList{"ok"});
        QCOMPARE(station.resultRows("*").mid(0, 2), rowsBefore);
        QCOMPARE(station.resultRows("uid").size(), rowsAfterFault + 2);
        QCOMPARE(settingsFiles(station), settingsBefore);
        // The earlier paths are listed as well, so a picture that has disappeared since the fault
        // fails here too.
        for (const QString& image : imagesBefore + station.images("DBFiles"))
            QVERIFY2(isWholeJpeg(image), qUtf8Printable(image));
    }
};

QTEST_GUILESS_MAIN(TestFaults)
#include "tst_faults.moc"
