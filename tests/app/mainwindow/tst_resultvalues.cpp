// What the main window works out without a window: frames, millimetres, image paths, the clean-up of the
// image folders and the run time.

#include "mainwindow/diskcleansetup.h"
#include "mainwindow/frameencoding.h"
#include "mainwindow/imagepaths.h"
#include "mainwindow/millimetres.h"
#include "mainwindow/timetexts.h"
#include "settings/dvglobalconfig.h"
#include "settings/dvsysconfig.h"
#include "support/frametext.h"
#include "support/testfiles.h"
#include "vqbase/stationfolder.h"

#include <QRegularExpression>
#include <QTest>

// Qt Test runs the private slots in the order they are declared, except that a slot ending in
// _data only supplies rows to its namesake. Two things outlive a test: the files in the station
// folder and the dvSysConfig singleton. Tests that write files therefore call resetStationFolder()
// first.
class TestResultValues : public QObject
{
    Q_OBJECT

private slots:
    void heartbeatIsExactToTheByte()
    {
        // The 24 bytes are compared as hex text, so a change in field width, order or byte order
        // shows up here.
        QCOMPARE(frameToBytes(heartbeatFrame()).toHex(), "00000000000000"
                                                         "43"
                                                         "000000000000000000000000"
                                                         "c8005000");
    }

    void resultsBecomeFrames_data()
    {
        QTest::addColumn<int>("station");
        QTest::addColumn<double>("angle");
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<QStringList>("frames");
        // Values that do not fit are still answered: angle 361 with a zero position, then the same
        // kind of H frame that follows an angle of 360. Its first number is the station plus 5, so
        // 6 for station 1 and 5 for station 0.
        const QStringList refusal = {"F 0 0 361 0 0 0 0 0", "H 6 50 0 0 0 0 0 0"};

        // Each value is split into a whole part and thousandths, both cut towards zero and both
        // carrying the sign: -3.5 gives -3 and -500, sent as 65536 - 3 = 65533 and 65536 - 500 =
        // 65036.
        QTest::newRow("negative values are two's complement")
            << 1 << 12.3456 << QPointF(100.25, -3.5) << QStringList{"F 0 0 12 345 100 250 65533 65036"};
        QTest::newRow("negative angle wraps once")
            << 2 << -30.5 << QPointF() << QStringList{"G 0 0 329 500 0 0 0 0"};
        // As doubles, 1.005 and 4.35 lie just below their decimal values, so cutting gives 4 and
        // 349 thousandths. Rounding 359.9999 up would turn it into 360, which has a follow-up
        // frame of its own.
        QTest::newRow("thousandths are never rounded up")
            << 1 << 359.9999 << QPointF(1.005, 4.35) << QStringList{"F 0 0 359 999 1 4 4 349"};
        QTest::newRow("360 is followed up")
            << 1 << 360.0 << QPointF() << QStringList{"F 0 0 360 0 0 0 0 0", "H 6 50 0 0 0 0 0 0"};
        QTest::newRow("no station answers as G")
            << 0 << 361.0 << QPointF() << QStringList{"G 0 0 361 0 0 0 0 0", "H 5 50 0 0 0 0 0 0"};
        // One 16-bit field takes both ranges, signed below zero and unsigned above, so whole parts
        // from -32768 to 65535 pass. The next two rows go one step beyond each end.
        QTest::newRow("the extremes still fit")
            << 1 << 1.0 << QPointF(65535.5, -32768.5) << QStringList{"F 0 0 1 0 65535 500 32768 65036"};
        QTest::newRow("too large") << 1 << 1.0 << QPointF(65536, 0) << refusal;
        QTest::newRow("too small") << 1 << 1.0 << QPointF(0, -32769) << refusal;
        QTest::newRow("angle is no number") << 1 << qQNaN() << QPointF(1, 2) << refusal;
        QTest::newRow("position is infinite") << 1 << 1.0 << QPointF(1, qInf()) << refusal;
    }

    void resultsBecomeFrames()
    {
        QFETCH(int, station);
        QFETCH(double, angle);
        QFETCH(QPointF, position);
        QStringList sent;
        for (const SComFrame& frame : resultFrames(station, angle, position))
            sent += frameText(frame);
        QTEST(sent, "frames");
    }

    void swappedAxesKeepTheirOffsets()
    {
        dvGlobalConfig config;
        config.StationScale_2 = 0.05;
        config.StationXOffset_2 = 10;
        config.StationYOffset_2 = -4;
        QCOMPARE(toMillimetres({200, 100}, config.station(2)), QPointF(20, 1));
        config.station_xytrans_2 = true;
        // The swap comes last: 200 * 0.05 + 10 = 20 and 100 * 0.05 - 4 = 1 change places. Swapping
        // the pixels first would give (15, 6).
        QCOMPARE(toMillimetres({200, 100}, config.station(2)), QPointF(1, 20));
    }

    void imagePathSkipsTakenMillisecondsEvenOverMidnight()
    {
        resetStationFolder();
        const QDateTime time({2024, 5, 3}, {23, 59, 59, 998});
        const QString existing =
            stationPath("DBFiles/Images/2024-05-03/Station1/轮毂/2024_05_03_235959998.jpg");
        QString reserved;
        // The lambdas capture by reference, so each call sees the current value of reserved.
        const auto nextPath = [&] {
            return freeImagePath(ImageKind::Result, 1, "轮毂", time,
                                 [&](const QString& path) { return path == reserved; });
        };
        QCOMPARE(nextPath(), existing);
        writeFile(existing, "");
        reserved = nextPath();
        QVERIFY(reserved.endsWith("/2024_05_03_235959999.jpg"));
        // 998 is taken by the file on disk and 999 only by the predicate. The next millisecond
        // falls on the following day, so the folder date must move along with the file name.
        QCOMPARE(nextPath(), stationPath("DBFiles/Images/2024-05-04/Station1/轮毂/2024_05_04_000000000.jpg"));
    }

    void taskNameCannotLeaveTheStationsFolder()
    {
        // Only the slashes become underscores; the dots may stay, since without a separator they
        // cannot climb to a parent folder.
        const QDateTime time({2024, 5, 3}, {14, 5, 9, 123});
        QCOMPARE(freeImagePath(ImageKind::Source, 2, "../../x", time, [](const QString&) { return false; }),
                 stationPath("DBFiles/SrcImages/2024-05-03/Station2/.._.._x/2024_05_03_140509123.jpg"));
    }

    void eachImageFolderIsCleanedByItsOwnSwitch()
    {
        dvSysConfig* settings = dvSysConfig::instance();
        settings->CheckThread_days = 5;
        settings->CheckThread_spacesize = 3;
        // Opposite switches in both rounds expose a mix-up of the two, while days and space size
        // are common to both folders.
        for (const bool sourceCleaned : {true, false}) {
            settings->CheckThread_Enable_SrcImg = sourceCleaned;
            settings->CheckThread_Enable_RltImg = !sourceCleaned;
            const DiskCleanSetup source = diskCleanSetup(ImageKind::Source);
            const DiskCleanSetup result = diskCleanSetup(ImageKind::Result);
            QCOMPARE(source.path, stationPath("DBFiles/SrcImages/"));
            QCOMPARE(result.path, stationPath("DBFiles/Images/"));
            QCOMPARE(source.cleanEnabled, sourceCleaned);
            QCOMPARE(result.cleanEnabled, !sourceCleaned);
            for (const DiskCleanSetup& setup : {source, result})
                QVERIFY(setup.days == 5 && setup.spaceSize == 3);
        }
    }

    void cleanUpOfDaysBeyondAnIntKeepsTheDefaultDays()
    {
        resetStationFolder();
        writeFile(systemSettingsPath(), "[CheckThread]\ndays=3000000000\nEnable_SrcImg=true\n");
        // The expected warning must be announced before readConfig() logs it; the test also fails
        // if it never comes.
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression("\"3000000000\" of \"CheckThread/days\" does not read as its type"));
        dvSysConfig::instance()->readConfig();
        const DiskCleanSetup source = diskCleanSetup(ImageKind::Source);
        QVERIFY(source.cleanEnabled);
        // 3000000000 exceeds the int maximum of 2147483647. In a full run the previous test leaves
        // 5 days in the singleton, so 7 also shows that the old value does not survive the
        // reading.
        QCOMPARE(source.days, 7);
    }

    void runTimeGrowsItsUnits()
    {
        // The pairs sit on either side of each change of unit. Minutes appear even when zero, and
        // once a larger unit is present the smaller ones stay, without padding.
        const QMap<quint64, QString> texts = {{59, "0分59秒"},
                                              {3599, "59分59秒"},
                                              {3600, "1时0分0秒"},
                                              {86399, "23时59分59秒"},
                                              {86400, "1天0时0分0秒"}};
        for (auto it = texts.begin(); it != texts.end(); ++it)
            QCOMPARE(runTimeText(it.key()), it.value());
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The moc include belongs
// here because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestResultValues)
#include "tst_resultvalues.moc"
