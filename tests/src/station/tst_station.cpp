/*
 * Runs the station controller against a fake engine and checks that models, PLC indices, selection
 * and the table view agree with the engine and the index file. Most controller tests build a Line,
 * which stores an index file, starts the controller and selects a model; they then call the
 * controller and compare the station's models with those of the engine. Other tests use a Station
 * without an owner, the trigger watchdog, the automatic trigger and two helpers on their own. The
 * burst test changes the shared system settings, which are released after each test.
 */
#include "settings/dvsysconfig.h"
#include "station/autotrigger.h"
#include "station/station.h"
#include "station/ygctrl.h"
#include "support/fakeengine.h"
#include "support/testfiles.h"
#include "vqbase/stationfolder.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// The compact layout matters: the controller writes the file indented, so a file that still equals
// this text has not been rewritten. "C" has no entry on purpose.
constexpr char kStoredIndices[] = R"({"left": [{"Name": "A", "PlcIndex": 1}, {"Name": "B", "PlcIndex": 2}]})";

QString indexFile()
{
    return stationPath("user/plcIndex.json");
}

// Compared character by character, including the spaces within the closing tags. Callers pass a
// model name that is already escaped for HTML.
QString modelLine(const QString& modelAndState)
{
    return "<html><body><h4><span style = 'color:#ff0000;'>当前检测型号: " + modelAndState
           + "< /span>< /h4>< /body>< /html>";
}

/// A started controller whose station "left" runs "A".
struct Line
{
    // The file has to exist before init(), which reads the indices, and init() has to run before a
    // model can be selected.
    explicit Line(const QByteArray& indices = kStoredIndices)
    {
        writeFile(indexFile(), indices);
        ctrl.init();
        ctrl.ISelModel("left", "A");
    }

    QStringList models() const { return ctrl.station("left")->models(); }

    // The engine lists "right" first and "Template" among the models, so tests can see the
    // stations sorted and the pattern left out. It is declared before ctrl, which holds a pointer
    // to it, and thus outlives it.
    FakeEngine engine{{{"right", {}}, {"left", {"B", "Template", "A", "C"}}}};
    FakeSolution& solution = engine.solution("left");
    CYgCtrl ctrl{&engine};
};

QVariantList rowOf(const QTableView& table, int row, int role)
{
    // One cell for each column; a role without a value gives an invalid QVariant, which the
    // expected lists write as {}.
    QVariantList cells;
    for (int column = 0; column < table.model()->columnCount(); ++column)
        cells.append(table.model()->index(row, column).data(role));
    return cells;
}

} // namespace

class TestStation : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetStationFolder(); }
    // QTest calls this after each test and data row, so the filter time set by burstsAreFiltered
    // is followed by a release of the shared settings.
    void cleanup() { dvSysConfig::release(); }

    void eachSolutionBecomesAStation()
    {
        const Line line;
        // The keys come sorted, not in the engine's order, and the id of "right" below follows
        // from its second place. The models keep the order of the engine.
        QCOMPARE(line.ctrl.stationKeys(), QStringList({"left", "right"}));
        QCOMPARE(line.models(), QStringList({"B", "A", "C"}));
        QCOMPARE(line.ctrl.station("right")->id(), 2);
        QCOMPARE(line.ctrl.station("left")->toVariant().toMap()["current_model"].toString(), "1_-__-_A");
        // All stored indices belong to existing models, so the start has no reason to write the
        // file.
        QCOMPARE(readFile(indexFile()), kStoredIndices);

        CYgCtrl withoutEngine(nullptr);
        QVERIFY(!withoutEngine.init());
        QVERIFY(withoutEngine.stationKeys().isEmpty());
        QVERIFY(!withoutEngine.hasTemplateImage("left", "A"));
    }

    void keyWithoutStationIsRefused()
    {
        // The file has indices for a station that the engine does not know. Its stored index can
        // still be asked for, but changes, selection and the search by index are refused.
        Line line(R"({"gone": [{"Name": "A", "PlcIndex": 4}]})");
        QVERIFY(!line.ctrl.station("gone"));
        QVERIFY(line.ctrl.currentModel("gone").isEmpty());
        QVERIFY(!line.ctrl.addModel("gone", "D"));
        QVERIFY(!line.ctrl.delModel("gone", "A"));
        QVERIFY(!line.ctrl.ISelModel("gone", "A"));
        QVERIFY(!line.ctrl.setPlcIndex("gone", "A", 5));
        QCOMPARE(line.ctrl.plcIndex("gone", "A"), 4);
        QVERIFY(line.ctrl.modelByPlcIndex("gone", 4).isEmpty());
    }

    void indexIsRead_data()
    {
        QTest::addColumn<QByteArray>("entries");
        // The index expected after reading; 0 stands for an entry that gives none.
        QTest::addColumn<int>("index");
        QTest::newRow("fraction") << QByteArray(R"([{"Name": "A", "PlcIndex": 2.5}])") << 0;
        QTest::newRow("text") << QByteArray(R"([{"Name": "A", "PlcIndex": "2"}])") << 0;
        QTest::newRow("no array") << QByteArray(R"({"Name": "A", "PlcIndex": 2})") << 0;
        // The number 7 and the empty object are skipped without spoiling the entries around them,
        // and of the two for "A" the last one counts.
        QTest::newRow("the later entry wins")
            << QByteArray(R"([{"Name": "A", "PlcIndex": 2}, 7, {}, {"Name": "A", "PlcIndex": 3}])") << 3;
    }

    void indexIsRead()
    {
        QFETCH(QByteArray, entries);
        const QByteArray content = "{\"left\": " + entries + '}';
        const Line line(content);
        QTEST(line.ctrl.plcIndex("left", "A"), "index");
        // Even entries that cannot be used stay in the file, as starting does not rewrite it for
        // them.
        QCOMPARE(readFile(indexFile()), content);
    }

    void startDropsOnlyIndicesOfVanishedModels()
    {
        // Only "a" is dropped, since names are compared with their case and the engine has just
        // "A". "Template" stays because the engine has it, and "other" stays although it has no
        // station.
        const Line line(R"({"other": [{"Name": "X", "PlcIndex": 9}],
                            "left": [{"Name": "Template", "PlcIndex": 3}, {"Name": "a", "PlcIndex": 2},
                                     {"Name": "A", "PlcIndex": 1}]})");
        QCOMPARE(readFile(indexFile()), R"({
    "left": [
        {
            "Name": "A",
            "PlcIndex": 1
        },
        {
            "Name": "Template",
            "PlcIndex": 3
        }
    ],
    "other": [
        {
            "Name": "X",
            "PlcIndex": 9
        }
    ],
    "right": [
    ]
}
)");
    }

    void indexOfTheEnginesPatternHidesNoModel()
    {
        Line line(R"({"left": [{"Name": "Template", "PlcIndex": 3}, {"Name": "A", "PlcIndex": 1}]})");
        // Index 3 is stored for "Template", which is no model of the station, so the search finds
        // nothing. The same index can then go to "a", and the search has to find "a" while
        // "Template" keeps its own entry.
        QVERIFY(line.ctrl.modelByPlcIndex("left", 3).isEmpty());
        QVERIFY(line.ctrl.addModel("left", "a") && line.ctrl.setPlcIndex("left", "a", 3));
        QCOMPARE(line.ctrl.station("left")->modelByPlcIndex(3), "a");
        QCOMPARE(line.ctrl.plcIndex("left", "Template"), 3);
    }

    void damagedIndexFileIsKept()
    {
        // Cutting the last three characters leaves the object and the array unclosed, so the text
        // does not parse.
        const QByteArray damaged = QByteArray(kStoredIndices).chopped(3);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("plcIndex.json is damaged"));
        Line line(damaged);
        QCOMPARE(line.ctrl.plcIndex("left", "A"), 0);
        // Saving replaces the damaged file, so its content has to be copied first.
        QVERIFY(line.ctrl.savePlcIndex({}, {}));
        QCOMPARE(readFile(indexFile() + ".bad"), damaged);
    }

    void indexFindsItsModelAndOutlastsARestartOnceSaved()
    {
        Line line;
        const IStation* left = line.ctrl.station("left");
        QCOMPARE(left->modelByPlcIndex(2), "B");
        // "C" has no entry and shows 0, but is not found by it. Once 0 is set for it and saved, as
        // below, the search for 0 does find it.
        QVERIFY(left->modelByPlcIndex(0).isEmpty());
        QVERIFY(line.ctrl.modelByPlcIndex("right", 2).isEmpty());

        // Index 2 already belongs to "B" and may still be given to "A"; after the restart the
        // search for 2 leads to "A".
        QVERIFY(line.ctrl.setPlcIndex("left", "A", 2));
        QVERIFY(line.ctrl.setPlcIndex("left", "C", 0));
        // setPlcIndex changes the indices in memory only; they reach the file with savePlcIndex.
        QCOMPARE(readFile(indexFile()), kStoredIndices);
        QVERIFY(line.ctrl.savePlcIndex({}, {}));

        const Line restarted(readFile(indexFile()));
        QCOMPARE(restarted.ctrl.modelByPlcIndex("left", 2), "A");
        QCOMPARE(restarted.ctrl.modelByPlcIndex("left", 0), "C");

        blockFile(indexFile());
        QVERIFY(!line.ctrl.savePlcIndex({}, {}));
    }

    void modelIsAddedToStationAndEngineOrToNeither()
    {
        Line line;
        // Empty and existing names are refused, and the engine's pattern in whatever case.
        // Ordinary names differ by case, so "a" is accepted beside "A" below.
        for (const char* refused : {"", "A", "tEMPLATE"})
            QVERIFY2(!line.ctrl.addModel("left", refused), refused);
        // Each fault is switched on for one attempt and off again. If storing fails, the model has
        // to be taken back from both sides, which the lists at the end prove by lacking "D".
        for (bool* fault : {&line.solution.refusesChanges, &line.solution.cannotStore}) {
            *fault = true;
            QVERIFY(!line.ctrl.addModel("left", "D"));
            *fault = false;
        }
        QVERIFY(line.ctrl.addModel("left", "a"));

        QCOMPARE(line.models(), QStringList({"B", "A", "C", "a"}));
        QCOMPARE(line.solution.modelNames(), QStringList({"B", "Template", "A", "C", "a"}));
        QCOMPARE(line.solution.saves, QStringList({"a"}));
        QCOMPARE(readFile(indexFile()), kStoredIndices);
    }

    void modelIsDeletedEverywhereUnlessRefused()
    {
        Line line;
        // "A" is the model in use, so it cannot be deleted, even though the engine would agree.
        QVERIFY(!line.ctrl.delModel("left", "A"));
        line.solution.refusesChanges = true;
        QVERIFY(!line.ctrl.delModel("left", "B"));
        QCOMPARE(line.models(), QStringList({"B", "A", "C"}));
        QCOMPARE(line.ctrl.plcIndex("left", "B"), 2);

        line.solution.refusesChanges = false;
        QVERIFY(line.ctrl.delModel("left", "B"));
        QCOMPARE(line.models(), QStringList({"A", "C"}));
        QCOMPARE(line.solution.modelNames(), QStringList({"Template", "A", "C"}));
        // A deletion stores the solution under an empty name, unlike an addition, which passes the
        // name of the new model.
        QCOMPARE(line.solution.saves, QStringList({""}));
        // Deleting writes the index file at once, without savePlcIndex, so a removed model leaves
        // no entry behind.
        QVERIFY(readFile(indexFile()).contains("\"A\""));
        QVERIFY(!readFile(indexFile()).contains("\"B\""));
    }

    void deletionThatCannotBeStoredIsNoSuccess()
    {
        Line line;
        line.solution.cannotStore = true;
        // The engine drops "B" before storing fails, so the call reports failure and the index
        // file stays, yet the model does not come back.
        QVERIFY(!line.ctrl.delModel("left", "B"));
        QCOMPARE(readFile(indexFile()), kStoredIndices);

        line.solution.cannotStore = false;
        // This time the engine stores the change and the index file cannot be written; that too
        // has to count as failure.
        blockFile(indexFile());
        QVERIFY(!line.ctrl.delModel("left", "C"));

        // Neither the operator nor the PLC can reach what the engine no longer has.
        QCOMPARE(line.solution.modelNames(), QStringList({"Template", "A"}));
        QCOMPARE(line.models(), QStringList({"A"}));
        QVERIFY(line.ctrl.modelByPlcIndex("left", 2).isEmpty());
    }

    void templateImageComesFromTheEngine()
    {
        Line line;
        // The image is 2 rows by 3 columns, so pixel(2, 1) is its last one and is out of range if
        // width and height are swapped. OpenCV keeps blue first: (10, 20, 30) has to become red
        // 30, green 20, blue 10.
        line.solution.calibrate("B", cv::Mat(2, 3, CV_8UC3, cv::Scalar(10, 20, 30)));
        QCOMPARE(line.ctrl.templateImage("left", "B").pixel(2, 1), qRgb(30, 20, 10));
        QVERIFY(line.ctrl.templateImage("left", "A").isNull());
        QVERIFY(line.ctrl.templateImage("right", "B").isNull());
    }

    void selectionIsAnnounced_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("shown");
        QTest::newRow("calibrated") << "left"
                                    << "C"
                                    << "C"
                                    << "C_已标定";
        // Names match with their case, so "c" is unknown and the first model is taken; the call
        // still succeeds.
        QTest::newRow("unknown selects the first") << "left"
                                                   << "c"
                                                   << "B"
                                                   << "B_未标定";
        QTest::newRow("no models") << "right"
                                   << "A"
                                   << ""
                                   << "?_未标定";
        // The name contains a place marker of QString::arg and HTML characters: the marker has to
        // survive the building of the text, and the characters have to be escaped for display but
        // not in the current model.
        QTest::newRow("markup and markers") << "left"
                                            << "<b>%4&"
                                            << "<b>%4&"
                                            << "&lt;b&gt;%4&amp;_未标定";
    }

    void selectionIsAnnounced()
    {
        QFETCH(QString, key);
        QFETCH(QString, model);
        QFETCH(QString, shown);
        Line line;
        // Added in each row and at the end of the list, so "B" remains the first model for the row
        // with the unknown name.
        line.ctrl.addModel("left", "<b>%4&");
        line.solution.calibrate("C");
        // The spy starts after Line has selected "A", so that announcement is not counted. Two
        // remain: one for the selection and one for sgUpdateLable, while the refused empty name
        // gives none.
        QSignalSpy announced(line.ctrl.station(key), &IStation::sgShowModeName);

        QVERIFY(line.ctrl.ISelModel(key, model));
        QVERIFY(!line.ctrl.ISelModel(key, ""));
        emit line.ctrl.station(key)->sgUpdateLable();

        QTEST(line.ctrl.currentModel(key), "current");
        QCOMPARE(announced.size(), 2);
        for (const QVariantList& arguments : announced)
            QCOMPARE(arguments, QVariantList({key, modelLine(shown)}));
    }

    void stationWorksWithoutOwner()
    {
        Station station(nullptr);
        QVERIFY(station.addModel("A"));
        QVERIFY(!station.addModel("A"));
        QVERIFY(station.autoSelectModel());
        QCOMPARE(station.currentModel(), "A");
        QCOMPARE(station.plcIndex("A"), 0);

        station.addModel("B");
        // With two models the valid positions are 0 and 1. Position 1 selects "B"; -1 and 2 have
        // to leave it selected.
        for (const int index : {1, -1, 2})
            station.selectModel(index);
        QVERIFY(!station.autoSelectModel());
        // Unlike the controller, the station itself lets its current model be deleted, and the
        // name remains as current afterwards.
        QVERIFY(station.delModel("A") && station.delModel("B"));
        QCOMPARE(station.modelCount(), 0);
        QCOMPARE(station.currentModel(), "B");
    }

    void tableFollowsTheStation()
    {
        Line line;
        line.solution.calibrate("A");
        IStation* left = line.ctrl.station("left");
        QTableView table;
        // The test object is no table view and is refused; giving the same table twice is allowed.
        QVERIFY(!left->createView(this));
        QVERIFY(left->createView(&table) && left->createView(&table));

        QCOMPARE(table.model()->headerData(1, Qt::Horizontal), "PLC索引值");
        // There are three columns, so column 3 has no header. Rows are numbered from 1, which
        // makes row 2 read as 3.
        QCOMPARE(table.model()->headerData(3, Qt::Horizontal), QVariant());
        QCOMPARE(table.model()->headerData(2, Qt::Vertical), 3);
        QCOMPARE(rowOf(table, 1, Qt::DisplayRole), QVariantList({"A", 1, "已标定"}));
        QCOMPARE(rowOf(table, 2, Qt::DisplayRole), QVariantList({"C", 0, "未标定"}));
        QCOMPARE(rowOf(table, 1, Qt::ForegroundRole), QVariantList({{}, {}, QColor(Qt::black)}));
        QCOMPARE(rowOf(table, 2, Qt::ForegroundRole), QVariantList({{}, {}, QColor(255, 0, 25)}));

        QVERIFY(left->selectedModel().isEmpty());
        table.selectRow(2);
        QCOMPARE(left->selectedModel(), "C");

        const QSignalSpy resets(table.model(), &QAbstractItemModel::modelReset);
        line.ctrl.ISelModel("left", "C");
        QCOMPARE(rowOf(table, 1, Qt::BackgroundRole).count(QColor(Qt::white)), 3);
        QCOMPARE(rowOf(table, 2, Qt::BackgroundRole).count(QColor(50, 250, 0, 80)), 3);
        line.ctrl.addModel("left", "D");
        line.ctrl.delModel("left", "B");
        // Selecting, adding and deleting reset the table model once each.
        QCOMPARE(resets.size(), 3);
    }

    void tableAndStationMayEndInEitherOrder()
    {
        auto line = std::make_unique<Line>();
        CYgCtrl& ctrl = line->ctrl;
        QTabWidget tabs;
        for (const char* key : {"left", "right"})
            ctrl.station(key)->createView(tabs.widget(tabs.addTab(new QTableView, key)));
        tabs.show();

        // The view ends before its station here, which must then forget it: adding a model and
        // asking for the selection still have to work.
        delete tabs.widget(1);
        QVERIFY(ctrl.addModel("right", "A"));
        QVERIFY(ctrl.station("right")->selectedModel().isEmpty());

        // A mark that differs from the expected empty list, so the test also fails if the tab
        // change does not happen during the tear-down.
        QStringList keysDuringTearDown = {"never asked"};
        // Removing the remaining tab while the controller ends calls back into it. By then it has
        // to report no stations, or the callback could reach one that is being destroyed.
        connect(&tabs, &QTabWidget::currentChanged, &ctrl, [&] { keysDuringTearDown = ctrl.stationKeys(); });
        line.reset();
        QCOMPARE(tabs.count(), 0);
        QCOMPARE(keysDuringTearDown, QStringList());
    }

    void watchdogReportsUnansweredTriggers()
    {
        CTrigDetector watchdog;
        const QSignalSpy errors(&watchdog, &CTrigDetector::sgErrorTrig);
        watchdog.onChecker();
        watchdog.addTrigCount(5);
        // The second trigger comes while the first is unanswered; the warning shows the counts
        // found at that moment, one trigger and no answer.
        QTest::ignoreMessage(QtWarningMsg, "add trig count error, trig:1, rev:0");
        watchdog.addTrigCount();
        QVERIFY(watchdog.isInStep() && !watchdog.isWaitForTrig());
        watchdog.onChecker();
        watchdog.onChecker();

        watchdog.addRevCount();
        QTest::ignoreMessage(QtWarningMsg, "addRevCount, rev bigger than trig");
        // One answer more than there were triggers puts the counts out of step, and the next
        // onChecker brings the watchdog back to waiting for a trigger.
        watchdog.addRevCount();
        QVERIFY(!watchdog.isInStep());
        watchdog.onChecker();
        QVERIFY(watchdog.isWaitForTrig());

        watchdog.addTrigCount();
        watchdog.onChecker();
        QCOMPARE(QList<QVariantList>(errors), QList<QVariantList>({{1}, {2}, {1}}));
    }

    void burstsAreFiltered_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<QVector<int>>("gapsMs");
        QTest::addColumn<QString>("outcomes");
        // After a trigger that passes, one more than the setting is dropped: with 10, eleven are
        // dropped and the twelfth after it passes; with 0, every second one passes. The gap of 349
        // ms still belongs to the burst.
        QTest::newRow("the thirteenth passes") << 10 << QVector<int>(13, 349) << "-----------+-";
        QTest::newRow("setting 0") << 0 << QVector<int>(4, 0) << "-+-+";
        // Plain counting would give the same marks; what sets the pause of 350 ms apart is that
        // the counts are corrected, which the test checks at its end.
        QTest::newRow("a pause restarts the burst") << 0 << QVector<int>{1, 350, 1} << "-+-";
        QTest::newRow("a clock set back does not") << 0 << QVector<int>{1, -1, 1} << "-++";
    }

    void burstsAreFiltered()
    {
        QFETCH(int, setting);
        QFETCH(QVector<int>, gapsMs);
        dvSysConfig::instance()->TrigDetector_FilterTime = setting;
        CTrigDetector watchdog;
        // Leaves one trigger unanswered, so the watchdog is not waiting; if it waits at the end,
        // the filter has corrected the counts.
        watchdog.addTrigCount();
        qint64 time = QDateTime::currentMSecsSinceEpoch() + 1000;
        QVERIFY(watchdog.filterTrig(time));

        QString outcomes;
        // The times are added up and handed in, so the gaps are exact and the test does not have
        // to sleep.
        for (const int gap : gapsMs)
            outcomes += watchdog.filterTrig(time += gap) ? '+' : '-';
        QTEST(outcomes, "outcomes");
        QCOMPARE(watchdog.isWaitForTrig(), !gapsMs.contains(350)); // only a lost step corrects the counts
    }

    void autoTriggerRepeatsUntilStopped()
    {
        AutoTrigger trigger;
        QSignalSpy triggers(&trigger, &AutoTrigger::sgTrig);
        trigger.start(3600 * 1000);
        // The second start has to replace the interval of one hour, or three triggers would not
        // arrive before QTRY_VERIFY gives up.
        trigger.start(1);
        QTRY_VERIFY(triggers.size() >= 3);
        trigger.stop();
        // At an interval of 1 ms, 20 ms without a signal show that the trigger has stopped.
        QVERIFY(!triggers.wait(20));
    }

    void smallHelpers()
    {
        quint16 word = 0x12ab;
        // The helper returns the swapped word and also changes its argument, so both are checked.
        QCOMPARE(swapBytes16(word), 0xab12);
        QCOMPARE(word, 0xab12);
        // The pattern covers the whole text, such as "09:05:07:42c": the last number has no
        // leading zeros, and the first two arguments do not appear.
        QVERIFY(timeStampedText("a", "b", "c").contains(QRegularExpression(R"(^(\d\d:){3}(0|[1-9]\d*)c$)")));
    }
};

// The tables and tabs need a full application, not just a core one.
QTEST_MAIN(TestStation)
#include "tst_station.moc"
