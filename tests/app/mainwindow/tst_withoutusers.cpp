// The main window of a station that has no user-control module beside it.

#include "mainwindow/cmainwin.h"
#include "plcsim/plcline.h"
#include "plcsim/samplestation.h"
#include "support/boxwatcher.h"
#include "vqbase/stationfolder.h"

#include <QTest>

class TestWithoutUsers : public QObject
{
    Q_OBJECT

private slots:
    void nothingIsLockedAndNobodyLogsIn()
    {
        PlcLine line(stationPath("port"));
        SamplePlan plan;
        plan.port = line.portName();
        plan.imageSize = {200, 200};
        plan.partDiameter = 160;
        QVERIFY(setUpSampleStation(stationPath({}), plan));
        CMainWin window;
        window.show();

        for (const char* name : {"actionSystem", "actionTest", "actionStandard"})
            QVERIFY(window.findChild<QAction*>(name)->isEnabled());
        BoxWatcher boxes;
        window.findChild<QAction*>("main_Login_action")->trigger();
        QCOMPARE(boxes.titles, QStringList{"提示"});
        QCOMPARE(boxes.texts, QStringList{"该功能未启用."});
    }
};

QTEST_MAIN(TestWithoutUsers)
#include "tst_withoutusers.moc"
