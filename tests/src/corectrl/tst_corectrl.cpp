// The module wrappers where their module is missing; tests/modules loads the real ones through them.

#include "corectrl/cdllcorectrl.h"
#include "corectrl/cdlldesigner.h"
#include "corectrl/cdlldetectorengine.h"

#include <QRegularExpression>
#include <QTest>

namespace {

/// The lines that the loader and then the wrapper give for a module that is not there.
void expectMissingModule(const char* fileName, QtMsgType wrapperType, const char* wrapperLine)
{
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QString("^DllLoader Error: .*%1").arg(fileName)));
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression(QString("^fail to get Init Function in dll:/.*/%1$").arg(fileName)));
    QTest::ignoreMessage(wrapperType, wrapperLine);
}

} // namespace

class TestCoreCtrl : public QObject
{
    Q_OBJECT

private slots:
    void wrapperWithoutItsModuleSaysSoAndEndsQuietly()
    {
        expectMissingModule("dvCoreCtrld", QtDebugMsg, "failed to get instance from vqCoreCtrl.dll");
        QCOMPARE(CDllCoreCtrl({}).getInterface(), nullptr);

        expectMissingModule("dvbengined", QtWarningMsg, "failed to get instance from dvbengine");
        QCOMPARE(CDllDetectorEngine().getInterface(), nullptr);

        expectMissingModule("dvdesignerd", QtDebugMsg, "failed to get instance from dvdesigner");
        CDllDesigner designer;
        QCOMPARE(designer.getInterface(), nullptr);
        QVERIFY(!designer.setEngine(nullptr));
        QVERIFY(designer.setEngine(this));
    }
};

QTEST_GUILESS_MAIN(TestCoreCtrl)
#include "tst_corectrl.moc"
