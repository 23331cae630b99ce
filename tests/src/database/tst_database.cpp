/*
 * Checks the SQL builders and the database classes on real SQLite files in the test's station
 * folder. Tests write through the class concerned and mostly read back through rowsOf() and
 * schemaIn(), so that a result does not rest on the code that stored it. The Opened wrapper
 * constructs and initialises a database in one step, while ModelDatabase does its work on a file
 * of its own. Before each test init() drops the registered connections and resets the folder, so
 * neither rows nor connection names carry over.
 */
#include "database/qsqlitewheelhubyg.h"
#include "database/runsql.h"
#include "database/sqlbuilders.h"
#include "database/stationdb.h"
#include "support/sqlrows.h"
#include "support/testfiles.h"
#include "vqbase/stationfolder.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QTest>

namespace {

// Gives one text per row, with a bar between the columns and NULL spelled out, such as "2|NULL|3".
// It also serves to run statements that return no rows, like DROP INDEX.
QStringList rowsOf(const QString& sql)
{
    return rowsIn(resultDatabasePath(), sql);
}

// Ordering by rowid gives the order of creation. The filter leaves out SQLite's own entries, such
// as the sequence table that AUTOINCREMENT brings.
QStringList schemaIn(const QString& path)
{
    return rowsIn(path, "SELECT sql FROM sqlite_master WHERE name NOT LIKE 'sqlite%' ORDER BY rowid");
}

// Has to come before the call that warns. Qt Test fails the test if the message never arrives.
void expectWarning(const QString& pattern)
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(pattern));
}

// The base is constructed first and init() runs right after it. A failure is only recorded in
// `isReady`, so that tests can go on to use a database that did not open.
template <class Database>
struct Opened : Database
{
    Opened()
        : Database(resultDatabasePath(), "QSQLITE")
        , isReady(this->init())
    {}

    bool isReady;
};

// Takes the folder, not a file; the class itself adds the file name wheelhubyg.db.
struct ModelDatabase : QSqliteWheelHubYg
{
    ModelDatabase()
        : QSqliteWheelHubYg(stationPath("DBFiles/"))
    {}
};

/// Detections 1 to 4 and warnings 1 to 4, at the times "t1" to "t4".
void fillForReports(DetectDataDB& database)
{
    // Detections and warnings share their positions: uid 3 alone has model A and class 2, while
    // uids 1, 2 and 4 have model B and class 1. The expected uids in the tests below follow from
    // this.
    const QStringList models = {"B", "B", "A", "B"};
    const QStringList classes = {"1", "1", "2", "1"};
    for (int i = 0; i < models.size(); ++i) {
        const QString time = QString("t%1").arg(i + 1);
        QVERIFY(database.insertDetection({{"time", time}, {"model", models[i]}}));
        QVERIFY(database.addWarning({"hot", time, classes[i]}));
    }
}

} // namespace

class TestDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Connections go first, so that none still refers to a file when the folder is reset. Qt
        // hands out a copy of the names, so removing inside the loop is fine.
        for (const QString& name : QSqlDatabase::connectionNames())
            QSqlDatabase::removeDatabase(name);
        resetStationFolder();
        QDir().mkpath(stationPath("DBFiles"));
    }

    void buildersWriteTheirStatements_data()
    {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("expected");
        // A QVariantMap is sorted by character code, so capital Z comes before small a, and the
        // statements list Zeta first. The values have to be bound in that same order.
        const QVariantMap values = {{"alpha", 2}, {"Zeta", 1}};
        const auto row = [](const QString& built, const char* expected) {
            QTest::newRow(expected) << built << expected;
        };
        row(buildCreateTableSql("t", "k", "INT", {}), "CREATE TABLE IF NOT EXISTS t (k INT)");
        row(buildInsertSql("t", values), "INSERT INTO t(Zeta,alpha) VALUES(?,?)");
        row(buildNamedInsertSql("t", values), "INSERT INTO t(Zeta,alpha) VALUES(:Zeta,:alpha)");
        row(buildKeyedInsertSql("t", "k", "v", values), "INSERT INTO t(k, Zeta, alpha) VALUES(?, ?, ?)");
        row(buildSelectSql("t", {}, {}), "SELECT * FROM t");
        // Selected columns come as a list and keep the order given, unlike the map's keys.
        row(buildSelectSql("t", {"b", "a"}, "a LIKE '%1'"), "SELECT b,a FROM t WHERE a LIKE '%1'");
        row(buildUpdateSql("t", values, {}), "UPDATE t SET Zeta = ?,alpha = ?");
        row(buildUpdateSql("t", {{"a", 1}}, "b > 1"), "UPDATE t SET a = ? WHERE b > 1");
        row(buildDeleteSql("t", {}), "DELETE FROM t");
        row(buildDeleteSql("t", buildEqualsTerm("a")), "DELETE FROM t WHERE a = ?");
        row(buildAddColumnSql("t", "a", "TEXT"), "ALTER TABLE t ADD COLUMN a TEXT");
        row(buildDropColumnSql("t", "a"), "ALTER TABLE t DROP a");
    }

    void buildersWriteTheirStatements()
    {
        QFETCH(QString, built);
        QTEST(built, "expected");
    }

    void resultsAreStoredInTheirForms()
    {
        Opened<StationDB> database;
        QVERIFY(database.isReady);
        QCOMPARE(database.tableNames(), QStringList({"RltTable", "sqlite_sequence"}));
        // The columns after the key are in order of name. The index on the time is part of the
        // expected schema.
        QCOMPARE(
            schemaIn(resultDatabasePath()),
            QStringList({"CREATE TABLE RltTable (uid INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
                         "dAngle INT(100), errorType INT(100), matchScore INT(100), "
                         "resultTip VARCHAR(32), stationName VARCHAR(32), threshBenchMark VARCHAR(32), "
                         "time DATETIME(32), value1 VARCHAR(32), value2 VARCHAR(32), value3 VARCHAR(32))",
                         "CREATE INDEX idx_RltTable ON RltTable (time COLLATE BINARY ASC)"}));

        const QString before = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss zzz");
        // The apostrophe shows that values are bound and not pasted into the statement. Fractions
        // survive in the INT columns, because SQLite converts a number to an integer only if
        // nothing is lost.
        QVERIFY(
            database.insertResult({-12.5, 16, 87.25, "it's", "mark", "Station_1", "a.jpg", "轮毂", "x", {}}));
        // An empty text and a null one are kept apart: the tip is stored as empty text, the fields
        // given as {} as NULL.
        QVERIFY(database.insertResult({365, 0, 0, "", {}, "Station_2", {}, {}, {}, {}}));
        const QString after = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss zzz");

        QCOMPARE(rowsOf("SELECT uid, dAngle, errorType, matchScore, resultTip, threshBenchMark, stationName, "
                        "value1, value2, value3 FROM RltTable"),
                 QStringList({"1|-12.5|16|87.25|it's|mark|Station_1|a.jpg|轮毂|x",
                              "2|365|0|0||NULL|Station_2|NULL|NULL|NULL"}));
        const QString time = rowsOf("SELECT time FROM RltTable").value(0);
        // The format has a fixed width with the largest unit first, so comparing the texts
        // compares the times. The length check catches a time written in another form.
        QVERIFY2(time.size() == before.size() && before <= time && time <= after, qPrintable(time));
    }

    void initKeepsTheRowsAndRestoresTheIndex()
    {
        // The temporary object ends with this statement, so the second init() below meets a file
        // that already has its table and a row.
        QVERIFY(Opened<StationDB>().insertResult({}));
        const QStringList schema = schemaIn(resultDatabasePath());
        rowsOf("DROP INDEX idx_RltTable");

        QVERIFY(Opened<StationDB>().isReady);
        QCOMPARE(schemaIn(resultDatabasePath()), schema);
        QCOMPARE(rowsOf("SELECT uid FROM RltTable"), QStringList("1"));
    }

    void unusableFileIsReportedAndLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");
        // Qt Test calls a data function before init(), so the folder has to be prepared here by
        // hand.
        init();
        QVERIFY(Opened<StationDB>().insertResult({}));
        const QByteArray sound = readFile(resultDatabasePath());
        QTest::newRow("not a database") << QByteArray(5000, 'x') << "not a database";
        // Half of a sound file still starts with a valid header, so the damage is noticed only
        // when the content is read.
        QTest::newRow("cut off") << sound.left(sound.size() / 2) << "malformed";
        // Empty content tells the test to block the path instead of writing a file.
        QTest::newRow("cannot be created") << QByteArray() << "Cannot open";
    }

    void unusableFileIsReportedAndLeftAlone()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        if (content.isEmpty())
            blockFile(resultDatabasePath());
        else
            writeFile(resultDatabasePath(), content);

        expectWarning(error);
        Opened<StationDB> database;
        QVERIFY(!database.isReady);
        QVERIFY(!database.insertResult({}));
        database.close();
        // The other database class has to refuse the same file, and neither may write to it: the
        // comparison below wants the content byte for byte.
        QVERIFY(!Opened<DetectDataDB>().isReady);
        QCOMPARE(readFile(resultDatabasePath()), content);
    }

    void storedRowsOutliveTheProcess()
    {
        Opened<StationDB> database;
        QVERIFY(database.insertResult({}));
        // What a process that is killed now leaves behind.
        const QString copy = stationPath("DBFiles/left.db");
        // The database is still open, so the new row may be in the write-ahead log only. SQLite
        // finds a log by its name, so the copy needs the same suffix to have the row replayed.
        for (const char* suffix : {"", "-wal"})
            writeFile(copy + suffix, readFile(resultDatabasePath() + suffix));
        QCOMPARE(rowsIn(copy, "SELECT uid FROM RltTable"), QStringList("1"));
    }

    // Follows the time the station is ready to wait for a lock through three stages: a reader
    // alongside, a locked file and a file set free again.
    void otherProgramsDoNotStallTheStation()
    {
        Opened<StationDB> database;
        // Reads the setting from the station's own connection, since the timeout belongs to a
        // connection and not to the file.
        const auto lockWaitMs = [&database] {
            QSqlQuery result;
            database.execSql("PRAGMA busy_timeout", result);
            return firstColumnTexts(result).value(0);
        };
        QSqliteGeneral other(resultDatabasePath());
        // The SELECT inside a transaction holds a read lock until the rollback. With write-ahead
        // logging a reader does not keep the station from writing.
        QVERIFY(other.open() && other.transaction() && trySql(other, "SELECT * FROM RltTable"));
        QVERIFY(database.insertResult({}));
        QVERIFY(other.rollback());
        QCOMPARE(lockWaitMs(), "100");

        QVERIFY(trySql(other, "BEGIN EXCLUSIVE"));
        expectWarning("database is locked");
        QVERIFY(!database.insertResult({}));
        // After one failed wait the timeout drops to 0, so that further results fail at once
        // instead of each costing 100 ms while the file stays locked.
        QCOMPARE(lockWaitMs(), "0");

        QVERIFY(other.rollback());
        // The first insert that succeeds brings the wait back to 100 ms. The refused result is not
        // stored later, so two rows remain of three attempts.
        QVERIFY(database.insertResult({}));
        QCOMPARE(lockWaitMs(), "100");
        QCOMPARE(rowsOf("SELECT count(*) FROM RltTable"), QStringList("2"));
    }

    void genericOperationsChangeOnlyTheirRows()
    {
        // The connection name and the file are different here, so the file has to be set before
        // init().
        DetectDataDB database("connection", "QSQLITE");
        database.setDatabaseName(resultDatabasePath());
        // Names the base class to skip the init() that also creates the detection tables.
        QVERIFY(database.DataBaseSql::init());
        QVERIFY(database.createTable("t", "uid", {{"a", "INT"}, {"b", "TEXT"}}));
        for (const int a : {10, 20, 30})
            QVERIFY(database.insert("t", {{"b", "x"}, {"a", a}}));
        // The uid among the values picks the row, and the remaining values are written to it. Row
        // 2 changes from x to y, and row 3, with a = 30, is then removed.
        QVERIFY(database.update("t", {{"uid", 2}, {"b", "y"}}));
        QVERIFY(database.remove("t", "a = 30"));

        // Each refusal protects the table: no values, an unknown column, an update without a uid
        // and a removal without a condition. The last two would otherwise touch every row.
        QVERIFY(!database.insert("t", {}));
        QVERIFY(!database.insert("t", {{"c", 1}}));
        QVERIFY(!database.update("t", {{"b", "z"}}));
        QVERIFY(!database.remove("t", {}));
        database.close();
        // A condition that is true for every row must do nothing once the database is closed.
        QVERIFY(!database.remove("t", "1"));
        QCOMPARE(rowsOf("SELECT * FROM t"), QStringList({"1|10|x", "2|20|y"}));
    }

    void unknownDriverUsesNoConnection()
    {
        // Qt falls back on the default connection when a query is given none. An open one is set
        // up here, so that a statement gone astray would leave its table in it.
        QSqlDatabase defaultConnection = QSqlDatabase::addDatabase("QSQLITE");
        defaultConnection.setDatabaseName(":memory:");
        QVERIFY(defaultConnection.open());

        StationDB database(resultDatabasePath(), "QODBC");
        QVERIFY(!database.init());
        // Called on the base class as well, because each init() has to notice the missing driver.
        QVERIFY(!database.DataBaseSql::init());
        QVERIFY(!database.createTable("t", "uid", {}));
        QCOMPARE(defaultConnection.tables(), QStringList());
    }

    void detectionTablesHaveTheirDefinitions()
    {
        QVERIFY(Opened<DetectDataDB>().isReady);
        const QString key = "(uid INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, ";
        // Detections and warnings have an index on their time; the time slots have none.
        QCOMPARE(
            schemaIn(resultDatabasePath()),
            QStringList({"CREATE TABLE ygtable " + key
                             + "channel INT(100), correlate INT(100), detecttime VARCHAR(32), diameter "
                               "INT(100), hight INT(100), model VARCHAR(32), pic BLOB, time DATETIME(32))",
                         "CREATE INDEX idx_ygtable ON ygtable (time COLLATE BINARY ASC)",
                         "CREATE TABLE ygtimetable " + key
                             + "endtime VARCHAR(32), starttime VARCHAR(32), type VARCHAR(32))",
                         "CREATE TABLE warningtable " + key
                             + "class VARCHAR(32), message VARCHAR(256), time DATETIME(32))",
                         "CREATE INDEX idx_warningtable ON warningtable (time COLLATE BINARY ASC)"}));
    }

    void reportsSelectTheirRows_data()
    {
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("reported"); // column 0 of the report statement's rows
        QTest::addColumn<QString>("queried");  // the uids that query() gives; null: refused
        // Adds the parameters common to all rows and returns the row, so that the caller can
        // stream the two expected columns into it. Only type 2 ends at t4, the time of an existing
        // row, which shows whether the end belongs to the period.
        const auto row = [](const char* name, int type, QVariantMap params) -> QTestData& {
            params.insert({{"Type", type},
                           {"time1", "t1"},
                           {"time2", type == 2 ? "t4" : "t5"},
                           {"name", "B"},
                           {"logType", 1}});
            return QTest::newRow(name) << params;
        };
        row("instant", 0, {}) << "1"
                              << "1";
        // Model B has uids 1, 2 and 4, but the start t1 is excluded, so 2 and 4 remain.
        row("model", 1, {}) << "2 4"
                            << "2 4";
        // The report gives the number of matches, whereas query() still returns the rows
        // themselves.
        row("model, counted", 1, {{"Count", 1}}) << "2"
                                                 << "2 4";
        // Both ends are excluded: t1 and t4 fall away, and uids 2 and 3 remain.
        row("period", 2, {}) << "2 3"
                             << "2 3";
        row("period, model column", 2, {{"CheckType", "Count"}}) << "B A"
                                                                 << "2 3";
        // Class 1 without the start leaves uids 2 and 4, and warnings come newest first.
        row("warnings", 3, {}) << "4 2"
                               << "4 2";
        row("warnings, counted", 3, {{"Count", 1}}) << "2"
                                                    << "4 2";
        row("grouped", 4, {{"CheckType", "Count"}}) << "A B" << QString();
        // Without a model to narrow it down, uids 2, 3 and 4 lie between t1 and t5, which makes 3.
        row("counted without grouping", 4, {{"Count", 1}}) << "3" << QString();
        row("unknown type", 9, {}) << "" << QString();
    }

    void reportsSelectTheirRows()
    {
        QFETCH(QVariantMap, params);
        QFETCH(QString, queried);
        Opened<DetectDataDB> database;
        fillForReports(database);

        // The statement is run on the database's own connection, which is registered under the
        // file path. Its placeholders are named, so the values are bound by name and not by
        // position.
        QSqlQuery report(QSqlDatabase::database(resultDatabasePath()));
        report.prepare(database.buildReportSql(params));
        for (const QString key : {"time1", "time2", "name", "logType"})
            report.bindValue(':' + key, params[key].toString());
        report.exec();
        QTEST(firstColumnTexts(report).join(' '), "reported");

        // The same query object is passed in again while it still holds the report's rows. A
        // refusal must leave it inactive, so that no caller takes the old rows for an answer.
        QCOMPARE(database.query(params, report), !queried.isNull());
        QCOMPARE(report.isActive(), !queried.isNull());
        // A null text equals an empty one, so this holds for refused types too.
        QCOMPARE(firstColumnTexts(report).join(' '), queried);
    }

    void missingStartOfPeriodIsEmptyText()
    {
        Opened<DetectDataDB> database;
        fillForReports(database);
        QSqlQuery result;
        // Without time1 the start is bound as empty text, which sorts before any time, so uids 1
        // and 2 lie before t3. Bound as NULL, the comparison would be true for no row.
        QVERIFY(database.query({{"Type", 2}, {"time2", "t3"}}, result));
        QCOMPARE(firstColumnTexts(result), QStringList({"1", "2"}));
    }

    void deletingKeepsWhatWasNotAskedFor()
    {
        Opened<DetectDataDB> database;
        fillForReports(database);
        QVERIFY(database.addTimeSlot({}));

        // Class 1 has three warnings and two may stay, so its oldest, uid 1, goes. Class 2 has a
        // single one, which is kept although it is older than uid 4.
        QVERIFY(database.trimWarnings(1, 2));
        QVERIFY(database.trimWarnings(2, 1));
        QCOMPARE(rowsOf("SELECT * FROM warningtable"),
                 QStringList({"2|1|hot|t2", "3|2|hot|t3", "4|1|hot|t4"}));
        // The limit itself stays: t1 and t2 are deleted, t3 and t4 are not.
        QVERIFY(database.deleteBefore("t3"));
        QCOMPARE(rowsOf("SELECT time FROM ygtable"), QStringList({"t3", "t4"}));
        QVERIFY(database.clearTables());
        // Clearing empties detections and warnings but leaves the time slot that was added at the
        // start.
        QCOMPARE(rowsOf("SELECT (SELECT count(*) FROM ygtable), (SELECT count(*) FROM warningtable), "
                        "(SELECT count(*) FROM ygtimetable)"),
                 QStringList("0|0|1"));
    }

    void timeSlotsComeBackByType()
    {
        Opened<DetectDataDB> database;
        const QTime start(6, 0, 1, 7);
        const QTime end(22, 30);
        // The uid 9 is ignored on adding, and the rows get 1, 2 and 3. Type A comes twice, first
        // with start and end swapped, to show which of the two is read back.
        for (const TimeSlot& slot : {TimeSlot{9, "A", end, start}, {9, "B", {}, {}}, {9, "A", start, end}})
            QVERIFY(database.addTimeSlot(slot));
        // Removes by type; the uid of 0 plays no part.
        QVERIFY(database.removeTimeSlot({0, "B", {}, {}}));

        // An entry that is there beforehand stays, since reading adds to the map without clearing
        // it. For type A the later row, uid 3, wins, and its times return to the millisecond.
        QMap<QString, TimeSlot> byType = {{"C", {}}};
        QVERIFY(database.readTimeSlots(byType));
        QCOMPARE(byType.keys(), QStringList({"A", "C"}));
        QCOMPARE(byType["A"].uid, 3);
        QCOMPARE(byType["A"].starttime, start);
        QCOMPARE(byType["A"].endtime, end);
    }

    void failedStatementsGiveFalse()
    {
        Opened<StationDB> database; // has none of the detection tables
        QSqlQuery result;
        QMap<QString, TimeSlot> byType;
        expectWarning("no such table: ygtable");
        QVERIFY(!database.insertDetection({{"model", "A"}}));
        QVERIFY(!database.execSql("SELECT * FROM ygtable", result));
        // The caller can learn the cause from the query it passed in, although the return value is
        // only false.
        QVERIFY(result.lastError().isValid());
        QVERIFY(!database.query({}, result));
        QVERIFY(!database.addWarning({}));
        QVERIFY(!database.trimWarnings(1, 1));
        QVERIFY(!database.clearTables());
        QVERIFY(!database.deleteBefore("t"));
        QVERIFY(!database.readTimeSlots(byType));
        QVERIFY(!database.addTimeSlot({}));
        QVERIFY(!database.removeTimeSlot({}));
    }

    void modelRowsAreKeptByKey()
    {
        ModelDatabase models;
        // Creating the table again is no error and changes nothing.
        QVERIFY(models.createModelTable() && models.createModelTable());
        // The class keeps its connection out of Qt's registry, so it can neither clash with a name
        // nor be removed by one.
        QCOMPARE(QSqlDatabase::connectionNames(), QStringList());
        QCOMPARE(
            schemaIn(stationPath("DBFiles/wheelhubyg.db")),
            QStringList("CREATE TABLE e_wh_models (md_unique VARCHAR(60) PRIMARY KEY, md_cali INT(1) "
                        "DEFAULT '0', md_camKey VARCHAR(32), md_count INT(1) DEFAULT '0', md_id VARCHAR(2), "
                        "md_index INT(100), md_model VARCHAR(20), md_stamp VARCHAR(32), md_text TEXT)"));

        QVERIFY(models.insertModelRow("k1", {{"md_model", "A"}, {"md_camKey", "cam"}}));
        QVERIFY(models.insertModelRow("k2", {{"md_model", "B"}, {"md_camKey", "cam"}}));
        QVERIFY(models.insertModelRow("k3", {{"md_model", "C"}}));
        // The key is unique, so a second k1 is refused and the first row keeps its values. An
        // empty key and a row without values are refused as well.
        QVERIFY(!models.insertModelRow("k1", {{"md_model", "taken"}}));
        QVERIFY(!models.insertModelRow({}, {{"md_model", "D"}}));
        QVERIFY(!models.insertModelRow("k4", {}));
        // The same update passes with 0 as the last argument and is refused with 1. The list below
        // still has B2, so the refused one wrote nothing.
        QVERIFY(models.updateModelRowValue("k2", "md_model", "B2", 0));
        QVERIFY(!models.updateModelRowValue("k2", "md_model", "B3", 1));
        QCOMPARE(models.modelNamesByCamKey("cam"), QStringList({"A", "B2"}));

        // Deleting a row that is already gone counts as success.
        QVERIFY(models.deleteModelRow("k1") && models.deleteModelRow("k1"));
        QVariant value;
        QSqlRecord record;
        QVERIFY(models.modelRowValue("k3", "md_model", value) && models.modelRowRecord("k2", record));
        // A failed read leaves the output untouched: `value` and `record` still hold what the
        // successful reads above put there.
        QVERIFY(!models.modelRowValue("k1", "md_model", value) && !models.modelRowRecord("k1", record));
        QVERIFY(!models.modelRowValue("k3", "no such column", value));
        QCOMPARE(value, "C");
        QCOMPARE(record.value("md_model"), "B2");
    }

    void modelColumnsComeAndGoInAnEmptyTable()
    {
        ModelDatabase models;
        // Fails while there is no table to add to.
        QVERIFY(!models.ensureModelColumn("extra", "TEXT"));
        QVERIFY(models.createModelTable());
        // SQLite does not tell column names apart by case, so EXTRA is already present and nothing
        // is added. Dropping is stricter: the second attempt fails.
        QVERIFY(models.ensureModelColumn("extra", "TEXT") && models.ensureModelColumn("EXTRA", "TEXT"));
        QVERIFY(models.record("e_wh_models").contains("extra"));
        QVERIFY(models.dropModelColumn("extra"));
        QVERIFY(!models.dropModelColumn("extra"));
    }

    void camerasAndInformationOfAModel()
    {
        ModelDatabase models;
        QVERIFY(models.createModelTable());
        // The table of links does not exist yet; the answer is an empty list.
        QCOMPARE(models.modelIdsByCameraKey("left"), QStringList());
        QVERIFY(trySql(models, "CREATE TABLE r_wh_model_camera (camera_key, camera_id, model_id)"));
        // The camera ids are a word, a number as text and a number. Model m1 has two cameras, but
        // the id x is not a number, so only the link with 7 comes back.
        QVERIFY(trySql(models, "INSERT INTO r_wh_model_camera VALUES "
                               "('left', 'x', 'm1'), ('right', '7', 'm1'), ('left', 3, 'm2')"));
        QCOMPARE(models.modelIdsByCameraKey("left"), QStringList({"m1", "m2"}));
        const QList<ModelCameraLink> links = models.cameraLinksByModelId("m1");
        QCOMPARE(links.size(), 1);
        QCOMPARE(links[0].cameraId, 7);
        QCOMPARE(links[0].cameraKey, "right");

        // The first call creates a table for the model, with a column for each value. A later call
        // may leave some out, and height is then NULL. The time is the key, so a second t2 is
        // refused and the width of 3 stays.
        QVERIFY(models.saveModelInfo("A", "mf_time", "t1", {{"width", 1}, {"height", 2}}));
        QVERIFY(models.saveModelInfo("A", "mf_time", "t2", {{"width", 3}}));
        QVERIFY(!models.saveModelInfo("A", "mf_time", "t2", {{"width", 4}}));
        QCOMPARE(rowsIn(models.databaseName(), "SELECT * FROM e_yg_model_infoA"),
                 QStringList({"t1|2|1", "t2|NULL|3"}));
        QCOMPARE(schemaIn(models.databaseName()).last(),
                 "CREATE TABLE e_yg_model_infoA (mf_time VARCHAR(90) PRIMARY KEY, height VARCHAR(20), "
                 "width VARCHAR(20))");
    }

    void anyNameIsOnlyAName_data()
    {
        QTest::addColumn<QString>("name");
        // Each name would change a statement if it were pasted in bare: as a comment, a second
        // column, a table of a schema, a placeholder, a marker for QString::arg or a keyword. One
        // starts with a digit and holds a character beyond ASCII.
        for (const char* name : {"t WHERE 1 --", "a`, `b", "\"a\" TEXT, \"b\"", "main.t", "it's ? :x %2 %3 [",
                                 "null", "order", "17寸"})
            QTest::newRow(name) << name;
    }

    void anyNameIsOnlyAName()
    {
        QFETCH(QString, name);
        Opened<DetectDataDB> database;
        QVERIFY(database.createTable(name, "uid", {{name, "TEXT"}}));
        // insertBound() makes placeholders from its column names, so it gets the plain uid and the
        // odd name serves as the table only.
        QVERIFY(database.insert(name, {{name, "first"}}) && database.insertBound({{"uid", 2}}, name));
        QVERIFY(database.update(name, {{"uid", 2}, {name, "second"}}));
        QVERIFY(database.remove(name, "uid = 1"));
        // Inside a quoted SQL name a double quote is written twice.
        const QString quoted = '"' + QString(name).replace('"', "\"\"") + '"';
        QCOMPARE(rowsOf("SELECT * FROM " + quoted), QStringList("2|second"));

        ModelDatabase models;
        QVariant value;
        // The same name now goes through a column's whole life in the model table, from adding to
        // dropping, and then becomes the end of a table name.
        QVERIFY(models.createModelTable() && models.ensureModelColumn(name, "TEXT"));
        QVERIFY(models.insertModelRow("k", {{name, "old"}})
                && models.updateModelRowValue("k", name, "new", 0));
        QVERIFY(models.modelRowValue("k", name, value));
        QCOMPARE(value, "new");
        QVERIFY(models.dropModelColumn(name));
        QVERIFY(models.saveModelInfo(name, "mf_time", "t", {{name, 1}}));
        QVERIFY(models.tables().contains("e_yg_model_info" + name));
    }

    void boundInsertRefusesWhatCannotNameAPlaceholder()
    {
        Opened<DetectDataDB> database;
        expectWarning("Refused the column name");
        // This key closes the column list early if it is pasted into the statement. It cannot form
        // a named placeholder either, so the insert is refused with a warning and the table stays
        // empty.
        QVERIFY(!database.insertDetection({{"model) VALUES('x') --", 1}}));
        QCOMPARE(rowsOf("SELECT * FROM ygtable"), QStringList());
    }
};

QTEST_MAIN(TestDatabase)
#include "tst_database.moc"
