// The main window of a station whose user-control module is missing or cannot be loaded.

#include "mainwindow/cmainwin.h"
#include "plcsim/plcline.h"
#include "plcsim/samplestation.h"
#include "support/boxwatcher.h"
#include "support/sqlrows.h"
#include "support/testfiles.h"
#include "vqbase/stationfolder.h"

#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTest>

class TestWithoutUsers : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetStationFolder(); }

    void whatNeedsALoginStaysLockedAndTheStationSaysSo_data()
    {
        QTest::addColumn<QByteArray>("module"); // null: there is none
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QByteArray() << "No such file";
        QTest::newRow("no library") << QByteArray("text") << "file too short";
    }

    void whatNeedsALoginStaysLockedAndTheStationSaysSo()
    {
        QFETCH(QByteArray, module);
        QFETCH(QString, reason);
        const QString modulePath = stationPath("libQStaffDeskd.so");
        // The choice hangs on isNull(): QByteArray() is null and leaves the file out, while
        // QByteArray("text") is written.
        if (!module.isNull())
            writeFile(modulePath, module);
        const auto removeModule = qScopeGuard([&] { QFile::remove(modulePath); });
        // Declared before the window, the line is destroyed after it even when a failed check
        // returns early. Its port goes into the plan, so the user module is all that this test
        // takes away.
        PlcLine line(stationPath("port"));
        SamplePlan plan;
        plan.port = line.portName();
        plan.imageSize = {200, 200};
        plan.partDiameter = 160;
        QVERIFY(setUpSampleStation(stationPath({}), plan));
        auto window = std::make_unique<CMainWin>();
        window->show();

        for (const char* name : {"actionSystem", "actionTest", "actionStandard"})
            QVERIFY(!window->findChild<QAction*>(name)->isEnabled());
        QVERIFY(!window->findChild<QAction*>("main_action_userManager")->isVisible());
        // The joining bars mark where labels end: "|用户: 无法登录|" matches only a label with exactly
        // this text that has a neighbour on both sides.
        const auto statusText = [&window] {
            QStringList texts;
            for (const QLabel* label : window->statusBar()->findChildren<QLabel*>())
                texts += label->text();
            return texts.join('|');
        };
        QVERIFY2(statusText().contains("|用户: 无法登录|"), qUtf8Printable(statusText()));
        // Waiting for the running time means that the status bar has been filled in since the
        // first check. The user text must survive that.
        QTRY_VERIFY(statusText().contains("运行时长"));
        QVERIFY2(statusText().contains("|用户: 无法登录|"), qUtf8Printable(statusText()));

        // The watcher is created only now, so its lists hold just the box that the login action
        // opens.
        BoxWatcher boxes;
        window->findChild<QAction*>("main_Login_action")->trigger();
        QCOMPARE(boxes.titles, QStringList{"提示"});
        QCOMPARE(boxes.texts, QStringList{"该功能未启用."});

        // The log is read after the window's destructor has finished. The pattern has no ^, so the
        // message may stand anywhere in a line.
        window.reset();
        const QString log = loggedEvents("dbLog.db");
        QVERIFY2(log.contains(QRegularExpression("QStaffDeskd模块加载失败,无法登录:.*" + reason)),
                 qUtf8Printable(log));
    }
};

QTEST_MAIN(TestWithoutUsers)
#include "tst_withoutusers.moc"
