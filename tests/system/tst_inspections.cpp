// The whole road of an inspection: the installed station with its real modules, and this test as the PLC.

#include "installedstation.h"
#include "settings/dvglobalconfig.h"
#include "settings/dvsysconfig.h"
#include "support/frametext.h"

#include <QImage>
#include <QRegularExpression>
#include <QTest>

namespace {

/// The next two frames: a refusal and its follow-up.
QString nextTwoFrames(InstalledStation& station)
{
    // A missing answer becomes the text of an empty frame, so the comparison fails with a readable
    // text. The two answers are fetched in separate statements, which fixes their order.
    const QString first = frameText(station.nextAnswer().value_or(SComFrame()));
    return first + ", " + frameText(station.nextAnswer().value_or(SComFrame()));
}

} // namespace

class TestInspections : public QObject
{
    Q_OBJECT

private slots:
    void offlineTriggersGiveFramesRowsAndImages()
    {
        InstalledStation station;
        // The stations get different settings, so a value applied to the wrong station shows up in
        // the positions below.
        station.editStationSettings([](dvGlobalConfig& settings) {
            settings.onlineMode = false;
            settings.StationXOffset_1 = -300;
            settings.StationYOffset_1 = 20.5;
            settings.StationScale_2 = 0.25;
            settings.StationXOffset_2 = 1000;
            settings.station_xytrans_2 = true;
        });
        station.editSystemSettings([](dvSysConfig& settings) { settings.Image_SrcImgSave_st2 = true; });
        QVERIFY(station.start());
        station.chooseModels(2, 99); // means nothing offline

        PlcResult first = station.truth(1);
        // Station 1 only has an offset, which is added to the true position as it is.
        first.position += QPointF(-300, 20.5);
        QVERIFY(agrees(station.inspect(1), first));
        PlcResult second = station.truth(2);
        // The axes are swapped and the offset is added to the new x. The scale of 0.25 appears
        // here as half the true position, so (40, 60) becomes (30, 1020).
        second.position = {second.position.y() / 2, second.position.x() / 2 + 1000};
        QVERIFY(agrees(station.inspect(2), second));
        QCOMPARE(station.stop(), 0);

        // SQLite gives 1 for a true comparison, so the last field says that the score lies within
        // the range. Wheel5 and Wheel6 show that the indices chosen above had no effect.
        QCOMPARE(station.resultRows("stationName, value2, errorType, matchScore BETWEEN 80 AND 100"),
                 QStringList({"Station_1|Wheel5|0|1", "Station_2|Wheel6|0|1"}));
        // Station 2 was inspected last, so its row is the last one. The stored angle may differ a
        // little from the true one.
        QVERIFY(qAbs(station.resultRows("dAngle").last().toDouble() - second.angle) < 0.2);
        const QStringList results = station.images("DBFiles/Images");
        // The rows must name exactly the files on the disk, in the order of the inspections.
        QCOMPARE(station.resultRows("value1"), results);
        // The back references make the file name repeat the year, month and day of its folder, so
        // a picture filed under another day does not match.
        QVERIFY(results.first().contains(
            QRegularExpression(R"(/Images/(\d{4})-(\d\d)-(\d\d)/Station1/Wheel5/\1_\2_\3_\d{9}\.jpg$)")));
        const QStringList sources = station.images("DBFiles/SrcImages");
        // Only station 2 was told to save its source images.
        QCOMPARE(sources.size(), 1);
        QVERIFY(sources.first().contains("/Station2/Wheel6/"));
        QCOMPARE(QImage(results.first()).size(), QSize(400, 320));
        // A result image must contain colour and a source image must not, which tells the two
        // kinds apart.
        QVERIFY(!QImage(results.first()).allGray() && QImage(sources.first()).allGray());
        // The whole log is compared, so an entry about switching models offline would fail here.
        QCOMPARE(station.log(), "系统启动\n");
    }

    void picturesOfATenBitCameraAreInspectedLikeEightBitOnes()
    {
        InstalledStation station;
        station.keepFirstImagesOnly();
        for (const SampleStation& sample : kSampleStations) {
            const QString folder = station.path(sample.imageFolder);
            const QString path = folder + '/' + readSampleImages(folder).first().fileName;
            // Going through eight bits first gives levels from 0 to 255, whatever format the
            // sample has.
            const QImage picture = QImage(path).convertToFormat(QImage::Format_Grayscale8);
            // A 10-bit camera fills the low bits of a 16-bit file.
            QImage deep(picture.size(), QImage::Format_Grayscale16);
            // Level 255 becomes 1020, close to the 10-bit limit of 1023 but far below 65535. Read
            // as a full 16-bit picture it would be almost black. The copy goes line by line
            // because QImage may pad its lines.
            for (int y = 0; y < picture.height(); ++y) {
                std::transform(picture.constScanLine(y), picture.constScanLine(y) + picture.width(),
                               reinterpret_cast<quint16*>(deep.scanLine(y)),
                               [](uchar level) { return quint16(level * 4); });
            }
            // PNG can hold 16-bit grey. The format is named outright, so the file keeps its name
            // whatever its ending says.
            QVERIFY(deep.save(path, "PNG"));
        }
        QVERIFY(station.start());
        QVERIFY(station.answersCorrectly());
        QCOMPARE(station.stop(), 0);
    }

    void plcSwitchesModelsAndLearnsWhyThereIsNoResult()
    {
        InstalledStation station;
        // The model stays in the index table, so switching to it succeeds and only the inspection
        // is refused.
        QVERIFY(QFile::remove(station.path("user/solutions/Line2/Wheel9/template.png")));
        station.editSystemSettings([](dvSysConfig& settings) { settings.Image_SrcImgSave_st2 = true; });
        QVERIFY(station.start());
        QVERIFY(station.answersCorrectly());

        // Index 2 is Wheel7 and index 4 is Wheel9, as the log below shows.
        station.chooseModels(2, 4);
        QVERIFY(agrees(station.inspect(1), station.truth(1, 1)));
        station.line().send(plcTrigger(2));
        // The angle 361 reports a model without a readable template. The second frame is the
        // follow-up that comes with each refusal.
        QCOMPARE(nextTwoFrames(station), "G 0 0 361 0 0 0 0 0, H 7 50 0 0 0 0 0 0");

        // The camera is back at the wheel with five spokes, which is not the model.
        station.line().send(plcTrigger(1));
        // The angle 365 reports that the part was inspected but is not the chosen model. Unlike
        // the other refusals, this one is stored as a row.
        QCOMPARE(nextTwoFrames(station), "F 0 0 365 0 0 0 0 0, H 6 50 0 0 0 0 0 0");

        // Index 0 gets no answer at all, so the next frames are those of station 2.
        station.chooseModels(0, 77);
        station.line().send(plcTrigger(1));
        station.line().send(plcTrigger(2));
        // The angle 999 reports an index that the table does not have.
        QCOMPARE(nextTwoFrames(station), "G 0 0 999 0 0 0 0 0, H 7 50 0 0 0 0 0 0");
        QCOMPARE(station.stop(), 0);

        // Seven triggers were sent and four rows are due. The missing template, the index 0 and
        // the index 77 leave none.
        QCOMPARE(station.resultRows("value2, dAngle = 365, errorType != 0"),
                 QStringList({"Wheel5|0|0", "Wheel6|0|0", "Wheel7|0|0", "Wheel7|1|1"}));
        QCOMPARE(station.log(),
                 "系统启动\n"
                 "★工位1:切换型号为[Wheel5],型号索引ID为[1]\n"
                 "★工位2:切换型号为[Wheel6],型号索引ID为[3]\n"
                 "★工位1:切换型号为[Wheel7],型号索引ID为[2]\n"
                 "★工位2:切换型号为[Wheel9],型号索引ID为[4]\n"
                 "●工位2:检测被拒绝,未存入数据库,原因:型号未标定或模板无法读取,型号为[Wheel9]\n"
                 "★工位1:型号清零,型号索引ID为[0]\n"
                 "★工位2:型号切换失败,对应的索引不存在,型号索引ID为[77]\n"
                 "●工位1:收到触发信号,因索引不合法所以没触发相机拍照,型号为[空],型号索引ID为[0]\n"
                 "●工位2:收到触发信号,因索引不合法所以没触发相机拍照,发送了999角度数据,型号为[空],"
                 "型号索引ID为[77]\n");

        // The rows stand in the order of the inspections and the files in the order of their
        // paths, so the rows are sorted before the comparison.
        QStringList stored = station.resultRows("value1");
        stored.sort();
        QCOMPARE(station.images("DBFiles/Images"), stored);
        // The inspection without a template leaves its source image only.
        const QStringList sources = station.images("DBFiles/SrcImages");
        QCOMPARE(sources.size(), 2);
        QVERIFY(sources[0].contains("/Station2/Wheel6/") && sources[1].contains("/Station2/Wheel9/"));
    }

    void aTriggerKeepsItsModelWhenTheNextFrameSwitchesIt()
    {
        InstalledStation station;
        station.keepFirstImagesOnly(); // the part of Wheel5
        QVERIFY(station.start());
        // Both frames go out in one write, so the station may read the switch to index 2 together
        // with the trigger in front of it. The trigger must still use Wheel5.
        QVERIFY(station.line().sendBytes(frameToBytes(plcTrigger(1)) + frameToBytes(plcHeartbeat(2, 3))));
        QVERIFY(agrees(decodeResult(station.nextAnswer().value_or(SComFrame())), station.truth(1)));
        // The next part is inspected as Wheel7.
        station.line().send(plcTrigger(1));
        // The first nine characters hold the command and the values up to the angle. Both frames
        // are read, so none is left over for a later check.
        QCOMPARE(nextTwoFrames(station).left(9), "F 0 0 365");
        QCOMPARE(station.stop(), 0);

        // The last field checks that the image lies in the folder of the model that its row names,
        // which must also be the model at the time of the trigger.
        QCOMPARE(station.resultRows("value2, errorType != 0, value1 LIKE '%/Station1/' || value2 || '/%'"),
                 QStringList({"Wheel5|0|1", "Wheel7|1|1"}));
    }

    void triggerFilterHoldsBackOnlyItsOwnStation()
    {
        InstalledStation station;
        // The value is large enough to keep the filter shut for the rest of the test, whereas the
        // 100 in triggerFilterOpensAgain lets it open again.
        station.editStationSettings([](dvGlobalConfig& settings) { settings.trigerFilter = 3'600'000; });
        QVERIFY(station.start());
        // A refusal is sent at once, so the order of the frames shows which triggers were taken.
        station.chooseModels(50, 50);
        for (const int number : {1, 1, 1, 2})
            station.line().send(plcTrigger(number));
        // The triggers 1, 1, 1, 2 must give one refusal from each station. If a repeated trigger
        // got through, the second pair would begin with F again; if the stations shared one
        // filter, station 2 would stay silent.
        QVERIFY(nextTwoFrames(station).startsWith("F 0 0 999"));
        QVERIFY(nextTwoFrames(station).startsWith("G 0 0 999"));
        QCOMPARE(station.stop(), 0);
    }

    void triggerFilterOpensAgain()
    {
        InstalledStation station;
        station.keepFirstImagesOnly();
        station.editStationSettings([](dvGlobalConfig& settings) { settings.trigerFilter = 100; });
        QVERIFY(station.start());
        QVERIFY(station.answersCorrectly());
        // The heartbeats let the filter time pass. Without them the next triggers could still fall
        // into it and get no answer.
        for (int beat = 0; beat < 3; ++beat)
            QVERIFY(station.waitForHeartbeat());
        QVERIFY(station.answersCorrectly());
        QCOMPARE(station.stop(), 0);
    }

    void inspectionsGoOnWhileABoxIsOpen()
    {
        InstalledStation station;
        QVERIFY(station.start());
        station.line().send({{}, PlcClose, {}}); // opens the close question, which nobody answers
        QVERIFY(station.answersCorrectly());
        QVERIFY(station.waitForHeartbeat());
        // The question is still open here, and the stop must end the station with 0 in spite of
        // it.
        QCOMPARE(station.stop(), 0);
        QCOMPARE(station.resultRows("stationName"), QStringList({"Station_1", "Station_2"}));
    }
};

QTEST_GUILESS_MAIN(TestInspections)
#include "tst_inspections.moc"
