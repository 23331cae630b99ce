/*
 * Runs PlcSimulator against a fake station at the other end of a serial line and checks its tally
 * of right, wrong, missing and unjudged answers. Both sides share one thread: the simulator's
 * mayGoOn callback hands control to the fake station, which reads the heartbeats and triggers that
 * have arrived and writes its results back. A fresh sample station on disk supplies the images and
 * settings for each test. Tests change the behaviour by replacing onTrigger, the options or the
 * station's files before they call run().
 */
#include "plcsim/plcsimulator.h"
#include "settings/dvglobalconfig.h"
#include "support/testfiles.h"
#include "vqbase/stationfolder.h"

#include <QSerialPort>
#include <QTest>

using namespace std::chrono_literals;

namespace {

constexpr int kCycles = 10; // each camera goes round once and begins again
constexpr double kScale = 2;

/// Stands in for the station. It knows the true poses, but finds a part only with the right model selected.
class FakeStation
{
public:
    explicit FakeStation(const QString& port)
        : m_port(port)
    {
        m_port.open(QIODevice::ReadWrite);
        send({{}, PlcHeartbeat, {}});
    }

    // Waits at most a millisecond, so that the simulator soon gets control back, and then handles
    // each whole frame. A partial frame stays in the port's buffer until a later call finds the
    // rest.
    void handleFrames()
    {
        m_port.waitForReadyRead(1);
        while (m_port.bytesAvailable() >= kFrameSize) {
            // A heartbeat carries the selected model index of station 1 in word 0 and of station 2
            // in word 1. A trigger carries the station number plus 4, so 5 means station 1 and 6
            // means station 2. Triggers are counted from 1 over both stations together.
            const SComFrame frame = frameFromBytes(m_port.read(kFrameSize).constData());
            if (frame.cmd == PlcHeartbeat)
                selectedIndices = {frame.data[0], frame.data[1]};
            else if (frame.cmd == PlcTrigger)
                onTrigger(frame.data[0] - 4, ++m_triggers);
        }
    }

    // Takes the station number counted from 1 and gives the true pose of that station's next
    // image, in scaled coordinates.
    PlcResult takeImage(int number)
    {
        const SampleStation& station = kSampleStations[number - 1];
        const QList<SampleImage> images = readSampleImages(stationPath(station.imageFolder));
        // The count goes up even if the part is then refused, so the order of images does not
        // depend on the selection. With four images, the fifth call gives the first one again.
        const SampleImage& image = images[m_imagesTaken[number - 1]++ % images.size()];
        const SampleModel& model = station.models[image.model == station.models[0].name ? 0 : 1];
        // An angle of 365 is beyond a full turn and so cannot be mistaken for a pose.
        if (selectedIndices[number - 1] != model.plcIndex)
            return {number, 365, {}};
        return {number, image.angle, image.centre * kScale};
    }

    void answer(const PlcResult& result)
    {
        SComFrame frame{{}, result.station == 1 ? PlcResult1 : PlcResult2, {}};
        int word = 2;
        // Each value fills two words, the whole part and the thousandths, from word 2 on. Both are
        // cut towards zero and keep the sign: -820.5 becomes -820 and -500.
        for (const double value : {result.angle, result.position.x(), result.position.y()}) {
            frame.data[word++] = int(value);
            frame.data[word++] = int((value - int(value)) * 1000);
        }
        send(frame);
    }

    // Tests replace this to distort, delay or drop answers; `count` is the number of the trigger,
    // from 1.
    std::function<void(int station, int count)> onTrigger = [this](int station, int) {
        answer(takeImage(station));
    };
    std::array<int, 2> selectedIndices{};

private:
    void send(const SComFrame& frame)
    {
        m_port.write(frameToBytes(frame));
        m_port.flush();
    }

    QSerialPort m_port;
    int m_triggers = 0;
    std::array<int, 2> m_imagesTaken{};
};

} // namespace

class TestPlcSim : public QObject
{
    Q_OBJECT

    /// Right, wrong, missing and unjudged answers.
    QList<int> run()
    {
        // The fake station gets to work only in this callback. It never asks for a stop, so the
        // run ends through the number of cycles.
        m_options.mayGoOn = [this] {
            m_station->handleFrames();
            return true;
        };
        QTextStream out(&m_output);
        const auto tally = PlcSimulator(m_line, stationPath({}), m_options, out).run();
        return {tally.right, tally.wrong, tally.missing, tally.unjudged};
    }

    PlcLine m_line;
    std::unique_ptr<FakeStation> m_station;
    PlcSimulator::Options m_options;
    QString m_output;

private slots:
    void init()
    {
        resetStationFolder();
        SamplePlan plan;
        plan.imageSize = {96, 64};
        plan.partDiameter = 32;
        plan.imagesPerModel = 2;
        plan.scale = kScale;
        plan.triggerFilter = 0;
        QVERIFY(setUpSampleStation(stationPath({}), plan));

        // The old station must let go of its port before the line is plugged in again, and the new
        // one needs the port name of the new line.
        m_station.reset();
        QVERIFY(m_line.plugIn());
        m_station = std::make_unique<FakeStation>(m_line.portName());
        m_options = {};
        m_options.cycles = kCycles;
        m_options.pause = 0ms;
        m_output.clear();
    }

    void eachAnswerIsJudged_data()
    {
        QTest::addColumn<double>("angleError");
        QTest::addColumn<QPointF>("positionError");
        QTest::addColumn<int>("wrong");
        QTest::newRow("within the tolerance") << -0.015 << QPointF(0.1, -0.1) << 0;
        QTest::newRow("angle off") << 0.03 << QPointF() << 1;
        QTest::newRow("position off") << 0.0 << QPointF(0, -0.25) << 1;
        // 360 degrees too many is the same direction, but the comparison must not wrap round: a
        // part at 5 degrees would then read 365, which means not found.
        QTest::newRow("a refusal is no turn too many") << 360.0 << QPointF() << 1;
    }

    void eachAnswerIsJudged()
    {
        QFETCH(double, angleError);
        QFETCH(QPointF, positionError);
        QFETCH(int, wrong);
        // Only the fourth answer is distorted, so the other nine must stay right whatever the
        // error is.
        m_station->onTrigger = [&](int station, int count) {
            PlcResult result = m_station->takeImage(station);
            if (count == 4)
                result = {station, result.angle + angleError, result.position + positionError};
            m_station->answer(result);
        };
        QCOMPARE(run(), QList({kCycles - wrong, wrong, 0, 0}));
        QCOMPARE(m_output.count("WRONG"), wrong);
    }

    void aTriggerWithoutAnAnswerIsMissing()
    {
        m_station->onTrigger = [](int, int) {};
        m_options.cycles = 2;
        m_options.answerTime = 50ms;
        QCOMPARE(run(), QList({0, 0, 2, 0}));
    }

    void snapsAndRefusalsDoNotDerailTheComparison()
    {
        // The extra answer before the second one uses up an image of station 1. The simulator has
        // to move on in that station's sequence too, or the later answers would be compared with
        // the wrong images.
        m_station->onTrigger = [this](int station, int count) {
            if (count == 2)
                m_station->answer(m_station->takeImage(1));
            m_station->answer(count == 4 ? PlcResult{station, 999, {}} : m_station->takeImage(station));
        };
        QCOMPARE(run(), QList({kCycles - 1, 1, 0, 0}));
        QCOMPARE(m_output.count("not asked for"), 1);
    }

    void theTruthFollowsACalibrationMadeWhileTheLineRuns()
    {
        // The new settings are written at trigger 3 and used from trigger 4 on. For an image
        // centre of (40, 30), takeImage gives (80, 60); swapped, tripled and shifted, that is
        // (-820.5, 240).
        m_station->onTrigger = [this](int station, int count) {
            if (count == 3) {
                dvGlobalConfig config;
                config.readConfig();
                config.StationScale_2 = 3 * kScale;
                config.StationXOffset_2 = -1000.5;
                config.station_xytrans_2 = true;
                QVERIFY(config.writeConfig());
            }
            PlcResult result = m_station->takeImage(station);
            if (count > 3 && station == 2)
                result.position = {3 * result.position.y(), 3 * result.position.x() - 1000.5};
            m_station->answer(result);
        };
        QCOMPARE(run(), QList({kCycles, 0, 0, 0}));
    }

    void aModelWithoutAnIndexIsNotJudgedAndDoesNotStopTheLine()
    {
        // Line1 now lists one model only. Images of its other model, three of the ten here, cannot
        // be judged, and the selection stays at 2, the only index known for that line.
        writeFile(stationPath("user/plcIndex.json"), R"({"Line1": [{"Name": "Wheel7", "PlcIndex": 2}],
            "Line2": [{"Name": "Wheel6", "PlcIndex": 3}, {"Name": "Wheel9", "PlcIndex": 4}]})");
        QCOMPARE(run(), QList({7, 0, 0, 3}));
        QCOMPARE(m_station->selectedIndices[0], 2);
    }

    void aStationWithoutACameraIsNotTriggered()
    {
        dvGlobalConfig config;
        config.readConfig();
        config.station_camkey_2.clear();
        QVERIFY(config.writeConfig());
        QVector<int> triggered;
        m_station->onTrigger = [&](int station, int) {
            triggered << station;
            m_station->answer(m_station->takeImage(station));
        };
        QCOMPARE(run(), QList({kCycles, 0, 0, 0}));
        // All ten cycles go to station 1; station 2's turns are not left empty.
        QCOMPARE(triggered, QVector<int>(kCycles, 1));
    }

    void fixedIndicesAreSentAndNothingIsJudged()
    {
        m_options.fixedIndices = {9, 4};
        QCOMPARE(run(), QList({0, 0, 0, kCycles}));
        QCOMPARE(m_station->selectedIndices, (std::array{9, 4}));
    }
};

QTEST_GUILESS_MAIN(TestPlcSim)
#include "tst_plcsim.moc"
