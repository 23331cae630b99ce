/*
 * Drives the report window as a user would, by clicks, dates and scrolling, and compares the texts
 * and images on show with rows that a StationDB has written to the same database file. Each test
 * fills the database first and then opens a Report, whose window loads its list when it is
 * created; later changes appear through a refresh, a filter or scrolling. The database connection
 * is opened in init() and released in cleanup(), so each test starts with a new file.
 */
#include "database/stationdb.h"
#include "report/reportwindow.h"
#include "support/testfiles.h"
#include "vqbase/stationfolder.h"

#include <QDir>
#include <QTest>

namespace {

/// The window on the test's station folder, shown, and seen as its user sees it.
struct Report
{
    Report() { window.show(); }

    template <class Widget>
    Widget* find(const char* name) const
    {
        return window.findChild<Widget*>(name);
    }

    // Gives the display texts of the rows loaded so far, from the top; rows that still wait for
    // scrolling are not included.
    QStringList column(ResultModel::Column column) const
    {
        QStringList texts;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            texts += table->model()->index(row, column).data().toString();
        return texts;
    }

    // A hidden label counts as no message, even if it still holds an old text.
    QString message(const char* labelName) const
    {
        const auto* label = find<QLabel>(labelName);
        return label->isVisible() ? label->text() : QString();
    }

    /// Invalid while no image is shown.
    QSize imageSize() const
    {
        const auto* viewer = find<dvImgViewer>("m_viewer");
        return viewer->isVisible() ? viewer->image().size() : QSize();
    }

    // The click goes to the viewport, which is the widget that receives a table's mouse events.
    // The row must be scrolled into view.
    void clickRow(int row) const
    {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(row, 0)).center());
    }

    void refresh() const { QTest::mouseClick(find<QPushButton>("m_refresh"), Qt::LeftButton); }

    // Must stay ahead of `table`, whose initialiser searches this window.
    ReportWindow window{resultDatabasePath()};
    QTableView* table = find<QTableView>("m_table");
};

} // namespace

class TestReport : public QObject
{
    Q_OBJECT

    void store(const QString& time, const QString& station)
    {
        QVERIFY(m_station->insert("RltTable", {{"time", time}, {"stationName", station}}));
    }

    /// Rows 1 to `count`, all of one millisecond; every `station2Period`th comes from station 2.
    void storeMany(int count, int station2Period)
    {
        QSqlQuery query;
        // One recursive statement makes all the rows, which is far quicker than single inserts.
        // The comparison yields 0 or 1 and is added to the station number: with a period of 7, row
        // 14 gives Station_2 and row 15 gives Station_1.
        QVERIFY(m_station->execSql(
            QString("WITH RECURSIVE n(i) AS (VALUES(1) UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "INSERT INTO RltTable(time, stationName) "
                    "SELECT '2024-03-05 10:00:00 000', 'Station_' || (1 + (i % %2 = 0)) FROM n")
                .arg(count)
                .arg(station2Period),
            query));
    }

    std::optional<StationDB> m_station;

private slots:
    void init()
    {
        resetStationFolder();
        // SQLite creates a missing file but not a missing folder.
        QDir().mkpath(stationPath("DBFiles"));
        QVERIFY(m_station.emplace(resultDatabasePath(), "QSQLITE").init());
    }

    void cleanup()
    {
        // The object has to go before its connection is removed, since Qt wants no user left on a
        // connection at that point. The connection is named after the database path.
        m_station.reset();
        QSqlDatabase::removeDatabase(resultDatabasePath());
    }

    void showsWhatTheRunningStationStores()
    {
        // One row is stored before the window opens and one after, so the second can only arrive
        // through the refresh. The stored -10.25 is shown as 349.750, a full turn higher, and 365
        // as not found.
        QVERIFY(m_station->insertResult({-10.25, 0, 87.5, "OK", {}, "Station_2", {}, "轮毂", {}, {}}));
        const Report report;
        QVERIFY(m_station->insertResult({365, 16, 0, "NG", {}, "Station_0", {}, "B", {}, {}}));
        report.find<QDateEdit>("m_lastDay")->stepUp(); // in case midnight has just passed
        report.refresh();

        QCOMPARE(report.column(ResultModel::Station), QStringList({"Station_0", "工位2"}));
        QCOMPARE(report.column(ResultModel::Model), QStringList({"B", "轮毂"}));
        QCOMPARE(report.column(ResultModel::Angle), QStringList({"未找到", "349.750"}));
        QCOMPARE(report.column(ResultModel::Score), QStringList({"0.0", "87.5"}));
        QCOMPARE(report.column(ResultModel::Error), QStringList({"16", "0"}));
        QCOMPARE(report.column(ResultModel::Tip), QStringList({"NG", "OK"}));
    }

    void anglesReadAsThePlcGotThem()
    {
        // The thousandths are cut off, not rounded: 359.999997 must read 359.999 and not 360.000.
        // The list is newest first, so the expected texts run in reverse.
        for (const double angle : {359.999997, 15.9615, 281.5335})
            QVERIFY(m_station->insertResult({angle, 0, 87.5, "OK", {}, "Station_1", {}, "轮毂", {}, {}}));
        const Report report;
        QCOMPARE(report.column(ResultModel::Angle), QStringList({"281.533", "15.961", "359.999"}));
    }

    void filtersByDaysAndStation_data()
    {
        QTest::addColumn<int>("firstDay");
        QTest::addColumn<int>("lastDay");
        QTest::addColumn<int>("station");
        QTest::addColumn<QString>("uids");
        QTest::addColumn<QString>("message");
        // The test stores uid 1 at the start of 6 March, 2 at the end of 4 March, and 3 and 4 in
        // the first and last millisecond of 5 March. Station 0 in this table means no filter. For
        // 5 March alone, uid 1 is one millisecond too late and uid 2 one too early.
        QTest::newRow("newest first") << 4 << 6 << 0 << "1 4 3 2"
                                      << "";
        QTest::newRow("a day from its first to its last millisecond") << 5 << 5 << 0 << "4 3"
                                                                      << "";
        QTest::newRow("one station") << 5 << 6 << 1 << "1 3"
                                     << "";
        QTest::newRow("nothing passes") << 6 << 9 << 2 << ""
                                        << "没有符合条件的记录";
        QTest::newRow("days reversed") << 6 << 4 << 0 << ""
                                       << "开始日期晚于结束日期";
    }

    void filtersByDaysAndStation()
    {
        QFETCH(int, firstDay);
        QFETCH(int, lastDay);
        QFETCH(int, station);
        store("2024-03-06 00:00:00 000", "Station_1");
        store("2024-03-04 23:59:59 999", "Station_1");
        store("2024-03-05 00:00:00 000", "Station_1");
        store("2024-03-05 23:59:59 999", "Station_2");
        const Report report;
        // The window opens with a range that reaches back to the oldest row, which is the fourth.
        QCOMPARE(report.column(ResultModel::Time).value(3), "2024-03-04 23:59:59.999");

        report.find<QDateEdit>("m_firstDay")->setDate({2024, 3, firstDay});
        report.find<QDateEdit>("m_lastDay")->setDate({2024, 3, lastDay});
        report.find<QComboBox>("m_station")->setCurrentIndex(station);
        // The list and its message have to survive a change of language. `report` is const, so the
        // window is reached through the table to get a pointer that sendEvent accepts.
        QEvent languageChange(QEvent::LanguageChange);
        QCoreApplication::sendEvent(report.table->window(), &languageChange);

        QTEST(report.column(ResultModel::Number).join(' '), "uids");
        QTEST(report.message("m_listMessage"), "message");
    }

    void scrollingBringsEveryRowOnce_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("period");
        QTest::newRow("pages end inside a millisecond") << 3 * ResultModel::kPageRows << 1;
        // Only four rows match here, each a whole stretch away from the next, so a stretch may
        // hold a single match.
        QTest::newRow("rare rows, at the ends of stretches")
            << 4 * ResultReader::kStretchRows << ResultReader::kStretchRows;
        QTest::newRow("pages reach across stretches") << 2 * ResultReader::kStretchRows + 1 << 7;
    }

    void scrollingBringsEveryRowOnce()
    {
        QFETCH(int, count);
        QFETCH(int, period);
        storeMany(count, period);
        QStringList expected;
        // Matching uids are the multiples of the period; prepending puts the newest first, such as
        // 21, 14, 7.
        for (int uid = period; uid <= count; uid += period)
            expected.prepend(QString::number(uid));

        const Report report;
        report.find<QComboBox>("m_station")->setCurrentIndex(2);
        QVERIFY(report.table->model()->rowCount() <= ResultModel::kPageRows);
        store("2024-03-05 10:00:01 000", "Station_2"); // must not shift the pages that follow
        // Each try scrolls to the end of what is loaded, which makes the view ask for more. The
        // macro repeats the call until the status gives the full count.
        const auto scrollDown = [&report] {
            report.table->scrollToBottom();
            return report.message("m_status");
        };
        QTRY_COMPARE_WITH_TIMEOUT(scrollDown(), QString("记录数：%1").arg(expected.size()), 60'000);
        QCOMPARE(report.column(ResultModel::Number), expected);
    }

    void leavesTheFileUnlockedAndUnchanged()
    {
        storeMany(2 * ResultModel::kPageRows, 2);
        // Closing the last connection folds the write-ahead log into the main file, so its bytes
        // can be compared afterwards.
        m_station->close();
        const QByteArray content = readFile(resultDatabasePath());
        const Report report;
        // Half of the rows are still unread at this point, so a read left open between pages would
        // show up below.
        QCOMPARE(report.table->model()->rowCount(), ResultModel::kPageRows);
        QCOMPARE(readFile(resultDatabasePath()), content);

        QSqlQuery needsTheFileAlone;
        // SQLite leaves write-ahead logging only if no other connection has the file open.
        QVERIFY(m_station->init() && m_station->execSql("PRAGMA journal_mode = DELETE", needsTheFileAlone));
    }

    void showsTheImageOfTheSelectedRow()
    {
        QDir().mkpath(stationPath("DBFiles/Images"));
        const QString present = stationPath("DBFiles/Images/present.jpg");
        QImage image(2000, 1000, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QVERIFY(image.save(present) && image.scaled(30, 40).save(stationPath("DBFiles/Images/moved.jpg")));
        // All four rows have the same time, so the last one stored comes first: row 0 is
        // `present`, row 1 `moved`, row 2 `gone` and row 3 has no path. The path of `moved` names
        // another folder, but the image is found in this station's own.
        for (const QString& path :
             {QString(), QString("/gone.jpg"), QString("/old/place/DBFiles/Images/moved.jpg"), present})
            QVERIFY(m_station->insert("RltTable", {{"time", "2024-03-05 10:00:00 000"}, {"value1", path}}));

        const Report report;
        QCOMPARE(report.imageSize(), image.size());
        const auto* viewer = report.find<dvImgViewer>("m_viewer");
        // The image is fitted to the width of the viewport, to within a pixel.
        QVERIFY(qAbs(viewer->viewScale() * image.width() - viewer->viewport()->width()) < 1);
        report.clickRow(2);
        QVERIFY(report.message("m_imageMessage").endsWith("gone.jpg"));
        report.clickRow(3);
        QCOMPARE(report.message("m_imageMessage"), "此记录未保存结果图像");
        report.clickRow(1);
        QCOMPARE(report.imageSize(), QSize(30, 40));
        // The rows have no station name, so this filter empties the list, and the image must go
        // with it.
        report.find<QComboBox>("m_station")->setCurrentIndex(1);
        QCOMPARE(report.imageSize(), QSize());
    }

    void missingOrDamagedDatabaseGivesAMessage()
    {
        m_station->close();
        QVERIFY(QFile::remove(resultDatabasePath()));
        const Report report;
        QVERIFY(report.message("m_listMessage").startsWith("找不到结果数据库"));
        // SQLite would create a missing file on an ordinary open; looking at a report must not do
        // that.
        QVERIFY(!QFile::exists(resultDatabasePath()));

        writeFile(resultDatabasePath(), QByteArray(5000, 'x'));
        report.refresh();
        QCOMPARE(report.message("m_listMessage"), "无法读取结果数据库：file is not a database");

        // The same window recovers once a sound file is back, without being reopened.
        QVERIFY(QFile::remove(resultDatabasePath()) && m_station->init());
        report.refresh();
        QCOMPARE(report.message("m_listMessage"), "没有符合条件的记录");
    }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
