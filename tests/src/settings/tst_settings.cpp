#include "settings/dvglobalconfig.h"
#include "settings/dvsysconfig.h"
#include "support/testfiles.h"
#include "vqbase/stationfolder.h"

#include <QDir>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

namespace {

QString jsonPath()
{
    return stationPath("user/globalConfig.json");
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetStationFolder(); }

    void stationSettingsReachTheirMembersAndComeBack()
    {
        const QByteArray file = R"({
            "station_camkey_1": "C1", "station_solution_1": "左", "station_runModel_1": "A", "station_xytrans_1": false,
            "point1_x_1": 1, "point1_y_1": 2, "point2_x_1": 3, "point2_y_1": 4, "length_1": 5.5,
            "StationScale_1": 0.123456789012345, "StationXOffset_1": -7.25, "StationYOffset_1": 8,
            "station_camkey_2": "C2", "station_solution_2": "右", "station_runModel_2": "B", "station_xytrans_2": true,
            "point1_x_2": 11, "point1_y_2": 12, "point2_x_2": 13, "point2_y_2": 14, "length_2": 15.5,
            "StationScale_2": 16, "StationXOffset_2": 17, "StationYOffset_2": 18,
            "onlineMode": true, "pointCircle": 30, "trigerFilter": 250})";
        writeFile(jsonPath(), file);
        dvGlobalConfig config;
        config.readConfig();
        QCOMPARE(QStringList({config.station_camkey_1, config.station_solution_1, config.station_runModel_1,
                              config.station_camkey_2, config.station_solution_2, config.station_runModel_2}),
                 QStringList({"C1", "左", "A", "C2", "右", "B"}));
        QCOMPARE(QList<QPoint>({config.point1_1, config.point2_1, config.point1_2, config.point2_2}),
                 QList<QPoint>({{1, 2}, {3, 4}, {11, 12}, {13, 14}}));
        QCOMPARE(QList<double>({config.length_1, config.StationScale_1, config.StationXOffset_1,
                                config.StationYOffset_1, config.length_2, config.StationScale_2,
                                config.StationXOffset_2, config.StationYOffset_2}),
                 QList<double>({5.5, 0.123456789012345, -7.25, 8, 15.5, 16, 17, 18}));
        QVERIFY(!config.station_xytrans_1 && config.station_xytrans_2 && config.onlineMode);

        QFile::remove(jsonPath());
        QVERIFY(config.writeConfig());
        QCOMPARE(QJsonDocument::fromJson(readFile(jsonPath())), QJsonDocument::fromJson(file));
    }

    void missingAndMistypedKeysReadAsTheirDefaults()
    {
        writeFile(jsonPath(), R"({"onlineMode": 1, "trigerFilter": "500", "pointCircle": 12.5})");
        dvGlobalConfig config;
        config.station_camkey_1 = "old";
        config.readConfig();
        QVERIFY(!config.onlineMode);
        QCOMPARE(config.trigerFilter, 1000);
        QCOMPARE(config.pointCircle, 20);
        QCOMPARE(config.station_camkey_1, "");
        QCOMPARE(config.point2_2, QPoint(100, 100));
        QCOMPARE(config.StationScale_2, 1.0);
    }

    void unusableFileChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("no keys") << QByteArray("{}") << false;
        QTest::newRow("cut short") << QByteArray(R"({"StationScale_1": 0.2)") << true;
        QTest::newRow("no object") << QByteArray("[1]") << true;
    }

    void unusableFileChangesNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, damaged);
        writeFile(jsonPath(), content);
        if (damaged)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("globalConfig.json is damaged: .+"));
        dvGlobalConfig config;
        config.StationScale_1 = 3;
        config.readConfig();
        QCOMPARE(config.StationScale_1, 3.0);
        QCOMPARE(config.point2_1, QPoint(0, 0));

        QVERIFY(config.writeConfig());
        QCOMPARE(readFile(jsonPath() + ".bad"), damaged ? content : QByteArray());
    }

    void failedWritesSaySo()
    {
        QDir().rmdir(stationPath("user"));
        QVERIFY(!dvGlobalConfig().writeConfig());
        blockFile(systemSettingsPath());
        QVERIFY(!dvSysConfig().writeConfig());
    }

    void fullDiskKeepsTheStoredCalibration()
    {
        dvGlobalConfig config;
        config.StationScale_1 = 0.5;
        QVERIFY(config.writeConfig());
        const QByteArray stored = readFile(jsonPath());

        config.station_camkey_1 = QString(1000, 'x');
        const auto written = writeOnFullDisk(stored.size(), [&] { return config.writeConfig(); });
        if (!written)
            QSKIP("Needs a limit on the file size");
        QVERIFY(!*written);
        QCOMPARE(readFile(jsonPath()), stored);
    }

    void systemSettingsFillTheirFileAndKeepForeignKeys()
    {
        writeFile(systemSettingsPath(),
                  "[COM]\nPort=COM7\nBaute=fast\n[Image]\nRltImgSave_st1=1\n[Other]\nkey=kept\n");
        dvSysConfig config;
        config.readConfig();
        QVERIFY(config.imageSaving(1).result && !config.imageSaving(1).source
                && !config.imageSaving(2).result);
        QVERIFY(config.writeConfig());

        QCOMPARE(readFile(systemSettingsPath()).simplified(),
                 "[COM] Baute=0 Port=COM7 "
                 "[CheckThread] Enable_RltImg=false Enable_SrcImg=false days=7 days_dir=30 spacesize=10 "
                 "[Image] RltImgSave_st1=true RltImgSave_st2=false SrcImgSave_st1=false SrcImgSave_st2=false "
                 "[Other] key=kept [TrigDetector] FilterTime=10 [language] select=Chinese");
    }

    void damagedSystemSettingsAreKeptAndReplaced()
    {
        const QByteArray damaged = "[COM]\nPort=COM9\nBaute 9600\n";
        writeFile(systemSettingsPath(), damaged);
        dvSysConfig config;
        config.readConfig();
        QCOMPARE(config.COM_Port, "COM9");
        QVERIFY(config.writeConfig());
        QCOMPARE(readFile(systemSettingsPath() + ".bad"), damaged);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
