// The main window of a station whose serial-port module is missing or cannot be loaded.

#include "interfaces/idetectorengine.h"
#include "mainwindow/cmainwin.h"
#include "plcsim/samplestation.h"
#include "settings/dvglobalconfig.h"
#include "support/sqlrows.h"
#include "support/testfiles.h"
#include "vqbase/stationfolder.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

using namespace ResultKey;

// The one test runs once per data row and looks for the failed load in three places: the result
// panes, the warning output and the event log.
class TestWithoutPlc : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetStationFolder(); }

    void stationSaysWhyItHasNoLinkAndInspectsOn_data()
    {
        QTest::addColumn<QByteArray>("module"); // null: there is none
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QByteArray() << "No such file";
        // Four bytes are fewer than an ELF header, so the dynamic loader gives this reason and not
        // the one for a missing file.
        QTest::newRow("no library") << QByteArray("text") << "file too short";
    }

    void stationSaysWhyItHasNoLinkAndInspectsOn()
    {
        QFETCH(QByteArray, module);
        QFETCH(QString, reason);
        const QString modulePath = stationPath("libLinePortKitd.so");
        if (!module.isNull())
            writeFile(modulePath, module);
        // The guard removes the file even when a failed check returns early. In the "missing" row
        // there is nothing to remove and the call has no effect.
        const auto removeModule = qScopeGuard([&] { QFile::remove(modulePath); });
        SamplePlan plan;
        plan.imageSize = {200, 200};
        plan.partDiameter = 160;
        QVERIFY(setUpSampleStation(stationPath({}), plan));
        // Without MultilineOption, ^ and $ stand for the ends of the whole text, and . does not
        // match a line break, so the pane must hold this one line and nothing else. The path is
        // escaped because its dots would otherwise match any character.
        const QRegularExpression notice("^\\d\\d:\\d\\d:\\d\\d \\d{3}:LinePortKitd模块加载失败,无法连接PLC:.*"
                                        + QRegularExpression::escape(modulePath) + ".*" + reason + "[^\n]*$");
        // This must be set before the window exists. A warning that never comes fails the test.
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression("^Without its serial-port module the station cannot reach the "
                                             "PLC: .*"
                                             + reason));
        auto window = std::make_unique<CMainWin>();
        window->show();

        for (const int station : kStationNumbers) {
            const auto* results =
                window->findChild<QTextEdit*>(QString("yg_text_edit_result_%1").arg(station));
            QVERIFY2(results->toPlainText().contains(notice), qUtf8Printable(results->toPlainText()));
        }
        // A result handed to the window must still reach the database without a PLC. QTRY polls,
        // so the row may appear with a delay.
        window->onDetectResult({{kSolutionName, "Line1"},
                                {kTaskName, "T"},
                                {kTaskCali, true},
                                {kAlgoResult, QVariantMap{{kAngle, 1.0}, {kError, 0}}}});
        QTRY_COMPARE(rowsIn(resultDatabasePath(), "SELECT stationName FROM RltTable"),
                     QStringList{"Station_1"});

        // The log is read only after the window's destructor has finished. The pattern is
        // multiline here, as the entry may start on any line of the log.
        window.reset();
        const QString log = loggedEvents(stationPath("dbLog.db"));
        QVERIFY2(log.contains(QRegularExpression("^LinePortKitd模块加载失败,无法连接PLC:.*" + reason,
                                                 QRegularExpression::MultilineOption)),
                 qUtf8Printable(log));
    }
};

QTEST_MAIN(TestWithoutPlc)
#include "tst_withoutplc.moc"
