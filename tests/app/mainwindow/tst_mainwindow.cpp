// The main window in this process, with the real modules and a pseudo-terminal. Results that the real engine
// never gives are handed to the window's result callback.

#include "imageview/roiimgviewer.h"
#include "interfaces/idetectorengine.h"
#include "mainwindow/cmainwin.h"
#include "plcsim/plcframes.h"
#include "plcsim/plcline.h"
#include "plcsim/samplestation.h"
#include "settings/dvglobalconfig.h"
#include "settings/dvsysconfig.h"
#include "setupdialogs/dvimagecaliui.h"
#include "support/boxwatcher.h"
#include "support/frametext.h"
#include "support/operator.h"
#include "support/sqlrows.h"
#include "support/testfiles.h"
#include "vqbase/dvuserlevel.h"
#include "vqbase/stationfolder.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QSettings>
#include <QSqlDatabase>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <csignal>

using namespace ResultKey;
using namespace std::chrono_literals;

namespace {

// The side length tells images apart: results carry a 16-pixel image unless a test needs one whose
// size on disk can be recognised.
QImage greyImage(int side = 16)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::gray);
    return image;
}

// A complete algorithm result with error 0. The score is a fraction here and a percentage in the
// table: 0.87 is read back from matchScore as 87.
QVariantMap found(double angle, QPointF center)
{
    return {{kAngle, angle}, {kError, 0}, {kScore, 0.87}, {kCenterPoint, center}, {kResultTip, "ok"}};
}

// An empty algo map leaves kAlgoResult out altogether, which the window reports as "No Task". That
// is a different case from a present map that lacks some keys, which counts as not found.
QVariantMap resultOf(const QString& solution, const QVariantMap& algo)
{
    QVariantMap result = {
        {kSolutionName, solution}, {kTaskName, "T"}, {kTaskCali, true}, {kOriginImage, greyImage()}};
    if (!algo.isEmpty())
        result[kAlgoResult] = algo;
    return result;
}

// The columns go into the statement as they stand, so SQL expressions such as ifnull(value1, '')
// work too. Each row comes back as one string with its values joined by "|" and an SQL null as
// "NULL". The query needs no window and also works after the window has ended.
QStringList resultRows(const QString& columns)
{
    return rowsIn(resultDatabasePath(), "SELECT " + columns + " FROM RltTable");
}

/// The widget's actions by object name, a separator as "|", and a tool button as its text with its menu's
/// actions.
QStringList actionNames(const QWidget* widget)
{
    // The cast gives null for a QMenu, so the recursive call for a tool button's menu skips the
    // button lookup and lists plain object names.
    const auto* bar = qobject_cast<const QToolBar*>(widget);
    QStringList names;
    for (QAction* action : widget->actions()) {
        const auto* button = bar ? qobject_cast<const QToolButton*>(bar->widgetForAction(action)) : nullptr;
        if (action->isSeparator())
            names += "|";
        else if (button && button->menu())
            names += button->text() + '[' + actionNames(button->menu()).join(' ') + ']';
        else
            names += action->objectName();
    }
    return names;
}

// The instance that the running window uses. A change made through it takes effect without the
// settings file, whereas a test that wants the window to read a setting at start-up must write the
// file before start().
dvGlobalConfig& settings()
{
    return *dvGlobalConfig::instance();
}

/// The bytes of an SQLite file that holds the table.
QByteArray databaseWith(const QString& table)
{
    // The folder is deleted on return, so the bytes are read while it still exists. The rows that
    // rowsIn returns are of no interest here; it is called to run the statement.
    const QTemporaryDir folder;
    const QString path = folder.filePath("made.db");
    rowsIn(path, "CREATE TABLE " + table);
    return readFile(path);
}

} // namespace

// Each test starts from a fresh station folder made by init(), changes files in it if needed, and
// then calls start(). After that it drives the window through its slots, either with PLC frames or
// with ready-made results, and checks four outputs: frames on the line, rows in the result table,
// the text boxes, and the log. The log is read last because reading it ends the window.
class TestMainWindow : public QObject
{
    Q_OBJECT

    PlcLine m_line{stationPath("port")};
    // Declared after m_line, so it is destroyed before it, and the window never outlives the line
    // it talks over. It is empty until start() and again after log().
    std::unique_ptr<CMainWin> m_window;

    // Files that the window is to find at start-up must be in place before this call. For a
    // restart within one test, reset m_window first: the assignment builds the new window before
    // it deletes the old one, so both would exist at once.
    void start()
    {
        m_window = std::make_unique<CMainWin>();
        m_window->show();
    }

    // With an empty name, findChild matches any descendant of the type, which suits dialogs that
    // exist once. The result is null if there is none, and some tests check for just that.
    template <class Object>
    Object* child(const QString& name = {}) const
    {
        return m_window->findChild<Object*>(name);
    }

    QAction* action(const QString& name) const { return child<QAction>(name); }

    QString modelLabel(int station) const
    {
        return child<QLabel>(QString("yg_lb_station_name_%1").arg(station))->text();
    }

    /// The station's result box without the time at the start of each line.
    QString resultLines(int station) const
    {
        // Removes a stamp such as "12:34:56 789:" wherever it occurs, so expectations can be fixed
        // strings. Messages that themselves start with a colon keep it, which is why some expected
        // lines begin with ":".
        return child<QTextEdit>(QString("yg_text_edit_result_%1").arg(station))
            ->toPlainText()
            .remove(QRegularExpression(R"(\d\d:\d\d:\d\d \d{3}:)"));
    }

    QString statusText() const
    {
        QStringList texts;
        for (const QLabel* label : m_window->statusBar()->findChildren<QLabel*>())
            texts += label->text();
        return texts.join('|');
    }

    /// One tick of the window's one-second timer.
    void tick() const
    {
        // The timer ids are private to the window, so they are taken from the event dispatcher.
        // sendEvent handles the event before it returns, so a test can let seconds pass without
        // waiting for them.
        for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(m_window.get())) {
            QTimerEvent event(timer.timerId);
            QCoreApplication::sendEvent(m_window.get(), &event);
        }
    }

    // onDetectResult may leave its work as a queued call to the window. Sending the posted
    // MetaCall events runs that work at once, so the effects can be checked on the next line of a
    // test.
    void deliver(const QVariantMap& result) const
    {
        m_window->onDetectResult(result);
        QCoreApplication::sendPostedEvents(m_window.get(), QEvent::MetaCall);
    }

    /// Everything but heartbeats that the window has sent so far. A last frame marks the end.
    QStringList sentFrames()
    {
        // The end mark belongs to no station and has no algorithm result, so it adds no row to the
        // table. The window answers it with two frames, the second being "H 5 50 0 0 0 0 0 0".
        deliver({{kSolutionName, "end mark"}});
        QStringList frames;
        while (const auto received = m_line.receiveAnswer(10s)) {
            frames += frameText(received->frame);
            // Both frames of the end mark are cut off: with one real frame before them the list
            // has three entries, and mid(0, 1) keeps the first. A second call therefore returns
            // only what was sent after the previous one.
            if (frames.last() == "H 5 50 0 0 0 0 0 0")
                return frames.mid(0, frames.size() - 2);
        }
        // Reached when 10 seconds pass without an answer. The text takes the place of the frames,
        // so the comparison in the test fails with a readable reason.
        return {"the end mark did not arrive"};
    }

    /// Ends the window, which stores its last records.
    QString log()
    {
        // The window must end before the file is read, or its last records could be missing.
        // m_window is null afterwards, so child(), resultLines() and the like must not be called
        // after this.
        m_window.reset();
        return loggedEvents(stationPath("dbLog.db"));
    }

private slots:
    // Runs before every test row. The port name goes into the plan so that the station settings
    // point to the pseudo-terminal, which must be plugged in before a window tries to open it.
    void init()
    {
        resetStationFolder();
        SamplePlan plan;
        plan.port = m_line.portName();
        plan.imageSize = {200, 200};
        plan.partDiameter = 160;
        plan.imagesPerModel = 1;
        // The expected frames depend on this scale: a centre of (2, 4) pixels is sent as (1, 2).
        plan.scale = 0.5;
        plan.triggerFilter = 0;
        QVERIFY(m_line.plugIn());
        QVERIFY(setUpSampleStation(stationPath({}), plan));
    }

    // Also runs after a failed check, when the window may still be open. The window goes first
    // because it uses both the line and the database; only then can the database connection, which
    // is named by its path, be removed without still being in use.
    void cleanup()
    {
        m_window.reset();
        m_line.unplug();
        QSqlDatabase::removeDatabase(resultDatabasePath());
    }

    void resultsAreSentStoredAndShown_data()
    {
        QTest::addColumn<QVariantMap>("result");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("line");
        // Station 1's answer when no usable result can be sent: angle 361, then a second frame. In
        // these tests station 1 answers with F and "H 6", station 2 with G and "H 7".
        const QStringList refusal = {"F 0 0 361 0 0 0 0 0", "H 6 50 0 0 0 0 0 0"};

        // Each value is sent as a whole part and thousandths that are cut, not rounded. The angle
        // -10.25 becomes 349.750. The centre 8.7 * 0.5 lies just below 4.35 in binary, so it is
        // sent as 4 and 349, and 2.0018 * 0.5 = 1.0009 is sent as 1 and 0. The text must show
        // these same digits, while the table keeps the raw angle.
        QTest::newRow("the line shows the position as it was sent")
            << resultOf("Line1", found(-10.25, {8.7, 2.0018})) << QStringList{"F 0 0 349 750 4 349 1 0"}
            << QStringList{"-10.25|0|87|ok|Station_1|T|NULL"} << "T angle : 349.750 center:(4.349,1.000)";
        // Rounding would give 360.000, which lies outside the range of an angle; cutting gives
        // 359.999.
        QTest::newRow("and the angle")
            << resultOf("Line1", found(359.9999, {2, 4})) << QStringList{"F 0 0 359 999 1 0 2 0"}
            << QStringList{"359.9999|0|87|ok|Station_1|T|NULL"} << "T angle : 359.999 center:(1.000,2.000)";
        // Without an angle, 365 is used, and without an error code, 16; the score becomes 0 and
        // the tip stays null. The centre is present and is still sent, as (1, 2).
        QTest::newRow("missing keys mean not found")
            << resultOf("Line1", {{kCenterPoint, QPointF(2, 4)}})
            << QStringList{"F 0 0 365 0 1 0 2 0", "H 6 50 0 0 0 0 0 0"}
            << QStringList{"365|16|0|NULL|Station_1|T|NULL"} << "T angle : 365.000 no found Value";
        QTest::newRow("no task") << resultOf("Line1", {}) << refusal << QStringList() << "T No Task!!!";
        // 131072 * 0.5 = 65536 is one more than an unsigned 16-bit value can hold. The robot gets
        // the refusal, but the measured result is still stored and shown, with a note that 361 was
        // sent.
        QTest::newRow("a position that no frame can carry")
            << resultOf("Line1", found(5, {131072, 0})) << refusal
            << QStringList{"5|0|87|ok|Station_1|T|NULL"}
            << "T angle : 5.000 center:(65536.000,0.000) 数值超出范围,已发送361";
        // The row gets Station_0, and neither the robot nor a result box hears of it.
        QTest::newRow("a solution of no station is only stored")
            << resultOf("Other", found(5, {})) << QStringList() << QStringList{"5|0|87|ok|Station_0|T|NULL"}
            << "";
        QTest::newRow("no solution is dropped") << resultOf("", {}) << QStringList() << QStringList() << "";
    }

    void resultsAreSentStoredAndShown()
    {
        QFETCH(QVariantMap, result);
        QFETCH(QString, line);
        start();
        deliver(result);
        // sentFrames() also waits until everything sent earlier has arrived.
        QTEST(sentFrames(), "frames");
        QTEST(resultRows("dAngle, errorType, matchScore, resultTip, stationName, value2, value3"), "rows");
        QCOMPARE(resultLines(1), line);
        QCOMPARE(resultLines(2), "");
        const QString events = log();
        // Comparing two conditions checks both directions: the log must have the entry in the rows
        // whose line shows the problem, and must not have it in the others.
        QCOMPARE(events.contains("结果数值超出范围"), line.contains("超出范围"));
        QCOMPARE(events.contains("●工位1:检测被拒绝,未存入数据库,原因:检测未给出算法结果,型号为[T]"),
                 line.contains("No Task"));
    }

    void aLostRowIsShownAndTheRobotStillAnswered()
    {
        QVERIFY(QDir().mkpath(resultDatabasePath())); // a folder where the database belongs
        start();
        // Only the one result frame is expected, with no H frame after it: a failed store is a
        // matter for the operator and does not turn a good result into a refusal for the robot.
        deliver(resultOf("Line2", found(1, {})));
        QCOMPARE(sentFrames(), QStringList{"G 0 0 1 0 0 0 0 0"});
        const QString notice = "结果数据库打开失败,检测结果不能保存:" + resultDatabasePath();
        QCOMPARE(resultLines(1), notice);
        QCOMPARE(resultLines(2),
                 notice + "\nT 检测结果未能存入数据库!\nT angle : 1.000 center:(0.000,0.000)");
        const QString events = log();
        // Shown in both boxes, but logged once.
        QCOMPARE(events.count(notice), 1);
        QVERIFY(events.contains("●工位2:检测结果未能存入数据库,型号为[T],角度为[1.000]"));
    }

    void unusableFilesAreShownOnBothStations_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content"); // null: a folder in the file's place
        QTest::addColumn<QString>("notice");
        // QByteArray("") is empty but not null, so this row writes a file of zero bytes. Only a
        // default-constructed QByteArray selects the blocked file.
        QTest::newRow("empty station settings")
            << "user/globalConfig.json" << QByteArray("") << "配置文件为空,各项设置取默认值:";
        QTest::newRow("station settings without keys")
            << "user/globalConfig.json" << QByteArray("{}") << "配置文件为空,各项设置取默认值:";
        QTest::newRow("system settings of NULs")
            << "user/systemConfig.ini" << QByteArray(32, '\0') << "配置文件已损坏,无法读取的设置取默认值:";
        QTest::newRow("a log that cannot be opened")
            << "dbLog.db" << QByteArray() << "日志数据库打开失败,运行记录不能保存:";
        // A valid SQLite file whose table lacks the expected columns. It can be opened, so it must
        // be told apart by its layout; the notice says that it was set aside and a new log begun.
        QTest::newRow("a log of another layout")
            << "dbLog.db" << databaseWith("SystemInfo(id INTEGER PRIMARY KEY, text TEXT)")
            << "日志数据库的表结构不符,已另存为.bad文件并新建日志:";
        QTest::newRow("a mistyped system setting")
            << "user/systemConfig.ini" << QByteArray("[CheckThread]\ndays=7.5\n")
            << "配置项[CheckThread/days=7.5]类型错误,已取默认值:";
        // 3000000000 is a whole number but exceeds 2147483647, the largest 32-bit int, so it must
        // be reported like a wrong type instead of wrapping round to some other number of days.
        QTest::newRow("days of for ever, beyond an int")
            << "user/systemConfig.ini" << QByteArray("[CheckThread]\ndays=3000000000\n")
            << "配置项[CheckThread/days=3000000000]类型错误,已取默认值:";
        QTest::newRow("a station number beyond an int")
            << "user/globalConfig.json" << QByteArray(R"({"trigerFilter": 3000000000})")
            << "配置项[trigerFilter=3000000000]类型错误,已取默认值:";
    }

    void unusableFilesAreShownOnBothStations()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, notice);
        const QString path = stationPath(file);
        if (content.isNull()) {
            blockFile(path);
            // The expected warning has to be announced before start(). QTest also fails the test
            // if an announced message does not come, so this line is a check as well.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Cannot open the log " + path + ": "));
        } else {
            writeFile(path, content);
        }
        const BoxWatcher boxes; // of a port that the system settings no longer name
        start();
        QCOMPARE(resultLines(1), notice + path);
        QCOMPARE(resultLines(2), notice + path);
        // The blocked file is the log itself, so in that case there is no log in which the notice
        // could be counted.
        if (!content.isNull())
            QCOMPARE(log().count(notice + path), 1);
    }

    void mistypedStationSettingIsShownByName()
    {
        const QString path = stationPath("user/globalConfig.json");
        QByteArray stored = readFile(path);
        // Guards the replacement below: if the settings were written in another format, replace()
        // would change nothing and the test would start with a valid file.
        QVERIFY(stored.contains(R"("StationScale_1": 0.5)"));
        stored.replace(R"("StationScale_1": 0.5)", R"("StationScale_1": "0.5")");
        writeFile(path, stored);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("\"StationScale_1\" does not read as its type"));
        start();
        // The default is 1.0, not the planned 0.5 and not the number inside the quoted text.
        QCOMPARE(settings().StationScale_1, 1.0);
        const QString notice = R"(配置项[StationScale_1="0.5"]类型错误,已取默认值:)" + path;
        QCOMPARE(resultLines(1), notice);
        QCOMPARE(resultLines(2), notice);
        QCOMPARE(log().count(notice), 1);
    }

    // Twenty large images are handed over with no pause and the window is ended straight after, so
    // saves are likely to be still under way. The destructor has to finish them and enter their
    // paths in the rows.
    void everyImageGetsAWholeFileOfItsOwnBeforeTheEnd()
    {
        constexpr int kResults = 20;
        start();
        QVariantMap algo = found(1, {});
        deliver(resultOf("Line2", algo));
        algo[kImage] = greyImage(1000);
        for (int i = 0; i < kResults; ++i)
            deliver(resultOf("Line2", algo));
        m_window.reset();

        // ifnull turns the missing path of the first result into an empty string. The other rows
        // must give 20 different paths, so that no two results share a file.
        QStringList paths = resultRows("ifnull(value1, '')");
        QCOMPARE(paths.takeFirst(), ""); // the result without an image
        paths.removeDuplicates();
        QCOMPARE(paths.size(), kResults);
        // QImage returns a size of 0 x 0 for a file it cannot read, so a missing or unreadable
        // file fails here.
        for (const QString& path : paths)
            QCOMPARE(QImage(path).size(), QSize(1000, 1000));
        // Each result also carried an origin image; none of these may have been written to a
        // folder of its own.
        QVERIFY(!QFileInfo::exists(stationPath("DBFiles/SrcImages")));
    }

    void aRowNamesOnlyAnImageThatWasWritten_data()
    {
        QTest::addColumn<bool>("saves");   // whether the image folder can be written
        QTest::addColumn<bool>("updates"); // whether a stored row can still be changed
        QTest::newRow("both work") << true << true;
        QTest::newRow("the save fails") << false << true;
        QTest::newRow("the row cannot be changed") << true << false;
        QTest::newRow("both fail, as on a full disk") << false << false;
    }

    void aRowNamesOnlyAnImageThatWasWritten()
    {
        QFETCH(bool, saves);
        QFETCH(bool, updates);
        const QString images = stationPath("DBFiles/Images");
        // A plain file with the folder's name keeps the folder from being created, so every save
        // into it fails.
        if (!saves)
            writeFile(images, "a file in the folder's place");
        start();
        if (!updates) {
            // As on a disk that has filled up since: rows are still stored, but none of them can be changed.
            rowsIn(resultDatabasePath(), "CREATE TRIGGER noRoom BEFORE UPDATE ON RltTable "
                                         "BEGIN SELECT RAISE(FAIL, 'database or disk is full'); END");
            // Reads the trigger back. Had its creation failed, updates would still work and the
            // rows with updates off would test the wrong case.
            QCOMPARE(rowsIn(resultDatabasePath(), "SELECT name FROM sqlite_master WHERE type = 'trigger'"),
                     QStringList("noRoom"));
        }
        // One warning for each of the two results, since ignoreMessage covers a single message. If
        // the save fails as well, no update is tried and so no warning is due.
        if (saves && !updates) {
            for (int result = 0; result < 2; ++result)
                QTest::ignoreMessage(QtWarningMsg,
                                     QRegularExpression("database or disk is full.*UPDATE RltTable"));
        }
        QVariantMap algo = found(1, {});
        algo[kImage] = greyImage();
        deliver(resultOf("Line2", algo));
        // Waits until the first image is saved and its row updated while the window runs. The
        // second result is then left to the shutdown in log(), so both ways of finishing a save
        // are covered.
        if (saves && updates)
            QTRY_VERIFY(resultRows("value1").value(0).startsWith(images + '/'));
        deliver(resultOf("Line2", algo)); // and its save ends with the window
        const QString events = log();

        const QStringList paths = resultRows("value1");
        QCOMPARE(paths.size(), 2);
        // The rule under test: a row holds either no path or the path of an image that can be
        // loaded. A path without its image is wrong in all four cases.
        for (const QString& path : paths)
            QVERIFY2(path == "NULL" || QImage(path).size() == greyImage().size(), qPrintable(path));
        QCOMPARE(paths.count("NULL"), saves && updates ? 0 : 2);
        QCOMPARE(events.count("图像保存失败:" + images + '/'), saves ? 0 : 2);
        // The failed update is logged only if the image was saved, because only then was there a
        // path to store. For a failed save the log names the image instead.
        QCOMPARE(events.count("●结果图像的路径未能存入数据库,"), saves && !updates ? 2 : 0);
    }

    void modelFollowsTheIndexTableAsWellAsTheIndex()
    {
        writeFile(stationPath("user/plcIndex.json"), R"({"Line1": [{"Name": "Wheel7", "PlcIndex": 1}]})");
        start();
        // The arguments are the model indexes of stations 1 and 2. The table maps index 1 to
        // Wheel7 for station 1 but has no entry for index 8, so station 2's switch fails at first.
        m_window->onAppanalysis(plcHeartbeat(1, 8));
        QCOMPARE(settings().station_runModel_1, "Wheel7");
        QVERIFY(modelLabel(1).contains("Wheel7"));

        // The operator gives station 2's second model the index that the PLC is already sending.
        action("actionManage")->trigger();
        auto* table = child<QTableView>("yg_cam_listwidget_1");
        // The handler must be registered before the double click, because the emit does not return
        // until the modal dialog it opens is closed.
        whenModalOpens([](QWidget& dialog) {
            dialog.findChild<QSpinBox*>()->setValue(8);
            dialog.findChild<QPushButton*>("BtnPCLIndexOK")->click();
        });
        emit table->doubleClicked(table->model()->index(1, 1));
        // The PLC's index is 8 as before; only the table has changed, and the station must still
        // switch. The second heartbeat shows that the switch is made once, since the exact log
        // below has a single entry for it.
        for (int repeat = 0; repeat < 2; ++repeat)
            m_window->onAppanalysis(plcHeartbeat(1, 8));
        QCOMPARE(settings().station_runModel_2, "Wheel9");
        QCOMPARE(resultLines(2), ":型号设置失败，模型库中不存在索引8");
        QCOMPARE(log(), "系统启动\n"
                        "★工位1:切换型号为[Wheel7],型号索引ID为[1]\n"
                        "★工位2:型号切换失败,对应的索引不存在,型号索引ID为[8]\n"
                        "★工位2:切换型号为[Wheel9],型号索引ID为[8]\n");
    }

    void indexZeroNamesNoModelAndThePatternHidesNone()
    {
        // The engine's pattern for new models is listed with the models, so its entry stays in the table.
        QVERIFY(QDir().mkpath(stationPath("user/solutions/Line1/Template")));
        // Index 1 is listed twice, and the entry of the pattern comes first. A lookup that stopped
        // at the first match would find Template and miss Wheel5. Wheel7 has index 0, which must
        // not make 0 selectable.
        writeFile(stationPath("user/plcIndex.json"), R"({"Line1": [{"Name": "Template", "PlcIndex": 1},
                                                                   {"Name": "Wheel5", "PlcIndex": 1},
                                                                   {"Name": "Wheel7", "PlcIndex": 0}]})");
        start();
        m_window->onAppanalysis(plcHeartbeat(0, 0));
        m_window->onAppanalysis(plcTrigger(1));
        QCOMPARE(settings().station_runModel_1, "Wheel5");

        m_window->onAppanalysis(plcHeartbeat(1, 0));
        m_window->onAppanalysis(plcTrigger(1));
        // Two triggers but one row: the trigger under index 0 took no image.
        QTRY_COMPARE(resultRows("stationName"), QStringList{"Station_1"});
        QVERIFY(resultLines(1).startsWith(":该型号ID:0在模型库中不存在，不能拍照！！！\n"));
        QCOMPARE(log(), "系统启动\n"
                        "●工位1:收到触发信号,因索引不合法所以没触发相机拍照,型号为[空],型号索引ID为[0]\n"
                        "★工位1:切换型号为[Wheel5],型号索引ID为[1]\n");
    }

    void framesAndImagesDuringAStartUpBoxAreHarmless()
    {
        // With the line gone the port cannot be opened, so start() brings up a message box. Its
        // event loop runs while start() has not yet returned.
        m_line.unplug();
        BoxWatcher boxes;
        boxes.whileOpen = [](QMessageBox&) {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                // m_window may still be empty at this point, so the window is looked up among the
                // top-level widgets.
                if (auto* window = qobject_cast<CMainWin*>(widget)) {
                    const SComFrame frame = plcHeartbeat(1, 3);
                    window->onSerialFrame(&frame);
                    window->onCameraImage("C1", greyImage());
                    window->onDetectResult(resultOf("Line1", found(1, {})));
                    QCoreApplication::sendPostedEvents(window, QEvent::MetaCall);
                }
            }
        };
        start();
        QCOMPARE(boxes.texts, QStringList{"Com " + m_line.portName() + " 115200 open failed"});
        // The result delivered while the box was open must leave no row behind.
        QCOMPARE(resultRows("uid"), QStringList());

        QVERIFY(m_line.plugIn());
        std::optional<ReceivedFrame> heartbeat;
        // The first half of the condition keeps the first frame once it is there, so later
        // evaluations do not replace it with another. receive(0ms) does not block, which lets QTRY
        // run the event loop between attempts, and the window needs that to open the port again.
        QTRY_VERIFY_WITH_TIMEOUT(heartbeat || (heartbeat = m_line.receive(0ms)), 20000);
        QCOMPARE(frameText(heartbeat->frame), "C 0 0 0 0 0 0 200 80");
    }

    void backOnlineNoTriggerIsTakenBeforeTheNextHeartbeat()
    {
        start();
        m_window->onAppanalysis(plcHeartbeat(1, 3));
        settings().onlineMode = false;
        // A heartbeat that arrives offline. Its indexes must not be used once the station is
        // online again.
        m_window->onAppanalysis(plcHeartbeat(1, 3));
        // Offline, the operator may run another model than the PLC's.
        settings().station_runModel_1 = "Wheel7";
        settings().onlineMode = true;
        m_window->onAppanalysis(plcTrigger(1));
        // Back online, the index counts as 0 until a heartbeat arrives, although the PLC sent 1
        // both times before. The trigger is refused, so that no part is inspected under the model
        // chosen offline.
        QCOMPARE(resultLines(1), ":该型号ID:0在模型库中不存在，不能拍照！！！");

        m_window->onAppanalysis(plcHeartbeat(1, 3));
        // The index is 1 as at the start, yet the model has to be set again, from Wheel7 back to
        // Wheel5.
        QCOMPARE(settings().station_runModel_1, "Wheel5");
    }

    void aStationWithoutASolutionIsAnswered_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("solution");
        QTest::addColumn<int>("plcIndex");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("records");
        const QString refused = ":该型号ID:%1在模型库中不存在，不能拍照！！！";
        const QString none = "●工位2:没有检测方案,方案为[%1]";
        const QString answered999 = "●工位2:收到触发信号,因索引不合法所以没触发相机拍照,发送了999角度数据,"
                                    "型号为[空],型号索引ID为[%1]";
        const QString answered361 = "●工位2:没有检测方案,没有检测,发送了361角度数据,方案为[%1]";
        // Online, 999 says that the model index is not valid; offline the index plays no part and
        // the answer is 361, for no result.
        const QStringList invalidModel = {"G 0 0 999 0 0 0 0 0", "H 7 50 0 0 0 0 0 0"};
        const QStringList noResult = {"G 0 0 361 0 0 0 0 0", "H 7 50 0 0 0 0 0 0"};

        QTest::newRow("online: 999 for the index that the PLC sent")
            << true << "" << 4 << invalidModel << refused.arg(4)
            << QStringList{none.arg("空"), answered999.arg(4)};
        QTest::newRow("online, a solution that the engine lacks")
            << true << "Gone" << 1 << invalidModel << refused.arg(1)
            << QStringList{none.arg("Gone"), answered999.arg(1)};
        // Index 0 gets no frame at all; the refusal appears only in the box and in the log.
        QTest::newRow("online, index 0 stays unanswered")
            << true << "" << 0 << QStringList() << refused.arg(0)
            << QStringList{none.arg("空"),
                           "●工位2:收到触发信号,因索引不合法所以没触发相机拍照,型号为[空],型号索引ID为[0]"};
        QTest::newRow("offline: 361") << false << "" << 4 << noResult << ":工位没有检测方案,不能检测！！！"
                                      << QStringList{answered361.arg("空")};
        QTest::newRow("offline, a solution that the engine lacks")
            << false << "Gone" << 4 << noResult << ":工位没有检测方案,不能检测！！！"
            << QStringList{answered361.arg("Gone")};
    }

    void aStationWithoutASolutionIsAnswered()
    {
        QFETCH(bool, online);
        QFETCH(QString, solution);
        QFETCH(int, plcIndex);
        QFETCH(QString, line);
        start();
        // Set after start(), so the change reaches the running window in memory only, and the
        // checks made on the settings file at start-up do not see it.
        settings().onlineMode = online;
        settings().station_solution_2 = solution;
        m_window->onAppanalysis(plcHeartbeat(1, plcIndex));
        m_window->onAppanalysis(plcTrigger(2));

        QTRY_COMPARE(resultLines(2), line);
        QTEST(sentFrames(), "frames");
        // The filter keeps station 2's records in their order. Online there are two, one about the
        // missing solution and one for the trigger; offline there is just the trigger's.
        QTEST(log().split('\n').filter("工位2"), "records");
    }

    void aSolutionBoundToBothStationsIsStation1sAlone_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("records");
        QTest::newRow("online: 999 for the index that the PLC sent")
            << true << QStringList{"G 0 0 999 0 0 0 0 0", "H 7 50 0 0 0 0 0 0"}
            << ":该型号ID:3在模型库中不存在，不能拍照！！！"
            << QStringList{"●工位2:没有检测方案,方案为[空]",
                           "●工位2:收到触发信号,因索引不合法所以没触发相机拍照,发送了999角度数据,"
                           "型号为[空],型号索引ID为[3]"};
        QTest::newRow("offline: 361")
            << false << QStringList{"G 0 0 361 0 0 0 0 0", "H 7 50 0 0 0 0 0 0"}
            << ":工位没有检测方案,不能检测！！！"
            << QStringList{"●工位2:没有检测方案,没有检测,发送了361角度数据,方案为[空]"};
    }

    void aSolutionBoundToBothStationsIsStation1sAlone()
    {
        QFETCH(bool, online);
        QFETCH(QString, line);
        // A separate object, used only to edit the settings file before the window reads it.
        // readConfig() comes first so that writeConfig() keeps the values not changed here.
        dvGlobalConfig stored;
        stored.appDir = stationPath({});
        stored.readConfig();
        stored.onlineMode = online;
        stored.station_solution_2 = "Line1";
        stored.station_runModel_2 = "Wheel7";
        QVERIFY(stored.writeConfig());
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("both stations are bound to the solution \"Line1\""));
        start();
        const QString notice = "两个工位不能绑定同一个解决方案[Line1],工位2视为没有检测方案:"
                               + stationPath("user/globalConfig.json");
        QCOMPARE(resultLines(1), notice);
        QCOMPARE(resultLines(2), notice);
        // Station 1 keeps the shared solution and goes on with its own model.
        QVERIFY(modelLabel(1).contains("Wheel5_已标定"));

        m_window->onAppanalysis(plcHeartbeat(1, 3));
        m_window->onAppanalysis(plcTrigger(2));
        QTRY_COMPARE(resultLines(2), notice + '\n' + line);
        QTEST(sentFrames(), "frames");
        m_window->onAppanalysis(plcTrigger(1));
        QTRY_COMPARE(resultRows("stationName, value2, errorType"), QStringList{"Station_1|Wheel5|0"});
        // The real engine inspects here, so only the kind of frame is fixed, not the measured
        // values. The earlier call has already consumed station 2's frames.
        QVERIFY(sentFrames().value(0).startsWith("F "));

        // The file keeps the operator's binding.
        QVERIFY(readFile(stored.filePath()).contains(R"("station_solution_2": "Line1")"));
        const QString events = log();
        QCOMPARE(events.count(notice), 1);
        // The notice names station 2 too, but without the bullet, so this filter leaves it out and
        // keeps the records of the trigger.
        QTEST(events.split('\n').filter("●工位2"), "records");
    }

    void theModelShownIsTheModelInspected()
    {
        dvGlobalConfig stored;
        stored.appDir = stationPath({});
        stored.readConfig();
        stored.onlineMode = false;
        stored.station_runModel_1 = "Ghost";
        QVERIFY(stored.writeConfig());
        start();
        QVERIFY(modelLabel(1).contains("Wheel5_已标定"));

        // Offline, a trigger needs no heartbeat before it: the model comes from the settings.
        m_window->onAppanalysis(plcTrigger(1));
        QTRY_COMPARE(resultRows("value2, errorType"), QStringList{"Wheel5|0"});
        QVERIFY(resultLines(1).startsWith("Wheel5 angle : "));
        // Label, stored row, result text and running setting must all name the replacement. If
        // only the label fell back, the operator would see one model while another was inspected.
        QCOMPARE(settings().station_runModel_1, "Wheel5");
        // The file keeps the operator's name until the settings are saved.
        QVERIFY(readFile(stored.filePath()).contains(R"("station_runModel_1": "Ghost")"));
        QVERIFY(log().contains("★工位1:运行型号[Ghost]不存在,切换型号为[Wheel5]\n"));
    }

    void aStationBoundToAnotherSolutionShowsAndInspectsAModelOfIt()
    {
        dvGlobalConfig stored;
        stored.appDir = stationPath({});
        stored.readConfig();
        stored.onlineMode = false;
        QVERIFY(stored.writeConfig());
        start();
        // The actions for system set-up are disabled without an administrator, and triggering a
        // disabled action does nothing.
        m_window->onLogInOut("someone", UserLevelAdministrator, 0);
        action("actionSystem")->trigger();
        auto* bindings = child<QDeviceMgrUI>();
        // The two solutions are swapped. Between these lines both boxes name Line2; the choice is
        // applied by the button, not by each change.
        bindings->findChild<QComboBox*>("comboBox_solution1")->setCurrentText("Line2");
        bindings->findChild<QComboBox*>("comboBox_solution2")->setCurrentText("Line1");
        click(*bindings, "pushButton");
        QVERIFY(modelLabel(1).contains("Wheel6_已标定"));
        QVERIFY(modelLabel(2).contains("Wheel5_已标定"));

        m_window->onAppanalysis(plcTrigger(1));
        QTRY_COMPARE(resultRows("value2"), QStringList{"Wheel6"});
        // The old model names do not exist in the new solutions, so each station must have taken a
        // model of the solution it is now bound to.
        QCOMPARE(settings().station_runModel_1, "Wheel6");
        QCOMPARE(settings().station_runModel_2, "Wheel5");
    }

    void imagesAreInspectedUnderTheModelOfTheirTrigger()
    {
        QDir cameraFolder(stationPath("shots1"));
        // Only the first image stays in the folder. Whatever the order of the shots, each shows
        // the same part, so a row that names another model or has an error comes from the model
        // chosen and not from the image.
        for (const SampleImage& image : readSampleImages(cameraFolder.path()).mid(1))
            QVERIFY(cameraFolder.remove(image.fileName)); // every shot shows the part of Wheel5
        start();
        m_window->onAppanalysis(plcHeartbeat(1, 3));

        // Queued before the menu is requested, because the request does not return while the menu
        // is open. Down selects the first entry and Return chooses it, which opens the camera
        // dialog used below.
        QTimer::singleShot(0, [] {
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
        });
        emit child<RoiImgViewer>("m_ImgViewer_A")->customContextMenuRequested({});

        // The images arrive after all three triggers, and after the PLC has chosen Wheel7.
        child<QCamSetDlg>()->findChild<QPushButton*>("pushButton_2")->click(); // the dialog's own shot
        // The second of three sources of a shot: the dialog's button, the test mode, and the PLC's
        // trigger. Each must remember the model in force when it fired.
        m_window->onTestMode(TestModeSnap1);
        m_window->onAppanalysis(plcTrigger(1));
        // Index 2 switches station 1 to Wheel7 while the three images are still to come.
        m_window->onAppanalysis(plcHeartbeat(2, 3));

        QTRY_COMPARE(resultRows("value2, errorType"), QStringList({"Wheel5|0", "Wheel5|0", "Wheel5|0"}));
        QCOMPARE(settings().station_runModel_1, "Wheel7");
    }

    void aCameraThatCannotFireIsAnsweredAsAnEmptyImage_data()
    {
        QTest::addColumn<QString>("camera");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no camera bound") << ""
                                         << "未绑定相机";
        QTest::newRow("a camera that is not there") << "nobody"
                                                    << "相机不存在";
        QTest::newRow("a camera that does not open") << "Basler"
                                                     << "相机未打开";
    }

    void aCameraThatCannotFireIsAnsweredAsAnEmptyImage()
    {
        QFETCH(QString, camera);
        QFETCH(QString, reason);
        QJsonArray cameras = QJsonDocument::fromJson(readFile(stationPath("user/camera.json"))).array();
        // Adds a camera that the station knows but that does not open, as opposed to "nobody",
        // which is not in the list.
        cameras.append(QJsonObject{{"serial", "Basler"}, {"type", 190}});
        writeFile(stationPath("user/camera.json"), QJsonDocument(cameras).toJson());
        start();
        m_window->onAppanalysis(plcHeartbeat(1, 3));
        // Changed after the heartbeat, so the model is already valid and the camera is the only
        // obstacle when the trigger comes.
        settings().station_camkey_1 = camera;
        m_window->onAppanalysis(plcTrigger(1));

        // The failed shot still gives a row, with angle 365 and error 2, and the robot gets its
        // answer instead of waiting for an image that will not come.
        QTRY_COMPARE(resultRows("dAngle, errorType, stationName, value2"),
                     QStringList{"365|2|Station_1|Wheel5"});
        QCOMPARE(sentFrames(), QStringList({"F 0 0 365 0 0 0 0 0", "H 6 50 0 0 0 0 0 0"}));
        QCOMPARE(resultLines(1),
                 QString(":相机[%1]无法触发:%2\nWheel5 angle : 365.000 no found Value").arg(camera, reason));
        QVERIFY(log().contains(QString("●工位1:相机[%1]无法触发:%2,型号为[Wheel5]").arg(camera, reason)));
    }

    void linkIsLostOnTheSixthSilentTick()
    {
        start();
        tick();
        QVERIFY(statusText().startsWith("连接状态：连接异常|检测模式：在线模式|用户: 未登录|"));
        QVERIFY(statusText().endsWith(" 运行时长: 0分1秒"));

        m_window->onAppanalysis(plcHeartbeat(1, 3));
        // A heartbeat keeps the link up for five ticks without another one; the sixth changes the
        // state.
        for (int second = 1; second <= 6; ++second) {
            tick();
            QCOMPARE(statusText().contains("连接正常"), second < 6);
        }
    }

    void closingAsksFirst()
    {
        start();
        BoxWatcher boxes(QMessageBox::Cancel);
        // A close request from the PLC has to pass the same question as one from the operator.
        // Answered with Cancel, it leaves the window open.
        m_window->onAppanalysis({{}, PlcClose, {}});
        QVERIFY(m_window->isVisible());
        boxes.answer = QMessageBox::Ok;
        QVERIFY(m_window->close());
        QCOMPARE(boxes.texts.count("本检测系统正在运行，您真的要关闭？"), 2);
    }

    void testPanelFiresCamerasWhateverTheModel()
    {
        start();
        m_window->onLogInOut("admin", 5, 0);
        action("actionTest")->trigger();
        // No heartbeat has come, so no model index is valid; a PLC trigger would be refused at
        // this point.
        child<QPushButton>("yg_test_btn_snap_cam2")->click();
        QTRY_COMPARE(resultRows("stationName"), QStringList{"Station_2"});

        child<QPushButton>("yg_test_btn_start")->click();
        // One row comes from the single shot, so at least two more must come from the simulated
        // run. Station 1 was not fired by hand, so its row can only be the run's.
        QTRY_VERIFY_WITH_TIMEOUT(resultRows("stationName").size() >= 3, 30000);
        QVERIFY(resultRows("stationName").contains("Station_1"));
    }

    void simulatedRunEndsWithStopAndWithTheRightToStopIt_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("Stop") << "Stop";
        QTest::newRow("logout") << "logout";
        QTest::newRow("an operator's login") << "operator";
    }

    void simulatedRunEndsWithStopAndWithTheRightToStopIt()
    {
        QFETCH(QString, end);
        start();
        m_window->onLogInOut("admin", UserLevelAdministrator, 0);
        action("actionTest")->trigger();
        child<QPushButton>("yg_test_btn_start")->click();
        if (end == "Stop")
            child<QPushButton>("yg_test_btn_stop")->click();
        else if (end == "logout")
            m_window->onLogInOut({}, UserLevelNone, 1);
        else
            m_window->onLogInOut("operator", UserLevelOperator, 0);

        // A run fires both cameras five seconds after its start.
        QVERIFY(!QTest::qWaitFor([] { return !resultRows("uid").isEmpty(); }, 6500));
    }

    void resultBoxesStayBounded()
    {
        start();
        for (int line = 0; line <= 200; ++line)
            m_window->onShowLog(1, QString::number(line));
        QVERIFY(resultLines(1).startsWith("1\n2\n"));

        m_window->onShowLog(2, QString("x ").repeated(25000));
        m_window->onShowLog(2, "kept");
        // 50000 characters, a line break and "kept" make 50005. The length is looked at before a
        // line is added: 50000 was still accepted, but 50005 is too much, so the next line clears
        // the box and stands alone.
        QCOMPARE(resultLines(2).size(), 50005);
        m_window->onShowLog(2, "alone");
        QCOMPARE(resultLines(2), "alone");
    }

    void zoomOfEachViewerOutlastsARestart()
    {
        start();
        m_window->onShowImage(2, greyImage());
        // A delta of 120 is one notch of a standard wheel.
        QWheelEvent notch({5, 5}, {5, 5}, {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(child<RoiImgViewer>("m_ImgViewer_B")->viewport(), &notch);
        // Written at once, and only for the viewer that was turned; the other has no entry.
        QCOMPARE(QSettings(stationPath("showImg.ini"), QSettings::IniFormat).allKeys(),
                 QStringList{"ShowImg/ScaleB"});

        m_window.reset();
        start();
        QCOMPARE(child<RoiImgViewer>("m_ImgViewer_A")->viewScale(), 0.53);
        // One notch multiplies the scale by 1.1: 0.53 * 1.1 = 0.583. Viewer A still has the 0.53
        // it starts with.
        QCOMPARE(child<RoiImgViewer>("m_ImgViewer_B")->viewScale(), 0.583);
    }

    void setUpNeedsAnAdministrator()
    {
        start();
        // Counts how many of the four set-up actions are available, so 0 and 4 mean that all of
        // them agree.
        const auto rights = [&] {
            return int(action("main_action_userManager")->isVisible()) + action("actionSystem")->isEnabled()
                   + action("actionTest")->isEnabled() + action("actionStandard")->isEnabled();
        };
        QCOMPARE(rights(), 0);
        // The logins follow one another without a logout, so the steps from 4 to 0 also show that
        // a lower level takes rights away again. Level 10 gets none, although it is the highest
        // number.
        for (const auto& [level, expected] : {std::pair(10, 0), {9, 4}, {-1, 4}, {4, 0}, {5, 4}}) {
            m_window->onLogInOut("someone", level, 0);
            QCOMPARE(rights(), expected);
        }
        QCOMPARE(action("main_Login_action")->text(), "注 销");

        for (const char* name : {"actionSystem", "actionTest", "actionStandard"})
            action(name)->trigger();
        // The pointers are kept across the logout, which hides the windows but does not delete
        // them.
        const QWidgetList windows = {child<QDeviceMgrUI>(), child<QTestModeWid>(), child<dvImageCaliUI>()};
        QVERIFY(std::all_of(windows.begin(), windows.end(), std::mem_fn(&QWidget::isVisible)));
        m_window->onLogInOut({}, 0, 1);
        QVERIFY(std::none_of(windows.begin(), windows.end(), std::mem_fn(&QWidget::isVisible)));
        QCOMPARE(action("main_Login_action")->text(), "登 录");
    }

    void loginAndLogoutGoThroughTheUserModule()
    {
        start();
        action("main_Login_action")->trigger();
        // On a new station the login action brings up a form that also asks to repeat the
        // password, and it creates the first administrator. The same text goes into all three
        // fields.
        for (const char* field : {"m_name", "m_password", "m_repeat"})
            QTest::keyClicks(QApplication::activeModalWidget()->findChild<QLineEdit*>(field), "firstadmin");
        QApplication::activeModalWidget()->findChild<QPushButton*>("m_pbOk")->click();
        QTRY_VERIFY_WITH_TIMEOUT(statusText().contains("用户: firstadmin"), 30000);

        // Answering No must leave the user logged in with all rights; only the Yes below logs out.
        // Both ask the same question, hence the count of 2.
        BoxWatcher boxes(QMessageBox::No);
        action("main_Login_action")->trigger();
        QVERIFY(action("actionSystem")->isEnabled());
        boxes.answer = QMessageBox::Yes;
        action("main_Login_action")->trigger();
        QVERIFY(!action("actionSystem")->isEnabled());
        QCOMPARE(boxes.texts.count("你确定要注销firstadmin ?"), 2);
    }

    void contextMenuNeedsABoundCamera()
    {
        start();
        // No camera of this name exists, so a warning takes the place of the menu.
        settings().station_camkey_1 = "gone";
        BoxWatcher boxes;
        emit child<RoiImgViewer>("m_ImgViewer_A")->customContextMenuRequested({});
        QCOMPARE(boxes.texts, QStringList{"请对该工位的相机进行绑定!"});

        const auto chooseFromMenu = [this](std::initializer_list<Qt::Key> keys) {
            // Runs inside the menu's own event loop, since the emit below returns only when the
            // menu has closed. The keys are copied because an initializer_list does not own its
            // elements.
            QTimer::singleShot(0, [keys = QVector<Qt::Key>(keys)] {
                for (const Qt::Key key : keys)
                    QTest::keyClick(QApplication::activePopupWidget(), key);
            });
            emit child<RoiImgViewer>("m_ImgViewer_B")->customContextMenuRequested({});
        };
        chooseFromMenu({Qt::Key_Escape});
        QCOMPARE(child<QCamSetDlg>(), nullptr); // never presented
        chooseFromMenu({Qt::Key_Down, Qt::Key_Return});
        QVERIFY(child<QCamSetDlg>()->isVisible());
        // The dialog must belong to the viewer that was clicked, so it shows the camera of station
        // 2.
        QCOMPARE(child<QLineEdit>("m_camSnlineEdit")->text(), "C2");
    }

    void oneSolutionHidesStation2()
    {
        // Without its folder Line2 is no longer a solution, and one solution is left.
        QDir(stationPath("user/solutions/Line2")).removeRecursively();
        start();
        m_window->onLogInOut("admin", 5, 0);
        action("actionSystem")->trigger();
        action("actionStandard")->trigger();
        QVERIFY(child<QGroupBox>("groupBox")->isVisible());
        // isHidden() asks whether this box itself was hidden; isVisible() would also be false if
        // just a parent were. The search starts at the central widget so that a box of the same
        // name in one of the open dialogs is not found instead.
        QVERIFY(m_window->centralWidget()->findChild<QGroupBox*>("groupBox_2")->isHidden());
        QVERIFY(child<QComboBox>("comboBox_cam2")->isHidden());
        QCOMPARE(child<dvImageCaliUI>()->findChild<QTabWidget*>()->count(), 1);
    }

    void toolBarAndItsMenusHoldTheirActionsInOrder()
    {
        start();
        const auto* bar = child<QToolBar>("mainToolBar");
        // The two menus appear as one entry each, with their actions in brackets. Captions are
        // translated, so actions are compared by object name; only the menus' buttons are compared
        // by text.
        QCOMPARE(actionNames(bar),
                 QStringList({"main_Login_action", "main_action_userManager", "actionManage", "actionSetting",
                              "action_Check", "工具[actionStandard actionSystem actionTest]",
                              "帮助[actionHelp]", "|"}));
    }

    void languageChangesWordsOnly()
    {
        start();
        m_window->onLogInOut("admin", 5, 0);
        const auto captions = [&] {
            QStringList texts = {action("main_Login_action")->text(), action("actionManage")->text()};
            for (const QToolButton* button : m_window->findChildren<QToolButton*>()) {
                if (button->menu())
                    texts += button->text() + '/' + button->toolTip();
            }
            return texts;
        };
        const auto languageSetting = [] {
            // Reads the file afresh each time, so the check sees what was saved and not what the
            // window holds in memory.
            dvSysConfig stored;
            stored.readConfig();
            return stored.language_select;
        };

        m_window->onLanguageChange("English");
        QTRY_COMPARE(captions(), QStringList({"Log out", "Models", "Tools/Tools", "Help/Help"}));
        // The model label has a translated part and a model name; setting the new words must not
        // wipe out the name.
        QVERIFY(modelLabel(1).contains(settings().station_runModel_1));
        QVERIFY(modelLabel(2).contains(settings().station_runModel_2));
        QCOMPARE(languageSetting(), "English");

        // With the file removed, any save would bring it back. Choosing the language already in
        // use must therefore save nothing.
        QVERIFY(QFile::remove(systemSettingsPath()));
        m_window->onLanguageChange("English");
        QVERIFY(!QFile::exists(systemSettingsPath()));

        // Chinese has no folder here: its words are those of the source.
        m_window->onLanguageChange("Chinese");
        QTRY_COMPARE(captions(), QStringList({"注 销", "模型管理", "工具/工具", "帮助/帮助"}));
        QCOMPARE(languageSetting(), "Chinese");
    }

    void missingReportProgramIsWarnedOf()
    {
        start();
        // The program is not in the station folder, so starting it fails. The test passes only if
        // this exact warning appears.
        QTest::ignoreMessage(QtWarningMsg, qUtf8Printable("Cannot start " + stationPath("Tallybookd")));
        action("action_Check")->trigger();
    }

    void endedReportProgramIsCollected()
    {
        // A report program that says who it is and waits to be ended.
        const QString program = stationPath("Tallybookd");
        QFile::remove(stationPath("report.pid"));
        // exec replaces the shell by sleep under the same process id, so the id in the file is the
        // one to signal. The relative path also shows that the program is started in the station
        // folder.
        writeFile(program, "#!/bin/sh\necho $$ > report.pid\nexec sleep 60\n");
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        start();
        action("action_Check")->trigger();
        // The shell creates the file before echo writes to it, so the wait is for content and not
        // for the file.
        QTRY_VERIFY(!readFile(stationPath("report.pid")).trimmed().isEmpty());
        const QByteArray pid = readFile(stationPath("report.pid")).trimmed();
        QVERIFY(QFile::remove(program));

        // The station is its parent, and so collects its end: nothing of it is left, not even a zombie.
        const QString status = "/proc/" + pid + "/stat";
        // The line reads "pid (name) state parent ...". After the closing bracket comes a space,
        // so splitting gives an empty first field, then the state at index 1 and the parent's id
        // at index 2.
        const QList<QByteArray> fields = readFile(status).split(')').value(1).split(' ');
        QCOMPARE(fields.value(2).toLongLong(), QCoreApplication::applicationPid());
        QCOMPARE(::kill(pid.toInt(), SIGTERM), 0);
        // The entry in /proc stays for as long as an ended process has not been collected by its
        // parent, so its disappearance proves the collection and not just the end.
        QTRY_VERIFY(!QFile::exists(status));
    }
};

// Provides main() with the QApplication that the widgets need. The include after it brings in the
// meta-object code of the class, which is required because Q_OBJECT stands in a source file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
